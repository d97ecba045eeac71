#include "CWindowGUI.h"
