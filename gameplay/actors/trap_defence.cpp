#include "gameplay/actors/trap_defence.h"

const TRAP_ZONE kTrapZones[TRAP_ZONES] = {
    {0.0f, 304.8f, 822.96f, 1432.56f},      // low post
    {396.24f, 762.0f, 0.0f, 1432.56f},      // frontcourt sideline
    {0.0f, 762.0f, 0.0f, 365.76f},          // frontcourt at mid-court
    {396.24f, 762.0f, -365.76f, 0.0f},      // backcourt sideline at mid-court
    {396.24f, 762.0f, -1432.56f, -365.76f}, // deep backcourt sideline
};
const int32_t kTrapLastZone[5] = {1, 2, 3, 4, 4};

namespace trap_defence_local {
TrapState state{};
}  // namespace trap_defence_local

TrapState* Actor_GetTrapState() { return &trap_defence_local::state; }

void Actor_UpdateTrap(TEAM_GAME_RECORD*) {}
void Actor_StartTrap(GAME_ACTOR*, TEAM_GAME_RECORD*, const float[4], int32_t, int32_t) {}
