#include "CMouseControl.h"
