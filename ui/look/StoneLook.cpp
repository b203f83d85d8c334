#include "ui/look/StoneLook.h"

#include "ui/look/QtText.h"

#include <QLabel>

namespace stonelook {

QColor Colour(TRefineMode Mode) {
    // Light enough to read on the window's dark blue, and far apart in hue:
    // grey for no stone, sky blue, amber and violet.
    static const QColor Colours[RefineModeCount] = {QColor(175, 175, 175), QColor(90, 200, 255),
                                                    QColor(235, 160, 60), QColor(210, 125, 255)};
    return Colours[Mode];
}

QString Letter(TRefineMode Mode) {
    constexpr const char* Letters[RefineModeCount] = {"Б", "Н", "П", "М"};
    return QStringOf(Letters[Mode]);
}

QString Name(TRefineMode Mode) {
    constexpr const char* Names[RefineModeCount] = {"без камней", "небесный камень",
                                                    "подземный камень", "камень мироздания"};
    return QStringOf(Names[Mode]);
}

QString Letters(const TRefinePlan& Plan) {
    QString Text;
    for (int Target = Plan.StartLevel + 1; Target <= Plan.EndLevel; ++Target)
        Text += Letter(Plan.ModeAt(Target));
    return Text;
}

QLabel* MakeLegend(QWidget* Parent) {
    QString Text;
    for (const TRefineMode Mode : AllModes) {
        if (!Text.isEmpty())
            Text += QStringLiteral("&nbsp;&nbsp;&nbsp;");
        Text += QStringLiteral("<span style=\"color:%1\"><b>%2</b></span>&nbsp;%3")
                    .arg(Colour(Mode).name(), Letter(Mode), Name(Mode));
    }
    auto* Legend = new QLabel(Text, Parent);
    Legend->setTextFormat(Qt::RichText);
    // Entries on as many lines as the width asks for, each whole.
    Legend->setWordWrap(true);
    Legend->setObjectName(QStringLiteral("StoneLegend"));
    return Legend;
}

} // namespace stonelook
