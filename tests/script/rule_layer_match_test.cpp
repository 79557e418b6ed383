// The rule layer over a started match (tests/support/match_fixture.h): the
// milestone counters read the players' live box scores and post milestone
// events, and the visibility natives, called by a compiled rule through
// their rows, mark the match's actors and balls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/schedule/schedule.h"
#include "script/bind/layer_natives.h"
#include "script/bind/script_bind.h"
#include "script/natives/native_call.h"
#include "script/runtime/rule_eval.h"
#include "tests/script/rule_fixture.h"
#include "tests/support/match_fixture.h"

namespace rule_layer_match_test {

// Milestones posted: {counter, value} from the second payload part.
std::vector<std::pair<uint32_t, uint32_t>> g_posted;

class RULE_LAYER_MATCH : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_schedule_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES sched = saved_schedule_;
    sched.get_active_match = [] { return 1; };
    RosterData_SetScheduleServices(&sched);
    SCRIPT_GAME_SERVICES s{};
    s.active_match = [] { return 1; };
    s.Presentation_PostDirectorEvent = [](int32_t id, const void* part0, const void* part1) {
      EXPECT_EQ(id, static_cast<int32_t>(DIRECTOR_EVENT_MILESTONE));
      EXPECT_EQ(part0, nullptr);
      uint32_t words[2];
      std::memcpy(words, part1, sizeof words);
      g_posted.push_back({words[1] >> 16, words[1] & 0xFFFFu});
    };
    s.Replay_GetEventId = [](const void*) { return static_cast<int32_t>(DIRECTOR_EVENT_MADE_SHOT_KIND); };
    Script_SetGameServices(&s);
    Script_ResetNativeRows();
    Script_InitModule();
    ScriptBind_InstallRuleNatives();
    ScriptBind_InitGameEvents();
    g_posted.clear();
    Start();
    ScriptBind_BindMilestonePlayers();
  }
  void TearDown() override {
    ScriptBind_ClearMilestonePlayers();
    Script_StopAllRuleInstances();
    Script_ResetRuleInstances();
    Script_ResetNativeRows();
    Script_SetGameServices(nullptr);
    GameMode_SetPlayType(0);
    RosterData_SetScheduleServices(&saved_schedule_);
    MATCH_TEST::TearDown();
  }
  static int32_t SlotOf(const PLAYERDATA* p) {
    for (int32_t k = 0; k < SCRIPTBIND_MILESTONE_SLOTS; ++k)
      if (ScriptBind_GetMilestonePlayer(k) == p) return k;
    return -1;
  }
  SCHEDULE_SERVICES saved_schedule_ = {};
};

using POSTS = std::vector<std::pair<uint32_t, uint32_t>>;

TEST_F(RULE_LAYER_MATCH, MilestonesPostEachStepPassedAndOnlyDirectRaisesAdvanceThem) {
  PLAYERDATA* scorer = Player_GetMatchPlayerOf(Slot(Home(), 1));
  ASSERT_NE(scorer, nullptr);
  const int32_t slot = SlotOf(scorer);
  ASSERT_GE(slot, 0) << "the match's players are bound at its start";
  BoxScoreBlock* box = Player_GetGameStats(scorer);

  Player_AddBoxPoints(box, 9, 1);
  ScriptBind_UpdateMilestones();
  EXPECT_TRUE(g_posted.empty()) << "9 points pass no step";
  Player_AddBoxPoints(box, 12, 1);  // 21
  ScriptBind_UpdateMilestones();
  EXPECT_EQ(g_posted, (POSTS{{0, 10}, {0, 20}, {4, 1}})) << "9 -> 21 posts 10 and 20, and one category at ten";
  EXPECT_EQ(ScriptBind_GetMilestoneCounter(slot, 0), 20);

  g_posted.clear();
  box->period_pairs[0][1] = 10;  // defensive rebounds, the game row
  // A made shot appended to the history (every node of the fake is one)
  // leaves the counters alone.
  const int32_t node = 0;
  ScriptBind_RaiseHistoryEvent(&node, 1);
  EXPECT_TRUE(g_posted.empty()) << "a history raise skips milestones";
  ScriptBind_RaiseGameEvent(static_cast<int32_t>(DIRECTOR_EVENT_MADE_SHOT_KIND));
  EXPECT_EQ(g_posted, (POSTS{{2, 10}, {4, 2}})) << "rebounds reach 10; counter 4 reaches 2";
  EXPECT_EQ(ScriptBind_GetMilestoneCounter(slot, 4), 2);

  g_posted.clear();
  Player_AddBoxPoints(box, -15, 1);  // a count that falls
  ScriptBind_RaiseGameEvent(11);
  EXPECT_TRUE(g_posted.empty());
  EXPECT_EQ(ScriptBind_GetMilestoneCounter(slot, 0), 20) << "a falling count keeps the counter";

  ScriptBind_ClearMilestonePlayers();
  EXPECT_EQ(ScriptBind_GetMilestonePlayer(slot), nullptr);
}

// A player in double figures in both categories between two updates posts
// counter 4's values 1 and 2 in one call.
TEST_F(RULE_LAYER_MATCH, TwoCategoriesReachingTenTogetherPostBothSteps) {
  PLAYERDATA* p = Player_GetMatchPlayerOf(Slot(Home(), 2));
  ASSERT_NE(p, nullptr);
  BoxScoreBlock* box = Player_GetGameStats(p);
  Player_AddBoxPoints(box, 10, 2);
  box->period_pairs[0][0] = 4;  // offensive
  box->period_pairs[0][1] = 6;  // defensive
  ScriptBind_UpdateMilestones();
  EXPECT_EQ(g_posted, (POSTS{{0, 10}, {2, 10}, {4, 1}, {4, 2}}));
  EXPECT_EQ(ScriptBind_CountDoubleDigitStats(p, 0), 2);
  Rules_GetState()->period = 2;
  // Scope 8 (the second half, no points) reads scope 5: the current period,
  // with the points and without the rebounds.
  EXPECT_EQ(ScriptBind_CountDoubleDigitStats(p, 8), 1) << "scopes above 5 read scope 5";
  EXPECT_EQ(ScriptBind_CountDoubleDigitStats(nullptr, 0), 0);
}

// Native rows 12 (hide all) and 20 (show all) as a rule calls them.
TEST_F(RULE_LAYER_MATCH, HideAllLeavesKindEightAndShowAllSkipsTheBenchInPlayTypeFour) {
  constexpr uint32_t kHide = 150, kShow = 151;
  const auto rule = [](uint32_t event, int32_t row) {
    return rule_fixture::OneTable(
        event, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0x00000000\n    action " + std::to_string(row)});
  };
  rule_fixture::BOUND hide(rule(kHide, 12), 0x7001);
  rule_fixture::BOUND show(rule(kShow, 20), 0x7002);
  const auto hidden = [](int32_t kind) {
    int32_t n = 0, all = 0;
    for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a), ++all) n += (a->flags & 1u) ? 1 : 0;
    EXPECT_GT(all, 0) << "kind " << kind;
    return n == all ? 1 : n == 0 ? 0 : -1;
  };
  const auto balls_hidden = [] {
    int32_t n = 0, all = 0;
    for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next, ++all) n += (b->flags & (1u << 12)) ? 1 : 0;
    EXPECT_GT(all, 0);
    return n == all ? 1 : n == 0 ? 0 : -1;
  };
  const struct {
    int32_t kind, after_hide, after_show;
  } kinds[] = {{ACTOR_KIND_PLAYER, 1, 0},  {ACTOR_KIND_BENCH, 1, 1},           {ACTOR_KIND_COACH, 1, 0},
               {ACTOR_KIND_REFEREE, 1, 0}, {ACTOR_KIND_CAMERA_OPERATOR, 0, 0}};
  GameMode_SetPlayType(4);
  ASSERT_EQ(ScriptBind_RaiseGameEvent(static_cast<int32_t>(kHide)), 1);
  for (const auto& k : kinds) EXPECT_EQ(hidden(k.kind), k.after_hide) << "hide all, kind " << k.kind;
  EXPECT_EQ(balls_hidden(), 1);
  ASSERT_EQ(ScriptBind_RaiseGameEvent(static_cast<int32_t>(kShow)), 1);
  for (const auto& k : kinds) EXPECT_EQ(hidden(k.kind), k.after_show) << "show all in play type 4, kind " << k.kind;
  EXPECT_EQ(balls_hidden(), 0);
  GameMode_SetPlayType(0);
  ScriptBind_ShowAll();
  EXPECT_EQ(hidden(ACTOR_KIND_BENCH), 0) << "outside play types 4 and 5 the bench is shown";
}

}  // namespace rule_layer_match_test
