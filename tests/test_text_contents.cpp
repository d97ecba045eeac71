// The language table: parsing of language files, lookups and numbers.
#include <gtest/gtest.h>

#include <string>

#include "CTextContents.h"
#include "TextFixture.h"

namespace {

// One file, one lookup and the text it must give. The name becomes part of the test's name, so it
// must be unique and hold letters and digits only.
struct ParseCase {
    const char* name;
    std::string file;
    std::string key;
    std::string expected; // "StringNotFound" when the key must be missing
};

class TextContentsParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TextContentsParse, ServesTextByteForByte) {
    const ParseCase& c = GetParam();
    CTextContents table;
    // The length is passed along, so the bytes need no terminator and may include zeros.
    table.parse(reinterpret_cast<const unsigned char*>(c.file.data()), c.file.size());
    EXPECT_EQ(table.getText(c.key), c.expected);
}

const std::string NF = "StringNotFound";

// A key runs to the first equals sign and its text to the next LF, which is what stores the entry.
// In "junk\nB=y\n" no equals sign comes before the LF, so the key is "junk\nB". A CR is dropped
// from a key but kept in a text. A backslash with n, e or g gives LF, byte 2 or byte 1; with any
// other character tried here, a second backslash included, both vanish. Literals are split after
// hex escapes because a following A or e would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextContentsParse,
    ::testing::Values(
        ParseCase{"plain", "GOBACK=Back\n", "GOBACK", "Back"},
        ParseCase{"blankAfterEqualsKept", "A= x \n", "A", " x "},
        ParseCase{"blankBeforeEqualsIsPartOfKey", "A =x\n", "A", NF},
        ParseCase{"blankBeforeEqualsFoundWithBlank", "A =x\n", "A ", "x"},
        ParseCase{"crlfKeepsCrInText", "A=x\r\nB=y\r\n", "A", "x\r"},
        ParseCase{"crlfKeyHasNoCr", "A=x\r\nB=y\r\n", "B", "y\r"},
        ParseCase{"encodingSignatureSpoilsFirstKey", "\xEF\xBB\xBF" "A=x\nB=y\n", "A", NF},
        ParseCase{"encodingSignatureLeavesOthers", "\xEF\xBB\xBF" "A=x\nB=y\n", "B", "y"},
        ParseCase{"firstDuplicateWins", "A=first\nA=second\n", "A", "first"},
        ParseCase{"blankLineSpoilsNextKey", "A=x\n\nB=y\nC=z\n", "B", NF},
        ParseCase{"blankLineKeyStartsWithLf", "A=x\n\nB=y\n", "\nB", "y"},
        ParseCase{"blankCrLfLineKeyStartsWithLf", "A=x\r\n\r\nB=y\r\n", "\nB", "y\r"},
        ParseCase{"lineWithoutEqualsJoinsNextKey", "junk\nB=y\nC=z\n", "junk\nB", "y"},
        ParseCase{"lineWithoutEqualsLeavesLater", "junk\nB=y\nC=z\n", "C", "z"},
        ParseCase{"secondEqualsInText", "A=x=y\n", "A", "x=y"},
        ParseCase{"escapes", "A=one\\ntwo\\e\\g\\\\\\qend\n", "A", "one\ntwo\x02\x01" "end"},
        ParseCase{"backslashBeforeCrRemovesIt", "A=x\\\r\n", "A", "x"},
        ParseCase{"backslashJoinsLines", "A=one\\\ntwo\nB=b\n", "A", "onetwo"},
        ParseCase{"backslashJoinEndsAtNextLf", "A=one\\\ntwo\nB=b\n", "B", "b"},
        ParseCase{"missingFinalLfDropsLastEntry", "A=x\nB=y", "B", NF},
        ParseCase{"missingFinalLfKeepsEarlier", "A=x\nB=y", "A", "x"},
        ParseCase{"emptyFile", "", "A", NF},
        ParseCase{"emptyTextIsAText", "A=\n", "A", ""},
        ParseCase{"caseMatters", "GOBACK=Back\n", "goback", NF}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Loading replaces the table and does not merge into it: ONLYEN exists in the English file alone
// and must be gone once German is loaded.
TEST(TextContents, LoadsTheFileOfTheLanguageAndReplacesTheTable) {
    DataFolder data;
    data.write("English.txt", "HELLO=Hello\nONLYEN=en\n");
    data.write("German.txt", "HELLO=Hallo\n");
    CTextContents table;
    EXPECT_EQ(table.getText("HELLO"), "StringNotFound"); // empty until loaded

    table.setLang(LANG_NONE); // first start reads English
    EXPECT_EQ(table.getText("HELLO"), "Hello");
    table.setLang(LANG_GERMAN);
    EXPECT_EQ(table.getText("HELLO"), "Hallo");
    EXPECT_EQ(table.getText("ONLYEN"), "StringNotFound");
    table.setLang(LANG_ENGLISH);
    EXPECT_EQ(table.getText("HELLO"), "Hello");
}

TEST(TextContents, MissingFileLeavesTableEmpty) {
    DataFolder data;
    data.write("English.txt", "HELLO=Hello\n");
    CTextContents table;
    table.setLang(LANG_ENGLISH);
    table.setLang(LANG_GERMAN); // no German.txt: the old entries go too
    EXPECT_EQ(table.getText("HELLO"), "StringNotFound");
}

TEST(TextContents, BinaryGarbageNeverBreaksTheTable) {
    std::string junk;
    // The factor is odd, so any 256 bytes in a row hold every byte value once, among them LF, the
    // equals sign, the backslash and zero.
    for (int i = 0; i < 5000; ++i)
        junk += static_cast<char>((i * 7919 + 13) & 0xFF);
    CTextContents table;
    table.parse(reinterpret_cast<const unsigned char*>(junk.data()), junk.size());
    EXPECT_EQ(table.getText("NOPE"), "StringNotFound");
}

// The number is the last argument; the one before it and the table's own text for the key have no
// effect. The key must match in case.
TEST(TextContents, SpecialTextIsTheLevelNumberOnly) {
    CTextContents table;
    std::string file = "LEVEL=Lv\nlevel=lv\n";
    table.parse(reinterpret_cast<const unsigned char*>(file.data()), file.size());
    EXPECT_EQ(table.getTextSpecial("LEVEL", 3, 12), "12");
    EXPECT_EQ(table.getTextSpecial("LEVEL", 99, 0), "0");
    EXPECT_EQ(table.getTextSpecial("level", 3, 12), "SpecialTextNotFound");
    EXPECT_EQ(table.getTextSpecial("GOBACK", 3, 12), "SpecialTextNotFound");
}

TEST(TextContents, IntToString) {
    struct {
        int n;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {80, "80"}, {100, "100"}, {120, "120"}, {2147483647, "2147483647"}};
    for (auto& c : cases) {
        // Starts filled to show that the result replaces the old content and is not appended to
        // it.
        std::string out = "old";
        CTextContents::intToString(c.n, out);
        EXPECT_EQ(out, c.text);
    }
}

} // namespace
