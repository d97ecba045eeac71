#pragma once
// Keyboard and mouse state, filled while the window processes events.

// Physical key indices (a key, not a character).
enum EKeyboardLayout {
    K_VK_LEFT = 0,
    K_VK_UP = 1,
    K_VK_DOWN = 2,
    K_VK_RIGHT = 3,
    K_VK_SPACE = 4,
    K_VK_L_SHIFT = 5,
    K_VK_R_SHIFT = 6,
    K_VK_RETURN = 7,
    K_VK_R_CONTROL = 8,
    K_VK_L_CONTROL = 9,
    K_VK_F1 = 10,
    K_VK_F2 = 11,
    K_VK_F3 = 12,
    K_VK_F4 = 13,
    K_VK_F5 = 14,
    K_VK_F6 = 15,
    K_VK_F7 = 16,
    K_VK_F8 = 17,
    K_VK_F9 = 18,
    K_VK_F10 = 19,
    K_VK_F11 = 20,
    K_VK_F12 = 21,
    K_VK_BACK = 22,
    K_VK_TAB = 23,
    K_VK_ESCAPE = 24,
    K_VK_A = 25, // A to Z are 25 to 50 in alphabetical order
    K_VK_Q = 41,
    K_VK_R = 42,
    K_VK_U = 45,
    K_VK_X = 48,
    K_VK_Z = 50,
    K_VK_0 = 51, // 0 to 9 are 51 to 60
    K_VK_DEL = 61,
    K_VK_PRIOR = 98, // Page Up
    K_VK_NEXT = 99,  // Page Down
    K_VK_END = 100,
    K_VK_HOME = 101,
    K_VK_ERROR = 255,
};

class KInput {
public:
    static short getMouseX(); // game coordinates, not clamped
    static short getMouseY(); // negative above the game area (title bar)
    static bool getLeftButtonState();
    static bool getRightButtonState();
    static bool isPressed(EKeyboardLayout index); // false outside 0..255
    static bool isPressed(int index) { return isPressed(static_cast<EKeyboardLayout>(index)); }
    static void mousePointerTo(long x, long y);
    static void hidePointer();
    static void showPointer();
};
