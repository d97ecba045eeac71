#include "CMenuSolved.h"
