/*
 * Builds a small fixed-size dialog with a framed panel of labels above an OK button. The
 * constructor places the labels empty, fills and sizes them, and centres the window last. Clicks
 * on the link label come through an event filter, which opens the site; OK and Escape both end in
 * close, which deletes the window.
 */
#include "ui/aboutwindow/AboutWindow.h"

#include "base/AppIdentity.h"
#include "base/WebAddresses.h"
#include "ui/controls/EnterPressesButton.h"
#include "ui/controls/PlacedControls.h"
#include "ui/controls/WebLink.h"
#include "ui/look/QtText.h"
#include "ui/look/WindowFlags.h"
#include "ui/look/WindowLook.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr QSize ClientSize{287, 90};
// Begins two pixels left of the client area and ends at its right edge (-2 + 289 = 287), so the
// frame's left line stays out of sight.
constexpr QRect PanelArea{-2, 0, 289, 57};
constexpr QPoint NamePlace{8, 3};
constexpr QPoint VersionPlace{8, 22};
constexpr QPoint WebSitePlace{148, 22};
constexpr QRect OkArea{204, 63, 75, 25};

} // namespace

TAboutWindow::TAboutWindow(QWidget* Parent)
    : QDialog(Parent, FixedBorderFlags(Qt::Dialog, TTitleButtons::Close)),
      InfoPanel(new QFrame(this)), ProgramNameLabel(PlacedLabel(InfoPanel, NamePlace, "")),
      VersionLabel(PlacedLabel(InfoPanel, VersionPlace, "")),
      WebSiteLink(PlacedLabel(InfoPanel, WebSitePlace, "")),
      OkButton(PlacedButton(this, OkArea, "OK")) {
    // The window frees itself on closing, so it must be made with new and not used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("О программе"));
    ApplyWindowLook(this);
    setFixedSize(ClientSize);

    InfoPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    InfoPanel->setLineWidth(1);
    InfoPanel->setGeometry(PanelArea);

    WebSiteLink->setText(QStringOf(WebSiteAddress));
    QFont LinkFont = WebSiteLink->font();
    LinkFont.setBold(true);
    LinkFont.setUnderline(true);
    WebSiteLink->setFont(LinkFont);
    QPalette LinkPalette = WebSiteLink->palette();
    LinkPalette.setColor(QPalette::WindowText, Qt::blue);
    WebSiteLink->setPalette(LinkPalette);
    WebSiteLink->setCursor(Qt::PointingHandCursor);
    // The label was made with no text; its size now also bounds the area that eventFilter accepts
    // as a click.
    WebSiteLink->adjustSize();
    WebSiteLink->installEventFilter(this);

    OkButton->setDefault(true);
    LetEnterPressButtons(this);
    connect(OkButton, &QPushButton::clicked, this, &TAboutWindow::close);

    OnCreate();
    CentreOnDesktop(this);
}

void TAboutWindow::OnCreate() {
    ProgramNameLabel->setText(QStringOf(AppName));
    VersionLabel->setText(QStringOf(AppVersionText));
    ProgramNameLabel->adjustSize();
    VersionLabel->adjustSize();
}

void TAboutWindow::OpenSite() {
    OpenWebAddress(WebSiteAddress);
}

bool TAboutWindow::eventFilter(QObject* Watched, QEvent* Event) {
    // Acts on the release, and only inside the label, so a press dragged off the link and let go
    // elsewhere opens nothing.
    if (Watched == WebSiteLink && Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton &&
        WebSiteLink->rect().contains(static_cast<QMouseEvent*>(Event)->position().toPoint())) {
        OpenSite();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TAboutWindow::keyPressEvent(QKeyEvent* Event) {
    // Escape closes the window as its close box does. (A dialog's own
    // Escape would reject it, and with it its other callers.)
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(Event);
}
