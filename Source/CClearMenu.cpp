#include "CClearMenu.h"
