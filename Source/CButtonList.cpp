#include "CButtonList.h"
