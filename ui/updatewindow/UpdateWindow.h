#pragma once

#include "update/DownloadToFile.h"
#include "update/UpdateCheckHost.h"
#include "update/UpdateFolders.h"

#include <QDialog>

#include <chrono>
#include <filesystem>
#include <memory>

class QFontMetrics;
class QLabel;
class QProgressBar;
class QPushButton;
class TDownloadProgressReceiver;

// An update file may be large and the line slow: no overall time limit,
// only the connect timeout and the stall limit.
inline constexpr TDownloadLimits UpdateDownloadLimits{
    .ConnectTimeout = std::chrono::seconds(30),
    .LowSpeedTime = std::chrono::seconds(60),
    .LowSpeedBytesPerSecond = 64,
    .TotalTimeout = std::chrono::seconds(0),
    .MaxBytes = 0,
    .MaxRedirects = 5,
};

// The update window: names the newer build and its size from the check file
// and offers to download it into the update's folder.
class TUpdateWindow final : public QDialog {
    Q_OBJECT
public:
    // WorkingFolder is where "up_check.sim" is removed when the user closes
    // the window; empty for the process's current folder.
    explicit TUpdateWindow(TUpdateFolders Folders,
                           const TDownloadLimits& Limits = UpdateDownloadLimits,
                           std::filesystem::path WorkingFolder = {});
    ~TUpdateWindow() override;

    // Shows the window modally until the user closes it, or, once the
    // program has been asked to end, opens and closes it at once and leaves
    // "up_check.sim" where it is.
    void ShowModal(TModalShow Show);

    QLabel* const OfferLabel;
    QLabel* const StatusLabel;
    QPushButton* const DownloadButton;
    QPushButton* const CloseButton;
    QProgressBar* const DownloadProgressBar;

protected:
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void OnCreate();
    void OnClose();
    void Download();
    void ShowStatus(const QString& Text);
    void ShowDone(const std::filesystem::path& Location);

    const TUpdateFolders Folders;
    const std::filesystem::path WorkingFolder;
    const TDownloadLimits Limits;
    std::shared_ptr<TDownloadProgressReceiver> ProgressReceiver;
    bool Downloading = false;
    bool ClosingByItself = false;
};

// The status after a successful download. An update in the program's folder
// gets the usual text alone. Elsewhere the status says where the file went:
// after the usual text where both fit in Width, in its place where they do
// not, the path shortened in its middle where even that is too wide.
QString DoneStatusText(bool InProgramFolder, const QString& SavedPath, const QFontMetrics& Metrics,
                       int Width);
