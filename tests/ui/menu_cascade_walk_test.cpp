// Cascades walked at length on a real process with their hook: random
// moves, chosen items and backs against a model of the level queue (never
// out of step with the menu stack), left on a single column level, the
// restart of a full queue, and the navigation bar's icon window and
// backdrop step-back over the same levels.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "ui/layout/navigation.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/menu/screen/menu_nav_bar.h"
#include "ui/menu/screen/menu_pointer.h"

namespace menu_cascade_walk_test {

const MENU_SOUND_SERVICES kSilent = {[](uint32_t) {}};
void Hide(MENU_PROCESS*, MENU_CASCADE_SLOT* slot) { slot->flags |= MENU_SLOT_HIDDEN; }

extern const MENU_DEFINITION kA, kB, kC;
constexpr MENU_CASCADE_TARGET Open(const MENU_DEFINITION* menu) { return {.kind = MENU_TARGET_OPEN_LEVEL, .menu = menu}; }
// Three levels that open one another (C back to A, so the queue can grow),
// with hidden items among them.
MENU_CASCADE_ITEM a_items[5] = {{.target = Open(&kB)},
                                {.target = {}},
                                {.target = {}, .filter = &Hide},
                                {.target = Open(&kC)},
                                {.target = {}}};
MENU_CASCADE_ITEM b_items[3] = {{.target = {}, .filter = &Hide}, {.target = Open(&kC)}, {.target = {}}};
MENU_CASCADE_ITEM c_items[2] = {{.target = Open(&kA)}, {.target = {}}};
const MENU_DEFINITION kA = {.name_hash = 0x3A1C0001u,
                            .hook = &VelkoMenu_CascadeScreenHook,
                            .cascade_level = 1,
                            .kind = 0,
                            .cascade_items = a_items,
                            .cascade_item_count = 5};
const MENU_DEFINITION kB = {.name_hash = 0x3A1C0002u,
                            .hook = &VelkoMenu_CascadeScreenHook,
                            .cascade_level = 2,
                            .kind = 0,
                            .cascade_items = b_items,
                            .cascade_item_count = 3};
const MENU_DEFINITION kC = {.name_hash = 0x3A1C0003u,
                            .hook = &VelkoMenu_CascadeScreenHook,
                            .cascade_level = 3,
                            .kind = 0,
                            .cascade_items = c_items,
                            .cascade_item_count = 2};
const MENU_DEFINITION kRoot = {.name_hash = 0x3A1C0000u, .hook = &VelkoMenu_StandardScreenHook};

// A column of 14 shown items (and a grid of the same), for the icon window.
MENU_CASCADE_ITEM long_items[14] = {};
const MENU_DEFINITION kLong = {.name_hash = 0x3A1C0004u,
                               .hook = &VelkoMenu_CascadeScreenHook,
                               .cascade_level = 1,
                               .kind = 0,
                               .cascade_items = long_items,
                               .cascade_item_count = 14};
MENU_CASCADE_ITEM grid_items[14] = {};
const MENU_DEFINITION kGrid = {.name_hash = 0x3A1C0005u,
                               .hook = &VelkoMenu_CascadeScreenHook,
                               .cascade_level = 1,
                               .kind = 1,
                               .cascade_items = grid_items,
                               .cascade_item_count = 14};

class CascadeWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_sounds = VelkoMenu_GetSoundServices();
    VelkoMenu_SetSoundServices(&kSilent);
    VelkoMenu_SetNavigationListener(nullptr);
    VelkoMenu_ResetNavBar();
    id = VelkoMenu_CreateProcess(0x3A1C00FFu, &kRoot);
    ASSERT_GT(id, 0);
    process = VelkoMenu_FindProcess(id);
  }
  void TearDown() override {
    VelkoMenu_SetNavigationListener(nullptr);
    *VelkoMenu_GetNavState() = {};
    VelkoMenu_DestroyProcess(id);
    VelkoMenu_SetSoundServices(kept_sounds);
  }
  int32_t Row() { return VelkoMenu_GetCascadeRow(process); }
  const MENU_SOUND_SERVICES* kept_sounds = nullptr;
  int32_t id = -1;
  MENU_PROCESS* process = nullptr;
};

// The model: each open level's menu and row.
struct LEVEL {
  const MENU_DEFINITION* menu;
  int32_t row;
};
const MENU_CASCADE_ITEM* ItemsOf(const MENU_DEFINITION* m) { return static_cast<MENU_CASCADE_ITEM*>(m->cascade_items); }
bool Shown(const MENU_DEFINITION* m, int32_t row) { return !ItemsOf(m)[row].filter; }
int32_t FirstShown(const MENU_DEFINITION* m) {
  for (int32_t r = 0; r < m->cascade_item_count; ++r)
    if (Shown(m, r)) return r;
  return 0;
}
// The next shown row in a direction, wrapping.
int32_t Step(const MENU_DEFINITION* m, int32_t row, int32_t by) {
  const int32_t n = m->cascade_item_count;
  do row = (row + by + n) % n;
  while (!Shown(m, row));
  return row;
}

TEST_F(CascadeWalk, RandomMovesChoicesAndBacksKeepTheQueueTheStackAndTheModelInStep) {
  std::mt19937 random(186);
  std::vector<LEVEL> model;
  bool pending = false;
  int32_t restarts = 0, deepest = 0;
  for (int32_t step = 0; step < 1000; ++step) {
    const int32_t op = static_cast<int32_t>(random() % 8);
    if (!pending) {
      // Begin again from the root once the last one finished.
      VelkoMenu_BeginTransition(process, &kA, nullptr);
      model = {{&kA, FirstShown(&kA)}};
      pending = true;
    } else if (op <= 1) {
      VelkoMenu_DispatchEvent(process, op == 0 ? MENU_EVENT_UP : MENU_EVENT_DOWN);
      model.back().row = Step(model.back().menu, model.back().row, op == 0 ? -1 : 1);
    } else if (op <= 3) {
      // Confirm, or right on an item that opens a level.
      const MENU_CASCADE_TARGET& target = ItemsOf(model.back().menu)[model.back().row].target;
      VelkoMenu_DispatchEvent(process, op == 2 ? MENU_EVENT_CONFIRM : MENU_EVENT_RIGHT);
      if (target.kind == MENU_TARGET_OPEN_LEVEL) {
        if (model.size() == MENU_CASCADE_LEVELS) {
          model = {{&kA, FirstShown(&kA)}};
          ++restarts;
        } else {
          model.push_back({target.menu, FirstShown(target.menu)});
        }
      }
    } else if (op <= 5) {
      // Back or left: the stop level stays (its close waits for a template).
      VelkoMenu_DispatchEvent(process, op == 4 ? MENU_EVENT_BACK : MENU_EVENT_LEFT);
      if (model.size() > 1) model.pop_back();
    } else if (op == 6) {
      VelkoMenu_DispatchEvent(process, MENU_EVENT_UPDATE);
    } else if (random() % 4 == 0) {
      VelkoMenu_FinishTransition(process);
      model.clear();
      pending = false;
    }
    deepest = std::max(deepest, static_cast<int32_t>(model.size()));
    SCOPED_TRACE(testing::Message() << "step " << step << " op " << op);
    ASSERT_EQ(VelkoMenu_GetPendingTransition(process), pending ? 1 : 0);
    ASSERT_EQ(VelkoMenu_GetCascadeDepth(process), static_cast<int32_t>(model.size()));
    ASSERT_EQ(process->menu.depth, model.empty() ? 0 : 1) << "one level on the stack over the root";
    ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), model.empty() ? &kRoot : model.back().menu);
    if (!model.empty()) {
      ASSERT_EQ(Row(), model.back().row);
      ASSERT_EQ(VelkoMenu_GetCascadeMenu(process, static_cast<int32_t>(model.size()) - 1), model.back().menu);
    }
  }
  EXPECT_GT(deepest, 4) << "the walk went deep";
}

TEST_F(CascadeWalk, LeftOnASingleColumnLevelDoesNothingAndAFullQueueRestartsFromItsFirstLevel) {
  VelkoMenu_BeginTransition(process, &kA, nullptr);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_LEFT);
  EXPECT_EQ(VelkoMenu_GetCascadeDepth(process), 1);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kA);

  // 255 levels: A, B, C, A, ... each through its first opening item.
  while (VelkoMenu_GetCascadeDepth(process) < MENU_CASCADE_LEVELS) {
    const MENU_DEFINITION* top = VelkoMenu_GetCurrentMenu(process);
    VelkoMenu_SetCascadeRow(process, top == &kA ? 0 : top == &kB ? 1 : 0);
    VelkoMenu_DispatchEvent(process, MENU_EVENT_CONFIRM);
  }
  process->navigation.transition_finish = 0;
  VelkoMenu_SetCascadeRow(process, VelkoMenu_GetCurrentMenu(process) == &kB ? 1 : 0);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_CONFIRM);
  EXPECT_EQ(VelkoMenu_GetCascadeDepth(process), 1) << "the 256th level restarts the cascade";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kA);
  EXPECT_EQ(VelkoMenu_GetPendingTransition(process), 1) << "a transition again";
  EXPECT_EQ(process->navigation.transition_finish, 0) << "its finish word kept";
  EXPECT_EQ(process->menu.depth, 1);
}

TEST_F(CascadeWalk, TheIconWindowMovesByOneOnAColumnAndByThreeOnAGrid) {
  struct CASE {
    const MENU_DEFINITION* menu;
    int32_t visible, offset;
  };
  // A column follows by single steps; a grid by whole rows of three.
  const CASE cases[] = {{&kLong, 12, 3}, {&kLong, 2, 2},  {&kLong, 13, 4}, {&kLong, 0, 0},
                        {&kGrid, 12, 3}, {&kGrid, 13, 6}, {&kGrid, 5, 3},  {&kGrid, 1, 0}};
  const MENU_DEFINITION* menu = nullptr;
  for (const CASE& c : cases) {
    if (c.menu != menu) {
      VelkoMenu_FinishTransition(process);
      VelkoMenu_BeginTransition(process, c.menu, nullptr);
      menu = c.menu;
      *VelkoMenu_NavIconOffset(0) = 0;
      VelkoMenu_GetNavState()->icon_count = 10;  // a backdrop template's
    }
    VelkoMenu_SetCascadeRow(process, c.visible);
    VelkoMenu_UpdateNavIconOffsets(process, 0);
    EXPECT_EQ(*VelkoMenu_NavIconOffset(0), c.offset) << (menu == &kGrid ? "grid " : "column ") << c.visible;
  }
  // A row that is no item leaves the window where it is.
  VelkoMenu_SetCascadeRow(process, 200);
  VelkoMenu_UpdateNavIconOffsets(process, 0);
  EXPECT_EQ(*VelkoMenu_NavIconOffset(0), 0);
}

TEST_F(CascadeWalk, ABackdropStepBackGoesOnOneLevelPerEndedAnimationUntilTheStopLevelCloses) {
  VelkoMenu_BeginTransition(process, &kA, nullptr);
  for (int32_t i = 0; i < 3; ++i) {
    VelkoMenu_SetCascadeRow(process, VelkoMenu_GetCurrentMenu(process) == &kB ? 1 : 0);
    VelkoMenu_DispatchEvent(process, MENU_EVENT_CONFIRM);
  }
  ASSERT_EQ(VelkoMenu_GetCascadeDepth(process), 4);
  // The backdrop listens; its layouts are not loaded, so every animation
  // counts as ended at once.
  static const MENU_NAVIGATION_LISTENER kBackdrop = {&VelkoMenu_BackdropUpdate, &VelkoMenu_BackdropNotify};
  VelkoMenu_SetNavigationListener(&kBackdrop);
  VelkoMenu_UpdateNavigation(process, 0);
  ASSERT_EQ(process->navigation.state, 3) << "the idle level rests";

  VelkoMenu_DispatchEvent(process, MENU_EVENT_BACK);
  EXPECT_EQ(VelkoMenu_GetCascadeDepth(process), 3);
  process->navigation.state = 2;  // the level's entry animation plays: the step back goes on when it ends
  std::vector<int32_t> depths;
  for (int32_t frame = 0; frame < 6 && VelkoMenu_GetPendingTransition(process); ++frame) {
    VelkoMenu_UpdateNavigation(process, 0);
    depths.push_back(VelkoMenu_GetCascadeDepth(process));
    if (process->navigation.state == 1) process->navigation.state = 2;
  }
  EXPECT_EQ(depths, (std::vector<int32_t>{2, 1, 1, 0})) << "one level a frame, then the close and the finish";
  EXPECT_EQ(VelkoMenu_GetPendingTransition(process), 0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kRoot);
}

}  // namespace menu_cascade_walk_test
