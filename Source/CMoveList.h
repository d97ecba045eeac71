#pragma once
// The player's queue of pending moves. The back of the list is the move
// under way; addMove puts a move there (it runs next), addMoveFront queues a
// move behind everything already waiting.
#include <list>

#include "GameTypes.h"

class CMoveList {
public:
    CMoveList();
    ~CMoveList();

    void addMove(PlayerState move);
    void addMoveFront(PlayerState move);
    // The current move; 0 (idle) when the queue is empty.
    PlayerState getLastMove() const;
    void killLastMove();
    void clearMoves();
    int count() const;

    std::list<PlayerState> moves;
};
