#pragma once
// Resource archives (ZIP, else tar) searched before the file system.

class KResource {
public:
    // 0 when registered, 1004 when the file is neither a ZIP nor a tar archive.
    static long addArchive(const char* path, long flags, const char* password);
    // A whole file: a new[] array of exactly `size` bytes owned by the caller.
    // On failure returns false and leaves buffer and size unchanged.
    static bool loadResource(const char* path, unsigned char*& buffer, unsigned long& size);
    // Why the last of these two calls that failed did so, as one line: the
    // system's error text ("No such file or directory") or the engine's own
    // ("not a ZIP or tar archive").
    static const char* lastError();
};
