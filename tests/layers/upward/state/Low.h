#pragma once
// A low layer that reaches up: the layer check must refuse this tree.
#include "app/High.h"
