#include "KMiscTools.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KEngineShared.h"
#include "KTest.h"

namespace {

std::string g_dataFolder = ".";
bool g_dataFolderForced = false;

// makeFilePath's result: one buffer, overwritten by the next call. It grows
// with the path instead of having a fixed size, so a long data folder cannot
// overflow it.
std::string g_pathBuffer;

// Every address passed to launchURL, for the tests.
std::vector<std::string> g_launchedURLs;

bool headlessRun() {
    const char* env = std::getenv("TANDREL_HEADLESS");
    return env && *env && std::strcmp(env, "0") != 0;
}

std::string executableFolder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return ".";
    buf[n] = 0;
    std::string path(buf);
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

namespace kengine {

const std::string& dataFolder() { return g_dataFolder; }
bool dataFolderForced() { return g_dataFolderForced; }

void (*leaveFullscreenHook)() = nullptr;

void leaveFullscreenForBrowser() {
    if (leaveFullscreenHook)
        leaveFullscreenHook();
}

} // namespace kengine

namespace ktest {

std::vector<std::string>& launchedURLs() { return g_launchedURLs; }

void setDataFolder(const std::string& folder) {
    g_dataFolder = folder;
    g_dataFolderForced = true;
}

} // namespace ktest

void KMiscTools::setFileSource(bool appFolder) {
    if (appFolder && !g_dataFolderForced)
        g_dataFolder = executableFolder() + "/data";
}

char* KMiscTools::makeFilePath(const char* name) {
    if (*name == ':' || *name == '\\')
        ++name;
    // '\\' and ':' separate folders in the names; the data folder is a real
    // path already and is left as it is, so a folder with a colon in its
    // name still receives the game's files.
    std::string cleaned(name);
    for (char& c : cleaned)
        if (c == '\\' || c == ':')
            c = '/';
    std::string path = (*name == '/') ? cleaned : g_dataFolder + "/" + cleaned;
    g_pathBuffer.swap(path);
    return &g_pathBuffer[0];
}

void KMiscTools::launchURL(const char* url, bool) {
    if (!url || !*url)
        return;
    g_launchedURLs.push_back(url);
    if (headlessRun())
        return; // tests open no browser
    kengine::leaveFullscreenForBrowser();
    // Started without a shell: the address is one argument, never a command.
    pid_t pid = fork();
    if (pid == 0) {
        // Detach so the browser outlives nothing of ours and leaves no zombie.
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url, static_cast<char*>(nullptr));
        }
        _exit(0);
    }
    if (pid > 0)
        waitpid(pid, nullptr, 0);
}
