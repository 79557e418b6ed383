// The camera settings menu over the camera presets' own ranges, defaults
// and live values: rows, steps with wrap, switches, restore, texts and
// colours, the type step's wrap and skip, and the save question asked
// once a match; then the menu on the menu framework, driven by controller
// presses over a fixture match.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "camera/gameplay/gameplay_presets.h"
#include "camera/gameplay/gameplay_selection.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "presentation/overlay/menus/camera_menu.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/user_slots.h"

namespace camera_menu_test {

// Runs the camera settings menu against a scripted world: the services handed to the menu are
// captureless lambdas, so the button presses, answers and recorded calls they share sit in one
// global. The first fixture calls the menu's open, activate, update and store functions directly,
// while the second runs the same menu as a process of the menu framework and feeds presses through
// an input table. The presets, the services and the once-a-match prompt are global too, so both
// fixtures set them up before each test and reset the presets and services afterwards.
struct WORLD {
  std::vector<uint32_t> sounds;
  int32_t confirms = 0;
  // What the confirm box returns: 1 is yes, 0 is no.
  int32_t answer = 1;
  std::vector<int32_t> songs;
  // While this is 0, each type counts as available and the mask is not read. The separate flag
  // lets a mask of 0 mean that no type is selectable.
  int32_t selectable_mask_set = 0;
  uint32_t selectable_mask = 0;
  USER_SLOT user{};
  uint32_t pressed[10] = {};
};
WORLD world;

class CameraMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    world = WORLD{};
    // The song entry queued by a store follows this index: 2 gives entry 9 in this fixture, 0
    // gives entry 7 in the match fixture.
    world.user.home_index = 2;
    CAMERA_MENU_SERVICES& s = Overlay_GetCameraMenuServices();
    s = CAMERA_MENU_SERVICES{};
    s.menu_controller = [] { return 0; };
    s.pressed = [](int32_t c) { return world.pressed[c]; };
    s.play_sound = [](uint32_t sound) { world.sounds.push_back(sound); };
    s.VelkoMenu_ConfirmBox = [](uint32_t text) {
      EXPECT_EQ(text, CAMERA_MENU_SAVE_QUESTION);
      ++world.confirms;
      return world.answer;
    };
    s.Main_GetActiveMatch = [] { return 1; };
    s.Audio_QueueSoundtrackSong = [](int32_t entry) { world.songs.push_back(entry); };
    s.VelkoMenu_GetLocalUserSlot = [](int32_t c) { return c == 0 ? &world.user : nullptr; };
    s.Camera_IsPresetAvailable = [](int32_t t) {
      return world.selectable_mask_set ? static_cast<int32_t>((world.selectable_mask >> t) & 1u) : 1;
    };
    // The preset values and the prompt outlast a test, so both are reset before the menu opens. A
    // question already asked by an earlier test would otherwise change the confirm counts here.
    Camera_ResetGameplaySettingsForTest();
    Overlay_CameraMenuResetPrompt();
    Overlay_CameraMenuOpen();
    Overlay_CameraMenuActivate();
  }
  void TearDown() override {
    Overlay_GetCameraMenuServices() = CAMERA_MENU_SERVICES{};
    Camera_ResetGameplaySettingsForTest();
  }
  static void Camera_ResetGameplaySettingsForTest() {
    for (int32_t p = 0; p < CAMERA_PRESET_COUNT; ++p) Camera_ResetPresetSettings(p);
    Camera_SetUserPreset(0, 0);
  }
  // Holds the buttons for exactly one update and then clears them, so a later update does not see
  // the same press again. Only entry 0 is set, because the menu's controller is 0.
  static void Press(uint32_t buttons) {
    world.pressed[0] = buttons;
    Overlay_CameraMenuUpdate();
    world.pressed[0] = 0;
  }
  // Walks down until the row matches, passing the last row and wrapping when the target lies
  // above. The row must be one the menu can reach, since nothing else ends the loop.
  static void ToRow(int32_t row) {
    while (Overlay_GetCameraMenuState().row != row) Press(CAMERA_MENU_ROW_DOWN);
  }
};

TEST_F(CameraMenu, RowsStepWrapAndSwitchByTheTypesRanges) {
  // Type 0: values 0 and 1 fixed at 5, grey, unchanged by steps.
  Overlay_CameraMenuShowType(0);
  for (int32_t row : {0, 1}) {
    EXPECT_EQ(Overlay_GetCameraMenuRowColour(row), CAMERA_MENU_GREY) << row;
    EXPECT_EQ(Overlay_GetCameraMenuRowText(row).text, CAMERA_MENU_UNAVAILABLE_TEXT) << row;
  }
  // The cursor is still on row 0, so this step is aimed at zoom, and its 5 has to survive.
  Press(CAMERA_MENU_STEP_UP);
  EXPECT_EQ(Camera_GetPresetSettings(0)->zoom, 5);
  EXPECT_EQ(Overlay_GetCameraMenuRowColour(CAMERA_MENU_RESTORE_ROW), CAMERA_MENU_OTHER);

  struct CASE {
    const char* what;
    int32_t type, row;
    uint32_t buttons;
    // A pointer to member, so one loop can set and check a different field in each case.
    int32_t GameplayCameraSettings::*value;
    int32_t from, to;
  };
  // Rows do not follow the order in which the restore test lists the fields: row 2 steps lane and
  // row 5 steps fixed_height, the third field there. A switch has two values, so a step in either
  // direction flips it.
  const CASE cases[] = {
      {"type 5 value 0 up from 10 wraps to 1", 5, 0, CAMERA_MENU_STEP_UP, &GameplayCameraSettings::zoom, 10, 1},
      {"value 1 down from 1 wraps to 10", 5, 1, CAMERA_MENU_STEP_DOWN, &GameplayCameraSettings::height, 1, 10},
      {"a switch stepped down turns on", 9, 2, CAMERA_MENU_STEP_DOWN, &GameplayCameraSettings::lane, 0, 1},
      {"and up turns it off", 9, 2, CAMERA_MENU_STEP_UP, &GameplayCameraSettings::lane, 1, 0},
      {"row 5 is value 2", 5, 5, CAMERA_MENU_STEP_UP, &GameplayCameraSettings::fixed_height, 1, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    Overlay_CameraMenuShowType(c.type);
    // Written straight into the live settings, so a case does not depend on what the previous one
    // left.
    Camera_GetPresetSettings(c.type)->*c.value = c.from;
    ToRow(c.row);
    EXPECT_EQ(Overlay_GetCameraMenuRowColour(c.row), CAMERA_MENU_CURRENT);
    Press(c.buttons);
    EXPECT_EQ(Camera_GetPresetSettings(c.type)->*c.value, c.to);
    EXPECT_EQ(Overlay_GetCameraMenuState().changed, 1);
  }
  // Texts: the number, on and off.
  Overlay_CameraMenuShowType(5);
  EXPECT_EQ(Overlay_GetCameraMenuRowText(0).text, CAMERA_MENU_NUMBER_TEXT);
  EXPECT_EQ(Overlay_GetCameraMenuRowText(0).value, Camera_GetPresetSettings(5)->zoom);
  // The field is changed behind the menu's back, which shows that the row text is worked out from
  // the live settings at the call.
  Camera_GetPresetSettings(5)->flip = 1;
  EXPECT_EQ(Overlay_GetCameraMenuRowText(4).text, CAMERA_MENU_ON_TEXT);
  Camera_GetPresetSettings(5)->flip = 0;
  EXPECT_EQ(Overlay_GetCameraMenuRowText(4).text, CAMERA_MENU_OFF_TEXT);
}

TEST_F(CameraMenu, RowsWrapBothWaysAndRestoreGivesTheDefaults) {
  Overlay_CameraMenuShowType(4);
  Press(CAMERA_MENU_ROW_UP);
  EXPECT_EQ(Overlay_GetCameraMenuState().row, 6) << "0 up wraps to 6";
  Press(CAMERA_MENU_ROW_DOWN);
  EXPECT_EQ(Overlay_GetCameraMenuState().row, 0) << "6 down wraps to 0";
  Press(CAMERA_MENU_STEP_UP);
  // Row 0 up wraps to the restore row, so the next step has no value to move.
  Press(CAMERA_MENU_ROW_UP);
  Press(CAMERA_MENU_STEP_UP);  // row 6: a step does nothing
  *Camera_GetPresetSettings(4) = GameplayCameraSettings{3, 3, 1, 0, 1, 1};
  // Drops whatever the moves and steps above played, so the final comparison sees the confirm's
  // sound alone.
  world.sounds.clear();
  Press(MENU_BUTTON_CONFIRM);  // confirm on row 6 restores
  const GameplayCameraSettings& v = *Camera_GetPresetSettings(4);
  // Each of the six defaults differs from the value written above (3 to 10, 3 to 1, 1 to 0, 0 to
  // 1, 1 to 0, 1 to 0), so a field that the restore missed would show.
  EXPECT_EQ((std::vector<int32_t>{v.zoom, v.height, v.fixed_height, v.lane, v.flip, v.mirror}),
            (std::vector<int32_t>{10, 1, 0, 1, 0, 0}));
  EXPECT_EQ(world.sounds, std::vector<uint32_t>{CAMERA_MENU_RESTORE_SOUND});
}

TEST_F(CameraMenu, TypesStepWithWrapSkippingTheUnselectableAndStopAfterOneRound) {
  world.selectable_mask_set = 1;
  // Types 0, 3 and 27 are selectable. Going up from 3 passes over 4 to 26 and lands on 27, and
  // going up from 27 wraps to 0. Type 5 is not selectable itself but still works as a start and
  // leads to 27.
  world.selectable_mask = 1u << 0 | 1u << 3 | 1u << 27;
  const struct {
    int32_t from, direction, to;
  } cases[] = {{0, 1, 3}, {3, 1, 27}, {27, 1, 0}, {0, -1, 27}, {3, -1, 0}, {5, 1, 27}};
  for (const auto& c : cases) EXPECT_EQ(Overlay_CameraMenuStepType(c.from, c.direction), c.to) << c.from;
  EXPECT_EQ(Overlay_GetCameraMenuHintText(0), CAMERA_MENU_HINT_TEXTS[0]);
  world.selectable_mask = 1u << 3;
  EXPECT_EQ(Overlay_GetCameraMenuHintText(0), 0u) << "one selectable type blanks the hints";
  EXPECT_EQ(Overlay_GetCameraMenuHintText(1), 0u);
  EXPECT_EQ(Overlay_CameraMenuStepType(3, 1), 3);
  // The flag stays set, so this really means no type at all. The search has to give up after one
  // round, or these calls would not return.
  world.selectable_mask = 0;
  EXPECT_EQ(Overlay_CameraMenuStepType(8, 1), 8) << "none selectable: the type stays";
  EXPECT_EQ(Overlay_CameraMenuStepType(8, -1), 8);
  // Through the buttons: the shown type follows and the user's camera too.
  world.selectable_mask = 1u << 0 | 1u << 3 | 1u << 27;
  Overlay_CameraMenuShowType(0);
  Press(CAMERA_MENU_NEXT_TYPE);
  EXPECT_EQ(Overlay_GetCameraMenuState().type, 3);
  // The user's camera changes with the step itself, before any store.
  EXPECT_EQ(Camera_GetUserPreset(0), 3);
  Press(CAMERA_MENU_PREVIOUS_TYPE);
  // The first press goes from 3 back to 0, this one from 0 round to 27.
  Press(CAMERA_MENU_PREVIOUS_TYPE);
  EXPECT_EQ(Overlay_GetCameraMenuState().type, 27);
}

TEST_F(CameraMenu, TheSaveQuestionIsAskedOnceAMatchAndOnlyAYesStores) {
  // The local option is shared by the whole program, so its value is kept here and written back at
  // the end of the test.
  const int32_t kept_option = GameMode_GetLocalOptionA();
  GameMode_SetLocalOptionA(1);
  ASSERT_NE(GameMode_GetPlayType(), 6);
  Overlay_CameraMenuShowType(5);
  world.answer = 0;
  Overlay_CameraMenuStore();
  EXPECT_EQ(world.confirms, 1);
  EXPECT_EQ(world.user.option_a.set, 0) << "no: nothing stored";
  // A no counts as the match's answer: this second store neither asks again nor writes anything.
  Overlay_CameraMenuStore();
  EXPECT_EQ(world.confirms, 1) << "asked once";
  EXPECT_EQ(world.user.option_a.set, 0);
  Overlay_CameraMenuResetPrompt();  // the next match
  world.answer = 1;
  Overlay_CameraMenuStore();
  // After a yes, a further store goes through without asking, so the count rises from 1 to 2 and
  // not to 3.
  Overlay_CameraMenuStore();
  EXPECT_EQ(world.confirms, 2);
  EXPECT_EQ(world.user.option_a.set, 1);
  EXPECT_EQ(world.user.option_a.value, 5);
  // Four stores have run by now but only two entries are queued: the two stores under the no
  // queued nothing.
  EXPECT_EQ(world.songs, (std::vector<int32_t>{9, 9})) << "user slot 2's entry, each store";
  // Outside a match the settings go straight in; camera context 10 (a
  // career) would take the second set.
  Overlay_GetCameraMenuServices().Main_GetActiveMatch = [] { return 0; };
  // With the prompt reset, a store during a match would ask again. The count staying at 2
  // therefore shows that no question is asked outside a match.
  Overlay_CameraMenuResetPrompt();
  Overlay_CameraMenuShowType(9);
  Overlay_CameraMenuStore();
  EXPECT_EQ(world.confirms, 2);
  EXPECT_EQ(world.user.option_a.value, 9);
  GameMode_SetLocalOptionA(kept_option);
}

}  // namespace camera_menu_test

namespace camera_menu_test {

// The menu on the menu framework over a fixture match: controller 0's
// presses come through the framework's input layer, a frame at a time; its
// back button stores.
uint32_t pad = 0;
// The press stays for its frame: the pump's own events may consume it
// before the menu's update reads it.
const MENU_INPUT_SERVICES kPad = {
    [](int32_t) {},
    [](int32_t s, int32_t) { return s == 0 ? 1 : 0; },
    [](int32_t s, int32_t) { return s == 0 ? pad : 0u; },
    [](int32_t s, int32_t) { return s == 0 ? pad : 0u; },
    nullptr,
    [](int32_t, int32_t, int32_t) { return 0.0f; },
    [](int32_t, uint32_t) {},
    nullptr};

// Here the framework's own events open and activate the menu, so the fixture calls neither
// function itself.
class CameraMenuInMatch : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    world = WORLD{};
    world.user.home_index = 0;
    for (int32_t p = 0; p < CAMERA_PRESET_COUNT; ++p) Camera_ResetPresetSettings(p);
    CAMERA_MENU_SERVICES& s = Overlay_GetCameraMenuServices();
    s = CAMERA_MENU_SERVICES{};
    s.menu_controller = [] { return 0; };
    s.Main_GetActiveMatch = [] { return 1; };
    s.VelkoMenu_ConfirmBox = [](uint32_t) {
      ++world.confirms;
      return 1;
    };
    s.VelkoMenu_GetLocalUserSlot = [](int32_t c) { return c == 0 ? &world.user : nullptr; };
    s.Audio_QueueSoundtrackSong = [](int32_t entry) { world.songs.push_back(entry); };
    kept_option = GameMode_GetLocalOptionA();
    GameMode_SetLocalOptionA(1);
    VelkoMenu_SetInputServices(&kPad);
    Overlay_CameraMenuResetPrompt();  // as the match start does
    id = VelkoMenu_CreateProcess(0xCA3E, Overlay_GetCameraMenu());
    process = VelkoMenu_FindProcess(id);
  }
  void TearDown() override {
    // The process goes first, while the input table and the services it works with are still in
    // place.
    if (process) VelkoMenu_DestroyProcess(id);
    VelkoMenu_SetInputServices(nullptr);
    Overlay_GetCameraMenuServices() = CAMERA_MENU_SERVICES{};
    GameMode_SetLocalOptionA(kept_option);
    for (int32_t p = 0; p < CAMERA_PRESET_COUNT; ++p) Camera_ResetPresetSettings(p);
    Camera_SetUserPreset(0, 0);
    MATCH_TEST::TearDown();
  }
  // Runs one update with the buttons and one without, so the same button in the next call arrives
  // as a fresh press.
  void Frame(uint32_t buttons) {
    pad = buttons;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
    pad = 0;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
  }
  int32_t id = 0;
  MENU_PROCESS* process = nullptr;
  int32_t kept_option = 0;
};

TEST_F(CameraMenuInMatch, PressesStepTheShownTypeAndBackStoresOnceAfterOneConfirm) {
  ASSERT_NE(process, nullptr);
  // An empty frame lets the enter event and the activation run before the first press.
  Frame(0);
  ASSERT_EQ(Overlay_IsCameraMenuOpen(), 1) << "the enter event opened it";
  ASSERT_EQ(Overlay_GetCameraMenuState().controller, 0) << "activated: the owning controller";
  Overlay_CameraMenuShowType(5);
  Frame(CAMERA_MENU_STEP_UP);  // zoom 3 -> 4
  Frame(CAMERA_MENU_ROW_DOWN);
  Frame(CAMERA_MENU_STEP_DOWN);  // height 10 -> 9
  EXPECT_EQ(Camera_GetPresetSettings(5)->zoom, 4);
  EXPECT_EQ(Camera_GetPresetSettings(5)->height, 9);
  Frame(MENU_BUTTON_BACK);  // back stores: the question, yes
  EXPECT_EQ(world.confirms, 1);
  EXPECT_EQ(world.user.option_a.set, 1);
  // A further change in the same match is not asked about again.
  Overlay_CameraMenuShowType(5);
  Frame(CAMERA_MENU_STEP_UP);
  // The step up and the step down cancel, so the stored values stay 4 and 9 whichever of the two
  // rows holds the cursor.
  Frame(CAMERA_MENU_STEP_DOWN);
  Frame(MENU_BUTTON_BACK);
  EXPECT_EQ(world.confirms, 1) << "the question once a match";
  EXPECT_EQ(world.user.option_a.set, 1);
  EXPECT_EQ(world.user.option_a.value, 5);
  // The stored option carries the settings as 32-bit words, with zoom first and height second.
  int32_t stored[6];
  std::memcpy(stored, world.user.option_a.data, sizeof stored);
  EXPECT_EQ(stored[0], 4);
  EXPECT_EQ(stored[1], 9);
  EXPECT_EQ(world.songs, (std::vector<int32_t>{7, 7}));
}

}  // namespace camera_menu_test
