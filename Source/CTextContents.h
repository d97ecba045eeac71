#pragma once
// The language table: every on-screen text by its key, loaded from
// "English.txt" or "German.txt".
#include <map>
#include <string>

#include "GameTypes.h"

// A key, its text and a number; kept for the language files' record layout,
// nothing in the game creates one.
struct CTextElem {
    CTextElem() : value(731) {}
    std::string key;
    std::string text;
    int value;
};

class CTextContents {
public:
    CTextContents();
    ~CTextContents();

    // Replaces the table with the language file of `lang` (German for 2,
    // English otherwise); on any failure the table stays empty.
    void setLang(Lang lang);
    // The key's text, or "StringNotFound".
    std::string getText(const std::string& key);
    // "LEVEL" gives the decimal text of `b`; every other key
    // "SpecialTextNotFound". The table is not consulted.
    std::string getTextSpecial(const std::string& key, int a, int b);
    // Decimal digits of a non-negative number (no sign, no leading zeros).
    static void intToString(int n, std::string& out);

    // Fills the table from the bytes of a language file (after emptying it).
    void parse(const unsigned char* bytes, unsigned long size);

private:
    std::map<std::string, std::string> texts;
};
