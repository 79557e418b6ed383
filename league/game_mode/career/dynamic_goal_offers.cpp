/*
 * Offers a career goal type when its trigger matches, refusing a repeat in the period it was last
 * offered in, and finds the fixed row behind a type number. The marks live in file statics until
 * reset.
 */
#include "league/game_mode/career/dynamic_goal_offers.h"

#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"

namespace dynamic_goal_offers_local {

constexpr int32_t kCareerLeagueMode = 3;
// The stats: 18 and 55 the player's counting stats the rating indicator
// already names, 108 its third.
constexpr GAMEMODE_DYNAMIC_GOAL_TYPE kTypes[GAMEMODE_DYNAMIC_GOAL_TYPES] = {
    {1, 0, 18}, {2, 1, 55}, {3, 2, 55}, {4, 3, 108}};

// The period each type was last offered in, plus 1 (0: none).
int32_t offered_in[GAMEMODE_DYNAMIC_GOAL_TYPES] = {};
int32_t intro_seen = 0;

}  // namespace dynamic_goal_offers_local

namespace DGO = dynamic_goal_offers_local;

int32_t GameMode_OfferDynamicGoal(int32_t trigger, int32_t period) {
  if (trigger < 0 || trigger >= GAMEMODE_DYNAMIC_GOAL_NO_TRIGGER) return 0;
  if (GameMode_GetLeagueMode() != DGO::kCareerLeagueMode || !GameMode_GetCareerPlayerInGame()) return 0;
  for (int32_t i = 0; i < GAMEMODE_DYNAMIC_GOAL_TYPES; ++i) {
    const GAMEMODE_DYNAMIC_GOAL_TYPE& t = DGO::kTypes[i];
    if (t.trigger != trigger) continue;
    // Adding 1 keeps 0 free for none: period 0 is stored as 1, and so is a negative period.
    const int32_t p = (period < 0 ? 0 : period) + 1;
    if (DGO::offered_in[i] == p) return 0;
    DGO::offered_in[i] = p;
    return t.type;
  }
  return 0;
}

// Type 1 reads row 0, so the rows must stay in type order; other numbers give null.
const GAMEMODE_DYNAMIC_GOAL_TYPE* GameMode_GetDynamicGoalType(int32_t type) {
  return type >= 1 && type <= GAMEMODE_DYNAMIC_GOAL_TYPES ? &DGO::kTypes[type - 1] : nullptr;
}

// Lets each type be offered again in the same period; the intro mark stays.
void GameMode_ResetDynamicGoalOffers() {
  for (int32_t& p : DGO::offered_in) p = 0;
}

int32_t GameMode_IsGoalsIntroSeen() { return DGO::intro_seen; }
void GameMode_SetGoalsIntroSeen(int32_t seen) { DGO::intro_seen = seen ? 1 : 0; }
