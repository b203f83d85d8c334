#pragma once

#include <QString>

// A labelled place on a chart's axis, in the axis' own coordinates.
struct TAxisTick {
    double At;
    QString Label;
};
