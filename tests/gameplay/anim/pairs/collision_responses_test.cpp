#include "gameplay/anim/pairs/collision_responses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace collision_responses_test {

using match_fixture::MATCH_TEST;

constexpr float kClipSpeed = 400.0f;  // cm/s of the running clip at rate 1

CLIP_DESCRIPTION RunningClip() {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = kClipSpeed * static_cast<float>(k) / 30.0f;
  return d;
}

const ANIM_STATE_DESC kStand = {0x02000000u};

int32_t Degrees(float d) { return static_cast<int32_t>(std::lround(d * 65536.0 / 360.0)) & 0xffff; }

class CollisionResponses : public MATCH_TEST {
 protected:
  clip_fixture::WINDOW_CLIP run{RunningClip()};
  clip_fixture::WINDOW_CLIP turn{clip_fixture::Plain(16)};
  ActorAiRecord ai[3] = {};
  GAME_ACTOR *a = nullptr, *b = nullptr, *c = nullptr;

  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    a = Slot(Home(), 1);  // offence
    b = Slot(Away(), 1);  // a's slot opponent, on defence
    c = Slot(Away(), 2);
    GAME_ACTOR* all[3] = {a, b, c};
    for (int32_t i = 0; i < 3; ++i) Actor_SetAiRecords(all[i], &ai[i], nullptr);
    for (CONTACT_ROW& r : CONTACT_TURN_ROWS) r.plain.animation = r.mirrored.animation = turn.Clip();
    for (CONTACT_ROW& r : CONTACT_SIDE_ROWS) r.plain.animation = r.mirrored.animation = turn.Clip();
    CONTACT_RESPONSE_SERVICES sv{};
    sv.Actor_CollisionShapesOverlap = [](GAME_ACTOR*, GAME_ACTOR*, uint32_t, uint32_t) { return 1; };
    Anim_SetContactResponseServices(&sv);
    GameTimer_SetRootSeconds(40.0f);
    GameType_SetState(GAME_STATE_LIVE);
    Util_GetGameRandomGenerator().Seed(7);
    for (GAME_ACTOR* p : all) Free(p);
  }
  void TearDown() override {
    Anim_SetContactResponseServices(nullptr);
    // The records die with the fixture; the pool's actors outlive it.
    for (GAME_ACTOR* p : {a, b, c}) Actor_SetAiRecords(p, nullptr, nullptr);
    for (CONTACT_ROW& r : CONTACT_TURN_ROWS) r.plain.animation = r.mirrored.animation = nullptr;
    for (CONTACT_ROW& r : CONTACT_SIDE_ROWS) r.plain.animation = r.mirrored.animation = nullptr;
    MATCH_TEST::TearDown();
  }
  // At (x, z) facing `degrees`, its clip and body moving that way at speed.
  void Set(GAME_ACTOR* p, float x, float z, float degrees, float speed) {
    Place(p, x, z);
    Anim_TurnActorTo(p, Degrees(degrees));
    ANIM_LAYER* layer = p->anim_player->layer_a;
    layer->clip = speed > 0.0f ? run.Clip() : nullptr;
    layer->rate = speed / kClipSpeed;
    const double r = degrees * 3.14159265358979 / 180.0;
    p->physics->velocity[0] = static_cast<float>(std::sin(r)) * speed;
    p->physics->velocity[2] = static_cast<float>(std::cos(r)) * speed;
  }
  static int32_t TurnRow(const GAME_ACTOR* p) {
    if (p->anim_state->desc != &ANIM_STATE_TURN_IN_PLACE) return -1;
    return Anim_StateParams<ANIM_TURN_IN_PLACE_WORDS>(p->anim_state)->words[0];
  }
  static void Free(GAME_ACTOR* p) {
    p->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(p, &kStand);
  }
};

TEST(ContactMatch, ClosingSpeedBands) {
  ACTOR_PHYSICS pt = {}, pm = {};
  ANIM_STATE st = {}, sm = {};
  GAME_ACTOR t = {}, m = {};
  t.physics = &pt;
  m.physics = &pm;
  t.anim_state = &st;
  m.anim_state = &sm;
  pt.position[2] = 100.0f;  // the target straight ahead of the mover
  struct CASE {
    float v[2];
    float u_z;
    int32_t closing;
    uint32_t expected;
  } cases[] = {
      {{0, 150}, 0, 0, 0u},                     // below 152.4 never matches
      {{0, 200}, 0, 0, CONTACT_MATCH_WEAK},     //
      {{0, 310}, 0, 0, CONTACT_MATCH_MID},      //
      {{0, 400}, 0, 0, CONTACT_MATCH_STRONG},   //
      {{320, 310}, 0, 0, 0u},                   // 310 but under 0.707 of the mover's speed
      {{0, 400}, 100, 1, CONTACT_MATCH_WEAK},   // the target moving away closes slower
      {{0, 400}, 100, 0, CONTACT_MATCH_STRONG}, // ... unless closing is asked for
      {{0, 400}, 200, 1, 0u},                   // 200 closing is under 0.707 of 400
      {{0, -400}, 0, 0, 0u},                    // moving away
  };
  for (const CASE& k : cases) {
    const float v[4] = {k.v[0], 0, k.v[1], 0}, u[4] = {0, 0, k.u_z, 0};
    EXPECT_EQ(Anim_FindContactMatch(&t, v, &m, u, k.closing), k.expected) << k.v[0] << ", " << k.v[1];
  }
}

TEST_F(CollisionResponses, ARunnerTurnsAwayFromAStandingOpponentWithTheRowsOfTheGameState) {
  // a runs up the court at b, who stands in his path facing him.
  const auto run_at = [&] {
    Free(a);
    Free(b);
    Set(a, 0, 0, 0, 400);
    Set(b, 0, 60, 180, 0);
    return Anim_RespondToPlayerCollision(a, b, 0);
  };
  std::set<int32_t> live, outside;
  for (int32_t n = 0; n < 24; ++n) {
    ASSERT_EQ(run_at(), 1);
    live.insert(TurnRow(a));
    EXPECT_EQ(TurnRow(b), -1);  // the other is never changed
  }
  EXPECT_TRUE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  EXPECT_EQ(a->anim_player->layer_a->clip, turn.Clip());
  GameType_SetState(18);
  for (int32_t n = 0; n < 24; ++n) {
    ASSERT_EQ(run_at(), 1);
    outside.insert(TurnRow(a));
  }
  // Rows carrying the outside-play bit are the only ones outside play and
  // never chosen in it; the nearest to the stick wins (10 degrees before 45),
  // equal ones are shared.
  EXPECT_EQ(live, (std::set<int32_t>{5, 6, 7, 8}));
  EXPECT_EQ(outside, (std::set<int32_t>{0, 3}));
  for (int32_t r : live) EXPECT_FALSE(CONTACT_TURN_ROWS[r].flags & CONTACT_ROW_OUTSIDE_LIVE);
  for (int32_t r : outside) EXPECT_TRUE(CONTACT_TURN_ROWS[r].flags & CONTACT_ROW_OUTSIDE_LIVE);

  // Standing still, nobody has a drive score.
  Free(a);
  Set(a, 0, 0, 0, 0);
  EXPECT_EQ(Anim_RespondToPlayerCollision(a, b, 0), 0);
  // Shapes apart: nothing.
  CONTACT_RESPONSE_SERVICES none{};
  Anim_SetContactResponseServices(&none);
  EXPECT_EQ(run_at(), 0);
}

TEST_F(CollisionResponses, AMatchedDefenderNeverTurnsAwayFromHisMan) {
  b->behavior_stack->matchup_actor = a;
  // The defender runs into his standing man: no clip, whichever comes first.
  for (int32_t order = 0; order < 2; ++order) {
    Free(a);
    Free(b);
    Set(b, 0, 0, 0, 400);
    Set(a, 0, 60, 180, 0);
    EXPECT_EQ(order ? Anim_RespondToPlayerCollision(a, b, 0) : Anim_RespondToPlayerCollision(b, a, 0), 0);
    EXPECT_EQ(TurnRow(b), -1);
  }
  // The man may still turn away from him.
  Free(a);
  Free(b);
  Set(a, 0, 0, 0, 400);
  Set(b, 0, 60, 180, 0);
  EXPECT_EQ(Anim_RespondToPlayerCollision(b, a, 0), 1);
  EXPECT_GE(TurnRow(a), 0);
  // A defender not matched to the man turns away like anyone else.
  Free(a);
  Set(c, 0, 0, 0, 400);
  Set(a, 0, 60, 180, 0);
  EXPECT_EQ(Anim_RespondToPlayerCollision(c, a, 0), 1);
  EXPECT_GE(TurnRow(c), 0);
}

TEST_F(CollisionResponses, DirectFirstWithoutTheBallIsAPlainCall) {
  const auto once = [&](int32_t direct) {
    Free(a);
    Free(b);
    Set(a, 0, 0, 0, 400);
    Set(b, 0, 60, 180, 0);
    Util_GetGameRandomGenerator().Seed(11);
    const int32_t r = Anim_RespondToPlayerCollision(a, b, direct);
    return std::make_pair(r, TurnRow(a));
  };
  const auto plain = once(0);
  EXPECT_EQ(plain.first, 1);
  EXPECT_EQ(once(1), plain);
}

TEST_F(CollisionResponses, ALockedHolderDrivingIntoADefenderMakesHimRespondDirectly) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, a);
  ball->state = 1;
  Set(a, 0, 0, 0, 400);
  Set(b, 0, 60, 180, 0);
  b->anim_state->stand_still_time = 1.0f;
  // An unlocked holder may not be answered directly: the plain call takes
  // over, and a holder never turns away.
  EXPECT_EQ(Anim_RespondToPlayerCollision(a, b, 1), 0);
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  ASSERT_EQ(Anim_RespondToPlayerCollision(a, b, 1), 1);
  EXPECT_EQ(TurnRow(b), 0);  // the only side row met from the front by a holder
  EXPECT_FLOAT_EQ(ai[1].contact_factors[0], 1.5f);
  EXPECT_FLOAT_EQ(ai[1].contact_factors[1], 0.5f);
  EXPECT_TRUE(b->anim_state->flag_word2 & (1u << 3));
  EXPECT_EQ(a->anim_state->desc, &kStand);
  // Met from more than 60 degrees off his heading no side row fits.
  Free(b);
  Set(b, 0, 60, 90, 0);
  EXPECT_EQ(Anim_RespondToPlayerCollision(a, b, 1), 0);
  Ball_SetHolder(ball, nullptr);
}

}  // namespace collision_responses_test
