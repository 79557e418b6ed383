/*
 * Keeps the coach-call mode with the current and previous call, and picks players for the plays of
 * a constant table. A play item leads to a play record, the record's matching entry gives a slot
 * mask, and the mask's upper bits choose the rating by which the team's players are compared. The
 * state and the service table are single shared objects, and the mode steers play levels, fixed
 * slots, who may be called and which clipboard refresh runs. The services are optional, so each is
 * tested before it is called.
 */
#include "gameplay/rules/practice/coach_calls.h"

#include <algorithm>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/practice/play_lists.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/roster/roster_lookup.h"

namespace coach_calls_local {
RulesCoachCallState state{};
constexpr int32_t kTeamA = 513, kTeamB = 514;

float Now() { return GameTimer_GetRootSeconds(); }
bool CallsPlayers() { return state.mode == 3 || state.mode == 4; }

// The rating chosen by the first set bit of the order; the second
// composite is the level-blend rating (in-game rating 15's source).
constexpr int32_t kComposite = -1, kSecondComposite = -2;
struct FlagRating {
  uint32_t bit;
  int32_t field;  // or one of the two composites
};
// The order here is the priority when several bits are set: flags 0x60 read field 2, because 0x20
// comes before 0x40.
constexpr FlagRating kFlagRatings[] = {{0x20u, 2},   {0x40u, 7},  {0x80u, kComposite}, {0x100u, 14},
                                       {0x200u, 26}, {0x400u, kSecondComposite}, {0x800u, 17}, {0x1000u, 31}};

// Slot k matches bit k - 1, so slot 3 needs 0x04. An empty mask accepts everyone, even a player
// outside slots 1..5, so a caller that wants court slots only must check that itself.
bool SlotWanted(const GAME_ACTOR* a, uint32_t flags, bool all) {
  const int32_t slot = Actor_GetCourtSlot(a);
  const uint32_t slots = flags & 0x1Fu;
  if (all || !slots) return true;
  return slot >= 1 && slot <= 5 && (slots & (1u << (slot - 1)));
}
// The null test lets the first candidate in whatever his rating, so a team rated 0 throughout
// still yields a player. The strict comparison keeps the earlier one on a tie.
void Consider(GAME_ACTOR* a, uint32_t flags, GAME_ACTOR** best, int32_t* best_rating) {
  const int32_t r = Rules_GetRatingByFlags(a, flags);
  if (!*best || r > *best_rating) *best = a, *best_rating = r;
}

// Kind word bit 1 (2) marks the play's called player, bit 0 its partner;
// the slot masks take the player by position, best by the rating the
// flags choose (0x20.. bits).
constexpr RULES_PLAY_RECORD kPlays[RULES_PLAY_RECORDS] = {
    // isolation: the ball handler, by his ball handling
    {1, 1, {}, {{0x01u | 0x02u | 0x20u, 2u, {}, 0}}},
    // pick and roll: guard handler, big screener
    {2, 2, {}, {{0x01u | 0x02u | 0x20u, 2u, {}, 0}, {0x08u | 0x10u | 0x100u, 1u, {}, 0}}},
    // post up: the centre, fed from the wing
    {3, 2, {}, {{0x10u | 0x08u | 0x200u, 2u, {}, 5}, {0x04u | 0x02u, 1u, {}, 0}}},
    // spot-up shooter off a screen
    {4, 3, {}, {{0x02u | 0x04u | 0x800u, 2u, {}, 0}, {0x10u, 1u, {}, 0}, {0x01u, 0u, {}, 1}}},
    // give and go: the point guard and his wing
    {5, 2, {}, {{0x01u | 0x40u, 2u, {}, 1}, {0x02u | 0x04u, 1u, {}, 0}}},
    // motion: every slot takes part, the best overall shooter called
    {6, 5, {}, {{0x01u, 0u, {}, 0}, {0x02u, 0u, {}, 0}, {0x04u | 0x1000u, 2u, {}, 0}, {0x08u, 0u, {}, 0},
                {0x10u, 0u, {}, 0}}},
};
constexpr uint32_t kSlotMasks[5] = {0x01u, 0x02u, 0x04u, 0x08u, 0x10u};

RULES_COACH_CALL_SERVICES services{};
// Indexed by mode, so it needs one entry for each mode that Rules_SetCoachCallMode lets through.
constexpr int32_t kModeActions[RULES_COACH_CALL_MODES] = {0, 2, 3, 1, 1, 2, 3};
}  // namespace coach_calls_local

namespace CCL = coach_calls_local;

RulesCoachCallState* Rules_GetCoachCallState() { return &CCL::state; }
void Rules_ResetCoachCallState() { CCL::state = RulesCoachCallState{}; }

int32_t Rules_IsCoachCallActive() { return CCL::state.mode != 0 ? 1 : 0; }
int32_t Rules_IsCoachCallMode2() { return CCL::state.mode == 2 ? 1 : 0; }
int32_t Rules_IsCoachCallMode5() { return CCL::state.mode == 5 ? 1 : 0; }
// Out-of-range modes are pulled to the nearest end: -1 becomes 0 and 9 becomes 6.
void Rules_SetCoachCallMode(int32_t mode) { CCL::state.mode = std::clamp(mode, 0, 6); }
int32_t Rules_GetCoachCallWord1() { return CCL::state.word1; }
int32_t Rules_GetCoachCallWord2() { return CCL::state.word2; }
int32_t Rules_GetCallRecordThird() { return CCL::state.third; }

// The old call must be saved before the new one overwrites it. Both are held by value, so the
// caller's record is not needed afterwards.
void Rules_StoreCoachCall(const RulesCoachCall* call) {
  if (!call) return;
  CCL::state.previous = CCL::state.current;
  CCL::state.previous_set = 1;
  CCL::state.previous_time = CCL::Now();
  CCL::state.current = *call;
}

void Rules_GetLastCall(int32_t* a, int32_t* b, int32_t* c, uint8_t* body) {
  const RulesCoachCallState& s = CCL::state;
  // The comparison is strict: at exactly 2 s the current call answers again.
  const bool previous = s.previous_set && CCL::Now() - s.previous_time < RULES_LAST_CALL_WINDOW;
  const RulesCoachCall& call = previous ? s.previous : s.current;
  if (a) *a = call.words[0];
  if (b) *b = call.words[1];
  if (c) *c = call.words[2];
  // The destination must have room for the whole 72-byte body.
  if (body) std::memcpy(body, call.body, sizeof call.body);
}

// Only the current call changes, so while the previous call still answers in Rules_GetLastCall the
// new value does not show there. A negative value leaves the word as it was.
void Rules_SetCallValue(int32_t value) {
  if (value >= 0) CCL::state.current.words[0] = value;
}

void Rules_ResetCoachCall(RulesCallText* record) {
  if (record) *record = RulesCallText{};
}

// The flags are tested from the lowest bit up and the first one set decides: 0x1800 gives 1, not
// 3. Level 2 is never returned.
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
    if (r.field == CCL::kComposite) return RosterRecord_GetCompositeRating(row);
    if (r.field == CCL::kSecondComposite) return RosterRecord_GetLevelCompositeRating(row);
    return RosterRecord_GetFieldByIndex(row, r.field);
  }
  // Truncation turns any fraction below 1 into 0. Players compared without a rating bit then tie,
  // and the pickers return the first eligible one in list order.
  return static_cast<int32_t>(RosterRecord_GetOverallFraction(row));
}

GAME_ACTOR* Rules_PickBestPlayer(const TEAM_GAME_RECORD* team, uint32_t flags) {
  if (!team) return nullptr;
  GAME_ACTOR* best = nullptr;
  int32_t best_rating = 0;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    // The explicit range test is needed because SlotWanted accepts any slot when the mask is
    // empty.
    if (slot < 1 || slot > 5 || !CCL::SlotWanted(a, flags, false)) continue;
    CCL::Consider(a, flags, &best, &best_rating);
  }
  return best;
}

GAME_ACTOR* Rules_PickBestActivePlayer(const TEAM_GAME_RECORD* team, uint32_t flags, int32_t all) {
  if (!team) return nullptr;
  GAME_ACTOR* best = nullptr;
  int32_t best_rating = 0;
  // Both lists are walked because the per-game on-court flag decides here, not the list a player
  // is in. With all set the slot bits are ignored, but the flags still choose the rating.
  for (GAME_ACTOR* list : {team->first_player, team->first_bench})
    for (GAME_ACTOR* a = list; a; a = Actor_GetNextTeammate(a)) {
      const PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
      if (!g || !(g->game_flags & PLAYER_GAME_ON_COURT) || !CCL::SlotWanted(a, flags, all != 0)) continue;
      CCL::Consider(a, flags, &best, &best_rating);
    }
  return best;
}

int32_t Rules_IsTeamSettingCall(const TEAM_GAME_RECORD* team, int32_t flag) {
  if (!flag || !team || !team->control) return 0;
  const int32_t phase = team->control->phase;
  return phase == TEAM_COACH_PHASE_SET_PLAY || phase == TEAM_COACH_PHASE_FREE ? 1 : 0;
}

const RULES_PLAY_RECORD* Rules_GetCallTable(int32_t play) {
  return play >= 1 && play <= RULES_PLAY_RECORDS ? &CCL::kPlays[play - 1] : nullptr;
}

// The first entry whose masked kind matches settles the answer; later entries are not tried even
// if it finds nobody. For play 2, mask 2 with value 2 takes entry 0 and picks among slots 1 and 2
// by field 2, while mask 1 with value 1 takes entry 1 and picks among slots 4 and 5 by field 14.
GAME_ACTOR* Rules_GetPlayPlayer(int32_t call_state, int32_t row, int32_t index, uint32_t mask, uint32_t value) {
  const RULES_PLAY_ITEM* item = Rules_GetPlayItem(row, index);
  const RULES_PLAY_RECORD* play = item ? Rules_GetCallTable(item->play) : nullptr;
  if (!play || play->entry_count < 1 || play->entry_count > RULES_PLAY_ENTRIES) return nullptr;
  const TEAM_GAME_RECORD* side = Player_GetTeamGameRecord(1);
  for (int32_t i = 0; i < play->entry_count; ++i) {
    const RULES_PLAY_ENTRY& e = play->entries[i];
    if ((e.kind & mask) != value) continue;
    // A fixed slot is only a preference: play 3 tries slot 5 first in these two states, and with
    // nobody there it falls through to the pick by mask.
    if ((call_state == 3 || call_state == 4) && e.fixed_slot > 0)
      if (GAME_ACTOR* fixed = Player_FindBySlot(side, e.fixed_slot)) return fixed;
    return Rules_PickBestPlayer(side, e.slot_mask);
  }
  return nullptr;
}

GAME_ACTOR* Rules_GetPlayPlayerDefault(int32_t row, int32_t index) {
  return Rules_GetPlayPlayer(CCL::state.mode, row, index, 2u, 2u);
}

GAME_ACTOR* Rules_GetPlayerBySlotMask(int32_t index) {
  if (index < 0 || index >= 5) return nullptr;
  return Rules_PickBestPlayer(Player_GetTeamGameRecord(0), CCL::kSlotMasks[index]);
}

int32_t Rules_CanCoachCallPlayer(const GAME_ACTOR* actor) {
  const int32_t m = CCL::state.mode;
  if (!actor || (m != 3 && m != 4 && m != 6)) return 0;
  if (actor->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR)) return 0;
  const PLAYER_GAME_STATE* g = Player_GetActorGameState(actor);
  // An actor without a per-game state counts as available; only a state with non-zero availability
  // rules him out.
  return g && g->availability != 0 ? 0 : 1;
}

// The table is copied, so the caller's struct may go away, but the functions it points to must
// stay callable.
void Rules_SetCoachCallServices(const RULES_COACH_CALL_SERVICES* s) {
  CCL::services = s ? *s : RULES_COACH_CALL_SERVICES{};
}
const RULES_COACH_CALL_SERVICES& Rules_GetCoachCallServices() { return CCL::services; }

int32_t Rules_GetCoachCallModeAction(int32_t mode) {
  return mode >= 0 && mode < RULES_COACH_CALL_MODES ? CCL::kModeActions[mode] : 0;
}

void Rules_OnCoachCallMode(const GAME_ACTOR*) {
  const RULES_COACH_CALL_SERVICES& sv = CCL::services;
  switch (Rules_GetCoachCallModeAction(CCL::state.mode)) {
    case 0: return;
    case 2:
      if (sv.Overlay_RefreshClipboardPanels) sv.Overlay_RefreshClipboardPanels();
      return;
    case 3:
      if (sv.Overlay_RefreshClipboardCall) sv.Overlay_RefreshClipboardCall();
      return;
    // Reached by action 1, which modes 3 and 4 have. Without an overlay-state service the state
    // reads 0 and no redraw is requested.
    default: {
      const int32_t overlay = sv.Overlay_GetState ? sv.Overlay_GetState() : 0;
      if ((overlay == 4 || overlay == 5) && sv.Overlay_SetRedraw) sv.Overlay_SetRedraw();
      return;
    }
  }
}

TEAMDATA* Rules_GetTeam513() { return RosterData_FindTeamById(CCL::kTeamA, nullptr); }
TEAMDATA* Rules_GetTeam514() { return RosterData_FindTeamById(CCL::kTeamB, nullptr); }
