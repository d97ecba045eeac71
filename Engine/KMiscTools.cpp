#include "KMiscTools.h"

#include <sys/auxv.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// Where the process's own files are read: "/proc/self" but in tests.
std::string g_procSelf = "/proc/self";

// The whole line, without its line end; false at the end of the file.
bool readLine(FILE* f, std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n')
        line += static_cast<char>(c);
    return c != EOF || !line.empty();
}

// The path of the running executable. The kernel refuses to give the target
// of /proc/self/exe once it reaches PATH_MAX, so then the line of
// /proc/self/maps that maps the program's own headers names it (in full, with
// a line end in a name written as "\012"). On failure `error` holds errno.
bool executablePath(std::string& path, int& error) {
    std::string buf(256, '\0');
    const std::string exe = g_procSelf + "/exe";
    ssize_t n;
    while ((n = readlink(exe.c_str(), &buf[0], buf.size())) >= 0) {
        if (static_cast<size_t>(n) < buf.size()) { // else it may have been cut
            path.assign(buf, 0, static_cast<size_t>(n));
            return true;
        }
        buf.resize(buf.size() * 2);
    }
    error = errno;
    FILE* maps = std::fopen((g_procSelf + "/maps").c_str(), "r");
    if (!maps)
        return false;
    const unsigned long headers = getauxval(AT_PHDR);
    std::string line;
    bool found = false;
    while (!found && readLine(maps, line)) {
        unsigned long low = 0, high = 0;
        int at = 0; // start address, end, rights, offset, device, inode, path
        if (std::sscanf(line.c_str(), "%lx-%lx %*s %*s %*s %*s %n", &low, &high, &at) < 2 || at == 0 ||
            headers < low || headers >= high || line[at] != '/')
            continue;
        path.clear();
        for (size_t i = at; i < line.size(); ++i) {
            if (line.compare(i, 4, "\\012") == 0) {
                path += '\n';
                i += 3;
            } else {
                path += line[i];
            }
        }
        found = true;
    }
    std::fclose(maps);
    return found;
}

// The folder of the executable; without it there is no telling where the
// game's files are, and guessing would read and write a stranger's.
std::string executableFolder() {
    std::string path;
    int error = 0;
    if (!executablePath(path, error)) {
        std::fprintf(stderr, "tandrel: cannot find the folder of the executable: %s\n", std::strerror(error));
        std::exit(1);
    }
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
    g_dataFolder = folder.empty() ? std::string(".") : folder;
    g_dataFolderForced = !folder.empty();
}

void setProcSelf(const std::string& folder) { g_procSelf = folder.empty() ? std::string("/proc/self") : folder; }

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
