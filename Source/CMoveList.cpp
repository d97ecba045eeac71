/*
 * Stores moves in a std::list that is read and popped at its back, so steps queued with
 * addMoveFront come out in the order they were added.
 */
#include "CMoveList.h"

CMoveList::CMoveList() {}

CMoveList::~CMoveList() { clearMoves(); }

void CMoveList::addMove(PlayerState move) { moves.push_back(move); }

void CMoveList::addMoveFront(PlayerState move) { moves.push_front(move); }

PlayerState CMoveList::getLastMove() const {
    return moves.empty() ? PS_IDLE : moves.back();
}

void CMoveList::killLastMove() {
    if (!moves.empty()) moves.pop_back();
}

void CMoveList::clearMoves() { moves.clear(); }

int CMoveList::count() const { return (int)moves.size(); }
