#pragma once

#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class TDigitEdit;
class TUpDown;

// How the guide behaves: above every other window, so that it stays in
// sight beside the game, and whether it warns when the chance falls below
// a threshold the user sets.
class TGuideOptions final : public QWidget {
    Q_OBJECT
public:
    explicit TGuideOptions(QWidget* Parent = nullptr);

    // The threshold in whole percent while the warning is asked for and its
    // field holds a valid one; the note beside the field says why not.
    std::optional<int> WarningPercent() const;

    QCheckBox* const OnTopBox;
    QCheckBox* const WarnBox;
    TDigitEdit* const WarningPercentEdit;
    TUpDown* const WarningPercentArrows;
    QLabel* const WarningPercentNote;

signals:
    void OnTopChanged(bool OnTop);
    void WarningChanged();

private:
    void ShowPercentNote();
};
