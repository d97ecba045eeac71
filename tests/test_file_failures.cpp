// What a player or a packager is told when the game's files fail it: one
// line on standard error naming the file and the reason, the files that could
// be kept kept, and a run that could not start ending with status 1. Also the
// executable's folder found at any length of its path.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BuiltData.h"
#include "CConfig.h"
#include "CSave.h"
#include "GameHarness.h"
#include "KInput.h"
#include "KMiscTools.h"
#include "KTest.h"
#include "TempFolder.h"

int kanjiMain(int argc, char** argv);

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

const std::string kOldSave = std::string(7, 'U') + "S" + std::string(92, 'U');
const std::string kOldConfig = "[OPTIONS]\nLanguage=E\nVolumeSound=80\nShowArrows=Y\nFullscreen=N";

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ---- settings and progress that cannot be written ---------------------------

struct WriteFailure {
    const char* name;
    const char* reason;
    // Prepares `folder` (a fresh temporary folder) for a write of `file`;
    // returns the data folder to use.
    std::function<std::string(TempFolder& folder, const std::string& file)> setUp;
};

const WriteFailure kWriteFailures[] = {
    {"folderInTheFilesPlace", "Is a directory",
     [](TempFolder& t, const std::string& file) {
         mkdir(t.file(file).c_str(), 0755);
         return t.path;
     }},
    {"fullDisk", "No space left on device",
     [](TempFolder& t, const std::string& file) {
         symlink("/dev/full", t.file(file + ".tmp").c_str());
         return t.path;
     }},
    {"noDataFolder", "No such file or directory", [](TempFolder& t, const std::string&) { return t.file("missing"); }},
    {"fileInTheFoldersPlace", "Not a directory",
     [](TempFolder& t, const std::string&) {
         t.write("plain", "a file");
         return t.file("plain");
     }},
    {"overLongPath", "File name too long",
     [](TempFolder& t, const std::string&) {
         std::string path = t.path;
         while (path.size() < 5000)
             path += "/" + std::string(200, 'd');
         return path;
     }},
};

// Each way of failing, for both files: the message, and the old file (or
// whatever stood in its place) untouched, with no temporary file left.
TEST(WriteFailures, AreToldAndKeepTheOldFile) {
    for (const WriteFailure& c : kWriteFailures) {
        for (bool progress : {true, false}) {
            const std::string file = progress ? "save.dat" : "config.ini";
            const std::string old = progress ? kOldSave : kOldConfig;
            TempFolder t("tandrel_wfail");
            const std::string data = c.setUp(t, file);
            if (isFolder(data) && !t.exists(file))
                testfs::writeFile(data + "/" + file, old);
            ktest::setDataFolder(data);
            CaptureStderr();
            if (progress) {
                CSave save;
                save.loadSavegames(nullptr);
                save.setSolved(8, true);
            } else {
                CConfig config;
                config.loadConfig(nullptr);
                config.setLanguage(LANG_GERMAN);
            }
            std::string err = GetCapturedStderr();
            const std::string where = std::string(c.name) + " " + file;
            EXPECT_EQ(err, "tandrel: cannot write " + data + "/" + file + ": " + c.reason + "\n") << where;
            if (std::string(c.name) == "folderInTheFilesPlace") {
                EXPECT_TRUE(isFolder(t.file(file))) << where;
            } else if (isFolder(data)) {
                EXPECT_EQ(testfs::readFile(data + "/" + file), old) << where;
            }
            EXPECT_FALSE(t.exists(file + ".tmp")) << where;
            EXPECT_FALSE(t.exists("missing")) << where;
            EXPECT_EQ(t.read("plain"), std::string(c.name) == "fileInTheFoldersPlace" ? "a file" : "") << where;
        }
    }
}

// ---- the level file and the archive ----------------------------------------

// kanjiMain on the data folder, as the engine would call it; the Q key held
// from the start ends a run that starts after its first frame.
int runMain(const DataFolder& data, std::string& err) {
    ktest::resetEngine();
    ktest::setHeadless(true);
    ktest::setDataFolder(data.path);
    ktest::setKey(K_VK_Q, true);
    CaptureStderr();
    int status = kanjiMain(0, nullptr);
    err = GetCapturedStderr();
    ktest::setKey(K_VK_Q, false);
    return status;
}

TEST(LevelFile, ARunThatCannotStartIsToldAfterItsFilesAndEndsWithOne) {
    struct Case {
        const char* name;
        const char* reason; // "" for the archive's own
        std::function<void(DataFolder&)> setUp;
    } cases[] = {
        {"missing", "No such file or directory", [](DataFolder&) {}},
        {"folder", "Is a directory", [](DataFolder& d) { mkdir(d.file("levels.dat").c_str(), 0755); }},
        {"damagedInTheArchive", "",
         [](DataFolder& d) {
             // A level file that fails its check inside an otherwise good archive.
             zipFile z = zipOpen64(d.file("files.pak").c_str(), 0);
             zip_fileinfo info{};
             zipOpenNewFileInZip64(z, "levels.dat", &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0);
             std::string levels = testfs::readFile(built::path("levels.dat"));
             zipWriteInFileInZip(z, levels.data(), static_cast<unsigned>(levels.size()));
             zipCloseFileInZip(z);
             zipClose(z, nullptr);
             std::string pak = d.read("files.pak");
             pak[100] ^= 0x55; // stored, so this is a byte of the level file
             d.write("files.pak", pak);
         }},
    };
    for (auto& c : cases) {
        DataFolder data("tandrel_nolevels");
        data.copyIn(built::path("files.pak"), "files.pak");
        c.setUp(data);
        std::string err;
        EXPECT_EQ(runMain(data, err), 1) << c.name;
        std::string reason = *c.reason ? c.reason : "damaged in the archive " + data.file("files.pak");
        EXPECT_EQ(err, "tandrel: cannot read " + data.file("levels.dat") + ": " + reason + "\n") << c.name;
        // Ended as any run: the missing progress file was written.
        EXPECT_EQ(data.read("save.dat"), std::string(100, 'U')) << c.name;
        EXPECT_FALSE(data.exists("config.ini")) << c.name;
    }

    // The message comes after those of the files written at the end.
    DataFolder data("tandrel_nolevels");
    data.copyIn(built::path("files.pak"), "files.pak");
    mkdir(data.file("save.dat").c_str(), 0755);
    std::string err;
    EXPECT_EQ(runMain(data, err), 1);
    EXPECT_EQ(err, "tandrel: cannot write " + data.file("save.dat") + ": Is a directory\n" +
                       "tandrel: cannot read " + data.file("levels.dat") + ": No such file or directory\n");
}

TEST(LevelFile, ARunThatStartsEndsWithZeroAndSaysNothing) {
    DataFolder data("tandrel_levels");
    data.copyIn(built::path("files.pak"), "files.pak");
    data.copyIn(built::path("levels.dat"), "levels.dat");
    std::string err;
    EXPECT_EQ(runMain(data, err), 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(data.read("save.dat"), std::string(100, 'U'));
}

TEST(Archive, MissingOrDamagedIsToldAndTheGameRunsOn) {
    const std::string pak = testfs::readFile(built::path("files.pak"));
    struct Case {
        const char* name;
        const char* reason;
        std::function<void(GameHarness&)> setUp;
    } cases[] = {
        {"missing", "No such file or directory", [](GameHarness&) {}},
        {"cut", "not a ZIP or tar archive",
         [&pak](GameHarness& h) { h.writeFile("files.pak", pak.substr(0, pak.size() / 2)); }},
        {"folder", "Is a directory", [](GameHarness& h) { mkdir((h.dir + "/files.pak").c_str(), 0755); }},
    };
    for (auto& c : cases) {
        GameHarness h(false);
        h.copyIn(built::path("levels.dat"), "levels.dat");
        h.writeFile("config.ini", kOldConfig);
        c.setUp(h);
        CaptureStderr();
        bool started = h.start();
        h.frames(30);
        std::string err = GetCapturedStderr();
        EXPECT_TRUE(started) << c.name;
        EXPECT_FALSE(h.ended) << c.name;
        EXPECT_EQ(err, "tandrel: cannot read " + h.dir + "/files.pak: " + c.reason + "\n") << c.name;
    }
}

// ---- the executable's folder ------------------------------------------------

TEST(ExecutableFolder, NotFoundIsToldAndStopsTheRun) {
    // A child started afresh: one forked from here would share the threads
    // of earlier tests, and a sanitizer would add lines of its own. (It runs
    // this test again up to the exit, so it makes no folder it cannot remove.)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ktest::setProcSelf("/proc/self/none"); // no "exe", no "maps" in it
            ktest::setDataFolder("");
            KMiscTools::setFileSource(true);
        },
        ::testing::ExitedWithCode(1), "^tandrel: cannot find the folder of the executable: No such file or directory\n$");
}

// A chain of folders under a temporary folder whose deepest one, `path`, has
// a given length, however far past the system's path limit: made, read,
// written and removed through folder handles, never by the long path.
class DeepFolder {
public:
    explicit DeepFolder(size_t length) {
        path = root.path;
        fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
        while (path.size() + 1 < length) {
            // Names of up to 200 characters, never leaving a single one over.
            size_t left = length - path.size() - 1;
            std::string name(left <= 200 ? left : (left == 201 ? 150 : 200), 'd');
            if (mkdirat(fd, name.c_str(), 0755) != 0)
                break;
            int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
            close(fd);
            fd = next;
            path += "/" + name;
        }
    }
    ~DeepFolder() {
        close(fd);
        int top = open(root.path.c_str(), O_RDONLY | O_DIRECTORY);
        removeInside(top);
        close(top);
    }

    void write(const std::string& name, const std::string& bytes) const {
        int f = openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(::write(f, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())) << name;
        close(f);
    }
    std::string read(const std::string& name) const {
        std::string bytes;
        int f = openat(fd, name.c_str(), O_RDONLY);
        char buf[4096];
        ssize_t n;
        while (f >= 0 && (n = ::read(f, buf, sizeof(buf))) > 0)
            bytes.append(buf, static_cast<size_t>(n));
        if (f >= 0)
            close(f);
        return bytes;
    }
    bool exists(const std::string& name) const { return faccessat(fd, name.c_str(), F_OK, 0) == 0; }

    // Puts the game here (a hard link, else a copy) and runs it headless with
    // the temporary folder's top as its working folder; its status, and what
    // it wrote to standard error in `err`.
    int runGame(std::string& err) const {
        if (linkat(AT_FDCWD, TANDREL_GAME_EXE, fd, "tandrel", 0) != 0) {
            write("tandrel", testfs::readFile(TANDREL_GAME_EXE));
            fchmodat(fd, "tandrel", 0755, 0);
        }
        const std::string log = root.file("stderr.txt");
        char arg0[] = "tandrel";
        char* argv[] = {arg0, nullptr};
        char headless[] = "TANDREL_HEADLESS=1";
        std::vector<char*> env = {headless};
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        env.push_back(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            int exe = openat(fd, "tandrel", O_RDONLY);
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (exe < 0 || out < 0 || chdir(root.path.c_str()) != 0)
                _exit(100);
            dup2(out, 2);
            fexecve(exe, argv, env.data());
            _exit(101);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Lines of a sanitizer's runtime ("==pid==WARNING: ...") are not the game's.
        err.clear();
        std::istringstream lines(root.read("stderr.txt"));
        for (std::string line; std::getline(lines, line);)
            if (line.compare(0, 2, "==") != 0)
                err += line + "\n";
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempFolder root{"tandrel_deep"};
    std::string path;
    int fd = -1;

private:
    static void removeInside(int dir) {
        DIR* d = fdopendir(dup(dir));
        if (!d)
            return;
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name == "." || name == "..")
                continue;
            int sub = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            if (sub >= 0) {
                removeInside(sub);
                close(sub);
                unlinkat(dir, name.c_str(), AT_REMOVEDIR);
            } else {
                unlinkat(dir, name.c_str(), 0);
            }
        }
        closedir(d);
    }
};

// Past the limit the executable's path is still found, and the data folder
// beside it is named in the messages, not "./data" of the working folder:
// its files cannot be opened by a path that long, and each says so.
TEST(ExecutableFolder, FoundForAPathOfFiveThousandCharacters) {
    DeepFolder deep(5000 - std::string("/tandrel").size());
    ASSERT_EQ(deep.path.size() + 8, 5000u);
    ASSERT_EQ(mkdirat(deep.fd, "data", 0755), 0);
    ASSERT_EQ(mkdir(deep.root.file("data").c_str(), 0755), 0); // where a guess would go
    std::string err;
    EXPECT_EQ(deep.runGame(err), 1);
    const std::string data = deep.path + "/data";
    EXPECT_EQ(err, "tandrel: cannot read " + data + "/files.pak: File name too long\n"
                   "tandrel: cannot write " + data + "/save.dat: File name too long\n"
                   "tandrel: cannot read " + data + "/levels.dat: File name too long\n");
    EXPECT_FALSE(deep.root.exists("data/save.dat"));
}

// An executable path of 4,087 characters leaves every file of the data folder
// within the limit, but not their temporary files: both files are still
// written, whole.
TEST(ExecutableFolder, FilesAreWrittenWhereOnlyTheirTemporaryNamesPassTheLimit) {
    DeepFolder deep(4087 - std::string("/tandrel").size());
    ASSERT_EQ(mkdirat(deep.fd, "data", 0755), 0);
    const std::string data = deep.path + "/data";
    ASSERT_EQ(data.size() + std::string("/config.ini").size(), 4095u); // the longest path allowed
    deep.write("data/save.dat", kOldSave + "SS"); // too long: written again, cut to 100 bytes
    deep.write("data/config.ini", "[OPTIONS]\nVolumeSound=80"); // no language: written again in full
    std::string err;
    EXPECT_EQ(deep.runGame(err), 1); // no level file
    EXPECT_EQ(err, "tandrel: cannot read " + data + "/files.pak: No such file or directory\n"
                   "tandrel: cannot read " + data + "/levels.dat: No such file or directory\n");
    EXPECT_EQ(deep.read("data/save.dat"), kOldSave);
    EXPECT_EQ(deep.read("data/config.ini"), kOldConfig);
    EXPECT_FALSE(deep.exists("data/save.dat.tmp"));
    EXPECT_FALSE(deep.exists("data/config.ini.tmp"));
}

} // namespace
