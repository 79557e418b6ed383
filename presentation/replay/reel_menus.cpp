#include "presentation/replay/reel_menus.h"

#include <iterator>

#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_session.h"
#include "ui/menu/lists/list_input.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_cascade.h"

namespace reel_menus_local {

REEL_MENU_SERVICES services;

// The package loads while the screen is up: its layout takes the screen's
// rows once it is there.
void Frame(MENU_PROCESS* menu) {
  Replay_BindEditingScreenLayout();
  Replay_ReelMakerFrame(menu, menu ? menu->frame_seconds : 0.0f);
}
// The preview renders ahead of the screen's own draw, which shows it: the
// frame cleared behind it is the one the screen's layout is then drawn on.
void PostDraw() { Replay_PostDrawReelMaker(); }
// The screen's layout takes its element rows before the menu binds it as
// its scene (a layout let go on the way out comes back without them).
// Its first list, the picker's, is made here too: the screen's own hook
// leaves the lists to it.
void Activate(MENU_PROCESS* menu) {
  Replay_BindEditingScreenLayout();
  VelkoMenu_HandleListEvent(menu, MENU_EVENT_ACTIVATE);
  Replay_ReelMakerActivated(menu);
}
void Deactivate(MENU_PROCESS* menu) { VelkoMenu_HandleListEvent(menu, MENU_EVENT_DEACTIVATE); }
// The picker's rows over the screen's layout, which the hook's draw puts
// down first.
void DrawPicker(MENU_PROCESS* menu) { Replay_DrawPickerList(menu); }
// Back never pops the screen: it opens the modal menu or is consumed.
void Back(MENU_PROCESS* menu) {
  if (menu) menu->back_handled = 1;
  const int32_t held =
      services.Online_GetHeldInputWord ? services.Online_GetHeldInputWord(VelkoMenu_GetEventController(menu)) : 0;
  Replay_TimelineBack(menu, held);
}
// The arrows step the grid, or the slider on its page; up and down move
// the sound picker's selection.
bool OnSlider() { return Replay_GetReelMaker().page == REEL_PAGE_SLIDER; }
bool OnPicker() { return Replay_GetReelMaker().page == REEL_PAGE_PICKER; }
void Up() { OnSlider() ? Replay_StepSliderUp() : OnPicker() ? Replay_PickerStepUp() : Replay_GridUp(); }
void Down() { OnSlider() ? Replay_StepSliderDown() : OnPicker() ? Replay_PickerStepDown() : Replay_GridDown(); }
void Left() { OnSlider() ? Replay_StepSliderDown() : Replay_GridLeft(); }
void Right() { OnSlider() ? Replay_StepSliderUp() : Replay_GridRight(); }

constexpr MENU_EVENT kEntryEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&Replay_OpenReelMakerScreen>},
                                       {MENU_EVENT_EXIT, MENU_CALLS<&Replay_CloseReelMakerScreen>},
                                       {MENU_EVENT_ACTIVATED, MENU_CALLS<&Replay_StartReelMaker>},
                                       {0, nullptr}};
const MENU_DEFINITION kEntry = {.name_hash = REEL_MENU_ENTRY,
                                .events = kEntryEvents,
                                .hook = &VelkoMenu_StandardScreenHook,
                                .flags = MENU_FLAG_BACK_POPS};

constexpr MENU_EVENT kEditingEvents[] = {{MENU_EVENT_EXIT, MENU_CALLS<&Replay_ReelMakerExited>},
                                         {MENU_EVENT_ACTIVATE, MENU_CALLS<&Activate>},
                                         {MENU_EVENT_DEACTIVATE, MENU_CALLS<&Deactivate>},
                                         {MENU_EVENT_ACTIVATED, MENU_CALLS<&Replay_ResetPickerFocus>},
                                         {MENU_EVENT_UPDATE, MENU_CALLS<&Frame>},
                                         {MENU_EVENT_DRAW, MENU_CALLS<&Replay_DrawReelMaker>},
                                         {MENU_EVENT_PRE_DRAW, MENU_CALLS<&PostDraw>},
                                         {MENU_EVENT_POST_DRAW, MENU_CALLS<&DrawPicker>},
                                         {MENU_EVENT_BACK, MENU_CALLS<&Back>},
                                         {MENU_EVENT_UP, MENU_CALLS<&Up>},
                                         {MENU_EVENT_DOWN, MENU_CALLS<&Down>},
                                         {MENU_EVENT_LEFT, MENU_CALLS<&Left>},
                                         {MENU_EVENT_RIGHT, MENU_CALLS<&Right>},
                                         {0, nullptr}};
const MENU_LIST_SETUP kEditingLists[] = {
    {Replay_GetPickerList(), REEL_PICKER_LEFT, REEL_PICKER_RIGHT, REEL_PICKER_TOP, REEL_PICKER_BOTTOM},
    {nullptr, 0.0f, 0.0f, 0.0f, 0.0f}};
// The legend's rows: accept and back (the instant replay's two button
// elements), the camera and the prompt, and play; the other entries are
// left as the framework gives them.
constexpr MENU_LEGEND_ROW kEditingLegend[] = {{2, {}, {&Replay_UpdateButtonLegend, 3, 1}},
                                              {3, {}, {&Replay_UpdateButtonLegend, 4, 1}},
                                              {4, {}, {&Replay_UpdateButtonLegend, 1, 1}},
                                              {5, {}, {&Replay_UpdateButtonLegend, 2, 1}},
                                              {6, {}, {&Replay_UpdateButtonLegend, REEL_LEGEND_PLAIN, 1}},
                                              {0, {}, {}}};

const MENU_DEFINITION kEditing = {.name_hash = REEL_MENU_EDITING,
                                  .events = kEditingEvents,
                                  .hook = &VelkoMenu_StandardScreenHook,
                                  .legend = kEditingLegend,
                                  .lists = kEditingLists,
                                  .layout_hash = REEL_EDITING_LAYOUT,
                                  .flags = MENU_FLAG_BACK_POPS};

// The menus pushed by name.
const MENU_DEFINITION* const kMenus[] = {&kEntry, &kEditing};

}  // namespace reel_menus_local

void Replay_SetReelMenuServices(const REEL_MENU_SERVICES* s) {
  reel_menus_local::services = s ? *s : REEL_MENU_SERVICES{};
}

const REEL_MENU_SERVICES& Replay_GetReelMenuServices() { return reel_menus_local::services; }

const MENU_DEFINITION* Replay_GetReelMakerEntryMenu() { return &reel_menus_local::kEntry; }
const MENU_DEFINITION* Replay_GetReelMakerEditingMenu() { return &reel_menus_local::kEditing; }

const MENU_DEFINITION* const* Replay_GetReelMakerMenus(int32_t* count) {
  if (count) *count = static_cast<int32_t>(std::size(reel_menus_local::kMenus));
  return reel_menus_local::kMenus;
}

void Replay_MenuClearPairs(MENU_PROCESS* menu) {
  if (menu) VelkoMenu_ClearPendingPairs(&menu->navigation.current_path);
}

void Replay_MenuAutoSelect(MENU_PROCESS* menu) {
  if (!menu) return;
  Replay_MenuClearPairs(menu);
  if (VelkoMenu_GetPendingTransition(menu)) return;
  VelkoMenu_DispatchEvent(menu, MENU_EVENT_SELECT);
  VelkoMenu_SetInstanceWord(menu, 0);
}

void Replay_LeaveReplayPicker(MENU_PROCESS* menu) {
  const MENU_DEFINITION* entry = Replay_GetReelMakerEntryMenu();
  if (!menu || Replay_GetReelMakerState() != REEL_STATE_CHOOSING || !VelkoMenu_IsMenuOnStack(menu, entry)) return;
  menu->back_handled = 1;
  VelkoMenu_PopToMenu(menu, entry);
  VelkoMenu_PopMenu(menu);
}

const MENU_DEFINITION* Replay_FindReelMakerMenu(uint32_t name) {
  for (const MENU_DEFINITION* m : reel_menus_local::kMenus)
    if (m->name_hash == name) return m;
  return nullptr;
}
