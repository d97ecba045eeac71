#include "CTextContents.h"
