// What the behaviours ask of the offence's floor spots before the team AI
// that keeps them is built: the spot table, taking a spot, filling a free
// one, and the time of the last spot change. No table is installed in the
// program, so there are no spots (the spot search finds none), taking one
// marks nothing and no free spot is found to fill (0); the spot-change time
// is kept for real and cleared at game start. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t TEAMAI_FLOOR_SPOTS = 21;
// The spots {x, z} by index 0..20 (z before the attack direction); the
// table is referenced, null or a count of 0 clears it.
void TeamAI_SetFloorSpots(const float (*spots)[2], int32_t count);
// 1 and the spot's {x, z}; 0 for an index past the table.
int32_t TeamAI_GetFloorSpot(int32_t index, float out[2]);

void TeamAI_TakeSpot(GAME_ACTOR* actor, int32_t value);
// 1 when a behaviour was pushed to a free spot on the given side.
int32_t TeamAI_FillFreeSpot(GAME_ACTOR* actor, int32_t positive_side);
float TeamAI_GetSpotChangeTime();
void TeamAI_SetSpotChangeTime(float time);
// Sets the offence player's slot action state and moves the spot-change
// time to the largest float; nothing for a player off the offence.
void TeamAI_MarkOffenceSlotAction(GAME_ACTOR* actor, int32_t state);
void TeamAI_ResetFloorSpots();
