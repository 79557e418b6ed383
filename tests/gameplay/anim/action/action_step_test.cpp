/*
 * Checks how an actor's action moves on: which kinds may follow, which request bits reach a step,
 * what a kind-0 step tries and how far it turns, which bits a defender gets against the ball
 * holder, and how a pair continues or ends. The code under test calls out through a service table,
 * so a test fills the table with small fakes, installs it and then makes the call. The fakes hold
 * no state of their own and exchange values with the tests through static or namespace variables.
 * Ball, rules and services are global, so the ActionStep fixture resets them before each test.
 */
#include "gameplay/anim/action/action_step.h"

#include <gtest/gtest.h>

#include "tests/support/match_fixture.h"
#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "tests/support/action_rig.h"

namespace action_step_test {

// Folds an angle to a signed 16-bit turn, where 65536 steps make a full circle. 0xF555 and -2731
// thus compare equal, whichever form the physics record holds.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }

using action_rig::RIG;

// Admission refused for the kinds of this mask; everything available.
uint32_t refused_kinds = 0;
// Bit n of the mask stands for kind n, so 0x100 refuses kind 8. The kind must lie in 0 to 31, or
// the shift is undefined.
int32_t AdmitAllBut(GAME_ACTOR*, uint32_t, uint32_t, uint32_t, int32_t kind) {
  return (refused_kinds >> kind) & 1u ? 0 : 1;
}

// Starts each test with no services, an empty refusal mask and fresh ball and rules state. A test
// fills in the members it needs and then calls Install; one that does not call it runs without
// services.
class ActionStep : public ::testing::Test {
 protected:
  ANIM_ACTION_STEP_SERVICES services = {};
  void SetUp() override {
    Anim_SetActionStepServices(nullptr);
    refused_kinds = 0;
    Ball_ResetCurrentBall();
    Rules_ResetState();
  }
  void TearDown() override {
    Anim_SetActionStepServices(nullptr);
    Ball_ResetCurrentBall();
  }
  void Install() { Anim_SetActionStepServices(&services); }
};

// Request bit 0x20 makes the request forced, and the answer is then the table row for the kind and
// phase. Bit n of a row allows kind n: 0x109 is 1 + 8 + 0x100, so kinds 0, 3 and 8. No services
// are installed, so these rows cannot depend on admission or availability.
TEST_F(ActionStep, ForcedRequestsReadTheNextKindTable) {
  struct CASE {
    int32_t kind, phase;
    uint32_t mask;
  } cases[] = {
      {0, 0, 0x109}, {0, 1, 0x132}, {0, 2, 0x124}, {1, 0, 0x149}, {2, 2, 0x0a4},
      {3, 1, 0x032}, {6, 2, 0x0a4}, {7, 1, 0x012}, {9, 0, 0x041}, {4, 1, 0x212},
  };
  for (const CASE& c : cases) {
    RIG r;
    r.w.active.kind = c.kind;
    r.w.action_phase = c.phase;
    EXPECT_EQ(Anim_GetAllowedActionKinds(1, &r.actor, 0x20u, 0, 0), c.mask) << c.kind << "/" << c.phase;
  }
  EXPECT_EQ(ANIM_NEXT_KIND_TABLE[8][1], 0x310u);
  EXPECT_EQ(ANIM_NEXT_KIND_TABLE[5][0], 0x140u);
  RIG outside;
  // The state check comes before the table: even a forced request gets an empty mask outside the
  // action state.
  outside.state.desc = &ANIM_STATE_MOVE;
  EXPECT_EQ(Anim_GetAllowedActionKinds(1, &outside.actor, 0x20u, 0, 0), 0u);
}

// The rows start from the same table as forced requests and show what is taken away. Busy leaves
// kinds 3 and 7, mask 0x088: 0x109 becomes 0x008 and the row 0x0a4 becomes 0x080. A pending
// request removes kind 3 when not busy, so 0x109 becomes 0x101.
TEST_F(ActionStep, AllowedKindsWithoutForcedRequest) {
  LOCOMOTION_SET contact = {nullptr, 0, 0x102u, 0};
  services.MultiAnim_AdmitKind = AdmitAllBut;
  // Kinds 0 to 7 are available and kind 8 is not. When the slot kind differs from the phase this
  // mask is applied, and 0x109 & 0x0FF leaves 0x009.
  services.MultiAnim_GetAvailableKinds = [](GAME_ACTOR*) { return 0x0FFu; };
  Install();
  struct CASE {
    const char* name;
    int32_t kind, phase, slot_kind;
    uint32_t flags, pending, request, refused;
    float time, phase_time;
    const LOCOMOTION_SET* secondary;
    uint32_t mask;
  } cases[] = {
      {"busy, a pending request: kinds 3 and 7 only", 0, 0, 0, 0x10u, 1, 0, 0, 0, 0, nullptr, 0x008u},
      {"busy, held input", 2, 2, 0, 0x1000u, 0, 0, 0, 0, 0, nullptr, 0x080u},
      {"busy, nothing pending", 0, 0, 0, 0x10u, 0, 0, 0, 0, 0, nullptr, 0},
      {"busy but bit 15: the kind-8 rules", 0, 0, 0, 0x8010u, 0, 8, 0, 0, 0, nullptr, 0x109u},
      {"late in the action", 0, 0, 0, 0, 0, 0, 0, 0.3f, 0, nullptr, 0x109u},
      {"a contact secondary with bit 28", 0, 0, 0, 1u << 28, 0, 8, 0, 0, 0, &contact, 0},
      {"admission refused for kind 8", 0, 0, 0, 0, 0, 8, 0x100u, 0, 0, nullptr, 0x009u},
      {"a pending request clears kind 3", 0, 0, 0, 0, 1, 8, 0, 0, 0, nullptr, 0x101u},
      {"another slot kind: the availability mask", 0, 0, 2, 0, 0, 8, 0, 0, 0, nullptr, 0x009u},
      {"phase changed long ago: the phase is the slot kind", 0, 0, 2, 0, 0, 8, 0, 0, 0.1f, nullptr, 0x109u},
  };
  for (const CASE& c : cases) {
    RIG r;
    r.w.active.kind = c.kind;
    r.w.action_phase = c.phase;
    r.w.slot_kinds[1] = c.slot_kind;
    r.w.active.flags = c.flags;
    r.w.pending_move = c.pending;
    r.w.active.time = c.time;
    // At 0.1 the phase itself stands in for the slot kind, so the availability mask is not applied
    // and kind 8 survives in the last row.
    r.w.phase_time = c.phase_time;
    r.w.active.set = c.secondary;
    // The fake reads this variable during the call, so it is set again for each row; otherwise one
    // row's refusals would carry into the next.
    refused_kinds = c.refused;
    EXPECT_EQ(Anim_GetAllowedActionKinds(1, &r.actor, c.request, 0, 0), c.mask) << c.name;
  }
  // Forced requests of kind 8 run the admission tests too.
  RIG r;
  r.w.active.kind = 8;
  refused_kinds = 0x100u;
  EXPECT_EQ(Anim_GetAllowedActionKinds(1, &r.actor, 0x40u | 8u, 0, 0), 0x001u) << "0x100 refused, phase bit kept";
}

TEST_F(ActionStep, RequestBits) {
  static int32_t ball_request;
  services.MultiAnim_HasBallRequest = [](int32_t, GAME_ACTOR*) { return ball_request; };
  // The shift shows which half of the pending move arrives: the low half 2 becomes 0x20. If the
  // whole word were passed, high bits would appear in the result as well.
  services.MultiAnim_GetRequestBits = [](uint32_t half, int32_t) { return half << 4; };
  Install();
  RIG r;
  r.w.pending_move = 0xFFFF0002u;
  ball_request = 1;
  // The ball request adds 0x4 to the 0x20. It takes a nonzero second argument, a player and a
  // service that answers yes; the checks below remove one of these at a time.
  EXPECT_EQ(Anim_GetActionRequestBits(&r.actor, 1), 0x24u);
  EXPECT_EQ(Anim_GetActionRequestBits(&r.actor, 0), 0x20u);
  r.actor.kind = ACTOR_KIND_BENCH;
  EXPECT_EQ(Anim_GetActionRequestBits(&r.actor, 1), 0x20u);
  r.actor.kind = ACTOR_KIND_PLAYER;
  ball_request = 0;
  EXPECT_EQ(Anim_GetActionRequestBits(&r.actor, 1), 0x20u);
}

// The first three members are written by the fakes, the others are the answers they give. The
// cases fill them by position, so a fourth value of 3 means that kind 5 answers 3; a new or moved
// member would shift the meaning of the rows.
struct STEP_LOG {
  int32_t kind5_turn = 0, kind4_turn = 0, general = 0;
  int32_t kind5_answer = 0, kind4_answer = 0, general_answer = 0, hand_answer = 0, hand_result = 0, queued = 0;
};
STEP_LOG step_log;

// A transition that is taken adds 0x80 to the request, so 0x20 becomes 0xA0, and the actor does
// not turn in that step. Kind 5 is tried before kind 4. They differ in what counts as taken: an
// answer of 2 is enough for kind 4 but not for kind 5.
TEST_F(ActionStep, KindZeroStepOrderAndTurnLimits) {
  services.MultiAnim_AdmitKind = AdmitAllBut;
  services.MultiAnim_GetAvailableKinds = [](GAME_ACTOR*) { return 0x3FFu; };
  services.MultiAnim_TryKindTransition = [](GAME_ACTOR*, int32_t kind, int32_t turn) {
    (kind == 5 ? step_log.kind5_turn : step_log.kind4_turn) = turn;
    return kind == 5 ? step_log.kind5_answer : step_log.kind4_answer;
  };
  services.MultiAnim_TryGeneralTransition = [](GAME_ACTOR*, int32_t, uint32_t, int32_t) {
    ++step_log.general;
    return step_log.general_answer;
  };
  // The hand is handed back through the pointer even when the transition is not taken. A hand
  // result of 1 with an answer of 0 widens the turn limit, which is what the 60-degree row relies
  // on.
  services.MultiAnim_TryHandTransition = [](GAME_ACTOR*, int32_t* hand) {
    *hand = step_log.hand_result;
    return step_log.hand_answer;
  };
  services.MultiAnim_RunQueuedRequest = [](GAME_ACTOR*) { return step_log.queued; };
  services.MultiAnim_TurnStepApplies = [](GAME_ACTOR*) { return 1; };
  Install();
  struct CASE {
    const char* name;
    int32_t phase;
    uint32_t request;
    uint32_t secondary_flags;
    STEP_LOG log;
    uint32_t result;
    int32_t facing;
  } cases[] = {
      // Kind 0 in phase 1 allows 0x132 | 2: kinds 1, 4, 5 and 8.
      {"kind 5 taken", 1, 0x20u, 0, {0, 0, 0, 3}, 0xA0u, 0},
      {"kind 5 answering 2 is not taken; kind 4 is", 1, 0x20u, 0, {0, 0, 0, 2, 2}, 0xA0u, 0},
      {"nothing taken: the turn is limited to 15 degrees", 1, 0x20u, 0, {}, 0x20u, 2731},
      {"a finishing secondary: 120 degrees", 1, 0x20u, 0x10332u, {}, 0x20u, 10000},
      {"a hand result: 60 degrees", 1, 0x28u, 0, {0, 0, 0, 0, 0, 0, 0, 1}, 0x28u, 10000},
      {"the hand transition taken", 1, 0x28u, 0, {0, 0, 0, 0, 0, 0, 3}, 0xA8u, 0},
      {"the queued request ran", 1, 0x20u, 0, {0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x28u, 2731},
      {"bit 11 never stays", 1, 0x820u, 0, {}, 0x20u, 2731},
  };
  for (const CASE& c : cases) {
    RIG r;
    LOCOMOTION_SET secondary = {nullptr, 0, c.secondary_flags, 0};
    r.w.active.set = &secondary;
    r.w.action_phase = c.phase;
    // 10000 steps are about 55 degrees. The 15-degree limit is 15 * 65536 / 360, rounded to 2731,
    // and cuts the turn; limits of 60 degrees (10923) and 120 degrees (21845) let all of it
    // through.
    r.w.measure[1].facing = 10000;  // the remaining turn: the assisted facing less the reference
    r.w.measure[0].direction = 300;
    r.w.measure[0].facing = 100;
    // Copying the row clears the recorded turns as well, so the 200 checked below, 300 - 100, must
    // come from this step's own kind-5 attempt. It holds in every row, including the one where the
    // hand transition is taken.
    step_log = c.log;
    EXPECT_EQ(Anim_StepActionKind0(&r.actor, c.request), c.result) << c.name;
    EXPECT_EQ(Short(r.physics.facing), c.facing) << c.name;
    EXPECT_EQ(step_log.kind5_turn, 200) << c.name << ": phase 1 turns by word 37 - word 38";
  }
  // Through the handler table.
  RIG r;
  // A new rig and a cleared log leave nothing to be taken, so the request comes back unchanged
  // through the table just as from a direct call.
  r.w.action_phase = 1;
  step_log = {};
  EXPECT_EQ(MultiAnim_RunActionStep(&r.actor, 0, 0x20u), 0x20u);
  EXPECT_EQ(MultiAnim_RunActionStep(&r.actor, 1, 0x20u), 0x20u) << "kind 1's handler keeps the bits it has no tries for";
}

TEST_F(ActionStep, KindZeroWeakUserInputStartsNoTurnKind) {
  services.MultiAnim_AdmitKind = AdmitAllBut;
  // Both kinds would be taken if asked, so an unchanged request means they were not tried. The
  // fake counts calls here, where the test above recorded the turn.
  services.MultiAnim_TryKindTransition = [](GAME_ACTOR*, int32_t kind, int32_t) {
    ++(kind == 5 ? step_log.kind5_turn : step_log.kind4_turn);
    return 3;
  };
  Install();
  RIG r;
  r.controller.user_slot = 0;
  r.w.action_phase = 1;
  r.w.phase_time = 0.5f;
  r.w.measure[0].speed = 0.5f;  // below 0.7
  step_log = {};
  EXPECT_EQ(Anim_StepActionKind0(&r.actor, 0x20u), 0x20u);
  EXPECT_EQ(step_log.kind5_turn + step_log.kind4_turn, 0) << "kinds 4 and 5 are dropped";
  // The speed is the one value changed on the same rig. Passing 0.7 brings the turn kinds back,
  // and the first one tried is taken.
  r.w.measure[0].speed = 0.8f;
  EXPECT_EQ(Anim_StepActionKind0(&r.actor, 0x20u), 0xA0u);
}

TEST_F(ActionStep, DefendHolderBits) {
  RIG defender, holder;
  static int32_t pair_ok;
  services.Rules_CanDefendPair = [](GAME_ACTOR*, GAME_ACTOR*) { return pair_ok; };
  Install();
  // The words start out nonzero to show that they are cleared even when there is no ball handler
  // and the function returns 0.
  uint32_t bits[2] = {1, 1};
  EXPECT_EQ(Anim_GetDefendHolderBits(&defender.actor, bits), 0) << "no ball handler";
  EXPECT_EQ(bits[0] | bits[1], 0u);
  Ball_SetHolder(Ball_GetCurrentBall(), &holder.actor);
  holder.state.desc = &ANIM_STATE_MOVE;  // free, not holding
  // The holder stands at z 800, so a defender at z 1000 is 200 cm away and one at 1100 is 300 cm
  // away. The second is beyond the 243.84 cm limit, which adds 0x200000 to the low word.
  holder.At(0.0f, 800.0f);
  struct CASE {
    const char* name;
    int32_t pair;
    float x, z;
    int32_t stored_facing;
    uint32_t low, high;
  } cases[] = {
      {"the pair test refuses", 0, 0.0f, 1000.0f, 0x8000, 0, 0},
      {"straight at the holder", 1, 0.0f, 1000.0f, 0x8000, 0x11000u, 0x41000000u},
      {"the holder off to one side", 1, 0.0f, 1000.0f, 0x8000 + 0x2000, 0x18000u, 0x41000000u},
      {"the other side, more than 45 degrees", 1, 0.0f, 1000.0f, 0x8000 - 0x3000, 0x16000u, 0x41000000u},
      {"beyond 243.84 cm", 1, 0.0f, 1100.0f, 0x8000, 0x211000u, 0x41000000u},
  };
  for (const CASE& c : cases) {
    pair_ok = c.pair;
    defender.At(c.x, c.z);
    // The call writes into the block, so a row that expects zeros would see the row before it. The
    // stored facing has to be set after this reset, or it would be wiped. 0x8000 is half a circle
    // and points from the defender to the holder; 0x2000 is 45 degrees and 0x3000 is 67.5.
    defender.w = LOCOMOTION_BLOCK{};
    defender.w.measure[2].facing = c.stored_facing;
    // The return value says that there is a holder, not that bits were set: the row refused by the
    // pair test also returns 1, with both words 0 and nothing written to the block.
    EXPECT_EQ(Anim_GetDefendHolderBits(&defender.actor, bits), 1) << c.name;
    EXPECT_EQ(bits[0], c.low) << c.name;
    EXPECT_EQ(bits[1], c.high) << c.name;
    const int32_t written = c.low != 0;
    EXPECT_EQ(defender.w.option_bits, written ? 1u << 18 : 0u) << c.name;
    EXPECT_EQ(defender.w.active.flags, written ? 1u << 9 : 0u) << c.name;
    EXPECT_EQ(defender.w.option_count, written ? 1.0f : 0.0f) << c.name;
  }
  // The ball is global and still points at a rig on this stack. TearDown runs after the locals are
  // gone, so the holder is dropped here.
  Ball_ResetCurrentBall();
}

// Pairs run on the fixture's players.
struct PAIR_SERVICES {
  // These are static because the service lambdas have no captures. Members such as live and leader
  // steer the fakes; started, starts and notices record what they were asked to do.
  static const ANIM_MULTI_CLIP* follow_animation;
  static MULTIANIM_PLAYBACK_START started;
  static int32_t starts, notices, live, leader, find_index;
  static const MULTI_ANIM_CANDIDATE* follow;
  static uint32_t strategy_flags;
};
const ANIM_MULTI_CLIP* PAIR_SERVICES::follow_animation = nullptr;
MULTIANIM_PLAYBACK_START PAIR_SERVICES::started = {};
int32_t PAIR_SERVICES::starts = 0, PAIR_SERVICES::notices = 0, PAIR_SERVICES::live = 1, PAIR_SERVICES::leader = 0,
        PAIR_SERVICES::find_index = 0;
const MULTI_ANIM_CANDIDATE* PAIR_SERVICES::follow = nullptr;
uint32_t PAIR_SERVICES::strategy_flags = 0;

// Runs on a started match, since a pair needs two actors with full anim state. The base fixture is
// set up before the services go in, and they come out before it is torn down.
class ActionPairs : public match_fixture::MATCH_TEST {
 protected:
  ANIM_ACTION_STEP_SERVICES services = {};
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    using P = PAIR_SERVICES;
    // Any non-null address will do, as the pointer is compared and not followed.
    P::follow_animation = reinterpret_cast<const ANIM_MULTI_CLIP*>(&P::started);  // only compared
    P::started = {};
    P::starts = P::notices = 0;
    P::live = 1;
    P::leader = 0;
    P::follow = nullptr;
    P::strategy_flags = 0;
    // Index 1 has an animation and other indexes have none, so a test picks between a start and a
    // refusal by the index alone.
    services.MultiAnim_GetFollowUp = [](const MULTI_ANIM_CANDIDATE*, int32_t index) {
      return index == 1 ? P::follow_animation : nullptr;
    };
    services.MultiAnim_FindFollowUp = [](int32_t kind, const MULTI_ANIM_CANDIDATE*, int32_t* index) {
      *index = P::find_index;
      return kind == 2 ? P::follow : nullptr;
    };
    services.MultiAnim_IsPairLive = [](GAME_ACTOR*) { return P::live; };
    services.MultiAnim_GetLeaderFlag = [](const MULTI_ANIM_UTIL*) { return P::leader; };
    services.MultiAnim_GetPairFacing = [](const MULTI_ANIM_UTIL*) { return 0x3000; };
    services.MultiAnim_GetStrategyFlags = [](const MULTI_ANIM_UTIL*) { return P::strategy_flags; };
    services.MultiAnim_StartPlayback = [](MULTIANIM_PLAYBACK_START* s) {
      // The record is copied because the caller's one need not outlive the call, while the tests
      // look at it afterwards.
      P::started = *s;
      ++P::starts;
      return 1;
    };
    services.MultiAnim_PostPairNotice = [](GAME_ACTOR*, GAME_ACTOR*, uint32_t) { ++P::notices; };
    Anim_SetActionStepServices(&services);
  }
  void TearDown() override {
    Anim_SetActionStepServices(nullptr);
    MATCH_TEST::TearDown();
  }
};

TEST_F(ActionPairs, FollowUpStart) {
  using P = PAIR_SERVICES;
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  MULTI_ANIM_CANDIDATE candidate = {};
  MULTI_ANIM_UTIL* strategy = const_cast<MULTI_ANIM_UTIL*>(MultiAnim_GetBaseUtil());
  // The two facings and the fake pair facing of 0x3000 all differ, so the facing and turn checks
  // below can tell which one was used.
  a->physics->facing = 0x1000;
  b->physics->facing = 0x2000;
  a->scale = 1.0f;
  b->scale = 1.2f;
  EXPECT_EQ(MultiAnim_StartPairFollowUp(a, a, strategy, &candidate, 1, 0), 0) << "one actor twice";
  EXPECT_EQ(MultiAnim_StartPairFollowUp(a, b, strategy, &candidate, 0, 0), 0) << "no follow-up 0";
  EXPECT_EQ(P::starts, 0);

  EXPECT_EQ(MultiAnim_StartPairFollowUp(a, b, strategy, &candidate, 1, 0), 1);
  EXPECT_EQ(P::started.animation, P::follow_animation);
  EXPECT_EQ(P::started.actors[0], a);
  EXPECT_EQ(P::started.actors[1], b);
  EXPECT_EQ(P::started.count, 2);
  EXPECT_EQ(P::started.start_time, 0.0f);
  EXPECT_EQ(P::started.blend_in, 0.3f);
  EXPECT_EQ(P::started.blend_out, 0.3f);
  EXPECT_EQ(P::started.weight, 1.0f);
  // The clip is scaled by the mean of the two actors, (1.0 + 1.2) / 2.
  EXPECT_FLOAT_EQ(P::started.scale, 1.1f);
  EXPECT_EQ(P::started.facing, 0x1000) << "facing mode: the first actor's facing";
  EXPECT_EQ(a->anim_state->pair_record.partner, b);
  EXPECT_EQ(b->anim_state->pair_record.partner, a);
  EXPECT_EQ(a->anim_state->pair_record.leader, 1);
  EXPECT_EQ(b->anim_state->pair_record.leader, 0);
  // 0x3000 - 0x1000 = 0x2000. The turn is what remains from the facing the clip starts at to the
  // pair facing, which is why it is 0 further down, where the clip starts at the pair facing
  // itself.
  EXPECT_EQ(a->anim_state->pair_record.turn, 0x2000) << "the pair facing less the first actor's";
  EXPECT_EQ(P::notices, 1);

  P::leader = 1;
  P::strategy_flags = 0x20u;  // not in facing mode: the pair facing
  EXPECT_EQ(MultiAnim_StartPairFollowUp(a, b, strategy, &candidate, 1, 0), 1);
  EXPECT_EQ(P::started.actors[0], b) << "the leader flag swaps them";
  EXPECT_EQ(P::started.facing, 0x3000);
  EXPECT_EQ(b->anim_state->pair_record.turn, 0);
}

// The return value alone does not tell whether the pair ended: 1 is returned both for a pair the
// candidate keeps and for an ended one, and 0 both for no follow-up and for a started one. The
// checks therefore look at the state records and the start count as well.
TEST_F(ActionPairs, EndOrFollowUp) {
  using P = PAIR_SERVICES;
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* b = Slot(Away(), 2);
  MULTI_ANIM_CANDIDATE candidate = {};
  MULTI_ANIM_CANDIDATE follow = {};
  MULTI_ANIM_UTIL* strategy = const_cast<MULTI_ANIM_UTIL*>(MultiAnim_GetBaseUtil());
  const ANIM_STATE_DESC pair_state = {0x02000000u};
  // Puts both actors back into the pair state with a as leader, since ending or following up
  // changes their records. The move lock is set so that its removal can be seen when a pair ends.
  auto pair = [&](int32_t a_follow, int32_t b_follow) {
    for (GAME_ACTOR* x : {a, b}) {
      ANIM_STATE* s = x->anim_state;
      s->desc = &pair_state;
      s->state_flags |= ANIM_STATE_MOVE_LOCK;
      s->pair_record.partner = x == a ? b : a;
      s->pair_record.strategy = strategy;
      s->pair_record.candidate = &candidate;
      s->pair_record.leader = x == a;
      s->pair_record.follow_up = x == a ? a_follow : b_follow;
    }
  };
  pair(0, 0);
  candidate.flags_a = 0x1000u;
  EXPECT_EQ(MultiAnim_EndPairOrFollowUp(a, 0), 1) << "the candidate keeps the pair";
  EXPECT_EQ(a->anim_state->desc, &pair_state);
  candidate.flags_a = 0;

  EXPECT_EQ(MultiAnim_EndPairOrFollowUp(a, 0), 0) << "neither has a follow-up";
  EXPECT_EQ(MultiAnim_EndPairOrFollowUp(a, 1), 0);
  EXPECT_EQ(a->anim_state->desc, &pair_state);

  pair(0, 1);  // the partner's record asks for a follow-up, none is found
  EXPECT_EQ(MultiAnim_EndPairOrFollowUp(a, 0), 0);
  EXPECT_EQ(P::starts, 0);

  // The records from the last call are still in place with the partner asking for a follow-up, so
  // finding one is what makes the difference.
  P::follow = &follow;
  P::find_index = 1;
  EXPECT_EQ(MultiAnim_EndPairOrFollowUp(a, 0), 0) << "the follow-up started, the pair goes on";
  EXPECT_EQ(P::starts, 1);
  EXPECT_EQ(P::started.actors[0], a) << "ordered by the examined record's leader flag";

  pair(1, 0);
  // The search succeeds but index 0 has no animation, so nothing can start. The examined actor
  // then leaves the pair state and loses the move lock, while its partner stays in it.
  P::find_index = 0;  // a follow-up without animation ends the pair
  EXPECT_EQ(MultiAnim_EndPairOrFollowUp(a, 0), 1);
  EXPECT_EQ(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_NE(a->anim_state->desc, &pair_state);
  EXPECT_EQ(b->anim_state->desc, &pair_state);

  pair(0, 0);
  // With the same records a live pair returned 0 and stayed. Here b is examined, so the actor
  // passed in is the one that ends, leader or not.
  P::live = 0;  // a partner no longer live: the examined actor ends
  EXPECT_EQ(MultiAnim_EndPairOrFollowUp(b, 0), 1);
  EXPECT_NE(b->anim_state->desc, &pair_state);
}

}  // namespace action_step_test
