/*
 * Checks how profile entries become controller maps and keyboard key tables, and how user profiles
 * are stored, looked up and turned into bytes. The fixture installs a service table and fake
 * ports, then resets the configuration, so its tests begin with one stored profile, the
 * keyboard's. A test edits an entry array or the settings section, applies it, and reads the
 * result back from port 0, the active key table or a local map. Serialised copies of the section
 * serve as snapshots that show whether a call changed anything. Two tests run without the fixture
 * because they use only code lookups or a local map.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/input/controller.h"
#include "engine/input/controller_config.h"
#include "engine/input/controller_manager.h"
#include "engine/input/key_map.h"
#include "engine/time/timer.h"
#include "tests/support/test_controller_ports.h"

namespace controller_profiles_test {

namespace ports = test_controller_ports;

// Shared by the tests through Consume; SetUp empties it, so what a test finds there includes the
// calls made by its own reset.
std::vector<int32_t> consumed_slots;
// Records a slot only for frame 0 with the full mask. A call with other arguments leaves no trace,
// so it shows up as a missing slot when the list is compared.
void Consume(int32_t slot, int32_t frame, uint32_t mask) {
  if (frame == 0 && mask == 0xffffffffu) consumed_slots.push_back(slot);
}
// Static storage matters here: the manager is handed the table's address in SetUp and keeps
// working with it until TearDown passes null.
const CONTROLLERMANAGER_SERVICES SERVICES = {nullptr, &Consume};

// Searches by code because an entry's position is not its code: template entry 0 has code 2.
// Returns null for an absent code, and callers dereference the result directly, so they must ask
// only for codes the template holds.
CONTROLLER_PROFILE_ENTRY* Entry(CONTROLLER_PROFILE_ENTRY* entries, int32_t code) {
  for (int32_t k = 0; k < CONTROLLER_PROFILE_ENTRIES; ++k)
    if (entries[k].code == code) return &entries[k];
  return nullptr;
}

class ProfileTest : public ::testing::Test {
 protected:
  // The order matters: the list is emptied and the services installed before the reset, because
  // the first test expects the slots consumed during that reset to be in the list.
  void SetUp() override {
    consumed_slots.clear();
    Controller_SetManagerServices(&SERVICES);
    ports::Start();
    Controller_ResetConfig();
  }
  void TearDown() override {
    ports::Stop();
    Controller_SetManagerServices(nullptr);
  }
  // Returns an independent copy of the section in its stored form, so later changes to the live
  // settings cannot alter a snapshot taken earlier.
  static std::vector<uint8_t> Section() {
    std::vector<uint8_t> bytes(Controller_GetProfileSectionSize());
    Controller_WriteProfileSection(bytes.data());
    return bytes;
  }
};

TEST_F(ProfileTest, ResetStoresTheKeyboardProfileThatRebuildsTheInstalledKeys) {
  ASSERT_EQ(Controller_GetUserProfileCount(), 1);
  const CONTROLLER_PROFILE* p = Controller_GetUserProfile(0);
  // The keyboard has no product numbers in its identity: all 20 bytes are zero except byte 16,
  // which holds the device kind.
  uint8_t keyboard_id[20] = {};
  keyboard_id[16] = CONTROLLER_KIND_KEYBOARD_MOUSE;
  EXPECT_EQ(std::memcmp(p->device_id, keyboard_id, 20), 0);
  EXPECT_EQ(p->changed, 0u);
  // The reset ends with the settings: the default preset, mode 1, every
  // slot's buttons consumed.
  CONTROLLER_CONFIG preset;
  Controller_BuildKeyPreset(CONTROLLER_KEY_PRESET_DEFAULT, &preset);
  EXPECT_EQ(std::memcmp(Controller_GetActiveKeyTable(), &preset, sizeof preset), 0);
  EXPECT_EQ(Controller_GetKeyboardMouseMode(), 1);
  // Twice: the keyboard port's own profile applies the settings, then the
  // reset does.
  EXPECT_EQ(consumed_slots, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  // Every entry of the stored profile went to a key of the set-up table,
  // and the profile rebuilds that table key for key.
  for (const CONTROLLER_PROFILE_ENTRY& e : p->entries) {
    EXPECT_NE(e.key, CONTROLLER_CONFIG_KEY_NONE) << "code " << e.code;
    EXPECT_EQ(e.input, CONTROLLER_INPUT_NONE) << "code " << e.code;
  }
  CONTROLLER_CONFIG setup;
  Controller_BuildKeyPreset(CONTROLLER_KEY_PRESET_SETUP, &setup);
  // This replaces the active key table, so the comparison with the default preset has to come
  // before it. The stored profile describes the set-up preset, not the default one that the reset
  // leaves active.
  Controller_ApplyKeyboardProfile(p->entries);
  EXPECT_EQ(std::memcmp(Controller_GetActiveKeyTable(), &setup, sizeof setup), 0);

  // Read back from the port now, the entries find the same keys.
  CONTROLLER_PROFILE_ENTRY again[CONTROLLER_PROFILE_ENTRIES];
  Controller_ProfileFromPort(0, again);
  for (int32_t k = 0; k < CONTROLLER_PROFILE_ENTRIES; ++k) EXPECT_EQ(again[k].key, p->entries[k].key) << k;
}

TEST_F(ProfileTest, AConnectedDeviceGetsItsProfileAndPresetsFollowTheSettings) {
  Controller_InitConfig();
  // The downcast relies on the hub in use being the fake one that the fixture's ports provide.
  ports::FAKE_KM_PORT& port = static_cast<ports::FAKE_KM_HUB*>(Controller_GetKeyboardMouseHub())->port;
  port.Disconnect();
  ports::fake_input.device_kind = CONTROLLER_KIND_XINPUT_GAMEPAD;
  // Placement new builds the controller inside the port's own storage, so the previous one must be
  // disconnected first. The device kind is also set beforehand, since the profile is chosen when
  // the connection is reported.
  port.Connect(new (port.storage_bytes) ports::FAKE_KM_CONTROLLER());
  EXPECT_EQ(Controller_GetPortMap(0)->buttons[83], 1u << 0);  // built-in profile 0, by the listener

  Controller_ApplyKeyPresetC();
  CONTROLLER_CONFIG c;
  Controller_BuildKeyPreset(CONTROLLER_KEY_PRESET_C, &c);
  EXPECT_EQ(std::memcmp(Controller_GetActiveKeyTable(), &c, sizeof c), 0);
  EXPECT_EQ(Controller_GetKeyboardMouseMode(), 1);
  EXPECT_EQ(std::memcmp(Controller_GetPortMap(0)->thresholds, Controller_GetProfileSection()->map.thresholds,
                        sizeof(CONTROLLER_MAP::thresholds)),
            0);  // the settings put the section's map on the keyboard port
}

TEST(ControllerCodes, PositiveCodesKeyCodesAndInputs) {
  // The comparisons joined by || form the whole condition of the ?: operator, so codes 16, 19, 20
  // and 23 expect 0 and the rest expect 1.
  for (int32_t c = 0; c < CONTROLLER_CODE_COUNT; ++c)
    EXPECT_EQ(Controller_IsPositiveCode(c), c == 16 || c == 19 || c == 20 || c == 23 ? 0 : 1) << c;
  EXPECT_EQ(Controller_IsPositiveCode(16), 0);
  EXPECT_EQ(Controller_IsPositiveCode(17), 1);
  EXPECT_EQ(Controller_KeyCodeOfCode(0), 15);
  EXPECT_EQ(Controller_KeyCodeOfCode(24), 24);
  for (int32_t c = 25; c <= 29; ++c) EXPECT_EQ(Controller_KeyCodeOfCode(c), 0) << c;
  // The checked values fit two runs: key codes 1 and 20 give 39 and 58, which is the code plus 38,
  // while 21 and 24 give 34 and 31, which is 55 minus the code. Key code 25 has no input.
  EXPECT_EQ(Controller_InputOfKeyCode(1), 39);
  EXPECT_EQ(Controller_InputOfKeyCode(20), 58);
  EXPECT_EQ(Controller_InputOfKeyCode(21), 34);
  EXPECT_EQ(Controller_InputOfKeyCode(24), 31);
  EXPECT_EQ(Controller_InputOfKeyCode(25), CONTROLLER_INPUT_NONE);
  // One code may set more than one button bit: code 12 sets its own bit and bit 27. A code past
  // the end gives an empty mask instead of shifting.
  EXPECT_EQ(Controller_CodeBits(12), (1u << 12) | (1u << 27));
  EXPECT_EQ(Controller_CodeBits(30), 0u);
}

TEST_F(ProfileTest, SensitivitySetsTheClampAndScaleOfStickAxes) {
  CONTROLLER_PROFILE_ENTRY e[CONTROLLER_PROFILE_ENTRIES];
  Controller_GetProfileTemplate(e);
  Entry(e, 16)->axis = 18;  // axis 0 negative
  Entry(e, 16)->direction = 0;
  Entry(e, 17)->axis = 18;  // axis 0 positive
  struct CASE {
    float level;
    float d;
  };
  // The step is (11 - level) / 100, so level 10 gives 0.01, 3 gives 0.08 and 0 gives 0.11. A
  // higher sensitivity means a smaller step and a steeper scale.
  const CASE cases[] = {{10.0f, 0.01f}, {3.0f, 0.08f}, {0.0f, 0.11f},
                        // Out of range or not a number: counts as 3.
                        {11.0f, 0.08f}, {-1.0f, 0.08f}, {std::numeric_limits<float>::quiet_NaN(), 0.08f},
                        {std::numeric_limits<float>::infinity(), 0.08f}};
  for (const CASE& c : cases) {
    Controller_GetProfileSection()->mouse_sensitivity = c.level;
    EXPECT_FLOAT_EQ(Controller_GetMouseStep(), c.d) << c.level;
    // The map takes in the step when it is built, so each round sets the level first and then
    // rebuilds and fetches the map again.
    Controller_KeyboardMapFromProfile(e);
    const CONTROLLER_MAP* m = Controller_GetPortMap(0);
    const CONTROLLER_MAP_AXIS& neg = m->axes[18][0];
    const CONTROLLER_MAP_AXIS& pos = m->axes[18][1];
    EXPECT_EQ(neg.target, 0);
    EXPECT_FLOAT_EQ(neg.low, -c.d);
    EXPECT_EQ(neg.high, 0.0f);
    // The scale is the inverse of the clamp, so a deflection of d already gives full output: with
    // d = 0.08 the scale is 12.5 and 0.08 * 12.5 = 1.
    EXPECT_FLOAT_EQ(neg.scale, 1.0f / c.d);
    EXPECT_EQ(pos.target, 0);
    EXPECT_EQ(pos.low, 0.0f);
    EXPECT_FLOAT_EQ(pos.high, c.d);
    EXPECT_FLOAT_EQ(pos.scale, 1.0f / c.d);
    EXPECT_EQ(m->axes[CONTROLLER_AXIS_MOUSE_CURSOR_X][0].target, 12);
    EXPECT_EQ(m->axes[CONTROLLER_AXIS_MOUSE_CURSOR_X][1].target, CONTROLLER_AXIS_NONE);
  }
  // The last case was infinity, which counts as level 3, so the step is still 0.08 here.
  EXPECT_FLOAT_EQ(Controller_GetMouseStep() * 12.5f, 1.0f);
}

TEST_F(ProfileTest, KeyboardProfileKeepsKey119AndLateCodesBindNoKey) {
  CONTROLLER_PROFILE_ENTRY e[CONTROLLER_PROFILE_ENTRIES];
  Controller_GetProfileTemplate(e);
  e[0].key = 119;  // code 2 would be key code 15 anyway: use a code that is not
  e[0].code = 3;
  e[1].key = 5;
  e[1].code = 27;  // T has no entry past 24
  e[2].key = 6;
  e[2].code = 24;
  Controller_ApplyKeyboardProfile(e);
  const CONTROLLER_CONFIG* t = Controller_GetActiveKeyTable();
  // Key 119 holds key code 15 even though its entry was given code 3: the profile cannot rebind
  // this key.
  EXPECT_EQ(t->keys[119], 15u);
  EXPECT_EQ(t->keys[5], 0u);
  EXPECT_EQ(t->keys[6], 24u);
  // Counts the bound keys, 0 meaning unbound. Only 119 and 6 remain, so applying a profile clears
  // the previous table, and template entries without a key add nothing.
  uint32_t used = 0;
  for (uint32_t k : t->keys) used += k != 0;
  EXPECT_EQ(used, 2u);
}

TEST_F(ProfileTest, UserProfilesFirstOfTwoIdsWinsAndAFifthIsRefused) {
  CONTROLLER_PROFILE a = {}, b = {};
  a.device_id[0] = 7;
  b.device_id[0] = 7;
  a.changed = b.changed = 9;
  Controller_GetProfileTemplate(a.entries);
  Controller_GetProfileTemplate(b.entries);
  // The two profiles share an id, and this input is what tells them apart after the removal below.
  b.entries[0].input = 40;
  ASSERT_EQ(Controller_AddUserProfile(&a), 1);
  ASSERT_EQ(Controller_AddUserProfile(&b), 1);
  EXPECT_EQ(Controller_FindUserProfile(a.device_id), Controller_GetUserProfile(1));
  EXPECT_EQ(Controller_GetUserProfile(2)->changed, 0u);
  // With the keyboard profile from the reset, this third addition makes four, the most the section
  // can hold.
  EXPECT_EQ(Controller_AddUserProfile(&a), 1);
  EXPECT_EQ(Controller_GetUserProfileCount(), 4);
  std::vector<uint8_t> before(Controller_GetProfileSectionSize());
  Controller_WriteProfileSection(before.data());
  EXPECT_EQ(Controller_AddUserProfile(&b), 0);
  // A refused addition must leave the section unchanged down to the byte, not just keep the count.
  EXPECT_EQ(Section(), before);

  Controller_RemoveUserProfile(1);  // the later ones move down
  EXPECT_EQ(Controller_GetUserProfileCount(), 3);
  EXPECT_EQ(Controller_GetUserProfile(1)->entries[0].input, 40);
  EXPECT_EQ(Controller_FindUserProfile(a.device_id), Controller_GetUserProfile(1));
  // The stored copy has its changed field cleared on replacement as well as on addition, whatever
  // the caller passes in.
  b.changed = 5;
  Controller_SetUserProfile(2, &b);
  EXPECT_EQ(Controller_GetUserProfile(2)->changed, 0u);
  EXPECT_EQ(Controller_GetUserProfile(3), nullptr);
}

TEST_F(ProfileTest, SectionRoundTripsByteForByte) {
  CONTROLLER_PROFILE p = {};
  p.device_id[3] = 0x46;
  Controller_ProfileFromPort(0, p.entries);
  ASSERT_EQ(Controller_AddUserProfile(&p), 1);
  Controller_GetProfileSection()->mouse_sensitivity = 7.0f;
  std::vector<uint8_t> saved = Section();
  // The size is 4928 bytes before the profiles plus four slots of 696 bytes: 4928 + 2784 = 7712.
  // Unused slots are written too, so the size does not depend on the count.
  ASSERT_EQ(saved.size(), 7712u);

  // The reset must really alter the section, or the comparison after reading would pass without
  // anything having been restored.
  Controller_ResetConfig();
  ASSERT_NE(Section(), saved);
  ASSERT_EQ(Controller_ReadProfileSection(saved.data(), static_cast<uint32_t>(saved.size())), 1);
  EXPECT_EQ(Section(), saved);
  EXPECT_EQ(Controller_GetUserProfileCount(), 2);
}

TEST_F(ProfileTest, DamagedSectionsAreRefusedAndTheCurrentOneKept) {
  const std::vector<uint8_t> current = Section();
  // Overwrites four bytes at a byte offset; memcpy is used because a byte buffer may not be
  // accessed as an int32_t directly.
  auto word = [](std::vector<uint8_t>& b, size_t offset, int32_t v) { std::memcpy(b.data() + offset, &v, 4); };
  constexpr size_t MAP = 8, PROFILES = 4928;
  // Offsets follow from the array sizes: 93 button masks of 4 bytes end at 372, 93 button-to-axis
  // records of 12 bytes end at 1488, and 61 axes with two 20-byte records each end at 3928, where
  // the 16-byte thresholds begin. They must be updated together if the map's layout changes.
  constexpr size_t BUTTON_AXES = MAP + 372, AXES = MAP + 1488, THRESHOLDS = MAP + 3928;
  constexpr size_t ENTRY0 = PROFILES + 24;  // profile 0, entry 0
  struct CASE {
    const char* what;
    size_t offset;
    int32_t value;
  };
  // Axis records lie in pairs, so index 19 in the "axis target -1" case is the second record of
  // axis 9. The profile count is the word at offset 4.
  const CASE cases[] = {
      {"five profiles", 4, 5},
      {"negative count", 4, -1},
      {"button-to-axis target 61", BUTTON_AXES + 12 * 40, 61},
      {"axis target -1", AXES + 20 * 19, -1},
      {"axis-to-button input 93", THRESHOLDS + 16 * 20, 93},
      {"entry code 30", ENTRY0, 30},
      {"entry key 145", ENTRY0 + 20, 145},
      {"entry input 93", ENTRY0 + 12, 93},
      {"entry axis 61", ENTRY0 + 16, 61},
  };
  for (const CASE& c : cases) {
    // Each case damages a new copy, so exactly one bad value can be the reason for the refusal.
    std::vector<uint8_t> bad = current;
    word(bad, c.offset, c.value);
    EXPECT_EQ(Controller_ReadProfileSection(bad.data(), static_cast<uint32_t>(bad.size())), 0) << c.what;
    EXPECT_STRNE(Controller_GetConfigError(), "") << c.what;
    EXPECT_EQ(Section(), current) << c.what;
  }
  EXPECT_EQ(Controller_ReadProfileSection(current.data(), 7711), 0);
  EXPECT_EQ(Controller_ReadProfileSection(nullptr, 7712), 0);
  // A profile past the count is not looked at; key 144 is "none".
  std::vector<uint8_t> fine = current;
  // Slot 3 starts three 696-byte profiles in, and 24 bytes of header precede its first entry. The
  // count is 1, so its invalid code 99 must not matter.
  word(fine, PROFILES + 3 * 696 + 24, 99);
  word(fine, ENTRY0 + 20, 144);
  EXPECT_EQ(Controller_ReadProfileSection(fine.data(), static_cast<uint32_t>(fine.size())), 1);
}

TEST_F(ProfileTest, PortsGetTheNameTableProfileElseTheGenericMap) {
  ports::fake_input.device_kind = CONTROLLER_KIND_XINPUT_GAMEPAD;  // zero GUID, kind 4
  Controller_ApplyPortProfile(0, 0);
  const CONTROLLER_MAP* m = Controller_GetPortMap(0);
  EXPECT_EQ(m->buttons[83] & ~1u, 0u);
  EXPECT_EQ(m->buttons[83], 1u << 0);
  // Code 10 carries two bits, so one physical input raises both 10 and 24.
  EXPECT_EQ(m->buttons[79], (1u << 10) | (1u << 24));
  EXPECT_EQ(m->button_axes[87].target, 10);
  EXPECT_EQ(m->axes[58][0].target, 1);
  EXPECT_EQ(m->thresholds[4].positive, 8);
  EXPECT_EQ(m->repeat_delay, static_cast<int64_t>(Util_SecondsToTicks(0.25f)));

  ports::fake_input.device_kind = CONTROLLER_KIND_DINPUT;  // an unknown device
  Controller_ApplyPortProfile(0, 0);
  // The map is fetched again after the second profile is applied, so the checks do not rest on the
  // earlier pointer.
  m = Controller_GetPortMap(0);
  EXPECT_EQ(m->buttons[39], 1u << 2);
  EXPECT_EQ(m->buttons[31], (1u << 10) | (1u << 24));
  EXPECT_EQ(m->button_axes[2].target, 6);
  EXPECT_EQ(m->axes[18][0].target, CONTROLLER_AXIS_NONE);  // no sticks
  EXPECT_EQ(m->repeat_delay, 0);

  const CONTROLLER_BUILTIN_PROFILE* b = Controller_GetBuiltinProfiles();
  CONTROLLER_DEVICE_IDENTITY id = Controller_MakeDInputIdentity(0x046d, 0xc218);
  EXPECT_EQ(std::memcmp(b[3].device_id, id.bytes, 20), 0);
  EXPECT_EQ(b[3].map.buttons[43], 1u << 8);
  EXPECT_EQ(b[3].map.buttons[49], 0u);
  EXPECT_EQ(b[2].map.axes[23][0].scale, -1.0f);
  EXPECT_EQ(b[1].map.axes[20][0].target, 3);
}

TEST(ControllerProfileMaps, EntriesWithoutInputOrAxisBindNothing) {
  CONTROLLER_PROFILE_ENTRY e[CONTROLLER_PROFILE_ENTRIES];
  Controller_GetProfileTemplate(e);
  CONTROLLER_MAP m;
  Controller_MakeBlankMap(&m);
  Controller_MapFromProfile(&m, e);
  // Inputs below 31 and axes below 18 are left out, because some are wired even when no entry
  // binds anything: input 16 sets bit 26 and axis 0 presses input 17, as checked below.
  for (int32_t i = 31; i <= 92; ++i) {
    EXPECT_EQ(m.buttons[i], 0u) << i;
    EXPECT_EQ(m.button_axes[i].target, CONTROLLER_AXIS_NONE) << i;
  }
  for (int32_t a = 18; a <= 60; ++a) {
    EXPECT_EQ(m.thresholds[a].positive, CONTROLLER_INPUT_NONE) << a;
    EXPECT_EQ(m.axes[a][0].target, CONTROLLER_AXIS_NONE) << a;
  }
  EXPECT_EQ(m.buttons[16], 1u << 26);
  EXPECT_EQ(m.thresholds[0].positive, 17);
  EXPECT_EQ(m.thresholds[9].positive, 5);

  e[0].input = 40;  // code 2, axis 6, analogue
  Entry(e, 16)->input = 41;
  Entry(e, 10)->input = 31;
  Entry(e, 6)->axis = 20;
  Entry(e, 6)->direction = 0;
  Entry(e, 17)->axis = 18;
  Controller_MapFromProfile(&m, e);
  EXPECT_EQ(m.button_axes[40].target, 6);
  EXPECT_EQ(m.button_axes[40].down, 1.0f);
  // Code 16 is a negative direction, so holding its button drives the axis to -1, whereas code 2
  // on input 40 drives axis 6 to +1.
  EXPECT_EQ(m.button_axes[41].down, -1.0f);
  EXPECT_EQ(m.buttons[31], (1u << 10) | (1u << 24));
  // Direction 0 selects the negative side, so pushing axis 20 that way presses input 6, the
  // entry's code.
  EXPECT_EQ(m.thresholds[20].negative, 6);
  // Record 0 is not reserved for the negative half: code 17 is the only entry on axis 18, so its
  // positive half, with a low limit of 0, goes there.
  EXPECT_EQ(m.axes[18][0].target, 0);
  EXPECT_EQ(m.axes[18][0].low, 0.0f);
  EXPECT_EQ(m.axes[18][0].scale, 1.0f);
}

// The instant replay swaps in the default keyboard controls while it runs;
// applying the settings on leaving gives back the user's own map.
TEST_F(ProfileTest, TheReplaySettingsAreTheDefaultKeyboardControlsUntilTheSettingsApplyAgain) {
  const int32_t km = Controller_FindKeyboardMousePort();
  ASSERT_GE(km, 0);
  // The reset gave the port the default map.
  CONTROLLER_MAP defaults, user, now;
  // This copy has to be taken before the settings are edited and applied, since it is the
  // reference for the map expected during the replay.
  Controller_CopyPortMap(km, &defaults);
  // The user moved a key: the map the settings keep differs from the default.
  CONTROLLER_PROFILE_SECTION* section = Controller_GetProfileSection();
  // Exclusive or flips the bit whatever its value was, so the map is certain to differ from the
  // default.
  section->map.buttons[3] ^= 0x40u;
  user = section->map;
  ASSERT_NE(std::memcmp(&user, &defaults, sizeof user), 0);
  Controller_ApplySettings();
  Controller_CopyPortMap(km, &now);
  ASSERT_EQ(std::memcmp(&now, &user, sizeof now), 0);

  CONTROLLER_CONFIG preset;
  Controller_BuildKeyPreset(CONTROLLER_KEY_PRESET_A, &preset);
  // Replaces the keys that applying the settings put in place, so the default keys found after the
  // swap must come from the swap itself.
  Controller_InstallKeyTable(&preset);
  Controller_SwapReplaySettings();
  Controller_CopyPortMap(km, &now);
  EXPECT_EQ(std::memcmp(&now, &defaults, sizeof now), 0) << "the default map while the replay runs";
  Controller_BuildKeyPreset(CONTROLLER_KEY_PRESET_DEFAULT, &preset);
  EXPECT_EQ(std::memcmp(Controller_GetActiveKeyTable(), &preset, sizeof preset), 0) << "and the default keys";

  // Gets the user's map back only if the swap left the settings section alone and changed just
  // what is in use.
  Controller_ApplySettings();
  Controller_CopyPortMap(km, &now);
  EXPECT_EQ(std::memcmp(&now, &user, sizeof now), 0) << "the user's map again";
}

}  // namespace controller_profiles_test
