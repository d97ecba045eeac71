#pragma once
// A private data folder for tests of the language, settings and progress
// files: made empty for each test and removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "CSafeFile.h"
#include "KTest.h"

class DataFolder {
public:
    DataFolder() {
        char tmpl[] = "/tmp/tandrel_text_XXXXXX";
        char* made = mkdtemp(tmpl);
        EXPECT_NE(made, nullptr);
        path = made ? made : "/tmp";
        ktest::setDataFolder(path);
    }
    ~DataFolder() {
        std::string cmd = "rm -rf '" + path + "'";
        (void)std::system(cmd.c_str());
    }

    std::string file(const std::string& name) const { return path + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    bool exists(const std::string& name) const { return access(file(name).c_str(), F_OK) == 0; }

    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string path;
};

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <functional>

// The inode of a file (0 when missing): a file replaced by a rename gets a new one.
inline unsigned long inodeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<unsigned long>(st.st_ino) : 0;
}

// Runs `body` in a child process that is killed the moment a file's new
// contents are complete but not yet in place. True when it was killed there.
inline bool killedBeforeRename(const std::function<void()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        CSafeFile::beforeRename = [](const std::string&) { raise(SIGKILL); };
        body();
        _exit(0); // not reached when the write happened
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
