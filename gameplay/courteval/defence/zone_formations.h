// The zone formations the game ships: made-up rows, not design data. Three
// shapes (two guards over three, three over two, one-three-one) fill the
// formations that the zone schemes read (A..G); each row of a shape names,
// for a ball region on the +x side of the attack, the court spot of every
// defender, and the mirror remap swaps the left and right defenders. The
// guards keep no deeper than the ball (flag 0x100); the back line sags to
// the ball's line with nobody in its area (0x80). Main thread only.
#pragma once
#include <cstdint>

struct ACTOR_ZONE_FORMATION;

constexpr int32_t COURTEVAL_ZONE_SHAPES = 3;
// Shape 0..2; null outside.
const ACTOR_ZONE_FORMATION* CourtEval_GetZoneShape(int32_t shape);
// Sets formations A..G from the shapes (A, D and G two over three, B and E
// three over two, C and F one-three-one); H stays as it is.
void CourtEval_InstallZoneFormations();
