#include "gameplay/teamai/core/human_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/user_input.h"
#include "engine/time/timer.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/game_state/switch_requests.h"
#include "gameplay/gametype/core/gametype_game_order.h"
#include "gameplay/players/order/control_focus.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/control_handover.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/gaze/gaze_controller.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "tests/support/match_fixture.h"

namespace human_control_test {

using match_fixture::MATCH_TEST;

// What each user's control machine requests this frame, and his left stick.
int32_t g_move[USER_INPUT_USERS] = {};
uint32_t g_buttons[USER_INPUT_USERS] = {};
float g_stick_x[USER_INPUT_USERS] = {};
int32_t g_best_switches = 0;

KZUSER_INPUT_SERVICES Services() {
  KZUSER_INPUT_SERVICES s{};
  s.slot_has_device = [](int32_t slot) { return slot == 0 || slot == 1 ? 1 : 0; };
  s.slot_axis = [](int32_t slot, int32_t channel) { return channel == 0 ? g_stick_x[slot] : 0.0f; };
  s.first_actor = &Actor_GetFirstPlayer;
  s.next_actor = [](GAME_ACTOR* a) { return Actor_GetNextOfKind(a); };
  s.actor_controller = [](GAME_ACTOR* a) { return Actor_GetController(a); };
  s.gameplay_time = &GameTimer_GetRootSeconds;
  s.run_states = [](CONTROL_MACHINE_STATE**, int32_t user, float, int32_t suspend) {
    if (suspend) return;
    Controller_GetActionRecord(user)->requested_move = g_move[user];
    if (GAME_ACTOR* a = Controller_GetControlledActor(user)) a->controller->buttons |= g_buttons[user];
  };
  return s;
}

class HUMAN_CONTROL_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_ResetControlHandOver();
    for (int32_t u = 0; u < USER_INPUT_USERS; ++u) g_move[u] = 0, g_buttons[u] = 0, g_stick_x[u] = 0.0f;
    g_best_switches = 0;
    static const KZUSER_INPUT_SERVICES services = Services();
    Controller_SetUserInputServices(&services);
    GameType_SetState(10);
    saved_play_type_ = GameMode_GetPlayType();
    saved_variant_ = GameMode_GetPlayVariant();
  }
  void TearDown() override {
    Controller_SetUserInputServices(nullptr);
    Controller_StartMatchInput();
    CourtEval_SetSwitchServices(nullptr);
    GameMode_SetPlayType(saved_play_type_);
    GameMode_SetPlayVariant(saved_variant_);
    TeamAI_BothSidesHuman = 0;
    TeamAI_ResetControlHandOver();
    MATCH_TEST::TearDown();
  }
  // Binds the user to the player and starts the match's input.
  static void Bind(GAME_ACTOR* a, int32_t user) {
    a->controller->user_slot = user;
    Controller_StartMatchInput();
  }
  // The two passes of a frame with fresh input.
  static void Frame() {
    Controller_UpdateUserInput(1.0f / 60.0f);
    TeamAI_UpdateHumanControl();
    TeamAI_ProcessSwitchRequests();
  }
  static void LocalVariant2(bool on) {
    GameMode_SetPlayType(on ? 4 : 0);
    GameMode_SetPlayVariant(on ? 2 : 0);
  }
  int32_t saved_play_type_ = 0, saved_variant_ = 0;
};

TEST_F(HUMAN_CONTROL_TEST, BallStateButtonsFollowTheBallAndNeverShowWithoutOne) {
  Ball_ResetCurrentBall();
  EXPECT_EQ(TeamAI_GetBallStateButtons(), 0u) << "no current ball";
  Ball_AllocateBalls(1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  const struct {
    int32_t state;
    uint32_t flags;
    uint32_t bits;
  } rows[] = {
      {0, 0, 0},
      {1, 0, 0},
      {2, 0, CONTROL_BUTTON_BALL_CATCHABLE | CONTROL_BUTTON_BALL_UNHELD},
      {3, 0, CONTROL_BUTTON_BALL_UNHELD},
      {3, 1, 0},
      {4, 0, CONTROL_BUTTON_BALL_UNHELD},
      {5, 0, 0},
      {6, 0, 0},
      {7, 1, CONTROL_BUTTON_BALL_CATCHABLE},
      {8, 0, CONTROL_BUTTON_BALL_CATCHABLE | CONTROL_BUTTON_BALL_UNHELD},
      {9, 0, CONTROL_BUTTON_BALL_UNHELD},
  };
  for (const auto& r : rows) {
    ball->state = r.state;
    ball->flags = r.flags;
    EXPECT_EQ(TeamAI_GetBallStateButtons(), r.bits) << r.state << "/" << r.flags;
  }
  ball->state = 2;
  ball->flags = 0;
  LocalVariant2(true);
  EXPECT_EQ(TeamAI_GetBallStateButtons(), 0u) << "local variant 2";
  // The pass removes them again after the input has seen them.
  LocalVariant2(false);
  Bind(Slot(Home(), 1), 0);
  Frame();
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    EXPECT_EQ(p->controller->buttons & 0x600000u, 0u);
}

TEST_F(HUMAN_CONTROL_TEST, SlotSwitchesGoOnlyToAFreeComputerTeamMate) {
  GAME_ACTOR* user = Slot(Home(), 1);
  GAME_ACTOR* two = Slot(Home(), 2);
  GAME_ACTOR* three = Slot(Home(), 3);
  Bind(user, 0);
  Bind(two, 1);
  g_move[0] = 106;
  Frame();
  EXPECT_EQ(user->controller->user_slot, 0) << "slot 2 already has a user";
  EXPECT_EQ(two->controller->user_slot, 1);
  EXPECT_EQ(user->controller->requested_move, 0) << "the refused request is cleared";
  g_move[0] = 107;
  Frame();
  EXPECT_EQ(three->controller->user_slot, 0);
  EXPECT_EQ(user->controller->user_slot, -1);
}

TEST_F(HUMAN_CONTROL_TEST, SwitchingToTheHolderIsRefusedOnlyInTheInboundState) {
  GAME_ACTOR* user = Slot(Home(), 1);
  GAME_ACTOR* holder = Slot(Home(), 3);
  Ball_AllocateBalls(1);
  Rules_GiveBallToActor(Ball_GetCurrentBall(), holder);
  ASSERT_EQ(Rules_GetBallHolder(), holder);
  Bind(user, 0);
  static TEAMAI_CONTROL_SERVICES camera{};
  camera.is_gameplay_camera_active = [] { return 1; };
  TeamAI_SetControlServices(&camera);
  g_move[0] = 107;
  GameType_SetState(8);
  Frame();
  EXPECT_EQ(user->controller->user_slot, 0);
  GameType_SetState(10);
  Frame();
  EXPECT_EQ(holder->controller->user_slot, 0);
  TeamAI_SetControlServices(nullptr);
}

TEST_F(HUMAN_CONTROL_TEST, ALockedUserCannotSwitchOnceThreeHumansPlayOnBothSides) {
  // The best-placed search is asked once per move 119 (it names nobody).
  COURTEVAL_SWITCH_SERVICES seams{};
  seams.best_candidate = [](GAME_ACTOR*) -> GAME_ACTOR* { return ++g_best_switches, nullptr; };
  CourtEval_SetSwitchServices(&seams);
  GAME_ACTOR* user = Slot(Home(), 1);
  Bind(user, 0);
  Bind(Slot(Away(), 1), 1);
  GameMode_SetUserRole(0, 1);
  g_move[0] = 119;
  Frame();
  EXPECT_EQ(TeamAI_BothSidesHuman, 0) << "two humans";
  EXPECT_EQ(g_best_switches, 1);
  Slot(Away(), 2)->controller->user_slot = 2;
  Frame();
  EXPECT_EQ(TeamAI_BothSidesHuman, 1);
  EXPECT_EQ(g_best_switches, 1) << "move 119 refused";
  g_move[0] = 107;
  Frame();
  EXPECT_EQ(user->controller->user_slot, 0) << "slot switch refused";
}

TEST_F(HUMAN_CONTROL_TEST, MoveOneEighteenBecomesNinetySevenForAUserWhoMayNotSwitch) {
  GAME_ACTOR* user = Slot(Home(), 1);
  Bind(user, 0);
  g_move[0] = 118;
  GameMode_SetUserRole(0, 1);
  Controller_UpdateUserInput(1.0f / 60.0f);
  TeamAI_UpdateHumanControl();
  EXPECT_EQ(user->controller->requested_move, 97);
  GameMode_SetUserRole(0, 0);
  Controller_UpdateUserInput(1.0f / 60.0f);
  TeamAI_UpdateHumanControl();
  EXPECT_EQ(user->controller->requested_move, 118);
}

TEST_F(HUMAN_CONTROL_TEST, AnAssistedHumanKeepsLastFramesControlExceptButtons0x1c0) {
  GAME_ACTOR* user = Slot(Home(), 1);
  Bind(user, 0);
  ACTOR_CONTROLLER* c = user->controller;
  c->assist_flags = 0x4u;  // the computer plays him
  c->stick_magnitude = 0.4f;
  c->stick_angle = 0x2000;
  c->buttons = 0x01000000u | 0x1u;  // the pass keeps only bits 0xff901140 of last frame's word
  g_stick_x[0] = -1.0f;
  g_buttons[0] = 0x8u | 0x40u | 0x100u;
  g_move[0] = 3;
  Frame();
  EXPECT_FLOAT_EQ(c->stick_magnitude, 0.4f);
  EXPECT_EQ(c->stick_angle, 0x2000);
  EXPECT_EQ(c->buttons, 0x01000000u | 0x40u | 0x100u) << "the cut press 0x8 has no effect";
  EXPECT_EQ(c->requested_move, 0);
  // A slot switch still goes through.
  g_move[0] = 108;
  Frame();
  EXPECT_EQ(Slot(Home(), 4)->controller->user_slot, 0);
}

// The human-control pass and the switch requests in the traced frame step:
// the dead-ball clean-up first, the two actor-core passes between them, the
// AI control pass after, the presentation step after the game type's update
// and the drill step at the end.
std::vector<std::string> g_heard;
TEST_F(HUMAN_CONTROL_TEST, TheControlPassesRunWhereTheFrameOrderPutsThem) {
  g_heard.clear();
  Player_SetGameOrderTrace([](const char* name) { g_heard.emplace_back(name); });
  Player_StepGameFrame(1.0f / 60.0f);
  Player_SetGameOrderTrace(nullptr);
  const std::vector<std::string> want = {
      "TeamAI_EvalCurve3",          "GameType_StepContests", "GameType_StepControlExtras", "TeamAI_UpdateHumanControl",
      "Actor_UpdateStickGestures",  "Actor_ClearNonPlayerInput",      "TeamAI_ProcessSwitchRequests",
      "Actor_UpdateAllControl",     "Anim_StepAllActors",             "Ball_UpdateAll",
      "GameType_Update",            "TeamAI_StepActorPresentation",   "CourtEval_StepDrill",
  };
  size_t at = 0;
  for (const std::string& name : g_heard)
    if (at < want.size() && name == want[at]) ++at;
  EXPECT_EQ(at, want.size()) << "missing or out of order: " << (at < want.size() ? want[at] : "");
  auto pos = [](const char* n) { return std::find(g_heard.begin(), g_heard.end(), n) - g_heard.begin(); };
  EXPECT_EQ(pos("TeamAI_ProcessSwitchRequests") - pos("TeamAI_UpdateHumanControl"), 3) << "two actor-core passes between";
}

// In a frame of the match: the user's stick moves his player, and his move
// 107 hands control to the team-mate in slot 3.
TEST_F(HUMAN_CONTROL_TEST, InAMatchFrameTheUsersStickMovesHisPlayerAndMove107SwitchesToSlotThree) {
  GAME_ACTOR* user = Slot(Home(), 1);
  GAME_ACTOR* three = Slot(Home(), 3);
  Bind(user, 0);
  g_stick_x[0] = -1.0f;  // full left: the heading 0x4000 ((-x, y) convention)
  Controller_UpdateUserInput(1.0f / 60.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(user->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(user->controller->stick_angle, 0x4000);
  g_stick_x[0] = 0.0f;
  g_move[0] = 107;
  Controller_UpdateUserInput(1.0f / 60.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(three->controller->user_slot, 0);
  EXPECT_EQ(user->controller->user_slot, -1);
  Controller_UpdateUserInput(1.0f / 60.0f);
  EXPECT_EQ(Controller_GetControlledActor(0), three) << "the user's input follows him";
}

// The presentation step advances the fixed-rate objects of players, bench
// players, coaches and kind-12 actors by the counter's ticks of the raw
// frame time, and leaves paused ones and every other kind alone.
int64_t g_ticks[ACTOR_KIND_SPECTATOR + 1] = {};
struct FACE_CALL {
  GAME_ACTOR* actor;
  const float* point;
  int32_t kind;
  const EXPRESSION_RECORD* record;
};
std::vector<FACE_CALL> g_faces;
TEST_F(HUMAN_CONTROL_TEST, ThePresentationStepAdvancesTheFixedRateObjectsOfItsKinds) {
  for (int64_t& t : g_ticks) t = 0;
  g_faces.clear();
  TeamAI_AttachGazeRecords();
  TeamAI_InitExpressionLayers();
  if (Util_TimerFrequency == 0) Util_InitTimer();
  static TEAMAI_CONTROL_SERVICES sv{};
  sv.fixed_rate_object = [](GAME_ACTOR* a) -> void* { return a; };
  sv.is_fixed_rate_paused = [](void* o) { return static_cast<GAME_ACTOR*>(o)->kind == ACTOR_KIND_COACH ? 1 : 0; };
  sv.advance_fixed_rate = [](void* o, int64_t ticks) { g_ticks[static_cast<GAME_ACTOR*>(o)->kind] += ticks; };
  sv.face_object = [](GAME_ACTOR* a) -> void* { return a->kind == ACTOR_KIND_PLAYER ? a : nullptr; };
  sv.update_face = [](void* face, const float* point, int32_t kind, float, const EXPRESSION_RECORD* record) {
    g_faces.push_back({static_cast<GAME_ACTOR*>(face), point, kind, record});
  };
  TeamAI_SetControlServices(&sv);
  TeamAI_StepActorPresentation(0.02f, 0.5f);
  TeamAI_SetControlServices(nullptr);
  const int64_t half = static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(Util_TimerFrequency)) * 0.5);
  ASSERT_GT(half, 0);
  EXPECT_EQ(g_ticks[ACTOR_KIND_PLAYER], 10 * half);
  EXPECT_EQ(g_ticks[ACTOR_KIND_BENCH], 14 * half);
  EXPECT_EQ(g_ticks[ACTOR_KIND_SECOND_COACH], 2 * half);
  EXPECT_EQ(g_ticks[ACTOR_KIND_COACH], 0) << "paused";
  EXPECT_EQ(g_ticks[ACTOR_KIND_REFEREE], 0) << "not a stepped kind";
  EXPECT_EQ(g_ticks[ACTOR_KIND_SPECTATOR], 0);
  EXPECT_EQ(g_faces.size(), 10u) << "every player's face";
}

// Each face is stepped from its actor's face record with the gaze's look
// kind: 2 at another actor, 1 only looking (both with the look point), 0
// idle with no point; the record's time in its row grows by the scaled
// frame time.
TEST_F(HUMAN_CONTROL_TEST, TheFaceTakesTheGazeLookPointAndKind) {
  static TEAMAI_CONTROL_SERVICES sv{};
  sv.face_object = [](GAME_ACTOR* a) -> void* { return a->kind == ACTOR_KIND_PLAYER ? a : nullptr; };
  sv.update_face = [](void* face, const float* point, int32_t kind, float, const EXPRESSION_RECORD* record) {
    g_faces.push_back({static_cast<GAME_ACTOR*>(face), point, kind, record});
  };
  TeamAI_AttachGazeRecords();
  TeamAI_InitExpressionLayers();
  GAME_ACTOR* players[3] = {Actor_GetFirstPlayer(), nullptr, nullptr};
  players[1] = Actor_GetNextOfKind(players[0]);
  players[2] = Actor_GetNextOfKind(players[1]);
  struct {
    int32_t looking, at_other, kind;
  } const cases[3] = {{1, 1, 2}, {1, 0, 1}, {0, 0, 0}};
  for (int32_t i = 0; i < 3; ++i) {
    GAZE_RECORD* g = TeamAI_GetGazeRecord(players[i]);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(TeamAI_GetExpressionRecord(players[i]), nullptr);
    g->looking = cases[i].looking;
    g->looking_at_other = cases[i].at_other;
  }
  const float before = TeamAI_GetExpressionRecord(players[0])->time_in_row;
  g_faces.clear();
  TeamAI_SetControlServices(&sv);
  TeamAI_StepActorPresentation(0.25f, 0.5f);
  TeamAI_SetControlServices(nullptr);
  for (int32_t i = 0; i < 3; ++i) {
    const auto call = std::find_if(g_faces.begin(), g_faces.end(), [&](const FACE_CALL& c) { return c.actor == players[i]; });
    ASSERT_NE(call, g_faces.end());
    EXPECT_EQ(call->kind, cases[i].kind) << i;
    EXPECT_EQ(call->point, cases[i].kind ? TeamAI_GetGazeRecord(players[i])->look_point : nullptr) << i;
    EXPECT_EQ(call->record, TeamAI_GetExpressionRecord(players[i])) << i;
  }
  EXPECT_FLOAT_EQ(TeamAI_GetExpressionRecord(players[0])->time_in_row, before + 0.25f);
}

// Frame by frame: a situation switch on the offence for a long-range ball
// kind hands the user to his nearest team-mate.
TEST_F(HUMAN_CONTROL_TEST, ASituationSwitchOnTheOffenceGoesToTheNearestTeamMate) {
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  GAME_ACTOR* user = Slot(Home(), 1);
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Home(), s), 0.0f, 100.0f * static_cast<float>(s));
  Bind(user, 0);
  Ball_GetCurrentBall()->kind = 1;
  g_move[0] = 118;
  Frame();
  EXPECT_EQ(Slot(Home(), 2)->controller->user_slot, 0);
  EXPECT_EQ(user->controller->user_slot, -1);
  Ball_GetCurrentBall()->kind = 0;
}

}  // namespace human_control_test
