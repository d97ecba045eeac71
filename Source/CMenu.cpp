#include "CMenu.h"
