#include "CMoveDoor.h"
