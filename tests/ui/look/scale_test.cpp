// The windows on a scaled screen: ctest runs these at QT_SCALE_FACTOR 1, 1.5
// and 2. Every text fits its control, no two controls overlap, and the
// picture and the arrows are painted in the screen's own pixels.

#include "ui/aboutwindow/AboutWindow.h"
#include "ui/controls/DigitEdit.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/UpDown.h"
#include "ui/look/WindowLook.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/oddswindow/ModesTable.h"
#include "ui/oddswindow/OddsChart.h"
#include "ui/oddswindow/OddsInputs.h"
#include "ui/oddswindow/OddsWindow.h"
#include "ui/oddswindow/RunsPanel.h"
#include "ui/oddswindow/SeriesPanel.h"
#include "ui/updatewindow/UpdateWindow.h"
#include "update/CheckFileKeys.h"

#include "tests/update/LocalHttpServer.h"
#include "tests/update/TestFolder.h"
#include "tests/update/TestLimits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The room a control's text has, in its own coordinates.
QRect TextRoom(QWidget* Control) {
    if (auto* Button = qobject_cast<QPushButton*>(Control)) {
        QStyleOptionButton Option;
        Option.initFrom(Button);
        Option.text = Button->text();
        return Button->style()->subElementRect(QStyle::SE_PushButtonContents, &Option, Button);
    }
    if (auto* Field = qobject_cast<QLineEdit*>(Control)) {
        QStyleOptionFrame Option;
        Option.initFrom(Field);
        Option.lineWidth =
            Field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Option, Field);
        // Qt's line edit keeps 2 pixels clear on either side of its text.
        constexpr int LineEditMargin = 2;
        return Field->style()
            ->subElementRect(QStyle::SE_LineEditContents, &Option, Field)
            .marginsRemoved(Field->textMargins())
            .adjusted(LineEditMargin, 0, -LineEditMargin, 0);
    }
    return Control->contentsRect();
}

QString TextOf(QWidget* Control) {
    if (auto* Label = qobject_cast<QLabel*>(Control)) {
        // A label with a buddy shows its "&" as the underline of the next
        // letter, and "&&" as one "&".
        if (!Label->buddy())
            return Label->text();
        QString Shown = Label->text();
        return Shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    if (auto* Button = qobject_cast<QAbstractButton*>(Control))
        return Button->text();
    if (auto* Field = qobject_cast<QLineEdit*>(Control))
        return Field->text();
    return {};
}

bool HoldsText(QWidget* Control) {
    return qobject_cast<QLabel*>(Control) || qobject_cast<QAbstractButton*>(Control) ||
           qobject_cast<QLineEdit*>(Control) || qobject_cast<TUpDown*>(Control);
}

std::string NameOf(QWidget* Control) {
    const QString Name = Control->objectName();
    return (Name.isEmpty() ? TextOf(Control) : Name).toStdString() + " (" +
           Control->metaObject()->className() + ")";
}

// Every visible control of Window that shows a text, or the arrows: each
// text fits its room, each control lies within its parent, and no two
// controls of one parent overlap.
void ExpectTextsFitAndNothingOverlaps(QWidget* Window) {
    std::vector<QWidget*> Controls;
    for (QWidget* Child : Window->findChildren<QWidget*>())
        if (Child->isVisible() && HoldsText(Child) && !qobject_cast<TUpDown*>(Child->parent()))
            Controls.push_back(Child);
    ASSERT_FALSE(Controls.empty());

    for (QWidget* Control : Controls) {
        const QString Text = TextOf(Control);
        const QRect Room = TextRoom(Control);
        const QFontMetrics Metrics = Control->fontMetrics();
        if (!Text.isEmpty()) {
            EXPECT_LE(Metrics.horizontalAdvance(Text), Room.width()) << NameOf(Control);
            EXPECT_LE(Metrics.height(), Room.height()) << NameOf(Control);
        }
        EXPECT_TRUE(Control->parentWidget()->rect().contains(Control->geometry()))
            << NameOf(Control);
    }
    for (std::size_t I = 0; I < Controls.size(); ++I) {
        for (std::size_t J = I + 1; J < Controls.size(); ++J) {
            if (Controls[I]->parent() == Controls[J]->parent()) {
                EXPECT_FALSE(Controls[I]->geometry().intersects(Controls[J]->geometry()))
                    << NameOf(Controls[I]) << " and " << NameOf(Controls[J]);
            }
        }
    }
}

TEST(ScaledScreen, MainWindowTextsFit) {
    TMainWindow Window(TMainWindow::TOptions{.DrawSeed = 1});
    Window.show();
    ExpectTextsFitAndNothingOverlaps(&Window);
}

TEST(ScaledScreen, OddsWindowTextsFit) {
    const TRunHistory NoRuns;
    TOddsWindow Window({"0", "12", "40000", rmHeavenlyStone, 1}, NoRuns);
    Window.show();
    ExpectTextsFitAndNothingOverlaps(&Window);
    // Its panels and the chart lie apart, each within the window.
    QWidget* const Parts[] = {Window.Inputs, Window.Modes, Window.Runs, Window.Series,
                              Window.Chart};
    auto InWindow = [&Window](const QWidget* Part) {
        return QRect(Part->mapTo(&Window, QPoint()), Part->size());
    };
    for (std::size_t I = 0; I < std::size(Parts); ++I) {
        EXPECT_TRUE(Window.rect().contains(InWindow(Parts[I]))) << NameOf(Parts[I]);
        for (std::size_t J = I + 1; J < std::size(Parts); ++J)
            EXPECT_FALSE(InWindow(Parts[I]).intersects(InWindow(Parts[J])))
                << NameOf(Parts[I]) << " and " << NameOf(Parts[J]);
    }
    // With every note up.
    Window.Inputs->StartLevelEdit->setText(QStringLiteral("12"));
    Window.Inputs->EndLevelEdit->setText(QStringLiteral("x"));
    Window.Inputs->PriceEdit->setText(QStringLiteral("-1"));
    Window.Inputs->BudgetEdit->setText(QStringLiteral("y"));
    Window.Series->Controls->RunsEdit->setText(QStringLiteral("0"));
    ExpectTextsFitAndNothingOverlaps(&Window);
}

// The menus and the fields in the window's own face, and one cut for any
// size: where the system has "MS Sans Serif" only as a bitmap, as Windows
// and Wine do, it is passed over for its stand-in; and the menu bar does not
// take the desktop's menu font, which Wine lacks and draws in a serif.
TEST(ScaledScreen, MenusAndFieldsTakeTheWindowsScalableFace) {
    TMainWindow Main(TMainWindow::TOptions{.DrawSeed = 1});
    const TRunHistory NoRuns;
    TOddsWindow Odds({"0", "12", "40000", rmHeavenlyStone, 1}, NoRuns);
    Main.show();
    Odds.show();
    const QString Face = QFontInfo(WindowFont()).family();
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(Face)) << Face.toStdString();
    std::vector<QWidget*> Shown{Main.menuBar(),          Main.StartLevelEdit,
                                Main.MiragePriceEdit,    Odds.Inputs->PriceEdit,
                                Odds.Inputs->BudgetEdit, Odds.Series->Controls->RunsEdit};
    for (QAction* Title : Main.menuBar()->actions())
        Shown.push_back(Title->menu());
    for (QWidget* Control : Shown) {
        const QFontInfo Drawn(Control->font());
        EXPECT_EQ(Drawn.family().toStdString(), Face.toStdString()) << NameOf(Control);
        EXPECT_EQ(Drawn.pixelSize(), WindowFont().pixelSize()) << NameOf(Control);
    }
}

// A field's first digit stands clear of its frame under every platform's
// style: where the digits begin is where the field drawn with them differs
// from the field drawn empty.
TEST(ScaledScreen, AFieldsDigitsStandClearOfItsFrame) {
    TMainWindow Main(TMainWindow::TOptions{.DrawSeed = 1});
    Main.show();
    for (QLineEdit* Field : {Main.StartLevelEdit, Main.MiragePriceEdit}) {
        Field->setText(QStringLiteral("8"));
        const QImage Digits = Field->grab().toImage();
        Field->clear();
        const QImage Empty = Field->grab().toImage();
        int First = Digits.width();
        for (int Y = 0; Y < Digits.height(); ++Y)
            for (int X = 0; X < Digits.width(); ++X)
                if (Digits.pixel(X, Y) != Empty.pixel(X, Y))
                    First = std::min(First, X);
        // Its device pixels, in logical ones: a frame of a pixel or two,
        // then room of at least three.
        EXPECT_GE(First / Digits.devicePixelRatio(), 4) << NameOf(Field);
    }
}

// The closed mode box shows white text on the fields' dark blue under every
// platform's style, as the fields beside it do.
TEST(ScaledScreen, ModeChoiceShowsWhiteTextOnDarkBlue) {
    const TRunHistory NoRuns;
    TOddsWindow Window({"0", "12", "40000", rmHeavenlyStone, 1}, NoRuns);
    Window.show();
    const QImage Shot = Window.Inputs->ModeChoice->grab().toImage();
    int Dark = 0;
    int White = 0;
    for (int Y = 0; Y < Shot.height(); ++Y)
        for (int X = 0; X < Shot.width(); ++X) {
            const int Lightness = Shot.pixelColor(X, Y).lightness();
            Dark += Lightness < 80;
            White += Lightness > 200;
        }
    EXPECT_GT(Dark, Shot.width() * Shot.height() / 2) << "the box is painted dark";
    EXPECT_GT(White, 0) << "its text shows";
}

// The logs write in the family the labels have, whichever stand-in for the
// program's font the system has.
TEST(ScaledScreen, LogsAndLabelsShareOneFontFamily) {
    TMainWindow Window(TMainWindow::TOptions{.DrawSeed = 1});
    Window.show();
    const QString LabelFamily = QFontInfo(Window.StartLevelLabel->font()).family();
    EXPECT_EQ(QFontInfo(Window.UpperLog->font()).family(), LabelFamily);
    EXPECT_EQ(QFontInfo(Window.LowerLog->font()).family(), LabelFamily);
}

// The width of the light ink in Shot: from its leftmost column holding a
// light pixel to its rightmost.
int InkWidth(const QImage& Shot) {
    int Left = Shot.width();
    int Right = -1;
    for (int Y = 0; Y < Shot.height(); ++Y)
        for (int X = 0; X < Shot.width(); ++X)
            if (Shot.pixelColor(X, Y).lightness() > 160) {
                Left = std::min(Left, X);
                Right = std::max(Right, X);
            }
    return Right < Left ? 0 : Right - Left + 1;
}

// The tables' headings are written in the labels' font, as wide as the same
// text in it (a style sheet's font for them takes one family of the font's
// list only, and where that one is missing the system puts another there).
TEST(ScaledScreen, TableHeadingsAreWrittenInTheLabelsFont) {
    const TRunHistory NoRuns;
    TOddsWindow Window({"0", "12", "40000", rmHeavenlyStone, 1}, NoRuns);
    Window.show();
    QHeaderView* Labels = Window.Modes->Table->verticalHeader();
    const int Row = TModesTable::orMeanAttempts;
    const QString Text = Window.Modes->Table->verticalHeaderItem(Row)->text();
    const QImage Heading = Labels->viewport()
                               ->grab(QRect(0, Labels->sectionViewportPosition(Row),
                                            Labels->width(), Labels->sectionSize(Row)))
                               .toImage();

    const QFont Font = WindowFont();
    const qreal Ratio = Heading.devicePixelRatio();
    QImage Written(
        (QSizeF(QFontMetrics(Font).horizontalAdvance(Text) + 8, QFontMetrics(Font).height() + 4) *
         Ratio)
            .toSize(),
        QImage::Format_RGB32);
    Written.setDevicePixelRatio(Ratio);
    Written.fill(Qt::black);
    {
        QPainter Painter(&Written);
        Painter.setFont(Font);
        Painter.setPen(Qt::white);
        Painter.drawText(QPointF(4, QFontMetrics(Font).ascent() + 2), Text);
    }
    const int Expected = InkWidth(Written);
    ASSERT_GT(Expected, 0);
    // Within a pixel of the screen's; another family is several wider.
    EXPECT_NEAR(InkWidth(Heading), Expected, Ratio) << Text.toStdString();
}

TEST(ScaledScreen, AboutWindowTextsFit) {
    TAboutWindow Window;
    Window.show();
    ExpectTextsFitAndNothingOverlaps(&Window);
}

TEST(ScaledScreen, UpdateWindowTextsFitInEveryState) {
    TLocalHttpServer Server;
    TTestFolder Program;
    Server.ServeFile("/u", "new build");
    const std::string Offer = "[Update]\nBuild=138\nFileName=orvane-sim-2.1.138.zip\nSize=1,2 МБ\n";
    const auto Window = [&](const std::string& Link) {
        Program.Write(CheckFileName, Offer + "DownloadLink=" + Link + "\n");
        auto Made = std::make_unique<TUpdateWindow>(TUpdateFolders::ProgramFolder(Program.Path),
                                                    TestDownloadLimits());
        Made->show();
        return Made;
    };

    const auto Done = Window(Server.Url("/u"));
    ExpectTextsFitAndNothingOverlaps(Done.get());
    Done->DownloadButton->click();
    ASSERT_EQ(Program.Read("orvane-sim-2.1.138.zip"), "new build");
    ExpectTextsFitAndNothingOverlaps(Done.get());

    const auto Failed = Window("0");
    Failed->DownloadButton->click();
    ASSERT_EQ(Failed->StatusLabel->text(), QString::fromUtf8("Ошибка при загрузке."));
    ExpectTextsFitAndNothingOverlaps(Failed.get());
}

TEST(ScaledScreen, PictureIsPaintedFromTheSharpestPixels) {
    TMainWindow Window(TMainWindow::TOptions{.DrawSeed = 1});
    Window.show();
    const qreal Ratio = Window.devicePixelRatioF();
    const QImage Pixels =
        Window.Picture->PixelsAt(Ratio).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Pixels.size(), (QSizeF(Window.Picture->NaturalSize()) * Ratio).toSize());
    // Where the screen's ratio has a painted variant, its pixels unchanged.
    const char* const Painted = Ratio == 1   ? ":/orvane/picture.png"
                                : Ratio == 2 ? ":/orvane/picture@2x.png"
                                             : nullptr;
    if (Painted) {
        EXPECT_EQ(Pixels,
                  QImage(QString::fromLatin1(Painted)).convertToFormat(QImage::Format_RGB32));
    }

    // The box shows those pixels as they are, without scaling them again.
    const QImage Shown = Window.Picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect Covered(QPoint(0, 0), Pixels.size().boundedTo(Shown.size()));
    EXPECT_EQ(Shown.copy(Covered), Pixels.copy(Covered));
}

TEST(ScaledScreen, ArrowsArePaintedInTheScreensPixels) {
    TMainWindow Window(TMainWindow::TOptions{.DrawSeed = 1});
    Window.show();
    const qreal Ratio = Window.devicePixelRatioF();
    const auto Arrows = Window.StartLevelArrows->findChildren<QToolButton*>();
    ASSERT_EQ(Arrows.size(), 2);
    for (const QToolButton* Arrow : Arrows) {
        const QPixmap Pixels = Arrow->icon().pixmap(Arrow->iconSize(), Ratio);
        EXPECT_EQ(Pixels.size(), Arrow->iconSize() * Ratio);
        EXPECT_EQ(Pixels.devicePixelRatio(), Ratio);
    }
}

} // namespace
