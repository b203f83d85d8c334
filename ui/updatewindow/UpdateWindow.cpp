#include "UpdateWindow.h"

#include "CheckFile.h"
#include "Colour.h"
#include "DownloadProgressReceiver.h"
#include "EnterPressesButton.h"
#include "FilePathText.h"
#include "QtColour.h"
#include "UpdateFileName.h"
#include "WindowLook.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <system_error>

namespace {

constexpr int ClientWidth = 337;
constexpr int ClientHeight = 131;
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

QString Text(const char* Utf8) {
    return QString::fromUtf8(Utf8);
}
QString Text(const std::string& Utf8) {
    return QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size()));
}

QLabel* WhiteLabel(QWidget* Parent) {
    auto* Label = new QLabel(Parent);
    // The label texts come from the network: never read them as markup.
    Label->setTextFormat(Qt::PlainText);
    QPalette Palette = Label->palette();
    Palette.setColor(QPalette::WindowText, Qt::white);
    Label->setPalette(Palette);
    return Label;
}

} // namespace

TUpdateWindow::TUpdateWindow(TUpdateFolders Folders, const TDownloadLimits& Limits,
                             std::filesystem::path WorkingFolder)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      OfferLabel(WhiteLabel(this)), StatusLabel(WhiteLabel(this)),
      DownloadButton(new QPushButton(this)), CloseButton(new QPushButton(this)),
      DownloadProgressBar(new QProgressBar(this)), Folders(std::move(Folders)),
      WorkingFolder(std::move(WorkingFolder)), Limits(Limits) {
    setWindowTitle(Text(Caption));
    setFixedSize(ClientWidth, ClientHeight);
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, QColorOf(clWindowBackground));
    setPalette(Palette);
    setAutoFillBackground(true);
    setFont(FontOrStandIn(FontFamily, FontPixels));

    OfferLabel->setObjectName(QStringLiteral("OfferLabel"));
    OfferLabel->move(40, 8);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setGeometry(8, 88, ClientWidth - 16, 16);
    DownloadButton->setObjectName(QStringLiteral("DownloadButton"));
    DownloadButton->setGeometry(120, 27, 113, 25);
    DownloadButton->setText(Text(DownloadCaption));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setGeometry(120, 58, 113, 25);
    CloseButton->setText(Text(DeclineCaption));
    // Enter presses the focused button; neither is the window's default.
    LetEnterPressButtons(this);
    DownloadProgressBar->setObjectName(QStringLiteral("DownloadProgressBar"));
    DownloadProgressBar->setGeometry(8, 109, 321, 14);
    DownloadProgressBar->setTextVisible(false);
    DownloadProgressBar->setFocusPolicy(Qt::NoFocus);
    DownloadProgressBar->setValue(0);
    setTabOrder(DownloadButton, CloseButton);

    connect(DownloadButton, &QPushButton::clicked, this, &TUpdateWindow::Download);
    connect(CloseButton, &QPushButton::clicked, this, &TUpdateWindow::close);
    OnCreate();
}

TUpdateWindow::~TUpdateWindow() = default;

void TUpdateWindow::OnCreate() {
    ProgressReceiver = std::make_shared<TDownloadProgressReceiver>(DownloadProgressBar);
    const TCheckFile CheckFile = TCheckFile::Load(Folders.CheckFileFolder / CheckFileName);
    OfferLabel->setText(Text(OfferPrefix) + Text(CheckFile.Read(UpdateFileName)) +
                        QLatin1Char(' ') + Text(CheckFile.Read(UpdateSize)) + QLatin1Char(')'));
    OfferLabel->adjustSize();
    DownloadButton->setFocus();
}

void TUpdateWindow::ShowModal(TModalShow Show) {
    if (const QScreen* Screen = screen()) {
        QRect Frame = frameGeometry();
        Frame.moveCenter(Screen->availableGeometry().center());
        move(Frame.topLeft());
    }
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
        StatusLabel->setToolTip(Text(DoneStatus) + QLatin1Char('\n') + Text(SavedPrefix) +
                                QDir::toNativeSeparators(Path));
}

void TUpdateWindow::Download() {
    DownloadButton->setEnabled(false);
    CloseButton->setEnabled(false);
    Downloading = true;
    ShowStatus(Text(LoadingStatus));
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
        ShowStatus(Text(FailedStatus));
    }
    CloseButton->setText(Text(CloseCaption));
    CloseButton->setEnabled(true);
    CloseButton->setFocus();
}

QString DoneStatusText(bool InProgramFolder, const QString& SavedPath, const QFontMetrics& Metrics,
                       int Width) {
    const QString Done = Text(DoneStatus);
    if (InProgramFolder)
        return Done;
    const QString Saved = Text(SavedPrefix) + SavedPath;
    const QString Both = Done + QLatin1Char(' ') + Saved;
    if (Metrics.horizontalAdvance(Both) <= Width)
        return Both;
    if (Metrics.horizontalAdvance(Saved) <= Width)
        return Saved;
    const QString Prefix = Text(SavedPrefix);
    return Prefix + Metrics.elidedText(SavedPath, Qt::ElideMiddle,
                                       Width - Metrics.horizontalAdvance(Prefix));
}
