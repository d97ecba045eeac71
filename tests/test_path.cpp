#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "BoardFixture.h"

namespace {
using Cells = std::vector<std::pair<int, int>>;

Cells pathOf(const CPathfinding& pf) {
    Cells out;
    for (int i = 0; i < pf.pathLength; i++) out.push_back({pf.path[i].x, pf.path[i].y});
    return out;
}

// Every cell that holds floor or the exit gets code 1 except the start.
void markWalkable(TestBoard& b, int sx, int sy) {
    for (int x = 0; x < 20; x++)
        for (int y = 0; y < 15; y++) {
            CTiles::TileType t = b.level().getTile(x, y);
            if ((t == CTiles::TT_FLOOR || t == CTiles::TT_EXIT) && !b.level().waterAt(x, y))
                b.map().setMove(x, y, 1);
        }
    b.map().setMove(sx, sy, 0);
}
} // namespace

TEST(PathSearch, GreedyOrderOnOpenFloorPrefersLaterNodeOnTies) {
    TestBoard b({"@....", ".....", ".....", "....."});
    markWalkable(b, 0, 0);
    CPathfinding pf;
    ASSERT_TRUE(pf.FindPath(0, 0, 2, 2, &b.map(), &b.level(), false));
    EXPECT_EQ(pathOf(pf), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(pf.path.front().id, -1);
    EXPECT_TRUE(pf.open.empty());
    EXPECT_TRUE(pf.closed.empty());
}

TEST(PathSearch, TieRuleCanLeadToALongerPathThanNeeded) {
    // At (2, 2) both (2, 1) and (2, 3) have h 6; the later one, below, wins,
    // and the walk goes round the bottom: 9 nodes where 7 would do.
    TestBoard b({"@...#", ".....", "...#.", "....."});
    markWalkable(b, 0, 0);
    CPathfinding pf;
    ASSERT_TRUE(pf.FindPath(0, 0, 4, 2, &b.map(), &b.level(), false));
    EXPECT_EQ(pathOf(pf), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {4, 3},
                                 {4, 2}}));
}

TEST(PathSearch, ExitIsCrossedOnlyWhenItIsTheTarget) {
    // The floor right of the exit is reachable only across it.
    TestBoard b({"@.E.."});
    markWalkable(b, 0, 0);
    CPathfinding pf;
    EXPECT_FALSE(pf.FindPath(0, 0, 4, 0, &b.map(), &b.level(), false));
    EXPECT_EQ(pf.pathLength, 0);
    EXPECT_TRUE(pf.path.empty());

    ASSERT_TRUE(pf.FindPath(0, 0, 2, 0, &b.map(), &b.level(), true));
    EXPECT_EQ(pathOf(pf), (Cells{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(PathSearch, FailedSearchLeavesNoStalePath) {
    TestBoard b({"@..#."});
    markWalkable(b, 0, 0);
    CPathfinding pf;
    ASSERT_TRUE(pf.FindPath(0, 0, 2, 0, &b.map(), &b.level(), false));
    EXPECT_EQ(pf.pathLength, 3);
    EXPECT_FALSE(pf.FindPath(0, 0, 4, 0, &b.map(), &b.level(), false));
    EXPECT_EQ(pf.pathLength, 0);
    EXPECT_TRUE(pf.path.empty());
}

TEST(PathSearch, TrivialAndNeighbourTargets) {
    TestBoard b({"@.."});
    markWalkable(b, 0, 0);
    CPathfinding pf;
    ASSERT_TRUE(pf.FindPath(0, 0, 0, 0, &b.map(), &b.level(), false));
    EXPECT_EQ(pathOf(pf), (Cells{{0, 0}}));
    ASSERT_TRUE(pf.FindPath(0, 0, 1, 0, &b.map(), &b.level(), false));
    EXPECT_EQ(pf.pathLength, 2);
    // Off the board and on cells without code 1 there is nothing to find.
    EXPECT_FALSE(pf.FindPath(0, 0, -1, 0, &b.map(), &b.level(), false));
    EXPECT_FALSE(pf.FindPath(0, 0, 5, 5, &b.map(), &b.level(), false));
}
