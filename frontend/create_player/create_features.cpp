/*
 * Builds menu rows from the feature tables and answers the menu's calls on them against the
 * current editor's record. A feature row carries its feature's address, which the feature
 * interface casts back; PlayerCreate_MapRecord then finds the record the callbacks work on. A
 * change from the menu passes MayChange, then Step or an action callback, then AfterChange, which
 * tells the editor. PlayerCreate_SetEditor must have supplied an editor with a record before
 * values can be read or changed.
 */
#include "frontend/create_player/create_features.h"

#include <algorithm>

#include "engine/font/text.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/text/format.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_sounds.h"
#include "ui/text/game_text_draw.h"

namespace create_features_local {

constexpr uint32_t kFileHash = 0x3C1E7A55u;

const CREATE_EDITOR* editor = nullptr;
CREATE_FEATURE_INTERFACE feature_interface;
CREATE_SELECT_INTERFACE select_interface;

const CREATE_FEATURE* FeatureOf(const MENU_OPTION_ARGUMENT* a) {
  return a ? reinterpret_cast<const CREATE_FEATURE*>(a->word) : nullptr;
}

// Changes are refused without an edited record and for features shown
// disabled or hidden.
int32_t MayChange(const CREATE_FEATURE* f) {
  // A read-only editor shows disabled features without the disabled flag, yet they still refuse
  // changes here.
  return f && editor && editor->record && PlayerCreate_GetFeatureAvailability(f) == CREATE_AVAILABLE;
}

// Call only after MayChange has accepted the feature, which proves that the editor is set. The
// editor hears of the change before the rows refresh.
void AfterChange(const CREATE_FEATURE* f) {
  if (editor->changed) editor->changed(f);
  if (editor->refresh_rows) editor->refresh_rows();
}

// Finds the next accepted value in one direction and sets it. With a range of 0 to 10, step 4, no
// validator and a current value of 8, going up gives 12, cut to 10; the next step up returns 0, or
// sets 0 when the range wraps.
int32_t Step(const CREATE_FEATURE* f, int32_t up) {
  const CREATE_RANGE* r = f ? f->range : nullptr;
  void* record = PlayerCreate_MapRecord(f);
  if (!r || !PlayerCreate_HasNumber(f) || !r->set || !record) return 0;
  // Without a getter the search starts at 0, whatever the record holds.
  int32_t value = r->get ? r->get(record, r->user) : 0;
  int32_t wrapped = 0;
  // Candidates rise (fall) to the end of the range, wrap at most once and
  // rise again to the end: the search always ends.
  for (;;) {
    if (up ? value < r->maximum : value > r->minimum) {
      // Added in 64 bits because a value near the int32_t limits plus the step could overflow; the
      // clamp brings it back before the cast.
      const int64_t next = static_cast<int64_t>(value) + (up ? r->step : -static_cast<int64_t>(r->step));
      value = static_cast<int32_t>(up ? std::min<int64_t>(next, r->maximum) : std::max<int64_t>(next, r->minimum));
      // A step of 0 (or the wrong sign) could never leave the value.
      if (r->step <= 0) value = up ? r->maximum : r->minimum;
    } else {
      // Reaching the end a second time means the candidates from the far end on were refused too,
      // so nothing is set.
      if (!r->wrap || wrapped) return 0;
      wrapped = 1;
      // The far end is itself a candidate and goes to the validator before a step is taken from
      // it.
      value = up ? r->minimum : r->maximum;
    }
    if (!r->validate || r->validate(record, value, r->user)) {
      r->set(record, value, r->user);
      return 1;
    }
  }
}

}  // namespace create_features_local

namespace CFL = create_features_local;

// The editor is kept by address, so it must stay alive until another one, or null, is set.
void PlayerCreate_SetEditor(const CREATE_EDITOR* editor) { CFL::editor = editor; }
const CREATE_EDITOR* PlayerCreate_GetEditor() { return CFL::editor; }
CREATE_FEATURE_INTERFACE* PlayerCreate_GetFeatureInterface() { return &CFL::feature_interface; }
CREATE_SELECT_INTERFACE* PlayerCreate_GetSelectInterface() { return &CFL::select_interface; }

// A non-null result proves that the feature, the editor and its record all exist; ValueText,
// NameText and Colour rely on this instead of testing each one.
void* PlayerCreate_MapRecord(const CREATE_FEATURE* f) {
  void* edited = CFL::editor ? CFL::editor->record : nullptr;
  if (!f || !edited) return nullptr;
  return f->record_map ? f->record_map(edited, f->user) : edited;
}

// Mode 0 starts at hidden and takes the least answer; another mode starts at available and takes
// the greatest. Answers 0 and 2 thus give 0 (available) in mode 0 and 2 (disabled) otherwise. An
// empty list leaves the start value, so mode 0 then hides the feature.
int32_t PlayerCreate_GetFeatureAvailability(const CREATE_FEATURE* f) {
  const CREATE_AVAILABILITY* a = f ? f->availability : nullptr;
  if (!a) return CREATE_AVAILABLE;
  int32_t result = a->mode == 0 ? CREATE_HIDDEN : CREATE_AVAILABLE;
  for (const CREATE_PREDICATE* p = a->predicates; p && *p; ++p)
    result = a->mode == 0 ? std::min(result, (*p)(f->user)) : std::max(result, (*p)(f->user));
  return result;
}

int32_t PlayerCreate_HasPicker(const CREATE_FEATURE* f) {
  if (!f) return 0;
  switch (f->type) {
    case CREATE_ART_EDITOR:
    case CREATE_ART_PICKER:
    case CREATE_COLOUR:
    case CREATE_ITEM_PICKER:
    case CREATE_COLOUR_PICKER:
    case CREATE_TITLED_PICKER: return 1;
    default: return 0;
  }
}

// The range test depends on the numeric order of the type constants: 6 to 11 takes in the slider,
// colour, crumbs and the item, colour and titled pickers, but not the art types 4 and 5.
int32_t PlayerCreate_HasNumber(const CREATE_FEATURE* f) {
  return f && (f->type == CREATE_NUMBER || f->type == CREATE_ON_OFF ||
               (f->type >= CREATE_SLIDER && f->type <= CREATE_TITLED_PICKER));
}

int32_t PlayerCreate_GetFeatureValue(const CREATE_FEATURE* f) {
  void* record = PlayerCreate_MapRecord(f);
  if (!PlayerCreate_HasNumber(f) || !f->range || !f->range->get || !record) return 0;
  return f->range->get(record, f->range->user);
}

// Writes the value as given: the range's limits, its validator and the availability are not
// consulted, and the editor is not told. Increment and Decrement are the paths that check and
// notify.
void PlayerCreate_SetFeatureValue(const CREATE_FEATURE* f, int32_t value) {
  void* record = PlayerCreate_MapRecord(f);
  if (PlayerCreate_HasNumber(f) && f->range && f->range->set && record) f->range->set(record, value, f->range->user);
}

int32_t PlayerCreate_StepFeatureUp(const CREATE_FEATURE* f) { return CFL::Step(f, 1); }
int32_t PlayerCreate_StepFeatureDown(const CREATE_FEATURE* f) { return CFL::Step(f, 0); }

namespace create_features_local {

// The member pointer picks which callback of the pair runs, so the three public calls share these
// checks. An unset callback does nothing.
void Action(const CREATE_FEATURE* f, CREATE_CALLBACK CREATE_ACTION_PAIR::*which) {
  void* record = PlayerCreate_MapRecord(f);
  if (!f || f->type != CREATE_ACTION || !f->action || !record) return;
  if (CREATE_CALLBACK call = f->action->*which) call(record, f->action->user);
}

}  // namespace create_features_local

void PlayerCreate_ActionSelect(const CREATE_FEATURE* f) { CFL::Action(f, &CREATE_ACTION_PAIR::select); }
void PlayerCreate_ActionNext(const CREATE_FEATURE* f) { CFL::Action(f, &CREATE_ACTION_PAIR::next); }
void PlayerCreate_ActionPrevious(const CREATE_FEATURE* f) { CFL::Action(f, &CREATE_ACTION_PAIR::previous); }

int32_t PlayerCreate_ArtSubValueExists(const CREATE_ART_ENTRY* entry, int32_t value) {
  return entry && value >= 0 && value < CREATE_ART_VALUES && entry->values[value].get && entry->values[value].set;
}

// A null entry gives 0, since the sub-value test refuses it for each index.
int32_t PlayerCreate_ArtEntryExists(const CREATE_ART_ENTRY* entry) {
  for (int32_t i = 0; i < CREATE_ART_VALUES; ++i)
    if (PlayerCreate_ArtSubValueExists(entry, i)) return 1;
  return 0;
}

int32_t PlayerCreate_GetArtValue(const CREATE_FEATURE* f, const CREATE_ART_ENTRY* entry, int32_t value) {
  void* record = PlayerCreate_MapRecord(f);
  if (!PlayerCreate_ArtSubValueExists(entry, value) || !record) return 0;
  return entry->values[value].get(record, entry->values[value].user);
}

void PlayerCreate_SetArtValue(const CREATE_FEATURE* f, const CREATE_ART_ENTRY* entry, int32_t value, int32_t to) {
  void* record = PlayerCreate_MapRecord(f);
  if (PlayerCreate_ArtSubValueExists(entry, value) && record)
    entry->values[value].set(record, to, entry->values[value].user);
}

// The sub-value's minimum and maximum play no part here; without a validator every number passes.
// PlayerCreate_SetArtValue does not call this itself.
int32_t PlayerCreate_ValidateArtValue(const CREATE_FEATURE* f, const CREATE_ART_ENTRY* entry, int32_t value,
                                      int32_t to) {
  void* record = PlayerCreate_MapRecord(f);
  if (!PlayerCreate_ArtSubValueExists(entry, value) || !record) return 0;
  const CREATE_ART_VALUE& v = entry->values[value];
  return !v.validate || v.validate(record, to, v.user);
}

uint32_t PlayerCreate_FeatureRowKind(const CREATE_FEATURE* f) {
  if (!f) return MENU_OPTION_ACTION;
  switch (f->type) {
    case CREATE_ACTION: {
      const CREATE_ACTION_PAIR* a = f->action;
      // Without a select callback the row becomes a toggle, even when the pair itself is missing.
      if (!a || !a->select) return MENU_OPTION_TOGGLE;
      // Both next and previous are needed here; a pair with select and only one of them gets a
      // select or action row.
      if (a->next && a->previous) return MENU_OPTION_TOGGLE_ACTION;
      return f->value_text_id || f->value_text ? MENU_OPTION_SELECT : MENU_OPTION_ACTION;
    }
    case CREATE_NUMBER:
    case CREATE_ON_OFF: return MENU_OPTION_TOGGLE;
    case CREATE_SLIDER: return MENU_OPTION_SLIDER;
    case CREATE_COLOUR:
    case CREATE_COLOUR_PICKER:
    case CREATE_TITLED_PICKER: return MENU_OPTION_COLOUR;
    case CREATE_CRUMBS: return MENU_OPTION_CRUMBS;
    case CREATE_ITEM_PICKER: return MENU_OPTION_SELECT;
    case CREATE_PLAIN: return MENU_OPTION_HEADER;
    default: return MENU_OPTION_ACTION;  // art editor and picker, sub-category
  }
}

void PlayerCreate_FeatureRowState(MENU_PROCESS*, MENU_OPTION_DESCRIPTION* row) {
  if (!row) return;
  const int32_t a = PlayerCreate_GetFeatureAvailability(reinterpret_cast<const CREATE_FEATURE*>(row->argument.word));
  if (a == CREATE_HIDDEN) row->flags |= MENU_OPTION_HIDDEN_FLAG;
  if (a == CREATE_DISABLED && !(CFL::editor && CFL::editor->read_only)) row->flags |= MENU_OPTION_DISABLED_FLAG;
}

// May be called repeatedly: the pointer is cleared after the free, so a second call frees nothing.
void PlayerCreate_FreeFeatureRows(CREATE_CATEGORY* category) {
  if (!category) return;
  if (category->rows) Main_GetMainHeap()->Free(category->rows, CFL::kFileHash, 1);
  category->rows = nullptr;
  category->row_count = category->visible_count = 0;
}

// Counts first, then allocates one block for the whole table. Of 5 features with 2 hidden, 5 rows
// are made and visible_count is 3, so row i always matches features[i]. The old rows are freed
// first, which ends the use of pointers into them.
void PlayerCreate_BuildFeatureRows(CREATE_CATEGORY* category) {
  if (!category) return;
  PlayerCreate_FreeFeatureRows(category);
  int32_t count = 0, visible = 0;
  for (const CREATE_FEATURE* f = category->features; f && f->type != CREATE_END; ++f, ++count)
    if (PlayerCreate_GetFeatureAvailability(f) != CREATE_HIDDEN) ++visible;
  // Set before the early returns: with nothing visible or no memory, rows stays null and row_count
  // 0, so those two, not visible_count, tell whether rows exist.
  category->visible_count = visible;
  if (visible == 0) return;
  auto* rows = static_cast<MENU_OPTION_DESCRIPTION*>(
      Main_GetMainHeap()->Alloc(sizeof(MENU_OPTION_DESCRIPTION) * count, 0, 8, CFL::kFileHash, 2));
  if (!rows) return;
  for (int32_t i = 0; i < count; ++i) {
    const CREATE_FEATURE* f = &category->features[i];
    rows[i] = {PlayerCreate_FeatureRowKind(f),
               f->name,
               f->help,
               &CFL::feature_interface,
               &PlayerCreate_FeatureRowState,
               {reinterpret_cast<intptr_t>(f), nullptr},
               0};
    // The interfaces' name and help texts come from the row itself.
    rows[i].argument.texts = &rows[i].kind;
  }
  // Each row's texts pointer aims at that row's own kind member, so rows copied elsewhere would
  // still point into this array.
  category->rows = rows;
  category->row_count = count;
}

// Such a row has no state callback to hide or disable it, and no texts pointer, since the select
// interface supplies the name itself.
MENU_OPTION_DESCRIPTION PlayerCreate_MakeChoiceRow(intptr_t value) {
  return {MENU_OPTION_ACTION, 0, 0, &CFL::select_interface, nullptr, {value, nullptr}, 0};
}

// ------------------------------------------------------------------ feature rows

int32_t CREATE_FEATURE_INTERFACE::Increment(MENU_OPTION_ARGUMENT* a) {
  const CREATE_FEATURE* f = CFL::FeatureOf(a);
  if (!CFL::MayChange(f)) return 0;
  int32_t changed = 0;
  if (f->type == CREATE_ACTION) {
    // The callback returns nothing, so its mere presence counts as a change; a missing one leaves
    // the editor untold.
    changed = f->action && f->action->next;
    PlayerCreate_ActionNext(f);
  } else if (PlayerCreate_HasNumber(f)) {
    changed = PlayerCreate_StepFeatureUp(f);
  }
  if (changed) CFL::AfterChange(f);
  return changed;
}

int32_t CREATE_FEATURE_INTERFACE::Decrement(MENU_OPTION_ARGUMENT* a) {
  const CREATE_FEATURE* f = CFL::FeatureOf(a);
  if (!CFL::MayChange(f)) return 0;
  int32_t changed = 0;
  if (f->type == CREATE_ACTION) {
    changed = f->action && f->action->previous;
    PlayerCreate_ActionPrevious(f);
  } else if (PlayerCreate_HasNumber(f)) {
    changed = PlayerCreate_StepFeatureDown(f);
  }
  // A step that finds no value, as at the lower end of a range that does not wrap, leads to no
  // notification or refresh.
  if (changed) CFL::AfterChange(f);
  return changed;
}

void CREATE_FEATURE_INTERFACE::Activate(MENU_OPTION_ARGUMENT* a) {
  const CREATE_FEATURE* f = CFL::FeatureOf(a);
  if (!CFL::MayChange(f)) return;
  if (f->type == CREATE_SUB_CATEGORY) {
    if (CFL::editor->open_sub_category) CFL::editor->open_sub_category(f);
  } else if (f->type == CREATE_ACTION) {
    // Leaves before AfterChange, so an action without a select callback is not reported as a
    // change.
    if (!f->action || !f->action->select) return;
    PlayerCreate_ActionSelect(f);
    CFL::AfterChange(f);
  } else if (PlayerCreate_HasPicker(f)) {
    if (CFL::editor->open_picker) CFL::editor->open_picker(f);
  }
}

// The first source that applies wins: the feature's own function, the editor's provider, on or
// off, then the number. A feature with value_text_id but no provider leaves the text as it was and
// does not fall through to the number.
void CREATE_FEATURE_INTERFACE::ValueText(MENU_OPTION_ARGUMENT* a, KZTEXT* text) {
  const CREATE_FEATURE* f = CFL::FeatureOf(a);
  void* record = PlayerCreate_MapRecord(f);
  if (!record || !text) return;
  if (f->value_text) return f->value_text(record, text, f->user);
  if (f->value_text_id) {
    // The provider gets the edited record itself, not the mapped one that value_text receives.
    if (CFL::editor->value_text)
      CFL::editor->value_text(reinterpret_cast<uintptr_t>(CFL::editor->record), text, f->value_text_id);
    return;
  }
  if (f->type == CREATE_ON_OFF)
    return GameText_SetLocalizedText(text, PlayerCreate_GetFeatureValue(f) ? CREATE_TEXT_ON : CREATE_TEXT_OFF);
  if (PlayerCreate_HasNumber(f)) {
    FORMAT_ARGUMENTS arguments(PlayerCreate_GetFeatureValue(f));
    text->PrintText(CREATE_TEXT_NUMBER, arguments.get());
  }
}

// Without a record no name is written, even for a feature whose name is fixed.
void CREATE_FEATURE_INTERFACE::NameText(MENU_OPTION_ARGUMENT* a, KZTEXT* text) {
  const CREATE_FEATURE* f = CFL::FeatureOf(a);
  void* record = PlayerCreate_MapRecord(f);
  if (!record) return;
  if (f->name_text) return f->name_text(record, text, f->user);
  MENU_OPTION_ITEM_INTERFACE::NameText(a, text);
}

uint32_t CREATE_FEATURE_INTERFACE::Colour(MENU_OPTION_ARGUMENT* a, int32_t which) {
  const CREATE_FEATURE* f = CFL::FeatureOf(a);
  void* record = PlayerCreate_MapRecord(f);
  if (!record) return 0;
  if (f->type != CREATE_COLOUR && f->type != CREATE_COLOUR_PICKER && f->type != CREATE_TITLED_PICKER) return 0;
  // Only cell_colour sees the index; without it, each index gives the same colour, the feature's
  // value converted to unsigned, so -1 becomes 0xFFFFFFFF.
  if (f->cell_colour) return f->cell_colour(record, f->user, which);
  return static_cast<uint32_t>(PlayerCreate_GetFeatureValue(f));
}

// The range is constant, but without a record this still answers 0, as FirstIndex and CurrentIndex
// do.
int32_t CREATE_FEATURE_INTERFACE::LastIndex(MENU_OPTION_ARGUMENT* a) {
  const CREATE_FEATURE* f = CFL::FeatureOf(a);
  return PlayerCreate_MapRecord(f) && PlayerCreate_HasNumber(f) && f->range ? f->range->maximum : 0;
}
int32_t CREATE_FEATURE_INTERFACE::FirstIndex(MENU_OPTION_ARGUMENT* a) {
  const CREATE_FEATURE* f = CFL::FeatureOf(a);
  return PlayerCreate_MapRecord(f) && PlayerCreate_HasNumber(f) && f->range ? f->range->minimum : 0;
}
int32_t CREATE_FEATURE_INTERFACE::CurrentIndex(MENU_OPTION_ARGUMENT* a) {
  return PlayerCreate_GetFeatureValue(CFL::FeatureOf(a));
}
// A float holds every integer exactly only up to 16,777,216; larger limits or values may be
// rounded.
float CREATE_FEATURE_INTERFACE::Maximum(MENU_OPTION_ARGUMENT* a) { return static_cast<float>(LastIndex(a)); }
float CREATE_FEATURE_INTERFACE::Minimum(MENU_OPTION_ARGUMENT* a) { return static_cast<float>(FirstIndex(a)); }
float CREATE_FEATURE_INTERFACE::Current(MENU_OPTION_ARGUMENT* a) { return static_cast<float>(CurrentIndex(a)); }

// ------------------------------------------------------------------ choice rows

void CREATE_SELECT_INTERFACE::Activate(MENU_OPTION_ARGUMENT* a) {
  if (!a || !CFL::editor) return;
  // The editor is not read again after this call, so choose may set another one or none. The sound
  // and segment play even when choose is unset.
  if (CFL::editor->choose) CFL::editor->choose(a->word);
  VelkoMenu_PlaySoundByHash(CREATE_CHOICE_SOUND);
  VelkoMenu_PlayItemSegmentByHash(VelkoMenu_GetMenuLayout(nullptr), CREATE_CHOICE_ITEM, CREATE_CHOICE_SEGMENT);
}

void CREATE_SELECT_INTERFACE::NameText(MENU_OPTION_ARGUMENT* a, KZTEXT* text) {
  if (!a || !text || !CFL::editor) return;
  // Both the provider and its data are needed; otherwise each choice shows the same choice_text.
  if (CFL::editor->value_text && CFL::editor->choice_text_data)
    return CFL::editor->value_text(static_cast<uintptr_t>(a->word), text, CFL::editor->choice_text_data);
  GameText_SetLocalizedText(text, CFL::editor->choice_text);
}
