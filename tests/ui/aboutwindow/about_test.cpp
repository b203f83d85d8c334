// The About window's life and the web links.

#include "tests/ui/WindowSupport.h"

#include "base/WebAddresses.h"
#include "ui/aboutwindow/AboutWindow.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include <vector>

namespace {

// Stands in for the browser: keeps every address the program opens.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    TUrlCatcher() {
        // Qt calls the handler by slot name, so Open has to remain a slot taking one QUrl.
        // Handlers are registered per scheme, hence one call for http and one for https.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
    }
    ~TUrlCatcher() override {
        // The registration is global to the application and outlives a test, so both schemes are
        // released before the object they point to is gone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    std::vector<QString> Opened;

public slots:
    void Open(const QUrl& Address) { Opened.push_back(Address.toString()); }
};

// Searches the whole application, not one main window's children. A window that is closed but not
// yet deleted is still found.
std::vector<TAboutWindow*> AboutWindows() {
    std::vector<TAboutWindow*> Found;
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (auto* About = qobject_cast<TAboutWindow*>(Window))
            Found.push_back(About);
    return Found;
}

void DisposeOfClosedWindows() {
    // No event loop runs between a test's steps, so a window that deletes itself later would stay
    // alive. This delivers the pending deletions at once, for all objects, and leaves other posted
    // events queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TWindowTest, EveryAboutCommandMakesAWindowOfItsOwnThatItsOkDisposesOf) {
    Window->AboutAction->trigger();
    Window->AboutAction->trigger();
    std::vector<TAboutWindow*> Windows = AboutWindows();
    ASSERT_EQ(Windows.size(), 2u);
    // A QPointer turns null when its window is destroyed, which lets the test check for disposal
    // without touching a dangling pointer.
    QPointer<TAboutWindow> First = Windows[0];
    QPointer<TAboutWindow> Second = Windows[1];
    for (TAboutWindow* About : Windows) {
        EXPECT_TRUE(About->isVisible());
        EXPECT_FALSE(About->isModal());
        EXPECT_EQ(About->windowTitle(), QStringLiteral("О программе"));
        EXPECT_EQ(About->ProgramNameLabel->text(), QStringLiteral("Zezuvezov odiruro Orvane"));
        EXPECT_EQ(About->VersionLabel->text(), QStringLiteral("Версия: 2.1 Build 137 Final"));
        EXPECT_EQ(About->WebSiteLink->text(), QString::fromUtf8(WebSiteAddress));
    }

    // Closed in the other order than they were opened.
    Second->OkButton->click();
    DisposeOfClosedWindows();
    EXPECT_TRUE(Second.isNull());
    ASSERT_FALSE(First.isNull());
    EXPECT_TRUE(First->isVisible());

    // Escape takes the window away as the close box does.
    QTest::keyClick(First.data(), Qt::Key_Escape);
    // Passes whether the window is merely hidden or already deleted; the deletion itself is
    // checked after the next step.
    EXPECT_FALSE(!First.isNull() && First->isVisible());
    DisposeOfClosedWindows();
    EXPECT_TRUE(First.isNull());

    // A fresh one, whose default button answers Enter.
    Window->AboutAction->trigger();
    // Exactly one also shows that neither of the earlier two is left.
    ASSERT_EQ(AboutWindows().size(), 1u);
    QPointer<TAboutWindow> Third = AboutWindows().front();
    EXPECT_TRUE(Third->isVisible());
    // The key goes to the window, not to the button, so closing depends on OK being the default.
    QTest::keyClick(Third.data(), Qt::Key_Return);
    DisposeOfClosedWindows();
    EXPECT_TRUE(Third.isNull());
}

TEST_F(TWindowTest, LinksOpenTheWebSiteAndTheForumThread) {
    // Has to exist before the first command, or the addresses would go to the desktop's browser.
    TUrlCatcher Browser;
    Window->OpenSiteAction->trigger();
    Window->OpenForumThreadAction->trigger();
    Window->AboutAction->trigger();
    ASSERT_EQ(AboutWindows().size(), 1u);
    TAboutWindow* About = AboutWindows().front();
    QTest::mouseClick(About->WebSiteLink, Qt::LeftButton);
    EXPECT_EQ(Browser.Opened, (std::vector<QString>{QString::fromUtf8(WebSiteAddress),
                                                    QString::fromUtf8(ForumThreadAddress),
                                                    QString::fromUtf8(WebSiteAddress)}));
    // QUrl::path leaves out the query, so the thread's parameters are not compared here.
    EXPECT_EQ(QUrl(QString::fromUtf8(ForumThreadAddress)).path(),
              QStringLiteral("/showthread.php"));
    About->OkButton->click();
}

} // namespace

#include "about_test.moc"
