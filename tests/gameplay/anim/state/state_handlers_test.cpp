#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/courteval/presentation/actor_capture.h"
#include "gameplay/gametype/hooks/game_type_cues.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/match_fixture.h"

namespace state_handlers_test {

using match_fixture::MATCH_TEST;

// The path and pair states as the placement pair's starters leave them.
const ANIM_STATE_DESC kPathLeave = {0x02000000u, nullptr, Anim_UpdatePathThenLeave, Anim_DefaultFinish, nullptr};
const ANIM_STATE_DESC kPathSteer = {0x07000000u, nullptr, Anim_UpdatePathThenSteer, Anim_DefaultFinish, nullptr};
const ANIM_STATE_DESC kPairHeld = {0x04000000u, nullptr, nullptr, Anim_DefaultFinish, nullptr};
const ANIM_STATE_DESC kPairMove = {0x06000000u, Anim_EnterCountRepeat, nullptr, Anim_DefaultFinish,
                                   Anim_ExitCountRepeat};
const ANIM_STATE_DESC kPairMoveEnded = {0x06000000u, nullptr, nullptr, Anim_DefaultFinish, Anim_ExitCountRepeat};

std::vector<int32_t> g_hook_moves;
void RecordMove(ACTOR_CONTROLLER* c, int32_t move) {
  g_hook_moves.push_back(move);
  c->move_arg = 999;  // the leave keeps the argument it had
}

struct CAPTURE_CALL {
  int32_t kind, channel;
  GAME_ACTOR* actor;
};
std::vector<CAPTURE_CALL> g_captures;

class STATE_HANDLERS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_AttachAiRecords();
    Actor_AttachCollisionBodies(0);
    GameTimer_InitRoot();
    g_hook_moves.clear();
    g_captures.clear();
    const ANIM_HANDLER_SERVICES s = {[](int32_t kind, int32_t channel, GAME_ACTOR* a, int32_t) {
      g_captures.push_back({kind, channel, a});
    }, nullptr, nullptr, nullptr};
    Anim_SetHandlerServices(&s);
  }
  void TearDown() override {
    Anim_SetHandlerServices(nullptr);
    MATCH_TEST::TearDown();
  }
  static void Step(float dt) { GameTimer_StepRoot(dt); }
  static ANIM_PATH_WORDS* Path(GAME_ACTOR* a) { return Anim_StateParams<ANIM_PATH_WORDS>(a->anim_state); }
  static void EnterPath(GAME_ACTOR* a, const ANIM_STATE_DESC* d, float dx, float dz, float duration) {
    Anim_SwitchState(a, d, 0);
    a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    *Path(a) = ANIM_PATH_WORDS{};
    Path(a)->path_dx = dx;
    Path(a)->path_dz = dz;
    Path(a)->path_duration = duration;
  }
};

TEST(StateHandlers, CueBasesAndValuesAreTheTables) {
  struct CASE {
    int32_t id, base;
  } cases[] = {{-1, 0}, {0, 0},   {13, 0},  {14, 3},   {17, 9},   {29, 5},   {42, 7},  {44, 5},  {96, 13},
               {129, 7}, {176, 0}, {181, 0}, {182, 11}, {300, 11}, {301, 2},  {302, 0}, {100000, 0}};
  for (const CASE& c : cases) EXPECT_EQ(Anim_GetCueBase(c.id), c.base) << c.id;
  EXPECT_EQ(ANIM_CUE_VALUE_TABLE[1], 100);
  EXPECT_EQ(ANIM_CUE_VALUE_TABLE[19], 55);
  EXPECT_EQ(ANIM_CUE_VALUE_TABLE[23], 53);
}

TEST(StateHandlers, EaseProgressIsClampedAndNeverTurnsBack) {
  struct CASE {
    int32_t mode;
    float t, duration, p;
  } cases[] = {
      {0, 0.5f, 1.0f, 0.5f},  {1, 0.5f, 1.0f, 0.25f}, {2, 0.25f, 1.0f, 0.5f}, {3, 0.5f, 1.0f, 0.5f},
      {3, 1.5f, 1.0f, 1.0f},  {2, -1.0f, 1.0f, 0.0f}, {0, 0.0f, 0.0f, 1.0f},  {3, 0.0f, 1e-8f, 1.0f},
  };
  for (const CASE& c : cases) EXPECT_FLOAT_EQ(Anim_EaseProgress(c.mode, c.t, c.duration), c.p) << c.mode << " " << c.t;
}

TEST_F(STATE_HANDLERS_TEST, PathsSlideByTheirProgressAndAZeroDurationAtOnce) {
  GAME_ACTOR* a = Slot(Home(), 1);
  a->physics->position[0] = 10.0f;
  a->physics->position[1] = 5.0f;
  a->physics->position[2] = 20.0f;
  EnterPath(a, &kPathLeave, 100.0f, -50.0f, 0.0f);
  a->controller->requested_move = 0;
  Step(1.0f / 60.0f);
  Anim_UpdateFollowPath(a);
  EXPECT_FLOAT_EQ(a->physics->position[0], 110.0f);
  EXPECT_FLOAT_EQ(a->physics->position[2], -30.0f);
  EXPECT_FLOAT_EQ(a->physics->position[1], 5.0f) << "height untouched";
  Anim_UpdateFollowPath(a);
  EXPECT_FLOAT_EQ(a->physics->position[0], 110.0f) << "a finished path stays";

  EnterPath(a, &kPathLeave, 60.0f, 0.0f, 1.0f);
  Step(0.25f);
  Anim_UpdateFollowPath(a);
  Anim_UpdateFollowPath(a);
  EXPECT_FLOAT_EQ(Path(a)->path_progress, 0.5f);
  EXPECT_FLOAT_EQ(a->physics->position[0], 140.0f);
}

TEST_F(STATE_HANDLERS_TEST, AFreeMoveKeepsThePathAnyOtherLeavesAndFreesThePartner) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  for (const int32_t move : {0, 18, 17}) {
    EnterPath(a, &kPathLeave, 100.0f, 0.0f, 1.0f);
    Anim_SwitchState(b, &kPairHeld, 0);
    b->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    Path(a)->partner = b;
    a->anim_state->move_index = 0;
    a->controller->requested_move = move;
    a->controller->move_arg = 5;
    a->controller->on_move_changed = RecordMove;
    g_hook_moves.clear();
    Step(1.0f / 60.0f);
    Anim_StepActor(a);
    a->controller->on_move_changed = nullptr;
    if (move != 17) {
      // Moves 0 and 18 lead to free movement: the path goes on.
      EXPECT_EQ(a->anim_state->desc, &kPathLeave) << move;
      EXPECT_EQ(Path(a)->partner, b) << move;
      EXPECT_EQ(b->anim_state->desc, &kPairHeld) << move;
      EXPECT_TRUE(g_hook_moves.empty()) << move;
      continue;
    }
    // The shot state is entered in the same frame; without the ball it
    // hands on to free movement at once, where the re-issued move waits in
    // ANIM_STATE_LOCOMOTION.
    EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_LOCOMOTION);
    EXPECT_EQ(g_hook_moves, std::vector<int32_t>{17}) << "the move is re-issued through the hook";
    EXPECT_EQ(a->controller->move_arg, 5);
    EXPECT_EQ(b->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    EXPECT_EQ(b->anim_state->desc, &ANIM_STATE_ACTION) << "the partner is back in free movement, the locomotion state";
  }
}

TEST_F(STATE_HANDLERS_TEST, APartnerWordOfTheResetFillIsNoPartner) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Anim_SwitchState(a, &kPathLeave, 0);
  Anim_FillStateParams(a->anim_state);
  Anim_ReleasePartner(a);
  EXPECT_EQ(Path(a)->partner, nullptr);
}

TEST_F(STATE_HANDLERS_TEST, SteeringHoldsForItsFirstSecondsThenNeedsTheStickWithin45Degrees) {
  GAME_ACTOR* a = Slot(Home(), 2);
  struct CASE {
    float time_in_state, stick;
    int32_t off;  // 16-bit units between stick and velocity heading
    bool keeps;
  } cases[] = {
      {0.70f, 0.0f, 0x8000, true}, {0.80f, 1.0f, 8192, true},   {0.80f, 1.0f, -8192, true},
      {0.80f, 1.0f, 8193, false},  {0.80f, 0.6f, 0, false},      {0.80f, 0.625f, 0, true},
  };
  for (const CASE& c : cases) {
    EnterPath(a, &kPathSteer, 0.0f, 0.0f, 1.0f);
    a->controller->requested_move = 0;
    a->anim_state->move_index = 0;
    a->physics->velocity[0] = 1.0f;  // heading along +x: 0x4000
    a->physics->velocity[2] = 0.0f;
    a->controller->stick_magnitude = c.stick;
    a->controller->stick_angle = (0x4000 + c.off) & 0xFFFF;
    a->anim_state->time_in_state = c.time_in_state;
    Anim_UpdatePathThenSteer(a);
    EXPECT_EQ(a->anim_state->desc == &kPathSteer, c.keeps) << c.time_in_state << " " << c.stick << " " << c.off;
  }
}

TEST_F(STATE_HANDLERS_TEST, RepeatCounterCountsWithinTenSecondsAndFiveAfterThePairMove) {
  GAME_ACTOR* a = Slot(Home(), 3);
  ANIM_REPEAT_COUNTER* r = a->anim_state->repeat_counter;
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Slot(Home(), 3)->anim_state->repeat_counter, &a->anim_state->repeat_record);
  EXPECT_EQ(Actor_GetFirstBench()->anim_state->repeat_counter, nullptr) << "only players own one";
  struct CASE {
    float wait;
    bool exit_first;
    int32_t count;
  } cases[] = {{1.0f, false, 1}, {9.9f, false, 2}, {10.1f, false, 1}, {3.0f, true, 2}, {5.1f, true, 1}};
  for (const CASE& c : cases) {
    if (c.exit_first) {
      Anim_SwitchState(a, &kPairMoveEnded, 0);
      Anim_SwitchState(a, &kPairHeld, 0);  // the pair-move exit moves the expiry
    }
    GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + c.wait);
    Anim_EnterCountRepeat(a);
    EXPECT_EQ(r->count, c.count) << c.wait << (c.exit_first ? " after the pair move" : "");
    EXPECT_FLOAT_EQ(r->expiry, GameTimer_GetRootSeconds() + 10.0f);
  }
}

TEST_F(STATE_HANDLERS_TEST, CueEntersPostBasePlusTheKindsValue) {
  GAME_ACTOR* a = Slot(Home(), 1);
  a->reaction_record->reaction_id = 42;  // base 7
  struct CASE {
    void (*enter)(GAME_ACTOR*);
    int32_t kind, value;
  } cases[] = {{Anim_EnterPostCue5, 5, 47},   {Anim_EnterPostCue7, 7, 77},   {Anim_EnterPostCue14, 14, 47},
               {Anim_EnterPostCue15, 15, 47}, {Anim_EnterPostCue18, 18, 82}, {Anim_EnterPostCue19, 19, 72}};
  for (const CASE& c : cases) {
    a->body->flags = 0xFFu;
    a->body->kind_mask = 0xFFu;
    c.enter(a);
    const COURTEVAL_CAPTURE_RECORD cue = CourtEval_GetLastCaptureRequest();
    EXPECT_EQ(cue.interest, c.value) << c.kind;
    EXPECT_EQ(cue.channel, c.kind);
    EXPECT_EQ(cue.actor, a);
    EXPECT_EQ(a->body->flags, c.kind == 7 ? 0xFBu : 0xFFu) << c.kind;
    EXPECT_EQ(a->body->kind_mask, c.kind == 14 ? 0xFDu : 0xFFu) << c.kind;
  }
  GAME_ACTOR* loose = Slot(Home(), 2);
  loose->reaction_record = nullptr;
  Anim_EnterPostCue18(loose);
  EXPECT_EQ(CourtEval_GetLastCaptureRequest().interest, 75) << "without a reaction record the base is 0";
}

TEST_F(STATE_HANDLERS_TEST, AFinishWithoutAnimationSwitchesOnlyWhileTheRuleIsOn) {
  GAME_ACTOR* a = Slot(Home(), 1);
  for (const uint32_t rule : {0u, 1u}) {
    Anim_SwitchState(a, &kPairHeld, 0);
    a->anim_state->routine_words[0] = 4;
    a->controller->requested_move = 0;
    GameType_SetRuleWord(2, rule);
    Anim_FinishIfRuleActive(a);
    EXPECT_EQ(a->anim_state->desc, rule ? &ANIM_STATE_ACTION : &kPairHeld) << rule;
    EXPECT_EQ(a->anim_state->routine_words[0], rule ? 0 : 4) << rule;
  }
}

TEST_F(STATE_HANDLERS_TEST, TheNextRoutineStateIsEnteredInlineWithTheResetFill) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Anim_SwitchState(a, &kPairMove, 0);
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  a->anim_state->time_in_state = 1.5f;
  a->anim_state->move_index = 3;
  GameTimer_SetRootSeconds(20.0f);
  Anim_FinishToNextRoutineState(a, nullptr);
  const ANIM_STATE* s = a->anim_state;
  EXPECT_EQ(s->desc, &ANIM_STATE_FREE_THROW_IDLE);
  EXPECT_EQ(s->prev_desc, &kPairMove);
  EXPECT_EQ(s->prev_time_in_state, 1.5f);
  EXPECT_EQ(s->time_in_state, 0.0f);
  EXPECT_EQ(s->move_index, -1);
  EXPECT_NE(s->state_flags & ANIM_STATE_MOVE_LOCK, 0u) << "the idle state's own enter ran on the filled words";
  EXPECT_FLOAT_EQ(s->repeat_counter->expiry, 25.0f) << "the old exit ran";
}

TEST_F(STATE_HANDLERS_TEST, ExitsReleaseTheHoldRestoreRadiiAndCloseTheirCapture) {
  GAME_ACTOR* a = Slot(Home(), 1);
  struct CASE {
    void (*exit)(GAME_ACTOR*);
    int32_t channel;  // -1: none
    bool common;      // runs the common exit
  } cases[] = {{Anim_ExitCoastA, 18, true}, {Anim_ExitCoastB, 18, true}, {Anim_ExitCoastC, 18, false},
               {Anim_ExitCategory13, 7, true}, {Anim_ExitReleaseHold, -1, true}};
  for (const CASE& c : cases) {
    ActorAiRecord* ai = a->ai_record;
    COLLISION_BODY* body = a->body;
    body->flags = ANIM_HOLD_BODY_FLAG | (1u << 2);
    body->priority = 1000;
    ai->contact_words[0] = ai->contact_words[1] = 3;
    body->radius = body->capped_radius = 1.0f;
    a->scale = 0.5f;
    // A pending own facing: the common exit applies it.
    a->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
    a->anim_state->own_facing = 0x2000;
    g_captures.clear();
    c.exit(a);
    EXPECT_EQ(body->flags & (ANIM_HOLD_BODY_FLAG | ANIM_HOLD_RELEASED_BODY_FLAG), ANIM_HOLD_RELEASED_BODY_FLAG);
    EXPECT_EQ(body->priority, 0);
    EXPECT_EQ(ai->contact_words[0] | ai->contact_words[1], 0);
    EXPECT_EQ((a->anim_state->state_flags & ANIM_STATE_OWN_FACING) == 0, c.common);
    if (c.channel < 0) continue;
    EXPECT_FLOAT_EQ(body->radius, Actor_GetCollisionRadius(a));
    EXPECT_FLOAT_EQ(body->capped_radius, std::min(0.5f * 30.48f, Actor_GetCollisionRadius(a)));
    ASSERT_EQ(g_captures.size(), 1u);
    EXPECT_EQ(g_captures[0].kind, 1) << "players close capture kind 1";
    EXPECT_EQ(g_captures[0].channel, c.channel);
  }
  // Referees have no capture kind; coaches close kind 3.
  g_captures.clear();
  Anim_ExitWithCapture19(Actor_GetKindHead(ACTOR_KIND_REFEREE));
  EXPECT_TRUE(g_captures.empty());
  Anim_ExitWithCapture19(Actor_GetKindHead(ACTOR_KIND_COACH));
  ASSERT_EQ(g_captures.size(), 1u);
  EXPECT_EQ(g_captures[0].kind, 3);
}

TEST_F(STATE_HANDLERS_TEST, FinishVariantsDoTheirPartThenTakeTheRequestedMove) {
  GAME_ACTOR* a = Slot(Home(), 1);
  a->controller->requested_move = 0;
  // Turn to the facing kept in word 0.
  Anim_SwitchState(a, &kPairHeld, 0);
  *Anim_StateParams<int32_t>(a->anim_state) = 0x3000;
  Anim_FinishTurnToSavedFacing(a, nullptr);
  EXPECT_EQ(Anim_GetActorFacing(a) & 0xFFFF, 0x3000);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_ACTION);
  // Release the hold mark and let the behaviour stack run again.
  Anim_SwitchState(a, &kPairHeld, 0);
  a->behavior_stack->flags &= ~1u;
  a->anim_state->hold_mark_flag = 1;
  a->anim_state->hold_mark_time = 1.0f;
  a->physics->blend_channel.idle = 0;
  a->physics->blend_channel.weights[0] = 0.25f;
  Anim_FinishReleaseHold(a, nullptr);
  EXPECT_EQ(a->behavior_stack->flags & 1u, 1u);
  EXPECT_EQ(a->anim_state->hold_mark_flag, 0u);
  EXPECT_EQ(a->physics->blend_channel.weights[0], 1.0f);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_ACTION);
  // The dunk contest hears step 7 after the switch.
  Anim_SwitchState(a, &kPairHeld, 0);
  GameType_ResetDunkContest();
  Anim_FinishNotifyDunkContest(a, nullptr);
  EXPECT_EQ(GameType_GetDunkState(), 7);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_ACTION);
  // The multi-actor switch keeps the state's own words and forces a
  // re-evaluation of the move.
  Anim_SwitchState(a, &kPairHeld, 0);
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  a->anim_state->move_index = 4;
  Path(a)->path_dx = 12.5f;
  Anim_FinishToMultiState(a, nullptr);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_GREETING);
  EXPECT_EQ(a->anim_state->move_index, -1);
  EXPECT_EQ(Path(a)->path_dx, 12.5f);
  // The switch itself is refused while the state is locked.
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(MultiAnim_SwitchAnimState(a, &kPairHeld, nullptr), 0);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_GREETING);
}

TEST_F(STATE_HANDLERS_TEST, ExitsReachTheServicesAboveGameplayInTheirOrder) {
  static std::vector<std::string> calls;
  calls.clear();
  const ANIM_HANDLER_SERVICES s = {
      [](int32_t kind, int32_t channel, GAME_ACTOR*, int32_t) {
        calls.push_back("capture " + std::to_string(kind) + "/" + std::to_string(channel));
      },
      [](int32_t index, float value) { calls.push_back("global " + std::to_string(index) + "=" + std::to_string(value)); },
      [](int32_t event) { calls.push_back("online " + std::to_string(event)); },
      [](GAME_ACTOR*) { calls.push_back("tracked"); }};
  Anim_SetHandlerServices(&s);
  GAME_ACTOR* a = Slot(Home(), 1);
  Anim_ExitLanding(a);
  Anim_ExitFreeThrowMeter(a);
  a->anim_state->hold_mark_flag = 1;
  a->anim_state->hold_mark_time = 3.0f;
  Anim_ExitWalkOff(a);
  EXPECT_EQ(calls, (std::vector<std::string>{"capture 1/5", "global 60=1.000000", "online 9", "tracked", "capture 1/0"}));
  EXPECT_EQ(a->anim_state->hold_mark_flag, 0u);
  EXPECT_EQ(a->anim_state->hold_mark_time, ANIM_NO_END_TIME);
  // Without the services the same exits reach nothing and still finish.
  Anim_SetHandlerServices(nullptr);
  Anim_ExitLanding(a);
  Anim_ExitWalkOff(a);
  EXPECT_EQ(calls.size(), 5u);
}

}  // namespace state_handlers_test
