#include "CDoors.h"
