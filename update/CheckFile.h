#pragma once

#include "update/CheckFileKeys.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The check file: INI text read by section and key.
//
// Section and key names match whatever their letter case; only the first
// section of a name and the first key of a name in it count. Lines starting
// with ";" are comments. Blanks around a value are dropped, and a value in a
// pair of matching quotation marks (" or ') loses them. Text values end at
// MaxCheckFileValueUnits UTF-16 code units (never inside a character). An
// absent key reads as its default; a present, empty one as empty text.
//
// The bytes are UTF-16 LE after its byte-order mark, otherwise UTF-8 where
// they are valid UTF-8, else Windows-1251. Every value read is UTF-8.
class TCheckFile {
public:
    // A check file without any keys: every read gives its default.
    TCheckFile() = default;

    static TCheckFile FromBytes(std::string_view Bytes);
    // A file that is missing, unreadable, not a regular file or larger than
    // MaxCheckFileBytes reads as one without any keys.
    static TCheckFile Load(const std::filesystem::path& Path);

    std::string ReadString(std::string_view Section, std::string_view Key,
                           std::string_view Default) const;
    // The text value read with ParseInt32; the default where the key is
    // absent or its value is not an integer.
    std::int32_t ReadInteger(std::string_view Section, std::string_view Key,
                             std::int32_t Default) const;

    // The text value; nothing where the key is absent.
    std::optional<std::string> ReadIfPresent(std::string_view Section, std::string_view Key) const;

    std::string Read(const TCheckFileText& Value) const {
        return ReadString(Value.Section, Value.Key, Value.Default);
    }
    std::int32_t Read(const TCheckFileInteger& Value) const {
        return ReadInteger(Value.Section, Value.Key, Value.Default);
    }
    std::optional<std::string> Read(const TCheckFileOptionalText& Value) const {
        return ReadIfPresent(Value.Section, Value.Key);
    }

private:
    explicit TCheckFile(std::string Utf8) : Text(std::move(Utf8)) {}
    std::optional<std::string_view> FindValue(std::string_view Section, std::string_view Key) const;

    std::string Text;
};

// A check file is a few hundred bytes; anything far larger is not one.
inline constexpr std::uintmax_t MaxCheckFileBytes = 1024 * 1024;
// The reading buffer holds 2048 UTF-16 code units, one of them the terminator.
inline constexpr std::size_t MaxCheckFileValueUnits = 2047;
