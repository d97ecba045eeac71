#include "CUndo.h"
