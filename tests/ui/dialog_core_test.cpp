/*
 * Drives the menu dialogs without a real pad or main loop. The fixture creates a menu process and
 * installs input and dialog services; a modal call then runs its own loop, which calls RunFrame,
 * and RunFrame lets a script set the pad words for that frame before the dialog is updated. Tests
 * compare the answer, the number of frames run and the menu events seen. Slots, frame, script and
 * events are globals that the callbacks share, so frame has to go back to 0 before a new script
 * that counts from the opening. The painter tests at the end of the file mostly call painters
 * directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/dialog_painters.h"
#include "ui/menu/dialogs/dialog_parameters.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sequence.h"

namespace dialog_core_test {

// The pad bits used by the scripts, as they appear in the pressed and held words.
constexpr uint32_t kSelect = 1u << 0;
constexpr uint32_t kBack = 1u << 3;
constexpr uint32_t kPrevious = 1u << 24;
constexpr uint32_t kNext = 1u << 25;

// Ten slots; a script sets their words before each frame.
struct SLOTS {
  // Pressed holds what went down in this frame and held what is still down. A script sets them
  // separately, which lets a test tell a direction held since before the box from a fresh press.
  uint32_t pressed[MENU_USER_SLOTS];
  uint32_t held[MENU_USER_SLOTS];
  float axes[MENU_USER_SLOTS][2];
};
// Global because the input services are plain function pointers without a context argument.
SLOTS slots;
// While a script runs this is the index of the current frame, from 0; after a modal call it is the
// number of frames that ran. A press in frame 3 that closes the box thus leaves 4.
int32_t frame = 0;
std::function<void(int32_t frame)> script;
MENU_PROCESS* process = nullptr;
std::vector<int32_t> events;

// Input services over the slots above. The first entry forgets a slot's presses and the one before
// the last removes just the masked bits, so a press that was used up is not seen again in the same
// frame. Axes past the second read 0.
constexpr MENU_INPUT_SERVICES kInput = {
    [](int32_t slot) { slots.pressed[slot] = 0; },
    [](int32_t, int32_t) { return 1; },  // a pad on every slot
    [](int32_t slot, int32_t) { return slots.pressed[slot]; },
    [](int32_t slot, int32_t) { return slots.held[slot]; },
    nullptr,
    [](int32_t slot, int32_t, int32_t axis) { return axis < 2 ? slots.axes[slot][axis] : 0.0f; },
    [](int32_t slot, uint32_t mask) { slots.pressed[slot] &= ~mask; },
    nullptr};

// One main-loop frame: the script plays the user, then the process frame
// updates its dialog.
int32_t RunFrame(MENU_PROCESS* p) {
  // Wiped before the script runs, so a press lasts one frame unless the script sets it again.
  slots = SLOTS{};
  if (script) script(frame);
  ++frame;
  // Comes after the script, so the dialog sees the presses in the frame they are scripted for.
  VelkoMenu_UpdateDialog(p);
  // A modal call would otherwise hang the whole test run. From the 2001st frame on a failure is
  // recorded and 0 is returned in place of 1.
  if (frame > 2000) ADD_FAILURE() << "the dialog never closed";
  return frame > 2000 ? 0 : 1;
}

void Hook(MENU_PROCESS*, int32_t event) {
  // Keeps two events and drops the rest. In the tests 47 comes once for a dialog that opens and 48
  // once for one that closes.
  if (event == 47 || event == 48) events.push_back(event);
}
constexpr MENU_DEFINITION kMenu = {.name_hash = 0x51, .hook = &Hook};

// Gives each test a fresh process with a 60 Hz frame, no opening controller and a pad on every
// slot. Tests replace single parts of this, such as the services or the frame time, before they
// open a dialog.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x31, &kMenu));
    ASSERT_NE(process, nullptr);
    process->frame_seconds = 1.0f / 60.0f;
    // No controller opened the dialog. The test of the held direction sets 0 here, since that rule
    // concerns the opener.
    process->event_controller = -1;
    VelkoMenu_SetInputServices(&kInput);
    MENU_DIALOG_SERVICES s{};
    s.run_main_frame = &RunFrame;
    VelkoMenu_SetDialogServices(&s);
    frame = 0;
    script = nullptr;
    events.clear();
  }
  void TearDown() override {
    // The services are withdrawn before the process goes, so that nothing is left pointing at this
    // test's callbacks.
    VelkoMenu_SetDialogServices(nullptr);
    VelkoMenu_SetInputServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    script = nullptr;
  }
};

// Presses the bits on slot 0 at the frame.
std::function<void(int32_t)> PressAt(std::vector<std::pair<int32_t, uint32_t>> presses) {
  // The returned script owns its copy of the list. Bits given for the same frame are combined, and
  // frames not in the list press nothing.
  return [presses](int32_t f) {
    for (const auto& p : presses)
      if (p.first == f) slots.pressed[0] |= p.second;
  };
}

TEST_F(Dialogs, MessageAndConfirmBoxesAnswerThePad) {
  script = PressAt({{3, kSelect}});
  VelkoMenu_MessageBox(process, 0x1001);
  EXPECT_EQ(frame, 4) << "open after frame 0; the press of frame 3 closes it (no box segment to wait for)";
  EXPECT_EQ(events, (std::vector<int32_t>{47, 48}));
  EXPECT_EQ(VelkoMenu_GetTopDialog(process), nullptr);

  // The first button is selected at the start and answers 0, the second answers 1. The selection
  // stops at the ends: next, next, previous goes 0, 1, 1, 0. If it wrapped round, the same presses
  // would end on 1.
  struct CASE {
    std::vector<std::pair<int32_t, uint32_t>> presses;
    int32_t confirmed;
  } const cases[] = {
      {{{2, kSelect}}, 0},
      {{{2, kNext}, {3, kSelect}}, 1},
      {{{2, kNext}, {3, kNext}, {4, kPrevious}, {5, kSelect}}, 0},
      {{{2, kPrevious}, {3, kSelect}}, 0},
  };
  for (const CASE& c : cases) {
    // Scripts count frames from the opening, so the counter restarts before each box.
    frame = 0;
    script = PressAt(c.presses);
    EXPECT_EQ(VelkoMenu_ConfirmBox(process, 0x1002), c.confirmed);
  }

  // Cancel closes only where it is allowed.
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  frame = 0;
  script = PressAt({{2, kBack}, {4, kSelect}});
  // Back in frame 2 ends this box with -1 and marks the request cancelled; the select scripted for
  // frame 4 is not reached.
  EXPECT_EQ(VelkoMenu_RunModalDialog(&request, 2, nullptr, 0x1003, DIALOG_BUTTONS_ACKNOWLEDGE, nullptr, 0.0f, process,
                                     1, -1, 3, nullptr, 0, nullptr, nullptr, nullptr, -1, 0),
            -1);
  EXPECT_EQ(request.cancelled, 1);
  frame = 0;
  VelkoMenu_MessageBox(process, 0x1004);  // back ignored, select at 4 answers
  EXPECT_EQ(frame, 5);
}

// A box whose answering controllers have no device to press on cannot be
// answered: it is cancelled in its first frame rather than waiting for ever.
// The modal loop raises the process-wide modal flag for its frames and
// puts back what it found.
TEST_F(Dialogs, TheModalLoopHoldsTheModalFlagWhileItRuns) {
  // Static because the service lambdas below cannot capture.
  static int32_t modal = 0;
  static std::vector<int32_t> seen;
  seen.clear();
  // A value other than 0 and 1, so that putting back the old flag can be told from clearing it.
  modal = 7;
  MENU_DIALOG_SERVICES s{};
  s.run_main_frame = [](MENU_PROCESS* p) {
    // Recorded before the frame runs, so the list shows the flag as the loop set it.
    seen.push_back(modal);
    return RunFrame(p);
  };
  s.get_modal_flag = [] { return modal; };
  s.set_modal_flag = [](int32_t flag) { modal = flag; };
  VelkoMenu_SetDialogServices(&s);
  script = PressAt({{2, kSelect}});
  VelkoMenu_MessageBox(process, 0x1001);
  // Frames 0, 1 and 2 ran, the last with the press that closes the box, and each saw the flag at
  // 1.
  EXPECT_EQ(seen, std::vector<int32_t>(3, 1));
  EXPECT_EQ(modal, 7);
  VelkoMenu_SetModalFlag();
  EXPECT_EQ(modal, 1);
}

TEST_F(Dialogs, ABoxNobodyCanPressOnIsCancelledAtOnce) {
  static int32_t pad_on = -1;  // the one slot with a device, -1 none
  // Differs from the fixture's services in the second entry: a device is present on one chosen
  // slot or on none.
  static constexpr MENU_INPUT_SERVICES kNoPads = {
      [](int32_t slot) { slots.pressed[slot] = 0; },
      [](int32_t slot, int32_t) { return slot == pad_on ? 1 : 0; },
      [](int32_t slot, int32_t) { return slots.pressed[slot]; },
      [](int32_t slot, int32_t) { return slots.held[slot]; },
      nullptr,
      [](int32_t, int32_t, int32_t) { return 0.0f; },
      [](int32_t slot, uint32_t mask) { slots.pressed[slot] &= ~mask; },
      nullptr};
  VelkoMenu_SetInputServices(&kNoPads);
  struct CASE {
    int32_t pad, answering, frames, confirmed;
  } const cases[] = {
      {-1, -1, 2, 0},  // no device anywhere: cancelled in its first open frame
      {4, 2, 2, 0},    // a device, but not on the one slot that may answer
      {4, -1, 4, 1},   // a device: the press on it answers
  };
  for (const CASE& c : cases) {
    pad_on = c.pad;
    frame = 0;
    // The same presses on slot 4 for each case. In the first two the box is gone after frame 1, so
    // they come too late to answer it.
    script = [](int32_t f) {
      if (f == 2) slots.pressed[4] = kNext;
      if (f == 3) slots.pressed[4] = kSelect;
    };
    EXPECT_EQ(VelkoMenu_ConfirmBox(process, 0x1009, nullptr, c.answering), c.confirmed) << c.pad << c.answering;
    EXPECT_EQ(frame, c.frames);
  }
}

TEST_F(Dialogs, AnsweringControllerAndHeldDirection) {
  // Only slot 2 answers.
  script = [](int32_t f) {
    // Slot 0 moves and selects early, which would end the box in frame 2 if its presses counted.
    // Slot 2 then moves to the second button and answers 1.
    if (f == 2) slots.pressed[0] = kNext | kSelect;
    if (f == 4) slots.pressed[2] = kNext;
    if (f == 5) slots.pressed[2] = kSelect;
  };
  EXPECT_EQ(VelkoMenu_ConfirmBox(process, 0x2001, nullptr, 2), 1);

  // The opener holds right: its repeat is ignored until it lets go.
  process->event_controller = 0;
  frame = 0;
  script = [](int32_t f) {
    // The direction is held and reported as pressed through frame 5. The select in frame 8 still
    // finds the first button, so the answer is 0.
    if (f < 6) {
      slots.held[0] = kNext;
      slots.pressed[0] = kNext;
    }
    if (f == 8) slots.pressed[0] = kSelect;
  };
  EXPECT_EQ(VelkoMenu_ConfirmBox(process, 0x2002), 0) << "the held direction moved nothing";
  frame = 0;
  script = [](int32_t f) {
    // Held through frame 2 and neutral in frames 3 and 4, so the press in frame 5 counts as a new
    // one and frame 6 selects the second button.
    if (f < 3) slots.held[0] = kNext;
    if (f == 5) slots.pressed[0] = kNext;
    if (f == 6) slots.pressed[0] = kSelect;
  };
  EXPECT_EQ(VelkoMenu_ConfirmBox(process, 0x2003), 1) << "back at neutral it moves again";
}

TEST_F(Dialogs, APollDoneAtOnceStillOpensAndCloses) {
  // Counts the calls of the first answer callback, which gets this address as its user pointer.
  int32_t shown = 0;
  MENU_DIALOG_ANSWERS answers{&shown, [](void* u, const MENU_BOX*) { ++*static_cast<int32_t*>(u); }, nullptr,
                              nullptr};
  VelkoMenu_SetDialogAnswers(&answers);
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  // This poll returns 0 for done, so the dialog has nothing to wait for and ends with -1.
  EXPECT_EQ(VelkoMenu_OpenDialog(&request, 0x3001, nullptr, [](DIALOG_REQUEST*, float) { return 0; }, process), -1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(frame, 1) << "the first frame starts its closing, and the painter finishes it";
  // Withdrawn here because the callback writes to shown, which ends with this test.
  VelkoMenu_SetDialogAnswers(nullptr);

  // The popup checks its poll first and then shows nothing.
  frame = 0;
  // The popup's poll has the opposite sense: 1 means done. It is done on the first check, so no
  // frame runs.
  VelkoMenu_OpenPollPopup(process, [] { return 1; }, 3);
  EXPECT_EQ(frame, 0);
  static int32_t polls = 0;
  polls = 0;
  // Done on the fifth call, so the popup has to stay up for some frames.
  VelkoMenu_OpenPollPopup(process, [] { return ++polls > 4 ? 1 : 0; }, 3);
  EXPECT_GT(frame, 0);
}

TEST_F(Dialogs, APositiveTimeoutShowsNoButtonsUntilItRunsOut) {
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  // Lets the captureless script look at the request while the modal call is running.
  static DIALOG_REQUEST* seen = nullptr;
  static std::vector<int32_t> counts;
  seen = &request;
  counts.clear();
  script = [](int32_t f) {
    // Taken before the dialog is updated, so each entry is the number of buttons at the start of
    // its frame.
    counts.push_back(VelkoMenu_CountDialogButtons(seen));
    slots.pressed[0] = f >= 2 ? kSelect : 0;
  };
  // A coarse step, so that the timeout of 0.35 s runs out within four frames.
  process->frame_seconds = 0.1f;
  EXPECT_EQ(VelkoMenu_RunModalDialog(&request, 2, nullptr, 0x4001, DIALOG_BUTTONS_CONFIRM, nullptr, 0.35f, process, 0,
                                     -1, 3, nullptr, 0, nullptr, nullptr, nullptr, -1, 0),
            3);
  // Frames 0..3 count the timeout down (0.35, 0.25, 0.15, 0.05): the presses
  // from frame 2 on do nothing until it runs out in frame 3, whose press answers.
  EXPECT_EQ(counts, (std::vector<int32_t>{0, 0, 0, 0}));
  // With the timeout used up, the two confirm buttons count again.
  EXPECT_EQ(VelkoMenu_CountDialogButtons(&request), 2);
}

// A task that opens a second dialog on the same process while the first is up.
class NESTING_TASK : public DIALOG_TASK {
 public:
  void Begin(DIALOG_REQUEST*) override {}
  void End(DIALOG_REQUEST*) override {}
  // The first call opens a message box from inside the outer dialog's update, so a second modal
  // loop runs to its end before this call returns. It then notes the state of the outer request
  // and returns 1 to go on; the next call returns 0, which ends the outer dialog.
  int32_t Update(DIALOG_REQUEST* request, float) override {
    if (!opened) {
      // Set before the nested box runs, so an update reached from within that box would not open
      // another.
      opened = 1;
      frame_of_inner = frame;
      VelkoMenu_MessageBox(process, 0x5002);
      outer_state_after = request->state;
      outer_on_top = VelkoMenu_GetTopDialog(process) == request;
      return 1;
    }
    return 0;
  }
  int32_t opened = 0;
  int32_t frame_of_inner = 0;
  int32_t outer_state_after = -1;
  bool outer_on_top = false;
};

TEST_F(Dialogs, ClosingANestedDialogReopensTheOneBelow) {
  NESTING_TASK task;
  DIALOG_TASK* tasks[1] = {&task};
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  // One press is enough: it closes the inner box, and the outer one ends through its task.
  script = [](int32_t f) {
    if (f == 3) slots.pressed[0] = kSelect;
  };
  EXPECT_EQ(VelkoMenu_RunModalDialog(&request, 3, nullptr, 0x5001, nullptr, nullptr, 0.0f, process, 0, -1, 3, tasks, 1,
                                     nullptr, nullptr, nullptr, -1, 0),
            -1);
  EXPECT_EQ(task.opened, 1);
  EXPECT_TRUE(task.outer_on_top);
  EXPECT_EQ(task.outer_state_after, DIALOG_STATE_OPENING) << "the painter opened it again";
  // The outer dialog opens first and closes last.
  EXPECT_EQ(events, (std::vector<int32_t>{47, 47, 48, 48}));
}

TEST_F(Dialogs, TasksAndParameterBlocksKeepToTheirLimits) {
  // One task more than a request takes.
  DUMMY_DIALOG_TASK tasks[11] = {
      DUMMY_DIALOG_TASK(nullptr), DUMMY_DIALOG_TASK(nullptr), DUMMY_DIALOG_TASK(nullptr), DUMMY_DIALOG_TASK(nullptr),
      DUMMY_DIALOG_TASK(nullptr), DUMMY_DIALOG_TASK(nullptr), DUMMY_DIALOG_TASK(nullptr), DUMMY_DIALOG_TASK(nullptr),
      DUMMY_DIALOG_TASK(nullptr), DUMMY_DIALOG_TASK(nullptr), DUMMY_DIALOG_TASK(nullptr)};
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(VelkoMenu_AddDialogTask(&request, &tasks[i]), 1);
  EXPECT_EQ(VelkoMenu_AddDialogTask(&request, &tasks[10]), 0) << "an eleventh task is refused";
  EXPECT_EQ(request.task_count, 10);

  DIALOG_PARAMETER_BLOCK block;
  VelkoMenu_ClearParameterBlock(&block);
  // The indexes 8, 10 and 2 are out of range for their setters, so the calls must leave the block
  // alone; a stray write would show up as 0x77 in one of the words.
  VelkoMenu_SetParameterText2(&block, 0x77, 8);
  VelkoMenu_SetParameterValue(&block, 0x77, 10);
  VelkoMenu_SetParameterPair(&block, 0x77, 2);
  for (uintptr_t w : block.words) EXPECT_EQ(w, 0u);
  // Setters and initialisers accept a null block and do nothing.
  VelkoMenu_SetParameterText(nullptr, 1, 0);
  VelkoMenu_InitParameterBlockInts(nullptr, 1, 2, 3);
  // The three integers land in words 48 to 50. The tail initialiser further down fills words 42 to
  // 45.
  VelkoMenu_InitParameterBlockInts(&block, 4, 5, 6);
  EXPECT_EQ(block.words[48], 4u);
  EXPECT_EQ(block.words[50], 6u);
  VelkoMenu_InitParameterBlockTail(&block, 9, 8, 7, 6);
  EXPECT_EQ(block.words[48], 0u) << "initialisers zero the block";
  EXPECT_EQ(block.words[42], 9u);
  EXPECT_EQ(block.words[45], 6u);

  // A fourth block replaces the oldest of three.
  DIALOG_PARAMETER_HANDLER* modal = VelkoMenu_GetDialogParameterHandler(0);
  // Three blocks serve four requests. The first three attach to blocks 0, 1 and 2; the fourth
  // takes block 0 again, so r[0] loses its parameters and the use count stays at 3. Its word is
  // 100 + 3 = 103, which shows that the new contents replaced the old.
  DIALOG_REQUEST r[4];
  for (int32_t i = 0; i < 4; ++i) {
    VelkoMenu_InitDialogRequest(&r[i]);
    block.words[0] = static_cast<uintptr_t>(100 + i);
    VelkoMenu_AttachDialogParameters(modal, &r[i], &block);
  }
  EXPECT_EQ(r[0].parameters, nullptr);
  EXPECT_EQ(r[3].parameters, &modal->blocks[0]);
  EXPECT_EQ(modal->blocks[0].words[0], 103u);
  EXPECT_EQ(modal->uses, 3);
  EXPECT_TRUE(modal->IsLinked());
  // The handler outlives this test, while the requests linked to it are locals, so it has to be
  // cleared before they go.
  VelkoMenu_ClearDialogParameters(modal);
  EXPECT_FALSE(modal->IsLinked());
}

TEST_F(Dialogs, ModalAndOverlayBlocksNeverMix) {
  DIALOG_PARAMETER_BLOCK overlay_block, modal_block;
  // The values 1 and 2 both land in word 48, so a mix-up between the two handlers would show
  // there.
  VelkoMenu_InitParameterBlockInts(&overlay_block, 1, 0, 0);
  VelkoMenu_InitParameterBlockInts(&modal_block, 2, 0, 0);
  DIALOG_REQUEST overlay;
  VelkoMenu_InitDialogRequest(&overlay);
  static int32_t closed_with = 0;
  // Unlike the message box below, this returns while the dialog is still up. The callback runs on
  // closing and receives the 42.
  VelkoMenu_OpenOverlayMessage(&overlay, 2, 0x6001, &overlay_block, [](int32_t a) { closed_with = a; }, 42);
  ASSERT_EQ(VelkoMenu_GetOverlayDialog(), &overlay);
  static uintptr_t modal_seen = 0, overlay_seen = 0;
  script = [](int32_t f) {
    // Handler 0 serves modal dialogs and handler 1 the overlay. Both are read while the two
    // dialogs are open; the values of the last frame remain for the checks.
    modal_seen = VelkoMenu_GetDialogParameterHandler(0)->blocks[0].words[48];
    overlay_seen = VelkoMenu_GetDialogParameterHandler(1)->blocks[0].words[48];
    if (f == 2) slots.pressed[0] = kSelect;
  };
  VelkoMenu_MessageBox(process, 0x6002, &modal_block);
  EXPECT_EQ(modal_seen, 2u);
  EXPECT_EQ(overlay_seen, 1u);
  EXPECT_EQ(VelkoMenu_GetDialogParameterHandler(0)->uses, 0) << "released with the box";
  EXPECT_EQ(VelkoMenu_GetDialogParameterHandler(1)->uses, 1);
  // Closing runs the callback and releases the overlay's block, which the modal box had left in
  // use.
  VelkoMenu_CloseOverlayDialog(&overlay);
  EXPECT_EQ(closed_with, 42);
  EXPECT_EQ(VelkoMenu_IsOverlayDialogOpen(), 0);
  EXPECT_EQ(VelkoMenu_GetDialogParameterHandler(1)->uses, 0);
}

TEST_F(Dialogs, ChoiceDialogOutcomesAndModes) {
  // The list ends at the zero entry. The second value of an entry is its result, so two steps to
  // the third entry answer 7, not the index 2.
  static const DIALOG_BUTTON options[] = {{0x71, 5}, {0x72, 6}, {0x73, 7}, {0, 0}};
  script = PressAt({{2, kNext}, {3, kNext}, {4, kSelect}});
  const MENU_DIALOG_OUTCOME* outcome = VelkoMenu_OpenChoiceDialog(0x7001, options, nullptr, process, 1, -1, nullptr,
                                                                  nullptr, 0);
  EXPECT_EQ(outcome->result, 7);
  EXPECT_EQ(outcome->controller, 0);
  EXPECT_EQ(VelkoMenu_IsOutcomeAnswered(outcome), 1);

  // Mode 2 hides every dialog; pushes past the eighth entry are ignored.
  for (int32_t i = 0; i < 9; ++i) VelkoMenu_PushDialogMode(2);
  // The base is entry 0, so seven pushes fit and the others change nothing; the call returns the
  // index of the top entry, 7.
  EXPECT_EQ(VelkoMenu_PushDialogMode(2), 7);
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  frame = 0;
  script = PressAt({{1, kSelect}});
  VelkoMenu_RunModalDialog(&request, 2, nullptr, 0x7002, DIALOG_BUTTONS_ACKNOWLEDGE, nullptr, 0.0f, process, 0, -1, 3,
                           nullptr, 0, nullptr, nullptr, nullptr, -1, 0);
  EXPECT_EQ(request.painter_kind, DIALOG_PAINTER_HIDDEN);
  // Seven pops reach the base and the two extra ones must leave it in place. The mode stack is
  // process-wide, so it has to be back at its base for the next test.
  for (int32_t i = 0; i < 9; ++i) VelkoMenu_PopDialogMode();
  EXPECT_EQ(VelkoMenu_PopDialogMode(), 0) << "the base is never popped";
  EXPECT_EQ(VelkoMenu_GetDialogMode(), 0);
}

// The snapshot menu's form: rows of {text, result} shown in the dialogs'
// layout (the plain box here, no package has it); the pad picks a row.
TEST_F(Dialogs, ALayoutChoiceDialogAnswersThePickedRowsResult) {
  // The results are not in row order, so an answer that gave the row's index would fail: row 0
  // answers 2 and row 1 answers 1.
  static const DIALOG_BUTTON rows[] = {{0x81, 2}, {0x82, 1}, {0x83, 3}, {0, 0}};
  struct CASE {
    std::vector<std::pair<int32_t, uint32_t>> presses;
    int32_t result;
  } const cases[] = {
      {{{2, kSelect}}, 2},
      {{{2, kNext}, {3, kSelect}}, 1},
      {{{2, kBack}, {3, kNext}, {4, kNext}, {5, kSelect}}, 3},  // no cancel: back changes nothing
  };
  for (const CASE& c : cases) {
    frame = 0;
    events.clear();
    script = PressAt(c.presses);
    EXPECT_EQ(VelkoMenu_OpenLayoutDialog(rows, 0, process, -1, 0, 2), c.result);
    EXPECT_EQ(events, (std::vector<int32_t>{47, 48}));
    EXPECT_EQ(VelkoMenu_GetTopDialog(process), nullptr);
  }
  // Without rows there is nothing to show, and the call answers -1.
  EXPECT_EQ(VelkoMenu_OpenLayoutDialog(nullptr, 0, process, -1, 0, 2), -1);
}

TEST(DialogPainters, BoxAndBarSizes) {
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  static const DIALOG_BUTTON three[] = {{1, 1}, {2, 2}, {3, 3}, {0, 0}};
  request.buttons = three;
  request.text_hash = 0x99;
  // Static so that the measuring callback can return the height of the current case.
  static float height = 0.0f;
  DIALOG_PAINTER_SERVICES services{};
  services.measure_text = [](const DIALOG_REQUEST*, uint32_t) { return height; };
  VelkoMenu_SetDialogPainterServices(&services);
  PERSPECTIVE_PAINTER painter;
  // The box is 37 high without text and otherwise 37 + 332.72 * height / 306. A height of 153
  // gives 37 + 166.36 = 203.36. A height of 30 is counted as 60, so short texts still get a
  // readable box. Above 306 the large layout takes over, with the box at 369.72.
  struct CASE {
    float text_height;
    uint32_t layout;
    float box_height;
  } const cases[] = {
      {0.0f, DIALOG_LAYOUT_DEFAULT, 37.0f},      {30.0f, DIALOG_LAYOUT_DEFAULT, 37.0f + 332.72f * 60.0f / 306.0f},
      {153.0f, DIALOG_LAYOUT_DEFAULT, 203.36f}, {306.0f, DIALOG_LAYOUT_DEFAULT, 369.72f},
      {306.5f, DIALOG_LAYOUT_LARGE, 369.72f},
  };
  for (const CASE& c : cases) {
    height = c.text_height;
    // Opening measures the text again, so one painter can serve all the cases.
    painter.Open(&request, nullptr);
    EXPECT_EQ(painter.layout_hash, c.layout) << c.text_height;
    EXPECT_NEAR(painter.box_height, c.box_height, 0.01f) << c.text_height;
    EXPECT_FLOAT_EQ(painter.bar_height, 92.0f);
  }
  MESSAGEBOX_PAINTER box;
  box.Open(&request, nullptr);
  // The same three buttons give this painter no bar, where the one above has 92.
  EXPECT_FLOAT_EQ(box.bar_height, 0.0f);
  VelkoMenu_SetDialogPainterServices(nullptr);

  // Past either end the selection stays.
  request.selected = 0;
  painter.PreviousButton(&request);
  EXPECT_EQ(request.selected, 0);
  request.selected = 2;
  painter.NextButton(&request);
  EXPECT_EQ(request.selected, 2);
}

TEST(DialogPainters, NoticeAndIconTimelines) {
  AUTOSAVEBUG_PAINTER autosave;
  // Holds a frame number once for each change. At 60 steps a second each number lasts four steps,
  // so one second gives 0 to 14.
  std::vector<int32_t> frames;
  for (int32_t i = 0; i < 60; ++i) {
    const int32_t f = autosave.Advance(1.0f / 60.0f);
    if (frames.empty() || frames.back() != f) frames.push_back(f);
  }
  ASSERT_EQ(frames.size(), 15u) << "15 frames a second";
  EXPECT_EQ(frames.front(), 0);
  EXPECT_EQ(frames.back(), 14);
  EXPECT_EQ(autosave.Advance(1.0f / 60.0f), 0) << "and round again";

  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  ONLINEBUG_PAINTER online;
  online.Open(&request, nullptr);
  online.Update(&request, 1.0f / 60.0f);
  EXPECT_EQ(request.state, DIALOG_STATE_OPEN) << "idle from the first update";
  // With the first update this makes just over 7 s, where no percentage is shown yet. The 60
  // updates after it pass 8 s, where it is.
  for (int32_t i = 0; i < 60 * 7; ++i) online.Update(&request, 1.0f / 60.0f);
  EXPECT_EQ(online.ShownPercentage(0.5f), -1);
  for (int32_t i = 0; i < 60; ++i) online.Update(&request, 1.0f / 60.0f);
  EXPECT_EQ(online.ShownPercentage(0.5f), 50);
  EXPECT_GE(online.scene_frame, 100.0f);
  EXPECT_LT(online.scene_frame, 165.0f);
  // This painter needs a single update to finish its closing.
  request.state = DIALOG_STATE_CLOSING;
  online.Update(&request, 1.0f / 60.0f);
  EXPECT_EQ(request.state, DIALOG_STATE_CLOSED);

  FRANCHISE_PAINTER franchise;
  VelkoMenu_InitDialogRequest(&request);
  franchise.Open(&request, nullptr);
  franchise.Update(&request, 0.1f);
  EXPECT_EQ(request.state, DIALOG_STATE_CLOSED) << "without its layout it closes at once";
  franchise.Open(&request, nullptr);
  // Step moves the timeline without looking for the layout, which Update needs. Opening takes 100
  // steps of 0.01 s, which is 1 s.
  int32_t steps = 0;
  while (request.state == DIALOG_STATE_OPENING) franchise.Step(&request, 0.01f), ++steps;
  EXPECT_NEAR(steps, 100, 1);
  steps = 0;
  while (request.state == DIALOG_STATE_OPEN && steps < 10000) franchise.Step(&request, 0.01f), ++steps;
  EXPECT_NEAR(steps, 600, 2) << "a notice shows 6 s";
}

// The notice's four text parts: nothing without an overlay dialog; the
// franchise painter's timeline fades kinds 1-3 in while opening and out
// while closing, the headline keeps its colour, and each kind shows its text.
TEST_F(Dialogs, FranchiseNoticeTextsFollowTheNoticeFade) {
  // Recognisable values, so a call that should leave the part alone can be checked on both fields.
  MENU_NOTICE_TEXT part{0x80123456u, 0x99u};
  EXPECT_EQ(VelkoMenu_FranchiseNoticeText(1, &part), 0);
  EXPECT_EQ(part.colour, 0x80123456u);
  EXPECT_EQ(part.text_id, 0x99u) << "untouched without an overlay dialog";

  DIALOG_REQUEST overlay;
  VelkoMenu_InitDialogRequest(&overlay);
  const TEXT_VALUE empty;
  VelkoMenu_OpenOverlayDialog(&overlay, DIALOG_PAINTER_FRANCHISE, &empty, 0, nullptr, 0.0f, 0, -1, 0, nullptr, 0,
                              nullptr);
  ASSERT_EQ(VelkoMenu_GetOverlayDialog(), &overlay);
  // The cast gives access to the phase, which the cases set by hand.
  auto* painter = dynamic_cast<FRANCHISE_PAINTER*>(overlay.painter);
  ASSERT_NE(painter, nullptr);
  struct CASE {
    // The alpha byte is 0x80 times the fade, and the lower 24 bits stay. While opening the fade is
    // the phase, so 0.5 gives 64, or 0x40. While closing it is 1 minus the phase, so 0.25 gives
    // 96, or 0x60. An open notice ignores the phase. Kind 0 keeps its colour throughout, and kind
    // 3 has no text.
    int32_t state;
    float phase;  // seconds
    int32_t kind;
    uint32_t colour, text;
  } const cases[] = {
      {DIALOG_STATE_OPENING, 0.0f, 1, 0x00123456u, FRANCHISE_NOTICE_TEXT_A},
      {DIALOG_STATE_OPENING, 0.5f, 1, 0x40123456u, FRANCHISE_NOTICE_TEXT_A},  // trunc(0.5 x 128)
      {DIALOG_STATE_OPENING, 0.5f, 2, 0x40123456u, FRANCHISE_NOTICE_TEXT_B},
      {DIALOG_STATE_OPENING, 0.5f, 3, 0x40123456u, 0},
      {DIALOG_STATE_OPENING, 0.5f, 0, 0x80123456u, FRANCHISE_NOTICE_HEADLINE_TEXT},
      {DIALOG_STATE_OPENING, 3.0f, 1, 0x80123456u, FRANCHISE_NOTICE_TEXT_A},  // clamped to 1
      {DIALOG_STATE_OPEN, 0.5f, 1, 0x80123456u, FRANCHISE_NOTICE_TEXT_A},
      {DIALOG_STATE_CLOSING, 0.25f, 2, 0x60123456u, FRANCHISE_NOTICE_TEXT_B},  // 128 - 32
      {DIALOG_STATE_CLOSING, 1.0f, 1, 0x00123456u, FRANCHISE_NOTICE_TEXT_A},
      {DIALOG_STATE_CLOSING, -1.0f, 1, 0x80123456u, FRANCHISE_NOTICE_TEXT_A},  // clamped to 0
  };
  for (const CASE& c : cases) {
    // State and phase are set directly and no update runs between the cases, so nothing moves the
    // timeline on.
    overlay.state = c.state;
    painter->phase = c.phase;
    // A new part for each case, since the call scales the alpha it finds there.
    MENU_NOTICE_TEXT p{0x80123456u, 0x99u};
    EXPECT_EQ(VelkoMenu_FranchiseNoticeText(c.kind, &p), 1);
    EXPECT_EQ(p.colour, c.colour) << "state " << c.state << " phase " << c.phase << " kind " << c.kind;
    EXPECT_EQ(p.text_id, c.text) << "kind " << c.kind;
  }
  MENU_NOTICE_TEXT outside{0x80123456u, 0x99u};
  // Kinds end at 3; the next one is refused and the part is left as it was.
  EXPECT_EQ(VelkoMenu_FranchiseNoticeText(4, &outside), 0);
  EXPECT_EQ(outside.text_id, 0x99u);
  // A painter without a fade keeps the alpha.
  overlay.painter = VelkoMenu_GetDialogPainter(DIALOG_PAINTER_HIDDEN);
  overlay.state = DIALOG_STATE_OPENING;
  MENU_NOTICE_TEXT kept{0x80123456u, 0};
  EXPECT_EQ(VelkoMenu_FranchiseNoticeText(1, &kept), 1);
  EXPECT_EQ(kept.colour, 0x80123456u);
  // The painter that opened the overlay is put back before the close, so that the close works on
  // the painter it was opened with.
  overlay.painter = painter;
  VelkoMenu_CloseOverlayDialog(&overlay);
  EXPECT_EQ(VelkoMenu_GetOverlayDialog(), nullptr);
}

// The save manager's autosave kinds: the texts each shows and the dialog
// mode they leave on top of the stack.
TEST_F(Dialogs, AutosaveKindsChooseTheirTextsAndTheTopMode) {
  // Shows up as the second text of kind 0.
  VelkoMenu_SetAutosaveCustomText(0x777u);
  // The cases run in order on shared state, so they also check the change from one kind to
  // another: 2, 1, 0 and back to 2. The same three texts are passed each time, but kind 2 alone
  // shows them.
  struct CASE {
    int32_t kind;
    std::vector<uint32_t> texts;
    int32_t mode;
  } const cases[] = {
      {2, {0x11u, 0x22u, 0x33u}, 1},
      {1, {0xAEB68744u, 0x72DDE7D2u, 0}, 1},
      {0, {0x42BFAC1Fu, 0x777u, 0}, 0},
      {2, {0x11u, 0x22u, 0x33u}, 1},
  };
  for (const CASE& c : cases) {
    VelkoMenu_SetAutosaveTexts(c.kind, 0x11u, 0x22u, 0x33u);
    EXPECT_EQ((std::vector<uint32_t>{VelkoMenu_GetAutosaveText(0), VelkoMenu_GetAutosaveText(1),
                                     VelkoMenu_GetAutosaveText(2)}),
              c.texts)
        << c.kind;
    EXPECT_EQ(VelkoMenu_GetDialogMode(), c.mode);
  }
  VelkoMenu_SetAutosaveTexts(1, 0, 0, 0);
  EXPECT_EQ(VelkoMenu_GetAutosaveText(0), 0xAEB68744u) << "a kind's own texts do not need the passed ones";
  // Kind 0 puts mode 0 back on top, and the custom text is cleared after it, because both outlive
  // the test.
  VelkoMenu_SetAutosaveTexts(0, 0, 0, 0);
  VelkoMenu_SetAutosaveCustomText(0);
}

}  // namespace dialog_core_test
