#include "CLevelData.h"
