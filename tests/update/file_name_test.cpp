/*
 * Checks how a file name received for an update is turned into a place on disk. BareUpdateFileName
 * must strip folders and drives, giving an empty string where no usable name remains, and
 * UpdateFileLocation must put the bare name into the given folder or return nothing.
 */
#include "update/RunningProgram.h"
#include "update/UpdateFileName.h"

#include "tests/update/TestFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// FileName is a std::string because one case holds a zero byte, which a C string could not carry.
struct TNameCase {
    std::string FileName;
    std::string Bare;
};

void PrintTo(const TNameCase& Case, std::ostream* Out) {
    *Out << '"' << Case.FileName << '"';
}

class BareName : public testing::TestWithParam<TNameCase> {};

TEST_P(BareName, DropsEveryFolderAndDrivePart) {
    EXPECT_EQ(BareUpdateFileName(GetParam().FileName), GetParam().Bare);
}

// Both slashes and the drive colon count as separators on every platform. "..." is an ordinary
// name, unlike "." and "..". The s suffix keeps all three characters of "a\0b"; without it the
// name would be just "a".
INSTANTIATE_TEST_SUITE_P(
    Names, BareName,
    testing::Values(TNameCase{"sim2.zip", "sim2.zip"}, TNameCase{"error", "error"},
                    TNameCase{"dir/sim2.zip", "sim2.zip"},
                    TNameCase{"../../../etc/passwd", "passwd"}, TNameCase{"/etc/cron.d/job", "job"},
                    TNameCase{"C:\\Windows\\system32\\x.dll", "x.dll"},
                    TNameCase{"..\\..\\up.exe", "up.exe"}, TNameCase{"a/b\\c", "c"},
                    TNameCase{"D:up.rar", "up.rar"}, TNameCase{"C:", ""},
                    TNameCase{"name with spaces.7z", "name with spaces.7z"},
                    TNameCase{"обновление.zip", "обновление.zip"}, TNameCase{"", ""},
                    TNameCase{".", ""}, TNameCase{"..", ""}, TNameCase{"dir/..", ""},
                    TNameCase{"dir/", ""}, TNameCase{"a\0b"s, ""}, TNameCase{"...", "..."}));

TEST(UpdateFileLocation, BareNameInTheProgramFolder) {
    TTestFolder Folder;
    EXPECT_EQ(UpdateFileLocation(Folder.Path, "../x/sim.zip"), Folder / "sim.zip");
    EXPECT_EQ(UpdateFileLocation(Folder.Path, ".."), std::nullopt);
    // The bare name here is not empty, so this refusal comes from a different rule than the one
    // for "..".
    EXPECT_EQ(UpdateFileLocation(Folder.Path, "dir/update.sim"), std::nullopt);
}

TEST(UpdateFileLocation, NeverTheRunningProgram) {
    const std::filesystem::path Self = RunningProgramPath();
    // The test program must keep the name update_tests, or this stops the test.
    ASSERT_EQ(Self.stem(), "update_tests");
    ASSERT_TRUE(std::filesystem::is_regular_file(Self));
    const std::string Name = Utf8FromPath(Self.filename());
    EXPECT_EQ(UpdateFileLocation(Self.parent_path(), Name), std::nullopt);
    // A neighbouring name in the same folder is accepted, so the refusal concerns the program's
    // file and not its folder.
    EXPECT_EQ(UpdateFileLocation(Self.parent_path(), "other-" + Name),
              Self.parent_path() / ("other-" + Name));
}

} // namespace
