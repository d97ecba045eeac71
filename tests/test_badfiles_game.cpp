// Damaged files of the game itself (levels, language files, settings,
// progress) and whole runs on a data folder full of damaged files: each load
// gives what the game documents for it, and the game starts, plays and quits.
#include <gtest/gtest.h>

#include "KInput.h"
#include <minizip/zip.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "BadFilesFixture.h"
#include "BuiltData.h"
#include "CAllLevels.h"
#include "CConfig.h"
#include "CGame.h"
#include "CSave.h"
#include "CTextContents.h"
#include "EngineFixtures.h"
#include "GameHarness.h"
#include "KEngineShared.h"
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KResource.h"
#include "KTest.h"

using badfiles::Bytes;
using badfiles::Rng;

namespace {

const int REC = CLevelData::RECORD_SIZE;

Bytes builtLevels() { return badfiles::read(built::path("levels.dat")); }

// A picture or sample as the build's archive holds it.
Bytes archived(const std::string& name) {
    const Bytes& b = built::fromArchive(name);
    EXPECT_FALSE(b.empty()) << name << " missing from files.pak";
    return b;
}

// A data folder of the test's own, with no archive left open from before.
struct BadFolder : DataFolder {
    BadFolder() : DataFolder("tandrel_bad") { kengine::clearArchives(); }
};

// Every field of a record, for comparing two records.
std::string dump(const CLevelData& l) {
    std::string s;
    short x, y, d;
    l.getPlayerPos(x, y, d);
    s += std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(d) + ";";
    s += std::to_string(l.exitX) + "," + std::to_string(l.exitY) + "," + std::to_string(l.exitKind) + ";";
    for (int cy = 0; cy < 15; ++cy)
        for (int cx = 0; cx < 20; ++cx)
            s += std::to_string(l.getTile(cx, cy)) + (l.waterAt(cx, cy) ? "w" : "") + "/" +
                 std::to_string(l.cheeseAt(cx, cy)) + "/" + std::to_string(l.getColorAt(cx, cy)) + " ";
    return s;
}

// ---------------------------------------------------------------- levels

TEST(BadLevels, CountAndWholeRecordsDecideWhatLoads) {
    BadFolder folder;
    const std::string& dir = folder.path;
    Bytes good = builtLevels();
    ASSERT_GE(good.size(), 1u + 2 * REC);
    Bytes allFF(1 + 40 * REC, 0xFF);
    Bytes countFF = good;
    countFF[0] = 0xFF;
    Bytes count0 = good;
    count0[0] = 0;
    struct Case {
        const char* name;
        Bytes bytes;
        int levels;
    } cases[] = {
        {"empty", {}, 0},
        {"count only", badfiles::truncated(good, 1), 0},
        {"one byte short of a record", badfiles::truncated(good, REC), 0},
        {"one record", badfiles::truncated(good, 1 + REC), 1},
        {"cut inside the second record", badfiles::truncated(good, 1 + REC + 500), 1},
        {"count 255 over the shipped records", countFF, static_cast<int>((good.size() - 1) / REC)},
        {"count 0", count0, 0},
        {"every byte 0xFF", allFF, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        badfiles::write(dir + "/levels.dat", c.bytes);
        CAllLevels store;
        EXPECT_TRUE(store.loadAllLevels(KMiscTools::makeFilePath("levels.dat")));
        EXPECT_EQ(store.nr_of_lvs(), c.levels);
        EXPECT_EQ(store.getLevel(c.levels), nullptr);
    }

    // A record of 0xFF bytes: dry floor everywhere, every value stored as read,
    // and no exit hole since the exit lies off the board.
    badfiles::write(dir + "/levels.dat", allFF);
    CAllLevels store;
    ASSERT_TRUE(store.loadAllLevels(KMiscTools::makeFilePath("levels.dat")));
    const CLevelData* l = store.getLevel(39);
    ASSERT_NE(l, nullptr);
    short x, y, d;
    l->getPlayerPos(x, y, d);
    EXPECT_EQ(x, 254);
    EXPECT_EQ(y, 254);
    EXPECT_EQ(d, 255);
    EXPECT_EQ(l->exitX, 255);
    for (int cy = 0; cy < 15; ++cy)
        for (int cx = 0; cx < 20; ++cx) {
            EXPECT_EQ(l->getTile(cx, cy), CTiles::TT_FLOOR);
            EXPECT_FALSE(l->waterAt(cx, cy));
            EXPECT_EQ(l->cheeseAt(cx, cy), 255);
            EXPECT_EQ(l->getColorAt(cx, cy), 255);
        }

    // Missing or unreadable: false and an empty store.
    unlink((dir + "/levels.dat").c_str());
    EXPECT_FALSE(store.loadAllLevels(KMiscTools::makeFilePath("levels.dat")));
    EXPECT_EQ(store.nr_of_lvs(), 0);
    mkdir((dir + "/levels.dat").c_str(), 0755);
    EXPECT_FALSE(store.loadAllLevels(KMiscTools::makeFilePath("levels.dat")));
    EXPECT_EQ(store.nr_of_lvs(), 0);
}

TEST(BadLevels, MutatedFilesKeepTheirWholeRecords) {
    BadFolder folder;
    const std::string& dir = folder.path;
    Bytes good = builtLevels();
    Rng rng(2101);
    for (int i = 0; i < badfiles::scaled(300) && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("mutation " + std::to_string(i));
        Bytes b = badfiles::mutate(good, rng);
        badfiles::write(dir + "/levels.dat", b);
        CAllLevels store;
        ASSERT_TRUE(store.loadAllLevels(KMiscTools::makeFilePath("levels.dat")));
        size_t expect = b.empty() ? 0 : std::min<size_t>(b[0], (b.size() - 1) / REC);
        EXPECT_EQ(store.nr_of_lvs(), static_cast<int>(expect));
    }
}

// Random boards in play: blocks, doors, water and walls thrown together, the
// start and the exit anywhere, the player steered by random keys, clicks and
// drags. The game never breaks, never changes the stored level and still
// quits on Q.
Bytes randomRecord(Rng& r, const Bytes& shipped) {
    static const unsigned char codes[] = {0,  1,  1,  1,  2,  3,  4,  5,  6,  7,  8,  9,  9,  10, 11, 12, 13, 14,
                                          15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 74, 79, 80, 91, 200, 255};
    const size_t shippedRecords = (shipped.size() - 1) / REC;
    const size_t from = 1 + REC * r.below(shippedRecords);
    Bytes rec(shipped.begin() + from, shipped.begin() + from + REC);
    switch (r.below(4)) {
    case 0: // a shipped level with some cells changed
        for (int k = 0; k < 30; ++k)
            rec[6 + 3 * r.below(300)] = codes[r.below(sizeof(codes))];
        break;
    case 1: // noise of meaningful codes
        for (int c = 0; c < 300; ++c)
            rec[6 + 3 * c] = codes[r.below(sizeof(codes))];
        break;
    case 2: // every byte random
        for (unsigned char& v : rec)
            v = static_cast<unsigned char>(r.next());
        break;
    default: // all 0xFF
        std::fill(rec.begin(), rec.end(), 0xFF);
        break;
    }
    static const unsigned char spots[] = {0, 1, 2, 10, 15, 16, 20, 21, 22, 255};
    if (r.below(2)) {
        rec[0] = spots[r.below(sizeof(spots))];
        rec[1] = spots[r.below(sizeof(spots))];
        rec[2] = static_cast<unsigned char>(r.below(2) ? r.below(16) : r.next());
    }
    if (r.below(2)) {
        rec[3] = spots[r.below(sizeof(spots))];
        rec[4] = spots[r.below(sizeof(spots))];
        rec[5] = static_cast<unsigned char>(r.next());
    }
    if (r.below(2))
        for (int c = 0; c < 300; ++c) {
            rec[7 + 3 * c] = static_cast<unsigned char>(r.next());
            rec[8 + 3 * c] = static_cast<unsigned char>(r.next());
        }
    return rec;
}


// One frame of random input: keys held for a while, clicks, drags.
void randomInput(Rng& r) {
    static const int keys[] = {K_VK_LEFT, K_VK_UP, K_VK_DOWN, K_VK_RIGHT, K_VK_LEFT, K_VK_UP, K_VK_DOWN, K_VK_RIGHT,
                               K_VK_U,    K_VK_R,  K_VK_RETURN, K_VK_ESCAPE};
    switch (r.below(8)) {
    case 0:
        ktest::releaseAllKeys();
        ktest::setKey(keys[r.below(sizeof(keys) / sizeof(keys[0]))], true);
        break;
    case 1:
        ktest::releaseAllKeys();
        break;
    case 2:
        ktest::setMouse(static_cast<int>(r.below(700)) - 30, static_cast<int>(r.below(540)) - 30);
        break;
    case 3:
        ktest::setButtons(r.below(2) != 0, r.below(8) == 0);
        break;
    default: // keep what is held: walks and drags go on
        break;
    }
}

void playRandomBoards(Rng& rng, const Bytes& shipped) {
    Bytes file(1, 40);
    for (int k = 0; k < 40; ++k) {
        Bytes rec = randomRecord(rng, shipped);
        file.insert(file.end(), rec.begin(), rec.end());
    }
    GameHarness h(false); // no pictures: the board's logic is what is tried here
    h.writeFile("levels.dat", std::string(file.begin(), file.end()));
    h.writeFile("config.ini", "[OPTIONS]\nLanguage=E\n");
    ASSERT_TRUE(h.start());
    ASSERT_EQ(h.game->allLevels.nr_of_lvs(), 40);
    std::vector<std::string> stored;
    for (int k = 0; k < 40; ++k)
        stored.push_back(dump(*h.game->allLevels.getLevel(k)));

    for (int k = 0; k < 40 && !h.ended; ++k) {
        SCOPED_TRACE("level " + std::to_string(k));
        h.game->allLevels.setCurrentLv(k);
        h.game->goState(GS_PLAY);
        for (int f = 0; f < 150 && !h.ended; ++f) {
            // Back to the board whenever a menu or another screen took over.
            if (h.game->getState() != GS_PLAY && !h.game->transition.active)
                h.game->goState(GS_PLAY);
            randomInput(rng);
            h.frames(1);
        }
        ktest::releaseAllKeys();
        ktest::setButtons(false, false);
        EXPECT_FALSE(h.ended) << "the run ended without being asked to";
        EXPECT_EQ(dump(*h.game->allLevels.getLevel(k)), stored[k]) << "play changed the stored level";
    }
    ktest::setKey(K_VK_Q, true);
    h.frames(2);
    EXPECT_TRUE(h.ended);
    ktest::releaseAllKeys();
}

TEST(BadLevels, RandomBoardsPlayAndQuit) {
    Bytes shipped = builtLevels();
    ASSERT_GT(shipped.size(), static_cast<size_t>(REC));
    Rng rng(2113);
    for (int round = 0; round < badfiles::scaled(1) && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        playRandomBoards(rng, shipped);
    }
}

// ---------------------------------------------------------------- language files

std::string sourceText(const char* name) {
    Bytes b = badfiles::read(std::string(TANDREL_SOURCE_DIR) + "/assets/text/" + name);
    return std::string(b.begin(), b.end());
}

CTextContents& loadEnglish(CTextContents& t, const std::string& dir, const Bytes& bytes) {
    badfiles::write(dir + "/English.txt", bytes);
    t.setLang(LANG_ENGLISH);
    return t;
}

TEST(BadTexts, HugeAndBrokenFilesGiveWhatTheyHold) {
    BadFolder folder;
    const std::string& dir = folder.path;
    CTextContents t;
    Bytes noLf(1 << 20, 'A');
    noLf[10] = '=';
    loadEnglish(t, dir, noLf);
    EXPECT_EQ(t.getText("AAAAAAAAAA"), "StringNotFound"); // an entry needs its LF

    std::string big = "LANSEL=" + std::string(1 << 20, 'x') + "\nOP_OK=ok\n";
    loadEnglish(t, dir, Bytes(big.begin(), big.end()));
    EXPECT_EQ(t.getText("LANSEL").size(), 1u << 20);
    EXPECT_EQ(t.getText("OP_OK"), "ok");

    // All 256 byte values twice: the key runs to "=" (CR dropped, LF kept),
    // the text to the LF of the second run, the backslash eating "]".
    Bytes all;
    for (int rep = 0; rep < 2; ++rep)
        for (int v = 0; v < 256; ++v)
            all.push_back(static_cast<unsigned char>(v));
    loadEnglish(t, dir, all);
    std::string key, text;
    for (int v = 0; v < '='; ++v)
        if (v != '\r')
            key += static_cast<char>(v);
    for (int v = '=' + 1; v < 256; ++v)
        if (v != '\\' && v != ']')
            text += static_cast<char>(v);
    for (int v = 0; v < '\n'; ++v)
        text += static_cast<char>(v);
    EXPECT_TRUE(t.getText(key) == text);

    unlink((dir + "/English.txt").c_str());
    mkdir((dir + "/English.txt").c_str(), 0755);
    t.setLang(LANG_ENGLISH);
    EXPECT_EQ(t.getText(key), "StringNotFound");
}

// A change at byte p cannot touch an entry that ended before p.
TEST(BadTexts, MutationsLeaveEarlierEntriesAlone) {
    BadFolder folder;
    const std::string& dir = folder.path;
    std::string src = sourceText("English.txt");
    ASSERT_GT(src.size(), 1000u);
    Bytes good(src.begin(), src.end());
    CTextContents original;
    loadEnglish(original, dir, good);
    ASSERT_NE(original.getText("LANSEL"), "StringNotFound");
    // Where each first entry of a key ends, as the parser sees it.
    std::vector<std::pair<std::string, size_t>> ends;
    {
        std::string key;
        bool inText = false, escape = false;
        for (size_t i = 0; i < good.size(); ++i) {
            char c = static_cast<char>(good[i]);
            if (!inText) {
                if (c == '=')
                    inText = true;
                else if (c != '\r')
                    key += c;
            } else if (escape) {
                escape = false;
            } else if (c == '\\') {
                escape = true;
            } else if (c == '\n') {
                ends.push_back({key, i});
                key.clear();
                inText = false;
            }
        }
    }
    Rng rng(3101);
    for (int i = 0; i < badfiles::scaled(300) && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("mutation " + std::to_string(i));
        Bytes b = badfiles::mutate(good, rng);
        size_t p = 0;
        while (p < b.size() && p < good.size() && b[p] == good[p])
            ++p;
        CTextContents t;
        loadEnglish(t, dir, b);
        for (auto& e : ends)
            if (e.second < p) {
                EXPECT_EQ(t.getText(e.first), original.getText(e.first)) << e.first;
            }
    }
}

// ---------------------------------------------------------------- settings

CConfig& loadConfigFrom(CConfig& c, const std::string& dir, const std::string& text) {
    badfiles::write(dir + "/config.ini", Bytes(text.begin(), text.end()));
    c.loadConfig(nullptr);
    return c;
}

TEST(BadSettings, LongLinesAndJunkReadByTheRules) {
    BadFolder folder;
    const std::string& dir = folder.path;
    const std::string junk(100 * 1024, '#');
    struct Case {
        const char* name;
        std::string text;
        Lang lang;
        int volume;
        bool dirty;
    } cases[] = {
        {"100 KB value", "[OPTIONS]\nLanguage=G" + std::string(100 * 1024, 'G') + "\nVolumeSound=40\n", LANG_GERMAN, 40,
         false},
        {"100 KB line before the keys", "[OPTIONS]\n" + junk + "\nLanguage=E\nVolumeSound=7\n", LANG_ENGLISH, 7, false},
        {"100 KB of digits", "[OPTIONS]\nLanguage=E\nVolumeSound=" + std::string(100 * 1024, '9') + "\n", LANG_ENGLISH,
         100, true},
        {"100 KB of minus digits", "[OPTIONS]\nLanguage=E\nVolumeSound=-" + std::string(100 * 1024, '9') + "\n",
         LANG_ENGLISH, 0, true},
        {"100 KB section name", "[" + junk + "]\nLanguage=G\n", LANG_NONE, 80, true},
        {"100 KB with no line end", junk, LANG_NONE, 80, true},
        {"NUL bytes", std::string("[OPTIONS]\nLanguage=\0G\nVolumeSound=5\0\n", 37), LANG_NONE, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CConfig cfg;
        loadConfigFrom(cfg, dir, c.text);
        EXPECT_EQ(cfg.getLanguage(), c.lang);
        EXPECT_EQ(cfg.getVolSound(), c.volume);
        EXPECT_EQ(cfg.dirty, c.dirty);
        cfg.dirty = false; // nothing to write back here
    }
}

// Millions of short lines cost the reader no more than the file itself.
TEST(BadSettings, MillionsOfLinesReadInLittleMemory) {
    BadFolder folder;
    const std::string& dir = folder.path;
    std::string text;
    text.reserve(8u << 20);
    while (text.size() < (8u << 20))
        text += "a\n";
    text += "[OPTIONS]\nLanguage=G\nVolumeSound=12\n";
    long before = badfiles::peakMiB();
    CConfig cfg;
    loadConfigFrom(cfg, dir, text);
    EXPECT_EQ(cfg.getLanguage(), LANG_GERMAN);
    EXPECT_EQ(cfg.getVolSound(), 12);
    if (badfiles::measuresMemory()) {
        EXPECT_LT(badfiles::peakMiB() - before, 64);
    }
}

TEST(BadSettings, MutatedFilesGiveSettingsInRange) {
    BadFolder folder;
    const std::string& dir = folder.path;
    const std::string good = "[OPTIONS]\nLanguage=G\nVolumeSound=35\nShowArrows=N\nFullscreen=N";
    Bytes g(good.begin(), good.end());
    Rng rng(1107);
    for (int i = 0; i < badfiles::scaled(300) && !::testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("mutation " + std::to_string(i));
        Bytes b = badfiles::mutate(g, rng);
        std::string text(b.begin(), b.end());
        CConfig cfg;
        loadConfigFrom(cfg, dir, text);
        EXPECT_GE(cfg.getVolSound(), 0);
        EXPECT_LE(cfg.getVolSound(), 100);
        EXPECT_TRUE(cfg.getLanguage() == LANG_NONE || cfg.getLanguage() == LANG_ENGLISH ||
                    cfg.getLanguage() == LANG_GERMAN);
        // Unharmed lines still count; a lost key falls back to its default.
        if (text.find("[OPTIONS]\nLanguage=G\n") == 0) {
            EXPECT_EQ(cfg.getLanguage(), LANG_GERMAN);
        }
        // A key counts only at the start of a line (after LF or CR).
        auto lacks = [&](const std::string& key) {
            return text.find("\n" + key) == std::string::npos && text.find("\r" + key) == std::string::npos;
        };
        if (lacks("Language=")) {
            EXPECT_EQ(cfg.getLanguage(), LANG_NONE);
            EXPECT_TRUE(text.empty() || cfg.dirty);
        }
        if (lacks("ShowArrows=")) {
            EXPECT_TRUE(cfg.getArrow());
        }
        cfg.dirty = false;
    }
}

// ---------------------------------------------------------------- progress

TEST(BadProgress, SlotsComeFromTheFirstHundredBytes) {
    BadFolder folder;
    const std::string& dir = folder.path;
    struct Case {
        const char* name;
        Bytes bytes;
        bool whole;
        int solved;
    } cases[] = {
        {"empty", {}, false, 0},
        {"one S", {'S'}, false, 1},
        {"99 S", Bytes(99, 'S'), false, 99},
        {"1 MB of S", Bytes(1 << 20, 'S'), true, 100},
        {"0xFF bytes", Bytes(100, 0xFF), true, 0},
        {"lower-case s", Bytes(100, 's'), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        badfiles::write(dir + "/save.dat", c.bytes);
        CSave save;
        EXPECT_EQ(save.loadSavegames(nullptr), c.whole);
        int solved = 0;
        for (int n = 0; n < 100; ++n)
            solved += save.isSolved(n) ? 1 : 0;
        EXPECT_EQ(solved, c.solved);
        save.dirty = false;
    }
    // A folder in the file's place: nothing solved, and no crash at exit.
    unlink((dir + "/save.dat").c_str());
    mkdir((dir + "/save.dat").c_str(), 0755);
    CSave save;
    EXPECT_FALSE(save.loadSavegames(nullptr));
    EXPECT_EQ(save.howManyTotal(), 0);
}

// ---------------------------------------------------------------- whole runs

Bytes damaged(const Bytes& b, int how) {
    Bytes out = b;
    switch (how % 4) {
    case 0:
        return badfiles::truncated(b, b.size() / 3);
    case 1:
        for (size_t i = 20; i < out.size(); i += 97)
            out[i] ^= 0xA5;
        return out;
    case 2:
        badfiles::put32be(out, 16, 0x7FFFFFFF); // PNG width / WAV format length
        badfiles::put32le(out, 40, 0xFFFFFFFF); // WAV data length
        return out;
    default:
        return Bytes(b.size(), 0xFF);
    }
}

const char* kPictures[] = {"tiles.png", "doors.png", "background.png", "fonts.png", "fonts2.png",
                           "walls_32x32.png", "bigwalls_32x32.png", "cheese_32x32.png"};
const char* kSounds[] = {"click.wav", "rollover.wav", "push.wav", "walk.wav", "walkslow.wav",
                         "door.wav", "exit.wav", "yeah.wav", "sink.wav"};

// A language file of real keys whose texts hold every byte value and some
// very long lines.
std::string strangeTexts() {
    std::string out;
    std::string src = sourceText("English.txt");
    size_t at = 0;
    int n = 0;
    while (at < src.size()) {
        size_t eq = src.find('=', at), lf = src.find('\n', at);
        if (eq == std::string::npos || lf == std::string::npos)
            break;
        std::string text;
        for (int v = 0; v < 256; ++v) {
            const char c = static_cast<char>((v + n) & 0xFF);
            if (c != '\n' && c != '\\')
                text += c;
        }
        if (n % 5 == 0)
            text += std::string(5000, 'W') + "\\n\\n\\n" + std::string(3000, '\xE4');
        out += src.substr(at, eq - at) + "=" + text + "\n";
        at = lf + 1;
        ++n;
    }
    return out;
}

// Menus are walked by random clicks and keys; Q ends the run at the end.
void wanderAndQuit(GameHarness& h, uint64_t seed, int frames) {
    Rng rng(seed);
    for (int f = 0; f < frames && !h.ended; ++f) {
        if (f == frames / 2 && h.game->getState() != GS_PLAY)
            h.game->goState(GS_PLAY); // make sure the board is played too
        randomInput(rng);
        if (rng.below(40) == 0)
            ktest::setKey(K_VK_RETURN, true);
        h.frames(1);
    }
    ktest::releaseAllKeys();
    ktest::setButtons(false, false);
    if (h.ended) {
        // Only the title's quit button ends a run from within.
        EXPECT_EQ(h.game->getState(), GS_TITLE) << "the run ended by itself";
        return;
    }
    ktest::setKey(K_VK_Q, true);
    h.frames(2);
    ktest::releaseAllKeys();
    EXPECT_TRUE(h.ended);
}

TEST(BadRuns, LooseDamagedFilesAndABrokenArchive) {
    GameHarness h; // the build's files.pak and levels.dat
    Bytes pak = badfiles::read(h.dir + "/files.pak");
    ASSERT_GT(pak.size(), 1000u);
    h.writeFile("files.pak", std::string(pak.begin(), pak.begin() + pak.size() / 2)); // no archive
    int how = 0;
    for (const char* name : kPictures) {
        Bytes b = archived(name);
        Bytes d = damaged(b, how++);
        h.writeFile(name, std::string(d.begin(), d.end()));
    }
    for (const char* name : kSounds) {
        Bytes b = archived(name);
        Bytes d = damaged(b, how++);
        h.writeFile(name, std::string(d.begin(), d.end()));
    }
    h.writeFile("English.txt", std::string(1 << 20, 'E')); // no entry at all
    h.writeFile("German.txt", strangeTexts());
    h.writeFile("config.ini", "[OPTIONS]\nLanguage=\xFF\nVolumeSound=999999999999999999999\n" + std::string(100000, '['));
    h.writeFile("save.dat", std::string(37, '\0') + "S");
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.game->getState(), GS_LANGUAGE); // the language letter is unknown
    EXPECT_EQ(h.game->graphic.images.getImage(CImages::IMG_TILES)->getWidth(), 0);
    EXPECT_EQ(h.game->text.contents.getText("LANSEL"), "StringNotFound");
    wanderAndQuit(h, 77, 1500);
    h.quit();
    // The progress file was short, so it is written out whole; the volume was
    // out of range, so the settings are rewritten in the game's own form.
    std::string save = h.readFile("save.dat");
    EXPECT_EQ(save.size(), 100u);
    EXPECT_EQ(save[37], 'S');
    EXPECT_NE(h.readFile("config.ini").find("VolumeSound=100"), std::string::npos);
}

TEST(BadRuns, DamagedFilesInsideTheArchive) {
    GameHarness h(false);
    Bytes levels = builtLevels();
    h.writeFile("levels.dat", std::string(levels.begin(), levels.end()));
    // An archive of damaged pictures and sounds and strange texts; loose
    // good copies beside it are never read, since the archive holds the names.
    zipFile z = zipOpen64((h.dir + "/files.pak").c_str(), 0);
    ASSERT_NE(z, nullptr);
    auto add = [&](const std::string& name, const Bytes& b) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
        zipWriteInFileInZip(z, b.data(), static_cast<unsigned>(b.size()));
        zipCloseFileInZip(z);
    };
    int how = 1;
    for (const char* name : kPictures) {
        Bytes good = archived(name);
        add(name, damaged(good, how++));
        h.writeFile(name, std::string(good.begin(), good.end()));
    }
    for (const char* name : kSounds)
        add(name, damaged(archived(name), how++));
    std::string strange = strangeTexts();
    add("English.txt", Bytes(strange.begin(), strange.end()));
    add("config.ini", Bytes(4096, 0xFF));
    zipClose(z, nullptr);
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.game->graphic.images.getImage(CImages::IMG_TILES)->getWidth(), 0);
    EXPECT_EQ(h.game->getState(), GS_LANGUAGE);
    // Straight into play as well, with texts that hold every byte.
    h.game->config.setLanguage(LANG_ENGLISH);
    h.game->goState(GS_TITLE);
    wanderAndQuit(h, 78, 1500);
}

// Rounds of an archive whose every file (levels included) is damaged at
// random: a level file that still loads gives a run that plays and quits, one
// that does not gives no frame at all.
TEST(BadRuns, MutatedArchivesRunOrEndAtOnce) {
    Rng rng(1101);
    std::vector<std::pair<std::string, Bytes>> goods;
    for (const char* name : kPictures)
        goods.push_back({name, archived(name)});
    for (const char* name : kSounds)
        goods.push_back({name, archived(name)});
    std::string english = sourceText("English.txt");
    goods.push_back({"English.txt", Bytes(english.begin(), english.end())});
    goods.push_back({"levels.dat", builtLevels()});
    for (int round = 0; round < badfiles::scaled(2) && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        GameHarness h(false);
        zipFile z = zipOpen64((h.dir + "/files.pak").c_str(), 0);
        ASSERT_NE(z, nullptr);
        for (auto& g : goods) {
            Bytes b = rng.below(4) ? badfiles::mutate(g.second, rng) : g.second;
            zip_fileinfo info{};
            zipOpenNewFileInZip64(z, g.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
            zipWriteInFileInZip(z, b.data(), static_cast<unsigned>(b.size()));
            zipCloseFileInZip(z);
        }
        zipClose(z, nullptr);
        h.writeFile("config.ini", "[OPTIONS]\nLanguage=E\n");
        if (!h.start()) {
            EXPECT_EQ(h.game->allLevels.nr_of_lvs(), 0);
            continue;
        }
        wanderAndQuit(h, 80 + round, 400);
    }
}

// Named pipes and devices where files belong: nothing blocks on them (an
// alarm ends the test if anything does); they read as missing files.
TEST(BadRuns, PipesAndDevicesInPlaceOfFiles) {
    alarm(60);
    {
        GameHarness h(false);
        Bytes levels = builtLevels();
        h.writeFile("levels.dat", std::string(levels.begin(), levels.end()));
        for (const char* name : {"files.pak", "config.ini", "save.dat", "English.txt", "tiles.png", "click.wav"})
            ASSERT_EQ(mkfifo((h.dir + "/" + name).c_str(), 0644), 0) << name;
        ASSERT_EQ(symlink("/dev/zero", (h.dir + "/fonts.png").c_str()), 0);
        ASSERT_EQ(symlink("/dev/urandom", (h.dir + "/push.wav").c_str()), 0);
        ASSERT_TRUE(h.start());
        EXPECT_EQ(h.game->getState(), GS_LANGUAGE); // no settings were read
        EXPECT_EQ(h.game->text.contents.getText("LANSEL"), "StringNotFound");
        h.game->save.dirty = false; // leave the pipes in place
        h.game->config.dirty = false;
        wanderAndQuit(h, 81, 200);
    }
    {
        GameHarness h(false);
        ASSERT_EQ(mkfifo((h.dir + "/levels.dat").c_str(), 0644), 0);
        EXPECT_FALSE(h.start());
        EXPECT_EQ(h.game->allLevels.nr_of_lvs(), 0);
    }
    alarm(0);
}

// The real pictures with texts that hold every byte value and very long
// lines: each screen draws them with the fonts as they are.
TEST(BadRuns, StrangeTextsWithTheRealFonts) {
    GameHarness h(false);
    for (const char* name : kPictures) {
        const Bytes b = archived(name);
        h.writeFile(name, std::string(b.begin(), b.end()));
    }
    h.copyIn(built::path("levels.dat"), "levels.dat");
    h.writeFile("English.txt", strangeTexts());
    h.writeFile("German.txt", strangeTexts());
    h.writeFile("config.ini", "[OPTIONS]\nLanguage=G\n");
    ASSERT_TRUE(h.start());
    ASSERT_GT(h.game->graphic.images.getImage(CImages::IMG_FONTS)->getWidth(), 0);
    EXPECT_NE(h.game->text.contents.getText("LANSEL"), "StringNotFound");
    for (GameState s : {GS_LANGUAGE, GS_TITLE, GS_GROUPCHOICE, GS_LEVELGRID, GS_INSTRUCTIONS, GS_CREDITS,
                        GS_OPTIONS, GS_CLEARPROGRESS, GS_PLAY}) {
        h.game->goState(s);
        h.frames(3);
    }
    wanderAndQuit(h, 82, 600);
}

// Pictures that decode but are far smaller, wider or taller than the game
// reads from them: every blit keeps inside the picture it has.
TEST(BadRuns, PicturesOfTheWrongSize) {
    GameHarness h(false);
    Bytes levels = builtLevels();
    h.writeFile("levels.dat", std::string(levels.begin(), levels.end()));
    h.writeFile("English.txt", sourceText("English.txt"));
    h.writeFile("config.ini", "[OPTIONS]\nLanguage=E\n");
    const int sizes[][2] = {{1, 1}, {3000, 1}, {1, 2000}, {33, 33}, {5, 700}, {641, 2}, {2, 2}, {31, 31}};
    int k = 0;
    for (const char* name : kPictures) {
        const int w = sizes[k][0], hgt = sizes[k][1];
        std::vector<fixtures::Rgba> px(static_cast<size_t>(w) * hgt, fixtures::Rgba{200, 100, 50, 255});
        ASSERT_TRUE(fixtures::writePng(h.dir + "/" + name, w, hgt, px));
        ++k;
    }
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.game->graphic.images.getImage(CImages::IMG_DOORS)->getWidth(), 3000);
    EXPECT_EQ(h.game->getState(), GS_TITLE);
    wanderAndQuit(h, 79, 1200);
}

} // namespace
