// The match's scorebug: at most one broadcast bar on screen during play.
// Every kind derives from SCOREBUG_BASE and is one static object; the
// manager picks the kind the current game type's rules name (rule word 5)
// at the match start, forwards the frame's update to it and offers show,
// hide, hold and query operations. Every forwarder does nothing, or
// answers 0, while no scorebug is active. Main thread only.
#pragma once
#include <cstdint>

struct OVERLAY_ELEMENT;
struct SCRIPT_VALUE;

constexpr int32_t SCOREBUG_KINDS = 13;  // rule word 5 values 0..12
constexpr int32_t SCOREBUG_KIND_MAIN_GAME = 1;
constexpr int32_t SCOREBUG_RULE_WORD = 5;
constexpr uint32_t SCOREBUG_EVENT_IN = 0x923c763fu;
constexpr uint32_t SCOREBUG_EVENT_OUT = 0x04ab6415u;
constexpr uint32_t SCOREBUG_EVENT_BANNER_SHOW = 0xc191293bu;
constexpr uint32_t SCOREBUG_EVENT_BANNER_HIDE = 0x0980aabcu;
constexpr uint32_t SCOREBUG_LAYOUT_VALUE = 0xb50dd1c5u;
constexpr float SCOREBUG_FOREVER = 3.4028235e38f;

class SCOREBUG_BASE {
 public:
  virtual ~SCOREBUG_BASE() = default;
  // Hide count 1, hold 0.
  virtual void Reset();
  virtual void Stop() {}
  virtual void Update(float dt) = 0;
  virtual void LateUpdate() {}
  // 1 while the hide count is 0 or less and no hold is set.
  virtual int32_t IsVisible();
  // Show and Hide nest: n Hides need n Shows.
  virtual void Show() { --hide_count; }
  virtual void Hide() { ++hide_count; }
  virtual void SetHold(uint32_t value) { hold = value; }
  virtual uint32_t GetHold() { return hold; }
  virtual void SetLayoutValue(int32_t value) = 0;
  virtual void SetPriority(int32_t priority) = 0;

  int32_t hide_count = 1;
  uint32_t hold = 0;
};

// The common element conventions of every kind: the element of the scene
// name on layer 1, created when missing with the flag bits cleared, the
// lifetime (0: the registry's default) and the priority set. Null when
// the registry has no free record.
OVERLAY_ELEMENT* Scorebug_FindOrShowElement(uint32_t name_hash, uint32_t clear_flags, float lifetime,
                                            int32_t priority);
// Ready (state 4) with a scene instance, or given up (flag bit 3).
int32_t Scorebug_IsElementLive(const OVERLAY_ELEMENT* element);
// The in event once the scorebug is wanted, the out event once it is not;
// *shown remembers which was sent last.
void Scorebug_ShowOrHide(SCOREBUG_BASE* scorebug, OVERLAY_ELEMENT* element, int32_t* shown);

// One frame of a two-stage banner: the first stage runs down, then the
// second; the event to send when a stage ends (the banner show again when
// a second stage follows, else its hide), 0 for none.
uint32_t Scorebug_StepBanner(float* first, float* second, float dt);
// A running banner taken away at once: both stages 0 and the hide to send,
// 0 when none ran.
uint32_t Scorebug_EndBanner(float* first, float* second);

// What the scorebugs ask of the game mode, the court evaluation, the
// camera, the audio and the coach's clipboard. An empty entry answers 0 or
// does nothing; the game mode's, court evaluation's, gate's and rules'
// entries and the events (to the registry's element) have defaults.
struct SCOREBUG_SERVICES {
  int32_t (*GameMode_GetLocalOptionB)() = nullptr;  // 0 in a network game
  int32_t (*GameMode_IsOverrideEnabled)() = nullptr;
  int32_t (*CourtEval_IsDrillFlag2Set)(uint32_t mask) = nullptr;
  int32_t (*GameMode_GetPlayType)() = nullptr;
  int32_t (*GameMode_GetPlayTypeOption)() = nullptr;
  int32_t (*GameMode_GetLeagueMode)() = nullptr;
  int32_t (*Overlay_IsPresentationBlocked)() = nullptr;
  int32_t (*Overlay_IsClipboardOpen)() = nullptr;
  int32_t (*Overlay_IsChoosingTimeout)() = nullptr;
  int32_t (*Overlay_GetTimeoutChoice)() = nullptr;  // 1 full, 0 short
  // 1 when the rules' last timeout-calling team exists and the first flag
  // bit of its side record is set.
  int32_t (*Rules_IsTimeoutTeamMarked)() = nullptr;
  // Plays the sound whose name hashes (upper-case, wide) to the value, with
  // no position.
  void (*Audio_PlayNamedSound)(uint32_t name_hash) = nullptr;
  int32_t (*Camera_IsGameplayCameraActive)() = nullptr;
  // The ball holder's point at ground level projected into the view, in
  // screen pixels; 0 when it cannot be taken.
  int32_t (*Overlay_GetHolderScreenPoint)(float* x, float* y) = nullptr;
  void (*Gfx_GetScreenSize)(float* width, float* height) = nullptr;
  // The layout width and height of a node of a scene model; 0 without one.
  int32_t (*Overlay_GetSceneNodeSize)(void* model, uint32_t node_hash, float* width, float* height) = nullptr;
  // Sets the colour parameter of every mesh entry's material of the model.
  void (*Gfx_SetModelMaterialColour)(void* model, uint32_t parameter_hash, uint32_t colour) = nullptr;
  // Writes an "INT" value of the scene instance's value database.
  void (*Overlay_SetSceneIntValue)(OVERLAY_ELEMENT* element, uint32_t name_hash, int32_t value) = nullptr;
  void (*Overlay_SendElementEvent)(OVERLAY_ELEMENT* element, uint32_t event_hash) = nullptr;
  // A UI resource of the root UI context (scene or model type), or null.
  void* (*VelkoMenu_FindUiResource)(uint32_t data_kind, uint32_t name_hash, uint32_t type_hash) = nullptr;
  // The rules' clocks and ball holder (the game clock held by itself or an
  // ancestor).
  float (*Rules_GetShotClock)() = nullptr;
  float (*Rules_GetGameClock)() = nullptr;
  int32_t (*Rules_IsGameClockHeld)() = nullptr;
  const void* (*Rules_GetBallHolder)() = nullptr;
  // 1 once the match's shared cache holds the "SCOREBUG" package.
  int32_t (*Overlay_IsScorebugPackageLoaded)() = nullptr;
};
// Copied; null restores the defaults (events, resources, clocks, holder and
// the package test through the registry, the UI context, the rules and the
// shared cache).
void Overlay_SetScorebugServices(const SCOREBUG_SERVICES* services);
const SCOREBUG_SERVICES& Overlay_GetScorebugServices();

// The manager.
void Overlay_StartScorebug();
void Overlay_EnsureScorebugStarted();
void Overlay_StopScorebug();
void Overlay_UpdateScorebug(float dt);
void Overlay_LateUpdateScorebug();
int32_t Overlay_IsScorebugVisible();
void Overlay_ShowScorebug();
void Overlay_HideScorebug();
void Overlay_SetScorebugHold(uint32_t value);
uint32_t Overlay_GetScorebugHold();
void Overlay_SetScorebugLayoutValue(int32_t value);
// Only 0..9 (the value taken as a signed byte).
void Overlay_SetScorebugPriority(int32_t priority);
SCOREBUG_BASE* Overlay_GetScorebug();
SCOREBUG_BASE* Overlay_GetScorebugOfKind(int32_t kind);
int32_t Overlay_GetScorebugKind();
int32_t Overlay_IsScorebugActive();
// The rules' operation: the kind as a number; answers 1.
int32_t Overlay_ScriptGetScorebugKind(SCRIPT_VALUE* slot);
// A "SCOREBUG"-family UI event the overlay's router hands to the scorebug
// of a kind (with the selection its row computed): the main game's
// panels-finished and reshow, the eighties' panels-finished, the drills'
// and training camp's first line taken away, 21's player refresh (the
// selection its player, 1..4, else 0). Nothing while that kind is
// not the current one, or for an event the kind does not take.
void Overlay_PassScorebugUiEvent(int32_t kind, uint32_t event, uint32_t value, int32_t selection);
// Run at the end of the registry's start and first in its shutdown: the
// element records are new or going, so the current kind lets go of the
// element state it keeps (its Stop); at the start it is then reset again,
// with its hide count and hold as they were.
void Overlay_InitScorebugs();
void Overlay_ShutdownScorebugs();
