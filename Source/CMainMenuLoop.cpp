#include "CMainMenuLoop.h"
