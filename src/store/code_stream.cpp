#include "store/code_stream.h"
