/*
 * Checks that module initialisation reports its steps to the trace in the order of the step list,
 * and that a second run keeps the process made by the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main/main_run.h"
#include "shell/main/module_init.h"

namespace module_init_test {

namespace module_init_test_local {
std::vector<std::string> calls;
void Record(const char* call) { calls.push_back(call); }
}  // namespace module_init_test_local

TEST(ModuleInit, RunsItsStepsInOrderAndKeepsTheMainProcess) {
  Main_InitModule();
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  Main_SetModuleInitTrace(&module_init_test_local::Record);
  Main_InitModule();
  Main_SetModuleInitTrace(nullptr);
  std::vector<std::string> expected;
  MAIN_STEP_LIST<MAIN_MODULE_INIT> steps = Main_GetModuleInitSteps();
  // The process exists since the first, untraced run, so the second run's trace must leave out the
  // step that creates it.
  for (int32_t i = 0; i < steps.count; ++i)
    if (std::string(steps.steps[i].name) != "VelkoMenu_CreateProcess") expected.push_back(steps.steps[i].name);
  EXPECT_EQ(module_init_test_local::calls, expected);
  EXPECT_EQ(Main_GetMainProcess(), process) << "made once";
}

}  // namespace module_init_test
