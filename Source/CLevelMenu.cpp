#include "CLevelMenu.h"
