#include "gameplay/anim/services/ai_decisions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace ai_decisions_test {

using match_fixture::MATCH_TEST;

struct WORLD {
  int32_t spots = 0;
};
WORLD world;

class AI_DECISIONS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    world = WORLD{};
    actor = Slot(Home(), 1);
    saved_row = *Actor_GetPlayerRow(actor);
    dir = static_cast<float>(Actor_GetAttackDirection(Home()));
    ANIM_AI_SERVICES s{};
    s.MultiAnim_GetOptionSpot = [](GAME_ACTOR*, int32_t, float out[4]) {
      // Every spot behind the actor: no option lies toward the basket.
      out[0] = 0.0f;
      out[2] = -1400.0f * static_cast<float>(Actor_GetAttackDirection(Player_GetTeamGameRecord(0)));
      out[3] = 1.0f;
      return world.spots;
    };
    Anim_SetAiServices(&s);
    Util_GetGameRandomGenerator().Seed(9);
  }
  void TearDown() override {
    *Actor_GetPlayerRow(actor) = saved_row;
    Anim_SetAiServices(nullptr);
    MATCH_TEST::TearDown();
  }
  void SetRating(int32_t index, int32_t value) {
    Player_SetGameFlags(0, 1);
    Player_GetActorGameState(actor)->rating_cache[index] = value;
  }
  // The dunk test passes with roster ratings 7 and 8 at 99 and game
  // rating 7 at 99, and fails with game rating 7 at 0.
  void SetAboveRim(int32_t capable) {
    RosterRecord_SetPlayerRatingByte(Actor_GetPlayerRow(actor), 7, RosterRecord_EncodeRatingByte(99));
    RosterRecord_SetPlayerRatingByte(Actor_GetPlayerRow(actor), 8, RosterRecord_EncodeRatingByte(99));
    SetRating(7, capable ? 99 : 0);
  }
  // At distance d in front of the basket the actor's team attacks.
  void AtBasketDistance(GAME_ACTOR* a, float d) { Place(a, 0.0f, dir * (1274.445f - d)); }
  GAME_ACTOR* actor = nullptr;
  PLAYERDATA saved_row{};
  float dir = 1.0f;
};

TEST_F(AI_DECISIONS_TEST, CloseAttackKindByAboveRimCapabilityAndDunkValue) {
  // Nobody near the basket: the dunk's space test passes.
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) Place(d, 0.0f, -dir * 1200.0f);
  AtBasketDistance(actor, 180.0f);
  const struct {
    int32_t capable, dunk, kind;
  } cases[] = {{0, 99, 1}, {1, 99, 5}, {0, 40, 1}, {1, 0, 1}};
  for (const auto& c : cases) {
    SetAboveRim(c.capable);
    SetRating(35, c.dunk);
    EXPECT_EQ(Behavior_ChooseAttackKind(actor, 0.0f, 1), c.kind) << c.capable << " " << c.dunk;
  }
  // Without the no-finish flag a clear path within the finish range finishes.
  SetAboveRim(0);
  EXPECT_EQ(Behavior_ChooseAttackKind(actor, 0.0f, 0), 4);
  SetAboveRim(1);
  SetRating(35, 99);
  EXPECT_EQ(Behavior_ChooseAttackKind(actor, 0.0f, 0), 5);
}

TEST_F(AI_DECISIONS_TEST, RuleBit16DoublesDunkValuesAbove65) {
  const struct {
    int32_t rule, rating;
    float value;
  } cases[] = {{0, 80, 80.0f}, {1, 80, 95.0f}, {1, 65, 65.0f}, {1, 99, 133.0f}};
  for (const auto& c : cases) {
    GameType_SetRuleWord(2, c.rule ? 1u << 16 : 0u);
    SetRating(35, c.rating);
    EXPECT_FLOAT_EQ(Behavior_GetAttackDunkValue(actor), c.value) << c.rule << " " << c.rating;
  }
}

TEST_F(AI_DECISIONS_TEST, MayAttackOnlyUnderLowPressureWithAClearPath) {
  // The defenders stand back at the other end; one steps into the path.
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) Place(d, 0.0f, -dir * 1200.0f);
  AtBasketDistance(actor, 500.0f);
  EXPECT_EQ(Behavior_MayAttackBasket(actor), 1);
  Place(Slot(Away(), 1), 0.0f, dir * (1274.445f - 400.0f));
  EXPECT_EQ(Behavior_MayAttackBasket(actor), 0);
}

TEST_F(AI_DECISIONS_TEST, AttackSideWithoutAQualifyingOptionIsZero) {
  AtBasketDistance(actor, 300.0f);
  TEAMAI_ATTACK_SITUATION s{0, Slot(Away(), 1)};
  EXPECT_EQ(TeamAI_ChooseAttackSide(actor, &s), 0);
  world.spots = 1;  // spots exist but lie away from the basket
  EXPECT_EQ(TeamAI_ChooseAttackSide(actor, &s), 0);
}

TEST_F(AI_DECISIONS_TEST, TippedBallLeavesAlongTheTurnedHeading) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  for (GAME_ACTOR* m = Home()->first_player; m; m = Actor_GetNextTeammate(m)) Place(m, 700.0f, 0.0f);  // outside
  Place(actor, 0.0f, 0.0f);
  ball->position[1] = 1.0f;  // below its radius
  const struct {
    uint32_t word69;
    int32_t turn;
  } cases[] = {{0, 0}, {1u << 13, 26396}, {(1u << 13) | (1u << 12), 6372}, {1u << 14, -26396}};
  for (const auto& c : cases) {
    std::memcpy(actor->anim_state->params + 4 * 69, &c.word69, 4);
    Anim_LaunchTippedBall(ball, actor);
    const float planar = std::sqrt(ball->velocity[0] * ball->velocity[0] + ball->velocity[2] * ball->velocity[2]);
    EXPECT_NEAR(planar, 548.64f, 1e-3f);
    EXPECT_FLOAT_EQ(ball->velocity[1], 365.76f);
    EXPECT_EQ(ball->state, 7);
    const float expected = static_cast<float>(c.turn) * 6.2831853f / 65536.0f;
    EXPECT_NEAR(std::atan2(ball->velocity[0], ball->velocity[2]), expected, 1e-3f) << std::hex << c.word69;
  }
  EXPECT_GT(ball->position[1], 11.0f);
  // A team-mate 90 degrees off the heading pulls it by 30 degrees at most.
  const uint32_t none = 0;
  std::memcpy(actor->anim_state->params + 4 * 69, &none, 4);
  Place(Slot(Home(), 2), 300.0f, 0.0f);
  Anim_LaunchTippedBall(ball, actor);
  EXPECT_NEAR(std::atan2(ball->velocity[0], ball->velocity[2]), 5461.0f * 6.2831853f / 65536.0f, 1e-3f);
}

TEST_F(AI_DECISIONS_TEST, FollowPointEndsWithin120OfTheFollower) {
  GAME_ACTOR* leader = Slot(Home(), 2);
  Place(actor, 0.0f, 0.0f);
  Place(leader, 500.0f, 0.0f);
  ANIM_FOLLOW_WORDS w{0, 0, 0, 0};
  float point[4] = {400.0f, 0.0f, 0.0f, 1.0f};
  Anim_AdjustFollowPoint(actor, &w, leader, point);
  EXPECT_NEAR(std::sqrt(point[0] * point[0] + point[2] * point[2]), 120.0f, 1e-3f);
  float untouched[4] = {400.0f, 0.0f, 0.0f, 1.0f};
  w.column = 1;  // the centre column without the assist bit: nothing moves
  Anim_AdjustFollowPoint(actor, &w, leader, untouched);
  EXPECT_FLOAT_EQ(untouched[0], 400.0f);
  Anim_AdjustFollowPoint(actor, &w, nullptr, untouched);
  EXPECT_FLOAT_EQ(untouched[0], 400.0f);
}

TEST_F(AI_DECISIONS_TEST, CheapestOpponentByDistanceAndControl) {
  Place(actor, 0.0f, 0.0f);
  int32_t i = 0;
  for (GAME_ACTOR* q = Away()->first_player; q; q = Actor_GetNextTeammate(q), ++i) {
    Place(q, 0.0f, 200.0f + 100.0f * i);
    q->controller->user_slot = -1;
  }
  GAME_ACTOR* nearest = Away()->first_player;
  GAME_ACTOR* second = Actor_GetNextTeammate(nearest);
  EXPECT_EQ(TeamAI_PickCheapestOpponent(actor, nullptr, 0), nearest);
  EXPECT_EQ(TeamAI_PickCheapestOpponent(actor, nearest, 0), second) << "the reference is never picked";
  nearest->controller->user_slot = 0;
  EXPECT_EQ(TeamAI_PickCheapestOpponent(actor, nullptr, 1), second) << "computer-controlled only";
  EXPECT_EQ(TeamAI_PickCheapestOpponent(actor, nullptr, 0), nearest);
  nearest->controller->user_slot = -1;
}

int32_t CutCandidate(GAME_ACTOR*, const void* candidate, float point[4], const void** clip) {
  if (!candidate) return 0;
  point[0] = 120.0f;
  point[1] = 0.0f;
  point[2] = 340.0f;
  point[3] = 1.0f;
  *clip = nullptr;
  return 1;
}

TEST_F(AI_DECISIONS_TEST, DriveCutStartsOnlyInLivePlayWithinRangeAndFillsItsWords) {
  ANIM_AI_SERVICES s{};
  s.MultiAnim_FindCutCandidate = CutCandidate;
  s.Rules_GetCourtCode = [](const float*, int32_t v) { return v == -824 ? 7 : 0; };
  s.MultiAnim_FillCutPath = [](GAME_ACTOR*, int32_t w[2]) {
    w[0] = 11;
    w[1] = 22;
  };
  Anim_SetAiServices(&s);
  static const int32_t kCandidate = 1;
  actor->anim_state->state_flags = 0;
  actor->controller->stick_magnitude = 1.0f;
  AtBasketDistance(actor, 800.0f);
  GameType_SetState(9);
  EXPECT_EQ(Anim_StartDriveCut(actor, &kCandidate, 300, 0), 0) << "not live play";
  GameType_SetState(10);
  AtBasketDistance(actor, 900.0f);
  EXPECT_EQ(Anim_StartDriveCut(actor, &kCandidate, 300, 0), 0) << "beyond 883.92";
  AtBasketDistance(actor, 800.0f);
  EXPECT_EQ(Anim_StartDriveCut(actor, nullptr, 300, 0), 0) << "no cut candidate";
  ASSERT_EQ(Anim_StartDriveCut(actor, &kCandidate, 300, 0), 1);
  ANIM_STATE* st = actor->anim_state;
  EXPECT_EQ(st->desc, &ANIM_STATE_DRIVE_CUT);
  EXPECT_TRUE(st->state_flags & ANIM_STATE_MOVE_LOCK);
  int32_t w[21];
  std::memcpy(w, st->params, sizeof w);
  float p8;
  std::memcpy(&p8, &w[8], 4);
  EXPECT_FLOAT_EQ(p8, 120.0f);
  EXPECT_EQ(w[0], 11);
  EXPECT_EQ(w[12], 11);
  EXPECT_EQ(w[13], 0);
  EXPECT_EQ(w[14], 22);
  EXPECT_EQ(w[17], 0);
  EXPECT_EQ(w[18], 300);
  EXPECT_EQ(w[19], 7);
  EXPECT_FLOAT_EQ(actor->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(Anim_StartDriveCut(actor, &kCandidate, 300, 0), 0) << "the lock refuses a second start";
}

float g_reach_target[4] = {};
int32_t PredictAtRim(const void*, const ANIM_BALL_REACH_ROW*, const GAME_BALL*, GAME_ACTOR*, float out[4], float* t) {
  std::memcpy(out, g_reach_target, sizeof g_reach_target);
  *t = 0.5f;
  return 1;
}

TEST_F(AI_DECISIONS_TEST, ReachTargetAtTheRimMovesOntoItsSphere) {
  clip_fixture::WINDOW_CLIP clip(clip_fixture::Plain(11));
  ANIM_BALL_REACH_ROW row{};
  ANIM_PLACEMENT_LIMITS limits{};
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float basket_z = dir * 1274.445f;
  Place(actor, 0.0f, dir * 900.0f);
  ball->position[0] = 0.0f;
  ball->position[1] = 300.0f;
  ball->position[2] = basket_z - dir * 200.0f;
  ball->state_time = GameTimer_GetRootSeconds();
  ANIM_CANDIDATE_PLAN plan{};
  plan.best_length = 3.4e38f;
  EXPECT_EQ(Anim_AimReachAtBall(&row, actor, &plan, ball, 0, &limits), 0) << "no clip";
  row.ref = {1, clip.Clip()};
  ANIM_AI_SERVICES s{};
  s.TeamAI_PredictReachTarget = PredictAtRim;
  Anim_SetAiServices(&s);
  const float margin = 11.811f * Ball_GetScale() + 22.9235f;
  const struct {
    float y, dz;
    bool moved;
  } cases[] = {{300.0f, 10.0f, true}, {280.0f, 10.0f, false}, {300.0f, 60.0f, false}};
  for (const auto& c : cases) {
    g_reach_target[0] = 0.0f;
    g_reach_target[1] = c.y;
    g_reach_target[2] = basket_z - dir * c.dz;
    g_reach_target[3] = 1.0f;
    plan = ANIM_CANDIDATE_PLAN{};
    plan.best_length = 3.4e38f;
    ASSERT_EQ(Anim_AimReachAtBall(&row, actor, &plan, ball, 0, &limits), 1) << c.y << " " << c.dz;
    EXPECT_FLOAT_EQ(plan.target[1], c.y) << "the height is kept";
    const float dy = c.y - 304.8f;
    const float expected = c.moved ? std::sqrt(margin * margin - dy * dy) : c.dz;
    EXPECT_NEAR(std::fabs(plan.target[2] - basket_z), expected, 1e-3f) << c.y << " " << c.dz;
  }
}

}  // namespace ai_decisions_test
