/*
 * Drives a step sequence over a process whose root is Root and checks which menu is on top after
 * each call. A step can push a menu, call a function or be skipped when its precondition answers
 * 0, and an all-null step ends the walk. Starting already performs the first step that applies,
 * and later runs carry on from there. Menus are told apart by address. The sequence and the input
 * services are set apart from the process, so the teardown resets both before it destroys the
 * process.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sequence.h"

namespace menu_sequence_test {

namespace {

constexpr MENU_DEFINITION Root = {0, 0, 0, 'R', 0, nullptr};
constexpr MENU_DEFINITION First = {0, 0, 0, '1', 0, nullptr};
constexpr MENU_DEFINITION Second = {0, 0, 0, '2', 0, nullptr};

// Slots passed to consume_all are recorded here. The callback is a lambda without captures, so
// that it converts to a plain function pointer, and its record therefore has to live at namespace
// scope.
std::vector<int32_t> consumed;
constexpr MENU_INPUT_SERVICES kInput = [] {
  MENU_INPUT_SERVICES s{};
  s.consume_all = [](int32_t slot) { consumed.push_back(slot); };
  return s;
}();

int32_t No(MENU_PROCESS*) { return 0; }
int32_t Wait(MENU_PROCESS*) { return 2; }
int32_t Finish(MENU_PROCESS*) { return 1; }

class MenuSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1F1A625A, &Root));
    ASSERT_NE(process, nullptr);
  }
  void TearDown() override {
    VelkoMenu_ResetSequence();
    VelkoMenu_SetInputServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  }
  MENU_PROCESS* process = nullptr;
};

}  // namespace

TEST_F(MenuSequenceTest, SkippedStepsWaitsAndTheEndPopsWhatTheSequencePushed) {
  static constexpr MENU_SEQUENCE_STEP kSteps[] = {
      {&Second, nullptr, &No},  // its precondition fails: the sequence starts with the next
      {&First, nullptr, nullptr},
      {nullptr, &Wait, nullptr},
      {&Second, nullptr, nullptr},
      {nullptr, nullptr, nullptr},
  };
  VelkoMenu_StartSequence(process, kSteps);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &First);
  EXPECT_EQ(process->menu.depth, 1);
  VelkoMenu_RunSequence(process);  // the function answers 2: waiting on the next step
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &First);
  VelkoMenu_RunSequence(process);  // the second menu replaces the first
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &Second);
  EXPECT_EQ(process->menu.depth, 1);
  EXPECT_TRUE(VelkoMenu_IsSequenceRunning());
  VelkoMenu_RunSequence(process);
  EXPECT_FALSE(VelkoMenu_IsSequenceRunning());
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &Root);
}

TEST_F(MenuSequenceTest, AFunctionAnsweringOneEndsAndAnEmptyArrayConsumesTheSelectingController) {
  // Finish answers 1 during the start call itself, so the following step never pushes First and
  // Root stays on top.
  static constexpr MENU_SEQUENCE_STEP kFinishing[] = {{nullptr, &Finish, nullptr}, {&First, nullptr, nullptr}, {}};
  VelkoMenu_StartSequence(process, kFinishing);
  EXPECT_FALSE(VelkoMenu_IsSequenceRunning());
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &Root);

  VelkoMenu_SetInputServices(&kInput);
  // kInput is installed only after the finishing sequence, so the single 4 in consumed can come
  // only from starting the empty array.
  VelkoMenu_SetEventController(process, 4);
  static constexpr MENU_SEQUENCE_STEP kEmpty[] = {{}};
  VelkoMenu_StartSequence(process, kEmpty);
  EXPECT_EQ(consumed, (std::vector<int32_t>{4}));
  EXPECT_FALSE(VelkoMenu_IsSequenceRunning());
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &Root);

  static constexpr MENU_SEQUENCE_STEP kOne[] = {{&First, nullptr, nullptr}, {}};
  VelkoMenu_StartSequence(process, kOne);
  VelkoMenu_CancelSequence(process);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &Root) << "cancel pops the sequence's menu";
}

}  // namespace menu_sequence_test
