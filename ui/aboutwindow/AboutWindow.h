#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About window: the program's name, version and web site. It is not
// modal; every "О программе" makes a new one, and each goes away when it is
// closed, by OK or by the close box.
class TAboutWindow final : public QDialog {
    Q_OBJECT
public:
    explicit TAboutWindow(QWidget* Parent = nullptr);

    QFrame* const InfoPanel;
    QLabel* const ProgramNameLabel;
    QLabel* const VersionLabel;
    QLabel* const WebSiteLink;
    QPushButton* const OkButton;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void OnCreate();
    void OpenSite();
};
