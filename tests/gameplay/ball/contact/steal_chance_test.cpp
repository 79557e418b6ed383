#include <gtest/gtest.h>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/slot_requests.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/ball/contact/steal_chance.h"
#include "gameplay/ball/contact/steal_contacts.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/ball/handling/weak_hand.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"
#include "gameplay/players/order/slider_side.h"
#include "tests/support/match_fixture.h"

namespace steal_chance_test {

using match_fixture::MATCH_TEST;

struct WORLD {
  float adjustment = 0.0f;
  int32_t side = -1;  // the slider side asked for the adjustment
  int32_t row = -1;
  int32_t protect_plays = 0, in_hands = -1;
};
WORLD w;

class STEAL_CHANCE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    w = WORLD{};
    BALL_CONTACT_SEAMS s{};
    s.GameMode_GetSideAdjustment = [](int32_t side) {
      w.side = side;
      return w.adjustment;
    };
    s.MultiAnim_GetProtectRow = [](const GAME_ACTOR*) { return w.row; };
    s.MultiAnim_PlayPostProtect = [](GAME_ACTOR*, int32_t hands, int32_t) {
      ++w.protect_plays;
      w.in_hands = hands;
    };
    Ball_SetContactSeams(&s);
    StartStepped();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    holder = Slot(Home(), 1);
    stealer = Slot(Away(), 1);
    Place(holder, 0.0f, 0.0f);  // far from either basket
    saved_level_ = GameMode_GetScaleLevel();
  }
  void TearDown() override {
    GameMode_SetScaleLevel(0, 0, saved_level_);
    Ball_SetContactSeams(nullptr);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  // The stealer's ratings 14 and 25 average d; the holder's rating 9 is
  // set so that the weak-hand adjusted value is h.
  void Ratings(int32_t d, int32_t h) {
    SetRating(stealer, 14, d);
    SetRating(stealer, 25, d);
    SetRating(holder, 9, h);
    SetRating(holder, 64, 99);  // no weak-hand loss
  }
  GAME_ACTOR* holder = nullptr;
  GAME_ACTOR* stealer = nullptr;
  int32_t saved_level_ = 0;
};

// The other holder's table at difference 0 is 0.15; the scale by level
// and control multiplies it; the result is clamped to [0, 1].
TEST_F(STEAL_CHANCE_TEST, TheScaleByLevelAndControlAndTheClamp) {
  Ratings(60, 60);
  const int32_t h = Ball_ApplyWeakHand(holder, 60);
  ASSERT_EQ(h, 60) << "no weak-hand change at handling 99";
  const struct {
    int32_t level;
    int32_t user;
    float factor;
  } cases[] = {{4, 1, 0.7f}, {4, 0, 1.1f}, {0, 1, 1.1f}, {0, 0, 0.6f}, {2, 0, 1.0f}, {9, 1, 0.7f}};
  for (const auto& k : cases) {
    GameMode_SetScaleLevel(0, 0, k.level);
    stealer->controller->user_slot = k.user ? 0 : -1;
    EXPECT_NEAR(Ball_GetStealChance(holder, stealer, nullptr), 0.15f * k.factor, 1e-6f) << k.level << " " << k.user;
  }
  stealer->controller->user_slot = -1;
  w.adjustment = 2.0f;
  EXPECT_FLOAT_EQ(Ball_GetStealChance(holder, stealer, nullptr), 1.0f);
  EXPECT_EQ(w.side, Player_GetSliderSide(stealer->team)) << "the stealer's team's slider side";
  // The user's team alone is the user's side (0), the other the computer's.
  uint32_t& own = stealer->team->control->flags;
  uint32_t& other = stealer->team->opponent->control->flags;
  const uint32_t own_was = own, other_was = other;
  own &= ~1u;
  other |= 1u;
  Ball_GetStealChance(holder, stealer, nullptr);
  EXPECT_EQ(w.side, 1);
  own |= 1u;
  other &= ~1u;
  Ball_GetStealChance(holder, stealer, nullptr);
  EXPECT_EQ(w.side, 0);
  own = own_was;
  other = other_was;
  w.adjustment = -2.0f;
  EXPECT_FLOAT_EQ(Ball_GetStealChance(holder, stealer, nullptr), 0.0f);
  EXPECT_FLOAT_EQ(Ball_GetStealChance(nullptr, stealer, nullptr), 0.0f);
  EXPECT_FLOAT_EQ(Ball_GetStealChance(holder, nullptr, nullptr), 0.0f);
}

// The tables interpolate between their knots and hold beyond the ends; a
// holder posting up with the ball in his hands uses the post table on
// round(r15 x 0.66 + h x 0.34), with the post state's factor 0.8.
TEST_F(STEAL_CHANCE_TEST, TheTablesAndThePostUpHolder) {
  GameMode_SetScaleLevel(0, 0, 2);  // computer 1.0
  stealer->controller->user_slot = -1;
  const struct {
    int32_t d, h;
    float chance;
  } cases[] = {{70, 60, 0.2f}, {60, 30, 0.4f}, {99, 20, 0.55f}, {20, 99, 0.03f}, {55, 60, 0.135f}};
  for (const auto& k : cases) {
    Ratings(k.d, k.h);
    EXPECT_NEAR(Ball_GetStealChance(holder, stealer, nullptr), k.chance, 1e-5f) << k.d << " " << k.h;
  }
  const ANIM_STATE_DESC post = {0x24000000u, nullptr, nullptr, nullptr, nullptr};
  const ANIM_STATE_DESC* old = holder->anim_state->desc;
  holder->anim_state->desc = &post;
  holder->anim_state->flag_word1 |= ANIM_BALL_IN_HANDS;
  Ratings(60, 60);
  SetRating(holder, 15, 40);  // a = round(26.4 + 20.4) = 47, t = 13
  EXPECT_NEAR(Ball_GetStealChance(holder, stealer, nullptr), (0.25f + 0.3f * 0.1f) * 0.8f, 1e-5f);
  holder->anim_state->flag_word1 &= ~ANIM_BALL_IN_HANDS;
  EXPECT_NEAR(Ball_GetStealChance(holder, stealer, nullptr), 0.15f * 0.8f, 1e-5f) << "without the ball in his hands";
  holder->anim_state->desc = old;
}

// With a contact the chance becomes a yes or no: the margin -6 - 8 k
// against 11.811 x the ball scale minus the gap between the two points.
// The ratings' chance k (other holder's table, computer stealer at level
// 2) widens the radius a hand may be from the ball and still take it.
TEST_F(STEAL_CHANCE_TEST, TheReachTestOfAContact) {
  GameMode_SetScaleLevel(0, 0, 2);
  stealer->controller->user_slot = -1;
  const float room = 11.811f * Ball_GetScale();
  const struct {
    int32_t d, h;
    float adjustment, k;
  } cases[] = {
      {40, 60, 0.0f, 0.08f},  // t = -20
      {60, 60, 0.0f, 0.15f},  // t = 0
      {80, 60, 0.0f, 0.25f},  // t = 20
      {99, 59, 0.0f, 0.55f},  // t = 40, the table's end
      {99, 30, 0.0f, 0.55f},  // beyond the end
      {60, 60, 2.0f, 1.0f},   // clamped at 1
      {60, 60, -2.0f, 0.0f},  // clamped at 0
  };
  for (const auto& c : cases) {
    Ratings(c.d, c.h);
    w.adjustment = c.adjustment;
    EXPECT_NEAR(Ball_GetStealChance(holder, stealer, nullptr), c.k, 1e-5f) << c.d << " " << c.h;
    const float radius = room + 6.0f + 8.0f * c.k;
    BALL_STEAL_CONTACT contact{};
    for (const float gap : {0.0f, room, radius - 0.1f, radius + 0.1f, 60.0f}) {
      contact.points[1][0] = gap;
      EXPECT_FLOAT_EQ(Ball_GetStealChance(holder, stealer, &contact), gap < radius ? 1.0f : 0.0f)
          << c.d << " " << c.h << " gap " << gap;
    }
  }
}

// Leaving a protect row restarts the post-up protect animation only for
// rows 0..14 and 22, with the ball in the hands when his flag says so.
TEST_F(STEAL_CHANCE_TEST, OnlyRestartingProtectRowsReplayTheProtect) {
  const ANIM_STATE_DESC post = {0x24000000u, nullptr, nullptr, nullptr, nullptr};
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  holder->anim_state->desc = &post;
  for (int32_t row = -1; row < 24; ++row) {
    w.row = row;
    w.protect_plays = 0;
    Ball_OnProtectEnded(holder);
    const bool restarts = (row >= 0 && row <= 14) || row == 22;
    EXPECT_EQ(w.protect_plays, restarts ? 1 : 0) << row;
  }
  w.row = 3;
  holder->anim_state->flag_word1 |= ANIM_BALL_IN_HANDS;
  Ball_OnProtectEnded(holder);
  EXPECT_EQ(w.in_hands, 1);
  w.protect_plays = 0;
  Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Home(), 2));
  Ball_OnProtectEnded(holder);
  EXPECT_EQ(w.protect_plays, 0) << "the holder is not posting up";
}

// The slap catch chance: rating 40 over its four knots times the level's
// factor of a user or computer team; a computer team at level 0 stays at
// or below 0.2 x 0.8 = 0.16.
TEST_F(STEAL_CHANCE_TEST, TheSlapCatchChance) {
  TeamCoachRecord* control = stealer->team->control;
  const uint32_t saved = control->flags;
  const struct {
    int32_t level, user, rating;
    float chance;
  } cases[] = {{0, 0, 99, 0.16f}, {0, 0, 20, 0.03f}, {0, 1, 50, 0.7f}, {4, 0, 62, 0.446f * 1.15f}, {2, 1, 99, 0.96f}};
  for (const auto& k : cases) {
    GameMode_SetScaleLevel(0, 0, k.level);
    control->flags = k.user ? (saved | 1u) : (saved & ~3u);
    SetRating(stealer, 40, k.rating);
    EXPECT_NEAR(Ball_GetSlapCatchChance(stealer), k.chance, 1e-5f) << k.level << " " << k.user << " " << k.rating;
  }
  // The override's slap bit plays level 1 whatever the scale level.
  GameMode_SetScaleLevel(0, 0, 4);
  control->flags = saved & ~3u;
  SetRating(stealer, 40, 99);
  BALL_FRAME_SEAMS fs{};
  fs.GameMode_GetOverrideFlags = [] { return 0x40000000u; };
  Ball_SetFrameSeams(&fs);
  GameMode_SetOverrideEnabled(1);
  EXPECT_NEAR(Ball_GetSlapCatchChance(stealer), 0.8f * 0.55f, 1e-5f);
  GameMode_SetOverrideEnabled(0);
  EXPECT_NEAR(Ball_GetSlapCatchChance(stealer), 0.8f * 1.15f, 1e-5f);
  Ball_SetFrameSeams(nullptr);
  control->flags = saved;
}

struct PAIR_WORLD {
  int32_t protected_actor = 0, searches = 0, starts = 0;
  uint32_t flags = 0;
  int32_t facing = -1;
};
PAIR_WORLD pw;

// The contact-shot pair's gates, and a start with the pair kind in the
// high word and the holder's state naming the defender.
TEST_F(STEAL_CHANCE_TEST, TheContactShotPair) {
  BALL_CONTACT_SEAMS s{};
  s.Anim_IsBallProtected = [](const GAME_ACTOR*) { return pw.protected_actor; };
  s.Ball_FindContactShotAnimation = [](GAME_ACTOR*, GAME_ACTOR*, int32_t, float* angle, uint32_t* flags, int32_t* mirrored,
                                       int32_t* base) {
    ++pw.searches;
    *angle = 90.0f;
    *flags = pw.flags;
    *mirrored = 1;
    *base = 0x8000;
    return 1;
  };
  s.Ball_StartPairContact = [](GAME_ACTOR*, GAME_ACTOR*, int32_t, int32_t facing) {
    ++pw.starts;
    pw.facing = facing;
    return 1;
  };
  Ball_SetContactSeams(&s);
  pw = PAIR_WORLD{};
  const ANIM_STATE_DESC shot = {0x16000000u, nullptr, nullptr, nullptr, nullptr};
  const ANIM_STATE_DESC* old = holder->anim_state->desc;
  EXPECT_EQ(Ball_TryContactShotPair(holder, stealer), 0) << "no ball";
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  EXPECT_EQ(Ball_TryContactShotPair(holder, stealer), 0) << "not shooting";
  holder->anim_state->desc = &shot;
  EXPECT_EQ(Ball_TryContactShotPair(holder, Slot(Home(), 2)), 0) << "a team-mate";
  pw.protected_actor = 1;
  EXPECT_EQ(Ball_TryContactShotPair(holder, stealer), 0) << "a protected ball";
  pw.protected_actor = 0;
  EXPECT_EQ(pw.searches, 0);
  pw.flags = 0x4u;
  EXPECT_EQ(Ball_TryContactShotPair(holder, stealer), 1 | (2 << 16));
  EXPECT_EQ(pw.starts, 1);
  EXPECT_EQ(pw.facing, 0x4000) << "the angle negated for the mirrored side";
  EXPECT_EQ(holder->anim_state->pair_partner, stealer);
  pw.flags = 0;
  EXPECT_EQ(Ball_TryContactShotPair(holder, stealer), 1 | (1 << 16));
  holder->anim_state->desc = old;
}

// The reach query: the plain situation, the requested move 111 and a
// ball not knocked away; a defender in the 0x12000004 state by where the
// shooter stands from his facing.
TEST_F(STEAL_CHANCE_TEST, TheReachQuerysFlagsAndPriority) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_ReleaseFromHolder(ball, 4);
  BALL_REACH_QUERY q;
  Ball_BuildReachQuery(&q, stealer, 110);
  EXPECT_EQ(q.flags, 0x3E080u);
  EXPECT_EQ(q.priority, 128);
  EXPECT_EQ(q.row, 1) << "no height class: the middle row";
  Ball_BuildReachQuery(&q, stealer, 111);
  EXPECT_EQ(q.flags, 0x3E080u | 0x200u);
  ball->state = 7;
  Ball_BuildReachQuery(&q, stealer, 110);
  EXPECT_EQ(q.flags, 0x3E080u | 0x400u);
  ball->state = 4;

  const ANIM_STATE_DESC contest = {0x12000004u, nullptr, nullptr, nullptr, nullptr};
  const ANIM_STATE_DESC* old = stealer->anim_state->desc;
  stealer->anim_state->desc = &contest;
  ball->shooter = holder;
  Place(stealer, 0.0f, 0.0f);
  const struct {
    float x, z;
    int32_t priority;
    uint32_t flags;
  } cases[] = {
      {0.0f, 100.0f, 128, 0x36080u},                   // ahead
      {60.0f, 100.0f, 128, 0x36080u},                  // 31 degrees off
      {100.0f, 0.0f, 128, 0x3E080u & ~0x20000u},       // beside him, one side
      {-100.0f, 0.0f, 128, 0x3E080u & ~0x10000u},      // the other side
      {0.0f, -100.0f, 0x40080, 0x7C080u},              // behind, on the basket line
  };
  stealer->physics->facing = 0;
  for (const auto& k : cases) {
    Place(holder, k.x, k.z);
    Ball_BuildReachQuery(&q, stealer, 110);
    EXPECT_EQ(q.priority, k.priority) << k.x << " " << k.z;
    EXPECT_EQ(q.flags, k.flags) << k.x << " " << k.z;
  }
  ball->shooter = nullptr;
  stealer->anim_state->desc = old;
}

// A slap reach keeps its choice in the actor's slot request (category
// 0x29) and enters the slap-reach state, whose enter takes it; without a
// reach nothing changes.
TEST_F(STEAL_CHANCE_TEST, TheSlapReachStart) {
  static int32_t found = 0;
  static BALL_REACH_CHOICE seen{};
  found = 0;
  seen = BALL_REACH_CHOICE{};
  static const ANIM_CLIP* const kReach = reinterpret_cast<const ANIM_CLIP*>(&found);  // never played
  BALL_CONTACT_SEAMS s{};
  s.Anim_SearchReach = [](BALL_REACH_CHOICE* out, GAME_ACTOR*, const BALL_REACH_QUERY*) {
    out->heading = 0x1234;
    out->animations[0] = kReach;
    return found;
  };
  BALL_STEAL_ENTER_SEAMS es{};
  static BALL_ACTION_TUNING tuned{};
  es.Anim_PlayChoiceAction = [](GAME_ACTOR*, const BALL_REACH_CHOICE* c, const BALL_ACTION_TUNING* t) {
    seen = *c;
    tuned = *t;
  };
  Ball_SetStealEnterSeams(&es);
  Ball_SetContactSeams(&s);
  const ANIM_STATE_DESC* old = stealer->anim_state->desc;
  EXPECT_EQ(Ball_StartSlapReach(stealer), 0);
  EXPECT_EQ(stealer->anim_state->desc, old);
  found = 1;
  ASSERT_EQ(Ball_StartSlapReach(stealer), 1);
  EXPECT_EQ(stealer->anim_state->desc, &BALL_SLAP_REACH_STATE);
  EXPECT_EQ(seen.heading, 0x1234) << "the enter played the kept choice";
  BALL_ACTION_TUNING reach;
  Ball_GetReachTuning(stealer, &reach);
  EXPECT_EQ(tuned.factors[0], reach.factors[0]) << "with the stealer's reach tuning";
  EXPECT_EQ(tuned.values[2], reach.values[2]);
  BALL_REACH_CHOICE taken{};
  EXPECT_EQ(Ball_TakeSlotRequest(stealer, 0x29, &taken, sizeof taken), 0) << "consumed by the enter";
  Ball_SetStealEnterSeams(nullptr);
}

// The on-ball decision: a defender within 121.92 cm of the holder tries
// the contact pair before any reach; farther off he slaps; with no target
// he reaches to steal; the steal-reach test takes the second steal reach.
TEST_F(STEAL_CHANCE_TEST, TheOnBallDecisionTriesTheContactPairFirst) {
  static int32_t pairs = 0, pair_starts = 0, wants_steal = 0;
  pairs = 0;
  pair_starts = 0;
  wants_steal = 0;
  BALL_CONTACT_SEAMS s{};
  s.Ball_TryContactPair = [](GAME_ACTOR*, GAME_ACTOR*) {
    ++pairs;
    return pair_starts;
  };
  s.Anim_WantsStealReach = [](const GAME_ACTOR*) { return wants_steal; };
  // The reaches' choices find a move (never played), so their enters keep
  // the states.
  static const ANIM_CLIP* const kReach = reinterpret_cast<const ANIM_CLIP*>(&pairs);
  s.Anim_SearchReach = [](BALL_REACH_CHOICE* out, GAME_ACTOR*, const BALL_REACH_QUERY*) {
    out->animations[0] = kReach;
    return 1;
  };
  Ball_SetContactSeams(&s);
  BALL_STEAL_ENTER_SEAMS es{};
  es.Ball_ChooseStealReach = [](GAME_ACTOR*, BALL_STEAL_REACH_CHOICE* out) {
    out->distance = 50.0f;
    return 1;
  };
  Ball_SetStealEnterSeams(&es);
  GameType_SetState(GAME_STATE_LIVE);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_AttachToActor(ball, holder);
  const struct {
    float gap;
    int32_t starts;
    const ANIM_STATE_DESC* state;  // null: left as it was
    int32_t pairs;
  } cases[] = {{100.0f, 1, nullptr, 1},
               {100.0f, 0, &BALL_STEAL_REACH_STATES[0], 1},
               {200.0f, 1, &BALL_SLAP_REACH_STATE, 0}};
  for (const auto& k : cases) {
    Anim_SwitchState(stealer, &ANIM_STATE_MOVE);
    pairs = 0;
    pair_starts = k.starts;
    Place(stealer, k.gap, 0.0f);
    Anim_SwitchState(stealer, &BALL_ON_BALL_DECISION_STATE);
    EXPECT_EQ(pairs, k.pairs) << k.gap << " " << k.starts;
    EXPECT_EQ(stealer->anim_state->desc, k.state ? k.state : &BALL_ON_BALL_DECISION_STATE) << k.gap << " " << k.starts;
  }
  Ball_ReleaseFromHolder(ball, 7);
  Anim_SwitchState(stealer, &ANIM_STATE_MOVE);
  pairs = 0;
  Anim_SwitchState(stealer, &BALL_ON_BALL_DECISION_STATE);
  EXPECT_EQ(stealer->anim_state->desc, &BALL_STEAL_REACH_STATES[0]) << "a loose ball";
  EXPECT_EQ(pairs, 0);
  wants_steal = 1;
  Anim_SwitchState(stealer, &ANIM_STATE_MOVE);
  Anim_SwitchState(stealer, &BALL_ON_BALL_DECISION_STATE);
  EXPECT_EQ(stealer->anim_state->desc, &BALL_STEAL_REACH_STATES[1]);
  Anim_SwitchState(stealer, &ANIM_STATE_MOVE);
  Ball_SetStealEnterSeams(nullptr);
}

class STEAL_CHANCE_MATCH : public match_fixture::GAME_START_TEST {};

// In a live match the holder's marker, 2 m off, decides to slap at the
// ball and his steal chance against the holder lies inside (0, 1). The
// match has no reach search: the slap's enter finds no reach and returns
// him to his requested move, unarmed. With a reach found the slap-reach
// state keeps him, armed with the slap's touch on the choice's hands; the
// match frames run on from there.
TEST_F(STEAL_CHANCE_MATCH, TheOnBallDecisionInMatchFrames) {
  StartLiveGame(13);
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* d = Slot(Away(), 1);
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  Place(holder, 0.0f, 300.0f);
  Place(d, 0.0f, 500.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  const float k = Ball_GetStealChance(holder, d, nullptr);
  EXPECT_GT(k, 0.0f);
  EXPECT_LT(k, 1.0f);
  d->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(d, &BALL_ON_BALL_DECISION_STATE);
  EXPECT_NE(d->anim_state->desc, &BALL_SLAP_REACH_STATE);
  TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(d);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->callback, nullptr);
  static int32_t mark = 0;
  BALL_CONTACT_SEAMS s{};
  s.Anim_SearchReach = [](BALL_REACH_CHOICE* out, GAME_ACTOR*, const BALL_REACH_QUERY*) {
    out->animations[0] = reinterpret_cast<const ANIM_CLIP*>(&mark);  // played by the seam, which is empty
    out->move_flags = 0x4u;
    out->mirrored = 1;
    return 1;
  };
  Ball_SetContactSeams(&s);
  d->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(d, &BALL_ON_BALL_DECISION_STATE);
  EXPECT_EQ(d->anim_state->desc, &BALL_SLAP_REACH_STATE);
  EXPECT_EQ(r->callback, &Ball_OnSlapContact);
  EXPECT_EQ(r->catch_hands, BALL_CONTACT_OTHER_HAND) << "mirrored: bit 2 is the other hand";
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  Ball_SetContactSeams(nullptr);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, holder) << "no reach takes the ball without the slap's contact";
}

// A holder 150 cm off whose ball lies beyond the slap's reach is not
// slapped at (a slap that finds nothing plays nothing): the decision goes
// on to the contact pair as for a near one. With his ball in reach it is
// the slap, and the pair is not tried.
TEST_F(STEAL_CHANCE_MATCH, AFarBallOutOfTheSlapsReachGoesOnToTheContactPair) {
  StartLiveGame(13);
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* d = Slot(Away(), 1);
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  Place(holder, 0.0f, 300.0f);
  Place(d, 0.0f, 450.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  static int32_t pairs = 0, in_reach = 0, mark = 0;
  const BALL_CONTACT_SEAMS saved = Ball_GetContactSeams();
  BALL_CONTACT_SEAMS s = saved;
  // The ball's last shooter is not in his shot: no reason to slap.
  s.Player_PassesShooterTest = [](const GAME_ACTOR*) { return 0; };
  s.Ball_TryContactPair = [](GAME_ACTOR*, GAME_ACTOR*) {
    ++pairs;
    return 1;
  };
  s.Anim_SearchReach = [](BALL_REACH_CHOICE* out, GAME_ACTOR*, const BALL_REACH_QUERY*) {
    out->animations[0] = reinterpret_cast<const ANIM_CLIP*>(&mark);
    return in_reach;
  };
  Ball_SetContactSeams(&s);
  for (const int32_t reach : {0, 1}) {
    pairs = 0;
    in_reach = reach;
    Anim_SwitchState(d, &ANIM_STATE_MOVE);
    d->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(d, &BALL_ON_BALL_DECISION_STATE);
    EXPECT_EQ(pairs, reach ? 0 : 1) << reach;
    if (reach) EXPECT_EQ(d->anim_state->desc, &BALL_SLAP_REACH_STATE);
  }
  Anim_SwitchState(d, &ANIM_STATE_MOVE);
  Ball_SetContactSeams(&saved);
  for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(1.0f / 60.0f);
}

}  // namespace steal_chance_test
