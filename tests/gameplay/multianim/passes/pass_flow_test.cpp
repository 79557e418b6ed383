// The pass decision flow in a started match: the gates and the free
// movement a refused pass leaves, the direct pass that never searches, the
// hand-off's gates and its two states, the baseline inbound, the directed
// cut's timing, and a computer passer's request reaching the plan or a
// hand-off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "gameplay/multianim/passes/guard_stance.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/courteval/offence/passer_follow_up.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/hand_off_events.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/multianim/passes/pass_flow.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/multianim/core/path_clearance.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/states/midair_collision.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/multianim/passes/pass_static_records.h"
#include "gameplay/multianim/passes/pass_table.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/pass_table_resource_writer.h"

namespace pass_flow_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_MULTI;

// Two parts: the second 300 cm ahead of the first, facing it.
// With grip, the first part holds the ball in one hand (event 23).
std::vector<CLIP_DESCRIPTION> FacingPair(bool grip = false) {
  CLIP_DESCRIPTION a = Plain(31), b = Plain(31);
  if (grip) a.events.push_back({23, 0.0f, {}});
  const float z = 300.0f;
  std::memcpy(&b.actor_words[1], &z, 4);
  b.actor_words[2] = 0x8000;
  return {a, b};
}

int32_t FreeMovement(const GAME_ACTOR* a) {
  return a->anim_state->desc && (a->anim_state->desc->id >> 24) == 1 ? 1 : 0;
}

struct PLAN_LOG {
  int32_t plans = 0, launches = 0, plays = 0;
  const PASS_ANIM_RECORD* record = nullptr;
  int32_t kind = -1;
  float launch_time = -1.0f;
};
PLAN_LOG g_log;

class PassFlow : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(30.0f);
    GameType_SetState(10);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    Rules_GetState()->game_clock.value = Rules_GetState()->shot_clock.value = 20.0f;
    MultiAnim_ResetPassFlow();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      Place(a, 3000.0f, 3000.0f);
      a->physics->position[1] = 100.0f;
    }
    dir = static_cast<float>(Actor_GetAttackDirection(Home()));
    passer = Slot(Home(), 1);
    receiver = Slot(Home(), 2);
    g_log = PLAN_LOG{};
    MULTIANIM_PASS_PLAN_OPS ops{};
    ops.MultiAnim_StartPassPlan = [](GAME_ACTOR*, GAME_ACTOR*, MOVE_DECISION*, const PASS_CHOICE* c, int32_t) {
      ++g_log.plans;
      g_log.record = c->record;
    };
    ops.MultiAnim_PlayPassAnimation = [](GAME_ACTOR*, const PASS_CHOICE*, float, int32_t) { ++g_log.plays; };
    ops.CourtEval_LaunchPass = [](GAME_ACTOR*, GAME_ACTOR*, const float*, const float*, float time, int32_t kind,
                                  int32_t, int32_t, float) {
      ++g_log.launches;
      g_log.kind = kind;
      g_log.launch_time = time;
    };
    ops.pass_throw_state = &ANIM_STATE_MOVE;
    ops.inbound_pass_state = &ANIM_STATE_MOVE;
    ops.normal_pass_state = &ANIM_STATE_MOVE;
    MultiAnim_SetPassPlanOps(&ops);
  }
  void TearDown() override {
    auto* c = HandOffCandidate();
    c->animations[0] = c->animations[1] = ANIM_REF{};
    c->flags_a = 0;
    MultiAnim_SetPassPlanOps(nullptr);
    MultiAnim_SetSeams(nullptr);
    MultiAnim_ResetPassFlow();
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  static HANDOFF_MULTI_CANDIDATE* HandOffCandidate() {
    int32_t n = 0;
    return static_cast<HANDOFF_MULTI_CANDIDATE*>(MultiAnim_GetHandOffCandidates(&n)[0]);
  }
  void NameHandOffClip(WINDOW_MULTI* clip = nullptr) {
    auto* c = HandOffCandidate();
    c->animations[0].name_hash = 1;
    c->animations[0].animation = reinterpret_cast<ANIM_CLIP*>((clip ? clip : &pair)->Multi());
    c->flags_a = MULTI_ANIM_SKIP_INTERRUPT | MULTI_ANIM_SKIP_PATH_TEST;
  }
  // The giver at z (attack frame) facing the receiver gap cm ahead.
  void PlacePair(float z, float gap) {
    Place(passer, 0.0f, z * dir);
    Place(receiver, 0.0f, (z + gap) * dir);
    Anim_TurnActorTo(passer, dir > 0 ? 0 : 0x8000);
    Anim_TurnActorTo(receiver, dir > 0 ? 0x8000 : 0);
  }
  MOVE_DECISION Decision() const {
    MOVE_DECISION d{};
    d.option_count = 2;
    d.options[1].actor = receiver;
    for (int32_t k = 0; k < 4; ++k) {
      d.predicted_point[k] = passer->physics->position[k];
      d.target_point[k] = receiver->physics->position[k];
    }
    return d;
  }
  WINDOW_MULTI pair{FacingPair()};
  WINDOW_MULTI held{FacingPair(true)};
  GAME_ACTOR* passer = nullptr;
  GAME_ACTOR* receiver = nullptr;
  float dir = 1.0f;
};

TEST_F(PassFlow, WithoutTheBallThePasserMovesFreely) {
  passer->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  MultiAnim_StartPass(passer, receiver, 0);
  EXPECT_EQ(FreeMovement(passer), 1);
  EXPECT_EQ(passer->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(g_log.plans + g_log.launches, 0);
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  EXPECT_EQ(MultiAnim_CanPass(passer, receiver), 1);
  EXPECT_EQ(MultiAnim_CanPass(passer, passer), 0);
  EXPECT_EQ(MultiAnim_CanPass(passer, nullptr), 0);
}

TEST_F(PassFlow, MoveNineIsADirectPassWithoutTheSearch) {
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  PlacePair(0.0f, 300.0f);
  passer->controller->requested_move = 9;
  MultiAnim_StartPass(passer, receiver, 0);
  EXPECT_EQ(g_log.plans, 0) << "no planned pass";
  EXPECT_EQ(g_log.launches, 1);
  EXPECT_EQ(passer->controller->requested_move, 0);
  EXPECT_NE(passer->anim_state->flag_word1 & (1u << 17), 0u);
}

TEST_F(PassFlow, DirectPassSpeeds) {
  EXPECT_FLOAT_EQ(MultiAnim_GetDirectPassSpeed(0, 213.36f, 0), 1005.84f);
  EXPECT_FLOAT_EQ(MultiAnim_GetDirectPassSpeed(0, 9000.0f, 0), 1584.96f);
  EXPECT_FLOAT_EQ(MultiAnim_GetDirectPassSpeed(1, 914.4f, 0), 1371.6f);
  EXPECT_FLOAT_EQ(MultiAnim_GetDirectPassSpeed(4, 0.0f, 0), 320.04f);
  EXPECT_FLOAT_EQ(MultiAnim_GetDirectPassSpeed(0, 9000.0f, 1), 1524.0f) << "the cap";
  EXPECT_FLOAT_EQ(MultiAnim_GetDirectPassSpeed(1, 9000.0f, 1), 1371.6f) << "kind 1 is never capped";
}

TEST_F(PassFlow, HandOffGates) {
  NameHandOffClip();
  struct CASE {
    const char* what;
    float giver_z, gap;
    int32_t state;
    float clock;
    int32_t offered;
  };
  // The attacked basket is 1274.445 ahead: a receiver at 969.6 stands
  // 304.8 from it.
  const CASE cases[] = {
      {"396.24 apart, both 304.8 from the basket", 573.4f, 396.24f, 10, 3.0f, 1},
      {"farther apart", 573.0f, 396.6f, 10, 3.0f, 0},
      {"the receiver too near the basket", 600.0f, 380.0f, 10, 3.0f, 0},
      {"under 3 s on the clocks", 573.4f, 396.24f, 10, 2.9f, 0},
      {"an inbound", 573.4f, 396.24f, 8, 3.0f, 0},
  };
  for (const CASE& c : cases) {
    for (GAME_ACTOR* a : {passer, receiver}) {
      a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      MultiAnim_SwitchAnimState(a, &ANIM_STATE_MOVE, nullptr);
      a->anim_state->busy_mark = 0;
    }
    PlacePair(c.giver_z, c.gap);
    GameType_SetState(c.state);
    Rules_GetState()->game_clock.value = c.clock;
    MOVE_DECISION d = Decision();
    EXPECT_EQ(MultiAnim_TryHandOff(passer, receiver, &d, 1), c.offered) << c.what;
    if (!c.offered) continue;
    EXPECT_EQ(passer->anim_state->desc, &HANDOFF_GIVER_STATE);
    EXPECT_EQ(receiver->anim_state->desc, &HANDOFF_RECEIVER_STATE);
    EXPECT_EQ(MultiAnim_TestHandOffPair(passer), 1);
    EXPECT_EQ(MultiAnim_TestHandOffPair(receiver), 1);
    EXPECT_EQ(g_log.launches, 1);
    // Both update: only the lead fits the hands; the group holds.
    EXPECT_EQ(MultiAnim_UpdateHandoffGiver(passer), 1);
    EXPECT_EQ(MultiAnim_UpdateHandoffReceiver(receiver), 1);
    // The receiver's exit breaks the pair.
    MultiAnim_ExitHandoffReceiver(receiver);
    EXPECT_EQ(MultiAnim_TestHandOffPair(passer), 0);
  }
}

TEST_F(PassFlow, HandOffParticipantsStandAndAreUnclaimed) {
  NameHandOffClip();
  PlacePair(573.4f, 300.0f);
  struct CASE {
    float root, claim_age;
    int32_t offered;
  };
  // The refusals first, the one start last.
  const CASE cases[] = {{60.0f, 100.0f, 0}, {100.0f, 9.0f, 0}, {100.0f, 11.0f, 1}};
  for (const CASE& c : cases) {
    for (GAME_ACTOR* a : {passer, receiver}) {
      a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      MultiAnim_SwitchAnimState(a, &ANIM_STATE_MOVE, nullptr);
    }
    PlacePair(573.4f, 300.0f);
    receiver->physics->position[1] = c.root;
    passer->anim_state->busy_mark = 0;  // the earlier start's claim
    receiver->anim_state->busy_mark = 1;
    receiver->anim_state->busy_since = 30.0f - c.claim_age;
    MOVE_DECISION d = Decision();
    EXPECT_EQ(MultiAnim_TryHandOff(passer, receiver, &d, 1), c.offered) << c.root << " " << c.claim_age;
  }
}

TEST_F(PassFlow, BaselineInboundBehindTwelveMetres) {
  GameType_SetState(8);
  struct CASE {
    float z;
    uint32_t buttons;
    int32_t baseline;
  };
  const CASE cases[] = {{-1200.0f, 2u, 1}, {-1199.0f, 2u, 0}, {-1300.0f, 0u, 0}, {1300.0f, 2u, 0}};
  for (const CASE& c : cases) {
    Place(passer, 0.0f, c.z * dir);
    passer->controller->buttons = c.buttons;
    EXPECT_EQ(MultiAnim_IsBaselineInbound(passer, receiver), c.baseline) << c.z << " " << c.buttons;
  }
  // The receiver's button counts too.
  Place(passer, 0.0f, -1250.0f * dir);
  passer->controller->buttons = 0;
  receiver->controller->buttons = 2u;
  EXPECT_EQ(MultiAnim_IsBaselineInbound(passer, receiver), 1);
  // Whatever the receiver, the pass is the baseline inbound: the one record
  // played, the ball marked, the receiver's state told, a kind-1 launch.
  MultiAnim_ResolveStaticPassRecords();
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  MultiAnim_StartPass(passer, receiver, 0);
  EXPECT_EQ(g_log.plays, 1);
  EXPECT_EQ(g_log.launches, 1);
  EXPECT_EQ(g_log.kind, 1);
  EXPECT_EQ(g_log.plans, 0);
  // The launch goes at the fixed time 1; the plan's catch comes 5 s after
  // its release.
  EXPECT_EQ(g_log.launch_time, 1.0f);
  const PASS_BLOCK* b = MultiAnim_GetPassBlock(passer);
  EXPECT_EQ(b->receiver, receiver);
  EXPECT_EQ(b->catch_game_time, b->release_game_time + 5.0f);
  EXPECT_NE(Ball_GetCurrentBall()->flags & (1u << 22), 0u);
  EXPECT_NE(receiver->anim_state->flag_word2 & (1u << 5), 0u);
  receiver->controller->buttons = 0;
}

TEST_F(PassFlow, DirectedCutFiresBetweenPointThreeAndPointFiveAndNeverTwiceInARow) {
  MULTIANIM_SEAMS seams{};
  seams.Anim_SendOnCut = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) { return 1; };
  MultiAnim_SetSeams(&seams);
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  passer->controller->user_slot = 0;
  passer->controller->requested_move = 11;
  ASSERT_EQ(MultiAnim_TryDirectedCut(passer, receiver), 1);
  EXPECT_EQ(FreeMovement(passer), 1);
  passer->controller->requested_move = 0;
  GameTimer_SetRootSeconds(30.29f);
  MultiAnim_CompleteDirectedCut();
  EXPECT_EQ(passer->controller->requested_move, 0) << "before 0.3 s";
  GameTimer_SetRootSeconds(30.31f);
  MultiAnim_CompleteDirectedCut();
  EXPECT_EQ(passer->controller->requested_move, 11);
  EXPECT_EQ(passer->controller->move_arg, 2);
  // The pass thrown to the cutter is not cut again.
  EXPECT_EQ(MultiAnim_TryDirectedCut(passer, receiver), 0);
  EXPECT_EQ(MultiAnim_TryDirectedCut(passer, receiver), 1) << "the next request may cut";
  // Without the ball the recorded cut is dropped.
  Ball_AttachToActor(Ball_GetCurrentBall(), nullptr);
  GameTimer_SetRootSeconds(40.0f);
  passer->controller->requested_move = 0;
  MultiAnim_CompleteDirectedCut();
  EXPECT_EQ(MultiAnim_GetDirectedCut()->set, 0);
  EXPECT_EQ(passer->controller->requested_move, 0);
}

// A receiver moving faster than 210 cm/s along the stick qualifies only by
// the guard stance (its bit 48 clear) or by turning 75 degrees from the
// stick's direction, which is the slot's base angle plus the stick angle.
TEST_F(PassFlow, ACutTakesTheGuardStanceOrATurnFromTheSlotsStickDirection) {
  MULTIANIM_SEAMS seams{};
  seams.Anim_SendOnCut = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) { return 1; };
  MultiAnim_SetSeams(&seams);
  static int32_t base = 0;
  const KZUSER_INPUT_SERVICES* saved = Controller_GetUserInputServices();
  static KZUSER_INPUT_SERVICES input;
  input = saved ? *saved : KZUSER_INPUT_SERVICES{};
  input.slot_camera_heading = [](int32_t) { return base; };
  Controller_SetUserInputServices(&input);
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  passer->controller->user_slot = 0;
  passer->controller->stick_angle = 0;
  struct CASE {
    int32_t base;
    const ANIM_STATE_DESC* state;
    uint32_t flag48;
    int32_t cuts;
  };
  const CASE cases[] = {{0, &ANIM_STATE_MOVE, 0, 0},          {0x4000, &ANIM_STATE_MOVE, 0, 1},
                        {0x3000, &ANIM_STATE_MOVE, 0, 0},     {0, &GUARD_STANCE_STATE, 0, 1},
                        {0, &GUARD_STANCE_STATE, 1u << 16, 0}};
  for (const CASE& c : cases) {
    MultiAnim_ResetPassFlow();
    base = c.base;
    receiver->physics->velocity[0] = 0.0f;
    receiver->physics->velocity[2] = 300.0f;  // heading 0
    receiver->anim_state->desc = c.state;
    receiver->anim_state->flag_word2 = c.flag48;
    passer->controller->requested_move = 11;
    EXPECT_EQ(MultiAnim_TryDirectedCut(passer, receiver), c.cuts) << c.base << " " << c.state->id;
  }
  receiver->anim_state->flag_word2 = 0;
  MultiAnim_SwitchAnimState(receiver, &ANIM_STATE_MOVE, nullptr);
  Controller_SetUserInputServices(saved);
}

// A receiver in the guard stance whose clip has event 52 (bit 48 clear)
// holds the cut until 0.5 s; any other receiver gets it at 0.3 s.
TEST_F(PassFlow, ACutWaitsForAGuardStanceUntilHalfASecond) {
  MULTIANIM_SEAMS seams{};
  seams.Anim_SendOnCut = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) { return 1; };
  MultiAnim_SetSeams(&seams);
  CLIP_DESCRIPTION d = Plain(31);
  d.events.push_back({52, 0.2f, {}});
  static clip_fixture::WINDOW_CLIP stance(d);  // outlives the match's actors
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  passer->controller->user_slot = 0;
  Anim_PlayOnActorSimple(receiver, stance.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  struct CASE {
    const ANIM_STATE_DESC* state;
    float at;
    int32_t fired;
  };
  const CASE cases[] = {{&GUARD_STANCE_STATE, 30.49f, 0}, {&GUARD_STANCE_STATE, 30.5f, 1}, {&ANIM_STATE_MOVE, 30.31f, 1}};
  for (const CASE& c : cases) {
    MultiAnim_ResetPassFlow();
    GameTimer_SetRootSeconds(30.0f);
    receiver->anim_state->desc = c.state;
    receiver->anim_state->flag_word2 = 0;
    passer->controller->requested_move = 11;
    ASSERT_EQ(MultiAnim_TryDirectedCut(passer, receiver), 1);
    passer->controller->requested_move = 0;
    GameTimer_SetRootSeconds(c.at);
    MultiAnim_CompleteDirectedCut();
    EXPECT_EQ(passer->controller->requested_move, c.fired ? 11 : 0) << c.state->id << " at " << c.at;
  }
  MultiAnim_SwitchAnimState(receiver, &ANIM_STATE_MOVE, nullptr);
}

TEST_F(PassFlow, KindTwoWithoutARecordStartsNoPass) {
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  PlacePair(-600.0f, 1000.0f);  // too far for a hand-off or a close pass
  passer->controller->requested_move = 1;
  MultiAnim_StartPass(passer, receiver, 0);
  EXPECT_EQ(g_log.plans, 0);
  EXPECT_EQ(FreeMovement(passer), 1);
}

TEST_F(PassFlow, AComputerPassersRequestReachesAHandOffOrThePlan) {
  // Close team-mates: the hand-off (the giver's part grips the ball).
  NameHandOffClip(&held);
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  PlacePair(573.4f, 300.0f);
  passer->controller->requested_move = 1;
  MultiAnim_StartPass(passer, receiver, 0);
  EXPECT_EQ(passer->anim_state->desc, &HANDOFF_GIVER_STATE);
  EXPECT_EQ(receiver->anim_state->desc, &HANDOFF_RECEIVER_STATE);
  EXPECT_EQ(g_log.plans, 0);
}

TEST_F(PassFlow, AnEventPassPlansOneOfTheEventRecords) {
  MultiAnim_ResolveStaticPassRecords();
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  PlacePair(-600.0f, 500.0f);
  const int32_t data[2] = {1, 2};  // a pass (kind 1) to court slot 2
  ASSERT_EQ(MultiAnim_StartEventPass(passer, data), 1);
  int32_t n = 0;
  const PASS_ANIM_RECORD* events = MultiAnim_GetStaticPassRecords(PASS_STATIC_EVENT, &n);
  EXPECT_EQ(g_log.plans, 1);
  EXPECT_TRUE(g_log.record >= events && g_log.record < events + n);
  EXPECT_NE(passer->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  // A stranger to the passer's team is no receiver.
  const int32_t nobody[2] = {1, 0x7B000000};
  EXPECT_EQ(MultiAnim_StartEventPass(passer, nobody), 0);
}

// The shipped data: the default clip set and the pass table package, loaded
// as the match loader leaves them; the game start's look-up and set-up.
struct DEFAULT_TABLE {
  DEFAULT_TABLE() {
    MultiAnim_RegisterPassTableHandler();
    std::vector<uint8_t> package;
    EXPECT_EQ(PassTableResourceWriter_BuildPackage(PassTableResourceWriter_DefaultTable(), &package), 1);
    clips.files.Add(PASS_TABLE_PACKAGE_FILE, package);
    loaded = Util_LoadContext(&passdata, PASS_TABLE_CONTEXT_HASH, u"pkgmem:passdata.iff", 0, &clips.heap.list,
                              nullptr, work.data(), static_cast<uint32_t>(work.size()), 0, package_test::kTag,
                              __LINE__) == 1;
    MultiAnim_SetPassTable(
        Util_FindResource(PASS_TABLE_DATA_KIND, PASS_TABLE_CONTEXT_HASH, 0, PASS_TABLE_RESOURCE_TYPE, 0, nullptr, 0));
    MultiAnim_SetUpPassLists();
  }
  ~DEFAULT_TABLE() {
    MultiAnim_SetPassTable(nullptr);
    MultiAnim_SetUpPassLists();
    passdata.Unload();
    MultiAnim_GetPassTableHandler().Unlink();
  }
  default_clips_fixture::LOADED_CLIPS clips;
  KZSTATICCONTEXT passdata;
  std::vector<uint8_t> work = std::vector<uint8_t>(64 * 1024);
  bool loaded = false;
};

// The pass request state of move 1 named a team-mate past the end line in
// live play: the ball code's choice refuses him, the pass does not start,
// the passer moves freely and the named mate is passed over for 10 s by a
// computer's pass (not a user's).
TEST_F(PassFlow, ARefusedRequestFlagsTheNamedMate) {
  DEFAULT_TABLE table;
  ASSERT_TRUE(table.loaded);
  const ANIM_MOVE_STATE_ENTRIES saved = *Anim_GetMoveStateEntries();
  ANIM_MOVE_STATE_ENTRIES entries = saved;
  entries.pass_request = &PASS_REQUEST_STATE;
  Anim_SetMoveStateEntries(&entries);
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  PlacePair(-600.0f, 500.0f);
  Place(receiver, -167.0f, -1646.0f);  // beyond either end line
  passer->controller->requested_move = 1;
  passer->controller->move_arg = Actor_GetCourtSlot(receiver);
  Anim_StepActor(passer);
  EXPECT_EQ(g_log.plans + g_log.launches, 0);
  EXPECT_EQ(FreeMovement(passer), 1);
  EXPECT_EQ(receiver->anim_state->pass_refused, 1);
  EXPECT_FLOAT_EQ(receiver->anim_state->pass_refused_time, 30.0f);
  EXPECT_EQ(MultiAnim_CanPassTo(passer, receiver), 0);
  passer->controller->user_slot = 0;
  EXPECT_EQ(MultiAnim_CanPassTo(passer, receiver), 1) << "a user's pass keeps no refusals";
  passer->controller->user_slot = -1;
  GameTimer_SetRootSeconds(40.0f);
  EXPECT_EQ(MultiAnim_CanPassTo(passer, receiver), 1) << "forgotten after 10 s";
  Anim_SetMoveStateEntries(&saved);
}

// A pass with no record to play to this receiver flags him; a passer
// without the ball flags nobody.
TEST_F(PassFlow, ANoRecordRefusalFlagsTheReceiverALostBallDoesNot) {
  passer->controller->requested_move = 1;
  MultiAnim_StartPass(passer, receiver, 0);
  EXPECT_EQ(receiver->anim_state->pass_refused, 0) << "no ball";
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  PlacePair(-600.0f, 1000.0f);
  MultiAnim_StartPass(passer, receiver, 0);
  EXPECT_EQ(g_log.plans, 0);
  EXPECT_EQ(FreeMovement(passer), 1);
  EXPECT_EQ(receiver->anim_state->pass_refused, 1);
}

TEST_F(PassFlow, OnTheDefaultDataAChestPassFindsTheTablesRecord) {
  DEFAULT_TABLE table;
  ASSERT_TRUE(table.loaded);
  ASSERT_NE(MultiAnim_GetPassTable(), nullptr);
  const PASS_LIST_ROW* row = MultiAnim_GetPassFallbackRow(0);
  ASSERT_EQ(row->count, 2);
  EXPECT_EQ(row->list[0].animation.name_hash, ANIM_CLIP_PASS_CHEST);
  EXPECT_NE(row->list[0].animation.animation.get(), nullptr);
  EXPECT_GT(row->list[0].release_time, 0.3f) << "event 18 of the chest pass";

  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  PlacePair(-600.0f, 500.0f);  // a free team-mate, too far for a hand-off
  passer->controller->requested_move = 1;
  MultiAnim_StartPass(passer, receiver, 0);
  EXPECT_EQ(g_log.plans, 1);
  ASSERT_NE(g_log.record, nullptr);
  EXPECT_EQ(g_log.record->animation.name_hash, ANIM_CLIP_PASS_CHEST);
}

// A special play's pass (a throw-in's among them) searches the second
// fallback lists; the shipped table fills them, so a receiver beyond a
// close pass still gets a record. Before, those lists shipped empty and
// the thrower-in stood with the ball until his count ran out.
TEST_F(PassFlow, OnTheDefaultDataASpecialPlaysPassTakesTheSecondFallbackList) {
  DEFAULT_TABLE table;
  ASSERT_TRUE(table.loaded);
  for (int32_t k = 0; k < PASS_TABLE_KINDS; ++k) EXPECT_GT(MultiAnim_GetPassFallbackRow(k)->count_2, 0) << k;
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  PlacePair(-600.0f, 500.0f);
  passer->controller->requested_move = 122;
  MultiAnim_StartPass(passer, receiver, 0x200);  // the special-play request
  EXPECT_EQ(g_log.plans, 1);
  bool second = false;
  for (int32_t k = 0; k < PASS_TABLE_KINDS; ++k) {
    const PASS_LIST_ROW* row = MultiAnim_GetPassFallbackRow(k);
    second = second || (g_log.record >= row->list_2 && g_log.record < row->list_2 + row->count_2);
  }
  EXPECT_TRUE(second) << "a record of a second fallback list";
}

// The court evaluation's pass-to-actor state names the receiver by his
// handle; with no handed-in checks the built fit check keeps a free
// receiver and the chest pass reaches the plan, a marked one is dropped.
TEST_F(PassFlow, ThePassToActorStateKeepsAFreeReceiver) {
  DEFAULT_TABLE table;
  ASSERT_TRUE(table.loaded);
  for (const int32_t marked : {0, 1}) {
    g_log = PLAN_LOG{};
    Ball_AttachToActor(Ball_GetCurrentBall(), passer);
    PlacePair(-600.0f, 500.0f);
    receiver->anim_state->busy_mark = marked;
    receiver->anim_state->busy_since = marked ? GameTimer_GetRootSeconds() : INFINITY;
    passer->anim_state->state_flags = 0;
    MultiAnim_SwitchAnimState(passer, &ANIM_STATE_MOVE, nullptr);
    passer->controller->requested_move = 1;
    passer->controller->move_arg = static_cast<int32_t>(Actor_GetHandle(receiver));
    passer->anim_state->state_flags = 0;
    MultiAnim_SwitchAnimState(passer, &PASS_TO_ACTOR_STATE, nullptr);
    EXPECT_EQ(g_log.plans, marked ? 0 : 1) << marked;
    if (!marked) {
      ASSERT_NE(g_log.record, nullptr);
      EXPECT_EQ(g_log.record->animation.name_hash, ANIM_CLIP_PASS_CHEST);
    }
  }
  receiver->anim_state->busy_mark = 0;
}

// Move 9 on the default data with the plan's own operations: the throw
// state plays the direct list's chest pass, its short block holds the
// plan, and the throw turns inside the block's window at its rate.
TEST_F(PassFlow, ADirectPassWritesTheThrowsShortBlock) {
  DEFAULT_TABLE table;
  ASSERT_TRUE(table.loaded);
  MultiAnim_InstallPassPlanOps();
  Ball_AttachToActor(Ball_GetCurrentBall(), passer);
  PlacePair(-600.0f, 500.0f);
  passer->controller->requested_move = 9;
  MultiAnim_StartPass(passer, receiver, 0);
  ASSERT_EQ(passer->anim_state->desc, &PASS_THROW_STATE);
  const PASS_THROW_BLOCK* b = MultiAnim_GetPassThrowBlock(passer);
  EXPECT_EQ(b->receiver, receiver);
  const PASS_LIST_ROW* row = MultiAnim_GetPassDirectRow(b->list_kind);  // the decision's kind
  ASSERT_NE(row, nullptr);
  ASSERT_GE(row->count, 1);
  const PASS_ANIM_RECORD& chest = row->list[0];
  const ANIM_CLIP* played = passer->anim_player->layer_a ? passer->anim_player->layer_a->clip : nullptr;
  ASSERT_EQ(played, chest.animation.animation.get());
  EXPECT_FLOAT_EQ(b->window_start, chest.release_time);
  EXPECT_NEAR(b->window_end, played->duration - 1.0f / 6.0f, 1e-5f);
  float spot[4];
  MultiAnim_GetPassReleaseSpot(passer, spot);
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(spot[k], b->release_spot[k]);
  EXPECT_NEAR(b->release_spot[2], passer->physics->position[2], 100.0f);
  EXPECT_EQ(passer->controller->requested_move, 0);
  // Inside the window the throw turns at the block's rate.
  MultiAnim_GetPassThrowBlock(passer)->turn_rate = 1234.0f;
  passer->anim_player->layer_a->time = 0.5f * (b->window_start + b->window_end);
  MultiAnim_UpdatePassThrow(passer);
  const PASS_TURN_RECORD* turn = MultiAnim_GetPassTurnRecord(passer);
  EXPECT_EQ(turn->weight, 1.0f);
  EXPECT_EQ(turn->rate, 1234.0f);
  MultiAnim_ResetPassTurnRecords();
}

}  // namespace pass_flow_test
