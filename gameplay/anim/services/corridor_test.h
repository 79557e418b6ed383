// The corridor test of the small math routines: whether a court point lies
// in the corridor that runs from one point toward another and widens with
// the distance along it. The corridor's half-width at a distance s along it
// is s times the parameter divided by 2, so a parameter of 1.2 takes in
// points up to 0.6 s to either side. Planar (x, z).
#pragma once
#include <cstdint>

// 1 with the distance along the corridor (the projection of the point on
// the line from `from` toward `to`, not below 0) when the point lies in it;
// 0 with that distance otherwise, and for a corridor of no length.
int32_t Util_IsInCorridor(const float from[4], const float to[4], const float point[4], float parameter,
                          float* out_distance);
