// What the behaviours ask of the offence's floor spots (the rules' court
// spots, rules_court.h) before the team AI that hands them out is built:
// taking a spot, filling a free one, and the time of the last spot change.
// No spot is handed out yet, so taking one marks nothing and no free spot
// is found to fill (0); the spot-change time is kept for real and cleared
// at game start. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

void TeamAI_TakeSpot(GAME_ACTOR* actor, int32_t value);
// 1 when a behaviour was pushed to a free spot on the given side.
int32_t TeamAI_FillFreeSpot(GAME_ACTOR* actor, int32_t positive_side);
float TeamAI_GetSpotChangeTime();
void TeamAI_SetSpotChangeTime(float time);
// Sets the offence player's slot action state and moves the spot-change
// time to the largest float; nothing for a player off the offence.
void TeamAI_MarkOffenceSlotAction(GAME_ACTOR* actor, int32_t state);
void TeamAI_ResetFloorSpots();
