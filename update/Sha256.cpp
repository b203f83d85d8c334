#include "Sha256.h"

#include <QByteArrayView>
#include <QCryptographicHash>

#include <algorithm>

namespace {

int HexDigitValue(char C) {
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

} // namespace

std::optional<TSha256Digest> Sha256FromHex(std::string_view Hex) {
    TSha256Digest Digest{};
    if (Hex.size() != 2 * Digest.size())
        return std::nullopt;
    for (std::size_t I = 0; I < Digest.size(); ++I) {
        const int High = HexDigitValue(Hex[2 * I]);
        const int Low = HexDigitValue(Hex[2 * I + 1]);
        if (High < 0 || Low < 0)
            return std::nullopt;
        Digest[I] = std::uint8_t(High * 16 + Low);
    }
    return Digest;
}

struct TSha256::THash {
    QCryptographicHash Qt{QCryptographicHash::Sha256};
};

TSha256::TSha256() : Hash(std::make_unique<THash>()) {}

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
