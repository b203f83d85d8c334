#pragma once

#include "update/DownloadProgress.h"

#include <QPointer>

class QProgressBar;

// The update download's progress receiver: moves the update window's bar.
// Totals that do not fit the bar's int range are scaled down together, so the
// bar keeps their proportion.
class TDownloadProgressReceiver final : public IDownloadProgress {
public:
    explicit TDownloadProgressReceiver(QProgressBar* Bar);
    void OnProgress(std::uint64_t Progress, std::uint64_t ProgressMax) override;

private:
    QPointer<QProgressBar> ProgressBar;
};
