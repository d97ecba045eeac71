#include "CSafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

void (*CSafeFile::beforeRename)(const std::string&) = nullptr;

bool CSafeFile::replace(const std::string& path, const std::string& bytes) {
    // The temporary file is made by its name in the opened folder, so that
    // its longer path never passes the system's limit where the file's own
    // does not; the rename to the file's full path fails exactly where
    // reading the file by that path would.
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string temp = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp";
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    int error = 0; // the first failure's errno
    auto check = [&error](bool good) {
        if (!good && !error)
            error = errno ? errno : EIO;
        return good;
    };
    int fd = openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    FILE* f = check(fd >= 0) ? fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !check(f != nullptr))
        close(fd);
    if (f) {
        check(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
        check(std::fflush(f) == 0);
        check(fsync(fileno(f)) == 0); // on disk before it takes the old file's place
        check(std::fclose(f) == 0);
    }
    if (!error && beforeRename)
        beforeRename(folder + "/" + temp);
    if (!error)
        check(renameat(dir, temp.c_str(), AT_FDCWD, path.c_str()) == 0);
    if (error && fd >= 0)
        unlinkat(dir, temp.c_str(), 0);
    close(dir);
    errno = error;
    return !error;
}
