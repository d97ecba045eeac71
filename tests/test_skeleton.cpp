/*
 * Checks that a newly built game starts with kidsLevels set.
 */
#include <gtest/gtest.h>

#include "CGame.h"

TEST(Skeleton, GameConstructsWithKidsGroup) {
    CGame* game = new CGame();
    EXPECT_TRUE(game->kidsLevels);
    delete game;
}
