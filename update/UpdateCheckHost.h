#pragma once

#include "update/UpdateFolders.h"

#include <string_view>

// How a modal box or window of the update check is shown.
enum class TModalShow {
    // Until the user closes it.
    WaitForUser,
    // The program has been asked to end: it opens and closes by itself at
    // once, without waiting for the user.
    CloseAtOnce,
};

// What the update check needs of the main window. Texts are UTF-8.
class TUpdateCheckHost {
public:
    // The check is made once per start: it begins by clearing the window's
    // "check pending" state.
    virtual void ClearCheckPending() = 0;
    // A line in the upper log, in the pane's insertion colour.
    virtual void AppendUpperLine(std::string_view Text) = 0;
    // Processes every pending event once.
    virtual void ProcessEvents() = 0;
    // The program's message box with Text (plain text) and an OK button.
    virtual void ShowMessage(std::string_view Text, TModalShow Show) = 0;
    // Asks the program to end once control is back in the event loop.
    virtual void RequestQuit() = 0;
    // Creates the update window for the check file in Folders and shows it
    // modally.
    virtual void ShowUpdateWindow(const TUpdateFolders& Folders, TModalShow Show) = 0;

protected:
    ~TUpdateCheckHost() = default;
};
