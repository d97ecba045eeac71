#pragma once

class CPathfinding {
public:
};
