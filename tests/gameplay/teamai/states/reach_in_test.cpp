#include "gameplay/teamai/states/reach_in.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/pairs/defender_reach.h"
#include "gameplay/anim/pairs/contact_calls.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/multianim/core/multi_anim_reactions.h"
#include "gameplay/anim/pairs/lane_pairs.h"
#include "gameplay/multianim/core/pair_binding.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/handling/weak_hand.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/stats/box_layout.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/steal_posts.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace reach_in_test {

using match_fixture::MATCH_TEST;

int32_t g_foul_checks = 0;

class REACH_IN_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(30.0f);
    TeamAI_ClearReachInContact();
    TeamAI_ResetReachInWords();
    g_foul_checks = 0;
    TEAMAI_REACH_IN_SERVICES s{};
    s.Rules_CheckReachInFoul = [](GAME_ACTOR*) { ++g_foul_checks; };
    TeamAI_SetReachInServices(&s);
    h = Slot(Home(), 1);
    d = Slot(Away(), 1);
  }
  void TearDown() override {
    TeamAI_SetReachInServices(nullptr);
    TeamAI_ClearReachInContact();
    TeamAI_ResetReachInWords();
    GameMode_SetScaleLevel(0, 0, 1);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* h = nullptr;
  GAME_ACTOR* d = nullptr;
};

// A third fresh reach-in on the same handler always takes the ball (its
// bonus is 100 before the clamp); once stale the bonus is gone.
TEST_F(REACH_IN_TEST, AThirdFreshReachInAlwaysSucceeds) {
  TEAMAI_REACH_IN_WORDS* w = TeamAI_GetReachInWords(h);
  const float plain = TeamAI_GetReachInStealChance(h, d, 0, 0);
  EXPECT_LT(plain, 1.0f);
  w->reached = 3;
  w->reached_until = 31.0f;
  EXPECT_EQ(TeamAI_GetReachInStealChance(h, d, 0, 0), 1.0f);
  w->reached = 1;
  EXPECT_GT(TeamAI_GetReachInStealChance(h, d, 0, 0), plain) << "one fresh reach-in adds 0.05";
  EXPECT_LE(TeamAI_GetReachInStealChance(h, d, 0, 0), plain + 0.05f + 1e-6f);
  GameTimer_SetRootSeconds(31.0f);
  w->reached = 3;
  EXPECT_FLOAT_EQ(TeamAI_GetReachInStealChance(h, d, 0, 0), plain) << "stale";
}

// The steal chance over ratings and situations: the curve of the handler's
// rating 9 (knots 25, 40, 99) that his situation picks (near the basket
// first, then a post state, then flag A, else the plain one), shifted by
// the defender's mean of ratings 14 and 25, times the handler's protection
// multiplier plus one, plus the bonus of the reach-ins he suffered, clamped
// to 0.01..1, then the defender's steal slider, clamped to 0..1.
TEST_F(REACH_IN_TEST, TheStealChanceFollowsItsCurvesAndShift) {
  static float slider = 0.0f;
  TEAMAI_REACH_IN_SERVICES sv{};
  sv.GameType_GetStealSlider = [](const GAME_ACTOR*) { return slider; };
  TeamAI_SetReachInServices(&sv);
  static const ANIM_STATE_DESC kPostState = {0x24000000u, nullptr, nullptr, nullptr, nullptr};
  Player_SetGameFlags(0, 1);
  PLAYER_GAME_STATE* hs = Player_GetActorGameState(h);
  PLAYER_GAME_STATE* ds = Player_GetActorGameState(d);
  const uint32_t hands = h->anim_state->flag_word1;
  const ANIM_STATE_DESC* desc = h->anim_state->desc;
  h->anim_state->flag_word1 = hands | 0x3u;  // both hands: no weak-hand change
  struct CASE {
    int32_t rating9, rating14, rating25;
    int32_t flag_a, flag_b, post;
    float protection;
    int32_t reached;
    float slider, chance;
  };
  const CASE cases[] = {
      {25, 99, 99, 0, 0, 0, 0.0f, 0, 0.0f, 0.53f},       // 0.45 + the shift's top 0.08
      {40, 80, 70, 0, 0, 0, 0.0f, 0, 0.0f, 0.0714286f},  // 0.12 + (75 - 25) x 0.45 / 70 - 0.37
      {99, 99, 99, 0, 0, 0, 0.0f, 0, 0.0f, 0.087f},
      {31, 95, 95, 0, 0, 0, 0.0f, 0, 0.0f, 0.398f},      // 0.45 - 6 / 15 x 0.33, + 0.08
      {25, 25, 25, 0, 0, 0, 0.0f, 0, 0.0f, 0.08f},       // the shift's bottom -0.37
      {60, 61, 60, 0, 0, 0, 0.0f, 0, 0.0f, 0.01f},       // mean 60 (integer): below the floor
      {40, 80, 70, 1, 0, 0, 0.0f, 0, 0.0f, 0.1514286f},  // flag A: 0.20 at 40
      {40, 80, 70, 1, 1, 0, 0.0f, 0, 0.0f, 0.3514286f},  // near the basket first: 0.40
      {99, 80, 70, 0, 1, 0, 0.0f, 0, 0.0f, 0.2514286f},  // 0.30 at 99
      {25, 80, 70, 1, 0, 1, 0.0f, 0, 0.0f, 0.2514286f},  // the post curve before flag A: 0.30
      {25, 80, 70, 0, 1, 1, 0.0f, 0, 0.0f, 0.7514286f},  // near the basket before the post
      {40, 80, 70, 0, 0, 0, 1.0f, 0, 0.0f, 0.1428571f},  // protected: times 2
      {99, 25, 25, 0, 0, 0, 1.0f, 0, 0.0f, 0.01f},
      {40, 80, 70, 0, 0, 0, 0.0f, 2, 0.0f, 0.2714286f},  // two reach-ins suffered: + 0.2
      {60, 61, 60, 0, 0, 0, 0.0f, 0, 0.25f, 0.26f},      // the slider after the floor
      {40, 80, 70, 0, 0, 0, 0.0f, 0, -0.5f, 0.0f},
      {25, 99, 99, 0, 1, 0, 1.0f, 0, 0.25f, 1.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rating9 << " " << c.rating14 << "/" << c.rating25 << " flags " << c.flag_a
                                    << c.flag_b << c.post << " protection " << c.protection << " reached "
                                    << c.reached << " slider " << c.slider);
    hs->rating_cache[9] = c.rating9;
    ds->rating_cache[14] = c.rating14;
    ds->rating_cache[25] = c.rating25;
    h->anim_state->desc = c.post ? &kPostState : desc;
    TEAMAI_REACH_IN_WORDS* w = TeamAI_GetReachInWords(h);
    *w = TEAMAI_REACH_IN_WORDS{};
    w->protection = c.protection;
    w->protection_until = c.protection > 0.0f ? 31.0f : 0.0f;
    w->reached = c.reached;
    w->reached_until = c.reached > 0 ? 31.0f : 0.0f;
    slider = c.slider;
    EXPECT_NEAR(TeamAI_GetReachInStealChance(h, d, c.flag_a, c.flag_b), c.chance, 1e-5f);
  }
  h->anim_state->desc = desc;
  h->anim_state->flag_word1 = hands;
  hs->rating_cache[9] = ds->rating_cache[14] = ds->rating_cache[25] = -1;
  Player_SetGameFlags(0, 0);
}

// The handler's rating 9 drops toward 25 with the ball in his weaker hand
// alone (bit 1 the left hand of a right-hander, bit 0 the right of a
// left-hander), by his rating 64; both hands or the strong one keep it. The
// lower rating makes the reach-in likelier to take the ball.
TEST_F(REACH_IN_TEST, AWeakHandLowersTheHandlersRating) {
  Player_SetGameFlags(0, 1);
  PLAYER_GAME_STATE* s = Player_GetActorGameState(h);
  PLAYERDATA* row = Actor_GetPlayerRow(h);
  const uint32_t word52 = row->word52;
  const uint32_t hands = h->anim_state->flag_word1;
  struct CASE {
    int32_t left_handed;
    uint32_t bits;
    int32_t rating, rating64, result;
  };
  const CASE cases[] = {{0, 0x2u, 80, 50, 43}, {0, 0x1u, 80, 50, 80}, {0, 0x3u, 80, 50, 80}, {1, 0x1u, 80, 50, 43},
                        {1, 0x2u, 80, 50, 80}, {0, 0x2u, 20, 50, 24}, {0, 0x2u, 80, 99, 80}, {0, 0x2u, 80, 10, 25}};
  for (const CASE& c : cases) {
    row->word52 = c.left_handed ? (word52 | 0x80000000u) : (word52 & ~0x80000000u);
    h->anim_state->flag_word1 = (hands & ~0x3u) | c.bits;
    s->rating_cache[64] = c.rating64;
    EXPECT_EQ(Ball_ApplyWeakHand(h, c.rating), c.result) << c.left_handed << " " << c.bits << " " << c.rating;
  }
  row->word52 = word52 & ~0x80000000u;
  s->rating_cache[9] = 80;
  s->rating_cache[64] = 50;
  PLAYER_GAME_STATE* ds = Player_GetActorGameState(d);
  ds->rating_cache[14] = ds->rating_cache[25] = 95;  // off the 0.01 floor
  h->anim_state->flag_word1 = (hands & ~0x3u) | 0x1u;
  const float strong = TeamAI_GetReachInStealChance(h, d, 0, 0);
  h->anim_state->flag_word1 = (hands & ~0x3u) | 0x2u;
  EXPECT_GT(TeamAI_GetReachInStealChance(h, d, 0, 0), strong);
  row->word52 = word52;
  h->anim_state->flag_word1 = hands;
  Player_SetGameFlags(0, 0);
}

// The foul factor: exactly 1.0 for a foul word of 1.0 at any level and
// count; otherwise level x word x count factor, count 5 or more giving 0.
TEST_F(REACH_IN_TEST, TheFoulFactor) {
  TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
  struct CASE {
    float word;
    int32_t level, count;
    float factor;
  };
  const CASE cases[] = {{1.0f, 4, 5, 1.0f}, {1.0f, 0, 0, 1.0f}, {0.5f, 1, 5, 0.0f}, {0.5f, 1, 9, 0.0f},
                        {0.5f, 2, 2, 1.0f}, {0.2f, 0, 0, 0.025f}, {0.4f, 3, 1, 0.6f}};
  for (const CASE& c : cases) {
    k->foul_word = c.word;
    GameMode_SetScaleLevel(0, 0, c.level);
    EXPECT_NEAR(TeamAI_GetReachInFoulFactor(c.count), c.factor, 1e-6f) << c.word << " " << c.level << " " << c.count;
  }
}

// The foul check runs once a contact, after its fresh time, in live play
// and never for a ball-winning table.
TEST_F(REACH_IN_TEST, TheFoulCheckRunsOnceOnlyWhereItMay) {
  h->anim_state->desc = &REACH_IN_HANDLER_STATE;
  struct CASE {
    int32_t steal_table, state, checks;
  };
  const CASE cases[] = {{0, GAME_STATE_LIVE, 1}, {1, GAME_STATE_LIVE, 0}, {0, 8, 0}};
  for (const CASE& c : cases) {
    TeamAI_ClearReachInContact();
    TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
    k->handler = h, k->defender = d, k->end_time = 10.0f, k->handler_release = -1.0f;
    k->fresh_until = 30.0f, k->steal_table = c.steal_table;
    GameType_SetState(c.state);
    g_foul_checks = 0;
    for (int32_t f = 0; f < 3; ++f) TeamAI_UpdateReachIn(h);
    EXPECT_EQ(g_foul_checks, c.checks) << c.steal_table << " " << c.state;
  }
  h->anim_state->desc = &ANIM_STATE_MOVE;
}

// The stick 59 degrees off the motion never breaks out; 60 degrees does
// after 0.25 s, and a stick back on the motion starts the count again.
TEST_F(REACH_IN_TEST, TheAwayTestNeedsSixtyDegreesForAQuarterSecond) {
  h->physics->velocity[0] = 0.0f;
  h->physics->velocity[2] = 100.0f;  // heading 0
  GameTimer_StepRoot(0.05f);
  float away = 0.0f;
  h->controller->stick_angle = Util_DegreesToAngle16(59.0f);
  for (int32_t f = 0; f < 20; ++f) EXPECT_EQ(TeamAI_IsStickAway(h, &away), 0);
  h->controller->stick_angle = Util_DegreesToAngle16(60.0f);
  for (int32_t f = 0; f < 4; ++f) EXPECT_EQ(TeamAI_IsStickAway(h, &away), 0) << f;
  EXPECT_EQ(TeamAI_IsStickAway(h, &away), 1);
  h->controller->stick_angle = 0;
  EXPECT_EQ(TeamAI_IsStickAway(h, &away), 0);
  EXPECT_EQ(away, 0.0f);
}

// A shot asked for before the release time stays latched and is carried
// out on the first frame after it, even once the request was cleared.
TEST_F(REACH_IN_TEST, ALatchedMoveLeavesAfterTheRelease) {
  h->anim_state->desc = &REACH_IN_HANDLER_STATE;
  TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
  k->handler = h, k->defender = d, k->end_time = 10.0f, k->handler_release = 0.5f, k->steal_table = 1;
  h->anim_player->layer_a->time = 0.2f;
  h->controller->requested_move = 3;
  TeamAI_UpdateReachIn(h);
  h->controller->requested_move = 0;
  TeamAI_UpdateReachIn(h);
  EXPECT_EQ(h->anim_state->desc, &REACH_IN_HANDLER_STATE) << "before the release";
  EXPECT_EQ(k->latched_move, 3);
  h->anim_player->layer_a->time = 0.6f;
  TeamAI_UpdateReachIn(h);
  EXPECT_NE(h->anim_state->desc, &REACH_IN_HANDLER_STATE);
  EXPECT_EQ(h->controller->requested_move, 3);
}

// A shot or pass asked for (17, 20..41) leaves the contact for the move
// table's state once no ball-hand event lies ahead: before the release time
// too. A latched move waits for a release time ahead, but without one
// (negative) it is carried out at once. Other moves stay.
TEST_F(REACH_IN_TEST, AShotOrPassRequestLeavesForItsState) {
  struct CASE {
    int32_t move;
    float release, time;
    int32_t leaves;
    const ANIM_STATE_DESC* state;  // null: any but the contact's
  };
  const CASE cases[] = {{20, 0.5f, 0.6f, 1, Anim_GetMoveState(20)}, {41, 0.5f, 0.2f, 1, Anim_GetMoveState(41)},
                        {17, -1.0f, 0.2f, 1, Anim_GetMoveState(17)}, {18, 0.5f, 0.2f, 0, nullptr},
                        {42, 0.5f, 0.2f, 0, nullptr},         {3, 0.5f, 0.2f, 0, nullptr},
                        {3, -1.0f, 0.2f, 1, nullptr}};
  for (const CASE& c : cases) {
    TeamAI_ClearReachInContact();
    h->anim_state->desc = &REACH_IN_HANDLER_STATE;
    h->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
    k->handler = h, k->defender = d, k->end_time = 10.0f, k->handler_release = c.release, k->steal_table = 1;
    h->anim_player->layer_a->time = c.time;
    h->controller->requested_move = c.move;
    TeamAI_UpdateReachIn(h);
    EXPECT_EQ(h->anim_state->desc != &REACH_IN_HANDLER_STATE, c.leaves != 0) << c.move << " " << c.release;
    // The shot state's enter finds no clip here and moves on.
    if (c.state)
      EXPECT_TRUE(h->anim_state->desc == c.state || h->anim_state->prev_desc == c.state) << c.move;
    h->controller->requested_move = 0;
    h->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(h, &ANIM_STATE_MOVE);
  }
}

// After his release the handler holding the ball turns toward a stick
// pushed past 0.45 at 200 degrees a second, and the defender takes the same
// turn until his own release; a handler without the ball does not turn.
TEST_F(REACH_IN_TEST, TheHandlersStickTurnCarriesTheDefender) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GameTimer_StepRoot(1.0f / 60.0f);
  // 150 degrees a second outside state category 0x2a.
  const int32_t step = static_cast<int32_t>(150.0f * 65536.0f / 360.0f / 60.0f);
  for (int32_t holds : {1, 0}) {
    Ball_SetHolder(ball, holds ? h : nullptr);
    TeamAI_ClearReachInContact();
    h->anim_state->desc = &REACH_IN_HANDLER_STATE;
    d->anim_state->desc = &REACH_IN_DEFENDER_STATE;
    TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
    k->handler = h, k->defender = d, k->end_time = 10.0f, k->steal_table = 1;
    k->handler_release = 0.1f, k->defender_release = 0.8f;
    h->anim_player->layer_a->time = 0.5f;
    d->anim_player->layer_a->time = 0.5f;
    Anim_TurnActorTo(h, 0);
    Anim_TurnActorTo(d, 0x8000);
    h->physics->velocity[0] = 0.0f, h->physics->velocity[2] = 100.0f;
    h->controller->stick_magnitude = 0.6f;
    h->controller->stick_angle = Util_DegreesToAngle16(45.0f);
    TeamAI_UpdateReachIn(h);
    Ball_SetHolder(ball, h);  // the defender's update follows a handler holding the ball
    TeamAI_UpdateReachIn(d);
    const int32_t turn = holds ? step : 0;
    EXPECT_NEAR(h->physics->facing, turn, 1) << holds;
    EXPECT_NEAR(static_cast<int16_t>(static_cast<uint16_t>(d->physics->facing - 0x8000)), turn, 1) << holds;
  }
  h->controller->stick_magnitude = 0.0f;
  h->controller->stick_angle = 0;
  Ball_SetHolder(ball, nullptr);
  for (GAME_ACTOR* a : {h, d}) a->anim_state->desc = &ANIM_STATE_MOVE;
}

// While he stays in the contact the handler's locomotion speed follows his
// planar motion (0.004 a cm/s, at most 1), so he leaves it at his pace.
TEST_F(REACH_IN_TEST, TheHandlersSpeedFollowsHisMotion) {
  struct CASE {
    float vx, vz, speed;
  };
  const CASE cases[] = {{60.0f, 80.0f, 0.4f}, {0.0f, 0.0f, 0.0f}, {300.0f, 400.0f, 1.0f}, {-150.0f, 0.0f, 0.6f}};
  for (const CASE& c : cases) {
    TeamAI_ClearReachInContact();
    h->anim_state->desc = &REACH_IN_HANDLER_STATE;
    TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
    k->handler = h, k->defender = d, k->end_time = 10.0f, k->handler_release = 0.5f, k->steal_table = 1;
    h->anim_player->layer_a->time = 0.2f;
    h->controller->requested_move = 0;
    h->anim_state->speed = 0.5f;
    h->physics->velocity[0] = c.vx, h->physics->velocity[2] = c.vz;
    TeamAI_UpdateReachIn(h);
    EXPECT_EQ(h->anim_state->desc, &REACH_IN_HANDLER_STATE);
    EXPECT_NEAR(h->anim_state->speed, c.speed, 1e-5f) << c.vx << " " << c.vz;
  }
  h->physics->velocity[0] = h->physics->velocity[2] = 0.0f;
  h->anim_state->desc = &ANIM_STATE_MOVE;
}

// A defender who took the ball stays in his state: his hand word drops the
// dribble and hand bits 5..9 and bit 31 and marks the dribble again (bit 5,
// the dribble's hand bits 22 and 23 cleared); the other bits and the word
// after it stay.
TEST_F(REACH_IN_TEST, ADefenderWhoTookTheBallDribblesOn) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, d);
  d->anim_state->desc = &REACH_IN_DEFENDER_STATE;
  const uint32_t word1 = d->anim_state->flag_word1, word2 = d->anim_state->flag_word2;
  d->anim_state->flag_word1 = 0x800003e3u | (1u << 12) | (1u << 22);
  d->anim_state->flag_word2 = 0x5u;
  TeamAI_UpdateReachIn(d);
  EXPECT_EQ(d->anim_state->desc, &REACH_IN_DEFENDER_STATE);
  EXPECT_EQ(d->anim_state->flag_word1, 0x3u | (1u << 5) | (1u << 12));
  EXPECT_EQ(d->anim_state->flag_word2, 0x5u);
  d->anim_state->flag_word1 = word1, d->anim_state->flag_word2 = word2;
  d->anim_state->desc = &ANIM_STATE_MOVE;
  Ball_SetHolder(ball, nullptr);
}

// Two-channel tables in the window (their entries name no clip, so the
// channels stand still): channel 0 at the origin facing 0 and channel 1 at
// (0, z) facing back (0x8000). The handler stands at the origin facing +z.
struct CHANNELS {
  ANIM_MULTI_CLIP header;
  ANIM_MULTI_ACTOR_ENTRY entries[2];
};

class REACH_IN_START_TEST : public REACH_IN_TEST {
 protected:
  void SetUp() override {
    REACH_IN_TEST::SetUp();
    pages_ = Window_AllocPages(4096, 1);
    ASSERT_NE(pages_, nullptr);
    std::memset(pages_, 0, 4096);
    channels_ = static_cast<CHANNELS*>(pages_);
    for (int32_t i = 0; i < 4; ++i) {
      Table(i, 60.0f + 10.0f * i, 0.0f);
      rows_[i] = REACH_IN_ROW{};
      rows_[i].key = 7;
      rows_[i].animation.name_hash = 0x1234u + i;
      rows_[i].animation.animation = reinterpret_cast<ANIM_CLIP*>(&channels_[i]);
      rows_[i].rate = 1.0f;
    }
    Place(h, 0.0f, 0.0f);
    h->physics->facing = 0;
    // The fixture's players have no collision bodies; the contact set-up
    // links these.
    saved_bodies_[0] = h->body, saved_bodies_[1] = d->body;
    h->body = &bodies_[0], d->body = &bodies_[1];
    Util_GetGameRandomGenerator().Seed(136);
  }
  void TearDown() override {
    for (GAME_ACTOR* a : {h, d}) a->anim_state->desc = &ANIM_STATE_MOVE;
    h->body = saved_bodies_[0], d->body = saved_bodies_[1];
    Window_FreePages(pages_, 4096);
    REACH_IN_TEST::TearDown();
  }
  void Table(int32_t i, float z, float x) {
    uint32_t w;
    std::memcpy(&w, &z, sizeof w);
    channels_[i].header.actor_count = 2;
    channels_[i].entries[1].words[1] = w;
    std::memcpy(&w, &x, sizeof w);
    channels_[i].entries[1].words[0] = w;
    channels_[i].entries[1].words[2] = 0x8000u;
  }
  // The defender at (x, z) facing the heading; the start with n rows.
  int32_t Start(float x, float z, int32_t facing, int32_t n) {
    TeamAI_ClearReachInContact();
    for (GAME_ACTOR* a : {h, d}) a->anim_state->desc = &ANIM_STATE_MOVE;
    Place(d, x, z);
    d->physics->facing = facing;
    return TeamAI_StartReachInAnimation(h, d, rows_, n, 0, 0, 7, 60, h->physics->facing, h->physics->position, 0, 0);
  }
  void* pages_ = nullptr;
  CHANNELS* channels_ = nullptr;
  REACH_IN_ROW rows_[4] = {};
  COLLISION_BODY bodies_[2] = {};
  COLLISION_BODY* saved_bodies_[2] = {};
};

// A defender turned 100 degrees from his channel's heading never starts,
// however close; at 90 degrees he does, and both actors enter their states
// bound to each other. Each start counts in the defender's decay record:
// the first stamped now, a later one 3 s on.
TEST_F(REACH_IN_START_TEST, ADefenderTurnedAwayNeverStarts) {
  const int32_t back = 0x8000;
  d->anim_state->decay.counter = 0;
  d->anim_state->decay.counter_stamp = 0.0f;
  EXPECT_EQ(Start(0.0f, 70.0f, back + Util_DegreesToAngle16(100.0f), 1), 0);
  EXPECT_EQ(Start(0.0f, 70.0f, back - Util_DegreesToAngle16(100.0f), 1), 0);
  EXPECT_EQ(Start(0.0f, 70.0f, back + Util_DegreesToAngle16(90.0f), 1), 1);
  EXPECT_EQ(h->anim_state->desc, &REACH_IN_HANDLER_STATE);
  EXPECT_EQ(d->anim_state->desc, &REACH_IN_DEFENDER_STATE);
  EXPECT_EQ(h->body->linked_actor, d);
  EXPECT_EQ(d->body->linked_actor, h);
  EXPECT_EQ(d->body->priority, 2000);
  EXPECT_FLOAT_EQ(d->physics->position[2], 60.0f) << "placed at his channel's start";
  EXPECT_EQ(d->anim_state->decay.counter, 1);
  EXPECT_FLOAT_EQ(d->anim_state->decay.counter_stamp, 30.0f);
  // Beyond the reach limit (103.63 at level 60 facing square) nothing starts.
  EXPECT_EQ(Start(0.0f, 163.0f, back, 1), 1);
  EXPECT_EQ(d->anim_state->decay.counter, 2);
  EXPECT_FLOAT_EQ(d->anim_state->decay.counter_stamp, 33.0f);
  EXPECT_EQ(Start(0.0f, 165.0f, back, 1), 0);
  EXPECT_EQ(d->anim_state->decay.counter, 2) << "a refused start counts nothing";
  d->anim_state->decay.counter = 0;
}

// Rows whose starts lie within 15.24 cm of each other tie and are chosen
// half each; a row more than 15.24 cm nearer wins outright.
TEST_F(REACH_IN_START_TEST, TiesWithinTheBandAreChosenHalfEach) {
  int32_t first = 0;
  constexpr int32_t kTries = 2000;
  for (int32_t i = 0; i < kTries; ++i) {
    ASSERT_EQ(Start(0.0f, 65.0f, 0x8000, 2), 1);  // 5 and 5 cm off
    first += TeamAI_GetReachInContact()->animation == &rows_[0].animation ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<float>(first) / kTries, 0.5f, 0.04f);
  Table(1, 90.0f, 0.0f);  // 5 against 25 cm
  for (int32_t i = 0; i < 50; ++i) {
    ASSERT_EQ(Start(0.0f, 65.0f, 0x8000, 2), 1);
    ASSERT_EQ(TeamAI_GetReachInContact()->animation, &rows_[0].animation);
  }
}

// Until his release the defender is kept on his channel's place against
// the handler: each frame the pair alignment records how far off he stands
// and the correction closes that share of it the frame is of the window
// left (0.2 s from the start), all of it on the window's last frame; past
// the window an error is recorded but no longer corrected.
TEST_F(REACH_IN_START_TEST, TheDefenderIsKeptOnHisChannel) {
  GameTimer_StepRoot(1.0f / 60.0f);
  ASSERT_EQ(Start(0.0f, 65.0f, 0x8000, 1), 1);
  TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
  EXPECT_NEAR(k->alignment.elapsed, 1.0f / 60.0f, 1e-6f) << "the start's step";
  EXPECT_FLOAT_EQ(k->alignment.error[2], 0.0f);
  k->defender_release = -1.0f;
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, h);
  Actor_MoveBy(d, 12.0f, -6.0f);
  TeamAI_UpdateReachIn(d);
  EXPECT_NEAR(k->alignment.error[0], -12.0f * 0.9f, 1e-3f) << "a tenth closed: 1/60 of the 1/6 s left";
  EXPECT_NEAR(d->physics->position[0], 12.0f * 0.9f, 1e-3f);
  EXPECT_NEAR(d->physics->position[2], 60.0f - 6.0f * 0.9f, 1e-3f);
  while (k->alignment.elapsed < k->alignment.window) TeamAI_UpdateReachIn(d);
  EXPECT_NEAR(d->physics->position[0], 0.0f, 1e-3f);
  EXPECT_NEAR(d->physics->position[2], 60.0f, 1e-3f);
  Actor_MoveBy(d, 12.0f, 0.0f);
  TeamAI_UpdateReachIn(d);
  EXPECT_NEAR(k->alignment.error[0], -12.0f, 1e-3f);
  EXPECT_NEAR(d->physics->position[0], 12.0f, 1e-3f) << "past the window";
  Ball_SetHolder(ball, nullptr);
}

int32_t g_bound = 0;
// The animation layer's pair starts, as the game start hands them down:
// the lane pair's (first actor, animation, turn from his facing) and the
// contact pair's (its record's turn) place the second actor on channel 1
// and bind the pair when a multi-actor layer is installed.
TEST_F(REACH_IN_START_TEST, ThePairStartsOfTheAnimationLayer) {
  const ANIM_DEFENDER_REACH_SERVICES reach = Anim_GetDefenderReachServices();
  const ANIM_LANE_PAIR_SERVICES lane = Anim_GetLanePairServices();
  TeamAI_InstallReachServices();
  g_bound = 0;
  MultiAnim_SetPairBindService([](GAME_ACTOR*, GAME_ACTOR*, const ANIM_MULTI_CLIP*) { return ++g_bound; });
  ANIM_MULTI_CLIP* m = &channels_[0].header;  // channel 1 60 cm ahead
  Place(d, 300.0f, 300.0f);
  Anim_GetLanePairServices().TeamAI_StartPairAnimation(h, d, m, 0x4000, 0.0f, 1.0f);
  EXPECT_EQ(h->physics->facing, 0x4000);
  EXPECT_NEAR(d->physics->position[0], 60.0f, 1e-3f) << "a quarter turn puts him at +x";
  EXPECT_NEAR(d->physics->position[2], 0.0f, 1e-3f);
  CONTACT_PAIR_RECORD pair{};
  pair.first = h, pair.second = d, pair.animation = m;
  pair.choice.turn = -0x4000;  // from his quarter turn back to 0
  Anim_GetDefenderReachServices().TeamAI_StartPairAnimation(&pair);
  EXPECT_NEAR(d->physics->position[0], 0.0f, 1e-3f);
  EXPECT_NEAR(d->physics->position[2], 60.0f, 1e-3f);
  EXPECT_EQ(g_bound, 2);
  EXPECT_EQ(h->physics->facing, 0);
  MultiAnim_SetPairBindService(nullptr);
  TeamAI_StartPairAnimation(h, d, m, 0x8000, 0.0f, 1.0f);
  EXPECT_NEAR(d->physics->position[2], -60.0f, 1e-3f) << "unbound: the pair still plays";
  EXPECT_EQ(g_bound, 2);
  Anim_SetDefenderReachServices(&reach);
  Anim_SetLanePairServices(&lane);
}

// A row whose channel-1 start (and so its end: the channels stand still)
// lies at |x| >= 762 is never chosen.
TEST_F(REACH_IN_START_TEST, ARowEndingOutOfBoundsIsNeverChosen) {
  h->physics->facing = 0x4000;  // facing +x: channel 1 starts 60 cm along +x
  Place(h, 703.0f, 0.0f);
  EXPECT_EQ(Start(770.0f, 0.0f, 0xC000, 1), 0) << "channel 1 at x = 763";
  Place(h, 701.0f, 0.0f);
  EXPECT_EQ(Start(768.0f, 0.0f, 0xC000, 1), 1) << "channel 1 at x = 761";
}

// With the default clip set loaded the first rows resolve to its reach-in
// pairs, and a defender standing 90 cm ahead of the handler facing him
// starts the jab: both play their channels and the contact ends with the
// clip.
class DEFAULT_REACH_IN_TEST : public REACH_IN_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(DEFAULT_REACH_IN_TEST, TheDefaultSetsPairStartsInAMatch) {
  // Six approaches in every table but the two short ones (4 and 5 rows).
  EXPECT_EQ(TeamAI_ResolveReachInTables(), 15 * 6 + 4 + 5) << "the first rows of every table";
  REACH_IN_ROW* row = TeamAI_GetReachInTable(0);
  ASSERT_EQ(row->animation.name_hash, ANIM_GROUP_REACH_IN);
  Place(h, 0.0f, 300.0f);
  h->physics->facing = 0;
  Place(d, 0.0f, 390.0f);
  d->physics->facing = 0x8000;
  EXPECT_EQ(TeamAI_StartReachInAnimation(h, d, row, REACH_IN_TABLE_ROWS[0], 0, 0, 0, 60, 0, h->physics->position, 0, 0),
            1);
  EXPECT_EQ(h->anim_state->desc, &REACH_IN_HANDLER_STATE);
  EXPECT_EQ(d->anim_state->desc, &REACH_IN_DEFENDER_STATE);
  EXPECT_NEAR(TeamAI_GetReachInContact()->end_time, 0.9f, 0.05f);
  EXPECT_FLOAT_EQ(TeamAI_GetReachInContact()->handler_release, 0.5f);
  for (GAME_ACTOR* a : {h, d}) {
    a->anim_state->desc = &ANIM_STATE_MOVE;
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  }
}

// Outside live play the handler's finish drops the ball he holds (a loose
// ball, he its last holder) and, without a follow-up pair, leaves for his
// requested move; in live play he keeps it.
TEST_F(REACH_IN_TEST, TheFinishDropsADeadBall) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (int32_t state : {GAME_STATE_LIVE, 8}) {
    Ball_SetHolder(ball, h);
    GameType_SetState(state);
    h->anim_state->desc = &REACH_IN_HANDLER_STATE;
    TeamAI_FinishReachInHandler(h, nullptr);
    EXPECT_EQ(ball->holder == h, state == GAME_STATE_LIVE) << state;
    EXPECT_NE(h->anim_state->desc, &REACH_IN_HANDLER_STATE) << state;
  }
  EXPECT_EQ(ball->state, 7);
  EXPECT_EQ(ball->last_holder, h);
  Ball_SetHolder(ball, nullptr);
}

// Every situation and branch the animation layer's steal attempt offers
// names the one reach-in table of its row count, and every table is named.
TEST(REACH_IN_TABLE_MAP, EachOfferedTableHasItsRowCount) {
  int32_t named[REACH_IN_TABLE_COUNT] = {};
  for (int32_t branch = 0; branch < REACH_BRANCHES; ++branch)
    for (int32_t situation = 0; situation < REACH_SITUATIONS; ++situation) {
      const ANIM_REACH_TABLE t = Anim_GetReachTable(situation, branch);
      const int32_t n = TeamAI_GetReachInTableIndex(situation, branch);
      if (t.rows == 0) {
        EXPECT_EQ(n, -1) << situation << " " << branch;
        continue;
      }
      ASSERT_GE(n, 0) << situation << " " << branch;
      EXPECT_EQ(REACH_IN_TABLE_ROWS[n], t.rows) << situation << " " << branch;
      ++named[n];
    }
  for (int32_t n = 0; n < REACH_IN_TABLE_COUNT; ++n) EXPECT_GT(named[n], 0) << n;
  EXPECT_EQ(TeamAI_GetReachInTableIndex(REACH_SITUATIONS, 0), -1);
}

// A default match: the game start hands the animation layer the team AI's
// reach chance and chooser, so a defender's steal attempt on a fast handler
// runs the reach-in code. A won roll offers the main table (nothing in the
// default set: no start), a lost one the fallback table whose first row is
// the default pair; the contact then plays out over the match's frames.
class REACH_IN_IN_A_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  // The holder h with the ball 300 cm out on his side, running at his basket
  // at `speed`, the defender d 90 cm ahead facing him; both free to start.
  static void FaceOff(GAME_ACTOR* h, GAME_ACTOR* d, float speed) {
    const float dir = static_cast<float>(Player_GetAttackDirection(h));
    for (GAME_ACTOR* a : {h, d}) {
      a->anim_state->desc = &ANIM_STATE_MOVE;
      a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    }
    Ball_SetHolder(Ball_GetCurrentBall(), h);
    Place(h, 0.0f, 300.0f * dir);
    Place(d, 0.0f, 390.0f * dir);
    h->physics->facing = dir > 0.0f ? 0 : 0x8000;
    d->physics->facing = dir > 0.0f ? 0x8000 : 0;
    h->physics->velocity[0] = 0.0f;
    h->physics->velocity[2] = speed * dir;
  }
  // Faces them off (as FaceOff) and tries the defender's reach-in, up to 20
  // times, the handler held in place; 1 once one started.
  static int32_t StartReachIn(GAME_ACTOR* h, GAME_ACTOR* d, float speed) {
    for (int32_t tries = 0; tries < 20; ++tries) {
      FaceOff(h, d, speed);
      Behavior_PushWaitParamTime(h, 10.0f);
      if (Anim_TryReachForBall(d)) return 1;
    }
    return 0;
  }
  // Live play from a fixed draw with no steal posted: the home handler of
  // slot 1 and his away marker, the steal the marker's to take.
  static void StartMarkedPair(GAME_ACTOR** h, GAME_ACTOR** d) {
    Util_GetGameRandomGenerator().Seed(84);
    Player_StartGame(1);
    GameTimer_SetRootSeconds(10.0f);
    GameType_SetState(GAME_STATE_LIVE);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    Rules_StartGameClock();
    TeamAI_ResetSteals();
    *h = Slot(Home(), 1);
    *d = Slot(Away(), 1);
    if (*h && *d) (*d)->assignment = *h;
  }
  // The steal's odds as a case sets them: the handler's handling (his weak
  // hand no change), the defender's hands and the handler's protection.
  static void SetStealOdds(GAME_ACTOR* h, GAME_ACTOR* d, int32_t handling, int32_t hands, float protection) {
    PLAYER_GAME_STATE* hs = Player_GetActorGameState(h);
    PLAYER_GAME_STATE* ds = Player_GetActorGameState(d);
    hs->rating_cache[9] = handling;
    hs->rating_cache[64] = 99;
    ds->rating_cache[14] = ds->rating_cache[25] = hands;
    TEAMAI_REACH_IN_WORDS* w = TeamAI_GetReachInWords(h);
    w->protection = protection;
    w->protection_until = protection > 0.0f ? 1000.0f : 0.0f;
  }
  // After the contact: a won steal leaves the ball, the steal and the
  // handler's turnover with the defender's; a lost one leaves all with the
  // handler.
  static void ExpectStealOutcome(GAME_ACTOR* h, GAME_ACTOR* d, bool wins) {
    BoxScoreBlock* stole = Rules_GetPlayerGameRecord(d);
    BoxScoreBlock* lost = Rules_GetPlayerGameRecord(h);
    ASSERT_TRUE(stole && lost);
    EXPECT_EQ(Ball_GetCurrentBall()->holder, wins ? d : h);
    EXPECT_EQ(TeamAI_GetStealCount(), wins ? 1 : 0);
    if (wins) EXPECT_EQ(TeamAI_GetLastStealer(), d);
    EXPECT_EQ(stole->period_groups[0][BOX_GROUP_STEALS], wins ? 1 : 0);
    EXPECT_EQ(lost->period_groups[0][BOX_GROUP_TURNOVERS], wins ? 1 : 0);
  }
  // Clears the contact and its words for the next case.
  static void EndContact(GAME_ACTOR* h) {
    *TeamAI_GetReachInWords(h) = TEAMAI_REACH_IN_WORDS{};
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    TeamAI_ClearReachInContact();
    TeamAI_ResetReachInWords();
    TeamAI_ResetSteals();
  }
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(REACH_IN_IN_A_MATCH, ADefendersStealAttemptStartsTheDefaultPair) {
  Util_GetGameRandomGenerator().Seed(84);
  Player_StartGame(1);
  GameType_SetState(GAME_STATE_LIVE);
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* d = Slot(Away(), 1);
  ASSERT_TRUE(h && d);
  ASSERT_GE(RosterRecord_GetCompositeRating(Player_GetMatchPlayerOf(h)), 60) << "the fallback, not the wide table";
  GAME_BALL* ball = Ball_GetCurrentBall();
  int32_t started = 0, tries = 0;
  for (; tries < 20 && !started; ++tries) {
    FaceOff(h, d, 250.0f);
    Behavior_PushWaitParamTime(h, 10.0f);     // his own decisions stay out of the pair
    started = Anim_TryReachForBall(d);
  }
  ASSERT_EQ(started, 1) << "within 20 tries";
  const TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
  EXPECT_EQ(k->animation, &TeamAI_GetReachInTable(0)[0].animation) << "the fast handler's fallback table";
  EXPECT_EQ(k->steal_table, 0);
  EXPECT_EQ(k->handler, h);
  EXPECT_EQ(h->anim_state->desc, &REACH_IN_HANDLER_STATE);
  EXPECT_EQ(d->anim_state->desc, &REACH_IN_DEFENDER_STATE);
  // Bumped 10 cm off his channel's place at the start, the defender is back
  // on it by the end of the alignment window and stays there while both
  // play the pair.
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_GT(k->alignment.elapsed, 0.0f);
  Actor_MoveBy(d, 10.0f, 0.0f);
  int32_t frames = 1, aligned = 0;
  float worst = 0.0f;
  for (; frames < 120 && (TeamAI_IsInReachIn(h) || TeamAI_IsInReachIn(d)); ++frames) {
    Player_StepGameFrame(1.0f / 60.0f);
    if (h->anim_state->desc != &REACH_IN_HANDLER_STATE || d->anim_state->desc != &REACH_IN_DEFENDER_STATE ||
        k->alignment.elapsed <= k->alignment.window)
      continue;
    float wanted[4];
    ASSERT_EQ(Actor_GetPairPlace(Anim_GetRefMultiAnimation(k->animation), h->physics->position, h->physics->facing,
                                 h->scale, k->alignment.start, h->anim_player->layer_a->time, wanted, nullptr),
              1);
    worst = std::fmax(worst, std::hypot(wanted[0] - d->physics->position[0], wanted[2] - d->physics->position[2]));
    ++aligned;
  }
  EXPECT_GT(aligned, 10);
  EXPECT_LT(worst, 3.0f) << "cm off his place";
  EXPECT_LT(frames, 120) << "both left the contact";
  EXPECT_GT(frames, 20) << "the pair played for a while first";
  Ball_SetHolder(ball, nullptr);
  TeamAI_ClearReachInContact();
  TeamAI_ResetReachInWords();
}

// A reach-in the defence posts (request 12) is the defender's reach: taken
// while its holder keeps the ball, refused for a ball he no longer has.
// The pair that cannot win the ball runs the reach call for its defender
// once, and a call that comes up is the reach foul on him.
TEST_F(REACH_IN_IN_A_MATCH, APostedReachInIsTheDefendersReachAndItsCheckMakesTheReachCall) {
  static GAME_ACTOR* rolled_for = nullptr;
  static GAME_ACTOR* fouled[2] = {};
  rolled_for = fouled[0] = fouled[1] = nullptr;
  ANIM_CONTACT_CALL_SERVICES calls{};
  calls.Rules_GetSlider35Term = [](const GAME_ACTOR*) { return 1.0f; };
  calls.Rules_RollCall = [](GAME_ACTOR* actor, int32_t kind, float) {
    rolled_for = kind == 3 ? actor : nullptr;
    return 1;
  };
  calls.Ball_CallReachFoul = [](GAME_ACTOR* holder, GAME_ACTOR* defender) {
    fouled[0] = holder;
    fouled[1] = defender;
  };
  Anim_SetContactCallServices(&calls);
  TEAMAI_REACH_IN_SERVICES reach{};
  reach.Rules_CheckReachInFoul = &Anim_RollReachCall;
  TeamAI_SetReachInServices(&reach);

  Util_GetGameRandomGenerator().Seed(84);
  Player_StartGame(1);
  GameType_SetState(GAME_STATE_LIVE);
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* d = Slot(Away(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  int32_t started = 0, tries = 0;
  for (; tries < 20 && !started; ++tries) {
    FaceOff(h, d, 250.0f);
    Behavior_PushWaitParamTime(h, 10.0f);
    Actor_BeginReactionFrame();
    // A reach at someone else than the holder is no reach.
    ASSERT_EQ(Actor_PostRequest(d, ACTOR_REQUEST_REACH_IN, Slot(Home(), 2), nullptr, 6), 1);
    EXPECT_EQ(MultiAnim_TakeReachInRequests(), 0);
    Actor_BeginReactionFrame();
    ASSERT_EQ(Actor_PostRequest(d, ACTOR_REQUEST_REACH_IN, h, nullptr, 6), 1);
    started = MultiAnim_TakeReachInRequests();
    Actor_BeginReactionFrame();
  }
  ASSERT_EQ(started, 1) << "within 20 tries";
  // The frame's reset takes what is pending, then frees the pool.
  ASSERT_EQ(Actor_PostRequest(Slot(Away(), 2), ACTOR_REQUEST_REACH_IN, Slot(Home(), 3), nullptr, 6), 1);
  MultiAnim_ResetReactionPool();
  EXPECT_EQ(Actor_FindRequest(Slot(Away(), 2), ACTOR_REQUEST_REACH_IN), nullptr);
  EXPECT_EQ(d->anim_state->desc, &REACH_IN_DEFENDER_STATE);
  ASSERT_EQ(TeamAI_GetReachInContact()->steal_table, 0);
  for (int32_t f = 0; f < 120 && !rolled_for; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(rolled_for, d) << "the reach call is the defender's";
  EXPECT_EQ(fouled[0], h);
  EXPECT_EQ(fouled[1], d);
  Anim_SetContactCallServices(nullptr);
  TeamAI_SetReachInServices(nullptr);
  Ball_SetHolder(ball, nullptr);
  TeamAI_ClearReachInContact();
  TeamAI_ResetReachInWords();
}

// A handler whose match row is missing rates as none: the reach's fallback
// takes the wide tables (which name no pair) instead of reading the row.
TEST_F(REACH_IN_IN_A_MATCH, AHandlerWithoutHisRowFallsBackToTheWideTables) {
  Util_GetGameRandomGenerator().Seed(84);
  Player_StartGame(1);
  GameType_SetState(GAME_STATE_LIVE);
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* d = Slot(Away(), 1);
  PLAYER_ACTOR* hp = Actor_AsPlayer(h);
  ASSERT_NE(hp, nullptr);
  PLAYERDATA* row = hp->player;
  GAME_BALL* ball = Ball_GetCurrentBall();
  int32_t started = 0;
  for (int32_t tries = 0; tries < 20; ++tries) {
    FaceOff(h, d, 250.0f);
    hp->player = nullptr;
    started = Anim_TryReachForBall(d);
    hp->player = row;
    if (started) break;
  }
  ASSERT_EQ(started, 1) << "within 20 tries";
  EXPECT_EQ(TeamAI_GetReachInContact()->animation, &TeamAI_GetReachInTable(1)[0].animation)
      << "the fast handler's wide table, not his fallback one";
  for (GAME_ACTOR* a : {h, d}) {
    a->anim_state->desc = &ANIM_STATE_MOVE;
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  }
  Ball_SetHolder(ball, nullptr);
  TeamAI_ClearReachInContact();
  TeamAI_ResetReachInWords();
}

// A reach-in plays one of the default set's pairs whatever the handler's
// situation: every table that does not win the ball names the jab in its
// first row, and every table that wins it the pair whose hand takes the
// ball. A slow handler facing his basket gets his plain table's jab.
TEST_F(REACH_IN_IN_A_MATCH, EveryTableNamesTheDefaultPairOfItsOutcome) {
  Util_GetGameRandomGenerator().Seed(84);
  Player_StartGame(1);
  GameType_SetState(GAME_STATE_LIVE);
  for (int32_t branch = 0; branch < REACH_BRANCHES; ++branch)
    for (int32_t situation = 0; situation < REACH_SITUATIONS; ++situation) {
      const int32_t n = TeamAI_GetReachInTableIndex(situation, branch);
      if (n < 0) continue;
      // Ahead, both sides ahead, both sides behind, behind; a short table
      // keeps whole pairs of sides and then the one from behind.
      const bool steal = branch == REACH_BRANCH_MAIN;
      const uint32_t all[6] = {steal ? ANIM_GROUP_REACH_IN_STEAL : ANIM_GROUP_REACH_IN,
                               steal ? ANIM_GROUP_REACH_IN_STEAL_FRONT_A : ANIM_GROUP_REACH_IN_FRONT_A,
                               steal ? ANIM_GROUP_REACH_IN_STEAL_FRONT_B : ANIM_GROUP_REACH_IN_FRONT_B,
                               steal ? ANIM_GROUP_REACH_IN_STEAL_BACK_A : ANIM_GROUP_REACH_IN_BACK_A,
                               steal ? ANIM_GROUP_REACH_IN_STEAL_BACK_B : ANIM_GROUP_REACH_IN_BACK_B,
                               steal ? ANIM_GROUP_REACH_IN_STEAL_BEHIND : ANIM_GROUP_REACH_IN_BEHIND};
      const int32_t rows = REACH_IN_TABLE_ROWS[n];
      std::vector<uint32_t> wanted(all, all + 6);
      if (rows == 5) wanted.assign(all, all + 5);
      if (rows == 4) wanted = {all[0], all[1], all[2], all[5]};
      for (int32_t i = 0; i < rows; ++i) {
        ANIM_REF* ref = &TeamAI_GetReachInTable(n)[i].animation;
        SCOPED_TRACE(testing::Message() << "table " << n << " row " << i);
        if (i < static_cast<int32_t>(wanted.size())) {
          EXPECT_NE(Anim_GetRefMultiAnimation(ref), nullptr);
          EXPECT_EQ(ref->name_hash, wanted[i]);
        } else {
          EXPECT_EQ(ref->name_hash, 0u);
        }
      }
    }
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* d = Slot(Away(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_EQ(StartReachIn(h, d, 0.0f), 1) << "within 20 tries";
  const TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
  const int32_t plain = TeamAI_GetReachInTableIndex(REACH_SITUATION_PLAIN, REACH_BRANCH_FALLBACK);
  EXPECT_EQ(k->animation, &TeamAI_GetReachInTable(plain)[0].animation) << "the plain handler's fallback table";
  EXPECT_EQ(k->steal_table, 0);
  EXPECT_EQ(d->anim_state->desc, &REACH_IN_DEFENDER_STATE);
  for (GAME_ACTOR* a : {h, d}) {
    a->anim_state->desc = &ANIM_STATE_MOVE;
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  }
  Ball_SetHolder(ball, nullptr);
  TeamAI_ClearReachInContact();
  TeamAI_ResetReachInWords();
}

// The steal chance decides the outcome in play: with it certain (a handler
// who handles the ball badly, a quick-handed defender and the handler's
// protection multiplier doubling the chance) the reach-in takes a
// ball-winning table, the defender's hand takes the ball at its event 21
// and the steal is his, the handler's the turnover; with it at its floor
// the reach-in takes the jab and the handler keeps the ball.
TEST_F(REACH_IN_IN_A_MATCH, TheStealChanceDecidesWhetherTheReachInTakesTheBall) {
  const struct {
    int32_t handling, hands;
    float protection, chance;
    bool wins;
  } cases[] = {{25, 99, 1.0f, 1.0f, true}, {99, 25, 0.0f, 0.01f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wins ? "wins" : "does not win");
    GAME_ACTOR *h = nullptr, *d = nullptr;
    StartMarkedPair(&h, &d);
    ASSERT_TRUE(h && d);
    SetStealOdds(h, d, c.handling, c.hands, c.protection);
    ASSERT_FLOAT_EQ(TeamAI_GetReachInStealChance(h, d, 0, 0), c.chance);
    GAME_BALL* ball = Ball_GetCurrentBall();
    ASSERT_EQ(StartReachIn(h, d, 250.0f), 1) << "within 20 tries";
    const TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
    EXPECT_EQ(k->steal_table, c.wins ? 1 : 0);
    const int32_t table = TeamAI_GetReachInTableIndex(REACH_SITUATION_FAST, c.wins ? REACH_BRANCH_MAIN : REACH_BRANCH_FALLBACK);
    EXPECT_EQ(k->animation, &TeamAI_GetReachInTable(table)[0].animation);
    // The frame the ball is his: how far his hand B is from the hand the
    // handler carries it in.
    int32_t taken_at = -1, frames = 0;
    float hands = 0.0f;
    for (; frames < 120 && (TeamAI_IsInReachIn(h) || TeamAI_IsInReachIn(d)); ++frames) {
      const float* a = h->pose[ANIM_JOINT_HAND_A].m[3];
      const float* b = d->pose[ANIM_JOINT_HAND_B].m[3];
      const float apart = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                    (a[2] - b[2]) * (a[2] - b[2]));
      Player_StepGameFrame(1.0f / 60.0f);
      if (taken_at < 0 && ball->holder == d) taken_at = frames, hands = apart;
    }
    EXPECT_LT(frames, 120) << "both left the contact";
    ExpectStealOutcome(h, d, c.wins);
    if (c.wins) {
      EXPECT_NEAR(taken_at, 20, 2) << "at the hand's event, 0.35 s in";
      EXPECT_LT(hands, 10.0f) << "cm between his hand and the handler's";
    } else {
      EXPECT_EQ(taken_at, -1);
    }
    EndContact(h);
  }
}

// A defender's reach-ins count in his decay record: a started pair counts
// one, kept while he plays it (stamped 3 s ahead each frame) and lapsing 3 s
// past the last stamp. While it
// is at least 1 the steal attempt may offer his repeat table first (the
// slider term on); at 3 it always does and the ball-winning table is
// refused, however certain the steal.
TEST_F(REACH_IN_IN_A_MATCH, ADefendersReachInsCountTowardHisRepeatReach) {
  ANIM_DEFENDER_REACH_SERVICES saved = Anim_GetDefenderReachServices();
  GAME_ACTOR *h = nullptr, *d = nullptr;
  StartMarkedPair(&h, &d);
  ASSERT_TRUE(h && d);
  ANIM_DEFENDER_REACH_SERVICES sv = Anim_GetDefenderReachServices();
  sv.Rules_GetSlider35Term = [](const GAME_ACTOR*) { return 1.0f; };
  Anim_SetDefenderReachServices(&sv);
  auto& decay = d->anim_state->decay;
  decay.counter = 0;
  SetStealOdds(h, d, 99, 25, 0.0f);  // at its floor: the jab
  ASSERT_EQ(StartReachIn(h, d, 250.0f), 1) << "within 20 tries";
  EXPECT_EQ(decay.counter, 1);
  int32_t frames = 0;
  for (; frames < 120 && (TeamAI_IsInReachIn(h) || TeamAI_IsInReachIn(d)); ++frames)
    Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_LT(frames, 120) << "both left the contact";
  EXPECT_EQ(decay.counter, 1) << "kept through the pair";
  const float left = GameTimer_GetRootSeconds();
  for (int32_t f = 0; f < 600 && decay.counter > 0; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(decay.counter, 0);
  EXPECT_NEAR(GameTimer_GetRootSeconds() - left, 6.0f, 0.1f) << "s after the pair";
  EndContact(h);

  // Three reach-ins fresh: the repeat table, not the ball-winning one.
  const struct {
    int32_t counter;
    int32_t branch;
  } cases[] = {{3, REACH_BRANCH_REPEAT}, {0, REACH_BRANCH_MAIN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    StartMarkedPair(&h, &d);
    SetStealOdds(h, d, 25, 99, 1.0f);
    ASSERT_FLOAT_EQ(TeamAI_GetReachInStealChance(h, d, 0, 0), 1.0f);
    int32_t started = 0;
    for (int32_t tries = 0; tries < 20 && !started; ++tries) {
      FaceOff(h, d, 250.0f);
      d->anim_state->decay.counter = c.counter;
      d->anim_state->decay.counter_stamp = GameTimer_GetRootSeconds() + 3.0f;
      started = Anim_TryReachForBall(d);
    }
    ASSERT_EQ(started, 1) << "within 20 tries";
    const TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
    const int32_t table = TeamAI_GetReachInTableIndex(REACH_SITUATION_FAST, c.branch);
    EXPECT_EQ(k->animation, &TeamAI_GetReachInTable(table)[0].animation);
    EXPECT_EQ(k->steal_table, c.branch == REACH_BRANCH_MAIN ? 1 : 0);
    EXPECT_EQ(d->anim_state->decay.counter, c.counter + 1);
    for (GAME_ACTOR* a : {h, d}) {
      a->anim_state->desc = &ANIM_STATE_MOVE;
      a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    }
    d->anim_state->decay.counter = 0;
    EndContact(h);
  }
  Anim_SetDefenderReachServices(&saved);
}

// A marker who reaches in from any side wins the ball when the steal is
// certain: the ball-winning table has a pair for his approach (60 and 120
// degrees off the handler's heading to either side, or from behind), his
// channel takes him to its place, and the ball, the steal and the turnover
// follow as from ahead.
TEST_F(REACH_IN_IN_A_MATCH, AMarkerReachingInFromTheSideOrBehindTakesTheBall) {
  const struct {
    float degrees;  // off the handler's heading, towards his +x
    uint32_t pair;
  } cases[] = {{60.0f, ANIM_GROUP_REACH_IN_STEAL_FRONT_A},
               {-60.0f, ANIM_GROUP_REACH_IN_STEAL_FRONT_B},
               {120.0f, ANIM_GROUP_REACH_IN_STEAL_BACK_A},
               {-120.0f, ANIM_GROUP_REACH_IN_STEAL_BACK_B},
               {180.0f, ANIM_GROUP_REACH_IN_STEAL_BEHIND}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    GAME_ACTOR *h = nullptr, *d = nullptr;
    StartMarkedPair(&h, &d);
    ASSERT_TRUE(h && d);
    SetStealOdds(h, d, 25, 99, 1.0f);
    ASSERT_FLOAT_EQ(TeamAI_GetReachInStealChance(h, d, 0, 0), 1.0f);
    int32_t started = 0;
    for (int32_t tries = 0; tries < 20 && !started; ++tries) {
      // The handler walks at his basket; the defender stands 110 cm off at
      // the case's angle from his heading, facing him.
      FaceOff(h, d, 50.0f);
      const float dir = static_cast<float>(Player_GetAttackDirection(h));
      const float a = c.degrees * 3.14159265f / 180.0f;
      const float dx = 110.0f * std::sin(a) * dir, dz = 110.0f * std::cos(a) * dir;
      Place(d, h->physics->position[0] + dx, h->physics->position[2] + dz);
      d->physics->facing = static_cast<int32_t>(Util_Atan2Angle16(-dx, -dz));
      Behavior_PushWaitParamTime(h, 10.0f);
      started = Anim_TryReachForBall(d);
    }
    ASSERT_EQ(started, 1) << "within 20 tries";
    const TEAMAI_REACH_IN_CONTACT* k = TeamAI_GetReachInContact();
    EXPECT_EQ(k->steal_table, 1);
    ASSERT_NE(k->animation, nullptr);
    EXPECT_EQ(k->animation->name_hash, c.pair);
    int32_t frames = 0;
    for (; frames < 120 && (TeamAI_IsInReachIn(h) || TeamAI_IsInReachIn(d)); ++frames)
      Player_StepGameFrame(1.0f / 60.0f);
    EXPECT_LT(frames, 120) << "both left the contact";
    ExpectStealOutcome(h, d, true);
    EndContact(h);
  }
}

// The reach-ins of play come from help defenders: the court evaluation posts
// one (request 12) for a defender who marks another man. With the steal
// certain his ball-winning pair takes the ball from the holder at its event
// 21 as the marker's does: the steal his, the turnover the holder's. With it
// at its floor he jabs and the holder keeps it.
TEST_F(REACH_IN_IN_A_MATCH, AHelpDefendersPostedReachInTakesTheBallWhenTheStealComesUp) {
  const struct {
    int32_t handling, hands;
    float protection;
    bool wins;
  } cases[] = {{25, 99, 1.0f, true}, {99, 25, 0.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wins ? "wins" : "does not win");
    GAME_ACTOR *h = nullptr, *marker = nullptr;
    StartMarkedPair(&h, &marker);
    GAME_ACTOR* d = Slot(Away(), 2);  // he helps off his own man
    ASSERT_TRUE(h && marker && d);
    d->assignment = Slot(Home(), 2);
    SetStealOdds(h, d, c.handling, c.hands, c.protection);
    GAME_BALL* ball = Ball_GetCurrentBall();
    int32_t started = 0;
    for (int32_t tries = 0; tries < 20 && !started; ++tries) {
      FaceOff(h, d, 250.0f);
      // The holder's marker guards him from a step to the side, the helper's
      // man stands beside the helper: nobody's matchup changes.
      const float dir = static_cast<float>(Player_GetAttackDirection(h));
      Place(marker, h->physics->position[0] + 60.0f, h->physics->position[2] + 50.0f * dir);
      Place(Slot(Home(), 2), d->physics->position[0] - 150.0f, d->physics->position[2]);
      Behavior_PushWaitParamTime(h, 10.0f);
      Actor_BeginReactionFrame();
      ASSERT_EQ(Actor_PostRequest(d, ACTOR_REQUEST_REACH_IN, h, nullptr, 6), 1);
      started = MultiAnim_TakeReachInRequests();
      Actor_BeginReactionFrame();
    }
    ASSERT_EQ(started, 1) << "within 20 tries";
    EXPECT_EQ(TeamAI_GetReachInContact()->steal_table, c.wins ? 1 : 0);
    // Whether he marked the holder the frame his hand took the ball.
    int32_t frames = 0, taken_marking = -1;
    for (; frames < 120 && (TeamAI_IsInReachIn(h) || TeamAI_IsInReachIn(d)); ++frames) {
      const bool marking = d->assignment == h;
      Player_StepGameFrame(1.0f / 60.0f);
      if (taken_marking < 0 && ball->holder == d) taken_marking = marking ? 1 : 0;
    }
    EXPECT_LT(frames, 120) << "both left the contact";
    ExpectStealOutcome(h, d, c.wins);
    if (c.wins) EXPECT_EQ(taken_marking, 0) << "taken by the helper, not the holder's marker";
    EndContact(h);
  }
}

// The reach-in names each player the other's contact partner, so the
// defender's jab (event 105 of his channel) judges his hand on the holder:
// with the strip certain it is the ball-handler foul on him. The contact's
// end lets both go.
TEST_F(REACH_IN_IN_A_MATCH, TheDefendersJabJudgesHisHandOnTheHolder) {
  static GAME_ACTOR* fouled[2] = {};
  static int32_t calls = 0;
  fouled[0] = fouled[1] = nullptr;
  calls = 0;
  const BALL_CONTACT_SEAMS saved_contact = Ball_GetContactSeams();
  const BALL_FRAME_SEAMS saved_frame = *Ball_GetFrameSeams();
  Util_GetGameRandomGenerator().Seed(84);
  Player_StartGame(1);
  GameType_SetState(GAME_STATE_LIVE);
  BALL_CONTACT_SEAMS cs = Ball_GetContactSeams();
  cs.Ball_GetStripChance = [](GAME_ACTOR*, GAME_ACTOR*) { return 1.0f; };
  cs.Rules_CallBallHandlerFoul = [](GAME_ACTOR* holder, GAME_ACTOR* fouler) {
    fouled[0] = holder;
    fouled[1] = fouler;
    ++calls;
  };
  Ball_SetContactSeams(&cs);
  BALL_FRAME_SEAMS fs = *Ball_GetFrameSeams();
  fs.Rules_DrawRefereeCall = [](GAME_ACTOR*, int32_t, float p) { return p >= 1.0f ? 1 : 0; };
  Ball_SetFrameSeams(&fs);
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* d = Slot(Away(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_EQ(StartReachIn(h, d, 250.0f), 1) << "within 20 tries";
  EXPECT_EQ(Actor_GetAiRecord(h)->contact_partner, d);
  EXPECT_EQ(Actor_GetAiRecord(d)->contact_partner, h);
  for (int32_t f = 0; f < 120 && (TeamAI_IsInReachIn(h) || TeamAI_IsInReachIn(d)); ++f)
    Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(calls, 1) << "once, at the jab";
  EXPECT_EQ(fouled[0], h);
  EXPECT_EQ(fouled[1], d);
  EXPECT_EQ(Actor_GetAiRecord(h)->contact_partner, nullptr);
  EXPECT_EQ(Actor_GetAiRecord(d)->contact_partner, nullptr);
  Ball_SetContactSeams(&saved_contact);
  Ball_SetFrameSeams(&saved_frame);
  Ball_SetHolder(ball, nullptr);
  TeamAI_ClearReachInContact();
  TeamAI_ResetReachInWords();
}

// A filed steal request is the stealer's reach-in at the holder: in live
// play the default pair starts from the request itself; outside live play,
// or against a player who no longer holds the ball, nothing starts.
TEST_F(REACH_IN_IN_A_MATCH, AFiledStealRequestStartsTheReachIn) {
  Util_GetGameRandomGenerator().Seed(84);
  Player_StartGame(1);
  GAME_ACTOR* h = Slot(Home(), 1);
  GAME_ACTOR* d = Slot(Away(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  auto set_up = [&] {
    Actor_BeginReactionFrame();
    FaceOff(h, d, 0.0f);
    Behavior_PushWaitParamTime(h, 10.0f);
  };
  GameType_SetState(GAME_STATE_DEAD_BALL);
  set_up();
  EXPECT_EQ(Ball_StartStealRequest(h, d), 0) << "no reach-in outside live play";
  EXPECT_EQ(Actor_GetReactionPool()->used, 1) << "the request is filed all the same";
  EXPECT_NE(d->anim_state->desc, &REACH_IN_DEFENDER_STATE);
  GameType_SetState(GAME_STATE_LIVE);
  set_up();
  EXPECT_EQ(Ball_StartStealRequest(Slot(Home(), 2), d), 0) << "a player without the ball";
  int32_t started = 0;
  for (int32_t tries = 0; tries < 20 && !started; ++tries) {
    set_up();
    started = Ball_StartStealRequest(h, d);
  }
  ASSERT_EQ(started, 1) << "within 20 tries";
  const ACTOR_REACTION_REQUEST* r = Actor_GetReactionPool()->table[0];
  EXPECT_EQ(r->actor, h);
  EXPECT_EQ(r->kind, BALL_REACTION_STEAL);
  EXPECT_EQ(d->anim_state->desc, &REACH_IN_DEFENDER_STATE);
  EXPECT_TRUE(TeamAI_IsInReachIn(h));
  for (GAME_ACTOR* a : {h, d}) {
    a->anim_state->desc = &ANIM_STATE_MOVE;
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  }
  Actor_BeginReactionFrame();
  Ball_SetHolder(ball, nullptr);
  TeamAI_ClearReachInContact();
  TeamAI_ResetReachInWords();
}

}  // namespace reach_in_test
