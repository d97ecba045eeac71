#pragma once
// Path search for click-to-walk: a greedy best-first search over the cells
// of the click-target map that hold code 1. It always expands the open node
// with the smallest heuristic (|dx| + 1) * (|dy| + 1) and keeps no path cost,
// so the path is not always the shortest one.
#include <vector>

class CMoveMap;
class CLevelData;

struct NODE {
    int x, y;
    int h;        // heuristic; -1 for the start
    int parentId; // id of the node this one was generated from; -1 for the start
    int id;       // unique within one search; -1 for the start
};

class CPathfinding {
public:
    CPathfinding();
    ~CPathfinding();

    // Searches from (sx, sy) to (gx, gy). On success `path` holds the nodes
    // from the start to the goal. The exit hole may be crossed only when
    // exitAllowed is set.
    bool FindPath(int sx, int sy, int gx, int gy, CMoveMap* map, CLevelData* level,
                  bool exitAllowed);

    NODE GetBestNode();
    void GenerateSuccs(NODE node, bool exitAllowed, CLevelData* level);
    void GenerateSucc(int x, int y, int parentId, bool exitAllowed, CLevelData* level);
    bool IsInOPEN(NODE node);
    bool IsInCLOSED(NODE node);
    void AddToOPEN(NODE node);
    void AddToCLOSED(NODE node);
    void RemoveFromOPEN(NODE node);
    NODE GetNodeFromCLOSED(int id);
    void ConstructPath(NODE goalNode);

    int pathLength;          // number of nodes in path; 0 when there is none
    std::vector<NODE> path;  // start first, goal last
    int nextId;
    NODE start;
    NODE goal;
    std::vector<NODE> open;   // found, not yet expanded, in order of finding
    std::vector<NODE> closed; // expanded, in order of expansion
    CMoveMap* moveMap;
};
