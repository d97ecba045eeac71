#include "CStartMenu.h"
