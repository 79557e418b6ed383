#include "gameplay/anim/ball/shot_queries.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/records/player_data.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace shot_queries_test {

using match_fixture::MATCH_TEST;

class SHOT_QUERIES_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    shooter = Slot(Home(), 1);
    defender = Slot(Away(), 1);
    for (GAME_ACTOR* a : {shooter, defender}) {
      a->anim_state->desc = &StateMoves17;
      a->anim_state->time_in_state = 1.0f;
      *Anim_ShotWords(a->anim_state) = {};
    }
    Actor_SetAiRecords(shooter, &ai_record, nullptr);
  }
  void TearDown() override {
    Anim_SetShotQueryServices(nullptr);
    Actor_SetAiRecords(shooter, nullptr, nullptr);
    MATCH_TEST::TearDown();
  }
  ANIM_SHOT_WORDS* W() { return Anim_ShotWords(shooter->anim_state); }
  float BasketZ() { return static_cast<float>(Player_GetAttackDirection(shooter)) * 1274.445f; }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_SetGameFlags(0, 1);
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  GAME_ACTOR* shooter = nullptr;
  GAME_ACTOR* defender = nullptr;
  ActorAiRecord ai_record = {};
};

TEST_F(SHOT_QUERIES_TEST, ReleaseQualityByContestTimeAndHeight) {
  struct CASE {
    const char* name;
    float quality;
    bool with_defender;
    bool partner_linked;  // skips the time comparison
    float shooter_time, defender_time;
    float height_gap;  // shooter minus defender, cm
    float expected;
  } cases[] = {
      {"a perfect release stays perfect", 1.0f, true, false, 1.0f, 0.0f, -30.0f, 1.0f},
      {"no defender keeps the quality", 0.6f, false, false, 1.0f, 1.0f, 0.0f, 0.6f},
      {"equal height takes all of the contest", 0.6f, true, true, 1.0f, 1.0f, 0.0f, 0.6f},
      {"taller defender also", 0.6f, true, true, 1.0f, 1.0f, -25.0f, 0.6f},
      {"20.32 shorter takes a quarter", 0.6f, true, true, 1.0f, 1.0f, 20.32f, 0.9f},
      {"10.16 shorter takes five eighths", 0.6f, true, true, 1.0f, 1.0f, 10.16f, 0.75f},
      {"defender in as long: the high end", 0.6f, true, false, 1.0f, 1.0f, 0.0f, 0.8f},
      {"defender just arrived: the low end", 0.6f, true, false, 1.0f, 0.0f, 0.0f, 0.62f},
      {"shooter at time 0 counts the ratio as 0", 0.6f, true, false, 0.0f, 2.0f, 0.0f, 0.62f},
  };
  Actor_AttachCollisionBodies(0);
  ASSERT_NE(shooter->body, nullptr);
  const float defender_height = Actor_GetPlayerRow(defender)->height_cm;
  for (const CASE& c : cases) {
    W()->quality = c.quality;
    W()->defender = c.with_defender ? defender : nullptr;
    shooter->body->linked_actor = c.partner_linked ? defender : nullptr;
    shooter->anim_state->time_in_state = c.shooter_time;
    defender->anim_state->time_in_state = c.defender_time;
    Actor_GetPlayerRow(shooter)->height_cm = defender_height + c.height_gap;
    EXPECT_NEAR(Anim_GetReleaseQuality(shooter), c.expected, 1e-5f) << c.name;
  }
  shooter->body->linked_actor = nullptr;
  shooter->anim_state->desc = &ANIM_STATE_MOVE;
  EXPECT_EQ(Anim_GetReleaseQuality(shooter), 1.0f) << "outside a shot state";
}

// The time to event 40 of the shot clip from its current time; a clip with
// event 41 instead counts that event as past; neither: never.
TEST_F(SHOT_QUERIES_TEST, TimeToEventFortyOfTheShotClip) {
  auto with = [](std::vector<CLIP_WRITER_EVENT> events) {
    CLIP_DESCRIPTION d = clip_fixture::Plain(31);  // 1 s
    d.events = std::move(events);
    return d;
  };
  clip_fixture::WINDOW_CLIP forty{with({{40, 0.7f, {}}})};
  clip_fixture::WINDOW_CLIP forty_one{with({{41, 0.5f, {}}})};
  clip_fixture::WINDOW_CLIP neither{with({{35, 0.5f, {}}})};
  ANIM_LAYER* l = shooter->anim_player->layer_a;
  struct CASE {
    const char* name;
    const ANIM_CLIP* clip;
    float time;
    float expected;
  } cases[] = {
      {"event 40 ahead", forty.Clip(), 0.2f, 0.5f},
      {"event 40 passed", forty.Clip(), 0.9f, -0.2f},
      {"event 41 ahead counts as past", forty_one.Clip(), 0.2f, -0.3f},
      {"event 41 passed", forty_one.Clip(), 0.75f, 0.25f},
      {"neither event", neither.Clip(), 0.2f, 3.4028235e38f},
      {"no clip", nullptr, 0.0f, 3.4028235e38f},
  };
  for (const CASE& c : cases) {
    l->clip = c.clip;
    l->time = c.time;
    EXPECT_NEAR(Anim_GetTimeToEvent40(shooter), c.expected, 1e-5f) << c.name;
  }
  l->clip = forty.Clip();
  l->time = 0.2f;
  shooter->anim_state->desc = &ANIM_STATE_MOVE;
  EXPECT_EQ(Anim_GetTimeToEvent40(shooter), 0.0f) << "outside a shot state";
  l->clip = nullptr;
}

TEST_F(SHOT_QUERIES_TEST, WordsReadOnlyInShotStates) {
  W()->value = 7;
  W()->mark = 3;
  W()->phase = 5;
  W()->count = 4;
  W()->defender = defender;
  EXPECT_EQ(Anim_GetShotValue(shooter), 7);
  EXPECT_EQ(Anim_IsShotReleasing(shooter), 1);
  EXPECT_EQ(Anim_HasShotDefender(shooter), 1);
  EXPECT_NEAR(Anim_GetCountQuality(shooter), 0.9f, 1e-6f);
  W()->count = 20;
  EXPECT_NEAR(Anim_GetCountQuality(shooter), 0.8f, 1e-6f) << "held past the last knot";
  W()->phase = 3;
  EXPECT_EQ(Anim_IsShotReleasing(shooter), 0);
  EXPECT_EQ(Anim_ClearShotMark(shooter, 0, 0), 1);
  EXPECT_EQ(Anim_GetShotMark(shooter), 0);

  shooter->anim_state->desc = &ANIM_STATE_MOVE;
  W()->value = 7;
  W()->mark = 3;
  EXPECT_EQ(Anim_GetShotValue(shooter), 0);
  EXPECT_EQ(Anim_GetShotMark(shooter), 0);
  EXPECT_EQ(Anim_HasShotDefender(shooter), 0);
  EXPECT_EQ(Anim_GetCountQuality(shooter), 1.0f);
  EXPECT_EQ(Anim_ClearShotMark(shooter, 0, 0), 1);
  EXPECT_EQ(W()->mark, 3) << "the mark of another state's block is not touched";
}

// The started move's kind: only 4 and 5 count, whatever the state.
TEST_F(SHOT_QUERIES_TEST, TheShotKindTestTakesKindsFourAndFive) {
  for (const auto& [kind, is45] : {std::pair{3, 0}, std::pair{4, 1}, std::pair{5, 1}, std::pair{6, 0}}) {
    shooter->anim_state->shot_move = kind;
    EXPECT_EQ(Anim_IsShotKind4Or5(shooter), is45) << kind;
  }
  EXPECT_EQ(Anim_IsShotKind4Or5(nullptr), 0);
}

TEST_F(SHOT_QUERIES_TEST, FarFromBasketAtNinetyOneCentimetres) {
  const float z = BasketZ();
  const float at[4] = {91.45f, 0.0f, z, 1.0f};
  const float inside[4] = {0.0f, 0.0f, z - 91.4f, 1.0f};
  EXPECT_EQ(Anim_IsFarFromBasket(at, shooter), 1);
  EXPECT_EQ(Anim_IsFarFromBasket(inside, shooter), 0);
}

TEST_F(SHOT_QUERIES_TEST, ShotReactionByTheBallNearTheBasket) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  struct CASE {
    bool holds;
    float distance;
    int32_t mode;
  } cases[] = {{false, 50.0f, 8}, {true, 106.6f, 15}, {true, 106.8f, 8}};
  for (const CASE& c : cases) {
    ai_record = {};
    Ball_SetHolder(ball, c.holds ? shooter : nullptr);
    ball->position[0] = 0.0f;
    ball->position[2] = BasketZ() - (BasketZ() > 0.0f ? c.distance : -c.distance);
    Anim_MarkShotReaction(shooter);
    EXPECT_EQ(ai_record.reaction_mode, c.mode) << c.distance;
    EXPECT_EQ(ai_record.reaction_flags, 0x186000u);
    EXPECT_FLOAT_EQ(ai_record.reaction_time, c.mode == 15 ? 0.25f : GameTimer_GetRootSeconds() + 0.1333f);
  }
  Ball_SetHolder(ball, nullptr);
}

TEST_F(SHOT_QUERIES_TEST, AimOffsetBlendsTheGridsByDistance) {
  ANIM_STATE* s = shooter->anim_state;
  EXPECT_EQ(s->aim.column, 1) << "attached in the centre cell";
  EXPECT_EQ(s->aim.row, 1);
  EXPECT_EQ(Anim_GetAimOffset(shooter), 0.0f);
  const float z = BasketZ();
  struct CASE {
    int32_t column, row;
    bool assist;
    float distance;
    float expected;
  } cases[] = {
      {1, 1, false, 400.0f, 0.0f},          // centre, no assist
      {0, 0, false, 243.84f, 50 * 0.35f},   // near grid
      {0, 0, false, 731.52f, 75 * 0.35f},   // far grid
      {2, 2, false, 2000.0f, 110 * 0.35f},  // clamped past the far grid
      {1, 1, true, 400.0f, 0.0f},           // centre column carries no x offset
      {2, 1, false, 100.0f, 65 * 0.35f},    // clamped inside the near grid
  };
  for (const CASE& c : cases) {
    s->aim.column = c.column;
    s->aim.row = c.row;
    shooter->controller->assist_flags = c.assist ? 1u << 20 : 0u;
    Place(shooter, 0.0f, z - Player_GetAttackDirection(shooter) * c.distance);
    EXPECT_NEAR(Anim_GetAimOffset(shooter), c.expected, 1e-3f) << c.column << " " << c.row << " " << c.distance;
  }
}

TEST_F(SHOT_QUERIES_TEST, AimResetsOnlyPastItsRatedDistance) {
  ANIM_STATE* s = shooter->anim_state;
  SetRating(shooter, 12, 99);  // full skill: 91.44 + 91.44
  for (float d : {182.8f, 182.95f}) {
    shooter->controller->assist_flags = 1u << 20;
    s->aim = {};
    s->aim.column = 2;
    s->aim.row = 0;
    s->aim.words[2] = 9;
    Anim_ResetAimIfFar(shooter, d);
    const bool reset = d > 182.88f;
    EXPECT_EQ((shooter->controller->assist_flags >> 20) & 1u, reset ? 0u : 1u) << d;
    EXPECT_EQ(s->aim.column, reset ? 1 : 2) << d;
    EXPECT_EQ(s->aim.row, 1 - (reset ? 0 : 1)) << d;
    EXPECT_EQ(s->aim.words[2], reset ? 0 : 9) << d;
  }
  shooter->controller->assist_flags = 0;
  s->aim.column = 2;
  Anim_ResetAimIfFar(shooter, 5000.0f);
  EXPECT_EQ(s->aim.column, 2) << "without the assist bit nothing resets";
}

TEST_F(SHOT_QUERIES_TEST, RatedChanceScalesTheWeightAndQuartersOnBitTwo) {
  SetRating(shooter, 37, 60);
  SetRating(defender, 13, 40);  // sum 100: scale 1
  ANIM_SHOT_QUERY_SERVICES sv{};
  sv.Rules_GetContestValue = [](const GAME_ACTOR*) { return 1.0f; };  // curve 0.5 - 0.15
  Anim_SetShotQueryServices(&sv);
  EXPECT_NEAR(Anim_GetRatedChance(shooter, defender, 0.2f), 0.55f, 1e-5f);
  W()->shot_flags = 1u << 2;
  EXPECT_NEAR(Anim_GetRatedChance(shooter, defender, 0.2f), 0.1375f, 1e-5f);
  W()->shot_flags = 0;
  Anim_SetShotQueryServices(nullptr);  // contest 0: the curve at 0 less at 0.5
  EXPECT_NEAR(Anim_GetRatedChance(shooter, defender, 0.5f), 0.35f, 1e-5f);
  EXPECT_EQ(Anim_GetRatedChance(shooter, defender, 0.1f), 0.0f) << "clamped at 0";
  SetRating(shooter, 37, 110);  // sum 150: scale 1.25
  EXPECT_NEAR(Anim_GetRatedChance(shooter, defender, 0.4f), 0.35f, 1e-5f);
}

TEST_F(SHOT_QUERIES_TEST, LaneBoxTestAndRandomRange) {
  ANIM_LANE_BOX_RECORD r{0, {300.0f, 0.0f}};
  Anim_SetLaneBox(0, 0.0f, 0.0f);
  EXPECT_EQ(Anim_IsWithinLaneBox(&r, 0), 1) << "test off";
  r.test_on = 1;
  EXPECT_EQ(Anim_IsWithinLaneBox(&r, 0), 0) << "box off";
  Anim_SetLaneBox(1, 200.0f, 50.0f);
  EXPECT_EQ(Anim_IsWithinLaneBox(&r, 0), 0) << "300 across";
  EXPECT_EQ(Anim_IsWithinLaneBox(&r, 0x4000), 0) << "turned a quarter: 300 along is too long";
  Anim_SetLaneBox(1, 300.0f, 50.0f);
  EXPECT_EQ(Anim_IsWithinLaneBox(&r, 0x4000), 1);
  Anim_SetLaneBox(0, 0.0f, 0.0f);
  Util_GetGameRandomGenerator().Seed(7);
  int32_t hits = 0;
  for (int32_t i = 0; i < 3000; ++i) hits += Anim_RandomInRange(shooter, 2, 0, 0);
  EXPECT_NEAR(hits, 1000, 120) << "one value of three";
}

}  // namespace shot_queries_test
