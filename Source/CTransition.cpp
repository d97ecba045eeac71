#include "CTransition.h"
