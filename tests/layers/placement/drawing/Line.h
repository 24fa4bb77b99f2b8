/*
 * An empty type that includes nothing, so other headers can build on it.
 */
#pragma once
struct Line {};
