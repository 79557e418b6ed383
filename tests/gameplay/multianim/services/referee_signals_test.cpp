/*
 * Checks how referees answer numbered game events and how the team and court resets put actors
 * back. The tests start from a live game with the three referees' behavior stacks emptied, send a
 * code or run a reset, then read the result from stack rows, their parameter words and the actors'
 * positions. Where a test needs control of neighbouring layers, it replaces calls through the seam
 * table with lambdas that report fixture values or record the call. Seams, statics and play type
 * outlive a test, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/referee_rows.h"
#include "gameplay/behavior/restarts/referee_signal_rows.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/services/referee_signals.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace referee_signals_test {

class RefereeSignals : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(13);
    for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
      refs.push_back(r);
      // Exact entry counts are compared later, so anything the game start pushed is removed.
      Behavior_ClearStack(r);
    }
    ASSERT_EQ(refs.size(), 3u);
  }
  void TearDown() override {
    // The seams go first, because their lambdas read the two static pointers cleared next.
    MultiAnim_SetSeams(nullptr);
    g_event_actor = nullptr;
    g_special = nullptr;
    Behavior_ResetRefereeFocus();
    GameMode_SetPlayType(saved_play_type);
    GAME_START_TEST::TearDown();
  }
  // Referee i at (x, z); the focus at (fx, fz).
  void Put(size_t i, float x, float z) { Place(refs[i], x, z); }
  static void Focus(float x, float z) {
    const float p[4] = {x, 0.0f, z, 1.0f};
    Behavior_SetRefereeFocus(p, 0);
  }
  // Counts signal rows anywhere in the stack, not just on top, so a referee who was signalled
  // twice gives 2.
  int32_t Signals(GAME_ACTOR* r) {
    int32_t n = 0;
    for (int32_t e = 0; e < r->behavior_stack->count; ++e) n += r->behavior_stack->entries[e].row == &Behavior_RefereeSignal;
    return n;
  }
  // The hold row is the referee hold; the special entry is one referee's.
  void InstallSeams() {
    MULTIANIM_SEAMS s = {};
    // These lambdas have to convert to plain function pointers, so they can't capture; what they
    // need comes through static members.
    s.Behavior_HoldsRow = [](const GAME_ACTOR* a, int32_t row) -> int32_t {
      return row == 7 && Behavior_FindEntry(const_cast<GAME_ACTOR*>(a), &Behavior_RefereeHold) ? 1 : 0;
    };
    s.Behavior_HasSpecialEntry = [](const GAME_ACTOR* a) -> int32_t { return a == g_special ? 1 : 0; };
    s.Rules_GetEventActor = [] { return g_event_actor; };
    MultiAnim_SetSeams(&s);
  }
  GAME_ACTOR* Role(int32_t role) {
    // kind_index, not list order, identifies the role, so refs[i] and Role(i) may be different
    // referees.
    for (GAME_ACTOR* r : refs)
      if (Actor_AsStaff(r)->kind_index == role) return r;
    return nullptr;
  }
  static int32_t Holds(GAME_ACTOR* r) { return Behavior_FindEntry(r, &Behavior_RefereeHold) ? 1 : 0; }
  static inline GAME_ACTOR* g_event_actor = nullptr;
  static inline GAME_ACTOR* g_special = nullptr;
  std::vector<GAME_ACTOR*> refs;
  // Read when the fixture is constructed, which is before SetUp starts the game, so the value put
  // back is the one from before the test.
  int32_t saved_play_type = GameMode_GetPlayType();
};

TEST_F(RefereeSignals, EveryCodePushesItsSignal) {
  struct CASE {
    int32_t code, first, second;
  };
  // Each row is a code and the two words its signal entry must carry; -1 means no second signal.
  // Code 9 gives 1 then 2 and code 10 gives 3 then 4, while codes 6, 8 and 32 share signal 12.
  const CASE cases[] = {{6, 12, -1},  {7, 0, -1},   {8, 12, -1},  {9, 1, 2},    {10, 3, 4},   {11, 5, -1},
                        {12, 14, -1}, {13, 15, -1}, {14, 16, -1}, {15, 6, -1},  {16, 10, -1}, {17, 11, -1},
                        {18, 13, -1}, {19, 7, -1},  {20, 8, -1},  {21, 9, -1},  {22, 17, -1}, {23, 18, -1},
                        {24, 19, -1}, {25, 20, -1}, {26, 21, -1}, {27, 22, -1}, {30, 23, -1}, {31, 25, -1},
                        {32, 12, -1}};
  for (const CASE& c : cases) {
    Behavior_ClearStack(refs[0]);
    MultiAnim_RefereeReact(refs[0], c.code);
    ASSERT_TRUE(Behavior_IsTopRow(refs[0], &Behavior_RefereeSignal)) << "code " << c.code;
    const void* w = Behavior_EntryParams(Behavior_GetTop(refs[0]));
    EXPECT_EQ(Behavior_GetWord(w, 0), c.first) << "code " << c.code;
    EXPECT_EQ(Behavior_GetWord(w, 1), c.second) << "code " << c.code;
  }
  // 0 and -1 lie below the handled codes, and 33 is just above 32, the last one in the table.
  for (int32_t code : {0, 33, -1}) {
    Behavior_ClearStack(refs[0]);
    MultiAnim_RefereeReact(refs[0], code);
    EXPECT_EQ(refs[0]->behavior_stack->count, 0) << "code " << code << " is ignored";
  }
  Behavior_ClearStack(refs[0]);
  MultiAnim_RefereeReact(refs[0], 28);
  EXPECT_TRUE(Behavior_IsTopRow(refs[0], &Behavior_RefereePointOut));
  Behavior_ClearStack(refs[0]);
  MultiAnim_RefereeReact(refs[0], 1);
  EXPECT_TRUE(Behavior_IsTopRow(refs[0], &BEHAVIOR_REFEREE_POSITION)) << "code 1 sends him to his spot";
}

TEST_F(RefereeSignals, CodeNineReactsOnceWhenOneRefereeIsNearestBoth) {
  // From the focus at (200, 150) referee 1 is about 112 away and referee 2 about 695. One referee
  // who is nearest by both measures must still get a single entry.
  Put(0, -800.0f, 900.0f);
  Put(1, 300.0f, 100.0f);  // nearest the focus and nearest half court
  Put(2, 800.0f, 500.0f);
  Focus(200.0f, 150.0f);
  MultiAnim_SignalRefereeEvent(9);
  EXPECT_EQ(Signals(refs[0]), 0);
  EXPECT_EQ(Signals(refs[1]), 1);
  EXPECT_EQ(Signals(refs[2]), 0);
  EXPECT_EQ(MultiAnim_GetLastRefereeCode(), 9);

  for (GAME_ACTOR* r : refs) Behavior_ClearStack(r);
  // Half court is a matter of z here: (800, 50) beats (300, 100), though it is farther from the
  // centre. Referee 1 stays nearest the focus, so two different referees signal.
  Put(2, 800.0f, 50.0f);  // now the one nearest half court
  Focus(200.0f, 150.0f);
  MultiAnim_SignalRefereeEvent(9);
  EXPECT_EQ(Signals(refs[1]), 1);
  EXPECT_EQ(Signals(refs[2]), 1);
}

TEST_F(RefereeSignals, PointOutsTakeTheFirstRefereeOnTheNegativeSideElseTheLast) {
  // With no x below zero the choice falls to the last referee in the list.
  Put(0, 100.0f, 0.0f);
  Put(1, 200.0f, 0.0f);
  Put(2, 300.0f, 0.0f);
  MultiAnim_SignalRefereeEvent(28);
  EXPECT_TRUE(Behavior_IsTopRow(refs[2], &Behavior_RefereePointOut));
  EXPECT_EQ(refs[0]->behavior_stack->count + refs[1]->behavior_stack->count, 0);
  Behavior_ClearStack(refs[2]);
  // At x = -5 referee 1 is the first on the negative side; z is 0 for all three, so x alone
  // decides.
  Put(1, -5.0f, 0.0f);
  MultiAnim_SignalRefereeEvent(29);
  EXPECT_TRUE(Behavior_IsTopRow(refs[1], &Behavior_RefereePointOut));
  EXPECT_EQ(refs[2]->behavior_stack->count, 0);
}

TEST_F(RefereeSignals, TheGameStartPlacesTheRefereesOnTheirSpotsOutsidePlayTypeThree) {
  for (int32_t play_type : {0, 3}) {
    GameMode_SetPlayType(play_type);
    for (size_t i = 0; i < refs.size(); ++i) {
      Put(i, 10.0f * static_cast<float>(i), 0.0f);
      Behavior_ClearStack(refs[i]);
    }
    RULES_STATE* rules = Rules_GetState();
    // The clock starts at 100, away from the period's 720, and is set running, so both a reset and
    // a stop can be seen.
    rules->game_clock.value = 100.0f;
    rules->period_length = 720.0f;
    Rules_StartGameClock();
    MultiAnim_StartReferees();
    if (play_type == 3) {
      EXPECT_FLOAT_EQ(rules->game_clock.value, 720.0f) << "the period's whole time";
      EXPECT_EQ(Rules_AreClocksRunning(), 0) << "on a stopped clock";
    } else {
      EXPECT_EQ(Rules_AreClocksRunning(), 1);
    }
    for (GAME_ACTOR* r : refs) {
      const int32_t role = Actor_AsStaff(r)->kind_index;
      if (play_type == 3) {
        EXPECT_EQ(r->behavior_stack->count, 0) << "play type 3 places none";
        continue;
      }
      EXPECT_FLOAT_EQ(Rules_GetState()->game_clock.value, 100.0f) << "the clock is left alone outside play type 3";
      ASSERT_TRUE(Behavior_FindEntry(r, &BEHAVIOR_REFEREE_POSITION)) << "role " << role;
      // Home spots are x and z pairs indexed by role, so the referee is compared by role and not
      // by his place in refs.
      EXPECT_FLOAT_EQ(r->physics->position[0], MULTIANIM_REFEREE_HOME_SPOTS[role][0]);
      EXPECT_FLOAT_EQ(r->physics->position[2], MULTIANIM_REFEREE_HOME_SPOTS[role][1]);
    }
  }
}

TEST_F(RefereeSignals, EventFourHoldsTheSideRefereeOfTheAttackAndReleasesTheOthers) {
  InstallSeams();
  struct CASE {
    const char* what;
    int32_t event_side;  // -1 no event actor
    int32_t focused;
    int32_t holding;  // the side referee already holds
  };
  // With no event actor the role-3 referee must end up holding in every case; the cases vary
  // whether he already holds and whether a call is focused.
  const CASE cases[] = {{"no event actor: the role-3 side", -1, 0, 0},
                        {"already holding, no call focused: left alone", -1, 0, 1},
                        {"a focused call: every referee to his spot first", -1, 1, 1}};
  for (const CASE& c : cases) {
    for (GAME_ACTOR* r : refs) Behavior_ClearStack(r);
    g_event_actor = c.event_side < 0 ? nullptr : Slot(c.event_side == 0 ? Home() : Away(), 1);
    Behavior_PushRefereeHold(Role(2));  // off the attack's side, holding: released
    if (c.holding) Behavior_PushRefereeHold(Role(3));
    const float p[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    Behavior_SetRefereeFocus(p, c.focused);
    MultiAnim_RefereeEvent4Reaction();
    EXPECT_EQ(Holds(Role(3)), 1) << c.what;
    EXPECT_TRUE(Behavior_IsTopRow(Role(3), &Behavior_RefereeHold)) << c.what;
    // Held already, on his spot, held again.
    EXPECT_EQ(Role(3)->behavior_stack->count, c.focused ? 3 : 1) << c.what;
    EXPECT_EQ(Holds(Role(2)), 0) << c.what;
    EXPECT_EQ(Holds(Role(1)), 0) << c.what;
    if (c.focused) {
      EXPECT_TRUE(Behavior_FindEntry(Role(1), &BEHAVIOR_REFEREE_POSITION)) << c.what;
      // The flag was raised with the focus above; the reaction has to lower it once the crew has
      // been sent.
      EXPECT_EQ(Behavior_GetRefereeFocusFlag(), 0) << c.what;
    }
  }
  // The team attacking toward -z: the role-2 referee holds, role 3 is released.
  for (GAME_ACTOR* r : refs) Behavior_ClearStack(r);
  // Either team may attack toward -z at this point, so the team is looked up and not assumed.
  TEAM_GAME_RECORD* toward_minus = Actor_GetAttackDirection(Home()) < 0 ? Home() : Away();
  g_event_actor = Slot(toward_minus, 1);
  Behavior_PushRefereeHold(Role(3));
  MultiAnim_SignalRefereeEvent(4);
  EXPECT_EQ(Holds(Role(2)), 1);
  // The hold was role 3's sole entry, so releasing it empties his stack.
  EXPECT_EQ(Role(3)->behavior_stack->count, 0);
  EXPECT_EQ(MultiAnim_GetLastRefereeCode(), 4);
}

// In a match frame: the side referee that event 4 holds keeps his hold
// while the frames run; the others stay unheld on the spots the game start
// gave them.
TEST_F(RefereeSignals, AfterEventFourTheHeldSideRefereeWaitsThroughTheFrames) {
  InstallSeams();
  // No event actor is set, so role 3 is the one to hold, as in the first case of the test above.
  MultiAnim_SignalRefereeEvent(4);
  ASSERT_TRUE(Behavior_IsTopRow(Role(3), &Behavior_RefereeHold));
  float start[4][2] = {};
  for (int32_t role : {1, 2}) {
    start[role][0] = Role(role)->physics->position[0];
    start[role][1] = Role(role)->physics->position[2];
  }
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_TRUE(Behavior_IsTopRow(Role(3), &Behavior_RefereeHold));
  for (int32_t role : {1, 2}) {
    EXPECT_EQ(Holds(Role(role)), 0) << role;
    EXPECT_FLOAT_EQ(Role(role)->physics->position[0], start[role][0]) << role;
    EXPECT_FLOAT_EQ(Role(role)->physics->position[2], start[role][1]) << role;
  }
}

TEST_F(RefereeSignals, CodeTwentySignalsOnlyTheRefereesWithTheSpecialEntry) {
  InstallSeams();
  g_special = refs[1];
  MultiAnim_SignalRefereeEvent(20);
  EXPECT_EQ(Signals(refs[0]) + Signals(refs[2]), 0);
  ASSERT_TRUE(Behavior_IsTopRow(refs[1], &Behavior_RefereeSignal));
  // Signal 8 is the word that code 20 maps to in the table of the first test.
  EXPECT_EQ(Behavior_GetWord(Behavior_EntryParams(Behavior_GetTop(refs[1])), 0), 8);
  g_special = nullptr;
  Behavior_ClearStack(refs[1]);
  MultiAnim_SignalRefereeEvent(20);
  for (GAME_ACTOR* r : refs) EXPECT_EQ(r->behavior_stack->count, 0) << "nobody holds it: nobody signals";
}

TEST_F(RefereeSignals, TheTeamResetKeepsOnlyAPinnedTopAndClearsTheMarks) {
  GAME_ACTOR* pinned = Slot(Home(), 1);
  GAME_ACTOR* plain = Slot(Home(), 2);
  GAME_ACTOR* other_side = Slot(Away(), 1);
  for (GAME_ACTOR* a : {pinned, plain, other_side}) {
    // Two entries each, with the point-out above the hold, so keeping the top can be told from
    // keeping the whole stack.
    Behavior_ClearStack(a);
    Behavior_PushRefereeHold(a);
    Behavior_PushRefereePointOut(a);
    a->anim_state->facing_mode = 5;
    a->controller->requested_move = 7;
    a->controller->move_arg = 3;
  }
  // Both flags are raised so the check after the reset shows that the pin works once: it saves the
  // top entry and is then removed.
  pinned->behavior_stack->flags |= BEHAVIOR_STACK_PINNED | BEHAVIOR_STACK_FLAG0;
  MultiAnim_ResetTeamPlayers(Home());
  ASSERT_EQ(pinned->behavior_stack->count, 1);
  EXPECT_TRUE(Behavior_IsTopRow(pinned, &Behavior_RefereePointOut)) << "the pinned top stays";
  EXPECT_EQ(pinned->behavior_stack->flags & (BEHAVIOR_STACK_PINNED | BEHAVIOR_STACK_FLAG0), 0u);
  EXPECT_EQ(plain->behavior_stack->count, 0);
  EXPECT_EQ(plain->anim_state->facing_mode, 0);
  EXPECT_EQ(plain->controller->requested_move + plain->controller->move_arg, 0) << "no move left pending";
  EXPECT_EQ(other_side->behavior_stack->count, 2) << "the other team is untouched";
  EXPECT_EQ(other_side->controller->requested_move, 7);
  EXPECT_EQ(other_side->anim_state->facing_mode, 5);
  // A null team has to be accepted; the check is that the call returns.
  MultiAnim_ResetTeamPlayers(nullptr);
}

// One second travelling 100 cm along z; its alignment event at `event` s
// (none when negative).
CLIP_DESCRIPTION Walk(float event) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  // Keys are 1/30 s apart, so key 18 is at 0.6 s with z = 100 * 18 / 30 = 60 cm.
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 100.0f * static_cast<float>(k) / 30.0f;
  if (event >= 0.0f) d.events = {{MULTIANIM_ALIGN_EVENT, event, {}}};
  return d;
}

// The layers the alignment and the court reset hand their work to.
struct RESET_CALLS {
  // The court-wide steps log their names because their order is checked; the per-actor ones are
  // merely counted.
  std::vector<std::string> order;
  int32_t resyncs = 0, curves = 0, playback_resets = 0, ai_resets = 0;
};
RESET_CALLS g_calls;
void InstallResetSeams() {
  g_calls = {};
  MULTIANIM_SEAMS s = {};
  s.Anim_ResyncLocomotion = [](GAME_ACTOR*) { ++g_calls.resyncs; };
  s.Anim_ReapplyPlaybackCurve = [](GAME_ACTOR*) { ++g_calls.curves; };
  s.Anim_ResetPlayback = [](GAME_ACTOR*) { ++g_calls.playback_resets; };
  s.Actor_ResetBallHolderState = [] { g_calls.order.push_back("ball holder"); };
  s.Arena_ResetCourtState = [] { g_calls.order.push_back("arena"); };
  s.Presentation_ResetCourtState = [] { g_calls.order.push_back("presentation"); };
  s.Behavior_ResetAIState = [](GAME_ACTOR*) { ++g_calls.ai_resets; };
  MultiAnim_SetSeams(&s);
}

TEST_F(RefereeSignals, TheAlignmentPutsTheAnimationsEventOnThePoint) {
  InstallResetSeams();
  GAME_ACTOR* r = refs[0];
  const float saved_scale = r->scale;
  // At scale 1 the clip's centimetres are court centimetres, which keeps the expected positions
  // below plain.
  r->scale = 1.0f;
  // A playback outside locomotion (the game start left him in it).
  const ANIM_STATE_DESC* saved_desc = r->anim_state->desc;
  // With no state description he counts as outside locomotion, which selects the curve path
  // checked after the loop.
  r->anim_state->desc = nullptr;
  struct CASE {
    const char* what;
    float event, now;
    int32_t angle;
    float x, z;  // where the actor ends
  };
  // A quarter turn carries travel along z onto +x.
  const CASE cases[] = {{"event at 0.6 s from the start", 0.6f, 0.0f, 0, 100.0f, 140.0f},
                        {"from 0.3 s on", 0.6f, 0.3f, 0, 100.0f, 170.0f},
                        {"turned a quarter", 0.6f, 0.0f, 0x4000, 40.0f, 200.0f},
                        {"no event: the actor itself on the point", -1.0f, 0.3f, 0x4000, 100.0f, 200.0f}};
  for (const CASE& c : cases) {
    clip_fixture::WINDOW_CLIP clip(Walk(c.event));
    Anim_PlayOnActorSimple(r, clip.Clip(), c.now, 0.0f, 1.0f, 0, 0, 0, nullptr);
    // The layer's time is written directly, so the remaining travel is measured from exactly this
    // moment.
    r->anim_player->layer_a->time = c.now;
    // Starting well away from the point, the actor can't pass by not being moved.
    Put(0, -500.0f, -500.0f);
    const float point[4] = {100.0f, 0.0f, 200.0f, 1.0f};
    MultiAnim_AlignToAnimationEvent(r, point, c.angle);
    EXPECT_NEAR(r->physics->position[0], c.x, 0.05f) << c.what;
    EXPECT_NEAR(r->physics->position[2], c.z, 0.05f) << c.what;
    EXPECT_EQ(r->physics->facing & 0xffff, c.angle) << c.what;
    // The clip dies at the end of this iteration, so the layer must not keep pointing at it.
    r->anim_player->layer_a->clip = nullptr;
  }
  EXPECT_EQ(g_calls.curves, 4) << "outside locomotion the playback curve is re-applied";
  EXPECT_EQ(g_calls.resyncs, 0);
  EXPECT_EQ(g_calls.playback_resets, 4);
  // The layer's clip is null by now, so there is no animation to align.
  Put(0, -500.0f, -500.0f);
  const float point[4] = {100.0f, 0.0f, 200.0f, 1.0f};
  MultiAnim_AlignToAnimationEvent(r, point, 0);
  EXPECT_FLOAT_EQ(r->physics->position[0], -500.0f) << "without an animation nothing moves";
  MultiAnim_AlignToAnimationEvent(nullptr, point, 0);
  r->scale = saved_scale;
  r->anim_state->desc = saved_desc;
}

// Where the referee's positioning puts him (its words 0-3).
const float* PositionSpot(GAME_ACTOR* r) {
  return static_cast<const float*>(Behavior_EntryParams(Behavior_FindEntry(r, &BEHAVIOR_REFEREE_POSITION)));
}

TEST_F(RefereeSignals, CodeThreeTeleportsTheSideRefereesAndAlignsTheLeadOnHisSpot) {
  InstallResetSeams();
  GAME_ACTOR* lead = Role(1);
  clip_fixture::WINDOW_CLIP clip(Walk(0.6f));
  Anim_PlayOnActorSimple(lead, clip.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  lead->anim_player->layer_a->time = 0.0f;
  // x values of 0, 50 and 100 all fail the 500 cm test below, so passing it takes a teleport.
  for (size_t i = 0; i < refs.size(); ++i) Put(i, 50.0f * static_cast<float>(i), 300.0f);
  // Heading 0 makes the walk run along +z, so the shift shows up in z alone.
  Anim_TurnActorTo(lead, 0);
  MultiAnim_SignalRefereeEvent(3);
  for (GAME_ACTOR* r : refs) {
    const int32_t role = Actor_AsStaff(r)->kind_index;
    ASSERT_NE(PositionSpot(r), nullptr) << role;
    if (r != lead) EXPECT_GT(std::fabs(r->physics->position[0]), 500.0f) << role << " teleported beside the court";
  }
  // The lead's walk reaches its event 60 cm (scaled) along his facing, z.
  const float* spot = PositionSpot(lead);
  EXPECT_NEAR(lead->physics->position[0], spot[0], 0.05f);
  // At scale 1 he would stand 60 cm short of his spot in z; the clip's travel grows with the
  // actor's scale.
  EXPECT_NEAR(lead->physics->position[2], spot[2] - 60.0f * lead->scale, 0.05f);
  EXPECT_EQ(lead->physics->facing & 0xffff, 0) << "the lead keeps his facing";
  EXPECT_EQ(g_calls.playback_resets, 1) << "only the lead is aligned";
  lead->anim_player->layer_a->clip = nullptr;
}

TEST_F(RefereeSignals, TheCourtResetRunsItsStepsAndKeepsAPinnedTop) {
  InstallResetSeams();
  GAME_ACTOR* pinned = Slot(Home(), 1);
  GAME_ACTOR* moving = Slot(Away(), 2);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    Behavior_PushRefereeHold(a);
    Behavior_PushRefereePointOut(a);
    a->anim_state->facing_mode = 4;
  }
  pinned->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
  // One player is in locomotion and takes the resync path; the others are expected to re-apply the
  // curve, hence the players - 1 below.
  moving->anim_state->desc = &ANIM_STATE_LOCOMOTION;
  // Lowered first, so the 1 found later must come from the reset.
  for (GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_COACH); c; c = Actor_GetNextOfKind(c)) Actor_AsCoach(c)->reset_done = 0;
  for (size_t i = 0; i < refs.size(); ++i) Put(i, 0.0f, 0.0f);

  MultiAnim_ResetCourtActors();
  EXPECT_EQ(g_calls.order, (std::vector<std::string>{"ball holder", "arena", "presentation"}));
  int32_t players = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++players) {
    EXPECT_EQ(a->anim_state->facing_mode, 0);
    if (a == pinned) continue;
    EXPECT_EQ(a->behavior_stack->count, 0);
  }
  ASSERT_EQ(pinned->behavior_stack->count, 1);
  EXPECT_TRUE(Behavior_IsTopRow(pinned, &Behavior_RefereePointOut)) << "the pinned top is pushed again";
  EXPECT_EQ(g_calls.ai_resets, players);
  EXPECT_EQ(g_calls.resyncs, 1) << "the one in locomotion";
  EXPECT_EQ(g_calls.curves, players - 1);
  for (GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_COACH); c; c = Actor_GetNextOfKind(c))
    EXPECT_EQ(Actor_AsCoach(c)->reset_done, 1);
  for (GAME_ACTOR* r : refs) {
    EXPECT_NE(PositionSpot(r), nullptr);
    EXPECT_GT(std::fabs(r->physics->position[0]), 500.0f) << "event 2 teleports him beside the court";
  }
  // The court reset sends event 2 itself, which is what moves the referees.
  EXPECT_EQ(MultiAnim_GetLastRefereeCode(), 2);
}

// In a match frame: after the court reset the frames run on; the referees
// keep to their spots and the players to their reset stacks.
TEST_F(RefereeSignals, AfterTheCourtResetTheFramesRunOnFromTheSpots) {
  GAME_ACTOR* pinned = Slot(Home(), 3);
  Behavior_PushRefereeHold(pinned);
  pinned->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
  for (size_t i = 0; i < refs.size(); ++i) Put(i, 0.0f, 100.0f * static_cast<float>(i));
  MultiAnim_ResetCourtActors();
  // Copied by value right after the reset, since the live positions may change while the frames
  // run.
  std::vector<std::array<float, 2>> spots;
  for (GAME_ACTOR* r : refs) spots.push_back({r->physics->position[0], r->physics->position[2]});
  for (int32_t f = 0; f < 20; ++f) Player_StepGameFrame(1.0f / 60.0f);
  for (size_t i = 0; i < refs.size(); ++i) {
    EXPECT_GT(std::fabs(spots[i][0]), 500.0f) << "put beside the court, not left at half court";
    // One centimetre of drift is allowed over the 20 frames, a third of a second.
    EXPECT_NEAR(refs[i]->physics->position[0], spots[i][0], 1.0f) << i;
    EXPECT_NEAR(refs[i]->physics->position[2], spots[i][1], 1.0f) << i;
  }
  // Searched for anywhere in the stack, since entries may be pushed above it during the frames.
  EXPECT_TRUE(Behavior_FindEntry(pinned, &Behavior_RefereeHold)) << "the pinned entry survives the frames";
}

}  // namespace referee_signals_test
