#include "CPlayfield.h"
