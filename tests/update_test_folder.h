/*
 * Gives a test its own folder under the system's temporary one and reaches files in it by name,
 * from creation in the constructor to removal in the destructor.
 */
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh folder for one test, removed with everything in it afterwards.
class TTestFolder {
public:
    TTestFolder() {
        // Tells folders of one process apart; the process id does so for programs running side by
        // side.
        static std::atomic<int> Counter{0};
        Path = std::filesystem::temp_directory_path() /
               ("orvane-update-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter));
        // An earlier process with the same id may have left a folder of this name.
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TTestFolder() {
        std::error_code Ignored;
        // The form with an error code does not throw on a failed removal, which in a destructor
        // would end the program.
        std::filesystem::remove_all(Path, Ignored);
    }
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;

    std::filesystem::path operator/(const std::string& Name) const { return Path / Name; }

    void Write(const std::string& Name, const std::string& Bytes) const {
        // The temporary stream closes at the end of this statement, so a Read right after sees all
        // the bytes.
        std::ofstream(Path / Name, std::ios::binary) << Bytes;
    }
    std::string Read(const std::string& Name) const {
        std::ifstream File(Path / Name, std::ios::binary);
        return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
    }
    bool Has(const std::string& Name) const { return std::filesystem::exists(Path / Name); }
    // Every name in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> Result;
        for (const auto& Entry : std::filesystem::directory_iterator(Path))
            Result.push_back(Entry.path().filename().string());
        std::sort(Result.begin(), Result.end());
        return Result;
    }

    std::filesystem::path Path;
};

// A port on 127.0.0.1 where nothing listens.
int UnusedLocalPort();

// Bytes that differ from position to position.
std::string PatternBytes(std::size_t Size);
