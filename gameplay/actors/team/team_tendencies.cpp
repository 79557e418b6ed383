#include "gameplay/coach/defence_schemes.h"
#include "gameplay/actors/team/team_tendencies.h"

#include <algorithm>

#include "engine/time/timer.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/rules/state/rules_state.h"

namespace team_tendencies_local {

ACTOR_TENDENCY_BLOCK block{};
ACTOR_LINEUP_PAIR pairs[ACTOR_LINEUP_ENTRIES]{};
uint64_t change_times[2]{};  // home, away
ACTOR_LINEUP_SERVICES services{};

// The row positions (home's) behind the 11 tendency pairs, in pair order.
constexpr int32_t kTendencyBytes[ACTOR_TENDENCY_PAIRS] = {0, 6, 8, 2, 4, 26, 20, 22, 24, 12, 16};
constexpr int32_t kSlotCodes[5] = {5, 6, 1, 7, 2};
constexpr int32_t kOrderCodes[9] = {1, 2, 4, 3, 5, 6, 7, 9, 8};

int32_t PlayersPerSide() { return static_cast<int32_t>(GameType_GetRuleWord(4)); }

int32_t SideOfSwitch(int32_t side_switch) { return side_switch ? 0 : 1; }

void ListSide(int32_t first_entry, int32_t count, TEAM_GAME_RECORD* team, TEAM_GAME_RECORD* other) {
  GAME_ACTOR* order[5] = {};
  if (team) GameType_BuildMatchupOrder(order, other, team);
  for (int32_t i = 0; i < count && i < 5; ++i) {
    const int32_t e = first_entry + i;
    if (e < 0 || e >= ACTOR_LINEUP_ENTRIES) continue;
    PLAYERDATA* p = Actor_GetPlayerRow(order[i]);
    pairs[e].on_floor = p;
    pairs[e].planned = p;
  }
}

int32_t InList(const ACTOR_LINEUP_ENTRY list[5], const PLAYERDATA* player) {
  for (int32_t i = 0; i < 5; ++i)
    if (list[i].player == player) return 1;
  return 0;
}

}  // namespace team_tendencies_local

namespace TTL = team_tendencies_local;

void Actor_SetLineupServices(const ACTOR_LINEUP_SERVICES* services) {
  TTL::services = services ? *services : ACTOR_LINEUP_SERVICES{};
}
const ACTOR_LINEUP_SERVICES& Actor_GetLineupServices() { return TTL::services; }

int32_t Actor_GetCoachingByte(int32_t side, int32_t n) {
  if ((side != 0 && side != 1) || n < 0 || !TTL::services.coaching_byte) return 0;
  return TTL::services.coaching_byte(2 * n + side);
}

int32_t Actor_GetCoachingRowByte(int32_t side, int32_t position) {
  return position < 0 || position % 2 ? 0 : Actor_GetCoachingByte(side, position / 2);
}

ACTOR_TENDENCY_BLOCK* Actor_GetTendencyBlock() { return &TTL::block; }

void Actor_FillTeamTendencies() {
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t i = 0; i < ACTOR_TENDENCY_PAIRS; ++i)
      TTL::block.sides[side].pairs[i].current =
          static_cast<float>(Actor_GetCoachingRowByte(side, TTL::kTendencyBytes[i])) * 0.01f;
}

void Actor_RefreshTendenciesFromScreen() {
  if (!TTL::services.match_active || !TTL::services.match_active()) return;
  const TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  const int32_t side = defence ? defence->side_index : 1;
  const int32_t flag = TTL::services.side_data_flag ? TTL::services.side_data_flag(side) : 0;
  if (flag == 0) TTL::block.spare_row[2] = 1;
  Actor_FillTeamTendencies();
}

float Actor_GetTendencyChange(int32_t pair, int32_t side_switch) {
  if (pair < 0 || pair >= ACTOR_TENDENCY_PAIRS) return 0.0f;
  const ACTOR_TENDENCY_PAIR& p = TTL::block.sides[TTL::SideOfSwitch(side_switch)].pairs[pair];
  return p.current - p.previous;
}

int32_t Actor_GetTendencyHeaderWord() { return TTL::block.header_word; }

int32_t Actor_IsTendencyStampPast() {
  return TTL::block.header_time > 0.0f && TTL::block.header_time < GameTimer_GetRootSeconds() ? 1 : 0;
}

ACTOR_LINEUP_PAIR* Actor_GetLineupPairs() { return TTL::pairs; }

uint64_t Actor_GetLineupChangeTime(int32_t side) { return side == 0 || side == 1 ? TTL::change_times[side] : 0; }
void Actor_SetLineupChangeTime(int32_t side, uint64_t ticks) {
  if (side == 0 || side == 1) TTL::change_times[side] = ticks;
}

int32_t Actor_HasLineupChangeTime(int32_t side_switch) {
  return TTL::change_times[TTL::SideOfSwitch(side_switch)] != 0 ? 1 : 0;
}

void Actor_ListLineupPairs() {
  const int32_t per_side = std::clamp(TTL::PlayersPerSide(), 0, 5);
  for (ACTOR_LINEUP_PAIR& p : TTL::pairs) p = ACTOR_LINEUP_PAIR{};
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  TTL::ListSide(0, per_side, home, away);
  TTL::ListSide(per_side, per_side, away, home);
}

void Actor_ApplyPlannedLineup() {
  Actor_ListLineupPairs();
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t slot = 0; slot < 5; ++slot) {
      PLAYERDATA* p = TTL::services.planned_player ? TTL::services.planned_player(side, slot) : nullptr;
      if (p) TTL::pairs[side * 5 + slot].on_floor = p;
    }
  TTL::change_times[0] = TTL::change_times[1] = 0;
}

void Actor_ApplyPlannedLineupSecond() {
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t slot = 0; slot < 5; ++slot) {
      PLAYERDATA* p = TTL::services.planned_player ? TTL::services.planned_player(side, slot) : nullptr;
      if (p) TTL::pairs[side * 5 + slot].planned = p;
    }
  for (int32_t e = 0; e < ACTOR_LINEUP_ENTRIES; ++e) {
    const ACTOR_LINEUP_PAIR& p = TTL::pairs[e];
    if (p.on_floor && p.planned && p.on_floor != p.planned) TTL::change_times[e / 5] = Util_ReadTimer();
  }
}

PLAYERDATA* Actor_FindLineupCounterpart(const PLAYERDATA* player, int32_t column) {
  if (!player || (column != 0 && column != 1)) return nullptr;
  for (int32_t e = 0; e < ACTOR_LINEUP_ENTRIES; ++e) {
    const ACTOR_LINEUP_PAIR& p = TTL::pairs[e];
    if ((column == 0 ? p.on_floor : p.planned) != player) continue;
    const ACTOR_LINEUP_PAIR& other = TTL::pairs[(e + 5) % ACTOR_LINEUP_ENTRIES];
    return column == 0 ? other.on_floor : other.planned;
  }
  return nullptr;
}

void Actor_ClearPeriodSideCounters() {
  for (int32_t side = 0; side < 2; ++side) {
    TeamCoachRecord* r = Player_GetTeamCoachRecord(side);
    if (!r) continue;
    r->late_game_plan_entry = nullptr;
    r->late_game_record = nullptr;
    r->period_counters19_20[0] = r->period_counters19_20[1] = 0;
    r->period_counter23 = 0;
    for (int32_t& w : r->timeout_counters) w = 0;
  }
}

void Actor_ClearSideCounters() {
  for (int32_t side = 0; side < 2; ++side)
    if (TeamCoachRecord* r = Player_GetTeamCoachRecord(side)) r->first_half_counter = 0;
}

int32_t Actor_GetSlotCode(const GAME_ACTOR* actor) {
  const GAME_ACTOR* restart = Rules_GetState()->restart_actor;
  if (!actor || actor == restart) return 0;
  const int32_t own = Actor_GetCourtSlot(actor);
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  int32_t slot = own;
  if (home && actor->team == home) {
    int32_t held[6] = {};
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      if (p->team != home && !(p->flags & ACTOR_FLAG_SKIP) && p != restart) {
        const int32_t s = Actor_GetCourtSlot(p);
        if (s >= 1 && s <= 5) held[s] = 1;
      }
    for (int32_t s = 1; s <= 5; ++s)
      if (!held[s]) {
        slot = s;
        break;
      }
  }
  return slot >= 1 && slot <= 5 ? TTL::kSlotCodes[slot - 1] : 0;
}

int32_t Actor_GetOrderCode(const GAME_ACTOR* actor) {
  const RULES_STATE* rules = Rules_GetState();
  const GAME_ACTOR* restart = rules->restart_actor;
  if (!actor || actor == restart) return 0;
  const int32_t per_side = TTL::PlayersPerSide();
  int32_t s = Actor_GetCourtSlot(actor) - 1;
  // The defence compares, but while a dead-ball sequence runs toward an
  // inbound the restart actor's opponents do.
  const TEAM_GAME_RECORD* comparison = rules->defence;
  if (Player_IsInboundEndPending()) comparison = restart && restart->team ? restart->team->opponent : nullptr;
  int32_t index;
  if (comparison && actor->team == comparison) {
    index = per_side - s + 3;
  } else {
    if (Actor_GetCourtSlot(restart) - 1 < s) s -= 1;
    index = per_side - 2 - s;
  }
  return index >= 0 && index < 9 ? TTL::kOrderCodes[index] : 0;
}

int32_t Actor_FindFirstMissingValue(int32_t start, const int32_t first[5], const int32_t second[5]) {
  for (int32_t i = std::max(start, 0); i < 5; ++i) {
    bool found = false;
    for (int32_t j = 0; j < 5; ++j) found = found || first[j] == second[i];
    if (!found) return i;
  }
  return 0;
}

void Actor_SwapBehaviorStacks(GAME_ACTOR* a, GAME_ACTOR* b) {
  if (!a || !b) return;
  std::swap(a->behavior_stack, b->behavior_stack);
  if (a->behavior_stack) a->behavior_stack->event_time = -100.0f;
  if (b->behavior_stack) b->behavior_stack->event_time = -100.0f;
}

int32_t Actor_CompareById(const ACTOR_LINEUP_ENTRY* a, const ACTOR_LINEUP_ENTRY* b) {
  if (!a || !b) return 0;
  return a->key < b->key ? -1 : (a->key > b->key ? 1 : 0);
}

void Actor_PostLineupChanges(const ACTOR_LINEUP_ENTRY old_five[5], const ACTOR_LINEUP_ENTRY new_five[5]) {
  if (!old_five || !new_five) return;
  ACTOR_LINEUP_ENTRY olds[5], news[5];
  std::copy(old_five, old_five + 5, olds);
  std::copy(new_five, new_five + 5, news);
  auto less = [](const ACTOR_LINEUP_ENTRY& a, const ACTOR_LINEUP_ENTRY& b) { return Actor_CompareById(&a, &b) < 0; };
  std::stable_sort(olds, olds + 5, less);
  std::stable_sort(news, news + 5, less);
  bool paired[5] = {};
  auto post = [](PLAYERDATA* in, PLAYERDATA* out) {
    if (TTL::services.post_substitution) TTL::services.post_substitution(in, out);
  };
  bool posted[5] = {};
  for (int32_t i = 0; i < 5; ++i) {
    if (TTL::InList(news, olds[i].player)) continue;
    if (!TTL::InList(olds, news[i].player)) {
      paired[i] = true;
      posted[i] = true;
      post(news[i].player, olds[i].player);
      continue;
    }
    for (int32_t j = i + 1; j < 5; ++j) {
      if (paired[j]) continue;
      const bool entered = !TTL::InList(olds, news[j].player);
      const bool stayed = TTL::InList(news, olds[j].player);
      if (!entered || !stayed) continue;
      paired[j] = true;
      posted[i] = true;
      post(news[j].player, olds[i].player);
      break;
    }
  }
  // A leaving player the positional pairing found no partner for (the one
  // who entered sits at an earlier position) is still a substitution: he is
  // paired with the first entering player left over, so every change posts
  // one event per player who went off.
  for (int32_t i = 0; i < 5; ++i) {
    if (posted[i] || TTL::InList(news, olds[i].player)) continue;
    for (int32_t j = 0; j < 5; ++j) {
      if (paired[j] || TTL::InList(olds, news[j].player)) continue;
      paired[j] = true;
      posted[i] = true;
      post(news[j].player, olds[i].player);
      break;
    }
  }
}

int32_t Actor_IsKeyInPair(const ACTOR_LINEUP_PAIR* record, const PLAYERDATA* key) {
  return record && (record->on_floor == key || record->planned == key) ? 1 : 0;
}

void Actor_ForEachPermutation(int32_t* values, int32_t count, int32_t depth, void* context,
                              ACTOR_COMBINATION_CALLBACK callback) {
  if (!values || !callback || count < 0) return;
  if (depth >= count) {
    callback(values, count, context);
    return;
  }
  for (int32_t i = depth; i < count; ++i) {
    std::swap(values[depth], values[i]);
    Actor_ForEachPermutation(values, count, depth + 1, context, callback);
    std::swap(values[depth], values[i]);
  }
}

void Actor_ForEachCombination(int32_t* values, int32_t count, int32_t depth, int32_t from, int32_t to,
                              void* context, ACTOR_COMBINATION_CALLBACK callback) {
  if (!values || !callback || count < 0 || depth < 0) return;
  if (depth >= count) {
    // The orderings run on a copy so the choice stays increasing for the caller.
    int32_t chosen[32];
    if (count > 32) return;
    std::copy(values, values + count, chosen);
    Actor_ForEachPermutation(chosen, count, 0, context, callback);
    return;
  }
  for (int32_t v = from; to - v >= count - depth - 1; ++v) {
    values[depth] = v;
    Actor_ForEachCombination(values, count, depth + 1, v + 1, to, context, callback);
  }
}

int32_t Actor_IsOneOnOne() { return TTL::PlayersPerSide() == 1 ? 1 : 0; }
