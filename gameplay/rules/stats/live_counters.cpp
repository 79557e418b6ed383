/*
 * Keeps the users' stat counters, both teams' scoring runs and both team summaries in file-level
 * state, and works out possession facts from the replay's event history. A counter change goes to
 * the registered listeners and, where a user row exists, into that row. Summaries are rebuilt from
 * the players' box records, which needs the team record linked to the summary's totals first.
 * Possession streaks are counted into the same summaries between rebuilds, so a rebuild carries
 * them over.
 */
#include "gameplay/rules/stats/live_counters.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace live_counters_local {
int32_t rows[RULES_USER_COUNTER_ROWS][RULES_USER_COUNTERS] = {};
RULES_COUNTER_LISTENER listeners[RULES_COUNTER_LISTENERS] = {};
int32_t run_values[2][RULES_SCORING_RUN_VALUES] = {};
float run_times[2][RULES_SCORING_RUN_VALUES] = {};
RULES_TEAM_SUMMARY summaries[2] = {};
constexpr int32_t kTeamPlayers = 20;
constexpr uint32_t kNoUserFlags = 0x200000u | 0x8000u;

// The kinds sent are 1 for an add, 2 for a subtract and 3 for a clear. The slot can be -1 and the
// actor null, so a listener must cope with both.
void Tell(int32_t kind, int32_t slot, int32_t counter, int32_t amount, GAME_ACTOR* actor) {
  for (RULES_COUNTER_LISTENER l : listeners)
    if (l) l(kind, slot, counter, amount, actor);
}
// The user's row of the actor: the controller's slot (computer: none).
int32_t* Row(const GAME_ACTOR* actor) {
  if (!actor || !actor->controller) return nullptr;
  const int32_t slot = actor->controller->user_slot;
  return slot >= 0 && slot < RULES_USER_COUNTER_ROWS ? rows[slot] : nullptr;
}
bool Counter(int32_t counter) { return counter >= 0 && counter < RULES_USER_COUNTERS; }
int32_t SideOf(const TEAM_GAME_RECORD* team) {
  if (!team) return -1;
  if (team == Player_GetTeamGameRecord(0)) return 0;
  if (team == Player_GetTeamGameRecord(1)) return 1;
  return -1;
}
// A row's points fill its first two 16-bit counters as one 32-bit number. Copying the bytes avoids
// reading the counters through a pointer of another type.
int32_t Points(const BoxScoreBlock& b, int32_t row) {
  int32_t v = 0;
  std::memcpy(&v, &b.period_rows[row][0], sizeof(v));
  return v;
}
void SetPoints(BoxScoreBlock& b, int32_t row, int32_t v) { std::memcpy(&b.period_rows[row][0], &v, sizeof(v)); }
// Each player of the team's row walk (at most 20) that has a box record.
template <typename FN>
void ForEachBox(const TEAM_GAME_RECORD* team, FN fn) {
  // The count bounds the walk even if the team's next function never returns null. A player
  // without a box record still uses up one of the 20 places.
  int32_t n = 0;
  for (PLAYERDATA* p = team->first_player_fn ? team->first_player_fn() : nullptr; p && n < kTeamPlayers;
       p = team->next_player_fn ? team->next_player_fn(p) : nullptr, ++n)
    if (const BoxScoreBlock* box = Rules_GetPlayerBoxRecord(p)) fn(p, *box);
}
// Keeps the slots sorted by value, larger first; a new equal value goes
// behind the ones already there.
void Insert(RULES_TEAM_LEADER (&slots)[RULES_TEAM_LEADERS], int32_t value, const PLAYERDATA* player) {
  for (int32_t i = 0; i < RULES_TEAM_LEADERS; ++i) {
    if (value <= slots[i].value) continue;
    // Shifting from the back copies each slot before it is overwritten; the last leader drops out.
    // With 12 and 9 in front, a new 10 moves the 9 down one place and takes its slot.
    for (int32_t j = RULES_TEAM_LEADERS - 1; j > i; --j) slots[j] = slots[j - 1];
    slots[i] = RULES_TEAM_LEADER{value, player};
    return;
  }
}
}  // namespace live_counters_local

namespace LCL = live_counters_local;

// Returns 1 when the listener is in the table, newly or from before, and 0 for null or a full
// table.
int32_t Rules_RegisterCounterListener(RULES_COUNTER_LISTENER listener) {
  if (!listener) return 0;
  // A listener registered again keeps its one place (a second game start
  // without a counter reset would otherwise take both).
  for (RULES_COUNTER_LISTENER l : LCL::listeners)
    if (l == listener) return 1;
  for (RULES_COUNTER_LISTENER& l : LCL::listeners)
    if (!l) {
      l = listener;
      return 1;
    }
  return 0;
}

// Listeners are dropped along with the numbers, so they have to register again after this call.
// The team summaries are not touched.
void Rules_ResetLiveCounters() {
  std::memset(LCL::rows, 0, sizeof(LCL::rows));
  for (RULES_COUNTER_LISTENER& l : LCL::listeners) l = nullptr;
  std::memset(LCL::run_values, 0, sizeof(LCL::run_values));
  std::memset(LCL::run_times, 0, sizeof(LCL::run_times));
}

// Gives -1 for an actor without a controller or user, or with either no-user flag set. With the
// career option set, any user that passes those checks is reported as slot 0.
int32_t Rules_GetControllingUserSlot(const GAME_ACTOR* actor) {
  if (!actor || !actor->controller || actor->controller->user_slot == -1) return -1;
  if (actor->controller->assist_flags & LCL::kNoUserFlags) return -1;
  if (GameMode_IsCareerOptionSet()) return 0;
  return actor->controller->user_slot;
}

// Listeners get the slot from Rules_GetControllingUserSlot, while the row comes from the
// controller's own slot. The two can differ: a controller in slot 2 with the career option set is
// announced as 0 but counted in row 2.
void Rules_AddPlayerGameStat(GAME_ACTOR* actor, int32_t counter, int32_t amount) {
  if (!actor || !LCL::Counter(counter)) return;
  LCL::Tell(1, Rules_GetControllingUserSlot(actor), counter, amount, actor);
  if (int32_t* row = LCL::Row(actor)) row[counter] += amount;
}

void Rules_SubtractPlayerGameStat(GAME_ACTOR* actor, int32_t counter, int32_t amount) {
  if (!actor || !LCL::Counter(counter)) return;
  LCL::Tell(2, Rules_GetControllingUserSlot(actor), counter, amount, actor);
  // A subtraction larger than the counter is skipped whole rather than cut to zero: 1 less 2 stays
  // 1. The listeners have been told the full amount by then.
  if (int32_t* row = LCL::Row(actor))
    if (row[counter] >= amount) row[counter] -= amount;
}

void Rules_ClearPlayerGameStat(GAME_ACTOR* actor, int32_t counter) {
  if (!actor || !LCL::Counter(counter)) return;
  LCL::Tell(3, Rules_GetControllingUserSlot(actor), counter, 0, actor);
  if (int32_t* row = LCL::Row(actor)) row[counter] = 0;
}

// Works from the slot alone, so the controller flags and the career option play no part and
// listeners receive a null actor.
void Rules_AddUserAssists(int32_t user_slot, int32_t amount) {
  if (user_slot < 0 || user_slot >= RULES_USER_COUNTER_ROWS) return;
  LCL::rows[user_slot][RULES_COUNTER_ASSISTS] += amount;
  LCL::Tell(1, user_slot, RULES_COUNTER_ASSISTS, amount, nullptr);
}

// Stored counters are returned as they are; numbers outside that range name totals derived on the
// spot, and unknown ones give 0. Points use fixed weights of 3, 2 and 1, not the configurable
// point values of the box records: two threes, four twos and three free throws give 6 + 8 + 3 =
// 17.
int32_t Rules_GetPlayerGameStat(int32_t user_slot, int32_t counter) {
  if (user_slot < 0 || user_slot >= RULES_USER_COUNTER_ROWS) return 0;
  const int32_t* c = LCL::rows[user_slot];
  if (LCL::Counter(counter)) return c[counter];
  const int32_t points = c[11] + 3 * c[7] + 2 * c[9];
  const int32_t rebounds = c[0] + c[1];
  switch (counter) {
    case RULES_COUNTER_POINTS: return points;
    case RULES_COUNTER_REBOUNDS: return rebounds;
    case RULES_COUNTER_FIELD_GOALS_MADE: return c[7] + c[9];
    case RULES_COUNTER_FIELD_GOAL_ATTEMPTS: return c[8] + c[10];
    case RULES_COUNTER_FIELD_GOALS_MISSED: return c[8] + c[10] - (c[7] + c[9]);
    case RULES_COUNTER_FREE_THROWS_MISSED: return c[14] - c[11];
    case RULES_COUNTER_DOUBLE_DOUBLE:
    case RULES_COUNTER_TRIPLE_DOUBLE: {
      int32_t n = 0;
      for (int32_t v : {points, rebounds, c[2], c[3], c[4]})
        if (v >= 10) ++n;
      // The count must exceed 1 for a double and 2 for a triple. Values of 17, 11, 4, 0 and 0 give
      // n = 2, which answers 1 for the double and 0 for the triple.
      return n > (counter == RULES_COUNTER_DOUBLE_DOUBLE ? 1 : 2) ? 1 : 0;
    }
    default: return 0;
  }
}

// ------------------------------------------------------------ scoring runs

void Rules_AddScoringRun(const TEAM_GAME_RECORD* team, int32_t points) {
  // Entry n of a side's run holds its points over the stretch in which the opponent scored at most
  // n. A score therefore raises every entry of the scoring side and moves the opponent's entries
  // up by the points scored. If the opponent held 10, 12, 15 and this side scores 2, the
  // opponent's entries become 0, 0, 10, then 12 and so on.
  const int32_t side = LCL::SideOf(team);
  if (side < 0 || points <= 0) return;
  for (int32_t& v : LCL::run_values[side]) v += points;
  int32_t* other = LCL::run_values[1 - side];
  // Going down from the top reads each lower entry before it is replaced; going up would copy
  // values already shifted.
  for (int32_t n = RULES_SCORING_RUN_VALUES - 1; n >= 0; --n) other[n] = n >= points ? other[n - points] : 0;
}

// The pointer leads into the live table, so writing through it changes what the run queries
// report.
int32_t* Rules_GetScoringRunValues(int32_t side) { return side == 0 || side == 1 ? LCL::run_values[side] : nullptr; }
float* Rules_GetScoringRunStartTimes(int32_t side) { return side == 0 || side == 1 ? LCL::run_times[side] : nullptr; }

int32_t Rules_GetBestRun(const TEAM_GAME_RECORD* team, int32_t* points, int32_t* index, float* start_time,
                         int32_t minimum) {
  const int32_t side = LCL::SideOf(team);
  int32_t best = 0, at = 0;
  if (side >= 0)
    for (int32_t n = 0; n < RULES_SCORING_RUN_VALUES; ++n) {
      const int32_t v = LCL::run_values[side][n];
      // A run that concedes n points needs at least 8 + n of its own: 8-0, 9-1, 10-2. With entries
      // 7, 8 and 11 the first two fail and the third gives 11 at index 2. Equal values keep the
      // lower index, the run that conceded less. A minimum below 8 changes nothing.
      if (v >= minimum && v >= 8 + n && v > best) {
        best = v;
        at = n;
      }
    }
  if (points) *points = best;
  if (index) *index = at;
  // Without a qualifying run the index is still 0, so the time returned is that of entry 0; a best
  // of 0 is what tells the caller there was none.
  if (start_time) *start_time = side >= 0 ? LCL::run_times[side][at] : 0.0f;
  return best;
}

int32_t Rules_GetBestRun8(const TEAM_GAME_RECORD* team, int32_t* points, int32_t* index, float* start_time) {
  return Rules_GetBestRun(team, points, index, start_time, 8);
}

// Entry 0 is the unanswered run: the points since the opponent last scored, with no minimum size.
void Rules_GetRunNow(const TEAM_GAME_RECORD* team, int32_t* points, float* start_time) {
  const int32_t side = LCL::SideOf(team);
  if (points) *points = side >= 0 ? LCL::run_values[side][0] : 0;
  if (start_time) *start_time = side >= 0 ? LCL::run_times[side][0] : 0.0f;
}

void Rules_GetBestRunOfMatch(const TEAM_GAME_RECORD** team, int32_t* points, int32_t* index, float* start_time) {
  int32_t hp = 0, hi = 0, ap = 0, ai = 0;
  float ht = 0.0f, at = 0.0f;
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  const TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  Rules_GetBestRun8(home, &hp, &hi, &ht);
  Rules_GetBestRun8(away, &ap, &ai, &at);
  // A tie goes to the away team, even when neither side has a run, so the points must be checked
  // before the team is used.
  const bool h = hp > ap;
  if (team) *team = h ? home : away;
  if (points) *points = h ? hp : ap;
  if (index) *index = h ? hi : ai;
  if (start_time) *start_time = h ? ht : at;
}

// ------------------------------------------------------------ team summaries

RULES_TEAM_SUMMARY* Rules_GetTeamSummary(int32_t side) { return side == 0 || side == 1 ? &LCL::summaries[side] : nullptr; }

void Rules_ClearTeamSummary(RULES_TEAM_SUMMARY* summary) {
  if (summary) *summary = RULES_TEAM_SUMMARY{};
}

void Rules_AddBoxRecord(RULES_TEAM_SUMMARY* summary, const BoxScoreBlock* box) {
  if (!summary || !box) return;
  BoxScoreBlock& t = summary->totals;
  for (int32_t r = 0; r < BOX_SCORE_ROWS; ++r) {
    LCL::SetPoints(t, r, LCL::Points(t, r) + LCL::Points(*box, r));
    // Starts at 2 because the first two counters are the halves of the 32-bit points added above.
    // Adding them separately would lose the carry from one half to the other.
    for (int32_t c = 2; c < BOX_SCORE_ROW_COUNTERS; ++c) t.period_rows[r][c] += box->period_rows[r][c];
    for (int32_t c = 0; c < BOX_SCORE_PAIR_COUNTERS; ++c) t.period_pairs[r][c] += box->period_pairs[r][c];
    for (int32_t c = 0; c < BOX_SCORE_GROUP_COUNTERS; ++c) t.period_groups[r][c] += box->period_groups[r][c];
    t.period_totals_a[r] += box->period_totals_a[r];
    t.period_totals_b[r] += box->period_totals_b[r];
    t.period_totals_c[r] += box->period_totals_c[r];
  }
}

// The argument runs opposite to Rules_GetTeamSummary: 1 rebuilds index 0 and any other value
// rebuilds index 1. Returns the new score, or -1 with the summary untouched when the team record
// is not linked to these totals.
int32_t Rules_RebuildTeamSummary(int32_t side) {
  TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side == 1 ? 0 : 1);
  RULES_TEAM_SUMMARY* s = Rules_GetTeamSummary(side == 1 ? 0 : 1);
  if (!team || !team->box_score || team->box_score != &s->totals) return -1;
  // The adjustment words and the possession streaks are counted between
  // rebuilds, not rebuilt.
  const int32_t adjustment = s->adjustment, preset = s->preset_score;
  const int32_t stops = s->stop_streak, scores = s->scoring_streak;
  Rules_ClearTeamSummary(s);
  s->adjustment = adjustment;
  s->preset_score = preset;
  s->stop_streak = stops;
  s->scoring_streak = scores;
  // Insert takes a value only if it is larger than the slot's, so starting at -1 lets a player
  // with 0 be listed. Starting at 0 would leave such slots without a player.
  for (int32_t i = 0; i < RULES_TEAM_LEADERS; ++i) s->scorers[i].value = s->second[i].value = s->rebounders[i].value = -1;
  LCL::ForEachBox(team, [s](const PLAYERDATA* p, const BoxScoreBlock& b) {
    const BoxScoreBlock* box = &b;
    Rules_AddBoxRecord(s, box);
    const uint16_t* g = box->period_rows[0];
    // The scorers are ranked by makes times the current point values, whereas the team score and
    // period points come from the points stored in the records.
    const int32_t points = g[BOX_TWO_MADE] * Rules_GetTwoPointValue() + g[BOX_THREE_MADE] * Rules_GetThreePointValue() +
                           g[BOX_FREE_THROWS_MADE] * Rules_GetFreeThrowValue();
    LCL::Insert(s->scorers, points, p);
    LCL::Insert(s->second, box->period_groups[0][BOX_GROUP_ASSISTS], p);
    LCL::Insert(s->rebounders, box->period_pairs[0][0] + box->period_pairs[0][1], p);
    for (int32_t period = 1; period <= 6; ++period)
      s->period_points[period - 1][0] += LCL::Points(*box, Player_GetBoxScoreRow(period));
  });
  // The adjustment moves the score but not the totals, and the result stops at zero: 50 points
  // with -3 give 47, 2 points with -5 give 0.
  const int32_t score = LCL::Points(s->totals, 0) + s->adjustment;
  s->score = score < 0 ? 0 : score;
  return s->score;
}

void Rules_RebuildTeamSummaries() {
  Rules_RebuildTeamSummary(1);
  Rules_RebuildTeamSummary(0);
}

namespace live_counters_local {
// The director-event ids the possession queries look for.
constexpr int32_t kMadeShot = 3;
constexpr int32_t kShotInitiated = 6;
constexpr int32_t kInbound = 21;
constexpr int32_t kFreeThrows[3] = {23, 24, 25};
constexpr int32_t kChangeOfPossession = 33;
constexpr int32_t kPeriodStart = 50;
constexpr float kSameMoment = 0.01f;
constexpr float kShortPossession = 2.0f;

// Walks the event history from newest to oldest through the scoring services. Open checks the four
// entries the walk needs; without them a search finds nothing. The clock and the free-throw check
// are optional and fall back to 0 and false.
struct HISTORY {
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  bool Open() const {
    return sv->Replay_GetNewestEvent && sv->Replay_GetOlderEvent && sv->Replay_GetEventId && sv->Replay_GetEventGameTime;
  }
  // The newest node of the id older than from (from the newest node when
  // from is null); null none.
  const DIRECTOR_EVENT* Older(const DIRECTOR_EVENT* from, int32_t id) const {
    if (!Open()) return nullptr;
    for (const DIRECTOR_EVENT* n = from ? sv->Replay_GetOlderEvent(from) : sv->Replay_GetNewestEvent(); n;
         n = sv->Replay_GetOlderEvent(n))
      if (sv->Replay_GetEventId(n) == id) return n;
    return nullptr;
  }
  const DIRECTOR_EVENT* Latest(int32_t id) const { return Older(nullptr, id); }
  // The game time of the newest node of the id (the stamps never fall
  // from older to newer nodes); below any time without one.
  float LatestTime(int32_t id) const {
    const DIRECTOR_EVENT* n = Latest(id);
    return n ? Time(n) : -std::numeric_limits<float>::max();
  }
  float Time(const DIRECTOR_EVENT* n) const { return sv->Replay_GetEventGameTime(n); }
  float Clock() const { return sv->Replay_GetEventClock ? sv->Replay_GetEventClock() : 0.0f; }
  bool Made(const DIRECTOR_EVENT* n) const { return sv->Replay_IsFreeThrowEventMade && sv->Replay_IsFreeThrowEventMade(n); }
};
}  // namespace live_counters_local

// Takes the later of the last period start and the last change of possession, then corrects for a
// made basket. With no history the result is 0.
float Rules_GetPossessionStartTime() {
  const LCL::HISTORY h;
  const DIRECTOR_EVENT* period = h.Latest(LCL::kPeriodStart);
  // The -1 lets a change of possession at time 0 pass the comparison below when there is no period
  // start.
  float t = period ? h.Time(period) : -1.0f;
  const DIRECTOR_EVENT* change = h.Latest(LCL::kChangeOfPossession);
  if (change && h.Time(change) > t) {
    t = h.Time(change);
    // A made shot between the change before and this one: the possession
    // began with the inbound before this change.
    const DIRECTOR_EVENT* before = h.Older(change, LCL::kChangeOfPossession);
    // With changes at 100 and 121, a made shot at 118 and an inbound at 120, the start is 120, not
    // 121. Without an inbound the time of the change stands.
    const DIRECTOR_EVENT* made = before ? h.Older(change, LCL::kMadeShot) : nullptr;
    if (made && h.Time(made) > h.Time(before))
      if (const DIRECTOR_EVENT* inbound = h.Older(change, LCL::kInbound)) t = h.Time(inbound);
  }
  return std::max(t, 0.0f);
}

int32_t Rules_HasFreeThrowInPossession() {
  const LCL::HISTORY h;
  const float start = Rules_GetPossessionStartTime();
  for (const int32_t id : LCL::kFreeThrows) {
    const DIRECTOR_EVENT* n = h.Latest(id);
    // The ids are tried in order, and the first one with no event since the start ends the search
    // with 0, so a later id is reached only when the earlier ones have occurred.
    if (!n || h.Time(n) < start) return 0;
    // Events within 0.01 of the start are taken as belonging to the moment of the change, not to
    // the possession.
    for (; n && h.Time(n) > start + LCL::kSameMoment; n = h.Older(n, id))
      if (h.Made(n)) return 1;
  }
  return 0;
}

// Adds the current possession to the team's scoring or stop streak and zeroes the other. The team
// only picks the summary; whose shot it was is not checked. The start comes from the newest
// events, so a change of possession already in the history moves it on, and calling before or
// after that event judges a different possession.
void Rules_CountPossessionStreaks(const TEAM_GAME_RECORD* team, int32_t free_throw) {
  if (GameMode_GetPlayType() == 3) {
    const int32_t option = GameMode_GetPlayTypeOption();
    if (option != 1 && option != 2 && option != 4) return;
  }
  RULES_TEAM_SUMMARY* summary = Rules_GetTeamSummary(LCL::SideOf(team));
  const LCL::HISTORY h;
  if (!summary || !h.Open()) return;
  const float start = Rules_GetPossessionStartTime();
  const bool scored = h.LatestTime(LCL::kMadeShot) >= start + LCL::kSameMoment ||
                      (free_throw && Rules_HasFreeThrowInPossession());
  if (scored) {
    ++summary->scoring_streak;
    summary->stop_streak = 0;
    return;
  }
  // A possession under 2 seconds without a shot counts for neither streak: 1.5 seconds and no
  // attempt changes nothing, while 1.5 seconds with a missed shot is a stop.
  if (h.Clock() - start < LCL::kShortPossession && !(h.LatestTime(LCL::kShotInitiated) > start + LCL::kSameMoment))
    return;
  ++summary->stop_streak;
  summary->scoring_streak = 0;
}

namespace live_counters_local {
void AddMade(BoxScoreBlock* box, int32_t period, int32_t counter, int32_t value) {
  const int32_t row = Player_GetBoxScoreRow(period);
  if (!box || row < 0) return;
  // The basket goes into the period's row and into row 0, the game total. If the period itself
  // maps to row 0, the break keeps it from being counted twice.
  for (int32_t r : {row, 0}) {
    ++box->period_rows[r][counter];
    SetPoints(*box, r, Points(*box, r) + value);
    if (row == 0) break;
  }
}
}  // namespace live_counters_local

void Rules_AddTwoPointMade(BoxScoreBlock* box, int32_t period) {
  LCL::AddMade(box, period, BOX_TWO_MADE, Rules_GetTwoPointValue());
}
void Rules_AddThreePointMade(BoxScoreBlock* box, int32_t period) {
  LCL::AddMade(box, period, BOX_THREE_MADE, Rules_GetThreePointValue());
}

// Sums the players' records directly, so it is current even when the team summary has not been
// rebuilt. A period without a row gives 0.
int32_t Rules_SumTeamPeriodField(const TEAM_GAME_RECORD* team, int32_t period) {
  const int32_t row = Player_GetBoxScoreRow(period);
  if (!team || row < 0) return 0;
  int32_t sum = 0;
  LCL::ForEachBox(team, [&](const PLAYERDATA*, const BoxScoreBlock& box) { sum += LCL::Points(box, row); });
  return sum;
}

// Points into the player's live game state, so writes through it change the record itself; null
// when the player has no state.
BoxScoreBlock* Rules_GetPlayerBoxRecord(const PLAYERDATA* player) {
  PLAYER_GAME_STATE* s = player ? Player_GetGameState(player) : nullptr;
  return s ? &s->rules_record.box_score : nullptr;
}

void Rules_ResetPlayerStatusWords() {
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  if (!states) return;
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) {
    states[i].status_word = RULES_STATUS_WORD_DEFAULT;
    states[i].status_value = 0.0f;
  }
}

// A player without a game state reads the same as one just reset.
int32_t Rules_GetPlayerStatusWord(const PLAYERDATA* player) {
  const PLAYER_GAME_STATE* s = player ? Player_GetGameState(player) : nullptr;
  return s ? s->status_word : RULES_STATUS_WORD_DEFAULT;
}
