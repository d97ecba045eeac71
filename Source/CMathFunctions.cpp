#include "CMathFunctions.h"
