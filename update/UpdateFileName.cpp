#include "update/UpdateFileName.h"

#include "text/AsciiText.h"
#include "text/Utf8Path.h"
#include "update/CheckFileKeys.h"
#include "update/RunningProgram.h"

#include <system_error>

namespace {

bool IsRunningProgram(const std::filesystem::path& Candidate) {
    const std::filesystem::path Self = RunningProgramPath();
    if (Self.empty())
        return false;
    std::error_code Error;
    // Compares the files themselves rather than their spelling, so a link to the program also
    // matches. A candidate that does not exist yet counts as different.
    return std::filesystem::equivalent(Candidate, Self, Error) && !Error;
}

} // namespace

std::string BareUpdateFileName(std::string_view FileName) {
    std::string_view Name = FileName;
    const std::size_t LastSeparator = Name.find_last_of("/\\");
    if (LastSeparator != std::string_view::npos)
        Name.remove_prefix(LastSeparator + 1);
    // The drive is cut after the folders, so "C:setup.exe" becomes "setup.exe" and "C:.." becomes
    // "..", which the next test refuses.
    if (Name.size() >= 2 && IsAsciiLetter(Name[0]) && Name[1] == ':')
        Name.remove_prefix(2);
    if (Name.empty() || Name == "." || Name == ".." || Name.find('\0') != std::string_view::npos)
        return {};
    return std::string(Name);
}

std::optional<std::filesystem::path> UpdateFileLocation(const std::filesystem::path& ProgramFolder,
                                                        std::string_view FileName) {
    const std::string Bare = BareUpdateFileName(FileName);
    if (Bare.empty() || Bare == CheckFileName)
        return std::nullopt;
    std::filesystem::path Location = ProgramFolder / PathFromUtf8(Bare);
    if (IsRunningProgram(Location))
        return std::nullopt;
    return Location;
}
