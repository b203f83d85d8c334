#pragma once

#include "update/UpdateFolders.h"

#include <filesystem>

// Whether a new file can be made in Folder, found by making one and removing
// it again: on read-only mounts, network folders and access lists only the
// file system itself knows, where mode bits and access(2) can mislead.
bool CanCreateFilesIn(const std::filesystem::path& Folder);

// The user's cache folder for this program and download folder, as the
// desktop names them; empty where it names none.
TUserFolders StandardUserFolders();

// The folders of this start, for the program's own folder: that folder where
// it takes new files, the user's own folders where it does not.
TUpdateFolders UpdateFoldersAtStart(const std::filesystem::path& ProgramFolder);
