/*
 * Creates and loads the shared pictures and hands them out by name. The file list follows the
 * order of ImageName, so both must change together.
 */
#include "CImages.h"

#include "KGraphic.h"
#include "KMiscTools.h"
#include "KPTK.h"

namespace {

const char* const kFiles[CImages::IMAGE_COUNT] = {
    "tiles.png", "doors.png", "background.png", "fonts.png",
    "fonts2.png", "walls_32x32.png", "bigwalls_32x32.png", "cheese_32x32.png",
};

bool isWallSheet(int i) { return i == CImages::IMG_WALLS || i == CImages::IMG_BIGWALLS; }

} // namespace

CImages::CImages() {
    // loadImages and releaseImages tell by null that a picture has not been created yet.
    for (KGraphic*& p : pictures)
        p = nullptr;
}

CImages::~CImages() { releaseImages(); }

void CImages::loadImages() {
    releaseImages();
    for (int i = 0; i < IMAGE_COUNT; ++i) {
        // The picture objects live for the whole run; a second load reuses them.
        if (!pictures[i])
            pictures[i] = KPTK::createKGraphic();
        // Makes pure magenta transparent; it is set before loading, when the key is applied.
        if (!isWallSheet(i))
            pictures[i]->setColorKey(true, 255, 0, 255);
        pictures[i]->loadPicture(KMiscTools::makeFilePath(kFiles[i]), true, !isWallSheet(i), false, 0, nullptr);
    }
}

void CImages::releaseImages() {
    for (KGraphic* p : pictures)
        if (p)
            p->freePicture();
}

KGraphic* CImages::getImage(ImageName name) {
    if (name < 0 || name >= IMAGE_COUNT)
        return nullptr;
    // Still null before loadImages, so callers have to test the result.
    return pictures[name];
}
