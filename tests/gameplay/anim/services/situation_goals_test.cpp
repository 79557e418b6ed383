#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

#include "gameplay/anim/services/situation_goals.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"

namespace situation_goals_test {

// Two sides of three players each; stats, director events and the
// services' switches are plain tables the test fills.
constexpr int32_t kPlayers = 3;
TEAMDATA teams[2];
PLAYERDATA players[2][kPlayers];

std::map<std::tuple<const TEAMDATA*, int32_t, int32_t>, float> team_stats;  // (team, stat, scope)
std::map<std::pair<const PLAYERDATA*, int32_t>, float> player_stats;        // (player, stat)

struct EVENT_NODE {
  int32_t id;
  uint32_t words[3];
};
std::vector<EVENT_NODE> history;  // newest first

int32_t clip_list = 0, online = 0, in_match = 0;
int32_t setup_word[2] = {0, 0};
int32_t held_slot = -1;
int32_t profile_record = 0;
int32_t telemetry_on = 0;
uint8_t telemetry[12] = {};

// A goal table whose one condition records the side of every user it is
// checked for, answering every event kind: shows which users a pass checks.
std::vector<int32_t> checked_sides;
float SpySide(const GOAL_SIDES& sides, int32_t, int32_t) {
  checked_sides.push_back(sides.team_side);
  return 1.0f;
}
const GOAL_CONDITION kSpyCondition[] = {{&Anim_CompareAtLeast, &SpySide, 0, 0, 1.0f}};
const SITUATION_GOAL kSpyRows[] = {{~0u, 1, kSpyCondition}};
const SITUATION_GOAL_TABLE kSpyTable = {kSpyRows, 1};

PLAYERDATA* Walk(int32_t side, const PLAYERDATA* p) {
  if (!p) return &players[side][0];
  const int32_t i = static_cast<int32_t>(p - players[side]) + 1;
  return i < kPlayers ? &players[side][i] : nullptr;
}

float TeamStat(const TEAMDATA* team, int32_t stat, int32_t scope, int32_t) {
  auto it = team_stats.find({team, stat, scope});
  return it == team_stats.end() ? 0.0f : it->second;
}
float PlayerStat(const PLAYERDATA* player, int32_t stat, int32_t, int32_t) {
  auto it = player_stats.find({player, stat});
  return it == player_stats.end() ? 0.0f : it->second;
}
const void* Newest(int32_t id) {
  for (const EVENT_NODE& e : history)
    if (e.id == id) return &e;
  return nullptr;
}
const void* Older(const void* node, int32_t id) {
  for (size_t i = static_cast<size_t>(static_cast<const EVENT_NODE*>(node) - history.data()) + 1; i < history.size(); ++i)
    if (history[i].id == id) return &history[i];
  return nullptr;
}
uint32_t Word(const void* node, int32_t index) { return static_cast<const EVENT_NODE*>(node)->words[index]; }

void SetScore(float home, float away) {
  team_stats[{&teams[0], GOAL_STAT_SCORE, 0}] = home;
  team_stats[{&teams[1], GOAL_STAT_SCORE, 0}] = away;
}

class SITUATION_GOALS : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(players), 0, sizeof players);
    for (int32_t s = 0; s < 2; ++s)
      for (int32_t i = 0; i < kPlayers; ++i) players[s][i].unique_id = static_cast<uint16_t>(100 * (s + 1) + i);
    team_stats.clear();
    player_stats.clear();
    history.clear();
    checked_sides.clear();
    clip_list = online = in_match = telemetry_on = 0;
    std::memset(telemetry, 0, sizeof telemetry);
    setup_word[0] = setup_word[1] = 0;
    held_slot = -1;

    GAMEPLAY_MATCH_TEAMS t{};
    t.home_first = [] { return Walk(0, nullptr); };
    t.home_next = [](const PLAYERDATA* p) { return Walk(0, p); };
    t.away_first = [] { return Walk(1, nullptr); };
    t.away_next = [](const PLAYERDATA* p) { return Walk(1, p); };
    t.home_team = [] { return &teams[0]; };
    t.away_team = [] { return &teams[1]; };
    Player_SetMatchTeams(&t);

    SITUATION_GOAL_SERVICES s{};
    s.team_stat = &TeamStat;
    s.player_stat = &PlayerStat;
    s.newest_event = &Newest;
    s.older_event = &Older;
    s.payload_word = &Word;
    s.replay_clip_list_exists = [] { return clip_list; };
    s.online_game_in_progress = [] { return online; };
    s.online_cached_profile = []() -> void* { return &profile_record; };
    s.side_setup_word = [](int32_t side) { return setup_word[side]; };
    s.user_slot_held = [](int32_t user) { return user == held_slot ? 1 : 0; };
    s.in_match = [] { return in_match; };
    s.is_telemetry_recording = [] { return telemetry_on; };
    s.telemetry_record = []() -> uint8_t* { return telemetry; };
    GameType_SetSituationGoalServices(&s);

    GameMode_ResetUserSetups();
    GameMode_SetQuarterMinutes(12);
    GameMode_SetPlayType(0);
    GameMode_SetScaleLevel(0, 0, 0);
    Rules_GetState()->period = 1;
    Rules_GetState()->game_clock.value = 600.0f;
    ASSERT_EQ(GameType_ResetSituationGoals(), 1);
  }
  void TearDown() override {
    GameType_SetSituationGoalServices(nullptr);
    GameType_SetSituationGoalTable(nullptr);
    GameType_ClearOnlineGoalState();
    Player_SetMatchTeams(nullptr);
    GameMode_ResetUserSetups();
    GameMode_SetLeagueMode(0);
    GameMode_SetScaleLevel(0, 0, 0);
    Rules_GetState()->period = 0;
    Rules_GetState()->game_clock.value = 0.0f;
    GameType_ResetSituationGoals();
  }
  static GOAL_SIDES HomeSides() { return {0, &teams[0], &teams[1]}; }
};

// The edge cases of the situation record, the gate and the compares, one
// row each: a setting-up step, the event raised (kind < 0: none) and what
// must follow.
struct EDGE_CASE {
  const char* name;
  void (*arrange)();
  int32_t kind, side, value;
  void (*check)();
};

const EDGE_CASE kEdgeCases[] = {
    {"one-minute quarters: 59 s left in period 3 is late",
     [] {
       GameMode_SetQuarterMinutes(1);
       Rules_GetState()->period = 3;
       Rules_GetState()->game_clock.value = 59.0f;
     },
     GOAL_EVENT_MADE_BASKET, 0, 2,
     [] { EXPECT_EQ(GameType_GetSituationRecord().scored_late[0], 1); }},
    {"twelve-minute quarters: 59 s left in period 3 is not late",
     [] {
       Rules_GetState()->period = 3;
       Rules_GetState()->game_clock.value = 59.0f;
     },
     GOAL_EVENT_MADE_BASKET, 0, 2,
     [] { EXPECT_EQ(GameType_GetSituationRecord().scored_late[0], 0); }},
    {"twelve-minute quarters: 119 s left in period 4 is late for the away side",
     [] {
       Rules_GetState()->period = 4;
       Rules_GetState()->game_clock.value = 119.0f;
     },
     GOAL_EVENT_MADE_BASKET, 1, 3,
     [] {
       EXPECT_EQ(GameType_GetSituationRecord().scored_late[1], 1);
       EXPECT_EQ(GameType_GetSituationRecord().scored_late[0], 0);
     }},
    {"a tying basket sets neither led flag",
     [] { SetScore(40, 40); },
     GOAL_EVENT_MADE_BASKET, 0, 2,
     [] {
       EXPECT_EQ(GameType_GetSituationRecord().led[0], 0);
       EXPECT_EQ(GameType_GetSituationRecord().led[1], 0);
       EXPECT_EQ(GameType_GetSituationRecord().last_basket_points, 2);
     }},
    {"scores are truncated: 40.9 against 40 is a tie",
     [] { SetScore(40.9f, 40); },
     GOAL_EVENT_MADE_BASKET, 0, 1,
     [] { EXPECT_EQ(GameType_GetSituationRecord().led[0], 0); }},
    {"a lead sets that side's flag, and it stays",
     [] {
       SetScore(10, 12);
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 1, 2);
       SetScore(14, 12);
     },
     GOAL_EVENT_MADE_BASKET, 0, 2,
     [] {
       EXPECT_EQ(GameType_GetSituationRecord().led[0], 1);
       EXPECT_EQ(GameType_GetSituationRecord().led[1], 1);
     }},
    {"any other event resets last basket points",
     [] { GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, 3); },
     GOAL_EVENT_SHOT_ENDED, 0, 0,
     [] { EXPECT_EQ(GameType_GetSituationRecord().last_basket_points, 0); }},
    {"a substitution clears kept-five only while the set-up word is 0",
     [] { setup_word[1] = 1; },
     GOAL_EVENT_SUBSTITUTION_DONE, 1, 0,
     [] {
       EXPECT_EQ(GameType_GetSituationRecord().kept_five[1], 1);
       GameType_OnGoalEvent(GOAL_EVENT_SUBSTITUTION_DONE, 0, 0);
       EXPECT_EQ(GameType_GetSituationRecord().kept_five[0], 0);
     }},
    {"missing player: the value is the no-result marker, yet goal 27 fails",
     [] {
       GameMode_SetUserSide(0, 1);
       SetScore(60, 50);
     },
     GOAL_EVENT_MADE_BASKET, 0, 2,
     [] {
       EXPECT_EQ(GameType_GoalPlayerStat({0, &teams[0], &teams[1]}, 1411, GOAL_STAT_SCORE), GOAL_NO_VALUE);
       EXPECT_EQ(Anim_CompareAtLeast(GOAL_NO_VALUE, 48.0f), 1);  // the compare alone would pass it
       EXPECT_EQ(GameType_CheckGoal(27, {0, &teams[0], &teams[1]}), 0);
       EXPECT_EQ(GameType_EvaluateGoalsForUser(0, GameType_GoalEventMask(GOAL_EVENT_MADE_BASKET)) & (uint64_t{1} << 27), 0u);
     }},
    {"career games never check goals",
     [] {
       GameMode_SetLeagueMode(3);
       EXPECT_EQ(GameType_ResetSituationGoals(), 0);
       GameMode_SetUserSide(0, 1);
       GameType_SetSituationGoalTable(&kSpyTable);
     },
     GOAL_EVENT_MADE_BASKET, 0, 2,
     [] { EXPECT_TRUE(checked_sides.empty()); }},
    {"four-minute quarters never check goals",
     [] {
       GameMode_SetQuarterMinutes(4);
       GameMode_SetUserSide(0, 1);
       GameType_SetSituationGoalTable(&kSpyTable);
     },
     GOAL_EVENT_MADE_BASKET, 0, 2,
     [] {
       EXPECT_TRUE(checked_sides.empty());
       GameMode_SetQuarterMinutes(5);
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, 2);
       EXPECT_EQ(checked_sides, std::vector<int32_t>{0});
     }},
    {"the equal compare takes 0.99995 for 1, not 0.9998",
     [] {}, -1, 0, 0,
     [] {
       EXPECT_EQ(GameType_GoalEqual(0.99995f, 1.0f), 1);
       EXPECT_EQ(GameType_GoalEqual(1.00005f, 1.0f), 1);
       EXPECT_EQ(GameType_GoalEqual(0.9998f, 1.0f), 0);
     }},
};

TEST_F(SITUATION_GOALS, EdgeCases) {
  for (const EDGE_CASE& c : kEdgeCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange();
    if (c.kind >= 0) GameType_OnGoalEvent(c.kind, c.side, c.value);
    c.check();
  }
}

// Each goal with conditions, met and missed, for a home user.
struct GOAL_CASE {
  const char* name;
  int32_t goal;
  int32_t kind;  // the event that checks it
  void (*arrange)();
  int32_t holds;
};

void FiveStats(int32_t player, float pts, float reb, float ast, float stl, float blk) {
  const float v[5] = {pts, reb, ast, stl, blk};
  const int32_t ids[5] = {55, 108, 18, 15, 16};
  for (int32_t i = 0; i < 5; ++i) player_stats[{&players[0][player], ids[i]}] = v[i];
}
void Buzzer(float home, float away, int32_t points, int32_t period = 4) {
  Rules_GetState()->period = period;
  Rules_GetState()->game_clock.value = 0.0f;
  SetScore(home, away);
  GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, points);
}

const GOAL_CASE kGoalCases[] = {
    {"winning basket at the buzzer", 12, GOAL_EVENT_MADE_BASKET, [] { Buzzer(80, 78, 2); }, 1},
    {"a basket at the buzzer with a larger lead", 12, GOAL_EVENT_MADE_BASKET, [] { Buzzer(81, 78, 2); }, 0},
    {"a basket with time left", 12, GOAL_EVENT_MADE_BASKET,
     [] {
       Rules_GetState()->period = 4;
       Rules_GetState()->game_clock.value = 0.5f;
       SetScore(80, 78);
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, 2);
     },
     0},
    {"winning basket in overtime", 12, GOAL_EVENT_MADE_BASKET,
     [] { Buzzer(91, 90, 1, 5); },
     1},
    {"a buzzer basket in period 3", 12, GOAL_EVENT_MADE_BASKET, [] { Buzzer(50, 48, 2, 3); }, 0},
    {"a buzzer basket that only ties", 12, GOAL_EVENT_MADE_BASKET, [] { Buzzer(80, 80, 2); }, 0},
    {"triple-double", 13, GOAL_EVENT_SHOT_ENDED, [] { FiveStats(1, 12, 10, 10, 0, 0); }, 1},
    {"two tens only", 13, GOAL_EVENT_SHOT_ENDED, [] { FiveStats(1, 12, 10, 9.5f, 0, 0); }, 0},
    {"two double-doubles", 14, 1,
     [] {
       FiveStats(0, 10, 10, 0, 0, 0);
       FiveStats(2, 0, 0, 0, 11, 10);
     },
     1},
    {"one double-double", 14, 1, [] { FiveStats(0, 10, 10, 0, 0, 0); }, 0},
    {"five fives", 15, 4, [] { FiveStats(2, 5, 5, 5, 5, 5); }, 1},
    {"four fives", 15, 4, [] { FiveStats(2, 5, 5, 5, 5, 4); }, 0},
    {"15 of stat 7", 16, GOAL_EVENT_MADE_BASKET, [] { team_stats[{&teams[0], 7, 0}] = 15; }, 1},
    {"stat 16 and 15 at 5 on kind 4", 19, 4,
     [] {
       team_stats[{&teams[0], 16, 0}] = 5;
       team_stats[{&teams[0], 15, 0}] = 5;
     },
     1},
    {"stat 16 at 5, stat 15 at 4", 19, 3, [] { team_stats[{&teams[0], 16, 0}] = 5; }, 0},
    {"opponent stat 109 at 0.4", 20, GOAL_EVENT_GAME_END, [] { team_stats[{&teams[1], 109, 0}] = 0.4f; }, 1},
    {"opponent stat 109 above 0.4", 20, GOAL_EVENT_GAME_END, [] { team_stats[{&teams[1], 109, 0}] = 0.41f; }, 0},
    {"rebounds and assists double", 21, 2, [] { FiveStats(0, 0, 10, 10, 0, 0); }, 1},
    {"comeback from 10 down after three periods", 22, GOAL_EVENT_GAME_END,
     [] {
       SetScore(95, 94);
       team_stats[{&teams[1], 55, 1}] = 30;
       team_stats[{&teams[1], 55, 2}] = 25;
       team_stats[{&teams[1], 55, 3}] = 25;
       team_stats[{&teams[0], 55, 1}] = 20;
       team_stats[{&teams[0], 55, 2}] = 25;
       team_stats[{&teams[0], 55, 3}] = 25;
     },
     1},
    {"a win from 9 down", 22, GOAL_EVENT_GAME_END,
     [] {
       SetScore(95, 94);
       team_stats[{&teams[1], 55, 1}] = 29;
       team_stats[{&teams[0], 55, 1}] = 20;
     },
     0},
    {"the opponent never led", 23, GOAL_EVENT_GAME_END,
     [] {
       SetScore(2, 0);
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, 2);
     },
     1},
    {"the opponent led once", 23, GOAL_EVENT_GAME_END,
     [] {
       SetScore(0, 2);
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 1, 2);
       SetScore(3, 2);
     },
     0},
    {"four-point play", 24, GOAL_EVENT_MADE_BASKET,
     [] {
       history = {{DIRECTOR_EVENT_FT1, {0, 1, 0}},
                  {DIRECTOR_EVENT_FOUL, {0, 0, 0}},
                  {DIRECTOR_EVENT_SHOT_OUTCOME, {0, 0x03000001u, 0}}};
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, 1);
     },
     1},
    {"and-one on a two", 24, GOAL_EVENT_MADE_BASKET,
     [] {
       history = {{DIRECTOR_EVENT_FT1, {0, 1, 0}},
                  {DIRECTOR_EVENT_FOUL, {0, 0, 0}},
                  {DIRECTOR_EVENT_SHOT_OUTCOME, {0, 0x02000001u, 0}}};
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, 1);
     },
     0},
    {"a made three after the foul does not count", 24, GOAL_EVENT_MADE_BASKET,
     [] {
       history = {{DIRECTOR_EVENT_FT1, {0, 1, 0}},
                  {DIRECTOR_EVENT_SHOT_OUTCOME, {0, 0x03000001u, 0}},
                  {DIRECTOR_EVENT_FOUL, {0, 0, 0}},
                  {DIRECTOR_EVENT_SHOT_OUTCOME, {0, 0x03000000u, 0}}};
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, 1);
     },
     0},
    {"four-point play needs a one-point basket", 24, GOAL_EVENT_MADE_BASKET,
     [] {
       history = {{DIRECTOR_EVENT_FT1, {0, 1, 0}},
                  {DIRECTOR_EVENT_FOUL, {0, 0, 0}},
                  {DIRECTOR_EVENT_SHOT_OUTCOME, {0, 0x03000001u, 0}}};
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, 2);
     },
     0},
    {"first-period margin on the top scale level", 25, GOAL_EVENT_PERIOD,
     [] {
       GameType_SetTopDifficultyFlag(1);
       SetScore(30, 15);
     },
     1},
    {"first-period margin below the top scale level", 25, GOAL_EVENT_PERIOD, [] { SetScore(30, 15); }, 0},
    {"the opponent did not score late", 26, GOAL_EVENT_GAME_END,
     [] {
       Rules_GetState()->period = 4;
       Rules_GetState()->game_clock.value = 30.0f;
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, 2);
     },
     1},
    {"the opponent scored late", 26, GOAL_EVENT_GAME_END,
     [] {
       Rules_GetState()->period = 4;
       Rules_GetState()->game_clock.value = 30.0f;
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 1, 2);
     },
     0},
    {"48 points by player 1411", 27, GOAL_EVENT_MADE_BASKET,
     [] {
       players[0][2].unique_id = 1411;
       player_stats[{&players[0][2], 55}] = 48;
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, 2);
     },
     1},
    {"48 points by player 1411 of the other side", 27, GOAL_EVENT_MADE_BASKET,
     [] {
       players[1][2].unique_id = 1411;
       player_stats[{&players[1][2], 55}] = 48;
       GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, 2);
     },
     0},
    {"kept its five", 29, GOAL_EVENT_GAME_END, [] { GameType_OnGoalEvent(GOAL_EVENT_SUBSTITUTION_DONE, 1, 0); }, 1},
    {"substituted", 29, GOAL_EVENT_GAME_END, [] { GameType_OnGoalEvent(GOAL_EVENT_SUBSTITUTION_DONE, 0, 0); }, 0},
};

TEST_F(SITUATION_GOALS, EachGoalHoldsOnlyWithItsConditions) {
  for (const GOAL_CASE& c : kGoalCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GameMode_SetUserSide(0, 1);
    c.arrange();
    EXPECT_EQ(GameType_CheckGoal(c.goal, HomeSides()), c.holds);
    const uint64_t held = GameType_EvaluateGoalsForUser(0, GameType_GoalEventMask(c.kind));
    EXPECT_EQ(static_cast<int32_t>((held >> c.goal) & 1u), c.holds);
  }
}

TEST_F(SITUATION_GOALS, TableRowsAndEventMasks) {
  const SITUATION_GOAL_TABLE& t = GameType_GetSituationGoalTable();
  ASSERT_EQ(t.count, SITUATION_GOAL_COUNT);
  for (int32_t g = 0; g < SITUATION_GOAL_COUNT; ++g) {
    const bool has = (g >= 12 && g <= 27) || g == 29;
    EXPECT_EQ(t.rows[g].condition_count > 0, has) << g;
    if (!has) {
      EXPECT_EQ(t.rows[g].trigger_mask, 1u) << g;
    }
  }
  EXPECT_EQ(t.rows[19].condition_count, 2);
  EXPECT_EQ(t.rows[22].condition_count, 2);
  const uint32_t masks[GOAL_EVENT_KINDS] = {4, 8, 16, 32, 64, 128, 2, 256};
  for (int32_t k = 0; k < GOAL_EVENT_KINDS; ++k) EXPECT_EQ(GameType_GoalEventMask(k), masks[k]);
  EXPECT_EQ(GameType_GoalEventMask(8), 0u);
  EXPECT_EQ(GameType_GoalEventMask(-1), 0u);
  // Goals 13-15 answer kinds 0 to 4 and nothing else.
  EXPECT_EQ(t.rows[13].trigger_mask, 0x7cu);
}

TEST_F(SITUATION_GOALS, SidesUsersAndGate) {
  // Each user is checked over his own team: a home triple-double holds for
  // the home user only.
  FiveStats(0, 10, 10, 10, 0, 0);
  GameMode_SetUserSide(1, 1);  // home
  GameMode_SetUserSide(3, 2);  // away
  GameMode_SetUserSide(5, 1);  // home, held out by its setting
  const uint32_t shot_ended = GameType_GoalEventMask(GOAL_EVENT_SHOT_ENDED);
  EXPECT_EQ(GameType_EvaluateGoalsForUser(1, shot_ended), uint64_t{1} << 13);
  EXPECT_EQ(GameType_EvaluateGoalsForUser(3, shot_ended), 0u);
  EXPECT_EQ(GameType_EvaluateGoalsForUser(10, ~0u), 0u);  // slots 0..9 only

  // The side filter picks the users a pass checks; a held slot is skipped.
  GameType_SetSituationGoalTable(&kSpyTable);
  held_slot = 5;
  struct PASS {
    int32_t side;
    std::vector<int32_t> sides_checked;
  };
  const PASS passes[] = {{0, {0}}, {1, {1}}, {2, {0, 1}}};
  for (const PASS& p : passes) {
    SCOPED_TRACE(p.side);
    checked_sides.clear();
    GameType_OnGoalEvent(GOAL_EVENT_SHOT_ENDED, p.side, 0);
    EXPECT_EQ(checked_sides, p.sides_checked);
  }
  held_slot = -1;
  checked_sides.clear();
  GameType_OnGoalEvent(GOAL_EVENT_SHOT_ENDED, 0, 0);
  EXPECT_EQ(checked_sides, (std::vector<int32_t>{0, 0}));

  // The gate: play types outside 0, 1, 2 and 8 stop the checks unless a
  // replay-clip list exists; an online game always stops them.
  struct GATE {
    int32_t play_type, clips, online, open;
  };
  const GATE gates[] = {{0, 0, 0, 1}, {2, 0, 0, 1}, {8, 0, 0, 1}, {3, 0, 0, 0},
                        {4, 0, 0, 0}, {4, 1, 0, 1}, {0, 0, 1, 0}, {4, 1, 1, 0}};
  for (const GATE& g : gates) {
    SCOPED_TRACE(g.play_type * 100 + g.clips * 10 + g.online);
    GameMode_SetPlayType(g.play_type);
    clip_list = g.clips;
    online = g.online;
    EXPECT_EQ(GameType_GoalGateOpen(), g.open);
    checked_sides.clear();
    GameType_OnGoalEvent(GOAL_EVENT_SHOT_ENDED, 1, 0);
    EXPECT_EQ(checked_sides.size(), g.open ? 1u : 0u);
  }
  GameMode_SetPlayType(0);
  clip_list = online = 0;
  GameType_DisableSituationGoals();
  EXPECT_EQ(GameType_AreSituationGoalsEnabled(), 0);
  checked_sides.clear();
  GameType_OnGoalEvent(GOAL_EVENT_SHOT_ENDED, 2, 0);
  EXPECT_TRUE(checked_sides.empty());
}

// A row stops at its first failing condition; a condition without compare
// is skipped and one without value routine reads 0.
int32_t value_calls = 0;
float Counted(const GOAL_SIDES&, int32_t first, int32_t) {
  ++value_calls;
  return static_cast<float>(first);
}

TEST_F(SITUATION_GOALS, ConditionsRunInOrderAndStopAtTheFirstFailure) {
  const GOAL_CONDITION fails_first[] = {{&Anim_CompareAtLeast, &Counted, 0, 0, 1.0f},
                                        {&Anim_CompareAtLeast, &Counted, 5, 0, 1.0f}};
  const GOAL_CONDITION skipped_and_zero[] = {{nullptr, &Counted, 0, 0, 1.0f},
                                             {&GameType_GoalEqual, nullptr, 7, 7, 0.0f},
                                             {&Anim_CompareAtMost, &Counted, 3, 0, 3.0f}};
  const SITUATION_GOAL rows[] = {{4u, 2, fails_first}, {4u, 3, skipped_and_zero}, {8u, 0, nullptr}};
  const SITUATION_GOAL_TABLE table = {rows, 3};
  GameType_SetSituationGoalTable(&table);
  GameMode_SetUserSide(0, 1);
  value_calls = 0;

  EXPECT_EQ(GameType_EvaluateGoalsForUser(0, 4u), uint64_t{1} << 1);
  EXPECT_EQ(value_calls, 2);  // row 0's first, row 1's third
  EXPECT_EQ(GameType_EvaluateGoalsForUser(0, 8u), 0u);  // no conditions: nothing holds

  GameType_SetSituationGoalTable(nullptr);
  EXPECT_EQ(GameType_GetSituationGoalTable().count, SITUATION_GOAL_COUNT);
}

TEST_F(SITUATION_GOALS, ResetFollowsModeAndScaleLevel) {
  GameType_OnGoalEvent(GOAL_EVENT_SUBSTITUTION_DONE, 0, 0);
  SetScore(2, 0);
  GameType_OnGoalEvent(GOAL_EVENT_MADE_BASKET, 0, 2);
  GameMode_SetScaleLevel(0, 0, 4);
  ASSERT_EQ(GameType_ResetSituationGoals(), 1);
  const SITUATION_GOAL_RECORD& r = GameType_GetSituationRecord();
  EXPECT_EQ(r.led[0], 0);
  EXPECT_EQ(r.kept_five[0], 1);
  EXPECT_EQ(r.kept_five[1], 1);
  EXPECT_EQ(r.last_basket_points, 0);
  EXPECT_EQ(r.top_difficulty, 1);
  GameType_SetTopDifficultyFlag(0);
  EXPECT_EQ(r.top_difficulty, 0);
  GameMode_SetLeagueMode(3);
  EXPECT_EQ(GameType_ResetSituationGoals(), 0);
}

TEST_F(SITUATION_GOALS, TelemetryAndOnlineState) {
  uint32_t event[10] = {};
  float amount = 2.0f;
  std::memcpy(&event[9], &amount, sizeof amount);
  GameType_OnTelemetryEvent(event);
  EXPECT_EQ(telemetry[0], 0);  // not recording
  telemetry_on = 1;
  GameType_OnTelemetryEvent(event);
  GameType_OnTelemetryEvent(event);
  EXPECT_EQ(telemetry[0], 2);
  EXPECT_EQ(telemetry[1], 4);
  // The second byte wraps; an amount that is not a number leaves it alone.
  amount = 253.0f;
  std::memcpy(&event[9], &amount, sizeof amount);
  GameType_OnTelemetryEvent(event);
  EXPECT_EQ(telemetry[1], 1);
  amount = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(&event[9], &amount, sizeof amount);
  GameType_OnTelemetryEvent(event);
  EXPECT_EQ(telemetry[0], 4);
  EXPECT_EQ(telemetry[1], 1);
  EXPECT_EQ(telemetry[2], 0);
  GameType_OnTelemetryEvent(nullptr);
  EXPECT_EQ(telemetry[0], 4);

  EXPECT_EQ(GameType_ClearOnlineGoalState(), nullptr);
  GameType_SetOnlineGoalStatePending();
  EXPECT_EQ(GameType_ClearOnlineGoalState(), &profile_record);
  EXPECT_EQ(GameType_ClearOnlineGoalState(), nullptr);
}

}  // namespace situation_goals_test
