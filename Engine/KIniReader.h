#pragma once
// Reads an ini text by section and key (from the archives, else the file system).

struct KIniReaderImpl;

class KIniReader {
public:
    KIniReader();
    ~KIniReader();

    bool setIni(const char* path);
    // Copies at most size-1 bytes of the value and a terminating zero; the
    // buffer's first byte is zeroed before the search. True when the key exists.
    bool getString(const char* section, const char* key, char* buffer, long size);
    // The value as atol converts it, or the default when the key is missing.
    long getValue(const char* section, const char* key, long defaultValue);

private:
    KIniReader(const KIniReader&) = delete;
    KIniReader& operator=(const KIniReader&) = delete;
    KIniReaderImpl* m_impl;
};
