/*
 * Holds a line by value, so Line.h must come first.
 */
#pragma once
#include "drawing/Line.h"
struct Beam { Line axis; };
