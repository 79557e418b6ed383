// The rules' steering of an actor toward a court point: the stick a
// behaviour writes to run there, bent around the players in the way.
//
// The bending is the actor core's obstacle steering (actor_steering.h)
// restricted to the players a mask names (bit n: the player of pool index
// n); other actors on the floor are always gone around. Actors standing
// off the court are gone around too, except by an on-court player in live
// play. Mode 3 asks for the wide avoidance as well, which the obstacle
// steering has no kind for, so modes 1 to 3 bend alike today. An on-court
// player of the offence in a paired state (category 0x24) with a partner
// steers straight away from the partner at full stick. Headings are 16-bit
// angles; nothing is kept between calls. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr uint32_t RULES_STEER_ALL_PLAYERS = 0x3FFu;

// Writes the heading and the magnitude (at most max_magnitude) to the outs;
// nothing else changes. A missing actor or point gives heading 0 at the
// maximum magnitude.
void Rules_ComputeSteerControl(int32_t* heading, float* magnitude, GAME_ACTOR* actor, const float point[4],
                              float max_magnitude, int32_t mode, uint32_t player_mask);
