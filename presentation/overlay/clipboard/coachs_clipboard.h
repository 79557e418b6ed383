// The coach's clipboard controller: the fourteen static panels (two per
// kind, even slots home, odd slots away), the state machine (0 live play
// with the quick menus, 1 choosing the timeout kind, 3 opening, 2 open), the
// gate that says whether a controller may use it now, the 24 input entry
// points, panel ownership and paging on the ring 0, 2, 6, 8, 10, 12 (the
// play-call slots 4 and 5 are never reached), and the close that applies
// the inbound plan and the substitutions. Calls into subsystems above the
// overlays, or not kept yet, go through OVERLAY_CLIPBOARD_SERVICES; an
// empty entry answers as the absent subsystem would (nothing refuses,
// nothing happens). Controllers outside 0..9, sides above 1 and slots above
// 13 are refused by every entry point. Main thread only; all state static.
#pragma once
#include <cstdint>

class CoachsClipboardPanel;
struct GAME_ACTOR;
struct GFX_SCENE_NODE;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;

constexpr int32_t CLIPBOARD_CONTROLLERS = 10;
constexpr int32_t CLIPBOARD_PANEL_SLOTS = 14;
constexpr int32_t CLIPBOARD_SIDE_NONE = 2;

enum CLIPBOARD_STATE : int32_t {
  CLIPBOARD_LIVE = 0,
  CLIPBOARD_CHOOSING = 1,
  CLIPBOARD_OPEN = 2,
  CLIPBOARD_OPENING = 3,
};
enum CLIPBOARD_TIMEOUT_CHOICE : int32_t {
  CLIPBOARD_TIMEOUT_SHORT = 0,
  CLIPBOARD_TIMEOUT_FULL = 1,
  CLIPBOARD_TIMEOUT_NONE = 2,
};

constexpr float CLIPBOARD_AUTO_CHOICE_SECONDS = 8.0f;
constexpr float CLIPBOARD_ASSIGN_SECONDS = 0.5f;
constexpr float CLIPBOARD_OPENING_SECONDS = 2.7f;
constexpr uint32_t CLIPBOARD_SCENE = 0x3ACF63A0u;
constexpr uint32_t CLIPBOARD_EVENT_SHOW = 0x923C763Fu;
constexpr uint32_t CLIPBOARD_EVENT_REFRESH = 0xAF3C9967u;
constexpr uint32_t CLIPBOARD_EVENT_HIDE = 0x04AB6415u;

struct OVERLAY_CLIPBOARD_SERVICES {
  // Users and input (the game mode's linked slots, the online input layer).
  int32_t (*GameMode_GetLinkedUserSlot)(int32_t user) = nullptr;  // -1 none
  uint32_t (*Online_GetInputPressed)(int32_t controller) = nullptr;
  uint32_t (*Online_GetInputReleased)(int32_t controller) = nullptr;
  int32_t (*Online_IsControllerSlotFree)(int32_t controller) = nullptr;
  int32_t (*Main_IsNoControllerActive)() = nullptr;
  int32_t (*GameMode_GetMenuHoldWord)() = nullptr;
  // The main process's frame time and one UI frame (the panels' wait).
  float (*Main_GetFrameTime)() = nullptr;
  void (*Main_RunUiFrame)(float dt) = nullptr;
  // A replay capture is being viewed: the clipboard does not start.
  int32_t (*Replay_IsCaptureViewed)() = nullptr;
  // The gate's outside tests.
  int32_t (*Arena_IsAttractDemoRunning)() = nullptr;
  int32_t (*GameType_GetKind)() = nullptr;  // the current game type's kind; -1 none
  int32_t (*Overlay_IsJoinPromptUp)(int32_t controller) = nullptr;
  int32_t (*CourtEval_IsDrillOptionOn)() = nullptr;
  int32_t (*Overlay_IsFlowStateActive)(int32_t state) = nullptr;  // empty: the flow tree's
  int32_t (*Rules_IsInboundPassFlagSet)() = nullptr;
  int32_t (*Anim_IsActorBusy)(const GAME_ACTOR* actor, int32_t flag) = nullptr;
  int32_t (*MultiAnim_IsInProgress)() = nullptr;
  int32_t (*Replay_IsReelPlaying)() = nullptr;
  int32_t (*Camera_IsDirectorActionRunning)() = nullptr;
  int32_t (*Overlay_IsSubstitutionPanelUp)() = nullptr;
  int32_t (*Overlay_IsSuperSimPromptShown)() = nullptr;
  int32_t (*Overlay_GetSuperSimRequest)() = nullptr;
  int32_t (*Overlay_IsPresentationBlocked)() = nullptr;
  // The rules' timeout (the clipboard charges the counters itself): its
  // start with the kind, the time it has left, and the clear of that time
  // with which the rules end it; the inbound plan and the play calls.
  void (*Rules_StartTimeout)(int32_t kind) = nullptr;
  float (*Rules_GetTimeoutTimeLeft)() = nullptr;
  void (*Rules_EndTimeout)() = nullptr;
  void (*Rules_SetInboundPlan)(int32_t receiver_slot, int32_t inbounder_slot, int32_t play_row) = nullptr;
  void (*Rules_CallPlay)(TEAM_GAME_RECORD* team, uint32_t play, int32_t slot) = nullptr;
  void (*Rules_CallDefensivePlay)(TEAM_GAME_RECORD* team, uint32_t play) = nullptr;
  void (*Rules_ResetCalledPlay)(TEAM_GAME_RECORD* team) = nullptr;
  // The match's per-player words (six) of roster index k of a side; null
  // none. The defensive instructions are their first five.
  int32_t* (*Main_GetGamePlayerExtra)(int32_t side, int32_t roster_index) = nullptr;
  // The rules' picture value 0..4 of a player (2 without data) and the
  // tint of a drawn element with the player-icon colour of an actor and
  // its controller, keeping the element's alpha.
  int32_t (*Rules_GetPlayerPictureIndex)(const PLAYERDATA* player) = nullptr;
  void (*Overlay_TintPlayerIcon)(GFX_SCENE_NODE* drawn, const GAME_ACTOR* actor) = nullptr;
  // The text hashes naming a play word (by its kind; 0 for none) and its
  // variant (kind 1 plays only, else 0).
  uint32_t (*GameType_GetPlayNameText)(uint32_t play) = nullptr;
  uint32_t (*GameType_GetPlayVariantText)(uint32_t play) = nullptr;
  // The score bug: its hold, shown, and the main game bug's timeout panel.
  int32_t (*Overlay_GetScorebugHold)() = nullptr;
  void (*Overlay_SetScorebugHold)(int32_t hold) = nullptr;
  void (*Overlay_UpdateScorebug)(float dt) = nullptr;
  void (*Overlay_ShowScorebug)() = nullptr;
  void (*Overlay_HideScorebugTimeoutPanel)() = nullptr;
  // The UI scene events (show, refresh, hide) sent to an element; empty:
  // the UI system's.
  void (*VelkoMenu_UpdateSceneElements)(uint32_t element, uint32_t event) = nullptr;
  // The camera: a gameplay code request, a stored code per controller,
  // whether the camera takes a code or preset, and the controller hint.
  void (*Camera_RequestGameplayCode)(int32_t controller, int32_t code) = nullptr;
  void (*Camera_SetControllerCode)(int32_t controller, int32_t code) = nullptr;
  int32_t (*Camera_GetControllerCode)(int32_t controller) = nullptr;
  int32_t (*Camera_IsCodeAccepted)(int32_t controller, int32_t code) = nullptr;
  int32_t (*Camera_MayCycleControllerPreset)(int32_t controller) = nullptr;
  int32_t (*Camera_GetPresetCode)(int32_t preset) = nullptr;
  void (*Overlay_StartControllerHint)(int32_t controller, float seconds) = nullptr;
  // The team's play book: play (side, mode, category, slot), and the plays
  // of one player.
  uint32_t (*PlayBook_GetPlay)(int32_t side, int32_t mode, int32_t category, int32_t slot) = nullptr;
  uint32_t (*PlayBook_GetPlayerPlay)(int32_t side, const PLAYERDATA* player, int32_t court_slot, int32_t i) = nullptr;
  int32_t (*PlayBook_CountPlayerPlays)(int32_t side, const PLAYERDATA* player, int32_t court_slot) = nullptr;
  // Behaviour table 34's value for an inbound-set id; 0 when it holds none.
  uint32_t (*Behavior_FindLauncher)(int32_t id) = nullptr;
  // The play-mode flag of gameplay in game state 8.
  int32_t (*Actor_GetPlayModeFlag)() = nullptr;
  // The game mode's career flag and living-season state.
  int32_t (*GameMode_IsCareerFlagSet)() = nullptr;
  int32_t (*GameMode_GetLivingSeasonState)() = nullptr;
  // The player choice: the rules' focus actor (null none), the
  // out-of-game mark, the secondary position (-1 none), the rating among
  // players on court, the rules' chosen player and a queued substitute.
  GAME_ACTOR* (*Rules_GetFocusActor)() = nullptr;
  int32_t (*Player_HasOutOfGameMark)(const PLAYERDATA* player) = nullptr;
  int32_t (*RosterRecord_GetSecondaryPosition)(const PLAYERDATA* player) = nullptr;
  int32_t (*RosterRecord_GetAdjustedRating)(const PLAYERDATA* player) = nullptr;
  void (*Rules_SetChosenPlayer)(GAME_ACTOR* actor) = nullptr;
};
OVERLAY_CLIPBOARD_SERVICES& Overlay_GetClipboardServices();

// ---- lifecycle
// Through Overlay_StartClipboardModule (skipped while a replay is viewed)
// and Overlay_StopClipboardModule.
void Overlay_StartCoachsClipboard();
void Overlay_StopCoachsClipboard();
void Overlay_StartClipboardModule();
void Overlay_StopClipboardModule();
// The four match-presentation words.
void Overlay_ResetCoachsClipboard();
void Overlay_EndCoachsClipboard();

// ---- opening and closing; once per frame
void Overlay_OpenClipboard(int32_t side, int32_t kind, int32_t defer, int32_t presentation);
void Overlay_CloseClipboard();
void Overlay_ChooseDefaultTimeout();
void Overlay_ToggleTimeoutChoice(int32_t controller);
void Overlay_ShowClipboardScene();
void Overlay_UpdateClipboard(float dt);
void Overlay_AssignClipboardPanels();
// Unless the league mode is 4, the scene element shown when missing.
void Overlay_EnsureClipboardElement();
// Outside career, the panels' updates run until every panel is ready.
void Overlay_WaitForClipboardPanels();
// Reads every controller's pressed and released words and runs the entry
// points in their fixed order, then Overlay_UpdateClipboard (dt).
void Overlay_ClipboardInputFrame(float dt);
void Overlay_PreviousClipboardPanel(int32_t slot, int32_t controller);
void Overlay_NextClipboardPanel(int32_t slot, int32_t controller);
int32_t Overlay_StepPanelRing(int32_t slot, int32_t n);
int32_t Overlay_PanelRingBack(int32_t slot, int32_t n);
int32_t Overlay_PanelRingForward(int32_t slot, int32_t n);
void Overlay_ClipboardBack(int32_t controller);

// ---- the input entry points, one per input bit
void Overlay_OnClipboardInput400(int32_t controller);
void Overlay_OnClipboardInput800(int32_t controller);
void Overlay_OnClipboardInput2000(int32_t controller);
void Overlay_OnClipboardInput1000(int32_t controller);
void Overlay_OnClipboardInput40000(int32_t controller);
void Overlay_OnClipboardInput80000(int32_t controller);
void Overlay_OnClipboardInput10000(int32_t controller);
void Overlay_OnClipboardInput20000(int32_t controller);
void Overlay_OnClipboardInput400000(int32_t controller);
void Overlay_OnClipboardInput800000(int32_t controller);
void Overlay_OnClipboardInput100000(int32_t controller);
void Overlay_OnClipboardInput200000(int32_t controller);
void Overlay_OnClipboardInput4(int32_t controller);
void Overlay_OnClipboardInput20(int32_t controller);
void Overlay_OnClipboardInput8(int32_t controller);
void Overlay_OnClipboardInput10(int32_t controller);
void Overlay_OnClipboardInput100(int32_t controller);
void Overlay_OnClipboardInput200(int32_t controller);
void Overlay_OnClipboardInput40(int32_t controller);
void Overlay_OnClipboardInput80(int32_t controller);
void Overlay_OnClipboardRelease2000(int32_t controller);
void Overlay_OnClipboardRelease1000(int32_t controller);
void Overlay_OnClipboardRelease10000(int32_t controller);
void Overlay_OnClipboardRelease20000(int32_t controller);

// ---- release operations
void Overlay_ReleaseClipboardControllers();
void Overlay_ReleaseClipboardSide(int32_t side);
// Presentation callers: every side's selections released.
void Overlay_ClearClipboardSelections();
void Overlay_ClearClipboardSideSelections(int32_t side);
// Gameplay's and the rules' refresh of the panels: the scene's refresh.
void Overlay_RefreshClipboardPanels();

// ---- queries (0 or 1 unless stated)
int32_t Overlay_CanUseClipboard(int32_t controller);
int32_t Overlay_IsClipboardReady();
int32_t Overlay_IsClipboardAllowedHere();
int32_t Overlay_IsChoosingTimeout();
int32_t Overlay_IsClipboardOpen();
int32_t Overlay_IsClipboardShown();
int32_t Overlay_HasClipboardSelection();
int32_t Overlay_GetClipboardState();
int32_t Overlay_GetTimeoutChoice();
TEAM_GAME_RECORD* Overlay_GetTimeoutTeam();
int32_t Overlay_IsClipboardBusy();
int32_t Overlay_IsSideEngaged(int32_t side);
int32_t Overlay_IsPanelSlotEngaged(int32_t slot);
int32_t Overlay_DoesControllerOwnPanel(int32_t side, int32_t controller);
int32_t Overlay_FindPanelOfController(int32_t* slot, int32_t controller);
int32_t Overlay_FindPanelOfSide(int32_t side, int32_t* slot);
int32_t Overlay_GetCurrentPanelSlot(int32_t* slot, int32_t side);
int32_t Overlay_GetClipboardUserSide();
int32_t Overlay_IsSingleSideClipboard();
CoachsClipboardPanel* Overlay_GetClipboardPanel(int32_t slot);  // null above 13
float Overlay_GetClipboardStateTime();
float Overlay_GetClipboardIdleTimer(int32_t controller);
// The coaching-restricted mode: presentation blocked and game-type rule
// word 6 bit 3.
int32_t Overlay_IsCoachingRestricted();
int32_t Overlay_HasGameTypeRule6Bit3();
// The idle timer of the controller back to 0, unless coaching is restricted.
void Overlay_ClearClipboardIdle(int32_t controller);
// Some controller in use has a user on the side (0 home, 1 away).
int32_t Overlay_HasUserOnSide(int32_t side);
// The team record of a side (0, 1); null for any other.
TEAM_GAME_RECORD* Overlay_GetSideTeam(int32_t side);
// The on-court actor (court slots 0..5) of the side driven by the controller.
GAME_ACTOR* Overlay_FindControllerActor(int32_t controller);

void Overlay_SendClipboardSceneEvent(uint32_t element, uint32_t event);
int32_t Overlay_IsClipboardFlowStateActive(int32_t state);

// Focused play call state, kept with the module.
int32_t Overlay_IsFocusedPlayOn();
PLAYERDATA* Overlay_GetFocusedPlayer();
void Overlay_SetFocusedPlay(int32_t on, PLAYERDATA* player);
