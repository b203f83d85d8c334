#pragma once

#include "update/DownloadToFile.h"
#include "update/UpdateCheckHost.h"

#include <functional>
#include <string_view>

class QWidget;

// The update check's host made of the main window's part (its state, its
// upper log, its way of ending the program) and the program's boxes and
// update window.
class TUpdateCheckWindowHost final : public TUpdateCheckHost {
public:
    struct TMainWindowPart {
        // What the message boxes belong to.
        QWidget* Owner = nullptr;
        std::function<void()> ClearCheckPending;
        // Appends the UTF-8 line to the upper log without a colour.
        std::function<void(std::string_view Text)> AppendUpperLine;
        // Asks the program to end once control is back in the event loop.
        std::function<void()> RequestQuit;
    };

    explicit TUpdateCheckWindowHost(TMainWindowPart MainWindow);
    TUpdateCheckWindowHost(TMainWindowPart MainWindow, const TDownloadLimits& UpdateLimits);

    void ClearCheckPending() override;
    void AppendUpperLine(std::string_view Text) override;
    void ProcessEvents() override;
    void ShowMessage(std::string_view Text, TModalShow Show) override;
    void RequestQuit() override;
    void ShowUpdateWindow(const TUpdateFolders& Folders, TModalShow Show) override;

private:
    TMainWindowPart MainWindow;
    TDownloadLimits UpdateLimits;
};

// The program's message box: captioned with the application title, the text
// shown as plain text, an OK button.
void ShowProgramMessage(QWidget* Owner, std::string_view Text, TModalShow Show);
