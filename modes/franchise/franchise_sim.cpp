#include "modes/franchise/franchise_sim.h"

int32_t Franchise_SimulateGame(SCHEDULE_GAME*) { return 0; }
void Franchise_SetUpSimPossessions(SIM_STATE*) {}
float Franchise_GetSimPositionMinutes(int32_t) { return 0.0f; }
void Franchise_RefreshSimRotation(TEAMDATA*) {}
