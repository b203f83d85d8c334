/*
 * Turns bytes of unknown encoding into UTF-8. DecodeTextToUtf8 looks for a byte-order mark, cuts
 * it off and hands the rest to the matching converter; without a mark it tests for UTF-8 and falls
 * back to Windows-1251. Checking and repairing share SkipAscii and ValidSequenceLength, so both
 * agree on what a valid sequence is. The code page tables are constants, and the functions keep no
 * state between calls.
 */
#include "text/TextDecoding.h"

#include "text/CodePoints.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LEMark = "\xFF\xFE";
constexpr std::string_view Utf16BEMark = "\xFE\xFF";

// The upper halves (0x80 .. 0xFF) of the two code pages; 0 marks a byte the
// code page leaves undefined.
constexpr std::array<char16_t, 128> Cp1251UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

// Only 0x80 .. 0x9F differ from ISO 8859-1.
constexpr std::array<char16_t, 32> Cp1252Upper80To9F = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000, // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178, // 98
};

// Continuation bytes have the form 10xxxxxx, that is 0x80 to 0xBF.
constexpr bool IsContinuation(unsigned char Byte) {
    return (Byte & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at Bytes[At], or 0 where none starts.
std::size_t ValidSequenceLength(std::string_view Bytes, std::size_t At) {
    // The lambda checks no bounds: At must lie inside Bytes, and Left is compared before any later
    // byte is read.
    const auto Byte = [&](std::size_t Offset) {
        return static_cast<unsigned char>(Bytes[At + Offset]);
    };
    const std::size_t Left = Bytes.size() - At;
    const unsigned char Lead = Byte(0);
    if (Lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only start overlong forms of ASCII. A lead of 80
    // to BF is a stray continuation byte and falls through to the final 0.
    if (Lead >= 0xC2 && Lead <= 0xDF)
        return Left >= 2 && IsContinuation(Byte(1)) ? 2 : 0;
    if (Lead >= 0xE0 && Lead <= 0xEF) {
        if (Left < 3 || !IsContinuation(Byte(1)) || !IsContinuation(Byte(2)))
            return 0;
        // E0 needs A0.. to be shortest form; ED A0.. would be a surrogate.
        if ((Lead == 0xE0 && Byte(1) < 0xA0) || (Lead == 0xED && Byte(1) >= 0xA0))
            return 0;
        return 3;
    }
    // Leads from F5 up would encode values above U+10FFFF, so they end at the final 0 too.
    if (Lead >= 0xF0 && Lead <= 0xF4) {
        if (Left < 4 || !IsContinuation(Byte(1)) || !IsContinuation(Byte(2)) ||
            !IsContinuation(Byte(3)))
            return 0;
        // F0 needs 90.. to be shortest form; F4 90.. would pass U+10FFFF.
        if ((Lead == 0xF0 && Byte(1) < 0x90) || (Lead == 0xF4 && Byte(1) >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

// Skips whole words of ASCII, which is most of any log.
std::size_t SkipAscii(std::string_view Bytes, std::size_t At) {
    // The top bit of each of the eight bytes; a set one means the word holds something other than
    // ASCII. Byte order does not matter to this test.
    constexpr std::uint64_t HighBits = 0x8080808080808080ULL;
    while (At + sizeof(std::uint64_t) <= Bytes.size()) {
        std::uint64_t Word;
        // Copied rather than read through a cast pointer, since At need not be aligned for a
        // 64-bit read.
        std::memcpy(&Word, Bytes.data() + At, sizeof Word);
        if (Word & HighBits)
            break;
        At += sizeof Word;
    }
    // Finds the exact byte inside the word that stopped the loop above, and covers the last bytes
    // that do not fill a word.
    while (At < Bytes.size() && static_cast<unsigned char>(Bytes[At]) < 0x80)
        ++At;
    return At;
}

// Zero can serve as the mark for undefined bytes because no upper-half byte of either page stands
// for U+0000.
constexpr char32_t FromTable(char16_t Code) {
    return Code == 0 ? ReplacementCharacter : Code;
}

// The UTF-8 form of each upper-half byte of Windows-1251, worked out once:
// every code there lies in the Basic Multilingual Plane.
struct TUtf8Form {
    // How many of Bytes count, 2 or 3; with 2 the third is only filler and must not be copied out.
    std::uint8_t Length;
    std::array<char, 3> Bytes;
};

// Has no one-byte case, so Code must be at least 0x80, as all codes in the Windows-1251 table are.
// U+0416 gives D0 96: 0x0416 >> 6 is 0x10, and the low six bits are 0x16.
constexpr TUtf8Form Utf8FormOf(char32_t Code) {
    if (Code < 0x800)
        return {
            2, {static_cast<char>(0xC0 | (Code >> 6)), static_cast<char>(0x80 | (Code & 0x3F)), 0}};
    return {3,
            {static_cast<char>(0xE0 | (Code >> 12)), static_cast<char>(0x80 | ((Code >> 6) & 0x3F)),
             static_cast<char>(0x80 | (Code & 0x3F))}};
}

constexpr auto Cp1251Utf8Forms = [] {
    std::array<TUtf8Form, 128> Forms{};
    for (std::size_t Index = 0; Index < Forms.size(); ++Index)
        Forms[Index] = Utf8FormOf(FromTable(Cp1251UpperHalf[Index]));
    return Forms;
}();

} // namespace

TByteOrderMark DetectByteOrderMark(std::string_view Bytes) {
    if (Bytes.starts_with(Utf8Mark))
        return TByteOrderMark::Utf8;
    if (Bytes.starts_with(Utf16LEMark))
        return TByteOrderMark::Utf16LE;
    if (Bytes.starts_with(Utf16BEMark))
        return TByteOrderMark::Utf16BE;
    return TByteOrderMark::None;
}

std::size_t ByteOrderMarkLength(TByteOrderMark Mark) {
    switch (Mark) {
    case TByteOrderMark::Utf8:
        return Utf8Mark.size();
    case TByteOrderMark::Utf16LE:
    case TByteOrderMark::Utf16BE:
        // Both UTF-16 marks are two bytes long, so one length serves for either.
        return Utf16LEMark.size();
    case TByteOrderMark::None:
        break;
    }
    return 0;
}

bool IsValidUtf8(std::string_view Bytes) {
    return ValidUtf8PrefixLength(Bytes) == Bytes.size();
}

std::size_t ValidUtf8PrefixLength(std::string_view Bytes) {
    std::size_t At = 0;
    // SkipAscii moves At on inside the condition, so the body sees only non-ASCII bytes and the
    // loop ends once nothing but ASCII was left.
    while ((At = SkipAscii(Bytes, At)) < Bytes.size()) {
        const std::size_t Length = ValidSequenceLength(Bytes, At);
        // At still points at the start of the sequence that failed, so one cut short by the end of
        // Bytes is left out whole and can be tried again with more bytes.
        if (Length == 0)
            return At;
        At += Length;
    }
    return At;
}

std::size_t Utf8SequenceLength(std::string_view Bytes, std::size_t At) {
    return ValidSequenceLength(Bytes, At);
}

char32_t Cp1251ToUnicode(unsigned char Byte) {
    return Byte < 0x80 ? Byte : FromTable(Cp1251UpperHalf[Byte - 0x80]);
}

char32_t Cp1252ToUnicode(unsigned char Byte) {
    if (Byte >= 0x80 && Byte <= 0x9F)
        return FromTable(Cp1252Upper80To9F[Byte - 0x80]);
    // Bytes below 0x80 and from 0xA0 up have the same number as their code point.
    return Byte;
}

void AppendUtf8(std::string& Out, char32_t Code) {
    // Replaced before the length is chosen, so the branches below meet only scalar values and four
    // bytes are enough for the largest.
    if (Code > MaxCodePoint || IsSurrogate(Code))
        Code = ReplacementCharacter;
    if (Code < 0x80) {
        Out += static_cast<char>(Code);
    } else if (Code < 0x800) {
        Out += static_cast<char>(0xC0 | (Code >> 6));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < FirstSupplementary) {
        Out += static_cast<char>(0xE0 | (Code >> 12));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
        // U+1F600 comes out as F0 9F 98 80.
        Out += static_cast<char>(0xF0 | (Code >> 18));
        Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    }
}

std::string Cp1251ToUtf8(std::string_view Bytes) {
    // Measured first, so that a long text is written once into a buffer of
    // its exact size.
    std::size_t Length = 0;
    for (const char Byte : Bytes) {
        const auto Value = static_cast<unsigned char>(Byte);
        // Must count just what the second loop writes, as that loop moves through Out without
        // checking its end.
        Length += Value < 0x80 ? 1 : Cp1251Utf8Forms[Value - 0x80].Length;
    }
    std::string Out(Length, '\0');
    char* Write = Out.data();
    for (const char Byte : Bytes) {
        const auto Value = static_cast<unsigned char>(Byte);
        if (Value < 0x80) {
            *Write++ = Byte;
            continue;
        }
        const TUtf8Form& Form = Cp1251Utf8Forms[Value - 0x80];
        std::memcpy(Write, Form.Bytes.data(), Form.Length);
        Write += Form.Length;
    }
    return Out;
}

std::string RepairUtf8(std::string_view Bytes) {
    std::string Out;
    // Only a first guess: a bad byte grows from one byte to the three of U+FFFD, and the string
    // then grows by itself.
    Out.reserve(Bytes.size());
    for (std::size_t At = 0; At < Bytes.size();) {
        const std::size_t AsciiEnd = SkipAscii(Bytes, At);
        Out.append(Bytes.substr(At, AsciiEnd - At));
        At = AsciiEnd;
        if (At == Bytes.size())
            break;
        if (const std::size_t Length = ValidSequenceLength(Bytes, At)) {
            Out.append(Bytes.substr(At, Length));
            At += Length;
        } else {
            // One replacement per bad byte keeps the rule simple and never
            // swallows the valid text that follows.
            AppendUtf8(Out, ReplacementCharacter);
            ++At;
        }
    }
    return Out;
}

std::string Utf16ToUtf8(std::string_view Bytes, bool BigEndian) {
    // The division rounds down, which is how an odd last byte gets dropped.
    const std::size_t UnitCount = Bytes.size() / 2;
    const auto Unit = [&](std::size_t Index) -> char32_t {
        const auto First = static_cast<unsigned char>(Bytes[2 * Index]);
        const auto Second = static_cast<unsigned char>(Bytes[2 * Index + 1]);
        // Bytes 16 04 give 0x0416 in little-endian order and 0x1604 in big-endian.
        return BigEndian ? (First << 8 | Second) : (Second << 8 | First);
    };
    std::string Out;
    Out.reserve(UnitCount * 2);
    for (std::size_t Index = 0; Index < UnitCount; ++Index) {
        const char32_t Code = Unit(Index);
        if (Code < FirstSurrogate || Code > LastSurrogate) {
            AppendUtf8(Out, Code);
            continue;
        }
        // Code is known to be a surrogate here, so anything below the low range is a high one.
        const bool IsHigh = Code < FirstLowSurrogate;
        if (IsHigh && Index + 1 < UnitCount) {
            const char32_t Next = Unit(Index + 1);
            if (IsLowSurrogate(Next)) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                AppendUtf8(Out, FirstSupplementary + ((Code - FirstSurrogate) << 10) +
                                    (Next - FirstLowSurrogate));
                // Steps over the low half, which would otherwise be met again as an unpaired one.
                ++Index;
                continue;
            }
        }
        // Reached by a low half with no high one before it, and by a high one with no low one
        // after it. The unit that follows is not consumed and is judged on its own.
        AppendUtf8(Out, ReplacementCharacter);
    }
    return Out;
}

std::string DecodeTextToUtf8(std::string_view Bytes, bool AcceptUtf16BigEndian) {
    TByteOrderMark Mark = DetectByteOrderMark(Bytes);
    // With None nothing is cut off, so FE FF stays in the text. Those bytes are never valid UTF-8,
    // so the whole text is then read as Windows-1251 and starts with "юя".
    if (Mark == TByteOrderMark::Utf16BE && !AcceptUtf16BigEndian)
        Mark = TByteOrderMark::None;
    const std::string_view Body = Bytes.substr(ByteOrderMarkLength(Mark));
    switch (Mark) {
    case TByteOrderMark::Utf8:
        return RepairUtf8(Body);
    case TByteOrderMark::Utf16LE:
        return Utf16ToUtf8(Body, false);
    case TByteOrderMark::Utf16BE:
        return Utf16ToUtf8(Body, true);
    case TByteOrderMark::None:
        break;
    }
    // UTF-8 is tried first because Windows-1251 would accept almost any bytes. The choice is for
    // the whole text: one invalid sequence sends all of it through the code page.
    return IsValidUtf8(Body) ? std::string(Body) : Cp1251ToUtf8(Body);
}
