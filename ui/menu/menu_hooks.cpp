/*
 * Gives a menu its behaviour by answering the events sent to it: a screen hook takes a process and
 * one event, notes a sound, and runs the steps for that kind of menu. Steps alike in several hooks
 * sit in Common, which the cascade hook does without. Activation runs in a fixed order: the top
 * instance is reset and its legend copied from the definition, optional list, option or pointer
 * set-up follows, and Menu_CommonActivate then sets style and scene and announces the end with
 * MENU_EVENT_ACTIVATED. Working state lives in the process and its top instance; the select lock
 * is a single word for all processes. Service callbacks may be null and are tested before use.
 */
#include "ui/menu/menu_hooks.h"

#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/layout/navigation.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/menu/screen/menu_pointer.h"
#include "ui/text/front_end/screen_parameters.h"
#include "ui/text/text_entry.h"

namespace menu_hooks_local {

// While nonzero, VelkoMenu_HandleSelect returns before it sends the before-select event, and
// VelkoMenu_SetupLegendOverview sets no select legend. Changing the lock does not touch a legend
// that was already set; that is decided at the next activation.
int32_t select_lock = 0;

// A layout hash of this value means the same as 0 to VelkoMenu_BindMenuScene: the menu has no
// scene to bind.
constexpr uint32_t kNoLayout = 0x25CBFC4Fu;
constexpr uint32_t kOverviewLegendText = 0x6A763C6Au;
constexpr uint32_t kSelectLegendText = 0xF36BC197u;
constexpr int32_t kOverviewLegend = 19;
constexpr int32_t kSelectLegend = 2;

// The table pointer is used without a null test, so the services must be in place before a hook
// runs; its entries are tested one by one where they are called.
const MENU_PROCESS_SERVICES& S() { return *VelkoMenu_GetProcessServices(); }
// Without the callback the answer is false, so the offline branches are taken.
bool Online() {
  const MENU_INPUT_SERVICES* input = VelkoMenu_GetInputServices();
  return input->is_online_game && input->is_online_game();
}

// A null process stands for the main one. The result can still be null when there is no main
// process, so code that reads fields through it has to test it again.
MENU_PROCESS* Resolve(MENU_PROCESS* process) { return process ? process : VelkoMenu_GetMainProcess(); }
// The pointer holds for the present top of the stack. Fetch it again after dispatching an event,
// since a handler may have pushed, popped or switched a menu.
MENU_INSTANCE* Top(MENU_PROCESS* process) { return VelkoMenu_GetMenuInstance(process, 0); }
// Stops VelkoMenu_ResetForActivate, Menu_CommonActivate and VelkoMenu_DeactivateMenu, but not
// VelkoMenu_ResetForEnter or VelkoMenu_ResetButtonImages.
bool Suppressed(const MENU_PROCESS* process) { return process->navigation.suppress_handlers != 0; }

// An entry with neither callback nor value stays hidden even when enabled. This matters because
// VelkoMenu_ResetForActivate enables the empty entries along with the filled ones.
bool Shown(const MENU_LEGEND_ENTRY& entry) { return (entry.callback || entry.value) && entry.enabled; }

void InputBlock(MENU_PROCESS* process, int32_t event) {
  if (event == MENU_EVENT_DIALOG_OPENED) VelkoMenu_SetInputBlocked(process, 1);
  else if (event == MENU_EVENT_DIALOG_CLOSED) VelkoMenu_SetInputBlocked(process, 0);
}

// The menu layer belongs to the draw event. The overlays wait for the post-draw event, and need
// both an online game and a menu that asks for them.
void Draw(MENU_PROCESS* process, int32_t event) {
  if (event == MENU_EVENT_DRAW) {
    if (S().draw_menu_layer) S().draw_menu_layer(process);
  } else if (event == MENU_EVENT_POST_DRAW) {
    const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
    if (Online() && menu && menu->online_overlay && S().draw_online_overlays) S().draw_online_overlays(process);
  }
}

void Pulse(MENU_PROCESS* process) {
  if (S().franchise_screen_pulse) S().franchise_screen_pulse(process);
}

// Pointer back: the back button's rules, with the controller of the event.
void PointerBack(MENU_PROCESS* process) {
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (!menu || !(menu->flags & MENU_FLAG_BACK_POPS)) return;
  if (VelkoMenu_BackPops(process, menu)) {
    // Cleared first, because a value left by an earlier back would keep this menu from popping.
    // The pop then happens only when the dispatch returns nonzero and no handler has set the word
    // meanwhile.
    process->back_handled = 0;
    if (VelkoMenu_DispatchEvent(process, MENU_EVENT_BACK) && !process->back_handled) VelkoMenu_PopMenu(process);
  } else {
    // Reached when the menu has a select record, selects on back and has no back handler of its
    // own; the select goes out for the controller that caused the pointer event.
    VelkoMenu_SendSelect(process, menu, process->event_controller);
  }
}

// The name is the third 32-bit word of the element, at byte offset 8; 0 means that nothing is
// hovered and matches none of the image names tested here.
uint32_t HoveredName(const MENU_POINTER_RECORD& record) {
  return record.hovered_element ? static_cast<const uint32_t*>(record.hovered_element)[2] : 0;
}
// The type is the first 32-bit word of the hovered item, or 0 without one.
uint32_t HoveredType(const MENU_POINTER_RECORD& record) {
  return record.hovered_item ? *static_cast<const uint32_t*>(record.hovered_item) : 0;
}

// Pointer select on the confirm image confirms; on the legend-overview image
// it opens the overview.
void PointerSelect(MENU_PROCESS* process) {
  const int32_t controller = process->event_controller;
  // The controller indexes the pointer records below, so an event that came without a valid one is
  // dropped.
  if (controller < 0 || controller >= MENU_USER_SLOTS) return;
  const MENU_POINTER_RECORD& record = process->pointers[controller];
  const uint32_t name = HoveredName(record), type = HoveredType(record);
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  // The confirm image is accepted with either of two item types, and only on a menu that takes
  // confirm at all.
  if (name == 0x46D87FF2u && (type == 0x024529E0u || type == 0x03516E09u) && menu &&
      (menu->flags & MENU_FLAG_CONFIRM)) {
    if (S().play_item_segment) S().play_item_segment(process, name, 0x4DA20090u);
    // After a successful confirm the code runs on to the overview test, which cannot match since
    // the name is a different one. The menu pointer read before the dispatch is therefore not used
    // again.
    if (!VelkoMenu_DispatchEvent(process, MENU_EVENT_CONFIRM)) return;
  }
  // A null menu is fine here: VelkoMenu_CanShowLegendOverview refuses it.
  if (name == 0xAFCE66BAu && type == 0x024529E0u && VelkoMenu_CanShowLegendOverview(process, menu))
    VelkoMenu_ShowLegendOverview(process);
}

// The 1 lets the reset store the return depth. The cascade hook passes 0 instead, so the depth
// stored by an earlier menu survives while cascade menus are entered.
void Enter(MENU_PROCESS* process) { VelkoMenu_ResetForEnter(process, 1); }

// The callbacks run between the resets and the common activation: earlier, their work on the top
// instance could be wiped; later, MENU_EVENT_ACTIVATED would already have gone out. With both
// given, the first finishes before the second starts, which puts lists ahead of options.
void Activate(MENU_PROCESS* process, void (*before)(MENU_PROCESS*, int32_t), void (*before2)(MENU_PROCESS*, int32_t)) {
  VelkoMenu_ResetForActivate(process);
  VelkoMenu_ResetButtonImages(process);
  if (before) before(process, MENU_EVENT_ACTIVATE);
  if (before2) before2(process, MENU_EVENT_ACTIVATE);
  Menu_CommonActivate(process);
}

void Lists(MENU_PROCESS* process, int32_t event) {
  if (S().list_event) S().list_event(process, event);
}
void Options(MENU_PROCESS* process, int32_t event) {
  if (S().option_event) S().option_event(process, event);
}
// The pointer screens' set-up, run before the common activation.
void PointerSetUp(MENU_PROCESS* process, int32_t) { VelkoMenu_SetUpPointerScreen(process); }

// The navigation bar over a cascade or pointer screen: its listener and
// clock on update, its layer after the menu's.
void NavigationUpdate(MENU_PROCESS* process) {
  // Both callers run this before VelkoMenu_PumpInput, so the pump tests the navigation state of
  // this frame and not of the last one.
  VelkoMenu_UpdateNavigation(process, 0);
  VelkoMenu_UpdateNavigationBar(process);
}
void NavigationDraw(MENU_PROCESS* process, int32_t event) {
  Draw(process, event);
  // Drawn on the draw event alone, after the menu layer and so over it; on post-draw just the
  // online overlays are left to do.
  if (event == MENU_EVENT_DRAW) VelkoMenu_DrawNavigationBar(process);
}

// What every hook does alike on the events it shares; false when the event
// is not one of them.
bool Common(MENU_PROCESS* process, int32_t event) {
  // The standard hook asks here first, so these events do not reach its own switch. The list,
  // option and pointer hooks ask in their default case, so a case of their own takes the place of
  // the shared step.
  switch (event) {
    case MENU_EVENT_UPDATE: VelkoMenu_PumpInput(process); return true;
    case MENU_EVENT_DRAW:
    case MENU_EVENT_POST_DRAW: Draw(process, event); return true;
    case MENU_EVENT_SELECT: VelkoMenu_HandleSelect(process); return true;
    case MENU_EVENT_DIALOG_OPENED:
    case MENU_EVENT_DIALOG_CLOSED: InputBlock(process, event); return true;
    default: return false;
  }
}

// All hooks but the cascade's skip the select family's sound note.
void Note(MENU_PROCESS*, int32_t event) {
  // The range test depends on the numeric order of the event constants: an event placed between
  // MENU_EVENT_BUTTON_22 and MENU_EVENT_SELECT would lose its sound note too.
  if ((event >= MENU_EVENT_BUTTON_22 && event <= MENU_EVENT_SELECT) || event == MENU_EVENT_BEFORE_SELECT) return;
  VelkoMenu_NoteEventSound(event, 0);
}

}  // namespace menu_hooks_local

void VelkoMenu_SetSelectLock(int32_t on) { menu_hooks_local::select_lock = on; }
int32_t VelkoMenu_IsSelectLocked() { return menu_hooks_local::select_lock; }

// The result 0 is ambiguous: it is returned without a current menu and also for a menu whose kind
// is 0.
int32_t VelkoMenu_GetMenuKind(MENU_PROCESS* process) {
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(menu_hooks_local::Resolve(process));
  return menu ? menu->kind : 0;
}

void VelkoMenu_ResetForEnter(MENU_PROCESS* process, int32_t keep_return_depth) {
  namespace L = menu_hooks_local;
  if (!(process = L::Resolve(process))) return;
  MENU_INSTANCE* top = L::Top(process);
  if (!top) return;
  // Flags left in the instance from earlier use must not carry over, such as an ignored button 4
  // that would keep VelkoMenu_PumpInput from sending that button's event.
  top->flags &= ~(MENU_INSTANCE_OVERLAY | MENU_INSTANCE_COVERED | MENU_INSTANCE_BUTTON4_IGNORED);
  top->hook_a = {};
  top->hook_b = {};
  top->style = 0;
  top->style_word = 0;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  // Stores the depth at which a back-selects menu was entered: entered at depth 3, the process
  // keeps 3, and CascadeUpdate later pops to the menu at stack[3]. With the parameter 0 the stored
  // depth stays as it was.
  if (keep_return_depth && menu && (menu->flags & MENU_FLAG_BACK_SELECTS))
    process->menu.return_depth = process->menu.depth;
}

// Runs at activation and again from the input pump on frames where the top instance still has no
// scene, so a bind that did not succeed is tried again. It must therefore bear repeated calls.
void VelkoMenu_BindMenuScene(MENU_PROCESS* process) {
  namespace L = menu_hooks_local;
  if (!(process = L::Resolve(process))) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (!menu || !menu->layout_hash || menu->layout_hash == L::kNoLayout) return;
  if (L::S().bind_scene) L::S().bind_scene(process);
}

void VelkoMenu_ResetForActivate(MENU_PROCESS* process) {
  namespace L = menu_hooks_local;
  // With handlers suppressed nothing is reset, so the instance keeps its legend, style and scene.
  if (!(process = L::Resolve(process)) || L::Suppressed(process)) return;
  MENU_INSTANCE* top = L::Top(process);
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (!top || !menu) return;
  top->hook_a = {};
  top->hook_b = {};
  top->style = 0;
  top->style_word = 0;
  top->scene_time = 0.0f;
  top->scene_word = 0;
  // Must come before the rows are copied below, or it would clear them again.
  VelkoMenu_ResetLegend(process);
  top->spare[0] = top->spare[1] = {};
  // The row with index 0 ends the table, so entry 0 cannot be set from it. Negative indexes and
  // those past the last entry are skipped without ending the walk.
  for (const MENU_LEGEND_ROW* row = menu->legend; row && row->index != 0; ++row)
    if (row->index > 0 && row->index < MENU_LEGEND_ENTRIES) top->legend[row->index] = row->entry;
  // Runs after the copy and so overrides the enabled word of the rows: an entry meant to start
  // disabled has to be disabled after this reset.
  for (MENU_LEGEND_ENTRY& entry : top->legend) entry.enabled = 1;
  top->flags &= ~MENU_INSTANCE_FLAG0;
  // Rewritten in both directions, so an instance last activated online loses the flag when it is
  // activated offline.
  if (L::Online()) top->flags |= MENU_INSTANCE_SCREEN_FLAG;
  else top->flags &= ~MENU_INSTANCE_SCREEN_FLAG;
  // Cleared before binding: if the bind does nothing, the null tells the pump's frame services to
  // try again.
  top->scene = nullptr;
  VelkoMenu_BindMenuScene(process);
}

void VelkoMenu_ResetButtonImages(MENU_PROCESS* process) {
  namespace L = menu_hooks_local;
  if (!(process = L::Resolve(process))) return;
  if (L::S().franchise_screen_event) L::S().franchise_screen_event();
  // Layouts and button images are redone only when the intro is to restart, and the layouts come
  // first. The screen event before and the materials after run regardless.
  if (process->intro_restart) {
    if (L::S().rebind_shared_layouts) L::S().rebind_shared_layouts();
    if (L::S().reset_button_images) L::S().reset_button_images(process);
  }
  if (L::S().apply_screen_materials) L::S().apply_screen_materials(process);
}

// These name and type pairs are the ones PointerSelect tests for, so an image added to one place
// has to be added to the other. The input pump repeats the marking at the end of a frame that runs
// through.
void VelkoMenu_MarkClickableParts(MENU_PROCESS* process) {
  namespace L = menu_hooks_local;
  static constexpr uint32_t kParts[3][2] = {
      {0x46D87FF2u, 0x03516E09u}, {0x46D87FF2u, 0x024529E0u}, {0xAFCE66BAu, 0x024529E0u}};
  // The last argument is the number of pairs and must follow the array's size.
  if ((process = L::Resolve(process)) && L::S().mark_item_parts) L::S().mark_item_parts(process, kParts, 3);
}

// The four names are those that the click functions of the input code translate into page and tab
// events; the type is the same for all four.
void VelkoMenu_MarkButtonImagesClickable(MENU_PROCESS* process) {
  namespace L = menu_hooks_local;
  static constexpr uint32_t kImages[4][2] = {
      {0xE60E2512u, 0x192E77F4u}, {0x324F1ACDu, 0x192E77F4u}, {0x12DA9043u, 0x192E77F4u}, {0xC69BAF9Cu, 0x192E77F4u}};
  if ((process = L::Resolve(process)) && L::S().mark_item_parts) L::S().mark_item_parts(process, kImages, 4);
}

// Undoes the activation: materials are reset first, then the scene is unbound, then textures are
// released. The hooks that have list, option or pointer work of their own do it before calling
// this, while the scene is still bound.
void VelkoMenu_DeactivateMenu(MENU_PROCESS* process) {
  namespace L = menu_hooks_local;
  if (!(process = L::Resolve(process)) || L::Suppressed(process)) return;
  // Only the instance's pointer is dropped, the group itself is left alone. Code that switches
  // tabs keeps its own copy of the pointer and hands it to the new top instance.
  if (MENU_INSTANCE* top = L::Top(process)) top->tab_group = nullptr;
  if (L::S().reset_screen_materials) L::S().reset_screen_materials(process);
  if (L::S().unbind_scene) L::S().unbind_scene(process);
  if (L::S().release_ui_textures) L::S().release_ui_textures();
}

void VelkoMenu_RestartEntryAnimation(MENU_PROCESS* process) {
  namespace L = menu_hooks_local;
  if (!(process = L::Resolve(process))) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  // Needs the process to be restarting its intro and the menu to ask for it by flag; otherwise the
  // entry animation is left as it is.
  if (process->intro_restart && menu && (menu->second_flags & MENU_FLAG2_RESTART_ENTRY) && L::S().restart_entry_item)
    L::S().restart_entry_item(process);
}

int32_t VelkoMenu_CountExtraLegendEntries(MENU_PROCESS* process) {
  const MENU_INSTANCE* top = menu_hooks_local::Top(menu_hooks_local::Resolve(process));
  if (!top) return 0;
  int32_t count = 0;
  // Entries 0, 1, 20 and up stay out of the count. VelkoMenu_GetExtraLegendEntry walks the same
  // range with the same test, so the two must change together.
  for (int32_t i = 2; i < 20; ++i) count += menu_hooks_local::Shown(top->legend[i]) ? 1 : 0;
  return count;
}

int32_t VelkoMenu_GetExtraLegendEntry(MENU_PROCESS* process, int32_t n) {
  const MENU_INSTANCE* top = menu_hooks_local::Top(menu_hooks_local::Resolve(process));
  if (!top || n < 0) return 0;
  // The counter drops only on shown entries, since the test for shown comes first. With entries 4,
  // 7 and 19 shown and n = 1, entry 4 takes n to 0 and entry 7 is returned; n = 3 finds nothing
  // and gives 0, which cannot be mistaken for an entry because the walk starts at 2.
  for (int32_t i = 2; i < 20; ++i)
    if (menu_hooks_local::Shown(top->legend[i]) && n-- == 0) return i;
  return 0;
}

// Decides at the moment of the press, for the button and the pointer image alike. A missing replay
// or boot callback does not forbid the overview.
int32_t VelkoMenu_CanShowLegendOverview(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  namespace L = menu_hooks_local;
  if (!(process = L::Resolve(process)) || !menu || !(menu->second_flags & MENU_FLAG2_LEGEND_OVERVIEW)) return 0;
  // A running transition or an open dialog, of either form, already holds the screen.
  if (process->navigation.transition_pending || process->dialog || VelkoMenu_HasDialogObject(process)) return 0;
  if (GameText_IsTextEntryOpen()) return 0;
  if (L::S().replay_allows_menu && !L::S().replay_allows_menu(menu)) return 0;
  if (L::Online()) return 0;
  if (L::S().is_boot_sequence_running && L::S().is_boot_sequence_running()) return 0;
  // One extra entry is not enough: a count of 1 gives 0, a count of 2 gives 1.
  return VelkoMenu_CountExtraLegendEntries(process) > 1 ? 1 : 0;
}

void VelkoMenu_ShowLegendOverview(MENU_PROCESS* process) {
  namespace L = menu_hooks_local;
  // Without the service a plain message box takes its place.
  if (L::S().show_legend_overview) L::S().show_legend_overview(L::Resolve(process));
  else VelkoMenu_MessageBox(L::Resolve(process), 0xB1E9B60Fu);
}

void VelkoMenu_SetupLegendOverview(MENU_PROCESS* process) {
  namespace L = menu_hooks_local;
  if (!(process = L::Resolve(process))) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  MENU_INSTANCE* top = L::Top(process);
  if (!menu || !top) return;
  // The legend follows the flag and the online state alone, so it can be set on a menu where
  // VelkoMenu_CanShowLegendOverview still answers 0, for example with too few extra entries.
  if ((menu->second_flags & MENU_FLAG2_LEGEND_OVERVIEW) && !L::Online())
    VelkoMenu_SetButtonLegend(process, L::kOverviewLegend, L::kOverviewLegendText);
  // A select record with neither function nor value gets no legend, as VelkoMenu_HandleSelect
  // would start nothing for it.
  if (menu->select && (menu->select->function || menu->select->value) && !L::select_lock) {
    VelkoMenu_SetButtonLegend(process, L::kSelectLegend, L::kSelectLegendText);
    // Replaces the 0 written by VelkoMenu_ResetForActivate, so this function has to run after that
    // reset.
    top->scene_time = 4.0f;
  }
}

void Menu_CommonActivate(MENU_PROCESS* process) {
  namespace L = menu_hooks_local;
  if (!(process = L::Resolve(process)) || L::Suppressed(process)) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  MENU_INSTANCE* top = L::Top(process);
  if (!menu || !top) return;
  if ((menu->help_text || menu->log_hash) && L::S().log_activation) L::S().log_activation(menu->help_text, menu->log_hash);
  VelkoMenu_SetLegendText(process, menu->help_text);
  // Style 6 is not stored as such: it is replaced by the style of the game mode, or by 1 when
  // there is no service for it. Other styles are taken over unchanged, so a menu with style 3 gets
  // 3.
  top->style = menu->style == 6 ? (L::S().game_mode_style ? L::S().game_mode_style() : 1) : menu->style;
  top->flags |= MENU_INSTANCE_SCENE_VISIBLE;
  // The scene is bound a second time in an activation, now with the style and the visible flag in
  // place.
  VelkoMenu_BindMenuScene(process);
  VelkoMenu_SetupLegendOverview(process);
  if (L::S().clear_modal_flag) L::S().clear_modal_flag();
  VelkoMenu_RestartEntryAnimation(process);
  // Kept last because a handler may change the stack: menu and top may no longer be current
  // afterwards, and nothing here reads them again.
  VelkoMenu_DispatchEvent(process, MENU_EVENT_ACTIVATED);
}

void VelkoMenu_HandleSelect(MENU_PROCESS* process) {
  namespace L = menu_hooks_local;
  if (!(process = L::Resolve(process))) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (!menu || !menu->select || L::select_lock) return;
  // Copied before the dispatch, so the function and value acted on below are those of the menu
  // that was selected, even if a handler switches to another menu.
  const MENU_SELECT select = *menu->select;
  const int32_t sounds = VelkoMenu_AreSoundsEnabled();
  // A record that leads nowhere makes its before-select event silent. The earlier setting is put
  // back right after the dispatch, ahead of the returns, so it cannot stay off.
  if (!select.function && !select.value) VelkoMenu_SetSoundsEnabled(0);
  MENU_INSTANCE* top = L::Top(process);
  // Cleared so that a cancel from an earlier select does not stop this one.
  if (top) top->flags &= ~MENU_INSTANCE_SELECT_CANCELLED;
  const int still = VelkoMenu_DispatchEvent(process, MENU_EVENT_BEFORE_SELECT);
  VelkoMenu_SetSoundsEnabled(sounds);
  // Fetched again because the handlers may have changed the top. Either a zero from the dispatch
  // or the cancelled flag stops the select.
  top = L::Top(process);
  if (!still || (top && (top->flags & MENU_INSTANCE_SELECT_CANCELLED))) return;
  // A select during a pending transition asks for that transition to finish before the new action
  // starts.
  if (process->navigation.transition_pending) process->navigation.transition_finish = 1;
  // The function wins and receives the value as its argument; only without a function does the
  // value name the target of a transition.
  if (select.function) select.function(process, select.value);
  else if (select.value && L::S().begin_transition) L::S().begin_transition(process, select.value);
}

void VelkoMenu_StandardScreenHook(MENU_PROCESS* process, int32_t event) {
  namespace L = menu_hooks_local;
  // Unlike the helpers, the hooks do not replace a null process by the main one; they do nothing.
  if (!process) return;
  L::Note(process, event);
  // An event handled by Common ends here, so a case for one of them in the switch below would have
  // no effect.
  if (L::Common(process, event)) return;
  switch (event) {
    case MENU_EVENT_ENTER: L::Enter(process); break;
    case MENU_EVENT_ACTIVATE: L::Activate(process, nullptr, nullptr); break;
    case MENU_EVENT_ACTIVATED:
    case MENU_EVENT_UNCOVERED: VelkoMenu_MarkClickableParts(process); break;
    case MENU_EVENT_DEACTIVATE: VelkoMenu_DeactivateMenu(process); break;
    case MENU_EVENT_POINTER_SELECT: L::PointerSelect(process); break;
    case MENU_EVENT_POINTER_BACK: L::PointerBack(process); break;
    case MENU_EVENT_SCREEN_PULSE: L::Pulse(process); break;
    default: break;
  }
}

namespace menu_hooks_local {

// The list and option hooks: the shared steps around the list and option
// work, in the order of each hook's table.
void ListOrOption(MENU_PROCESS* process, int32_t event, bool lists, bool options) {
  Note(process, event);
  switch (event) {
    case MENU_EVENT_ENTER:
      Enter(process);
      // After the reset, so that what the option work sets on entry is kept.
      if (options) Options(process, event);
      return;
    case MENU_EVENT_ACTIVATE:
      Activate(process, lists ? &Lists : nullptr, options ? &Options : nullptr);
      return;
    case MENU_EVENT_ACTIVATED:
    case MENU_EVENT_UNCOVERED:
      VelkoMenu_MarkClickableParts(process);
      if (options) Options(process, event);
      return;
    case MENU_EVENT_DEACTIVATE:
      // Lists and options finish first, while scene and materials are still in place.
      if (lists) Lists(process, event);
      if (options) Options(process, event);
      VelkoMenu_DeactivateMenu(process);
      return;
    case MENU_EVENT_UPDATE:
      if (lists) Lists(process, event);
      // The list work may have closed the last menu, so the option work needs a current one; the
      // pump makes that test itself.
      if (options && VelkoMenu_GetCurrentMenu(process)) Options(process, event);
      VelkoMenu_PumpInput(process);
      return;
    case MENU_EVENT_POINTER_SELECT:
      // Both kinds of rows see the press before the confirm and overview images are tried.
      if (lists) Lists(process, event);
      if (options) Options(process, event);
      PointerSelect(process);
      return;
    case MENU_EVENT_POINTER_BACK: PointerBack(process); return;
    case MENU_EVENT_SCREEN_PULSE:
      // A screen with lists and options together leaves the pulse out.
      if (!(lists && options)) Pulse(process);
      return;
    case MENU_EVENT_BUTTON_2:
    case MENU_EVENT_BUTTON_5:
    case MENU_EVENT_UP:
    case MENU_EVENT_DOWN:
    case MENU_EVENT_LEFT:
    case MENU_EVENT_RIGHT:
    case MENU_EVENT_POINTER_WHEEL:
      // A screen with both passes moves to the lists and then to the options; neither can keep the
      // event from the other.
      if (lists) Lists(process, event);
      if (options) Options(process, event);
      return;
    case MENU_EVENT_PAGE_NEXT:
    case MENU_EVENT_PAGE_PREVIOUS:
    case MENU_EVENT_TAB_NEXT:
    case MENU_EVENT_TAB_PREVIOUS:
    case MENU_EVENT_BUTTON_15R:
      // Paging and tabs concern lists alone, so a pure option screen ignores these events.
      if (lists) Lists(process, event);
      return;
    case 43:
    case 44:
      if (options) Options(process, event);
      return;
    default: Common(process, event); return;
  }
}

}  // namespace menu_hooks_local

void VelkoMenu_ListScreenHook(MENU_PROCESS* process, int32_t event) {
  if (process) menu_hooks_local::ListOrOption(process, event, true, false);
}

void VelkoMenu_OptionScreenHook(MENU_PROCESS* process, int32_t event) {
  if (process) menu_hooks_local::ListOrOption(process, event, false, true);
}

void VelkoMenu_ListOptionScreenHook(MENU_PROCESS* process, int32_t event) {
  if (process) menu_hooks_local::ListOrOption(process, event, true, true);
}

void VelkoMenu_PointerScreenHook(MENU_PROCESS* process, int32_t event) {
  namespace L = menu_hooks_local;
  if (!process) return;
  L::Note(process, event);
  switch (event) {
    case MENU_EVENT_ENTER:
      L::Enter(process);
      // The navigation is reset after the instance, on entry only; uncovering the menu keeps it.
      VelkoMenu_ResetPointerNavigation(process);
      return;
    case MENU_EVENT_ACTIVATE: L::Activate(process, &L::PointerSetUp, nullptr); return;
    case MENU_EVENT_ACTIVATED:
    case MENU_EVENT_UNCOVERED: VelkoMenu_MarkClickableParts(process); return;
    case MENU_EVENT_DEACTIVATE:
      // The pointer screen is told before the scene is unbound.
      VelkoMenu_NotifyPointerDeactivated(process);
      VelkoMenu_DeactivateMenu(process);
      return;
    case MENU_EVENT_UPDATE:
      L::NavigationUpdate(process);
      VelkoMenu_PumpInput(process);
      return;
    case MENU_EVENT_DRAW:
    case MENU_EVENT_POST_DRAW: L::NavigationDraw(process, event); return;
    case MENU_EVENT_CONFIRM:
    case MENU_EVENT_BUTTON_2: VelkoMenu_PointerScreenConfirm(process); return;
    case MENU_EVENT_UP: VelkoMenu_PointerScreenUp(process); return;
    case MENU_EVENT_DOWN: VelkoMenu_PointerScreenDown(process); return;
    // The pointer over an icon makes its item current (a column) or sets
    // the direction a pointer-mode move takes; a press on it confirms.
    case MENU_EVENT_POINTER_CLICK: VelkoMenu_CascadeClick(process); return;
    case MENU_EVENT_POINTER_MOVE: VelkoMenu_CascadeMove(process); return;
    case MENU_EVENT_POINTER_SELECT:
      // A press beside the items is ignored; over one, the hover is brought up to date first so
      // that the confirm acts on the item under the pointer.
      if (!VelkoMenu_IsPointerOverItem(process)) return;
      VelkoMenu_PointerHoverIcon(process, -1);
      VelkoMenu_PointerScreenConfirm(process);
      return;
    case 43:
    case 44: VelkoMenu_RefreshCascadeItems(process); return;
    // Goes straight to the select, without the back-handler and pop rules that PointerBack applies
    // on other screens.
    case MENU_EVENT_POINTER_BACK: VelkoMenu_HandleSelect(process); return;
    case MENU_EVENT_DIALOG_OPENED:
      // A case of its own because the pointer screen is told as well; the closing event needs no
      // more than the block and falls to Common.
      L::InputBlock(process, event);
      VelkoMenu_NotifyPointerDialog(process);
      return;
    case MENU_EVENT_SCREEN_PULSE: L::Pulse(process); return;
    default: L::Common(process, event); return;
  }
}

namespace menu_hooks_local {

// Confirm and button 2: the row corrected, then the item chosen unless the
// level closes (a pointer-mode menu without a cursor goes back).
void CascadeChoose(MENU_PROCESS* process) {
  // Corrected before the choice, which acts on the current row.
  VelkoMenu_CorrectCascadeRow(process);
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  const MENU_INSTANCE* top = Top(process);
  // For kind 2 with the cursor at 8 the first half already decides, and
  // VelkoMenu_CloseCascadeLevel is not called. In other cases it is called, and the item is
  // activated only when it returns nonzero.
  if ((menu && menu->kind == 2 && top && top->cursor == 8) || VelkoMenu_CloseCascadeLevel(process))
    VelkoMenu_ActivateCascadeItem(process);
}

// The update: the listener, the input block while a level moves, the
// return the cascade asked for once stepped back whole, the pump.
void CascadeUpdate(MENU_PROCESS* process) {
  MENU_NAVIGATION& nav = process->navigation;
  NavigationUpdate(process);
  // Written anew on each update: state 0 blocks input, another state lets it through. The pump
  // still runs its frame services while blocked.
  VelkoMenu_SetInputBlocked(process, nav.state == 0 ? 1 : 0);
  if (nav.return_requested) {
    // Cleared before the work starts, so one request leads to one return.
    nav.return_requested = 0;
    VelkoMenu_FinishTransition(process);
    // Pops to the depth stored by VelkoMenu_ResetForEnter; the kept menu, if there is one, then
    // replaces the menu popped to.
    VelkoMenu_PopToMenu(process, process->menu.stack[process->menu.return_depth]);
    if (nav.kept_return) VelkoMenu_SwitchMenu(process, nav.kept_return);
  }
  // Last, so that input goes to the menu that is current after a return.
  VelkoMenu_PumpInput(process);
}

bool OpensLevel(MENU_PROCESS* process) {
  const MENU_CASCADE_SLOT* slot = VelkoMenu_GetCurrentCascadeSlot(process);
  // A missing slot or target counts as not opening a level.
  return slot && slot->target && slot->target->kind == MENU_TARGET_OPEN_LEVEL;
}

}  // namespace menu_hooks_local

void VelkoMenu_CascadeScreenHook(MENU_PROCESS* process, int32_t event) {
  namespace L = menu_hooks_local;
  if (!process) return;
  VelkoMenu_NoteEventSound(event, 0);
  MENU_NAVIGATION& nav = process->navigation;
  // Read once before the switch: the activation compares it later, and left and right depend on
  // its kind.
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  const int32_t kind = menu ? menu->kind : 0;
  switch (event) {
    case MENU_EVENT_ENTER: {
      VelkoMenu_ResetForEnter(process, 0);
      nav.state = 1;
      // The row comes from the newest queue entry: with a count of 3 it is queue[2]. An empty
      // queue leaves the row alone.
      if (nav.queue_count > 0) VelkoMenu_SetCascadeRow(process, nav.queue[nav.queue_count - 1].row);
      if (MENU_INSTANCE* top = L::Top(process)) top->cursor = 8;
      VelkoMenu_SetPointerDirection(MENU_CURSOR_NONE);
      return;
    }
    case MENU_EVENT_ACTIVATE:
      VelkoMenu_ResetForActivate(process);
      Menu_CommonActivate(process);
      // MENU_EVENT_ACTIVATED handlers may have moved to another menu; refreshing items and hiding
      // the scene would then hit the wrong one.
      if (VelkoMenu_GetCurrentMenu(process) == menu) {
        VelkoMenu_RefreshCascadeItems(process);
        VelkoMenu_ClearSceneVisible(process);
      }
      return;
    case MENU_EVENT_ACTIVATED:
      VelkoMenu_MarkClickableParts(process);
      nav.state = 1;
      return;
    case MENU_EVENT_UNCOVERED: VelkoMenu_MarkClickableParts(process); return;
    case MENU_EVENT_DEACTIVATE:
      VelkoMenu_DeactivateMenu(process);
      GameText_SetCascadeScene(0);
      return;
    case MENU_EVENT_UPDATE: L::CascadeUpdate(process); return;
    case MENU_EVENT_DRAW:
    case MENU_EVENT_POST_DRAW: L::NavigationDraw(process, event); return;
    case MENU_EVENT_BACK:
    case MENU_EVENT_POINTER_BACK:
      VelkoMenu_CascadeBack(process);
      VelkoMenu_SetProcessFlag(process);
      return;
    case MENU_EVENT_CONFIRM:
    case MENU_EVENT_BUTTON_2: L::CascadeChoose(process); return;
    case MENU_EVENT_UP:
      // State 0 takes no moves, in step with the input block that CascadeUpdate sets for it.
      if (nav.state != 0) VelkoMenu_CascadeUp(process);
      return;
    case MENU_EVENT_DOWN:
      if (nav.state != 0) VelkoMenu_CascadeDown(process);
      return;
    case MENU_EVENT_LEFT:
      // On kind 1, left moves within the level. On kind 0 it acts as back, but only with more than
      // one queue entry, so left on the first level does not leave the menu. Kind 2 ignores it.
      if (kind == 1 && nav.state != 0) VelkoMenu_CascadeLeft(process);
      else if (kind == 0 && nav.queue_count > 1) VelkoMenu_DispatchEvent(process, MENU_EVENT_BACK);
      return;
    case MENU_EVENT_RIGHT:
      // On kind 0, right acts as button 2 only where the current item opens a level, so it cannot
      // set off an item of another sort.
      if (kind == 1 && nav.state != 0) VelkoMenu_CascadeRight(process);
      else if (kind == 0 && L::OpensLevel(process)) VelkoMenu_DispatchEvent(process, MENU_EVENT_BUTTON_2);
      return;
    case MENU_EVENT_SELECT:
      // A select acts here only when the transition has been told to finish; the menu's select
      // record is not used.
      if (VelkoMenu_GetTransitionFinish(process)) VelkoMenu_CascadeClosed(process, 0);
      return;
    case MENU_EVENT_POINTER_CLICK: VelkoMenu_CascadeClick(process); return;
    // Sent again as button 2, so that its handlers run and the choice goes through CascadeChoose.
    case MENU_EVENT_POINTER_SELECT: VelkoMenu_DispatchEvent(process, MENU_EVENT_BUTTON_2); return;
    case MENU_EVENT_POINTER_MOVE: VelkoMenu_CascadeMove(process); return;
    case 43:
    case 44: VelkoMenu_RefreshCascadeItems(process); return;
    case MENU_EVENT_DIALOG_OPENED:
    case MENU_EVENT_DIALOG_CLOSED: L::InputBlock(process, event); return;
    default: return;
  }
}
