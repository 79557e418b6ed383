// Pointer screens and the pointer over a cascade's icons on a real process
// with their hooks: an item whose level has only hidden items is greyed and
// cannot be confirmed, a confirm pushes its target, hovering another icon
// moves the row with the move sound and hovering the current icon does
// nothing; the item queries the navigation bar shares.
#include <gtest/gtest.h>

#include <vector>

#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/menu/screen/menu_nav_bar.h"
#include "ui/menu/screen/menu_pointer.h"

namespace menu_pointer_test {

std::vector<uint32_t> sounds;
const MENU_SOUND_SERVICES kSounds = {[](uint32_t hash) { sounds.push_back(hash); }};
constexpr uint32_t kMove = 0xCB9F3ED4u;
std::vector<int32_t> codes;
const MENU_NAVIGATION_LISTENER kListener = {nullptr, [](MENU_PROCESS*, int32_t code) { codes.push_back(code); }};

void Hide(MENU_PROCESS*, MENU_CASCADE_SLOT* slot) { slot->flags |= MENU_SLOT_HIDDEN; }

const MENU_DEFINITION kShown = {.name_hash = 0x9017E001u, .hook = &VelkoMenu_StandardScreenHook};
// A level whose every item its filter hides, and one with a usable item.
MENU_CASCADE_ITEM empty_items[2] = {{.target = {.kind = 0}, .label = 1, .filter = &Hide},
                                    {.target = {.kind = 0}, .label = 2, .filter = &Hide}};
MENU_CASCADE_ITEM full_items[1] = {{.target = {.kind = 0}, .label = 3}};
const MENU_DEFINITION kEmptyLevel = {.name_hash = 0x9017E002u,
                                     .hook = &VelkoMenu_CascadeScreenHook,
                                     .kind = 0,
                                     .cascade_items = empty_items,
                                     .cascade_item_count = 2};
const MENU_DEFINITION kFullLevel = {.name_hash = 0x9017E003u,
                                    .hook = &VelkoMenu_CascadeScreenHook,
                                    .kind = 0,
                                    .cascade_items = full_items,
                                    .cascade_item_count = 1};
// The pointer screen: item 0 opens the all-hidden level, 1 the full one,
// 2 pushes a screen, 3 is hidden.
MENU_CASCADE_ITEM screen_items[4] = {
    {.target = {.kind = MENU_TARGET_OPEN_LEVEL, .menu = &kEmptyLevel}, .label = 10},
    {.target = {.kind = MENU_TARGET_OPEN_LEVEL, .menu = &kFullLevel}, .label = 11},
    {.target = {.kind = 0, .menu = &kShown}, .label = 12},
    {.target = {.kind = 0}, .label = 13, .filter = &Hide},
};
const MENU_DEFINITION kPointerScreen = {.name_hash = 0x9017E004u,
                                        .hook = &VelkoMenu_PointerScreenHook,
                                        .kind = 2,
                                        .cascade_items = screen_items,
                                        .cascade_item_count = 4};
const MENU_DEFINITION kRoot = {.name_hash = 0x9017E000u, .hook = &VelkoMenu_StandardScreenHook};

// A hovered element: its third word is its name.
struct ELEMENT {
  uint32_t words[3];
};

class MenuPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_sounds = VelkoMenu_GetSoundServices();
    VelkoMenu_SetSoundServices(&kSounds);
    VelkoMenu_ResetNavBar();
    id = VelkoMenu_CreateProcess(0x9017E0FFu, &kRoot);
    ASSERT_GT(id, 0);
    process = VelkoMenu_FindProcess(id);
    VelkoMenu_PushMenu(process, &kPointerScreen);
    ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kPointerScreen);
    VelkoMenu_SetNavigationListener(&kListener);
    sounds.clear();
    codes.clear();
  }
  void TearDown() override {
    VelkoMenu_SetNavigationListener(nullptr);
    VelkoMenu_DestroyProcess(id);
    VelkoMenu_SetSoundServices(kept_sounds);
  }
  // The pointer controller over the bar's icon.
  void Hover(int32_t icon) {
    element = {{0, 0, MENU_BAR_ICONS[icon]}};
    process->pointer_controller = 0;
    process->pointers[0].click = 1;
    process->pointers[0].hovered_element = &element;
    process->pointers[0].hovered_item = &element;
  }
  int32_t Row() { return VelkoMenu_GetCascadeRow(process); }
  const MENU_SOUND_SERVICES* kept_sounds = nullptr;
  int32_t id = -1;
  MENU_PROCESS* process = nullptr;
  ELEMENT element{};
};

TEST_F(MenuPointer, AnItemWhoseLevelIsAllHiddenIsUnavailableAndItsConfirmDoesNothing) {
  EXPECT_EQ(VelkoMenu_CheckItemUnavailable(process, &screen_items[0].slot), 1) << "its level shows nothing";
  EXPECT_EQ(VelkoMenu_CheckItemUnavailable(process, &screen_items[1].slot), 0);
  EXPECT_EQ(VelkoMenu_CheckItemUnavailable(process, &screen_items[2].slot), 0);

  // The greyed label colour keeps its alpha (the screen's first icon shows
  // item 0 once the no-level offset is 0).
  EXPECT_EQ(*VelkoMenu_NavIconOffset(-1), 1) << "a pointer screen starts its icons at item 1";
  VelkoMenu_SetNoLevelIconOffset(1);
  MENU_NAV_SLOT slot = {0, 0, 0};
  MENU_NAV_ELEMENT e = {&slot, process, 0, {}, 0x80FFFFFFu, nullptr};
  VelkoMenu_BarIconText(&e);
  EXPECT_EQ(e.shown, -1);
  EXPECT_EQ(e.colour, 0x80000000u | MENU_GREYED_COLOUR);
  TEXT_VALUE::Release(&e.text);

  ASSERT_EQ(Row(), 0);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_CONFIRM);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kPointerScreen) << "not confirmable";
  EXPECT_TRUE(codes.empty()) << "the listener hears no choice";

  // The third item pushes its screen, heard as a choice (code 7).
  VelkoMenu_SetCascadeRow(process, 2);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_CONFIRM);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kShown);
  EXPECT_EQ(codes, (std::vector<int32_t>{7, 6})) << "chosen, then the screen deactivated";
  EXPECT_EQ(sounds.back(), 0x6573D2D1u);
}

TEST_F(MenuPointer, HoveringAnotherIconMovesTheRowWithTheMoveSoundAndTheCurrentOneIsSilent) {
  VelkoMenu_SetCascadeRow(process, 1);
  Hover(1);
  VelkoMenu_PointerHoverIcon(process, -1);
  EXPECT_EQ(Row(), 1);
  EXPECT_TRUE(sounds.empty()) << "the current icon: nothing";
  EXPECT_TRUE(codes.empty());

  // The column cascade's click is the hover; the pointer screen's press
  // on an icon confirms its item.
  Hover(2);
  VelkoMenu_PointerHoverIcon(process, -1);
  EXPECT_EQ(Row(), 2);
  EXPECT_EQ(sounds, std::vector<uint32_t>{kMove});
  Hover(3);
  VelkoMenu_PointerHoverIcon(process, -1);
  EXPECT_EQ(Row(), 2) << "icon 3 is past the three visible items";

  Hover(1);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_POINTER_SELECT);
  EXPECT_EQ(Row(), 1) << "the pressed icon's item is current";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kPointerScreen) << "its level opens nothing on a pointer screen";
}

TEST_F(MenuPointer, ItemQueriesCountOnlyTheShownItems) {
  struct CASE {
    int32_t row, visible;
  };
  for (const CASE c : {CASE{0, 0}, CASE{2, 2}, CASE{3, 3}, CASE{4, MENU_NO_INDEX}})
    EXPECT_EQ(VelkoMenu_RowToVisibleIndex(process, c.row), c.visible) << c.row;
  EXPECT_EQ(VelkoMenu_VisibleIndexToRow(process, 2), 2);
  EXPECT_EQ(VelkoMenu_VisibleIndexToRow(process, 3), MENU_NO_INDEX) << "the hidden fourth is not counted";
  EXPECT_EQ(VelkoMenu_CountTopVisibleItems(process), 3);
  EXPECT_EQ(VelkoMenu_GetVisibleItemSlot(process, 1), &screen_items[1].slot);
  EXPECT_EQ(VelkoMenu_GetVisibleItemSlot(process, 3), nullptr);
  EXPECT_EQ(VelkoMenu_ItemOpensLevel(&screen_items[1].slot), 1);
  EXPECT_EQ(VelkoMenu_ItemOpensLevel(&screen_items[2].slot), 0);
  EXPECT_EQ(VelkoMenu_UsesPointerHook(&kPointerScreen), 1);
  EXPECT_EQ(VelkoMenu_UsesCascadeHook(&kPointerScreen), 0);
  EXPECT_EQ(VelkoMenu_UsesCascadeHook(&kFullLevel), 1);
  EXPECT_EQ(VelkoMenu_WantsPointerCursor(process), 1) << "a pointer screen wants the cursor";

  // Up from the first wraps to the last shown item, heard as code 1.
  VelkoMenu_DispatchEvent(process, MENU_EVENT_UP);
  EXPECT_EQ(Row(), 2);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DOWN);
  EXPECT_EQ(Row(), 0);
  EXPECT_EQ(codes, (std::vector<int32_t>{1, 2}));
}

MENU_CASCADE_ITEM compass_items[9] = {};
MENU_CASCADE_ITEM short_items[4] = {};
const MENU_DEFINITION kCompass = {.name_hash = 0x9017E005u,
                                  .hook = &VelkoMenu_PointerScreenHook,
                                  .kind = 2,
                                  .cascade_items = compass_items,
                                  .cascade_item_count = 9};
const MENU_DEFINITION kShort = {.name_hash = 0x9017E006u,
                                .hook = &VelkoMenu_PointerScreenHook,
                                .kind = 2,
                                .cascade_items = short_items,
                                .cascade_item_count = 4};

TEST_F(MenuPointer, APointerModeMoveTakesTheStickSectorOrTheHeldDiagonalAndKeepsTheCursorPastTheItems) {
  VelkoMenu_SwitchMenu(process, &kCompass);
  VelkoMenu_BeginTransition(process, &kCompass, nullptr);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kCompass);
  process->navigation.state = 1;
  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  ASSERT_NE(top, nullptr);
  struct CASE {
    float x, y;
    uint32_t held;
    int32_t cursor;
  };
  const CASE cases[] = {
      {1.0f, 0.0f, 0, 3},   {0.0f, 1.0f, 0, 0},    {-1.0f, 0.0f, 0, 2},   {0.0f, -1.0f, 0, 1},
      {0.7f, 0.7f, 0, 6},   {-0.7f, 0.7f, 0, 7},   {-0.7f, -0.7f, 0, 4},  {0.7f, -0.7f, 0, 5},
      {0.95f, 0.3f, 0, 3},  // 17.5 degrees: still right
      {0.0f, 0.0f, MENU_BUTTON_UP | MENU_BUTTON_LEFT, 7},  // a held diagonal beats its straight parts
      {0.0f, 0.0f, MENU_BUTTON_DOWN, 1},
  };
  for (const CASE& c : cases) {
    top->cursor_x = c.x;
    top->cursor_y = c.y;
    top->pointer_buttons = static_cast<int32_t>(c.held);
    VelkoMenu_DispatchEvent(process, MENU_EVENT_POINTER_MOVE);
    EXPECT_EQ(top->cursor, c.cursor) << c.x << ", " << c.y << " held " << std::hex << c.held;
    EXPECT_EQ(Row(), c.cursor) << "the cursor's item is current";
  }
  // Nothing active: the stored direction word (none) clears the cursor.
  top->cursor_x = top->cursor_y = 0.0f;
  top->pointer_buttons = 0;
  VelkoMenu_DispatchEvent(process, MENU_EVENT_POINTER_MOVE);
  EXPECT_EQ(top->cursor, MENU_CURSOR_NONE);
  EXPECT_EQ(top->previous_cursor, 1);

  // Four items: a stick towards the sixth keeps the cursor where it was.
  VelkoMenu_FinishTransition(process);
  VelkoMenu_SwitchMenu(process, &kShort);
  VelkoMenu_BeginTransition(process, &kShort, nullptr);
  process->navigation.state = 1;
  top = VelkoMenu_GetMenuInstance(process, 0);
  top->cursor_x = -1.0f;
  top->cursor_y = 0.0f;
  VelkoMenu_DispatchEvent(process, MENU_EVENT_POINTER_MOVE);
  ASSERT_EQ(top->cursor, 2);
  top->cursor_x = 0.7f;
  top->cursor_y = 0.7f;
  VelkoMenu_DispatchEvent(process, MENU_EVENT_POINTER_MOVE);
  EXPECT_EQ(top->cursor, 2) << "up-right is past the four items";
}

}  // namespace menu_pointer_test
