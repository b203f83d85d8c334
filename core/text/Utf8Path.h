#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A path from a UTF-8 name. A plain std::string would be read in the ANSI
// code page on Windows, which cannot hold most names.
inline std::filesystem::path PathFromUtf8(std::string_view Utf8) {
    return std::filesystem::path(std::u8string(Utf8.begin(), Utf8.end()));
}

// The path's name as UTF-8.
inline std::string Utf8FromPath(const std::filesystem::path& Path) {
    const std::u8string Utf8 = Path.u8string();
    return std::string(Utf8.begin(), Utf8.end());
}
