#include "CPlayLoop.h"
