// The season engine's game simulator before it exists: no game can be
// simulated, there are no possessions to set up, no position table and no
// rotation to refresh. The league reaches these through its simulator
// table (league/game_mode/season/sim_records.h). Main thread.
#pragma once
#include <cstdint>

struct SCHEDULE_GAME;
struct SIM_STATE;
struct TEAMDATA;

// 0: without a simulator no game is simulated.
int32_t Franchise_SimulateGame(SCHEDULE_GAME* game);
void Franchise_SetUpSimPossessions(SIM_STATE* sim);
// The constant of a position for a minutes target: 0 without a table.
float Franchise_GetSimPositionMinutes(int32_t position);
void Franchise_RefreshSimRotation(TEAMDATA* team);
