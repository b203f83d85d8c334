#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

using TSha256Digest = std::array<std::uint8_t, 32>;

// The digest written as 64 hexadecimal digits of either case; nothing for
// any other text.
std::optional<TSha256Digest> Sha256FromHex(std::string_view Hex);

// The SHA-256 digest of data handed over piece by piece, by Qt's
// implementation.
class TSha256 {
public:
    TSha256();
    ~TSha256();
    TSha256(const TSha256&) = delete;
    TSha256& operator=(const TSha256&) = delete;

    void Add(const char* Data, std::size_t Size);
    // Of everything added so far.
    TSha256Digest Digest() const;

private:
    struct THash;
    std::unique_ptr<THash> Hash;
};
