// The input layer as the shell wires it: module initialisation with its
// start-up prompt, the frame with its disconnect prompt, and a match's
// per-user input reached by name, all through the services the shell hands
// down at start-up (no table of the test's own).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/controller.h"
#include "engine/input/controller_manager.h"
#include "engine/input/controller_prompts.h"
#include "engine/input/user_input.h"
#include "engine/time/timer.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/teamai/core/human_control.h"
#include "league/game_mode/settings/user_setup.h"
#include "online/input/controller_slots.h"
#include "presentation/arena/control/control_machine.h"
#include "render/display/frame_pacing.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/modal_word.h"
#include "shell/main/run/module_init.h"
#include "shell/match/match_services.h"
#include "shell/static_objects.h"
#include "shell/timed/timed_callbacks.h"
#include "tests/support/test_controller_ports.h"
#include "ui/menu/menu_process.h"

namespace controller_wiring_test {

std::vector<std::string> steps;
void RecordStep(const char* name) { steps.push_back(name); }

// The root menu hears every event; for the prompt's closing event it notes
// the modal word and the timed-callback hold as they were then.
struct HEARD {
  int32_t done_events = 0;
  int32_t modal = -1;
  int32_t held = -1;
};
HEARD heard;
void Hear(MENU_PROCESS*, int32_t event) {
  if (event != PROMPT_MENU_EVENT_DONE) return;
  ++heard.done_events;
  heard.modal = Main_GetModalFlag();
  heard.held = Main_AreTimedCallbacksHeld();
}

const MENU_DEFINITION kRoot = {0, 0, 0, 0x51d0c0deu, 0, nullptr, &Hear};
const MAIN_BOOTUP_CALLS kBoot = {
    &kRoot,          [](KZHEAPINTERFACE*, KZHEAPINTERFACE*) {}, [] {}, [](float) {}, [] {}, [] { return 1; },
    [] { return 1; }, [](MENU_PROCESS*) {},                     [] {},
};

uint32_t fake_ms = 5000000;
uint32_t FakeTicks() { return fake_ms; }
// The frame pacing's wait reads a clock of its own that a frame always outlasts.
uint64_t PacingTicks() {
  static uint64_t ticks = 0;
  return ticks += 1000000;
}

class Wiring : public ::testing::Test {
 protected:
  // With pads: the test's keyboard-and-mouse port is engine port 0.
  void Start(bool with_port) {
    if (with_port) {
      test_controller_ports::Start();
      ports_ = true;
    }
    Util_SetTimerTickSource(&FakeTicks, 1);
    Gfx_SetFramePacingTimer(&PacingTicks);
    Online_ResetControllerSlots();
    GameMode_ResetUserSetups();
    Main_RegisterStaticObjects();
    Main_SetBootUpCalls(&kBoot);
    Main_SetModuleInitTrace(&RecordStep);
    steps.clear();
    heard = HEARD{};
    Main_InitModule();
    Main_SetModuleInitTrace(nullptr);
    process_ = Main_GetMainProcess();
    ASSERT_NE(process_, nullptr);
    // The main process outlives a test: an earlier one may have left its own
    // root menu on it.
    VelkoMenu_ResetStack(process_, &kRoot);
  }
  void TearDown() override {
    Player_AllocatePlayerActors(0, 0);
    Actor_ClearActorList();
    Controller_SetActiveUserMask(0);
    Controller_SetBotScript(nullptr, 0, 0, 0);
    Main_SetBootUpCalls(nullptr);
    Main_SetModuleInitTrace(nullptr);
    Util_SetTimerTickSource(nullptr, 0);
    Gfx_SetFramePacingTimer(nullptr);
    if (ports_) test_controller_ports::Stop();
    PlayerModel_StopClothThreads();  // module initialisation started them
  }
  int Frame(uint32_t ms) {
    fake_ms += ms;
    return Main_UpdateFrame(process_);
  }
  MENU_PROCESS* process_ = nullptr;
  bool ports_ = false;
};

// No pad and no dialog that could be shown: the prompt, run last, ends
// without a slot instead of waiting for a confirm that cannot come.
TEST_F(Wiring, ModuleInitialisationEndsItsStartUpPromptWithNoSlotChosen) {
  Start(false);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back(), "Controller_RunStartupPrompt");
  EXPECT_EQ(Controller_IsAnyDevicePresent(), 0);
  EXPECT_EQ(Controller_RunStartupPrompt(process_), -1);
  EXPECT_EQ(Controller_GetActiveUserMask(), 0u);
}

// An active slot without a device opens the prompt from the frame: the
// callbacks are held and the modal word is 1 while it runs, the root menu
// hears that it is done, and both are restored afterwards.
TEST_F(Wiring, TheFrameRunsTheDisconnectPromptAndRestoresTheShellsState) {
  Start(false);
  std::vector<std::string> calls;
  static std::vector<std::string>* sink = nullptr;
  sink = &calls;
  Main_SetFrameTrace([](const char* call) { sink->push_back(call); });
  Controller_SetActiveUserMask(1u << 3);
  Main_SetModalFlag(5);
  EXPECT_EQ(Frame(16), 1);
  Main_SetFrameTrace(nullptr);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Controller_RunDisconnectPrompt"), calls.end());
  EXPECT_EQ(heard.done_events, 1);
  EXPECT_EQ(heard.modal, 1);
  EXPECT_EQ(heard.held, 1);
  EXPECT_EQ(Main_GetModalFlag(), 5);
  EXPECT_EQ(Main_AreTimedCallbacksHeld(), 0);
  // Outside a match the mask stays as it was, and with nothing missing the
  // next frame opens nothing.
  EXPECT_EQ(Controller_GetActiveUserMask(), 1u << 3);
  Controller_SetActiveUserMask(0);
  Frame(16);
  EXPECT_EQ(heard.done_events, 1);
  Main_SetModalFlag(0);  // later matches of the binary run without the modal word
}

// A recorded bot script on port 0 (keyboard and mouse, no pad): the frame
// reads it into the slots, the match's calls by name reach user 0's
// actions and stick through the services the shell installed, and the
// gameplay step's human-control pass hands the stick to user 0's actor.
TEST_F(Wiring, ABotScriptOnPortZeroReachesUserZeroThroughTheShellsServices) {
  Start(true);
  Actor_ClearActorList();
  Player_AllocatePlayerActors(1, 0);
  Actor_ClearControllers();
  Actor_AttachControllers(0);
  GAME_ACTOR* actor = Actor_GetFirstPlayer();
  ACTOR_CONTROLLER& controller = *actor->controller;
  controller.user_slot = 0;
  Match_Call("Controller_StartMatchInput");
  EXPECT_EQ(Controller_GetControlledActor(0), actor);
  EXPECT_EQ(Controller_GetStatesInUse(), 14) << "one state per row of the state table";
  EXPECT_EQ(Controller_GetNodesInUse(), 94) << "one node per transition";
  const BOT_STEP script[] = {
      {BOT_STEP_WAIT, 0, 0.0f, 0.0f, 0.04f},
      {BOT_STEP_BUTTONS, 0x4, 0.0f, 0.0f, 0.04f},  // A: input action 12, column 6
      {BOT_STEP_LEFT_STICK, 0, -1.0f, 0.0f, 1.0f},
  };
  Controller_SetBotScript(script, 3, 0, 1);
  Frame(50);  // reads the wait, then steps past it
  Match_CallTimed("Controller_UpdateUserInput", 0.05f);
  EXPECT_EQ(Controller_IsActionHeld(0, 6), 0);
  Frame(50);
  Match_CallTimed("Controller_UpdateUserInput", 0.05f);
  EXPECT_EQ(Controller_IsActionHeld(0, 6), 1);
  EXPECT_EQ(Controller_IsActionPressed(0, 6), 1);
  EXPECT_EQ(Controller_IsUserActive(0), 1);
  EXPECT_EQ(Controller_IsActionHeld(1, 6), 0) << "slot 1 has no device";
  Frame(50);
  Match_CallTimed("Controller_UpdateUserInput", 0.05f);
  EXPECT_EQ(Controller_IsActionReleased(0, 6), 1);
  EXPECT_FLOAT_EQ(Controller_GetStickMagnitude(0, 0), 1.0f);
  EXPECT_EQ(Controller_GetStickAngle(0, 0), 0x4000);
  TeamAI_UpdateHumanControl();
  EXPECT_FLOAT_EQ(controller.stick_magnitude, 1.0f);
  EXPECT_EQ(controller.stick_angle, 0x4000);
  EXPECT_EQ(controller.requested_move, 0) << "no control state applies in the controller's mode 0";
}

}  // namespace controller_wiring_test
