/*
 * Answers each query with zero and leaves the output arguments untouched.
 */
#include "presentation/arena/courtside_seats.h"

int32_t Arena_GetSeatMarkerCount(int32_t) { return 0; }

int32_t Arena_GetSeatMarker(int32_t, int32_t, float*, int32_t*) { return 0; }
