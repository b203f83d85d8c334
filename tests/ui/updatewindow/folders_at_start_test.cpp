// Where the update check's files go: the program's own folder where it takes
// new files, the user's cache and download folders where it does not.

#include "base/AppIdentity.h"
#include "ui/updatewindow/UpdateFoldersAtStart.h"
#include "update/UpdateFolders.h"

#include "tests/update/TestFolder.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ProgramFolder = "/opt/orvane";
const fs::path UserCache = "/home/u/.cache/orvane-sim";
const fs::path UserDownloads = "/home/u/Загрузки";

TEST(ChooseUpdateFolders, KeepsAProgramFolderThatTakesNewFiles) {
    std::vector<fs::path> Asked;
    const TUpdateFolders Folders =
        ChooseUpdateFolders(ProgramFolder, {UserCache, UserDownloads}, [&](const fs::path& Folder) {
            Asked.push_back(Folder);
            return true;
        });
    EXPECT_EQ(Folders.CheckFileFolder, ProgramFolder);
    EXPECT_EQ(Folders.UpdateFileFolder, ProgramFolder);
    EXPECT_TRUE(Folders.UpdateInProgramFolder);
    EXPECT_EQ(Asked, std::vector<fs::path>{ProgramFolder});
}

TEST(ChooseUpdateFolders, ElsewhereEachFileGoesToTheUsersFolderForIt) {
    struct TCase {
        TUserFolders User;
        fs::path CheckFileFolder;
        fs::path UpdateFileFolder;
        bool UpdateInProgramFolder;
    };
    const TCase Cases[] = {
        {{UserCache, UserDownloads}, UserCache, UserDownloads, false},
        // A folder the desktop does not name keeps the program's for its file.
        {{UserCache, {}}, UserCache, ProgramFolder, true},
        {{{}, UserDownloads}, ProgramFolder, UserDownloads, false},
        {{{}, {}}, ProgramFolder, ProgramFolder, true},
    };
    for (const TCase& Case : Cases) {
        const TUpdateFolders Folders =
            ChooseUpdateFolders(ProgramFolder, Case.User, [](const fs::path&) { return false; });
        EXPECT_EQ(Folders.CheckFileFolder, Case.CheckFileFolder) << Case.User.Cache;
        EXPECT_EQ(Folders.UpdateFileFolder, Case.UpdateFileFolder) << Case.User.Downloads;
        EXPECT_EQ(Folders.UpdateInProgramFolder, Case.UpdateInProgramFolder) << Case.User.Downloads;
    }
}

// Runs Work in a child process as an ordinary user and gives back what it
// returned. Root may write anywhere, so a child of root gives up root's
// rights for those of "nobody" first.
std::string AsOrdinaryUser(const std::function<std::string()>& Work) {
    int Pipe[2];
    if (::pipe(Pipe) != 0)
        return "no pipe";
    const pid_t Child = ::fork();
    if (Child == 0) {
        ::close(Pipe[0]);
        const passwd* Nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
        const bool Ordinary =
            ::geteuid() != 0 || (Nobody && ::setgroups(0, nullptr) == 0 &&
                                 ::setgid(Nobody->pw_gid) == 0 && ::setuid(Nobody->pw_uid) == 0);
        const std::string Result = Ordinary ? Work() : "cannot give up root's rights";
        const ssize_t Written = ::write(Pipe[1], Result.data(), Result.size());
        ::_exit(Written == ssize_t(Result.size()) ? 0 : 1);
    }
    ::close(Pipe[1]);
    std::string Result;
    char Buffer[512];
    for (ssize_t Read; (Read = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        Result.append(Buffer, std::size_t(Read));
    ::close(Pipe[0]);
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    return Result;
}

// The program folders of the tests: one anybody may write, one nobody may.
class ProgramFolderModes : public testing::Test {
protected:
    void SetUp() override {
        fs::permissions(Open.Path, fs::perms::all);
        fs::permissions(ReadOnly.Path, fs::perms(0555));
    }
    void TearDown() override { fs::permissions(ReadOnly.Path, fs::perms(0755)); }

    TTestFolder Open;
    TTestFolder ReadOnly;
};

TEST_F(ProgramFolderModes, NewFilesCanBeMadeWhereTheModeAllowsAndNoneIsLeft) {
    const std::string Seen = AsOrdinaryUser([&] {
        std::string Answers;
        for (const fs::path& Folder : {Open.Path, ReadOnly.Path, Open.Path / "missing"})
            Answers += CanCreateFilesIn(Folder) ? 'y' : 'n';
        return Answers;
    });
    EXPECT_EQ(Seen, "ynn");
    EXPECT_TRUE(Open.Names().empty());
    EXPECT_TRUE(ReadOnly.Names().empty());
}

// Mode bits say yes on a file system mounted read-only; making a file says no,
// for root as well. Root alone may mount the tmpfs, elsewhere the test skips.
TEST(CanCreateFilesIn, NotOnAFileSystemMountedReadOnly) {
    TTestFolder Disk;
    if (::mount("tmpfs", Disk.Path.c_str(), "tmpfs", MS_RDONLY, "mode=0777,size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const bool Created = CanCreateFilesIn(Disk.Path);
    const bool ModeAllows =
        (fs::status(Disk.Path).permissions() & fs::perms::others_write) != fs::perms::none;
    ::umount2(Disk.Path.c_str(), MNT_DETACH);
    EXPECT_TRUE(ModeAllows);
    EXPECT_FALSE(Created);
}

// A folder whose name is not valid UTF-8 (made by an older program in a
// Latin-1 locale, say) is still a folder: asked about it, the start-up
// neither stops nor looks at another one.
TEST(CanCreateFilesIn, AFolderWhoseNameIsNotUtf8) {
    TTestFolder Parent;
    const fs::path Odd = Parent.Path / std::string("\xC9t\xE9 \xFF");
    ASSERT_TRUE(fs::create_directory(Odd));
    EXPECT_TRUE(CanCreateFilesIn(Odd));
    EXPECT_EQ(fs::directory_iterator(Odd), fs::directory_iterator()) << "the probe is gone";
    const fs::path Missing = Parent.Path / std::string("\xFF missing");
    EXPECT_FALSE(CanCreateFilesIn(Missing));
}

// The user's folders as the desktop names them, for the program's name
// whatever its executable is called.
class UserFolders : public ProgramFolderModes {
protected:
    void SetUp() override {
        ProgramFolderModes::SetUp();
        Home.Write("user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Загрузки\"\n");
        for (const char* Name : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            if (const char* Value = std::getenv(Name))
                Saved.emplace_back(Name, Value);
        ::setenv("HOME", Home.Path.c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (Home / "cache").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", Home.Path.c_str(), 1);
    }
    void TearDown() override {
        for (const char* Name : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            ::unsetenv(Name);
        for (const auto& [Name, Value] : Saved)
            ::setenv(Name.c_str(), Value.c_str(), 1);
        ProgramFolderModes::TearDown();
    }

    TTestFolder Home;
    std::vector<std::pair<std::string, std::string>> Saved;
};

TEST_F(UserFolders, AreTheProgramsCacheFolderAndTheDownloadFolder) {
    const TUserFolders User = StandardUserFolders();
    EXPECT_EQ(User.Cache, Home / "cache" / AppDesktopName);
    EXPECT_EQ(User.Downloads, Home / "Загрузки");
}

TEST_F(UserFolders, TakeTheFilesOnlyWhenTheProgramFolderIsReadOnly) {
    const auto Describe = [](const TUpdateFolders& Folders) {
        return Folders.CheckFileFolder.string() + " | " + Folders.UpdateFileFolder.string() +
               (Folders.UpdateInProgramFolder ? " | program folder" : " | elsewhere");
    };
    EXPECT_EQ(AsOrdinaryUser([&] { return Describe(UpdateFoldersAtStart(Open.Path)); }),
              Describe(TUpdateFolders::ProgramFolder(Open.Path)));
    EXPECT_EQ(AsOrdinaryUser([&] { return Describe(UpdateFoldersAtStart(ReadOnly.Path)); }),
              Describe({Home / "cache" / AppDesktopName, Home / "Загрузки", false}));
    EXPECT_TRUE(Open.Names().empty());
}

} // namespace
