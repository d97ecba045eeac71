#include "CTextContents.h"

#include "KMiscTools.h"
#include "KResource.h"

CTextContents::CTextContents() {}

CTextContents::~CTextContents() {}

void CTextContents::setLang(Lang lang) {
    texts.clear();
    const char* name = (lang == LANG_GERMAN) ? "German.txt" : "English.txt";
    std::string path = KMiscTools::makeFilePath(name);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (!KResource::loadResource(path.c_str(), buffer, size))
        return;
    parse(buffer, size);
    delete[] buffer;
}

// One entry is: key bytes, "=", text bytes, LF. CR is dropped from keys only;
// in texts a backslash escapes the next byte ("n" line break, "e" and "g" the
// two icon bytes, anything else nothing). The first entry of a key wins and
// bytes after the last LF are not an entry.
void CTextContents::parse(const unsigned char* bytes, unsigned long size) {
    texts.clear();
    std::string key;
    std::string text;
    bool inText = false;
    bool escape = false;
    for (unsigned long i = 0; i < size; ++i) {
        char c = static_cast<char>(bytes[i]);
        if (!inText) {
            if (c == '=')
                inText = true;
            else if (c != '\r')
                key += c;
        } else if (escape) {
            if (c == 'n')
                text += '\n';
            else if (c == 'e')
                text += '\x02';
            else if (c == 'g')
                text += '\x01';
            escape = false;
        } else if (c == '\n') {
            texts.insert(std::make_pair(key, text)); // keeps an existing key
            key.clear();
            text.clear();
            inText = false;
        } else if (c == '\\') {
            escape = true;
        } else {
            text += c;
        }
    }
}

std::string CTextContents::getText(const std::string& key) {
    std::map<std::string, std::string>::const_iterator it = texts.find(key);
    if (it == texts.end())
        return "StringNotFound";
    return it->second;
}

std::string CTextContents::getTextSpecial(const std::string& key, int a, int b) {
    (void)a;
    if (key != "LEVEL")
        return "SpecialTextNotFound";
    std::string out;
    intToString(b, out);
    return out;
}

void CTextContents::intToString(int n, std::string& out) {
    out.clear();
    // No caller passes a negative number; give it a sign rather than garbage.
    long long v = n;
    bool negative = v < 0;
    if (negative)
        v = -v;
    do {
        out.insert(out.begin(), static_cast<char>('0' + v % 10));
        v /= 10;
    } while (v > 0);
    if (negative)
        out.insert(out.begin(), '-');
}
