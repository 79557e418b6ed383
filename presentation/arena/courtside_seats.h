// The arena's two lists of court-side seat markers (up to 14 each) that
// the game types seat their court-side spectators at. No arena carries
// seat markers yet: both lists are empty. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t ARENA_SEAT_MARKER_LISTS = 2;
constexpr int32_t ARENA_SEAT_MARKERS = 14;

// The count of list 0 or 1; 0 for any other list.
int32_t Arena_GetSeatMarkerCount(int32_t list);
// 1 with the marker's position (w 0) and heading word; 0 and nothing
// written outside the list.
int32_t Arena_GetSeatMarker(int32_t list, int32_t index, float out_position[4], int32_t* out_heading);
