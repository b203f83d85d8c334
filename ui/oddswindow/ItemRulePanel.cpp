#include "ui/oddswindow/ItemRulePanel.h"

#include "ui/controls/ChoiceBox.h"
#include "ui/look/QtText.h"
#include "ui/look/WindowLook.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {

constexpr QMargins PanelMargins{8, 0, 8, 2};
constexpr const char* RuleTip =
    "В игре провал без камня или с небесным камнем сбрасывает предмет до +0, с подземным — "
    "на уровень ниже, но не ниже +0; камень мироздания оставляет уровень. Прогоны главного "
    "окна после провала начинают снова с начального уровня и ниже него не опускаются.";
// The letters the choice shows at the least; the row gives it more.
constexpr int LeastChoiceLetters = 24;
// The choice's items, in this order.
constexpr TFailureRule Rules[] = {TFailureRule::Game, TFailureRule::MainWindowRuns};

} // namespace

QString TItemRulePanel::RuleText(TFailureRule Rule, int StartLevel) {
    return Rule == TFailureRule::Game
               ? QStringOf("провал без камня сбрасывает до 0, как в игре")
               : QStringOf("провал без камня сбрасывает до +") + QString::number(StartLevel) +
                     QStringOf(", как прогоны главного окна");
}

TItemRulePanel::TItemRulePanel(QWidget* Parent)
    : QWidget(Parent), ItemLevel(new QLabel(this)), RuleChoice(FieldLookChoice(this)),
      RuleNote(new QLabel(this)) {
    setObjectName(QStringLiteral("ItemRulePanel"));
    setFont(WindowFont());
    for (const TFailureRule Rule : Rules)
        RuleChoice->addItem(RuleText(Rule, 0));
    // The choice takes the row's width, whatever its longest text would
    // ask: the window's least width is its panels', set before the texts
    // name the level, and a system with wider fonts must not push past it.
    RuleChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    RuleChoice->setMinimumContentsLength(LeastChoiceLetters);
    RuleChoice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    RuleChoice->setToolTip(QStringOf(RuleTip));
    RuleNote->setToolTip(QStringOf(RuleTip));
    // As the choice: on a second line rather than past the panels' width.
    RuleNote->setWordWrap(true);
    ItemLevel->setBuddy(RuleChoice);
    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(PanelMargins);
    Row->addWidget(ItemLevel);
    Row->addWidget(RuleChoice, 1);
    Row->addWidget(RuleNote, 1);
    connect(RuleChoice, &QComboBox::currentIndexChanged, this, &TItemRulePanel::RuleChosen);
    ShowStartLevel(std::nullopt);
}

void TItemRulePanel::ShowStartLevel(std::optional<int> StartLevel) {
    Shown = StartLevel;
    const bool Offered = StartLevel.value_or(0) > 0;
    ItemLevel->setText(StartLevel ? QStringOf("Предмет сейчас на +") +
                                        QString::number(*StartLevel) + QStringOf(":")
                                  : QStringOf("Предмет сейчас на: —"));
    if (Offered) {
        // The items name the level; the choice stays where it was.
        const QSignalBlocker Quiet(RuleChoice);
        for (int Item = 0; Item < RuleChoice->count(); ++Item)
            RuleChoice->setItemText(Item, RuleText(Rules[Item], *StartLevel));
    }
    RuleChoice->setVisible(Offered);
    // At 0 a failure drops the item to 0 by either rule.
    RuleNote->setText(StartLevel && !Offered ? RuleText(TFailureRule::Game, 0) : QString());
    RuleNote->setVisible(!Offered);
}

TFailureRule TItemRulePanel::Chosen() const {
    return Rules[std::max(RuleChoice->currentIndex(), 0)];
}

void TItemRulePanel::Choose(TFailureRule Rule) {
    RuleChoice->setCurrentIndex(Rule == TFailureRule::Game ? 0 : 1);
}
