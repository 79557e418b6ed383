// The pregame teaser: a full-screen sequence of short moments played before
// the tip of a league game, chosen for the match (a weighted script of the
// teaser package filled slot by slot, one moment drawn by key, the ring
// ceremony or none), played by the teaser screen with its cuts and layouts
// and handed over to the presentation flow. Every moment is a static object
// in one list (construction order); the teaser state is one static record
// cleared before every match. The screen's frame time is the engine's frame
// timer difference, so a seeded run plays the same teaser. Every random
// choice draws the engine's generator, never the game's.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/director_event_ids.h"
#include "presentation/teaser/teaser_script.h"

struct GAME_ACTOR;
struct MENU_DEFINITION;
struct MENU_PROCESS;
struct PLAYERDATA;
struct TEAMDATA;
class KZRESOURCECONTEXT;
class TEASER_TRANSITION;
class TEASER_EFFECT;

enum TEASER_MOMENT_KIND : int32_t {
  TEASER_KIND_CAMERA_SCENE = 0,
  TEASER_KIND_EXTERIOR_IMAGE = 1,
  TEASER_KIND_HYPE_ANIMATION = 2,
  TEASER_KIND_MOVIE_CLIP = 3,
  TEASER_KIND_INTRO_CHEERS = 4,
  TEASER_KIND_RING_CEREMONY = 5,
  TEASER_KIND_ANTHEMS = 6,
  TEASER_KIND_JUMPER_ANIMATION = 7,
  TEASER_KIND_DUNK_ANIMATION = 8,
};

class TEASER_MOMENT {
 public:
  TEASER_MOMENT(uint32_t name_hash, int32_t kind, int32_t category, int32_t draw_key);
  virtual ~TEASER_MOMENT();
  virtual float GetMinDuration() = 0;
  virtual float GetMaxDuration() = 0;
  virtual void Prepare() {}
  virtual void Release() {}
  virtual void Clear() {}
  virtual int32_t IsAvailable() = 0;
  // 0 unusable for the slot, else 1 best, 2, 3 worse.
  virtual int32_t GetFitness(const TEASER_SCRIPT_SLOT* slot) = 0;
  virtual int32_t CanRepeat() { return 0; }
  virtual void RequestPackages() {}
  virtual void ReleasePackages() {}
  // 0 still loading, 1 ready, any other value failed.
  virtual int32_t GetLoadState() { return 1; }
  virtual void OnBegin() {}
  virtual void OnEnd() {}
  virtual void Start(float duration) = 0;
  virtual void Stop() = 0;
  // dt is already scaled by the moment's time scale.
  virtual void Update(MENU_PROCESS* screen, float dt) = 0;
  virtual void Draw(MENU_PROCESS* screen) = 0;
  virtual PLAYERDATA* GetSubject() { return nullptr; }
  virtual int32_t AcceptsSubject(PLAYERDATA*) { return 1; }

  uint32_t name_hash;
  int32_t kind;
  int32_t category;
  int32_t draw_key;  // 0..7
  TEASER_MOMENT* previous;
  TEASER_MOMENT* next;
};

TEASER_MOMENT* Presentation_GetFirstTeaserMoment();
// Null after the last (and for null).
TEASER_MOMENT* Presentation_GetNextTeaserMoment(const TEASER_MOMENT* moment);

enum TEASER_MODE : int32_t {
  TEASER_MODE_NONE = 0,
  TEASER_MODE_SCRIPTED = 1,
  TEASER_MODE_SINGLE = 2,
  TEASER_MODE_RING_CEREMONY = 3,
};

constexpr uint32_t TEASER_MUSIC_CONTEXT = 0x0DDB9A4Eu;
constexpr uint32_t TEASER_SCENE_CONTEXT = 0x44586F61u;
constexpr uint32_t TEASER_LAYOUT_NAME = 0x9F45D668u;
constexpr uint32_t TEASER_SCREEN_NAME = 0xACE12515u;
constexpr int32_t TEASER_MAX_SEQUENCE = 64;
constexpr int32_t TEASER_MAX_SCRIPTS = 32;

struct TEASER_STATE {
  int32_t mode;
  const TEASER_SCRIPT* script;
  int32_t package_handle;
  int32_t music_package_handle;
  int32_t screen_active;
  int32_t packages_requested;
  int32_t running;
  int32_t screen_pushed;
  int32_t failed;
  int32_t finished;
  TEASER_MOMENT* sequence[TEASER_MAX_SEQUENCE];
  PLAYERDATA* subjects[TEASER_MAX_SEQUENCE];
  int32_t index;
  int32_t count;
  TEASER_TRANSITION* transition;
  TEASER_EFFECT* effect;
  float total_elapsed;
  float moment_elapsed;
  float time_scale;
  // Kept beside the time scale for a preview of a single moment, which
  // nothing starts: both stay 0.
  float preview_a;
  float preview_b;
  float duration;
  int32_t music_resource;
  int32_t music_voice;
  char16_t music_name[TEASER_MUSIC_NAME_UNITS];
  void* layout;
  int32_t layout_found;
  PLAYERDATA* stars[2][3];  // home 1..3, away 1..3
};
const TEASER_STATE& Presentation_GetTeaserState();

// What the teaser reaches outside the presentation. A null entry answers
// as a world without it: no schedule, no online game, no rank, no holiday,
// no in-match players, nothing pushed. The packages go through the match's
// shared resource cache.
struct TEASER_SERVICES {
  // The in-match players: index 0.. (home slots, then away), null past the
  // last; their slot in their side. The in-match team copies' players 0..4.
  PLAYERDATA* (*Main_GetGamePlayer)(int32_t index) = nullptr;
  int32_t (*Main_GetGamePlayerSlot)(int32_t index) = nullptr;
  PLAYERDATA* (*Main_GetTeamPlayer)(int32_t side, int32_t index) = nullptr;
  // The in-match team copy of a side (its best-rated starter is the
  // fallback subject).
  TEAMDATA* (*Main_GetTeamCopy)(int32_t side) = nullptr;
  // The mode's inputs: the current scheduled game's kind (-1 without a
  // schedule), the home team's stat 28 in its scope, the ranks (the table
  // finished first; 0 when none), the league date is a holiday.
  int32_t (*Schedule_GetCurrentGameKind)() = nullptr;
  int32_t (*Stats_GetRingStat)(const TEAMDATA* home) = nullptr;
  int32_t (*Stats_GetTeamRank)(const TEAMDATA* team) = nullptr;
  int32_t (*Overlay_IsHolidayDate)() = nullptr;
  int32_t (*Online_IsGameInProgress)() = nullptr;
  // Allowed's inputs.
  int32_t (*Replay_HasCaptureList)() = nullptr;
  int32_t (*Overlay_GetPresentationSkipWord)() = nullptr;
  int32_t (*Overlay_IsPresentationBlocked)() = nullptr;
  int32_t (*GameMode_GetLocalOptionB)() = nullptr;
  int32_t (*ScriptBind_IsOpeningWithoutPresentation)() = nullptr;
  int32_t (*GameMode_IsCareerStageOne)() = nullptr;
  int32_t (*GameMode_IsHomeArenaTheVenue)() = nullptr;
  int32_t (*GameMode_GetPlayType)() = nullptr;
  // Hand-over.
  void (*Ball_PrepareOpeningWithoutTeaser)() = nullptr;
  void (*Ball_ReleaseHeldBalls)() = nullptr;
  void (*Player_ClearTeaserMarks)() = nullptr;
  void (*Presentation_ResetTeaserActors)() = nullptr;
  void (*Player_ClearCastFloats)() = nullptr;
  void (*Ball_RunOpening)() = nullptr;
  void (*GameType_SetState)(int32_t state) = nullptr;
  void (*ScriptBind_RaiseGameEvent)(int32_t event) = nullptr;
  void (*Overlay_LoadPresentationPackages)() = nullptr;
  void (*Overlay_Update)(float dt) = nullptr;
  void (*Overlay_Draw)(MENU_PROCESS* screen) = nullptr;
  void (*Arena_UpdatePASpeechLookup)(float dt) = nullptr;
  void (*Main_StartScreenFade)(uint32_t layer, int32_t mode, uint32_t colour, float seconds) = nullptr;
  void (*Gfx_StartScreenTransition)(float seconds) = nullptr;
  int32_t (*Gfx_IsScreenTransitionRunning)() = nullptr;
  void (*Gfx_SetPresentationSwitch)(int32_t on) = nullptr;
  void (*Gfx_EnableScreenTransitions)(int32_t on) = nullptr;
  // Music: start the voice on the music package's stream (1 when it
  // plays), stop it, and whether it still plays.
  int32_t (*Audio_StartTeaserMusic)() = nullptr;
  void (*Audio_StopTeaserMusic)() = nullptr;
  int32_t (*Audio_IsTeaserMusicPlaying)() = nullptr;
  // The screen's clock in seconds (null: the menu process's frame times
  // summed, the engine's frame timer).
  double (*Util_ReadTimerSeconds)() = nullptr;
  // The main menu process the screen is pushed on.
  MENU_PROCESS* (*VelkoMenu_GetMainProcess)() = nullptr;
  // Told of every begin (1), end (0) of a moment and the hand-over (2).
  void (*trace)(int32_t what, int32_t index, const TEASER_MOMENT* moment) = nullptr;
};
void Presentation_SetTeaserServices(const TEASER_SERVICES* services);  // null: none
const TEASER_SERVICES& Presentation_GetTeaserServices();

extern const MENU_DEFINITION TEASER_SCREEN;

// The match and the game loader.
void Presentation_PrepareTeaser();
int32_t Presentation_LoadTeaserPackage();
int32_t Presentation_IsTeaserAllowed();
int32_t Presentation_RequestTeaserPackages();
int32_t Presentation_AreTeaserPackagesReady();
void Presentation_StartTeaser();
// The game type's pregame step, each frame until it has started the
// teaser (once per match): it waits while the teaser package is still
// loading, requests the moments' packages when the loader has not (the
// loader runs before the match starts), waits for them, then starts.
// 1 once started.
int32_t Presentation_StepPregameTeaser();
// 1 while the start of play must wait for the teaser: its package or its
// moments' packages are loading, or its screen has not handed over yet.
int32_t Presentation_IsTeaserHoldingStart();
void Presentation_StartTeaserMusic();
// The music voice's completion: both set stop the voice and clear the
// music handles.
void Presentation_OnTeaserMusicDone(int32_t done, int32_t voice);
// Every held ball released (state 7) and the ball situation reset; every
// on-court player's teaser mark cleared (through the services).
void Presentation_ReleaseHeldBalls();
void Presentation_ClearTeaserMarks();
void Presentation_UpdateTeaser(float dt);
void Presentation_ReleaseTeaserPackages();

// The screen.
void Presentation_ActivateTeaserScreen(MENU_PROCESS* screen);
void Presentation_DeactivateTeaserScreen(MENU_PROCESS* screen);
void Presentation_UpdateTeaserScreen(MENU_PROCESS* screen);
void Presentation_DrawTeaserScreen(MENU_PROCESS* screen);
void Presentation_SkipTeaserAndConsume(MENU_PROCESS* screen);
void Presentation_SkipTeaser(MENU_PROCESS* screen);
void Presentation_BeginTeaserMoment(int32_t index);
void Presentation_EndTeaserMoment(int32_t index);
void Presentation_StopTeaser();
void Presentation_PrepareTeaserMoments();
void Presentation_ReleaseTeaserMoments();

// Queries (neutral while not running).
int32_t Presentation_IsTeaserActive();
int32_t Presentation_IsTeaserScripted();
int32_t Presentation_IsTeaserDone();
TEASER_MOMENT* Presentation_GetCurrentTeaserMoment();
int32_t Presentation_GetTeaserMomentIndex();
int32_t Presentation_IsLastTeaserMoment();
const TEASER_SCRIPT_SLOT* Presentation_GetCurrentTeaserSlot();
float Presentation_GetTeaserTimeScale();
PLAYERDATA* Presentation_GetTeaserSubject();
// The teaser subject's actor in the match (none when he has none).
GAME_ACTOR* Presentation_GetTeaserActor();
const char16_t* Presentation_GetTeaserScriptName();
int32_t Presentation_GetTeaserScriptValue(int32_t i);
float Presentation_GetTeaserValueA();
float Presentation_GetTeaserValueB();
int32_t Presentation_GetPushedTeaserCount();

// The choice.
int32_t Presentation_ChooseTeaserMode(const TEAMDATA* home, const TEAMDATA* away);
void Presentation_OnTeaserPackageLoaded(KZRESOURCECONTEXT* context);
// The choice from a list of scripts (the package's, in package order).
void Presentation_ChooseTeaserSequence(const TEASER_SCRIPT* const* scripts, int32_t count);
void Presentation_ChooseTeaserScript(const TEASER_SCRIPT* const* scripts, int32_t count);
int32_t Presentation_FillTeaserFromScript(const TEASER_SCRIPT* script);
PLAYERDATA* Presentation_ResolveSlotSubject(const TEASER_SCRIPT_SLOT* slot);
TEASER_MOMENT* Presentation_PickMomentByKey(int32_t key);
void Presentation_ChooseFeaturedStars();
// For a test's teaser: the mode, as the preparation sets it.
void Presentation_SetTeaserMode(int32_t mode);
