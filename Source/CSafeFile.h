#pragma once
// Replaces a file's contents so that a crash, a kill or a full disk during the
// write never leaves it truncated: the bytes go to a temporary file beside it,
// which is then renamed over the old one.
#include <string>

class CSafeFile {
public:
    // True when the file now holds exactly `bytes`; on failure the old file
    // (if any) is left as it was and errno tells why.
    static bool replace(const std::string& path, const std::string& bytes);

    // Tests only: called with the temporary file's path once it is complete
    // and before it is renamed (a crash at the worst moment).
    static void (*beforeRename)(const std::string& tempPath);
};
