#include "CMoveList.h"
