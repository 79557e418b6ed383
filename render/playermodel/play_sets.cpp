/*
 * Returns the constant 0 without reading the side it is given.
 */
#include "render/playermodel/play_sets.h"

int32_t Team_GetPlaySetIndex(int32_t) { return 0; }
