#pragma once

#include "rules/RefinePlan.h"

#include <QWidget>

#include <optional>
#include <vector>

// A plan drawn as a row of cells, one per target level S+1 .. E in order,
// each in its stone's colour with the stone's letter (StoneLook.h); with
// the levels' names "+t" above the cells where asked. A cell may carry a
// tooltip. The cells share the width evenly.
class TPlanStrip final : public QWidget {
    Q_OBJECT
public:
    enum TLevelNames { lnHidden, lnShown };

    explicit TPlanStrip(TLevelNames Names, QWidget* Parent = nullptr);

    // Tips: none, or one per target level.
    void ShowPlan(const TRefinePlan& Plan, std::vector<QString> Tips = {});
    void Clear();
    const std::optional<TRefinePlan>& Plan() const { return Shown; }
    // What pointing at each cell shows, in the order of the levels.
    const std::vector<QString>& Tips() const { return CellTips; }
    // The cell of the attempt at TargetLevel, in the strip's coordinates.
    QRect CellRect(int TargetLevel) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    int NamesHeight() const;

    const TLevelNames Names;
    std::optional<TRefinePlan> Shown;
    std::vector<QString> CellTips;
};
