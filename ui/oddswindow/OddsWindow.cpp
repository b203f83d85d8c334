#include "OddsWindow.h"

#include "ClimbDistribution.h"
#include "Colour.h"
#include "DigitEdit.h"
#include "EnterPressesButton.h"
#include "OddsChart.h"
#include "OddsTexts.h"
#include "ParseInt32.h"
#include "PlacedControls.h"
#include "QtColour.h"
#include "UpDown.h"
#include "WindowLook.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTableWidget>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace {

constexpr QSize ClientSize{1200, 648};

constexpr QPoint StartLabelPlace{8, 8};
constexpr QRect StartFieldArea{8, 27, 65, 21};
constexpr QRect StartArrowsArea{73, 27, 16, 21};
constexpr QPoint StartNotePlace{8, 51};
constexpr QPoint EndLabelPlace{120, 8};
constexpr QRect EndFieldArea{120, 27, 65, 21};
constexpr QRect EndArrowsArea{185, 27, 16, 21};
constexpr QPoint EndNotePlace{120, 51};
constexpr QPoint PriceLabelPlace{232, 8};
constexpr QRect PriceFieldArea{232, 27, 80, 21};
constexpr QPoint PriceNotePlace{232, 51};
constexpr QPoint BudgetLabelPlace{340, 8};
constexpr QRect BudgetFieldArea{340, 27, 120, 21};
constexpr QPoint BudgetNotePlace{340, 51};
constexpr QPoint ModeLabelPlace{480, 8};
constexpr QRect ModeChoiceArea{480, 27, 150, 21};
constexpr QRect OddsTableArea{8, 72, 660, 228};
constexpr QPoint RunsLabelPlace{8, 310};
constexpr QRect RunsListArea{8, 328, 660, 116};
constexpr QPoint SeriesRunsLabelPlace{8, 460};
constexpr QRect SeriesRunsFieldArea{70, 456, 80, 21};
constexpr QPoint SeriesRunsNotePlace{8, 481};
constexpr QRect StartSeriesArea{160, 454, 130, 25};
constexpr QRect CancelSeriesArea{296, 454, 92, 25};
constexpr QRect SeriesProgressArea{398, 456, 270, 21};
constexpr QPoint TimeLeftPlace{398, 481};
constexpr QRect SeriesTableArea{8, 500, 660, 116};
constexpr QPoint SeriesStatusPlace{8, 624};
constexpr QRect ChartArea{676, 4, 520, 640};

constexpr int NoteWidth = 104;
constexpr int RowLabelWidth = 166;
constexpr int StartMaxLength = 11;
constexpr int PriceMaxLength = 11;
constexpr int BudgetMaxLength = 19;
constexpr const char* DefaultBudgetText = "400000000";
constexpr const char* DefaultSeriesRunsText = "10000";
constexpr std::int64_t MaxSeriesRuns = 1'000'000;
constexpr int ProgressSteps = 1000;
constexpr std::chrono::milliseconds SeriesWatchInterval{50};
// Until the end is there, the bar stops short of full: the work left is only
// an expected one.
constexpr double MostProgressBeforeEnd = 0.99;

const QColor NoteColour(255, 90, 90);
const QColor GridLineColour(70, 82, 140);

constexpr TRefineMode AllModes[] = {rmNoStones, rmHeavenlyStone, rmUndergroundStone,
                                    rmCreationStone};
constexpr const char* ModeHeadings[] = {"без камней", "небесный камень", "подземный камень",
                                        "камень мироздания"};
constexpr const char* CheapestMark = "\n★ дешевле всех";

// Where P50, P90 and P99 sit among the report's quantiles.
constexpr std::size_t P50Index = 2;
constexpr std::size_t P90Index = 4;
constexpr std::size_t P99Index = 6;

struct TRowText {
    const char* Label;
    const char* Tip;
};
const TRowText RowTexts[TOddsWindow::orRowCount] = {
    {"Попыток в среднем", "Столько попыток (и миражей) уходит на подъём в среднем, если "
                          "повторять его много раз."},
    {"Попыток, P50 (5 из 10)", "В половине случаев хватит этого числа попыток."},
    {"Попыток, P90 (9 из 10)", "В 9 случаях из 10 хватит этого числа попыток."},
    {"Попыток, P99 (99 из 100)", "В 99 случаях из 100 хватит этого числа попыток."},
    {"Миражи в среднем", "Столько в среднем стоят миражи подъёма по указанной цене."},
    {"Миражи, P50 (5 из 10)", "В половине случаев на миражи уйдёт не больше этого."},
    {"Миражи, P90 (9 из 10)", "В 9 случаях из 10 на миражи уйдёт не больше этого."},
    {"Камни в среднем, руб", "Столько в среднем стоят особые камни подъёма, по 6,69 руб за "
                             "попытку; без камней их не нужно."},
    {"Шанс уложиться в бюджет", "Вероятность дойти до конечного уровня, истратив на миражи не "
                                "больше бюджета."},
};
constexpr const char* CheapestTip = "Самый дешёвый режим по средней стоимости миражей.";
constexpr const char* FreeMiragesTip =
    "При цене миража 0 бюджет не ограничивает попыток: подъём всегда завершится.";

constexpr const char* SeriesRowLabels[] = {"Попыток в среднем", "P50 (5 из 10)", "P90 (9 из 10)",
                                           "P99 (99 из 100)"};

QString Text(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}

QLabel* PlacedNote(QWidget* Parent, QPoint Place, int Width) {
    auto* Note = new QLabel(Parent);
    Note->setGeometry(Place.x(), Place.y(), Width, 16);
    QPalette Palette = Note->palette();
    Palette.setColor(QPalette::WindowText, NoteColour);
    Note->setPalette(Palette);
    return Note;
}

TDigitEdit* LimitedField(QWidget* Parent, const QRect& Area, const QString& Initial,
                         int MaxLength) {
    TDigitEdit* Field = PlacedField(Parent, Area, Initial);
    Field->setMaxLength(MaxLength);
    return Field;
}

// A read-only grid in the window's colours with a row label column.
QTableWidget* PlacedTable(QWidget* Parent, const QRect& Area, int Rows, int Columns) {
    auto* Table = new QTableWidget(Rows, Columns, Parent);
    Table->setGeometry(Area);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    Table->setFocusPolicy(Qt::NoFocus);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Table->verticalHeader()->setFixedWidth(RowLabelWidth);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Table->setStyleSheet(QStringLiteral(
        "QTableWidget { background: rgb(20, 29, 72); color: white;"
        " gridline-color: rgb(70, 82, 140); border: 1px solid rgb(70, 82, 140); }"
        " QHeaderView::section, QTableCornerButton::section { background: rgb(0, 0, 79);"
        " color: white; border: 1px solid rgb(70, 82, 140); padding: 1px 2px; font-size: 11px; }"));
    // A style sheet stops the window's font from reaching the grid.
    Table->setFont(WindowFont());
    Table->horizontalHeader()->setFont(WindowFont());
    Table->verticalHeader()->setFont(WindowFont());
    for (int Row = 0; Row < Rows; ++Row)
        for (int Column = 0; Column < Columns; ++Column) {
            auto* Cell = new QTableWidgetItem;
            Cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(Row, Column, Cell);
        }
    return Table;
}

QComboBox* PlacedModeChoice(QWidget* Parent, TRefineMode Mode) {
    auto* Choice = new QComboBox(Parent);
    Choice->setGeometry(ModeChoiceArea);
    for (const char* Heading : ModeHeadings)
        Choice->addItem(Text(Heading));
    Choice->setCurrentIndex(int(Mode));
    // Windows' own style paints the closed box in the theme's light colours
    // whatever its palette says, and the white text would vanish on it; the
    // Fusion style, which Qt always has, paints it as the palette asks.
    // One for the application's life.
    static QPointer<QStyle> PaletteStyle;
    if (!PaletteStyle) {
        PaletteStyle = QStyleFactory::create(QStringLiteral("Fusion"));
        PaletteStyle->setParent(QCoreApplication::instance());
    }
    Choice->setStyle(PaletteStyle);
    ApplyFieldLook(Choice);
    QPalette Palette = Choice->palette();
    Palette.setColor(QPalette::Button, QColorOf(clEditBackground));
    Palette.setColor(QPalette::ButtonText, Qt::white);
    Choice->setPalette(Palette);
    ApplyFieldLook(Choice->view());
    return Choice;
}

QListWidget* PlacedRunsList(QWidget* Parent) {
    auto* List = new QListWidget(Parent);
    List->setGeometry(RunsListArea);
    List->setSelectionMode(QAbstractItemView::NoSelection);
    ApplyFieldLook(List);
    return List;
}

QProgressBar* PlacedProgress(QWidget* Parent) {
    auto* Bar = new QProgressBar(Parent);
    Bar->setGeometry(SeriesProgressArea);
    Bar->setRange(0, ProgressSteps);
    Bar->setValue(0);
    Bar->setTextVisible(false);
    return Bar;
}

std::optional<std::int32_t> FieldInt32(const QLineEdit* Field) {
    const QByteArray Utf8 = Field->text().toUtf8();
    std::int32_t Value = 0;
    if (!TryParseInt32(std::string_view(Utf8.constData(), std::size_t(Utf8.size())), Value))
        return std::nullopt;
    return Value;
}

// A plain decimal count: the budget and the number of runs are beyond what
// a 32-bit field holds.
std::optional<std::int64_t> FieldCount(const QLineEdit* Field) {
    const QByteArray Utf8 = Field->text().toUtf8();
    std::int64_t Value = 0;
    const char* End = Utf8.constData() + Utf8.size();
    const auto [Ptr, Error] = std::from_chars(Utf8.constData(), End, Value);
    if (Error != std::errc() || Ptr != End || Value < 0)
        return std::nullopt;
    return Value;
}

// "≈ 2 мин 05 с", "≈ 40 с", "меньше секунды".
QString TimeLeftText(double Seconds) {
    if (Seconds < 1)
        return Text("осталось меньше секунды");
    const auto Whole = std::int64_t(std::llround(Seconds));
    const std::int64_t Hours = Whole / 3600;
    const std::int64_t Minutes = Whole / 60 % 60;
    const std::int64_t Rest = Whole % 60;
    QString Out = Text("осталось ≈ ");
    if (Hours > 0)
        Out += oddstext::Count(Hours) + Text(" ч ");
    if (Hours > 0 || Minutes > 0)
        Out += QString::number(Minutes) + Text(" мин ");
    return Out + QString::number(Rest) + Text(" с");
}

std::uint64_t SeedFromClock() {
    return std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

TOddsWindow::TOddsWindow(const TOddsStart& Start, const TRunHistory& Runs, QWidget* Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      StartLevelEdit(LimitedField(this, StartFieldArea, Start.StartText, StartMaxLength)),
      StartLevelArrows(
          PlacedArrows(this, StartArrowsArea, StartLevelEdit, MinLevel, MaxStartLevel, MinLevel)),
      EndLevelEdit(LimitedField(this, EndFieldArea, Start.EndText, StartMaxLength)),
      EndLevelArrows(
          PlacedArrows(this, EndArrowsArea, EndLevelEdit, MinEndLevel, MaxLevel, MaxLevel)),
      PriceEdit(LimitedField(this, PriceFieldArea, Start.PriceText, PriceMaxLength)),
      BudgetEdit(LimitedField(this, BudgetFieldArea, Text(DefaultBudgetText), BudgetMaxLength)),
      StartLevelNote(PlacedNote(this, StartNotePlace, NoteWidth)),
      EndLevelNote(PlacedNote(this, EndNotePlace, NoteWidth)),
      PriceNote(PlacedNote(this, PriceNotePlace, NoteWidth)),
      BudgetNote(PlacedNote(this, BudgetNotePlace, 250)),
      ModeChoice(PlacedModeChoice(this, Start.Mode)),
      OddsTable(PlacedTable(this, OddsTableArea, orRowCount, 4)), RunsList(PlacedRunsList(this)),
      SeriesRunsEdit(LimitedField(this, SeriesRunsFieldArea, Text(DefaultSeriesRunsText), 7)),
      SeriesRunsNote(PlacedNote(this, SeriesRunsNotePlace, 150)),
      StartSeriesButton(PlacedButton(this, StartSeriesArea, "Запустить серию")),
      CancelSeriesButton(PlacedButton(this, CancelSeriesArea, "Отмена")),
      SeriesProgress(PlacedProgress(this)), TimeLeftLabel(PlacedLabel(this, TimeLeftPlace, "")),
      SeriesTable(PlacedTable(this, SeriesTableArea, 4, 2)),
      SeriesStatus(PlacedLabel(this, SeriesStatusPlace, "")), Chart(new TOddsChart(this)),
      History(Runs), FixedSeed(Start.SeriesSeed) {
    setObjectName(QStringLiteral("OddsWindow"));
    setWindowTitle(Text("Шансы и стоимость"));
    setAttribute(Qt::WA_DeleteOnClose);
    ApplyWindowLook(this);
    setFixedSize(ClientSize);

    // Sized to their texts in the window's font, which they have only from here on.
    for (QLabel* Caption :
         {PlacedLabel(this, StartLabelPlace, "Начальный уровень"),
          PlacedLabel(this, EndLabelPlace, "Конечный уровень"),
          PlacedLabel(this, PriceLabelPlace, "Цена миража"),
          PlacedLabel(this, BudgetLabelPlace, "Бюджет на миражи"),
          PlacedLabel(this, ModeLabelPlace, "Режим графика и серии"),
          PlacedLabel(this, RunsLabelPlace, "Ваши прогоны этого режима и уровней, новые сверху"),
          PlacedLabel(this, SeriesRunsLabelPlace, "прогонов")})
        Caption->adjustSize();
    TimeLeftLabel->resize(SeriesProgressArea.width(), TimeLeftLabel->sizeHint().height());
    SeriesStatus->resize(SeriesTableArea.width(), SeriesStatus->sizeHint().height());
    Chart->setGeometry(ChartArea);

    for (int Row = 0; Row < orRowCount; ++Row) {
        auto* Heading = new QTableWidgetItem(Text(RowTexts[Row].Label));
        Heading->setToolTip(Text(RowTexts[Row].Tip));
        OddsTable->setVerticalHeaderItem(Row, Heading);
        for (int Column = 0; Column < 4; ++Column)
            OddsTable->item(Row, Column)->setToolTip(Text(RowTexts[Row].Tip));
    }
    for (int Column = 0; Column < 4; ++Column)
        OddsTable->setHorizontalHeaderItem(Column,
                                           new QTableWidgetItem(Text(ModeHeadings[Column])));
    for (int Row = 0; Row < 4; ++Row)
        SeriesTable->setVerticalHeaderItem(Row, new QTableWidgetItem(Text(SeriesRowLabels[Row])));
    SeriesTable->setHorizontalHeaderItem(0, new QTableWidgetItem(Text("точно")));
    SeriesTable->setHorizontalHeaderItem(1, new QTableWidgetItem(Text("серия")));
    SeriesProgress->hide();

    for (TDigitEdit* Field : {StartLevelEdit, EndLevelEdit, PriceEdit, BudgetEdit})
        connect(Field, &QLineEdit::textChanged, this, &TOddsWindow::Recompute);
    connect(ModeChoice, &QComboBox::currentIndexChanged, this, &TOddsWindow::ShowChartMode);
    connect(SeriesRunsEdit, &QLineEdit::textChanged, this, [this] { SetSeriesControls(false); });
    connect(StartSeriesButton, &QPushButton::clicked, this, &TOddsWindow::StartSeries);
    connect(CancelSeriesButton, &QPushButton::clicked, this, &TOddsWindow::CancelSeries);
    LetEnterPressButtons(this);
    SeriesWatch.setInterval(SeriesWatchInterval);
    connect(&SeriesWatch, &QTimer::timeout, this, &TOddsWindow::WatchSeries);

    Recompute();
    SetSeriesControls(false);
    CentreOnDesktop(this);
}

TOddsWindow::~TOddsWindow() = default;

TRefineMode TOddsWindow::ChartMode() const {
    return TRefineMode(ModeChoice->currentIndex());
}

TClimbChain TOddsWindow::ChartClimb() const {
    return Reports[std::size_t(ChartMode())].Climb;
}

std::optional<TOddsWindow::TInputs> TOddsWindow::ReadInputs() {
    const auto Start = FieldInt32(StartLevelEdit);
    const auto End = FieldInt32(EndLevelEdit);
    const auto Price = FieldInt32(PriceEdit);
    const auto Budget = FieldCount(BudgetEdit);
    const bool StartInRange = Start && *Start >= MinLevel && *Start <= MaxStartLevel;
    const bool EndInRange = End && *End >= MinEndLevel && *End <= MaxLevel;
    const bool Ordered = !StartInRange || !EndInRange || *Start < *End;

    StartLevelNote->setText(!Start          ? Text("не число")
                            : !StartInRange ? Text("от 0 до 11")
                                            : QString());
    EndLevelNote->setText(!End          ? Text("не число")
                          : !EndInRange ? Text("от 1 до 12")
                          : !Ordered    ? Text("больше начального")
                                        : QString());
    PriceNote->setText(!Price ? Text("не число") : *Price < 0 ? Text("не меньше 0") : QString());
    BudgetNote->setText(!Budget ? Text("не число") : QString());
    if (!StartInRange || !EndInRange || !Ordered || !Price || *Price < 0 || !Budget)
        return std::nullopt;
    if (*Price == 0)
        BudgetNote->setText(Text("при цене 0 не ограничивает"));
    return TInputs{int(*Start), int(*End), *Price, *Budget};
}

void TOddsWindow::Recompute() {
    const std::optional<TInputs> Inputs = ReadInputs();
    if (!Inputs)
        return; // the last valid figures stay
    const bool SameClimb =
        Shown && Shown->StartLevel == Inputs->StartLevel && Shown->EndLevel == Inputs->EndLevel;
    // Within a budget of floor(budget / price) attempts; any number of them
    // at a price of 0.
    std::optional<std::int64_t> Within;
    if (Inputs->Price > 0)
        Within = Inputs->Budget / Inputs->Price;
    for (TRefineMode Mode : AllModes)
        Reports[std::size_t(Mode)] =
            MakeOddsReport({Mode, Inputs->StartLevel, Inputs->EndLevel}, Inputs->Price, Within);
    Shown = Inputs;
    FillTable(*Inputs);
    if (!SameClimb)
        ShowChartMode();
}

void TOddsWindow::FillTable(const TInputs& Inputs) {
    auto Set = [this](int Row, TRefineMode Mode, const QString& Value) {
        OddsTable->item(Row, int(Mode))->setText(Value);
    };
    auto Mirages = [](const TAttemptsCost& Cost) {
        return oddstext::FromUtf8(GroupDigits(Cost.MirageCost));
    };
    long double Cheapest = 0;
    for (TRefineMode Mode : AllModes) {
        const TOddsReport& Odds = Report(Mode);
        Set(orMeanAttempts, Mode, oddstext::Real(double(Odds.Mean), 2));
        Set(orP50Attempts, Mode, oddstext::Count(Odds.Quantiles[P50Index].Attempts));
        Set(orP90Attempts, Mode, oddstext::Count(Odds.Quantiles[P90Index].Attempts));
        Set(orP99Attempts, Mode, oddstext::Count(Odds.Quantiles[P99Index].Attempts));
        Set(orMeanMirageCost, Mode, oddstext::Real(double(Odds.MeanMirageCost), 0));
        Set(orP50MirageCost, Mode, Mirages(Odds.Quantiles[P50Index]));
        Set(orP90MirageCost, Mode, Mirages(Odds.Quantiles[P90Index]));
        Set(orMeanStoneCost, Mode,
            ModeRule(Mode).ReportsStoneCost ? oddstext::Real(double(Odds.MeanStoneCostRub), 2)
                                            : Text("—"));
        Set(orChanceWithinBudget, Mode,
            Odds.Within ? oddstext::Percent(Odds.Within->Chance) : Text("—"));
        OddsTable->item(orChanceWithinBudget, int(Mode))
            ->setToolTip(Text(Odds.Within ? RowTexts[orChanceWithinBudget].Tip : FreeMiragesTip));
        if (Mode == AllModes[0] || Odds.MeanMirageCost < Cheapest)
            Cheapest = Odds.MeanMirageCost;
    }
    // At a price of 0 every mode costs nothing: none is cheaper.
    for (TRefineMode Mode : AllModes) {
        const bool Marked = Inputs.Price > 0 && Report(Mode).MeanMirageCost == Cheapest;
        QTableWidgetItem* Heading = OddsTable->horizontalHeaderItem(int(Mode));
        Heading->setText(Text(ModeHeadings[Mode]) + (Marked ? Text(CheapestMark) : QString()));
        Heading->setToolTip(Marked ? Text(CheapestTip) : QString());
        QFont Font = OddsTable->font();
        Font.setBold(Marked);
        OddsTable->item(orMeanMirageCost, int(Mode))->setFont(Font);
    }
}

void TOddsWindow::ShowChartMode() {
    if (!Shown)
        return;
    Chart->ShowClimb(Report(ChartMode()));
    Finished.reset();
    ShowRuns();
    FillSeriesTable();
}

void TOddsWindow::RunsChanged() {
    ShowRuns();
}

void TOddsWindow::ShowRuns() {
    if (!Shown)
        return;
    const TClimbChain Climb = ChartClimb();
    const std::vector<TRunRecord> Matching =
        History.Matching(ChartMode(), Climb.StartLevel, Climb.EndLevel);
    const TClimbDistribution Distribution(Climb);
    RunsList->clear();
    std::vector<std::int64_t> Attempts;
    for (const TRunRecord& Run : Matching) {
        // Luckier than the share of runs that need more attempts.
        RunsList->addItem(oddstext::Count(Run.Attempts) + Text(" попыток — удачнее, чем ") +
                          oddstext::Percent(Distribution.ChanceBeyond(Run.Attempts)) +
                          Text(" прогонов"));
        Attempts.push_back(Run.Attempts);
    }
    if (Matching.empty())
        RunsList->addItem(Text("Пока нет: прогоны главного окна с этим режимом и уровнями "
                               "появятся здесь."));
    Chart->ShowRuns(Attempts);
}

void TOddsWindow::FillSeriesTable() {
    const TOddsReport& Odds = Report(ChartMode());
    const QString Exact[] = {oddstext::Real(double(Odds.Mean), 2),
                             oddstext::Count(Odds.Quantiles[P50Index].Attempts),
                             oddstext::Count(Odds.Quantiles[P90Index].Attempts),
                             oddstext::Count(Odds.Quantiles[P99Index].Attempts)};
    const bool HaveSeries = Finished && !Finished->Cancelled;
    const QString Simulated[] = {HaveSeries ? oddstext::Real(double(Finished->Mean), 2) : QString(),
                                 HaveSeries ? oddstext::Count(Finished->P50) : QString(),
                                 HaveSeries ? oddstext::Count(Finished->P90) : QString(),
                                 HaveSeries ? oddstext::Count(Finished->P99) : QString()};
    for (int Row = 0; Row < 4; ++Row) {
        SeriesTable->item(Row, 0)->setText(Exact[Row]);
        SeriesTable->item(Row, 1)->setText(Simulated[Row]);
    }
    if (!Series && !Finished)
        SeriesStatus->clear();
}

void TOddsWindow::SetSeriesControls(bool Running) {
    const std::optional<std::int64_t> Runs = FieldCount(SeriesRunsEdit);
    const bool RunsValid = Runs && *Runs >= 1 && *Runs <= MaxSeriesRuns;
    SeriesRunsNote->setText(RunsValid ? QString() : Text("от 1 до 1 000 000"));
    // The climb a series plays stays put while it runs.
    const std::initializer_list<QWidget*> Defining = {
        StartLevelEdit, StartLevelArrows, EndLevelEdit, EndLevelArrows, ModeChoice, SeriesRunsEdit};
    // Qt would hand the focus of a control being disabled on along the tab
    // order, into a field whose text a key then replaces: it goes to the
    // button that is enabled now instead, so that Space or Enter cancels the
    // series or starts the next.
    QWidget* const Focused = focusWidget();
    const bool FocusGoes =
        Running ? Focused == StartSeriesButton ||
                      std::find(Defining.begin(), Defining.end(), Focused) != Defining.end()
                : Focused == CancelSeriesButton;
    QPushButton* const Now = Running ? CancelSeriesButton : StartSeriesButton;
    CancelSeriesButton->setEnabled(Running);
    StartSeriesButton->setEnabled(!Running && RunsValid && Shown);
    if (FocusGoes && Now->isEnabled())
        Now->setFocus(Qt::OtherFocusReason);
    for (QWidget* Control : Defining)
        Control->setEnabled(!Running);
}

void TOddsWindow::StartSeries() {
    const std::optional<std::int64_t> Runs = FieldCount(SeriesRunsEdit);
    if (Series || !Shown || !Runs || *Runs < 1 || *Runs > MaxSeriesRuns)
        return;
    SeriesSeed = FixedSeed ? *FixedSeed : SeedFromClock();
    Finished.reset();
    Chart->ClearSeries();
    FillSeriesTable();
    Series = std::make_unique<TClimbSeries>(TSeriesSettings{
        ChartClimb(), *Runs, SeriesSeed, TClimbSeries::DefaultThreads(), Chart->HistogramEdges()});
    SeriesProgress->setValue(0);
    SeriesProgress->show();
    TimeLeftLabel->setText(Text("оценка времени…"));
    SeriesStatus->setText(Text("Серия идёт: ") + oddstext::Count(*Runs) + Text(" прогонов, ") +
                          oddstext::Count(Series->Settings().Threads) + Text(" потоков"));
    SetSeriesControls(true);
    SeriesWatch.start();
}

void TOddsWindow::CancelSeries() {
    if (Series)
        Series->Cancel();
}

void TOddsWindow::WatchSeries() {
    if (!Series)
        return;
    if (Series->Finished()) {
        EndSeries();
        return;
    }
    const TSeriesProgress Progress = Series->Progress();
    SeriesProgress->setValue(int(std::min(Progress.Share, MostProgressBeforeEnd) * ProgressSteps));
    // The work left goes at the pace of the work done.
    if (Progress.Share > 0 && Progress.Seconds > 0)
        TimeLeftLabel->setText(
            TimeLeftText(Progress.Seconds * (1 - Progress.Share) / Progress.Share));
}

void TOddsWindow::EndSeries() {
    SeriesWatch.stop();
    Finished = Series->Wait();
    const std::int64_t Asked = Series->Settings().Runs;
    Series.reset();
    // The chart has its own bins; a million runs need not stay around.
    Finished->RunAttempts.clear();
    Finished->RunAttempts.shrink_to_fit();
    SeriesProgress->hide();
    TimeLeftLabel->clear();
    if (Finished->Cancelled) {
        // No figures from a part of a series: a cancel cuts short the long
        // runs, and those that finished would look too lucky.
        SeriesStatus->setText(Text("Серия отменена: завершено ") +
                              oddstext::Count(Finished->RunsFinished) + Text(" из ") +
                              oddstext::Count(Asked) + Text(" прогонов."));
    } else {
        Chart->ShowSeries(*Finished);
        // The seed replays the series: refine-odds --simulate N --seed X.
        SeriesStatus->setText(Text("Серия: ") + oddstext::Count(Finished->RunsFinished) +
                              Text(" прогонов, зерно ") + QString::number(SeriesSeed));
    }
    FillSeriesTable();
    SetSeriesControls(false);
    emit SeriesEnded();
}

void TOddsWindow::closeEvent(QCloseEvent* Event) {
    // At once: the workers stop within a fraction of a millisecond.
    if (Series) {
        Series->Cancel();
        SeriesWatch.stop();
        Series.reset();
    }
    QWidget::closeEvent(Event);
}
