/*
 * Draws the money curves, a dashed upright mark for each and the level goal line, or a centred
 * message in their place. The constructor creates the graphs once; ShowAnswer fills and shows
 * them, ShowMessage hides them, and each undoes what the other left visible. What is drawn is read
 * from Plot, which ShowAnswer has to fill before anything else and which the hover text reads as
 * well.
 */
#include "ui/oddswindow/MoneyCurve.h"

#include "ui/look/QtText.h"
#include "ui/look/StoneLook.h"
#include "ui/look/WindowLook.h"

namespace {

constexpr double CurveWidth = 2;
constexpr double MarkWidth = 1.5;
const QColor CheapestPlanColour(255, 150, 40);
const QColor GoalColour(170, 170, 170);

QCPGraph* NewGraph(QCustomPlot* Plot, const QPen& Pen) {
    QCPGraph* Graph = Plot->addGraph();
    Graph->setPen(Pen);
    // With adaptive sampling on, QCustomPlot may merge points that lie close together on the
    // screen; off, it draws the data points as they are.
    Graph->setAdaptiveSampling(false);
    return Graph;
}

// White is only the starting colour: ShowAnswer sets the pens anew, since the mode's colour is
// known only with an answer.
std::array<QCPGraph*, TMoneyCurvePlot::mcCurveCount> NewGraphs(QCustomPlot* Plot,
                                                               Qt::PenStyle Style, double Width) {
    std::array<QCPGraph*, TMoneyCurvePlot::mcCurveCount> Graphs{};
    for (QCPGraph*& Graph : Graphs)
        Graph = NewGraph(Plot, QPen(Qt::white, Width, Style));
    return Graphs;
}

void SetPoints(QCPGraph* Graph, const QList<QPointF>& Points) {
    QVector<double> Keys;
    QVector<double> Values;
    for (const QPointF& Point : Points) {
        Keys.append(Point.x());
        Values.append(Point.y());
    }
    // The last argument tells QCustomPlot that the keys are already sorted, so it does not sort
    // them; Points must come in ascending x.
    Graph->setData(Keys, Values, true);
}

QCPItemText* CentredText(QCustomPlot* Plot) {
    auto* Text = new QCPItemText(Plot);
    // A ratio of the axis rectangle keeps the text in the middle whatever the axes' ranges and the
    // widget's size are.
    Text->position->setType(QCPItemPosition::ptAxisRectRatio);
    Text->position->setCoords(0.5, 0.5);
    Text->setPositionAlignment(Qt::AlignCenter);
    Text->setTextAlignment(Qt::AlignCenter);
    Text->setColor(Qt::white);
    Text->setFont(WindowFont());
    return Text;
}

} // namespace

// Mode matters for mcMode alone among the drawn curves; the other two keep their colour from
// answer to answer.
QColor TMoneyCurve::ColourOf(TMoneyCurvePlot::TCurve Which, TRefineMode Mode) {
    switch (Which) {
    case TMoneyCurvePlot::mcBest:
        return Qt::white;
    case TMoneyCurvePlot::mcCheapestPlan:
        return CheapestPlanColour;
    case TMoneyCurvePlot::mcMode:
    case TMoneyCurvePlot::mcCurveCount:
        break;
    }
    return stonelook::Colour(Mode);
}

TMoneyCurve::TMoneyCurve(QWidget* Parent)
    : TPlotView(Parent), Curves(NewGraphs(this, Qt::SolidLine, CurveWidth)),
      GoalBudgets(NewGraphs(this, Qt::DashLine, MarkWidth)),
      GoalLine(NewGraph(this, QPen(GoalColour, MarkWidth, Qt::DashLine))),
      MessageText(CentredText(this)) {
    setObjectName(QStringLiteral("MoneyCurve"));
    xAxis->setLabel(TMoneyCurvePlot::MoneyTitle());
    yAxis->setLabel(TMoneyCurvePlot::ChanceTitle());
    yAxis->setRange(0, 100);
    // Plot is read at the moment of pointing, so the text follows the latest answer without being
    // set again. At.x() is compared with Plot's range, so it is log10 of the money, not the money.
    SetHoverText([this](QPointF At) { return Plot.HoverText(At.x()); });
    ShowMessage(QString());
}

// Empty both while curves are shown and after a ShowMessage with an empty text.
QString TMoneyCurve::Message() const {
    return MessageText->visible() ? MessageText->text() : QString();
}

void TMoneyCurve::ShowAnswer(const TMoneyGoalAnswer& Answer, const QString& GoalShown) {
    Plot.Show(Answer, GoalShown);
    std::vector<QCPAbstractPlottable*> Listed;
    for (int Which = 0; Which < TMoneyCurvePlot::mcCurveCount; ++Which) {
        const auto Curve = TMoneyCurvePlot::TCurve(Which);
        const QColor Colour = ColourOf(Curve, Plot.Mode());
        Curves[Curve]->setName(Plot.Name(Curve));
        Curves[Curve]->setPen(QPen(Colour, CurveWidth));
        SetPoints(Curves[Curve], Plot.Curve(Curve));
        Curves[Curve]->setVisible(true);
        Listed.push_back(Curves[Curve]);
        GoalBudgets[Curve]->setPen(QPen(Colour, MarkWidth, Qt::DashLine));
        // An upright line is two points of the same x, from 0 to 100 to span the whole y range.
        // With no budget on the axis the data is emptied too, so no mark of an earlier answer
        // stays behind.
        const std::optional<double>& X = Plot.GoalBudgetX(Curve);
        GoalBudgets[Curve]->setData(X ? QVector<double>{*X, *X} : QVector<double>{},
                                    X ? QVector<double>{0, 100} : QVector<double>{});
        GoalBudgets[Curve]->setVisible(X.has_value());
    }
    GoalLine->setName(Plot.GoalName());
    GoalLine->setData({Plot.MoneyFrom(), Plot.MoneyTo()}, {Plot.GoalPercent(), Plot.GoalPercent()});
    GoalLine->setVisible(true);
    // The upright marks are left out of the list for the legend; they share their curve's colour
    // instead.
    Listed.push_back(GoalLine);
    ListInLegend(Listed);
    MessageText->setVisible(false);
    xAxis->setRange(Plot.MoneyFrom(), Plot.MoneyTo());
    SetTicks(xAxis, Plot.MoneyTicks());
    SetTicks(yAxis, PercentTicks());
    replot(rpQueuedReplot);
}

void TMoneyCurve::ShowMessage(const QString& Text) {
    // Clearing Plot as well as hiding the graphs makes HoverText return nothing over the message.
    Plot.Clear();
    for (QCPGraph* Graph : Curves)
        Graph->setVisible(false);
    for (QCPGraph* Graph : GoalBudgets)
        Graph->setVisible(false);
    GoalLine->setVisible(false);
    ListInLegend({});
    SetTicks(xAxis, {});
    SetTicks(yAxis, {});
    MessageText->setText(Text);
    MessageText->setVisible(!Text.isEmpty());
    replot(rpQueuedReplot);
}
