// Create-player features: stepping through ranges with wrap and validators,
// availability, the rows a category builds, the feature and choice
// interfaces, and a settings menu of a category's rows stepped and
// selected by menu events.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/font/text.h"
#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "frontend/create_player/create_features.h"
#include "tools/localize/localize_writer.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/options/option_rows.h"

namespace create_features_test {

// The edited record: three values, the first a rating.
struct RECORD {
  // Value 0 is the rating, value 1 the switch, and value 2 is raised by the Next action.
  int32_t values[3];
};
// The last argument is the number stored at the end of a range, used here as the index into
// values. The record arrives untyped, as the editor keeps it.
int32_t Get(void* r, uintptr_t i) { return static_cast<RECORD*>(r)->values[i]; }
void Set(void* r, int32_t v, uintptr_t i) { static_cast<RECORD*>(r)->values[i] = v; }
int32_t validated = 0;
// The comma counts the call first and then returns 0, so a test can tell how many values the
// search tried.
int32_t Never(void*, int32_t, uintptr_t) { return ++validated, 0; }
int32_t Even(void*, int32_t v, uintptr_t) { return v % 2 == 0; }

// The editor's callbacks capture nothing, so they report through these globals. SetUp puts each of
// them back before a test.
int32_t changes = 0, refreshes = 0, chosen = -1, nexts = 0, selects = 0;
const CREATE_FEATURE* picked = nullptr;
const CREATE_FEATURE* opened = nullptr;
std::vector<uint32_t> sounds;
RECORD record{};
// Installed by address, so a test can change it later, for instance clear the record, and the
// features follow at once.
CREATE_EDITOR editor;

// Formats what is printed on the text object.
class CAPTURE_TEXT : public KZTEXT {
 public:
  void PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) override {
    char16_t buffer[64];
    KZSTRINGBUFFER pipe(buffer, 64);
    Util_GetLocalize().FormatString(&pipe, text_id, arguments ? *arguments : nullptr);
    // Appends, so several prints on one object run together. A test that wants a single result
    // uses a fresh object.
    printed += buffer;
  }
  // Keeps the format as it stands and ignores the arguments, which is enough for the plain strings
  // printed here.
  void PrintStringArgs(const char16_t* format, FORMAT_ARGUMENT_LIST**) override { printed += format; }
  std::u16string printed;
};

class CreateFeatures : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build({{CREATE_TEXT_ON, u"On"},
                                      {CREATE_TEXT_OFF, u"Off"},
                                      {CREATE_TEXT_NUMBER, u"#{0}"},
                                      {0x500u, u"Height"},
                                      {0x600u, u"Pick one"}},
                                     &table));
    // One granule holds the whole table, so texts added above must still fit in it.
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
    record = {};
    changes = refreshes = nexts = selects = validated = 0;
    chosen = -1;
    picked = opened = nullptr;
    sounds.clear();
    // Cleared before it is filled, so a callback or value set by one test does not reach the next.
    // The editor is installed only once it is complete.
    editor = {};
    editor.record = &record;
    editor.changed = [](const CREATE_FEATURE*) { ++changes; };
    editor.refresh_rows = [] { ++refreshes; };
    editor.open_picker = [](const CREATE_FEATURE* f) { picked = f; };
    editor.open_sub_category = [](const CREATE_FEATURE* f) { opened = f; };
    editor.choose = [](intptr_t v) { chosen = static_cast<int32_t>(v); };
    editor.choice_text = 0x600u;
    PlayerCreate_SetEditor(&editor);
    VelkoMenu_SetSoundServices(&kSounds);
  }
  void TearDown() override {
    VelkoMenu_SetSoundServices(nullptr);
    PlayerCreate_SetEditor(nullptr);
    // The table is unbound while its pages still exist and only then are they freed.
    Util_GetLocalize().UnbindTable(block);
    Window_FreePages(block, KZWINDOW_GRANULE);
  }
  static constexpr MENU_SOUND_SERVICES kSounds = {[](uint32_t hash) { sounds.push_back(hash); }};
  uint8_t* block = nullptr;
};

// The range is kept by pointer, so it must outlive the feature. The name id is the one the table
// translates as Height.
CREATE_FEATURE Number(int32_t type, const CREATE_RANGE* range) {
  CREATE_FEATURE f{};
  f.type = type;
  f.name = 0x500u;
  f.range = range;
  return f;
}

// 0..10 in steps of 3, from a start, up or down, with and without wrap.
TEST_F(CreateFeatures, StepsClampToTheEndsAndWrapOnceOntoTheOtherEnd) {
  struct CASE {
    // Each row gives wrap, start, direction, the expected return value and the value afterwards.
    // From 9 a step up would reach 12 and is held at 10, which still counts as set. From 10
    // without wrap nothing changes and the answer is 0; with wrap it becomes 0.
    int32_t wrap, start, up, set, after;
  } cases[] = {
      {0, 9, 1, 1, 10}, {0, 10, 1, 0, 10}, {1, 10, 1, 1, 0}, {0, 4, 1, 1, 7},
      {0, 1, 0, 1, 0},  {0, 0, 0, 0, 0},   {1, 0, 0, 1, 10}, {1, 5, 0, 1, 2},
  };
  for (const CASE& c : cases) {
    const CREATE_RANGE range{&Get, &Set, nullptr, nullptr, c.wrap, 0, 10, 3, 0};
    const CREATE_FEATURE f = Number(CREATE_NUMBER, &range);
    record.values[0] = c.start;
    EXPECT_EQ(c.up ? PlayerCreate_StepFeatureUp(&f) : PlayerCreate_StepFeatureDown(&f), c.set)
        << "from " << c.start << (c.up ? " up" : " down") << (c.wrap ? " wrapping" : "");
    EXPECT_EQ(record.values[0], c.after) << "from " << c.start;
  }
}

// The validator picks the next value it takes; one refusing all ends the
// search after one wrap with the value kept.
TEST_F(CreateFeatures, AValidatorSkipsValuesAndOneRefusingAllLeavesTheValue) {
  // Going up from 4, the search refuses 5 and takes 6. From 8 it refuses 9, wraps and takes 0.
  const CREATE_RANGE even{&Get, &Set, &Even, nullptr, 1, 0, 9, 1, 0};
  const CREATE_FEATURE e = Number(CREATE_NUMBER, &even);
  record.values[0] = 4;
  EXPECT_EQ(PlayerCreate_StepFeatureUp(&e), 1);
  EXPECT_EQ(record.values[0], 6);
  record.values[0] = 8;
  EXPECT_EQ(PlayerCreate_StepFeatureUp(&e), 1);
  EXPECT_EQ(record.values[0], 0) << "9 refused, wrapped to 0";
  const CREATE_RANGE never{&Get, &Set, &Never, nullptr, 1, 0, 9, 1, 0};
  const CREATE_FEATURE n = Number(CREATE_NUMBER, &never);
  record.values[0] = 5;
  EXPECT_EQ(PlayerCreate_StepFeatureUp(&n), 0);
  EXPECT_EQ(record.values[0], 5);
  // Four values before the wrap and ten after it make 14. The check must stay ahead of the next
  // range, whose validator adds to the same counter.
  EXPECT_EQ(validated, 14) << "6..9, then 0..9 after the wrap";
  // A step of 0 still ends.
  const CREATE_RANGE flat{&Get, &Set, &Never, nullptr, 1, 0, 9, 0, 0};
  const CREATE_FEATURE z = Number(CREATE_NUMBER, &flat);
  // With a step of 0 the value never moves towards an end, so the search cannot rely on reaching
  // one to stop.
  EXPECT_EQ(PlayerCreate_StepFeatureDown(&z), 0);
  // No edited record: nothing.
  editor.record = nullptr;
  EXPECT_EQ(PlayerCreate_StepFeatureUp(&e), 0);
  EXPECT_EQ(PlayerCreate_GetFeatureValue(&e), 0);
}

// The answers are ordered numbers: the cases below only fit if available is 0, disabled 2 and
// hidden 3. Taking the least or the greatest of them therefore has a meaning.
int32_t Hidden(uintptr_t) { return CREATE_HIDDEN; }
int32_t Disabled(uintptr_t) { return CREATE_DISABLED; }
int32_t Shown(uintptr_t) { return CREATE_AVAILABLE; }
// Predicate lists end with a null pointer.
constexpr CREATE_PREDICATE kHiddenOrShown[] = {&Hidden, &Shown, nullptr};
constexpr CREATE_PREDICATE kHiddenOrDisabled[] = {&Hidden, &Disabled, nullptr};
constexpr CREATE_PREDICATE kAllHidden[] = {&Hidden, nullptr};
// With a first field of 0 the least answer wins, so one predicate that shows the feature is
// enough. With 1 the greatest wins, so one that hides it is enough.
constexpr CREATE_AVAILABILITY kLeastShown = {0, kHiddenOrShown};
constexpr CREATE_AVAILABILITY kLeastDisabled = {0, kHiddenOrDisabled};
constexpr CREATE_AVAILABILITY kGreatestHidden = {1, kHiddenOrShown};
constexpr CREATE_AVAILABILITY kHiddenAlways = {0, kAllHidden};
// Not the same as having no availability at all: an empty set of predicates hides the feature, a
// null pointer leaves it available.
constexpr CREATE_AVAILABILITY kNoPredicates = {0, nullptr};

TEST_F(CreateFeatures, AvailabilityTakesTheLeastOrTheGreatestAnswer) {
  struct CASE {
    const CREATE_AVAILABILITY* availability;
    int32_t want;
  } cases[] = {{nullptr, 0}, {&kLeastShown, 0}, {&kLeastDisabled, 2}, {&kGreatestHidden, 3}, {&kNoPredicates, 3}};
  for (const CASE& c : cases) {
    CREATE_FEATURE f{};
    f.type = CREATE_PLAIN;
    f.availability = c.availability;
    EXPECT_EQ(PlayerCreate_GetFeatureAvailability(&f), c.want);
  }
}

// Counts the call and changes the record too, as a real action would.
void Next(void* r, uintptr_t) { ++nexts, ++static_cast<RECORD*>(r)->values[2]; }
void Select(void*, uintptr_t) { ++selects; }
constexpr CREATE_ACTION_PAIR kSelectOnly = {&Select, nullptr, nullptr, 0};
constexpr CREATE_ACTION_PAIR kAll = {&Select, &Next, &Next, 0};
// Has no select function, so its row can only be stepped.
constexpr CREATE_ACTION_PAIR kNone = {nullptr, &Next, nullptr, 0};
void PrintValue(void*, KZTEXT* text, uintptr_t) { text->PrintString(u"own"); }

// Only an action's kind depends on more than its type. Without a select function it is a toggle,
// with select and steps a toggle action, and with select alone the value text id decides between a
// select row and a plain action row.
TEST_F(CreateFeatures, EachFeatureTypeTakesItsRowKind) {
  struct CASE {
    int32_t type;
    const CREATE_ACTION_PAIR* action;
    uint32_t value_text_id;
    uint32_t kind;
  } cases[] = {
      {CREATE_ACTION, &kNone, 0, MENU_OPTION_TOGGLE},       {CREATE_ACTION, &kAll, 0, MENU_OPTION_TOGGLE_ACTION},
      {CREATE_ACTION, &kSelectOnly, 7, MENU_OPTION_SELECT}, {CREATE_ACTION, &kSelectOnly, 0, MENU_OPTION_ACTION},
      {CREATE_NUMBER, nullptr, 0, MENU_OPTION_TOGGLE},      {CREATE_ON_OFF, nullptr, 0, MENU_OPTION_TOGGLE},
      {CREATE_ART_EDITOR, nullptr, 0, MENU_OPTION_ACTION},  {CREATE_ART_PICKER, nullptr, 0, MENU_OPTION_ACTION},
      {CREATE_SLIDER, nullptr, 0, MENU_OPTION_SLIDER},      {CREATE_COLOUR, nullptr, 0, MENU_OPTION_COLOUR},
      {CREATE_CRUMBS, nullptr, 0, MENU_OPTION_CRUMBS},      {CREATE_ITEM_PICKER, nullptr, 0, MENU_OPTION_SELECT},
      {CREATE_COLOUR_PICKER, nullptr, 0, MENU_OPTION_COLOUR}, {CREATE_TITLED_PICKER, nullptr, 0, MENU_OPTION_COLOUR},
      {CREATE_PLAIN, nullptr, 0, MENU_OPTION_HEADER},       {CREATE_SUB_CATEGORY, nullptr, 0, MENU_OPTION_ACTION},
  };
  for (const CASE& c : cases) {
    CREATE_FEATURE f{};
    f.type = c.type;
    f.action = c.action;
    f.value_text_id = c.value_text_id;
    EXPECT_EQ(PlayerCreate_FeatureRowKind(&f), c.kind) << "type " << c.type;
  }
}

// A category of a rating (0..3, not wrapping), an on/off value, a hidden
// feature, a disabled one, a colour picker and a sub-category.
const CREATE_RANGE kRating{&Get, &Set, nullptr, nullptr, 0, 0, 3, 1, 0};
// Wraps between 0 and 1, so stepping in either direction flips it. Its last field points it at
// value 1, apart from the rating.
const CREATE_RANGE kSwitch{&Get, &Set, nullptr, nullptr, 1, 0, 1, 1, 1};
CREATE_CATEGORY sub{};
// The help id is made from the type, so features of different types can be told apart in their
// rows.
CREATE_FEATURE Feature(int32_t type, const CREATE_RANGE* range, const CREATE_AVAILABILITY* a = nullptr) {
  CREATE_FEATURE f = Number(type, range);
  f.availability = a;
  f.help = 0x700u + static_cast<uint32_t>(type);
  return f;
}
// Tests refer to these by index, so a new feature belongs before the closing empty one, after the
// others. Entries 0, 2, 3 and 4 share the rating's range and therefore edit the same value.
const CREATE_FEATURE kFeatures[] = {
    Feature(CREATE_NUMBER, &kRating),
    Feature(CREATE_ON_OFF, &kSwitch),
    Feature(CREATE_NUMBER, &kRating, &kHiddenAlways),
    Feature(CREATE_NUMBER, &kRating, &kLeastDisabled),
    Feature(CREATE_COLOUR_PICKER, &kRating),
    [] {
      CREATE_FEATURE f = Feature(CREATE_SUB_CATEGORY, nullptr);
      f.sub_category = &sub;
      return f;
    }(),
    {},
};
const CREATE_FEATURE kHiddenFeatures[] = {Feature(CREATE_NUMBER, &kRating, &kHiddenAlways), {}};

TEST_F(CreateFeatures, ACategoryBuildsARowAFeatureOnceOneIsShownAndTheRowsStateFollowsAvailability) {
  CREATE_CATEGORY hidden{0x1, kHiddenFeatures, nullptr, nullptr, 0, 0};
  PlayerCreate_BuildFeatureRows(&hidden);
  // With nothing to show, no rows are made at all, so a caller has to expect a null pointer here.
  EXPECT_EQ(hidden.rows, nullptr) << "every feature hidden";
  EXPECT_EQ(hidden.row_count, 0);
  EXPECT_EQ(hidden.visible_count, 0);

  CREATE_CATEGORY c{0x2, kFeatures, nullptr, nullptr, 0, 0};
  PlayerCreate_BuildFeatureRows(&c);
  ASSERT_NE(c.rows, nullptr);
  EXPECT_EQ(c.row_count, 6) << "hidden ones included";
  // The disabled feature counts as visible; only the hidden one is left out of the 5.
  EXPECT_EQ(c.visible_count, 5);
  for (int32_t i = 0; i < c.row_count; ++i) {
    MENU_OPTION_DESCRIPTION& row = c.rows[i];
    EXPECT_EQ(row.item, PlayerCreate_GetFeatureInterface());
    // A row carries the address of its feature, so the feature array must live as long as the rows
    // do.
    EXPECT_EQ(row.argument.word, reinterpret_cast<intptr_t>(&kFeatures[i]));
    EXPECT_EQ(row.name_text, 0x500u);
    EXPECT_EQ(row.help_text, kFeatures[i].help);
    // Flags are worked out by this callback, so it has to run before the checks on them below.
    row.visible(nullptr, &row);
  }
  EXPECT_EQ(c.rows[2].flags, MENU_OPTION_HIDDEN_FLAG);
  EXPECT_EQ(c.rows[3].flags, MENU_OPTION_DISABLED_FLAG);
  EXPECT_EQ(c.rows[0].flags, 0u);
  editor.read_only = 1;
  // Cleared by hand so that the flag from the first call cannot be mistaken for the result of the
  // second.
  c.rows[3].flags = 0;
  c.rows[3].visible(nullptr, &c.rows[3]);
  EXPECT_EQ(c.rows[3].flags, 0u) << "a read-only editor greys nothing";
  PlayerCreate_FreeFeatureRows(&c);
  EXPECT_EQ(c.rows, nullptr);
}

TEST_F(CreateFeatures, TheFeatureInterfaceStepsShowsAndOpensAsItsFeatureAsks) {
  CREATE_FEATURE_INTERFACE* item = PlayerCreate_GetFeatureInterface();
  // Stores the address of the feature, so it must be given one that outlives the argument, not a
  // temporary.
  auto argument = [](const CREATE_FEATURE& f) {
    return MENU_OPTION_ARGUMENT{reinterpret_cast<intptr_t>(&f), nullptr};
  };
  MENU_OPTION_ARGUMENT rating = argument(kFeatures[0]), on_off = argument(kFeatures[1]),
                       disabled = argument(kFeatures[3]), colour = argument(kFeatures[4]),
                       category = argument(kFeatures[5]);
  // Steps notify and refresh only when a value was set.
  EXPECT_EQ(item->Increment(&rating), 1);
  EXPECT_EQ(record.values[0], 1);
  EXPECT_EQ(item->Decrement(&rating), 1);
  EXPECT_EQ(item->Decrement(&rating), 0) << "0 is the end of a range that does not wrap";
  // Three steps were asked for, but the last found the value at its end, so two changes are
  // reported.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(item->Increment(&disabled), 0);
  // The disabled feature edits the same value as the rating, so a step that slipped through would
  // show here as 1.
  EXPECT_EQ(record.values[0], 0) << "a disabled feature refuses changes";
  EXPECT_EQ(item->LastIndex(&rating), 3);
  EXPECT_EQ(item->FirstIndex(&rating), 0);
  EXPECT_FLOAT_EQ(item->Maximum(&rating), 3.0f);

  // Value texts: on/off, the number text, a value text of its own.
  auto value_text = [&](MENU_OPTION_ARGUMENT* a) {
    // A new text object for each call, since the captured text only grows.
    CAPTURE_TEXT text;
    item->ValueText(a, &text);
    return text.printed;
  };
  EXPECT_EQ(value_text(&on_off), u"Off");
  EXPECT_EQ(item->Increment(&on_off), 1);
  EXPECT_EQ(value_text(&on_off), u"On");
  // The step goes from 1 past the end and back to 0.
  EXPECT_EQ(item->Increment(&on_off), 1) << "the switch wraps";
  EXPECT_EQ(value_text(&on_off), u"Off");
  record.values[0] = 2;
  EXPECT_EQ(value_text(&rating), u"#2");
  // A copy, because the shared features are constant. It is named so that its address stays valid
  // for the argument.
  CREATE_FEATURE own = kFeatures[0];
  own.value_text = &PrintValue;
  MENU_OPTION_ARGUMENT own_argument = argument(own);
  EXPECT_EQ(value_text(&own_argument), u"own");
  // The name comes from the row's texts without a function of its own.
  const uint32_t texts[3] = {0, 0x500u, 0};
  // The name id sits in the second place of a row's texts.
  rating.texts = texts;
  CAPTURE_TEXT name;
  item->NameText(&rating, &name);
  EXPECT_EQ(name.printed, u"Height");

  // Select: a picker opens, a sub-category opens, an action runs.
  item->Activate(&colour);
  EXPECT_EQ(picked, &kFeatures[4]);
  // The colour picker uses the rating's range, and the rating was set to 2 above. A plain number
  // feature answers 0 instead.
  EXPECT_EQ(item->Colour(&colour, 0), 2u) << "its value without a colour function";
  EXPECT_EQ(item->Colour(&rating, 0), 0u);
  item->Activate(&category);
  EXPECT_EQ(opened, &kFeatures[5]);
  CREATE_FEATURE action{};
  action.type = CREATE_ACTION;
  action.action = &kAll;
  MENU_OPTION_ARGUMENT action_argument = argument(action);
  // Starts the count afresh, so that the 2 below is one change for the select and one for the
  // step.
  changes = 0;
  item->Activate(&action_argument);
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(item->Increment(&action_argument), 1);
  EXPECT_EQ(nexts, 1);
  EXPECT_EQ(changes, 2);
  // Without an edited record nothing happens.
  editor.record = nullptr;
  picked = nullptr;
  item->Activate(&colour);
  EXPECT_EQ(picked, nullptr);
  // The rating's texts and value are still in place, so only the cleared record can make this
  // print nothing.
  EXPECT_EQ(value_text(&rating), u"");
}

TEST_F(CreateFeatures, AChoiceRowChoosesItsValueWithItsSoundAndNamesItself) {
  // The number 42 is carried in the row's argument and comes back through the editor's choose
  // callback.
  MENU_OPTION_DESCRIPTION row = PlayerCreate_MakeChoiceRow(42);
  EXPECT_EQ(row.kind, MENU_OPTION_ACTION);
  row.item->Activate(&row.argument);
  EXPECT_EQ(chosen, 42);
  EXPECT_EQ(sounds, std::vector<uint32_t>{CREATE_CHOICE_SOUND});
  CAPTURE_TEXT fallback;
  row.item->NameText(&row.argument, &fallback);
  // The editor has no value text function yet, so the general choice text is printed.
  EXPECT_EQ(fallback.printed, u"Pick one");
  editor.value_text = [](uintptr_t subject, KZTEXT* text, uintptr_t data) {
    // Both numbers are checked: the choice itself and the data set in the editor. The row was
    // built before either was set, so the name is looked up when it is printed.
    text->PrintString(subject == 42 && data == 9 ? u"choice 42" : u"?");
  };
  editor.choice_text_data = 9;
  CAPTURE_TEXT named;
  row.item->NameText(&row.argument, &named);
  EXPECT_EQ(named.printed, u"choice 42");
}

// A settings menu showing a category's rows, handed to the option list as
// the editor screen hands them: right presses step the rating through the
// menu's option events, the hidden feature is left out, the disabled row
// keeps its value, and select opens the colour picker.
TEST_F(CreateFeatures, AMenuOfACategorysRowsIsSteppedAndSelectedByMenuEvents) {
  CREATE_CATEGORY c{0x2, kFeatures, nullptr, nullptr, 0, 0};
  PlayerCreate_BuildFeatureRows(&c);
  ASSERT_NE(c.rows, nullptr);
  MENU_DEFINITION menu{};
  menu.name_hash = 0x0C12;
  menu.hook = &VelkoMenu_OptionScreenHook;
  MENU_PROCESS_SERVICES services{};
  // Passes option events from the process to the row handler, which is what turns a right press
  // into a step. The services are a local, so they are withdrawn before the test returns.
  services.option_event = &VelkoMenu_HandleOptionEvent;
  VelkoMenu_SetProcessServices(&services);
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x0C12, &menu));
  ASSERT_NE(process, nullptr);
  // Gets all 6 rows, the hidden one included, and leaves that one out itself.
  VelkoMenu_BuildOptionRows(process, 1, c.rows, c.row_count);
  MENU_OPTION_ROWS_STATE* s = VelkoMenu_GetOptionRowsState();
  // One fewer than the rows there are, so they do not all fit in view together.
  s->rows_in_view = 4;
  ASSERT_EQ(s->row_count, 5) << "the hidden feature is left out";
  EXPECT_EQ(s->selected, 0);
  auto selected = [&] {
    // The selection is an index into the rows that are shown, which differs from the feature index
    // after the hidden one: row 2 is feature 3. Going through the description's argument finds the
    // real feature.
    return reinterpret_cast<const CREATE_FEATURE*>(s->rows[s->selected]->description->argument.word);
  };
  VelkoMenu_DispatchEvent(process, MENU_EVENT_RIGHT);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_RIGHT);
  // Two presses from 0 in steps of 1, each reported as a change.
  EXPECT_EQ(record.values[0], 2);
  EXPECT_EQ(changes, 2);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DOWN);
  EXPECT_EQ(selected(), &kFeatures[1]);
  VelkoMenu_DispatchEvent(process, MENU_EVENT_RIGHT);
  EXPECT_EQ(record.values[1], 1) << "the switch turned on";
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DOWN);
  ASSERT_EQ(selected(), &kFeatures[3]) << "past the hidden feature";
  VelkoMenu_DispatchEvent(process, MENU_EVENT_RIGHT);
  EXPECT_EQ(record.values[0], 2) << "the disabled rating keeps its value";
  VelkoMenu_DispatchEvent(process, MENU_EVENT_DOWN);
  ASSERT_EQ(selected(), &kFeatures[4]);
  // Select on the colour picker reaches the editor's open_picker through the row's item.
  VelkoMenu_DispatchEvent(process, MENU_EVENT_BUTTON_2);
  EXPECT_EQ(picked, &kFeatures[4]);
  // The option rows point at the descriptions in the category, so the process is destroyed before
  // those rows are freed.
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  VelkoMenu_SetProcessServices(nullptr);
  PlayerCreate_FreeFeatureRows(&c);
}

}  // namespace create_features_test
