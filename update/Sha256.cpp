#include "update/Sha256.h"

#include <QByteArrayView>
#include <QCryptographicHash>

#include <algorithm>
#include <charconv>

std::optional<TSha256Digest> Sha256FromHex(std::string_view Hex) {
    TSha256Digest Digest{};
    if (Hex.size() != 2 * Digest.size())
        return std::nullopt;
    for (std::size_t I = 0; I < Digest.size(); ++I) {
        const char* const First = Hex.data() + 2 * I;
        unsigned Byte = 0;
        // No sign, prefix or blank: two hexadecimal digits or nothing.
        const auto [End, Error] = std::from_chars(First, First + 2, Byte, 16);
        // Both digits must be consumed: "0a" gives 10, while "4g" stops after the 4 and is
        // refused.
        if (Error != std::errc() || End != First + 2)
            return std::nullopt;
        Digest[I] = std::uint8_t(Byte);
    }
    return Digest;
}

struct TSha256::THash {
    QCryptographicHash Qt{QCryptographicHash::Sha256};
};

TSha256::TSha256() : Hash(std::make_unique<THash>()) {}

// Defined here because unique_ptr needs the complete THash to delete it.
TSha256::~TSha256() = default;

void TSha256::Add(const char* Data, std::size_t Size) {
    Hash->Qt.addData(QByteArrayView(Data, qsizetype(Size)));
}

TSha256Digest TSha256::Digest() const {
    const QByteArrayView Result = Hash->Qt.resultView();
    TSha256Digest Digest{};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(Result.data()),
                std::min<std::size_t>(Digest.size(), std::size_t(Result.size())), Digest.begin());
    return Digest;
}
