#pragma once

#include <filesystem>
#include <functional>

// Where the update check keeps its two files, chosen once at start.
struct TUpdateFolders {
    // The check file is fetched, read and deleted here.
    std::filesystem::path CheckFileFolder;
    // An update the user downloads goes here.
    std::filesystem::path UpdateFileFolder;
    // The update goes into the program's own folder, the one the update
    // window's status names.
    bool UpdateInProgramFolder = true;

    static TUpdateFolders ProgramFolder(const std::filesystem::path& Folder) {
        return {Folder, Folder, true};
    }
};

// The user's own folders, for a program folder the user may not write.
struct TUserFolders {
    std::filesystem::path Cache;
    std::filesystem::path Downloads;
};

// Tells whether a new file can be made in the folder.
using TCanCreateFiles = std::function<bool(const std::filesystem::path& Folder)>;

// The program's folder wherever a new file can be made in it, as for a user's
// own install; otherwise the user's cache folder for the check file and
// download folder for the update. A user folder that is not known keeps the
// program's folder for that file.
TUpdateFolders ChooseUpdateFolders(const std::filesystem::path& ProgramFolder,
                                   const TUserFolders& User, const TCanCreateFiles& CanCreateFiles);
