#pragma once
// The joining tables of the big walls, one row per "|": the classes of
// N W E S NW NE SW SE S2 SW2 SE2 and the sprite. A dash matches anything; in S,
// B is 63 or 64 and n/63 anything but 64; in NW, NE and SW2, n is 0 or s and
// s/B any wall.
inline const char* kTable63 =
    "B B B 63 B B - - n - - 44|B B B 63 B n B - n - - 53|B B B 63 n B - B n - - 54|"
    "B B B 64 B B - - n - - 45|B B B 64 n B - B n - - 55|B B B 64 B n B - n - - 56|"
    "B B B B B n n - n - - 6|B B B B n B - n n - - 8|B B B B n n - - n - - 15|"
    "B B B B B B B B B - - 45|B B B B - - n B B - - 48|B B B B - - - n B - - 49|"
    "B B B B n B B B B - - 55|B B B B B n B B B - - 56|B B B B n n B B B - - 60|"
    "B B B n - - - - - - - 10|B B n 63 B - - - n - - 23|B B n 64 B - - - n - - 49|"
    "B B n B - - n - B - - 3|B B n B n - - - n - - 8|B B n B 0 - B - B 0 - 12|"
    "B B n B n - B - B s/B - 28|B B n B s/B - B - B 0 - 31|B B n B B - B - B s/B - 49|"
    "B B n n - - - - - - - 11|B n B B - - - n - - - 3|B n B B - n - B n - - 6|"
    "B n B B - n - B B - n 13|B n B B - B - B n - - 22|B n B B - B - B B - - 48|"
    "B n B B - n - B B - B 59|B n B n - - - - - - - 9|B n n B - - - - - - - 3|"
    "B n n n - - - - - - - 4|n B B 63 - - - - n - - 1|n B B 63 - - - - B B n 47|"
    "n B B 64 - - - - n - - 43|n B B 64 - - - - B B n 43|n B B B - - - - B n n 14|"
    "n B B B - - - - B B B 43|n B B B - - - - B n B 46|n B B n - - - - - - - 5|"
    "n B n - - - - - B n - 2|n B n - - - - - B B - 21|n B n 64 - - - - n - - 21|"
    "n B n n/63 - - - - n - - 19|n n B - - - - - B - n 0|n n B - - - - - n - - 18|"
    "n n B - - - - - B - B 20|n n n - - - - - - - - 5";
inline const char* kTable64 =
    "B B B B B B B B n - - 7|B B B B - - n n - - - 42|B B B B B B B B B - - 45|"
    "B B B B s - B n B - - 50|B B B B B - B n - - - 50|B B B B - B n B n - - 51|"
    "B B B B - - n B B - - 51|B B B B - n n B n - - 52|B B B B 0 - B n - - - 57|"
    "B B B B s - B n n - - 57|B B B B - 0 B B - - - 61|B B B B - s B B - - - 62|"
    "B B B B n B B B - - - 62|B B B n - - - - - - - 34|B B n B - - n - - - - 29|"
    "B B n B n - B - - - - 41|B B n B B - B - - - - 49|B B n n - - - - - - - 35|"
    "B n B B - - - n - - - 27|B n B B - n - B - - - 30|B n B B - B - B - - - 48|"
    "B n B n - - - - - - - 33|B n n B - - - - - - - 3|B n n n - - - - - - - 36|"
    "n B B - - - - - - - - 25|n B n - - - - - - - - 26|n n B - - - - - B - - 24|"
    "n n B - - - - - n - - 38|n n n - - - - - - - - 37";

