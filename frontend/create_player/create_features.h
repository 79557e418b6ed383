// The features a create-player style editor lets the user change: constant
// tables of records naming each feature's label, how its value is read,
// stepped, validated and shown, when it is available and which picker it
// opens. A category's features become option rows of the menu framework,
// each answered by the one feature interface; the choices of an editor's
// first list by the select interface. The editor screen that runs them is
// reached through CREATE_EDITOR. Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/options/option_items.h"

class KZTEXT;
struct CREATE_CATEGORY;
struct CREATE_FEATURE;

// Feature types.
constexpr int32_t CREATE_END = 0;
constexpr int32_t CREATE_ACTION = 1;
constexpr int32_t CREATE_NUMBER = 2;
constexpr int32_t CREATE_ON_OFF = 3;
constexpr int32_t CREATE_ART_EDITOR = 4;
constexpr int32_t CREATE_ART_PICKER = 5;
constexpr int32_t CREATE_SLIDER = 6;
constexpr int32_t CREATE_COLOUR = 7;
constexpr int32_t CREATE_CRUMBS = 8;
constexpr int32_t CREATE_ITEM_PICKER = 9;
constexpr int32_t CREATE_COLOUR_PICKER = 10;
constexpr int32_t CREATE_TITLED_PICKER = 11;
constexpr int32_t CREATE_PLAIN = 12;
constexpr int32_t CREATE_SUB_CATEGORY = 13;

// Availability.
constexpr int32_t CREATE_AVAILABLE = 0;
constexpr int32_t CREATE_DISABLED = 2;
constexpr int32_t CREATE_HIDDEN = 3;

constexpr uint32_t CREATE_TEXT_ON = 0x99BBD6E7u;
constexpr uint32_t CREATE_TEXT_OFF = 0xD009B908u;
constexpr uint32_t CREATE_TEXT_NUMBER = 0x676EBBAFu;  // the value as its integer argument
constexpr uint32_t CREATE_CHOICE_SOUND = 0x6573D2D1u;
constexpr uint32_t CREATE_CHOICE_ITEM = 0xBE651736u;
constexpr uint32_t CREATE_CHOICE_SEGMENT = 0x4E0312E4u;

using CREATE_GETTER = int32_t (*)(void* record, uintptr_t user);
using CREATE_SETTER = void (*)(void* record, int32_t value, uintptr_t user);
using CREATE_VALIDATOR = int32_t (*)(void* record, int32_t value, uintptr_t user);  // non-zero: allowed
using CREATE_CALLBACK = void (*)(void* record, uintptr_t user);
using CREATE_TEXT_FN = void (*)(void* record, KZTEXT* text, uintptr_t user);
using CREATE_CELL_FN = void (*)();  // the item pickers' cell drawing

struct CREATE_RANGE {
  CREATE_GETTER get;
  CREATE_SETTER set;
  CREATE_VALIDATOR validate;  // null: every value may be taken
  CREATE_CELL_FN cell;
  int32_t wrap;
  int32_t minimum, maximum, step;
  uintptr_t user;
};

struct CREATE_ACTION_PAIR {
  CREATE_CALLBACK select, next, previous;
  uintptr_t user;
};

// Each predicate answers 0, 2 or 3 for the feature's user data.
using CREATE_PREDICATE = int32_t (*)(uintptr_t user);
struct CREATE_AVAILABILITY {
  int32_t mode;  // 0: the least answer of the predicates, 1: the greatest
  const CREATE_PREDICATE* predicates;  // null-terminated
};

// One sub-value of an art entry; it exists with both its getter and setter.
struct CREATE_ART_VALUE {
  CREATE_GETTER get;
  CREATE_SETTER set;
  CREATE_VALIDATOR validate;
  int32_t minimum, maximum;
  uintptr_t user;
  uint32_t name, help;
  CREATE_CALLBACK hook;
};
constexpr int32_t CREATE_ART_VALUES = 4;
// A table's entries are its leading ones with at least one sub-value.
struct CREATE_ART_ENTRY {
  uint32_t title, subtitle;
  CREATE_ART_VALUE values[CREATE_ART_VALUES];
};

struct CREATE_ART_SOURCE {
  int32_t art_item;
  CREATE_GETTER get_item;
  CREATE_SETTER set_item;
  CREATE_CELL_FN cell;
  int32_t first_item, last_item;
  uintptr_t user;
  const CREATE_ART_ENTRY* entries;
};

struct CREATE_FEATURE {
  int32_t type;  // CREATE_END ends a table
  uint32_t name;
  uint32_t help;
  uint32_t value_text_id;  // for the editor's value-text provider; 0 none
  int32_t camera_preset;
  uint32_t refresh_models;
  uintptr_t user;
  void* (*record_map)(void* edited, uintptr_t user);  // null: the edited record
  CREATE_TEXT_FN name_text;
  CREATE_TEXT_FN value_text;
  uint32_t (*cell_colour)(void* record, uintptr_t user, int32_t value);
  const CREATE_AVAILABILITY* availability;  // null: always available
  const CREATE_ACTION_PAIR* action;
  const CREATE_RANGE* range;
  CREATE_CATEGORY* sub_category;
  const CREATE_ART_ENTRY* art_table;
  const CREATE_ART_SOURCE* art_source;
  uint32_t title;
};

struct CREATE_CATEGORY {
  uint32_t name;
  const CREATE_FEATURE* features;
  int32_t (*may_leave)(void* record, MENU_PROCESS* process);  // null allows
  // Filled by PlayerCreate_BuildFeatureRows.
  MENU_OPTION_DESCRIPTION* rows;
  int32_t row_count;
  int32_t visible_count;
};

// What the feature and select interfaces need of the editor screen that
// runs them; the screen fills it (an unset entry does nothing).
struct CREATE_EDITOR {
  void* record;  // the edited record; without one the interfaces do nothing
  int32_t read_only;
  // The screen's value-text provider: (record or choice value, text, id or
  // the provider's data).
  void (*value_text)(uintptr_t subject, KZTEXT* text, uintptr_t id);
  void (*changed)(const CREATE_FEATURE* feature);  // after every change of a value
  void (*refresh_rows)();
  void (*open_sub_category)(const CREATE_FEATURE* feature);
  void (*open_picker)(const CREATE_FEATURE* feature);
  void (*choose)(intptr_t value);  // a choice row selected
  uint32_t choice_text;            // a choice's text without the provider
  uintptr_t choice_text_data;
};
// Null: none.
void PlayerCreate_SetEditor(const CREATE_EDITOR* editor);
const CREATE_EDITOR* PlayerCreate_GetEditor();

// The record the feature's callbacks work on (null without an edited record).
void* PlayerCreate_MapRecord(const CREATE_FEATURE* feature);
int32_t PlayerCreate_GetFeatureAvailability(const CREATE_FEATURE* feature);
int32_t PlayerCreate_HasPicker(const CREATE_FEATURE* feature);
int32_t PlayerCreate_HasNumber(const CREATE_FEATURE* feature);
int32_t PlayerCreate_GetFeatureValue(const CREATE_FEATURE* feature);
void PlayerCreate_SetFeatureValue(const CREATE_FEATURE* feature, int32_t value);
// The next (previous) value the validator takes, wrapping once when the
// range wraps; 1 when one was set.
int32_t PlayerCreate_StepFeatureUp(const CREATE_FEATURE* feature);
int32_t PlayerCreate_StepFeatureDown(const CREATE_FEATURE* feature);
void PlayerCreate_ActionSelect(const CREATE_FEATURE* feature);
void PlayerCreate_ActionNext(const CREATE_FEATURE* feature);
void PlayerCreate_ActionPrevious(const CREATE_FEATURE* feature);

int32_t PlayerCreate_ArtSubValueExists(const CREATE_ART_ENTRY* entry, int32_t value);
int32_t PlayerCreate_ArtEntryExists(const CREATE_ART_ENTRY* entry);
int32_t PlayerCreate_GetArtValue(const CREATE_FEATURE* feature, const CREATE_ART_ENTRY* entry, int32_t value);
void PlayerCreate_SetArtValue(const CREATE_FEATURE* feature, const CREATE_ART_ENTRY* entry, int32_t value,
                              int32_t to);
int32_t PlayerCreate_ValidateArtValue(const CREATE_FEATURE* feature, const CREATE_ART_ENTRY* entry, int32_t value,
                                      int32_t to);

// The option-row kind a feature's row takes.
uint32_t PlayerCreate_FeatureRowKind(const CREATE_FEATURE* feature);
// One option row a feature, hidden ones included, in table order, once at
// least one feature is not hidden (else none); the category keeps them.
void PlayerCreate_BuildFeatureRows(CREATE_CATEGORY* category);
void PlayerCreate_FreeFeatureRows(CREATE_CATEGORY* category);
// The rows' state callback: hidden for availability 3, disabled for 2
// unless the editor is read-only.
void PlayerCreate_FeatureRowState(MENU_PROCESS* process, MENU_OPTION_DESCRIPTION* row);
// A choice row of the first list: the choice's value as its word.
MENU_OPTION_DESCRIPTION PlayerCreate_MakeChoiceRow(intptr_t value);

// A feature row's word is its feature.
class CREATE_FEATURE_INTERFACE final : public MENU_OPTION_ITEM_INTERFACE {
 public:
  int32_t Increment(MENU_OPTION_ARGUMENT* argument) override;
  int32_t Decrement(MENU_OPTION_ARGUMENT* argument) override;
  void Activate(MENU_OPTION_ARGUMENT* argument) override;
  void ValueText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text) override;
  void NameText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text) override;
  uint32_t Colour(MENU_OPTION_ARGUMENT* argument, int32_t which) override;
  int32_t LastIndex(MENU_OPTION_ARGUMENT* argument) override;
  int32_t FirstIndex(MENU_OPTION_ARGUMENT* argument) override;
  int32_t CurrentIndex(MENU_OPTION_ARGUMENT* argument) override;
  float Maximum(MENU_OPTION_ARGUMENT* argument) override;
  float Minimum(MENU_OPTION_ARGUMENT* argument) override;
  float Current(MENU_OPTION_ARGUMENT* argument) override;
};

// A choice row's word is its value.
class CREATE_SELECT_INTERFACE final : public MENU_OPTION_ITEM_INTERFACE {
 public:
  void Activate(MENU_OPTION_ARGUMENT* argument) override;
  void NameText(MENU_OPTION_ARGUMENT* argument, KZTEXT* text) override;
};
CREATE_FEATURE_INTERFACE* PlayerCreate_GetFeatureInterface();
CREATE_SELECT_INTERFACE* PlayerCreate_GetSelectInterface();
