// The screens' generic page handler: scene commands keep one stack
// operation on the menu named by their argument until the process's update
// is through, the legend switches act at once, unknown events and menus
// change nothing; a chosen cascade item hands its page id on through the
// process services.
#include <gtest/gtest.h>

#include "frontend/pages/page_handler.h"
#include "engine/hash/name_hash.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/scene/ui_database.h"

namespace page_handler_test {

const MENU_DEFINITION kRoot = {.name_hash = 0x9A6E0001u};
const MENU_DEFINITION kOther = {.name_hash = 0x9A6E0002u};
const MENU_DEFINITION kThird = {.name_hash = 0x9A6E0003u};
const MENU_DEFINITION* const kNames[] = {&kRoot, &kOther, &kThird};

// Scene commands reach the handler as the hash of their name, so the tests build the event the
// same way.
uint32_t Command(const char16_t* name) { return Util_HashWideString(name, 0x800000); }

int32_t called = 0;
void Chosen(MENU_PROCESS*, MENU_CASCADE_SLOT*) { ++called; }
// The target carries both a function to call and the number 77, which has to arrive as the page id
// when the item is chosen.
MENU_CASCADE_ITEM items[1] = {{.target = {.kind = MENU_TARGET_CALL, .remembered = 77, .call = &Chosen}, .label = 1}};
const MENU_DEFINITION kCascade = {.name_hash = 0x9A6E0004u,
                                  .hook = &VelkoMenu_CascadeScreenHook,
                                  .cascade_level = 1,
                                  .kind = 0,
                                  .cascade_items = items,
                                  .cascade_item_count = 1};

// Gives each test a menu process standing on kRoot, with the page handler's functions plugged in
// as process services. The services struct is a member whose address is handed over, so TearDown
// takes it out again before the fixture goes away.
class PageHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    id = VelkoMenu_CreateProcess(0x1F1A625A, &kRoot);
    process = VelkoMenu_FindProcess(id);
    ASSERT_NE(process, nullptr);
    // Commands find their menu by hash in this table. kCascade is not in it and is reached by
    // pointer only.
    VelkoMenu_SetMenuNameTable(kNames, 3);
    services.set_page_id = &FranchiseMenu_SetPageId;
    services.run_scene_command = &FranchiseMenu_RunSceneCommand;
    VelkoMenu_SetProcessServices(&services);
    // The pending command and the page id outlive a process. Running the command once uses up
    // anything an earlier test left, and it comes before the tests raise their own.
    FranchiseMenu_RunSceneCommand(process);  // nothing kept from before
    FranchiseMenu_SetPageId(0);
  }
  void TearDown() override {
    VelkoMenu_SetProcessServices(nullptr);
    VelkoMenu_SetMenuNameTable(nullptr, 0);
    VelkoMenu_DestroyProcess(id);
  }
  // Returns the handler's answer: 1 for an event it knows, 0 for another. The argument lives on
  // this stack frame and is gone when a kept command runs, so the handler has to read the menu's
  // hash during the call.
  int Raise(uint32_t event, uint32_t menu) {
    const UI_VALUE argument = UI_VALUE::Hash(menu);
    return FranchiseMenu_GetPageHandler()->HandleEvent(event, reinterpret_cast<uintptr_t>(&argument), 0, 0);
  }
  int32_t id = -1;
  MENU_PROCESS* process = nullptr;
  MENU_PROCESS_SERVICES services{};
};

TEST_F(PageHandler, EachStackCommandWaitsForTheUpdateAndActsOnTheNamedMenu) {
  struct CASE {
    const char16_t* command;
    uint32_t numeric;  // a command known by its hash only
    const MENU_DEFINITION* first;  // pushed before the command
    const MENU_DEFINITION* top;    // after the update
    int32_t depth;
    int32_t overlay;
  };
  // Pushing from kRoot gives depth 1, and the overlay form differs only in the overlay mark. Clear
  // and switch starts with kThird at depth 1 and ends with kOther at depth 0. Pop is also given
  // kOther but goes back to kRoot, so it pays no heed to the argument. The command known by its
  // hash must end like clear and switch.
  const CASE cases[] = {
      {u"VelkoMenu_PushToMnu", 0, nullptr, &kOther, 1, 0},
      {u"VelkoMenu_PushMnuAsOverlay", 0, nullptr, &kOther, 1, 1},
      {u"VelkoMenu_ClearStackSwitchToMnu", 0, &kThird, &kOther, 0, 0},
      {u"VelkoMenu_Pop", 0, &kThird, &kRoot, 0, 0},
      {nullptr, 0x2729FB34u, &kThird, &kOther, 0, 0},
  };
  for (const CASE& c : cases) {
    const char* name = c.command ? "named" : "numeric";
    // Each case leaves another stack behind, so the next one starts again from kRoot alone.
    VelkoMenu_ResetStack(process, &kRoot);
    if (c.first) VelkoMenu_PushMenu(process, c.first);
    const MENU_DEFINITION* before = VelkoMenu_GetCurrentMenu(process);
    EXPECT_EQ(Raise(c.command ? Command(c.command) : c.numeric, kOther.name_hash), 1) << name;
    EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), before) << "kept, not run at once";
    // The update runs the kept command through the run_scene_command service set in SetUp.
    VelkoMenu_UpdateProcess(id, 0.016f);
    EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), c.top) << name;
    EXPECT_EQ(process->menu.depth, c.depth) << name;
    EXPECT_EQ(VelkoMenu_IsOverlay(process), c.overlay) << name;
    EXPECT_EQ(FranchiseMenu_GetPendingSceneCommand(nullptr), FRANCHISE_SCENE_NONE) << "run once";
  }
}

TEST_F(PageHandler, UnknownMenusAndEventsChangeNothingAndTheSlideSwitchActsAtOnce) {
  // The 1 says only that the command is known. That the menu is not shows after the update, when
  // kRoot is still current.
  EXPECT_EQ(Raise(Command(u"VelkoMenu_PushToMnu"), 0x12345678u), 1);
  VelkoMenu_UpdateProcess(id, 0.016f);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kRoot) << "a menu the table lacks";
  EXPECT_EQ(Raise(Command(u"SomethingElse"), kOther.name_hash), 0);
  EXPECT_EQ(FranchiseMenu_GetPendingSceneCommand(nullptr), FRANCHISE_SCENE_NONE);

  EXPECT_EQ(Raise(Command(u"VelkoMenu_DisableSlideonNav"), 0), 1);
  EXPECT_EQ(FranchiseMenu_IsSlideDisabled(), 1);
  EXPECT_EQ(FranchiseMenu_GetPendingSceneCommand(nullptr), FRANCHISE_SCENE_NONE) << "no stack operation";
  // The opposite switch, known by its hash only; it also acts without an update.
  EXPECT_EQ(Raise(0x497485A6u, 0), 1);
  EXPECT_EQ(FranchiseMenu_IsSlideDisabled(), 0);
}

TEST_F(PageHandler, AChosenCascadeItemHandsItsPageIdOn) {
  called = 0;
  // The cascade becomes current as soon as the transition begins, so its items can be refreshed
  // and the chosen one activated before the transition is finished.
  VelkoMenu_BeginTransition(process, &kCascade, nullptr);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kCascade);
  VelkoMenu_RefreshCascadeItems(process);
  VelkoMenu_ActivateCascadeItem(process);
  EXPECT_EQ(called, 1);
  // SetUp put the page id at 0, so 77 can only have come from the item, by way of the set_page_id
  // service.
  EXPECT_EQ(FranchiseMenu_GetPageId(), 77);
  VelkoMenu_FinishTransition(process);
}

}  // namespace page_handler_test
