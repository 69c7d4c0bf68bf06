#include "store/container.h"
