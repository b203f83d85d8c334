#include "ui/updatewindow/DownloadProgressReceiver.h"

#include <QProgressBar>

#include <limits>

TDownloadProgressReceiver::TDownloadProgressReceiver(QProgressBar* Bar) : ProgressBar(Bar) {}

void TDownloadProgressReceiver::OnProgress(std::uint64_t Progress, std::uint64_t ProgressMax) {
    if (!ProgressBar)
        return;
    constexpr auto BarLimit = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    const std::uint64_t Largest = Progress > ProgressMax ? Progress : ProgressMax;
    int Shift = 0;
    // A maximum of 3,000,000,000 exceeds 2,147,483,647, so Shift becomes 1 and the bar gets
    // 1,500,000,000.
    while ((Largest >> Shift) > BarLimit)
        ++Shift;
    ProgressBar->setMaximum(static_cast<int>(ProgressMax >> Shift));
    ProgressBar->setValue(static_cast<int>(Progress >> Shift));
}
