// The control machine in a fixture match's frames: user 0 drives the home
// side's slot-1 player (the point guard, holding the ball in live play)
// through the input layer, the program's gameplay answers and the gameplay
// step. His presses open the team-mate selection and pass to slot 2 (the
// move reaches the guard's controller); on defence his choice of slot 2
// is a switch that gameplay carries out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/multianim/contacts/move_dispatch.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "presentation/arena/control/control_machine.h"
#include "presentation/arena/control/control_states.h"
#include "presentation/arena/control/control_world.h"
#include "presentation/arena/control/move_selection.h"
#include "tests/support/match_fixture.h"

namespace control_match_test {

constexpr float kDt = 1.0f / 60.0f;
uint32_t g_held = 0;
// The default profile's buttons: column 40 is input action 9 (slot bit 7),
// column 35 input action 13 (slot bit 3).
constexpr uint32_t kSelection = 1u << 7;
constexpr uint32_t kSlotTwo = 1u << 3;

KZUSER_INPUT_SERVICES Services() {
  KZUSER_INPUT_SERVICES s{};
  s.slot_has_device = [](int32_t slot) { return slot == 0 ? 1 : 0; };
  s.slot_held = [](int32_t slot) { return slot == 0 ? g_held : 0u; };
  s.first_actor = &Actor_GetFirstPlayer;
  s.next_actor = [](GAME_ACTOR* a) { return Actor_GetNextOfKind(a); };
  s.actor_controller = [](GAME_ACTOR* a) { return Actor_GetController(a); };
  s.gameplay_time = &GameTimer_GetRootSeconds;
  s.ball_holder = &Rules_GetBallHolder;
  s.reset_machines = &Controller_ResetMachines;
  s.build_machine = &Controller_BuildMachine;
  s.free_machine = &Controller_FreeUserMachine;
  s.run_states = &Controller_RunStates;
  return s;
}

int32_t ActiveStates(int32_t user) {
  int32_t n = 0;
  for (CONTROL_MACHINE_STATE* s = Controller_GetMachines()[user]; s; s = s->next) n += s->active;
  return n;
}
CONTROL_MACHINE_STATE* State(int32_t user, int32_t index) {
  CONTROL_MACHINE_STATE* s = Controller_GetMachines()[user];
  while (s && index-- > 0) s = s->next;
  return s;
}

class CONTROL_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    static const KZUSER_INPUT_SERVICES services = Services();
    Controller_SetUserInputServices(&services);
    Controller_InstallWorldServices();
    offence_ = StartLivePossession(11);
    guard_ = Slot(offence_, 1);
    Actor_AssignToUser(guard_, 0);
    // The possession's holder takes the with-ball mode as a catch gives it.
    Actor_RefreshControlMode(guard_);
    Controller_StartMatchInput();
  }
  void TearDown() override {
    g_held = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      if (p->controller) p->controller->user_slot = -1;
    Controller_StartMatchInput();
    Controller_SetUserInputServices(nullptr);
    Controller_SetWorldServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  // One match frame: the users' input, then the gameplay step (whose
  // human-control pass runs user 0's machine).
  static void Frame(uint32_t held) {
    g_held = held;
    Controller_UpdateUserInput(kDt);
    Player_StepGameFrame(kDt);
  }
  TEAM_GAME_RECORD* offence_ = nullptr;
  GAME_ACTOR* guard_ = nullptr;
};

TEST_F(CONTROL_MATCH, APressedPassReachesTheGuardsController) {
  ASSERT_NE(Controller_GetMachines()[0], nullptr) << "user 0 has a player, so a machine";
  EXPECT_EQ(Controller_GetMachines()[1], nullptr) << "a user without a player has none";
  EXPECT_EQ(Controller_GetStatesInUse(), 14);
  for (int32_t i = 0; i < 5; ++i) Frame(0);
  ASSERT_EQ(Rules_GetBallHolder(), guard_);
  ASSERT_EQ(State(0, 7)->active, 1) << "the with-ball state, control mode " << guard_->controller->mode;
  Frame(kSelection);
  Frame(0);
  ASSERT_EQ(Controller_GetSelectionBlock()[2].open, 1);
  EXPECT_NE(guard_->controller->buttons & 0x40u, 0u) << "the selection's flag on the controller";
  Frame(kSlotTwo);
  Frame(0);
  const USER_ACTION_RECORD* rec = Controller_GetActionRecord(0);
  ASSERT_EQ(rec->requested_move, 10) << "a pass, the movement stick idle";
  EXPECT_EQ(rec->move_argument, 2);
  EXPECT_EQ(guard_->controller->requested_move, 10) << "handed to the guard's controller";
  EXPECT_EQ(guard_->controller->move_arg, 2);
  EXPECT_EQ(Controller_GetSelectionBlock()[2].open, 0) << "the pass closed the selection";
}

// On defence (control mode 3) the action-42 selection's choice of court
// slot 2 is move 106, which gameplay's switch pass turns into a hand-over:
// user 0 then controls the slot-2 player, and his machine's states exited
// once for the change.
TEST_F(CONTROL_MATCH, OnDefenceTheSelectionsChoiceHandsControlToTheChosenTeamMate) {
  RULES_STATE* rules = Rules_GetState();
  rules->offence = Away();
  rules->defence = Home();
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Away(), 1));
  Actor_RefreshControlMode(guard_);
  ASSERT_EQ(guard_->controller->mode, 3);
  for (int32_t i = 0; i < 3; ++i) Frame(0);
  ASSERT_EQ(State(0, 9)->active, 1) << "the defence state";
  Frame(kSelection);  // column 42 shares the button of column 40
  Frame(0);
  ASSERT_EQ(Controller_GetSelectionBlock()[4].open, 1);
  ASSERT_EQ(State(0, 3)->active, 1);
  GAME_ACTOR* mate = Slot(Home(), 2);
  Frame(kSlotTwo);
  EXPECT_EQ(Controller_GetActionRecord(0)->requested_move, 106);
  EXPECT_EQ(Controller_GetSelectionBlock()[4].open, 0);
  EXPECT_EQ(mate->controller->user_slot, 0) << "gameplay handed control to slot 2";
  EXPECT_EQ(guard_->controller->user_slot, -1);
  Frame(0);
  EXPECT_EQ(Controller_GetControlledActor(0), mate);
  EXPECT_EQ(State(0, 3)->active, 0);
  EXPECT_EQ(State(0, 9)->active, 1) << "the new player defends";
}

// A change of player exits the active states once (the selection's flag
// leaves the old player's controller); the new player's frame activates
// his own states.
TEST_F(CONTROL_MATCH, ChangingThePlayerExitsTheActiveStatesOnce) {
  for (int32_t i = 0; i < 3; ++i) Frame(0);
  Frame(kSelection);
  Frame(0);
  ASSERT_EQ(State(0, 1)->active, 1);
  ASSERT_NE(guard_->controller->buttons & 0x40u, 0u);
  GAME_ACTOR* wing = Slot(offence_, 3);
  Actor_AssignToUser(wing, 0);
  guard_->controller->user_slot = -1;
  g_held = 0;
  Controller_UpdateUserInput(kDt);
  EXPECT_EQ(Controller_GetControlledActor(0), wing);
  EXPECT_EQ(ActiveStates(0), 0) << "every active state exited";
  EXPECT_EQ(guard_->controller->buttons & 0x40u, 0u) << "the selection's exit ran on the old player";
  EXPECT_EQ(Controller_GetStatesInUse(), 14) << "the machine is kept";
  Player_StepGameFrame(kDt);
  EXPECT_GE(ActiveStates(0), 1);
}

// A user locked to his court position does not get the team-mate
// selection on defence: the program's world reads his set-up's lock.
TEST_F(CONTROL_MATCH, APositionLockedUserOpensNoSelectionOnDefence) {
  RULES_STATE* rules = Rules_GetState();
  rules->offence = Away();
  rules->defence = Home();
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Away(), 1));
  Actor_RefreshControlMode(guard_);
  for (const int32_t lock : {1, 0}) {
    SCOPED_TRACE(lock);
    GameMode_SetUserRole(0, lock);
    for (int32_t i = 0; i < 3; ++i) Frame(0);
    Frame(kSelection);
    Frame(0);
    EXPECT_EQ(Controller_GetSelectionBlock()[4].open, lock ? 0 : 1);
  }
  GameMode_SetUserRole(0, 0);
}

// The program's world answers from the game's own state.
TEST_F(CONTROL_MATCH, TheProgramsWorldAnswersFromTheGame) {
  const CONTROL_WORLD_SERVICES& w = Controller_World();
  Rules_GetState()->inbound_phase = 3;
  EXPECT_EQ(w.inbound_stage(), 3);
  Rules_GetState()->inbound_phase = 0;
  MultiAnim_StampGameplayBusy();
  EXPECT_EQ(w.contest_window(), 1) << "busy for 1.5 s after the stamp";
  MultiAnim_ResetGameplayBusy();
  EXPECT_EQ(w.contest_window(), 0);
  GameMode_SetUserSlotValue10(0, 1);
  GameMode_SetUserSlotValue9(0, 1);
  EXPECT_EQ(w.user_option(0, CONTROL_OPTION_FLICK), 1);
  EXPECT_EQ(w.user_option(0, CONTROL_OPTION_STICK), 1);
  EXPECT_EQ(w.user_option(0, CONTROL_OPTION_POST), 0);
  GameMode_SetUserSlotValue10(0, 0);
  GameMode_SetUserSlotValue9(0, 0);
  EXPECT_EQ(w.has_drill_role_actor(0), 0);
  guard_->anim_state->flag_word1 |= 0x20u;
  EXPECT_NE(w.anim_state_flags(guard_) & 0x20u, 0u);
  guard_->anim_state->flag_word1 &= ~0x20u;
  // The hand bit 23 and the stance bits of the same word.
  guard_->anim_state->flag_word1 |= 0x800001u;
  EXPECT_EQ(w.anim_flag_word(guard_) & 0x800001u, 0x800001u);
  EXPECT_EQ(w.MultiAnim_GetStance(guard_), 1);
  guard_->anim_state->flag_word1 &= ~0x800001u;
  EXPECT_EQ(w.MultiAnim_GetStance(guard_), 0);
  EXPECT_EQ(w.is_facing_up(guard_), 0) << "not in the post";
  // Live play with the ball held is no basket-play situation; a loose ball is.
  EXPECT_EQ(w.Anim_IsBasketPlaySituation(guard_), 0);
  Ball_GetCurrentBall()->state = 2;
  EXPECT_EQ(w.Anim_IsBasketPlaySituation(guard_), 1);
  Ball_GetCurrentBall()->state = 1;
  Ball_GetCurrentBall()->state_time = GameTimer_GetRootSeconds() - 2.0f;
  EXPECT_NEAR(w.ball_state_age(), 2.0f, 1e-3f) << "since the ball's last change of state";
}

// The situation mask of the guard reads his run from his velocity (bits
// 26..28 by its heading against the basket's), and his target and mark
// from his assignment.
TEST_F(CONTROL_MATCH, TheSituationMaskReadsTheGuardsRunAndHisAssignment) {
  const CONTROL_WORLD_SERVICES& w = Controller_World();
  constexpr uint32_t kStill = 1u << 26, kToward = 1u << 27, kAcross = 1u << 28;
  const int32_t to_basket = w.angle_to_basket(guard_);
  const struct {
    const char* name;
    float speed;
    int32_t turn;  // the run's heading off the basket's
    uint32_t bit;
  } runs[] = {{"standing", 0.0f, 0, kStill},
              {"drifting below 3 ft/s", 80.0f, 0, kStill},
              {"running at the basket", 400.0f, 0, kToward},
              {"running across", 400.0f, 0x4000, kAcross},
              {"running away", 400.0f, 0x8000, kStill}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.name);
    const float rad = static_cast<float>(to_basket + r.turn) * 9.58738e-5f;
    guard_->physics->velocity[0] = std::sin(rad) * r.speed;
    guard_->physics->velocity[2] = std::cos(rad) * r.speed;
    const uint32_t m = Controller_GetSituationBits(0, guard_, 0, 1u << 21, nullptr);
    EXPECT_EQ(m & (kStill | kToward | kAcross), r.bit);
  }
  guard_->physics->velocity[0] = guard_->physics->velocity[2] = 0.0f;

  GAME_ACTOR* mark = Slot(Rules_GetState()->defence, 1);
  ASSERT_NE(mark, nullptr);
  const float point[4] = {guard_->physics->position[0] + 100.0f, 0.0f, guard_->physics->position[2], 1.0f};
  Actor_SetAssignment(guard_, mark, nullptr, point, 1, 0);
  EXPECT_EQ(w.target(guard_), mark);
  EXPECT_EQ(w.MultiAnim_GetMarkHeading(guard_), Player_GetAngleTo(guard_, mark));
  EXPECT_EQ(w.Rules_GetHeadingToTarget(guard_), 0x4000) << "the point lies along +x";
  Place(mark, guard_->physics->position[0], guard_->physics->position[2] + 200.0f);
  guard_->physics->facing = Player_GetAngleTo(guard_, mark);
  EXPECT_EQ(w.in_push_range(guard_), 1);
  guard_->physics->facing = (guard_->physics->facing + 0x8000) & 0xffff;
  EXPECT_EQ(w.in_push_range(guard_), 0) << "his back to the mark";
  Actor_ClearAssignment(guard_);
  EXPECT_EQ(w.target(guard_), nullptr);
  EXPECT_EQ(w.in_push_range(guard_), 0);
}

}  // namespace control_match_test
