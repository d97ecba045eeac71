#pragma once

// Font of a text: 0 the large font ("fonts.png"), 1 the small font ("fonts2.png").
enum FontType {
    FONT_LARGE = 0,
    FONT_SMALL = 1,
};

class CText {
public:
};
