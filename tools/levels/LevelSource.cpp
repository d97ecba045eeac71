#include "LevelSource.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace levelsrc {

namespace {

// File codes of the level file.
enum Code : uint8_t {
    // The numeric order matters. isBlockCode needs C_SINGLE to C_BIG_BR to be contiguous, and
    // pieceCode computes the nine C_BIG_ pieces as a 3 by 3 table read row by row from C_BIG_TL.
    C_FLOOR = 0, C_WATER = 1, C_EXIT = 2, C_SMALLWALL = 3, C_PIVOT = 4,
    C_WING_LEFT = 5, C_WING_ABOVE = 6, C_WING_RIGHT = 7, C_WING_BELOW = 8,
    C_SINGLE = 9, C_ROW_L = 10, C_ROW_M = 11, C_ROW_R = 12,
    C_COL_T = 13, C_COL_M = 14, C_COL_B = 15,
    C_BIG_TL = 16, C_BIG_T = 17, C_BIG_TR = 18, C_BIG_L = 19, C_BIG_IN = 20, C_BIG_R = 21,
    C_BIG_BL = 22, C_BIG_B = 23, C_BIG_BR = 24,
    C_OBSTACLE = 25, C_GRASS = 74, C_BIGWALL = 79, C_BIGWALL2 = 80,
};

// Decorations a..q stand for tiles 5..21: codes 75-78 and 91-103.
int decorationCode(char c) { return c <= 'd' ? 75 + (c - 'a') : 91 + (c - 'e'); }
bool isDecorationCode(int code) { return (code >= 75 && code <= 78) || (code >= 91 && code <= 103); }
// Inverse of decorationCode, valid only for codes that pass isDecorationCode. For example 'f'
// becomes 91 + 1 = 92, and 92 gives back 'f'.
char decorationChar(int code) { return code <= 78 ? char('a' + code - 75) : char('e' + code - 91); }

bool isBlockCode(int code) { return code >= C_SINGLE && code <= C_BIG_BR; }

// The piece code of cell (x, y) of a block spanning columns x1..x2, rows y1..y2.
uint8_t pieceCode(int x, int y, int x1, int y1, int x2, int y2) {
    // Blocks one cell wide or high have their own piece sets, so they are settled before the
    // general table. For a block over columns 3..5 and rows 2..4, cell (5, 3) has col 2 and row 1,
    // giving 16 + 3 + 2 = 21, C_BIG_R. A block two cells wide has no middle column, because x is
    // then either x1 or x2.
    if (x1 == x2 && y1 == y2) return C_SINGLE;
    if (y1 == y2) return x == x1 ? C_ROW_L : x == x2 ? C_ROW_R : C_ROW_M;
    if (x1 == x2) return y == y1 ? C_COL_T : y == y2 ? C_COL_B : C_COL_M;
    int col = x == x1 ? 0 : x == x2 ? 2 : 1;
    int row = y == y1 ? 0 : y == y2 ? 2 : 1;
    return uint8_t(C_BIG_TL + 3 * row + col);
}

// A source line with its position kept beside it, so errors found long after splitting can still
// name the right line.
struct Line {
    int number; // 1-based
    std::string text;
};

std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    std::string cur;
    int n = 1;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back({n++, cur});
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    // A last line without a newline still counts, while a newline at the very end adds no extra
    // empty line.
    if (!cur.empty()) lines.push_back({n, cur});
    return lines;
}

// Removes trailing blanks but keeps leading ones, so columns counted in the result still match the
// source line. A blank line becomes empty.
std::string rtrim(const std::string& s) {
    size_t e = s.find_last_not_of(" \t");
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

struct Token {
    std::string text;
    int column; // 1-based
};

// Splits on spaces and tabs and notes where each word begins, counted in bytes from 1. "  start
// up" gives "start" at column 3 and "up" at column 9. A blank line gives no tokens.
std::vector<Token> tokenize(const std::string& s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) i++;
        if (i >= s.size()) break;
        size_t b = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') i++;
        out.push_back({s.substr(b, i - b), int(b) + 1});
    }
    return out;
}

bool parseInt(const std::string& s, int& v) {
    // Six characters, sign included, cap the value between -99999 and 999999, so the sum below
    // cannot overflow an int. A leading '+' is rejected, and v is left untouched on failure.
    if (s.empty() || s.size() > 6) return false;
    size_t i = 0;
    bool neg = false;
    if (s[0] == '-') { neg = true; i = 1; }
    if (i >= s.size()) return false;
    int r = 0;
    for (; i < s.size(); i++) {
        if (s[i] < '0' || s[i] > '9') return false;
        r = r * 10 + (s[i] - '0');
    }
    v = neg ? -r : r;
    return true;
}

int facingFromName(const std::string& s) {
    if (s == "up") return 1;
    if (s == "down") return 2;
    if (s == "left") return 3;
    if (s == "right") return 4;
    int v;
    if (parseInt(s, v) && v >= 0 && v <= 255) return v;
    return -1;
}

// One 15-row section of the source: map, colours or holes. Each row keeps its own source line
// number, so a cell rejected later can be reported where it was written.
struct Grid {
    bool present = false;
    int headerLine = 0;
    std::array<std::string, kHeight> rows;
    std::array<int, kHeight> lines{};
};

// Holds the state of compiling one source. Header lines fill the members first, and run combines
// them with the grids once the text has been read. Nothing resets the members, so each compile
// uses a fresh instance. The error string is held by reference and must outlive the object.
class Compiler {
public:
    Compiler(const std::string& file, std::string& error) : file_(file), error_(error) {}

    // Writes "file:line:column: message" and returns false, so that a caller can report and leave
    // in one statement.
    bool fail(int line, int column, const std::string& msg) {
        error_ = file_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + msg;
        return false;
    }

    bool run(const std::string& text, Record& out);

private:
    bool readGrid(const std::vector<Line>& lines, size_t& i, Grid& g, const char* name);
    bool header(const Line& line);

    std::string file_;
    std::string& error_;
    // Header values; -1 when not given.
    int startX_ = -1, startY_ = -1, startDir_ = -1, startLine_ = 0, startCol_ = 0;
    int exitX_ = -1, exitY_ = -1, exitKind_ = 0, exitLine_ = 0, exitCol_ = 0;
    bool haveStart_ = false, haveExit_ = false;
    int colour_ = 1;
};

// Parses one line outside the grids into the members. The line must hold at least one word, since
// t[0] is read unchecked; run guarantees this by skipping blank lines first.
bool Compiler::header(const Line& line) {
    std::vector<Token> t = tokenize(line.text);
    const std::string& key = t[0].text;
    // Reads token k as a 0-based board position below limit. The caller must have checked the
    // token count before, as k is used directly as an index.
    auto coord = [&](size_t k, int& v, int limit, const char* what) {
        if (!parseInt(t[k].text, v)) return fail(line.number, t[k].column, std::string("bad ") + what + " '" + t[k].text + "'");
        if (v < 0 || v >= limit) return fail(line.number, t[k].column, std::string(what) + " " + t[k].text + " is off the board");
        return true;
    };
    // A title is accepted with whatever follows it, but nothing is stored, so it does not reach
    // the record.
    if (key == "title") return true;
    if (key == "start") {
        if (haveStart_) return fail(line.number, 1, "start given twice");
        haveStart_ = true;
        startLine_ = line.number;
        startCol_ = t[0].column;
        // Two tokens mean a facing alone, with the cell taken from '@' in the map. Four mean
        // column, row and facing.
        if (t.size() != 2 && t.size() != 4) return fail(line.number, t[0].column, "start needs a facing, or a column, a row and a facing");
        if (t.size() == 4) {
            if (!coord(1, startX_, kWidth, "start column") || !coord(2, startY_, kHeight, "start row")) return false;
        }
        const Token& f = t.back();
        startDir_ = facingFromName(f.text);
        if (startDir_ < 0) return fail(line.number, f.column, "unknown facing '" + f.text + "' (up, down, left, right)");
        return true;
    }
    if (key == "exit") {
        if (haveExit_) return fail(line.number, 1, "exit given twice");
        haveExit_ = true;
        exitLine_ = line.number;
        exitCol_ = t[0].column;
        if (t.size() != 1 && t.size() != 2 && t.size() != 3 && t.size() != 4)
            return fail(line.number, t[0].column, "exit takes [column row] [picture]");
        // k is the index where a picture would stand. "exit 2" has two tokens, so k stays 1 and 2
        // is the picture. "exit 4 5" sets k to 3, which equals the token count, so the picture
        // keeps its default 0.
        size_t k = 1;
        if (t.size() >= 3) {
            if (!coord(1, exitX_, kWidth, "exit column") || !coord(2, exitY_, kHeight, "exit row")) return false;
            k = 3;
        }
        if (k < t.size()) {
            if (!parseInt(t[k].text, exitKind_)) return fail(line.number, t[k].column, "bad exit picture '" + t[k].text + "'");
            if (exitKind_ < 0 || exitKind_ > 2) return fail(line.number, t[k].column, "exit picture " + t[k].text + " does not exist (0 to 2)");
        }
        return true;
    }
    if (key == "colour") {
        if (t.size() != 2 || !parseInt(t[1].text, colour_) || colour_ < 0 || colour_ > 2)
            return fail(line.number, t.size() > 1 ? t[1].column : t[0].column, "colour must be 0, 1 or 2");
        return true;
    }
    return fail(line.number, t[0].column, "unknown header line '" + key + "'");
}

// Reads the rows that follow a section word. On success i is left just past the last row, so the
// caller must not advance it again.
bool Compiler::readGrid(const std::vector<Line>& lines, size_t& i, Grid& g, const char* name) {
    if (g.present) return fail(lines[i].number, 1, std::string(name) + " given twice");
    g.present = true;
    g.headerLine = lines[i].number;
    i++;
    for (int r = 0; r < kHeight; r++, i++) {
        // The source ended inside the section; the message gives the number of rows found and
        // points at the last line.
        if (i >= lines.size())
            return fail(lines.empty() ? 1 : lines.back().number, 1, std::string(name) + " has " + std::to_string(r) + " rows, expected 15");
        // Rows are taken literally: a blank line or one starting with ';' is not skipped here, and
        // leading blanks count as cells. Trailing blanks are dropped before the width check.
        std::string row = rtrim(lines[i].text);
        if (int(row.size()) != kWidth)
            return fail(lines[i].number, int(row.size()) + 1, std::string(name) + " row has " + std::to_string(row.size()) + " cells, expected 20");
        g.rows[r] = row;
        g.lines[r] = lines[i].number;
    }
    return true;
}

// Works in two stages. The text is first split into header values and grids, then the map is
// coded, blocks are resolved, start and exit are settled, and colours and holes are filled in. The
// order matters, because the default holes depend on the finished cell codes. out is untouched by
// errors of the first stage, but may be partly filled by later ones.
bool Compiler::run(const std::string& text, Record& out) {
    std::vector<Line> lines = splitLines(text);
    Grid map, colours, holes;
    size_t i = 0;
    while (i < lines.size()) {
        std::string s = rtrim(lines[i].text);
        size_t b = s.find_first_not_of(" \t");
        if (b == std::string::npos || s[b] == ';') { i++; continue; }
        // The whole trimmed line has to match a section word. "map 2" is therefore no section and
        // ends up in header, which rejects it as unknown.
        std::string word = s.substr(b);
        if (word == "map") { if (!readGrid(lines, i, map, "map")) return false; continue; }
        if (word == "colours") { if (!readGrid(lines, i, colours, "colours")) return false; continue; }
        if (word == "holes") { if (!readGrid(lines, i, holes, "holes")) return false; continue; }
        // Colours and holes may stand before or after the map, but header lines must come before
        // it.
        if (map.present) return fail(lines[i].number, int(b) + 1, "unexpected line after the map");
        if (!header(lines[i])) return false;
        i++;
    }
    if (!map.present) return fail(lines.empty() ? 1 : lines.back().number, 1, "no map");
    if (!haveStart_) return fail(1, 1, "no start line");

    // Cells off the board read as big wall. Neighbour tests at the border therefore need no
    // special case: a wing there finds no pivot, and a block ends.
    auto at = [&](int x, int y) -> char {
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return 'X';
        return map.rows[y][x];
    };
    auto failCell = [&](int x, int y, const std::string& msg) { return fail(map.lines[y], x + 1, msg); };

    // Clears whatever the caller's record held before the cells are written.
    out = Record();
    int atX = -1, atY = -1, eX = -1, eY = -1;
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            char c = at(x, y);
            int code;
            switch (c) {
            case '.': code = C_FLOOR; break;
            case '@':
                if (atX >= 0) return failCell(x, y, "second start cell '@'");
                atX = x; atY = y; code = C_FLOOR; break;
            case '~': code = C_WATER; break;
            case 'E':
                if (eX >= 0) return failCell(x, y, "second exit tile 'E'");
                eX = x; eY = y; code = C_EXIT; break;
            case '#': code = C_SMALLWALL; break;
            case '+': code = C_PIVOT; break;
            case '-': {
                // The character '-' does not say which side its pivot is on, so the neighbours
                // decide. With pivots on both sides the choice would be ambiguous, and with none
                // the wing would hang free; both are errors.
                bool l = at(x - 1, y) == '+', r = at(x + 1, y) == '+';
                if (l && r) return failCell(x, y, "door wing '-' between two pivots");
                if (!l && !r) return failCell(x, y, "door wing '-' without its pivot");
                // Wings are named by their position relative to the pivot: a pivot to the right
                // means this is the left wing. "-+-" becomes codes 5, 4, 7.
                code = r ? C_WING_LEFT : C_WING_RIGHT;
                break;
            }
            case '|': {
                bool a = at(x, y - 1) == '+', b = at(x, y + 1) == '+';
                if (a && b) return failCell(x, y, "door wing '|' between two pivots");
                if (!a && !b) return failCell(x, y, "door wing '|' without its pivot");
                code = b ? C_WING_ABOVE : C_WING_BELOW;
                break;
            }
            case '*': code = C_OBSTACLE; break;
            case ',': code = C_GRASS; break;
            case 'X': code = C_BIGWALL; break;
            case 'Y': code = C_BIGWALL2; break;
            default:
                if (c >= '0' && c <= '9') {
                    // A piece code depends on the extent of the whole block, which is unknown at
                    // this point. The value -1 keeps the cell from being written until the pass
                    // below.
                    code = -1; // blocks are coded below
                } else if (c >= 'a' && c <= 'q') {
                    if (c >= 'p')
                        return failCell(x, y, std::string("decoration '") + c + "' is reserved and may not be placed");
                    code = decorationCode(c);
                } else {
                    return failCell(x, y, std::string("unknown cell code '") + c + "'");
                }
            }
            if (code >= 0) out.code(x, y) = uint8_t(code);
        }
    }

    // Blocks: each group of one digit must fill its bounding rectangle.
    std::array<bool, kWidth * kHeight> done{};
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            char c = at(x, y);
            if (c < '0' || c > '9' || done[y * kWidth + x]) continue;
            // Flood the 4-connected group to find its bounds.
            int x1 = x, y1 = y, x2 = x, y2 = y;
            // Cells are stored as y * kWidth + x. With 20 columns, (3, 2) is 43, and 43 % 20 and
            // 43 / 20 give back 3 and 2. Marking a cell done when it is pushed keeps it from being
            // stacked twice.
            std::vector<int> stack{y * kWidth + x};
            done[y * kWidth + x] = true;
            while (!stack.empty()) {
                int p = stack.back();
                stack.pop_back();
                int px = p % kWidth, py = p / kWidth;
                x1 = std::min(x1, px); x2 = std::max(x2, px);
                y1 = std::min(y1, py); y2 = std::max(y2, py);
                const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto& dd : d) {
                    int nx = px + dd[0], ny = py + dd[1];
                    if (at(nx, ny) == c && nx >= 0 && nx < kWidth && ny >= 0 && ny < kHeight && !done[ny * kWidth + nx]) {
                        done[ny * kWidth + nx] = true;
                        stack.push_back(ny * kWidth + nx);
                    }
                }
            }
            // The bounds may take in cells outside the group, as with an L shape, so the rectangle
            // is checked before codes are written. Two separate blocks may share a digit as long
            // as they do not touch along an edge.
            for (int by = y1; by <= y2; by++)
                for (int bx = x1; bx <= x2; bx++)
                    if (at(bx, by) != c)
                        return failCell(bx, by, std::string("block '") + c + "' is not a full rectangle");
            for (int by = y1; by <= y2; by++)
                for (int bx = x1; bx <= x2; bx++) out.code(bx, by) = pieceCode(bx, by, x1, y1, x2, y2);
        }
    }

    // Start and exit.
    if (startX_ >= 0) {
        // Coordinates and '@' may both be given if they name the same cell. Either one is enough.
        if (atX >= 0 && (atX != startX_ || atY != startY_))
            return fail(startLine_, startCol_, "start disagrees with the '@' in the map");
        atX = startX_;
        atY = startY_;
        char c = at(atX, atY);
        // Needed for coordinates given without '@': they could point at a wall or water, whereas
        // '@' itself is coded as floor.
        if (c != '.' && c != '@') return fail(startLine_, startCol_, "the start cell is not floor");
    }
    if (atX < 0) return fail(startLine_, startCol_, "no start cell: give its column and row or put '@' in the map");
    // Header coordinates for the exit are just a cross-check. The position stored comes from the
    // 'E' tile, which the map must contain in any case.
    if (exitX_ >= 0) {
        if (eX < 0 || eX != exitX_ || eY != exitY_)
            return fail(exitLine_, exitCol_, "the exit cell does not hold the exit tile 'E'");
    }
    if (eX < 0) return fail(map.headerLine, 1, "no exit tile 'E' in the map");

    // Positions are 0-based in the source and 1-based in the record, so the upper left cell is
    // stored as 1, 1.
    out.bytes[0] = uint8_t(atX + 1);
    out.bytes[1] = uint8_t(atY + 1);
    out.bytes[2] = uint8_t(startDir_);
    out.bytes[3] = uint8_t(eX + 1);
    out.bytes[4] = uint8_t(eY + 1);
    out.bytes[5] = uint8_t(exitKind_);

    // Colours and holes.
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            // Starts from the header colour, which a digit in the colours section overrides; '.'
            // keeps it.
            int col = colour_;
            if (colours.present) {
                char c = colours.rows[y][x];
                if (c >= '0' && c <= '2') col = c - '0';
                else if (c != '.') return fail(colours.lines[y], x + 1, std::string("floor colour '") + c + "' (0, 1, 2 or '.')");
            }
            out.colour(x, y) = uint8_t(col);
            int h = isBlockCode(out.code(x, y)) ? defaultHoles(x, y) : 0;
            if (holes.present) {
                char c = holes.rows[y][x];
                if (c >= '0' && c <= '3') h = c - '0';
                else if (c != '.') return fail(holes.lines[y], x + 1, std::string("hole count '") + c + "' (0 to 3 or '.')");
            }
            out.holes(x, y) = uint8_t(h);
        }
    }
    return true;
}

} // namespace

// Derives a count from 0 to 3 from the position alone, so it need not be written in the source.
// Cell (5, 1) gives 15 + 5 + 2 = 22, and 22 % 4 = 2. A changed formula would alter the result of
// sources that rely on the default.
int defaultHoles(int x, int y) { return (3 * x + 5 * y + (x * y) % 3) % 4; }

bool compile(const std::string& text, const std::string& fileName, Record& out, std::string& error) {
    Compiler c(fileName, error);
    return c.run(text, out);
}

// Checks the record while rebuilding the map, and refuses what the source form cannot express.
// text is assigned at the very end, so a failure leaves it unchanged.
bool decompile(const Record& rec, const std::string& levelName, std::string& text, std::string& error) {
    // A negative x marks an error about the record as a whole, and the cell position is then left
    // out of the message.
    auto fail = [&](int x, int y, const std::string& msg) {
        error = levelName + (x >= 0 ? " cell " + std::to_string(x) + "," + std::to_string(y) : std::string()) + ": " + msg;
        return false;
    };
    std::array<std::string, kHeight> rows;
    for (auto& r : rows) r.assign(kWidth, '?');
    // Counterpart of the compiler's lookup: off the board counts as big wall, which also ends the
    // block scans below at the border.
    auto code = [&](int x, int y) -> int {
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return C_BIGWALL;
        return rec.code(x, y);
    };

    int sx = rec.startX(), sy = rec.startY(), ex = rec.exitX(), ey = rec.exitY();
    if (sx < 0 || sx >= kWidth || sy < 0 || sy >= kHeight) return fail(-1, -1, "start is off the board");
    if (ex < 0 || ex >= kWidth || ey < 0 || ey >= kHeight) return fail(-1, -1, "exit is off the board");
    if (rec.exitKind() > 2) return fail(-1, -1, "exit picture " + std::to_string(rec.exitKind()) + " does not exist");
    if (code(sx, sy) != C_FLOOR) return fail(sx, sy, "start is not on floor");
    if (code(ex, ey) != C_EXIT) return fail(ex, ey, "exit cell does not hold the exit code");

    // Blocks, as rectangles; digits differ between touching blocks.
    std::array<int, kWidth * kHeight> blockId;
    blockId.fill(-1);
    std::vector<char> digit;
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            int c = code(x, y);
            // The scan runs row by row, so the first unlabelled cell of a well-formed block is its
            // upper left piece. A different piece met here means the block is broken.
            if (!isBlockCode(c) || blockId[y * kWidth + x] >= 0) continue;
            int x2 = x, y2 = y;
            if (c == C_ROW_L || c == C_BIG_TL) {
                while (code(x2 + 1, y) == (c == C_ROW_L ? C_ROW_M : C_BIG_T)) x2++;
                x2++;
            }
            if (c == C_COL_T || c == C_BIG_TL) {
                while (code(x, y2 + 1) == (c == C_COL_T ? C_COL_M : C_BIG_L)) y2++;
                y2++;
            }
            if (c != C_SINGLE && c != C_ROW_L && c != C_COL_T && c != C_BIG_TL)
                return fail(x, y, "block piece " + std::to_string(c) + " outside a whole block");
            if (x2 >= kWidth || y2 >= kHeight) return fail(x, y, "block runs off the board");
            int id = int(digit.size());
            for (int by = y; by <= y2; by++)
                for (int bx = x; bx <= x2; bx++) {
                    // Recomputes the piece each cell should hold for this rectangle, which catches
                    // wrong ends and interiors. The label test catches overlap with an earlier
                    // block.
                    if (code(bx, by) != pieceCode(bx, by, x, y, x2, y2) || blockId[by * kWidth + bx] >= 0)
                        return fail(bx, by, "block pieces do not form a whole block");
                    blockId[by * kWidth + bx] = id;
                }
            // Smallest digit not used by a touching block labelled before.
            bool used[10] = {};
            for (int by = y - 1; by <= y2 + 1; by++)
                for (int bx = x - 1; bx <= x2 + 1; bx++) {
                    // Keeps the cells beside the four sides and drops the corners and the
                    // interior. Diagonal contact is harmless because the compiler's flood joins
                    // cells only along edges.
                    bool edge = (by == y - 1 || by == y2 + 1) != (bx == x - 1 || bx == x2 + 1);
                    if (!edge || bx < 0 || bx >= kWidth || by < 0 || by >= kHeight) continue;
                    int o = blockId[by * kWidth + bx];
                    // Looking at earlier blocks is enough: of two touching blocks, the one
                    // labelled second sees the first. Equal digits there would merge both into one
                    // group on recompiling.
                    if (o >= 0 && o != id) used[digit[o] - '0'] = true;
                }
            char d = '0';
            while (used[d - '0']) d++;
            digit.push_back(d);
        }
    }

    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            int c = code(x, y);
            char ch;
            if (isBlockCode(c)) ch = digit[blockId[y * kWidth + x]];
            else if (isDecorationCode(c)) {
                if (c >= 102) return fail(x, y, "reserved decoration code " + std::to_string(c));
                ch = decorationChar(c);
            } else {
                switch (c) {
                // The start is marked in the map itself, so the start line written below needs no
                // coordinates.
                case C_FLOOR: ch = (x == sx && y == sy) ? '@' : '.'; break;
                case C_WATER: ch = '~'; break;
                case C_EXIT:
                    // The source allows a single 'E', so an exit code elsewhere cannot be written
                    // out.
                    if (x != ex || y != ey) return fail(x, y, "exit code away from the exit");
                    ch = 'E';
                    break;
                case C_SMALLWALL: ch = '#'; break;
                case C_PIVOT: ch = '+'; break;
                case C_WING_LEFT: case C_WING_RIGHT: {
                    bool l = code(x - 1, y) == C_PIVOT, r = code(x + 1, y) == C_PIVOT;
                    if (l && r) return fail(x, y, "door wing between two pivots");
                    // '-' loses the left or right of the code, and the compiler restores it from
                    // the pivot. The pivot must therefore lie on the side the code implies, or
                    // recompiling would give a different wing.
                    if (c == C_WING_LEFT ? !r : !l) return fail(x, y, "door wing without its pivot");
                    ch = '-';
                    break;
                }
                case C_WING_ABOVE: case C_WING_BELOW: {
                    bool a = code(x, y - 1) == C_PIVOT, b = code(x, y + 1) == C_PIVOT;
                    if (a && b) return fail(x, y, "door wing between two pivots");
                    if (c == C_WING_ABOVE ? !b : !a) return fail(x, y, "door wing without its pivot");
                    ch = '|';
                    break;
                }
                case C_OBSTACLE: ch = '*'; break;
                case C_GRASS: ch = ','; break;
                case C_BIGWALL: ch = 'X'; break;
                case C_BIGWALL2: ch = 'Y'; break;
                default: return fail(x, y, "code " + std::to_string(c) + " has no source form");
                }
            }
            rows[y][x] = ch;
        }
    }

    // The most common floor colour becomes the default.
    int count[3] = {};
    bool holesDiffer = false;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) {
            int col = rec.colour(x, y), h = rec.holes(x, y);
            // This check must come before the count, as col indexes an array of three.
            if (col > 2) return fail(x, y, "floor colour " + std::to_string(col) + " does not exist");
            if (h > 3) return fail(x, y, "hole count " + std::to_string(h) + " above 3");
            count[col]++;
            if (h != (isBlockCode(code(x, y)) ? defaultHoles(x, y) : 0)) holesDiffer = true;
        }
    // Ties go to colour 1, since the comparisons are strict. With counts 140, 140 and 20, def
    // stays 1.
    int def = 1;
    if (count[0] > count[def]) def = 0;
    if (count[2] > count[def]) def = 2;

    static const char* facing[] = {nullptr, "up", "down", "left", "right"};
    std::ostringstream o;
    // Facings without a name are written as numbers, which facingFromName reads back.
    o << "start " << (rec.startDir() >= 1 && rec.startDir() <= 4 ? facing[rec.startDir()] : std::to_string(rec.startDir()).c_str()) << "\n";
    o << "exit " << rec.exitKind() << "\n";
    o << "colour " << def << "\n";
    o << "map\n";
    for (auto& r : rows) o << r << "\n";
    // The section is left out when one colour covers the board, because the colour line already
    // says it.
    if (count[def] != kWidth * kHeight) {
        o << "colours\n";
        for (int y = 0; y < kHeight; y++) {
            for (int x = 0; x < kWidth; x++) o << (rec.colour(x, y) == def ? '.' : char('0' + rec.colour(x, y)));
            o << "\n";
        }
    }
    // Once a single count differs from its default, the whole grid is written as digits, with no
    // '.' left for the compiler to fill in.
    if (holesDiffer) {
        o << "holes\n";
        for (int y = 0; y < kHeight; y++) {
            for (int x = 0; x < kWidth; x++) o << char('0' + rec.holes(x, y));
            o << "\n";
        }
    }
    text = o.str();
    return true;
}

// Lays out one count byte followed by the records back to back. The count has to fit that byte, so
// callers must pass at most 255 levels; compileFiles enforces this.
std::vector<uint8_t> pack(const std::vector<Record>& levels) {
    std::vector<uint8_t> out;
    out.reserve(1 + levels.size() * kRecordSize);
    out.push_back(uint8_t(levels.size()));
    for (const Record& r : levels) out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    return out;
}

bool unpack(const std::vector<uint8_t>& data, std::vector<Record>& levels, std::string& error) {
    levels.clear();
    if (data.empty()) {
        error = "empty level file";
        return false;
    }
    // Counts the whole records present, capped at the announced number. A file announcing 3 with
    // room for 2 gives n = 2 and is rejected, while bytes beyond the announced records are
    // ignored. levels stays empty on failure.
    size_t n = std::min<size_t>(data[0], (data.size() - 1) / kRecordSize);
    if (n < data[0]) {
        error = "level file announces " + std::to_string(data[0]) + " levels but holds " + std::to_string(n);
        return false;
    }
    levels.resize(n);
    for (size_t k = 0; k < n; k++)
        std::copy(data.begin() + 1 + k * kRecordSize, data.begin() + 1 + (k + 1) * kRecordSize, levels[k].bytes.begin());
    return true;
}

// Appends the sources listed in a set file, one per line, skipping blank lines and those starting
// with ';'. Entries are taken relative to the set's own directory: "b" listed in "sets/a.txt"
// becomes "sets/b".
bool readSet(const std::string& setPath, std::vector<std::string>& files, std::string& error) {
    std::string text;
    if (!readFile(setPath, text)) {
        error = setPath + ": cannot read";
        return false;
    }
    size_t slash = setPath.find_last_of('/');
    std::string dir = slash == std::string::npos ? std::string() : setPath.substr(0, slash + 1);
    for (const Line& l : splitLines(text)) {
        std::string line = rtrim(l.text);
        size_t f = line.find_first_not_of(" \t");
        if (f != std::string::npos && line[f] != ';') files.push_back(dir + line.substr(f));
    }
    return true;
}

bool compileFiles(const std::vector<std::string>& sources, const std::string& outPath, std::string& errors) {
    errors.clear();
    std::vector<std::string> files;
    for (const std::string& s : sources) {
        std::string error;
        // A name ending in ".txt" is a set, and other names are sources. Sets are expanded one
        // level deep: a ".txt" name listed inside a set is treated as a source.
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ".txt") == 0) {
            if (!readSet(s, files, error)) errors += error + "\n";
        } else {
            files.push_back(s);
        }
    }
    if (!errors.empty()) return false;
    // The limit applies after the sets are expanded, and comes from the single count byte that
    // pack writes.
    if (files.empty() || files.size() > 255) {
        errors = "need 1 to 255 level sources, got " + std::to_string(files.size()) + "\n";
        return false;
    }
    std::vector<Record> levels(files.size());
    for (size_t i = 0; i < files.size(); i++) {
        std::string text, error;
        // Carries on after a failing source, so one run reports the first error of each. The
        // records keep the order of the list.
        if (!readFile(files[i], text)) errors += files[i] + ": cannot read\n";
        else if (!compile(text, files[i], levels[i], error)) errors += error + "\n";
    }
    if (!errors.empty()) return false;
    std::vector<uint8_t> bytes = pack(levels);
    if (!writeFileAtomically(outPath, std::string(bytes.begin(), bytes.end()))) {
        errors = outPath + ": cannot write\n";
        return false;
    }
    return true;
}

// Reads in binary mode, so line endings arrive unchanged and splitLines deals with them. An empty
// file succeeds with empty content, because the result depends on the input stream and not on the
// string stream.
bool readFile(const std::string& path, std::string& content) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    content = s.str();
    return !f.bad();
}

bool writeFileAtomically(const std::string& path, const std::string& content) {
    // The temporary file sits beside the target, so the rename stays within one directory. On
    // POSIX systems rename replaces an existing target in one step.
    std::string tmp = path + ".tmp";
    {
        // The enclosing scope closes the stream before the rename, which flushes its buffer into
        // the temporary file first.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(content.data(), std::streamsize(content.size()));
        if (!f) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

} // namespace levelsrc
