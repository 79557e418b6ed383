// The quick coaching menus of live play: one menu record per controller
// (kind 0 closed, 1 camera, 2 offensive plays, 3 defensive sets, 4 and 5 the
// offensive and defensive strategies, 6 substitution, 7 the rules' player
// choice), opened with a direction, answered with a face or shoulder input
// (entries 0..7), closed by their entry, their idle time-out, the same
// direction again or a change of possession. The camera menu steps the
// controller's camera code or preset, skipping codes the camera rejects;
// a step that finds every code rejected stops after one full round and
// keeps the code. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

enum QUICK_MENU_KIND : int32_t {
  QUICK_MENU_NONE = 0,
  QUICK_MENU_CAMERA = 1,
  QUICK_MENU_PLAYS = 2,
  QUICK_MENU_DEFENSIVE_SETS = 3,
  QUICK_MENU_OFFENSIVE_STRATEGY = 4,
  QUICK_MENU_DEFENSIVE_STRATEGY = 5,
  QUICK_MENU_SUBSTITUTION = 6,
  QUICK_MENU_PLAYER_CHOICE = 7,
};
constexpr int32_t QUICK_MENU_CAMERA_CODES = 28;
constexpr int32_t QUICK_MENU_CAMERA_PRESETS = 4;
constexpr float QUICK_MENU_CAMERA_HINT_SECONDS = 3.0f;
constexpr uint32_t QUICK_MENU_SCENE = 0x6A7E945Fu;
constexpr uint32_t QUICK_MENU_SCENE_MODE4 = 0xE270CD40u;

struct QUICK_MENU_RECORD {
  int32_t kind;
  float open_time;  // the engine clock at the open; -1 closed
};

// One per side (the play-menu record of the play calls).
struct QUICK_PLAY_RECORD {
  int32_t choice;     // 0 after a reset, -1 after a close; the focused player's slot in a focused call
  int32_t page;
  int32_t count;
  int32_t list_mode;  // opened in game state 8
  int32_t far;        // the inbound spot beyond half court
  uint32_t listed[5];
};
static_assert(sizeof(QUICK_PLAY_RECORD) == 40, "the play record's 40 bytes");

struct QUICK_MENU_BLOCK {
  QUICK_MENU_RECORD menus[10];
  QUICK_PLAY_RECORD plays[2];
  float settings_snapshot[12];
  int32_t offensive_strategy[2];
  int32_t defensive_strategy[2];
  int32_t defensive_page[2];
  int32_t blink;  // toggled every 0.3 s
  float blink_time;
};

struct QUICK_PICKER_BLOCK {
  int32_t owner[3];  // sides 0, 1, 2; -1 none
  int32_t mode;      // 0 none, 1 replace the focus player, 2 replace an out-of-game player, 3 choose on court
  void* focus_actor;
  PLAYERDATA* candidates[5];
  int32_t count;
};

void Overlay_StartQuickMenus();
void Overlay_StopQuickMenus();
QUICK_MENU_BLOCK* Overlay_GetQuickMenuBlock();
int32_t Overlay_IsQuickMenuAllowed(int32_t kind, int32_t controller);
void Overlay_OpenQuickMenu(int32_t kind, int32_t controller);
void Overlay_CloseQuickMenu(int32_t controller, int32_t dismiss);
void Overlay_CloseSideMenus(int32_t side, int32_t dismiss);
int32_t Overlay_SelectQuickMenuEntry(int32_t controller, int32_t entry);
int32_t Overlay_QuickMenuEntry0(int32_t controller);
int32_t Overlay_QuickMenuEntry1(int32_t controller);
int32_t Overlay_QuickMenuEntry2(int32_t controller);
int32_t Overlay_QuickMenuEntry3(int32_t controller);
int32_t Overlay_QuickMenuEntry4(int32_t controller);
int32_t Overlay_QuickMenuEntry5(int32_t controller);
int32_t Overlay_QuickMenuEntry6(int32_t controller);
int32_t Overlay_QuickMenuEntry7(int32_t controller);
int32_t Overlay_MayOpenQuickMenu(int32_t controller);
int32_t Overlay_IsQuickMenuOpen(int32_t controller);
int32_t Overlay_GetQuickMenuKind(int32_t controller);
int32_t Overlay_IsAnyQuickMenuOpen();
int32_t Overlay_IsQuickMenuKindOpen(int32_t kind);
uint32_t Overlay_GetQuickMenuScene();
// The scene element on layer 1 for as long as it lives.
void Overlay_EnsureQuickMenuScene();
void Overlay_CloseMenusOnPossessionChange();
void Overlay_UpdateQuickMenus(float dt);
// The blink flag flips once its timer passes 0.3 s (the timer then
// starts again from 0).
void Overlay_UpdateBlink(float dt);
int32_t Overlay_GetBlinkFlag();
// The choice of entry 0..7 in the menus of kinds 2 to 7 (entries 0, 1, 2,
// 3, 6 give 0, 1, 3, 2, 4); -1 for an entry the kind uses itself.
int32_t Overlay_GetQuickMenuEntryChoice(int32_t entry);
// The idle limit of state 0 for this frame (3, 5 or 10 s).
float Overlay_GetQuickMenuIdleLimit();
int32_t Overlay_GetOffensiveStrategy(int32_t side);
int32_t Overlay_GetDefensiveStrategy(int32_t side);

// The camera menu.
void Overlay_SetControllerCamera(int32_t controller, int32_t code);
// The next accepted code from `code` stepping by `step` (+1, -1) through
// 0..count - 1; `code` itself when the whole round is rejected.
int32_t Overlay_StepCameraCode(int32_t controller, int32_t code, int32_t step, int32_t count, int32_t presets);
int32_t Overlay_GetCameraPreset(int32_t controller);

// The player-choice picker.
void Overlay_StartPlayerPicker();
void Overlay_StopPlayerPicker();
int32_t Overlay_StartPicker(int32_t controller);
int32_t Overlay_StopPicker();
int32_t Overlay_IsPickerActive();
int32_t Overlay_MaySidePick(int32_t side);
int32_t Overlay_GetPickerMode();
PLAYERDATA* Overlay_GetPickerCandidate(int32_t index);
int32_t Overlay_ApplyPick(int32_t controller, int32_t index);
