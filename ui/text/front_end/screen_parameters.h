// What a screen of the main process shows through its scene's materials and
// texts: the screen fade and the logo slots advanced every frame, reset when
// the screen is left (its slots, its player, coach and team parameters and
// the timeline text handler), and the material set of the menu framework
// (applied on activation, updated by the input pump, reset on
// deactivation), which acts only for the main process. Also the menu style
// chosen from the game mode, the shared layouts rebound when the intro
// restarts and the random background key. Main thread only.
#pragma once
#include <cstdint>

struct COACHDATA;
struct GFX_TEXTURE;
struct MENU_PROCESS;
struct PLAYERDATA;

// The calls into the areas above the UI (the arena's timeline handler, the
// overlays' portrait capture, the game type's rules); the shell fills it.
// An unset entry does nothing and answers 0.
struct GAMETEXT_SCREEN_SERVICES {
  void (*unlink_timeline_handler)();
  int32_t (*is_portrait_capture_pending)();
  void (*finish_portrait_capture)();
  // While a game type runs whose rule word 2 has bit 10, slots keep no logo.
  int32_t (*slots_hold_no_logos)();
  // The per-frame hooks of the global layouts.
  void (*run_layout_frame_hooks)(MENU_PROCESS* process);
  // The overlays' player portraits: the portrait texture of a kind (null
  // for none) and whether the player has one of his own.
  GFX_TEXTURE* (*get_player_portrait)(const PLAYERDATA* player, int32_t kind);
  int32_t (*has_player_portrait)(const PLAYERDATA* player);
  // A staff member's portrait (null for none).
  GFX_TEXTURE* (*get_coach_portrait)(const COACHDATA* coach) = nullptr;
};
void GameText_SetScreenServices(const GAMETEXT_SCREEN_SERVICES* services);
const GAMETEXT_SCREEN_SERVICES* GameText_GetScreenServices();

constexpr uint32_t GAMETEXT_RANDOM_BACKGROUND_KEY = 0x163BDAD5u;

// 0..1, rising by the frame time while a screen shows.
float GameText_GetScreenFade();
// Each acts only for a process with a top instance that is the main process
// and not being run as a covered menu; the reset also with a null process.
void GameText_UpdateScreenParameters(MENU_PROCESS* process);
void GameText_ResetScreenParameters(MENU_PROCESS* process);
void GameText_ReleaseScreenParameters(MENU_PROCESS* process);

// The menu framework's material set (main process only): on activation the
// fade starts again and slots 30 and 31 show the default logo; every frame
// the screen parameters advance; on deactivation they reset.
void GameText_ApplyScreenMaterials(MENU_PROCESS* process);
void GameText_UpdateScreenMaterials(MENU_PROCESS* process);
void GameText_ResetScreenMaterials(MENU_PROCESS* process);

// The style a menu style word of 6 stands for: 3 in career mode with its
// flag, 2 in career mode, 5 in league mode 1, 4 for play types 4 and 5,
// else 1.
int32_t GameText_GetGameModeMenuStyle();
// The menu value (the top instance's style word) from the top menu's
// style word, a 6 chosen from the game mode.
void GameText_InitMenuValue(MENU_PROCESS* process);

// Finds the shared layouts by name and binds them again (each keeps the
// binding set it has); called when the intro restarts.
void GameText_RebindSharedLayouts();

// The random background key becomes one of its league mode's list, drawn
// from the front end's generator; any other key is returned as it is.
uint32_t GameText_ResolveRandomKey(uint32_t key);

// The scene a cascade level shows: its menu's scene hash resolved as the
// random background key is, remembered while the level is up (0 none).
void GameText_SetCascadeScene(uint32_t scene);
uint32_t GameText_GetCascadeScene();
