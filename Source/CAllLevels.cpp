#include "CAllLevels.h"
