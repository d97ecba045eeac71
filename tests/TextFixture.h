#pragma once
// For tests of the language, settings and progress files, each on a data
// folder of its own (DataFolder): how a file was replaced, and a run killed
// in the middle of a write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "CSafeFile.h"
#include "KTest.h"
#include "TempFolder.h"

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
