#include "KIniReader.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "KResource.h"

// The whole text is kept and scanned for each query: the game asks four
// questions once, and a file of millions of short lines costs no more than
// its own bytes.
struct KIniReaderImpl {
    std::string text;

    // Lines end at LF, at CR, or at any run of the two. Calls f(begin, end)
    // for each line from `from` on until f returns false.
    template <class F> void eachLine(size_t from, F f) const {
        const size_t n = text.size();
        size_t b = from;
        while (b < n) {
            size_t e = text.find_first_of("\r\n", b);
            if (e == std::string::npos)
                e = n;
            if (!f(b, e))
                return;
            b = text.find_first_not_of("\r\n", e);
            if (b == std::string::npos)
                return;
        }
    }

    // The value of `key` in the last section named `section`.
    bool find(const char* section, const char* key, std::string& value) const {
        const size_t secLen = strlen(section), keyLen = strlen(key);
        size_t start = std::string::npos; // just past the chosen header line
        eachLine(0, [&](size_t b, size_t e) {
            if (e > b && text[b] == '[') {
                size_t close = text.find(']', b + 1);
                if (close < e && close - b - 1 == secLen && text.compare(b + 1, secLen, section) == 0)
                    start = e; // the last section of that name counts
            }
            return true;
        });
        if (start == std::string::npos)
            return false;
        bool found = false;
        // The header's own line end is skipped by starting at it: an empty
        // stretch before the next line is no line.
        eachLine(start, [&](size_t b, size_t e) {
            if (b == e)
                return true;
            if (text[b] == '[')
                return false;
            if (e - b > keyLen && text.compare(b, keyLen, key) == 0 && text[b + keyLen] == '=') {
                value = text.substr(b + keyLen + 1, e - b - keyLen - 1);
                found = true;
                return false;
            }
            return true;
        });
        return found;
    }
};

KIniReader::KIniReader() : m_impl(new KIniReaderImpl) {}

KIniReader::~KIniReader() { delete m_impl; }

bool KIniReader::setIni(const char* path) {
    m_impl->text.clear();
    unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!KResource::loadResource(path, data, size))
        return false;
    if (size == 0) {
        delete[] data;
        return false;
    }
    m_impl->text.assign(reinterpret_cast<const char*>(data), size);
    delete[] data;
    return true;
}

bool KIniReader::getString(const char* section, const char* key, char* buffer, long size) {
    if (buffer && size > 0)
        buffer[0] = 0;
    std::string value;
    if (!section || !key || !m_impl->find(section, key, value))
        return false;
    if (buffer && size > 0) {
        size_t n = value.size() < static_cast<size_t>(size - 1) ? value.size() : static_cast<size_t>(size - 1);
        memcpy(buffer, value.data(), n);
        buffer[n] = 0;
    }
    return true;
}

long KIniReader::getValue(const char* section, const char* key, long defaultValue) {
    std::string value;
    if (!section || !key || !m_impl->find(section, key, value))
        return defaultValue;
    // As atol converts, but out-of-range numbers saturate instead of being undefined.
    return strtol(value.c_str(), nullptr, 10);
}
