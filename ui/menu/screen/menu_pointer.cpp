/*
 * Turns clicks, stick angles and held directions into the current row of a menu, reports such
 * moves to the navigation listener, and answers questions about a menu's items. Rows are converted
 * to and from indexes that skip hidden items, and a pointer cursor of 0 to 7 is such an index
 * within a page of eight. A click stores a direction word, which the cascade move takes up when
 * neither stick nor buttons give a direction; the row is then set, the cursor pair published and
 * the listener told. The direction word and the cursor switch are globals, so they are shared by
 * all processes.
 */
#include "ui/menu/screen/menu_pointer.h"

#include <cmath>

#include "render/scene/scene_instance.h"
#include "render/scene/scene_records.h"
#include "ui/layout/navigation.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sequence.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/menu/screen/menu_nav_bar.h"
#include "ui/text/text_entry.h"

namespace menu_pointer_local {

constexpr uint32_t kMoveSound = 0xCB9F3ED4u;
constexpr uint32_t kPushSound = 0x6573D2D1u;

// Written by a cascade click or VelkoMenu_SetPointerDirection and read through
// VelkoMenu_FilterPointerDirection. It keeps its value from one move to the next until something
// writes it again.
int32_t direction_word = MENU_CURSOR_NONE;
// While this is 0, as at the start, the cursor pass returns before it touches the view.
int32_t cursor_switch = 0;

// The result is null when the main process is, so test it before reading a field.
MENU_PROCESS* Resolve(MENU_PROCESS* process) { return process ? process : VelkoMenu_GetMainProcess(); }

// The pointer and the count always agree: either a table with a count above 0, or null with 0.
// Callers can therefore loop up to the count without testing the pointer.
MENU_CASCADE_ITEM* Items(const MENU_DEFINITION* menu, int32_t* count) {
  auto* items = menu ? static_cast<MENU_CASCADE_ITEM*>(menu->cascade_items) : nullptr;
  *count = items && menu->cascade_item_count > 0 ? menu->cascade_item_count : 0;
  return *count ? items : nullptr;
}

bool Hidden(const MENU_CASCADE_ITEM& item) { return (item.slot.flags & MENU_SLOT_HIDDEN) != 0; }

// Counts the shown items before the row. The row's own hidden flag is not looked at, so a hidden
// row gets the index of the next shown item: with rows shown, hidden, shown, the rows 0, 1, 2 give
// 0, 1, 1.
int32_t RowToVisible(const MENU_DEFINITION* menu, int32_t row) {
  int32_t count = 0;
  MENU_CASCADE_ITEM* items = Items(menu, &count);
  if (row < 0 || row >= count) return MENU_NO_INDEX;
  int32_t visible = 0;
  for (int32_t i = 0; i < row; ++i) visible += Hidden(items[i]) ? 0 : 1;
  return visible;
}

// Counts down over the shown items. With rows shown, hidden, shown, index 1 drops to 0 at row 0,
// skips row 1 and returns row 2; index 2 runs off the table and gives MENU_NO_INDEX, as a negative
// index does.
int32_t VisibleToRow(const MENU_DEFINITION* menu, int32_t visible) {
  int32_t count = 0;
  MENU_CASCADE_ITEM* items = Items(menu, &count);
  for (int32_t i = 0; visible >= 0 && i < count; ++i) {
    if (Hidden(items[i])) continue;
    if (visible-- == 0) return i;
  }
  return MENU_NO_INDEX;
}

int32_t CountVisible(const MENU_DEFINITION* menu) {
  int32_t count = 0, visible = 0;
  MENU_CASCADE_ITEM* items = Items(menu, &count);
  for (int32_t i = 0; i < count; ++i) visible += Hidden(items[i]) ? 0 : 1;
  return visible;
}

// The row byte of a level: the transition's while one is pending, else the
// stack's.
uint8_t* LevelRow(MENU_PROCESS* process, int32_t level) {
  MENU_NAVIGATION& nav = process->navigation;
  if (nav.transition_pending) return level >= 0 && level <= MENU_CASCADE_LEVELS ? &nav.selected_rows[level] : nullptr;
  // With no transition pending the level is ignored and the row at the stack's current depth is
  // used. Both branches return a pointer into the process, so a write through it changes the live
  // row.
  return &process->menu.selected_rows[process->menu.depth];
}

// An empty queue gives level 0 rather than -1, so the result can index the row array.
int32_t LastLevel(const MENU_PROCESS* process) {
  return process->navigation.queue_count > 0 ? process->navigation.queue_count - 1 : 0;
}

// The kind-2 top menu's cursor pair, else none.
void CursorPair(MENU_PROCESS* process, int32_t* previous, int32_t* current) {
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  *previous = *current = -1;
  if (menu && menu->kind == 2 && top) {
    *previous = top->previous_cursor;
    *current = top->cursor;
  }
}

void PublishPair(int32_t previous, int32_t current) {
  int32_t highlighted = -1;
  // Setting the cursor replaces all three words, so the highlighted one is read first and handed
  // back. With no previous cell it is dropped to -1 instead.
  VelkoMenu_GetNavigationCursor(nullptr, nullptr, &highlighted);
  VelkoMenu_SetNavigationCursor(previous, current, previous < 0 ? -1 : highlighted);
}

void Notify(MENU_PROCESS* process, int32_t code) {
  const MENU_NAVIGATION_LISTENER* listener = VelkoMenu_GetNavigationListener();
  if (listener && listener->notify) listener->notify(process, code);
}

// The pointer controller's record, else the first clicking one.
MENU_POINTER_RECORD* ClickRecord(MENU_PROCESS* process, bool* from_pointer_controller) {
  *from_pointer_controller = false;
  // A valid pointer controller wins even when its record holds no click, and the flag tells the
  // caller so. The search for a click runs only when no such controller is set.
  const int32_t pc = process->pointer_controller;
  if (pc >= 0 && pc < MENU_USER_SLOTS) {
    *from_pointer_controller = true;
    return &process->pointers[pc];
  }
  for (MENU_POINTER_RECORD& record : process->pointers)
    if (record.click) return &record;
  return nullptr;
}

// The name is the third 32-bit word of the element, so this depends on the element's memory
// layout. No hovered element gives 0.
uint32_t HoveredName(const MENU_POINTER_RECORD& record) {
  return record.hovered_element ? static_cast<const uint32_t*>(record.hovered_element)[2] : 0u;
}

// Both tables number their icons from 0, so the fourth icon of either one gives 3. The backdrop
// table is searched first, and an unknown name gives -1.
int32_t IconNumber(uint32_t name) {
  for (int32_t i = 0; i < 10; ++i)
    if (MENU_BACKDROP_ICONS[i] == name) return i;
  for (int32_t i = 0; i < 9; ++i)
    if (MENU_BAR_ICONS[i] == name) return i;
  return -1;
}

// The position in the table is the direction number, the same numbering as in kSectors, so the
// entries cannot be reordered on their own. A name outside the table gives MENU_CURSOR_NONE.
int32_t ClickedDirection(uint32_t name) {
  static constexpr uint32_t kNames[8] = {0x265C57B5u, 0xBF55060Fu, 0xC8523699u, 0x5636A33Au,
                                         0x213193ACu, 0xB838C216u, 0xCF3FF280u, 0x5F80EF11u};
  for (int32_t i = 0; i < 8; ++i)
    if (kNames[i] == name) return i;
  return MENU_CURSOR_NONE;
}

// A slice of the stick's circle in degrees, from included and to excluded, so neighbouring slices
// share a border without overlapping. The diagonal flag is 1 for the four slices between the
// straight directions.
struct SECTOR {
  float from, to;
  int32_t direction, diagonal;
};
// Together the slices cover 0 to 360 without a gap. Direction 3 lies around 0 degrees and so needs
// two entries: 10 degrees matches the first and 350 the last.
constexpr SECTOR kSectors[9] = {{0.0f, 22.5f, 3, 0},    {22.5f, 67.5f, 6, 1},   {67.5f, 112.5f, 0, 0},
                                {112.5f, 157.5f, 7, 1}, {157.5f, 202.5f, 2, 0}, {202.5f, 247.5f, 4, 1},
                                {247.5f, 292.5f, 1, 0}, {292.5f, 337.5f, 5, 1}, {337.5f, 360.0f, 3, 0}};

int32_t StickDirection(float x, float y) {
  // atan2 yields -180 to 180 degrees after the conversion from radians, and the table starts at 0,
  // so negative angles are moved up by a full turn. For x 0 and y -1, -90 becomes 270, which is
  // direction 1; for x 1 and y 1, 45 is direction 6.
  float degrees = std::atan2(y, x) * 57.29578f;
  if (degrees < 0.0f) degrees += 360.0f;
  for (const SECTOR& s : kSectors)
    if (degrees >= s.from && degrees < s.to) return s.direction;
  // Reached when rounding lifts a tiny negative angle to exactly 360, which the last slice
  // excludes. Direction 3 is the one on both sides of that border.
  return 3;
}

// Of the sectors whose direction bits are all held, the first with the
// highest diagonal flag: a diagonal beats a straight direction.
int32_t HeldDirection(uint32_t held) {
  // Starting at -1 lets a straight direction, flag 0, be taken first. A later diagonal with flag 1
  // replaces it, while a second straight one does not.
  int32_t best = MENU_CURSOR_NONE, best_diagonal = -1;
  for (const SECTOR& s : kSectors) {
    const uint32_t bits = VelkoMenu_DirectionBits(s.direction);
    // A direction without bits must be skipped, because an empty mask would count as held whatever
    // the buttons are.
    if (!bits || (held & bits) != bits || s.diagonal <= best_diagonal) continue;
    best = s.direction;
    best_diagonal = s.diagonal;
  }
  return best;
}

bool Covered(MENU_PROCESS* process) {
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  return top && (top->flags & MENU_INSTANCE_COVERED);
}

// The column step of a pointer screen: the top menu's visible items, up
// (1) or down (2) with wrap-around.
void PointerScreenStep(MENU_PROCESS* process, int32_t code) {
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  const int32_t n = CountVisible(menu);
  if (n <= 0) return;
  int32_t v = RowToVisible(menu, VelkoMenu_GetCascadeRow(process));
  // A row outside the table has no visible index, so the step starts from the first shown item.
  if (v == MENU_NO_INDEX) v = 0;
  // With 4 shown items, up from 0 goes to 3 and down from 3 goes to 0. A code other than 1 steps
  // down.
  const int32_t to = code == 1 ? (v > 0 ? v - 1 : n - 1) : (v + 1 < n ? v + 1 : 0);
  VelkoMenu_SetCascadeRow(process, VisibleToRow(menu, to));
  VelkoMenu_NotifyNavigation(process, code);
  // A single shown item wraps onto itself: the listener still hears the code, but no sound is
  // played for a step that goes nowhere.
  if (n >= 2) VelkoMenu_PlaySoundByHash(kMoveSound);
}

}  // namespace menu_pointer_local

namespace MPL = menu_pointer_local;

// ------------------------------------------------------------ item queries

int32_t VelkoMenu_RowToVisibleIndex(MENU_PROCESS* process, int32_t row) {
  process = MPL::Resolve(process);
  return process ? MPL::RowToVisible(VelkoMenu_GetCurrentMenu(process), row) : MENU_NO_INDEX;
}

int32_t VelkoMenu_VisibleIndexToRow(MENU_PROCESS* process, int32_t visible) {
  process = MPL::Resolve(process);
  return process ? MPL::VisibleToRow(VelkoMenu_GetCurrentMenu(process), visible) : MENU_NO_INDEX;
}

// The result points into the menu's own table, so changing the slot changes the item. It is null
// when fewer items are shown than the index asks for.
MENU_CASCADE_SLOT* VelkoMenu_GetVisibleItemSlotOf(const MENU_DEFINITION* menu, int32_t visible) {
  int32_t count = 0;
  MENU_CASCADE_ITEM* items = MPL::Items(menu, &count);
  const int32_t row = MPL::VisibleToRow(menu, visible);
  return items && row != MENU_NO_INDEX ? &items[row].slot : nullptr;
}

MENU_CASCADE_SLOT* VelkoMenu_GetVisibleItemSlot(MENU_PROCESS* process, int32_t visible) {
  process = MPL::Resolve(process);
  return process ? VelkoMenu_GetVisibleItemSlotOf(VelkoMenu_GetCurrentMenu(process), visible) : nullptr;
}

int32_t VelkoMenu_GetLevelVisibleIndex(MENU_PROCESS* process, int32_t level) {
  if (!(process = MPL::Resolve(process))) return MENU_NO_INDEX;
  const uint8_t* row = MPL::LevelRow(process, level);
  // The row is looked up in the current menu's items whichever level was asked for. A level
  // outside the transition's rows gives MENU_NO_INDEX.
  return row ? MPL::RowToVisible(VelkoMenu_GetCurrentMenu(process), *row) : MENU_NO_INDEX;
}

int32_t VelkoMenu_GetCurrentVisibleIndex(MENU_PROCESS* process) {
  if (!(process = MPL::Resolve(process))) return MENU_NO_INDEX;
  return VelkoMenu_GetLevelVisibleIndex(process, MPL::LastLevel(process));
}

void VelkoMenu_SetLevelRow(MENU_PROCESS* process, int32_t level, int32_t row) {
  if (!(process = MPL::Resolve(process))) return;
  // Rows are stored in one byte, so the value is clamped first: 300 is kept as 255 and -2 as 0,
  // where a bare cast would wrap 256 to 0.
  if (uint8_t* at = MPL::LevelRow(process, level)) *at = static_cast<uint8_t>(row < 0 ? 0 : row > 255 ? 255 : row);
}

int32_t VelkoMenu_CountTopVisibleItems(MENU_PROCESS* process) {
  process = MPL::Resolve(process);
  return process ? MPL::CountVisible(VelkoMenu_GetCurrentMenu(process)) : 0;
}

// Walks depth first and stops at the first usable item, so 0 means at least one path leads to
// something usable. Without a target, or with one that opens no level, the blocked flag alone
// decides.
int32_t VelkoMenu_IsItemUnavailable(MENU_PROCESS* process, MENU_CASCADE_SLOT* slot,
                                    const MENU_DEFINITION** visited) {
  if (!slot) return 1;
  const MENU_CASCADE_TARGET* target = slot->target;
  if (!target || target->kind != MENU_TARGET_OPEN_LEVEL) return (slot->flags & MENU_SLOT_BLOCKED) ? 1 : 0;
  if (slot->flags & MENU_SLOT_BLOCKED) return 1;
  int32_t count = 0;
  MENU_CASCADE_ITEM* items = MPL::Items(target->menu, &count);
  // A level without items offers nothing to choose, so the slot that opens it counts as
  // unavailable.
  if (!items) return 1;
  for (int32_t i = 0; i < count; ++i) {
    // The filter works on a temporary slot, so this query does not overwrite the slots stored in
    // the menu. Flags and target are read back from the copy afterwards, because the filter is
    // what may have set them.
    MENU_CASCADE_SLOT fresh = {&items[i].target, nullptr, items[i].label, 0, 0};
    if (items[i].filter) items[i].filter(process, &fresh);
    if (fresh.flags & MENU_SLOT_HIDDEN) continue;
    const MENU_CASCADE_TARGET* record = fresh.target;
    if (record && record->kind == MENU_TARGET_OPEN_LEVEL) {
      bool seen = false;
      int32_t used = 0;
      // The list ends at its first null entry, so it must be zeroed before the walk starts. The
      // loop both looks for the menu and finds the free position.
      for (; visited && used < MENU_VISITED_MENUS && visited[used]; ++used) seen = seen || visited[used] == record->menu;
      // Skipping a menu already met is what ends the walk when levels open each other. If A's only
      // item opens B and B's only item opens A, the second meeting with B is skipped and the
      // answer is 1.
      if (seen) continue;
      // Recorded before the recursive call below, so deeper levels already see this menu. When the
      // list is full the walk goes on without recording.
      if (visited && used < MENU_VISITED_MENUS && record->menu) visited[used] = record->menu;
    }
    if (!VelkoMenu_IsItemUnavailable(process, &fresh, visited)) return 0;
  }
  return 1;
}

int32_t VelkoMenu_CheckItemUnavailable(MENU_PROCESS* process, MENU_CASCADE_SLOT* slot) {
  // One zeroed list serves the whole walk, so a menu met in one branch is not walked again in
  // another.
  const MENU_DEFINITION* visited[MENU_VISITED_MENUS] = {};
  return VelkoMenu_IsItemUnavailable(MPL::Resolve(process), slot, visited);
}

int32_t VelkoMenu_ItemOpensLevel(const MENU_CASCADE_SLOT* slot) {
  return slot && slot->target && slot->target->kind == MENU_TARGET_OPEN_LEVEL ? 1 : 0;
}

const MENU_DEFINITION* VelkoMenu_GetCascadeMenu(MENU_PROCESS* process, int32_t level) {
  if (!(process = MPL::Resolve(process)) || level < 0 || level >= process->navigation.queue_count) return nullptr;
  return process->navigation.queue[level].menu;
}

int32_t VelkoMenu_MenuHandlesEvent(MENU_PROCESS* process, int32_t event) {
  process = MPL::Resolve(process);
  const MENU_DEFINITION* menu = process ? VelkoMenu_GetCurrentMenu(process) : nullptr;
  // The table ends at an entry whose event is 0. A matching entry with an empty handler list does
  // not end the search, since a later entry for the same event may have handlers.
  for (const MENU_EVENT* e = menu ? menu->events : nullptr; e && e->event; ++e)
    if (e->event == event && e->handlers && e->handlers[0].kind != MENU_HANDLER_END) return 1;
  return 0;
}

int32_t VelkoMenu_IsEntryShown(const MENU_TEXT_ENTRY* entry) {
  return entry && (entry->callback || entry->value) && entry->enabled ? 1 : 0;
}

void VelkoMenu_EntryToText(const MENU_TEXT_ENTRY* entry, TEXT_VALUE* text) {
  if (!entry || !text) return;
  // A callback takes precedence even when the value is 0. With neither, the text is left as it
  // was; the enabled field is not consulted here, only in VelkoMenu_IsEntryShown.
  if (entry->callback) entry->callback(text, entry->value);
  else if (entry->value) TEXT_VALUE::SetLocalized(text, entry->value);
}

void VelkoMenu_ItemLabelToText(const MENU_CASCADE_SLOT* slot, TEXT_VALUE* text) {
  if (!slot || !text) return;
  if (slot->label_callback) slot->label_callback(text, slot->label);
  else if (slot->label) TEXT_VALUE::SetLocalized(text, slot->label);
}

void* VelkoMenu_GetSceneNode(GFX_SCENE_INSTANCE* scene, int32_t index) {
  if (!scene || index < 0 || index >= scene->node_count || !scene->Nodes()) return nullptr;
  return &scene->Nodes()[index];
}

// ------------------------------------------------------------ the pointer

void VelkoMenu_NotifyNavigationCell(MENU_PROCESS* process, int32_t code, int32_t previous, int32_t current) {
  if (!(process = MPL::Resolve(process))) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  // For code 7 on these kinds, a target with its skip field set returns before the cursor words
  // are published, so neither they nor the listener change.
  if (menu && (menu->kind == 1 || menu->kind == 2) && code == 7) {
    const MENU_CASCADE_SLOT* slot = VelkoMenu_GetCurrentCascadeSlot(process);
    if (slot && slot->target && slot->target->skip) return;
  }
  MPL::PublishPair(previous, current);
  MPL::Notify(process, code);
}

void VelkoMenu_NotifyRowMoved(MENU_PROCESS* process, int32_t previous_visible, int32_t code) {
  if (!(process = MPL::Resolve(process))) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  const int32_t kind = menu ? menu->kind : 0;
  // These kinds, and a process without a menu, report even when the row stayed the same. Kind 1
  // reports a real change only, and kind 2 nothing here, because VelkoMenu_ApplyPointerCursor does
  // its own notifying.
  if (kind == 0 || kind == 3) {
    VelkoMenu_NotifyNavigation(process, code);
  } else if (kind == 1) {
    const int32_t current = VelkoMenu_GetCurrentVisibleIndex(process);
    if (current != previous_visible) VelkoMenu_NotifyNavigationCell(process, code, previous_visible, current);
  }
}

void VelkoMenu_PointerHoverIcon(MENU_PROCESS* process, int32_t controller) {
  if (!(process = MPL::Resolve(process))) return;
  bool from_pointer = false;
  // A controller outside the user slots, such as the -1 passed by a cascade click, means looking
  // up the record to use.
  MENU_POINTER_RECORD* record = controller >= 0 && controller < MENU_USER_SLOTS ? &process->pointers[controller]
                                                                                 : MPL::ClickRecord(process, &from_pointer);
  if (!record) return;
  const int32_t icon = MPL::IconNumber(MPL::HoveredName(*record));
  if (icon < 0) return;
  const MENU_NAVIGATION& nav = process->navigation;
  // The icon offset belongs to the last queued level during a transition and to level 0 otherwise.
  const int32_t level = nav.transition_pending ? nav.queue_count - 1 : 0;
  const int32_t* offset = VelkoMenu_NavIconOffset(level);
  // Icons are numbered by their place on the bar, so the scroll offset is added to reach the item:
  // offset 4 and icon 2 give visible index 6. An index past the shown items is ignored below.
  const int32_t visible = (offset ? *offset : 0) + icon;
  if (visible >= VelkoMenu_CountTopVisibleItems(process)) return;
  const int32_t row = VelkoMenu_VisibleIndexToRow(process, visible);
  if (row == MENU_NO_INDEX || row == VelkoMenu_GetCascadeRow(process)) return;
  // Must be read before the row is set, because VelkoMenu_NotifyRowMoved compares it with the new
  // index to tell whether a kind-1 menu moved.
  const int32_t old = VelkoMenu_GetCurrentVisibleIndex(process);
  VelkoMenu_SetCascadeRow(process, row);
  VelkoMenu_NotifyRowMoved(process, old, visible >= old ? 2 : 1);
  VelkoMenu_PlaySoundByHash(MPL::kMoveSound);
}

void VelkoMenu_ApplyPointerCursor(MENU_PROCESS* process, int32_t with_sound) {
  if (!(process = MPL::Resolve(process))) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  if (!menu || menu->kind != 2 || !top) return;
  const int32_t n = MPL::CountVisible(menu);
  // The cursor has eight places, so a menu of more than 8 shown items uses pointer_moved to select
  // the second page: cursor 3 then means index 11. With 8 items or fewer, MENU_CURSOR_NONE matches
  // no item and the row stays.
  const int32_t visible = top->cursor + (n > 8 && top->pointer_moved ? 8 : 0);
  const int32_t row = MPL::VisibleToRow(menu, visible);
  if (row != MENU_NO_INDEX) VelkoMenu_SetCascadeRow(process, row);
  MPL::PublishPair(top->previous_cursor, top->cursor);
  MPL::Notify(process, 1);
  if (with_sound) VelkoMenu_PlaySoundByHash(MPL::kMoveSound);
}

int32_t VelkoMenu_GetPointerDirection() { return MPL::direction_word; }

void VelkoMenu_SetPointerDirection(int32_t direction) { MPL::direction_word = direction; }

int32_t VelkoMenu_FilterPointerDirection(MENU_PROCESS* process, int32_t direction) {
  if (!(process = MPL::Resolve(process))) return direction;
  // A direction that was given always wins. An open dialog holds back the stored word just as a
  // covered menu does.
  if (direction == MENU_CURSOR_NONE && !MPL::Covered(process) && !process->dialog) return MPL::direction_word;
  return direction;
}

void VelkoMenu_CascadeClick(MENU_PROCESS* process) {
  if (!(process = MPL::Resolve(process))) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (menu && menu->kind == 0) {
    VelkoMenu_PointerHoverIcon(process, -1);
    return;
  }
  bool from_pointer = false;
  MENU_POINTER_RECORD* record = MPL::ClickRecord(process, &from_pointer);
  // Clears an older direction when the pointer controller is in use or nobody clicks. A click from
  // another controller that hits no item leaves the word alone.
  if (from_pointer || !record) MPL::direction_word = MENU_CURSOR_NONE;
  if (record && record->hovered_element && record->hovered_item)
    MPL::direction_word = MPL::ClickedDirection(MPL::HoveredName(*record));
}

void VelkoMenu_CascadeMove(MENU_PROCESS* process) {
  if (!(process = MPL::Resolve(process))) return;
  const MENU_NAVIGATION& nav = process->navigation;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  if (!nav.transition_pending || nav.state == 0 || !menu || menu->kind != 2 || !top) return;
  const uint32_t held = static_cast<uint32_t>(top->pointer_buttons);
  int32_t direction = MENU_CURSOR_NONE;
  // The result tells which source to read: 1 takes the stick angle, 2 the held buttons, and any
  // other value leaves no direction.
  switch (VelkoMenu_IsPointerActive(held, top->cursor_x, top->cursor_y)) {
    case 1: direction = MPL::StickDirection(top->cursor_x, top->cursor_y); break;
    case 2: direction = MPL::HeldDirection(held); break;
    default: break;
  }
  // Noted before the filter, which may replace none with the stored word; afterwards the two
  // sources could not be told apart.
  const bool from_word = direction == MENU_CURSOR_NONE;
  direction = VelkoMenu_FilterPointerDirection(process, direction);
  const int32_t n = MPL::CountVisible(menu);
  const int32_t old = top->cursor;
  int32_t cursor = MENU_CURSOR_NONE;
  // A direction is used directly as a cursor, so it must be below the number of shown items. With
  // 5 items, direction 6 from the stick keeps the old cursor, while 6 from the stored word clears
  // it.
  if (direction == MENU_CURSOR_NONE) cursor = MENU_CURSOR_NONE;
  else if (direction < n) cursor = direction;
  else cursor = from_word ? MENU_CURSOR_NONE : old;
  // Both fields are set before VelkoMenu_ApplyPointerCursor runs, since it publishes the pair from
  // the instance.
  top->previous_cursor = old;
  top->cursor = cursor;
  if (cursor != old) {
    VelkoMenu_ApplyPointerCursor(process, 1);
  } else {
    // Unchanged: only to follow the page of a menu of more than 8 items.
    const int32_t visible = VelkoMenu_GetCurrentVisibleIndex(process);
    const bool paged = n > 8 && top->pointer_moved;
    // Applies again when the row and the page disagree. With 12 items, index 3 and pointer_moved
    // set, cursor 3 now stands for index 11, so the row has to follow, this time without a sound.
    if ((visible < 8 || cursor == MENU_CURSOR_NONE) ? paged : !top->pointer_moved)
      VelkoMenu_ApplyPointerCursor(process, 0);
  }
  if (top->cursor == MENU_CURSOR_NONE) VelkoMenu_CorrectCascadeRow(process);
}

void VelkoMenu_RelockPointer(MENU_PROCESS* process) {
  if (!(process = MPL::Resolve(process))) return;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  const int32_t c = process->event_controller;
  if (!menu || menu->kind != 3 || c < 0 || c >= MENU_USER_SLOTS) return;
  // A missing filter refuses nobody. For a refused controller the held buttons count as 0.
  const bool refused = (top && (top->flags & MENU_INSTANCE_INPUT_BLOCKED)) ||
                       (process->input_filter && !process->input_filter(process, c));
  const uint32_t held = refused ? 0u : VelkoMenu_GetHeldButtons(process, c, 0);
  if (VelkoMenu_IsPointerActive(held, VelkoMenu_GetPointerAxis(process, c, 0, 0),
                                VelkoMenu_GetPointerAxis(process, c, 0, 1)))
    process->pointer_lock = c;
}

// ------------------------------------------------------------ pointer screens

void VelkoMenu_ResetPointerNavigation(MENU_PROCESS* process) {
  // The bar, the icon offset and the cursor words are not fields of the process, so they are reset
  // here together with its row.
  if (!(process = MPL::Resolve(process))) return;
  MENU_NAV_BAR* bar = VelkoMenu_GetNavBar();
  VelkoMenu_SetNoLevelIconOffset(0);
  bar->first_navigation = 1;
  bar->bar_ready = 0;
  VelkoMenu_SetNavigationCursor(-1, -1, -1);
  VelkoMenu_SetCascadeRow(process, 0);
}

void VelkoMenu_SetUpPointerScreen(MENU_PROCESS* process) {
  if (!(process = MPL::Resolve(process))) return;
  VelkoMenu_ResetNavEntries(VelkoMenu_GetNavRecord());
  VelkoMenu_RefreshCascadeItems(process);
  VelkoMenu_BindNavigationTemplates(process);
  // Sent last, when the items are refreshed and the templates bound. A covered screen is set up in
  // the same way but stays silent.
  if (!MPL::Covered(process)) VelkoMenu_NotifyNavigation(process, 5);
}

void VelkoMenu_NotifyPointerDialog(MENU_PROCESS* process) { VelkoMenu_NotifyNavigation(process, 0); }

void VelkoMenu_NotifyPointerDeactivated(MENU_PROCESS* process) { VelkoMenu_NotifyNavigation(process, 6); }

void VelkoMenu_PointerScreenConfirm(MENU_PROCESS* process) {
  if (!(process = MPL::Resolve(process))) return;
  MENU_CASCADE_SLOT* slot = VelkoMenu_GetCurrentCascadeSlot(process);
  if (!slot || VelkoMenu_CheckItemUnavailable(process, slot)) return;
  const MENU_INPUT_SERVICES* in = VelkoMenu_GetInputServices();
  const int32_t c = process->event_controller;
  if (in->consume_all && c >= 0 && c < MENU_USER_SLOTS) in->consume_all(c);
  int32_t previous = -1, current = -1;
  // A menu of another kind leaves both at -1, which publishes no cursor at all.
  MPL::CursorPair(process, &previous, &current);
  VelkoMenu_NotifyNavigationCell(process, 7, previous, current);
  // Checked a second time because the listener has run in between and may have changed the item.
  // The target is read only now for the same reason.
  if (VelkoMenu_CheckItemUnavailable(process, slot) || !slot->target) return;
  const MENU_CASCADE_TARGET* target = slot->target;
  // Pushing a menu or an overlay plays the push sound here; switching and calling do not. Other
  // kinds do nothing beyond the notification already sent.
  switch (target->kind) {
    case 0:
      VelkoMenu_PushMenu(process, target->menu);
      VelkoMenu_PlaySoundByHash(MPL::kPushSound);
      break;
    case 1:
      VelkoMenu_PushOverlay(process, target->menu);
      VelkoMenu_PlaySoundByHash(MPL::kPushSound);
      break;
    case 2: VelkoMenu_SwitchMenu(process, target->menu); break;
    case 3:
      if (target->call) target->call(process, slot);
      break;
    default: break;
  }
}

void VelkoMenu_PointerScreenUp(MENU_PROCESS* process) {
  if ((process = MPL::Resolve(process))) MPL::PointerScreenStep(process, 1);
}

void VelkoMenu_PointerScreenDown(MENU_PROCESS* process) {
  if ((process = MPL::Resolve(process))) MPL::PointerScreenStep(process, 2);
}

// ------------------------------------------------------------ the cursor pass

int32_t VelkoMenu_SwapCursorSwitch(int32_t word) {
  const int32_t previous = MPL::cursor_switch;
  MPL::cursor_switch = word;
  return previous;
}

int32_t VelkoMenu_IsPointerMenu(MENU_PROCESS* process) {
  process = MPL::Resolve(process);
  const MENU_DEFINITION* menu = process ? VelkoMenu_GetCurrentMenu(process) : nullptr;
  return menu && menu->kind == 2 ? 1 : 0;
}

// Compares the hook's address, so a menu whose own hook merely calls the cascade hook is not
// recognised.
int32_t VelkoMenu_UsesCascadeHook(const MENU_DEFINITION* menu) {
  return menu && menu->hook == &VelkoMenu_CascadeScreenHook ? 1 : 0;
}

int32_t VelkoMenu_UsesPointerHook(const MENU_DEFINITION* menu) {
  return menu && menu->hook == &VelkoMenu_PointerScreenHook ? 1 : 0;
}

int32_t VelkoMenu_WantsPointerCursor(MENU_PROCESS* process) {
  // A null process is not resolved here: it answers 1 at once. So do a dialog, open text entry and
  // a focused list, whatever the menu is.
  if (!process || process->dialog || GameText_IsTextEntryOpen() || VelkoMenu_GetFocusedList(process)) return 1;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (!menu || VelkoMenu_IsPointerMenu(process) || VelkoMenu_UsesPointerHook(menu) || VelkoMenu_UsesCascadeHook(menu))
    return 1;
  // Reached by ordinary menus alone, and the one place where the answer can be 0.
  return VelkoMenu_MenuHandlesPointer(menu);
}

void VelkoMenu_DrawPointerCursors() {
  if (!MPL::cursor_switch || !VelkoMenu_GetPointerTexture() ||
      !VelkoMenu_WantsPointerCursor(VelkoMenu_GetMainProcess()))
    return;
  alignas(16) GFX_VIEW saved;
  // The copy must be taken before the pointer view is set. Its result records whether there was a
  // view at all, so that null is put back when there was none.
  const int32_t had_view = Gfx_CopyCurrentView(&saved);
  Gfx_SetView(VelkoMenu_GetPointerView());
  // No device kind has a cursor look: nothing is drawn for any controller.
  Gfx_SetView(had_view ? &saved : nullptr);
}
