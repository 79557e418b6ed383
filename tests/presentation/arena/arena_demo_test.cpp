#include "presentation/arena/arena_demo.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/gametype/core/game_type_current.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/arena/arena_frame.h"
#include "presentation/arena/arena_lens.h"
#include "presentation/arena/arena_shared_word.h"
#include "tests/league/roster_fixture.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

namespace arena_demo_test {

// What the demo did to the world around it.
struct WORLD {
  uint32_t pressed[ARENA_DEMO_USER_SLOTS] = {};
  int32_t consumed_slot = -1;
  uint32_t consumed_mask = 0;
  int32_t device_active = 1, pending_event = 0, flushes = 0, resets = 0;
  int32_t match_active = 0, match_state = -1, match_option = -1;
  const MENU_DEFINITION* target = nullptr;
  int32_t match_screen_activations = 0;
} w;

void MatchActivate() { ++w.match_screen_activations; }
constexpr MENU_EVENT kMatchEvents[] = {{MENU_EVENT_ACTIVATE, MENU_CALLS<&MatchActivate>}, {0, nullptr}};
const MENU_DEFINITION kMatchScreen = {0, 0, 0, 0xb4d37b22u, 0, kMatchEvents, &VelkoMenu_StandardScreenHook};
const MENU_DEFINITION kTitle = {0, 0, 0, 0x123d83cdu, 0, nullptr, &VelkoMenu_StandardScreenHook};

class ArenaDemo : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    w = WORLD{};
    ARENA_DEMO_SERVICES s;
    s.Controller_IsInputDeviceActive = [] { return w.device_active; };
    s.Controller_FlushInputEvents = [] { ++w.flushes, w.pending_event = 0; };
    s.Controller_ReadInputEvent = [] { return w.pending_event; };
    s.Controller_ResetAssignments = [] {
      ++w.resets;
      for (int32_t user = 0; user < ARENA_DEMO_USER_SLOTS; ++user) GameMode_SetUserSide(user, 0);
    };
    s.Online_GetInputPressed = [](int32_t slot, int32_t) { return w.pressed[slot]; };
    s.Online_ConsumeInput = [](int32_t slot, int32_t, uint32_t mask) {
      w.consumed_slot = slot, w.consumed_mask = mask;
      w.pressed[slot] &= ~mask;
    };
    s.GameMode_SetMatchOption = [](int32_t v) { w.match_option = v; };
    s.Main_SetMatchMenuTarget = [](const MENU_DEFINITION* menu, int32_t) { w.target = menu; };
    s.Main_GetActiveMatch = [] { return w.match_active; };
    s.Main_SetMatchState = [](int32_t state) { w.match_state = state; };
    s.match_screen = &kMatchScreen;
    Arena_SetDemoServices(&s);
    id = VelkoMenu_CreateProcess(0x1F1A625A, &kTitle);
    process = VelkoMenu_FindProcess(id);
    ASSERT_NE(process, nullptr);
    VelkoMenu_SetMainProcessId(id);
    Arena_InitAttractDemo();
    ASSERT_EQ(Arena_AllocDemoSnapshot(), 1);
  }
  void TearDown() override {
    VelkoMenu_SetMainProcessId(-1);
    VelkoMenu_DestroyProcess(id);
    Arena_SetDemoServices(nullptr);
    Arena_InitAttractDemo();
    // The user's set-up the tests made (a play type, his clubs) goes with them.
    GameMode_ResetGameSettings();
  }
  // The settings image the demo parks and puts back.
  static std::vector<uint8_t> Settings() {
    std::vector<uint8_t> image(GameMode_GetSnapshotSize() + GameMode_GetSliderSectionSize());
    GameMode_WriteSettingsSnapshot(image.data());
    GameMode_SaveSliderSection(image.data() + GameMode_GetSnapshotSize());
    return image;
  }
  // The title page hands over; the match screen is on top.
  void Launch() {
    Arena_RequestAttractDemo();
    Arena_LaunchAttractDemo(process);
    ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kMatchScreen);
    w.match_active = 1;
  }
  // The match ends: its screen is popped and the demo menu comes back up.
  void EndMatch() {
    w.match_active = 0;
    VelkoMenu_PopMenu(process);
  }
  int32_t id = -1;
  MENU_PROCESS* process = nullptr;
};

TEST_F(ArenaDemo, ALaunchPlaysTwoRandomClubsUnderComputerControlAndTheUsersSettingsComeBackByteForByte) {
  // The settings as the program starts them (the detail levels are the
  // configuration's, which a snapshot's reader keeps), then the user's own
  // set-up: a side, a play type, a slider, his clubs.
  GameMode_ResetGameSettings();
  GameMode_SetUserSide(0, 1);
  GameMode_SetPlayType(3);
  GameMode_NextSliderValue(0);
  GameMode_SetHomeTeam(RosterData_GetTeam(0));
  GameMode_SetAwayTeam(RosterData_GetTeam(1));
  const std::vector<uint8_t> before = Settings();

  w.pending_event = 1;
  Launch();
  EXPECT_EQ(w.flushes, 1) << "the request flushes the device's pending events";
  EXPECT_EQ(Arena_IsAttractDemoRunning(), 1);
  EXPECT_EQ(Arena_GetDemoState().start_count, 1);
  EXPECT_EQ(Arena_GetDemoState().start_requested, 0);
  EXPECT_EQ(w.target, &ARENA_DEMO_MENU);
  EXPECT_EQ(w.resets, 1);
  EXPECT_EQ(w.match_option, 3);
  EXPECT_EQ(GameMode_GetUserSide(0), 0);
  EXPECT_EQ(GameMode_GetPlayType(), 0);
  EXPECT_NE(GameType_GetCurrent(), nullptr);
  TEAMDATA* home = GameMode_GetHomeTeam();
  TEAMDATA* away = GameMode_GetAwayTeam();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(away, nullptr);
  EXPECT_NE(home, away);
  EXPECT_EQ(GameMode_GetVenue(), home->arena.get());
  EXPECT_NE(Settings(), before);

  EXPECT_EQ(Arena_UpdateAttractDemo(0.016f), 0);
  w.pressed[4] = 1;
  EXPECT_EQ(Arena_UpdateAttractDemo(0.016f), 1);
  EXPECT_EQ(w.match_state, 1);
  EndMatch();
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kTitle);
  EXPECT_EQ(Arena_IsAttractDemoRunning(), 0);
  EXPECT_EQ(w.target, nullptr);
  const std::vector<uint8_t> after = Settings();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], before[i]) << "settings byte " << i;
}

TEST_F(ArenaDemo, AnInputOnAnyOfTheTenSlotsEndsTheDemoInThatFrame) {
  for (int32_t slot = 0; slot < ARENA_DEMO_USER_SLOTS; ++slot) {
    Launch();
    w.pressed[slot] = 1u << 29;  // outside it: bit 30
    w.pressed[(slot + 1) % ARENA_DEMO_USER_SLOTS] = 1u << 30;
    EXPECT_EQ(Arena_UpdateAttractDemo(0.016f), 1) << "slot " << slot;
    EXPECT_EQ(w.consumed_slot, slot);
    EXPECT_EQ(w.consumed_mask, ARENA_DEMO_BUTTON_MASK);
    EXPECT_EQ(w.match_state, 1);
    w.pressed[(slot + 1) % ARENA_DEMO_USER_SLOTS] = 0;
    EndMatch();
    EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kTitle) << "slot " << slot;
    w.match_state = -1;
  }
  // Only bits outside the mask, and no device event: the demo plays on;
  // a device event ends it.
  Launch();
  w.pressed[2] = 1u << 30;
  EXPECT_EQ(Arena_UpdateAttractDemo(0.016f), 0);
  w.pending_event = 1;
  EXPECT_EQ(Arena_UpdateAttractDemo(0.016f), 1);
  EndMatch();
}

TEST_F(ArenaDemo, TheCaptionShowsInTheEvenSecondsOfItsBlink) {
  EXPECT_EQ(Arena_IsDemoCaptionShown(), 0) << "not before the demo runs";
  Launch();
  struct STEP {
    float dt;
    int32_t shown;
  };
  const STEP steps[] = {{0.0f, 1}, {0.5f, 1}, {0.49f, 1}, {0.02f, 0}, {0.9f, 0}, {0.2f, 1}, {0.75f, 1}, {0.1f, 1}, {0.05f, 0}};
  for (const STEP& s : steps) {
    Arena_UpdateAttractDemo(s.dt);
    EXPECT_EQ(Arena_IsDemoCaptionShown(), s.shown) << "blink " << Arena_GetDemoState().blink_time;
    EXPECT_LE(Arena_GetDemoState().blink_time, 2.0f);
  }
  w.pending_event = 1;
  Arena_UpdateAttractDemo(0.0f);
  EndMatch();
  EXPECT_EQ(Arena_IsDemoCaptionShown(), 0);
}

TEST(ArenaDepthOfField, TheResetTheSettersAndTheLensReadOneSetOfSettings) {
  Arena_InitCameraLens();
  EXPECT_EQ(Arena_IsDofEnabled(), 0);
  EXPECT_FLOAT_EQ(Arena_GetFNumber(), 2.8f);
  EXPECT_FLOAT_EQ(Arena_GetDofFocalValue(), 75.0f);
  EXPECT_FLOAT_EQ(Arena_GetDofFocusDistance(), 1500.0f);
  Arena_SetDofEnabled(1);
  Arena_SetDofFocusDistance(820.0f);
  float point[3] = {};
  Arena_ComputeLensFocus(point);
  EXPECT_FLOAT_EQ(point[0], 820.0f) << "the lens focuses where the camera set it";
  EXPECT_FLOAT_EQ(point[1], 75.0f);
  Arena_InitCameraLens();
  EXPECT_EQ(Arena_IsDofEnabled(), 0);
  EXPECT_FLOAT_EQ(Arena_GetDofFocusDistance(), 1500.0f);
}

// A replay's focus distance goes back to the start value; the switch,
// which the viewer restores itself, is left as it stands.
TEST(ArenaDepthOfField, TheReplayRenderResetTakesBackTheFocusDistanceOnly) {
  Arena_InitCameraLens();
  Arena_SetDofEnabled(1);
  Arena_SetDofFocusDistance(640.0f);
  Arena_ResetReplayRender();
  EXPECT_FLOAT_EQ(Arena_GetDofFocusDistance(), 1500.0f);
  EXPECT_EQ(Arena_IsDofEnabled(), 1);
  Arena_InitCameraLens();
}

TEST(ArenaMemoryStatus, TheTimerIsStoredOnlyOnANewExtremeOrWhenForced) {
  Arena_SampleMemoryStatus(1);
  for (int32_t i = 0; i < 200; ++i) {
    const ARENA_MEMORY_STATUS before = Arena_GetMemoryStatus();
    const int32_t force = i % 50 == 0;
    Arena_SampleMemoryStatus(force);
    const ARENA_MEMORY_STATUS& after = Arena_GetMemoryStatus();
    const bool extreme = after.lowest != before.lowest || after.highest != before.highest;
    EXPECT_LE(after.lowest, after.available);
    EXPECT_GE(after.highest, after.available);
    if (!extreme && !force) EXPECT_EQ(after.changed_tick, before.changed_tick) << "sample " << i;
    if (force) EXPECT_GE(after.changed_tick, before.changed_tick);
  }
}

}  // namespace arena_demo_test
