#include "CGraphic.h"
