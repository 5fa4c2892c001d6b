#include "astronomy/model.h"
