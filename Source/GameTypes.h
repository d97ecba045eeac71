#pragma once
// Small enumerations shared by many classes of the game.

enum GameState {
    GS_NONE = 0,
    GS_PLAY = 1,
    GS_TITLE = 2,
    GS_LANGUAGE = 3,
    GS_GROUPCHOICE = 4,
    GS_LEVELGRID = 5,
    GS_INSTRUCTIONS = 6,
    GS_CREDITS = 7,
    GS_OPTIONS = 8,
    GS_CLEARPROGRESS = 9,
};

enum MenuState {
    MS_CLOSED = 0,
    MS_TITLE = 1,
    MS_LANGUAGE = 2,
    MS_GROUPCHOICE = 3,
    MS_LEVELGRID = 4,
    MS_INSTRUCTIONS = 5,
    MS_CREDITS = 6,
    MS_OPTIONS = 7,
    MS_INGAME = 8,
    MS_CLEARPROGRESS = 9,
    MS_SOLVED = 10,
};

// What a menu button does; carried out by CGame::processButtonAction.
enum ButtonAction {
    BA_NONE = 0,
    BA_PLAY = 1,            // to the group choice
    BA_GROUPCHOICE = 2,     // back to the group choice
    BA_OPTIONS = 3,
    BA_INSTRUCTIONS = 4,
    BA_FULLSCREEN = 5,
    BA_QUIT = 6,
    BA_PLAYLEVEL = 7,
    BA_TITLE = 8,
    BA_NEXTUNSOLVED = 9,
    BA_OPTIONS_OK = 10,
    BA_OPTIONS_DEFAULT = 11,
    BA_OPTIONS_CANCEL = 12,
    BA_CLEARQUESTION = 13,
    BA_CLEAR_YES = 14,
    BA_CLEAR_NO = 15,
    BA_KIDS = 16,
    BA_PUZZLES = 17,
    BA_RESUME = 18,
    BA_UNDO = 19,
    BA_RESTART = 20,
    BA_EXITLEVEL = 21,
    BA_GERMAN = 22,
    BA_ENGLISH = 23,
    BA_MUSICSLIDER = 24,
    BA_SOUNDSLIDER = 25,
    BA_ARROWS = 26,
    BA_GUIDE_NEXT = 27,
    BA_GUIDE_PREV = 28,
    BA_CREDITS = 29,
    BA_LINK_MAIN = 30,
    BA_LINK_PARTNER1 = 31,
    BA_LINK_PARTNER2 = 32,
    BA_LINK_HINTS = 33,
};

// The game's key set over the engine's physical keys (see CInput).
enum InputKey {
    IK_LEFT = 0,
    IK_RIGHT = 1,
    IK_UP = 2,
    IK_DOWN = 3,
    IK_ACTION = 4,
    IK_RESTART = 5,
    IK_X = 6,
    IK_PAGEUP = 7,
    IK_PAGEDOWN = 8,
    IK_BACK = 9,
    IK_UNDO = 10,
    IK_INGAMEMENU = 11,
    IK_NEXTBUTTON = 12,
    IK_PREVBUTTON = 13,
    IK_PRESSBUTTON = 14,
    IK_NONE = 15,
};

enum Lang {
    LANG_NONE = 0,
    LANG_ENGLISH = 1,
    LANG_GERMAN = 2,
};

// Player moves, pushes and the sliding block.
enum PlayerState {
    PS_IDLE = 0,
    PS_UP = 1,
    PS_DOWN = 2,
    PS_LEFT = 3,
    PS_RIGHT = 4,
    PS_SINKING = 5,
    PS_EXIT = 6,
    PS_DOOR_UP = 7,
    PS_DOOR_DOWN = 8,
    PS_DOOR_LEFT = 9,
    PS_DOOR_RIGHT = 10,
    PS_MOUSE_LEFT = 11,
    PS_MOUSE_RIGHT = 12,
    PS_MOUSE_DOWN = 13,
    PS_MOUSE_UP = 14,
};
