/*
 * Keeps one record per rostered player of the running match: energy, ranks, injury, cached ratings
 * and court time. Player_ResetGameState rebuilds the block at game start: it walks both rosters,
 * ranks each team as it grows, ties the on-court actors to their records, then picks projected
 * starters. The order matters, since an actor finds its record through the word the roster walk
 * stored in the player row. During play Player_StepRatingCacheRefresh clears cached ratings a
 * record at a time, and Player_GetGameState leads from a row back to its record.
 */
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/stoppage_service.h"

#include <cstring>
#include <initializer_list>

#include "engine/hash/name_hash.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/coaching_profile.h"
#include "gameplay/players/order/frame_words.h"
#include "gameplay/players/order/control_focus.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/model_parts.h"
#include "gameplay/players/ratings/rating_getters.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/records/field_access.h"
#include "league/records/teams/match_side.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"

namespace game_state_local {

constexpr uint32_t kFileHash = "game_state.cpp"_kzhash;

PLAYER_GAME_STATE* states = nullptr;
int32_t used_count = 0;
int32_t refresh_index = 0;
float fatigue_rate_scale = 1.0f;
PLAYER_STATE_SERVICES services = {};

// The rows name their records by window offsets: one main-heap block.
PLAYER_GAME_STATE* States() {
  // A failed allocation leaves states null, so the next call tries again; callers have to handle
  // null.
  if (!states) {
    KZHEAPINTERFACE* heap = Main_GetMainHeap();
    if (!heap) return nullptr;
    void* block = heap->Alloc(sizeof(PLAYER_GAME_STATE) * PLAYER_GAME_STATES, 16, KZHEAP_PLACEMENT_DEFAULT,
                              kFileHash, __LINE__);
    if (!block) return nullptr;
    std::memset(block, 0, sizeof(PLAYER_GAME_STATE) * PLAYER_GAME_STATES);
    states = static_cast<PLAYER_GAME_STATE*>(block);
  }
  return states;
}

// Expects a record already cleared to zero and sets just the fields whose start value is not zero.
void ResetRecord(PLAYER_GAME_STATE* s) {
  for (int32_t& r : s->rating_cache) r = -1;
  s->sprint_energy = s->energy = s->readiness = 1.0f;
  s->form_level = 2;
  s->player_type = 6;
}

// The minutes-per-game value: bits 17..23 of word 13.
int32_t MinutesValue(const PLAYERDATA* p) { return static_cast<int32_t>((p->word52 >> 17) & 0x7Fu); }
int32_t PrimaryPosition(const PLAYERDATA* p) { return static_cast<int32_t>((p->word52 >> 8) & 7u); }

// Turns the share of a 48-minute game into a starting readiness. 24 minutes gives f = 0.5 and r =
// 0.2 * 0.75 + 0.6 = 0.75; slot 9 then takes off 0.15, leaving 0.6 before the random part.
float Readiness(const PLAYERDATA* p, float f) {
  // The stored factors, not 0.3 and 2.5: the map of F 0.3..0.7 onto 0.6..0.9.
  float r = (f - 0.3f) * 0.29999995f * 2.5000002f + 0.6f;
  // The limits apply to the minutes part alone; the slot and random terms come after, so the
  // result can leave 0.6..0.9. From 0.9, slot 3 gives 0.97 before the draw.
  r = r < 0.6f ? 0.6f : (r > 0.9f ? 0.9f : r);
  const int32_t slot = Player_GetGamePlayerSlot(p);
  if (slot > 6)
    r += static_cast<float>(slot - 6) * -0.05f;
  else
    r += 0.07f;
  // One draw per call, whatever the slot: an extra or skipped draw would shift the later values of
  // the shared game generator.
  const float u = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  return r + (2.0f * u - 1.0f) * 0.1f;
}

// In play types 3, 4 and 8 the player's injury is set to zeros and the record's injury fields stay
// cleared. Otherwise only an unplayable injury changes availability.
void SetInjury(PLAYER_GAME_STATE* s, PLAYERDATA* p) {
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 3 || play_type == 4 || play_type == 8) {
    GameMode_SetPlayerInjury(p, 0, 0, 0);
    return;
  }
  const int32_t type = GameMode_GetInjuryType(p);
  if (type == 0) return;
  s->injury_type = type;
  if (GameMode_GetInjuryTypeRow(type)->playable != 0) {
    s->injury_state = 3;
  } else {
    s->injury_state = 4;
    s->availability = 2;
  }
}

// Earlier players of the team move down one rank for each later one that
// beats them; equal values keep the earlier player ahead.
void Rank(PLAYER_GAME_STATE* team, const int32_t* minutes, const int32_t* rating, int32_t n) {
  // Called once per player in roster order, with entries 0..n of both arrays filled. The newcomer
  // starts last and takes the best rank among those he beats, while each of them drops one.
  // Minutes 30, 20, 25: the third starts at 2, takes the second's rank 1 and pushes him to 2.
  PLAYER_GAME_STATE& s = team[n];
  s.minutes_rank = s.rating_rank = n;
  for (int32_t j = 0; j < n; ++j) {
    if (minutes[n] > minutes[j]) {
      // The rank is read before the increment below; the other way round the newcomer would land
      // one place too low and leave a gap.
      if (team[j].minutes_rank < s.minutes_rank) s.minutes_rank = team[j].minutes_rank;
      team[j].minutes_rank += 1;
    }
    if (rating[n] > rating[j]) {
      if (team[j].rating_rank < s.rating_rank) s.rating_rank = team[j].rating_rank;
      team[j].rating_rank += 1;
    }
  }
}

bool IsStoredStarter(const PLAYERDATA* p) {
  for (const TEAMDATA* t : {Player_GetHomeGameTeam(), Player_GetAwayGameTeam()}) {
    if (!t) continue;
    for (const KZPTR32<PLAYERDATA>& s : t->starters)
      if (s && s.get() == p) return true;
  }
  return false;
}

struct STARTER_CANDIDATE {
  PLAYER_GAME_STATE* state;
  float score;
};

// Lower is better, and minutes weigh four times as much as rating: rating rank 2 with minutes rank
// 7 gives 2 + 5 * 0.8 = 6. The career player gets a fixed 1.0 if he is a stored starter or in his
// team's top three by minutes.
float StarterScore(const PLAYER_GAME_STATE& s, const PLAYERDATA* career) {
  if (career && s.player == career && (IsStoredStarter(career) || s.minutes_rank < 3)) return 1.0f;
  const float r = static_cast<float>(s.rating_rank);
  const float m = static_cast<float>(s.minutes_rank);
  float score = r + (m - r) * 0.8f;
  const float lo = r < m ? r : m, hi = r < m ? m : r;
  return score < lo ? lo : (score > hi ? hi : score);
}

// Before the first entry that scores worse; the sixth falls off.
void InsertCandidate(STARTER_CANDIDATE* list, int32_t* count, STARTER_CANDIDATE c) {
  // The list stays sorted with the lowest score first. The <= steps over equal scores, so on a tie
  // the earlier candidate stays ahead.
  int32_t at = 0;
  while (at < *count && list[at].score <= c.score) ++at;
  if (at >= 5) return;
  const int32_t last = *count < 5 ? *count : 4;
  for (int32_t k = last; k > at; --k) list[k] = list[k - 1];
  list[at] = c;
  if (*count < 5) ++*count;
}

// A position slot keeps the better of its holder and the newcomer; the
// other goes on to the list.
void OfferSlot(STARTER_CANDIDATE* slot, STARTER_CANDIDATE c, STARTER_CANDIDATE* list, int32_t* count) {
  // Ranks stay below 20, so 99 loses to a real candidate and an empty slot is taken at once. On a
  // tie the holder stays.
  const float held = slot->state ? slot->score : 99.0f;
  if (held > c.score) {
    const STARTER_CANDIDATE old = *slot;
    *slot = c;
    if (old.state) InsertCandidate(list, count, old);
  } else {
    InsertCandidate(list, count, c);
  }
}

// Position 0 competes for the guard slot, 3 and 4 for the big slot, and the rest go straight to
// the list. A team that has both kinds therefore starts one of each, even if five others score
// better.
void ChooseStarters(PLAYER_GAME_STATE* team, int32_t n, const PLAYERDATA* career) {
  STARTER_CANDIDATE guard = {nullptr, 99.0f}, big = {nullptr, 99.0f};
  STARTER_CANDIDATE list[5] = {};
  int32_t count = 0;
  for (int32_t i = 0; i < n; ++i) {
    const STARTER_CANDIDATE c = {&team[i], StarterScore(team[i], career)};
    const int32_t p = PrimaryPosition(team[i].player);
    if (p == 0)
      OfferSlot(&guard, c, list, &count);
    else if (p == 3 || p == 4)
      OfferSlot(&big, c, list, &count);
    else
      InsertCandidate(list, &count, c);
  }
  int32_t filled = 0;
  for (STARTER_CANDIDATE* slot : {&guard, &big})
    if (slot->state) {
      slot->state->projected_starter = 1;
      ++filled;
    }
  // The list fills up to five: three with both slots taken, four with one, five with none. A short
  // roster stops at count.
  for (int32_t k = 0; k < 5 - filled && k < count; ++k) list[k].state->projected_starter = 1;
}

}  // namespace game_state_local

namespace GSL = game_state_local;

void Player_SetStateServices(const PLAYER_STATE_SERVICES* services) {
  GSL::services = services ? *services : PLAYER_STATE_SERVICES{};
}
const PLAYER_STATE_SERVICES& Player_GetStateServices() { return GSL::services; }

PLAYER_GAME_STATE* Player_GetGameStates() { return GSL::States(); }
int32_t Player_GetUsedStateCount() { return GSL::used_count; }
int32_t Player_GetRefreshIndex() { return GSL::refresh_index; }
float Player_GetFatigueRateScale() { return GSL::fatigue_rate_scale; }

namespace game_state_idle_local {
int32_t random_idle = 0;
}  // namespace game_state_idle_local
void Player_SetRandomIdle(int32_t on) { game_state_idle_local::random_idle = on ? 1 : 0; }
int32_t Player_IsRandomIdleOn() { return game_state_idle_local::random_idle; }

void Player_ResetGameState() {
  Player_ResetControlRecords();
  Player_ResetFrameWords();
  Player_ResetStoppageService();
  Player_ResetCoachingProfiles();
  PLAYERDATA* career = GameMode_GetLeagueMode() == 3 ? GameMode_GetCareerPlayerInGame() : nullptr;
  GSL::used_count = 0;
  GSL::refresh_index = 0;
  PLAYER_GAME_STATE* states = GSL::States();
  if (!states) return;
  // The last game's court timers leave the timer tree before their records
  // are cleared (detaching the game clock has dissolved them already).
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) GameTimer_Detach(&states[i].rules_record.court_timer);
  std::memset(static_cast<void*>(states), 0, sizeof(PLAYER_GAME_STATE) * PLAYER_GAME_STATES);
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) GSL::ResetRecord(&states[i]);

  const int32_t side_flag[2] = {RosterRecord_HasMatchSideResource(Player_GetHomeGameTeam()),
                                RosterRecord_HasMatchSideResource(Player_GetAwayGameTeam())};
  const float period_length = Rules_GetState()->period_length;
  int32_t team_first[2] = {0, 0}, team_count[2] = {0, 0};
  int32_t minutes[PLAYER_GAME_STATES] = {}, rating[PLAYER_GAME_STATES] = {};
  for (int32_t side = 0; side < 2; ++side) {
    team_first[side] = GSL::used_count;
    PLAYERDATA* p = side == 0 ? Player_GetHomeFirstPlayer() : Player_GetAwayFirstPlayer();
    // n restarts per side while used_count runs on, so each team is one contiguous run from
    // team_first[side], as Rank and ChooseStarters need.
    for (int32_t n = 0; p && n < PLAYER_TEAM_STATES && GSL::used_count < PLAYER_GAME_STATES; ++n) {
      PLAYER_GAME_STATE* s = &states[GSL::used_count];
      s->player = p;
      GSL::SetInjury(s, p);
      // Player_GetGameState follows this stored address. A row that is not writable gets no link,
      // though its record still names it.
      if (RosterRecord_IsWritable(p)) {
        p->reference48 = reinterpret_cast<uint8_t*>(s);
        RosterRecord_MarkPlayerModified(p);
      }
      const int32_t value = GSL::MinutesValue(p);
      const float f = static_cast<float>(value) / 48.0f;
      // With 720-second periods and 36 minutes per game: 720 * 0.75 * 4 = 2160 seconds.
      s->play_time_left = period_length * f * 4.0f;
      s->readiness = GSL::Readiness(p, f);
      minutes[n] = value;
      rating[n] = RosterRecord_GetFieldByIndex(p, 15);
      GSL::Rank(&states[team_first[side]], minutes, rating, n);
      if (side_flag[side]) s->availability = 1;
      Player_RefreshRatingCache(s);
      ++GSL::used_count;
      team_count[side] = n + 1;
      p = side == 0 ? Player_GetHomeNextPlayer(p) : Player_GetAwayNextPlayer(p);
    }
  }

  // Each player's court time counts up under the game clock, so it stops
  // with it; held on the bench, released below for the players on the
  // court and by every substitution after.
  GameTimer* game_clock = Rules_GetGameClockTimer();
  for (int32_t i = 0; i < GSL::used_count; ++i) {
    GameTimer* t = &states[i].rules_record.court_timer;
    GameTimer_Init(t);
    t->timerFlags |= GAMETIMER_EXACT_SUM;  // the box score's minutes
    GameTimer_Attach(t, game_clock);
    // If the clock is already held at this point, the new timer is marked as held by its ancestor
    // too.
    if (game_clock->timerFlags & (GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR)) t->timerFlags |= GAMETIMER_HELD_BY_ANCESTOR;
    GameTimer_Hold(t);
  }

  // Needs the row links of the roster walk; an actor whose row leads to no record is skipped.
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
    if (!s) continue;
    s->game_flags |= PLAYER_GAME_ON_COURT;
    s->actor = a;
    if (s->rules_record.court_timer.timerFlags & GAMETIMER_LIVE) GameTimer_Release(&s->rules_record.court_timer);
  }

  // Waits until both rosters are in, because Rank may still move earlier players down with each
  // newcomer.
  for (int32_t side = 0; side < 2; ++side)
    GSL::ChooseStarters(&states[team_first[side]], team_count[side], career);

  // Pairs of period length and factor: 300 seconds gives 1.0 and 720 seconds gives 0.48.
  static const float kFatigueByPeriod[] = {300.0f, 1.0f, 720.0f, 0.48f};
  GSL::fatigue_rate_scale = Util_EvalPointTable(kFatigueByPeriod, 2, period_length);
  Player_AllocateModelParts();
}

// With one record per call, a given record comes round again after 40 calls; free records take
// their turn too.
void Player_StepRatingCacheRefresh() {
  PLAYER_GAME_STATE* states = GSL::States();
  if (!states) return;
  if (GSL::refresh_index < 0 || GSL::refresh_index >= PLAYER_GAME_STATES) GSL::refresh_index = 0;
  PLAYER_GAME_STATE* s = &states[GSL::refresh_index];
  for (int32_t i = 0; i < PLAYER_RATING_REFRESHED; ++i) s->rating_cache[i] = -1;
  if (GSL::services.is_online_game_in_progress && GSL::services.is_online_game_in_progress())
    Player_RefreshRatingCache(s);
  GSL::refresh_index = (GSL::refresh_index + 1) % PLAYER_GAME_STATES;
}

PLAYER_GAME_STATE* Player_GetGameState(const PLAYERDATA* player) {
  PLAYER_GAME_STATE* states = GSL::states;
  if (!player || !states || !player->reference48) return nullptr;
  // A word that names anything but one of the 40 records names none.
  const uintptr_t at = reinterpret_cast<uintptr_t>(player->reference48.get());
  const uintptr_t base = reinterpret_cast<uintptr_t>(states);
  if (at < base || at >= base + sizeof(PLAYER_GAME_STATE) * PLAYER_GAME_STATES) return nullptr;
  // An address inside the block but not at a record's start is refused, as the division below
  // would round it down to a record it does not name.
  if ((at - base) % sizeof(PLAYER_GAME_STATE) != 0) return nullptr;
  PLAYER_GAME_STATE* s = &states[(at - base) / sizeof(PLAYER_GAME_STATE)];
  // Catches a copied row or a word left from an earlier game: the address fits, but the record
  // names another row.
  return s->player == player ? s : nullptr;
}

PLAYER_GAME_STATE* Player_GetActorGameState(const GAME_ACTOR* actor) {
  return Player_GetGameState(Actor_GetPlayerRow(actor));
}
