#pragma once

#include <compare>
#include <cstdint>

// A place between two characters of the content: a paragraph and a column in
// UTF-16 code units of that paragraph's text.
struct TTextPosition {
    std::int64_t Paragraph = 0;
    int Column = 0;

    friend auto operator<=>(const TTextPosition&, const TTextPosition&) = default;
};

// The characters from Start up to End; Start never lies after End.
struct TTextRange {
    TTextPosition Start;
    TTextPosition End;

    bool IsEmpty() const { return Start == End; }
    friend bool operator==(const TTextRange&, const TTextRange&) = default;
};

// The range between two positions given in either order.
inline TTextRange RangeBetween(TTextPosition A, TTextPosition B) {
    return A < B ? TTextRange{A, B} : TTextRange{B, A};
}
