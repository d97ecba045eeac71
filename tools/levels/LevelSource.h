#pragma once
// The level source format (text, one character per cell) and the level file
// "levels.dat" (a count byte and one 906-byte record per level).
// See assets/levels/README.md for the source format.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace levelsrc {

constexpr int kWidth = 20;
constexpr int kHeight = 15;
constexpr int kRecordSize = 906;

// One record exactly as stored in the level file.
struct Record {
    std::array<uint8_t, kRecordSize> bytes{};

    uint8_t& code(int x, int y) { return bytes[6 + 3 * (kWidth * y + x)]; }
    uint8_t& holes(int x, int y) { return bytes[7 + 3 * (kWidth * y + x)]; }
    uint8_t& colour(int x, int y) { return bytes[8 + 3 * (kWidth * y + x)]; }
    uint8_t code(int x, int y) const { return bytes[6 + 3 * (kWidth * y + x)]; }
    uint8_t holes(int x, int y) const { return bytes[7 + 3 * (kWidth * y + x)]; }
    uint8_t colour(int x, int y) const { return bytes[8 + 3 * (kWidth * y + x)]; }
    // Header: start column/row stored plus 1, facing, exit column/row counted
    // from 1, exit picture kind.
    int startX() const { return bytes[0] - 1; }
    int startY() const { return bytes[1] - 1; }
    int startDir() const { return bytes[2]; }
    int exitX() const { return bytes[3] - 1; }
    int exitY() const { return bytes[4] - 1; }
    int exitKind() const { return bytes[5]; }
};

// Compiles one source text. On failure returns false and sets error to
// "file:line:column: message"; out is then unspecified.
bool compile(const std::string& text, const std::string& fileName, Record& out, std::string& error);

// Writes a record back as source text. Fails (with a message naming the level
// and cell) for records the source format cannot express exactly.
bool decompile(const Record& rec, const std::string& levelName, std::string& text, std::string& error);

// The whole level file.
std::vector<uint8_t> pack(const std::vector<Record>& levels);
// Reads every whole record the count byte announces; false when the data is
// empty or shorter than one announced record.
bool unpack(const std::vector<uint8_t>& data, std::vector<Record>& levels, std::string& error);

// The hole count a block cell gets when the source gives none.
int defaultHoles(int x, int y);

// Reads a set file: level sources one per line, relative to the set's folder;
// blank lines and lines starting with ';' are skipped.
bool readSet(const std::string& setPath, std::vector<std::string>& files, std::string& error);
// Compiles the sources (set files ending in ".txt" are expanded) into one
// level file at outPath. Every bad source is reported in errors, one per line,
// and then nothing is written.
bool compileFiles(const std::vector<std::string>& sources, const std::string& outPath, std::string& errors);

// File helpers used by the tool and the tests.
bool readFile(const std::string& path, std::string& content);
bool writeFileAtomically(const std::string& path, const std::string& content);

} // namespace levelsrc
