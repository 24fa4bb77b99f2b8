#pragma once
// The current sheet's size, drawing frame and windows belong to the drawing kernel's program-wide state.
#include "drawing/DrawingGlobals.h"
