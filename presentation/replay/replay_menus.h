// The handlers of the small front-end screens that play highlight reels or
// sit beside them: the splash screen, the DVD menu's reel carousel (five
// reels on a rotating strip), the player-highlight picker, the narrated
// intro reel and the team options page. The reels, the splash sequence and
// the menus themselves are reached through REPLAY_MENU_SERVICES; an empty
// entry does nothing or answers 0. Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct TEAMDATA;
struct PLAYERDATA;

// User-interface sounds.
constexpr uint32_t REPLAY_MENU_SOUND_MOVE = 0xcb9f3ed4u;
constexpr uint32_t REPLAY_MENU_SOUND_SELECT = 0x6573d2d1u;
constexpr uint32_t REPLAY_MENU_SOUND_SWITCH = 0x140165d2u;
constexpr uint32_t REPLAY_MENU_SOUND_BACK = 0xedf6663fu;

constexpr int32_t REPLAY_CAROUSEL_REELS = 5;
constexpr float REPLAY_CAROUSEL_STRIP = 1.75f;
constexpr float REPLAY_CAROUSEL_SPEED = 1.25f;
extern const float REPLAY_CAROUSEL_POSITIONS[REPLAY_CAROUSEL_REELS];
// The reel elements' name hashes, two for each reel.
extern const uint32_t REPLAY_CAROUSEL_ELEMENTS[REPLAY_CAROUSEL_REELS][2];

struct REPLAY_MENU_SERVICES {
  void (*Ui_PlaySound)(uint32_t sound) = nullptr;
  // The presentation's reel guard, and the highlight moments' check of a
  // category (84 the DVD menu's reel).
  int32_t (*Presentation_IsReelGuardSet)() = nullptr;
  int32_t (*Replay_CanPlayReelCategory)(int32_t category) = nullptr;
  // Starts a reel of the category and lets it play: 1 when started.
  int32_t (*Replay_StartReel)(int32_t category) = nullptr;
  int32_t (*Replay_IsReelCurrent)() = nullptr;
  void (*Replay_AdvanceReel)(float dt) = nullptr;
  int32_t (*Replay_IsReelClosing)() = nullptr;
  int32_t (*Replay_GetReelState)() = nullptr;
  void (*Replay_StopReel)() = nullptr;
  void (*Audio_StartMenuStream)(uint32_t stream, float fade) = nullptr;
  void (*Audio_StopReelSound)() = nullptr;
  void (*Audio_PlaySound)(uint32_t sound) = nullptr;
  void (*Audio_SpeakLine)(uint32_t line) = nullptr;
  void (*Script_RaiseGameEvent)(int32_t event) = nullptr;
  void (*Overlay_HideAll)() = nullptr;
  int32_t (*Arena_GetSharedWord)() = nullptr;
  void (*Arena_SetSharedWord)(int32_t value) = nullptr;
  void (*Presentation_StartMenuScene)() = nullptr;
  void (*Presentation_RestoreScene)() = nullptr;
  void (*Music_SetContext)(int32_t context) = nullptr;
  // The menu framework: pops the screen's menu; the first press of a menu
  // button, back or button 0x20 on any of the ten controllers this frame.
  void (*Menu_Pop)(MENU_PROCESS* process) = nullptr;
  int32_t (*Input_AnyReelStopPress)() = nullptr;
  int32_t (*GameMode_GetLeagueMode)() = nullptr;
  // The splash sequence.
  void (*Controller_StartSplashSequence)() = nullptr;
  void (*Controller_StopSplashSequence)() = nullptr;
  int32_t (*Controller_UpdateSplashSequence)(float dt) = nullptr;  // 1 when complete
  void (*Controller_SetSplashSpeed)(float speed) = nullptr;
  int32_t (*Menu_IsTransitionPending)() = nullptr;
  void (*Menu_ReplaceWithNext)(MENU_PROCESS* process) = nullptr;
  // The picker: a team's 13 entries (players, null where empty) from the
  // front end, the two teams, the user's side, the package reel.
  void (*FrontEnd_FillHighlightEntries)(const TEAMDATA* team, const PLAYERDATA* entries[13]) = nullptr;
  const TEAMDATA* (*GameMode_GetHomeTeam)() = nullptr;
  const TEAMDATA* (*GameMode_GetAwayTeam)() = nullptr;
  int32_t (*FrontEnd_GetChosenSide)() = nullptr;
  int32_t (*Replay_HasHighlightPackage)(const PLAYERDATA* player) = nullptr;
  int32_t (*Replay_StartPackageReel)(const PLAYERDATA* player, uint32_t fade_colour, float fade, float view_weight) = nullptr;
  void (*Menu_PostEvent)(MENU_PROCESS* process) = nullptr;
  // The front end's reel list behind the carousel's five reels: whether
  // the reel of an index exists, and its start.
  int32_t (*FrontEndPage_HasReel)(int32_t index) = nullptr;
  void (*FrontEndPage_StartReel)(int32_t index) = nullptr;
};
void Replay_SetMenuServices(const REPLAY_MENU_SERVICES* services);
const REPLAY_MENU_SERVICES& Replay_GetMenuServices();

// Splash screen.
void Replay_EnterSplashScreen();
void Replay_UpdateSplashScreen(MENU_PROCESS* process, float dt);
void Replay_LeaveSplashScreen();
void Replay_SetSplashSpeed(int32_t fast);
void Replay_SetSplashDone();
int32_t Replay_IsSplashDone(int32_t second_word);

// Carousel.
struct REPLAY_CAROUSEL {
  int32_t selected;
  int32_t last_selected;
  int32_t lowest, highest;
  int32_t scroll_state;  // 0 toward lower positions, 1 resting, 2 toward higher
  float position;
  int32_t entered;
  int32_t stop_requested;
  int32_t shared_word;
  int32_t dvd_reel;
};
REPLAY_CAROUSEL& Replay_GetCarousel();
void Replay_EnterDvdMenu();
void Replay_LeaveDvdMenu();
int32_t Replay_IsDvdMenuActive();
int32_t Replay_CanPlayDvdReel();
void Replay_UpdateDvdMenu(MENU_PROCESS* process, float dt);
// The strip's element callback: the position after dt (its animation time).
float Replay_ScrollDvdMenu(float dt);
void Replay_MoveDvdMenuLower();
void Replay_MoveDvdMenuHigher();
void Replay_FocusDvdMenuElement(uint32_t element);
void Replay_ActivateDvdMenu();
void Replay_ExitDvdMenu();
// Confirm: the selected reel, when it exists, with the select sound.
void Replay_SelectDvdMenuReel();

// Player-highlight picker.
constexpr int32_t REPLAY_PICKER_ENTRIES = 13;
struct REPLAY_PICKER {
  const TEAMDATA* team;
  int32_t side;  // 0 home, 1 away
  int32_t selected;
  const PLAYERDATA* entries[2][REPLAY_PICKER_ENTRIES];
  int32_t playing;
};
REPLAY_PICKER& Replay_GetPicker();
void Replay_EnterHighlightPicker();
void Replay_SwitchPickerTeam();
void Replay_PickerPreviousEntry();
void Replay_PickerNextEntry();
// 1 when the package reel started.
int32_t Replay_SelectPickerEntry(MENU_PROCESS* process);
// The list element's scroll for the selected entry (-21 units an entry).
float Replay_GetPickerScroll();

// Narrated intro reel.
struct REPLAY_INTRO {
  MENU_PROCESS* caller;
  int32_t step;
  int32_t narration;
  float timer;
  int32_t timer_running;
  int32_t first_shown;
  int32_t exited;
};
REPLAY_INTRO& Replay_GetIntro();
void Replay_StartIntroReel(MENU_PROCESS* caller);
// Whether the reel may advance this frame (the step's wait is over).
int32_t Replay_UpdateIntroReel(float dt, int32_t reel_state);
void Replay_OnIntroClipChange(int32_t clip, int32_t error);
int32_t Replay_CanSkipIntro();
