// The live simulation of a career game, as the super-sim screen steps it.
// The season engine's statistical simulation of a game is not built: a
// simulation cannot start for any player, and a stepped one reports its end
// at once (the screen's failure rule: it opens and ends on its first step).
// Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct PLAYERDATA;
struct TEAMDATA;

struct CAREER_LIVE_SIM_EVENT {
  int32_t team;         // 0 or 1: the simulation's team records
  int32_t kind;         // 1 a shot
  int32_t state;        // 4: taken back
  int32_t shot_result;  // 0..4
  float x, z;           // court position, cm
};

struct CAREER_LIVE_SIM {
  int32_t running;      // started and not ended
  int32_t ended;
  int32_t quarter;      // 0..3 the quarters, 4 on the overtimes
  float minutes_left;
  int32_t pause;
  int32_t event_count;
  const CAREER_LIVE_SIM_EVENT* events;
  const TEAMDATA* teams[2];
};

// 1 when the simulation of the scheduled game started for the player.
int32_t CareerLiveSim_Start(const void* scheduled_game, MENU_PROCESS* process, const PLAYERDATA* player);
// 0 once the simulation has ended (a simulation that never started ends at
// its first step).
int32_t CareerLiveSim_Step();
void CareerLiveSim_End();
const CAREER_LIVE_SIM& CareerLiveSim_Get();
