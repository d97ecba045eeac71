#pragma once
// A whole game on a temporary data folder for the menu tests: fixture language
// files, forty blank levels, long silent samples (so that a played sample is
// still playing when the test looks), and helpers to read recorded drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CGame.h"
#include "EngineFixtures.h"
#include "KInput.h"
#include "KSound.h"
#include "KTest.h"
#include "Recording.h"
#include "TempFolder.h"

namespace fx {

using testfs::readFile;
using testfs::writeFile;

// Mono 8-bit PCM silence at 8000 Hz.
inline std::string silentWav(int seconds) {
    return fixtures::wavFile(8000, 8, std::string(8000u * static_cast<unsigned>(seconds), static_cast<char>(0x80)));
}

// Every key the menus draw, with short texts. Widths in the small font follow
// from its glyph table: "ab" measures 17 by 21.
inline std::map<std::string, std::string> englishTexts() {
    const char* keys[] = {"BKIDS", "BPUZZLES", "BNXTONE", "BUT_KESTROVA", "BUT_DUNMARRA", "CLEAR", "CLRYES", "CLRNO",
                          "ENG2", "GER2", "ENGL", "GERM", "GOBACK", "IG_BACK", "IG_EXIT", "IG_REST", "IG_UNDO",
                          "INFOBUT", "OP_CANC", "OP_DEFAU", "OP_OK", "VBCREDITS", "VBLEFT", "VBRIGHT", "CLRASK",
                          "DIFF", "KIDSLV", "PUZZLV", "TOOL_ESC", "SOLV_1ST", "SOLV_1", "SOLV_2", "SOLV_3",
                          "SOLV_4", "SOLV_STG", "SOLV_ALL", "SOLV_ALREADY", "LANSEL", "LVKID", "LVPUZ", "LVSELECT",
                          "OP_1", "OP_LANG", "OP_VOLS", "FACT1", "FACT2", "FACT3", "CTRL1", "CTRL2", "INFOTXT",
                          "CREDITS1", "CREDITS2", "CREDITS3", "CREDITS4", "CREDITS5", "CREDITS6", "CREDITS7",
                          "CREDITS8", "CREDITS9", "CREDITS_K", "CREDITS_D", "CREDITS_W", "SOLVED1", "SOLVED2",
                          "SOLVED3", "SOLVEDH", "SOLV_OF", "SOLVALL1", "SOLVALL2", "TOOL_UNDO"};
    std::map<std::string, std::string> t;
    for (const char* k : keys) t[k] = "Text";
    for (int p = 1; p <= 5; ++p)
        for (int l = 1; l <= 3; ++l) t["VB" + std::to_string(p) + "." + std::to_string(l)] = "Page";
    t["HELP"] = "ab";
    t["LEVEL"] = "eeeeeeeeee"; // 100 px in the large font
    t["OP_ARROWYES"] = "eeeee";  // 50 px in the large font
    t["OP_ARROWNO"] = "ee";
    return t;
}

inline std::string languageFile(const std::map<std::string, std::string>& texts) {
    std::string s;
    for (const auto& kv : texts) s += kv.first + "=" + kv.second + "\n";
    return s;
}

inline int count(const std::vector<ktest::DrawCall>& calls, const std::string& picture) {
    int n = 0;
    for (const auto& c : calls)
        if (c.name == picture) ++n;
    return n;
}

} // namespace fx

class MenuTest : public ::testing::Test {
protected:
    CGame* game = nullptr;
    TempFolder folder{"tandrel_menus"};
    const std::string& dir = folder.path;
    std::map<std::string, std::string> english = fx::englishTexts();
    std::map<std::string, std::string> german = fx::englishTexts();

    // Tests that need other files write them before calling startGame.
    void SetUp() override {
        ktest::setHeadless(true);
        ktest::resetEngine();
        ktest::setDataFolder(dir);
        std::string levels(1, static_cast<char>(40));
        levels += std::string(40 * 906, '\0');
        fx::writeFile(dir + "/levels.dat", levels);
        const std::string wav = fx::silentWav(20);
        for (const char* s : {"click.wav", "rollover.wav", "yeah.wav"}) fx::writeFile(dir + "/" + s, wav);
        german["HELP"] = "abab";
    }

    void TearDown() override {
        ktest::stopRecording();
        ktest::clearRecording();
        delete game;
        game = nullptr;
    }

    void startGame(const std::string& config = "[OPTIONS]\nLanguage=E\nVolumeSound=80\nShowArrows=Y\nFullscreen=N") {
        fx::writeFile(dir + "/English.txt", fx::languageFile(english));
        fx::writeFile(dir + "/German.txt", fx::languageFile(german));
        if (!config.empty()) fx::writeFile(dir + "/config.ini", config);
        game = new CGame();
        game->init((dir + "/levels.dat").c_str());
    }

    // Starts the game with no key, button or sound left over from the start.
    void startIdle() {
        startGame();
        clearInput();
        stopSounds();
    }

    // Sounds are long silence: a played sample stays playing until stopped.
    bool played(int sound) {
        KSound* s = game->sound.samples[sound];
        return s && s->isPlaying();
    }
    void stopSounds() {
        for (KSound* s : game->sound.samples)
            if (s) s->stopSample();
    }

    // Puts the pointer somewhere and forgets every held key and button, so the
    // next query of each sees a fresh press.
    void pointer(int x, int y) { ktest::setMouse(x, y); }
    void clearInput() {
        ktest::releaseAllKeys();
        ktest::setButtons(false, false);
        for (int k = 0; k <= 15; ++k) game->input.keyPressed(static_cast<InputKey>(k), true);
        game->input.mouseClick();
        game->input.mouseRightClick();
    }

    std::vector<ktest::DrawCall> record(const std::function<void()>& draw) {
        std::vector<ktest::DrawCall> calls = rec::recordCalls(draw);
        ktest::clearRecording();
        return calls;
    }

    CButton* button(const std::string& key) { return game->menu.buttonList.getButton(key); }
    std::vector<CButton*>& buttons() { return game->menu.buttonList.buttons; }
};

namespace fx {

// Calls on one picture, in order.
inline std::vector<ktest::DrawCall> on(const std::vector<ktest::DrawCall>& calls, const std::string& picture) {
    return rec::callsOn(calls, picture);
}

// Whether some blit of the picture has its top-left corner at (x, y).
inline bool drawnAt(const std::vector<ktest::DrawCall>& calls, const std::string& picture, int x, int y) {
    for (const auto& c : calls)
        if (c.name == picture && c.op != ktest::Op::DrawRect && static_cast<int>(c.dx1) == x &&
            static_cast<int>(c.dy1) == y)
            return true;
    return false;
}

// Whether some blit of "tiles.png" copies the source rectangle to (x, y).
inline bool tileAt(const std::vector<ktest::DrawCall>& calls, int sx1, int sy1, int sx2, int sy2, int x, int y) {
    for (const auto& c : calls)
        if (c.name == "tiles.png" && c.op != ktest::Op::DrawRect && c.sx1 == sx1 && c.sy1 == sy1 && c.sx2 == sx2 &&
            c.sy2 == sy2 && static_cast<int>(c.dx1) == x && static_cast<int>(c.dy1) == y)
            return true;
    return false;
}

} // namespace fx
