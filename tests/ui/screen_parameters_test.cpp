// A screen's parameters over its life on the main process: the fade and
// the slots advanced only for the uncovered main screen, the reset and the
// release on leaving it, the material set applied on activation without
// losing the slots the screen filled; the game mode's menu style and the
// random background key.
#include <gtest/gtest.h>

#include <set>

#include "engine/math/random.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/text/front_end/logo_slots.h"
#include "ui/text/front_end/screen_parameters.h"
#include "ui/text/game_text_front_end.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/record_parameters.h"

namespace screen_parameters_test {

int32_t unlinked = 0, finished = 0, pending = 0, no_logos = 0;
const GAMETEXT_SCREEN_SERVICES kServices = {
    [] { ++unlinked; }, [] { return pending; }, [] { ++finished; }, [] { return no_logos; }, nullptr, nullptr, nullptr};

const MENU_DEFINITION kRoot = {.name_hash = 1, .hook = &VelkoMenu_StandardScreenHook};
const MENU_DEFINITION kOverlay = {.name_hash = 2, .hook = &VelkoMenu_StandardScreenHook, .style = 4};

bool Linked(const void* record) {
  KZLOCALIZE_PARAMETER_HANDLER_LIST* ring = GameText_GetParameterList();
  for (KZLOCALIZE_PARAMETER_HANDLER* h = ring->next; h != ring; h = h->next)
    if (h->namespace_hash == GameText_PlayerNamespaces[0]) return record != nullptr;
  return false;
}

class ScreenParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    unlinked = finished = pending = no_logos = 0;
    kept_main = VelkoMenu_GetMainProcess();
    GameText_SetScreenServices(&kServices);
    id = VelkoMenu_CreateProcess(0x5C2E0001u, &kRoot);
    ASSERT_GT(id, 0);
    process = VelkoMenu_FindProcess(id);
    process->frame_seconds = 0.25f;
    VelkoMenu_SetMainProcessId(id);
    GameText_ResetScreenParameters(nullptr);
    unlinked = 0;
  }
  void TearDown() override {
    GameText_ResetScreenParameters(nullptr);
    VelkoMenu_DestroyProcess(id);
    VelkoMenu_SetMainProcessId(kept_main ? kept_main->id : -1);
    GameText_SetScreenServices(nullptr);
    GameMode_SetLeagueMode(0);
    GameMode_SetPlayType(0);
  }
  MENU_PROCESS* kept_main = nullptr;
  int32_t id = -1;
  MENU_PROCESS* process = nullptr;
};

TEST_F(ScreenParameters, TheFadeRisesOnlyForTheUncoveredMainScreen) {
  GameText_UpdateScreenParameters(process);
  EXPECT_FLOAT_EQ(GameText_GetScreenFade(), 0.25f);
  for (int i = 0; i < 6; ++i) GameText_UpdateScreenMaterials(process);
  EXPECT_FLOAT_EQ(GameText_GetScreenFade(), 1.0f) << "held at 1";

  // Another process, and the main one's covered menu, leave it alone.
  GameText_ResetScreenParameters(nullptr);
  const int32_t other = VelkoMenu_CreateProcess(0x5C2E0002u, &kRoot);
  VelkoMenu_FindProcess(other)->frame_seconds = 0.25f;
  GameText_UpdateScreenMaterials(VelkoMenu_FindProcess(other));
  GameText_UpdateScreenParameters(VelkoMenu_FindProcess(other));
  VelkoMenu_DestroyProcess(other);
  VelkoMenu_PushOverlay(process, &kOverlay);
  VelkoMenu_GetMenuInstance(process, 0)->flags |= MENU_INSTANCE_COVERED;
  GameText_UpdateScreenParameters(process);
  EXPECT_FLOAT_EQ(GameText_GetScreenFade(), 0.0f);
  VelkoMenu_GetMenuInstance(process, 0)->flags &= ~MENU_INSTANCE_COVERED;
  GameText_UpdateScreenParameters(process);
  EXPECT_FLOAT_EQ(GameText_GetScreenFade(), 0.25f) << "the overlay on top is the screen";
}

TEST_F(ScreenParameters, LeavingAScreenResetsItsSlotsAndParametersAndTheReleaseKeepsThePlayerSlots) {
  const auto* player = reinterpret_cast<const PLAYERDATA*>(&kRoot);
  const auto* coach = reinterpret_cast<const COACHDATA*>(&kOverlay);
  GameText_SetPlayerParameterData(0, player);
  GameText_SetCoachParameterData(3, coach);
  GameText_SetSlotTexture(5, 0, GAMETEXT_LOGO_KIND_SMALL, 0x1234u);
  GameText_UpdateScreenParameters(process);
  GameText_ReleaseScreenParameters(process);
  EXPECT_EQ(GameText_GetPlayerParameterData(0), player) << "kept";
  EXPECT_FALSE(Linked(player)) << "but out of the ring";
  EXPECT_EQ(GameText_GetCoachParameterData(3), nullptr);
  EXPECT_EQ(GameText_GetLogoSlot(5)->references[0].name, 0u);
  EXPECT_EQ(unlinked, 1);
  EXPECT_EQ(finished, 0) << "no capture pending";
  pending = 1;
  GameText_ReleaseScreenParameters(process);
  EXPECT_EQ(finished, 1);

  GameText_SetPlayerParameterData(0, player);
  EXPECT_TRUE(Linked(player));
  GameText_ResetScreenMaterials(process);
  EXPECT_EQ(GameText_GetPlayerParameterData(0), nullptr);
  EXPECT_FALSE(Linked(player));
  EXPECT_FLOAT_EQ(GameText_GetScreenFade(), 0.0f);
  EXPECT_EQ(unlinked, 3);
}

TEST_F(ScreenParameters, ActivationKeepsTheScreensSlotsAndShowsTheDefaultLogoInSlots30And31) {
  GameText_SetSlotTexture(5, 0, GAMETEXT_LOGO_KIND_SMALL, 0x1234u);
  GameText_ApplyScreenMaterials(process);
  EXPECT_EQ(GameText_GetLogoSlot(5)->references[0].name, 0x1234u);
  EXPECT_EQ(GameText_GetLogoSlot(30)->references[0].name, GAMETEXT_DEFAULT_LOGO);
  EXPECT_EQ(GameText_GetLogoSlot(30)->references[0].context, GAMETEXT_LOGO_KIND_SMALL);
  EXPECT_EQ(GameText_GetLogoSlot(31)->references[0].context, GAMETEXT_LOGO_KIND_MEDIUM);
  GameText_ResetScreenParameters(nullptr);
  no_logos = 1;
  GameText_ApplyScreenMaterials(process);
  EXPECT_EQ(GameText_GetLogoSlot(30)->references[0].name, 0u) << "the game type's rule keeps logos off";
}

TEST_F(ScreenParameters, AStyleOfSixIsChosenFromTheGameMode) {
  struct CASE {
    int32_t league_mode, play_type, style;
  };
  for (const CASE c : {CASE{0, 0, 1}, CASE{0, 4, 4}, CASE{2, 5, 4}, CASE{1, 4, 5}, CASE{3, 4, 2}}) {
    GameMode_SetLeagueMode(c.league_mode);
    GameMode_SetPlayType(c.play_type);
    EXPECT_EQ(GameText_GetGameModeMenuStyle(), c.style) << c.league_mode << " " << c.play_type;
    VelkoMenu_ResetStack(process, &kRoot);
    GameText_InitMenuValue(process);
    EXPECT_EQ(VelkoMenu_GetMenuStyle(process), c.style);
  }
  VelkoMenu_PushMenu(process, &kOverlay);
  GameText_InitMenuValue(process);
  EXPECT_EQ(VelkoMenu_GetMenuStyle(process), 4) << "any other style is the menu's own";
}

TEST_F(ScreenParameters, TheRandomBackgroundKeyDrawsFromItsLeagueModesList) {
  EXPECT_EQ(GameText_ResolveRandomKey(0x12345678u), 0x12345678u);
  Util_SeedRandom(1);  // as the engine's start seeds it
  struct CASE {
    int32_t league_mode, play_type;
    uint32_t member;  // one key of the list
    size_t size;
  };
  for (const CASE c : {CASE{0, 0, 0x517C3FA1u, 17}, CASE{4, 4, 0xD1383C11u, 4}, CASE{1, 0, 0x99EC983Du, 17},
                       CASE{3, 0, 0xFC3D3E35u, 17}}) {
    GameMode_SetLeagueMode(c.league_mode);
    GameMode_SetPlayType(c.play_type);
    std::set<uint32_t> seen;
    for (int i = 0; i < 400; ++i) seen.insert(GameText_ResolveRandomKey(GAMETEXT_RANDOM_BACKGROUND_KEY));
    EXPECT_EQ(seen.size(), c.size) << c.league_mode;
    EXPECT_TRUE(seen.count(c.member)) << c.league_mode;
  }
}

}  // namespace screen_parameters_test
