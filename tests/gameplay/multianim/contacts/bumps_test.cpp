#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/contact_pass.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/bumps.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/core/player_contact.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace bumps_test {
namespace {

using match_fixture::GAME_START_TEST;

constexpr float kFrame = 1.0f / 60.0f;

TEST(Bumps, DirectionClassesBySixteenthOfATurn) {
  struct CASE {
    int32_t from, to, cls;
  } cases[] = {{0, 0, 4},        {0, 4095, 4},     {0, 4096, 3},     {0, 12288, 2},   {0, 20480, 1},
               {0, 28672, 0},    {0, 0x8000, 0},   {0, 40960, 7},    {0, 49152, 6},   {0, 57344, 5},
               {0, 61440, 4},    {0, 65535, 4},    {0x4000, 0, 6},   {0x8000, 0, 0},  {-4096, 0, 3}};
  for (const CASE& c : cases) EXPECT_EQ(MultiAnim_GetDirectionClass(c.from, c.to), c.cls) << c.from << " " << c.to;
}

// Live play, the home side attacking with its point guard holding the ball
// far out; the home player of slot 2 cuts off the ball (he plays the
// default run) with his marker 50 cm to his right and 20 cm ahead, facing
// the same way: the default bump's places.
class BumpMatch : public GAME_START_TEST {
 protected:
  void TearDown() override {
    MultiAnim_ResetBumpTimes();
    GameTimer_DetachRoot();
    GAME_START_TEST::TearDown();
  }
  void StartCut(uint32_t seed, float apart_error = 0.0f, int32_t turn = 0, bool run = true) {
    GameType_SetRuleWord(4, 5);
    StartLiveGame(seed);
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(10.0f);
    GameTimer_StepRoot(kFrame);
    d_ = static_cast<float>(Actor_GetAttackDirection(Home()));
    PlaceCut(apart_error, turn, run);
  }
  void PlaceCut(float apart_error = 0.0f, int32_t turn = 0, bool run = true) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    holder_ = Slot(Home(), 1);
    Place(holder_, 0.0f, -d_ * 200.0f);
    Ball_SetHolder(ball, holder_);
    ball->state = 1;
    o_ = Slot(Home(), 2);
    d2_ = Slot(Away(), 2);
    const int32_t facing = d_ > 0.0f ? 0 : 0x8000;
    Place(o_, -300.0f, d_ * 400.0f);
    Anim_TurnActorTo(o_, facing);
    float s = 0.0f, c = 1.0f;
    Util_AngleSinCos(facing, &s, &c);
    const float x = 50.0f + apart_error, z = 20.0f;
    Place(d2_, -300.0f + c * x + s * z, d_ * 400.0f + c * z - s * x);
    Anim_TurnActorTo(d2_, facing + turn);
    CourtEval_AssignOpponent(d2_, o_);
    if (run) {
      Anim_PlayOnActorSimple(o_, clips_.Clip(ANIM_CLIP_RUN), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
      o_->physics->velocity[0] = s * 300.0f;
      o_->physics->velocity[2] = c * 300.0f;
    }
    for (GAME_ACTOR* a : {o_, d2_}) a->controller->user_slot = -1;
  }
  float BasketDistance(const GAME_ACTOR* a) const {
    const float* p = a->physics->position;
    return std::hypot(p[0], p[2] - d_ * 1274.445f);
  }
  float d_ = 1.0f;
  GAME_ACTOR* holder_ = nullptr;
  GAME_ACTOR* o_ = nullptr;
  GAME_ACTOR* d2_ = nullptr;
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(BumpMatch, ACutterAndHisMarkerBumpAndPlayOnThroughTheFramesUntilTheyLeave) {
  StartCut(9);
  EXPECT_EQ(MultiAnim_OnActorsTouch(o_, d2_, 1), 1);
  EXPECT_EQ(o_->anim_state->desc, &MULTIANIM_STATE_BUMP_OFFENCE);
  EXPECT_EQ(d2_->anim_state->desc, &MULTIANIM_STATE_BUMP_DEFENCE);
  EXPECT_TRUE(o_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  EXPECT_EQ(Anim_StateParams<MULTIANIM_BUMP_WORDS>(o_->anim_state)->partner, d2_);
  EXPECT_EQ(Anim_StateParams<MULTIANIM_BUMP_WORDS>(d2_->anim_state)->partner, o_);
  // The pair's size and hold, as a pair animation leaves them on a player.
  for (GAME_ACTOR* a : {o_, d2_}) {
    a->scale = a->base_scale * 1.1f;
    if (a->body) a->body->flags |= 0x20u, a->body->next_check_time = 99.0f;
  }
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
  EXPECT_TRUE(MultiAnim_IsBumping(o_)) << "half a second on, the pair still bumps";
  for (int32_t f = 0; f < 90 && (MultiAnim_IsBumping(o_) || MultiAnim_IsBumping(d2_)); ++f) Player_StepGameFrame(kFrame);
  EXPECT_FALSE(MultiAnim_IsBumping(o_));
  EXPECT_FALSE(MultiAnim_IsBumping(d2_));
  EXPECT_GT(MultiAnim_GetLastBumpExitTime(o_), 10.0f);
  // Leaving the bump gives each his own size back and lets his body go.
  for (GAME_ACTOR* a : {o_, d2_}) {
    EXPECT_FLOAT_EQ(a->scale, a->base_scale);
    if (a->body) {
      EXPECT_EQ(a->body->flags & 0x20u, 0u);
    }
  }
}

// The touch reaches the bump through the collision pass: neither player
// has a contact callback, so the pass's two-player check hands it to the
// default dispatch instead of pushing the two apart. A frame first puts
// the bodies' joints where the players stand.
TEST_F(BumpMatch, TheCollisionPassStartsTheBumpInsteadOfAPush) {
  StartCut(9);
  Player_StepGameFrame(kFrame);
  PlaceCut();
  ASSERT_EQ(MultiAnim_GetContactCallback(o_), nullptr);
  ASSERT_EQ(MultiAnim_GetContactCallback(d2_), nullptr);
  Actor_StepPlayerContacts(kFrame);
  EXPECT_EQ(o_->anim_state->desc, &MULTIANIM_STATE_BUMP_OFFENCE);
  EXPECT_EQ(d2_->anim_state->desc, &MULTIANIM_STATE_BUMP_DEFENCE);
  EXPECT_EQ(o_->physics->position[0], -300.0f) << "the bump, not a push, answered the touch";
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
  EXPECT_TRUE(MultiAnim_IsBumping(o_) && MultiAnim_IsBumping(d2_)) << "the frames play the bump on";
}

// The lead comes from the cutter's clip: the running gaits of the default
// set mark their movement class in the clip word, the walk does not.
TEST_F(BumpMatch, OnlyARunningClipLeadsTheBump) {
  struct CASE {
    const char* what;
    uint32_t clip;
    uint32_t bit;  // 0: none
  } cases[] = {{"walk", ANIM_CLIP_WALK, 0},     {"jog", ANIM_CLIP_JOG, 7},
               {"run", ANIM_CLIP_RUN, 8},       {"sprint", ANIM_CLIP_SPRINT, 9},
               {"dribble run", ANIM_CLIP_DRIBBLE_RUN, 7}};
  for (const CASE& c : cases) {
    StartCut(9);
    Anim_PlayOnActorSimple(o_, clips_.Clip(c.clip), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    EXPECT_EQ(o_->anim_player->clip_word & (7u << 7), c.bit ? 1u << c.bit : 0u) << c.what;
    EXPECT_EQ(MultiAnim_GetBumpLead(o_), c.bit ? 1 : 0) << c.what;
    EXPECT_EQ(MultiAnim_TryBump(o_, d2_), c.bit ? 1 : 0) << c.what;
  }
  // Running, but not the way his root carries him: no lead.
  StartCut(9);
  std::swap(o_->physics->velocity[0], o_->physics->velocity[2]);
  o_->physics->velocity[0] = -o_->physics->velocity[0];
  EXPECT_EQ(MultiAnim_GetBumpLead(o_), 0);
}

// In play: nobody sets the cutter's clip or his speed. His stick sends him
// up the floor and the frames' locomotion picks his gait; with his marker
// alongside, the frames' contact pass starts the bump when he runs, led by
// him (so far from the basket the marker may not lead), and not when he
// walks.
TEST_F(BumpMatch, ACutterRunningOnTheStickBumpsHisMarkerInTheFramesAndAWalkerDoesNot) {
  struct CASE {
    const char* what;
    float stick;
    bool bumps;
  } cases[] = {{"walking", 0.3f, false}, {"running", 1.0f, true}};
  for (const CASE& c : cases) {
    StartCut(9, 0.0f, 0, false);
    ASSERT_GT(BasketDistance(o_), 701.04f);
    ACTOR_CONTROLLER* pad = o_->controller;
    bool bumped = false;
    for (int32_t f = 0; f < 30 && !bumped; ++f) {
      pad->user_slot = 0;
      pad->assist_flags = 0;
      pad->stick_angle = d_ > 0.0f ? 0 : 0x8000;
      pad->stick_magnitude = c.stick;
      Player_StepGameFrame(kFrame);
      bumped = MultiAnim_IsBumping(o_) && MultiAnim_IsBumping(d2_);
    }
    pad->user_slot = -1;
    pad->stick_magnitude = 0.0f;
    EXPECT_EQ(bumped, c.bumps) << c.what;
    if (!bumped) continue;
    const MULTIANIM_BUMP_WORDS* w = Anim_StateParams<MULTIANIM_BUMP_WORDS>(o_->anim_state);
    EXPECT_EQ(w->alignment[0], 0.0f) << "the cutter leads";
    EXPECT_EQ(w->alignment[1], 0.0f) << "the cutter leads";
    EXPECT_EQ(w->partner, d2_);
  }
}

TEST_F(BumpMatch, NeverTeamMatesNorTheHolder) {
  StartCut(9);
  GAME_ACTOR* mate = Slot(Home(), 3);
  EXPECT_EQ(MultiAnim_TryBump(o_, mate), 0);
  EXPECT_EQ(MultiAnim_TryBump(holder_, Slot(Away(), 1)), 0);
  CourtEval_AssignOpponent(Slot(Away(), 1), holder_);
  EXPECT_EQ(MultiAnim_MayBump(holder_, Slot(Away(), 1)), 0) << "the holder may not bump";
  EXPECT_EQ(MultiAnim_TryBump(o_, d2_), 1) << "the cutter and his marker may";
}

TEST_F(BumpMatch, TheFitDecidesByTurnAndDistanceForHumansAndComputers) {
  struct CASE {
    const char* what;
    float error;
    int32_t turn;
    bool human;
    bool bumps;
  } cases[] = {
      {"in place", 0.0f, 0, false, true},
      {"just under a quarter turn, a human", 0.0f, 0x3fff, true, true},
      {"past a quarter turn, a human", 0.0f, 0x4001, true, false},
      {"past a quarter turn the other way", 0.0f, -0x4001, true, false},
      {"under 80 degrees, computers", 0.0f, 14563, false, true},
      {"80 degrees, computers", 0.0f, 14564, false, false},
      {"75 cm off, computers", 75.0f, 0, false, true},
      {"77 cm off, computers", 77.0f, 0, false, false},
      {"77 cm off, a human", 77.0f, 0, true, true},
      {"106 cm off, a human", 106.0f, 0, true, true},
      {"107 cm off, a human", 107.0f, 0, true, false},
  };
  for (const CASE& c : cases) {
    StartCut(9, c.error, c.turn);
    if (c.human) {
      o_->controller->user_slot = 0;
      o_->controller->assist_flags = 0;
      o_->controller->stick_magnitude = 0.0f;
    }
    int32_t side = -1;
    // Widen the record's distance window so only the final test decides.
    MULTIANIM_BUMP_LIST list = MultiAnim_GetBumpList(0);
    const float saved = list.records[0].distance_window[1];
    list.records[0].distance_window[1] = 10.0f;
    EXPECT_EQ(MultiAnim_FindBumpRecord(o_, d2_, list, &side) != nullptr, c.bumps) << c.what;
    list.records[0].distance_window[1] = saved;
    o_->controller->user_slot = -1;
  }
}

std::vector<std::string> g_resets;

TEST_F(BumpMatch, TheResetsSettleTheRootHeightAndTheCoolDownAndReportABumpedHolder) {
  StartCut(31);
  MULTIANIM_SEAMS seams{};
  seams.Rules_OnHolderBumped = [](GAME_ACTOR*) { g_resets.push_back("bumped"); };
  seams.Anim_OnLanding = [](GAME_ACTOR*, int32_t arg) { g_resets.push_back("landing " + std::to_string(arg)); };
  MultiAnim_SetSeams(&seams);
  struct CASE {
    GAME_ACTOR* actor;
    const ANIM_STATE_DESC* state;
    bool landing;
    std::vector<std::string> heard;
  } cases[] = {
      {holder_, &ANIM_STATE_MOVE, false, {"bumped", "landing 3"}},
      {o_, &ANIM_STATE_MOVE, false, {"landing 3"}},  // no ball
      {holder_, &ANIM_STATE_MOVE, true, {"landing 3"}},
  };
  for (const CASE& c : cases) {
    g_resets.clear();
    ACTOR_PHYSICS* ph = c.actor->physics;
    ph->root_modifier.height_offset = 20.0f;
    ph->root_modifier.height_scale = 0.5f;
    ph->root_modifier.vertical_velocity = 4.0f;
    c.actor->anim_state->root_adjust_bits = 1;
    c.actor->anim_state->contact_flag = 1;
    c.actor->anim_state->contact_flag_stamp = GameTimer_GetRootSeconds();
    (c.landing ? MultiAnim_ResetOnLanding : MultiAnim_ResetOnCollision)(c.actor, 3);
    EXPECT_EQ(g_resets, c.heard) << &c - cases;
    EXPECT_EQ(ph->root_modifier.height_offset, 0.0f);
    EXPECT_EQ(ph->root_modifier.height_scale, 1.0f);
    EXPECT_EQ(ph->root_modifier.vertical_velocity, c.landing ? 0.0f : 4.0f);
    EXPECT_EQ(c.actor->anim_state->contact_flag, 0);
  }
  // Without a root-motion adjustment the collision leaves the height alone.
  holder_->anim_state->root_adjust_bits = 0;
  holder_->physics->root_modifier.height_offset = 20.0f;
  MultiAnim_ResetOnCollision(holder_, 0);
  EXPECT_EQ(holder_->physics->root_modifier.height_offset, 20.0f);
  MultiAnim_SetSeams(nullptr);
}

}  // namespace
}  // namespace bumps_test
