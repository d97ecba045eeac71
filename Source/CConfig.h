#pragma once
// The player's settings (language, sound volume, hint arrows, full screen),
// kept in "config.ini". The options screen edits the "_New" copies, which are
// committed or dropped as a whole.
#include <string>

#include "GameTypes.h"

class CGame;

class CConfig {
public:
    CConfig();
    ~CConfig(); // writes "config.ini" when a setting changed

    // Reads "config.ini" and applies the sound volume.
    void loadConfig(CGame* game);
    void saveConfig();
    void changeFullscreen(CGame* game);

    Lang getLanguage();
    Lang getLanguage_New();
    int getVolSound();
    int getVolSound_New();
    int getVolMusic();
    int getVolMusic_New();
    bool getArrow();
    bool getArrow_New();
    bool getFullscreen();

    bool setLanguage(Lang lang);
    bool setLanguage_New(Lang lang);
    void setVolSound_New(int volume); // heard at once
    void setVolMusic_New(int volume);
    void setArrow_New(bool on);
    void setToDefault();
    void useNewValues();
    void useOldValues();

    // The text "config.ini" holds for the committed values.
    std::string fileText();

    bool dirty;
    bool fullscreen;
    CGame* game;
    Lang language;
    Lang language_New;
    int volMusic;
    int volMusic_New;
    int volSound;
    int volSound_New;
    int defaultVolSound;
    bool showArrows;
    bool showArrows_New;

private:
    void applyVolume(int volume);
};
