#pragma once

#include <QString>

#include <vector>

// A labelled place on a chart's axis, in the axis' own coordinates.
struct TAxisTick {
    double At;
    QString Label;
};

// 0, 25, 50, 75 and 100 %: the marks of an axis of chances in percent.
inline const std::vector<TAxisTick>& PercentTicks() {
    static const std::vector<TAxisTick> Ticks = [] {
        std::vector<TAxisTick> Made;
        for (int Percent = 0; Percent <= 100; Percent += 25)
            Made.push_back({double(Percent), QString::number(Percent) + QStringLiteral(" %")});
        return Made;
    }();
    return Ticks;
}
