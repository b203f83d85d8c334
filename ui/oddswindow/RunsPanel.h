#pragma once

#include "odds/ClimbDistribution.h"
#include "run/RunHistory.h"

#include <QWidget>

#include <vector>

class QListWidget;

// "Your runs": the session's runs of the mode and levels shown, newest
// first, each with its luck, "удачнее, чем X % прогонов" where X % is the
// share of climbs that need more attempts.
class TRunsPanel final : public QWidget {
    Q_OBJECT
public:
    explicit TRunsPanel(QWidget* Parent);

    void Show(const std::vector<TRunRecord>& Runs, const TClimbDistribution& Distribution);
    // No climb, so no runs of it: "—".
    void ShowNoClimb();
    // The chart shows the cheapest plan, which the main window cannot play:
    // what the panel shows, and when.
    void ShowForPlan();
    // The runs are not set against these figures, for the reason given.
    void ShowNoneFor(const QString& Reason);

    QListWidget* const List;
};
