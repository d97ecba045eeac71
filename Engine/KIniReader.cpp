#include "KIniReader.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KResource.h"

struct KIniReaderImpl {
    std::vector<std::string> lines;

    // The value of `key` in the last section named `section`.
    bool find(const char* section, const char* key, std::string& value) const {
        long start = -1;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            if (!l.empty() && l[0] == '[') {
                size_t close = l.find(']', 1);
                if (close != std::string::npos && l.compare(1, close - 1, section) == 0)
                    start = static_cast<long>(i) + 1; // the last section of that name counts
            }
        }
        if (start < 0)
            return false;
        size_t keyLen = strlen(key);
        for (size_t i = static_cast<size_t>(start); i < lines.size(); ++i) {
            const std::string& l = lines[i];
            if (!l.empty() && l[0] == '[')
                break;
            if (l.size() > keyLen && l.compare(0, keyLen, key) == 0 && l[keyLen] == '=') {
                value = l.substr(keyLen + 1);
                return true;
            }
        }
        return false;
    }
};

KIniReader::KIniReader() : m_impl(new KIniReaderImpl) {}

KIniReader::~KIniReader() { delete m_impl; }

bool KIniReader::setIni(const char* path) {
    m_impl->lines.clear();
    unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!KResource::loadResource(path, data, size))
        return false;
    if (size == 0) {
        delete[] data;
        return false;
    }
    // Lines end at LF, at CR, or at any run of the two.
    std::string line;
    for (unsigned long i = 0; i < size; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\n' || c == '\r') {
            m_impl->lines.push_back(line);
            line.clear();
            while (i + 1 < size && (data[i + 1] == '\n' || data[i + 1] == '\r'))
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        m_impl->lines.push_back(line);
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
