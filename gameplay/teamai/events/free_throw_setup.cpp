#include "gameplay/teamai/events/free_throw_setup.h"

#include "gameplay/actors/offence/set_play.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/situation_trackers.h"

void TeamAI_PrepareFreeThrows(int32_t n) {
  if (n <= 0) return;
  Rules_OnFreeThrowTrip();
  RULES_STATE* r = Rules_GetState();
  Actor_ResetPossessionPlans(r->offence);
  Actor_ResetPossessionPlans(r->defence);
}
