// The language file and the texts drawn from it: the keys of the input's
// first lines are looked up, drawn and measured, in turn in either font.
#include "FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("English.txt", data, size);
    CText& text = fuzz::game()->text;
    fuzz::Allowance allowance(2 * size + fuzz::kSlack);
    text.contents.setLang(LANG_ENGLISH);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t line = 0;
    for (int drawn = 0; drawn < 24 && line < bytes.size(); ++drawn) {
        size_t end = bytes.find('\n', line);
        if (end == std::string::npos)
            end = bytes.size();
        std::string key = bytes.substr(line, bytes.find('=', line) < end ? bytes.find('=', line) - line : 0);
        key.erase(std::remove(key.begin(), key.end(), '\r'), key.end());
        line = end + 1;
        const FontType font = drawn & 1 ? FONT_SMALL : FONT_LARGE;
        short w = 0, h = 0;
        text.textsize(key, font, w, h, 2);
        text.setTextParams(drawn & 2, 1, 0.5f, 0.25f);
        text.blitText(static_cast<short>(620 - w), 10, key, font, -3, 0.7f, false);
        text.blitTextSpecial(20, 400, key, 1, drawn, font, 0, 1, false);
    }
    text.setTextParamsDefault();
    return 0;
}
