#include "CPathfinding.h"
