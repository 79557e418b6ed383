#include "gameplay/courteval/offence/court_tests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/presentation/actor_capture.h"
#include "gameplay/courteval/offence/basket_line.h"
#include "gameplay/courteval/offence/pickup_scores.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace court_tests_test {
namespace {

std::vector<GAME_ACTOR*> g_searched;
std::vector<COURTEVAL_CAPTURE_RECORD> g_captures;
int32_t g_rule = COURTEVAL_CAPTURE_ANY;
int32_t g_tested = 1;

class COURT_TESTS_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_searched.clear();
    g_captures.clear();
    g_rule = COURTEVAL_CAPTURE_ANY;
    g_tested = 1;
    COURTEVAL_COURT_TEST_SERVICES s{};
    s.Ball_SearchPassTarget = [](GAME_ACTOR* p) { g_searched.push_back(p); };
    CourtEval_SetCourtTestServices(&s);
    COURTEVAL_CAPTURE_SERVICES c{};
    c.Replay_GetStateCaptureRule = [](int32_t) { return g_rule; };
    c.Replay_TestPlayerCapture = [](GAME_ACTOR*) { return g_tested; };
    c.Replay_AddActorCapture = [](const COURTEVAL_CAPTURE_RECORD* r) { g_captures.push_back(*r); };
    CourtEval_SetCaptureServices(&c);
    CourtEval_ResetCaptureRequests();
    *CourtEval_GetPassLaneRecord() = COURTEVAL_PASS_LANE_RECORD{};
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
  }
  void TearDown() override {
    CourtEval_SetCourtTestServices(nullptr);
    CourtEval_SetCaptureServices(nullptr);
    CourtEval_ResetCaptureRequests();
    *CourtEval_GetPassLaneRecord() = COURTEVAL_PASS_LANE_RECORD{};
    MATCH_TEST::TearDown();
  }
};

TEST_F(COURT_TESTS_TEST, CloseGameEndByMarginPeriodAndClock) {
  struct CASE {
    int32_t margin, period;
    float clock;
    int32_t close;
  };
  const CASE cases[] = {{2, 4, 30.0f, 1}, {-2, 4, 12.0f, 1}, {0, 5, 0.0f, 1},   {2, 4, 31.0f, 0},
                        {3, 4, 10.0f, 0}, {-3, 4, 10.0f, 0}, {1, 3, 10.0f, 0}};
  for (const CASE& c : cases) {
    match_fixture::SetMargin(c.margin);
    match_fixture::SetClock(c.period, c.clock);
    int32_t margin = -1;
    EXPECT_EQ(CourtEval_IsCloseGameEnd(&margin), c.close) << c.margin << " " << c.period << " " << c.clock;
    EXPECT_EQ(margin, c.margin < 0 ? -c.margin : c.margin);
  }
}

// The clutch free throw reads the shooter's own side of the margin: a
// home shooter 2 up and an away shooter 2 down are both within it.
TEST_F(COURT_TESTS_TEST, ClutchFreeThrowByShooterMarginPeriodAndClock) {
  struct CASE {
    int32_t home_margin;
    bool away_shooter;
    int32_t period;
    float clock;
    int32_t clutch;
  };
  const CASE cases[] = {{2, false, 4, 30.0f, 1}, {2, true, 4, 30.0f, 1},  {3, true, 5, 5.0f, 0},
                        {-1, false, 4, 1.0f, 1}, {0, false, 4, 30.5f, 0}, {0, false, 3, 5.0f, 0}};
  for (const CASE& c : cases) {
    match_fixture::SetMargin(c.home_margin);
    match_fixture::SetClock(c.period, c.clock);
    GAME_ACTOR* shooter = Slot(c.away_shooter ? Away() : Home(), 1);
    EXPECT_EQ(CourtEval_IsClutchFreeThrow(shooter), c.clutch) << c.home_margin << " " << c.away_shooter << " "
                                                              << c.period << " " << c.clock;
  }
  EXPECT_EQ(CourtEval_IsClutchFreeThrow(nullptr), 0);
}

TEST_F(COURT_TESTS_TEST, HelpLaneOpenUnlessATeamMateIsMuchNearer) {
  GAME_ACTOR* handler = Slot(Home(), 1);
  GAME_ACTOR* defender = Slot(Away(), 3);
  Ball_SetHolder(Ball_GetCurrentBall(), handler);
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) Place(a, 700.0f, 1200.0f);
  Place(handler, 0.0f, 0.0f);
  Place(defender, 500.0f, 0.0f);
  ASSERT_NE(Actor_GetOpponent(defender), handler);
  EXPECT_EQ(CourtEval_IsHelpLaneOpen(defender), 1);
  // A team-mate 250 cm from the handler: nearer than 500 - 243.84.
  Place(Slot(Away(), 4), 0.0f, 250.0f);
  EXPECT_EQ(CourtEval_IsHelpLaneOpen(defender), 0);
  Place(Slot(Away(), 4), 0.0f, 260.0f);
  EXPECT_EQ(CourtEval_IsHelpLaneOpen(defender), 1);
  // An offence player, no handler, or the handler's own defender: closed.
  EXPECT_EQ(CourtEval_IsHelpLaneOpen(Slot(Home(), 2)), 0);
  GAME_ACTOR* own = nullptr;
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetOpponent(a) == handler) own = a;
  if (own) EXPECT_EQ(CourtEval_IsHelpLaneOpen(own), 0);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  EXPECT_EQ(CourtEval_IsHelpLaneOpen(defender), 0);
}

TEST_F(COURT_TESTS_TEST, LateralOffsetAndPairValue) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  Place(a, 0.0f, 0.0f);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Place(b, 100.0f, 300.0f * d);
  EXPECT_NEAR(std::fabs(CourtEval_GetLateralOffset(a, b)), 100.0f, 0.01f);
  Place(b, -100.0f, 300.0f * d);
  const float left = CourtEval_GetLateralOffset(a, b);
  Place(b, 100.0f, 300.0f * d);
  EXPECT_NEAR(left, -CourtEval_GetLateralOffset(a, b), 0.01f);
  // The pair value blends the angle and distance tables by x.
  const float dist[] = {0.0f, 0.0f, 1000.0f, 10.0f};
  const float angle[] = {0.0f, 4.0f, 32768.0f, 4.0f};
  const COURTEVAL_POINT_TABLE dt{dist, 2}, at{angle, 2};
  Place(b, 0.0f, 500.0f * d);  // b straight toward the basket: distance 500
  EXPECT_NEAR(CourtEval_GetPairValue(b, a, &dt, &at, 1.0f), 5.0f, 0.01f);
  EXPECT_NEAR(CourtEval_GetPairValue(b, a, &dt, &at, 0.0f), 4.0f, 0.01f);
  EXPECT_NEAR(CourtEval_GetPairValue(b, a, &dt, &at, 0.5f), 4.5f, 0.01f);
}

TEST_F(COURT_TESTS_TEST, PassTargetBySlotResetsTheLaneOnceWhenTheHolderIsHisMan) {
  GameType_SetRuleWord(4, 5);
  Actor_BuildMatchups(Away());
  EXPECT_EQ(CourtEval_FindPassTargetBySlot(0), nullptr);
  EXPECT_EQ(CourtEval_FindPassTargetBySlot(6), nullptr);
  GAME_ACTOR* d2 = CourtEval_FindPassTargetBySlot(2);
  ASSERT_EQ(d2, Slot(Away(), 2));
  EXPECT_EQ(g_searched, std::vector<GAME_ACTOR*>{d2});
  GAME_ACTOR* man = Actor_GetOpponent(d2);
  ASSERT_NE(man, nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), man);
  EXPECT_EQ(CourtEval_FindPassTargetBySlot(2), d2);
  EXPECT_EQ(g_searched.size(), 1u);
  COURTEVAL_PASS_LANE_RECORD* lane = CourtEval_GetPassLaneRecord();
  EXPECT_EQ(lane->state, 2);
  EXPECT_EQ(lane->holder, man);
  // Once per state: a second reset keeps the record.
  lane->words[0] = 7;
  CourtEval_ResetPassLaneRecord();
  EXPECT_EQ(lane->words[0], 7);
}

TEST_F(COURT_TESTS_TEST, CaptureByActorKindAndGameState) {
  GAME_ACTOR* player = Slot(Home(), 1);
  GameType_SetState(10);
  Replay_StartActorCapture(40, player, 1);
  ASSERT_EQ(g_captures.size(), 1u);
  EXPECT_EQ(g_captures[0].interest, 40);
  EXPECT_EQ(g_captures[0].channel, 1);
  // A state allowed only on channel 2 asks the capture test and costs 10.
  g_rule = COURTEVAL_CAPTURE_CHANNEL2_TESTED;
  Replay_StartActorCapture(40, player, 1);
  Replay_StartActorCapture(40, player, 2);
  ASSERT_EQ(g_captures.size(), 2u);
  EXPECT_EQ(g_captures[1].interest, 30);
  g_tested = 0;
  Replay_StartActorCapture(40, player, 2);
  g_rule = COURTEVAL_CAPTURE_NEVER;
  Replay_StartActorCapture(40, player, 2);
  GameType_SetState(2);
  g_rule = COURTEVAL_CAPTURE_ANY;
  Replay_StartActorCapture(40, player, 2);
  EXPECT_EQ(g_captures.size(), 2u);
  // Every request is kept, taken or not.
  EXPECT_EQ(CourtEval_GetCaptureRequestCount(), 6);
  EXPECT_EQ(CourtEval_GetLastCaptureRequest().actor, player);
  // Bench and coaches take fixed channels; referees capture nothing.
  GameType_SetState(10);
  Replay_StartActorCapture(5, Actor_GetFirstBench(), 7);
  EXPECT_EQ(g_captures.back().channel, 2);
  if (GAME_ACTOR* coach = Actor_GetKindHead(ACTOR_KIND_COACH)) {
    Replay_StartActorCapture(5, coach, 7);
    EXPECT_EQ(g_captures.back().channel, 3);
  }
  const size_t n = g_captures.size();
  if (GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE)) Replay_StartActorCapture(5, referee, 7);
  EXPECT_EQ(g_captures.size(), n);
}

TEST_F(COURT_TESTS_TEST, CaptureEventAddsInterestAndOneCapturePerSpan) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{COURTEVAL_CAPTURE_SPAN_START, 0.2f, {}}, {COURTEVAL_CAPTURE_EVENT, 0.3f, {4, 0x10, 6}},
              {COURTEVAL_CAPTURE_SPAN_END, 0.6f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  GAME_ACTOR* player = Slot(Home(), 1);
  ASSERT_NE(player->anim_player, nullptr);
  ANIM_LAYER* layer = player->anim_player->layer_a;
  ASSERT_NE(layer, nullptr);
  const ANIM_LAYER saved = *layer;
  layer->clip = clip.Clip();
  layer->time = 0.4f;
  GameType_SetState(10);
  Replay_StartActorCapture(20, player, 1);
  Replay_StartActorCapture(20, player, 1);  // the same span
  layer->time = 0.7f;
  Replay_StartActorCapture(20, player, 1);  // past it
  *layer = saved;
  ASSERT_EQ(g_captures.size(), 2u);
  EXPECT_EQ(g_captures[0].interest, 20 + 35 + 6);
  EXPECT_EQ(g_captures[0].kind, 4);
  EXPECT_EQ(g_captures[0].flags, 0x10);
  EXPECT_EQ(g_captures[0].value, 6);
}

}  // namespace
}  // namespace court_tests_test
