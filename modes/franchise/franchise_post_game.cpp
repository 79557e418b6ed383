/*
 * Stores the post-game advance flag, counts games in a team's league state counters and adds
 * fatigue to a player's record. The counting and fatigue calls return without a change when a
 * condition fails, such as a null record, a write lock on the roster data for the counters, or
 * option 7 being off for fatigue.
 */
#include "modes/franchise/franchise_post_game.h"

#include <cmath>

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/roster/roster_data.h"

namespace franchise_post_game_local {

int32_t post_game_advance = 0;
constexpr RECORD_FIELD kFatigue = {184, 17, 7, 0};
constexpr int32_t kCounterSlots = 30;

}  // namespace franchise_post_game_local

namespace FPL = franchise_post_game_local;

void Franchise_SetPostGameAdvance(int32_t flag) { FPL::post_game_advance = flag; }
int32_t Franchise_GetPostGameAdvance() { return FPL::post_game_advance; }

void Franchise_CountTeamGame(TEAMDATA* team, int32_t flag) {
  const int32_t slot = GameMode_GetTeamSlot(team);
  if (!team || slot < 0 || slot >= FPL::kCounterSlots || RosterData_IsWriteLocked()) return;
  uint8_t* counters = GameMode_GetTeamCounters(slot);
  // The counters are single bytes, so 255 is followed by 0.
  counters[1] = static_cast<uint8_t>(counters[1] + 1);
  if (flag) counters[2] = static_cast<uint8_t>(counters[2] + 1);
}

void Franchise_AddPlayerFatigue(PLAYERDATA* player, float share) {
  // A NaN would slip through the clamp of the step, since every comparison with it is false, and
  // reach the rounding.
  if (!player || !GameMode_GetFranchiseOption7() || !std::isfinite(share)) return;
  // The step is rounded, then the sum clamped; a step beyond the whole
  // range is cut first so that the rounding stays in range.
  float step = share * 45.6f;
  step = step < -200.0f ? -200.0f : (step > 200.0f ? 200.0f : step);
  // A share of 0.5 makes a step of 22.8, rounded to 23; a fatigue of 90 then sums to 113 and is
  // stored as 100. A negative share lowers fatigue, down to 0.
  int32_t fatigue = RosterRecord_ReadField(player, FPL::kFatigue) + static_cast<int32_t>(std::lround(step));
  fatigue = fatigue < 0 ? 0 : (fatigue > 100 ? 100 : fatigue);
  RosterRecord_StorePlayerField(player, FPL::kFatigue, fatigue);
}

void Franchise_ApplyPlayingTime(PLAYERDATA*, int32_t, int32_t, int32_t, int32_t) {}
