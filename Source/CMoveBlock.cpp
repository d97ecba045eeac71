#include "CMoveBlock.h"
