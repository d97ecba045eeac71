// The shipped language files: every key the game asks for, only bytes the
// fonts can draw, and every text within its place on the 640 by 480 screen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CText.h"

namespace {

std::string readFile(const std::string& name) {
    std::ifstream in(std::string(TANDREL_SOURCE_DIR) + "/assets/text/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where a text is drawn: its font and how many lines of what width fit there.
struct Place {
    const char* key;
    FontType font;
    int maxLines;
    int maxWidth;
};

// Widths follow from each text's position and its neighbours: button sizes
// less a margin, window edges, the next text or button below.
const Place places[] = {
    // Framed buttons and option entries (large font, one line).
    {"BKIDS", FONT_LARGE, 1, 194}, {"BPUZZLES", FONT_LARGE, 1, 194}, {"BNXTONE", FONT_LARGE, 1, 104},
    {"CLEAR", FONT_LARGE, 1, 174}, {"CLRYES", FONT_LARGE, 1, 134}, {"CLRNO", FONT_LARGE, 1, 134},
    {"ENG2", FONT_LARGE, 1, 194}, {"GER2", FONT_LARGE, 1, 194}, {"ENGL", FONT_LARGE, 1, 145},
    {"GERM", FONT_LARGE, 1, 145}, {"GOBACK", FONT_LARGE, 1, 104}, {"IG_BACK", FONT_LARGE, 1, 214},
    {"IG_EXIT", FONT_LARGE, 1, 214}, {"IG_REST", FONT_LARGE, 1, 214}, {"IG_UNDO", FONT_LARGE, 1, 214},
    {"INFOBUT", FONT_LARGE, 1, 192}, {"OP_ARROWYES", FONT_LARGE, 1, 240}, {"OP_ARROWNO", FONT_LARGE, 1, 240},
    {"OP_CANC", FONT_LARGE, 1, 164}, {"OP_DEFAU", FONT_LARGE, 1, 164}, {"OP_OK", FONT_LARGE, 1, 164},
    {"LEVEL", FONT_LARGE, 1, 24}, {"TOOL_ESC", FONT_LARGE, 1, 250}, {"TOOL_UNDO", FONT_LARGE, 1, 250},
    {"MOVES", FONT_LARGE, 1, 200},
    // Flat links (small font).
    {"BUT_KESTROVA", FONT_SMALL, 1, 270}, {"BUT_DUNMARRA", FONT_SMALL, 1, 380}, {"HELP", FONT_SMALL, 1, 150},
    {"INFOBUT", FONT_SMALL, 1, 192}, {"VBCREDITS", FONT_SMALL, 1, 280}, {"VBLEFT", FONT_SMALL, 1, 21},
    {"VBRIGHT", FONT_SMALL, 1, 21},
    // Menu windows and the level-solved dialog.
    {"CLRASK", FONT_SMALL, 3, 395}, {"DIFF", FONT_SMALL, 1, 325}, {"KIDSLV", FONT_SMALL, 2, 325},
    {"PUZZLV", FONT_SMALL, 2, 325}, {"SOLV_1ST", FONT_SMALL, 4, 325}, {"SOLV_1", FONT_SMALL, 4, 325},
    {"SOLV_2", FONT_SMALL, 4, 325}, {"SOLV_3", FONT_SMALL, 4, 325}, {"SOLV_4", FONT_SMALL, 4, 325},
    {"SOLV_STG", FONT_SMALL, 4, 325}, {"SOLV_ALL", FONT_SMALL, 2, 325}, {"SOLV_ALREADY", FONT_SMALL, 4, 325},
    // Screens.
    {"LANSEL", FONT_SMALL, 4, 282}, {"LVKID", FONT_SMALL, 1, 435}, {"LVPUZ", FONT_SMALL, 1, 435},
    {"LVSELECT", FONT_SMALL, 2, 435}, {"OP_1", FONT_SMALL, 1, 215}, {"OP_LANG", FONT_LARGE, 1, 430},
    {"OP_VOLS", FONT_LARGE, 1, 380}, {"FACT1", FONT_SMALL, 4, 590}, {"FACT2", FONT_SMALL, 3, 590},
    {"FACT3", FONT_SMALL, 4, 590}, {"CTRL1", FONT_SMALL, 3, 350}, {"CTRL2", FONT_SMALL, 3, 235},
    {"INFOTXT", FONT_SMALL, 2, 590},
    // Credits: small-font labels, large-font entries beside and below them.
    {"CREDITS1", FONT_SMALL, 1, 230}, {"CREDITS2", FONT_LARGE, 1, 365}, {"CREDITS3", FONT_SMALL, 1, 145},
    {"CREDITS4", FONT_LARGE, 1, 455}, {"CREDITS_K", FONT_SMALL, 3, 595}, {"CREDITS5", FONT_SMALL, 1, 220},
    {"CREDITS6", FONT_LARGE, 1, 375}, {"CREDITS_W", FONT_SMALL, 2, 595}, {"CREDITS7", FONT_SMALL, 1, 595},
    {"CREDITS8", FONT_LARGE, 3, 290}, {"CREDITS9", FONT_LARGE, 3, 300}, {"CREDITS_D", FONT_SMALL, 3, 595},
    // The guide's progress window and speech lines; the third line of page 1
    // and of page 5 ends before the link that stands on it.
    {"SOLVED1", FONT_SMALL, 1, 150}, {"SOLVED2", FONT_SMALL, 1, 150}, {"SOLVED3", FONT_SMALL, 1, 150},
    {"SOLVEDH", FONT_SMALL, 1, 150}, {"SOLV_OF", FONT_SMALL, 1, 115}, {"SOLVALL1", FONT_SMALL, 1, 120},
    {"SOLVALL2", FONT_SMALL, 3, 155},
    {"VB1.1", FONT_SMALL, 1, 468}, {"VB1.2", FONT_SMALL, 1, 468}, {"VB1.3", FONT_SMALL, 1, 265},
    {"VB2.1", FONT_SMALL, 1, 468}, {"VB2.2", FONT_SMALL, 1, 468}, {"VB2.3", FONT_SMALL, 1, 468},
    {"VB3.1", FONT_SMALL, 1, 468}, {"VB3.2", FONT_SMALL, 1, 468}, {"VB3.3", FONT_SMALL, 1, 468},
    {"VB4.1", FONT_SMALL, 1, 468}, {"VB4.2", FONT_SMALL, 1, 468}, {"VB4.3", FONT_SMALL, 1, 468},
    {"VB5.1", FONT_SMALL, 1, 468}, {"VB5.2", FONT_SMALL, 1, 468}, {"VB5.3", FONT_SMALL, 1, 175},
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line))
        out.push_back(line);
    if (text.empty() || text.back() == '\n')
        out.push_back("");
    return out;
}

short lineWidth(CText& text, const std::string& line, FontType font) {
    short w = 0, h = 0;
    text.textsizeOfString(line, font, w, h, 0);
    return w;
}

class LanguageFile : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        raw = readFile(GetParam());
        ASSERT_FALSE(raw.empty()) << GetParam();
        text.contents.parse(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    }
    std::string raw;
    CText text;
};

TEST_P(LanguageFile, IsPlainLinesOfKeyAndText) {
    EXPECT_EQ(raw.back(), '\n');
    EXPECT_EQ(raw.find('\r'), std::string::npos);
    std::set<std::string> keys;
    for (const std::string& line : lines(raw.substr(0, raw.size() - 1))) {
        size_t eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << line;
        std::string key = line.substr(0, eq);
        EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_."), std::string::npos) << key;
        EXPECT_TRUE(keys.insert(key).second) << "duplicate " << key;
        // The only escape in use is the line break; any other vanishes.
        for (size_t i = line.find('\\'); i != std::string::npos; i = line.find('\\', i + 2))
            EXPECT_EQ(line[i + 1], 'n') << key;
    }
    std::set<std::string> wanted;
    for (const Place& p : places)
        wanted.insert(p.key);
    EXPECT_EQ(keys, wanted);
}

TEST_P(LanguageFile, EveryByteHasAGlyphInBothFonts) {
    for (const Place& p : places) {
        std::string s = text.contents.getText(p.key);
        ASSERT_NE(s, "StringNotFound") << p.key;
        for (char c : s) {
            if (c == '\n')
                continue;
            for (FontType f : {FONT_LARGE, FONT_SMALL}) {
                short x1, y1, x2, y2;
                EXPECT_NE(text.fontchar(c, f, x1, y1, x2, y2), -1)
                    << p.key << ": byte " << int(static_cast<unsigned char>(c));
            }
        }
    }
}

// The small font draws "*" and "#" as the guide's page arrows, so these two
// bytes stand alone in the two link texts and nowhere in running text.
TEST_P(LanguageFile, ArrowBytesOnlyInThePageLinks) {
    EXPECT_EQ(text.contents.getText("VBLEFT"), "*");
    EXPECT_EQ(text.contents.getText("VBRIGHT"), "#");
    for (const std::string& line : lines(raw.substr(0, raw.size() - 1))) {
        std::string key = line.substr(0, line.find('='));
        if (key == "VBLEFT" || key == "VBRIGHT")
            continue;
        EXPECT_EQ(line.find_first_of("*#"), std::string::npos) << key;
    }
}

TEST_P(LanguageFile, TextsFitTheirPlaces) {
    for (const Place& p : places) {
        std::vector<std::string> ls = lines(text.contents.getText(p.key));
        EXPECT_LE(static_cast<int>(ls.size()), p.maxLines) << p.key;
        for (const std::string& l : ls)
            EXPECT_LE(lineWidth(text, l, p.font), p.maxWidth) << p.key << ": \"" << l << "\"";
    }
    // The level buttons centre their number by the width of this text, so it
    // must be about as wide as one or two digits.
    EXPECT_GE(lineWidth(text, text.contents.getText("LEVEL"), FONT_LARGE), 14);
    // The arrows entry keeps the width of its "on" text while it shows "off".
    EXPECT_LE(lineWidth(text, text.contents.getText("OP_ARROWNO"), FONT_LARGE),
              lineWidth(text, text.contents.getText("OP_ARROWYES"), FONT_LARGE) + 5);
    // The partner links stand on the credits' lines: Kestrova's at x 350 on
    // the second line of its paragraph, Dunmarra's at the start of the third.
    std::vector<std::string> k = lines(text.contents.getText("CREDITS_K"));
    ASSERT_GE(k.size(), 2u);
    EXPECT_LE(20 + lineWidth(text, k[1], FONT_SMALL), 340);
    std::vector<std::string> d = lines(text.contents.getText("CREDITS_D"));
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[2], "");
}

INSTANTIATE_TEST_SUITE_P(Both, LanguageFile, ::testing::Values("English.txt", "German.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

TEST(LanguageFiles, GermanUsesSingleByteUmlauts) {
    std::string de = readFile("German.txt");
    EXPECT_NE(de.find('\xFC'), std::string::npos); // ü
    EXPECT_NE(de.find('\xE4'), std::string::npos); // ä
    EXPECT_NE(de.find('\xDF'), std::string::npos); // ß
    EXPECT_EQ(de.find('\xC3'), std::string::npos); // no UTF-8 lead byte
}

} // namespace
