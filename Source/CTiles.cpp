#include "CTiles.h"
