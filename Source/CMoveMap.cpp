#include "CMoveMap.h"
