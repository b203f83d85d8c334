#pragma once

#include "ClimbSeries.h"
#include "OddsReport.h"

#include <QLabel>

#include <cstdint>
#include <span>
#include <vector>

// The chart's place in a build made without Qt Charts (the Windows build,
// where no Qt Charts source is at hand): the odds window keeps its table,
// the user's runs and its series, and says here that the picture is missing.
// A series then counts no histogram, as nothing would show it.
class TOddsChart final : public QLabel {
    Q_OBJECT
public:
    explicit TOddsChart(QWidget* Parent = nullptr);

    void ShowClimb(const TOddsReport&) {}
    void ShowRuns(std::span<const std::int64_t>) {}
    const std::vector<std::int64_t>& HistogramEdges() const { return NoEdges; }
    void ShowSeries(const TSeriesResult&) {}
    void ClearSeries() {}

private:
    const std::vector<std::int64_t> NoEdges;
};
