#include "update/UpdateFolders.h"

TUpdateFolders ChooseUpdateFolders(const std::filesystem::path& ProgramFolder,
                                   const TUserFolders& User,
                                   const TCanCreateFiles& CanCreateFiles) {
    if (CanCreateFiles(ProgramFolder))
        return TUpdateFolders::ProgramFolder(ProgramFolder);
    return {
        .CheckFileFolder = User.Cache.empty() ? ProgramFolder : User.Cache,
        .UpdateFileFolder = User.Downloads.empty() ? ProgramFolder : User.Downloads,
        .UpdateInProgramFolder = User.Downloads.empty(),
    };
}
