#pragma once

#include "text/Utf8Path.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Prefix and a suffix no other test process or call uses.
std::string UniqueTestName(const std::string& Prefix);

// A fresh folder for one test, removed with everything in it afterwards.
class TTestFolder {
public:
    // Prefix is UTF-8.
    explicit TTestFolder(const std::string& Prefix = "orvane-update-") {
        Path = std::filesystem::temp_directory_path() / PathFromUtf8(UniqueTestName(Prefix));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TTestFolder() {
        std::error_code Ignored;
        std::filesystem::remove_all(Path, Ignored);
    }
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;

    // Names are UTF-8.
    std::filesystem::path operator/(const std::string& Name) const {
        return Path / PathFromUtf8(Name);
    }

    void Write(const std::string& Name, const std::string& Bytes) const {
        std::ofstream(*this / Name, std::ios::binary) << Bytes;
    }
    std::string Read(const std::string& Name) const {
        std::ifstream File(*this / Name, std::ios::binary);
        return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
    }
    bool Has(const std::string& Name) const { return std::filesystem::exists(*this / Name); }
    // Every name in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> Result;
        for (const auto& Entry : std::filesystem::directory_iterator(Path))
            Result.push_back(Utf8FromPath(Entry.path().filename()));
        std::sort(Result.begin(), Result.end());
        return Result;
    }

    std::filesystem::path Path;
};

// A port on 127.0.0.1 where nothing listens.
int UnusedLocalPort();

// Bytes that differ from position to position.
std::string PatternBytes(std::size_t Size);
