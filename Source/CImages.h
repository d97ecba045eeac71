#pragma once
// The eight pictures that all drawing uses, created and loaded once.
class KGraphic;

class CImages {
public:
    enum ImageName {
        IMG_TILES = 0,    // "tiles.png": tile and sprite frames, pointer, buttons, medal
        IMG_DOORS = 1,    // "doors.png"
        IMG_BACKGROUND = 2, // "background.png"
        IMG_FONTS = 3,    // "fonts.png", the large font
        IMG_FONTS2 = 4,   // "fonts2.png", the small font
        IMG_WALLS = 5,    // "walls_32x32.png", opaque
        IMG_BIGWALLS = 6, // "bigwalls_32x32.png", opaque
        IMG_CHEESE = 7,   // "cheese_32x32.png"
        // Short names for the same pictures.
        TILES = IMG_TILES,
        DOORS = IMG_DOORS,
        BACKGROUND = IMG_BACKGROUND,
        FONTS = IMG_FONTS,
        FONTS2 = IMG_FONTS2,
        WALLS = IMG_WALLS,
        BIGWALLS = IMG_BIGWALLS,
        CHEESE = IMG_CHEESE,
    };
    static const int IMAGE_COUNT = 8;

    CImages();
    ~CImages();

    void loadImages();
    void releaseImages();
    KGraphic* getImage(ImageName name);

    KGraphic* pictures[IMAGE_COUNT];

private:
    CImages(const CImages&) = delete;
    CImages& operator=(const CImages&) = delete;
};
