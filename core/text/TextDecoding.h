#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decoding of text files whose encoding is not declared anywhere but in their
// first bytes. Every function here accepts any bytes and returns valid UTF-8.

enum class TByteOrderMark { None, Utf8, Utf16LE, Utf16BE };

// The mark Bytes begin with (EF BB BF, FF FE or FE FF).
TByteOrderMark DetectByteOrderMark(std::string_view Bytes);
// The length in bytes of Mark (0 for None).
std::size_t ByteOrderMarkLength(TByteOrderMark Mark);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no
// truncated sequence at the end.
bool IsValidUtf8(std::string_view Bytes);
// The length of the longest start of Bytes made of whole valid sequences, so
// that text arriving in pieces can be checked piece by piece.
std::size_t ValidUtf8PrefixLength(std::string_view Bytes);
// The length of the valid sequence that starts at Bytes[At] (1 to 4), or 0
// where none does (a stray byte, or a sequence cut short by the end).
std::size_t Utf8SequenceLength(std::string_view Bytes, std::size_t At);

// Windows code pages 1251 (Cyrillic) and 1252 (Western). Bytes the code page
// leaves undefined give U+FFFD.
char32_t Cp1251ToUnicode(unsigned char Byte);
char32_t Cp1252ToUnicode(unsigned char Byte);
std::string Cp1251ToUtf8(std::string_view Bytes);

// Appends the UTF-8 form of Code; anything that is not a Unicode scalar value
// (a surrogate, above U+10FFFF) becomes U+FFFD.
void AppendUtf8(std::string& Out, char32_t Code);

// Bytes as UTF-8 where each invalid sequence is replaced by U+FFFD.
std::string RepairUtf8(std::string_view Bytes);

// UTF-16 code units (without a byte-order mark; one at the start is kept as
// U+FEFF) to UTF-8. Unpaired surrogates give U+FFFD; an odd trailing byte is
// dropped.
std::string Utf16ToUtf8(std::string_view Bytes, bool BigEndian);

// A text file's bytes to UTF-8: after a UTF-8 or UTF-16 byte-order mark, in
// that encoding (the mark itself dropped); without one, the bytes as they are
// when they are valid UTF-8, else Windows-1251. With AcceptUtf16BigEndian
// false, a UTF-16 BE mark is not recognised and the bytes are read as if they
// had no mark.
std::string DecodeTextToUtf8(std::string_view Bytes, bool AcceptUtf16BigEndian = true);
