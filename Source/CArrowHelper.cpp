#include "CArrowHelper.h"
