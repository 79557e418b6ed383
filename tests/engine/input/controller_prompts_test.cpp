/*
 * Runs the controller prompts against a fake engine held in one global World. Services fills the
 * callback table with captureless lambdas that read and write that global, and Dialog plays the
 * modal dialog by calling the prompt's callback in a loop. A test's frame function changes the
 * world just before a numbered callback, so devices return and buttons go down at exact frames.
 * The fixture resets the world, installs the services and initialises the prompts before each
 * test.
 */
#include "engine/input/controller_prompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace controller_prompts_test {

struct World {
  int32_t device[10] = {};
  uint32_t pressed[10] = {};
  int32_t online = 0;
  int32_t match = 0;
  // Starts at 7 rather than 0 or 1, so a test that reads 7 afterwards knows the prompt left the
  // flag as it found it.
  int32_t modal = 7;
  // Holds minus releases: 0 after a prompt means the two calls balanced.
  int32_t holds = 0;
  std::vector<uint32_t> texts;        // dialogs opened
  std::vector<uint32_t> params;       // dialog parameters set
  std::function<void(int32_t)> frame;  // world change before each callback
  int32_t frames = 0;
  int32_t events = 0;
  std::vector<int32_t> transfers;  // from * 100 + to * 10 + phase
  int32_t cleared = -1;
  int32_t page = 1;
};
World g;

int32_t Dialog(uint32_t text, int32_t (*callback)(float)) {
  g.texts.push_back(text);
  // The count runs on across dialogs, so a reopened dialog continues the same timeline. The limit
  // of 1000 ends a callback that never returns 0.
  while (g.frames < 1000) {
    if (g.frame) g.frame(g.frames);
    ++g.frames;
    if (!callback(1.0f)) break;
  }
  return 1;
}

KZPROMPT_SERVICES Services(bool dialogs) {
  KZPROMPT_SERVICES s = {};
  s.slot_has_device = [](int32_t slot) { return slot >= 0 && slot < 10 ? g.device[slot] : 0; };
  s.slot_pressed = [](int32_t slot) { return g.pressed[slot]; };
  s.consume_input = [](int32_t slot, uint32_t mask) { g.pressed[slot] &= ~mask; };
  s.slot_display_name = [](int32_t slot) { return 0x100u + static_cast<uint32_t>(slot); };
  s.is_online_game = [] { return g.online; };
  s.is_match_running = [] { return g.match; };
  // When dialogs is false the pointer stays null from the empty initialiser, which gives a test an
  // engine without dialogs.
  if (dialogs) s.run_modal_dialog = Dialog;
  s.clear_dialog_params = [] { g.params.clear(); };
  s.set_dialog_param = [](int32_t, uint32_t text) { g.params.push_back(text); };
  s.hold_timed_callbacks = [] { ++g.holds; };
  s.release_timed_callbacks = [] { --g.holds; };
  s.get_modal_flag = [] { return g.modal; };
  s.set_modal_flag = [](int32_t v) { g.modal = v; };
  s.send_menu_event = [](void*, int32_t e) { g.events += e == PROMPT_MENU_EVENT_DONE ? 1 : 0; };
  s.transfer_user = [](int32_t from, int32_t to, int32_t phase) { g.transfers.push_back(from * 100 + to * 10 + phase); };
  s.clear_user_setup = [](int32_t user) { g.cleared = user; };
  s.page_selection = [] { return g.page; };
  s.set_page_selection = [](int32_t slot) { g.page = slot; };
  return s;
}

class Prompts : public ::testing::Test {
 protected:
  void Use(bool dialogs) {
    const KZPROMPT_SERVICES s = Services(dialogs);
    Controller_SetPromptServices(&s);
  }
  void SetUp() override {
    g = World{};
    Use(true);
    Controller_InitPrompts();
  }
  void TearDown() override {
    Controller_SetPromptServices(nullptr);
    Controller_InitPrompts();
    g = World{};
  }
};

TEST_F(Prompts, TextTablesByMissingCount) {
  EXPECT_EQ(Controller_BuildPromptText(nullptr, 0, 0), PROMPT_TEXT_NONE_MISSING);
  EXPECT_EQ(Controller_BuildPromptText(nullptr, 0xffu, 1), PROMPT_TEXT_TOO_MANY);
  EXPECT_TRUE(g.params.empty());  // eight or more: no names
  // Bits 1 and 3 are set, so two names go in, in slot order: 0x100 + 1 and 0x100 + 3.
  EXPECT_EQ(Controller_BuildPromptText(nullptr, 0x0au, 0), 0x2fd98260u);
  EXPECT_EQ(g.params, (std::vector<uint32_t>{0x101u, 0x103u}));
  EXPECT_EQ(Controller_BuildPromptText(nullptr, 0x7fu, 1), 0x0532b1cbu);
}

TEST_F(Prompts, ReturningControllerReopensWithShorterListThenWaitsForConfirm) {
  g.device[2] = 1;
  Controller_SetActiveUserMask(0x7u);  // slots 0 and 1 lost their devices
  g.frame = [](int32_t f) {
    if (f == 3) g.device[0] = 1;
    if (f == 6) g.device[1] = 1;
    if (f == 9) g.pressed[2] = PROMPT_CONFIRM_MASK;  // active slot confirms
  };
  // Two users are missing at first, one from frame 3 and none from frame 6. Each change opens a
  // dialog with another text, and the press at frame 9 ends the last one with slot 2.
  EXPECT_EQ(Controller_RunDisconnectPrompt(nullptr), 2);
  EXPECT_EQ(g.texts, (std::vector<uint32_t>{0x2fd98260u, 0xd1a49978u, PROMPT_TEXT_NONE_MISSING}));
  EXPECT_EQ(g.pressed[2], 0u);
  EXPECT_EQ(g.modal, 7);
  EXPECT_EQ(g.holds, 0);
  EXPECT_EQ(g.events, 1);
}

TEST_F(Prompts, OnlineShowsNoDialog) {
  g.online = 1;
  Controller_SetActiveUserMask(0x1u);
  EXPECT_EQ(Controller_RunDisconnectPrompt(nullptr), -1);
  EXPECT_TRUE(g.texts.empty());
  EXPECT_EQ(g.modal, 7);
}

TEST_F(Prompts, ConfirmingSlotOnlyInAMatch) {
  g.pressed[4] = PROMPT_CONFIRM_MASK;
  int32_t slot = -1;
  EXPECT_EQ(Controller_FindConfirmingSlot(&slot), 0);
  g.match = 1;
  EXPECT_EQ(Controller_FindConfirmingSlot(&slot), 1);
  EXPECT_EQ(slot, 4);
}

TEST_F(Prompts, NoDialogEndsBothPromptsWithNoSlotChosen) {
  Use(false);
  Controller_SetActiveUserMask(0x1u);
  EXPECT_EQ(Controller_RunStartupPrompt(nullptr), -1);
  EXPECT_EQ(Controller_RunDisconnectPrompt(nullptr), -1);
  EXPECT_EQ(g.modal, 7);
  EXPECT_EQ(g.holds, 0);
  // Not left running: the next try goes through again.
  EXPECT_EQ(Controller_RunDisconnectPrompt(nullptr), -1);
  // One done event for each of the two disconnect prompts; the startup prompt adds none.
  EXPECT_EQ(g.events, 2);
}

TEST_F(Prompts, StartupSwitchesTextThenConfirmsOrTimesOut) {
  g.frame = [](int32_t f) {
    if (f == 2) g.device[3] = 1;
    if (f == 4) g.pressed[3] = PROMPT_CONFIRM_MASK;
  };
  EXPECT_EQ(Controller_RunStartupPrompt(nullptr), 3);
  EXPECT_EQ(g.texts, (std::vector<uint32_t>{PROMPT_TEXT_NO_CONTROLLER, PROMPT_TEXT_PRESS_CONFIRM}));
  Controller_InitPrompts();
  g = World{};
  // The new world has no frame function, so no device arrives and the prompt runs out its time at
  // 1.0 second per callback.
  EXPECT_EQ(Controller_RunStartupPrompt(nullptr), -1);  // 30 one-second frames
  EXPECT_EQ(g.frames, 30);
}

TEST_F(Prompts, InAMatchAnyConfirmTakesOverTheMissingUsers) {
  g.match = 1;
  g.device[0] = g.device[4] = 1;
  Controller_SetActiveUserMask(0x3u);  // slot 1 (the page's) lost its device
  g.frame = [](int32_t f) {
    if (f == 2) g.pressed[4] = PROMPT_CONFIRM_MASK;  // not active, but in a match
  };
  EXPECT_EQ(Controller_RunDisconnectPrompt(nullptr), 4);
  EXPECT_EQ(g.texts, (std::vector<uint32_t>{0x99d74d26u}));
  EXPECT_EQ(g.page, 4);
  // User 1 moves to slot 4 in phases 0 and 1: 1 * 100 + 4 * 10 gives 140, then 141.
  EXPECT_EQ(g.transfers, (std::vector<int32_t>{140, 141}));
  EXPECT_EQ(g.cleared, 1);
  // Bit 1 of the mask 0x3 is cleared, and the prompt does not set bit 4 for the slot that took
  // over.
  EXPECT_EQ(Controller_GetActiveUserMask(), 0x1u);
}

}  // namespace controller_prompts_test
