/*
 * Keeps one shared option-rows state and drives it from menu events. HandleOptionEvent is the
 * dispatcher: entering resets the input switches, activation builds rows from the menu's
 * descriptions and then measures the row scene to size the window and the bar, updates tick the
 * cells, and deactivation frees the rows. Up, down, wheel and pointer input move the selection and
 * the first visible row, while left, right and the buttons reach the description's item interface
 * through the selected row. Rows can be deleted while an operation on them is running, so such
 * operations go through a registered holder, which DeleteRow sets to null.
 */
#include "ui/menu/options/option_rows.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/math/random.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_text.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/options/option_items.h"
#include "ui/text/hint_text.h"
#include "ui/text/text_entry.h"

namespace option_rows_local {

constexpr uint32_t kFileHash = 0x1F2FB77Bu;
constexpr uint32_t kDefaultRowScene = 0xDF278FDCu;
constexpr uint32_t kBarScene = 0xF85493FDu;
constexpr uint32_t kNameText = 0xFB222477u;
constexpr uint32_t kTimedItem = 0xE760F14Du;
constexpr uint32_t kMoveSound = 0xCB9F3ED4u;
constexpr uint32_t kIncrementSound = 0x140165D2u;
constexpr uint32_t kDecrementSound = 0x8D0324F9u;
// Counted in char16_t units without the terminator, so the entry buffer has one element more.
constexpr int32_t kTextEntryLimit = 256;

// Everything not set here starts at zero, including selected, so before the first build the
// selection is index 0 with no row behind it. Readers go through Row, which then gives null.
MENU_OPTION_ROWS_STATE state = [] {
  MENU_OPTION_ROWS_STATE s{};
  s.shown = 1;
  s.arrangement = -1;
  return s;
}();

KZHEAPINTERFACE* Heap() { return Main_GetMainHeap(); }

bool IsHeader(const MENU_OPTION_ROW* row) { return row && row->description->kind == MENU_OPTION_HEADER; }
// Gives null for any index outside the list and when no rows exist, so callers may probe
// neighbours such as selected - 1 at the top of the list.
MENU_OPTION_ROW* Row(int32_t index) {
  return state.rows && index >= 0 && index < state.row_count ? state.rows[index] : nullptr;
}
uint32_t HelpOf(int32_t index) {
  const MENU_OPTION_ROW* row = Row(index);
  return row ? row->description->help_text : 0;
}

// Returns null only when the heap is missing or refuses the memory; the build then leaves that
// option out. The description is stored before the cells are made because both creators receive
// the row itself.
MENU_OPTION_ROW* CreateRow(MENU_OPTION_DESCRIPTION* description) {
  KZHEAPINTERFACE* heap = Heap();
  void* memory = heap ? heap->Alloc(sizeof(MENU_OPTION_ROW), 0, 4, kFileHash, 1) : nullptr;
  if (!memory) return nullptr;
  auto* row = new (memory) MENU_OPTION_ROW{};
  row->description = description;
  row->name_cell = VelkoMenu_CreateOptionNameCell(row);
  row->value_cell = VelkoMenu_CreateOptionValueCell(row);
  return row;
}

// Sets every registered holder to null before the memory goes, which is how code that is still
// holding the row learns that it is gone. The description is not freed, as the row only points at
// it.
void DeleteRow(MENU_OPTION_ROW* row) {
  if (!row) return;
  VelkoMenu_DeleteOptionCell(row->name_cell);
  VelkoMenu_DeleteOptionCell(row->value_cell);
  for (MENU_OPTION_ROW** holder : row->holders)
    if (holder) *holder = nullptr;
  if (KZHEAPINTERFACE* heap = Heap()) heap->Free(row, kFileHash, 2);
}

// Null entries are allowed, because DeleteRow ignores them. The build relies on this: it takes
// reused rows out of the old array and frees the rest together with the array.
void FreeRows(MENU_OPTION_ROW** rows, int32_t count) {
  if (!rows) return;
  for (int32_t i = 0; i < count; ++i) DeleteRow(rows[i]);
  if (KZHEAPINTERFACE* heap = Heap()) heap->Free(rows, kFileHash, 3);
}

// Succeeds only when the event's controller is a valid slot and its x is not negative. A null
// process becomes controller -1 and fails the same test, so after true the process is known to be
// non-null.
bool Pointer(MENU_PROCESS* process, MENU_POINTER_RECORD** record) {
  const int32_t c = process ? process->event_controller : -1;
  if (c < 0 || c >= MENU_USER_SLOTS || process->pointers[c].x < 0.0f) return false;
  *record = &process->pointers[c];
  return true;
}

// The operations the hooks name act only on shown rows with input on.
bool Acting() { return state.shown && !state.input_suspended && state.rows && state.row_count > 0; }

// Runs f on the selected row with a holder registered around the call. f gets the holder's
// address, not the row, so it can pass on something that turns null if the row is deleted. Nothing
// runs when both holder slots of the row are taken. Up and down do not come through here;
// navigation_lock gates them instead.
template <typename F>
void WithSelectedRow(F f) {
  if (!Acting() || state.selected < 0 || state.selected >= state.row_count) return;
  MENU_OPTION_ROW* held = nullptr;
  if (!VelkoMenu_AttachRowHolder(state.rows[state.selected], &held)) return;
  f(&held);
  VelkoMenu_DetachRowHolder(&held);
}

bool Passive(const MENU_OPTION_DESCRIPTION* d) {
  return d->flags & (MENU_OPTION_HIDDEN_FLAG | MENU_OPTION_DISABLED_FLAG);
}

// For the other kinds Step returns 0 before the interface is called. A toggle action is in this
// list and also has a case in RunOptionAction, so it answers both left or right and the buttons.
bool Steps(uint32_t kind) {
  return kind == MENU_OPTION_SLIDER || kind == MENU_OPTION_TOGGLE || kind == MENU_OPTION_TOGGLE_ACTION ||
         kind == MENU_OPTION_CRUMBS;
}

int32_t Step(MENU_OPTION_ROW** holder, MENU_PROCESS* process, int32_t with_sound, bool increment) {
  MENU_OPTION_ROW* row = holder ? *holder : nullptr;
  if (!row) return 0;
  // The description lives outside the row, so d stays usable below even if the step deletes the
  // row.
  MENU_OPTION_DESCRIPTION* d = row->description;
  if ((d->flags & MENU_OPTION_DISABLED_FLAG) || !d->item || !Steps(d->kind)) return 0;
  const int32_t changed = increment ? d->item->Increment(&d->argument) : d->item->Decrement(&d->argument);
  if (changed) {
    if (with_sound) VelkoMenu_PlaySoundByHash(increment ? kIncrementSound : kDecrementSound);
    // Passes the holder on instead of the local row pointer, which would dangle if the step had
    // deleted the row; the holder would be null by then.
    VelkoMenu_NotifyOptionCells(holder, increment ? 0 : 1);
    VelkoMenu_DispatchEvent(process, MENU_EVENT_ITEM_ACTION);
  }
  return changed;
}

// A corner of the name text's rectangle through the text's matrix, y
// entering reversed (the rectangle is y down, the scene y up).
void Corner(const GFX_SCENE_TEXT* text, float x, float y, float* out) {
  const float (*m)[4] = text->transform;
  const float ry = -y;
  out[0] = x * m[0][0] + ry * m[1][0] + m[3][0];
  out[1] = x * m[0][1] + ry * m[1][1] + m[3][1];
  out[2] = x * m[0][2] + ry * m[1][2] + m[3][2];
}

}  // namespace option_rows_local

namespace ORL = option_rows_local;

MENU_OPTION_ROWS_STATE* VelkoMenu_GetOptionRowsState() { return &ORL::state; }

// Leaves the rows and the selection alone. Since it runs on the enter event, a lock, suspension or
// callback meant for a screen has to be set after that event or it is lost here.
void VelkoMenu_ResetOptionState() {
  ORL::state.shown = 1;
  ORL::state.input_suspended = 0;
  ORL::state.navigation_lock = 0;
  ORL::state.selection_callback = nullptr;
}

// Works in two passes: the first lets each description decide its visibility and counts the
// survivors, the second fills an array of exactly that size. If the array can't be allocated, the
// list ends up empty and the old rows are still freed.
void VelkoMenu_BuildOptionRows(MENU_PROCESS* process, int32_t rebuild, MENU_OPTION_DESCRIPTION* descriptions,
                               int32_t count) {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  MENU_OPTION_ROW** old = s.rows;
  int32_t old_count = s.row_count;
  if (rebuild) {
    if (!descriptions) {
      const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
      descriptions = menu ? menu->options : nullptr;
      count = menu ? menu->option_count : 0;
    }
    s.descriptions = descriptions;
    s.description_count = descriptions ? std::max(0, count) : 0;
    s.selected = 0;
    s.first_in_view = 0;
    ORL::FreeRows(old, old_count);
    old = nullptr;
    old_count = 0;
  }
  // The state shows an empty list while the visibility functions run and cells are created, so
  // lookups from there find no row. The old rows are reachable only through the local pointer
  // until the new array is published.
  s.rows = nullptr;
  s.row_count = 0;
  int32_t visible = 0;
  for (int32_t i = 0; i < s.description_count; ++i) {
    MENU_OPTION_DESCRIPTION* d = &s.descriptions[i];
    // Only these two bits are cleared, and before each call, so a visibility function needs to set
    // a bit but never to clear it.
    d->flags &= ~(MENU_OPTION_HIDDEN_FLAG | MENU_OPTION_DISABLED_FLAG);
    if (d->visible) d->visible(process, d);
    if (!(d->flags & MENU_OPTION_HIDDEN_FLAG)) ++visible;
  }
  KZHEAPINTERFACE* heap = ORL::Heap();
  auto* rows = visible > 0 && heap ? static_cast<MENU_OPTION_ROW**>(heap->Alloc(
                                         sizeof(MENU_OPTION_ROW*) * static_cast<uint32_t>(visible), 0, 4,
                                         ORL::kFileHash, 4))
                                   : nullptr;
  int32_t made = 0;
  for (int32_t i = 0; rows && i < s.description_count; ++i) {
    MENU_OPTION_DESCRIPTION* d = &s.descriptions[i];
    if (d->flags & MENU_OPTION_HIDDEN_FLAG) continue;
    MENU_OPTION_ROW* row = nullptr;
    // Matches by description address, so a surviving option keeps its row, its cells and its
    // registered holders. The swap leaves null in the old array, which keeps the FreeRows call
    // below from deleting a row that is now in the new one.
    for (int32_t k = 0; k < old_count && !row; ++k)
      if (old[k] && old[k]->description == d) std::swap(row, old[k]);
    if (!row) row = ORL::CreateRow(d);
    // Advances only for rows that exist, so the first made entries are never null and later loops
    // can use them unchecked.
    if (row) rows[made++] = row;
  }
  ORL::FreeRows(old, old_count);
  s.rows = rows;
  s.row_count = made;
  if (made > 0 && s.selected != -1) {
    // The index is kept, not the option, so the selection may land on another option when rows
    // above it appear or vanish. Headers are stepped over downwards: with a header first, a
    // rebuild starts at 0 and selects 1. Running off the end falls back to 0, and a selection of
    // -1 stays none.
    int32_t index = s.selected;
    if (index < made) {
      while (index < made && ORL::IsHeader(rows[index])) ++index;
      if (index >= made) index = 0;
    } else {
      index = 0;
    }
    VelkoMenu_SelectOptionRow(index);
  }
}

int32_t VelkoMenu_CountOptionRowsInView(float text_height, int32_t arrangement, float area_height) {
  // A non-zero arrangement takes two text heights per row. For a height of 20 the unit is 20, the
  // gap 7 and the pitch 27; with the value under the name they are 40, 10 and 50.
  const float unit = arrangement ? 2.0f * text_height : text_height;
  const float gap = arrangement ? 0.5f * text_height : 0.35f * text_height;
  const float pitch = unit + gap;
  // A degenerate text box would never use the area up: one row.
  if (!(pitch > 0.0f)) return 1;
  // One row, and one more for every further pitch that leaves a unit: the
  // count of subtracting pitches while a unit is left, without the loop
  // (a tiny text in a tall area would take billions of steps).
  const double more = std::floor((static_cast<double>(area_height) - unit) / pitch);
  // With height 20, arrangement 0 and an area of 100, (100 - 20) / 27 rounds down to 2, giving 3
  // rows that use 74; a fourth would need 101. The limit is applied before the cast because
  // converting a double beyond the int32_t range is undefined.
  int32_t rows = 1 + (more > 0.0 ? static_cast<int32_t>(std::min(more, 1048576.0)) : 0);
  // At an exact fit the loop's own float test decides the last row.
  while (rows > 1 && area_height - static_cast<float>(rows - 1) * pitch < unit) --rows;
  while (rows < 1048576 && area_height - static_cast<float>(rows) * pitch >= unit) ++rows;
  return std::min(rows, 1048576);
}

// The order matters: arguments are prepared before the build, whose visibility functions may read
// them, and the row scene is loaded before the rows are counted, because the count uses the text
// box that loading writes.
void VelkoMenu_ActivateOptionRows(MENU_PROCESS* process) {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  if (menu && menu->options) {
    for (int32_t i = 0; i < menu->option_count; ++i) {
      MENU_OPTION_DESCRIPTION& d = menu->options[i];
      d.argument.word = 0;
      d.flags = 0;
      // Seen as an array of 32-bit words, the description begins with kind, name_text and
      // help_text, so texts[1] and texts[2] are the name and help ids. Moving those three fields
      // would break this.
      d.argument.texts = reinterpret_cast<const uint32_t*>(&d);
    }
  }
  VelkoMenu_BuildOptionRows(process, 1, menu ? menu->options : nullptr, menu ? menu->option_count : 0);
  // Stays 0 when the layout has no option-row area, which makes up and down return at once.
  s.rows_in_view = 0;
  MENU_LAYOUT* layout = VelkoMenu_GetMenuLayout(process);
  auto* area = reinterpret_cast<MENU_OPTION_ROWS_ITEM*>(VelkoMenu_FirstItemOfKind(layout, MENU_ITEM_OPTION_ROWS));
  if (area) {
    VelkoMenu_LoadOptionRowScene(area->scene_hash ? area->scene_hash : ORL::kDefaultRowScene,
                                 static_cast<int32_t>(area->fade));
    s.arrangement = area->arrangement;
    s.area_x = static_cast<float>(area->area_x);
    s.rows_in_view = VelkoMenu_CountOptionRowsInView(s.text_y1 - s.text_y2, s.arrangement,
                                                     static_cast<float>(area->area_height));
  }
  // Without an area the kept text box and arrangement place the bar.
  const float h = s.text_y1 - s.text_y2;
  const float unit = s.arrangement ? 2.0f * h : h, gap = s.arrangement ? 0.5f * h : 0.35f * h;
  s.bar_x = s.area_x - 10.0f;
  // n rows have only n - 1 gaps between them, so one gap is taken off: 3 rows with pitch 27 and
  // gap 7 give 74.
  s.bar_length = (unit + gap) * static_cast<float>(s.rows_in_view) - gap;
  s.bar_scene = static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, ORL::kBarScene, VELKO_SCENE_TYPE, 0, nullptr, 0));
  s.selection_time = 0.0f;
  if (MENU_SCENE_ITEM* timed = VelkoMenu_FindItem(layout, ORL::kTimedItem)) {
    const uint64_t r = Util_GetRandomGenerator().Next();
    // The remainder plus one is 1 to 10, so the time is one of ten values from about 16.7 to
    // 166.7; r = 23 gives 4000 / 60, about 66.7.
    VelkoMenu_SetItemTime(timed, static_cast<float>((r % 10 + 1) * 1000) / 60.0f);
  }
}

// row_scene is cleared first and set last, so it is non-null only when the text box beside it was
// measured from that same scene. On failure the earlier text box stays in place.
void VelkoMenu_LoadOptionRowScene(uint32_t scene_hash, int32_t fade) {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  s.fade = fade;
  s.row_scene = nullptr;
  auto* scene = static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, scene_hash, VELKO_SCENE_TYPE, 0, nullptr, 0));
  if (!scene) return;
  // Set before the text is looked up, so the corners are read with the scene at time 0 and not
  // wherever it was left.
  scene->SetTime(1, 0.0f);
  const GFX_SCENE_TEXT* text = Gfx_FindSceneText(scene, ORL::kNameText);
  if (!text) return;
  float a[3], b[3];
  ORL::Corner(text, text->left, text->top, a);
  ORL::Corner(text, text->right, text->bottom, b);
  s.text_x1 = a[0];
  s.text_y1 = a[1];
  s.text_z1 = a[2];
  s.text_x2 = b[0];
  s.text_y2 = b[1];
  s.row_scene = scene;
}

// Also repairs the selection: an index past the end becomes the last row, or 0 with an empty list,
// where the help id comes out as 0.
void VelkoMenu_RefreshOptionHint() {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  if (s.selected < 0) {
    GameText_SetHintText(0);
    return;
  }
  if (s.selected >= s.row_count) s.selected = s.row_count > 0 ? s.row_count - 1 : 0;
  GameText_SetHintText(ORL::HelpOf(s.selected));
}

void VelkoMenu_TickOptionRows(MENU_PROCESS* process) {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  const float dt = process ? process->frame_seconds : 0.0f;
  for (int32_t i = 0; s.rows && i < s.row_count; ++i) {
    MENU_OPTION_ROW* row = s.rows[i];
    if (row->name_cell) row->name_cell->Tick(dt);
    if (row->value_cell) row->value_cell->Tick(dt);
  }
  // Wraps by subtraction, so the excess carries over: 1.9 plus 0.2 becomes 0.1. Exactly 2.0 is
  // left as it is.
  s.selection_time += dt;
  while (s.selection_time > 2.0f) s.selection_time -= 2.0f;
}

// Zeroing the text box matters for the next activation: if no row scene is found then, the text
// height is 0 and the window counts as one row.
void VelkoMenu_ReleaseOptionRows() {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  ORL::FreeRows(s.rows, s.row_count);
  s.rows = nullptr;
  s.row_count = 0;
  s.arrangement = -1;
  s.area_x = 0.0f;
  s.row_scene = nullptr;
  s.text_x1 = s.text_y1 = s.text_z1 = s.text_x2 = s.text_y2 = 0.0f;
}

int32_t VelkoMenu_GetSelectedOptionRow() { return ORL::state.selected; }

// An index past the end is ignored, while a negative one is stored and leaves the hint unchanged.
// Compare SetSelectedOptionRow, which clamps: with 5 rows, index 9 changes nothing here but
// selects 4 there. Neither skips headers.
void VelkoMenu_SelectOptionRow(int32_t index) {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  if (index >= s.row_count) return;
  s.selected = index;
  if (index >= 0 && s.rows) GameText_SetHintText(ORL::HelpOf(index));
}

void VelkoMenu_SetSelectedOptionRow(int32_t index) {
  ORL::state.selected = index;
  VelkoMenu_RefreshOptionHint();
}

// Points into the description, not the row, so the pointer outlasts a rebuild of the rows. Null
// when nothing is selected.
MENU_OPTION_ARGUMENT* VelkoMenu_GetSelectedOptionArgument() {
  MENU_OPTION_ROW* row = ORL::Row(ORL::state.selected);
  return row ? &row->description->argument : nullptr;
}

void VelkoMenu_SetOptionRowsShown(int32_t word) { ORL::state.shown = word; }
int32_t VelkoMenu_AreOptionRowsShown() { return ORL::state.shown; }
void VelkoMenu_SetOptionInputSuspended(int32_t word) { ORL::state.input_suspended = word; }
int32_t VelkoMenu_IsOptionInputSuspended() { return ORL::state.input_suspended; }
// Non-zero makes OptionUp and OptionDown return before anything else, including the selection
// callback.
void VelkoMenu_SetOptionNavigationLock(int32_t word) { ORL::state.navigation_lock = word; }
int32_t VelkoMenu_GetOptionNavigationLock() { return ORL::state.navigation_lock; }
// OptionUp and OptionDown call it last, also when the selection could not move; null turns it off.
void VelkoMenu_SetOptionSelectionCallback(void (*callback)(MENU_PROCESS*)) { ORL::state.selection_callback = callback; }

void VelkoMenu_OptionUp(MENU_PROCESS* process) {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  if (s.navigation_lock || s.rows_in_view == 0 || s.selected < 0) return;
  const int32_t before = s.selected;
  // Looks for the nearest row above that isn't a header; if there is none, the selection stays put
  // and no sound plays.
  for (int32_t i = s.selected - 1; i >= 0; --i)
    if (!ORL::IsHeader(ORL::Row(i))) {
      VelkoMenu_SelectOptionRow(i);
      break;
    }
  if (s.selected < s.first_in_view) s.first_in_view = s.selected;
  // Brings a header directly above the top row into view, since it can never be selected itself.
  // With a header at 0 and the selection moving from 2 to 1, the window starts at 1 and then at 0.
  if (s.selected == s.first_in_view && ORL::IsHeader(ORL::Row(s.selected - 1))) s.first_in_view = s.selected - 1;
  if (s.selected != before) VelkoMenu_PlaySoundByHash(ORL::kMoveSound);
  if (s.selection_callback) s.selection_callback(process);
}

void VelkoMenu_OptionDown(MENU_PROCESS* process) {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  if (s.navigation_lock || s.rows_in_view == 0 || s.selected < 0 || !s.rows || s.row_count <= 0) return;
  const int32_t before = s.selected;
  for (int32_t i = s.selected + 1; i < s.row_count; ++i)
    if (!ORL::IsHeader(ORL::Row(i))) {
      VelkoMenu_SelectOptionRow(i);
      break;
    }
  if (s.selected >= s.row_count) VelkoMenu_SelectOptionRow(s.row_count - 1);
  GameText_SetHintText(ORL::HelpOf(s.selected));
  // Scrolls just far enough to make the selection the last visible row: with 5 in view from row 2,
  // selecting 7 moves the start to 3, showing 3 to 7.
  if (s.selected >= s.first_in_view + s.rows_in_view) s.first_in_view = s.selected - s.rows_in_view + 1;
  if (s.selected != before) VelkoMenu_PlaySoundByHash(ORL::kMoveSound);
  if (s.selection_callback) s.selection_callback(process);
}

void VelkoMenu_OptionWheel(MENU_PROCESS* process) {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  MENU_POINTER_RECORD* record = nullptr;
  if (!ORL::Pointer(process, &record)) return;
  if (record->wheel > 0.0f) {
    VelkoMenu_OptionUp(process);
    if (s.first_in_view > 0) --s.first_in_view;
  } else if (record->wheel < 0.0f) {
    VelkoMenu_OptionDown(process);
    // The extra scroll stops where the last row fills the window: with 10 rows and 4 in view,
    // first_in_view is not raised past 6.
    if (s.row_count > s.rows_in_view && s.first_in_view < s.row_count - s.rows_in_view) ++s.first_in_view;
  }
}

// Moves the selection and the window by the same amount, so the selection keeps its place on
// screen. The last step is shortened at either end: with 10 rows, 4 in view and the window at 3,
// page up moves both by 3 to reach 0, and page down moves both by 3 to reach 6.
void VelkoMenu_OptionPageArrows(float x, float y) {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  const int32_t n = s.rows_in_view;
  if (!s.bar_scene || s.row_count <= n) return;
  const OPTIONS_BOX up{s.page_up_box[0], s.page_up_box[1], s.page_up_box[2], s.page_up_box[3]};
  const OPTIONS_BOX down{s.page_down_box[0], s.page_down_box[1], s.page_down_box[2], s.page_down_box[3]};
  if (up.Contains(x, y)) {
    if (s.first_in_view >= n) {
      s.selected -= n;
      s.first_in_view -= n;
    } else {
      s.selected -= s.first_in_view;
      s.first_in_view = 0;
    }
  }
  if (down.Contains(x, y)) {
    const int32_t last_first = s.row_count - n;
    if (s.first_in_view + n <= last_first) {
      s.selected += n;
      s.first_in_view += n;
    } else {
      s.selected += last_first - s.first_in_view;
      s.first_in_view = last_first;
    }
  }
}

// Tests the corners stored in the row, so a hit refers to where the row was last drawn. Headers
// take no clicks.
void VelkoMenu_OptionRowHit(int32_t index, MENU_PROCESS* process, float x, float y) {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  MENU_OPTION_ROW* row = ORL::Row(index);
  if (!row) return;
  const OPTIONS_BOX box{row->box_min[0], row->box_min[1], row->box_max[0], row->box_max[1]};
  if (!box.Contains(x, y) || ORL::IsHeader(row)) return;
  const bool in_window = index >= s.first_in_view && index < s.first_in_view + s.rows_in_view;
  if (in_window && index != s.selected) {
    s.selected = index;
    VelkoMenu_PlaySoundByHash(ORL::kMoveSound);
  }
  // A click may rebuild the rows: hold the row across both cells.
  MENU_OPTION_ROW* held = nullptr;
  if (!VelkoMenu_AttachRowHolder(row, &held)) return;
  if (held && held->value_cell) held->value_cell->Click(process, x, y);
  // held is tested again because the value cell's click may have deleted the row, which sets held
  // to null.
  if (held && held->name_cell) held->name_cell->Click(process, x, y);
  VelkoMenu_DetachRowHolder(&held);
}

void VelkoMenu_OptionPointerSelect(MENU_PROCESS* process) {
  MENU_OPTION_ROWS_STATE& s = ORL::state;
  MENU_POINTER_RECORD* record = nullptr;
  if (!ORL::Pointer(process, &record)) return;
  // Copied once so that paging and every row test use the same point. The loop below reads the
  // window and row count afresh each time, as a click can change them.
  const float x = record->x, y = record->y;
  VelkoMenu_OptionPageArrows(x, y);
  for (int32_t i = 0; i < s.rows_in_view; ++i) {
    const int32_t index = s.first_in_view + i;
    if (index >= s.row_count) break;
    VelkoMenu_OptionRowHit(index, process, x, y);
  }
}

void VelkoMenu_OptionDecrement(MENU_PROCESS* process) {
  ORL::WithSelectedRow([&](MENU_OPTION_ROW** held) {
    MENU_OPTION_ROW* row = *held;
    if (row->value_cell && row->value_cell->HasArrows() && !ORL::Passive(row->description))
      VelkoMenu_DecrementOption(held, process, 1);
  });
}

void VelkoMenu_OptionIncrement(MENU_PROCESS* process) {
  ORL::WithSelectedRow([&](MENU_OPTION_ROW** held) {
    MENU_OPTION_ROW* row = *held;
    if (row->value_cell && row->value_cell->HasArrows() && !ORL::Passive(row->description))
      VelkoMenu_IncrementOption(held, process, 1);
  });
}

void VelkoMenu_OptionAction(MENU_PROCESS* process) {
  ORL::WithSelectedRow([&](MENU_OPTION_ROW** held) {
    if (!ORL::Passive((*held)->description)) VelkoMenu_RunOptionAction(held, process);
  });
}

int32_t VelkoMenu_DecrementOption(MENU_OPTION_ROW** holder, MENU_PROCESS* process, int32_t with_sound) {
  return ORL::Step(holder, process, with_sound, false);
}

int32_t VelkoMenu_IncrementOption(MENU_OPTION_ROW** holder, MENU_PROCESS* process, int32_t with_sound) {
  return ORL::Step(holder, process, with_sound, true);
}

// Returns 0 without an event for a missing item, a disabled row, a kind with no action and a
// cancelled entry. The other kinds here send the event whatever the interface did, since the
// result of Activate is not used.
int32_t VelkoMenu_RunOptionAction(MENU_OPTION_ROW** holder, MENU_PROCESS* process) {
  MENU_OPTION_ROW* row = holder ? *holder : nullptr;
  MENU_OPTION_DESCRIPTION* d = row ? row->description : nullptr;
  if (!d || !d->item || (d->flags & MENU_OPTION_DISABLED_FLAG)) return 0;
  switch (d->kind) {
    case MENU_OPTION_TOGGLE_ACTION:
    case MENU_OPTION_SELECT:
    case MENU_OPTION_ACTION:
    case MENU_OPTION_COLOUR: d->item->Activate(&d->argument); break;
    case MENU_OPTION_TEXT:
    case MENU_OPTION_HIDDEN_TEXT: {
      MENU_OPTION_STRING* string = d->item->Extra2(&d->argument);
      if (!string) return 0;
      char16_t buffer[ORL::kTextEntryLimit + 1] = {};
      const char16_t* current = VelkoMenu_OptionStringText(string);
      // Copies at most 256 units into a zero-filled buffer of 257, so a terminator always remains.
      for (int32_t i = 0; current && current[i] && i < ORL::kTextEntryLimit; ++i) buffer[i] = current[i];
      // Bounds the description's own limit by the buffer: 300 becomes 256 and a negative limit
      // becomes 0. The request gets one more, for the terminator.
      const int32_t length = std::clamp(string->max_length, 0, ORL::kTextEntryLimit);
      const int32_t empty_cancels = d->kind == MENU_OPTION_HIDDEN_TEXT ? 1 : 0;
      const int32_t result = GameText_RequestTextEntry(process, nullptr, buffer, length + 1, d->name_text,
                                                       d->item->Extra1(&d->argument), empty_cancels);
      // The entry reports cancelled itself; an empty hidden text is too.
      if (result == GAMETEXT_ENTRY_CANCELLED || (empty_cancels && !buffer[0])) return 0;
      int32_t n = 0;
      while (n < length && buffer[n]) ++n;
      // Cleared only after the cancel test, so a cancelled entry keeps the old text. The append
      // then adds the n accepted units to an empty string.
      VelkoMenu_ClearOptionString(string);
      VelkoMenu_AppendOptionString(string, buffer, n);
      break;
    }
    default: return 0;
  }
  VelkoMenu_DispatchEvent(process, MENU_EVENT_ITEM_ACTION);
  return 1;
}

// Stores the address of the caller's variable, so that variable must stay alive and in place until
// it is detached or the row is deleted. Two slots let an operation on a held row take one more
// holder.
int32_t VelkoMenu_AttachRowHolder(MENU_OPTION_ROW* row, MENU_OPTION_ROW** holder) {
  if (!row || !holder) return 0;
  for (MENU_OPTION_ROW**& slot : row->holders)
    if (!slot) {
      slot = holder;
      *holder = row;
      return 1;
    }
  return 0;
}

// Finds the row through the holder itself, so the holder must still point at the row it was
// attached to. After the row is deleted the holder is null and this does nothing, so callers may
// always detach.
void VelkoMenu_DetachRowHolder(MENU_OPTION_ROW** holder) {
  if (!holder || !*holder) return;
  for (MENU_OPTION_ROW**& slot : (*holder)->holders)
    if (slot == holder) slot = nullptr;
  *holder = nullptr;
}

void VelkoMenu_HandleOptionEvent(MENU_PROCESS* process, int32_t event) {
  switch (event) {
    case MENU_EVENT_ENTER: VelkoMenu_ResetOptionState(); break;
    case MENU_EVENT_ACTIVATE: VelkoMenu_ActivateOptionRows(process); break;
    case MENU_EVENT_ACTIVATED:
    case MENU_EVENT_UNCOVERED: VelkoMenu_RefreshOptionHint(); break;
    case MENU_EVENT_DEACTIVATE: VelkoMenu_ReleaseOptionRows(); break;
    case MENU_EVENT_UPDATE: VelkoMenu_TickOptionRows(process); break;
    case MENU_EVENT_UP: VelkoMenu_OptionUp(process); break;
    case MENU_EVENT_DOWN: VelkoMenu_OptionDown(process); break;
    case MENU_EVENT_LEFT: VelkoMenu_OptionDecrement(process); break;
    case MENU_EVENT_RIGHT: VelkoMenu_OptionIncrement(process); break;
    case MENU_EVENT_BUTTON_2:
    case MENU_EVENT_BUTTON_5: VelkoMenu_OptionAction(process); break;
    case MENU_EVENT_POINTER_WHEEL: VelkoMenu_OptionWheel(process); break;
    case MENU_EVENT_POINTER_SELECT: VelkoMenu_OptionPointerSelect(process); break;
    case 43:
    // Passes no rebuild, so visibility is worked out again while surviving rows are reused and the
    // selection index and scroll position are not reset to 0 first.
    case 44: VelkoMenu_BuildOptionRows(process, 0, nullptr, 0); break;
    default: break;
  }
}
