#include "CFade.h"
