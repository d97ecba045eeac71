/*
 * Finds a route over the cells marked 1 in the click map. FindPath resets the state, then loops:
 * GetBestNode picks a node from open, and GenerateSuccs adds its new neighbours to open and moves
 * the node itself to closed, until the goal is picked or open runs out. ConstructPath then follows
 * parent ids back through closed. The helpers read goal, start and moveMap from members, so they
 * depend on FindPath having set them.
 */
#include "CPathfinding.h"

#include <cstdlib>

#include "CLevelData.h"
#include "CMoveMap.h"

namespace {
const int INITIAL_NODES = 1000;
const int BOARD_W = 20;
const int BOARD_H = 15;
} // namespace

CPathfinding::CPathfinding()
    : pathLength(0), nextId(0), start{0, 0, -1, -1, -1}, goal{0, 0, 0, 0, 0}, moveMap(nullptr) {}

CPathfinding::~CPathfinding() {}

bool CPathfinding::FindPath(int sx, int sy, int gx, int gy, CMoveMap* map, CLevelData* level,
                            bool exitAllowed) {
    moveMap = map;
    path.clear();
    pathLength = 0;

    open.clear();
    closed.clear();
    open.reserve(INITIAL_NODES);
    closed.reserve(INITIAL_NODES);
    start = NODE{sx, sy, -1, -1, -1};
    goal = NODE{gx, gy, 0, 0, 0};
    nextId = 0;
    // The start is added without asking the map, since findGoalsStart leaves the player's cell at
    // 0. It also gives the first GetBestNode call a node to return.
    AddToOPEN(start);

    bool found = false;
    for (;;) {
        NODE best = GetBestNode();
        // A start equal to the goal succeeds at once, with a path of one node.
        if (best.x == gx && best.y == gy) {
            ConstructPath(best);
            found = true;
            break;
        }
        GenerateSuccs(best, exitAllowed, level);
        // GetBestNode reads open without testing for an empty list, so the loop must end here
        // first.
        if (open.empty()) break;
    }

    // OPEN and CLOSED live only during the search.
    std::vector<NODE>().swap(open);
    std::vector<NODE>().swap(closed);
    return found;
}

// Smallest h; among equals the node added last wins.
NODE CPathfinding::GetBestNode() {
    size_t best = 0;
    for (size_t i = 1; i < open.size(); i++)
        if (open[i].h <= open[best].h) best = i;
    return open[best];
}

void CPathfinding::GenerateSuccs(NODE node, bool exitAllowed, CLevelData* level) {
    GenerateSucc(node.x, node.y - 1, node.id, exitAllowed, level);
    GenerateSucc(node.x - 1, node.y, node.id, exitAllowed, level);
    GenerateSucc(node.x + 1, node.y, node.id, exitAllowed, level);
    GenerateSucc(node.x, node.y + 1, node.id, exitAllowed, level);
    // node is a copy, so it outlives its erasure from open and can still go into closed.
    RemoveFromOPEN(node);
    AddToCLOSED(node);
}

void CPathfinding::GenerateSucc(int x, int y, int parentId, bool exitAllowed, CLevelData* level) {
    if (x < 0 || x >= BOARD_W || y < 0 || y >= BOARD_H) return;
    // Blocks and wings carry codes 2 to 9 and therefore bar the way just as walls with 0 do.
    if (!moveMap || moveMap->getMove(x, y) != 1) return;
    if (!exitAllowed && level && level->getTile(x, y) == CTiles::TT_EXIT) return;

    NODE node;
    node.x = x;
    node.y = y;
    node.id = nextId++;
    // The + 1 keeps a zero distance on one axis from wiping out the other: 4 across and 0 down
    // gives 5 * 1 = 5, not 0.
    node.h = (std::abs(goal.x - x) + 1) * (std::abs(goal.y - y) + 1);
    node.parentId = parentId;
    // A cell found once is never improved.
    if (IsInOPEN(node) || IsInCLOSED(node)) return;
    AddToOPEN(node);
}

bool CPathfinding::IsInOPEN(NODE node) {
    for (const NODE& n : open)
        if (n.x == node.x && n.y == node.y) return true;
    return false;
}

bool CPathfinding::IsInCLOSED(NODE node) {
    for (const NODE& n : closed)
        if (n.x == node.x && n.y == node.y) return true;
    return false;
}

void CPathfinding::AddToOPEN(NODE node) { open.push_back(node); }

void CPathfinding::AddToCLOSED(NODE node) { closed.push_back(node); }

void CPathfinding::RemoveFromOPEN(NODE node) {
    for (size_t i = 0; i < open.size(); i++) {
        if (open[i].x == node.x && open[i].y == node.y) {
            open.erase(open.begin() + i);
            return;
        }
    }
}

// The CLOSED node with that id, or the start (the first one) when none has it.
NODE CPathfinding::GetNodeFromCLOSED(int id) {
    for (const NODE& n : closed)
        if (n.id == id) return n;
    return closed.empty() ? start : closed.front();
}

void CPathfinding::ConstructPath(NODE goalNode) {
    std::vector<NODE> reversed;
    NODE current = goalNode;
    reversed.push_back(current);
    // An unknown parent id yields the start, so the walk always ends.
    while (current.id != -1) {
        // A parent is in closed because GenerateSuccs put it there after creating its neighbours.
        // Neighbours of the start carry parent id -1, which is the start's own id.
        current = GetNodeFromCLOSED(current.parentId);
        reversed.push_back(current);
    }
    path.assign(reversed.rbegin(), reversed.rend());
    pathLength = (int)path.size();
}
