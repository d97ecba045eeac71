#include "CTail.h"
