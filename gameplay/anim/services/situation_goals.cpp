/*
 * Keeps a small per-game record up to date from goal events and tests a constant table of
 * conditions against it, the statistics and the director-event history. An event passes through
 * GameType_OnGoalEvent, which writes the record, then the gate, then the user slots on the event's
 * side, and ends in GameType_CheckGoal for the rows whose trigger bit matches. Value routines and
 * compares are plain function pointers in the rows, so a new goal is mostly new table data. The
 * record, the services and the installed table are shared by all calls, and
 * GameType_ResetSituationGoals has to run before a match, because a zeroed record leaves the gate
 * shut.
 */
#include "gameplay/anim/services/situation_goals.h"

#include <cmath>
#include <cstring>

#include "gameplay/players/order/match_teams.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/player_data.h"

namespace situation_goals_local {

// A copy of the caller's function table. An entry may be null, so the code tests each pointer
// before calling through it.
SITUATION_GOAL_SERVICES services = {};
SITUATION_GOAL_RECORD record = {};
// One-shot flag, raised by GameType_SetOnlineGoalStatePending and dropped by the next
// GameType_ClearOnlineGoalState.
int32_t online_pending = 0;

constexpr int32_t kUserSlots = GAMEMODE_USER_SETUPS;
constexpr int32_t kCareerMode = 3;
constexpr int32_t kTopScaleLevel = 4;

// A null team or an absent service reads 0, so the value routines can pass on the sides without
// testing them.
float TeamValue(const TEAMDATA* team, int32_t stat_id, int32_t scope) {
  return team && services.team_stat ? services.team_stat(team, stat_id, scope, 0) : 0.0f;
}
float PlayerValue(const PLAYERDATA* player, int32_t stat_id) {
  return services.player_stat ? services.player_stat(player, stat_id, 0, 0) : 0.0f;
}
// Positive when the user's team is ahead, read from the current-game scope.
float ScoreMargin(const GOAL_SIDES& s) {
  return TeamValue(s.team, GOAL_STAT_SCORE, 0) - TeamValue(s.opponent, GOAL_STAT_SCORE, 0);
}

PLAYERDATA* FirstOfSide(int32_t side) { return side ? Player_GetAwayFirstPlayer() : Player_GetHomeFirstPlayer(); }
PLAYERDATA* NextOfSide(int32_t side, const PLAYERDATA* p) {
  return side ? Player_GetAwayNextPlayer(p) : Player_GetHomeNextPlayer(p);
}

const void* NewestEvent(int32_t id) { return services.newest_event ? services.newest_event(id) : nullptr; }
const void* OlderEvent(const void* node, int32_t id) {
  return node && services.older_event ? services.older_event(node, id) : nullptr;
}
uint32_t PayloadWord(const void* node, int32_t index) {
  return node && services.payload_word ? services.payload_word(node, index) : 0u;
}

// GameMode_GetUserSide counts 1 home and 2 away, while the record's arrays and team_side count 0
// home and 1 away; the shift happens here. A user with no side would map to away, so
// GameType_EvaluateGoalsForUsers passes over such slots first.
GOAL_SIDES SidesOfUser(int32_t user) {
  GOAL_SIDES s{};
  s.team_side = GameMode_GetUserSide(user) == 1 ? 0 : 1;
  TEAMDATA* home = Player_GetHomeGameTeam();
  TEAMDATA* away = Player_GetAwayGameTeam();
  s.team = s.team_side ? away : home;
  s.opponent = s.team_side ? home : away;
  return s;
}

// The five box-score categories of the player feats: points, rebounds,
// assists, steals, blocks.
constexpr int32_t kFeatStats[5] = {55, 108, 18, 15, 16};

// Counts the categories in which one player reaches the level. With 12 points, 11 rebounds, 10
// assists, 2 steals and 0 blocks, level 10 gives 3 and level 5 also gives 3.
int32_t CountReaching(const PLAYERDATA* p, float level) {
  int32_t n = 0;
  for (int32_t stat : kFeatStats)
    if (PlayerValue(p, stat) >= level) ++n;
  return n;
}

// The closing phase of a game, in which a basket counts as late.
int32_t InClosingPhase() {
  // Both clock tests are strict: in a game with quarters longer than a minute, a basket at exactly
  // 120 seconds left in period 4 is not late, and one at 119.9 is. Periods after the fourth do not
  // count.
  const RULES_STATE* rules = Rules_GetState();
  if (GameMode_GetQuarterMinutes() == 1) return Rules_GetGameClock() < 60.0f && (rules->period == 3 || rules->period == 4);
  return Rules_GetGameClock() < 120.0f && rules->period == 4;
}

}  // namespace situation_goals_local

// The struct is copied, so the caller's own may go away afterwards, but the functions it points to
// must stay callable. Null clears every entry.
void GameType_SetSituationGoalServices(const SITUATION_GOAL_SERVICES* services) {
  situation_goals_local::services = services ? *services : SITUATION_GOAL_SERVICES{};
}
const SITUATION_GOAL_SERVICES& GameType_GetSituationGoalServices() { return situation_goals_local::services; }

// ------------------------------------------------- situation record

const SITUATION_GOAL_RECORD& GameType_GetSituationRecord() { return situation_goals_local::record; }

// The flag is dropped first and raised again last, so it reflects the league mode at this moment
// and not an earlier GameType_DisableSituationGoals.
int32_t GameType_ResetSituationGoals() {
  namespace L = situation_goals_local;
  L::record.enabled = 0;
  GameType_ResetSituationFlags();
  if (GameMode_GetLeagueMode() != L::kCareerMode) L::record.enabled = 1;
  return L::record.enabled;
}

// Closes the gate until the next GameType_ResetSituationGoals. The other flags continue to follow
// events meanwhile.
void GameType_DisableSituationGoals() { situation_goals_local::record.enabled = 0; }
int32_t GameType_AreSituationGoalsEnabled() { return situation_goals_local::record.enabled; }

// Leaves the enable flag alone, so it can be called without opening or closing the gate.
void GameType_ResetSituationFlags() {
  SITUATION_GOAL_RECORD& r = situation_goals_local::record;
  r.led[0] = r.led[1] = 0;
  r.last_basket_points = 0;
  r.scored_late[0] = r.scored_late[1] = 0;
  // These start at 1, unlike the others: the flag states that something has not happened yet, and
  // a substitution can only clear it.
  r.kept_five[0] = r.kept_five[1] = 1;
  r.top_difficulty = GameMode_GetScaleLevel() == situation_goals_local::kTopScaleLevel ? 1 : 0;
}

void GameType_SetTopDifficultyFlag(int32_t value) { situation_goals_local::record.top_difficulty = value; }

// ------------------------------------------------- compares and values

int32_t Anim_CompareAtLeast(float value, float threshold) { return value >= threshold ? 1 : 0; }
int32_t Anim_CompareAtMost(float value, float threshold) { return threshold >= value ? 1 : 0; }
float Anim_ConstantMinusTwo(const GOAL_SIDES&, int32_t, int32_t) { return -2.0f; }
// The small tolerance suits the routines that answer exactly 0 or 1 and are compared with 1. A NaN
// value fails, since the less-than test is false for it.
int32_t GameType_GoalEqual(float value, float threshold) { return std::fabs(value - threshold) < 0.0001f ? 1 : 0; }

// The stat id travels in the condition's second argument; the first is not read. The opponent and
// margin routines below share this layout.
float GameType_GoalTeamStat(const GOAL_SIDES& sides, int32_t, int32_t second) {
  return situation_goals_local::TeamValue(sides.team, second, 0);
}

float GameType_GoalOpponentStat(const GOAL_SIDES& sides, int32_t, int32_t second) {
  return situation_goals_local::TeamValue(sides.opponent, second, 0);
}

float GameType_GoalStatMargin(const GOAL_SIDES& sides, int32_t, int32_t second) {
  namespace L = situation_goals_local;
  return L::TeamValue(sides.team, second, 0) - L::TeamValue(sides.opponent, second, 0);
}

// Walks the user's side for the player whose unique id equals the first argument, cut to 16 bits.
// The missing-player answer is the largest float, which would pass an at-least compare, so
// GameType_CheckGoal tests for it before comparing.
float GameType_GoalPlayerStat(const GOAL_SIDES& sides, int32_t first, int32_t second) {
  namespace L = situation_goals_local;
  for (PLAYERDATA* p = L::FirstOfSide(sides.team_side); p; p = L::NextOfSide(sides.team_side, p))
    if (p->unique_id == static_cast<uint16_t>(first)) return L::PlayerValue(p, second);
  return GOAL_NO_VALUE;
}

// The first argument picks the feat, and the answer is 1 as soon as the roster walk proves it,
// else 0.
float GameType_GoalTeamPlayerFeat(const GOAL_SIDES& sides, int32_t first, int32_t) {
  namespace L = situation_goals_local;
  // Carries over from player to player, because feat 1 needs two different players.
  int32_t pairs = 0;
  for (PLAYERDATA* p = L::FirstOfSide(sides.team_side); p; p = L::NextOfSide(sides.team_side, p)) {
    switch (first) {
      case 0:
        // Three categories in double figures for a single player.
        if (L::CountReaching(p, 10.0f) >= 3) return 1.0f;
        break;
      case 1:
        // The count rises only for a player with at least two categories at 10 or more. The first
        // such player makes it 1 and the walk goes on; the second makes it 2 and the feat holds.
        if (L::CountReaching(p, 10.0f) >= 2 && ++pairs >= 2) return 1.0f;
        break;
      case 2:
        // All five categories must reach 5, so 20, 9, 6, 5 and 4 gives a count of 4 and fails.
        if (L::CountReaching(p, 5.0f) == 5) return 1.0f;
        break;
      case 3:
        // Rebounds and assists must both come from the same player; ten of each spread over two
        // players does not count.
        if (L::PlayerValue(p, 108) >= 10.0f && L::PlayerValue(p, 18) >= 10.0f) return 1.0f;
        break;
      default:
        return 0.0f;
    }
  }
  return 0.0f;
}

// How far the team trailed over the first three periods, summed period by period. With 20, 15 and
// 20 against 25, 22 and 20 the sums are 55 and 67, so the answer is 12. A team that was ahead
// gives a negative value.
float GameType_GoalDeficitOverPeriods(const GOAL_SIDES& sides, int32_t, int32_t second) {
  namespace L = situation_goals_local;
  float team = 0.0f, opponent = 0.0f;
  for (int32_t scope = 1; scope <= 3; ++scope) {
    opponent += L::TeamValue(sides.opponent, second, scope);
    team += L::TeamValue(sides.team, second, scope);
  }
  return opponent - team;
}

// Holds when the last basket made the lead, with the clock run out in period 4 or later.
float GameType_GoalWinningBasketMargin(const GOAL_SIDES& sides, int32_t, int32_t) {
  namespace L = situation_goals_local;
  const RULES_STATE* rules = Rules_GetState();
  if (rules->period <= 3 || Rules_GetGameClock() > 0.0f) return 0.0f;
  const float lead = L::ScoreMargin(sides);
  // A lead no larger than the basket means the team was level or behind before it. A three that
  // turns 98-99 into 101-99 leaves a lead of 2, which is at most 3, and holds; a two that makes it
  // 100-97 leaves 3, which is more than 2, and fails. This relies on the score already including
  // the basket.
  return lead > 0.0f && lead <= static_cast<float>(L::record.last_basket_points) ? 1.0f : 0.0f;
}

// Turns the record into 1 or 0 for the goal table. Cases 0 and 1 read the opponent's flags and
// hold while these are still clear; case 3 reads the team's own flag, and case 2 uses the live
// score instead of the record.
float GameType_GoalSituationFlag(const GOAL_SIDES& sides, int32_t first, int32_t) {
  namespace L = situation_goals_local;
  const int32_t team = sides.team_side, opponent = 1 - sides.team_side;
  switch (first) {
    case 0: return L::record.led[opponent] ? 0.0f : 1.0f;
    case 1: return L::record.scored_late[opponent] ? 0.0f : 1.0f;
    case 2: return L::ScoreMargin(sides) >= 50.0f ? 1.0f : 0.0f;
    case 3: return L::record.kept_five[team] ? 1.0f : 0.0f;
    default: return 0.0f;
  }
}

// Recognised at the free throw, not at the shot: the basket just made must be worth 1 point, then
// the event history is followed back to the shot before the foul.
float GameType_GoalFourPointPlay(const GOAL_SIDES&, int32_t, int32_t) {
  namespace L = situation_goals_local;
  if (L::record.last_basket_points != 1) return 0.0f;
  const void* free_throw = L::NewestEvent(DIRECTOR_EVENT_FT1);
  if (!free_throw || L::PayloadWord(free_throw, 1) == 0) return 0.0f;
  // The shot the foul came on: its outcome word 1 holds the made flag in
  // its low byte and the points in its high byte.
  const void* shot = L::OlderEvent(L::NewestEvent(DIRECTOR_EVENT_FOUL), DIRECTOR_EVENT_SHOT_OUTCOME);
  if (!shot) return 0.0f;
  const uint32_t word = L::PayloadWord(shot, 1);
  // A word of 0x03000001 passes: low byte 1 for made, high byte 3 for the points. The two middle
  // bytes are ignored.
  return (word & 0xffu) == 1u && (word >> 24) == 3u ? 1.0f : 0.0f;
}

// Outside period 1, or without the top-difficulty flag, the margin reads 0 and so stays under the
// row's threshold of 15.
float GameType_GoalFirstPeriodMargin(const GOAL_SIDES& sides, int32_t, int32_t) {
  namespace L = situation_goals_local;
  if (Rules_GetState()->period != 1 || !L::record.top_difficulty) return 0.0f;
  return L::ScoreMargin(sides);
}

// ------------------------------------------------- goal table

namespace situation_goals_local {

constexpr GOAL_COMPARE kAtLeast = &Anim_CompareAtLeast;
constexpr GOAL_COMPARE kAtMost = &Anim_CompareAtMost;
constexpr GOAL_COMPARE kEqual = &GameType_GoalEqual;

// Condition fields run compare, value routine, first argument, second argument, threshold. What
// the two arguments mean depends on the value routine.
constexpr GOAL_CONDITION kGoal12[] = {{kEqual, &GameType_GoalWinningBasketMargin, 0, 0, 1.0f}};
constexpr GOAL_CONDITION kGoal13[] = {{kEqual, &GameType_GoalTeamPlayerFeat, 0, 0, 1.0f}};
constexpr GOAL_CONDITION kGoal14[] = {{kEqual, &GameType_GoalTeamPlayerFeat, 1, 0, 1.0f}};
constexpr GOAL_CONDITION kGoal15[] = {{kEqual, &GameType_GoalTeamPlayerFeat, 2, 0, 1.0f}};
constexpr GOAL_CONDITION kGoal16[] = {{kAtLeast, &GameType_GoalTeamStat, 0, 7, 15.0f}};
constexpr GOAL_CONDITION kGoal17[] = {{kAtLeast, &GameType_GoalTeamStat, 0, 16, 10.0f}};
constexpr GOAL_CONDITION kGoal18[] = {{kAtLeast, &GameType_GoalTeamStat, 0, 15, 10.0f}};
// Conditions in one row are joined by and: the team needs at least 5 blocks and at least 5 steals.
constexpr GOAL_CONDITION kGoal19[] = {{kAtLeast, &GameType_GoalTeamStat, 0, 16, 5.0f},
                                      {kAtLeast, &GameType_GoalTeamStat, 0, 15, 5.0f}};
constexpr GOAL_CONDITION kGoal20[] = {{kAtMost, &GameType_GoalOpponentStat, 0, 109, 0.4f}};
constexpr GOAL_CONDITION kGoal21[] = {{kEqual, &GameType_GoalTeamPlayerFeat, 3, 0, 1.0f}};
// The pair describes a comeback: ahead by at least 1 at the end after trailing by at least 10 over
// three periods. A 90-88 win after 55-67 passes both.
constexpr GOAL_CONDITION kGoal22[] = {{kAtLeast, &GameType_GoalStatMargin, 0, GOAL_STAT_SCORE, 1.0f},
                                      {kAtLeast, &GameType_GoalDeficitOverPeriods, 0, GOAL_STAT_SCORE, 10.0f}};
constexpr GOAL_CONDITION kGoal23[] = {{kEqual, &GameType_GoalSituationFlag, 0, 0, 1.0f}};
constexpr GOAL_CONDITION kGoal24[] = {{kEqual, &GameType_GoalFourPointPlay, 0, 0, 1.0f}};
constexpr GOAL_CONDITION kGoal25[] = {{kAtLeast, &GameType_GoalFirstPeriodMargin, 0, 0, 15.0f}};
constexpr GOAL_CONDITION kGoal26[] = {{kEqual, &GameType_GoalSituationFlag, 1, 0, 1.0f}};
constexpr GOAL_CONDITION kGoal27[] = {{kAtLeast, &GameType_GoalPlayerStat, 1411, GOAL_STAT_SCORE, 48.0f}};
constexpr GOAL_CONDITION kGoal29[] = {{kEqual, &GameType_GoalSituationFlag, 3, 0, 1.0f}};

// Trigger bits of the event kinds 0..7.
constexpr uint32_t kKindMask[GOAL_EVENT_KINDS] = {4u, 8u, 16u, 32u, 64u, 128u, 2u, 256u};
constexpr uint32_t kOnBasket = 4u, kOnGameEnd = 2u;
constexpr uint32_t kOnKinds0To4 = 4u | 8u | 16u | 32u | 64u;

// Bit 1 belongs to no event kind, so these rows are passed over before their empty condition list
// is looked at.
constexpr SITUATION_GOAL kNone = {1u, 0, nullptr};
// The count is deduced from the array, so adding a condition to a row cannot leave a stale length
// behind.
template <int32_t N>
constexpr SITUATION_GOAL Row(uint32_t mask, const GOAL_CONDITION (&c)[N]) {
  return {mask, N, c};
}

// Rows by goal number: 0-11, 28 and 30-58 have no conditions.
constexpr SITUATION_GOAL kGoals[SITUATION_GOAL_COUNT] = {
    kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
    Row(kOnBasket, kGoal12),      // 12
    Row(kOnKinds0To4, kGoal13),   // 13
    Row(kOnKinds0To4, kGoal14),   // 14
    Row(kOnKinds0To4, kGoal15),   // 15
    Row(kOnBasket, kGoal16),      // 16
    Row(32u, kGoal17),            // 17
    Row(64u, kGoal18),            // 18
    Row(32u | 64u, kGoal19),      // 19
    Row(kOnGameEnd, kGoal20),     // 20
    Row(8u | 16u, kGoal21),       // 21
    Row(kOnGameEnd, kGoal22),     // 22
    Row(kOnGameEnd, kGoal23),     // 23
    Row(kOnBasket, kGoal24),      // 24
    Row(256u, kGoal25),           // 25
    Row(kOnGameEnd, kGoal26),     // 26
    Row(kOnBasket, kGoal27),      // 27
    kNone,                        // 28
    Row(kOnGameEnd, kGoal29),     // 29
    kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,  // 30-39
    kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,  // 40-49
    kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,         // 50-58
};

// Points at the built-in rows from the start, so checks work without any call to the setter.
SITUATION_GOAL_TABLE table = {kGoals, SITUATION_GOAL_COUNT};

}  // namespace situation_goals_local

const SITUATION_GOAL_TABLE& GameType_GetSituationGoalTable() { return situation_goals_local::table; }

// Copies the row pointer and the count but not the rows, so an installed table must outlive its
// use.
void GameType_SetSituationGoalTable(const SITUATION_GOAL_TABLE* table) {
  namespace L = situation_goals_local;
  L::table = table && table->rows ? *table : SITUATION_GOAL_TABLE{L::kGoals, SITUATION_GOAL_COUNT};
  if (L::table.count < 0) L::table.count = 0;
  // The cap keeps goal numbers below 64, which the bit set in GameType_EvaluateGoalsForUser
  // depends on.
  if (L::table.count > SITUATION_GOAL_COUNT) L::table.count = SITUATION_GOAL_COUNT;
}

uint32_t GameType_GoalEventMask(int32_t kind) {
  return kind >= 0 && kind < GOAL_EVENT_KINDS ? situation_goals_local::kKindMask[kind] : 0u;
}

// Stops at the first condition that fails, so later value routines may not run.
int32_t GameType_CheckGoal(int32_t goal, const GOAL_SIDES& sides) {
  const SITUATION_GOAL_TABLE& table = situation_goals_local::table;
  if (goal < 0 || goal >= table.count) return 0;
  const SITUATION_GOAL& row = table.rows[goal];
  // Without this test the loop would run zero times and an empty goal would count as held.
  if (row.condition_count <= 0 || !row.conditions) return 0;
  for (int32_t i = 0; i < row.condition_count; ++i) {
    const GOAL_CONDITION& c = row.conditions[i];
    if (!c.compare) continue;
    const float value = c.value ? c.value(sides, c.first, c.second) : 0.0f;
    // A value that is missing (a player not on the team) fails every compare.
    if (value == GOAL_NO_VALUE || !c.compare(value, c.threshold)) return 0;
  }
  return 1;
}

// ------------------------------------------------- events and checks

int32_t GameType_GoalGateOpen() {
  namespace L = situation_goals_local;
  if (!L::record.enabled) return 0;
  // Quarters shorter than 5 minutes close the gate.
  if (GameMode_GetQuarterMinutes() < 5) return 0;
  if (L::services.online_game_in_progress && L::services.online_game_in_progress()) return 0;
  // An existing replay-clip list stands in for the play-type test, so the type matters only
  // without one.
  if (!(L::services.replay_clip_list_exists && L::services.replay_clip_list_exists())) {
    const int32_t type = GameMode_GetPlayType();
    if (type != 0 && type != 1 && type != 2 && type != 8) return 0;
  }
  return 1;
}

void GameType_OnGoalEvent(int32_t kind, int32_t side, int32_t value) {
  namespace L = situation_goals_local;
  // Cleared for every event kind, so points from an earlier basket cannot satisfy a goal checked
  // at a later event that is not a basket.
  L::record.last_basket_points = 0;
  if (kind == GOAL_EVENT_MADE_BASKET) {
    L::record.last_basket_points = value;
    const int32_t home = static_cast<int32_t>(L::TeamValue(Player_GetHomeGameTeam(), GOAL_STAT_SCORE, 0));
    const int32_t away = static_cast<int32_t>(L::TeamValue(Player_GetAwayGameTeam(), GOAL_STAT_SCORE, 0));
    // Set once and never cleared here, so the flag remembers a lead that was later lost. A tied
    // score sets neither.
    if (home > away) L::record.led[0] = 1;
    if (away > home) L::record.led[1] = 1;
    if ((side == 0 || side == 1) && L::InClosingPhase()) L::record.scored_late[side] = 1;
  } else if (kind == GOAL_EVENT_SUBSTITUTION_DONE && (side == 0 || side == 1)) {
    const int32_t word = L::services.side_setup_word ? L::services.side_setup_word(side) : 0;
    // A nonzero set-up word leaves the flag standing; without the service the word is 0 and the
    // substitution clears it.
    if (word == 0) L::record.kept_five[side] = 0;
  }
  // Runs after the record is written, because the conditions read the values this event has just
  // changed. The record is updated even when the gate is shut.
  GameType_EvaluateGoalsForUsers(kind, side);
}

void GameType_EvaluateGoalsForUsers(int32_t kind, int32_t side) {
  namespace L = situation_goals_local;
  if (!GameType_GoalGateOpen()) return;
  const uint32_t mask = GameType_GoalEventMask(kind);
  for (int32_t user = 0; user < L::kUserSlots; ++user) {
    if (L::services.user_slot_held && L::services.user_slot_held(user)) continue;
    const int32_t plays = GameMode_GetUserSide(user);  // 0 none, 1 home, 2 away
    // The event's side is matched with the user's numbering, so side 1 reaches users whose value
    // is 2, and side 2 reaches users on either team.
    if ((side == 0 && plays == 1) || (side == 1 && plays == 2) || (side == 2 && plays != 0))
      GameType_EvaluateGoalsForUser(user, mask);
  }
}

// Does not test the gate itself; GameType_EvaluateGoalsForUsers does that once before its loop. A
// direct caller gets an answer whatever the gate says.
uint64_t GameType_EvaluateGoalsForUser(int32_t user, uint32_t trigger_mask) {
  namespace L = situation_goals_local;
  if (user < 0 || user >= L::kUserSlots) return 0;
  const GOAL_SIDES sides = L::SidesOfUser(user);
  const SITUATION_GOAL_TABLE& table = L::table;
  uint64_t held = 0;
  for (int32_t goal = 0; goal < table.count; ++goal) {
    if (!(table.rows[goal].trigger_mask & trigger_mask)) continue;
    if (!GameType_CheckGoal(goal, sides)) continue;
    // The 64-bit one is needed: goal numbers run up to 58, past the width of an int shift.
    held |= uint64_t{1} << goal;
  }
  return held;
}

void GameType_GoalUserGate(const void*) {
  // The pass over the user slots that follows the gate changes nothing, so
  // the gate alone is run.
  GameType_GoalGateOpen();
}

// ------------------------------------------------- telemetry and online

void GameType_OnTelemetryEvent(const uint32_t* event_record) {
  namespace L = situation_goals_local;
  if (!event_record) return;
  uint8_t* telemetry = L::services.telemetry_record ? L::services.telemetry_record() : nullptr;
  if (telemetry && L::services.is_telemetry_recording && L::services.is_telemetry_recording()) {
    float amount;
    // Copies the bits of the tenth word into a float without a pointer cast, which the aliasing
    // rules would forbid. The event record must therefore hold at least ten words.
    std::memcpy(&amount, &event_record[9], sizeof amount);
    ++telemetry[0];
    // The byte takes the sum modulo 256, and keeps its value for a sum that
    // is not a finite number (a float outside a byte has no defined byte).
    const float sum = static_cast<float>(telemetry[1]) + amount;
    // With 250 stored and 10.5 added the sum is 260.5, the remainder 4.5 and the byte 4. A sum of
    // -2 keeps its sign through fmod and the mask turns it into 254.
    if (std::isfinite(sum)) telemetry[1] = static_cast<uint8_t>(static_cast<int64_t>(std::fmod(sum, 256.0f)) & 0xff);
  }
  if (L::services.in_match && L::services.in_match()) GameType_GoalUserGate(event_record);
}

void GameType_SetOnlineGoalStatePending() { situation_goals_local::online_pending = 1; }

void* GameType_ClearOnlineGoalState() {
  namespace L = situation_goals_local;
  if (!L::online_pending) return nullptr;
  void* profile = L::services.online_cached_profile ? L::services.online_cached_profile() : nullptr;
  // Cleared even when no profile could be fetched, so a pending mark is used up by one call.
  L::online_pending = 0;
  return profile;
}
