/*
 * Shows a small fixed-size dialog with the program's name, its version, a link to the web site and
 * an OK button. The constructor builds and places the controls, FormCreate fills in the name and
 * version, and the window is centred last. A click on the link reaches Label4Click through the
 * event filter, because a QLabel has no click signal. Closing deletes the window, so it must live
 * on the heap and its pointer must not be used afterwards.
 */
#include "AboutWindow.h"

#include "AppIdentity.h"
#include "WebAddresses.h"
#include "WebLink.h"
#include "WindowLook.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr QSize ClientSize{287, 90};
// The panel begins 2 pixels left of the window and ends at -2 + 289 = 287, the client width, so
// its left border is out of sight.
constexpr QRect PanelArea{-2, 0, 289, 57};
constexpr QPoint NamePlace{8, 3};
constexpr QPoint VersionPlace{8, 22};
constexpr QPoint WebSitePlace{148, 22};
constexpr QRect OkArea{204, 63, 75, 25};

QLabel* PlacedLabel(QWidget* Parent, QPoint Place) {
    auto* Label = new QLabel(Parent);
    Label->move(Place);
    return Label;
}

} // namespace

TAboutWindow::TAboutWindow(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      Panel1(new QFrame(this)), Label1(PlacedLabel(Panel1, NamePlace)),
      Label2(PlacedLabel(Panel1, VersionPlace)), Label4(PlacedLabel(Panel1, WebSitePlace)),
      Button1(new QPushButton(QStringLiteral("OK"), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("О программе"));
    // Comes before the labels are measured, since adjustSize goes by the font they inherit from
    // the window.
    ApplyWindowLook(this);
    setFixedSize(ClientSize);

    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(PanelArea);

    Label4->setText(QString::fromUtf8(WebSiteAddress));
    QFont LinkFont = Label4->font();
    LinkFont.setBold(true);
    LinkFont.setUnderline(true);
    Label4->setFont(LinkFont);
    QPalette LinkPalette = Label4->palette();
    LinkPalette.setColor(QPalette::WindowText, Qt::blue);
    Label4->setPalette(LinkPalette);
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->adjustSize();
    Label4->installEventFilter(this);

    Button1->setGeometry(OkArea);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TAboutWindow::Button1Click);

    FormCreate();
    CentreOnDesktop(this);
}

void TAboutWindow::FormCreate() {
    Label1->setText(QString::fromUtf8(AppName));
    Label2->setText(QString::fromUtf8(AppVersionText));
    Label1->adjustSize();
    Label2->adjustSize();
}

void TAboutWindow::Button1Click() {
    close();
}

void TAboutWindow::Label4Click() {
    OpenWebAddress(WebSiteAddress);
}

bool TAboutWindow::eventFilter(QObject* Watched, QEvent* Event) {
    // Only a left button let go inside the label counts, so dragging off it cancels the click.
    if (Watched == Label4 && Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton &&
        Label4->rect().contains(static_cast<QMouseEvent*>(Event)->position().toPoint())) {
        Label4Click();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TAboutWindow::keyPressEvent(QKeyEvent* Event) {
    // The window has no Cancel button, so Escape does not close it.
    if (Event->key() == Qt::Key_Escape) {
        // QDialog would reject the dialog on Escape, so the key must not reach it.
        Event->ignore();
        return;
    }
    QDialog::keyPressEvent(Event);
}
