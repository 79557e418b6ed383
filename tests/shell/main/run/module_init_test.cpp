#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/boot.h"
#include "engine/loading/loading_thread.h"
#include "engine/math/random.h"
#include "engine/memory/heap.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "frontend/create_player/shoe_editor_frame.h"
#include "render/display/display.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "shell/config/config.h"
#include "shell/display/display_setup.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/module_init.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_runtime.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_database.h"

namespace module_init_test {

std::vector<std::string> calls;
void Record(const char* call) { calls.push_back(call); }

// A boot-up sequence that ends after a number of updates and may or may
// not be skipped; it records the calls module initialisation makes.
struct FAKE_BOOTUP {
  int32_t updates = 0;
  int32_t finish_after = 1 << 30;
  int32_t skippable = 0;
  std::vector<std::string> calls;
};
FAKE_BOOTUP boot;

constexpr MENU_DEFINITION kBootMenu = {0, 0, 0, 0x9DCD7FC6, 0, nullptr};
const MAIN_BOOTUP_CALLS kFakeBootUp = {
    &kBootMenu,
    [](KZHEAPINTERFACE* heap, KZHEAPINTERFACE* second) {
      boot.calls.push_back(heap && heap == second ? "start with one heap" : "start without its heap");
    },
    [] { boot.calls.push_back("show"); },
    [](float) { ++boot.updates; },
    [] {},
    [] { return boot.skippable; },
    [] { return boot.updates >= boot.finish_after ? 1 : 0; },
    [](MENU_PROCESS* process) { boot.calls.push_back(process ? "leave the main process" : "leave nothing"); },
    [] { boot.calls.push_back("unload"); },
};

uint32_t pressed_bits = 0;
uint32_t PressedOnTheLastSlot(int32_t slot, int32_t) { return slot == MAIN_CONTROLLER_SLOTS - 1 ? pressed_bits : 0; }

int held_answers = 0;
int HoldTwice() { return held_answers++ < 2 ? 0 : 1; }

class ModuleInit : public ::testing::Test {
 protected:
  void SetUp() override {
    boot = FAKE_BOOTUP{};
    calls.clear();
    // The traces count the pump's passes: no load an earlier test left
    // behind may still keep the loading service busy.
    Loading_GetService().WaitForAll();
  }
  void TearDown() override {
    Main_SetBootUpCalls(nullptr);
    Main_SetLoadingFrameTrace(nullptr);
    Main_SetModuleInitTrace(nullptr);
    Main_SetLoadingFrameInput(nullptr);
    PlayerModel_StopClothThreads();  // module initialisation starts them
  }
};

// One pass in the pump's own words: the updates, the idle test, and what a
// wait for the boot sequence adds, then the loading frame.
const std::vector<std::string> kUpdates = {"measure the pass",
                                           "Util_UpdateEngine",
                                           "Main_UpdatePlatform",
                                           "Main_UpdateBootUp",
                                           "Gfx_UpdateFullScreenEffects",
                                           "Overlay_UpdatePresentationTimers",
                                           "Overlay_UpdateMovie",
                                           "Online_UpdateMenus",
                                           "LOADING_THREAD::IsIdle"};
const std::vector<std::string> kFrame = {"Gfx_BeginFrame",        "Gfx_ClearFrame",
                                         "Gfx_BeginFullScreenEffects", "Main_DrawBootUp",
                                         "Gfx_ApplyFullScreenEffects", "Overlay_DrawMovie(0)",
                                         "Gfx_EndFrame"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const std::vector<std::string>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace module_init_test

using module_init_test::ModuleInit;
namespace T = module_init_test;

TEST_F(ModuleInit, RunsItsThirtySevenStepsInOrderAndMakesTheMainProcessOnce) {
  Main_SetBootUpCalls(&T::kFakeBootUp);
  T::boot.finish_after = 1;
  Main_SetModuleInitTrace(&T::Record);
  const bool first = Main_GetMainProcess() == nullptr;
  Main_InitModule();
  MAIN_STEP_LIST<MAIN_MODULE_INIT> steps = Main_GetModuleInitSteps();
  ASSERT_EQ(steps.count, 37);
  std::vector<std::string> expected;
  for (int32_t i = 0; i < steps.count; ++i) expected.push_back(steps.steps[i].name);
  EXPECT_EQ(T::calls, expected);
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  if (first) {
    EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &T::kBootMenu) << "the boot-up menu is the root";
  }
  // The boot sequence starts on the second shared cache's one heap, is
  // shown, and at the end is left by the main process and unloaded.
  EXPECT_EQ(T::boot.calls,
            (std::vector<std::string>{"start with one heap", "show", "leave the main process", "unload"}));

  T::calls.clear();
  Main_InitModule();
  EXPECT_EQ(T::calls, expected);
  EXPECT_EQ(Main_GetMainProcess(), process) << "made once";
}

TEST_F(ModuleInit, APumpPassWithoutTheBootWaitEndsWhenLoadingIsIdle) {
  Main_SetLoadingFrameTrace(&T::Record);
  uint32_t passes = Main_GetLoadingFramePassCount();
  Main_PumpLoadingFrames(0);
  EXPECT_EQ(T::calls, T::kUpdates);
  EXPECT_EQ(Main_GetLoadingFramePassCount(), passes + 1);
}

TEST_F(ModuleInit, APumpPassWaitingForTheBootSequenceDrawsALoadingFrameUntilItHasEnded) {
  Main_SetBootUpCalls(&T::kFakeBootUp);
  T::boot.finish_after = 2;
  Main_SetLoadingFrameTrace(&T::Record);
  uint32_t frames = Gfx_GetFrameCount();
  Main_PumpLoadingFrames(1);
  std::vector<std::string> waiting = {"Main_SyncOnlinePeers", "Main_IsBootUpFinished"};
  EXPECT_EQ(T::calls, T::Join({T::kUpdates, waiting, T::kFrame, T::kUpdates, waiting}));
  EXPECT_EQ(Gfx_GetFrameCount(), frames + 1);
}

TEST_F(ModuleInit, AQuitRequestEndsThePumpAfterItsUpdatePass) {
  // The request thread stops on a quit, so no load would ever finish.
  Main_SetBootUpCalls(&T::kFakeBootUp);
  Main_SetLoadingFrameTrace(&T::Record);
  Util_GetBootModuleData()->quit_flag.store(1);
  Main_PumpLoadingFrames(1);
  Util_GetBootModuleData()->quit_flag.store(0);
  EXPECT_EQ(T::calls, (std::vector<std::string>{"measure the pass", "Util_UpdateEngine"}));
}

TEST_F(ModuleInit, AHeldFrameCallbackHoldsTheFrameBackUntilItAnswers) {
  Main_SetBootUpCalls(&T::kFakeBootUp);
  T::boot.finish_after = 2;
  T::held_answers = 0;
  Main_SetLoadingFrameCallback(&T::HoldTwice);
  Main_SetLoadingFrameTrace(&T::Record);
  Main_PumpLoadingFrames(1);
  std::vector<std::string> held = {"measure the pass", "Util_UpdateEngine", "frame callback"};
  std::vector<std::string> released = T::kUpdates;
  released.insert(released.begin() + 2, "frame callback");
  std::vector<std::string> waiting = {"Main_SyncOnlinePeers", "Main_IsBootUpFinished"};
  EXPECT_EQ(T::calls, T::Join({held, held, released, waiting, T::kFrame, T::kUpdates, waiting}))
      << "asked until it answers, then never again";
}

TEST_F(ModuleInit, OnlyTheSkipButtonsEndTheWaitAndOnlyWhileTheBootMayBeSkipped) {
  struct CASE {
    uint32_t bits;
    int32_t skippable;
    uint32_t passes;  // the boot sequence ends in the third
  };
  const CASE cases[] = {{0x1, 1, 1},  {0x4, 1, 1}, {0x8, 1, 1}, {0x10000000, 1, 1},
                        {0x2, 1, 3},  {0x0FFFFFF2, 1, 3},      {0x1000000D, 0, 3}};
  Main_SetBootUpCalls(&T::kFakeBootUp);
  Main_SetLoadingFrameInput(&T::PressedOnTheLastSlot);
  for (const CASE& c : cases) {
    T::boot = T::FAKE_BOOTUP{};
    T::boot.finish_after = 3;
    T::boot.skippable = c.skippable;
    T::pressed_bits = c.bits;
    uint32_t before = Main_GetLoadingFramePassCount();
    Main_PumpLoadingFrames(1);
    EXPECT_EQ(Main_GetLoadingFramePassCount() - before, c.passes) << std::hex << c.bits << " " << c.skippable;
  }
}

TEST_F(ModuleInit, GameModulesHandTheClothProcessorsOverFromTheThirdDownAndSetTheGuards) {
  MAIN_CONFIG_VALUES& config = Main_GetConfigValues();
  const int32_t values[4] = {5, 3, 7, 7};  // CLOTH_LOGICAL_THREAD_0 .. _3
  for (int32_t i = 0; i < 4; ++i) {
    config.values[MAIN_CONFIG_CLOTH_LOGICAL_THREAD_0 + i] = values[i];
    config.value_set[MAIN_CONFIG_CLOTH_LOGICAL_THREAD_0 + i] = 1;
  }
  Main_InitGameModules();
  CLOTH_SCHEDULER* cloth = PlayerModel_GetClothScheduler();
  EXPECT_EQ(cloth->worker_count, 3) << "one worker per distinct processor";
  const uint32_t expected[3] = {7, 3, 5};
  for (int32_t i = 0; i < cloth->worker_count && i < 3; ++i) EXPECT_EQ(cloth->workers[i].start_value, expected[i]) << i;
  EXPECT_EQ(VelkoMenu_GetMenuGuard(0), &Main_MenuGuardFirst);
  EXPECT_EQ(VelkoMenu_GetMenuGuard(1), &Main_MenuGuardSecond);
  EXPECT_EQ(PlayerCreate_GetMenuGuard(), &Main_MenuGuardFirst);
}

TEST_F(ModuleInit, TheSecondHandlerGroupIsFoundLastFirst) {
  Main_RegisterResourceHandlers();
  const KZRESOURCEHANDLER* head = &Util_GetResourceRegistry().handlers;
  // Each links at the front: the last registered is found first.
  const uint32_t newest[] = {UPDATEINFO_RESOURCE_TYPE, TESK_ID_RESOURCE_TYPE};
  const KZRESOURCEHANDLER* at = head->next;
  for (uint32_t type : newest) {
    ASSERT_NE(at, head);
    EXPECT_EQ(at->type_hash, type);
    at = at->next;
  }
  EXPECT_NE(Util_FindHandlerInList(head, 0x6622AD0A), nullptr) << "the collision handler is in the list";
}

TEST_F(ModuleInit, TheUiRuntimeGetsItsHeapAndACanvasByTheDisplaysShape) {
  GFX_DISPLAY_MODE mode = *Gfx_GetDisplaySettings();
  for (int32_t wide : {0, 1}) {
    GFX_DISPLAY_MODE shaped = mode;
    shaped.width = wide ? 1280 : 1024;
    shaped.height = wide ? 720 : 768;
    shaped.wide = wide;
    ASSERT_TRUE(Gfx_ApplyDisplaySettings(&shaped));
    Main_InitUiRuntime();
    const UI_SYSTEM* ui = VelkoMenu_GetUiSystem();
    EXPECT_EQ(ui->half_width, wide ? 640.0f : 480.0f);
    EXPECT_EQ(ui->half_height, 360.0f);
  }
  Gfx_ApplyDisplaySettings(&mode);
  KZHEAPINTERFACE* heap = VelkoMenu_GetUiHeap();
  ASSERT_NE(heap, nullptr);
  void* block = heap->Alloc(0x30000, 16, 4, 1, 1);
  EXPECT_NE(block, nullptr) << "a 256 KB heap";
  heap->Free(block, 1, 1);
  // The root database is the global one, holding the six built-in
  // databases; the editor link's flag is on.
  EXPECT_EQ(VelkoMenu_GetRootDatabase(), VelkoMenu_GetGlobalDatabase());
  EXPECT_GE(VelkoMenu_GetGlobalDatabase()->Count(), 6);
  EXPECT_NE(UI_SYSTEM::GetFlags(nullptr) & UI_FLAG_EDITOR_LINK, 0u);
  // The front end's game databases are among them: with no presentation the
  // presented game is the historic matchup, never a playoff game.
  int32_t found = 0;
  UI_VALUE v = UI_VALUE::Empty();
  VelkoMenu_GetGlobalDatabase()->GetByName(&v, u"GAMEINFO:PROMO:NOT_PLAYOFF", &found);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(v.tag, UI_TAG_INT);
  EXPECT_EQ(v.payload, 1u);
}

namespace module_init_test {

// The seeding step gives the game's generator, which gameplay draws from,
// a state of its own: unseeded it holds only zeros and every draw is 0.
TEST(ModuleInitSeed, TheSeedingStepSeedsTheGamesGenerator) {
  const MAIN_STEP_LIST<MAIN_MODULE_INIT> list = Main_GetModuleInitSteps();
  const MAIN_STEP<MAIN_MODULE_INIT>* seeding = nullptr;
  for (int32_t i = 0; i < list.count; ++i)
    if (std::string(list.steps[i].name) == "seed the random generator") seeding = &list.steps[i];
  ASSERT_NE(seeding, nullptr);
  // Both generators as they were afterwards: later tests draw from them.
  RANDOM_GENERATOR& game = Util_GetGameRandomGenerator();
  const RANDOM_GENERATOR kept = game, kept_engine = Util_GetRandomGenerator();
  game = RANDOM_GENERATOR{};
  MAIN_MODULE_INIT init{};
  seeding->run(init);
  uint64_t any = 0;
  for (int32_t i = 0; i < 8; ++i) any |= game.Next();
  game = kept;
  Util_GetRandomGenerator() = kept_engine;
  EXPECT_NE(any, 0u);
}

}  // namespace module_init_test
