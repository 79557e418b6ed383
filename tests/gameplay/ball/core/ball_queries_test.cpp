/*
 * Checks the questions that ball code asks about actors, balls and animation states, together with
 * a few small operations that turn or place actors. Most tests start a match, overwrite live
 * records with values from a case table, ask the query and put the records back. The actors,
 * rules, controllers and animation states are shared by the cases of a test, so the order of
 * saving, changing and restoring matters. Rejections are mostly shown through the fallback answer:
 * another actor, zero, null or infinity.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/defender_contact.h"

#include <cmath>
#include <limits>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/core/ball_scripts.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/core/hand_records.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace ball_queries_test {

class BallQueries : public match_fixture::MATCH_TEST {
 protected:
  // Undoes what the tests change outside the match. The ball count comes first because the hand
  // records are built for the current count.
  void TearDown() override {
    Ball_AllocateBalls(1);
    Ball_SetUpHandRecordsForGame();
    Player_SetGameFlags(0, 0);
    MATCH_TEST::TearDown();
  }
  // Gives the tests an actor that is not a player. It returns null when the match has no referee.
  static GAME_ACTOR* Referee() {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->kind == ACTOR_KIND_REFEREE) return a;
    return nullptr;
  }
};

TEST_F(BallQueries, HandRecordsFollowTheBallCountAndTheScale) {
  Start();
  struct CASE {
    int32_t balls;
    int32_t scene;
  };
  for (const CASE c : {CASE{10, 0}, CASE{11, 0}, CASE{3, 1}}) {
    SCOPED_TRACE(c.balls);
    // The balls must be allocated before the records are set up, since the number of records
    // follows the count. Ten and eleven lie on either side of the static ten.
    Ball_AllocateBalls(c.balls);
    if (c.scene) Ball_SetUpHandRecordsForScene();
    else Ball_SetUpPhysics();  // the game's set-up builds them at the ball scale
    EXPECT_STREQ(Ball_GetHandRecordError(), "");
    EXPECT_EQ(Ball_GetHandRecordMode(), c.scene);
    // Ten or fewer balls take no heap block: the records end at the count.
    EXPECT_NE(Ball_GetHandRecord(c.balls - 1), nullptr);
    EXPECT_EQ(Ball_GetHandRecord(c.balls), nullptr);
    // The scene uses full size and the game 0.95 of it, so the game's offset of -15.8 becomes
    // -15.01. The fourth component stays 1 because it is not a length.
    const float s = c.scene ? 1.0f : 0.95f;
    const BALL_HAND_RECORD* r = Ball_GetHandRecord(c.balls - 1);
    EXPECT_FLOAT_EQ(r->offset_b[0], -0.8f * s);
    EXPECT_FLOAT_EQ(r->offset_a[0], 0.8f * s);
    EXPECT_FLOAT_EQ(r->offset_a[1], -15.8f * s);
    EXPECT_EQ(r->offset_a[3], 1.0f);
    EXPECT_EQ(r->owner, nullptr);
  }
}

TEST_F(BallQueries, SamplesInterpolateBetweenTheirEndsAndIntoTheOwnersFrame) {
  Start();
  // A sample holds a point, its time, a word that is 1 for court coordinates, and an owner. The
  // owner's frame is used further down with that word at 0 and an actor set.
  const BALL_PATH_SAMPLE a{{0.0f, 100.0f, 0.0f, 1.0f}, 1.0f, 1, nullptr};
  const BALL_PATH_SAMPLE b{{40.0f, 200.0f, 80.0f, 1.0f}, 1.5f, 1, nullptr};
  struct CASE {
    float t;
    int32_t skip;
    float x, y;
  };
  // The height is a parabola through both samples: at the middle it is
  // above the straight line by g/8 x span².
  for (const CASE c : {CASE{1.0f, 0, 0.0f, 100.0f}, CASE{1.5f, 0, 40.0f, 200.0f}, CASE{1.25f, 1, 20.0f, 150.0f},
                       CASE{1.25f, 0, 20.0f, 150.0f + 926.592f * 0.0625f / 2.0f}}) {
    SCOPED_TRACE(c.t);
    float out[4];
    // The samples are 0.5 s apart. At 1.25 each end is 0.25 s away, so the parabola adds 926.592 x
    // 0.0625 / 2, about 28.96, to the straight line's 150. With skip set the line alone is
    // returned.
    Ball_InterpolateSamples(&a, &b, c.t, out, c.skip);
    EXPECT_NEAR(out[0], c.x, 1e-3f);
    EXPECT_NEAR(out[1], c.y, 1e-2f);
    EXPECT_EQ(out[3], 1.0f);
  }
  // Equal times: sample a, no division by zero.
  const BALL_PATH_SAMPLE same{{9.0f, 9.0f, 9.0f, 1.0f}, 1.0f, 1, nullptr};
  float out[4];
  Ball_InterpolateSamples(&a, &same, 1.0f, out, 0);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(out[1], 100.0f);

  // A sample in the owner's frame lands on the court by his facing and place.
  GAME_ACTOR* owner = Slot(Home(), 1);
  owner->physics->position[0] = 100.0f;
  owner->physics->position[2] = 200.0f;
  // A quarter turn, 0x4000 of 65536, points the owner's forward axis along +x. The local point 10
  // ahead of him therefore lands at x 100 + 10 = 110, with z still 200.
  Anim_TurnActorTo(owner, 0x4000);
  ASSERT_EQ(Anim_GetActorFacing(owner), 0x4000);
  const BALL_PATH_SAMPLE local{{0.0f, 50.0f, 10.0f, 1.0f}, 0.0f, 0, owner};
  // The time asked for is that of the local sample itself, so the second sample adds nothing and
  // only the change of frame is tested.
  Ball_InterpolateSamples(&local, &b, 0.0f, out, 1);
  EXPECT_NEAR(out[0], 110.0f, 1e-3f);
  EXPECT_NEAR(out[1], 50.0f, 1e-3f);
  EXPECT_NEAR(out[2], 200.0f, 1e-3f);
  // Runs the result back through the inverse, which must give the local point again.
  float back[4] = {out[0], out[1], out[2], 1.0f};
  Ball_WorldToLocal(owner, nullptr, back);
  EXPECT_NEAR(back[0], 0.0f, 1e-3f);
  EXPECT_NEAR(back[2], 10.0f, 1e-3f);
}

TEST_F(BallQueries, TurnsAreHeldToTheRateAndPairsSwingAboutTheSecond) {
  // The stepped start gives a fixed step of 1/60 s, on which the expected turn limits rest.
  StartStepped();
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  Anim_TurnActorTo(a, 0);
  EXPECT_EQ(Ball_TurnActorBy(a, 0, 6000), 0);
  EXPECT_EQ(a->physics->facing, 0) << "a zero turn changes nothing";
  // 6000 units a second over a 1/60 s step.
  struct CASE {
    int32_t wanted, applied;
  };
  // The limit is 6000 / 60 = 100 units a step, in either direction. 0xfff0 is read as a signed
  // 16-bit angle, -16, which is within the limit; taken as 65520 it would turn the wrong way and
  // be cut to 100.
  for (const CASE c : {CASE{0x4000, 100}, CASE{-0x4000, -100}, CASE{40, 40}, CASE{0xfff0, -16}}) {
    SCOPED_TRACE(c.wanted);
    Anim_TurnActorTo(a, 0);
    EXPECT_EQ(Ball_TurnActorBy(a, c.wanted, 6000), c.applied);
    // The cast makes a facing just below a full circle compare as a small negative number.
    EXPECT_EQ(static_cast<int16_t>(Anim_GetActorFacing(a)), c.applied);
  }
  // The fixed rate is 150 degrees a second: 27307 units after rounding, and 455 for one step after
  // the integer division.
  EXPECT_EQ(Ball_TurnActorLimited(0x4000, a), Util_RoundToInt(150.0f * 65536.0f / 360.0f) / 60);

  a->physics->position[0] = 100.0f;
  a->physics->position[2] = 0.0f;
  b->physics->position[0] = 0.0f;
  b->physics->position[2] = 0.0f;
  Anim_TurnActorTo(a, 0);
  Anim_TurnActorTo(b, 0x8000);
  // The first actor swings about the second, who stays in place. A quarter turn takes (100, 0) to
  // (0, -100), and both facings advance by the same 0x4000, so the two keep their bearing to each
  // other. No rate limit applies here.
  Ball_RotatePair(a, b, 0x4000);
  EXPECT_NEAR(a->physics->position[0], 0.0f, 1e-3f);
  EXPECT_NEAR(a->physics->position[2], -100.0f, 1e-3f);
  EXPECT_EQ(b->physics->position[0], 0.0f);
  EXPECT_EQ(Anim_GetActorFacing(a) & 0xffff, 0x4000);
  EXPECT_EQ(Anim_GetActorFacing(b) & 0xffff, 0xc000);

  int32_t absolute = -1;
  const float from[4] = {0, 0, 0, 1}, east[4] = {100, 0, 0, 1};
  // The return value is relative and the output absolute. The +x direction is 0x4000, and with 0
  // as the first argument the result is -0x4000, so the two have opposite signs.
  EXPECT_EQ(Ball_AngleToPoint(0, from, east, &absolute), -0x4000);
  EXPECT_EQ(absolute, 0x4000);
}

TEST_F(BallQueries, SpeedFractionUsesTheRatingsTopSpeed) {
  Start();
  // This setting outlives the match, so TearDown sets it back to 0.
  Player_SetGameFlags(0, 1);
  GAME_ACTOR* p = Slot(Home(), 1);
  struct CASE {
    GAME_ACTOR* actor;
    int32_t rating;
    float speed, fraction;
  };
  GAME_ACTOR* ref = Referee();
  ASSERT_NE(ref, nullptr);
  // The expected fractions imply a top speed of 548.64 at rating 100 and of 365.76 at 25. Rating
  // 10 gives the same as 25, so the rating has a floor there. An actor without ratings also gets
  // 365.76, and 1000 is capped at a fraction of 1.
  for (const CASE c : {CASE{p, 100, 274.32f, 0.5f}, CASE{p, 25, 182.88f, 0.5f}, CASE{p, 10, 182.88f, 0.5f},
                       CASE{p, 100, 1000.0f, 1.0f}, CASE{ref, 100, 182.88f, 0.5f}}) {
    SCOPED_TRACE(c.rating);
    if (c.actor == p) Player_GetActorGameState(p)->rating_cache[26] = c.rating;
    c.actor->physics->velocity[0] = c.speed;
    c.actor->physics->velocity[2] = 0.0f;
    float fraction = -1.0f;
    int32_t direction = -1;
    Ball_GetSpeedFraction(c.actor, &fraction, &direction);
    EXPECT_NEAR(fraction, c.fraction, 1e-5f);
    // The velocity is along +x only, which is the angle 0x4000 whatever way the actor faces.
    EXPECT_EQ(direction, 0x4000);
  }
  p->physics->velocity[0] = 0.0f;
  Anim_TurnActorTo(p, 0x1234);
  float fraction = -1.0f;
  int32_t direction = -1;
  Ball_GetSpeedFraction(p, &fraction, &direction);
  EXPECT_EQ(fraction, 0.0f);
  EXPECT_EQ(direction, 0x1234) << "standing still: the facing";
}

TEST_F(BallQueries, ScriptFlagsReadThePlayersRecordInUse) {
  Start();
  GAME_ACTOR* p = Slot(Home(), 1);
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(p);
  ASSERT_NE(r, nullptr);
  const NAMED_SCRIPT_RECORD saved = *r;
  // Only its address matters: a non-null next pointer is what makes the script count as running.
  static const uint32_t kCommand = 0;
  struct CASE {
    const uint32_t* next;
    uint32_t flags;
    int32_t f0, active, f2;
  };
  // Bits 0, 1 and 2 are read independently of each other. The last row sets all three with a null
  // next pointer and expects zeros, so flags left over from an ended script are ignored.
  for (const CASE c : {CASE{&kCommand, 0x7u, 1, 1, 1}, CASE{&kCommand, 0x4u, 0, 0, 1}, CASE{&kCommand, 0x2u, 0, 1, 0},
                       CASE{nullptr, 0x7u, 0, 0, 0}}) {
    SCOPED_TRACE(c.flags);
    r->next = c.next;
    r->flags = c.flags;
    EXPECT_EQ(Ball_IsScriptFlag0Set(p), c.f0);
    EXPECT_EQ(Ball_IsActorScriptActive(p), c.active);
    EXPECT_EQ(Ball_IsScriptFlag2Set(p), c.f2);
  }
  *r = saved;
  EXPECT_EQ(Ball_IsScriptFlag2Set(Referee()), 0);
  EXPECT_EQ(Ball_IsActorScriptActive(nullptr), 0);
}

// A scripted shot is marked only with all three: the named script running,
// a shot state and bit 2 of that state's option word (not of its flag word).
TEST_F(BallQueries, AScriptedShotIsMarkedByTheShotStatesOptionWord) {
  Start();
  GAME_ACTOR* p = Slot(Home(), 1);
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(p);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(p->anim_state, nullptr);
  const NAMED_SCRIPT_RECORD saved = *r;
  const ANIM_STATE_DESC* const saved_desc = p->anim_state->desc;
  const uint32_t saved_flags = p->anim_state->flag_word1;
  static const uint32_t kCommand = 0;
  // The category is the top byte of the state's id. 0x0a and 0x27 count as shots here and 0x01
  // does not.
  static const ANIM_STATE_DESC kShot = {0x0a000000u, nullptr, nullptr, nullptr, nullptr};
  static const ANIM_STATE_DESC kFadeaway = {0x27000000u, nullptr, nullptr, nullptr, nullptr};
  static const ANIM_STATE_DESC kDribble = {0x01000000u, nullptr, nullptr, nullptr, nullptr};
  struct CASE {
    uint32_t script_flags;
    const ANIM_STATE_DESC* state;
    uint32_t option_word, flag_word;
    int32_t marked;
  };
  // The first two rows mark the shot. Each of the others removes one condition: the script bit,
  // the shot category, and the option bit. In the last row bit 2 is set in the flag word instead,
  // which must not count.
  for (const CASE c : {CASE{0x2u, &kShot, 0x4u, 0u, 1}, CASE{0x2u, &kFadeaway, 0x6u, 0u, 1},
                       CASE{0x4u, &kShot, 0x4u, 0u, 0}, CASE{0x2u, &kDribble, 0x4u, 0u, 0},
                       CASE{0x2u, &kShot, 0x2u, 0x4u, 0}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.state->id << " script " << c.script_flags << " option "
                                    << c.option_word);
    r->next = &kCommand;
    r->flags = c.script_flags;
    p->anim_state->desc = c.state;
    p->anim_state->flag_word1 = c.flag_word;
    Anim_ShotWords(p->anim_state)->shot_flags = c.option_word;
    EXPECT_EQ(Ball_IsScriptedShotMarked(p), c.marked);
  }
  Anim_ShotWords(p->anim_state)->shot_flags = 0;
  p->anim_state->desc = saved_desc;
  p->anim_state->flag_word1 = saved_flags;
  *r = saved;
  EXPECT_EQ(Ball_IsScriptedShotMarked(nullptr), 0);
  EXPECT_EQ(Ball_IsScriptedShotMarked(Referee()), 0);
}

TEST_F(BallQueries, NearestTakerSkipsThoseWhoMayNotTakeTheBall) {
  Start();
  float d = 0.0f;
  TEAM_GAME_RECORD empty{};
  const float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // A team without players gives no taker and an infinite distance, so a caller comparing
  // distances never prefers it.
  EXPECT_EQ(Ball_FindNearestTaker(&empty, &d, point), nullptr);
  EXPECT_EQ(d, std::numeric_limits<float>::infinity());

  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* near = Slot(Home(), 1);
  GAME_ACTOR* far = Slot(Home(), 2);
  // Everyone is moved far away first, which leaves two candidates, at 100 and 300 cm. Whenever the
  // near one is refused the answer must be the far one.
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) Place(a, 5000.0f, 5000.0f);
  Place(near, 100.0f, 0.0f);
  Place(far, 300.0f, 0.0f);
  // An actor's move mask has one bit for each ball, at the ball's index. The far player is given
  // this bit for good, so he stays eligible in every row.
  const uint32_t bit = 1u << ball->index;
  static ANIM_STATE_DESC jump = {0x34u << 24}, stand = {0x01u << 24}, dunk = {0x26u << 24};
  ANIM_STATE* st = near->anim_state;
  const ANIM_STATE saved = *st;
  const uint32_t mask = near->move_mask, flags = near->flags;
  far->move_mask |= bit;
  struct CASE {
    const char* what;
    uint32_t mask;
    uint32_t flags;
    const ANIM_STATE_DESC* desc;
    int32_t hold, lock;
    uint32_t word_b;
    int32_t shooter;
    float time;
    bool takes;
  };
  // Each row changes as little as possible from "free". The hold word refuses a player only in a
  // jump. The move lock works the other way round: it refuses him while standing but not in a
  // jump, in category 0x26 or with bit 0 of the second flag word set. The time limit concerns only
  // the ball's shooter, who may take it again from 0.16 s on, that value included.
  for (const CASE c : {
           CASE{"free", bit, 0, &stand, 0, 0, 0, 0, 0.0f, true},
           CASE{"another ball's bit", bit << 1, 0, &stand, 0, 0, 0, 0, 0.0f, false},
           CASE{"actor flag bit 1", bit, 2, &stand, 0, 0, 0, 0, 0.0f, false},
           CASE{"holding on in a jump", bit, 0, &jump, 1, 0, 0, 0, 0.0f, false},
           CASE{"a hold word outside the jumps", bit, 0, &stand, 1, 0, 0, 0, 0.0f, true},
           CASE{"locked", bit, 0, &stand, 0, 1, 0, 0, 0.0f, false},
           CASE{"locked in a jump", bit, 0, &jump, 0, 1, 0, 0, 0.0f, true},
           CASE{"locked in category 0x26", bit, 0, &dunk, 0, 1, 0, 0, 0.0f, true},
           CASE{"locked, word B bit 0", bit, 0, &stand, 0, 1, 1, 0, 0.0f, true},
           CASE{"the shooter too early", bit, 0, &stand, 0, 0, 0, 1, 0.15f, false},
           CASE{"the shooter at 0.16 s", bit, 0, &stand, 0, 0, 0, 1, 0.16f, true},
       }) {
    SCOPED_TRACE(c.what);
    near->move_mask = c.mask;
    near->flags = c.flags;
    st->desc = c.desc;
    st->hold_flag = c.hold;
    st->state_flags = c.lock ? ANIM_STATE_MOVE_LOCK : 0u;
    st->flag_word2 = c.word_b;
    st->time_in_state = c.time;
    ball->shooter = c.shooter ? near : nullptr;
    // The distance is checked along with the actor, so it must belong to the player returned and
    // not to a nearer one who was skipped.
    EXPECT_EQ(Ball_FindNearestTaker(Home(), &d, point), c.takes ? near : far);
    EXPECT_NEAR(d, c.takes ? 100.0f : 300.0f, 1e-3f);
  }
  // A player already holding a ball is passed over.
  near->move_mask = bit;
  near->flags = 0;
  st->desc = &stand;
  st->state_flags = 0;
  ball->shooter = nullptr;
  Ball_SetHolder(ball, near);
  EXPECT_EQ(Ball_FindNearestTaker(Home(), &d, point), far);
  // The ball is let go before the saved state is copied back, so the match does not go on with a
  // holder made for this test.
  Ball_SetHolder(ball, nullptr);
  *st = saved;
  near->move_mask = mask;
  near->flags = flags;
}

TEST_F(BallQueries, HolderInShootingRangeByUserSlotAndDepth) {
  Start();
  RULES_STATE* rules = Rules_GetState();
  TEAM_GAME_RECORD* o = rules->offence;
  ASSERT_NE(o, nullptr);
  ASSERT_NE(o->control, nullptr);
  GAME_BALL* ball = Ball_GetCurrentBall();
  // Depths in the table are measured towards the basket the offence attacks. Multiplying by this
  // direction makes the same rows valid for either end of the court.
  const int32_t dir = Actor_GetAttackDirection(o);
  const uint32_t saved_flags = o->control->flags;
  struct CASE {
    const char* what;
    uint32_t team_user;
    int32_t slot;  // 0: nobody holds the ball
    int32_t user, assist;
    float depth;
    int32_t variant2;
    int32_t in_range;
  };
  // The rows follow the order in which conditions win. Without a user on the team the answer is 1
  // at any depth. The second variant and a missing holder give 0 even at depth 0. A computer or
  // assisted holder gives 1 even at 2000. Only for an unassisted user do slot and depth count:
  // slot 3 fails at depth 0, and slot 2 passes at exactly 670.56, while 680 is too deep.
  for (const CASE c : {
           CASE{"no user on the offence", 0, 0, 0, 0, 2000.0f, 0, 1},
           CASE{"the local second variant", 1, 1, 0, 0, 0.0f, 1, 0},
           CASE{"nobody holds it", 1, 0, 0, 0, 0.0f, 0, 0},
           CASE{"a computer holder", 1, 4, -1, 0, 2000.0f, 0, 1},
           CASE{"an assisted holder", 1, 4, 0, 1, 2000.0f, 0, 1},
           CASE{"a user beyond slot 2", 1, 3, 0, 0, 0.0f, 0, 0},
           CASE{"a user at 670.56 cm", 1, 2, 0, 0, 670.56f, 0, 1},
           CASE{"a user deeper in", 1, 1, 0, 0, 680.0f, 0, 0},
           CASE{"a user in the back half", 1, 1, 0, 0, -900.0f, 0, 1},
       }) {
    SCOPED_TRACE(c.what);
    // Replaces bit 0 alone, which says whether the team has a user; the other control flags keep
    // their values.
    o->control->flags = (saved_flags & ~1u) | c.team_user;
    GameMode_SetPlayType(c.variant2 ? 4 : 0);
    GameMode_SetPlayVariant(c.variant2 ? 2 : 0);
    GAME_ACTOR* h = c.slot ? Slot(o, c.slot) : nullptr;
    Ball_SetHolder(ball, h);
    // The holder changes from row to row, so each one's controller is saved here and put back
    // before the next row.
    ACTOR_CONTROLLER saved_controller{};
    if (h) {
      saved_controller = *h->controller;
      h->controller->user_slot = c.user;
      h->controller->assist_flags = static_cast<uint32_t>(c.assist);
      Place(h, 0.0f, c.depth * static_cast<float>(dir));
    }
    EXPECT_EQ(Ball_HolderInShootingRange(), c.in_range);
    if (h) *h->controller = saved_controller;
    Ball_SetHolder(ball, nullptr);
  }
  GameMode_SetPlayType(0);
  GameMode_SetPlayVariant(0);
  o->control->flags = saved_flags;
}

TEST_F(BallQueries, PlacingAnActorKeepsItsHeightUnlessItsBodyIsHeld) {
  Start();
  GAME_ACTOR* p = Slot(Home(), 1);
  p->physics->position[1] = 12.0f;
  EXPECT_EQ(Ball_PlaceActorAt(p, 30.0f, -40.0f), 1);
  EXPECT_EQ(p->physics->position[0], 30.0f);
  EXPECT_EQ(p->physics->position[1], 12.0f);
  EXPECT_EQ(p->physics->position[2], -40.0f);
  COLLISION_BODY body{};
  body.flags = ANIM_HOLD_BODY_FLAG;
  COLLISION_BODY* saved = p->body;
  p->body = &body;
  // The refusal must be complete: it returns 0 and leaves the earlier x of 30 in place.
  EXPECT_EQ(Ball_PlaceActorAt(p, 0.0f, 0.0f), 0);
  EXPECT_EQ(p->physics->position[0], 30.0f);
  // The body is a local of this test, so the actor's own one has to be back before the function
  // ends.
  p->body = saved;
  EXPECT_EQ(Ball_PlaceActorAt(nullptr, 0.0f, 0.0f), 0);
}

TEST_F(BallQueries, AnActorIsOpenWhileNoOpponentIsInsideTheRadius) {
  Start();
  for (TEAM_GAME_RECORD* t : {Home(), Away()})
    for (GAME_ACTOR* a = t->first_player; a; a = Actor_GetNextTeammate(a)) Place(a, 5000.0f, 5000.0f);
  GAME_ACTOR* me = Slot(Home(), 1);
  Place(me, 0.0f, 0.0f);
  Place(Slot(Home(), 2), 10.0f, 0.0f);  // a team-mate never closes him
  GAME_ACTOR* guard = Slot(Away(), 3);
  struct CASE {
    float x, z;
    int32_t open;
  };
  // 300 cm: exactly on the radius is outside it; the distance is planar.
  for (const CASE c : {CASE{400.0f, 0.0f, 1}, CASE{300.0f, 0.0f, 1}, CASE{180.0f, 240.0f, 1},
                       CASE{299.0f, 0.0f, 0}, CASE{0.0f, -100.0f, 0}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.z);
    Place(guard, c.x, c.z);
    // The guard is lifted 500 cm. If height counted, the rows at 299 and 100 would come out open.
    guard->physics->position[1] = 500.0f;
    // The caller passes the radius squared. For the row 180, 240 the sum is 32400 + 57600 = 90000,
    // exactly 300 squared, and the actor is still open.
    EXPECT_EQ(Ball_IsOpen(me, 300.0f * 300.0f), c.open);
  }
  EXPECT_EQ(Ball_IsOpen(nullptr, 1.0f), 0);
}

TEST_F(BallQueries, HandlingModeLivesInTheBallHandlingSetsFlags) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  ANIM_STATE* s = a->anim_state;
  const ANIM_STATE_DESC* was = s->desc;
  s->desc = &ANIM_STATE_ACTION;
  LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(s);
  LOCOMOTION_SET handling{}, other{};
  handling.mask_low = 0x80000002u | 0x40u;
  other.mask_low = 0x80001002u;  // bit 12: not a ball-handling set
  // The live state now points at a local set, so the pointer has to be cleared before the test
  // returns.
  b->active.set = &handling;
  b->active.flags = 0x1u;
  const struct {
    // Mode 2 is kept as bit 0x200000 and mode 3 as 0x100000. Any other value in the table clears
    // both bits and reads back as 0.
    int32_t set, bits, get;
  } cases[] = {{2, 0x200000, 2}, {3, 0x100000, 3}, {1, 0, 0}, {0, 0, 0}, {4, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    // Starting with both bits set makes the setter prove that it clears the bit it does not want
    // as well as setting the other.
    b->active.flags |= 0x300000u;  // both bits set read as no mode
    EXPECT_EQ(Ball_GetHandlingMode(a), 0);
    Ball_SetHandlingMode(a, c.set);
    EXPECT_EQ(b->active.flags & 0x300000u, static_cast<uint32_t>(c.bits));
    EXPECT_EQ(b->active.flags & 0x1u, 1u) << "the other flags stay";
    EXPECT_EQ(Ball_GetHandlingMode(a), c.get);
  }
  // Another set or another state: nothing is written, the answer is 0.
  Ball_SetHandlingMode(a, 2);
  b->active.set = &other;
  Ball_SetHandlingMode(a, 3);
  // The bit is still that of mode 2, set just before the change of set: the request for mode 3 was
  // dropped, and the getter answers 0 although the bit is there.
  EXPECT_EQ(b->active.flags & 0x300000u, 0x200000u);
  EXPECT_EQ(Ball_GetHandlingMode(a), 0);
  b->active.set = &handling;
  s->desc = was;
  EXPECT_EQ(Ball_GetHandlingMode(a), 0);
  MultiAnim_LocomotionBlock(s)->active.set = nullptr;
}

// The move target: the watch state's reaction end point and facing and its
// reaction flag; the locomotion state with a ball-handling set his own
// place, arrived; any other state none.
TEST_F(BallQueries, TheMoveTargetOfTheWatchStateAndOfHandlingLocomotion) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  ANIM_STATE* s = a->anim_state;
  const ANIM_STATE_DESC* was = s->desc;
  Place(a, 120.0f, -300.0f);
  // Values of -1 that no expected answer uses, so an output written by mistake would be noticed.
  float point[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
  int32_t facing = -1;
  s->desc = &ANIM_STATE_ACTION;
  MultiAnim_LocomotionBlock(s)->active.set = nullptr;
  EXPECT_EQ(Ball_GetMoveTarget(a, point, &facing), 0);
  EXPECT_EQ(Ball_GetMoveTargetState(a), 0);
  EXPECT_EQ(facing, -1) << "untouched";
  LOCOMOTION_SET handling{};
  handling.mask_low = 0x80000002u;
  MultiAnim_LocomotionBlock(s)->active.set = &handling;
  ASSERT_EQ(Ball_GetMoveTarget(a, point, &facing), 1);
  EXPECT_FLOAT_EQ(point[0], 120.0f);
  EXPECT_FLOAT_EQ(point[2], -300.0f);
  EXPECT_EQ(facing, Anim_GetActorFacing(a));
  EXPECT_EQ(Ball_GetMoveTargetState(a), 1);
  // Cleared while the state is still the locomotion one, since the watch words written next occupy
  // the same memory.
  MultiAnim_LocomotionBlock(s)->active.set = nullptr;
  s->desc = &BALL_STATE_WATCH;
  BALL_WATCH_WORDS* w = Ball_GetWatchWords(a);
  *w = BALL_WATCH_WORDS{};
  // The end point has only two components, x and z, so its second value, 500, must come out as the
  // third component of the target.
  w->end_point[0] = 40.0f, w->end_point[1] = 500.0f, w->end_facing = 0x2000;
  ASSERT_EQ(Ball_GetMoveTarget(a, point, &facing), 1);
  EXPECT_FLOAT_EQ(point[0], 40.0f);
  EXPECT_FLOAT_EQ(point[2], 500.0f);
  EXPECT_EQ(facing, 0x2000);
  EXPECT_EQ(Ball_GetMoveTargetState(a), 0);
  // In the watch state a target exists either way; the reaction word alone turns the target state
  // from 0 to 1.
  w->reaction = 1;
  EXPECT_EQ(Ball_GetMoveTargetState(a), 1);
  *w = BALL_WATCH_WORDS{};  // the words share the locomotion block's place
  s->desc = was;
  // The set pointer shares memory with the words just reset, so it is cleared explicitly under the
  // restored state.
  MultiAnim_LocomotionBlock(s)->active.set = nullptr;
}


// A category-0x35 state keeps the mode word and its time word, cleared at
// the enter (mode 0, time +infinity): the mode is set and read there, the
// state's time is up once the gameplay time reaches the word, and the age
// is the word itself. Other states: never up, the age from a start of -1.
TEST_F(BallQueries, TheContactStatesKeepAHandlingModeAndItsTimeWord) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  ANIM_STATE* s = a->anim_state;
  const ANIM_STATE_DESC* was = s->desc;
  const float now = GameTimer_GetRootSeconds();
  EXPECT_EQ(Ball_GetHandlingWords(a), nullptr);
  EXPECT_EQ(Ball_IsStateTimeUp(a), 0);
  // Outside these states the start counts as -1, so the age is now - (-1), or now + 1.
  EXPECT_FLOAT_EQ(Ball_GetHandlingModeAge(a), now + 1.0f);
  s->desc = &BALL_CATEGORY35_STATES[1];
  // Fills the parameters with junk, so the mode of 0 and the infinite time below can only come
  // from the enter function.
  std::memset(s->params, 0x4e, sizeof(s->params));
  Ball_EnterDefenderContactState(a);
  BALL_HANDLING_WORDS* w = Ball_GetHandlingWords(a);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->mode, 0);
  EXPECT_EQ(Ball_GetHandlingModeAge(a), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Ball_IsStateTimeUp(a), 0);
  // The mode is stored here as a plain word, so 7 is kept too, whereas the locomotion flags hold
  // nothing but 2 and 3.
  for (int32_t mode : {2, 3, 7}) {
    Ball_SetHandlingMode(a, mode);
    EXPECT_EQ(Ball_GetHandlingMode(a), mode);
  }
  const struct {
    float time;
    int32_t up;
  } cases[] = {{now - 1.0f, 1}, {now, 1}, {now + 0.01f, 0}};
  for (const auto& c : cases) {
    w->time = c.time;
    EXPECT_EQ(Ball_IsStateTimeUp(a), c.up) << c.time - now;
    // The word comes back unchanged, not as a difference from the clock, even when it lies in the
    // past.
    EXPECT_EQ(Ball_GetHandlingModeAge(a), c.time);
  }
  s->desc = was;
}

}  // namespace ball_queries_test
