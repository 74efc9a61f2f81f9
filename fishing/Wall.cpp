#include "fishing/Wall.h"
