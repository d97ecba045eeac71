/*
 * Loads the settings into the committed fields and writes them back from the destructor if dirty
 * is set. An options edit goes through the _New setters; then useNewValues copies what differs and
 * marks it for saving, or useOldValues restores the copies from the committed values. loadConfig
 * leaves the _New copies alone, so useOldValues has to run between loading and editing, or
 * useNewValues would commit the constructor's defaults. Volume reaches the sound object through
 * applyVolume, which does nothing until loadConfig has stored the game pointer.
 */
#include "CConfig.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "CGame.h"
#include "CSafeFile.h"
#include "KIniReader.h"
#include "KMiscTools.h"
#include "KWindow.h"

namespace {

int clampVolume(int v) { return v < 0 ? 0 : (v > 100 ? 100 : v); }

// Decimal digits; the text object is gone by the time the file is written.
std::string digits(int n) {
    std::string out;
    // The loop body runs before the test so that 0 gives "0" and not an empty string. 80 puts down
    // '0', then '8' in front of it. n must not be negative, which clampVolume ensures in fileText.
    do {
        out.insert(out.begin(), static_cast<char>('0' + n % 10));
        n /= 10;
    } while (n > 0);
    return out;
}

} // namespace

CConfig::CConfig()
    : dirty(false), fullscreen(false), game(nullptr), language(LANG_NONE), language_New(LANG_NONE), volMusic(100),
      volMusic_New(100), volSound(80), volSound_New(80), defaultVolSound(80), showArrows(true),
      showArrows_New(true) {}

CConfig::~CConfig() {
    if (dirty)
        saveConfig();
}

void CConfig::applyVolume(int volume) {
    if (game)
        game->sound.setVolume(volume);
}

void CConfig::loadConfig(CGame* g) {
    game = g;
    int volume = defaultVolSound;
    Lang lang = LANG_NONE;
    bool arrows = true;
    bool changed = false;
    bool full = false;

    KIniReader* ini = new KIniReader();
    std::string path = KMiscTools::makeFilePath("config.ini");
    // If setIni fails, the defaults above stand and dirty ends up false, so no file is written
    // unless a setting changes later.
    if (ini->setIni(path.c_str())) {
        char buf[2];
        if (ini->getString("OPTIONS", "Language", buf, 2)) {
            // The first letter decides. Any other letter leaves LANG_NONE, which fileText writes
            // as E.
            if (buf[0] == 'E')
                lang = LANG_ENGLISH;
            else if (buf[0] == 'G')
                lang = LANG_GERMAN;
        } else {
            changed = true; // rewritten in full at the end of the run
        }

        long v = ini->getValue("OPTIONS", "VolumeSound", defaultVolSound);
        // An out-of-range volume is pulled to the nearer end, 250 to 100 or -5 to 0, and the
        // corrected value is marked for saving.
        if (v < 0 || v > 100) {
            changed = true;
            v = v < 0 ? 0 : 100;
        }
        volume = static_cast<int>(v);

        ini->getString("OPTIONS", "ShowArrows", buf, 2);
        arrows = buf[0] != 'N';
        ini->getString("OPTIONS", "Fullscreen", buf, 2);
        full = buf[0] == 'Y';
    }
    delete ini;

    volSound = volume;
    language = lang;
    applyVolume(volSound);
    showArrows = arrows;
    dirty = changed;
    fullscreen = full;
}

std::string CConfig::fileText() {
    std::string text = "[OPTIONS]\nLanguage=";
    text += language == LANG_GERMAN ? "G" : "E";
    text += "\nVolumeSound=";
    text += digits(clampVolume(volSound));
    text += "\nShowArrows=";
    text += showArrows ? "Y" : "N";
    text += "\nFullscreen=";
    text += fullscreen ? "Y" : "N";
    return text;
}

void CConfig::saveConfig() {
    // The old file stays; the player is told that this run's settings are lost.
    std::string path = KMiscTools::makeFilePath("config.ini");
    if (!CSafeFile::replace(path, fileText()))
        std::fprintf(stderr, "tandrel: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
}

void CConfig::changeFullscreen(CGame* g) {
    // Full screen has no _New copy: the flip is committed at once and useOldValues does not undo
    // it. Without a window the flags still change.
    dirty = true;
    fullscreen = !fullscreen;
    CGameWindow& w = g->graphic.gameWindow;
    if (w.window)
        w.window->toggleFullScreen(fullscreen);
    w.fullscreen = fullscreen;
}

Lang CConfig::getLanguage() { return language; }
Lang CConfig::getLanguage_New() { return language_New; }
int CConfig::getVolSound() { return volSound; }
int CConfig::getVolSound_New() { return volSound_New; }
int CConfig::getVolMusic() { return volMusic; }
int CConfig::getVolMusic_New() { return volMusic_New; }
bool CConfig::getArrow() { return showArrows; }
bool CConfig::getArrow_New() { return showArrows_New; }
bool CConfig::getFullscreen() { return fullscreen; }

bool CConfig::setLanguage(Lang lang) {
    if (lang == language)
        return false;
    language = lang;
    dirty = true;
    return true;
}

bool CConfig::setLanguage_New(Lang lang) {
    bool differs = lang != language_New;
    language_New = lang;
    return differs;
}

void CConfig::setVolSound_New(int volume) {
    volSound_New = clampVolume(volume);
    // The sound object now runs ahead of volSound, which is why useOldValues has to apply the old
    // volume again and useNewValues need not apply anything.
    applyVolume(volSound_New);
}

void CConfig::setVolMusic_New(int volume) { volMusic_New = clampVolume(volume); }

void CConfig::setArrow_New(bool on) { showArrows_New = on; }

void CConfig::setToDefault() {
    setVolSound_New(80);
    setArrow_New(true);
    setLanguage_New(LANG_ENGLISH);
}

void CConfig::useNewValues() {
    bool changed = false;
    if (volSound_New != volSound) {
        volSound = volSound_New;
        changed = true;
    }
    if (showArrows_New != showArrows) {
        showArrows = showArrows_New;
        changed = true;
    }
    if (language_New != language) {
        language = language_New;
        changed = true;
    }
    // An earlier unsaved change, such as a full screen switch, must survive a commit that changes
    // nothing.
    dirty = dirty || changed;
}

void CConfig::useOldValues() {
    volSound_New = volSound;
    applyVolume(volSound);
    showArrows_New = showArrows;
    language_New = language;
}
