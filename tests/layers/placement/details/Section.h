/*
 * Pairs a beam with its own separate line, both held by value.
 */
#pragma once
#include "drawing/Line.h"
#include "beams/Beam.h"
struct Section { Beam beam; Line cut; };
