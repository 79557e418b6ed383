/*
 * Turns score margin, clock readings, game state and coaching settings into yes/no answers,
 * factors and table rows for the team logic. Most functions keep nothing between calls: they read
 * the rules state afresh and reject null teams, wrong periods or wrong game states before weighing
 * margin and time. The two table searches return pointers to constant rows. The aggressiveness,
 * tendency and inbound functions do not search; they read the plan entry and late-game record
 * hanging on the team's coach record, so those must be set beforehand. Shared state is written in
 * few places: the tendency block with its lineup change time, the controller's stick, and the
 * crowd shot cue.
 */
#include "gameplay/actors/team/late_game.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/time/timer.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/actors/defence/zone_defence.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/core/game_type_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/rules_game_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/history/player_stats.h"

// Rows overlap and the search takes the first that fits, so order is priority. Down 2 with 20 s
// left and a 24 s shot clock, rows one, two and six all fit and row one's code 4 wins; the wide
// -10..0 row only catches what the narrower ones let through.
const ACTOR_LATE_PLAN_ROW Actor_LateGamePlanTable[ACTOR_LATE_PLAN_ROWS] = {
    {-3, -1, 1.0f, 28.0f, 1, {4, 13, 1.0f}},   {-3, -1, 1.0f, 35.0f, 1, {2, 13, 1.0f}},
    {-6, -4, 5.0f, 35.0f, 1, {4, 13, 1.0f}},   {-6, -4, 20.0f, 45.0f, 1, {3, 13, 1.0f}},
    {-10, -7, 0.0f, 90.0f, 0, {2, 13, 1.0f}},  {-10, 0, 1.0f, 120.0f, 0, {0, 1, 1.0f}},
    {3, 3, 0.0f, 15.0f, 0, {1, 1, 1.0f}},
};

// One row spans every margin from -99 to 99, so before period 4 only the last 24 s of a period
// give a rule, and only to callers passing a zero switch word.
const ACTOR_LATE_RULE_ROW Actor_EarlyGameRuleTable[1] = {{-99, 99, 0.0f, 24.0f, 0, {2, 0.0f}}};

// Order is priority here too, and a row refused for its code lets the search fall to a later one.
// Leading by 5 with 20 s left and 14 s on the shot clock, the first row's code 1 is refused
// because 20 exceeds 14, and the second row gives code 2 with value 1.0.
const ACTOR_LATE_RULE_ROW Actor_LateGameRuleTable[ACTOR_LATE_RULE_ROWS] = {
    {1, 99, 0.0f, 24.0f, 0, {1, -1.0f}},    {1, 8, 0.0f, 61.0f, 0, {2, 1.0f}},
    {1, 6, 0.0f, 150.0f, 0, {3, -1.0f}},    {1, 3, 0.0f, 180.0f, 0, {0, -1.0f}},
    {4, 99, 0.0f, 180.0f, 0, {0, -1.0f}},   {-2, 0, 0.0f, 30.0f, 0, {2, 1.0f}},
    {-2, 0, 20.0f, 150.0f, 0, {3, 0.0f}},   {-3, -3, 0.0f, 12.0f, 0, {4, 1.0f}},
    {-3, -3, 0.0f, 8.0f, 1, {4, 1.0f}},     {-3, -3, 0.0f, 24.0f, 0, {5, 1.0f}},
    {-12, -4, 0.0f, 35.0f, 0, {5, 1.0f}},   {-12, -3, 0.0f, 60.0f, 0, {3, 1.0f}},
    {-12, -5, 0.0f, 90.0f, 0, {3, 1.0f}},   {-99, -7, 0.0f, 120.0f, 0, {0, 1.0f}},
};

const ACTOR_TRAILING_WINDOW Actor_TrailingLateWindows[ACTOR_TRAILING_WINDOWS] = {
    {0.0f, 30.0f, -6, -1}, {30.0f, 60.0f, -10, -1}};

// The late-game record a team is handed is a plan row's result.
static_assert(sizeof(ACTOR_LATE_GAME_RECORD) == sizeof(ACTOR_LATE_PLAN_RESULT) &&
                  offsetof(ACTOR_LATE_GAME_RECORD, first) == offsetof(ACTOR_LATE_PLAN_RESULT, a) &&
                  offsetof(ACTOR_LATE_GAME_RECORD, value) == offsetof(ACTOR_LATE_PLAN_RESULT, b),
              "the late-game record is read from a plan row");

namespace late_game_local {

// Compared with a z already multiplied by the attack direction, so negative values mean the
// attacking side's own half whichever way it plays.
constexpr float kBackcourtLine = -1432.56f;
constexpr int32_t kAggressivenessPosition = 0;  // of the coaching row
// The tendency update names its bytes by their place in the side's in-match
// data, whose coaching row begins at byte 92 (byte 98 is row position 6).
constexpr int32_t kRowStart = 92;
constexpr int32_t kTendencyAggressivenessByte = 98;
constexpr int32_t kTendencyFloorByte = 94;
// The bytes of pairs 2 and 4..10 (pair 1 is the aggressiveness, 3 the
// floor pair).
constexpr int32_t kTendencyBytes[8] = {100, 96, 118, 112, 114, 116, 104, 108};

// The rules' reference point along the court: the throw-in spot. The tests
// here measure it against the baseline (1432.56) and 762 behind half court,
// which the inbound reference points (within 731.52 of half court) never
// reach.
float ReferenceZ() { return Rules_GetState()->inbound_spot[2]; }

const TeamCoachRecord* Record(const TEAM_GAME_RECORD* team) { return team ? team->control : nullptr; }

// Game clock over period length: the share of the period still to play.
float TimeLeftShare() {
  const RULES_STATE* r = Rules_GetState();
  // A period without a length gives 0, which callers read as no time left, and avoids the
  // division.
  return r->period_length > 0.0f ? Rules_GetGameClock() / r->period_length : 0.0f;
}

// The shot clock the plan rows measure by.
float PlanShotClock() {
  const RULES_STATE* r = Rules_GetState();
  // A shot clock reading above its own length is not used; the full length stands in, as it does
  // when the rule bit is off.
  if (GameType_TestRuleBit(0, 0) && Rules_GetShotClock() <= r->shot_clock_length) return Rules_GetShotClock();
  return r->shot_clock_length;
}

const ACTOR_LATE_PLAN_ENTRY* PlanEntry(const TEAM_GAME_RECORD* team) {
  const TeamCoachRecord* r = Record(team);
  // The cast trusts that whoever fills this pointer stores an ACTOR_LATE_PLAN_ENTRY; a different
  // row type would be misread without any diagnostic.
  return r ? static_cast<const ACTOR_LATE_PLAN_ENTRY*>(r->late_game_plan_entry) : nullptr;
}

const ACTOR_LATE_GAME_RECORD* LateRecord(const TEAM_GAME_RECORD* team) {
  const TeamCoachRecord* r = Record(team);
  return r ? static_cast<const ACTOR_LATE_GAME_RECORD*>(r->late_game_record) : nullptr;
}

int32_t HasHumanPlayer(const TEAM_GAME_RECORD* team) {
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p))
    if (p->controller && p->controller->user_slot >= 0) return 1;
  return 0;
}

float RowByte(int32_t side, int32_t position) {
  // Coaching bytes are hundredths, so 65 becomes 0.65.
  return static_cast<float>(Actor_GetCoachingRowByte(side, position)) * 0.01f;
}
float Byte(int32_t side, int32_t n) { return RowByte(side, n - kRowStart); }

}  // namespace late_game_local

namespace LGL = late_game_local;

// A plan entry overrides everything that depends on time and score. Without one, the coaching
// share r is used as it is until period 4, then bent down for a lead and up for a tie or deficit.
float Actor_GetTeamAggressiveness(const TEAM_GAME_RECORD* team) {
  if (!team) return 0.5f;
  const float r = LGL::RowByte(team->side_index, LGL::kAggressivenessPosition);
  // The plan's value is an offset on the coaching share and the sum is not clamped: r = 0.6 with a
  // row value of -1.0 gives -0.4.
  if (const ACTOR_LATE_PLAN_ENTRY* plan = LGL::PlanEntry(team)) return plan->value + r;
  if (Rules_GetState()->period < 4) return r;
  const float t = LGL::TimeLeftShare();
  const int32_t m = Rules_GetScoreMargin(team);
  if (m >= 10) return 0.5f;
  // A lead of 1 to 9 keeps the full share while at least half the period is left, then falls in a
  // straight line to 0 at a quarter left. With r = 0.6 and t = 0.375 the result is 0.3.
  if (m > 0) return std::clamp((t - 0.25f) * r * 4.0f, 0.0f, r);
  // The slope decides when the climb from r to 1.0 begins: at the start of the period when down 15
  // or more, at 80% left otherwise. Both reach 1.0 at half the period. With r = 0.6, t = 0.65 and
  // a tie, the result is 0.8.
  const float k = m <= -15 ? 2.0f : 3.3333333f;
  // std::clamp needs its lower bound no greater than its upper, so r must not exceed 1, meaning a
  // coaching byte of at most 100.
  return std::clamp((t - 0.5f) * (r - 1.0f) * k + 1.0f, r, 1.0f);
}

int32_t Actor_IsLeadNotSafe(const TEAM_GAME_RECORD* team) {
  const float t = LGL::TimeLeftShare();
  // There is no lower limit on the margin, so a trailing team passes this test as well as one
  // leading by up to 4.
  if (!(t > 0.1f && t < 0.8f) || Actor_GetClockTimeLeft() < 15.0f || Rules_GetScoreMargin(team) >= 5) return 0;
  const TEAM_GAME_RECORD* scorer_team = nullptr;
  float value = 0.0f;
  if (!Rules_GetLeadingScorer(&scorer_team, &value)) return 0;
  // Answers 1 only when the leading scorer plays for the other side and his value is above 8.
  return scorer_team != team && value > 8.0f ? 1 : 0;
}

const ACTOR_LATE_PLAN_RESULT* Actor_FindLateGamePlan(const TEAM_GAME_RECORD* team) {
  const RULES_STATE* r = Rules_GetState();
  if (!team || r->period < 4) return nullptr;
  const int32_t m = Rules_GetScoreMargin(team);
  const float clock = Rules_GetGameClock();
  const float s = LGL::PlanShotClock();
  for (const ACTOR_LATE_PLAN_ROW& row : Actor_LateGamePlanTable) {
    if (m < row.margin_from || m > row.margin_to) continue;
    // Relative rows shrink by the shot clock already used, counted from 24 s. With 14 s showing, a
    // limit of 28 becomes 28 - (24 - 14) = 18.
    const float to = row.relative ? row.clock_to - (24.0f - s) : row.clock_to;
    if (row.clock_from > clock || to < clock) continue;
    if (row.result.code == 1 && !GameType_TestRuleBit(0, 22)) continue;
    // Points into the constant table, so the caller may keep it but must not free it.
    return &row.result;
  }
  return nullptr;
}

const ACTOR_LATE_PLAN_ENTRY* Actor_FindLateGameRule(const TEAM_GAME_RECORD* team, int32_t switch_word) {
  if (!team) return nullptr;
  const RULES_STATE* r = Rules_GetState();
  const bool late = r->period >= 4;
  const ACTOR_LATE_RULE_ROW* rows = late ? Actor_LateGameRuleTable : Actor_EarlyGameRuleTable;
  const int32_t count = late ? ACTOR_LATE_RULE_ROWS : 1;
  const int32_t m = Rules_GetScoreMargin(team);
  const float clock = Rules_GetGameClock();
  for (int32_t i = 0; i < count; ++i) {
    const ACTOR_LATE_RULE_ROW& row = rows[i];
    // Both words are compared as flags, so any non-zero switch word selects only rows marked
    // non-zero. The late table has one such row and the early table none, which makes a set switch
    // return null before period 4.
    if ((row.switch_word != 0) != (switch_word != 0)) continue;
    if (m < row.margin_from || m > row.margin_to) continue;
    if (clock < row.clock_from || clock > row.clock_to) continue;
    if (row.result.code == 1 && clock > LGL::PlanShotClock()) continue;
    // Down 3 with 10 s left and this rule bit off, the code 4 row is passed over and the -3 row
    // reaching 24 s answers with code 5.
    if (row.result.code == 4 && !GameType_TestRuleBit(0, 22)) continue;
    return &row.result;
  }
  return nullptr;
}

int32_t Actor_IsTrailingBigMidGame(const TEAM_GAME_RECORD* team) {
  if (!team) return 0;
  const float t = LGL::TimeLeftShare();
  if (t < 0.2f || t > 0.8f) return 0;
  const TeamCoachRecord* own = LGL::Record(team);
  const TeamCoachRecord* other = LGL::Record(team->opponent);
  // Either side's value below 150 blocks the answer, while a side without a coach record does not
  // block it.
  if ((own && own->trailing_value < 150.0f) || (other && other->trailing_value < 150.0f)) return 0;
  return Rules_GetScoreMargin(team) <= -10 && GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL ? 1 : 0;
}

int32_t Actor_CheckFirstHalfCondition() {
  const RULES_STATE* r = Rules_GetState();
  if (r->period_length < 480.0f || GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL) return 0;
  const TeamCoachRecord* home = Player_GetTeamCoachRecord(0);
  const TeamCoachRecord* away = Player_GetTeamCoachRecord(1);
  const int32_t sum = (home ? home->first_half_counter : 0) + (away ? away->first_half_counter : 0);
  // Both sides' counters must still be zero, and at least half of the period must have been
  // played.
  if (sum != 0 || Rules_GetGameClock() > r->period_length * 0.5f) return 0;
  if (r->period == 1) {
    const TeamCoachRecord* offence = LGL::Record(r->offence);
    return !offence || offence->first_half_counter == 0 ? 1 : 0;
  }
  if (r->period == 2) {
    const RULES_COURT_SIDE* o = r->offence ? r->offence->court_side : nullptr;
    const RULES_COURT_SIDE* d = r->defence ? r->defence->court_side : nullptr;
    if (!o || !d) return 0;
    // In period 2 the offence must hold at least as many timeouts as the defence, both kinds
    // added; a tie counts as yes.
    return o->timeouts[0] + o->timeouts[1] >= d->timeouts[0] + d->timeouts[1] ? 1 : 0;
  }
  return 0;
}

// Compares the player's points so far with the points expected by this stage of a four-period
// game, and raises the factor when he is well ahead of that pace. Nothing is raised before three
// quarters of period 2 have gone.
float Actor_GetMinutesFactor(const PLAYERDATA* player) {
  const RULES_STATE* r = Rules_GetState();
  const float fraction = Actor_GetPeriodFractionElapsed();
  if (r->period <= 1 || (r->period == 2 && fraction < 0.75f)) return 1.0f;
  // The share of a four-period game played: halfway through period 3 it is (2 + 0.5) * 0.25 =
  // 0.625. It passes 1 in periods after the fourth.
  const float g = (static_cast<float>(r->period - 1) + fraction) * 0.25f;
  const PLAYER_GAME_STATE* state = player ? Player_GetGameState(player) : nullptr;
  // The rules record's first counter: the 32-bit points of the game total.
  const float a = state ? static_cast<float>(Player_GetBoxPoints(&state->rules_record.box_score, 0)) : 0.0f;
  // Expected points for a whole game, used outside league modes 1 and 3, where the player's own
  // season figures replace it.
  float e = 16.0f;
  const int32_t league_mode = GameMode_GetLeagueMode();
  if (player && (league_mode == 1 || league_mode == 3)) {
    const ACTOR_INTENSITY_SERVICES* s = Actor_GetIntensityServices();
    const float games = s->player_stat ? s->player_stat(player, 174, 19, 0) : 0.0f;
    const float per_period = games / (r->period_length * 4.0f);
    // An unavailable statistic gives no rate to compare with.
    if (!(per_period > 0.0f) || !std::isfinite(per_period)) return 1.0f;
    e = static_cast<float>(RosterData_GetPlayerSeasonStatAt(player, 17, 0)) / per_period;
  }
  // The negated comparisons also catch NaN. Below 11 points no pace counts, which keeps a small
  // expectation from producing a large ratio.
  if (!(e > 0.0f) || !std::isfinite(e) || !(g > 0.0f) || a < 11.0f) return 1.0f;
  const float m = a / (e * g);
  if (!(m > 1.25f)) return 1.0f;
  // Half of the excess is passed on, up to 1.5. With 16 expected and 0.625 played, 15 points give
  // m = 15 / 10 = 1.5 and a factor of 1.25. Since ratios up to 1.25 return 1.0, the factor jumps
  // to about 1.125 just above that.
  return std::clamp(1.0f + (m - 1.0f) * 0.5f, 1.0f, 1.5f);
}

float Actor_GetReplayMinutesFactor() {
  const ACTOR_INTENSITY_SERVICES* s = Actor_GetIntensityServices();
  if (!s->possession_event_player) return 1.0f;
  const PLAYERDATA* p = s->possession_event_player(32);
  // Event 6 is asked only when event 32 has no player in this possession.
  if (!p) p = s->possession_event_player(6);
  return p ? Actor_GetMinutesFactor(p) : 1.0f;
}

int32_t Actor_IsRuleSet5Off() {
  // Either condition is enough: the rule bit off with the spot outside the frontcourt, or the
  // inbound set-up's word below being non-zero.
  if (!GameType_TestRuleBit(2, 5) && Rules_IsThrowInSpotInFrontcourt() == 0) return 1;
  // Word 33 of the inbound set-up.
  return Actor_GetInboundSetup()->words[22] != 0 ? 1 : 0;
}

int32_t Actor_IsTrailingLate(const TEAM_GAME_RECORD* team) {
  const RULES_STATE* r = Rules_GetState();
  if (!team) return 0;
  // Passes only when the throw-in spot lies on or behind the offence's own baseline. The direction
  // is the offence's even when the team asked about is defending.
  if (static_cast<float>(Actor_GetAttackDirection(r->offence)) * LGL::ReferenceZ() > LGL::kBackcourtLine) return 0;
  if (LGL::HasHumanPlayer(team) || r->period < 4) return 0;
  const int32_t m = Rules_GetScoreMargin(team);
  for (const ACTOR_TRAILING_WINDOW& w : Actor_TrailingLateWindows)
    if (Rules_GetGameClock() >= w.clock_from && Rules_GetGameClock() < w.clock_to && m >= w.margin_from && m <= w.margin_to)
      return 1;
  return 0;
}

int32_t Actor_IsPlanClockOption(const TEAM_GAME_RECORD* team) {
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  const ACTOR_LATE_GAME_RECORD* record = LGL::LateRecord(team);
  const int32_t kind = record ? record->kind : 0;
  if (kind == 1) return 1;
  if (kind == 2) return Actor_GetClockTimeLeft() > 15.0f ? 1 : 0;
  return 0;
}

void Actor_UpdateTeamTendencies() {
  ACTOR_TENDENCY_BLOCK* block = Actor_GetTendencyBlock();
  const int32_t late = Rules_GetState()->period >= 4;
  for (int32_t side = 0; side < 2; ++side) {
    const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    ACTOR_TENDENCY_PAIR* pairs = block->sides[side].pairs;
    float aggressiveness = LGL::Byte(side, LGL::kTendencyAggressivenessByte);
    if (late) {
      const ACTOR_LATE_PLAN_ENTRY* plan = LGL::PlanEntry(team);
      // Codes 1 and 2 force 0 and code 5 forces 1; codes 0, 3 and 4 leave the coaching byte in
      // force.
      const int32_t code = plan ? plan->code : 0;
      if (code == 1 || code == 2) aggressiveness = 0.0f;
      if (code == 5) aggressiveness = 1.0f;
    }
    const ACTOR_LATE_GAME_RECORD* record = LGL::LateRecord(team);
    const float floor_value = record ? record->value : 0.0f;
    pairs[1].current = aggressiveness;
    pairs[2].current = LGL::Byte(side, LGL::kTendencyBytes[0]);
    // The record can only lift this pair: a byte of 40 with a record value of 1.0 gives 1.0, and
    // with no record the byte stands.
    pairs[3].current = std::max(LGL::Byte(side, LGL::kTendencyFloorByte), floor_value);
    for (int32_t i = 1; i < 8; ++i) pairs[3 + i].current = LGL::Byte(side, LGL::kTendencyBytes[i]);
  }
  // The first ten pairs, five a side, stamp their side's change time.
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t i = 0; i < 5; ++i) {
      // Must run after the loop above has written the current values. The previous values are not
      // updated here, so a difference that remains stamps the time again on the next call.
      const ACTOR_TENDENCY_PAIR& p = block->sides[side].pairs[i];
      if (p.current != p.previous) {
        Actor_SetLineupChangeTime(side, Util_ReadTimer());
        break;
      }
    }
}

int32_t Actor_ChooseInboundCode(const TeamCoachRecord* record, const GAME_ACTOR* actor,
                                const float point[4]) {
  const RULES_STATE* rs = Rules_GetState();
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL && rs->inbound_phase < 3) {
    const float* p = actor && actor->physics ? actor->physics->position : nullptr;
    // Distance is measured on the floor plane only. A missing actor position or point counts as
    // distance 0 and therefore yields 4.
    const float d = p && point ? Util_Hypot(point[0] - p[0], point[2] - p[2]) : 0.0f;
    return d > 457.2f ? 3 : 4;
  }
  // The record's word 6 holds the move mode of a backcourt advance.
  return record && Actor_IsBallWellInBackcourt() ? record->words6_7[0] : 1;
}

namespace late_game_local {

// Angles are 16-bit with 65536 to the full turn, so this is 90 degrees.
constexpr float kQuarterTurn = 16384.0f;
constexpr float kSpotStep = 30.48f;
constexpr float kLaneRadius = 182.88f;

const float* Position(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position : nullptr; }

int32_t AngleGap(int32_t a, int32_t b) {
  // Narrowing to 16 bits takes the short way round: 1000 and 65000 differ by 1536, not 64000.
  // Widening before abs keeps the half turn, -32768, representable.
  return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a - b))));
}

int32_t HeadingTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}

// A possession with a drill-role actor is a drill, not a game.
bool DrillCheck(const TEAM_GAME_RECORD* team) { return GameType_GetDrillActor(team) == nullptr; }

// The ball holder stands on the court.
bool HolderOnCourt(const float* p) {
  const RULES_STATE* r = Rules_GetState();
  return p && std::fabs(p[0]) <= r->court_corner[0] && std::fabs(p[2]) <= r->court_corner[1];
}

int32_t TimeoutsLeft(const TEAM_GAME_RECORD* team) {
  const RULES_COURT_SIDE* side = team ? team->court_side : nullptr;
  return side ? side->timeouts[0] + side->timeouts[1] : 0;
}

}  // namespace late_game_local

int32_t Actor_ShouldFoulIntentionally(const TEAM_GAME_RECORD* team) {
  const RULES_STATE* r = Rules_GetState();
  if (!team || r->period < 4 || r->period_length < 240.0f || Rules_GetGameClock() >= 120.0f) return 0;
  if (team->court_side && team->court_side->period_fouls >= GameType_TeamFoulLimit()) return 0;
  if (team->foul_count_value < 45) return 0;
  const int32_t state = GameType_GetCurrentStateId();
  if (state == GAME_STATE_LIVE) {
    // The offence's holder: just over half court, on the court.
    const GAME_ACTOR* holder = Rules_GetBallHolder();
    const float* p = LGL::Position(holder);
    if (!p) return 0;
    const float into = p[2] * static_cast<float>(Actor_GetAttackDirection(holder->team));
    if (!((into >= 91.44f && into <= 304.8f) || LGL::DrillCheck(team)) || !LGL::HolderOnCourt(p)) return 0;
  } else if (state != GAME_STATE_DEAD_BALL) {
    return 0;
  }
  const int32_t m = Rules_GetScoreMargin(team);
  const float clock = Rules_GetGameClock();
  // With a dead ball, a tie always answers 1. A lead of 1 to 3 answers 1 below 8 s or from 60 s
  // up, and a lead of 4 only from 60 s up. Leading by 2 gives 1 at 6 s and 0 at 30 s.
  if (m >= 0 && m <= 4) {
    if ((clock < 25.0f && m > 3) || (clock >= 8.0f && clock < 60.0f && m > 0)) return 0;
    return state == GAME_STATE_DEAD_BALL ? 1 : 0;
  }
  if (m < 0) return state == GAME_STATE_DEAD_BALL && m >= -10 ? 1 : 0;
  return 0;
}

int32_t Actor_ShouldHoldLastShot(const TEAM_GAME_RECORD* team) {
  const RULES_STATE* r = Rules_GetState();
  const int32_t state = GameType_GetCurrentStateId();
  if (!team || state != GAME_STATE_DEAD_BALL) return 0;
  const float clock = Rules_GetGameClock();
  // The offence's margin is used even when the defending team asks, so a negative value below
  // means the offence trails.
  const int32_t m = Rules_GetScoreMargin(r->offence);
  if (team == r->offence && LGL::DrillCheck(team) && clock < 24.0f && m >= -4 && m <= 0) {
    const GAME_ACTOR* holder = Rules_GetBallHolder();
    const float* p = LGL::Position(holder);
    if (p && Anim_GetStateCategory(holder) == 0x34) {
      float basket[4];
      Actor_GetBasketPoint(basket, Actor_GetAttackDirection(holder->team));
      // More than a quarter turn between facing and basket heading means the holder has his back
      // to the basket.
      if (static_cast<float>(LGL::AngleGap(Anim_GetActorFacing(holder), LGL::HeadingTo(p, basket))) >
          LGL::kQuarterTurn)
        return 1;
    }
  }
  if (clock > 24.0f || !LGL::DrillCheck(team)) return 0;
  // The reference point lies more than 762 into the offence's own half.
  if (!(static_cast<float>(Actor_GetAttackDirection(r->offence)) * LGL::ReferenceZ() < -762.0f)) return 0;
  // When the offence is level or up to 4 ahead, this needs the flag, inbound phase 3 and fewer
  // than two timeouts left. A tie that fails here can still pass the last test within 13 s.
  if (m >= 0 && m <= 4 && (r->flags & (1u << 4)) && r->inbound_phase == 3 && LGL::TimeoutsLeft(r->offence) < 2)
    return 1;
  if (m >= -8 && m <= -1) return 1;
  return m == 0 && clock <= 13.0f ? 1 : 0;
}

int32_t Actor_IsStrongFinisher(const TEAM_GAME_RECORD* team) {
  if (!team || GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL) return 0;
  return team->finishing_values[0] >= 60 && team->finishing_values[1] >= 60 ? 1 : 0;
}

int32_t Actor_IsInboundCountdownOver(const TEAM_GAME_RECORD* team) {
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  const ACTOR_LATE_GAME_RECORD* record = LGL::LateRecord(team);
  if (record && record->kind == 2) return 1;
  // A holder already committed to his move is not hurried by the count.
  if (Actor_IsBallHolderCommitted()) return 1;
  const RULES_STATE* r = Rules_GetState();
  // The throw-in clock keeps running after the pass: what it has counted
  // down from its 6 s is the time since the inbound started.
  if (r->inbound_phase > 1 && RULES_THROW_IN_COUNT - Rules_GetThrowInClock()->value > 5.0f) return 0;
  return 1;
}

int32_t Actor_GetSlotSpotHeading(const GAME_ACTOR* actor, int32_t* heading) {
  const float* p = LGL::Position(actor);
  const int32_t s = Actor_GetCourtSlot(actor);
  if (!p || !actor->team || s < 1 || s > 5) return 0;
  const float* bench = actor->team->bench_centre;
  // Steps from the bench towards x = 0 on whichever side the bench stands.
  const float toward_centre = bench[0] > 0.0f ? -1.0f : 1.0f;
  const float along = s == 1 || s == 3 || s == 4 ? 1.0f : -1.0f;
  // Lower slots stand further in from the bench and closer to its centre along z. Slot 1 is 5
  // steps in (152.4) and 1.5 along (45.72); slot 5 is 1 step in and 5.5 the other way (167.64).
  const float spot[4] = {bench[0] + toward_centre * static_cast<float>(6 - s) * LGL::kSpotStep, bench[1],
                         bench[2] + along * (static_cast<float>(s) + 0.5f) * LGL::kSpotStep, 1.0f};
  if (heading) *heading = LGL::HeadingTo(p, spot);
  return 1;
}

void Actor_FilterStickNearLane(GAME_ACTOR* actor) {
  if (!actor || !actor->controller || GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL) return;
  ACTOR_CONTROLLER* c = actor->controller;
  const GAME_ACTOR* key = Actor_GetInboundReference(0);
  // Has to come before the next test, which returns for this same actor.
  if (actor == key && Rules_GetState()->inbound_phase == 3) Actor_FilterStickSideways(&c->stick_magnitude, &c->stick_angle);
  if (actor == key || actor == Actor_GetInboundReference(1) || !GameType_TestRuleBit(0, 5)) return;
  const float* p = LGL::Position(actor);
  if (!p) return;
  float far[4], near[4];
  Actor_GetInboundReferencePoint(0, far);
  Actor_GetInboundReferencePoint(1, near);
  const float mid[4] = {(far[0] + near[0]) * 0.5f, (far[1] + near[1]) * 0.5f, (far[2] + near[2]) * 0.5f, 1.0f};
  const float dx = mid[0] - p[0], dz = mid[2] - p[2];
  if (dx * dx + dz * dz > LGL::kLaneRadius * LGL::kLaneRadius) return;
  // Only a stick pointing towards the midpoint is stopped, so a player already inside the radius
  // can still walk out.
  if (static_cast<float>(LGL::AngleGap(c->stick_angle, LGL::HeadingTo(p, mid))) < LGL::kQuarterTurn)
    c->stick_magnitude = 0.0f;
}

void Actor_OnLineupChanged() {
  // Refreshed before the event is posted, so a listener reading the tendency block finds the new
  // values.
  Actor_UpdateTeamTendencies();
  if (const auto post = Actor_GetIntensityServices()->post_lineup_change) post();
}

void Actor_SetCrowdShotCue(int32_t shooter_slot, int32_t receiver_slot, int32_t kind) {
  // Entry 0 is the fallback for kinds outside 1..4. The order is deliberate data, not a sequence:
  // kind 3 gives 12 and kind 4 gives 11.
  static constexpr int32_t kKinds[5] = {6, 9, 10, 12, 11};
  const int32_t cue_kind = kind >= 1 && kind <= 4 ? kKinds[kind] : kKinds[0];
  const RULES_STATE* r = Rules_GetState();
  const int32_t region =
      static_cast<float>(Actor_GetAttackDirection(r->offence)) * LGL::ReferenceZ() > 1432.56f ? 2 : 1;
  const int32_t cue = Ball_FindShotCue(region, cue_kind, shooter_slot == receiver_slot ? 1 : 0);
  // Shooter 2 and receiver 5 add 0x08000000 and 0x00500000 to the cue. The slots are merged with
  // OR, so the cue number must leave those bits clear. When no cue is found the slots are dropped
  // too, yet the pending mark is still set.
  Actor_GetIntensityState()->shot_cue =
      cue ? cue | ((shooter_slot & 7) << 26) | ((receiver_slot & 7) << 20) : 0;
  Actor_GetCrowdCueBlock()->shot_cue_pending = 1;
}
