#include "gameplay/anim/pairs/lane_pairs.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "tests/support/match_fixture.h"

namespace lane_pairs_test {

using match_fixture::MATCH_TEST;

struct WORLD {
  std::vector<int32_t> follow_ups;
  std::vector<int32_t> hold_modes;
  int32_t violations = 0;
  int32_t pair_steps = 0;
  GAME_ACTOR* started_second = nullptr;
  ANIM_MULTI_CLIP* started = nullptr;
  int32_t turn = 0;
};
WORLD world;
const ANIM_STATE_DESC kHoldState = {0x09000000u};

class LANE_PAIRS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    world = WORLD{};
    a = Slot(Home(), 1);
    b = Slot(Away(), 1);
    a->body = &bodies[0];
    b->body = &bodies[1];
    GameTimer_SetRootSeconds(30.0f);
    GameType_SetState(GAME_STATE_LIVE);
    Ball_GetCurrentBall()->state = 1;
    Player_SetGameFlags(0, 1);
    // Eight distinct pair animations in the address window.
    pages = Window_AllocPages(kPages, 1);
    for (int32_t n = 0; n < ANIM_LANE_PAIR_ANIMS; ++n)
      Anim_GetLanePairAnimation(n)->animation = reinterpret_cast<ANIM_CLIP*>(Anim(n));
    ANIM_LANE_PAIR_SERVICES sv{};
    sv.MultiAnim_RunAfterBoxOutFollowUp = [](GAME_ACTOR*, int32_t move) {
      world.follow_ups.push_back(move);
      return 0;
    };
    sv.defensive_hold_state = &kHoldState;
    sv.TeamAI_StartDefensiveHold = [](GAME_ACTOR*, int32_t mode) { world.hold_modes.push_back(mode); };
    sv.TeamAI_StartPairAnimation = [](GAME_ACTOR* second, GAME_ACTOR*, ANIM_MULTI_CLIP* anim, int32_t turn, float,
                                      float) {
      world.started_second = second;
      world.started = anim;
      world.turn = turn;
    };
    sv.Rules_StepLanePair = [](ANIM_LANE_PAIR*) { ++world.pair_steps; };
    sv.Rules_CallHandlingViolation = [](GAME_ACTOR*) { ++world.violations; };
    Anim_SetLanePairServices(&sv);
  }
  void TearDown() override {
    Anim_SetLanePairServices(nullptr);
    for (int32_t n = 0; n < ANIM_LANE_PAIR_ANIMS; ++n) Anim_GetLanePairAnimation(n)->animation = nullptr;
    for (int32_t n = 0; n < ANIM_LANE_PAIRS; ++n) *Anim_GetLanePair(n) = ANIM_LANE_PAIR{};
    Window_FreePages(pages, kPages);
    Anim_ResetPairStamps();
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    a->body = b->body = nullptr;
    MATCH_TEST::TearDown();
  }
  ANIM_MULTI_CLIP* Anim(int32_t n) const {
    return reinterpret_cast<ANIM_MULTI_CLIP*>(static_cast<uint8_t*>(pages) + 16 * n);
  }
  static constexpr size_t kPages = 4096;
  void* pages = nullptr;
  COLLISION_BODY bodies[2] = {};
  GAME_ACTOR* a = nullptr;
  GAME_ACTOR* b = nullptr;
};

TEST(LANE_PAIR_ROWS_TEST, DrawTakesTheFirstRowWhoseBoundIsNotBelowIt) {
  const std::pair<float, int32_t> cases[] = {{0.0f, 0}, {0.05f, 0}, {0.0501f, 1}, {0.5f, 1},
                                             {0.5001f, 2}, {0.95f, 2}, {0.9501f, 3}, {0.9999f, 3}};
  for (auto [r, row] : cases) EXPECT_EQ(Anim_PickLanePairRow(r), row) << r;
}

TEST_F(LANE_PAIRS_TEST, StartLinksBothAndPicksTheSideByTheSecondPlayersX) {
  struct CASE {
    float x;
    bool second_side;
    int32_t turn;
  } cases[] = {{10.0f, true, -0x4000}, {0.5f, true, 0x4000}, {-10.0f, false, 0x4000}};
  ANIM_LANE_PAIR* pair = Anim_GetLanePair(1);
  *pair = {a, b};
  for (const CASE& k : cases) {
    Place(b, k.x, 1000.0f);
    RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();
    const int32_t row = Anim_PickLanePairRow(Util_RandomBitsToFloat(static_cast<uint32_t>(copy.Next())));
    Anim_StartLanePairs();
    EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_LANE_PAIR_FIRST);
    EXPECT_EQ(b->anim_state->desc, &ANIM_STATE_LANE_PAIR_SECOND);
    EXPECT_TRUE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
    EXPECT_EQ(a->anim_state->pair_partner, b);
    EXPECT_EQ(b->anim_state->pair_partner, a);
    EXPECT_TRUE(a->anim_state->flag_word1 & ANIM_INSIDE_POSITION);
    EXPECT_FALSE(b->anim_state->flag_word1 & ANIM_INSIDE_POSITION);
    EXPECT_FLOAT_EQ(Anim_GetPairStamp(a), 30.0f);
    EXPECT_FLOAT_EQ(Anim_GetPairStamp(b), 30.0f);
    EXPECT_EQ(a->body->linked_actor, b);
    EXPECT_EQ(b->body->linked_actor, a);
    const ANIM_LANE_PAIR_ROW& r = ANIM_LANE_PAIR_TABLE[row];
    EXPECT_EQ(world.started, Anim(k.second_side ? r.second_side : r.first_side)) << k.x;
    EXPECT_EQ(world.started_second, b);
    EXPECT_EQ(world.turn, k.turn) << k.x;
  }
}

TEST_F(LANE_PAIRS_TEST, LanePairEndsAfterOneAndAHalfSeconds) {
  *Anim_GetLanePair(0) = {a, b};
  Place(b, 10.0f, 1000.0f);
  Anim_StartLanePair(Anim_GetLanePair(0));
  a->controller->requested_move = 0;
  a->anim_state->time_in_state = 1.4f;
  EXPECT_EQ(Anim_UpdateLanePair(a), 0);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_LANE_PAIR_FIRST);
  EXPECT_EQ(world.pair_steps, 1);
  a->anim_state->time_in_state = 1.5f;
  Anim_UpdateLanePair(a);
  EXPECT_NE(a->anim_state->desc, &ANIM_STATE_LANE_PAIR_FIRST) << "leaves without a request";
  EXPECT_FALSE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  EXPECT_EQ(world.pair_steps, 1);

  // A dead ball lets the pair go at once.
  Anim_StartLanePair(Anim_GetLanePair(0));
  Ball_GetCurrentBall()->state = 8;
  a->anim_state->time_in_state = 0.1f;
  Anim_UpdateLanePair(a);
  EXPECT_NE(a->anim_state->desc, &ANIM_STATE_LANE_PAIR_FIRST);
}

TEST_F(LANE_PAIRS_TEST, PivotFootMayMoveByRating27) {
  ASSERT_NE(a->pose, nullptr);
  Player_GetActorGameState(a)->rating_cache[27] = 50;
  Anim_SwitchState(a, &ANIM_STATE_STANDING_WITH_BALL);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  ANIM_STANDING_WORDS* w = Anim_StandingWords(a->anim_state);
  *w = ANIM_STANDING_WORDS{};
  w->pivot_watch = 1;
  a->anim_state->contact_flag = 0;
  a->anim_state->landing_anchor_flag = 0;
  a->controller->requested_move = 0;
  EXPECT_FLOAT_EQ(Anim_GetPivotAllowance(50), 38.1f);
  struct CASE {
    float moved;
    int32_t contact_flag;
    int32_t violations;
  } cases[] = {{38.1f, 0, 0}, {38.2f, 0, 1}, {38.2f, 1, 0}};
  for (const CASE& k : cases) {
    world.violations = 0;
    a->pose[4].m[3][0] = k.moved;
    a->pose[4].m[3][2] = 0.0f;
    a->anim_state->contact_flag = k.contact_flag;
    a->anim_state->contact_flag_stamp = 29.0f;
    Anim_UpdateStandingWithBall(a);
    EXPECT_EQ(world.violations, k.violations) << k.moved << " " << k.contact_flag;
  }
}

TEST_F(LANE_PAIRS_TEST, AHoldersExtraStepsAreCalled) {
  ASSERT_NE(a->pose, nullptr);
  Player_GetActorGameState(a)->rating_cache[27] = 50;  // 38.1 cm of pivot foot
  struct CASE {
    const char* name;
    int32_t game_state;
    float step;  // cm the foot moves after he stopped
    int32_t watched;
    int32_t violations;
  } cases[] = {
      {"a pivot within the allowance", GAME_STATE_LIVE, 38.0f, 1, 0},
      {"a step beyond it", GAME_STATE_LIVE, 45.0f, 1, 1},
      {"a long stride", GAME_STATE_LIVE, 90.0f, 1, 1},
      {"a dead ball", 8, 90.0f, 0, 0},
  };
  const auto foot = [this](float x, float z) {
    a->pose[4].m[3][0] = x;
    a->pose[4].m[3][2] = z;
  };
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.name);
    world.violations = 0;
    GameType_SetState(k.game_state);
    foot(100.0f, 500.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), a);
    Anim_SwitchState(a, &ANIM_STATE_STANDING_WITH_BALL);
    *Anim_StandingWords(a->anim_state) = ANIM_STANDING_WORDS{};
    a->anim_state->contact_flag = 0;
    a->anim_state->landing_anchor_flag = 0;
    a->controller->requested_move = 0;
    Anim_StartPivotWatch(a);
    const ANIM_STANDING_WORDS* w = Anim_StandingWords(a->anim_state);
    EXPECT_EQ(w->pivot_watch, k.watched);
    if (k.watched) {
      EXPECT_FLOAT_EQ(w->pivot_point[0], 100.0f) << "the foot where he stopped";
      EXPECT_FLOAT_EQ(w->pivot_point[2], 500.0f);
    }
    Anim_UpdateStandingWithBall(a);
    EXPECT_EQ(world.violations, 0) << "standing on his pivot foot";
    foot(100.0f + k.step, 500.0f);
    Anim_UpdateStandingWithBall(a);
    EXPECT_EQ(world.violations, k.violations);
  }
  // Out of the standing state nothing is watched.
  GameType_SetState(GAME_STATE_LIVE);
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
  *Anim_StandingWords(a->anim_state) = ANIM_STANDING_WORDS{};
  Anim_StartPivotWatch(a);
  EXPECT_EQ(Anim_StandingWords(a->anim_state)->pivot_watch, 0);
}

TEST_F(LANE_PAIRS_TEST, StandingHoldsShotsAndLetsPassesGo) {
  Anim_SwitchState(a, &ANIM_STATE_STANDING_WITH_BALL);
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  ANIM_STANDING_WORDS* w = Anim_StandingWords(a->anim_state);
  *w = ANIM_STANDING_WORDS{};
  a->controller->requested_move = 19;
  a->controller->move_arg = 3;
  Anim_UpdateStandingWithBall(a);
  EXPECT_EQ(w->held_move, 19);
  EXPECT_EQ(w->held_argument, 3);
  EXPECT_EQ(w->pump_mark, 1);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_STANDING_WITH_BALL);
  a->controller->requested_move = 4;
  Anim_UpdateStandingWithBall(a);
  EXPECT_EQ(a->anim_state->desc, Anim_GetMoveState(4)) << "a pass leaves in the same frame";
}

// Only the held shots, the pump and an idle pad keep the holder: any other
// request, and a turn in place (the stick with the turn button), step him
// out in the same frame, as a thrower-in turning to his receiver and
// asking for the pass to him (move 122).
TEST_F(LANE_PAIRS_TEST, StandingLetsAnyOtherRequestAndATurnGo) {
  struct CASE {
    int32_t move;
    uint32_t buttons;
    float stick;
    bool stays;
  } cases[] = {{0, 0u, 0.0f, true},     {0, 0x20u, 0.0f, true},  {0, 0u, 1.0f, true},   {18, 0u, 0.0f, true},
               {41, 0u, 0.0f, true},    {53, 0u, 0.0f, true},    {0, 0x20u, 1.0f, false}, {42, 0u, 0.0f, false},
               {122, 0u, 0.0f, false}};
  for (const CASE& k : cases) {
    Anim_SwitchState(a, &ANIM_STATE_STANDING_WITH_BALL);
    a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    *Anim_StandingWords(a->anim_state) = ANIM_STANDING_WORDS{};
    a->controller->requested_move = k.move;
    a->controller->buttons = k.buttons;
    a->controller->stick_magnitude = k.stick;
    Anim_UpdateStandingWithBall(a);
    EXPECT_EQ(a->anim_state->desc == &ANIM_STATE_STANDING_WITH_BALL, k.stays)
        << "move " << k.move << " buttons " << k.buttons << " stick " << k.stick;
    if (!k.stays) EXPECT_FALSE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  }
  a->controller->buttons = 0;
  a->controller->stick_magnitude = 0.0f;
}

TEST_F(LANE_PAIRS_TEST, AfterBoxOutHoldsFollowUpsAndHandsDefendersToTheirHold) {
  Anim_SwitchState(b, &ANIM_STATE_AFTER_BOX_OUT);
  ANIM_AFTER_BOX_OUT_WORDS* w = Anim_AfterBoxOutWords(b->anim_state);
  *w = ANIM_AFTER_BOX_OUT_WORDS{};
  w->partner = a;
  w->end = 1.0f;
  w->dx = 100.0f;
  a->anim_state->contact_flag = 0;
  b->controller->requested_move = 112;
  Anim_UpdateAfterBoxOut(b);
  EXPECT_EQ(w->held_move, 0) << "112 only with the partner's contact flag";
  EXPECT_TRUE(world.follow_ups.empty());
  Anim_SetContactFlag(a, 30.0f);
  Anim_UpdateAfterBoxOut(b);
  EXPECT_EQ(w->held_move, 112);
  b->controller->requested_move = 115;
  Anim_UpdateAfterBoxOut(b);
  EXPECT_EQ(world.follow_ups, (std::vector<int32_t>{112, 115}));

  // b is on the away side, the defence: hold mode 2 with a held move, 3
  // with the hold flag, 4 otherwise.
  Anim_FinishAfterBoxOut(b, nullptr);
  EXPECT_EQ(b->anim_state->desc, &kHoldState);
  Anim_SwitchState(b, &ANIM_STATE_AFTER_BOX_OUT);
  Anim_AfterBoxOutWords(b->anim_state)->held_move = 0;
  b->body->flags |= ANIM_HOLD_BODY_FLAG;
  Anim_FinishAfterBoxOut(b, nullptr);
  Anim_SwitchState(b, &ANIM_STATE_AFTER_BOX_OUT);
  Anim_AfterBoxOutWords(b->anim_state)->held_move = 0;
  b->body->flags &= ~ANIM_HOLD_BODY_FLAG;
  Anim_FinishAfterBoxOut(b, nullptr);
  EXPECT_EQ(world.hold_modes, (std::vector<int32_t>{2, 3, 4}));

  Anim_SwitchState(a, &ANIM_STATE_AFTER_BOX_OUT);
  a->controller->requested_move = 0;
  Anim_FinishAfterBoxOut(a, nullptr);
  EXPECT_NE(a->anim_state->desc, &ANIM_STATE_AFTER_BOX_OUT) << "the offence goes to its requested move";
  EXPECT_EQ(world.hold_modes.size(), 3u);
}

}  // namespace lane_pairs_test
