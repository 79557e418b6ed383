/*
 * Runs the fade and clean-up shared by the main process's screens, and picks styles and background
 * keys by game mode. The material functions accept a null process as the main one; their update
 * and reset hand on to the screen-parameter functions, which also refuse a covered overlay. A
 * frame advances the screen fade, then the logo-slot fades, then runs the layout hooks. Other
 * areas are reached through one service table, whose pointer is never null though its entries may
 * be.
 */
#include "ui/text/front_end/screen_parameters.h"

#include "engine/math/random.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/menu_process.h"
#include "ui/text/front_end/logo_slots.h"
#include "ui/text/game_text_front_end.h"
#include "ui/text/record_parameters.h"

namespace screen_parameters_local {

// Used while no table is set, so callers test single entries and not the pointer.
const GAMETEXT_SCREEN_SERVICES kNone{};
const GAMETEXT_SCREEN_SERVICES* services = &kNone;

float screen_fade = 0.0f;
uint32_t cascade_scene = 0;

constexpr int32_t kCareerMode = 3;

// The shared layouts, by name (one appears twice in the table).
constexpr uint32_t kSharedLayouts[] = {
    0xA866354Eu, 0x1D32E0B7u, 0xAADE51EDu, 0x2EB4B055u, 0xD41DDA91u, 0xD06EFC56u, 0xB31B07D0u, 0x1C391655u,
    0x2EB4B055u, 0xE33E9AADu, 0xDCE4EAD9u, 0x16D0048Au, 0x08E386ADu, 0xBDD26F6Bu, 0x4577FE54u, 0x90F75744u,
    0xB83021EBu, 0xB5695D8Du, 0xE02E2421u, 0xD2D95F93u, 0x39BF6DC4u, 0x0365E1D6u,
};

// Used whenever the switch in GameText_ResolveRandomKey picks no other list.
constexpr uint32_t kListA[] = {0x517C3FA1u, 0xC8756E1Bu, 0xBF725E8Du, 0x2116CB2Eu, 0xCF18AA02u, 0xB81F9A94u,
                               0x28A08705u, 0x5FA7B793u, 0x555B3060u, 0x225C00F6u, 0xBB55514Cu, 0xCC5261DAu,
                               0x5236F479u, 0x2531C4EFu, 0xBC389555u, 0xCB3FA5C3u, 0x5B80B852u};
constexpr uint32_t kListB[] = {0x99EC983Du, 0x00E5C987u, 0x77E2F911u, 0xE9866CB2u, 0x07880D9Eu, 0x708F3D08u,
                               0xE0302099u, 0x9737100Fu, 0xAC2A7FA8u, 0xDB2D4F3Eu, 0x42241E84u, 0x35232E12u,
                               0xAB47BBB1u, 0xDC408B27u, 0x4549DA9Du, 0x324EEA0Bu, 0xA2F1F79Au};
constexpr uint32_t kListC[] = {0xFC3D3E35u, 0x65346F8Fu, 0x12335F19u, 0x8C57CABAu, 0x6259AB96u, 0x155E9B00u,
                               0x85E18691u, 0xF2E6B607u, 0xA294263Cu, 0xD59316AAu, 0x4C9A4710u, 0x3B9D7786u,
                               0xA5F9E225u, 0xD2FED2B3u, 0x4BF78309u, 0x3CF0B39Fu, 0xAC4FAE0Eu};
// League modes 0 and 4 draw from this list only under play type 4.
constexpr uint32_t kListD[] = {0xD1383C11u, 0x48316DABu, 0x3F365D3Du, 0xA152C89Eu};

const GAMETEXT_SCREEN_SERVICES& S() { return *services; }

// The screen of the main process that is not being run under an overlay.
bool Acts(MENU_PROCESS* process) {
  const MENU_INSTANCE* top = process ? VelkoMenu_GetMenuInstance(process, 0) : nullptr;
  if (!top || process != VelkoMenu_GetMainProcess()) return false;
  // The covered flag counts only together with the overlay flag; a plain top instance acts
  // whatever its covered flag says.
  if (top->flags & MENU_INSTANCE_OVERLAY) return !(top->flags & MENU_INSTANCE_COVERED);
  return true;
}

// Null stands for the main process. The last test rejects the case of no main process, which null
// would otherwise match.
bool IsMain(MENU_PROCESS* process) {
  return (process ? process : VelkoMenu_GetMainProcess()) == VelkoMenu_GetMainProcess() &&
         VelkoMenu_GetMainProcess() != nullptr;
}

void UnlinkTimeline() {
  if (S().unlink_timeline_handler) S().unlink_timeline_handler();
}

}  // namespace screen_parameters_local

namespace SPL = screen_parameters_local;

void GameText_SetScreenServices(const GAMETEXT_SCREEN_SERVICES* services) {
  // The table is kept by address, so it has to outlive its use; null brings back the empty one.
  SPL::services = services ? services : &SPL::kNone;
}
const GAMETEXT_SCREEN_SERVICES* GameText_GetScreenServices() { return SPL::services; }

float GameText_GetScreenFade() { return SPL::screen_fade; }

void GameText_UpdateScreenParameters(MENU_PROCESS* process) {
  if (!SPL::Acts(process)) return;
  // A negative frame time counts as 0, so the fade can't run backwards. It gains 1.0 a second,
  // slower than the slots' 1.5.
  const float dt = process->frame_seconds > 0.0f ? process->frame_seconds : 0.0f;
  SPL::screen_fade += dt;
  if (SPL::screen_fade > 1.0f) SPL::screen_fade = 1.0f;
  GameText_UpdateSlotFades(process);
  if (SPL::S().run_layout_frame_hooks) SPL::S().run_layout_frame_hooks(process);
}

void GameText_ResetScreenParameters(MENU_PROCESS* process) {
  // Null skips the Acts test and resets unconditionally. GameText_ResetScreenMaterials never takes
  // that path, since it turns null into the main process.
  if (process && !SPL::Acts(process)) return;
  SPL::screen_fade = 0.0f;
  GameText_ResetSlots();
  GameText_ClearPlayerParameters();
  GameText_ClearCoachParameters();
  GameText_ClearTeamParameters();
  SPL::UnlinkTimeline();
}

// Unlike the reset, this also finishes a pending portrait capture, unlinks the player parameters
// where the reset clears them, and leaves the screen fade alone.
void GameText_ReleaseScreenParameters(MENU_PROCESS* process) {
  if (!SPL::Acts(process)) return;
  SPL::UnlinkTimeline();
  if (SPL::S().is_portrait_capture_pending && SPL::S().is_portrait_capture_pending() &&
      SPL::S().finish_portrait_capture)
    SPL::S().finish_portrait_capture();
  GameText_ClearTeamParameters();
  GameText_ClearCoachParameters();
  GameText_UnlinkPlayerParameters();
  GameText_ResetSlots();
}

void GameText_ApplyScreenMaterials(MENU_PROCESS* process) {
  if (!SPL::IsMain(process)) return;
  // Done before the no-logo test, so the fade restarts even when the slots are left alone.
  SPL::screen_fade = 0.0f;
  if (SPL::S().slots_hold_no_logos && SPL::S().slots_hold_no_logos()) return;
  // The slots a screen filled in its own activation are kept: only the two
  // default-logo slots are set (their fade restarts only on a new name).
  GameText_SetSlotTexture(30, 0, GAMETEXT_LOGO_KIND_SMALL, GAMETEXT_DEFAULT_LOGO);
  GameText_SetSlotTexture(31, 0, GAMETEXT_LOGO_KIND_MEDIUM, GAMETEXT_DEFAULT_LOGO);
}

void GameText_UpdateScreenMaterials(MENU_PROCESS* process) {
  if (SPL::IsMain(process)) GameText_UpdateScreenParameters(process ? process : VelkoMenu_GetMainProcess());
}

void GameText_ResetScreenMaterials(MENU_PROCESS* process) {
  if (SPL::IsMain(process)) GameText_ResetScreenParameters(process ? process : VelkoMenu_GetMainProcess());
}

// League mode is tested before play type: mode 1 under play type 4 gives 5, not 4.
int32_t GameText_GetGameModeMenuStyle() {
  const int32_t mode = GameMode_GetLeagueMode();
  if (mode == SPL::kCareerMode) return GameMode_IsCareerFlagSet() ? 3 : 2;
  if (mode == 1) return 5;
  const int32_t play = GameMode_GetPlayType();
  return play == 4 || play == 5 ? 4 : 1;
}

void GameText_InitMenuValue(MENU_PROCESS* process) {
  if (!process) process = VelkoMenu_GetMainProcess();
  MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  const MENU_DEFINITION* menu = VelkoMenu_GetCurrentMenu(process);
  // Without a top instance or a current menu the style word is left as it was.
  if (!top || !menu) return;
  top->style = menu->style == 6 ? GameText_GetGameModeMenuStyle() : menu->style;
}

void GameText_RebindSharedLayouts() {
  for (uint32_t name : SPL::kSharedLayouts) {
    auto* layout = static_cast<MENU_LAYOUT*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, LAYOUT_RESOURCE_TYPE, 0, nullptr, 0));
    // Layouts not found or not fixed up are passed over. The name listed twice is bound twice.
    if (!layout || !VelkoMenu_IsLayoutFixedUp(layout)) continue;
    // Only an empty name is filled in; one already set is kept.
    if (layout->name_hash == 0) layout->name_hash = name;
    VelkoMenu_BindLayoutElements(layout, VelkoMenu_GetLayoutBindings(layout), 1, 0);
  }
}

uint32_t GameText_ResolveRandomKey(uint32_t key) {
  if (key != GAMETEXT_RANDOM_BACKGROUND_KEY) return key;
  const uint32_t* list = SPL::kListA;
  uint32_t count = sizeof SPL::kListA / sizeof SPL::kListA[0];
  switch (GameMode_GetLeagueMode()) {
    case 0:
    case 4:
      if (GameMode_GetPlayType() == 4) {
        list = SPL::kListD;
        count = sizeof SPL::kListD / sizeof SPL::kListD[0];
      }
      break;
    case 1:
      list = SPL::kListB;
      count = sizeof SPL::kListB / sizeof SPL::kListB[0];
      break;
    case 3:
      list = SPL::kListC;
      count = sizeof SPL::kListC / sizeof SPL::kListC[0];
      break;
    default: break;
  }
  const uint32_t draw = static_cast<uint32_t>(Util_GetRandomGenerator().Next());
  // The draw is unsigned, so the remainder stays within the list: a draw of 40 over 17 entries
  // picks index 6. Each call draws again, so a caller that needs a stable key must keep the
  // answer.
  return list[draw % count];
}

void GameText_SetCascadeScene(uint32_t scene) { SPL::cascade_scene = scene; }
uint32_t GameText_GetCascadeScene() { return SPL::cascade_scene; }
