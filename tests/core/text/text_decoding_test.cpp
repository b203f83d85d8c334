#include "text/TextDecoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace std::string_literals;

namespace {

std::string Utf8Of(char32_t Code) {
    std::string Out;
    AppendUtf8(Out, Code);
    return Out;
}

// Counts the byte strings Lead..LeadEnd x Second x rest that IsValidUtf8
// accepts; with a lead byte of a multi-byte form only one sequence can fit.
int CountValid(int LeadFirst, int LeadLast, int Length) {
    int Count = 0;
    std::string Bytes(Length, '\0');
    for (int Lead = LeadFirst; Lead <= LeadLast; ++Lead)
        for (int Second = 0; Second < 256; ++Second) {
            const int RestCount = Length == 2 ? 1 : Length == 3 ? 256 : 64 * 64;
            for (int Rest = 0; Rest < RestCount; ++Rest) {
                Bytes[0] = char(Lead);
                Bytes[1] = char(Second);
                if (Length == 3)
                    Bytes[2] = char(Rest);
                if (Length == 4) {
                    Bytes[2] = char(0x80 | (Rest >> 6));
                    Bytes[3] = char(0x80 | (Rest & 0x3F));
                }
                Count += IsValidUtf8(Bytes);
            }
        }
    return Count;
}

} // namespace

TEST(TextDecoding, DetectsEachByteOrderMark) {
    EXPECT_EQ(DetectByteOrderMark("\xEF\xBB\xBFx"), TByteOrderMark::Utf8);
    EXPECT_EQ(DetectByteOrderMark("\xFF\xFEx\0"s), TByteOrderMark::Utf16LE);
    EXPECT_EQ(DetectByteOrderMark("\xFE\xFF\0x"s), TByteOrderMark::Utf16BE);
    EXPECT_EQ(DetectByteOrderMark("\xEF\xBB"), TByteOrderMark::None);
    EXPECT_EQ(DetectByteOrderMark(""), TByteOrderMark::None);
    EXPECT_EQ(DetectByteOrderMark("abc"), TByteOrderMark::None);
}

// Exhaustive over the lead bytes of each length: exactly the shortest forms
// of the Unicode scalar values pass.
TEST(TextDecoding, Utf8ValidityAcceptsExactlyTheShortestFormsOfScalarValues) {
    EXPECT_EQ(CountValid(0xC0, 0xDF, 2), 0x800 - 0x80);
    EXPECT_EQ(CountValid(0xE0, 0xEF, 3), 0x10000 - 0x800 - 0x800);
    EXPECT_EQ(CountValid(0xF0, 0xFF, 4), 0x110000 - 0x10000);
    EXPECT_EQ(CountValid(0x80, 0xBF, 2), 0); // a lone continuation byte
}

TEST(TextDecoding, Utf8ValidityOfWholeTexts) {
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("plain ASCII long enough to take the word-wide path"));
    EXPECT_TRUE(IsValidUtf8("Привет, мир! €𝄞"));
    // Truncated at the end, after a long ASCII run, in the middle.
    EXPECT_FALSE(IsValidUtf8("0123456789abcdef\xD0"));
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));
    EXPECT_FALSE(IsValidUtf8("ab\xF0\x9D\x84x"));
    EXPECT_FALSE(IsValidUtf8("\xCF\xF0\xE8\xE2\xE5\xF2")); // "Привет" in Windows-1251
}

TEST(TextDecoding, WindowsCodePages) {
    EXPECT_EQ(Cp1251ToUnicode('A'), U'A');
    EXPECT_EQ(Cp1251ToUnicode(0xC0), U'А');
    EXPECT_EQ(Cp1251ToUnicode(0xFF), U'я');
    EXPECT_EQ(Cp1251ToUnicode(0xA8), U'Ё');
    EXPECT_EQ(Cp1251ToUnicode(0xB9), U'№');
    EXPECT_EQ(Cp1251ToUnicode(0x88), U'€');
    EXPECT_EQ(Cp1251ToUnicode(0x98), U'\uFFFD');
    EXPECT_EQ(Cp1252ToUnicode(0xE9), U'é');
    EXPECT_EQ(Cp1252ToUnicode(0x80), U'€');
    EXPECT_EQ(Cp1252ToUnicode(0x9F), U'Ÿ');
    EXPECT_EQ(Cp1252ToUnicode(0x81), U'\uFFFD');
    EXPECT_EQ(Cp1251ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2, world \xB9 1"), "Привет, world № 1");
    for (int Byte = 0; Byte < 256; ++Byte) {
        std::string Expected;
        AppendUtf8(Expected, Cp1251ToUnicode(static_cast<unsigned char>(Byte)));
        EXPECT_EQ(Cp1251ToUtf8(std::string(1, char(Byte))), Expected) << "byte " << Byte;
    }
}

TEST(TextDecoding, Utf8EncodingReplacesNonScalarValues) {
    EXPECT_EQ(Utf8Of(U'\x7F'), "\x7F");
    EXPECT_EQ(Utf8Of(0x7FF), "\xDF\xBF");
    EXPECT_EQ(Utf8Of(0xFFFF), "\xEF\xBF\xBF");
    EXPECT_EQ(Utf8Of(0x10FFFF), "\xF4\x8F\xBF\xBF");
    EXPECT_EQ(Utf8Of(0xD800), "\uFFFD");
    EXPECT_EQ(Utf8Of(0x110000), "\uFFFD");
}

TEST(TextDecoding, RepairReplacesEachBadByte) {
    EXPECT_EQ(RepairUtf8("ok"), "ok");
    EXPECT_EQ(RepairUtf8("a\xFF"
                         "b"),
              "a\uFFFD"
              "b");
    EXPECT_EQ(RepairUtf8("\xED\xA0\x80"), "\uFFFD\uFFFD\uFFFD"); // an encoded surrogate
    EXPECT_EQ(RepairUtf8("я\xD1"), "я\uFFFD");                   // truncated
}

TEST(TextDecoding, Utf16BothByteOrders) {
    // "Я" U+042F, then U+1D11E as a surrogate pair.
    EXPECT_EQ(Utf16ToUtf8("\x2F\x04\x34\xD8\x1E\xDD"s, false), "Я𝄞");
    EXPECT_EQ(Utf16ToUtf8("\x04\x2F\xD8\x34\xDD\x1E"s, true), "Я𝄞");
    // A lone high surrogate (before a letter and at the end), a lone low one.
    EXPECT_EQ(Utf16ToUtf8("\x34\xD8"
                          "A\0"s,
                          false),
              "\uFFFDA");
    EXPECT_EQ(Utf16ToUtf8("A\0\x34\xD8"s, false), "A\uFFFD");
    EXPECT_EQ(Utf16ToUtf8("\x1E\xDD\x34\xD8\x1E\xDD"s, false), "\uFFFD𝄞");
    // An odd trailing byte is dropped.
    EXPECT_EQ(Utf16ToUtf8("A\0B"s, false), "A");
    EXPECT_EQ(Utf16ToUtf8("", true), "");
}

TEST(TextDecoding, DecodesByMarkThenValidityThenWindows1251) {
    struct TCase {
        std::string Bytes;
        bool AcceptBigEndian;
        std::string Expected;
    };
    const TCase Cases[] = {
        {"\xEF\xBB\xBFПривет", true, "Привет"},
        {"\xEF\xBB\xBF\xCF\xF0", true, "\uFFFD\uFFFD"}, // the mark wins over validity
        {"\xFF\xFE\x1F\x04\x0A\0"s, true, "П\n"},
        {"\xFE\xFF\x04\x1F\0\x0A"s, true, "П\n"},
        {"Привет\r\n", true, "Привет\r\n"},
        {"\xCF\xF0\xE8\xE2\xE5\xF2", true, "Привет"},
        {"", true, ""},
        // Refused big-endian mark: read as bytes without a mark (Windows-1251).
        {"\xFE\xFF\0A"s, false, "юя\0A"s},
        {"\xFF\xFE"
         "A\0"s,
         false, "A"},
    };
    for (const TCase& Case : Cases) {
        const std::string Decoded = DecodeTextToUtf8(Case.Bytes, Case.AcceptBigEndian);
        EXPECT_EQ(Decoded, Case.Expected) << "input size " << Case.Bytes.size();
        EXPECT_TRUE(IsValidUtf8(Decoded));
    }
}
