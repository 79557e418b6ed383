/*
 * Turns key presets, user profiles and built-in device tables into the port maps and the active
 * key table. The shared state is the block store of key tables, the profile section that is saved
 * and loaded as raw bytes, and the built-in maps made once from constant tables.
 * Controller_InitConfig hooks the connection listener and resets it all. Later connects, loads and
 * reapplies go through Controller_ApplyPortProfile, which tries a user profile, then a built-in
 * one, then the generic map. Controller_MapFromProfile expands profile entries into a map and
 * Controller_ProfileFromPort reads them back.
 */
#include "engine/input/controller_config.h"

#include <cmath>
#include <cstring>

#include "engine/input/controller.h"
#include "engine/input/controller_manager.h"
#include "engine/input/key_map.h"
#include "engine/memory/memory.h"

namespace controller_config_local {

constexpr int32_t NONE_INPUT = CONTROLLER_INPUT_NONE;
constexpr int32_t NONE_AXIS = CONTROLLER_AXIS_NONE;
constexpr int32_t FIRST_INPUT = 31;  // the device inputs a profile binds
constexpr int32_t LAST_INPUT = 92;
constexpr int32_t FIRST_AXIS = 18;
constexpr int32_t LAST_AXIS = 60;
constexpr int32_t ENGINE_PORTS = CONTROLLER_ENGINE_PORT_COUNT;
constexpr int32_t KEY_ALWAYS_CONFIRM = 119;  // always key code 15
constexpr float DEFAULT_SENSITIVITY = 3.0f;

// Block 0's defaults come with the program's data; the rest is filled when
// the store is made.
CONTROLLER_CONFIG_STORE store = {};
// Set before the store is filled, so the copying in Controller_MakeConfigStore happens once, on
// the first Controller_GetConfigStore. Controller_PeekConfigStore does not look at it.
uint32_t guard = 0;  // bit 0: made

// The block that is saved and loaded whole. Its map is the keyboard-and-mouse map that
// Controller_ApplySettings puts back on the port.
CONTROLLER_PROFILE_SECTION section = {DEFAULT_SENSITIVITY, 0, {}, {}};
const char* last_error = "";

// ---- tables ----

// T(c) for codes 0 to 24; codes 25 to 29 bind no key.
constexpr int32_t KEY_CODE_OF_CODE[] = {15, 16, 17, 18, 19, 20, 11, 12, 13, 14, 24, 22, 23,
                                        21, 5,  10, 1,  3,  4,  2,  6,  8,  9,  7,  24};
static_assert(sizeof KEY_CODE_OF_CODE / sizeof KEY_CODE_OF_CODE[0] == 25, "T(c) covers codes 0 to 24");

// One bindable action: its code, the logical axis it moves and whether it is a plain button. Two
// codes can share an axis as its two ends: 17 pushes axis 0 up and 16 pushes it down.
struct TEMPLATE_ROW {
  int32_t code;
  int32_t axis;
  int32_t is_button;
};
// Covers codes 0 to 23 once each, in the order of a profile's entries. The order counts:
// FillAxisRecords hands out an axis's two records by entry position.
constexpr TEMPLATE_ROW TEMPLATE[] = {
    {2, 6, 0},   {3, 7, 0},   {5, 9, 0},   {4, 8, 0},   {6, 0, 1},   {7, 0, 1},   {8, 4, 0},  {9, 5, 0},
    {18, 1, 0},  {19, 1, 0},  {16, 0, 0},  {17, 0, 0},  {22, 3, 0},  {23, 3, 0},  {20, 2, 0}, {21, 2, 0},
    {1, 0, 1},   {0, 0, 1},   {10, 0, 1},  {11, 0, 1},  {13, 0, 1},  {12, 0, 1},  {14, 0, 1}, {15, 0, 1},
};
static_assert(sizeof TEMPLATE / sizeof TEMPLATE[0] == CONTROLLER_PROFILE_ENTRIES, "template entries");

// The code here is a key code, the number space that Controller_KeyCodeOfCode returns, not the
// code of a TEMPLATE_ROW. Action code 0, for example, appears in these tables as key code 15.
struct KEY_ROW {
  int32_t key;
  int32_t code;
};
constexpr KEY_ROW PRESET_DEFAULT[] = {
    {29, 18},  {30, 19},  {31, 20},  {32, 5},   {33, 10},  {34, 16},  {65, 18},  {66, 19},  {67, 20},
    {68, 5},   {69, 10},  {70, 16},  {74, 1},   {77, 3},   {92, 2},   {96, 4},   {103, 13}, {104, 14},
    {108, 11}, {109, 12}, {111, 17}, {118, 15}, {119, 18}, {128, 21}, {129, 23}, {130, 24}, {131, 22}};
constexpr KEY_ROW PRESET_A[] = {
    {30, 7},   {32, 6},   {33, 10},  {34, 8},   {36, 9},   {65, 18},  {66, 19},  {67, 20},  {68, 5},
    {69, 10},  {70, 16},  {74, 1},   {77, 3},   {92, 2},   {96, 4},   {103, 13}, {104, 14}, {108, 11},
    {109, 12}, {111, 17}, {118, 15}, {119, 18}, {128, 21}, {129, 23}, {130, 24}, {131, 22}};
constexpr KEY_ROW PRESET_B[] = {{117, 12}, {118, 15}, {119, 16}, {128, 21}, {129, 23},
                                {130, 24}, {131, 22}, {132, 17}, {133, 18}};
constexpr KEY_ROW PRESET_C[] = {
    {2, 20},   {25, 12},  {46, 11},  {49, 18},  {66, 19},  {74, 1},   {77, 3},   {92, 2},
    {96, 4},   {101, 18}, {102, 20}, {103, 13}, {104, 14}, {109, 17}, {111, 17}, {118, 15},
    {119, 15}, {128, 21}, {129, 23}, {130, 24}, {131, 22}, {133, 5},  {134, 10}};
constexpr KEY_ROW PRESET_SETUP[] = {
    {2, 12},   {9, 20},   {25, 15},  {28, 18},  {30, 7},   {32, 6},   {33, 19},  {34, 8},   {36, 9},
    {39, 14},  {46, 16},  {74, 1},   {77, 3},   {92, 2},   {96, 4},   {111, 17}, {117, 11}, {119, 15},
    {122, 13}, {128, 21}, {129, 23}, {130, 24}, {131, 22}, {133, 5},  {134, 10}};

struct KEY_PRESET {
  const KEY_ROW* rows;
  int32_t count;
};
// Takes the row count from the array type, so a row added to a preset needs no count changed
// elsewhere.
template <size_t N>
constexpr KEY_PRESET Preset(const KEY_ROW (&rows)[N]) {
  return {rows, static_cast<int32_t>(N)};
}
// Indexed by the preset number, so the order here must match the CONTROLLER_KEY_PRESET constants.
// The setup preset has to stay last because Controller_BuildKeyPreset uses its number as the upper
// bound.
constexpr KEY_PRESET PRESETS[] = {Preset(PRESET_DEFAULT), Preset(PRESET_A), Preset(PRESET_B), Preset(PRESET_C),
                                  Preset(PRESET_SETUP)};

// Built-in profile contents.
struct BUTTON_ROW {
  int32_t input;
  int32_t code;  // the code's bits (with the menu bit of a d-pad code)
};
struct PRESS_ROW {
  int32_t input;
  int32_t axis;  // +1.0 while down
};
struct AXIS_ROW {
  int32_t axis;
  int32_t target;
  float scale;
};

constexpr BUTTON_ROW XINPUT_BUTTONS[] = {{79, 10}, {80, 11}, {81, 13}, {82, 12}, {83, 0}, {84, 1}, {85, 14},
                                         {86, 15}, {87, 6},  {88, 7},  {89, 2},  {90, 3}, {91, 4}, {92, 5}};
// These inputs also stand in XINPUT_BUTTONS, so one press both sets a button bit and drives an
// axis: input 89 gives code 2 and puts axis 6 at 1.0.
constexpr PRESS_ROW XINPUT_PRESSES[] = {{87, 10}, {88, 11}, {89, 6}, {90, 7}, {91, 8}, {92, 9}};
constexpr AXIS_ROW XINPUT_AXES[] = {{55, 4, 1.0f}, {56, 5, 1.0f}, {57, 0, 1.0f},
                                    {58, 1, 1.0f}, {59, 2, 1.0f}, {60, 3, 1.0f}};

constexpr BUTTON_ROW HAT_BUTTONS[] = {{31, 10}, {32, 11}, {33, 12}, {34, 13}};
constexpr BUTTON_ROW DI1_BUTTONS[] = {{39, 5}, {40, 3}, {41, 2}, {42, 4},  {43, 8},  {44, 9},  {45, 6}, {46, 7},
                                      {47, 1}, {48, 0}, {49, 14}, {50, 15}};
constexpr BUTTON_ROW DI2_BUTTONS[] = {{39, 4}, {40, 2}, {41, 3}, {42, 5},  {43, 6},  {44, 7},  {45, 8}, {46, 9},
                                      {47, 1}, {48, 0}, {49, 14}, {50, 15}};
constexpr BUTTON_ROW DI3_BUTTONS[] = {{39, 4}, {40, 2}, {41, 3}, {42, 5}, {43, 8},
                                      {44, 9}, {45, 6}, {46, 7}, {47, 1}, {48, 0}};
// Unlike the XInput rows, these are keyed by the code-numbered inputs 2 to 9 and not by device
// inputs. One list therefore serves pads whose physical buttons are laid out differently.
constexpr PRESS_ROW DI_PRESSES[] = {{2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 10}, {7, 11}, {8, 4}, {9, 5}};
// A scale of -1.0 turns a device axis around: axis 19 feeds logical axis 1 with its sign reversed.
constexpr AXIS_ROW DI1_AXES[] = {{18, 0, 1.0f}, {19, 1, -1.0f}, {20, 3, -1.0f}, {23, 2, 1.0f}};
constexpr AXIS_ROW DI2_AXES[] = {{18, 0, 1.0f}, {19, 1, -1.0f}, {20, 2, 1.0f}, {23, 3, -1.0f}};

// One built-in device: its identity and the lists BuildData expands over a reset map. With vendor
// and product both 0 the identity is zero except for the kind in its last word.
struct BUILTIN_ROW {
  uint16_t vendor;  // 0: the zero GUID
  uint16_t product;
  int32_t kind;
  const BUTTON_ROW* buttons;
  int32_t button_count;
  const PRESS_ROW* presses;
  int32_t press_count;
  const AXIS_ROW* axes;
  int32_t axis_count;
  int32_t hat;           // maps the first hat
  int32_t trigger_bits;  // axis-to-button records 4 and 5
};
#define KZ_ROWS(a) a, static_cast<int32_t>(sizeof a / sizeof a[0])
const BUILTIN_ROW BUILTINS[] = {
    {0, 0, CONTROLLER_KIND_XINPUT_GAMEPAD, KZ_ROWS(XINPUT_BUTTONS), KZ_ROWS(XINPUT_PRESSES), KZ_ROWS(XINPUT_AXES), 0, 1},
    {0x0e8f, 0x0003, CONTROLLER_KIND_DINPUT, KZ_ROWS(DI1_BUTTONS), KZ_ROWS(DI_PRESSES), KZ_ROWS(DI1_AXES), 1, 0},
    {0x046d, 0xc216, CONTROLLER_KIND_DINPUT, KZ_ROWS(DI2_BUTTONS), KZ_ROWS(DI_PRESSES), KZ_ROWS(DI2_AXES), 1, 0},
    {0x046d, 0xc218, CONTROLLER_KIND_DINPUT, KZ_ROWS(DI3_BUTTONS), KZ_ROWS(DI_PRESSES), KZ_ROWS(DI2_AXES), 1, 1},
    {0x046d, 0xc219, CONTROLLER_KIND_DINPUT, KZ_ROWS(DI3_BUTTONS), KZ_ROWS(DI_PRESSES), KZ_ROWS(DI2_AXES), 1, 1},
};
#undef KZ_ROWS
static_assert(sizeof BUILTINS / sizeof BUILTINS[0] == CONTROLLER_BUILTIN_PROFILES, "built-in profiles");

// The name table: rows by name, then rows by id; every row leads to
// built-in profile 0.
constexpr const char16_t* NAME_ROWS[] = {u"XBOX 360 For Windows", u"Microsoft Xbox Wired Gamepad",
                                         u"Xbox 360 Wireless Receiver for Windows"};
// Device kinds whose otherwise zero identity selects built-in profile 0. Kind 3, the keyboard and
// mouse, is not among them.
constexpr int32_t ID_ROW_KINDS[] = {4, 4, 5, 6, 7, 8, 9, 10};
static_assert(sizeof NAME_ROWS / sizeof NAME_ROWS[0] + sizeof ID_ROW_KINDS / sizeof ID_ROW_KINDS[0] == 11,
              "name table rows");

CONTROLLER_BUILTIN_PROFILE builtins[CONTROLLER_BUILTIN_PROFILES];
CONTROLLER_MAP generic_map;
int32_t data_built = 0;

// ---- helpers ----

void ZeroId(uint8_t* id, int32_t kind) {
  std::memset(id, 0, 20);
  std::memcpy(id + 16, &kind, 4);
}

// Gives the four inputs that the left stick's thresholds switch the same menu bits as the d-pad
// codes. Axis 1 past its positive threshold turns on input 18 and so bit 24, the bit that
// Controller_CodeBits adds to code 10.
void AddFixedMenuBits(CONTROLLER_MAP& m) {
  m.buttons[16] = 1u << 26;
  m.buttons[17] = 1u << 27;
  m.buttons[18] = 1u << 24;
  m.buttons[19] = 1u << 25;
}

// Ties both ends of logical axes 0 to 3 to inputs 16 to 23. The positive end is not always the
// higher number: axis 0 has 17 as positive and 16 as negative, while axis 1 has 18 and 19.
// Controller_IsPositiveCode must agree with these pairs.
void SetStickThresholds(CONTROLLER_MAP& m) {
  m.thresholds[0].positive = 17;
  m.thresholds[0].negative = 16;
  m.thresholds[1].positive = 18;
  m.thresholds[1].negative = 19;
  m.thresholds[2].positive = 21;
  m.thresholds[2].negative = 20;
  m.thresholds[3].positive = 22;
  m.thresholds[3].negative = 23;
}

// Runs once, so pointers handed out to the built-in maps stay good. It clears each profile first,
// which is why Controller_ResetConfig calls it before writing repeat times into them; a first
// build afterwards would wipe those times.
void BuildData() {
  if (data_built) return;
  data_built = 1;
  for (int32_t p = 0; p < CONTROLLER_BUILTIN_PROFILES; ++p) {
    const BUILTIN_ROW& r = BUILTINS[p];
    CONTROLLER_BUILTIN_PROFILE& b = builtins[p];
    std::memset(&b, 0, sizeof b);
    if (r.vendor || r.product) {
      CONTROLLER_DEVICE_IDENTITY id = Controller_MakeDInputIdentity(r.vendor, r.product);
      std::memcpy(b.device_id, id.bytes, 20);
    } else {
      ZeroId(b.device_id, r.kind);
    }
    CONTROLLER_MAP& m = b.map;
    Controller_ResetMap(&m);
    AddFixedMenuBits(m);
    if (r.hat)
      for (const BUTTON_ROW& h : HAT_BUTTONS) m.buttons[h.input] = Controller_CodeBits(h.code);
    for (int32_t i = 0; i < r.button_count; ++i) m.buttons[r.buttons[i].input] = Controller_CodeBits(r.buttons[i].code);
    for (int32_t i = 0; i < r.press_count; ++i) m.button_axes[r.presses[i].input] = {r.presses[i].axis, 1.0f, 0.0f};
    for (int32_t i = 0; i < r.axis_count; ++i) m.axes[r.axes[i].axis][0] = {r.axes[i].target, -1.0f, 1.0f, r.axes[i].scale, 0.0f};
    SetStickThresholds(m);
    // Logical axes 4 and 5 switch inputs 8 and 9 when they pass their thresholds. The XInput rows
    // list no button for codes 8 and 9, so there the analogue axes 55 and 56 are what sets them.
    if (r.trigger_bits) {
      m.thresholds[4].positive = 8;
      m.thresholds[5].positive = 9;
    }
  }
  CONTROLLER_MAP& g = generic_map;
  Controller_ResetMap(&g);
  AddFixedMenuBits(g);
  for (const BUTTON_ROW& h : HAT_BUTTONS) g.buttons[h.input] = Controller_CodeBits(h.code);
  // Ten codes for inputs 39 to 48 in turn: input 39 gets code 2 and input 46 gets code 0. No stick
  // axis or stick threshold is set for the generic map here.
  constexpr int32_t GENERIC_CODES[] = {2, 3, 4, 5, 6, 7, 1, 0, 14, 15};
  for (int32_t i = 0; i < 10; ++i) g.buttons[39 + i] = Controller_CodeBits(GENERIC_CODES[i]);
  for (int32_t i = 0; i < 6; ++i) g.button_axes[2 + i] = {6 + i, 1.0f, 0.0f};
}

int32_t IsAxisTarget(int32_t t) { return (t >= 0 && t < CONTROLLER_AXIS_COUNT) || t == NONE_AXIS; }
int32_t IsInput(int32_t i) { return i >= 0 && i < CONTROLLER_INPUT_COUNT; }

// Keeps only the pointer, so the text must outlive the call, as string literals do. It returns 0
// so that a check can fail in one statement. A later check that succeeds leaves the last message
// standing.
int32_t Fail(const char* why) {
  last_error = why;
  return 0;
}

// Checks just the numbers that name an axis or an input. Button masks and float values pass with
// whatever bits they hold, which is why Controller_GetMouseStep ranges the sensitivity itself.
int32_t CheckMap(const CONTROLLER_MAP& m) {
  for (const CONTROLLER_MAP_BUTTON_AXIS& r : m.button_axes)
    if (!IsAxisTarget(r.target)) return Fail("profile section: a button-to-axis target is out of range");
  for (const auto& pair : m.axes)
    for (const CONTROLLER_MAP_AXIS& r : pair)
      if (!IsAxisTarget(r.target)) return Fail("profile section: an axis target is out of range");
  for (const CONTROLLER_MAP_THRESHOLD& t : m.thresholds)
    if (!IsInput(t.positive) || !IsInput(t.negative))
      return Fail("profile section: an axis-to-button input is out of range");
  return 1;
}

int32_t CheckEntry(const CONTROLLER_PROFILE_ENTRY& e) {
  if (e.code < 0 || e.code >= CONTROLLER_CODE_COUNT) return Fail("profile section: an entry's code is above 29");
  if (!IsAxisTarget(e.logical_axis)) return Fail("profile section: an entry's logical axis is out of range");
  if (!IsInput(e.input)) return Fail("profile section: an entry's input is out of range");
  if (e.axis < 0 || e.axis >= CONTROLLER_AXIS_COUNT) return Fail("profile section: an entry's axis is out of range");
  // The value one past the real keys is accepted because it marks an entry with no key.
  // Controller_ApplyKeyboardProfile skips it before indexing the key table.
  if (e.key < 0 || e.key > CONTROLLER_CONFIG_KEY_NONE) return Fail("profile section: an entry's key is above 144");
  return 1;
}

// The axis value a pressed button gives for this code. Code 17 gives 1.0 and code 16 gives -1.0 on
// the same logical axis, so two buttons can act as the two ends of a stick.
float DownValue(int32_t code) { return Controller_IsPositiveCode(code) ? 1.0f : -1.0f; }

void ResetJoystickAxes(CONTROLLER_MAP& m) {
  for (int32_t a = FIRST_AXIS; a <= LAST_AXIS; ++a) {
    m.axes[a][0] = {NONE_AXIS, -1.0f, 1.0f, 1.0f, 0.0f};
    m.axes[a][1] = {16, -1.0f, 1.0f, 1.0f, 0.0f};
  }
}

// The analogue entries of an axis fill its two records in entry order;
// step scales the clamp range (and its reciprocal the scale).
void FillAxisRecords(CONTROLLER_MAP& m, const CONTROLLER_PROFILE_ENTRY* entries, float step) {
  for (int32_t a = FIRST_AXIS; a <= LAST_AXIS; ++a) {
    int32_t used = 0;
    for (int32_t k = 0; k < CONTROLLER_PROFILE_ENTRIES && used < 2; ++k) {
      const CONTROLLER_PROFILE_ENTRY& e = entries[k];
      if (e.is_button || e.axis != a) continue;
      int32_t positive = e.direction == 1;
      float sign = (positive == Controller_IsPositiveCode(e.code)) ? 1.0f : -1.0f;
      float scale = sign * (1.0f / step);
      m.axes[a][used++] = positive ? CONTROLLER_MAP_AXIS{e.logical_axis, 0.0f, step, scale, 0.0f}
                                   : CONTROLLER_MAP_AXIS{e.logical_axis, -step, 0.0f, scale, 0.0f};
    }
  }
}

void FixedRecords(CONTROLLER_MAP& m) {
  AddFixedMenuBits(m);
  SetStickThresholds(m);
  // The reverse of the template's axis column: axis 4 belongs to code 8, axis 5 to code 9, and
  // axes 6 to 9 to codes 2 to 5. Moving one of those logical axes by analogue means thus also
  // presses its button.
  constexpr int32_t TRIGGERS[] = {8, 9, 2, 3, 4, 5};
  for (int32_t i = 0; i < 6; ++i) {
    m.thresholds[4 + i].positive = TRIGGERS[i];
    m.thresholds[4 + i].negative = NONE_INPUT;
  }
}

// Does nothing when the manager service is absent. Otherwise it passes a mask of all 32 bits for
// slots 0 to 9.
void ConsumeSlotButtons() {
  const CONTROLLERMANAGER_SERVICES& s = Controller_GetManagerServices();
  if (!s.consume_slot_input) return;
  for (int32_t slot = 0; slot < 10; ++slot) s.consume_slot_input(slot, 0, 0xffffffffu);
}

// Replaces the whole active table, so keys the preset does not list end up with 0 and nothing of
// the previous preset survives.
void InstallPreset(int32_t preset) {
  CONTROLLER_CONFIG table;
  Controller_BuildKeyPreset(preset, &table);
  Controller_InstallKeyTable(&table);
}

// Runs on each connection. It passes rebuild 0, so a keyboard port that has a user profile gets
// the section's map back instead of one rebuilt from its entries. A disconnection leaves the
// port's map as it is.
void OnHubEvent(int32_t event, int32_t port) {
  if (event == CONTROLLER_EVENT_CONNECTED) Controller_ApplyPortProfile(port, 0);
}
// The ring links through this node itself, so it needs static storage and must not be copied once
// it has been added.
KZCONTROLLER_HUB_LISTENER listener = {&OnHubEvent, 0, nullptr, nullptr};

}  // namespace controller_config_local

// ---- the key configuration ----

void Controller_MakeConfigStore(CONTROLLER_CONFIG_STORE* store) {
  // Block 0 is the source and has to hold its contents beforehand. Calling this on a store in use
  // overwrites the key tables of all the other blocks and makes block 0 current.
  if (!store) return;
  store->current_block = 0;
  for (int32_t i = 1; i < CONTROLLER_CONFIG_BLOCKS; ++i)
    Util_CopyMemory(&store->blocks[i], &store->blocks[0], sizeof(CONTROLLER_CONFIG));
}

CONTROLLER_CONFIG_STORE* Controller_GetConfigStore() {
  namespace L = controller_config_local;
  if (!(L::guard & 1)) {
    L::guard |= 1;
    Controller_MakeConfigStore(&L::store);
  }
  return &L::store;
}

CONTROLLER_CONFIG_STORE* Controller_PeekConfigStore() { return &controller_config_local::store; }

CONTROLLER_CONFIG* Controller_GetActiveKeyTable() {
  CONTROLLER_CONFIG_STORE* s = Controller_GetConfigStore();
  int32_t block = s->current_block;
  // An out-of-range block number falls back to block 0 for this call only; the stored number is
  // not corrected.
  if (block < 0 || block >= CONTROLLER_CONFIG_BLOCKS) block = 0;
  return &s->blocks[block];
}

void Controller_InstallKeyTable(const CONTROLLER_CONFIG* table) {
  if (table) std::memcpy(Controller_GetActiveKeyTable(), table, sizeof(CONTROLLER_CONFIG));
}

void Controller_BuildKeyPreset(int32_t preset, CONTROLLER_CONFIG* table) {
  namespace L = controller_config_local;
  if (!table) return;
  // Cleared before the preset number is tested, so an unknown preset yields an empty table rather
  // than leaving the caller's old one.
  std::memset(table, 0, sizeof *table);
  if (preset < 0 || preset > CONTROLLER_KEY_PRESET_SETUP) return;
  const L::KEY_PRESET& p = L::PRESETS[preset];
  for (int32_t i = 0; i < p.count; ++i) table->keys[p.rows[i].key] = static_cast<uint32_t>(p.rows[i].code);
}

// ---- codes ----

int32_t Controller_IsPositiveCode(int32_t code) {
  // Codes 16, 19, 20 and 23 are the negative ends of logical axes 0 to 3. Every other code counts
  // as positive, including those that have no axis.
  return code == 16 || code == 19 || code == 20 || code == 23 ? 0 : 1;
}

// The d-pad codes also carry a menu bit: code 10 gives bits 10 and 24, which is 0x01000400. The
// range test comes first because shifting by a negative count or by 32 and more is undefined. Note
// that 12 pairs with bit 27 and 13 with bit 26.
uint32_t Controller_CodeBits(int32_t code) {
  if (code < 0 || code >= CONTROLLER_CODE_COUNT) return 0;
  uint32_t bits = 1u << code;
  switch (code) {
    case 10: return bits | 1u << 24;
    case 11: return bits | 1u << 25;
    case 12: return bits | 1u << 27;
    case 13: return bits | 1u << 26;
    default: return bits;
  }
}

// Returns 0, meaning no key code, for codes outside 0 to 24. Codes 10 and 24 both give key code
// 24, so the table cannot be turned round uniquely.
int32_t Controller_KeyCodeOfCode(int32_t code) {
  if (code < 0 || code >= 25) return 0;
  return controller_config_local::KEY_CODE_OF_CODE[code];
}

// Key codes 1 to 20 run straight on to inputs 39 to 58; 21 to 24 are the hat inputs in mixed
// order. Code 10 becomes key code 24 and then input 31, the same input a pad's hat uses for code
// 10.
int32_t Controller_InputOfKeyCode(int32_t key_code) {
  if (key_code >= 1 && key_code <= 20) return 39 + (key_code - 1);
  switch (key_code) {
    case 21: return 34;
    case 22: return 32;
    case 23: return 33;
    case 24: return 31;
    default: return CONTROLLER_INPUT_NONE;
  }
}

// ---- the section ----

uint32_t Controller_GetProfileSectionSize() { return sizeof(CONTROLLER_PROFILE_SECTION); }

// Copies the live section as it lies in memory, so the structure's layout is the saved format. The
// destination needs room for Controller_GetProfileSectionSize bytes.
void Controller_WriteProfileSection(void* destination) {
  if (destination) std::memcpy(destination, &controller_config_local::section, sizeof(CONTROLLER_PROFILE_SECTION));
}

int32_t Controller_CheckProfileSection(const void* source, uint32_t size) {
  namespace L = controller_config_local;
  if (!source || size != sizeof(CONTROLLER_PROFILE_SECTION)) return L::Fail("profile section: not 7712 bytes");
  // Checked in a copy: the bytes need not be aligned.
  static CONTROLLER_PROFILE_SECTION s;
  std::memcpy(&s, source, sizeof s);
  // Must come before the loop over the profiles, which trusts the count as its bound. Entries of
  // slots beyond the count are not looked at.
  if (s.profile_count < 0 || s.profile_count > CONTROLLER_USER_PROFILES)
    return L::Fail("profile section: more than four profiles");
  if (!L::CheckMap(s.map)) return 0;
  for (int32_t p = 0; p < s.profile_count; ++p)
    for (const CONTROLLER_PROFILE_ENTRY& e : s.profiles[p].entries)
      if (!L::CheckEntry(e)) return 0;
  return 1;
}

int32_t Controller_ReadProfileSection(const void* source, uint32_t size) {
  // The whole block is checked before anything is copied, so a rejected load leaves the section
  // and the port maps as they were.
  if (!Controller_CheckProfileSection(source, size)) return 0;
  std::memcpy(&controller_config_local::section, source, sizeof(CONTROLLER_PROFILE_SECTION));
  for (int32_t port = 0; port < controller_config_local::ENGINE_PORTS; ++port) Controller_ApplyPortProfile(port, 0);
  return 1;
}

CONTROLLER_PROFILE_SECTION* Controller_GetProfileSection() { return &controller_config_local::section; }
const char* Controller_GetConfigError() { return controller_config_local::last_error; }

float Controller_GetMouseStep() {
  float level = controller_config_local::section.mouse_sensitivity;
  // A save may hold any bits here: outside 0..10 (NaN too) the level is 3.
  if (!(level >= 0.0f && level <= 10.0f)) level = controller_config_local::DEFAULT_SENSITIVITY;
  // The level is cut to a whole number, so 3.9 counts as 3 and gives 0.08. Level 0 gives 0.11 and
  // level 10 gives 0.01. The step never reaches 0, which FillAxisRecords needs since it divides by
  // it.
  return static_cast<float>(11 - static_cast<int32_t>(level)) * 0.01f;
}

// ---- user profiles ----

int32_t Controller_GetUserProfileCount() { return controller_config_local::section.profile_count; }

// The pointer leads into the section itself. After a removal it may show the next profile, and
// after a load it shows new contents.
CONTROLLER_PROFILE* Controller_GetUserProfile(int32_t index) {
  CONTROLLER_PROFILE_SECTION& s = controller_config_local::section;
  if (index < 0 || index >= s.profile_count) return nullptr;
  return &s.profiles[index];
}

CONTROLLER_PROFILE* Controller_FindUserProfile(const uint8_t* device_id) {
  CONTROLLER_PROFILE_SECTION& s = controller_config_local::section;
  if (!device_id) return nullptr;
  for (int32_t i = 0; i < s.profile_count; ++i)
    if (std::memcmp(s.profiles[i].device_id, device_id, 20) == 0) return &s.profiles[i];
  return nullptr;
}

void Controller_RemoveUserProfile(int32_t index) {
  CONTROLLER_PROFILE_SECTION& s = controller_config_local::section;
  if (index < 0 || index >= s.profile_count) return;
  // Closes the gap and keeps the order. With three profiles, removing index 1 moves one profile
  // down; removing the last moves none. The bytes of the freed slot remain but lie beyond the
  // count.
  std::memmove(&s.profiles[index], &s.profiles[index + 1],
               sizeof(CONTROLLER_PROFILE) * static_cast<size_t>(s.profile_count - index - 1));
  --s.profile_count;
}

// Returns 0 when the section is full. An identity already present is not refused, and
// Controller_FindUserProfile then keeps finding the earlier one. The stored copy starts out marked
// unchanged.
int32_t Controller_AddUserProfile(const CONTROLLER_PROFILE* profile) {
  CONTROLLER_PROFILE_SECTION& s = controller_config_local::section;
  if (!profile || s.profile_count >= CONTROLLER_USER_PROFILES) return 0;
  s.profiles[s.profile_count] = *profile;
  s.profiles[s.profile_count].changed = 0;
  ++s.profile_count;
  return 1;
}

// Overwrites an existing profile only; an index equal to the count does not append.
void Controller_SetUserProfile(int32_t index, const CONTROLLER_PROFILE* profile) {
  CONTROLLER_PROFILE_SECTION& s = controller_config_local::section;
  if (!profile || index < 0 || index >= s.profile_count) return;
  s.profiles[index] = *profile;
  s.profiles[index].changed = 0;
}

// ---- data ----

const CONTROLLER_BUILTIN_PROFILE* Controller_GetBuiltinProfiles() {
  controller_config_local::BuildData();
  return controller_config_local::builtins;
}

const CONTROLLER_MAP* Controller_GetGenericMap() {
  controller_config_local::BuildData();
  return &controller_config_local::generic_map;
}

void Controller_GetProfileTemplate(CONTROLLER_PROFILE_ENTRY entries[CONTROLLER_PROFILE_ENTRIES]) {
  for (int32_t k = 0; k < CONTROLLER_PROFILE_ENTRIES; ++k) {
    const controller_config_local::TEMPLATE_ROW& r = controller_config_local::TEMPLATE[k];
    entries[k] = {r.code, r.axis, r.is_button, CONTROLLER_INPUT_NONE, CONTROLLER_AXIS_NONE, CONTROLLER_CONFIG_KEY_NONE, 1};
  }
}

// The engine number is searched for because it depends on the pads present when the port order was
// built: with one XInput pad and no DirectInput one it is 1. Callers must handle -1, the answer
// when no such port exists.
int32_t Controller_FindKeyboardMousePort() {
  for (int32_t port = 0; port < controller_config_local::ENGINE_PORTS; ++port)
    if (Controller_GetPort(port) && Controller_GetPortKind(port) == CONTROLLER_PORT_KIND_KEYBOARD_MOUSE) return port;
  return -1;
}

// ---- operations ----

void Controller_ApplySettings() {
  controller_config_local::InstallPreset(CONTROLLER_KEY_PRESET_DEFAULT);
  int32_t km = Controller_FindKeyboardMousePort();
  if (km >= 0) Controller_SetPortMap(km, controller_config_local::section.map);
  Controller_SetKeyboardMouseMode(1);
  controller_config_local::ConsumeSlotButtons();
}

// Differs from Controller_ApplySettings in using a freshly built keyboard-and-mouse map. The
// section's own map is untouched, so Controller_ApplySettings brings the player's map back.
void Controller_SwapReplaySettings() {
  controller_config_local::InstallPreset(CONTROLLER_KEY_PRESET_DEFAULT);
  const int32_t km = Controller_FindKeyboardMousePort();
  if (km < 0) return;
  static CONTROLLER_MAP replay_map;
  Controller_BuildKeyboardMouseMap(&replay_map);
  Controller_SetPortMap(km, replay_map);
}

void Controller_ApplyKeyPresetA() {
  Controller_ApplySettings();
  // Must follow Controller_ApplySettings, which installs the default preset over the whole table
  // and would otherwise undo this one. The B and C presets depend on the same order.
  controller_config_local::InstallPreset(CONTROLLER_KEY_PRESET_A);
}

void Controller_ApplyKeyPresetB() {
  Controller_ApplySettings();
  controller_config_local::InstallPreset(CONTROLLER_KEY_PRESET_B);
}

void Controller_ApplyKeyPresetC() {
  Controller_ApplySettings();
  controller_config_local::InstallPreset(CONTROLLER_KEY_PRESET_C);
  Controller_SetKeyboardMouseMode(1);
}

// Fills every record, including the inputs below 31 and the axes below 18 that
// Controller_MapFromProfile does not fully write. A map in uninitialized memory has to pass
// through here first.
void Controller_MakeBlankMap(CONTROLLER_MAP* map) {
  if (!map) return;
  for (int32_t i = 0; i < CONTROLLER_INPUT_COUNT; ++i) {
    map->buttons[i] = 0;
    map->button_axes[i] = {CONTROLLER_AXIS_NONE, 1.0f, 0.0f};
  }
  for (int32_t a = 0; a < CONTROLLER_AXIS_COUNT; ++a) {
    map->axes[a][0] = map->axes[a][1] = {CONTROLLER_AXIS_NONE, -1.0f, 1.0f, 1.0f, 0.0f};
    map->thresholds[a] = {CONTROLLER_INPUT_NONE, CONTROLLER_INPUT_NONE, 0.6f, 0.4f};
  }
  map->repeat_delay = 0;
  map->repeat_interval = 0;
}

// Rewrites the records of inputs 31 to 92 and axes 18 to 60 plus the fixed ones, so the caller
// supplies a blank map. When two button entries name the same input the first wins, while for axis
// entries the last wins.
void Controller_MapFromProfile(CONTROLLER_MAP* map, const CONTROLLER_PROFILE_ENTRY entries[CONTROLLER_PROFILE_ENTRIES]) {
  namespace L = controller_config_local;
  if (!map || !entries) return;
  CONTROLLER_MAP& m = *map;
  for (int32_t i = L::FIRST_INPUT; i <= L::LAST_INPUT; ++i) {
    m.buttons[i] = 0;
    for (int32_t k = 0; k < CONTROLLER_PROFILE_ENTRIES; ++k)
      if (entries[k].is_button && entries[k].input == i) {
        m.buttons[i] = Controller_CodeBits(entries[k].code);
        break;
      }
    m.button_axes[i].target = L::NONE_AXIS;
    for (int32_t k = 0; k < CONTROLLER_PROFILE_ENTRIES; ++k)
      if (!entries[k].is_button && entries[k].input == i) {
        m.button_axes[i].target = entries[k].logical_axis;
        m.button_axes[i].down = L::DownValue(entries[k].code);
      }
  }
  for (int32_t a = L::FIRST_AXIS; a <= L::LAST_AXIS; ++a) {
    m.thresholds[a].positive = L::NONE_INPUT;
    m.thresholds[a].negative = L::NONE_INPUT;
    for (int32_t k = 0; k < CONTROLLER_PROFILE_ENTRIES; ++k)
      if (entries[k].is_button && entries[k].axis == a)
        (entries[k].direction == 1 ? m.thresholds[a].positive : m.thresholds[a].negative) = entries[k].code;
  }
  L::ResetJoystickAxes(m);
  L::FillAxisRecords(m, entries, 1.0f);
  L::FixedRecords(m);
}

// Builds the key table from nothing, so keys no entry names are unbound. If two entries name one
// key, the later wins. The key table and the port's map are both replaced, since keys reach their
// actions through the two together.
void Controller_ApplyKeyboardProfile(const CONTROLLER_PROFILE_ENTRY entries[CONTROLLER_PROFILE_ENTRIES]) {
  namespace L = controller_config_local;
  if (!entries) return;
  CONTROLLER_CONFIG table = {};
  for (int32_t k = 0; k < CONTROLLER_PROFILE_ENTRIES; ++k) {
    const CONTROLLER_PROFILE_ENTRY& e = entries[k];
    if (e.key < 0 || e.key >= CONTROLLER_CONFIG_KEYS) continue;
    table.keys[e.key] = static_cast<uint32_t>(Controller_KeyCodeOfCode(e.code));
  }
  // Written after the entries so that no profile can rebind this key.
  table.keys[L::KEY_ALWAYS_CONFIRM] = 15;
  Controller_InstallKeyTable(&table);
  Controller_KeyboardMapFromProfile(entries);
}

void Controller_KeyboardMapFromProfile(const CONTROLLER_PROFILE_ENTRY entries[CONTROLLER_PROFILE_ENTRIES]) {
  namespace L = controller_config_local;
  if (!entries) return;
  int32_t port = Controller_FindKeyboardMousePort();
  if (port < 0) return;
  static CONTROLLER_MAP m;
  // Starts from the section's map and not from a blank one, so inputs that no entry names keep
  // their bindings, among them the inputs the keys lead to.
  m = L::section.map;
  for (int32_t k = 0; k < CONTROLLER_PROFILE_ENTRIES; ++k) {
    const CONTROLLER_PROFILE_ENTRY& e = entries[k];
    if (e.input == L::NONE_INPUT && e.axis != L::NONE_AXIS && e.axis >= 0 && e.axis < CONTROLLER_AXIS_COUNT)
      (e.direction == 1 ? m.thresholds[e.axis].positive : m.thresholds[e.axis].negative) = e.code;
    if (e.input == L::NONE_INPUT || !L::IsInput(e.input)) continue;
    if (e.is_button) {
      m.buttons[e.input] = Controller_CodeBits(e.code);
    } else {
      m.button_axes[e.input].target = e.logical_axis;
      m.button_axes[e.input].down = L::DownValue(e.code);
    }
  }
  float d = Controller_GetMouseStep();
  L::ResetJoystickAxes(m);
  // At sensitivity 3 the step is 0.08 and the scale 12.5, so a movement of 0.08 already gives 1.0.
  // A higher sensitivity means a smaller step and an earlier full deflection.
  L::FillAxisRecords(m, entries, d);
  constexpr CONTROLLER_MAP_AXIS NONE = {L::NONE_AXIS, -1.0f, 1.0f, 1.0f, 0.0f};
  // The five mouse axes are set after the profile's records, so entries cannot displace them. The
  // loop below clears their second records and relies on the axis numbers from cursor X to wheel
  // being consecutive.
  m.axes[CONTROLLER_AXIS_MOUSE_CURSOR_X][0] = {12, 0.0f, 1.0f, 1.0f, 0.0f};
  m.axes[CONTROLLER_AXIS_MOUSE_CURSOR_Y][0] = {13, 0.0f, 1.0f, 1.0f, 0.0f};
  m.axes[CONTROLLER_AXIS_MOUSE_MOTION_X][0] = {14, -1.0f, 1.0f, 1.0f, 0.0f};
  m.axes[CONTROLLER_AXIS_MOUSE_MOTION_Y][0] = {15, -1.0f, 1.0f, 1.0f, 0.0f};
  m.axes[CONTROLLER_AXIS_MOUSE_WHEEL][0] = {16, -1.0f, 1.0f, 1.0f, 0.0f};
  for (int32_t a = CONTROLLER_AXIS_MOUSE_CURSOR_X; a <= CONTROLLER_AXIS_MOUSE_WHEEL; ++a) m.axes[a][1] = NONE;
  Controller_SetPortMap(port, m);
}

// Rebuild matters only for a keyboard-and-mouse port with a user profile: 1 builds the key table
// and map from its entries, 0 restores the default preset and the section's map. A port without a
// controller has no identity and is left alone.
void Controller_ApplyPortProfile(int32_t port, int32_t rebuild) {
  namespace L = controller_config_local;
  uint8_t id[20];
  if (!Controller_GetDeviceId(port, id)) return;
  if (CONTROLLER_PROFILE* p = Controller_FindUserProfile(id)) {
    if (Controller_GetPortKind(port) == CONTROLLER_PORT_KIND_KEYBOARD_MOUSE) {
      if (rebuild)
        Controller_ApplyKeyboardProfile(p->entries);
      else
        Controller_ApplySettings();
    } else {
      static CONTROLLER_MAP m;
      Controller_MakeBlankMap(&m);
      Controller_MapFromProfile(&m, p->entries);
      Controller_SetPortMap(port, m);
    }
    return;
  }
  const CONTROLLER_BUILTIN_PROFILE* builtins = Controller_GetBuiltinProfiles();
  const CONTROLLER_BUILTIN_PROFILE* found = nullptr;
  // The name table: rows by id first, then by name; every row is profile 0.
  for (int32_t kind : L::ID_ROW_KINDS) {
    uint8_t row[20];
    L::ZeroId(row, kind);
    if (std::memcmp(row, id, 20) == 0) {
      found = &builtins[0];
      break;
    }
  }
  if (!found) {
    const char16_t* name = Controller_GetDeviceName(port);
    for (const char16_t* row : L::NAME_ROWS) {
      const char16_t* a = row;
      const char16_t* b = name;
      while (*a && *a == *b) ++a, ++b;
      // Both pointers stand on the same character only when both strings have ended, so a name
      // that merely begins like a row does not match.
      if (*a == *b) {
        found = &builtins[0];
        break;
      }
    }
  }
  for (int32_t p = 0; !found && p < CONTROLLER_BUILTIN_PROFILES; ++p)
    if (std::memcmp(builtins[p].device_id, id, 20) == 0) found = &builtins[p];
  // A device that no table knows still gets a usable map, and none of these paths alters the
  // section.
  Controller_SetPortMap(port, found ? found->map : *Controller_GetGenericMap());
}

void Controller_ReapplyAllPorts() {
  for (int32_t port = 0; port < controller_config_local::ENGINE_PORTS; ++port) Controller_ApplyPortProfile(port, 1);
  // Needed here because the rebuilding path through Controller_ApplyKeyboardProfile, unlike
  // Controller_ApplySettings, does not set the mode.
  Controller_SetKeyboardMouseMode(1);
}

// Works out for each template entry what drives it, trying direct buttons, then axis thresholds,
// buttons that push the axis, and analogue axes. Entries with no match keep the template's unbound
// values, and so do all of them when the port has no map.
void Controller_ProfileFromPort(int32_t port, CONTROLLER_PROFILE_ENTRY entries[CONTROLLER_PROFILE_ENTRIES]) {
  namespace L = controller_config_local;
  if (!entries) return;
  Controller_GetProfileTemplate(entries);
  const CONTROLLER_MAP* map = Controller_GetPortMap(port);
  if (!map) return;
  const CONTROLLER_MAP& m = *map;
  for (int32_t k = 0; k < CONTROLLER_PROFILE_ENTRIES; ++k) {
    CONTROLLER_PROFILE_ENTRY& e = entries[k];
    const int32_t c = e.code;
    // Template codes stop at 23, so the menu bits 24 to 27 inside a button mask cannot be mistaken
    // for a binding.
    const uint32_t bit = 1u << c;
    int32_t bound = 0;
    for (int32_t i = L::FIRST_INPUT; i <= L::LAST_INPUT && !bound; ++i)
      if (m.buttons[i] & bit) {
        e.input = i;
        bound = 1;
      }
    for (int32_t a = L::FIRST_AXIS; a <= L::LAST_AXIS && !(bound && e.input != L::NONE_INPUT); ++a) {
      if (m.thresholds[a].positive == c) {
        e.axis = a;
        e.direction = 1;
        bound = 1;
      }
      if (m.thresholds[a].negative == c) {
        e.axis = a;
        e.direction = 0;
        bound = 1;
      }
    }
    // A plain button has no further way to be driven. The searches below concern entries that move
    // a logical axis.
    if (bound || e.is_button) continue;
    const int32_t axis = e.logical_axis;
    const int32_t positive = Controller_IsPositiveCode(c);
    for (int32_t i = L::FIRST_INPUT; i <= L::LAST_INPUT && !bound; ++i) {
      const CONTROLLER_MAP_BUTTON_AXIS& r = m.button_axes[i];
      // The sign has to fit the code: for code 16 a button that pushes axis 0 to +1.0 is passed
      // over, since it belongs to code 17.
      if (r.target == axis && (positive ? r.down > 0.0f : r.down < 0.0f)) {
        e.input = i;
        bound = 1;
      }
    }
    const CONTROLLER_MAP_THRESHOLD* own =
        axis >= 0 && axis < CONTROLLER_AXIS_COUNT ? &m.thresholds[axis] : nullptr;
    if (!bound && own && (own->positive == c || own->negative == c)) {
      const int32_t is_positive_input = own->positive == c;
      for (int32_t a = L::FIRST_AXIS; a <= L::LAST_AXIS && !bound; ++a) {
        const CONTROLLER_MAP_AXIS* r =
            m.axes[a][0].target == axis ? &m.axes[a][0] : m.axes[a][1].target == axis ? &m.axes[a][1] : nullptr;
        if (!r) continue;
        e.axis = a;
        // Says which half of the device axis produces this code. With device axis 19 feeding
        // logical axis 1 at scale -1.0, code 18 is the positive end, so its direction becomes 0,
        // the negative half. FillAxisRecords turns that back into a scale of -1.0.
        e.direction = (r->scale > 0.0f) == (is_positive_input != 0) ? 1 : 0;
        bound = 1;
      }
    }
    for (int32_t a = L::FIRST_AXIS; a <= L::LAST_AXIS && !bound; ++a) {
      const CONTROLLER_MAP_AXIS* r =
          m.axes[a][0].target == axis ? &m.axes[a][0] : m.axes[a][1].target == axis ? &m.axes[a][1] : nullptr;
      if (!r) continue;
      e.axis = a;
      // No threshold tells the two ends apart here, so the sign of the scale alone decides.
      e.direction = r->scale > 0.0f ? 1 : 0;
      bound = 1;
    }
  }
  // On the keyboard port a device input stands for a key code, so it is traded for the key that
  // holds that code in the active table. With the setup preset, input 53 is key code 15 and
  // becomes key 25. The input is then cleared, leaving the entry bound by its key.
  if (Controller_GetPortKind(port) != CONTROLLER_PORT_KIND_KEYBOARD_MOUSE) return;
  const CONTROLLER_CONFIG* table = Controller_GetActiveKeyTable();
  for (int32_t k = 0; k < CONTROLLER_PROFILE_ENTRIES; ++k) {
    CONTROLLER_PROFILE_ENTRY& e = entries[k];
    if (e.input == L::NONE_INPUT) continue;
    int32_t key_code = 0;
    for (int32_t code = 1; code <= 24 && !key_code; ++code)
      if (Controller_InputOfKeyCode(code) == e.input) key_code = code;
    if (!key_code) continue;
    for (int32_t key = 0; key < CONTROLLER_CONFIG_KEYS; ++key)
      if (key != L::KEY_ALWAYS_CONFIRM && table->keys[key] == static_cast<uint32_t>(key_code)) {
        e.key = key;
        e.input = L::NONE_INPUT;
        break;
      }
  }
}

void Controller_InitConfig() {
  namespace L = controller_config_local;
  // Once per start of the controllers: the ring forgets its listeners when
  // they stop.
  Controller_AddHubListener(&L::listener);
  Controller_ResetConfig();
}

// Drops all user profiles, then rebuilds the default state in a fixed order. The keyboard profile
// is derived from the port's map and the active key table, so both must be in place before it is
// read.
void Controller_ResetConfig() {
  namespace L = controller_config_local;
  L::section.mouse_sensitivity = L::DEFAULT_SENSITIVITY;
  L::section.profile_count = 0;
  L::BuildData();
  for (CONTROLLER_BUILTIN_PROFILE& b : L::builtins) Controller_FillMapRepeatTimes(&b.map, 0.25f, 0.1f);
  static CONTROLLER_MAP km_map;
  Controller_BuildKeyboardMouseMap(&km_map);
  for (int32_t port = 0; port < L::ENGINE_PORTS; ++port)
    if (Controller_GetPort(port) && Controller_GetPortKind(port) == CONTROLLER_PORT_KIND_KEYBOARD_MOUSE)
      Controller_SetPortMap(port, km_map);
  // Active only while the keyboard profile is derived below; Controller_ApplySettings at the end
  // puts the default preset in its place.
  L::InstallPreset(CONTROLLER_KEY_PRESET_SETUP);
  int32_t km = Controller_FindKeyboardMousePort();
  // Read back from the port, so the section keeps the map as installed there.
  // Controller_ApplySettings will reinstall this copy.
  if (km >= 0) Controller_CopyPortMap(km, &L::section.map);
  uint8_t keyboard_id[20];
  L::ZeroId(keyboard_id, CONTROLLER_KIND_KEYBOARD_MOUSE);
  // Gives the keyboard a user profile of its own. Without one, Controller_ApplyPortProfile would
  // go on to the device tables, which have no entry for this identity, and could end at the
  // generic pad map.
  if (km >= 0 && !Controller_FindUserProfile(keyboard_id)) {
    CONTROLLER_PROFILE profile = {};
    std::memcpy(profile.device_id, keyboard_id, 20);
    Controller_ProfileFromPort(km, profile.entries);
    Controller_AddUserProfile(&profile);
  }
  for (int32_t port = 0; port < L::ENGINE_PORTS; ++port) Controller_ApplyPortProfile(port, 0);
  Controller_ApplySettings();
}
