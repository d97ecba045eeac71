#include "CVirtualBrindle.h"
