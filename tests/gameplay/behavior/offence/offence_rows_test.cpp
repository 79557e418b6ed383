#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/multianim/passes/pass_receiver.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/teamai/passes/catch_checks.h"
#include "gameplay/teamai/offence/team_ai_decisions.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/gameplay/behavior/pass_lane.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace offence_rows_test {

using match_fixture::MATCH_TEST;
using generator_checks::SameGenerator;
using generator_checks::AdvancedBy;

constexpr uint32_t kClearable = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 4) | (1u << 5);

// What the test's team AI, multi-actor code and player AI answer (the pass
// options are court evaluation's own, from where the players stand). No captures: the hooks are plain functions reading this.
struct WORLD {
  int32_t reaction = 0;
  uint32_t reaction_mask = 0;
  int32_t reaction_flags = -1;
  int32_t holder_class = BEHAVIOR_HOLDER_NONE;
  int32_t stop = 0;
  int32_t decide_pass = 0;
  int32_t decide_calls = 0;
  int32_t ready_state = 0;
  int32_t reach = 0;
  int32_t lane_clear = 1;
  int32_t can_pass = 0;
  const GAME_ACTOR* cutter = nullptr;  // the one team-mate with a cut point
  float cut_point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t zone = -1;
  int32_t opponent_lanes = 0;  // lanes asked toward an opponent
  int32_t move_hook_calls = 0;
  int32_t last_hook_move = -1;
};
WORLD world;

int32_t Reaction(GAME_ACTOR*, uint32_t mask, int32_t flags) {
  world.reaction_mask = mask;
  world.reaction_flags = flags;
  return world.reaction;
}
int32_t CutPoint(float out[4], GAME_ACTOR* a) {
  if (a != world.cutter) return 0;
  std::memcpy(out, world.cut_point, sizeof world.cut_point);
  return 1;
}
int32_t Zone(GAME_ACTOR*, uint32_t, int32_t) { return world.zone; }
int32_t Classify(GAME_ACTOR*) { return world.holder_class; }
int32_t Stop(GAME_ACTOR*) { return world.stop; }
int32_t DecidePass(GAME_ACTOR*, float, float, float) {
  ++world.decide_calls;
  return world.decide_pass;
}
int32_t ReadyState(const GAME_ACTOR*) { return world.ready_state; }
int32_t Reach(const GAME_ACTOR*) { return world.reach; }
int32_t LaneClear(GAME_ACTOR* p, GAME_ACTOR* q, int32_t) {
  if (p && q && p->team != q->team) ++world.opponent_lanes;
  return world.lane_clear;
}
// A receiver claimed by a multi-actor animation just now is busy for a pass.
void SetBusy(GAME_ACTOR* r, int32_t busy) {
  r->anim_state->busy_mark = busy;
  r->anim_state->busy_since = busy ? GameTimer_GetRootSeconds() : INFINITY;
}
int32_t CanPass(GAME_ACTOR*, GAME_ACTOR*, int32_t) { return world.can_pass; }
void MoveHook(ACTOR_CONTROLLER*, int32_t move) {
  ++world.move_hook_calls;
  world.last_hook_move = move;
}


const ANIM_STATE_DESC kCategory1f = {0x1f000000u};
const ANIM_STATE_DESC kCategory4b = {0x4b000000u};
const ANIM_STATE_DESC kCategory31 = {0x31000000u};
// A drive-cut state (category 0x4c): its passes are kind 1.
const ANIM_STATE_DESC kCategory4c = {0x4c000001u};

class OFFENCE_ROWS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    world = WORLD{};
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(20.0f);
    const TEAMAI_DECISIONS team_ai = {Reaction, CutPoint, Zone, nullptr, nullptr, nullptr};
    TeamAI_SetDecisions(&team_ai);
    const BEHAVIOR_DECISIONS player_ai = {Classify, Stop, DecidePass, ReadyState, Reach};
    Behavior_SetDecisions(&player_ai);
    const MULTIANIM_PASS_CHECKS checks = {nullptr, nullptr, LaneClear, nullptr};
    MultiAnim_SetPassChecks(&checks);
    const TEAMAI_CATCH_CHECKS catches = {nullptr, CanPass};
    TeamAI_SetCatchChecks(&catches);
    Actor_ResetOffenceRows();
    for (int32_t i = 0; i < 4; ++i) Actor_GetAdvanceSpotHolders()[i] = nullptr;
    // Home attacks +z: the holder at the top of the key, team-mates around.
    const float at[5][2] = {{0, 500}, {-400, 800}, {400, 800}, {-600, 1200}, {600, 1200}};
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), at[s - 1][0], at[s - 1][1]);
      Place(Slot(Away(), s), at[s - 1][0] * 0.9f, at[s - 1][1] + 100.0f);
    }
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->on_move_changed = MoveHook;
  }
  void TearDown() override {
    TeamAI_SetDecisions(nullptr);
    Behavior_SetDecisions(nullptr);
    MultiAnim_SetPassChecks(nullptr);
    TeamAI_SetCatchChecks(nullptr);
    Actor_ResetOffenceRows();
    Actor_ResetTransitionCoordinator();
    GameMode_SetOverrideEnabled(0);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static GAME_ACTOR* H(int32_t slot) { return Slot(Home(), slot); }
  static void Hold(GAME_ACTOR* a) { Ball_SetHolder(Ball_GetCurrentBall(), a); }
  template <typename T>
  static T* Push(GAME_ACTOR* a, const BEHAVIOR_DESC& row) {
    return Behavior_GetParams<T>(Behavior_Push(a, &row));
  }
  static const BEHAVIOR_DESC* Top(GAME_ACTOR* a) {
    const BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
    return e ? e->row : nullptr;
  }
  static void Step(float dt) {
    GameTimer_StepRoot(dt);
  }
  // The openness of the current pass option of q's move decision from p,
  // as the rows read it.
  static float Open(GAME_ACTOR* p, GAME_ACTOR* q, MOVE_DECISION* out = nullptr) {
    return CourtEval_ScorePassTarget(out, p, q, 0x20100u);
  }
  // Defender d on the pass from p to q, 0.4 along it on the line: covered.
  static void Cover(GAME_ACTOR* d, GAME_ACTOR* p, GAME_ACTOR* q) { pass_lane::PutOnLane(d, p, q, 0.4f, 0.0f); }
};

// ------------------------------------------------- rows

TEST_F(OFFENCE_ROWS_TEST, TheIsolationAndSpotUpGiveWayToTheNextPushAndTheOthersStay) {
  GAME_ACTOR* p = H(1);
  const struct {
    const BEHAVIOR_DESC* row;
    bool replaced;
  } cases[] = {{&Behavior_RunIsolation, true},  {&Behavior_SpotUp, true},       {&Behavior_DrillPass, false},
               {&Behavior_AdvanceBall, false},  {&Behavior_LeaveLane, false},    {&Behavior_WaitBriefly, false},
               {&Behavior_ScriptedMove, false}, {&Behavior_WaitForReceiver, false}, {&Behavior_CutToZone, false},
               {&Behavior_RepeatPass, false}};
  for (const auto& c : cases) {
    Behavior_PopToLevel(p, 0);
    Behavior_Push(p, &Behavior_PlayWait);
    Behavior_Push(p, c.row);
    Behavior_Push(p, &Behavior_MoveTo);
    EXPECT_EQ(p->behavior_stack->count, c.replaced ? 2 : 3);
    EXPECT_EQ(Behavior_FindEntry(p, c.row) != nullptr, !c.replaced);
    EXPECT_EQ(c.row->self, c.row);
    EXPECT_NE(c.row->update, nullptr);
  }
}

// ------------------------------------------------- the common steps

TEST_F(OFFENCE_ROWS_TEST, TheInputClearTakesButtonsAndStickFromComputerAndAssistedActorsOnly) {
  GAME_ACTOR* p = H(2);
  Hold(p);
  const struct {
    const BEHAVIOR_DESC* row;
  } rows[] = {{&Behavior_RunIsolation}, {&Behavior_SpotUp}, {&Behavior_WaitBriefly}};
  const struct {
    int32_t user;
    uint32_t assist;
    bool cleared;
  } controls[] = {{-1, 0, true}, {0, 0, false}, {0, 1u << 3, true}};
  for (const auto& r : rows) {
    for (const auto& c : controls) {
      Behavior_PopToLevel(p, 0);
      BEHAVIOR_ENTRY* e = Behavior_Push(p, r.row);
      if (r.row == &Behavior_WaitBriefly) Behavior_GetParams<BEHAVIOR_WAIT_BRIEFLY_PARAMS>(e)->wait = 5.0f;
      // A spot-up stamped in this frame keeps the input.
      if (r.row == &Behavior_SpotUp) Behavior_GetParams<BEHAVIOR_SPOT_UP_PARAMS>(e)->time_stamp = -1.0f;
      p->controller->user_slot = c.user;
      p->controller->assist_flags = c.assist;
      p->controller->buttons = 0xffu;
      p->controller->stick_magnitude = 0.7f;
      r.row->update(p, e->params);
      EXPECT_EQ(p->controller->buttons, c.cleared ? 0xffu & ~kClearable : 0xffu) << c.user << " " << c.assist;
      if (r.row != &Behavior_SpotUp) {  // the spot-up's stop step releases the stick anyway
        EXPECT_EQ(p->controller->stick_magnitude, c.cleared ? 0.0f : 0.7f) << c.user << " " << c.assist;
      }
    }
  }
  p->controller->user_slot = -1;
  p->controller->assist_flags = 0;
}

TEST_F(OFFENCE_ROWS_TEST, AFiringReactionReturnsTwoWithTheRoutinesMask) {
  GAME_ACTOR* p = H(1);
  world.reaction = 1;
  world.holder_class = 5;
  const struct {
    const BEHAVIOR_DESC* row;
    bool holding;
    uint32_t mask;
    int32_t flags;
  } cases[] = {
      {&Behavior_WaitForReceiver, true, 256, 0}, {&Behavior_RunIsolation, true, 256, 0},
      {&Behavior_CutToZone, true, 256, 0},       {&Behavior_SpotUp, true, 256, 0},
      {&Behavior_WaitBriefly, false, 256, 0},    {&Behavior_ScriptedMove, false, 8, 0},
  };
  for (const auto& c : cases) {
    Hold(c.holding ? p : nullptr);
    Behavior_PopToLevel(p, 0);
    BEHAVIOR_ENTRY* e = Behavior_Push(p, c.row);
    if (c.row == &Behavior_WaitBriefly) Behavior_GetParams<BEHAVIOR_WAIT_BRIEFLY_PARAMS>(e)->wait = 5.0f;
    world.reaction_mask = 0;
    EXPECT_EQ(c.row->update(p, e->params), 2) << c.mask;
    EXPECT_EQ(world.reaction_mask, c.mask);
    EXPECT_EQ(world.reaction_flags, c.flags);
  }
  // The lane exit checks a holder's reactions with 320.
  Hold(p);
  Place(p, 0, 1100);
  EXPECT_EQ(Actor_UpdateLeaveLane(p, nullptr), 2);
  EXPECT_EQ(world.reaction_mask, 320u);
  // The local override without a drill silences every reaction.
  GameMode_SetOverrideEnabled(1);
  EXPECT_EQ(TeamAI_CheckReaction(p, 256, 0), 0);
  EXPECT_EQ(Actor_UpdateLeaveLane(p, nullptr), 0);
}

// ------------------------------------------------- the routines' stack codes

TEST_F(OFFENCE_ROWS_TEST, TheBackcourtAdvancePopsOutsidePhaseOneAndAdvancesItsHolder) {
  GAME_ACTOR* p = H(1);
  Place(p, 700, -900);
  auto* a = Push<BEHAVIOR_ADVANCE_PARAMS>(p, Behavior_AdvanceBall);
  Home()->control->phase = 3;
  EXPECT_EQ(Actor_UpdateAdvanceBall(p, a), 3);
  Home()->control->phase = 1;
  // Not the holder: it keeps the holder and goes to its advance spot.
  Hold(H(2));
  EXPECT_EQ(Actor_UpdateAdvanceBall(p, a), 0);
  EXPECT_EQ(a->holder, H(2));
  EXPECT_NE(a->mode, BEHAVIOR_ADVANCE_MODE);
  EXPECT_EQ(Actor_GetAdvancingBallHandler(), nullptr);
  // The holder advances: 182.88 up the court, x kept inside 670.56.
  Hold(p);
  EXPECT_EQ(Actor_UpdateAdvanceBall(p, a), 0);
  EXPECT_EQ(a->mode, BEHAVIOR_ADVANCE_MODE);
  EXPECT_EQ(Actor_GetAdvancingBallHandler(), p);
  EXPECT_FLOAT_EQ(a->target[0], 670.56f);
  EXPECT_FLOAT_EQ(a->target[2], -900.0f + 182.88f);
  EXPECT_GT(p->controller->stick_magnitude, 0.0f);
}

TEST_F(OFFENCE_ROWS_TEST, AnAdvanceCatchIsKeptByThePassersAdvanceBehaviour) {
  GAME_ACTOR* passer = H(1);
  GAME_ACTOR* catcher = H(2);
  Home()->control->phase = 1;
  auto* a = Push<BEHAVIOR_ADVANCE_PARAMS>(passer, Behavior_AdvanceBall);
  Actor_OnAdvanceCatch(passer, catcher);
  EXPECT_EQ(a->receiver, catcher);
  // An opponent's catch or a passer without the advance on top: nothing.
  a->receiver = nullptr;
  Actor_OnAdvanceCatch(passer, Slot(Away(), 2));
  EXPECT_EQ(a->receiver, nullptr);
  Behavior_Push(passer, &Behavior_PlayWait);
  Actor_OnAdvanceCatch(passer, catcher);
  EXPECT_EQ(a->receiver, nullptr);
}

TEST_F(OFFENCE_ROWS_TEST, TheAdvancePassGoesAheadWhenOpenOrToTheMostOpenOnceTheWaitRunsOut) {
  GAME_ACTOR* p = H(1);
  pass_lane::ClearCourt({}, 1300.0f);
  Place(p, 0, -600);
  Place(H(2), -300, -200);   // ahead by 400
  Place(H(3), 300, -560);    // level: not ahead
  Place(H(4), -300, -900);   // behind
  Place(H(5), 300, -1000);
  Hold(p);
  auto* a = Push<BEHAVIOR_ADVANCE_PARAMS>(p, Behavior_AdvanceBall);
  const auto not_above = [](const MOVE_OPTION& o) { return o.openness <= 0.8f; };
  ASSERT_TRUE(pass_lane::CoverSo(Slot(Away(), 2), p, H(2), not_above));
  EXPECT_GT(Open(p, H(3)), Open(p, H(2)));
  Step(0.1f);
  EXPECT_EQ(Actor_FindAdvanceTarget(p, a), 0);
  EXPECT_FLOAT_EQ(a->wait, 0.5f);
  pass_lane::Put(Slot(Away(), 2), 700.0f, 1300.0f);
  EXPECT_GT(Open(p, H(2)), 0.8f);
  EXPECT_EQ(Actor_FindAdvanceTarget(p, a), 2);
  EXPECT_EQ(p->controller->requested_move, 1);
  EXPECT_EQ(p->controller->move_arg, 2);
  EXPECT_EQ(world.last_hook_move, 1);
  // Nobody open ahead: the wait runs down only in a state of category
  // 0x31 or 0x32 (or while the holder keeps touching team-mates); then the
  // most open overall takes it.
  const float level = Open(p, H(3));
  const auto below_level = [&](const MOVE_OPTION& o) { return o.openness < level && Open(p, H(3)) >= level; };
  for (int32_t s : {2, 4, 5}) ASSERT_TRUE(pass_lane::CoverSo(Slot(Away(), s), p, H(s), below_level)) << s;
  for (int32_t s : {2, 4, 5}) EXPECT_LT(Open(p, H(s)), Open(p, H(3))) << s;
  p->anim_state->desc = &kCategory31;
  a->wait = 0.15f;
  EXPECT_EQ(Actor_FindAdvanceTarget(p, a), 0);
  EXPECT_NEAR(a->wait, 0.05f, 1e-6f);
  p->controller->requested_move = 0;
  EXPECT_EQ(Actor_FindAdvanceTarget(p, a), 3);
  EXPECT_EQ(p->controller->requested_move, 1);
  // Not before the holder's decision time, and only in the live state.
  p->behavior_stack->reaction_time = GameTimer_GetRootSeconds() + 1.0f;
  EXPECT_EQ(Actor_FindAdvanceTarget(p, a), 0);
  p->behavior_stack->reaction_time = 0.0f;
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Actor_FindAdvanceTarget(p, a), 0);
  p->anim_state->desc = nullptr;
}

TEST_F(OFFENCE_ROWS_TEST, WaitingForAReceiverPassesOnceHeIsReadyAndOpenAndGivesUpAfterFourSeconds) {
  GAME_ACTOR* p = H(1);
  GAME_ACTOR* r = H(2);
  GAME_ACTOR* d = Slot(Away(), 2);  // the receiver's man
  GAME_ACTOR* c = Slot(Away(), 3);  // the one on the pass
  pass_lane::ClearCourt({p, r, d});
  auto* w = Push<BEHAVIOR_WAIT_RECEIVER_PARAMS>(p, Behavior_WaitForReceiver);
  w->receiver = r;
  EXPECT_EQ(Actor_UpdateWaitForReceiver(p, w), 1);  // no ball
  Hold(p);
  // Waiting on the receive behaviour with a defender 100 away: not ready.
  Behavior_Push(r, &Behavior_ReceivePass);
  CourtEval_GetTeamControl(Away())->assigned_opponents[2] = r;
  pass_lane::Put(d, r->physics->position[0] + 100.0f, r->physics->position[2]);
  EXPECT_EQ(Actor_UpdateWaitForReceiver(p, w), 0);
  EXPECT_EQ(w->ready, 0);
  EXPECT_EQ(w->timer_running, 0);
  // The defender 365.77 away: ready; the first ready frame starts the timer.
  // A computer defender asks for more than 0.3.
  // (Of the spots that far around him, the first that leaves the pass open.)
  for (int32_t k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * 0.785398f;
    pass_lane::Put(d, -400.0f + 365.77f * std::cos(a), 800.0f + 365.77f * std::sin(a));
    if (Open(p, r) > 0.7f) break;
  }
  ASSERT_GT(Open(p, r), 0.7f);
  ASSERT_TRUE(pass_lane::CoverSo(c, p, r, [](const MOVE_OPTION& o) { return o.openness <= 0.3f; }));
  EXPECT_EQ(Actor_UpdateWaitForReceiver(p, w), 0);
  EXPECT_EQ(w->ready, 1);
  EXPECT_EQ(w->timer_running, 1);
  EXPECT_FLOAT_EQ(w->start_time, 20.0f);
  EXPECT_EQ(p->controller->requested_move, 0);
  // Against a user's defender more than 0.7 is needed.
  CourtEval_GetTeamControl(Away())->assigned_opponents[1] = p;
  Slot(Away(), 1)->controller->user_slot = 0;
  const auto half = [](const MOVE_OPTION& o) { return o.openness > 0.3f && o.openness <= 0.7f; };
  ASSERT_TRUE(pass_lane::CoverSo(c, p, r, half));
  EXPECT_EQ(Actor_UpdateWaitForReceiver(p, w), 0);
  EXPECT_EQ(p->controller->requested_move, 0);
  pass_lane::Put(c, 700.0f, -1300.0f);
  EXPECT_GT(Open(p, r), 0.7f);
  SetBusy(r, 1);
  EXPECT_EQ(Actor_UpdateWaitForReceiver(p, w), 0);
  EXPECT_EQ(p->controller->requested_move, 0);
  SetBusy(r, 0);
  EXPECT_EQ(Actor_UpdateWaitForReceiver(p, w), 0);
  EXPECT_EQ(p->controller->requested_move, 1);
  EXPECT_EQ(p->controller->move_arg, 2);
  // The half-covered pass is enough against a computer defender.
  Slot(Away(), 1)->controller->user_slot = -1;
  ASSERT_TRUE(pass_lane::CoverSo(c, p, r, half));
  p->controller->requested_move = 0;
  EXPECT_EQ(Actor_UpdateWaitForReceiver(p, w), 0);
  EXPECT_EQ(p->controller->requested_move, 1);
  // Four seconds after the timer started the wait is given up.
  p->controller->requested_move = 0;
  ASSERT_TRUE(pass_lane::CoverSo(c, p, r, [](const MOVE_OPTION& o) { return o.openness <= 0.3f; }));
  GameTimer_SetRootSeconds(24.0f);
  EXPECT_EQ(Actor_UpdateWaitForReceiver(p, w), 0);
  EXPECT_EQ(p->controller->requested_move, 0);
  GameTimer_SetRootSeconds(24.01f);
  EXPECT_EQ(Actor_UpdateWaitForReceiver(p, w), 1);
}

TEST_F(OFFENCE_ROWS_TEST, TheIsolationByHolderClass) {
  GAME_ACTOR* p = H(1);
  EXPECT_EQ(Actor_UpdateIsolation(p, Push<BEHAVIOR_ISOLATION_PARAMS>(p, Behavior_RunIsolation)), 1);  // no ball
  Hold(p);
  struct CASE {
    int32_t holder_class;
    int32_t stop;
    const BEHAVIOR_DESC* top;  // after the frame
    int32_t decide_calls;
  };
  const CASE cases[] = {
      {0, 1, &Behavior_RunIsolation, 0},  // stopping
      {0, 0, &Behavior_RunIsolation, 0},  // no time since a catch: the default move
      {1, 0, &BEHAVIOR_HANDLER_SET_PLAY, 0},         {3, 0, &BEHAVIOR_HANDLER_SET_PLAY, 0},
      {2, 0, &Behavior_ShotAttempt, 0},          {2, 1, &Behavior_RunIsolation, 0},
      {4, 0, &Behavior_RunIsolation, 0},  // no drill point to go to
      {5, 0, &Behavior_RunIsolation, 0},
  };
  for (const CASE& c : cases) {
    Behavior_PopToLevel(p, 0);
    BEHAVIOR_ENTRY* e = Behavior_Push(p, &Behavior_RunIsolation);
    world.holder_class = c.holder_class;
    world.stop = c.stop;
    world.decide_calls = 0;
    EXPECT_EQ(Actor_UpdateIsolation(p, e->params), 0) << c.holder_class;
    EXPECT_EQ(Top(p), c.top) << c.holder_class;
    EXPECT_EQ(p->behavior_stack->count, 1) << c.holder_class;  // the push replaced the isolation
    EXPECT_EQ(world.decide_calls, c.decide_calls) << c.holder_class;
  }
  // Classes 1 and 3 fall back on the pass decision when no drive can start.
  Behavior_PopToLevel(p, 0);
  for (int32_t i = 0; i < BEHAVIOR_STACK_ENTRIES - 1; ++i) Behavior_Push(p, &Behavior_PlayWait);
  BEHAVIOR_ENTRY* e = Behavior_Push(p, &Behavior_RunIsolation);
  world.holder_class = 3;
  world.decide_calls = 0;
  // The replaceable top gives way, then the drive takes its place: a full
  // stack with a plain top refuses it instead.
  EXPECT_EQ(Actor_UpdateIsolation(p, e->params), 0);
  EXPECT_EQ(Top(p), &BEHAVIOR_HANDLER_SET_PLAY);
  Behavior_PopOne(p);
  Behavior_Push(p, &Behavior_PlayWait);
  BEHAVIOR_ISOLATION_PARAMS scratch{};
  EXPECT_EQ(Actor_UpdateIsolation(p, &scratch), 0);
  EXPECT_EQ(world.decide_calls, 1);
  Behavior_PopToLevel(p, 0);
  // A bench actor is never isolated.
  GAME_ACTOR* bench = Actor_GetFirstBench();
  Hold(bench);
  EXPECT_EQ(Actor_UpdateIsolation(bench, &scratch), 1);
}

TEST_F(OFFENCE_ROWS_TEST, AnIsolatedHolderTakesItsShotChanceOnceThenPassesOrDrives) {
  GAME_ACTOR* p = H(1);
  Hold(p);  // caught at 20
  world.holder_class = 0;
  world.ready_state = 1;
  world.reach = 1;
  auto* iso = Push<BEHAVIOR_ISOLATION_PARAMS>(p, Behavior_RunIsolation);
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  GameTimer_SetRootSeconds(21.0f);  // not more than 1 s: no chance yet
  EXPECT_EQ(Actor_UpdateIsolation(p, iso), 0);
  EXPECT_TRUE(AdvancedBy(before, 0));
  EXPECT_EQ(iso->shot_tried, 0);
  // One draw (no drill value gives a chance of 0), then never again.
  GameTimer_SetRootSeconds(21.5f);
  EXPECT_EQ(Actor_UpdateIsolation(p, iso), 0);
  EXPECT_TRUE(AdvancedBy(before, 1));
  EXPECT_EQ(iso->shot_tried, 1);
  before = Util_GetGameRandomGenerator();
  GameTimer_SetRootSeconds(22.0f);
  EXPECT_EQ(Actor_UpdateIsolation(p, iso), 0);
  EXPECT_TRUE(AdvancedBy(before, 0));
  EXPECT_EQ(Top(p), &Behavior_RunIsolation);
  // After 2 s the pass decision comes first; after 2.5 s the drive starts.
  world.decide_pass = 1;
  GameTimer_SetRootSeconds(22.6f);
  EXPECT_EQ(Actor_UpdateIsolation(p, iso), 0);
  EXPECT_EQ(world.decide_calls, 1);
  EXPECT_EQ(Top(p), &Behavior_RunIsolation);
  world.decide_pass = 0;
  EXPECT_EQ(Actor_UpdateIsolation(p, iso), 0);
  EXPECT_EQ(Top(p), &BEHAVIOR_HANDLER_SET_PLAY);
  // The drill option 2 drives at once.
  Behavior_PopToLevel(p, 0);
  iso = Push<BEHAVIOR_ISOLATION_PARAMS>(p, Behavior_RunIsolation);
  iso->shot_tried = 1;
  CourtEval_GetDrillBlock()->index = 2;
  CourtEval_GetDrillBlock()->flags = 0;
  GameTimer_SetRootSeconds(21.2f);
  EXPECT_EQ(Actor_UpdateIsolation(p, iso), 0);
  EXPECT_EQ(Top(p), &BEHAVIOR_HANDLER_SET_PLAY);
  CourtEval_GetDrillBlock()->index = 0;
  CourtEval_GetDrillBlock()->flags = 0;
}

TEST_F(OFFENCE_ROWS_TEST, AnIsolationMoveTargetDropsWithinFiftyAndNotTwentyBehind) {
  GAME_ACTOR* p = H(5);
  Place(p, 600, 0);
  Hold(p);
  world.holder_class = 4;
  auto* iso = Push<BEHAVIOR_ISOLATION_PARAMS>(p, Behavior_RunIsolation);
  // The target lies ahead along +z, the stored direction: it is reached
  // within 50 unless more than 20 short of it.
  struct CASE {
    float z;  // of the actor, the target at z 300
    bool dropped;
  };
  for (const CASE& c : {CASE{200.0f, false}, CASE{279.0f, false}, CASE{281.0f, true}, CASE{349.0f, true},
                      CASE{351.0f, false}}) {
    Place(p, 600, c.z);
    iso->has_target = 1;
    iso->speed = 0.7f;
    iso->target[0] = 600.0f;
    iso->target[2] = 300.0f;
    iso->direction[2] = 1.0f;
    p->controller->stick_magnitude = 0.2f;
    EXPECT_EQ(Actor_UpdateIsolation(p, iso), 0) << c.z;
    EXPECT_EQ(iso->has_target, c.dropped ? 0 : 1) << c.z;
    // Steered with the stored speed (capped by the steering's slow-down
    // bands near the target), or the stick released on arrival.
    const float d = std::fabs(300.0f - c.z);
    const float steered = d < 91.44f ? 0.401f : (d < 182.88f ? 0.626f : 0.7f);
    EXPECT_NEAR(p->controller->stick_magnitude, c.dropped ? 0.0f : steered, 1e-6f) << c.z;
  }
}

TEST_F(OFFENCE_ROWS_TEST, TheCutToAZoneLeavesItsOwnZoneAndHeadsForTheChosenOnesPoint) {
  GAME_ACTOR* p = H(2);
  auto* c = Push<BEHAVIOR_CUT_ZONE_PARAMS>(p, Behavior_CutToZone);
  EXPECT_EQ(Actor_UpdateCutToZone(p, c), 1);  // no ball
  Hold(p);
  p->anim_state->flag_word1 |= 0x40u;
  EXPECT_EQ(Actor_UpdateCutToZone(p, c), 1);
  p->anim_state->flag_word1 &= ~0x40u;
  for (int32_t k : {2, 4}) {
    world.holder_class = k;
    EXPECT_EQ(Actor_UpdateCutToZone(p, c), 1) << k;
  }
  world.holder_class = 0;
  world.decide_pass = 1;
  EXPECT_EQ(Actor_UpdateCutToZone(p, c), 0);
  EXPECT_EQ(c->zone, 0);  // the pass came first: no zone chosen
  world.decide_pass = 0;
  // No zone point exists yet: the zone is remembered, no cut runs.
  world.zone = 7;
  EXPECT_EQ(Actor_UpdateCutToZone(p, c), 0);
  EXPECT_EQ(c->zone, 2);  // its own, by court slot
  EXPECT_EQ(c->cutting, 0);
  // A cut under way steers with 0.9 and ends within 91.44.
  c->cutting = 1;
  c->cut_point[0] = p->physics->position[0] + 300.0f;
  c->cut_point[2] = p->physics->position[2];
  EXPECT_EQ(Actor_UpdateCutToZone(p, c), 0);
  EXPECT_EQ(c->cutting, 1);
  EXPECT_NEAR(p->controller->stick_magnitude, 0.9f, 1e-6f);
  c->cut_point[0] = p->physics->position[0] + 91.0f;
  EXPECT_EQ(Actor_UpdateCutToZone(p, c), 0);
  EXPECT_EQ(c->cutting, 0);
}

TEST_F(OFFENCE_ROWS_TEST, TheRepeatedPassByItsFlagsAndItsSixthFrameReleasesTheStick) {
  GAME_ACTOR* p = H(1);
  GAME_ACTOR* t = H(3);
  auto* r = Push<BEHAVIOR_REPEAT_PASS_PARAMS>(p, Behavior_RepeatPass);
  r->target = t;
  EXPECT_EQ(Actor_UpdateRepeatPass(p, r), 1);
  Hold(p);
  // Ready without a fitting pass: 1 plus the reaction check.
  r->ready = 1;
  EXPECT_EQ(Actor_UpdateRepeatPass(p, r), 1);
  world.reaction = 1;
  EXPECT_EQ(Actor_UpdateRepeatPass(p, r), 2);
  world.reaction = 0;
  EXPECT_EQ(r->tries, 0.0f);
  world.can_pass = 1;
  EXPECT_EQ(Actor_UpdateRepeatPass(p, r), 0);
  EXPECT_EQ(p->controller->requested_move, 7);
  EXPECT_EQ(p->controller->move_arg, 3);
  // Immediate: move 5 and the stick toward the target at full magnitude.
  r->ready = 0;
  r->immediate = 1;
  r->tries = 0.0f;
  EXPECT_EQ(Actor_UpdateRepeatPass(p, r), 0);
  EXPECT_EQ(p->controller->requested_move, 5);
  EXPECT_EQ(p->controller->stick_magnitude, 1.0f);
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(400.0f, 300.0f)) & 0xFFFF;
  EXPECT_EQ(p->controller->stick_angle, toward);
  // Frames 2..5 keep the stick, the sixth clears it.
  for (int32_t frame = 2; frame <= 6; ++frame) {
    EXPECT_EQ(Actor_UpdateRepeatPass(p, r), 0);
    EXPECT_EQ(p->controller->stick_magnitude, frame < 6 ? 1.0f : 0.0f) << frame;
  }
  // Plain: a requested pass; a closed lane asks for nothing.
  r->immediate = 0;
  p->controller->requested_move = 0;
  world.lane_clear = 0;
  EXPECT_EQ(Actor_UpdateRepeatPass(p, r), 0);
  EXPECT_EQ(p->controller->requested_move, 0);
  world.lane_clear = 1;
  EXPECT_EQ(Actor_UpdateRepeatPass(p, r), 0);
  EXPECT_EQ(p->controller->requested_move, 1);
}

TEST_F(OFFENCE_ROWS_TEST, TheSpotUpStaysOutOfThrowInsAndStepsInFromTheSideline) {
  GAME_ACTOR* p = H(4);
  auto* s = Push<BEHAVIOR_SPOT_UP_PARAMS>(p, Behavior_SpotUp);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  p->controller->stick_magnitude = 0.5f;
  EXPECT_EQ(Actor_UpdateSpotUp(p, s), 0);
  EXPECT_EQ(p->controller->stick_magnitude, 0.0f);  // the stop step ran
  EXPECT_EQ(s->first_run, 0.0f);                     // returned before the stamp
  GameType_SetState(GAME_STATE_LIVE);
  // Off the corner the sideline limit is 33.528; in it, 41.148.
  struct CASE {
    float x, z;
    bool steps_in;
    int32_t angle;
  };
  const CASE cases[] = {
      {762.0f - 33.5f, 600.0f, true, 0xc000},   {762.0f - 33.6f, 600.0f, false, 0},
      {-762.0f + 33.5f, 600.0f, true, 0x4000},  {762.0f - 41.1f, 1100.0f, true, 0xc000},
      {762.0f - 41.2f, 1100.0f, false, 0},      {762.0f - 41.1f, 600.0f, false, 0},
  };
  for (const CASE& c : cases) {
    Place(p, c.x, c.z);
    p->controller->stick_magnitude = 0.0f;
    p->controller->stick_angle = 0;
    EXPECT_EQ(Actor_UpdateSpotUp(p, s), 0);
    EXPECT_EQ(p->controller->stick_magnitude, c.steps_in ? 0.41f : 0.0f) << c.x << " " << c.z;
    if (c.steps_in) {
      EXPECT_EQ(p->controller->stick_angle, c.angle) << c.x;
    }
  }
  EXPECT_EQ(s->first_run, 20.0f);
  // The local variant 2 mode leaves it alone (stamped this frame, it keeps
  // its input too).
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  Place(p, 762.0f - 10.0f, 600.0f);
  s->time_stamp = GameTimer_GetRootSeconds();
  p->controller->stick_magnitude = 0.3f;
  EXPECT_EQ(Actor_UpdateSpotUp(p, s), 0);
  EXPECT_EQ(p->controller->stick_magnitude, 0.3f);
  GameMode_SetPlayVariant(0);
  GameMode_SetPlayType(0);
}

TEST_F(OFFENCE_ROWS_TEST, ASpotUpShooterFarFromHisSpotGetsTheMoveBehaviour) {
  GAME_ACTOR* p = H(2);
  auto* s = Push<BEHAVIOR_SPOT_UP_PARAMS>(p, Behavior_SpotUp);
  const float spot[4] = {-400.0f, 0.0f, 800.0f, 1.0f};
  Actor_SetSpotTarget(2, spot, 100.0f);
  // 91.44 away: it walks there itself; 91.5 away, the move-to takes over.
  Place(p, -400.0f + 91.4f, 800.0f);
  EXPECT_EQ(Actor_UpdateSpotUp(p, s), 0);
  EXPECT_EQ(Top(p), &Behavior_SpotUp);
  EXPECT_NEAR(p->controller->stick_magnitude, 0.0f, 1e-6f);  // within the tolerance: arrived
  Place(p, -400.0f + 91.5f, 800.0f);
  EXPECT_EQ(Actor_UpdateSpotUp(p, s), 0);
  EXPECT_EQ(Top(p), &Behavior_MoveTo);
  const auto* m = Behavior_GetParams<BEHAVIOR_MOVE_TO_PARAMS>(Behavior_GetTop(p));
  EXPECT_FLOAT_EQ(m->target[0], -400.0f);
  EXPECT_FLOAT_EQ(m->target[2], 800.0f);
  // With the ball he walks to a spot more than 182.88 away at 0.625 and
  // keeps on until he arrives.
  Behavior_PopToLevel(p, 0);
  s = Push<BEHAVIOR_SPOT_UP_PARAMS>(p, Behavior_SpotUp);
  Hold(p);
  Place(p, -400.0f, 800.0f - 182.0f);
  EXPECT_EQ(Actor_UpdateSpotUp(p, s), 0);
  EXPECT_EQ(s->on_way, 0);
  EXPECT_EQ(p->controller->stick_magnitude, 0.0f);
  Place(p, -400.0f, 800.0f - 183.0f);
  EXPECT_EQ(Actor_UpdateSpotUp(p, s), 0);
  EXPECT_EQ(s->on_way, 1);
  EXPECT_NEAR(p->controller->stick_magnitude, 0.625f, 1e-6f);
  Place(p, -400.0f, 800.0f - 100.0f);
  EXPECT_EQ(Actor_UpdateSpotUp(p, s), 0);
  EXPECT_EQ(s->on_way, 1);
  Place(p, -400.0f, 800.0f - 10.0f);
  EXPECT_EQ(Actor_UpdateSpotUp(p, s), 0);
  EXPECT_EQ(s->on_way, 0);
  Actor_SetSpotTarget(2, spot, 0.0f);
}

TEST_F(OFFENCE_ROWS_TEST, LeavingTheLaneSideways) {
  GAME_ACTOR* p = H(5);
  Place(p, 0, 0);
  EXPECT_EQ(Actor_UpdateLeaveLane(p, nullptr), 1);  // not in the lane
  struct CASE {
    float x, z;
    float exit_x, exit_z;
  };
  // Deeper than 853.44 + (243.84 - |x|): out to the side, else up to 731.52.
  const CASE cases[] = {{100.0f, 1100.0f, 365.76f, 1100.0f},
                        {-100.0f, 1100.0f, -365.76f, 1100.0f},
                        {100.0f, 990.0f, 100.0f, 731.52f},
                        {0.0f, 1097.0f, 0.0f, 731.52f},
                        {0.0f, 1097.5f, 365.76f, 1097.5f}};
  for (const CASE& c : cases) {
    Place(p, c.x, c.z);
    p->controller->buttons = (1u << 3) | (1u << 5) | (1u << 9) | (1u << 6);
    EXPECT_EQ(Actor_UpdateLeaveLane(p, nullptr), 0) << c.x << " " << c.z;
    const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(c.exit_x - c.x, c.exit_z - c.z)) & 0xFFFF;
    EXPECT_EQ(p->controller->stick_angle, heading) << c.x << " " << c.z;
    EXPECT_EQ(p->controller->stick_magnitude, 1.0f);
    EXPECT_EQ(p->controller->buttons, (1u << 6) | 1u);
  }
  Hold(p);
  p->anim_state->flag_word1 |= 0x40u;
  EXPECT_EQ(Actor_UpdateLeaveLane(p, nullptr), 1);
  p->anim_state->flag_word1 &= ~0x40u;
}

TEST_F(OFFENCE_ROWS_TEST, TheBriefWaitEndsOnceTheGameTimePassesItsEnd) {
  GAME_ACTOR* p = H(3);
  auto* w = Push<BEHAVIOR_WAIT_BRIEFLY_PARAMS>(p, Behavior_WaitBriefly);
  w->wait = 0.3f;
  EXPECT_EQ(Actor_UpdateWaitBriefly(p, w), 0);
  EXPECT_EQ(w->started, 1);
  EXPECT_FLOAT_EQ(w->wait, 20.3f);
  GameTimer_SetRootSeconds(20.3f);
  EXPECT_EQ(Actor_UpdateWaitBriefly(p, w), 0);
  GameTimer_SetRootSeconds(20.31f);
  Behavior_RunStack(p);
  EXPECT_EQ(p->behavior_stack->count, 0);
  // A wait of 0 ends on the next frame.
  w = Push<BEHAVIOR_WAIT_BRIEFLY_PARAMS>(p, Behavior_WaitBriefly);
  EXPECT_EQ(Actor_UpdateWaitBriefly(p, w), 0);
  GameTimer_SetRootSeconds(20.32f);
  EXPECT_EQ(Actor_UpdateWaitBriefly(p, w), 1);
}

TEST_F(OFFENCE_ROWS_TEST, AScriptedMoveThatCannotStartHandsOverToTheMoveBehaviour) {
  GAME_ACTOR* p = H(2);
  Behavior_Push(p, &Behavior_PlayWait);
  auto* s = Push<BEHAVIOR_SCRIPTED_MOVE_PARAMS>(p, Behavior_ScriptedMove);
  s->point[0] = 120.0f;
  s->point[2] = 640.0f;
  s->move_words[0] = 3;
  s->move_words[1] = 9;
  // Locked in a state that does not let it leave (not of the free family
  // 0x01 that attach starts in): it waits.
  p->anim_state->desc = &StateMoves17;
  p->anim_state->state_flags |= 1u;
  EXPECT_EQ(Actor_UpdateScriptedMove(p, s), 0);
  EXPECT_EQ(Top(p), &Behavior_ScriptedMove);
  // Free to leave: no scripted move starts, so the move-to replaces the entry.
  p->anim_state->state_flags &= ~1u;
  Behavior_RunStack(p);
  EXPECT_EQ(p->behavior_stack->count, 2);
  EXPECT_EQ(Behavior_FindEntry(p, &Behavior_ScriptedMove), nullptr);
  const auto* m = Behavior_GetParams<BEHAVIOR_MOVE_TO_PARAMS>(Behavior_GetTop(p));
  ASSERT_EQ(Top(p), &Behavior_MoveTo);
  EXPECT_FLOAT_EQ(m->target[0], 120.0f);
  EXPECT_FLOAT_EQ(m->target[2], 640.0f);
  EXPECT_EQ(m->mode, 3);
  EXPECT_EQ(m->wait, 9);
  // In a hand-off state a holder tries at once.
  Behavior_PopToLevel(p, 0);
  s = Push<BEHAVIOR_SCRIPTED_MOVE_PARAMS>(p, Behavior_ScriptedMove);
  p->anim_state->state_flags |= 1u;
  p->anim_state->desc = &kCategory4b;
  EXPECT_EQ(Actor_UpdateScriptedMove(p, s), 2);
  EXPECT_EQ(Top(p), &Behavior_MoveTo);
  p->anim_state->desc = nullptr;
  p->anim_state->state_flags &= ~1u;
}

TEST_F(OFFENCE_ROWS_TEST, ThePassDrillClearsTheControlsAndTriesTeamMatesInListOrder) {
  GAME_ACTOR* p = H(1);
  auto* d = Push<BEHAVIOR_DRILL_PASS_PARAMS>(p, Behavior_DrillPass);
  p->controller->requested_move = 9;
  p->controller->stick_magnitude = 0.8f;
  p->controller->stick_angle = 1234;
  EXPECT_EQ(Actor_UpdateDrillPass(p, d), 1);  // no ball
  EXPECT_EQ(p->controller->requested_move, 0);
  EXPECT_EQ(world.last_hook_move, 0);
  EXPECT_EQ(p->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(p->controller->stick_angle, 0);
  Hold(p);
  p->anim_state->desc = &kCategory1f;
  EXPECT_EQ(Actor_UpdateDrillPass(p, d), 1);
  p->anim_state->desc = nullptr;
  // Waiting for the drill's signal, which no game type's drill gives yet.
  d->state = BEHAVIOR_DRILL_WAITING;
  EXPECT_EQ(Actor_UpdateDrillPass(p, d), 0);
  EXPECT_EQ(d->state, BEHAVIOR_DRILL_WAITING);
  // Looking with every lane clear and every team-mate covered by his man:
  // the clock runs down by one frame time per frame, and no opponent is
  // ever asked.
  std::vector<GAME_ACTOR*> mates;
  for (GAME_ACTOR* q = Home()->first_player; q; q = Actor_GetNextOfKind(q))
    if (q != p && q->team == p->team) mates.push_back(q);
  ASSERT_EQ(mates.size(), 4u);
  for (GAME_ACTOR* q : mates) Cover(Slot(Away(), Actor_GetCourtSlot(q)), p, q);
  d->state = BEHAVIOR_DRILL_LOOKING;
  d->time_left = 5.0f;
  Step(0.25f);
  EXPECT_EQ(Actor_UpdateDrillPass(p, d), 0);
  EXPECT_FLOAT_EQ(d->time_left, 4.75f);
  EXPECT_EQ(world.opponent_lanes, 0);
  EXPECT_EQ(p->controller->requested_move, 0);
  // The second and the last uncovered: the first tried whose score reaches
  // the threshold, the second.
  for (size_t i : {size_t{1}, size_t{3}}) pass_lane::Put(Slot(Away(), Actor_GetCourtSlot(mates[i])), 700.0f, -1300.0f);
  EXPECT_GE(Open(p, mates[1]), 0.8f);
  d->time_left = 5.0f;
  EXPECT_EQ(Actor_UpdateDrillPass(p, d), 0);
  EXPECT_EQ(p->controller->requested_move, 1);
  EXPECT_EQ(p->controller->move_arg, Actor_GetCourtSlot(mates[1]));
}

// ------------------------------------------------- pass operations

TEST_F(OFFENCE_ROWS_TEST, TheDrillPassThresholdFallsFromPointEightToAQuarterOverFourSeconds) {
  GAME_ACTOR* p = H(1);
  GAME_ACTOR* r = H(2);
  GAME_ACTOR* c = Slot(Away(), 2);
  pass_lane::ClearCourt({p, r, c});
  const auto threshold = [](float left) { return std::clamp((left - 1.0f) * 0.55f * 0.25f + 0.25f, 0.25f, 0.8f); };
  int32_t state = BEHAVIOR_DRILL_LOOKING;
  Step(0.25f);
  // Open (1): at once, and the clock keeps its time.
  pass_lane::Put(c, 700.0f, -1300.0f);
  float left = 5.0f;
  EXPECT_EQ(Actor_TryDrillPass(p, r, &state, &left), 1);
  EXPECT_FLOAT_EQ(left, 5.0f);
  // Half open: not at 0.8; the pass comes on the first frame whose
  // threshold the score reaches.
  ASSERT_TRUE(pass_lane::CoverSo(c, p, r, [](const MOVE_OPTION& o) { return o.openness > 0.25f && o.openness < 0.8f; }));
  const float v = Open(p, r);
  EXPECT_EQ(Actor_TryDrillPass(p, r, &state, &left), 0);
  EXPECT_FLOAT_EQ(left, 4.75f);
  int32_t frames = 0;
  while (!Actor_TryDrillPass(p, r, &state, &left) && frames < 100) ++frames;
  EXPECT_LE(threshold(left), v);
  EXPECT_GT(threshold(left + 0.25f), v);
  // Below 1 s it stays at a quarter: the half-open pass goes, the covered
  // one (below a quarter) never.
  left = 0.2f;
  EXPECT_EQ(Actor_TryDrillPass(p, r, &state, &left), 1);
  ASSERT_TRUE(pass_lane::CoverSo(c, p, r, [](const MOVE_OPTION& o) { return o.openness < 0.25f; }));
  EXPECT_EQ(Actor_TryDrillPass(p, r, &state, &left), 0);
}

TEST_F(OFFENCE_ROWS_TEST, APassIsMadeOnlyToAnOpenEnoughKindOneOption) {
  GAME_ACTOR* p = H(1);
  GAME_ACTOR* r = H(2);
  GAME_ACTOR* d = Slot(Away(), 2);
  pass_lane::ClearCourt({p, r, d});
  enum LANE { FREE, BESIDE, HALF };
  struct CASE {
    bool cutting;  // a drive-cut state: a kind-1 pass
    LANE lane;     // nobody near (open, 1), a defender beside it (above 0.6), or near it
    float minimum;
    int32_t user;
    uint32_t clip_word;
    int32_t turn;  // the receiver's heading off the way to the basket
    int32_t passed;
  };
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(400.0f, 1274.445f - 800.0f)) & 0xFFFF;
  const CASE cases[] = {
      {true, FREE, 0.6f, -1, 0, 0, 1},  // open (1)
      {true, FREE, 1.0f, -1, 0, 0, 0},  // must exceed the minimum
      {false, FREE, 0.6f, -1, 0, 0, 0},  // a kind-0 pass
      {true, BESIDE, 0.6f, -1, 1u << 8, 0, 0},  // not open, computer receiver
      {true, BESIDE, 0.6f, 0, 1u << 8, 0, 1},   // a user's receiver set to catch, facing in
      {true, BESIDE, 0.6f, 0, 1u << 8, 8193, 0},
      {true, BESIDE, 0.6f, 0, 1u << 8, -8192, 1},
      {true, BESIDE, 0.6f, 0, 1u << 6, 0, 0},  // catch bits down
      {true, HALF, 0.6f, 0, 1u << 8, 0, 0},    // facing in, below the minimum
  };
  for (const CASE& c : cases) {
    Behavior_PopToLevel(p, 0);
    Behavior_Push(p, &Behavior_PlayWait);
    Behavior_Push(p, &Behavior_MoveTo);
    r->anim_state->desc = c.cutting ? &kCategory4c : nullptr;
    r->controller->user_slot = c.user;
    r->anim_player->clip_word = c.clip_word;
    r->anim_player->heading = (to_basket + c.turn) & 0xFFFF;
    if (c.lane == FREE) pass_lane::Put(d, 700.0f, -1300.0f);
    if (c.lane == BESIDE)
      ASSERT_TRUE(pass_lane::CoverSo(
          d, p, r, [](const MOVE_OPTION& o) { return o.pass_kind == 1 && o.openness > 0.6f && o.openness < 1.0f; }));
    if (c.lane == HALF)
      ASSERT_TRUE(pass_lane::CoverSo(d, p, r, [](const MOVE_OPTION& o) { return o.pass_kind == 1 && o.openness <= 0.6f; }));
    MOVE_DECISION m;
    const float open = Open(p, r, &m);
    const MOVE_OPTION* o = MoveDecision_GetCurrentOption(&m);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->pass_kind, c.cutting ? 1 : 0);
    EXPECT_EQ(open >= 1.0f, c.lane == FREE) << open;
    EXPECT_EQ(Actor_TryPassIfOpen(p, r, c.minimum), c.passed) << c.cutting << " " << c.lane << " " << c.turn;
    if (c.passed) {
      ASSERT_EQ(p->behavior_stack->count, 1);
      EXPECT_EQ(Top(p), &Behavior_PassBall);
      EXPECT_EQ(Behavior_GetParams<BEHAVIOR_PASS_PARAMS>(Behavior_GetTop(p))->receiver, r);
    } else {
      EXPECT_EQ(p->behavior_stack->count, 2);
    }
  }
  r->controller->user_slot = -1;
  r->anim_state->desc = nullptr;
}

TEST_F(OFFENCE_ROWS_TEST, TheSpotUpPassGoesToASpotUpShooterOrAnOpenCutter) {
  GAME_ACTOR* p = H(1);
  GAME_ACTOR* shooter = H(2);
  GAME_ACTOR* cutter = H(3);
  pass_lane::ClearCourt({p, shooter, cutter});
  Place(p, 0.0f, 150.0f);
  Behavior_Push(shooter, &Behavior_SpotUp);
  EXPECT_EQ(Actor_PassToSpotUpShooter(p, 0), 0);  // no ball
  Hold(p);
  // Standing, his open pass is of kind 0; in a drive cut, of kind 1.
  EXPECT_EQ(Actor_PassToSpotUpShooter(p, 0), 0);
  shooter->anim_state->desc = &kCategory4c;
  EXPECT_EQ(Actor_PassToSpotUpShooter(p, 0), 1);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_PASS_PARAMS>(Behavior_GetTop(p))->receiver, shooter);
  // Under late plan 4 spot-up shooters are passed over; a cutter needs
  // phase 6, a cut point beyond the arc and the evaluated point (where he
  // stands) on it.
  Behavior_PopToLevel(p, 0);
  static const ACTOR_LATE_PLAN_ENTRY plan4 = {4, 0.0f};
  Home()->control->late_game_plan_entry = &plan4;
  EXPECT_EQ(Actor_PassToSpotUpShooter(p, 0), 0);
  Home()->control->phase = 6;
  world.cutter = cutter;
  Place(cutter, 0.0f, 696.4f);
  cutter->physics->velocity[2] = 3.0f;  // toward +z
  MOVE_DECISION m;
  EXPECT_GT(Open(p, cutter, &m), 0.65f);
  float at[4] = {m.target_point[0], 0.0f, m.target_point[2], 1.0f};  // the evaluated point
  ASSERT_TRUE(Rules_IsPointBeyondArc(at, 0.0f));
  world.cut_point[0] = at[0];
  world.cut_point[2] = at[2] + 56.0f;  // 56 ahead of it, inside the arc
  ASSERT_FALSE(Rules_IsPointBeyondArc(world.cut_point, 0.0f));
  EXPECT_EQ(Actor_PassToSpotUpShooter(p, 0), 0);
  // Farther out, every cut point of the table lies beyond the arc.
  Place(cutter, 0.0f, 550.0f);
  EXPECT_GT(Open(p, cutter, &m), 0.65f);
  at[0] = m.target_point[0];
  at[2] = m.target_point[2];
  // The evaluated point 50 behind the cut point along the cutter's run
  // still passes; 51 behind does not; 100 beside it passes.
  const struct {
    float dx, dz;  // the evaluated point from the cut point
    int32_t passed;
  } points[] = {{0.0f, -50.0f, 1}, {0.0f, -51.0f, 0}, {99.9f, 0.0f, 1}, {0.0f, 100.1f, 0}};
  for (const auto& c : points) {
    Behavior_PopToLevel(p, 0);
    world.cut_point[0] = at[0] - c.dx;
    world.cut_point[2] = at[2] - c.dz;
    ASSERT_TRUE(Rules_IsPointBeyondArc(world.cut_point, 0.0f));
    EXPECT_EQ(Actor_PassToSpotUpShooter(p, 0), c.passed) << c.dx << " " << c.dz;
    if (c.passed) {
      ASSERT_NE(Behavior_GetTop(p), nullptr);
      EXPECT_EQ(Behavior_GetParams<BEHAVIOR_PASS_PARAMS>(Behavior_GetTop(p))->receiver, cutter);
    }
  }
  world.cut_point[0] = at[0];
  world.cut_point[2] = at[2];
  Behavior_PopToLevel(p, 0);
  EXPECT_EQ(Actor_PassToSpotUpShooter(p, 1), 0);  // no cuts
  // A cut score must exceed 0.65.
  ASSERT_TRUE(pass_lane::CoverSo(Slot(Away(), 3), p, cutter, [](const MOVE_OPTION& o) { return o.openness <= 0.65f; }));
  EXPECT_EQ(Actor_PassToSpotUpShooter(p, 0), 0);
  Home()->control->late_game_plan_entry = nullptr;
  shooter->anim_state->desc = nullptr;
}

TEST_F(OFFENCE_ROWS_TEST, RatingAPassOptionGivesItsFourCodes) {
  GAME_ACTOR* p = H(1);
  GAME_ACTOR* r = H(2);  // standing at (-400, 800): the evaluated point
  GAME_ACTOR* d = Slot(Away(), 2);
  pass_lane::ClearCourt({p, r, d});
  const float up[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  struct CASE {
    int32_t lane_clear, busy;
    bool half;       // a defender near the pass: openness 0.5 to 0.6 (else far off)
    float minimum;
    float spot_z;    // the asked-for point, x on the receiver
    int32_t lane_flag, check;
    int32_t code;
  };
  const CASE cases[] = {
      {0, 0, false, 0.5f, 800.0f, 0, 1, 0},  {1, 1, false, 0.5f, 800.0f, 0, 1, 1},
      {1, 0, false, 0.5f, 700.1f, 0, 1, 3},  {1, 0, false, 0.5f, 699.9f, 0, 1, 1},
      {1, 0, false, 0.5f, 699.9f, 1, 1, 3},  // the spot lies behind it along the run
      {1, 0, false, 0.5f, 901.0f, 1, 1, 1},  // the spot ahead of it
      {1, 0, false, 0.5f, -2000.0f, 0, 0, 3},  // unchecked
      {1, 0, false, 1.0f, 800.0f, 0, 1, 3},  {1, 0, false, 1.01f, 800.0f, 0, 1, 2},  // open is 1
      {1, 0, true, 0.5f, 800.0f, 0, 1, 3},   {1, 0, true, 0.6f, 800.0f, 0, 1, 2},
  };
  for (const CASE& c : cases) {
    world.lane_clear = c.lane_clear;
    SetBusy(r, c.busy);
    if (c.half)
      ASSERT_TRUE(pass_lane::CoverSo(d, p, r, [](const MOVE_OPTION& o) { return o.openness >= 0.5f && o.openness < 0.6f; }));
    else
      pass_lane::Put(d, 700.0f, -1300.0f);
    const float spot[4] = {-400.0f, 0.0f, c.spot_z, 1.0f};
    EXPECT_EQ(Actor_RatePassOption(p, r, spot, up, c.lane_flag, c.minimum, c.check), c.code)
        << c.lane_clear << c.busy << " " << c.half << " " << c.minimum << " " << c.spot_z << " " << c.lane_flag;
  }
  // A receiver without a body has no option: 2.
  world.lane_clear = 1;
  SetBusy(r, 0);
  const float spot[4] = {-400.0f, 0.0f, 800.0f, 1.0f};
  ACTOR_PHYSICS* body = r->physics;
  r->physics = nullptr;
  EXPECT_EQ(Actor_RatePassOption(p, r, spot, up, 0, 0.0f, 0), 2);
  r->physics = body;
  // Throw-ins allow 300.
  pass_lane::Put(d, 700.0f, -1300.0f);
  const float far_spot[4] = {-400.0f, 0.0f, 800.0f - 299.0f, 1.0f};
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Actor_RatePassOption(p, r, far_spot, up, 0, 0.5f, 1), 3);
}

}  // namespace offence_rows_test
