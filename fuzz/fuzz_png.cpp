// Pictures: decoding a PNG and drawing it plainly, turned and stretched.
#include <zlib.h>

#include <vector>

#include "FuzzCommon.h"
#include "KGraphic.h"
#include "KPTK.h"

namespace {

// Every chunk's check sum made right, so that a changed field reaches the
// decoder instead of failing the check (the unit tests cover wrong sums).
std::vector<uint8_t> withSums(const uint8_t* data, size_t size) {
    std::vector<uint8_t> b(data, data + size);
    for (size_t at = 8; at + 12 <= b.size();) {
        const uint32_t len = uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
        if (len > b.size() - at - 12)
            break;
        const uint32_t crc = static_cast<uint32_t>(crc32(0, &b[at + 4], 4 + len));
        for (int i = 0; i < 4; ++i)
            b[at + 8 + len + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + len;
    }
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> fixed = withSums(data, size);
    std::string path = fuzz::put("p.png", fixed.data(), fixed.size());
    fuzz::window();
    static KGraphic* pic = KPTK::createKGraphic();
    bool alpha = size & 1;
    pic->setColorKey(alpha, 255, 0, 255);
    pic->loadPicture(path.c_str(), true, alpha, false, 0, nullptr);
    // Small pieces, some past the picture's and the screen's edges.
    pic->blitRect(0, 0, 48, 40, -20, 460, false, false);
    pic->blitAlphaRect(3, 5, 40, 37, 610, 450, true, false);
    pic->setBlitColor(0.5f, 1, 0.25f, 0.75f);
    pic->blitAlphaRectFx(0, 0, 32, 32, 100, 100, 33, 1.5f, 0.8f, false, true, 2, -3);
    pic->stretchAlphaRect(0, 0, 64, 48, -10, 20, 90, 100, 0.9f, -15, true, true, 0, 0);
    pic->setBlitColor(1, 1, 1, 1);
    pic->freePicture();
    return 0;
}
