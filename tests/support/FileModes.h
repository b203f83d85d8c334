#pragma once

#include <filesystem>
#include <optional>

// Whether any of the file's executable mode bits is set; none where the
// system has no such bits (Windows decides by the file's name).
std::optional<bool> MarkedExecutable(const std::filesystem::path& Path);
