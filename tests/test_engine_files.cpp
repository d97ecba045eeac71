// Archives, file lookup, the ini reader and file paths of the engine layer.
#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "KEngineShared.h"
#include "KIniReader.h"
#include "KMiscTools.h"
#include "KResource.h"
#include "KTest.h"
#include "TempFolder.h"

namespace {

using testfs::writeFile;

// Entries deflated, or stored as they are with method 0 (as the game's pictures and sounds are).
void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              const char* comment = nullptr, int method = Z_DEFLATED) {
    // ASSERT_NE returns from this helper alone, so a failure here is recorded but the calling test
    // goes on.
    zipFile z = zipOpen64(path.c_str(), 0);
    ASSERT_NE(z, nullptr);
    for (auto& e : entries) {
        zip_fileinfo info{};
        // Level 6 goes with deflate and 0 with storing. No extra field and no zip64 are asked for,
        // so the data of an entry begins 30 bytes plus the name's length after its local header;
        // the tests that change single bytes count on that.
        ASSERT_EQ(zipOpenNewFileInZip64(z, e.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, method ? 6 : 0, 0),
                  ZIP_OK);
        zipWriteInFileInZip(z, e.second.data(), static_cast<unsigned>(e.second.size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, comment);
}

// Builds one 512-byte ustar block for a regular file. Numbers are octal text at fixed offsets,
// each ended by the zero snprintf writes. The name is copied unchecked into the 100-byte field at
// the start, so it must not be longer than that.
std::string tarHeader(const std::string& name, size_t size) {
    std::string h(512, '\0');
    memcpy(&h[0], name.data(), name.size());
    snprintf(&h[100], 8, "%07o", 0644);
    snprintf(&h[108], 8, "%07o", 0);
    snprintf(&h[116], 8, "%07o", 0);
    // Eleven octal digits and a zero: 1300 bytes become 00000002424.
    snprintf(&h[124], 12, "%011zo", size);
    snprintf(&h[136], 12, "%011o", 0);
    h[156] = '0';
    memcpy(&h[257], "ustar", 6);
    memcpy(&h[263], "00", 2);
    // The checksum is defined over the header with its own field blank, so the eight blanks go in
    // before the sum and add 8 * 32 = 256 to it. Any field changed after this point would make the
    // sum wrong.
    memset(&h[148], ' ', 8);
    unsigned sum = 0;
    for (unsigned char c : h)
        sum += c;
    // Six digits and the terminating zero fill bytes 148 to 154; the blank that follows completes
    // the field at 155.
    snprintf(&h[148], 8, "%06o", sum);
    h[155] = ' ';
    return h;
}

std::string tarArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string t;
    for (auto& e : entries) {
        t += tarHeader(e.first, e.second.size());
        t += e.second;
        // Data is padded to whole 512-byte blocks. For 1300 bytes the rest is 276, so 236 zeros
        // follow and make 1536; the outer remainder turns 512 into 0 when the data already ends on
        // a block.
        t += std::string((512 - e.second.size() % 512) % 512, '\0');
    }
    // Two blocks of zeros mark the end of a tar archive.
    t += std::string(1024, '\0');
    return t;
}

// Returns the loaded bytes in a string and leaves out untouched on failure. On success the buffer
// belongs to the caller of loadResource, so it is released here with delete[] after the copy.
bool load(const std::string& path, std::string& out) {
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    if (!KResource::loadResource(path.c_str(), buf, size))
        return false;
    out.assign(reinterpret_cast<char*>(buf), size);
    delete[] buf;
    return true;
}

// The list of archives outlives a single test, so it is emptied both before and after each one.
// The tests write below dir and read through path(), and so rely on both leading to the same
// folder.
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        kengine::clearArchives();
    }
    void TearDown() override { kengine::clearArchives(); }
    std::string path(const char* name) { return std::string(KMiscTools::makeFilePath(name)); }
    DataFolder data{"tandrel_files"};
    // Bound to a member of data, so it has to stay declared after it.
    const std::string& dir = data.path;
};

TEST_F(Files, ArchiveIsSearchedBeforeTheFolderAndNamesIgnoreCase) {
    writeFile(dir + "/a.txt", "from folder");
    writeFile(dir + "/only.txt", "folder only");
    writeZip(dir + "/files.pak", {{"A.TXT", "from zip"}, {"sub/b.txt", "nested"}});
    // A return of 0 means the archive was accepted; refused ones give 1004 further down.
    ASSERT_EQ(KResource::addArchive(path("files.pak").c_str(), 0, ""), 0);

    std::string s;
    ASSERT_TRUE(load(path("a.txt"), s));
    EXPECT_EQ(s, "from zip");
    ASSERT_TRUE(load(path("only.txt"), s));
    EXPECT_EQ(s, "folder only");
    // The folder part is compared without regard to case, '\' counts as '/'.
    std::string upper = dir;
    for (char& c : upper)
        c = static_cast<char>(toupper(c));
    // There is no loose sub/b.txt, so these bytes can come from the archive alone.
    ASSERT_TRUE(load(upper + "/SUB\\B.TXT", s));
    EXPECT_EQ(s, "nested");
}

TEST_F(Files, FirstRegisteredArchiveWinsAndTarIsTheFallback) {
    // The 1300 bytes of big.bin span three tar blocks, the last partly filled, and its header is
    // found only by stepping over the padded data of x.txt.
    writeFile(dir + "/first.tar", tarArchive({{"x.txt", "tar x"}, {"big.bin", std::string(1300, 'b')}}));
    writeZip(dir + "/second.pak", {{"x.txt", "zip x"}, {"y.txt", "zip y"}});
    ASSERT_EQ(KResource::addArchive(path("first.tar").c_str(), 0, ""), 0);
    ASSERT_EQ(KResource::addArchive(path("second.pak").c_str(), 0, ""), 0);
    std::string s;
    ASSERT_TRUE(load(path("x.txt"), s));
    EXPECT_EQ(s, "tar x");
    ASSERT_TRUE(load(path("big.bin"), s));
    EXPECT_EQ(s, std::string(1300, 'b'));
    // The tar has no y.txt, so the search must go on to the second archive.
    ASSERT_TRUE(load(path("y.txt"), s));
    EXPECT_EQ(s, "zip y");
}

TEST_F(Files, BadArchivesAreRefusedAndMissingFilesFail) {
    // Every case must be refused with the same code, 1004. The truncated tar keeps its whole
    // 512-byte header but just 388 of the 2000 bytes that header promises.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"missing.pak", ""},
        {"text.pak", "just some words, neither zip nor tar"},
        {"truncated.tar", tarArchive({{"x.txt", std::string(2000, 'x')}}).substr(0, 900)},
        {"empty.pak", std::string()},
    };
    for (auto& c : cases) {
        if (std::string(c.name) != "missing.pak")
            writeFile(dir + "/" + c.name, c.bytes);
        EXPECT_EQ(KResource::addArchive(path(c.name).c_str(), 0, ""), 1004) << c.name;
    }
    // Marker values that are compared but not dereferenced: a failed load must leave both outputs
    // as they were.
    unsigned char* buf = reinterpret_cast<unsigned char*>(0x1);
    unsigned long size = 77;
    EXPECT_FALSE(KResource::loadResource(path("nothing.txt").c_str(), buf, size));
    EXPECT_EQ(buf, reinterpret_cast<unsigned char*>(0x1));
    EXPECT_EQ(size, 77u);
}

// A changed byte of the data, packed or stored, fails the CRC; so does a
// stored entry whose header was changed to say it lies further on.
TEST_F(Files, CorruptZipEntryIsNotReturned) {
    std::string big(4000, 'q');
    big[1234] = 'r';
    struct Case {
        const char* name;
        int method;
        // The local header takes 30 bytes and the name q.txt 5, so data starts at 35. Offset 40 is
        // inside the packed data, 35 + 1234 is the single 'r', and 26 is the low byte of the name
        // length: 5 ^ 2 = 7 makes the data seem to start two bytes late.
        size_t at; // the byte changed
        unsigned char flip;
    } cases[] = {{"packed data", Z_DEFLATED, 40, 0x55},
                 {"stored data", 0, 30 + 5 + 1234, 0x01},
                 {"stored, local header's name length", 0, 26, 0x02}};
    for (const Case& c : cases) {
        kengine::clearArchives();
        writeZip(dir + "/files.pak", {{"q.txt", big}}, nullptr, c.method);
        std::string bytes = testfs::readFile(dir + "/files.pak");
        bytes[c.at] = static_cast<char>(bytes[c.at] ^ c.flip);
        writeFile(dir + "/files.pak", bytes);
        // The directory at the end is intact, so the archive is still accepted; the damage has to
        // be noticed when the entry is loaded.
        ASSERT_EQ(KResource::addArchive(path("files.pak").c_str(), 0, ""), 0) << c.name;
        std::string s;
        EXPECT_FALSE(load(path("q.txt"), s)) << c.name;
    }
}

// A stored entry whose headers (both of them, in agreement) claim more bytes
// than lie between its data and the end of the archive.
TEST_F(Files, StoredEntryLongerThanTheArchiveIsNotReturned) {
    writeZip(dir + "/files.pak", {{"a.bin", std::string(3000, 'a')}, {"b.bin", std::string(5000, 'b')}}, nullptr, 0);
    std::string bytes = testfs::readFile(dir + "/files.pak");
    // Writes a number in zip's byte order, lowest byte first: 6000 is 0x1770 and becomes 70 17 00
    // 00.
    auto put32 = [&bytes](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = static_cast<char>(v >> (8 * i));
    };
    // Searching from 1 skips the header of a.bin at offset 0. The entries hold nothing but 'a' and
    // 'b', so a signature cannot turn up inside their data.
    const size_t bLocal = bytes.find(std::string("PK\x03\x04", 4), 1);
    const size_t bCentral = bytes.rfind(std::string("PK\x01\x02", 4));
    ASSERT_NE(bLocal, std::string::npos);
    ASSERT_NE(bCentral, std::string::npos);
    // Packed and unpacked size, at 18 and 22 in the local header and 20 and 24 in the central one.
    // After the 5000 real bytes come just two directory records of 51 bytes and an end record of
    // 22, so 6000 reaches past the end of the file.
    for (size_t field : {bLocal + 18, bLocal + 22, bCentral + 20, bCentral + 24})
        put32(field, 6000);
    writeFile(dir + "/files.pak", bytes);
    ASSERT_EQ(KResource::addArchive(path("files.pak").c_str(), 0, ""), 0);
    std::string s;
    EXPECT_FALSE(load(path("b.bin"), s));
    // One bad entry must not spoil its neighbours.
    ASSERT_TRUE(load(path("a.bin"), s));
    EXPECT_EQ(s, std::string(3000, 'a'));
}

// Entries far apart from their directory, some larger than what is read
// ahead, and an archive comment longer than that too (the directory's end is
// looked for backwards): every entry reads whole, in any order.
TEST_F(Files, EntriesOfALargeArchiveReadWholeInAnyOrder) {
    uint32_t seed = 7;
    // The seed is fixed, so every run gets the same bytes. The top eight bits are taken because
    // the low bits of such a generator repeat after a short period.
    auto noise = [&seed](size_t n) { // does not compress: the archive is as large
        std::string b(n, '\0');
        for (char& c : b)
            c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
        return b;
    };
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"a.bin", noise(100000)}, {"b.bin", noise(20000)}, {"c.bin", noise(50)}, {"d.bin", noise(70000)},
        {"e.bin", noise(33000)}};
    const std::string comment(40000, 'c');
    for (int method : {Z_DEFLATED, 0}) {
        kengine::clearArchives();
        writeZip(dir + "/files.pak", entries, comment.c_str(), method);
        ASSERT_EQ(KResource::addArchive(path("files.pak").c_str(), 0, ""), 0);
        // Indices into entries: jumps forwards and backwards, with the first and last entry read
        // twice.
        for (int i : {4, 0, 2, 3, 1, 0, 4}) {
            std::string s;
            ASSERT_TRUE(load(path(entries[size_t(i)].first.c_str()), s)) << entries[size_t(i)].first << method;
            // Compared inside EXPECT_TRUE so that a failure does not print up to 100000 bytes.
            EXPECT_TRUE(s == entries[size_t(i)].second) << entries[size_t(i)].first << method;
        }
    }
}

TEST_F(Files, EmptyFileLoadsAsZeroBytes) {
    writeFile(dir + "/empty.txt", "");
    // Starts non-empty to show that the load replaces the text instead of leaving it alone.
    std::string s = "x";
    ASSERT_TRUE(load(path("empty.txt"), s));
    EXPECT_EQ(s, "");
}

TEST(MakeFilePath, JoinsCleansAndSurvivesLongFolders) {
    ktest::setDataFolder("/data");
    EXPECT_STREQ(KMiscTools::makeFilePath("levels.dat"), "/data/levels.dat");
    // Both ':' and '\' become '/', and the separator this gives at the front is not doubled after
    // the folder.
    EXPECT_STREQ(KMiscTools::makeFilePath(":a\\b:c"), "/data/a/b/c");
    // A name that begins with a backslash and a slash comes out as an absolute path, without the
    // data folder.
    EXPECT_STREQ(KMiscTools::makeFilePath("\\/abs/x"), "/abs/x");

    // The folder's own characters are kept: only the name is cleaned.
    ktest::setDataFolder("/games/My:Saves");
    EXPECT_STREQ(KMiscTools::makeFilePath("save.dat"), "/games/My:Saves/save.dat");

    std::string longFolder = "/" + std::string(5000, 'd');
    ktest::setDataFolder(longFolder);
    EXPECT_EQ(std::string(KMiscTools::makeFilePath("save.dat")), longFolder + "/save.dat");
}

class Ini : public Files {
protected:
    KIniReader ini;
    // Writes config.ini and reads it into the same reader, so a second call in a test replaces
    // what the first one read.
    void use(const std::string& text) {
        writeFile(dir + "/config.ini", text);
        ASSERT_TRUE(ini.setIni(path("config.ini").c_str()));
    }
    // Folds the result and the buffer into one string, so a single comparison checks both. The
    // size passed on must not exceed the 64 bytes of buf.
    std::string str(const char* section, const char* key, long size = 64) {
        char buf[64];
        // A marker: "<missing:>" can come out only if getString also empties the buffer when it
        // finds nothing.
        buf[0] = 'Z';
        bool found = ini.getString(section, key, buf, size);
        return found ? std::string(buf) : std::string("<missing:") + buf + ">";
    }
};

TEST_F(Ini, SyntaxRules) {
    // Lines end in CR LF, a lone CR or a lone LF, and each must count as a line end.
    use("Loose=1\r\n[OPTIONS]\r\n\r\nLanguage=G\rVolumeSound= 55abc\n Spaced=1\nEmpty=\n"
        "Key = v\nnot a key line\nLanguage=E\n[Other]\nShowArrows=N\n[OPTIONS\nAfter=1\n");
    EXPECT_EQ(str("OPTIONS", "Language"), "G");   // first line in the section counts
    EXPECT_EQ(str("OPTIONS", "Empty"), "");       // found, empty value
    EXPECT_EQ(str("OPTIONS", "Spaced"), "<missing:>"); // no blank before the key
    EXPECT_EQ(str("OPTIONS", "Key"), "<missing:>");    // no blank around '='
    EXPECT_EQ(str("OPTIONS", "ShowArrows"), "<missing:>");
    EXPECT_EQ(str("Other", "ShowArrows"), "N");
    EXPECT_EQ(str("OPTIONS", "Loose"), "<missing:>"); // before any section
    EXPECT_EQ(str("options", "Language"), "<missing:>");
    EXPECT_EQ(str("OPTIONS", "After"), "<missing:>"); // "[OPTIONS" without ']' ends the section
    // The blank in front is skipped and reading stops at the first character that is no digit.
    EXPECT_EQ(ini.getValue("OPTIONS", "VolumeSound", 80), 55);
    // A key that is present but empty gives 0; the default of 80 is for a key that is absent.
    EXPECT_EQ(ini.getValue("OPTIONS", "Empty", 80), 0);
    EXPECT_EQ(ini.getValue("OPTIONS", "Missing", 80), 80);
}

TEST_F(Ini, LastSectionOfANameCountsAndBufferIsBounded) {
    use("[OPTIONS]\nLanguage=German\n[OPTIONS]\nVolumeSound=-5\n");
    // Sections of the same name are not merged: the later one hides every key of the earlier.
    EXPECT_EQ(str("OPTIONS", "Language"), "<missing:>");
    EXPECT_EQ(ini.getValue("OPTIONS", "VolumeSound", 80), -5);
    use("[OPTIONS]\nLanguage=German\n");
    // Two bytes hold one character and the terminator, so "German" is cut to "G".
    EXPECT_EQ(str("OPTIONS", "Language", 2), "G");
}

TEST_F(Ini, MissingOrEmptyFileIsRefused) {
    EXPECT_FALSE(ini.setIni(path("config.ini").c_str()));
    // An empty file does load as a resource of zero bytes, so this refusal is setIni's own.
    writeFile(dir + "/config.ini", "");
    EXPECT_FALSE(ini.setIni(path("config.ini").c_str()));
}

TEST_F(Ini, ReadFromTheArchiveFirst) {
    writeFile(dir + "/config.ini", "[OPTIONS]\nLanguage=E\n");
    writeZip(dir + "/files.pak", {{"config.ini", "[OPTIONS]\nLanguage=G\n"}});
    ASSERT_EQ(KResource::addArchive(path("files.pak").c_str(), 0, ""), 0);
    ASSERT_TRUE(ini.setIni(path("config.ini").c_str()));
    EXPECT_EQ(str("OPTIONS", "Language"), "G");
}

} // namespace
