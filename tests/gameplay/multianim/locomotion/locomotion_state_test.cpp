#include "gameplay/multianim/locomotion/locomotion_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_measure.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/anim/clip/anim_player.h"
#include "tests/support/action_rig.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/game_type_fixture.h"

namespace locomotion_state_test {

constexpr float kFrame = 1.0f / 60.0f;

// A player in the locomotion state with a stepped timer at 10 s; the seams
// and the trace are emptied again at the end.
class LocomotionState : public ::testing::Test {
  game_type_fixture::NORMAL_GAME game_type_;
 protected:
  void SetUp() override {
    GameTimer_ResetTree();
    GameTimer_InitRoot();
    GameTimer_StepRoot(kFrame);
    GameTimer_SetRootSeconds(10.0f);
    Util_GetGameRandomGenerator().Seed(5);
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MultiAnim_SetLocomotionTrace(nullptr);
    GameType_SetState(0);
    GameTimer_DetachRoot();
    GameTimer_ResetTree();
  }
  action_rig::RIG r;
  LOCOMOTION_BLOCK& b = r.w;
};

// ---- The state's step and evaluation.

TEST_F(LocomotionState, EnterDrawsTheIdleDeadlineAndSkipsTheFirstEvaluation) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    Util_GetGameRandomGenerator().Seed(seed);
    MultiAnim_StartLocomotion(&r.actor, 1u);
    EXPECT_GE(b.idle_deadline, 10.0f) << seed;
    EXPECT_LT(b.idle_deadline, 14.5f) << seed;
    EXPECT_EQ(b.stored_rate, 1.0f);
    EXPECT_EQ(b.pending_move & LOCOMOTION_MOVE_SKIP_EVALUATION, LOCOMOTION_MOVE_SKIP_EVALUATION);
    EXPECT_EQ(MultiAnim_EvaluateLocomotion(&r.actor), 0) << "the first evaluation after enter is skipped";
    EXPECT_EQ(MultiAnim_EvaluateLocomotion(&r.actor), 1);
  }
  // The idle bit lives until 5 s past the deadline.
  const float deadline = b.idle_deadline;
  b.pending_move |= LOCOMOTION_MOVE_IDLE;
  GameTimer_SetRootSeconds(deadline + 4.9f);
  MultiAnim_EvaluateLocomotion(&r.actor);
  EXPECT_TRUE(b.pending_move & LOCOMOTION_MOVE_IDLE);
  GameTimer_SetRootSeconds(deadline + 5.0f);
  MultiAnim_EvaluateLocomotion(&r.actor);
  EXPECT_FALSE(b.pending_move & LOCOMOTION_MOVE_IDLE);
}

// The exit leaves its snapshot; a later enter takes the held blank overlay
// back from it, and the discard flag forgets it.
TEST_F(LocomotionState, TheExitSnapshotReachesTheNextEnter) {
  MultiAnim_StartLocomotion(&r.actor, 1u);
  b.pending_move = LOCOMOTION_MOVE_BLANK_OVERLAY;
  r.controller.requested_move = 7;
  MultiAnim_OnExitLocomotion(&r.actor);
  EXPECT_EQ(r.state.history_time, 10.0f);
  EXPECT_EQ(r.state.history_move, 7);
  GameTimer_SetRootSeconds(11.0f);
  MultiAnim_StartLocomotion(&r.actor, 1u);
  EXPECT_EQ(b.overlay, &LOCOMOTION_BLANK_ENTRY);
  EXPECT_EQ(b.overlay_weight, -1.0f);
  EXPECT_TRUE(b.pending_move & LOCOMOTION_MOVE_BLANK_OVERLAY);
  b.pending_move = LOCOMOTION_MOVE_BLANK_OVERLAY;
  MultiAnim_OnExitLocomotion(&r.actor);
  GameTimer_SetRootSeconds(12.0f);
  MultiAnim_StartLocomotion(&r.actor, 1u | MULTIANIM_RESET_HISTORY);
  EXPECT_EQ(b.overlay, nullptr) << "the discarded snapshot restores nothing";
  EXPECT_EQ(r.state.history_time, 0.0f);
}

// The end of the overlay's own clip releases the overlay and stops the
// player's second layer it played on, so its end is not taken again for a
// re-selection; the exit's clean-up clears the two low playback bits only.
TEST_F(LocomotionState, TheOverlayEndStopsItsLayerAndTheExitClearsTheLowPlaybackBits) {
  clip_fixture::WINDOW_CLIP base(clip_fixture::Plain(31, 1)), overlay(clip_fixture::Plain(7, 1));
  ANIM_PLAYER_RECORDS records = {};
  r.actor.anim_player = Anim_SetUpPlayer(&records, 1, 1u, nullptr);
  Anim_SetClipOnActor(&r.actor, base.Clip(), overlay.Clip(), 0.5f, 0.2f, 1.0f, 1.0f, 0.4f, 0);
  MultiAnim_StartLocomotion(&r.actor, 1u);
  LOCOMOTION_ENTRY entry = {};
  entry.clip = overlay.Clip();
  b.overlay = &entry;
  b.overlay_weight = 0.5f;
  b.pending_move = LOCOMOTION_MOVE_BLANK_OVERLAY;
  const LOCOMOTION_SELECTION desired = b.desired;
  MultiAnim_OnFinishLocomotion(&r.actor, overlay.Clip());
  EXPECT_EQ(b.overlay, nullptr);
  EXPECT_EQ(b.overlay_weight, 1.0f);
  EXPECT_EQ(b.pending_move & LOCOMOTION_MOVE_BLANK_OVERLAY, 0u);
  EXPECT_EQ(r.actor.anim_player->player_flags & ANIM_PLAYER_LAYER_B, 0u);
  EXPECT_EQ(r.actor.anim_player->layer_a->weight, 1.0f);
  EXPECT_EQ(r.actor.anim_player->layer_b->weight, 0.0f);
  EXPECT_EQ(b.desired.entry, desired.entry) << "no re-selection in that frame";

  r.state.playback_flags = 0x87u;
  MultiAnim_OnExitLocomotion(&r.actor);
  EXPECT_EQ(r.state.playback_flags, 0x84u);
  r.actor.anim_player = nullptr;
}

// A fake kind 1 asks for kind 2 with the case's result bits; the start
// handlers make the pending selection active and agree.
namespace fake {
uint32_t result = 0;
int32_t starts = 0;
uint32_t Update(GAME_ACTOR* a, uint32_t flags) {
  LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(a->anim_state);
  b->pending.kind = 2;
  return flags | result;
}
uint32_t Start(GAME_ACTOR* a, uint32_t flags) {
  LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(a->anim_state);
  b->active = b->pending;
  ++starts;
  return flags;
}
MULTIANIM_SEAMS Seams() {
  MULTIANIM_SEAMS s = {};
  s.MultiAnim_UpdateLocomotionKind[1] = Update;
  for (auto& start : s.MultiAnim_StartLocomotionKind) start = Start;
  return s;
}
}  // namespace fake

TEST_F(LocomotionState, AKindChangeWaitsForItsDwellOrTheReadyBitAndForAServedMove) {
  const MULTIANIM_SEAMS seams = fake::Seams();
  MultiAnim_SetSeams(&seams);
  const LOCOMOTION_ENTRY plain = {}, served = {0, nullptr, nullptr, 0, 0x1000u, 0.0f, 0, 0, 0};
  struct CASE {
    const char* name;
    uint32_t result;
    float time_in_kind;
    uint32_t pending_move;
    const LOCOMOTION_ENTRY* pending_entry;
    int32_t started;
  } cases[] = {
      {"inside the dwell (1/30 s from kind 1 to 2)", LOCOMOTION_CHANGE_KIND, 0.02f, 0, &plain, 0},
      {"inside the dwell with the ready bit", LOCOMOTION_CHANGE_KIND | LOCOMOTION_RESULT_READY, 0.02f, 0, &plain, 1},
      {"past the dwell", LOCOMOTION_CHANGE_KIND, 0.04f, 0, &plain, 1},
      {"a pending move, the entry does not serve it", LOCOMOTION_CHANGE_KIND | LOCOMOTION_RESULT_READY, 1.0f, 0x20u,
       &plain, 0},
      {"a pending move and a serving entry", LOCOMOTION_CHANGE_KIND, 1.0f, 0x20u, &served, 1},
      {"only the idle mark: no move holds the kind", LOCOMOTION_CHANGE_KIND, 1.0f, LOCOMOTION_MOVE_IDLE, &plain, 1},
  };
  for (const CASE& c : cases) {
    b = LOCOMOTION_BLOCK{};
    b.active.kind = 1;
    b.time_in_kind = c.time_in_kind;
    b.pending_move = c.pending_move;
    fake::result = c.result;
    fake::starts = 0;
    // The evaluation refills the pending selection; the served entry is the
    // one the update leaves there.
    fake::result = c.result;
    MULTIANIM_SEAMS s = seams;
    static const LOCOMOTION_ENTRY* entry;
    entry = c.pending_entry;
    s.MultiAnim_UpdateLocomotionKind[1] = [](GAME_ACTOR* a, uint32_t flags) {
      MultiAnim_LocomotionBlock(a->anim_state)->pending.entry = entry;
      return fake::Update(a, flags);
    };
    MultiAnim_SetSeams(&s);
    MultiAnim_StepLocomotion(&r.actor, 0);
    EXPECT_EQ(fake::starts, c.started) << c.name;
    EXPECT_EQ(b.active.kind, c.started ? 2 : 1) << c.name;
  }
}

// The overlay: the blank overlay of a class-3 set stays through kinds 0..3
// and fades in at 3.333 a second; in kind 5 the set's pick gives none and
// it fades out at 1.667 a second, cleared at 0 with the blank-overlay bit.
// A class-1 set keeps it only while the class test fails. The request asks
// for the group's overlay in its kind, a marked on-court player's, or any
// of the group's list.
TEST_F(LocomotionState, TheOverlayByTheSetClassAndTheRequest) {
  const LOCOMOTION_SET class3 = {nullptr, 0, 0x102u, 0}, class1 = {nullptr, 0, 0x5u, 0};
  b = LOCOMOTION_BLOCK{};
  b.active.set = &class3;
  b.overlay = &LOCOMOTION_BLANK_ENTRY;
  b.overlay_weight = -0.5f;
  b.pending_move = LOCOMOTION_MOVE_BLANK_OVERLAY;
  MultiAnim_UpdateLocomotionOverlay(&r.actor, 0);
  EXPECT_EQ(b.overlay, &LOCOMOTION_BLANK_ENTRY);
  EXPECT_NEAR(b.overlay_weight, -0.5f - 3.333f * kFrame, 1e-5f) << "fades in, keeping its sign";
  b.active.kind = 5;
  b.overlay_weight = -0.02f;
  MultiAnim_UpdateLocomotionOverlay(&r.actor, 0);
  EXPECT_EQ(b.overlay, nullptr) << "1.667 a second takes 0.02 to 0 in a frame";
  EXPECT_FLOAT_EQ(b.overlay_weight, 1.0f);
  EXPECT_EQ(b.pending_move, 0u);
  b.active.set = &class1;
  EXPECT_EQ(MultiAnim_PickOverlayForSelection(&r.actor), &LOCOMOTION_BLANK_ENTRY) << "class 1, the test fails";
  MultiAnim_SetOverlayClassTest([](const GAME_ACTOR*) { return 1; });
  EXPECT_EQ(MultiAnim_PickOverlayForSelection(&r.actor), nullptr);
  MultiAnim_SetOverlayClassTest(nullptr);

  LOCOMOTION_GROUP group = {};
  b.active.group = &group;
  b.active.kind = 2;
  EXPECT_EQ(MultiAnim_GetOverlayRequest(&r.actor), 0u);
  group.flags = 0x10000u << 2;
  EXPECT_EQ(MultiAnim_GetOverlayRequest(&r.actor) >> 32, 0x80000000u);
  b.active.flags = 0x40000u;
  r.actor.kind = ACTOR_KIND_PLAYER;
  EXPECT_EQ(MultiAnim_GetOverlayRequest(&r.actor) >> 32, 0x80000001u);
  b.active.flags = 0;
  group.flags = 0;
  const LOCOMOTION_ENTRY list[1] = {};
  group.lists[5] = list;
  EXPECT_EQ(MultiAnim_GetOverlayRequest(&r.actor) >> 32, 0x80000004u);
}

TEST_F(LocomotionState, ABallCarrierLeavesExceptInGameStates8And14) {
  // The ball is held through the actor's attachment list.
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (int32_t state : {10, 8, 14, 18}) {
    r.state.desc = &ANIM_STATE_ACTION;
    b = LOCOMOTION_BLOCK{};
    GameType_SetState(state);
    Ball_SetHolder(ball, &r.actor);
    MultiAnim_OnUpdateLocomotion(&r.actor);
    const bool stays = state == 8 || state == 14;
    EXPECT_EQ(r.state.desc == &ANIM_STATE_ACTION, stays) << "game state " << state;
    Ball_SetHolder(ball, nullptr);
  }
  Ball_ResetCurrentBall();
}

TEST_F(LocomotionState, TheTimeInKindRestartsByTheResetRule) {
  const LOCOMOTION_ENTRY e1 = {}, e2 = {}, special = {0, nullptr, nullptr, 0, LOCOMOTION_ENTRY_SPECIAL, 0, 0, 0, 0};
  const LOCOMOTION_GROUP g1 = {}, g2 = {};
  struct CASE {
    const char* name;
    int32_t active_kind, slot_kind, desired_kind;
    const LOCOMOTION_ENTRY* slot_entry;
    const LOCOMOTION_GROUP* slot_group;
    int32_t a, b;  // d0 - d2, f0 - f2
    int32_t restarts;
  } cases[] = {
      {"same selection, kind 0, both small", 0, 0, 0, &e1, &g1, 6372, 6372, 1},
      {"same selection, kind 1, facing 6373 off", 1, 1, 1, &e1, &g1, 0, 6373, 0},
      {"same selection, kind 2, direction 6373 off", 2, 2, 2, &e1, &g1, 6373, 0, 0},
      {"same selection, kind 5 always", 5, 5, 5, &e1, &g1, 30000, 30000, 1},
      {"entry changed, kind 1 into kind 0 after a moving step", 1, 0, 1, &e2, &g1, 0, 0, 1},
      {"entry changed, kind 1 into kind 0, resting before", 1, 0, 0, &e2, &g1, 0, 0, 0},
      {"entry changed, kind 4 without the ball, a turn past 120 degrees", 4, 0, 1, &e2, &g1, 21845, 0, 0},
      {"kind changed, kind 3 into kind 0 (its mask)", 3, 0, 0, &e2, &g1, 0, 0, 1},
      {"kind changed, kind 3 into kind 2", 3, 2, 0, &e2, &g1, 0, 0, 0},
      {"kind changed, kind 3 into kind 2 and a special entry", 3, 2, 0, &special, &g1, 0, 0, 1},
      {"kind changed, direction a quarter turn off", 3, 0, 0, &e2, &g1, 0x4000, 0, 0},
      {"the group changed: kept", 0, 0, 0, &e1, &g2, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    b = LOCOMOTION_BLOCK{};
    b.active = {c.active_kind, nullptr, &g1, &e1, 0.0f, 0};
    b.desired_kind = c.desired_kind;
    b.measure[0].direction = c.a;
    b.measure[0].facing = c.b;
    const LOCOMOTION_SELECTION slot = {c.slot_kind, nullptr, c.slot_group, c.slot_entry, 0.0f, 0};
    EXPECT_EQ(MultiAnim_KindChangeResetsTimer(&r.actor, &slot), c.restarts) << c.name;
  }
}

TEST_F(LocomotionState, TheTenAdmissionTests) {
  const LOCOMOTION_SET plant_class = {nullptr, 0, 0x80000002u, 0};
  const LOCOMOTION_ENTRY plant = {0, nullptr, nullptr, 4u, 0, 0, 0, 0, 0};
  const LOCOMOTION_ENTRY start = {0, nullptr, nullptr, 0x4000u, 0, 0, 0, 0, 0};
  struct CASE {
    const char* name;
    int32_t kind, active;
    uint32_t flags, mask;
    float time_in_kind, active_time, s0, since_enter;
    const LOCOMOTION_SET* set;
    const LOCOMOTION_ENTRY* entry;
    int32_t expected;
  } cases[] = {
      {"flags 0x20 admit", 4, 1, 0x20u, 0, 0, 0, 0, 0, nullptr, nullptr, 1},
      {"a first step into a class-1 set refuses kind 4", 4, 1, 1u, 0, 0, 0, 0, 0, &plant_class, nullptr, 0},
      {"a first step admits kind 0", 0, 1, 1u, 0, 0, 0, 0, 0, &plant_class, nullptr, 1},
      {"kind 0 by the dwell", 0, 1, 0, 0, 1.0f / 6.0f, 0, 0, 0, nullptr, nullptr, 2},
      {"kind 0 inside the dwell", 0, 1, 0, 0, 0.1f, 0, 0, 0, nullptr, nullptr, 0},
      {"kind 0 from kind 8", 0, 8, 0, 0, 1, 0, 0, 0, nullptr, nullptr, 0},
      {"kind 1 from kind 8 at 0.9", 1, 8, 0, 0, 1, 0, 0.9f, 0, nullptr, nullptr, 0},
      {"kind 1 from kind 8 above 0.9", 1, 8, 0, 0, 1, 0, 0.91f, 0, nullptr, nullptr, 2},
      {"kind 2 from kind 2 with flag 4", 2, 2, 4u, 0, 1, 0, 0, 0, nullptr, nullptr, 2},
      {"kind 2 from kind 2 inside 1 s", 2, 2, 0, 0, 1, 1.0f, 0, 0, nullptr, nullptr, 0},
      {"kind 2 from kind 2 past 1 s", 2, 2, 0, 0, 1, 1.01f, 0, 0, nullptr, nullptr, 2},
      {"kind 3: the common test", 3, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 2},
      {"kind 4 from kind 5 with a start entry", 4, 5, 0, 0, 1, 0, 0, 0, nullptr, &start, 0},
      {"kind 4 from kind 8 with a plant entry", 4, 8, 0, 0, 1, 0, 0, 0, nullptr, &plant, 0},
      {"kind 5 from kind 1", 5, 1, 0, 0, 1, 0, 0, 0, nullptr, nullptr, 2},
      {"kind 6 from kind 5", 6, 5, 0, 0, 1, 0, 0, 0, nullptr, nullptr, 0},
      {"kind 7 from kind 0", 7, 0, 0, 0, 1, 0, 0, 0, nullptr, nullptr, 2},
      {"kind 8: the common test", 8, 1, 0, 0, 0.01f, 0, 0, 0, nullptr, nullptr, 0},
      {"kind 9 by flags from kind 8 without a plant", 9, 8, 0x40u, 0, 0, 0, 0, 0, nullptr, nullptr, 0},
      {"kind 9 from kind 1 with a run start", 9, 1, 0, 0x100000u, 1, 0, 0, 0, nullptr, nullptr, 2},
      {"kind 9 from kind 1 without", 9, 1, 0, 0x20000u, 1, 0, 0, 0, nullptr, nullptr, 0},
      {"kind 9 from kind 0 after 0.3 s", 9, 0, 0, 0, 1, 0, 0, 0.31f, nullptr, nullptr, 2},
      {"kind 9 from kind 0 early", 9, 0, 0, 0, 1, 0, 0, 0.3f, nullptr, nullptr, 0},
  };
  for (const CASE& c : cases) {
    b = LOCOMOTION_BLOCK{};
    b.active = {c.active, c.set, nullptr, c.entry, c.active_time, 0};
    b.time_in_kind = c.time_in_kind;
    b.measure[0].speed = c.s0;
    b.time_since_enter = c.since_enter;
    EXPECT_EQ(MULTIANIM_KIND_ADMIT_TABLE[c.kind](&r.actor, c.flags, c.active, c.kind, c.mask), c.expected) << c.name;
  }
}

// ---- Dispatch, leave and the move rows.

TEST_F(LocomotionState, ADisagreeingLeaveCancelsAndTheKeepBitRefusesAllButTheExit) {
  const LOCOMOTION_ENTRY e1 = {}, e2 = {};
  b.active = {1, nullptr, nullptr, &e1, 0.5f, 0};
  b.pending = {2, nullptr, nullptr, &e2, 0.0f, 0};
  // The kind-1 leave returns its flags, so it agrees; a refused start leaves
  // the active selection as it is.
  EXPECT_EQ(MultiAnim_LeaveKind(&r.actor, 0x10u), 1);
  EXPECT_EQ(MultiAnim_StartPendingKind(&r.actor, 0x10u), 0) << "no start handler";
  EXPECT_EQ(b.active.entry, &e1);
  b.pending_move = LOCOMOTION_MOVE_KEEP_KIND;
  EXPECT_EQ(MultiAnim_LeaveKind(&r.actor, 0x10u), 0) << "the keep bit refuses a kind change";
  EXPECT_EQ(b.pending.entry, &e2) << "refused before the handler: nothing cancelled";
  EXPECT_EQ(MultiAnim_LeaveKind(&r.actor, 0), 1) << "the exit still leaves";
  // Out of the kind range the leave cannot agree and cancels nothing.
  b.active.kind = 12;
  EXPECT_EQ(MultiAnim_LeaveKind(&r.actor, 0x10u), 0);
}

TEST_F(LocomotionState, LeaveMoveRowsAndMoveRequests) {
  // Tag bits from flag word B: 5 = 0x80000, 7 = 0x20000, 8 = 0x40000,
  // 12 = 0x400000, 1 = 0x1000, 2 = 0x2000.
  struct ROW_CASE {
    const char* name;
    uint32_t a, b;
    int32_t kind, row, orientation;
  } rows[] = {
      {"tag 5 in kind 0: row 6", 0, 0x80000u, 0, 6, 0},
      {"tag 5 with direction tag 1: orientation 1", 0, 0x80000u | 0x1000u, 3, 6, 1},
      {"tags 8 and 12 in kind 5: mirrored row 14 reports 3 for tag 1", 0, 0x40000u | 0x400000u | 0x1000u, 5, 14, 3},
      {"the same tags in kind 2: mirrored row 19, tag 2 reports 2", 0, 0x40000u | 0x400000u | 0x2000u, 2, 19, 2},
      {"tag 5 with tag 2 in plain row 6 reports 4", 0, 0x80000u | 0x2000u, 8, 6, 4},
      {"kind 4 matches no row", 0, 0x80000u, 4, 0, 0},
      {"no required tag matches no row", 0, 0x1000u, 0, 0, 0},
  };
  for (const ROW_CASE& c : rows) {
    const LOCOMOTION_ENTRY e = {0, nullptr, nullptr, c.a, c.b, 0, 0, 0, 0};
    int32_t o = -1;
    EXPECT_EQ(MultiAnim_ClassifyLeaveMove(&e, c.kind, &o), c.row) << c.name;
    EXPECT_EQ(o, c.orientation) << c.name;
  }
  for (int32_t row : {0, 1, 2, 3, 4, 5, 20}) EXPECT_EQ(LOCOMOTION_LEAVE_MOVE_TABLE[row].tags, 0u) << row;
  // Requests write the row's tag word and the direction bit.
  struct REQUEST_CASE {
    int32_t type, orientation, handled;
    uint32_t pending;
  } requests[] = {
      {12, 1, 1, 0x200u | 0x2u},  {13, 1, 1, 0x2100u | 0x8u}, {12, 0, 1, 0},   {12, 5, 1, 0},
      {0, 1, 0, 0},               {3, 1, 0, 0},               {21, 1, 0, 0},   {2, 1, 1, 0},
  };
  for (const REQUEST_CASE& c : requests) {
    b = LOCOMOTION_BLOCK{};
    EXPECT_EQ(MultiAnim_RequestMove(&r.actor, c.type, c.orientation), c.handled) << c.type << "/" << c.orientation;
    EXPECT_EQ(b.pending_move & 0xffffu, c.pending) << c.type << "/" << c.orientation;
  }
  b = LOCOMOTION_BLOCK{};
  MultiAnim_RequestMove(&r.actor, 2, 0);
  EXPECT_TRUE(b.active.flags & 0x80000u) << "type 2 sets its selection bit";
  r.state.desc = &ANIM_STATE_MOVE;
  EXPECT_EQ(MultiAnim_RequestMove(&r.actor, 12, 1), 0) << "outside the state";
}

TEST_F(LocomotionState, TheSetScanFallsBackToTheRowWithout0x400AndTheDefaultRow) {
  const LOCOMOTION_SET rows[] = {
      {nullptr, 0, 0x10000u | 0x40u, 0},  // class bit 0x40: only masks with 0x40
      {nullptr, 0, 0x10000u, 0},          // the row without 0x400
      {nullptr, 0, 0x10000u | 0x400u | 0x80u, 0x8u},  // class bit 0x80
      {nullptr, 0, 0x80000002u | 0x20000u, 0},         // a class-1 row
  };
  const LOCOMOTION_SET fallback = {};
  const LOCOMOTION_SET_TABLE table = {rows, 4, &fallback};
  MultiAnim_SetLocomotionSets(&table);
  struct CASE {
    const char* name;
    uint64_t mask;
    const LOCOMOTION_SET* row;
  } cases[] = {
      {"the first covering row", 0x10000u, &rows[1]},
      {"class bits must agree", 0x10000u | 0x40u, &rows[0]},
      {"a high bit", (0x8ull << 32) | 0x10000u | 0x400u | 0x80u, &rows[2]},
      {"uncovered with 0x400: the row that covers it without", 0x10000u | 0x400u, &rows[1]},
      {"uncovered: the default row", 0x100000u, &fallback},
  };
  for (const CASE& c : cases) EXPECT_EQ(MultiAnim_ScanLocomotionSets(&r.actor, c.mask), c.row) << c.name;
  b.pending_move = LOCOMOTION_MOVE_KEEP_KIND;
  EXPECT_EQ(MultiAnim_ScanLocomotionSets(&r.actor, 0x80020000u), &rows[3]);
  EXPECT_EQ(b.pending_move, 0u) << "a class-1 row clears the keep-the-kind bit";
  MultiAnim_SetLocomotionSets(nullptr);
}

// ---- Measurements.

TEST_F(LocomotionState, TheStickAndTheStoredFacing) {
  r.physics.facing = 0x4000;
  struct CASE {
    float stick;
    int32_t direction;
  } cases[] = {{0.01f, 0x1234}, {0.0099f, 0x4000}, {0.5f, 0x1234}};
  for (const CASE& c : cases) {
    r.controller.stick_magnitude = c.stick;
    r.controller.stick_angle = 0x1234;
    MultiAnim_MeasureRawMove(&r.actor, &b.measure[0], 0);
    EXPECT_EQ(b.measure[0].direction, c.direction) << c.stick;
  }
  // The stop button held: no speed whatever the stick, so the move keeps
  // his facing; a computer player's facing follows a stick pushed past 0.4
  // and stays where it is under it.
  struct STOPPED {
    float stick;
    int32_t facing;
  } held[] = {{1.0f, 0x1234}, {0.41f, 0x1234}, {0.4f, 0x4000}};
  r.controller.buttons = ANIM_BUTTON_STOP;
  r.controller.user_slot = -1;
  for (const STOPPED& c : held) {
    r.controller.stick_magnitude = c.stick;
    MultiAnim_MeasureRawMove(&r.actor, &b.measure[0], 0);
    EXPECT_EQ(b.measure[0].speed, 0.0f) << c.stick;
    EXPECT_EQ(b.measure[0].direction, 0x4000) << c.stick;
    EXPECT_EQ(b.measure[0].facing, c.facing) << c.stick;
  }
  r.controller.buttons = 0u;
  struct TURN_CASE {
    int32_t facing;
    uint32_t bits;
  } turns[] = {{0x221, 0}, {0x222, 0x400000u}, {-0x222, 0x200000u}, {-0x221, 0}};
  for (const TURN_CASE& c : turns) {
    b.assisted_facing = 0;
    b.pending_move = 0x600000u;
    MultiAnim_StoreFacing(&r.actor, c.facing);
    EXPECT_EQ(b.pending_move & 0x600000u, c.bits) << c.facing;
  }
}

// ---- In a match.

class PressureValues : public match_fixture::MATCH_TEST {};

// The handler at centre court attacks the basket along z; the defender's
// angle off that line at the guard point gives the ball pressure, his
// angle off the man-basket line the guard pressure.
TEST_F(PressureValues, OnTheLineNoneAQuarterTurnOffFullAndOnTheBasketPointFinite) {
  Start();
  GAME_ACTOR* handler = Slot(Home(), 1);
  GAME_ACTOR* defender = Slot(Away(), 1);
  ASSERT_TRUE(handler && defender);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  struct CASE {
    const char* name;
    float hx, hz, ax, az;
    float ball, guard;
  } cases[] = {
      {"on the handler-basket line", 0, 0, 0, 100, 0.0f, 0.0f},
      {"a quarter turn off it", 0, 0, 100, 0, 1.0f, 1.0f},
      {"behind the handler", 0, 0, 0, -100, 1.0f, 1.0f},
  };
  for (const CASE& c : cases) {
    Place(handler, c.hx, d * c.hz);
    Place(defender, c.ax, d * c.az);
    EXPECT_FLOAT_EQ(MultiAnim_GetBallPressure(defender, handler), c.ball) << c.name;
    EXPECT_FLOAT_EQ(MultiAnim_GetGuardPressure(defender, handler), c.guard) << c.name;
  }
  // The handler on the basket point is his own guard point.
  Place(handler, 0.0f, d * ACTOR_BASKET_Z);
  Place(defender, 50.0f, d * (ACTOR_BASKET_Z - 50.0f));
  const float p = MultiAnim_GetBallPressure(defender, handler);
  EXPECT_TRUE(std::isfinite(p));
  EXPECT_GE(p, 0.0f);
  EXPECT_LE(p, 1.0f);
  EXPECT_EQ(MultiAnim_GetBallPressure(handler, defender), 0.0f) << "the offence pressures nobody";
}

// The contact-side and hand bits of a defender in the state whose plain
// active entry leans to side 0x2000000: the base form is the entry's side;
// the full form keeps it only near (213.36 cm) a ball handler he faces
// (60 degrees), where active flags 0x4000000 join it. A player's hand
// bit is 2 under 0.05 of the rating-modifier float, else 1; a referee's 1.
TEST_F(PressureValues, TheContactSideAndHandBits) {
  Start();
  GAME_ACTOR* handler = Slot(Home(), 1);
  GAME_ACTOR* defender = Slot(Away(), 1);
  ASSERT_TRUE(handler && defender && defender->anim_state);
  Ball_SetHolder(Ball_GetCurrentBall(), handler);
  defender->behavior_stack->matchup_actor = handler;
  ANIM_STATE* st = defender->anim_state;
  const ANIM_STATE_DESC* was = st->desc;
  st->desc = &ANIM_STATE_ACTION;
  LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(st);
  *b = LOCOMOTION_BLOCK{};
  LOCOMOTION_ENTRY lean{};
  lean.flags_a = 0x2000000u | 0x4000u;
  lean.flags_b = 0x1u;
  b->active.entry = &lean;
  PLAYER_GAME_STATE* gs = Player_GetActorGameState(defender);
  ASSERT_TRUE(gs);
  gs->float_before_cache = 0.0f;
  Place(defender, 0.0f, 0.0f);
  defender->physics->facing = 0;  // toward +z
  struct CASE {
    const char* name;
    float hx, hz;
    uint32_t active_flags;
    int32_t base;
    uint64_t mask;
  } cases[] = {
      {"base: the entry's side", 0, 500, 0, 1, 0x2000002u},
      {"near and faced: the entry's side", 0, 200, 0, 0, 0x2000002u},
      {"near and faced: the active flags join", 0, 200, 0x4000000u, 0, 0x6000002u},
      {"beyond 213.36 cm", 0, 214, 0x4000000u, 0, 0x1000002u},
      {"not faced", 200, 0, 0, 0, 0x1000002u},
  };
  for (const CASE& c : cases) {
    Place(handler, c.hx, c.hz);
    b->active.flags = c.active_flags;
    EXPECT_EQ(MultiAnim_GetBallSideMask(defender, c.base), c.mask) << c.name;
  }
  lean.flags_b = LOCOMOTION_ENTRY_SPECIAL;
  EXPECT_EQ(MultiAnim_GetGuardSideMask(defender, 1), 0x1000000u) << "a special entry has no side";
  gs->float_before_cache = 0.05f;
  EXPECT_EQ(MultiAnim_GetBallSideMask(defender, 1), 0x1000001u);
  GAME_ACTOR* referee = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && !referee; a = a->next_actor)
    if (a->kind == ACTOR_KIND_REFEREE) referee = a;
  if (referee) EXPECT_EQ(MultiAnim_GetBallSideMask(referee, 1), 0x1000001u);
  gs->float_before_cache = 0.0f;
  *b = LOCOMOTION_BLOCK{};
  st->desc = was;
  defender->behavior_stack->matchup_actor = nullptr;
}

class MatchupQueries : public match_fixture::MATCH_TEST {};

// The matchup reads the matchup table by court slot: a defender's assigned
// opponent, an attacker's defender through the opponents' table, and for an
// attacker nobody marks or a defender with none stored the nearest opponent.
TEST_F(MatchupQueries, DefendersAttackersAndTheUnmarked) {
  Start();
  GAME_ACTOR* attacker = Slot(Home(), 2);
  GAME_ACTOR* defender = Slot(Away(), 4);
  GAME_ACTOR* near = Slot(Away(), 5);
  ASSERT_TRUE(attacker && defender && near);
  for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p)) CourtEval_AssignOpponent(p, nullptr);
  CourtEval_AssignOpponent(defender, attacker);
  EXPECT_EQ(MultiAnim_GetMatchup(defender, 1), attacker);
  defender->behavior_stack->matchup_actor = near;
  EXPECT_EQ(MultiAnim_GetMatchup(defender, 0), near) << "without the flag the stack's matchup";
  EXPECT_EQ(MultiAnim_GetMatchup(attacker, 0), defender);
  CourtEval_AssignOpponent(defender, nullptr);
  for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p)) Place(p, 2000.0f, 0.0f);
  Place(attacker, 0.0f, 0.0f);
  Place(near, 100.0f, 0.0f);
  EXPECT_EQ(MultiAnim_GetMatchup(attacker, 0), near) << "unmarked: the nearest opponent";
  EXPECT_EQ(MultiAnim_GetMatchup(Home()->first_bench, 0), nullptr) << "a bench player has none";
  // A defender with no stored matchup and no opponent: the nearest attacker,
  // in either mode; within his step scope the opponent mode still reads
  // the opponent once one is assigned.
  defender->behavior_stack->matchup_actor = nullptr;
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p)) Place(p, -2000.0f, 0.0f);
  Place(defender, 0.0f, 500.0f);
  Place(attacker, 0.0f, 400.0f);
  EXPECT_EQ(MultiAnim_GetMatchup(defender, 0), attacker) << "a stored null: the nearest";
  EXPECT_EQ(MultiAnim_GetMatchup(defender, 1), attacker) << "no opponent: the nearest";
  {
    const LOCOMOTION_MATCHUP_SCOPE scope(defender);
    EXPECT_EQ(MultiAnim_GetMatchup(defender, 0), attacker);
    CourtEval_AssignOpponent(defender, Slot(Home(), 3));
    EXPECT_EQ(MultiAnim_GetMatchup(defender, 1), Slot(Home(), 3)) << "the modes are kept apart";
  }
  CourtEval_AssignOpponent(defender, nullptr);
}

// Within a player's step scope an unmarked attacker's nearest opponent
// still follows him as he moves (the glide) outside a held stretch, and a
// scope for another player opened inside it is not opened: his answers
// are read anew.
TEST_F(MatchupQueries, TheStepScopeFindsTheNearestAnewAndAnswersForItsPlayerOnly) {
  Start();
  GAME_ACTOR* attacker = Slot(Home(), 2);
  GAME_ACTOR* other = Slot(Home(), 3);
  GAME_ACTOR* defender = Slot(Away(), 4);
  GAME_ACTOR* near = Slot(Away(), 5);
  ASSERT_TRUE(attacker && other && defender && near);
  for (GAME_ACTOR* p = Away()->first_player; p; p = Actor_GetNextTeammate(p)) {
    CourtEval_AssignOpponent(p, nullptr);
    Place(p, 2000.0f, 0.0f);
  }
  Place(near, 100.0f, 0.0f);
  Place(defender, -100.0f, 500.0f);
  Place(attacker, 0.0f, 0.0f);
  Place(other, 100.0f, 50.0f);
  {
    const LOCOMOTION_MATCHUP_SCOPE scope(attacker);
    EXPECT_EQ(MultiAnim_GetMatchup(attacker, 0), near);
    Place(attacker, -100.0f, 450.0f);
    EXPECT_EQ(MultiAnim_GetMatchup(attacker, 0), defender) << "the nearest where he stands now";
    {
      const LOCOMOTION_MATCHUP_SCOPE inner(other);
      EXPECT_EQ(MultiAnim_GetMatchup(other, 0), near);
      CourtEval_AssignOpponent(defender, other);
      EXPECT_EQ(MultiAnim_GetMatchup(other, 0), defender) << "another player's answers are not kept";
    }
    CourtEval_AssignOpponent(defender, nullptr);
    EXPECT_EQ(MultiAnim_GetMatchup(other, 0), near);
  }
  CourtEval_AssignOpponent(defender, attacker);
  EXPECT_EQ(MultiAnim_GetMatchup(attacker, 0), defender) << "after the scope the marking is read again";
  CourtEval_AssignOpponent(defender, nullptr);
  // A held stretch (nobody moves) keeps the nearest it found, in both
  // modes; a move after it ends is seen, and a later hold finds anew.
  Place(attacker, 0.0f, 0.0f);
  {
    const LOCOMOTION_MATCHUP_SCOPE scope(attacker);
    LOCOMOTION_POSITIONS_HELD held(attacker);
    EXPECT_EQ(MultiAnim_GetMatchup(attacker, 0), near);
    EXPECT_EQ(MultiAnim_GetMatchup(attacker, 1), near);
    held.End();
    Place(attacker, -100.0f, 450.0f);
    EXPECT_EQ(MultiAnim_GetMatchup(attacker, 0), defender) << "the hold ended: where he stands now";
    {
      const LOCOMOTION_POSITIONS_HELD again(attacker);
      EXPECT_EQ(MultiAnim_GetMatchup(attacker, 0), defender);
    }
    Place(attacker, 0.0f, 0.0f);
    const LOCOMOTION_POSITIONS_HELD later(attacker);
    EXPECT_EQ(MultiAnim_GetMatchup(attacker, 0), near) << "a later hold keeps nothing of an earlier one";
  }
  CourtEval_AssignOpponent(defender, attacker);
  Place(attacker, 0.0f, 0.0f);
  EXPECT_EQ(MultiAnim_GetMatchup(attacker, 0), defender);
  CourtEval_AssignOpponent(defender, nullptr);
  EXPECT_EQ(MultiAnim_GetMatchup(attacker, 0), near);
}

class LocomotionMatch : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MultiAnim_SetLocomotionTrace(nullptr);
    match_fixture::GAME_START_TEST::TearDown();
  }
};

namespace trace {
const GAME_ACTOR* watched = nullptr;
std::vector<std::string> stages;
std::vector<const GAME_ACTOR*> evaluated;
void Hear(const GAME_ACTOR* a, const char* stage) {
  if (std::string(stage) == "evaluate") evaluated.push_back(a);
  if (a == watched) stages.push_back(stage);
}
}  // namespace trace

TEST_F(LocomotionMatch, WithMoveModeTwoTheHomeFiveEnterAndEvaluateEveryFrame) {
  StartLivePossession(11);
  // A ball carrier leaves the state every frame; the five play without it.
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  trace::stages.clear();
  trace::evaluated.clear();
  trace::watched = Slot(Home(), 2);
  MultiAnim_SetLocomotionTrace(trace::Hear);
  std::vector<GAME_ACTOR*> five;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) {
    Anim_SetMoveMode(a->anim_state, 2);
    Anim_SwitchState(a, &ANIM_STATE_MOVE);
    ASSERT_EQ(a->anim_state->desc, &ANIM_STATE_ACTION) << "mode 2 hands a locomotion-table player on to the state";
    five.push_back(a);
  }
  // The enter's own step evaluates; the next frame's evaluation is skipped.
  const std::vector<std::string> enter = {"enter",   "step",   "evaluate", "measured",
                                          "desired", "change", "step end"};
  EXPECT_EQ(trace::stages, enter);
  constexpr int32_t kFrames = 30;
  for (int32_t f = 0; f < kFrames; ++f) {
    trace::evaluated.clear();
    Player_StepGameFrame(kFrame);
    for (GAME_ACTOR* a : five) {
      int32_t n = 0;
      for (const GAME_ACTOR* e : trace::evaluated) n += e == a ? 1 : 0;
      EXPECT_EQ(n, f == 0 ? 0 : 1) << "player " << a->id << " frame " << f;
      EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_ACTION);
    }
  }
  // The skipped frame, then one frame's step and evaluation in their order.
  // The enter prepared the standing selection the player still wants, so
  // no frame asks for a change.
  const std::vector<std::string> frames = {"step",     "evaluation skipped", "step end", "step",
                                           "evaluate", "measured",           "desired",  "step end"};
  ASSERT_GE(trace::stages.size(), enter.size() + frames.size());
  EXPECT_EQ(std::vector<std::string>(trace::stages.begin() + 7, trace::stages.begin() + 15), frames);
  const LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(trace::watched->anim_state);
  EXPECT_EQ(b->active.kind, b->desired.kind);
}

// The first frame on enter: the reference of a player who enters at a run
// is held to walking pace (speed 0.2, travel along the facing), one who
// stands keeps his; the selection filled from it is active (0.4 s old, the
// hold bit with kind 0) and assisted before the enter's own step.
TEST_F(LocomotionMatch, TheEnterPreparesAWalkingOrStandingFirstSelection) {
  struct CASE {
    float velocity;
    float speed;
  } cases[] = {{400.0f, 0.2f}, {0.0f, 0.0f}};
  for (const CASE& c : cases) {
    StartLivePossession(11);
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    GAME_ACTOR* a = Slot(Home(), 3);
    ASSERT_TRUE(a && a->physics);
    a->physics->facing = 0x2000;
    a->physics->velocity[0] = c.velocity;
    a->physics->velocity[2] = 0.0f;
    LOCOMOTION_SELECTION first{};
    LOCOMOTION_MEASUREMENT reference{};
    int32_t seen = 0;
    static std::function<void(const GAME_ACTOR*, const char*)> hear;
    hear = [&](const GAME_ACTOR* g, const char* stage) {
      if (g != a || seen || std::string(stage) != "step") return;
      const LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(a->anim_state);
      first = b->active;
      reference = b->measure[2];
      seen = 1;
      EXPECT_EQ(MultiAnim_CompareSelections(&b->assisted, &b->active), 0);
    };
    MultiAnim_SetLocomotionTrace([](const GAME_ACTOR* g, const char* stage) { hear(g, stage); });
    Anim_SetMoveMode(a->anim_state, 2);
    Anim_SwitchState(a, &ANIM_STATE_MOVE);
    MultiAnim_SetLocomotionTrace(nullptr);
    ASSERT_EQ(a->anim_state->desc, &ANIM_STATE_ACTION);
    ASSERT_TRUE(seen);
    EXPECT_FLOAT_EQ(reference.speed, c.speed) << c.velocity;
    EXPECT_EQ(reference.direction, reference.facing) << c.velocity;
    EXPECT_FLOAT_EQ(first.time, 0.4f) << c.velocity;
    if (c.speed == 0.0f) EXPECT_EQ(first.kind, 0) << "standing";
    EXPECT_EQ(first.kind == 0, (first.flags & LOCOMOTION_SEL_HOLD) != 0) << c.velocity;
  }
}

// Disjoint: other groups whose speed classes share no bit.
TEST(LocomotionSelections, DisjointNeedsOtherGroupsOfOtherClasses) {
  LOCOMOTION_GROUP stand = {}, walk = {}, stand_too = {};
  stand.flags = 0x1u;
  stand_too.flags = 0x1u;
  walk.flags = 0x10u;
  const LOCOMOTION_SELECTION a = {0, nullptr, &stand, nullptr, 0.0f, 0};
  const LOCOMOTION_SELECTION b = {0, nullptr, &walk, nullptr, 0.0f, 0};
  const LOCOMOTION_SELECTION c = {0, nullptr, &stand_too, nullptr, 0.0f, 0};
  EXPECT_EQ(MultiAnim_SelectionsDisjoint(&a, &b), 1);
  EXPECT_EQ(MultiAnim_SelectionsDisjoint(&a, &a), 0);
  EXPECT_EQ(MultiAnim_SelectionsDisjoint(&a, &c), 0);
}

}  // namespace locomotion_state_test
