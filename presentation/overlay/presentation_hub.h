// The per-match spine of the broadcast graphics: the overlay packages
// (acquired when the match content loads, released when it goes, the
// historic branch remembered between the two), the presentation
// components' start, frame and end in fixed orders, the flow tree's step
// alone, the overlay draw pass, the replay indicator, a few script
// operations and two gates. The orders are tables of named rows; a row
// whose component is not built yet calls its entry of OVERLAY_HUB_SERVICES,
// and an empty entry does nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/overlay_elements.h"

struct SHARED_RESOURCE_ENTRY;
struct OVERLAY_ELEMENT;

// Shared-cache keys of the overlay packages.
constexpr uint32_t OVERLAY_PACKAGE_OVERLAYS = "OVERLAYS"_kzhash;
constexpr uint32_t OVERLAY_PACKAGE_SCOREBUG = "SCOREBUG"_kzhash;
constexpr uint32_t OVERLAY_PACKAGE_SIGNATURES = "SIGNATURES"_kzhash;
constexpr uint32_t OVERLAY_PACKAGE_WIPES = "OVERLAY_WIPES"_kzhash;
constexpr uint32_t OVERLAY_PACKAGE_VELKO_STATIC = "OVERLAY_VELKO_STATIC"_kzhash;
constexpr uint32_t OVERLAY_PACKAGE_SMALL_LOGOS = "OVERLAY_SMALL_LOGOS"_kzhash;
constexpr uint32_t OVERLAY_PACKAGE_HISTORIC_VELKO = "OVERLAY_HISTORIC_VELKO"_kzhash;
constexpr uint32_t OVERLAY_PACKAGE_HISTORIC_STATIC = "OVERLAY_HISTORIC_STATIC"_kzhash;
constexpr uint32_t OVERLAY_PACKAGE_HISTORIC_LOADED = "OVERLAY_HISTORIC_LOADED"_kzhash;
// The overlay async package table's key of "portrait.iff".
constexpr uint32_t OVERLAY_PACKAGE_PORTRAIT = "OVERLAY_PORTRAIT"_kzhash;

// Replay indicator elements: the three variants, the generic indicator,
// the replay card, the two elements that block it and the replay menu.
constexpr uint32_t OVERLAY_REPLAY_VARIANT_A = "replay_indicator_a"_kzhash;
constexpr uint32_t OVERLAY_REPLAY_VARIANT_B = "replay_indicator_b"_kzhash;
constexpr uint32_t OVERLAY_REPLAY_VARIANT_C = "replay_indicator_c"_kzhash;
constexpr uint32_t OVERLAY_REPLAY_INDICATOR = 0xC9DA9D59u;
constexpr uint32_t OVERLAY_REPLAY_CARD = "replay_card"_kzhash;
constexpr uint32_t OVERLAY_REPLAY_BLOCKER_A = 0xBC84049Fu;
constexpr uint32_t OVERLAY_REPLAY_BLOCKER_B = 0xAD105ED2u;
constexpr uint32_t OVERLAY_REPLAY_MENU = "replay_menu"_kzhash;

constexpr float OVERLAY_DISPLAY_FOREVER = 3.4028235e38f;

// What the hub reaches outside its own folder, and the components later
// work builds. Package entries default to the match's shared cache; every
// other empty entry answers 0 or does nothing.
struct OVERLAY_HUB_SERVICES {
  // ---- packages (the match's shared resource cache)
  void (*GameMode_BeginSharedResourceBatch)() = nullptr;
  void (*GameMode_EndSharedResourceBatch)() = nullptr;
  // ui_parent: the UI context set is the parent. A read priority of 0
  // acquires at once, else asynchronously at that priority.
  int32_t (*GameMode_AcquireSharedResource)(uint32_t key, const char16_t* path, int32_t ui_parent,
                                            int32_t priority, void (*callback)(int32_t result,
                                                                               SHARED_RESOURCE_ENTRY* entry)) = nullptr;
  void (*GameMode_ReleaseSharedResource)(uint32_t key) = nullptr;
  void (*Gfx_StopScreenTransition)() = nullptr;
  void (*Gfx_SetTransitionAssetsReady)(int32_t ready) = nullptr;
  int32_t (*Replay_HasCaptureList)() = nullptr;
  int32_t (*GameMode_GetLeagueMode)() = nullptr;
  int32_t (*GameMode_GetPlayType)() = nullptr;
  int32_t (*CourtEval_IsDrillOptionOn)() = nullptr;
  void (*Overlay_LoadScorebugPackage)(uint32_t key) = nullptr;
  int32_t (*Overlay_LoadAsyncPackage)(uint32_t key, const char16_t* path, int32_t priority) = nullptr;
  void (*Overlay_UnloadAsyncPackage)(uint32_t key) = nullptr;
  void (*FrontEndPage_LoadLegendsPortraits)(int32_t priority) = nullptr;
  void (*FrontEndPage_UnloadLegendsPortraits)() = nullptr;
  // Unloads the front end's loading-thread context 9 (the scorebugs').
  void (*FrontEndPage_UnloadSharedContext)() = nullptr;
  int32_t (*KZFILE_Exists)(const char16_t* path) = nullptr;

  // ---- components built by later work
  void (*Overlay_StartVenueBroadcast)() = nullptr;
  void (*Overlay_UpdateVenueBroadcast)(float dt) = nullptr;
  void (*Overlay_StopVenueBroadcast)() = nullptr;
  void (*Career_StartGoalTrackers)() = nullptr;
  void (*Career_UpdateGoalTrackers)(float dt) = nullptr;
  void (*Career_StopGoalTrackers)() = nullptr;
  void (*Overlay_ResetElementSlots)() = nullptr;
  void (*Presentation_LinkReplayClips)(int32_t with_buffers) = nullptr;
  void (*Presentation_UnlinkReplayClips)(int32_t with_buffers) = nullptr;
  void (*Presentation_UpdateReplayHandOver)(float dt) = nullptr;
  void (*Overlay_StartCoachsClipboard)() = nullptr;
  void (*Overlay_StopCoachsClipboard)() = nullptr;
  void (*Overlay_FillOutcomeIndications)() = nullptr;
  void (*Overlay_ClearOutcomeIndications)() = nullptr;
  void (*Presentation_InitHudComponents)() = nullptr;
  void (*Presentation_DestroyHudComponents)() = nullptr;
  void (*Presentation_UpdateHudLayer)(float dt) = nullptr;
  void (*Overlay_StartSchedulePanel)() = nullptr;
  void (*Overlay_UpdatePromoCrawl)(float dt) = nullptr;
  void (*Overlay_UpdateDynamicGoalElements)(float dt) = nullptr;
  void (*CourtEval_StartDrillsChallenge)() = nullptr;
  void (*CourtEval_UpdateDrillsChallenge)(float dt) = nullptr;
  void (*CourtEval_ReleaseDrillsChallenge)() = nullptr;
  void (*CourtEval_UpdateDrillStates)(float dt) = nullptr;
  void (*Overlay_StartScoreStrip)() = nullptr;
  void (*Overlay_UpdateScoreStrip)(float dt) = nullptr;
  void (*Overlay_StopScoreStrip)() = nullptr;
  void (*Overlay_UpdateScorebugSlots)(float dt) = nullptr;
  int32_t (*Overlay_UpdateActiveScorebug)(float dt) = nullptr;
  void (*Overlay_ReleaseActiveScorebug)() = nullptr;
  void (*Overlay_AttachUiHandler)() = nullptr;
  void (*Overlay_ReleaseHistoricPackages)() = nullptr;

  // ---- frame, draw and indicator inputs
  int32_t (*Overlay_IsPresentationSequenceActive)() = nullptr;
  int32_t (*Main_IsScreenFadeRunning)() = nullptr;
  void (*Overlay_DrawScoreSlot)() = nullptr;
  void (*Overlay_PlaceTrackedElement)() = nullptr;
  void (*Overlay_Draw3dScene)() = nullptr;
  int32_t (*Replay_IsReelPlaying)() = nullptr;      // the reel in its playback phase, not finishing
  int32_t (*Replay_IsReelFinishing)() = nullptr;
  int32_t (*Replay_IsReelActive)() = nullptr;
  int32_t (*Replay_IsInstantReplayOn)() = nullptr;
  int32_t (*Gfx_IsOverlaySuppressed)() = nullptr;
  int32_t (*Gfx_GetSafeFrame)() = nullptr;
  int32_t (*GameType_GetReplayAnchorPreset)() = nullptr;  // -1: none
  int32_t (*Camera_GetReplayType)() = nullptr;
  int32_t (*Camera_GetReplayAction)() = nullptr;
  int32_t (*Overlay_TestPresentationCondition)(int32_t condition) = nullptr;
  int32_t (*Overlay_IsReplayCardPermitted)() = nullptr;
  int32_t (*GameMode_IsLivingSeasonGame)() = nullptr;
  // The element's anchor preset 1..9 and its set mark.
  void (*Overlay_SetElementAnchor)(OVERLAY_ELEMENT* element, int32_t preset) = nullptr;

  // Told of every row the start, frame and end run, by name.
  void (*trace)(const char* row) = nullptr;
};
OVERLAY_HUB_SERVICES& Overlay_GetHubServices();
// The shared cache's package entries; the rest empty.
OVERLAY_HUB_SERVICES Overlay_DefaultHubServices();

struct OVERLAY_HUB_STATE {
  int32_t packages_loaded;
  int32_t historic;        // league mode 4 when the packages were loaded
  int32_t replay_load;     // a replay was being viewed when they were loaded
  int32_t indicator_shown;
  int32_t words[8];        // the presentation, sequence and scorebug slot words
};
const OVERLAY_HUB_STATE& Overlay_GetHubState();

// The match's overlay packages; loading while loaded and releasing while
// not loaded do nothing.
void Overlay_LoadMatchPackages();
void Overlay_ReleaseMatchPackages();
void Overlay_LoadHistoricPackages();
void Overlay_LoadPortraitAndWipes();
void Overlay_ReleasePortraitAndWipes();
void Overlay_OnWipesLoaded(int32_t result, SHARED_RESOURCE_ENTRY* entry);
// The static overlay package: the street one when the play type is 4, 5
// or 6, the drill option is off and the league mode is neither 1 nor 3.
int32_t Main_IsStreetPresentation();
const char16_t* Main_GetStaticOverlayPath(int32_t street);

void Overlay_ResetPresentationComponents();
// The active scorebug's update result (0 without one).
int32_t Overlay_UpdatePresentationComponents(float dt);
// The flow tree's step alone, while the components must stand still.
void Overlay_UpdatePresentationFlow(float dt);
void Overlay_ShutdownPresentationComponents();

// The overlay draw pass: only while the match presentation has begun, the
// score slot, the flow tree (each active state's child first), the
// tracked element and 3-D scene, then the beat flash.
void Overlay_DrawPresentation();

// Shows the replay indicator once per replay and hides it once after.
void Overlay_UpdateReplayIndicator(float dt);
int32_t Overlay_CanShowReplayIndicator();
int32_t Overlay_ShowReplayIndicatorVariant();
int32_t Overlay_HideReplayIndicatorVariant();
void Overlay_ClearReplayLogoFlag();

// Script operations.
void Overlay_ScriptSetupSlabOverlay(int32_t conference);
void Overlay_ScriptShowTombstone();
void Overlay_ScriptCountTelemetryEvent();
// Queues a scene event on the element of that name; nothing when it is not up.
void Overlay_SendSceneEvent(const char* event, const char* element);

// Gates.
int32_t Overlay_IsMatchUpdateAllowed();
int32_t Overlay_TestHomeTeamKind();
