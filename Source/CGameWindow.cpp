#include "CGameWindow.h"
