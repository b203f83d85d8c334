/*
 * Pins down how the bytes of a check file turn into values. Two tables feed text through
 * TCheckFile::FromBytes and compare what Read returns for a key, one for strings and one for the
 * build number. Single tests cover optional values, the length cut, loading from disk, arbitrary
 * bytes and very long lines. Broken input is expected to give the key's default and not an
 * exception, so most failures here show up as a wrong value.
 */
#include "tests/update/TestFolder.h"
#include "update/CheckFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace std::string_literals;

// One input and the text that reading Value from it must give. File is a std::string and not a
// pointer so that it can carry NUL bytes; Expected is UTF-8 whatever encoding File uses.
struct TTextCase {
    const char* Name;
    std::string File;
    TCheckFileText Value;
    std::string Expected;
};

// Writes the mark FF FE and then the low byte of each unit first, whatever the byte order of the
// machine: Ё, U+0401, becomes 01 04. A character outside the basic plane arrives as two units and
// so gives four bytes.
std::string Utf16LeWithMark(std::u16string_view Text) {
    std::string Bytes = "\xFF\xFE";
    for (const char16_t Unit : Text) {
        Bytes.push_back(static_cast<char>(Unit & 0xFF));
        Bytes.push_back(static_cast<char>(Unit >> 8));
    }
    return Bytes;
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of its bytes.
void PrintTo(const TTextCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CheckFileText : public testing::TestWithParam<TTextCase> {};

TEST_P(CheckFileText, ReadsAsTheProgramReadsIt) {
    const TTextCase& Case = GetParam();
    EXPECT_EQ(TCheckFile::FromBytes(Case.File).Read(Case.Value), Case.Expected);
}

// An absent key gives its default, such as "error", while a key that is present but empty gives
// "". Quotes go only as a matching pair, and blanks inside them stay. Only the first [Update]
// section counts, even for a key it lacks. The NUL case needs its s suffix, or the literal would
// end at the NUL and test nothing. The Windows1251 bytes are not valid UTF-8, which is what tells
// the two encodings apart. GoogleTest needs each Name to be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rules, CheckFileText,
    testing::Values(
        TTextCase{"AbsentKeyGivesDefault", "[Update]\nBuild=1\n", UpdateFileName, "error"},
        TTextCase{"AbsentFileGivesDefault", "", UpdateSize, "error"},
        TTextCase{"PresentEmptyKeyIsEmpty", "[Update]\nFileName=\n", UpdateFileName, ""},
        TTextCase{"BlanksAroundDropped", "[Update]\n  FileName \t=  sim 2.zip \t\r\n",
                  UpdateFileName, "sim 2.zip"},
        TTextCase{"DoubleQuotesDropped", "[Update]\nSize=\" 12 MB \"\n", UpdateSize, " 12 MB "},
        TTextCase{"SingleQuotesDropped", "[Update]\nSize='5'\n", UpdateSize, "5"},
        TTextCase{"UnmatchedQuoteKept", "[Update]\nSize=\"5'\n", UpdateSize, "\"5'"},
        TTextCase{"LoneQuoteKept", "[Update]\nSize=\"\n", UpdateSize, "\""},
        TTextCase{"InnerEqualsKept", "[Update]\nDownloadLink=http://h/f?a=1&b=2\n",
                  UpdateDownloadLink, "http://h/f?a=1&b=2"},
        TTextCase{"SectionAnyCase", "[UPDATE]\nfilename=a.zip\n", UpdateFileName, "a.zip"},
        TTextCase{"SectionNameTrimmed", "[ Update ]\nFileName=a.zip\n", UpdateFileName, "a.zip"},
        TTextCase{"KeyInOtherSectionIgnored", "[Terminate]\nFileName=a\n[Update]\n", UpdateFileName,
                  "error"},
        TTextCase{"KeyBeforeAnySectionIgnored", "FileName=a\n[Update]\n", UpdateFileName, "error"},
        TTextCase{"FirstKeyCounts", "[Update]\nFileName=first\nFileName=second\n", UpdateFileName,
                  "first"},
        TTextCase{"FirstSectionCounts", "[Update]\nSize=1\n[update]\nFileName=later\n",
                  UpdateFileName, "error"},
        TTextCase{"CommentIgnored", "[Update]\n;FileName=no\n  ; FileName=no\nFileName=yes\n",
                  UpdateFileName, "yes"},
        TTextCase{"CarriageReturnsOnly", "[Update]\rFileName=a\rSize=b\r", UpdateSize, "b"},
        TTextCase{"LineWithoutEqualsIgnored", "[Update]\nFileName\nFileName=x\n", UpdateFileName,
                  "x"},
        TTextCase{"NulEndsValue", "[Update]\nFileName=a.zip\0/../x\n"s, UpdateFileName, "a.zip"},
        TTextCase{"Utf8", "[Update]\nMessage=Привет, мир\n", UserMessage, "Привет, мир"},
        TTextCase{"Utf8WithMark", "\xEF\xBB\xBF[Update]\nMessage=да\n", UserMessage, "да"},
        TTextCase{"Windows1251", "[Update]\nMessage=\xCF\xF0\xE8\xE2\xE5\xF2\n", UserMessage,
                  "Привет"},
        TTextCase{"Utf16LittleEndian", Utf16LeWithMark(u"[Update]\r\nMessage=Ёлка 🎄\r\n"),
                  UserMessage, "Ёлка 🎄"},
        TTextCase{"DefaultReason", "[Terminate]\nTerminate=1\n", TerminateReason,
                  "программа отключена ее автором"}),
    [](const testing::TestParamInfo<TTextCase>& Info) { return Info.param.Name; });

// Value is the raw text put after "Build=", with its blanks and quotes.
struct TIntegerCase {
    const char* Name;
    std::string Value;
    std::int32_t Expected;
};

void PrintTo(const TIntegerCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class CheckFileBuild : public testing::TestWithParam<TIntegerCase> {};

TEST_P(CheckFileBuild, ReadsWithParseInt32OrDefault) {
    const TIntegerCase& Case = GetParam();
    const std::string File = "[Update]\nBuild=" + Case.Value + "\n";
    EXPECT_EQ(TCheckFile::FromBytes(File).Read(NewestBuild), Case.Expected);
}

// Text that is no 32-bit integer reads as 0. Hex stands for the 32-bit pattern, so 0xFFFFFFFF is
// -1, and 0x100000000, which needs 33 bits, is refused. Decimal is held to the signed range:
// 2147483648 is one past its end. Both 0x8A and $8a are 8 * 16 + 10 = 138.
INSTANTIATE_TEST_SUITE_P(
    Values, CheckFileBuild,
    testing::Values(TIntegerCase{"Decimal", "138", 138}, TIntegerCase{"Blanks", "  137  ", 137},
                    TIntegerCase{"Quoted", "\"139\"", 139}, TIntegerCase{"Hex", "0x8A", 138},
                    TIntegerCase{"HexDollar", "$8a", 138},
                    TIntegerCase{"AllBitsIsMinusOne", "0xFFFFFFFF", -1},
                    TIntegerCase{"Negative", "-5", -5}, TIntegerCase{"Empty", "", 0},
                    TIntegerCase{"NotANumber", "138a", 0},
                    TIntegerCase{"OutOfRange", "2147483648", 0},
                    TIntegerCase{"HexTooLong", "0x100000000", 0}),
    [](const testing::TestParamInfo<TIntegerCase>& Info) { return Info.param.Name; });

// The section is there and only the keys are missing. ReadInteger returns the default its caller
// passes, here 42, where Read uses the one that belongs to the key.
TEST(CheckFile, AbsentIntegerGivesDefault) {
    const TCheckFile File = TCheckFile::FromBytes("[update]\nMessage=x\n");
    EXPECT_EQ(File.Read(ShowMessageFlag), 0);
    EXPECT_EQ(File.ReadInteger("Update", "Build", 42), 42);
}

// A caller can tell a missing hash from an empty one: std::nullopt where [Update] has no such key,
// "" where the key has no value. Letter case is ignored in the key but kept in the value.
TEST(CheckFile, AnOptionalValueIsNothingOnlyWhereItIsAbsent) {
    EXPECT_EQ(TCheckFile::FromBytes("[Update]\nBuild=138\n").Read(UpdateSha256), std::nullopt);
    EXPECT_EQ(TCheckFile::FromBytes("[Update]\nsha256=\n").Read(UpdateSha256), "");
    EXPECT_EQ(TCheckFile::FromBytes("[update]\nSHA256 = \"AbC\"\n").Read(UpdateSha256), "AbC");
    EXPECT_EQ(TCheckFile::FromBytes("[Terminate]\nSha256=ab\n").Read(UpdateSha256), std::nullopt);
}

TEST(CheckFile, LongValueCutAt2047Utf16Units) {
    const std::string Long(3000, 'a');
    EXPECT_EQ(TCheckFile::FromBytes("[Update]\nMessage=" + Long).Read(UserMessage),
              std::string(2047, 'a'));

    // Cyrillic letters take one unit each, however many UTF-8 bytes.
    std::string Cyrillic;
    for (int I = 0; I < 2100; ++I)
        Cyrillic += "ж";
    // 2100 letters are cut to 2047, and each is two bytes in UTF-8, so 4094 bytes remain.
    EXPECT_EQ(TCheckFile::FromBytes("[Update]\nMessage=" + Cyrillic).Read(UserMessage).size(),
              2047u * 2);

    // A character outside the basic plane takes two units and is never split.
    const std::string Tail = std::string(2046, 'a') + "🎄" + "b";
    // After 2046 letters one unit is left and the tree needs two, so the cut falls before it. The
    // "b" would fit but must not be moved up into the gap.
    EXPECT_EQ(TCheckFile::FromBytes("[Update]\nMessage=" + Tail).Read(UserMessage),
              std::string(2046, 'a'));
}

// Gives each test a folder of its own and removes it afterwards, also when an expectation has
// failed.
class CheckFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        Folder = std::filesystem::temp_directory_path() / UniqueTestName("orvane-checkfile-");
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::filesystem::path Write(const std::string& Bytes) {
        const auto Path = Folder / CheckFileName;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the path goes to Load.
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path;
    }
    std::filesystem::path Folder;
};

TEST_F(CheckFileOnDisk, LoadsTheFile) {
    EXPECT_EQ(TCheckFile::Load(Write("[Update]\nBuild=0x8A\n")).Read(NewestBuild), 138);
}

// Three ways for a load to fail: no such path, a folder in place of a file, and a file one byte
// over the limit. Each must read like an empty file and must not throw.
TEST_F(CheckFileOnDisk, MissingFolderOrOversizedFileReadsAsDefaults) {
    EXPECT_EQ(TCheckFile::Load(Folder / "missing.sim").Read(UpdateFileName), "error");
    EXPECT_EQ(TCheckFile::Load(Folder).Read(UpdateFileName), "error");

    std::string Huge = "[Update]\nFileName=big\n";
    // The key stands at the front and blanks pad the rest, so a loader that merely cut the file at
    // the limit would return "big" and fail the test.
    Huge.resize(MaxCheckFileBytes + 1, ' ');
    EXPECT_EQ(TCheckFile::Load(Write(Huge)).Read(UpdateFileName), "error");
}

TEST(CheckFile, BinaryBytesNeverCrash) {
    std::string Bytes;
    // 7919 is odd, so the low byte runs through all 256 values in every 256 steps. The bytes are
    // the same on each run, which makes a failure repeatable.
    for (int I = 0; I < 4096; ++I)
        Bytes.push_back(static_cast<char>((I * 7919) & 0xFF));
    // The same bytes are read as plain text, as UTF-16 after its mark, and as the start of a
    // section name.
    for (const std::string& Prefix : {std::string(), std::string("\xFF\xFE"), std::string("[")}) {
        const TCheckFile File = TCheckFile::FromBytes(Prefix + Bytes);
        EXPECT_EQ(File.Read(NewestBuild), 0);
        (void)File.Read(UserMessage);
    }
}

// Names and values of near a megabyte (the file's limit) cost no more than a
// look each and hide nothing that follows them.
TEST(CheckFile, MegabyteNamesAndValues) {
    // Leaves 4096 bytes for the lines around it, so that the whole text stays within
    // MaxCheckFileBytes.
    const std::string Mega(MaxCheckFileBytes - 4096, 'k');
    struct TCase {
        const char* Name;
        std::string File;
        std::int32_t Build;
        std::string Message;
    };
    // In the first five cases the real Build line comes after the long one, so it is found only if
    // the reader gets past that line intact. The Build=1 lines belong to other sections and must
    // not count. In the last case the digits overflow 32 bits and give 0, and the long message is
    // cut to 2047 units as usual.
    const TCase Cases[] = {
        {"KeyName", "[Update]\n" + Mega + "=1\nBuild=138\n", 138, ""},
        {"SectionName", "[" + Mega + "]\nBuild=1\n[Update]\nBuild=139\n", 139, ""},
        {"UnclosedSection", "[" + Mega + "\nBuild=1\n[Update]\nBuild=140\n", 140, ""},
        {"Value", "[Update]\nMessage=" + Mega + "\nBuild=141\n", 141, std::string(2047, 'k')},
        {"LineWithoutEquals", "[Update]\n" + Mega + "\nBuild=142\n", 142, ""},
        {"BuildValue", "[Update]\nBuild=" + std::string(Mega.size(), '9') + "\n", 0, ""},
    };
    for (const TCase& Case : Cases) {
        const TCheckFile File = TCheckFile::FromBytes(Case.File);
        EXPECT_EQ(File.Read(NewestBuild), Case.Build) << Case.Name;
        EXPECT_EQ(File.Read(UserMessage), Case.Message) << Case.Name;
    }
}

} // namespace
