// The shipped language files: every key the game asks for, only bytes the
// fonts can draw, and the texts that no menu screen shows fit their places.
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

// Every key the game asks for. Where the menus draw them, the screen test
// (test_screens_shots.cpp) measures them in place.
const char* const keys[] = {
    "BKIDS", "BPUZZLES", "BNXTONE", "CLEAR", "CLRYES", "CLRNO", "ENG2", "GER2", "ENGL", "GERM", "GOBACK", "IG_BACK",
    "IG_EXIT", "IG_REST", "IG_UNDO", "INFOBUT", "OP_ARROWYES", "OP_ARROWNO", "OP_CANC", "OP_DEFAU", "OP_OK",
    "LEVEL", "TOOL_ESC", "TOOL_UNDO", "MOVES", "BUT_KESTROVA", "BUT_DUNMARRA", "HELP", "VBCREDITS", "VBLEFT",
    "VBRIGHT", "CLRASK", "DIFF", "KIDSLV", "PUZZLV", "SOLV_1ST", "SOLV_1", "SOLV_2", "SOLV_3", "SOLV_4",
    "SOLV_STG", "SOLV_ALL", "SOLV_ALREADY", "LANSEL", "LVKID", "LVPUZ", "LVSELECT", "OP_1", "OP_LANG", "OP_VOLS",
    "FACT1", "FACT2", "FACT3", "CTRL1", "CTRL2", "INFOTXT", "CREDITS1", "CREDITS2", "CREDITS3", "CREDITS4",
    "CREDITS_K", "CREDITS5", "CREDITS6", "CREDITS_W", "CREDITS7", "CREDITS8", "CREDITS9", "CREDITS_D", "SOLVED1",
    "SOLVED2", "SOLVED3", "SOLVEDH", "SOLV_OF", "SOLVALL1", "SOLVALL2", "VB1.1", "VB1.2", "VB1.3", "VB2.1",
    "VB2.2", "VB2.3", "VB3.1", "VB3.2", "VB3.3", "VB4.1", "VB4.2", "VB4.3", "VB5.1", "VB5.2", "VB5.3",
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
    EXPECT_EQ(keys, std::set<std::string>(std::begin(::keys), std::end(::keys)));
}

TEST_P(LanguageFile, EveryByteHasAGlyphInBothFonts) {
    for (const char* key : keys) {
        std::string s = text.contents.getText(key);
        ASSERT_NE(s, "StringNotFound") << key;
        for (char c : s) {
            if (c == '\n')
                continue;
            for (FontType f : {FONT_LARGE, FONT_SMALL}) {
                short x1, y1, x2, y2;
                EXPECT_NE(text.fontchar(c, f, x1, y1, x2, y2), -1)
                    << key << ": byte " << int(static_cast<unsigned char>(c));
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

// The texts that no menu screen shows: the play screen's tips stand beside
// their 40 px buttons at the screen's bottom corners, and the move counter's
// label is never drawn; all of them one line in the large font.
TEST_P(LanguageFile, PlayScreenTipsFitBesideTheirButtons) {
    for (const char* key : {"TOOL_ESC", "TOOL_UNDO", "MOVES"}) {
        std::vector<std::string> ls = lines(text.contents.getText(key));
        EXPECT_EQ(ls.size(), 1u) << key;
        EXPECT_LE(lineWidth(text, ls[0], FONT_LARGE), 250) << key;
    }
}

// How the words are laid out where the screen cannot tell: the arrows entry
// keeps the width of its "on" text while it shows "off", and the partner
// links of the credits stand on lines of their paragraphs, Kestrova's on the
// second line and Dunmarra's on an empty third one.
TEST_P(LanguageFile, TextsLeaveRoomWhereButtonsFollowThem) {
    EXPECT_LE(lineWidth(text, text.contents.getText("OP_ARROWNO"), FONT_LARGE),
              lineWidth(text, text.contents.getText("OP_ARROWYES"), FONT_LARGE) + 5);
    EXPECT_EQ(lines(text.contents.getText("CREDITS_K")).size(), 2u);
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
