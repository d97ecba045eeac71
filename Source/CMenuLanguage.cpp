#include "CMenuLanguage.h"
