#include "CMoveBlockDrag.h"
