#include "CEvilEyes.h"
