#include "update/UpdateCheck.h"

#include "base/AppIdentity.h"

#include <system_error>

namespace {

constexpr const char* CheckingLine = "Проверка обновлений...";
constexpr const char* CheckFailedLine =
    "Ошибка проверки обновления. Файл не найден или сервер недоступен.";
constexpr const char* UpdateAvailableLine = "Доступно обновление";
constexpr const char* NoUpdateLine = "Обновлений нет";

} // namespace

void TUpdateCheck::Run(TUpdateCheckHost& Host, std::string_view Address,
                       const TUpdateFolders& Folders, const TDownloadLimits& Limits) {
    Host.ClearCheckPending();
    Host.AppendUpperLine(CheckingLine);
    Host.ProcessEvents();

    // A folder that cannot be made fails the download below, with its line.
    std::error_code Ignored;
    std::filesystem::create_directories(Folders.CheckFileFolder, Ignored);
    const std::filesystem::path CheckFilePath = Folders.CheckFileFolder / CheckFileName;
    if (!DownloadToFile(Address, CheckFilePath, nullptr, Limits)) {
        Host.AppendUpperLine(CheckFailedLine);
        return;
    }

    const TCheckFile CheckFile = TCheckFile::Load(CheckFilePath);
    // Once the program has been asked to end, nothing waits for the user.
    TModalShow Show = TModalShow::WaitForUser;
    if (CheckFile.Read(TerminateFlag) != 0) {
        // The reason for ending is still shown until the user closes it; only what follows closes
        // at once.
        Host.ShowMessage(CheckFile.Read(TerminateReason), TModalShow::WaitForUser);
        // Quitting takes effect only back in the event loop, so the steps below still run.
        Host.RequestQuit();
        Show = TModalShow::CloseAtOnce;
    }
    if (CheckFile.Read(ShowMessageFlag) != 0)
        Host.ShowMessage(CheckFile.Read(UserMessage), Show);
    // Only a strictly greater build counts as an update; an equal one does not. The check file is
    // kept on this branch, because the update window works from it.
    if (CheckFile.Read(NewestBuild) > AppBuild) {
        Host.AppendUpperLine(UpdateAvailableLine);
        Host.ShowUpdateWindow(Folders, Show);
    } else {
        Host.AppendUpperLine(NoUpdateLine);
        std::filesystem::remove(CheckFilePath, Ignored);
    }
}
