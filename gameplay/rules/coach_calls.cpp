#include "gameplay/rules/coach_calls.h"

#include <algorithm>
#include <cstring>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/play_lists.h"
#include "league/records/composite_ratings.h"
#include "league/records/field_access.h"
#include "league/records/overall_rating.h"
#include "league/roster/roster_lookup.h"

namespace coach_calls_local {
RulesCoachCallState state{};
constexpr int32_t kTeamA = 513, kTeamB = 514;

float Now() { return GameTimer_GetRootSeconds(); }
bool CallsPlayers() { return state.mode == 3 || state.mode == 4; }

// The rating chosen by the first set bit of the order; the second
// composite has no accessor, so 0x400 chooses nothing of its own.
struct FlagRating {
  uint32_t bit;
  int32_t field;  // -1 the composite rating
};
constexpr FlagRating kFlagRatings[] = {{0x20u, 2}, {0x40u, 7}, {0x80u, -1}, {0x100u, 14},
                                       {0x200u, 26}, {0x800u, 17}, {0x1000u, 31}};
}  // namespace coach_calls_local

namespace CCL = coach_calls_local;

RulesCoachCallState* Rules_GetCoachCallState() { return &CCL::state; }
void Rules_ResetCoachCallState() { CCL::state = RulesCoachCallState{}; }

int32_t Rules_IsCoachCallActive() { return CCL::state.mode != 0 ? 1 : 0; }
int32_t Rules_IsCoachCallMode2() { return CCL::state.mode == 2 ? 1 : 0; }
int32_t Rules_IsCoachCallMode5() { return CCL::state.mode == 5 ? 1 : 0; }
void Rules_SetCoachCallMode(int32_t mode) { CCL::state.mode = std::clamp(mode, 0, 6); }
int32_t Rules_GetCoachCallWord1() { return CCL::state.word1; }
int32_t Rules_GetCoachCallWord2() { return CCL::state.word2; }
int32_t Rules_GetCallRecordThird() { return CCL::state.third; }

void Rules_StoreCoachCall(const RulesCoachCall* call) {
  if (!call) return;
  CCL::state.previous = CCL::state.current;
  CCL::state.previous_set = 1;
  CCL::state.previous_time = CCL::Now();
  CCL::state.current = *call;
}

void Rules_GetLastCall(int32_t* a, int32_t* b, int32_t* c, uint8_t* body) {
  const RulesCoachCallState& s = CCL::state;
  const bool previous = s.previous_set && CCL::Now() - s.previous_time < RULES_LAST_CALL_WINDOW;
  const RulesCoachCall& call = previous ? s.previous : s.current;
  if (a) *a = call.words[0];
  if (b) *b = call.words[1];
  if (c) *c = call.words[2];
  if (body) std::memcpy(body, call.body, sizeof call.body);
}

void Rules_SetCallValue(int32_t value) {
  if (value >= 0) CCL::state.current.words[0] = value;
}

void Rules_ResetCoachCall(RulesCallText* record) {
  if (record) *record = RulesCallText{};
}

int32_t Rules_GetPlayLevel(const RULES_PLAY_ITEM* item) {
  if (!item || !CCL::CallsPlayers()) return 1;
  if (item->flags & 0x400u) return 0;
  if (item->flags & 0x800u) return 1;
  if (item->flags & 0x1000u) return 3;
  if (item->flags & 0x2000u) return 4;
  return 1;
}

int32_t Rules_GetRatingByFlags(const GAME_ACTOR* player, uint32_t flags) {
  const PLAYERDATA* row = player ? Actor_GetPlayerRow(player) : nullptr;
  if (!row) return 0;
  for (const CCL::FlagRating& r : CCL::kFlagRatings) {
    if (!(flags & r.bit)) continue;
    return r.field < 0 ? RosterRecord_GetCompositeRating(row) : RosterRecord_GetFieldByIndex(row, r.field);
  }
  return static_cast<int32_t>(RosterRecord_GetOverallFraction(row));
}

GAME_ACTOR* Rules_PickBestPlayer(const TEAM_GAME_RECORD* team, uint32_t flags) {
  if (!team) return nullptr;
  const uint32_t slots = flags & 0x1Fu;
  GAME_ACTOR* best = nullptr;
  int32_t best_rating = 0;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    if (slot < 1 || slot > 5 || (slots && !(slots & (1u << (slot - 1))))) continue;
    const int32_t r = Rules_GetRatingByFlags(a, flags);
    if (!best || r > best_rating) best = a, best_rating = r;
  }
  return best;
}

TEAMDATA* Rules_GetTeam513() { return RosterData_FindTeamById(CCL::kTeamA, nullptr); }
TEAMDATA* Rules_GetTeam514() { return RosterData_FindTeamById(CCL::kTeamB, nullptr); }
