#include "CSave.h"
