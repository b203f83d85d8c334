#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The name the update file is stored under: FileName without any folder
// part ("/" and "\" alike) or drive part ("C:"). Empty where nothing usable
// remains: an empty name, ".", "..", or a name holding a NUL.
std::string BareUpdateFileName(std::string_view FileName);

// Where the update named FileName goes: its bare name in ProgramFolder.
// None where the bare name is empty, where it is the check file's own name
// (the check file is deleted after a successful update download), or where
// it is the running program itself (nothing fetched may take its place).
std::optional<std::filesystem::path> UpdateFileLocation(const std::filesystem::path& ProgramFolder,
                                                        std::string_view FileName);
