/*
 * Keeps one static simulation record that start and end both reset to zero; a step only clears its
 * running mark and sets its ended mark, whether or not a start came before.
 */
#include "modes/career/career_live_sim.h"

namespace career_live_sim_local {
CAREER_LIVE_SIM sim{};
}  // namespace career_live_sim_local

int32_t CareerLiveSim_Start(const void*, MENU_PROCESS*, const PLAYERDATA*) {
  career_live_sim_local::sim = CAREER_LIVE_SIM{};
  return 0;
}

int32_t CareerLiveSim_Step() {
  CAREER_LIVE_SIM& sim = career_live_sim_local::sim;
  sim.running = 0;
  sim.ended = 1;
  return 0;
}

void CareerLiveSim_End() { career_live_sim_local::sim = CAREER_LIVE_SIM{}; }

const CAREER_LIVE_SIM& CareerLiveSim_Get() { return career_live_sim_local::sim; }
