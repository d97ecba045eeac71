#include "KResource.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "KEngineShared.h"
#include "KEngineState.h"

namespace {

// Nothing the game loads comes near this; it bounds what a corrupt archive
// header can make us allocate.
const unsigned long kMaxResourceSize = 256ul * 1024 * 1024;
// Archive entries up to this size are allocated at the size they claim.
const unsigned long kUpFront = 16ul * 1024 * 1024;

struct Entry {
    std::string name;
    unsigned long size;
    unz64_file_pos zipPos;     // ZIP: where the entry's header lies
    unsigned long long offset; // tar: where the entry's data starts
    bool stored = false;       // ZIP: kept as it is, neither packed nor encrypted
    unsigned long crc = 0;     // ZIP: the directory's CRC of the data
};

struct Archive {
    bool isZip = false;
    std::string path;
    unsigned long long fileSize = 0;
    unzFile zip = nullptr;
    int fd = -1; // ZIP: read from directly for stored entries
    std::vector<Entry> entries;

    ~Archive() {
        if (zip)
            unzClose(zip);
        if (fd >= 0)
            close(fd);
    }
};

std::vector<std::unique_ptr<Archive>> g_archives;

// Why the last failed addArchive or loadResource failed.
std::string g_lastError;

bool fail(const std::string& why) {
    g_lastError = why;
    return false;
}

// Only plain files are read: opening a named pipe or a device in a file's
// place would block the game or never end.
bool isRegularFile(const char* path, unsigned long long* size = nullptr) {
    struct stat st;
    if (stat(path, &st) != 0)
        return fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return fail(std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode))
        return fail("not a regular file");
    if (size)
        *size = static_cast<unsigned long long>(st.st_size);
    return true;
}

// Deflate packs at most 1032 bytes into one, and an entry's compressed bytes
// lie inside the archive: a directory that claims more is damaged, and its
// entry is left out rather than allocated at the size it claims.
bool plausibleEntry(const unz_file_info64& fi, unsigned long long archiveSize) {
    return fi.compressed_size <= archiveSize && fi.uncompressed_size <= fi.compressed_size * 1032 + 1024;
}

// The archive as minizip reads it: through two windows of the file, each
// read in one piece. Minizip seeks before every header it reads and goes
// back and forth between an entry's header in the directory at the end and
// its data further up, and it looks for the directory's end going backwards
// a kilobyte at a time; through stdio each of those seeks and reads was a
// system call of its own.
struct ReadAhead {
    struct Window {
        uint64_t start = 0; // the file offset of bytes[0]
        size_t held = 0;    // bytes read from there
        unsigned char bytes[32 * 1024];
        bool holds(uint64_t at) const { return at >= start && at < start + held; }
    };
    int fd = -1;
    uint64_t pos = 0; // where minizip reads next
    Window window[2];
    int recent = 0; // the window read from last
    bool failed = false;
};

voidpf ZCALLBACK openAhead(voidpf, const void* path, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    const int fd = open(static_cast<const char*>(path), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    ReadAhead* r = new ReadAhead;
    r->fd = fd;
    return r;
}

// pread that goes on after a signal; the bytes read, -1 on an error.
ssize_t readAt(int fd, void* to, size_t n, uint64_t at) {
    for (;;) {
        const ssize_t got = pread(fd, to, n, static_cast<off_t>(at));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// Fills the window not read from last with the part of the file around
// `at`: from there on, or the part just before the last window when the
// reading goes backwards. False at the end of the file or on an error.
bool fillWindow(ReadAhead* r, uint64_t at) {
    const ReadAhead::Window& last = r->window[r->recent];
    ReadAhead::Window& w = r->window[1 - r->recent];
    const uint64_t size = sizeof w.bytes;
    uint64_t from = at;
    if (last.held > 0 && at < last.start && last.start - at <= size)
        from = last.start > size ? last.start - size : 0;
    const ssize_t got = readAt(r->fd, w.bytes, size, from);
    r->failed = got < 0;
    if (got <= 0 || !(at < from + uint64_t(got)))
        return false;
    w.start = from;
    w.held = static_cast<size_t>(got);
    r->recent = 1 - r->recent;
    return true;
}

uLong ZCALLBACK readAhead(voidpf, voidpf stream, void* to, uLong size) {
    ReadAhead* r = static_cast<ReadAhead*>(stream);
    unsigned char* out = static_cast<unsigned char*>(to);
    uLong done = 0;
    while (done < size) {
        int k = r->window[r->recent].holds(r->pos) ? r->recent : 1 - r->recent;
        if (!r->window[k].holds(r->pos)) {
            if (size - done >= sizeof r->window[0].bytes) {
                // Large: straight into the caller's buffer.
                const ssize_t got = readAt(r->fd, out + done, size - done, r->pos);
                r->failed = got < 0;
                if (got <= 0)
                    break;
                done += static_cast<uLong>(got);
                r->pos += static_cast<uint64_t>(got);
                continue;
            }
            if (!fillWindow(r, r->pos))
                break;
            k = r->recent;
        }
        const ReadAhead::Window& w = r->window[k];
        r->recent = k;
        const size_t n = std::min<uint64_t>(size - done, w.start + w.held - r->pos);
        std::memcpy(out + done, w.bytes + (r->pos - w.start), n);
        done += n;
        r->pos += n;
    }
    return done;
}

uLong ZCALLBACK writeNothing(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK tellAhead(voidpf, voidpf stream) { return static_cast<ReadAhead*>(stream)->pos; }

long ZCALLBACK seekAhead(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    ReadAhead* r = static_cast<ReadAhead*>(stream);
    uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
        base = r->pos;
    } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
        struct stat st;
        if (fstat(r->fd, &st) != 0)
            return -1;
        base = static_cast<uint64_t>(st.st_size);
    } else if (origin != ZLIB_FILEFUNC_SEEK_SET) {
        return -1;
    }
    if (offset > UINT64_MAX - base)
        return -1;
    r->pos = base + offset;
    return 0;
}

int ZCALLBACK closeAhead(voidpf, voidpf stream) {
    ReadAhead* r = static_cast<ReadAhead*>(stream);
    const int rc = close(r->fd);
    delete r;
    return rc;
}

int ZCALLBACK aheadFailed(voidpf, voidpf stream) { return static_cast<ReadAhead*>(stream)->failed ? 1 : 0; }

bool openZip(Archive& a) {
    zlib_filefunc64_def ahead = {openAhead, readAhead, writeNothing, tellAhead, seekAhead, closeAhead, aheadFailed,
                                 nullptr};
    a.zip = unzOpen2_64(a.path.c_str(), &ahead);
    if (!a.zip)
        return false;
    unz_global_info64 info;
    if (unzGetGlobalInfo64(a.zip, &info) != UNZ_OK)
        return false;
    for (int rc = unzGoToFirstFile(a.zip); rc == UNZ_OK; rc = unzGoToNextFile(a.zip)) {
        unz_file_info64 fi;
        if (unzGetCurrentFileInfo64(a.zip, &fi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        // Read at its full length: a cut name could match another file's.
        std::string name(fi.size_filename, '\0');
        if (unzGetCurrentFileInfo64(a.zip, &fi, &name[0], name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        Entry e;
        e.name = name.c_str(); // up to a NUL inside the name, as before
        e.size = static_cast<unsigned long>(fi.uncompressed_size);
        e.offset = 0;
        e.stored = fi.compression_method == 0 && (fi.flag & 1) == 0 && fi.compressed_size == fi.uncompressed_size;
        e.crc = static_cast<unsigned long>(fi.crc);
        if (fi.uncompressed_size > kMaxResourceSize || !plausibleEntry(fi, a.fileSize) ||
            unzGetFilePos64(a.zip, &e.zipPos) != UNZ_OK)
            continue;
        if (!e.name.empty() && e.name.back() != '/')
            a.entries.push_back(e);
    }
    a.fd = open(a.path.c_str(), O_RDONLY | O_CLOEXEC);
    return true;
}

unsigned long long parseOctal(const char* p, size_t n, bool& ok) {
    unsigned long long v = 0;
    size_t i = 0;
    while (i < n && p[i] == ' ')
        ++i;
    bool digits = false;
    for (; i < n && p[i] >= '0' && p[i] <= '7'; ++i) {
        v = v * 8 + static_cast<unsigned>(p[i] - '0');
        digits = true;
        if (v > (1ull << 40))
            ok = false;
    }
    for (; i < n; ++i)
        if (p[i] != ' ' && p[i] != 0)
            ok = false;
    if (!digits)
        ok = false;
    return v;
}

bool tarChecksumOk(const unsigned char* h) {
    bool ok = true;
    unsigned long long stored = parseOctal(reinterpret_cast<const char*>(h) + 148, 8, ok);
    if (!ok)
        return false;
    unsigned long long sum = 0;
    for (int i = 0; i < 512; ++i)
        sum += (i >= 148 && i < 156) ? ' ' : h[i];
    return sum == stored;
}

bool openTar(Archive& a) {
    FILE* f = fopen(a.path.c_str(), "rb");
    if (!f)
        return false;
    fseek(f, 0, SEEK_END);
    long fileSize = ftell(f);
    fseek(f, 0, SEEK_SET);
    unsigned long long pos = 0;
    bool valid = false;
    unsigned char h[512];
    while (pos + 512 <= static_cast<unsigned long long>(fileSize)) {
        if (fseek(f, static_cast<long>(pos), SEEK_SET) != 0 || fread(h, 1, 512, f) != 512)
            break;
        bool allZero = true;
        for (unsigned char c : h)
            if (c) {
                allZero = false;
                break;
            }
        if (allZero)
            break; // end-of-archive marker
        if (!tarChecksumOk(h)) {
            valid = false;
            break;
        }
        bool ok = true;
        unsigned long long size = parseOctal(reinterpret_cast<const char*>(h) + 124, 12, ok);
        if (!ok || pos + 512 + size > static_cast<unsigned long long>(fileSize)) {
            valid = false;
            break;
        }
        char type = static_cast<char>(h[156]);
        std::string name(reinterpret_cast<const char*>(h), strnlen(reinterpret_cast<const char*>(h), 100));
        if (memcmp(h + 257, "ustar", 5) == 0 && h[345]) {
            std::string prefix(reinterpret_cast<const char*>(h + 345), strnlen(reinterpret_cast<const char*>(h + 345), 155));
            name = prefix + "/" + name;
        }
        if ((type == '0' || type == 0) && size <= kMaxResourceSize) {
            if (name.compare(0, 2, "./") == 0)
                name.erase(0, 2);
            Entry e;
            e.name = name;
            e.size = static_cast<unsigned long>(size);
            e.offset = pos + 512;
            a.entries.push_back(e);
        }
        valid = true;
        pos += 512 + ((size + 511) / 512) * 512;
    }
    fclose(f);
    return valid;
}

bool readFile(const char* path, unsigned char*& buffer, unsigned long& size) {
    if (!isRegularFile(path))
        return false;
    FILE* f = fopen(path, "rb");
    if (!f)
        return fail(std::strerror(errno));
    std::vector<unsigned char> data;
    unsigned char chunk[65536];
    size_t n;
    bool tooLarge = false;
    while ((n = fread(chunk, 1, sizeof(chunk), f)) > 0) {
        data.insert(data.end(), chunk, chunk + n);
        if (data.size() > kMaxResourceSize) {
            tooLarge = true;
            break;
        }
    }
    int error = ferror(f) ? errno : 0;
    fclose(f);
    if (error)
        return fail(std::strerror(error));
    if (tooLarge)
        return fail("larger than any file of the game");
    buffer = new unsigned char[data.size()];
    if (!data.empty())
        memcpy(buffer, data.data(), data.size());
    size = static_cast<unsigned long>(data.size());
    return true;
}

// A stored entry whose local header minizip has just checked against the
// directory: its bytes read in one piece where they lie, and their CRC
// checked. Minizip copies them a byte at a time through its own buffer: for
// the pictures and sounds read before the first frame that took as long
// again as the reading itself.
bool readStored(Archive& a, const Entry& e, unsigned char*& buffer, unsigned long& size) {
    const ZPOS64_T at = unzGetCurrentFileZStreamPos64(a.zip);
    unzCloseCurrentFile(a.zip);
    // The size is bounded by the archive's (plausibleEntry); a claim beyond
    // its end reads short and is refused below.
    std::unique_ptr<unsigned char[]> data(new unsigned char[e.size ? e.size : 1]);
    unsigned long got = 0;
    while (got < e.size) {
        const ssize_t n = readAt(a.fd, data.get() + got, e.size - got, at + got);
        if (n <= 0)
            return false;
        got += static_cast<unsigned long>(n);
    }
    if (crc32_z(0, data.get(), e.size) != e.crc)
        return false;
    buffer = data.release();
    size = e.size;
    return true;
}

bool readEntry(Archive& a, const Entry& e, unsigned char*& buffer, unsigned long& size) {
    if (a.isZip) {
        unz64_file_pos p = e.zipPos;
        if (unzGoToFilePos64(a.zip, &p) != UNZ_OK || unzOpenCurrentFile(a.zip) != UNZ_OK)
            return false;
        if (e.stored && a.fd >= 0)
            return readStored(a, e, buffer, size);
        // The directory's size is only a claim. Up to kUpFront it is taken at
        // once; beyond, the buffer grows as the data really inflates, so a
        // damaged size never allocates much more than is there.
        unsigned long cap = std::min(e.size, kUpFront);
        std::unique_ptr<unsigned char[]> data(new unsigned char[cap ? cap : 1]);
        unsigned long got = 0;
        while (got < e.size) {
            if (got == cap) {
                unsigned long bigger = std::min(e.size, cap * 2);
                std::unique_ptr<unsigned char[]> grown(new unsigned char[bigger]);
                memcpy(grown.get(), data.get(), got);
                data.swap(grown);
                cap = bigger;
            }
            int n = unzReadCurrentFile(a.zip, data.get() + got, static_cast<unsigned>(cap - got));
            if (n <= 0)
                break;
            got += static_cast<unsigned long>(n);
        }
        // Closing checks the CRC once the whole entry has been read.
        int crc = unzCloseCurrentFile(a.zip);
        if (got != e.size || crc != UNZ_OK)
            return false;
        buffer = data.release();
        size = e.size;
        return true;
    }
    std::unique_ptr<unsigned char[]> data(new unsigned char[e.size]);
    {
        FILE* f = fopen(a.path.c_str(), "rb");
        if (!f)
            return false;
        bool ok = fseek(f, static_cast<long>(e.offset), SEEK_SET) == 0 && fread(data.get(), 1, e.size, f) == e.size;
        fclose(f);
        if (!ok)
            return false;
    }
    buffer = data.release();
    size = e.size;
    return true;
}

// The name an archive holds a file under: the path without the data folder
// (compared without regard to case) and one following separator, with '\'
// turned into '/'.
std::string archiveName(const char* path) {
    std::string p(path);
    const std::string& folder = kengine::dataFolder();
    if (!folder.empty() && p.size() >= folder.size() && strncasecmp(p.c_str(), folder.c_str(), folder.size()) == 0) {
        p.erase(0, folder.size());
        if (!p.empty() && (p[0] == '/' || p[0] == '\\'))
            p.erase(0, 1);
    }
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

} // namespace

namespace kengine {

void clearArchives() {
    finishDecodingPictures();
    g_archives.clear();
}

std::vector<std::string> archivedNames(const char* suffix) {
    std::vector<std::string> names;
    const size_t n = strlen(suffix);
    for (auto& a : g_archives)
        for (const Entry& e : a->entries) {
            if (e.name.size() < n || strcasecmp(e.name.c_str() + e.name.size() - n, suffix) != 0)
                continue;
            bool seen = false;
            for (const std::string& s : names)
                seen = seen || strcasecmp(s.c_str(), e.name.c_str()) == 0;
            if (!seen)
                names.push_back(e.name);
        }
    return names;
}

std::string archivedNameOf(const char* path) {
    if (!path)
        return std::string();
    const std::string name = archiveName(path);
    for (auto& a : g_archives)
        for (const Entry& e : a->entries)
            if (strcasecmp(e.name.c_str(), name.c_str()) == 0)
                return e.name;
    return std::string();
}

bool readArchived(const std::string& name, unsigned char*& buffer, unsigned long& size) {
    for (auto& a : g_archives)
        for (const Entry& e : a->entries)
            if (strcasecmp(e.name.c_str(), name.c_str()) == 0)
                return readEntry(*a, e, buffer, size);
    return false;
}

} // namespace kengine

const char* KResource::lastError() { return g_lastError.c_str(); }

long KResource::addArchive(const char* path, long, const char*) {
    if (!path) {
        fail("no path");
        return 1004;
    }
    unsigned long long fileSize = 0;
    if (!isRegularFile(path, &fileSize))
        return 1004;
    std::unique_ptr<Archive> a(new Archive);
    a->path = path;
    a->fileSize = fileSize;
    a->isZip = true;
    if (!openZip(*a)) {
        if (a->zip) {
            unzClose(a->zip);
            a->zip = nullptr;
        }
        a->entries.clear();
        a->isZip = false;
        if (!openTar(*a)) {
            fail("not a ZIP or tar archive");
            return 1004;
        }
    }
    g_archives.push_back(std::move(a));
    return 0;
}

bool KResource::loadResource(const char* path, unsigned char*& buffer, unsigned long& size) {
    if (!path)
        return fail("no path");
    if (!g_archives.empty()) {
        std::string name = archiveName(path);
        for (auto& a : g_archives)
            for (const Entry& e : a->entries)
                if (strcasecmp(e.name.c_str(), name.c_str()) == 0)
                    return readEntry(*a, e, buffer, size) || fail("damaged in the archive " + a->path);
    }
    return readFile(path, buffer, size);
}
