#include "gameplay/anim/pairs/contact_callbacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/pairs/collision_responses.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/player_contact.h"
#include "tests/support/match_fixture.h"

namespace contact_callbacks_test {

using match_fixture::MATCH_TEST;

const ANIM_STATE_DESC kStand = {0x02000000u};
const ANIM_STATE_DESC kShooting = {0x16000000u};
const ANIM_STATE_DESC kPairLead = {0x2D000000u};
const ANIM_STATE_DESC kPairLeadTurn = {0x2D000000u};
const ANIM_STATE_DESC kContactState = {0x4C000000u};

struct WORLD {
  int32_t overlap = 1;
  int32_t roll = 1;
  int32_t rolls = 0;
  int32_t calls = 0;
  int32_t reactions = 0;
  int32_t lane_pair = 0;
  std::vector<std::pair<GAME_ACTOR*, GAME_ACTOR*>> dispatched;  // the collision response's pair
  std::vector<std::pair<int32_t, uint32_t>> searches;          // group size, mask
  int32_t found = 0;                                           // the index the search answers
  int32_t resolved = 0;
  int32_t playbacks = 0;
};
WORLD world;

int32_t Degrees(float d) { return static_cast<int32_t>(std::lround(d * 65536.0 / 360.0)) & 0xffff; }

class ContactCallbacks : public MATCH_TEST {
 protected:
  COLLISION_BODY bodies[3] = {};
  GAME_ACTOR *a = nullptr, *b = nullptr, *c = nullptr;

  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    world = WORLD{};
    a = Slot(Home(), 1);
    b = Slot(Away(), 1);
    c = Slot(Away(), 2);
    GAME_ACTOR* all[3] = {a, b, c};
    for (int32_t i = 0; i < 3; ++i) {
      all[i]->body = &bodies[i];
      all[i]->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      Anim_SwitchState(all[i], &kStand);
    }
    GameTimer_SetRootSeconds(50.0f);
    GameType_SetState(GAME_STATE_LIVE);
    CONTACT_CALLBACK_SERVICES sv{};
    sv.Actor_CollisionShapesOverlap = [](GAME_ACTOR*, GAME_ACTOR*, uint32_t, uint32_t) { return world.overlap; };
    sv.Rules_RollCall = [](GAME_ACTOR*, int32_t kind, float p) {
      EXPECT_EQ(kind, 6);
      EXPECT_GE(p, 0.5f);
      ++world.rolls;
      return world.roll;
    };
    sv.Rules_CallRunningContact = [](GAME_ACTOR*, GAME_ACTOR*) { ++world.calls; };
    sv.Ball_StartContactReaction = [](GAME_ACTOR*, GAME_ACTOR*, int32_t, int32_t, int32_t) { ++world.reactions; };
    sv.Ball_TryLanePushPair = [](GAME_ACTOR*, GAME_ACTOR*) { return world.lane_pair; };
    sv.Anim_SearchContactRows = [](BODY_CONTACT_ROW*, int32_t count, uint32_t mask, int32_t, int32_t, int32_t* mirror,
                                   const float*) {
      world.searches.push_back({count, mask});
      *mirror = 0;
      return world.found;
    };
    sv.Anim_ResolveHandlerContact = [](GAME_ACTOR*, GAME_ACTOR*, float*, float*) { return ++world.resolved; };
    sv.MultiAnim_StartPlayback = [](ANIM_PAIR_START_BLOCK*) { ++world.playbacks; };
    sv.pair_lead_state = &kPairLead;
    sv.pair_lead_turn_state = &kPairLeadTurn;
    sv.contact_state = &kContactState;
    Anim_SetContactCallbackServices(&sv);
    // The default dispatch ends in the collision response, whose shape test
    // names the pair it was given.
    CONTACT_RESPONSE_SERVICES rs{};
    rs.Actor_CollisionShapesOverlap = [](GAME_ACTOR* x, GAME_ACTOR* y, uint32_t, uint32_t) {
      world.dispatched.push_back({x, y});
      return 0;
    };
    Anim_SetContactResponseServices(&rs);
  }
  void TearDown() override {
    Anim_SetContactCallbackServices(nullptr);
    Anim_SetContactResponseServices(nullptr);
    MATCH_TEST::TearDown();
  }
  static void Face(GAME_ACTOR* p, int32_t heading) { Anim_TurnActorTo(p, heading); }
  static void Move(GAME_ACTOR* p, float degrees, float speed, float moving_time) {
    const double r = degrees * 3.14159265358979 / 180.0;
    p->physics->velocity[0] = static_cast<float>(std::sin(r)) * speed;
    p->physics->velocity[2] = static_cast<float>(std::cos(r)) * speed;
    p->anim_state->moving_time = moving_time;
  }
};

TEST_F(ContactCallbacks, ARunnerFromBehindIsCalledOnlyWithHisFlagSetAndNeverWhileShooting) {
  // b runs up the court into a, who stands 60 cm ahead of him.
  Place(b, 0, 0);
  Place(a, 0, 60);
  Move(b, 0, 300, 1.0f);
  Anim_SetContactFlag(b, 49.0f);
  struct CASE {
    const char* name;
    const ANIM_STATE_DESC* runner_state;
    float self_facing;  // degrees; 180 faces the runner
    int32_t overlap;
    int32_t answer, rolls, dispatches;
  } cases[] = {
      {"from behind: the charge", &kStand, 0, 1, 1, 1, 0},
      {"faced: the default dispatch", &kStand, 180, 1, 0, 0, 1},
      {"at 120 degrees still faced", &kStand, 60, 1, 0, 0, 1},
      {"at 130 degrees from behind", &kStand, 50, 1, 1, 1, 0},
      {"a shooter: the default dispatch", &kShooting, 0, 1, 0, 0, 1},
      {"a shooter apart: handled", &kShooting, 0, 0, 1, 0, 0},
  };
  for (const CASE& k : cases) {
    world = WORLD{};
    world.overlap = k.overlap;
    b->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(b, k.runner_state);
    Face(a, Degrees(k.self_facing));
    EXPECT_EQ(Anim_OnRunningContact(a, b, nullptr, nullptr), k.answer) << k.name;
    EXPECT_EQ(world.rolls, k.rolls) << k.name;
    EXPECT_EQ(world.calls, k.rolls) << k.name;
    EXPECT_EQ(world.reactions, k.rolls) << k.name;
    EXPECT_EQ(static_cast<int32_t>(world.dispatched.size()), k.dispatches) << k.name;
    if (k.dispatches) {
      EXPECT_EQ(world.dispatched[0].first, b) << k.name;  // (other, self)
    }
  }
  // A roll that does not come up leaves the touch to the default dispatch.
  world = WORLD{};
  world.roll = 0;
  Anim_SwitchState(b, &kStand);
  Face(a, 0);
  EXPECT_EQ(Anim_OnRunningContact(a, b, nullptr, nullptr), 0);
  EXPECT_EQ(world.calls, 0);
  EXPECT_EQ(world.dispatched.size(), 1u);
}

TEST_F(ContactCallbacks, ARunnerWithAClearFlagAndLittleRunningTimeProducesNothing) {
  Place(b, 0, 0);
  Place(a, 0, 60);
  Move(b, 0, 300, 0.1f);
  EXPECT_EQ(Anim_OnRunningContact(a, b, nullptr, nullptr), 0);
  EXPECT_TRUE(world.dispatched.empty());
  Move(b, 0, 300, 0.5f);
  EXPECT_EQ(Anim_OnRunningContact(a, b, nullptr, nullptr), 0);
  EXPECT_EQ(world.dispatched.size(), 1u);
  b->controller->buttons = 1u;  // pushing: the lane push pair takes it
  world.lane_pair = 1;
  EXPECT_EQ(Anim_OnRunningContact(a, b, nullptr, nullptr), 1);
  EXPECT_EQ(world.dispatched.size(), 1u);
  EXPECT_EQ(world.rolls, 0);
}

TEST_F(ContactCallbacks, APusherStartsABodyContactByControlAndStickMagnitude) {
  ASSERT_NE(Actor_GetOpponent(c), a);
  // c pushes toward a, who leans into him.
  Place(c, 0, 0);
  Place(a, 0, 80);
  Face(a, Degrees(180));
  struct CASE {
    const char* name;
    int32_t user;
    float speed, magnitude;
    int32_t starts;
  } cases[] = {
      {"user standing at 0.7", 1, 0, 0.7f, 0},   {"user moving at 0.7", 1, 250, 0.7f, 0},
      {"user standing at 0.8", 1, 0, 0.8f, 1},   {"computer standing at 0.4", 0, 0, 0.4f, 1},
      {"computer standing at 0.39", 0, 0, 0.39f, 0}, {"computer moving, stick at rest", 0, 250, 0.0f, 1},
  };
  for (const CASE& k : cases) {
    world = WORLD{};
    for (GAME_ACTOR* p : {a, c}) {
      p->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      Anim_SwitchState(p, &kStand);
      p->body->priority = 0;
    }
    c->controller->user_slot = k.user ? 0 : -1;
    c->controller->stick_angle = 0;
    c->controller->stick_magnitude = k.magnitude;
    Move(c, 0, k.speed, k.speed > 0 ? 1.0f : 0.0f);
    EXPECT_EQ(Anim_OnBodyContact(a, c, nullptr, nullptr), k.starts) << k.name;
    EXPECT_EQ(a->anim_state->desc == &kPairLeadTurn, k.starts == 1) << k.name;
    if (k.starts) {
      EXPECT_EQ(c->anim_state->desc, &kPairLead) << k.name;
      EXPECT_EQ(Anim_BodyContactWords(a->anim_state)->partner, c) << k.name;
      EXPECT_EQ(Anim_BodyContactWords(c->anim_state)->partner, a) << k.name;
      EXPECT_EQ(c->body->priority, 2000) << k.name;
      EXPECT_TRUE(a->body->flags & (1u << 5)) << k.name;
      EXPECT_EQ(world.playbacks, 1) << k.name;
      ASSERT_EQ(world.searches.size(), 1u) << k.name;
      EXPECT_EQ(world.searches[0], std::make_pair(12, 0u)) << k.name;  // no matchup: the free group
    } else {
      // A refusal is dispatched as (other, self).
      ASSERT_EQ(world.dispatched.size(), 1u) << k.name;
      EXPECT_EQ(world.dispatched[0].first, c) << k.name;
    }
  }
  // Team-mates are dispatched as (self, other), as they stand.
  world = WORLD{};
  GAME_ACTOR* mate = Slot(Home(), 2);
  EXPECT_EQ(Anim_OnBodyContact(a, mate, nullptr, nullptr), 0);
  ASSERT_EQ(world.dispatched.size(), 1u);
  EXPECT_EQ(world.dispatched[0].first, a);
}

TEST_F(ContactCallbacks, AMatchedHolderPushWithTheStickSearchesTheStickGroupByTheMatchRecordKind) {
  CONTACT_CALLBACK_SERVICES sv{};
  // A matched pusher whose match record has kind 1; only the stick group has a row.
  sv.Anim_SearchContactRows = [](BODY_CONTACT_ROW*, int32_t count, uint32_t mask, int32_t, int32_t, int32_t* m,
                                 const float*) {
    world.searches.push_back({count, mask});
    *m = 0;
    return count == 7 ? 0 : -1;
  };
  sv.Actor_HasAssignmentKind1 = [](GAME_ACTOR*) { return 1; };
  sv.Main_GetMatchRecordKind = [](GAME_ACTOR*, int32_t) { return 1; };
  Anim_SetContactCallbackServices(&sv);
  c->behavior_stack->matchup_actor = a;
  c->controller->buttons = 0x400u;
  Place(a, 0, 0);
  Place(c, 0, 80);
  int32_t mirror, strip, chance, held;
  const BODY_CONTACT_ROW* row = Anim_ChooseBodyContact(a, c, 0, 0, 0, &mirror, 1, &strip, &chance, &held);
  EXPECT_EQ(row, Anim_GetBodyContactGroup(BODY_CONTACT_STICK, nullptr));
  EXPECT_EQ(held, 1);
  EXPECT_EQ(strip, 0);
  // Nobody holds the ball: no strip, drive, chance or near-holder group.
  ASSERT_EQ(world.searches.size(), 1u);
  EXPECT_EQ(world.searches[0], std::make_pair(7, 0x10u));
  // The stick far from the angle to the pusher gives no row at all.
  world.searches.clear();
  EXPECT_EQ(Anim_ChooseBodyContact(a, c, 0, 0, Degrees(80), &mirror, 1, &strip, &chance, &held), nullptr);
  EXPECT_TRUE(world.searches.empty());
  // Without the button the free group, with the kind's mask.
  c->controller->buttons = 0;
  Anim_ChooseBodyContact(a, c, 0, 0, 0, &mirror, 1, &strip, &chance, &held);
  EXPECT_EQ(held, 0);
  ASSERT_EQ(world.searches.size(), 1u);
  EXPECT_EQ(world.searches[0], std::make_pair(12, 0x10u));
}

TEST_F(ContactCallbacks, AHandlerContactNeedsAContactFlag) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, b);
  ball->state = 1;
  EXPECT_EQ(Anim_OnHandlerContact(a, b, nullptr, nullptr), 0);
  EXPECT_EQ(world.resolved, 1);  // the contact measure runs against the holder
  EXPECT_EQ(Anim_OnHandlerContact(a, c, nullptr, nullptr), 0);
  EXPECT_EQ(world.resolved, 1);
  Ball_SetHolder(ball, nullptr);
}

TEST_F(ContactCallbacks, TheHigherHoldPriorityAsksFirstAndTheSecondOnlyWhenRefused) {
  static std::vector<GAME_ACTOR*> order;
  static int32_t answer;
  const BODY_CONTACT_HANDLER h = [](GAME_ACTOR* self, GAME_ACTOR*, float*, float*) {
    order.push_back(self);
    return answer;
  };
  a->body->handler = b->body->handler = h;
  struct CASE {
    int32_t pa, pb, answer;
    std::vector<GAME_ACTOR*> expected;
  } cases[] = {
      {0, 0, 0, {a, b}}, {1000, 2000, 0, {b, a}}, {2000, 1000, 1, {a}}, {0, 750, 1, {b}},
  };
  for (const CASE& k : cases) {
    order.clear();
    answer = k.answer;
    a->body->priority = k.pa;
    b->body->priority = k.pb;
    EXPECT_EQ(MultiAnim_RunContactCallbacks(a, b, nullptr, nullptr, 1), k.answer);
    EXPECT_EQ(order, k.expected);
  }
  // Without callbacks two players get the contact check, which hands the
  // touch to the default dispatch (b first): nobody holds the ball, so no
  // whistle and no start, and the dispatch ends in the collision response.
  a->body->handler = b->body->handler = nullptr;
  world.dispatched.clear();
  EXPECT_EQ(MultiAnim_RunContactCallbacks(a, b, nullptr, nullptr, 1), 0);
  ASSERT_EQ(world.dispatched.size(), 1u);
  EXPECT_EQ(world.dispatched[0], std::make_pair(b, a));
}

TEST_F(ContactCallbacks, TheDefaultDispatchStartsFromTheHolder) {
  static std::vector<const char*> starts;
  starts.clear();
  PLAYER_CONTACT_SERVICES ps{};
  ps.Anim_TryPairOrPairMove = [](GAME_ACTOR*, GAME_ACTOR*) { return starts.push_back("pair"), 0; };
  ps.TeamAI_PickHelpDefender = [](GAME_ACTOR*, GAME_ACTOR*) { return starts.push_back("help"), 0; };
  MultiAnim_SetPlayerContactServices(&ps);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, b);
  ball->state = 1;
  EXPECT_EQ(MultiAnim_OnActorsTouch(a, b, 1), 0);
  b->anim_state->flag_word1 |= 1u << 5;
  EXPECT_EQ(MultiAnim_OnActorsTouch(a, b, 1), 0);
  EXPECT_EQ(MultiAnim_OnActorsTouch(a, b, 0), 0);
  EXPECT_EQ(starts, (std::vector<const char*>{"help", "pair", "help"}));
  // The collision response runs from the holder with direct first, or as
  // the plain pair once the other's flag is set.
  ASSERT_EQ(world.dispatched.size(), 3u);
  EXPECT_EQ(world.dispatched[0], std::make_pair(b, a));
  EXPECT_EQ(world.dispatched[2], std::make_pair(a, b));
  world.dispatched.clear();
  Anim_SetContactFlag(a, 49.0f);
  MultiAnim_OnActorsTouch(a, b, 1);
  ASSERT_EQ(world.dispatched.size(), 1u);
  EXPECT_EQ(world.dispatched[0], std::make_pair(a, b));
  // Neither holding the ball: no holder start, the bump's turn (refused:
  // nobody holds the ball), then the collision response.
  Ball_SetHolder(ball, nullptr);
  starts.clear();
  world.dispatched.clear();
  EXPECT_EQ(MultiAnim_OnActorsTouch(a, b, 1), 0);
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(world.dispatched.size(), 1u);
  MultiAnim_SetPlayerContactServices(nullptr);
}

}  // namespace contact_callbacks_test
