#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/contact/defender_contact.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/steal_chance.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/ball/contact/steal_reach_choice.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/ball/contact/steal_contacts.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace defender_contact_test {

using match_fixture::MATCH_TEST;

struct CALL {
  std::string what;
  GAME_ACTOR* a;
  GAME_ACTOR* b;
};
struct WORLD {
  std::vector<CALL> calls;
  std::vector<int32_t> draw_kinds;
  int32_t fire = 1;
  int32_t can_bump = 1;
  GAME_ACTOR* restricted = nullptr;
  int32_t bumps = 0;
};
WORLD w;

void Bumped(GAME_ACTOR*) { ++w.bumps; }
const ANIM_STATE_DESC kBumpState = {0x2c000000u, &Bumped, nullptr, nullptr, nullptr};

void Install() {
  BALL_FRAME_SEAMS f{};
  f.Rules_DrawRefereeCall = [](GAME_ACTOR*, int32_t kind, float p) {
    w.draw_kinds.push_back(kind);
    return p > 0.0f ? w.fire : 0;
  };
  Ball_SetFrameSeams(&f);
  BALL_CONTACT_SEAMS s{};
  s.Rules_CallChargeOnBallHandler = [](GAME_ACTOR* a, GAME_ACTOR* b) { w.calls.push_back({"charge", a, b}); };
  s.Rules_CallCollisionFoul = [](GAME_ACTOR* a, GAME_ACTOR* b) { w.calls.push_back({"collision", a, b}); };
  s.Rules_CallContactFoul = [](GAME_ACTOR* a, GAME_ACTOR* b, int32_t) { w.calls.push_back({"contact", a, b}); };
  s.Rules_CallOffBallFoul = [](GAME_ACTOR* a, GAME_ACTOR* b) { w.calls.push_back({"offball", a, b}); };
  s.Rules_IsActorInRestrictedArea = [](const GAME_ACTOR* a) { return a == w.restricted ? 1 : 0; };
  s.TeamAI_CanBump = [](GAME_ACTOR*, GAME_ACTOR*, uint32_t, uint32_t) { return w.can_bump; };
  s.bump_state = &kBumpState;
  Ball_SetContactSeams(&s);
}

class DEFENDER_CONTACT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    w = WORLD{};
    Install();
    StartStepped();
    TeamAI_AttachAiRecords();
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(100.0f);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    handler = Slot(Home(), 1);
    defender = Slot(Away(), 1);
    Player_GetTeamAttackBasket(basket, handler);
    dir = basket[2] > 0.0f ? 1.0f : -1.0f;
    // The handler 600 cm out from the basket he attacks, the defender
    // between them.
    Stand(handler, 0.0f, basket[2] - dir * 600.0f);
    Stand(defender, 0.0f, basket[2] - dir * 520.0f);
    for (GAME_ACTOR* a : {handler, defender})
      for (int32_t i = 0; i < 4; ++i) a->physics->velocity[i] = a->physics->previous_position[i] = 0.0f;
    Ball_AttachToActor(Ball_GetCurrentBall(), handler);
    for (int32_t bit : {11, 12, 13, 14, 15}) GameType_SetRuleWord(0, GameType_GetRuleWord(0) | (1u << bit));
  }
  void TearDown() override {
    Ball_SetContactSeams(nullptr);
    Ball_SetFrameSeams(nullptr);
    Ball_SetDefenderContactSeams(nullptr);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // The defender at a lateral offset x (cm, across the basket line) and
  // depth z toward the basket from the handler.
  void Defender(float x, float toward) { Stand(defender, x, handler->physics->position[2] + dir * toward); }
  void Moving(GAME_ACTOR* a, float vx, float vz) {
    a->physics->velocity[0] = vx;
    a->physics->velocity[2] = vz;
    for (int32_t i : {0, 2}) a->physics->previous_position[i] = a->physics->position[i] - a->physics->velocity[i] / 60.0f;
  }
  ActorAiRecord* Ai(GAME_ACTOR* a) { return Actor_GetAiRecord(a); }
  GAME_ACTOR* handler = nullptr;
  GAME_ACTOR* defender = nullptr;
  float basket[4] = {};
  float dir = 1.0f;
};

// The side is taken off the handler's path (his way to the basket when he
// stands): beyond the margin on either side, none between, none when the
// defender is farther from the basket than the handler or too far off.
TEST_F(DEFENDER_CONTACT_TEST, TheDefendersSideOfTheHandlersPath) {
  struct CASE {
    float x, toward;
    int32_t side;
  } cases[] = {{0.0f, 80.0f, 2}, {100.0f, 80.0f, -1}, {-100.0f, 80.0f, -1}, {0.0f, -80.0f, 2}, {0.0f, 470.0f, 2},
               {50.0f, 80.0f, 2}};
  int32_t left = -1;
  for (const CASE& c : cases) {
    Defender(c.x, c.toward);
    float offset = 0.0f;
    const int32_t side = Ball_GetDefenderSideOfHandler(defender, handler, &offset);
    if (c.side == -1) {
      ASSERT_NE(side, 2) << c.x;
      if (left == -1) left = side;
      else EXPECT_NE(side, left) << "the two sides differ";
      EXPECT_GT(std::fabs(offset), BALL_DEFENDER_SIDE_MARGIN);
    } else {
      EXPECT_EQ(side, c.side) << c.x << " " << c.toward;
    }
  }
  EXPECT_EQ(Ball_GetDefenderSideOfHandler(defender, nullptr, nullptr), 2);
}

// A handler shields the ball from a defender who stands where he came from
// (the guard angle kept at the defender's entry) while facing him.
TEST_F(DEFENDER_CONTACT_TEST, TheHandlerFacesTheDefenderHeCameFrom) {
  Defender(0.0f, 80.0f);
  Ball_EnterDefenderContactState(defender);
  const float* h = handler->physics->position;
  const float* d = defender->physics->position;
  const int32_t to = static_cast<int32_t>(std::lround(std::atan2(d[0] - h[0], d[2] - h[2]) * 32768.0 / M_PI)) & 0xffff;
  handler->physics->facing = to;
  EXPECT_EQ(Ball_IsFacingOpponent(handler, defender), 1);
  handler->physics->facing = (to + 0x8000) & 0xffff;
  EXPECT_EQ(Ball_IsFacingOpponent(handler, defender), 0) << "his back to him";
  handler->physics->facing = to;
  Defender(200.0f, -20.0f);  // now far round his side
  EXPECT_EQ(Ball_IsFacingOpponent(handler, defender), 0);
}

// The entry resets the defender's contact bookkeeping and arms the body
// contact; the may-strip flag is set by one draw in ten.
TEST_F(DEFENDER_CONTACT_TEST, EnteringResetsTheContactRecordAndArmsTheCallback) {
  Defender(0.0f, 80.0f);
  ActorAiRecord* ai = Ai(defender);
  ai->defender.accumulated[0] = 9.0f;
  ai->defender.scratch[3] = 7;
  int32_t strips = 0;
  Util_GetGameRandomGenerator().Seed(5);
  for (int32_t i = 0; i < 200; ++i) {
    Ball_EnterDefenderContactState(defender);
    strips += ai->defender.may_strip;
  }
  EXPECT_EQ(ai->defender.contact_speed, FLT_MAX);
  EXPECT_EQ(ai->defender.busy, 1);
  EXPECT_EQ(ai->defender.accumulated[0], 0.0f);
  EXPECT_EQ(ai->defender.scratch[3], 0);
  EXPECT_EQ(ai->defender.state, 3);
  EXPECT_EQ(ai->defender.callback, &Ball_OnDefenderContact);
  if (defender->body) EXPECT_EQ(defender->body->handler, &Ball_OnDefenderBodyContact);
  EXPECT_GT(strips, 5);
  EXPECT_LT(strips, 45);
}

// A touch counts only between opponents, with the contact test passing,
// in the touched player's direction of motion and strongly enough.
TEST_F(DEFENDER_CONTACT_TEST, ATouchThatIsNoRealContactDoesNothing) {
  Defender(0.0f, 60.0f);
  GAME_ACTOR* mate = Slot(Home(), 2);
  EXPECT_EQ(Ball_OnDefenderContact(mate, handler), 1) << "team-mates";
  Moving(handler, 0.0f, dir * 300.0f);  // the handler drives at the defender
  w.can_bump = 0;
  EXPECT_EQ(Ball_OnDefenderContact(defender, handler), 1) << "the contact test refuses";
  w.can_bump = 1;
  Moving(handler, 0.0f, -dir * 300.0f);  // away from him
  EXPECT_EQ(Ball_OnDefenderContact(defender, handler), 1) << "not where he moves";
  EXPECT_TRUE(w.calls.empty());
  EXPECT_EQ(w.bumps, 0);
}

// A driving handler run into by a defender in contact: the contact foul on
// the defender (kind 2), or once the charge window has passed and he is
// still in the way, the draw of kind 1 for a defender still moving into
// him, which calls nothing more when it does not fire. Each ends in the
// handler's bump.
TEST_F(DEFENDER_CONTACT_TEST, AContactOnADriverIsAContactFoulOrAChargeTest) {
  Defender(0.0f, 40.0f);
  Ball_EnterDefenderContactState(defender);
  ActorAiRecord* ai = Ai(defender);
  ai->contact_partner = handler;  // the contact's target
  ai->contact_words[0] = ai->contact_words[1] = 1;  // two contact kinds: strength 8/3
  Moving(handler, 0.0f, dir * 300.0f);
  Moving(defender, 0.0f, -dir * 50.0f);
  EXPECT_EQ(Ball_OnDefenderContact(defender, handler), 0);
  ASSERT_EQ(w.calls.size(), 1u);
  EXPECT_EQ(w.calls[0].what, "contact");
  EXPECT_EQ(w.calls[0].a, defender);
  EXPECT_EQ(w.draw_kinds.back(), 2);
  EXPECT_EQ(w.bumps, 1);

  // Past the window with the handler's state flag: a charge candidate.
  w = WORLD{};
  handler->anim_state->flag_word1 |= 0x20u;
  ai->defender.state_time = GameTimer_GetRootSeconds() - 1.0f;
  EXPECT_EQ(Ball_OnDefenderContact(defender, handler), 0);
  EXPECT_EQ(ai->defender.state, 0) << "a fired charge clears the state";
  ASSERT_EQ(w.calls.size(), 1u);
  EXPECT_EQ(w.calls[0].what, "charge");

  w = WORLD{};
  w.fire = 0;
  ai->defender.state = 2;
  EXPECT_EQ(Ball_OnDefenderContact(defender, handler), 0);
  EXPECT_EQ(w.draw_kinds, (std::vector<int32_t>{1})) << "a man who moved in draws no charge test";
  EXPECT_TRUE(w.calls.empty());
}

// Once he is set in the driver's path (past the charge window), who moved
// decides: a driver who runs into a man standing, or giving ground, draws
// the collision foul himself (the charge, kind 5); a man still sliding
// into the path is called for the block (kind 1, the defender the fouler).
TEST_F(DEFENDER_CONTACT_TEST, ADefenderSetInThePathDrawsTheChargeAndOneStillSlidingIsCalledForTheBlock) {
  struct CASE {
    const char* what;
    float x, vx, vz;  // the defender's offset across the path and his velocity (toward the basket +)
    const char* call;
    bool handler_fouls;
    int32_t kind;
  };
  const CASE cases[] = {
      {"standing in the path", 0.0f, 0.0f, 0.0f, "collision", true, 5},
      {"giving ground toward the basket", 0.0f, 0.0f, 80.0f, "collision", true, 5},
      {"sliding across into the path", 30.0f, -200.0f, 0.0f, "charge", false, 1},
      {"stepping up into the driver", 0.0f, 0.0f, -120.0f, "charge", false, 1},
  };
  for (const CASE& c : cases) {
    w = WORLD{};
    Defender(c.x, 40.0f);
    Ball_EnterDefenderContactState(defender);
    ActorAiRecord* ai = Ai(defender);
    ai->contact_partner = handler;
    ai->contact_words[0] = ai->contact_words[1] = 1;
    ai->defender.state_time = GameTimer_GetRootSeconds() - 1.0f;  // in his stance well before
    handler->anim_state->flag_word1 |= 0x20u;
    Moving(handler, 0.0f, dir * 400.0f);  // the drive
    Moving(defender, c.vx, dir * c.vz);
    EXPECT_EQ(Ball_OnDefenderContact(defender, handler), 0) << c.what;
    ASSERT_EQ(w.calls.size(), 1u) << c.what;
    EXPECT_EQ(w.calls[0].what, c.call) << c.what;
    EXPECT_EQ(w.calls[0].a, c.handler_fouls ? handler : defender) << c.what;
    EXPECT_EQ(w.calls[0].b, c.handler_fouls ? defender : handler) << c.what;
    EXPECT_EQ(w.draw_kinds, (std::vector<int32_t>{c.kind})) << c.what;
  }
}

// The strip check: an early touch (or one on a handler in the restricted
// area under rule bit 24) is the reach-in; later a defender who may strip
// and touched within 0.2 s strips a handler who does not shield the ball,
// unless the draw makes it a foul; a shielding handler keeps it.
TEST_F(DEFENDER_CONTACT_TEST, TheStripCheckIsAReachInEarlyAndAStripLater) {
  Defender(0.0f, 60.0f);
  ASSERT_EQ(Ball_CheckStripOnContact(defender, handler), 0) << "the handler is in no held-ball state";
  handler->anim_state->desc = &BALL_CATEGORY35_STATES[1];
  ActorAiRecord* ai = Ai(defender);
  Ball_EnterDefenderContactState(defender);  // its contacts are early for a moment
  EXPECT_EQ(Ball_CheckStripOnContact(defender, handler), 1);
  ASSERT_EQ(w.calls.size(), 1u);
  EXPECT_EQ(w.calls[0].what, "contact");
  EXPECT_EQ(w.draw_kinds.back(), 2);

  const float now = GameTimer_GetRootSeconds();
  ai->defender.state_time = now - 1.0f;
  ai->defender.may_strip = 1;
  ai->defender.last_contact_time = now;
  // The handler turned his back: no shield.
  handler->physics->facing = (Ai(handler)->defender.guard_angle + 0x8000) & 0xffff;
  w = WORLD{};
  EXPECT_EQ(Ball_CheckStripOnContact(defender, handler), 1);
  ASSERT_EQ(w.calls.size(), 1u);
  EXPECT_EQ(w.calls[0].what, "charge") << "the strip drawn as a foul";
  EXPECT_EQ(w.calls[0].a, defender) << "the defender's foul on the handler";
  EXPECT_EQ(w.calls[0].b, handler);
  w = WORLD{};
  w.fire = 0;
  EXPECT_EQ(Ball_CheckStripOnContact(defender, handler), 1) << "the strip";
  EXPECT_TRUE(w.calls.empty());

  ai->defender.last_contact_time = now - 1.0f;
  EXPECT_EQ(Ball_CheckStripOnContact(defender, handler), 0) << "no touch in the last 0.2 s";
  ai->defender.last_contact_time = now;
  ai->defender.may_strip = 0;
  EXPECT_EQ(Ball_CheckStripOnContact(defender, handler), 0) << "not a stripping entry";
  ai->defender.may_strip = 1;
  handler->physics->facing = Ai(handler)->defender.guard_angle;
  EXPECT_EQ(Ball_CheckStripOnContact(defender, handler), 0) << "the handler shields it";
  handler->anim_state->desc = &ANIM_STATE_MOVE;
}

// The steal reach goes for an opponent holding the ball within reach,
// with the hand on the ball's side.
TEST_F(DEFENDER_CONTACT_TEST, TheStealReachIsAimedAtTheHolder) {
  BALL_STEAL_REACH_CHOICE c{};
  Defender(0.0f, 400.0f);
  EXPECT_EQ(Ball_ChooseStealReach(defender, &c), 0) << "too far";
  Defender(0.0f, 80.0f);
  EXPECT_EQ(Ball_ChooseStealReach(Slot(Home(), 2), &c), 0) << "a team-mate";
  // The fixture has no clip set: no reach is offered without its clips.
  EXPECT_EQ(Ball_ChooseStealReach(defender, &c), 0);
}

// A requested move 110 enters the decision, which takes the request: a
// reach that finds nothing ends in the free move, not in the decision
// again.
TEST_F(DEFENDER_CONTACT_TEST, TheOnBallDecisionTakesItsRequest) {
  ANIM_MOVE_STATE_ENTRIES e = *Anim_GetMoveStateEntries();
  e.on_ball_decision = &BALL_ON_BALL_DECISION_STATE;
  Anim_SetMoveStateEntries(&e);
  EXPECT_EQ(Anim_GetMoveState(110), &BALL_ON_BALL_DECISION_STATE);
  for (float toward : {60.0f, 200.0f}) {  // the steal reach and the slap
    Defender(0.0f, toward);
    defender->controller->requested_move = 110;
    Anim_SwitchToRequestedMove(defender);
    EXPECT_EQ(defender->controller->requested_move, 0) << toward;
    ASSERT_NE(defender->anim_state->desc, nullptr);
    EXPECT_NE(defender->anim_state->desc, &BALL_ON_BALL_DECISION_STATE) << toward;
    EXPECT_EQ(defender->anim_state->desc->id >> 24, 1u) << "a free move: " << std::hex << defender->anim_state->desc->id;
  }
}

namespace reach_end {
const ANIM_CLIP* clip = nullptr;
float distance = 0.0f;
int32_t Choose(GAME_ACTOR*, BALL_STEAL_REACH_CHOICE* out) {
  *out = BALL_STEAL_REACH_CHOICE{};
  out->reach.animations[0] = out->reach.animations[1] = clip;
  out->reach.min_rate = 1.0f;
  out->distance = distance;
  return 1;
}
}  // namespace reach_end

// Move 110 near the holder goes for the ball with the steal reach. In
// reach the steal is armed until the reach's clip ends, and its end
// disarms it; out of reach (91.44 to 121.92 cm) the reach is not played
// and no reach state is left behind, with the ball in hand or not.
TEST_F(DEFENDER_CONTACT_TEST, AStealReachEndsAndDisarmsInAMatch) {
  clip_fixture::WINDOW_CLIP reach{clip_fixture::Plain(16)};  // half a second
  reach_end::clip = reach.Clip();
  BALL_STEAL_ENTER_SEAMS es{};
  es.Ball_ChooseStealReach = &reach_end::Choose;
  Ball_SetStealEnterSeams(&es);
  ANIM_MOVE_STATE_ENTRIES e = *Anim_GetMoveStateEntries();
  e.on_ball_decision = &BALL_ON_BALL_DECISION_STATE;
  Anim_SetMoveStateEntries(&e);
  for (const float toward : {60.0f, 110.0f}) {
    Defender(0.0f, toward);
    reach_end::distance = toward;
    defender->controller->requested_move = 110;
    Anim_StepActor(defender);
    const TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(defender);
    if (toward < BALL_STEAL_REACH_RANGE) {
      ASSERT_EQ(Anim_GetStateCategory(defender), 0x2a);
      EXPECT_EQ(r->callback, &Ball_OnStealContact);
      EXPECT_NE(r->flags & BALL_CONTACT_STEAL_ARMED, 0u);
    }
    // Up to the reach's end: the close-on pacing may send him at the
    // holder again once it is over.
    for (int32_t f = 0; f < 60; ++f) {
      Player_StepGameFrame(1.0f / 60.0f);
      if (toward < BALL_STEAL_REACH_RANGE && Anim_GetStateCategory(defender) != 0x2a) break;
    }
    EXPECT_NE(Anim_GetStateCategory(defender), 0x2a) << toward;
    EXPECT_EQ(r->callback, nullptr) << toward;
    EXPECT_EQ(r->pair_callback, nullptr) << toward;
    EXPECT_EQ(r->flags & BALL_CONTACT_STEAL_ARMED, 0u) << toward;
  }
  // A defender who won the ball in his reach plays on with it.
  Defender(0.0f, 60.0f);
  reach_end::distance = 60.0f;
  defender->controller->requested_move = 110;
  Anim_StepActor(defender);
  ASSERT_EQ(Anim_GetStateCategory(defender), 0x2a);
  Ball_AttachToActor(Ball_GetCurrentBall(), defender);
  for (int32_t f = 0; f < 60; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(Anim_GetStateCategory(defender), 0x2a);
  Ball_SetStealEnterSeams(nullptr);
  e.on_ball_decision = nullptr;
  Anim_SetMoveStateEntries(&e);
}

// The post-up pair starts only with both players in the lane of the basket
// the offence attacks: a defender there is in his own team's far lane, yet
// in the lane; the other end's lane, or a defender beside it, starts none.
TEST_F(DEFENDER_CONTACT_TEST, APostPlayerAndHisDefenderBothInTheLaneStartThePair) {
  const ANIM_STATE_DESC pair_state = {0x33000000u, nullptr, nullptr, nullptr, nullptr};
  BALL_DEFENDER_CONTACT_SEAMS seams{};
  seams.post_up_pair_state = &pair_state;
  Ball_SetDefenderContactSeams(&seams);
  clip_fixture::WINDOW_CLIP clip(clip_fixture::Plain(10));
  BALL_POST_UP_PAIR_ROW* rows = Ball_GetPostUpPairRows();
  rows[0].clip = clip.Clip();
  GAME_ACTOR* post = Slot(Home(), 4);
  GAME_ACTOR* guard = Slot(Away(), 4);
  const struct {
    const char* name;
    float post_x, post_z, guard_x, guard_z;  // z toward the offence's basket
    int32_t started;
  } cases[] = {{"the other basket's lane", 30.0f, -1150.0f, 30.0f, -1060.0f, 0},
               {"the defender beside the lane", 250.0f, 1150.0f, 330.0f, 1060.0f, 0},
               {"both in the offence's lane", 30.0f, 1150.0f, 30.0f, 1060.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stand(post, c.post_x, dir * c.post_z);
    Stand(guard, c.guard_x, dir * c.guard_z);
    const float dx = post->physics->position[0] - guard->physics->position[0];
    const float dz = post->physics->position[2] - guard->physics->position[2];
    guard->physics->facing = static_cast<int32_t>(std::lround(std::atan2(dx, dz) * 32768.0 / M_PI)) & 0xffff;
    Moving(guard, dx * 0.5f, dz * 0.5f);
    EXPECT_EQ(Ball_TryStartPostUpPair(guard, post), c.started);
    EXPECT_EQ(Ai(guard)->contact_partner == post && Ai(post)->contact_partner == guard, c.started == 1);
    EXPECT_EQ(guard->anim_state->desc == &pair_state && post->anim_state->desc == &pair_state, c.started == 1);
  }
  rows[0].clip = nullptr;
}

}  // namespace defender_contact_test
