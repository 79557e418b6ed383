/*
 * Runs the demo as a small state machine driven by one menu handler and a per-frame update. A
 * request sets a flag, the launch pushes the demo menu and the match screen over it, and the
 * menu's activation then parks the user's settings and sets up the match. The update turns input
 * into an exit request and pops back to the match screen; a later activation of the demo menu,
 * with no request pending, restores the settings. Calls to devices, online slots and the match
 * shell go through a replaceable table of function pointers.
 */
#include "presentation/arena/arena_demo.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "gameplay/gametype/normal/normal_game.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "render/command/render_targets.h"
#include "render/view/view.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_canvas_view.h"
#include "ui/menu/ui_view.h"
#include "ui/text/game_text_draw.h"

namespace arena_demo_local {

constexpr uint32_t kFileHash = 0x5e0d27a1u;  // this file's allocation tag
constexpr float kCaptionHeight = 0.8695652f;
// The canvas's eye is at z 0 with its near plane 0.95 in front: the caption
// stands beyond it.
constexpr float kCaptionDepth = -2.0f;

ARENA_DEMO_SERVICES services{};
ARENA_DEMO_STATE state{};
MENU_DRAW_TEXT caption{};

const ARENA_DEMO_SERVICES& S() { return services; }

// Calls a service entry, or returns the zero value of its result type when the entry is null. R()
// is also valid for void, so one template serves both kinds of entry.
template <typename F, typename... A>
auto Call(F f, A... a) -> decltype(f(a...)) {
  using R = decltype(f(a...));
  if (!f) return R();
  return f(a...);
}

// The block holds the settings snapshot first and the slider section directly behind it; the save
// and load offsets in Arena_StartOrEndAttractDemo rely on this order.
uint32_t SnapshotBytes() {
  return GameMode_GetSnapshotSize() + static_cast<uint32_t>(GameMode_GetSliderSectionSize());
}

constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_ACTIVATE, MENU_CALLS<&Arena_StartOrEndAttractDemo>}, {0, nullptr}};

}  // namespace arena_demo_local

namespace ADL = arena_demo_local;

const MENU_DEFINITION ARENA_DEMO_MENU = {0, 0, 0, ARENA_DEMO_MENU_HASH, 0, ADL::kEvents, &VelkoMenu_StandardScreenHook};

void Arena_SetDemoServices(const ARENA_DEMO_SERVICES* services) {
  // The table is copied, so the caller's struct may go, but the menu that match_screen points to
  // must stay alive.
  ADL::services = services ? *services : ARENA_DEMO_SERVICES{};
}

const ARENA_DEMO_SERVICES& Arena_GetDemoServices() { return ADL::services; }

const ARENA_DEMO_STATE& Arena_GetDemoState() { return ADL::state; }

void Arena_InitAttractDemo() {
  // The pointer is carried over the wipe; otherwise the block would be lost and the next
  // Arena_AllocDemoSnapshot would take a second one.
  void* snapshot = ADL::state.snapshot;
  ADL::state = ARENA_DEMO_STATE{};
  ADL::state.snapshot = snapshot;
  MENU_DRAW_TEXT& c = ADL::caption;
  VelkoMenu_InitDrawText(&c);
  VelkoMenu_SetDrawTextFont(&c, ARENA_DEMO_CAPTION_FONT);
  VelkoMenu_SetDrawTextAlignment(&c, MENU_TEXT_ALIGN_CENTRE);
  VelkoMenu_SetDrawTextOption(&c, 1);
}

uint32_t Arena_GetDemoSnapshotSize() { return ADL::SnapshotBytes(); }

int32_t Arena_AllocDemoSnapshot() {
  // Repeated calls keep the first block; after a failed allocation a later call tries again.
  if (ADL::state.snapshot) return 1;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (heap) ADL::state.snapshot = heap->Alloc(ADL::SnapshotBytes(), 16, KZHEAP_PLACEMENT_DEFAULT, ADL::kFileHash, __LINE__);
  return ADL::state.snapshot ? 1 : 0;
}

// Must come before the launch, since an activation without the flag takes the ending branch. Input
// events are flushed because the update reads a pending one as a wish to leave.
void Arena_RequestAttractDemo() {
  ADL::state.start_requested = 1;
  if (ADL::Call(ADL::S().Controller_IsInputDeviceActive)) ADL::Call(ADL::S().Controller_FlushInputEvents);
}

void Arena_LaunchAttractDemo(MENU_PROCESS* process) {
  // Pushed before the match screen so that it lies beneath it and is reached again once that
  // screen is popped.
  VelkoMenu_PushMenu(process, &ARENA_DEMO_MENU);
  ADL::Call(ADL::S().Main_SetMatchMenuTarget, &ARENA_DEMO_MENU, 0);
  GameType_InstallNormalGame(nullptr);
  if (ADL::S().match_screen) VelkoMenu_PushMenu(process, ADL::S().match_screen);
}

void Arena_StartOrEndAttractDemo(MENU_PROCESS* process) {
  ARENA_DEMO_STATE& s = ADL::state;
  uint8_t* snapshot = static_cast<uint8_t*>(s.snapshot);
  if (s.start_requested) {
    s.start_count += 1;
    s.running = 1;
    // Clears the exit left by the previous demo, which would otherwise end this one at its first
    // update with an active match.
    s.exit_requested = 0;
    if (snapshot) {
      // Settings and sliders must be saved before the resets below overwrite them.
      GameMode_WriteSettingsSnapshot(snapshot);
      GameMode_SaveSliderSection(snapshot + GameMode_GetSnapshotSize());
    }
    GameMode_ResetGameSettings();
    ADL::Call(ADL::S().Controller_ResetAssignments);
    ADL::Call(ADL::S().GameMode_SetMatchOption, 3);
    GameMode_ResetSliders();
    Arena_PickDemoTeams();
    GameMode_SelectHomeUniform(0);
    GameMode_SelectAwayUniform(0);
    GameMode_SetPlayType(0);
    // With the flag cleared, the next activation takes the ending branch.
    s.start_requested = 0;
    return;
  }
  // Without a snapshot block there is nothing parked to put back.
  if (snapshot) {
    GameMode_ReadSettingsSnapshot(snapshot);
    GameMode_LoadSliderSection(snapshot + GameMode_GetSnapshotSize());
  }
  s.running = 0;
  ADL::Call(ADL::S().Main_SetMatchMenuTarget, static_cast<const MENU_DEFINITION*>(nullptr), 0);
  VelkoMenu_PopMenu(process);
}

int32_t Arena_PickDemoTeams() {
  const int32_t count = RosterData_GetTeamCount();
  RANDOM_GENERATOR& random = Util_GetGameRandomGenerator();
  TEAMDATA* home = nullptr;
  int32_t seen = 0;
  for (int32_t i = 0; i < count; ++i) {
    TEAMDATA* team = RosterData_GetTeam(i);
    if (!team) continue;
    // Picks uniformly in one pass without knowing how many entries are null. The first team is
    // taken for certain, the second replaces it with chance 1/2 and the third with 1/3, so of
    // three teams each ends with 1/3.
    if (random.Next() % static_cast<uint64_t>(seen + 1) == 0) home = team;
    ++seen;
  }
  TEAMDATA* away = nullptr;
  seen = 0;
  for (int32_t i = 0; i < count; ++i) {
    TEAMDATA* team = RosterData_GetTeam(i);
    if (!team || team == home) continue;
    if (random.Next() % static_cast<uint64_t>(seen + 1) == 0) away = team;
    ++seen;
  }
  // With fewer than two clubs the teams and venue stay as they were.
  if (!home || !away) return 0;
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  GameMode_SetVenue(home->arena.get());
  return 1;
}

int32_t Arena_UpdateAttractDemo(float dt) {
  ARENA_DEMO_STATE& s = ADL::state;
  // After the demo has ended this still returns its exit request, until the next start or
  // Arena_InitAttractDemo clears it.
  if (!s.running) return s.exit_requested;
  s.blink_time += dt;
  while (s.blink_time > 2.0f) s.blink_time -= 2.0f;
  if (ADL::Call(ADL::S().Controller_IsInputDeviceActive) && ADL::Call(ADL::S().Controller_ReadInputEvent))
    s.exit_requested = 1;
  for (int32_t slot = 0; slot < ARENA_DEMO_USER_SLOTS; ++slot) {
    if (!(ADL::Call(ADL::S().Online_GetInputPressed, slot, 0) & ARENA_DEMO_BUTTON_MASK)) continue;
    // The loop goes on after the first press, so presses in all ten slots are consumed.
    ADL::Call(ADL::S().Online_ConsumeInput, slot, 0, ARENA_DEMO_BUTTON_MASK);
    s.exit_requested = 1;
  }
  // The request stays set, so an exit made before a match is active takes effect in a later frame.
  if (s.exit_requested && ADL::Call(ADL::S().Main_GetActiveMatch)) {
    ADL::Call(ADL::S().Main_SetMatchState, 1);
    if (ADL::S().match_screen) {
      if (MENU_PROCESS* process = VelkoMenu_GetMainProcess()) VelkoMenu_PopToMenu(process, ADL::S().match_screen);
    }
  }
  return s.exit_requested;
}

int32_t Arena_IsDemoCaptionShown() {
  const ARENA_DEMO_STATE& s = ADL::state;
  return s.running && static_cast<int32_t>(std::floor(s.blink_time)) % 2 == 0 ? 1 : 0;
}

void Arena_DrawDemoCaption() {
  if (!Arena_IsDemoCaptionShown()) return;
  // The caption's view is the UI canvas (y up from its centre): half the
  // width across and 0.8695652 of the height down from the top.
  const UI_CANVAS_VIEW canvas;
  float half_width = 0.0f, half_height = 0.0f;
  VelkoMenu_GetCanvasHalfExtents(&half_width, &half_height);
  // Works on a copy, so the prepared caption stays unchanged and the position follows the current
  // canvas size. With a half height of 360, y is 360 - 0.8695652 * 720, about -266.
  MENU_DRAW_TEXT request = ADL::caption;
  VelkoMenu_SetDrawTextPosition(&request, 0.0f, half_height - ADL::kCaptionHeight * 2.0f * half_height,
                                ADL::kCaptionDepth);
  // The request's own draw, which places the text at its depth.
  GameText_DrawTextById(&request, ARENA_DEMO_CAPTION_TEXT, 0.0f);
}

int32_t Arena_IsAttractDemoRunning() { return ADL::state.running; }
int32_t Arena_IsDemoRunning() { return ADL::state.running ? 1 : 0; }
int32_t Arena_IsDemoExitRequested() { return ADL::state.exit_requested; }
