#include "ui/updatewindow/UpdateWindow.h"

#include "ui/controls/EnterPressesButton.h"
#include "ui/controls/PlacedControls.h"
#include "ui/look/QtText.h"
#include "ui/look/WindowFlags.h"
#include "ui/look/WindowLook.h"
#include "ui/updatewindow/DownloadProgressReceiver.h"
#include "ui/updatewindow/FilePathText.h"
#include "update/CheckFile.h"
#include "update/UpdateFileName.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <system_error>

namespace {

constexpr QSize ClientSize{337, 131};
constexpr QPoint OfferPlace{40, 8};
constexpr QRect StatusArea{8, 88, 321, 16};
constexpr QRect DownloadArea{120, 27, 113, 25};
constexpr QRect CloseArea{120, 58, 113, 25};
constexpr QRect ProgressArea{8, 109, 321, 14};
// Its own font, where the other windows have "MS Sans Serif".
constexpr int FontPixels = 11;
constexpr const char* FontFamily = "Tahoma";

constexpr const char* Caption = "Обновление";
constexpr const char* OfferPrefix = "Доступно обновление (";
constexpr const char* DownloadCaption = "Скачать";
constexpr const char* DeclineCaption = "Не скачивать";
constexpr const char* CloseCaption = "Закрыть";
constexpr const char* LoadingStatus = "Загружается...";
constexpr const char* DoneStatus = "Обновление было успешно загружено в папку с программой.";
constexpr const char* FailedStatus = "Ошибка при загрузке.";
// Where an update outside the program's folder went; the path follows.
constexpr const char* SavedPrefix = "Файл сохранён: ";

// The labels' texts come from the network: never read them as markup.
QLabel* PlainTextLabel(QWidget* Parent, QPoint Place) {
    QLabel* Label = PlacedLabel(Parent, Place, "");
    Label->setTextFormat(Qt::PlainText);
    return Label;
}

} // namespace

TUpdateWindow::TUpdateWindow(TUpdateFolders Folders, const TDownloadLimits& Limits,
                             std::filesystem::path WorkingFolder)
    : QDialog(nullptr, FixedBorderFlags(Qt::Dialog, TTitleButtons::MinimiseAndClose)),
      OfferLabel(PlainTextLabel(this, OfferPlace)),
      StatusLabel(PlainTextLabel(this, StatusArea.topLeft())),
      DownloadButton(PlacedButton(this, DownloadArea, DownloadCaption)),
      CloseButton(PlacedButton(this, CloseArea, DeclineCaption)),
      DownloadProgressBar(PlacedProgressBar(this, ProgressArea)), Folders(std::move(Folders)),
      WorkingFolder(std::move(WorkingFolder)), Limits(Limits) {
    setWindowTitle(QStringOf(Caption));
    ApplyWindowLook(this, FontOrStandIn(FontFamily, FontPixels));
    setFixedSize(ClientSize);

    OfferLabel->setObjectName(QStringLiteral("OfferLabel"));
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->resize(StatusArea.size());
    DownloadButton->setObjectName(QStringLiteral("DownloadButton"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    DownloadProgressBar->setObjectName(QStringLiteral("DownloadProgressBar"));
    // Enter presses the focused button; neither is the window's default.
    LetEnterPressButtons(this);
    setTabOrder(DownloadButton, CloseButton);

    connect(DownloadButton, &QPushButton::clicked, this, &TUpdateWindow::Download);
    connect(CloseButton, &QPushButton::clicked, this, &TUpdateWindow::close);
    OnCreate();
}

TUpdateWindow::~TUpdateWindow() = default;

void TUpdateWindow::OnCreate() {
    ProgressReceiver = std::make_shared<TDownloadProgressReceiver>(DownloadProgressBar);
    const TCheckFile CheckFile = TCheckFile::Load(Folders.CheckFileFolder / CheckFileName);
    OfferLabel->setText(QStringOf(OfferPrefix) + QStringOf(CheckFile.Read(UpdateFileName)) +
                        QLatin1Char(' ') + QStringOf(CheckFile.Read(UpdateSize)) +
                        QLatin1Char(')'));
    OfferLabel->adjustSize();
    DownloadButton->setFocus();
}

void TUpdateWindow::ShowModal(TModalShow Show) {
    CentreOnDesktop(this);
    if (Show == TModalShow::WaitForUser) {
        exec();
        return;
    }
    ClosingByItself = true;
    setModal(true);
    show();
    close();
    ClosingByItself = false;
}

void TUpdateWindow::closeEvent(QCloseEvent* Event) {
    // Nothing may close the window while a download writes into the folder.
    if (Downloading) {
        Event->ignore();
        return;
    }
    if (!ClosingByItself)
        OnClose();
    QDialog::closeEvent(Event);
}

void TUpdateWindow::keyPressEvent(QKeyEvent* Event) {
    // Escape closes a Qt dialog; this window has no cancel button.
    if (Event->key() == Qt::Key_Escape) {
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TUpdateWindow::OnClose() {
    std::error_code Ignored;
    std::filesystem::remove(WorkingFolder / WorkingCheckCopyName, Ignored);
}

void TUpdateWindow::ShowStatus(const QString& Status) {
    StatusLabel->setText(Status);
}

void TUpdateWindow::ShowDone(const std::filesystem::path& Location) {
    const QString Path = QStringOfPath(Location);
    QString Shown = Path;
#ifndef Q_OS_WIN
    // The line is short: a path in the home folder starts with "~", as a
    // Unix desktop writes it.
    const QString Home = QDir::homePath() + QLatin1Char('/');
    if (Path.startsWith(Home))
        Shown = QStringLiteral("~/") + Path.mid(Home.size());
#endif
    ShowStatus(DoneStatusText(Folders.UpdateInProgramFolder, QDir::toNativeSeparators(Shown),
                              StatusLabel->fontMetrics(), StatusLabel->contentsRect().width()));
    // The whole of it, wherever the line had to leave something out.
    if (!Folders.UpdateInProgramFolder)
        StatusLabel->setToolTip(QStringOf(DoneStatus) + QLatin1Char('\n') + QStringOf(SavedPrefix) +
                                QDir::toNativeSeparators(Path));
}

void TUpdateWindow::Download() {
    DownloadButton->setEnabled(false);
    CloseButton->setEnabled(false);
    Downloading = true;
    ShowStatus(QStringOf(LoadingStatus));
    QCoreApplication::processEvents();

    const std::filesystem::path CheckFilePath = Folders.CheckFileFolder / CheckFileName;
    const TCheckFile CheckFile = TCheckFile::Load(CheckFilePath);
    const std::string Link = CheckFile.Read(UpdateDownloadLink);
    const auto Location =
        UpdateFileLocation(Folders.UpdateFileFolder, CheckFile.Read(UpdateFileName));
    // A digest the check file gives, which came over verified https, vouches
    // for an update from anywhere; one that is no digest matches no file.
    TDownloadChecks Checks;
    const std::optional<std::string> Sha256 = CheckFile.Read(UpdateSha256);
    if (Sha256)
        Checks.Sha256 = Sha256FromHex(*Sha256);
    const bool Checkable = !Sha256 || Checks.Sha256;
    // A folder that cannot be made fails the download, as any other error.
    std::error_code Ignored;
    if (Location && Checkable)
        std::filesystem::create_directories(Folders.UpdateFileFolder, Ignored);
    // A failed download leaves whatever file was there before untouched.
    const bool Done =
        Location && Checkable && DownloadToFile(Link, *Location, ProgressReceiver, Limits, Checks);
    Downloading = false;

    if (Done) {
        ShowDone(*Location);
        std::filesystem::remove(CheckFilePath, Ignored);
    } else {
        ShowStatus(QStringOf(FailedStatus));
    }
    CloseButton->setText(QStringOf(CloseCaption));
    CloseButton->setEnabled(true);
    CloseButton->setFocus();
}

QString DoneStatusText(bool InProgramFolder, const QString& SavedPath, const QFontMetrics& Metrics,
                       int Width) {
    const QString Done = QStringOf(DoneStatus);
    if (InProgramFolder)
        return Done;
    const QString Saved = QStringOf(SavedPrefix) + SavedPath;
    const QString Both = Done + QLatin1Char(' ') + Saved;
    if (Metrics.horizontalAdvance(Both) <= Width)
        return Both;
    if (Metrics.horizontalAdvance(Saved) <= Width)
        return Saved;
    const QString Prefix = QStringOf(SavedPrefix);
    return Prefix + Metrics.elidedText(SavedPath, Qt::ElideMiddle,
                                       Width - Metrics.horizontalAdvance(Prefix));
}
