#pragma once
// The guide's panel on the group choice: five pages of speech with paging
// links, the portrait and the progress window.

class CButtonList;
class CMenu;

class CVirtualBrindle {
public:
    CVirtualBrindle();
    ~CVirtualBrindle();

    // Turns one page back (true) or forward (false) and shows the matching
    // links of the list.
    void nextMsg(CButtonList* list, bool back);
    void drawBrindle(CMenu* menu);
    void drawAvatar(CMenu* menu, short x, short y);
    void drawSpeech(CMenu* menu, short pageUnused, short x, short y);
    void drawSolved(CMenu* menu, short x1, short y1, short x2, short y2);

    int page;
    int pageCount;
};
