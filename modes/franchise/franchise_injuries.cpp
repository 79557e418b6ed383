/*
 * Keeps one prompt byte per slot in a static object, while the three calls that act on players and
 * teams have empty bodies.
 */
#include "modes/franchise/franchise_injuries.h"

namespace franchise_injuries_local {

struct PROMPT_FLAGS {
  uint8_t flags[FRANCHISE_INJURY_PROMPT_SLOTS];
  // Static storage alone would start the flags at 0; the constructor gives them the same start as
  // a reset.
  PROMPT_FLAGS() { Reset(); }
  void Reset() {
    for (uint8_t& f : flags) f = 1;
  }
};
PROMPT_FLAGS prompts;

int32_t InRange(int32_t slot) { return slot >= 0 && slot < FRANCHISE_INJURY_PROMPT_SLOTS; }

}  // namespace franchise_injuries_local

namespace FIL = franchise_injuries_local;

int32_t Franchise_GetInjuryPromptFlag(int32_t slot) { return FIL::InRange(slot) ? FIL::prompts.flags[slot] : 1; }
void Franchise_SetInjuryPromptFlag(int32_t value, int32_t slot) {
  // Storing 1 for every nonzero value keeps a value such as 256 from becoming 0 in the byte.
  if (FIL::InRange(slot)) FIL::prompts.flags[slot] = value ? 1 : 0;
}
void Franchise_ResetInjuryPromptFlags() { FIL::prompts.Reset(); }

void Franchise_SignReplacementPlayer(TEAMDATA*) {}
void Franchise_CancelPlayerDeals(PLAYERDATA*) {}
void Franchise_RunPlayerDailyStep(PLAYERDATA*, TEAMDATA*, int32_t, LEAGUE_DATE, void*) {}
