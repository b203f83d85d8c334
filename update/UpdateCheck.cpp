#include "UpdateCheck.h"

#include "AppIdentity.h"

#include <system_error>

namespace {

constexpr const char* CheckingLine = "Проверка обновлений...";
constexpr const char* CheckFailedLine =
    "Ошибка проверки обновления. Файл не найден или сервер недоступен.";
constexpr const char* UpdateAvailableLine = "Доступно обновление";
constexpr const char* NoUpdateLine = "Обновлений нет";

} // namespace

void TUpdateCheck::Run(TUpdateCheckHost& Host, std::string_view Address,
                       const std::filesystem::path& ProgramFolder, const TDownloadLimits& Limits) {
    Host.ClearCheckPending();
    Host.AppendUpperLine(CheckingLine);
    Host.ProcessEvents();

    const std::filesystem::path CheckFilePath = ProgramFolder / CheckFileName;
    if (!DownloadToFile(Address, CheckFilePath, nullptr, Limits)) {
        Host.AppendUpperLine(CheckFailedLine);
        return;
    }

    const TCheckFile CheckFile = TCheckFile::Load(CheckFilePath);
    // Once the program has been asked to end, nothing waits for the user.
    TModalShow Show = TModalShow::WaitForUser;
    if (CheckFile.Read(TerminateFlag) != 0) {
        Host.ShowMessage(CheckFile.Read(TerminateReason), TModalShow::WaitForUser);
        Host.RequestQuit();
        Show = TModalShow::CloseAtOnce;
    }
    if (CheckFile.Read(ShowMessageFlag) != 0)
        Host.ShowMessage(CheckFile.Read(UserMessage), Show);
    if (CheckFile.Read(NewestBuild) > AppBuild) {
        Host.AppendUpperLine(UpdateAvailableLine);
        Host.ShowUpdateWindow(ProgramFolder, Show);
    } else {
        Host.AppendUpperLine(NoUpdateLine);
        std::error_code Ignored;
        std::filesystem::remove(CheckFilePath, Ignored);
    }
}
