#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The bytes of a file, read where the reader asks.
class TByteSource {
public:
    // Copies up to Size bytes from Offset into Into and returns how many; 0
    // at the end. Throws when the bytes cannot be read.
    virtual std::size_t ReadAt(std::int64_t Offset, char* Into, std::size_t Size) = 0;

protected:
    ~TByteSource() = default;
};

// Bytes already in memory; for content that is not in a file.
class TMemoryByteSource final : public TByteSource {
public:
    explicit TMemoryByteSource(std::string_view Bytes) : Bytes(Bytes) {}

    std::size_t ReadAt(std::int64_t Offset, char* Into, std::size_t Size) override {
        if (Offset < 0 || std::uint64_t(Offset) >= Bytes.size())
            return 0;
        const std::size_t Count = std::min(Size, Bytes.size() - std::size_t(Offset));
        std::memcpy(Into, Bytes.data() + Offset, Count);
        return Count;
    }

private:
    std::string_view Bytes;
};
