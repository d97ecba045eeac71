#include "CCredits.h"
