/*
 * Drives the match presentation through its whole life: it loads the overlay packages, resets the
 * components, updates and draws them each frame, and shuts them down and releases the packages at
 * the end. Start, update and end walk fixed tables of rows, so the order of the rows is the order
 * of the work. Calls to other systems mostly go through a replaceable service table in which a
 * null entry does nothing or answers 0. A shared state record keeps which packages were loaded and
 * whether the replay indicator is up, so that the release and the hide match what was done before.
 * Scene events and a few script hooks close the set.
 */
#include "presentation/overlay/presentation_hub.h"

#include <cstring>

#include "engine/file/file_system.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/records/teams/team_data.h"
#include "presentation/events/face_players.h"
#include "presentation/events/facial_controller.h"
#include "presentation/flow/flow_state.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/flow/retease.h"
#include "presentation/hud/league_data.h"
#include "presentation/hud/scoring_runs.h"
#include "presentation/hud/signature_slots.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/presentation_sequences.h"
#include "presentation/overlay/ranking_rows.h"
#include "presentation/overlay/telemetry.h"
#include "presentation/overlay/scorebug/scorebug_packages.h"
#include "presentation/teaser/beat_tracker.h"
#include "script/bind/presentation_variables.h"
#include "script/bind/script_globals.h"
#include "stats/ranking/leader_tables.h"

namespace presentation_hub_local {
constexpr int32_t kLivePlayState = 10;
constexpr int32_t kHistoricLeague = 4;
constexpr int32_t kLegendsPlayType = 6;
constexpr int32_t kLeadersTombstone = 1;
constexpr int32_t kReplayLayer = 1;
// Handed with the line number to the shared cache on each acquire, to tell where the request came
// from.
constexpr uint32_t kFileHash = "presentation_hub.cpp"_kzhash;
// Indices into state.words. The two presentation words and the two drill words must stay
// neighbours, because each pair is cleared as a run of two from its first index.
constexpr int32_t kPresentationWord0 = 0, kPresentationWord1 = 1, kSequenceWord = 2, kScoreWord = 3,
                  kScorebugWord = 4, kDrillWord0 = 5, kDrillWord1 = 6, kSpareWord = 7;

// Starts with the default table; Overlay_GetHubServices hands out a writable reference, so entries
// can be replaced at run time and the next call uses the new one.
OVERLAY_HUB_SERVICES services = Overlay_DefaultHubServices();
OVERLAY_HUB_STATE state{};
// The game state seen by the previous flow update. Comparing it with the current one finds the
// single frame in which live play begins.
int32_t last_game_state = -1;

const OVERLAY_HUB_SERVICES& S() { return services; }
// Calls an optional service with its arguments and skips a null one, so a row needs no test of its
// own.
template <typename F, typename... A>
void Run(F f, A... a) {
  if (f) f(a...);
}
// A missing service answers 0, which callers must be able to read as "no" or "off".
template <typename F>
int32_t Ask(F f) {
  return f ? f() : 0;
}
void Trace(const char* row) { Run(services.trace, row); }

// A row of one of the hub's fixed orders: its name and what it runs.
struct ROW {
  // The name goes to the trace service before the row runs, so the last name traced is the row
  // that was entered, even if it does not return.
  const char* name;
  void (*run)();
};
struct TIMED_ROW {
  const char* name;
  void (*run)(float dt);
};
// Taking the array by reference lets the compiler supply its length, so a row can be added to a
// table without a count to keep in step.
template <size_t N>
void RunRows(const ROW (&rows)[N]) {
  for (const ROW& r : rows) {
    Trace(r.name);
    r.run();
  }
}

int32_t ReplayViewed() { return Ask(S().Replay_HasCaptureList); }

// Answers 0 when there is no acquire service. Each key acquired here needs a matching Release with
// the same key later.
int32_t Acquire(uint32_t key, const char16_t* path, int32_t ui_parent, int32_t priority,
                void (*callback)(int32_t, SHARED_RESOURCE_ENTRY*) = nullptr) {
  return S().GameMode_AcquireSharedResource ? S().GameMode_AcquireSharedResource(key, path, ui_parent, priority,
                                                                                  callback)
                                            : 0;
}
void Release(uint32_t key) { Run(S().GameMode_ReleaseSharedResource, key); }

// A root finished before it is reset, so the Exit of every active state
// runs (holds, packages and overlays it took are given back).
void FinishAndResetRoot() {
  DEFAULT_FLOW_STATE* root = Presentation_GetFlowRoot();
  // A root with only an effect running still has something to finish, so either one is enough. The
  // reset follows in every case, also for an idle root.
  if (root->active || root->effect) FLOW_STATE::Finish(root, FLOW_EXIT_DECIDED);
  FLOW_STATE::Reset(root);
}

void ClearWords(int32_t first, int32_t count) {
  for (int32_t i = first; i < first + count; ++i) state.words[i] = 0;
}

// ---- the start, in its fixed order
constexpr ROW RESET_ROWS[] = {
    {"replay indicator", [] { state.indicator_shown = 0; }},
    {"venue broadcast", [] { Run(S().Overlay_StartVenueBroadcast); }},
    {"career goal trackers", [] { Run(S().Career_StartGoalTrackers); }},
    {"overlay element slots", [] { Run(S().Overlay_ResetElementSlots); }},
    {"replay clip link", [] { Run(S().Presentation_LinkReplayClips, ReplayViewed() ? 0 : 1); }},
    {"coach's clipboard", [] { Run(S().Overlay_StartCoachsClipboard); }},
    {"outcome table", [] { Run(S().Overlay_FillOutcomeIndications); }},
    {"hud component list", [] {}},
    {"sequence words",
     [] {
       // The hub's own sequence word and the sequences themselves are cleared together, so neither
       // outlives the other. At the start this comes before the flow root is finished.
       ClearWords(kSequenceWord, 1);
       Overlay_ClearPresentationSequences();
     }},
    {"presentation words", [] { ClearWords(kPresentationWord0, 2); }},
    {"flow start flags", &Overlay_ClearPresentationFlowStarts},
    {"flow root", &FinishAndResetRoot},
    {"flow states", &FLOW_STATE::ResetAll},
    {"awards", &Presentation_InitAwards},
    {"replay scoreboard channel", &Presentation_LinkScoreboardChannel},
    {"team runs", &Presentation_ResetRunTracker},
    {"signature slots", &Presentation_CreateSignatureSlots},
    {"expression animations", &Presentation_LoadExpressionAnimations},
    {"career schedule panel", [] { Run(S().Overlay_StartSchedulePanel); }},
    {"score word", [] { ClearWords(kScoreWord, 1); }},
    {"drills challenge", [] { Run(S().CourtEval_StartDrillsChallenge); }},
    {"drill states", [] { ClearWords(kDrillWord0, 2); }},
    {"hud components", [] { Run(S().Presentation_InitHudComponents); }},
    {"score strip", [] { Run(S().Overlay_StartScoreStrip); }},
    {"scorebug slot words", [] { ClearWords(kScorebugWord, 1); }},
    {"further words", [] { ClearWords(kSpareWord, 1); }},
    {"data panels", &Overlay_ResetDataPanelComponents},
    {"overlay ui handler", [] { Run(S().Overlay_AttachUiHandler); }},
};

// ---- the frame's components after the flow tree
constexpr TIMED_ROW UPDATE_ROWS[] = {
    {"career goal trackers", [](float dt) { Run(S().Career_UpdateGoalTrackers, dt); }},
    {"promo crawl", [](float dt) { Run(S().Overlay_UpdatePromoCrawl, dt); }},
    {"hud layer", [](float dt) { Run(S().Presentation_UpdateHudLayer, dt); }},
    {"replay hand-over",
     [](float dt) {
       // The hand-over is left alone while a capture list is being viewed; the clip link rows make
       // the same distinction through their argument.
       if (!ReplayViewed()) Run(S().Presentation_UpdateReplayHandOver, dt);
     }},
    {"venue broadcast", [](float dt) { Run(S().Overlay_UpdateVenueBroadcast, dt); }},
    {"dynamic goals", [](float dt) { Run(S().Overlay_UpdateDynamicGoalElements, dt); }},
    {"drill states", [](float dt) { Run(S().CourtEval_UpdateDrillStates, dt); }},
    {"drills challenge", [](float dt) { Run(S().CourtEval_UpdateDrillsChallenge, dt); }},
    {"scorebug slots", [](float dt) { Run(S().Overlay_UpdateScorebugSlots, dt); }},
    {"score strip", [](float dt) { Run(S().Overlay_UpdateScoreStrip, dt); }},
    {"replay scoreboard channel", [](float) { Presentation_RecordScoreboard(); }},
    {"signatures", &Presentation_UpdateSignatures},
    {"face players", &Presentation_UpdateFacePlayers},
    {"data panels", &Overlay_UpdateDataPanelComponents},
};

// ---- the end, in its fixed order
constexpr ROW SHUTDOWN_ROWS[] = {
    {"score strip", [] { Run(S().Overlay_StopScoreStrip); }},
    {"scorebug slot words", [] { ClearWords(kScorebugWord, 1); }},
    {"active scorebug", [] { Run(S().Overlay_ReleaseActiveScorebug); }},
    {"hud components", [] { Run(S().Presentation_DestroyHudComponents); }},
    {"drills challenge", [] { Run(S().CourtEval_ReleaseDrillsChallenge); }},
    {"drill words", [] { ClearWords(kDrillWord0, 2); }},
    {"flow root", &FinishAndResetRoot},
    {"presentation words", [] { ClearWords(kPresentationWord0, 2); }},
    {"sequence words",
     [] {
       // The flow root was finished two rows earlier, so the Exits of its states have run before
       // the sequences are cleared.
       ClearWords(kSequenceWord, 1);
       Overlay_ClearPresentationSequences();
     }},
    {"outcome table", [] { Run(S().Overlay_ClearOutcomeIndications); }},
    {"coach's clipboard", [] { Run(S().Overlay_StopCoachsClipboard); }},
    {"replay clip link", [] { Run(S().Presentation_UnlinkReplayClips, ReplayViewed() ? 0 : 1); }},
    {"career goal trackers", [] { Run(S().Career_StopGoalTrackers); }},
    {"venue broadcast", [] { Run(S().Overlay_StopVenueBroadcast); }},
    {"awards", &Presentation_ClearAwards},
    {"replay scoreboard channel", &Presentation_UnlinkScoreboardChannel},
    {"team runs", &Presentation_ResetRunTracker},
    {"signature slots", &Presentation_ReleaseSignatureSlots},
    {"face players", &Presentation_ReleaseFacePlayers},
    {"expression animations", &Presentation_UnloadExpressionAnimations},
    {"flow start flags", &Overlay_ClearPresentationFlowStarts},
    {"data panels", &Overlay_ShutdownDataPanelComponents},
};

// ---- the replay indicator
OVERLAY_ELEMENT* Present(uint32_t hash) { return Overlay_FindElement(Overlay_GetManager(), hash, nullptr); }
// Being present is not enough: an element can exist with its visible flag off, and that answers 0.
int32_t Visible(uint32_t hash) {
  const OVERLAY_ELEMENT* e = Present(hash);
  return e && (e->flags & OVERLAY_FLAG_VISIBLE) ? 1 : 0;
}
// Accepts null so that the result of Present can be passed straight in. The hide is queued as a
// command, not carried out here.
void Hide(OVERLAY_ELEMENT* element) {
  if (element) Overlay_QueueCommand(element, OVERLAY_COMMAND_HIDE, 0.0f, 0, 0, nullptr, nullptr);
}
// Shows an element with no time limit and clears both hide flags, which leaves taking it down to
// the hub's own Hide. The answer can be null, so callers test it before they write to the element.
OVERLAY_ELEMENT* ShowForever(uint32_t hash) {
  OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), hash, kReplayLayer);
  if (!e) return nullptr;
  e->display_time_left = OVERLAY_DISPLAY_FOREVER;
  e->flags &= ~(OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL);
  return e;
}
// Sets or clears the flag on each show, so a value left from an earlier show cannot linger.
void SetSafeFrame(OVERLAY_ELEMENT* e) {
  if (Ask(S().Gfx_GetSafeFrame)) e->flags |= OVERLAY_FLAG_RESTRICTED;
  else e->flags &= ~OVERLAY_FLAG_RESTRICTED;
}
void Anchor(OVERLAY_ELEMENT* e, int32_t preset) { Run(S().Overlay_SetElementAnchor, e, preset); }
int32_t ReplayPlaying() { return Ask(S().Replay_IsReelPlaying) || Ask(S().Replay_IsInstantReplayOn) ? 1 : 0; }

// The state of that id in the root's active chain, null when none.
const FLOW_STATE* FindActiveFlowState(int32_t id) {
  // Follows activeChild down from the root and ends at the first inactive state, so a state below
  // an inactive one is not found.
  for (const FLOW_STATE* s = Presentation_GetFlowRoot(); s && s->active; s = s->activeChild) {
    if (s->id == id) return s;
    // A state that is its own active child would keep this loop running for ever; its id has
    // already been compared by then.
    if (s->activeChild == s) break;
  }
  return nullptr;
}

// The chosen variant for the virtual director's replay, 0 for none.
uint32_t ChooseVariant() {
  // The tests are in order of precedence and the first match wins. Type 11 gives variant A
  // whatever else holds; type 9 gives B without script global 66, while action 13 gives B only
  // with that global set.
  const int32_t type = Ask(S().Camera_GetReplayType);
  if (type == 11) return OVERLAY_REPLAY_VARIANT_A;
  if ((Script_IsGlobalSet(66) && Ask(S().Camera_GetReplayAction) == 13) || type == 9)
    return OVERLAY_REPLAY_VARIANT_B;
  // State 15 being active is not enough; it must also have an active child or an effect.
  if (const FLOW_STATE* s = FindActiveFlowState(15); s && (s->activeChild || s->effect))
    return OVERLAY_REPLAY_VARIANT_B;
  // Variant C needs condition 8 to hold and condition 10 not to. Without the service there is no
  // variant.
  const auto condition = S().Overlay_TestPresentationCondition;
  if (condition && condition(8) && !condition(10)) return OVERLAY_REPLAY_VARIANT_C;
  return 0;
}
}  // namespace presentation_hub_local

namespace HUB = presentation_hub_local;

OVERLAY_HUB_SERVICES& Overlay_GetHubServices() { return HUB::services; }
const OVERLAY_HUB_STATE& Overlay_GetHubState() { return HUB::state; }

OVERLAY_HUB_SERVICES Overlay_DefaultHubServices() {
  // Entries not assigned below keep the initial values of the struct.
  OVERLAY_HUB_SERVICES s;
  s.Overlay_IsPresentationSequenceActive = &Overlay_IsPresentationSequenceActive;
  s.GameMode_AcquireSharedResource = [](uint32_t key, const char16_t* path, int32_t, int32_t priority,
                                        SHARED_RESOURCE_CALLBACK callback) -> int32_t {
    // Acquire and release must name the same cache, since a key is looked up within it. A priority
    // above 0 takes the streamed path, as for logos_small.iff with 9; priority 0, as for
    // signature-free overlay packages, takes the plain one.
    SHARED_RESOURCE_CACHE* cache = GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH);
    // A streamed package's read priority is the number of its items kept
    // read at once.
    if (priority > 0)
      return GameMode_AcquireSharedResourceAsync(cache, key, path, priority, nullptr, callback, 0, HUB::kFileHash,
                                                 __LINE__)
                 ? 1
                 : 0;
    return GameMode_AcquireSharedResource(cache, key, path, nullptr, callback, 0, HUB::kFileHash, __LINE__) ? 1 : 0;
  };
  s.GameMode_ReleaseSharedResource = [](uint32_t key) {
    GameMode_ReleaseSharedResource(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), key, nullptr);
  };
  s.GameMode_GetLeagueMode = &GameMode_GetLeagueMode;
  s.GameMode_GetPlayType = &GameMode_GetPlayType;
  s.Overlay_LoadScorebugPackage = [](uint32_t key) { Overlay_AcquireScorebugPackage(key); };
  s.KZFILE_Exists = [](const char16_t* path) -> int32_t {
    KZFILEINFO info{};
    return File_GetFileSystem().GetFileInfo(&info, path) ? 1 : 0;
  };
  return s;
}

int32_t Main_IsStreetPresentation() {
  // All conditions must hold: play type 4 to 6, drill option off, league mode neither 1 nor 3.
  // Play type 5 in league mode 0 answers 1, and the same play type in league mode 3 answers 0.
  const int32_t play_type = HUB::Ask(HUB::S().GameMode_GetPlayType);
  const int32_t league_mode = HUB::Ask(HUB::S().GameMode_GetLeagueMode);
  return play_type >= 4 && play_type <= 6 && !HUB::Ask(HUB::S().CourtEval_IsDrillOptionOn) && league_mode != 1 &&
                 league_mode != 3
             ? 1
             : 0;
}

const char16_t* Main_GetStaticOverlayPath(int32_t street) {
  return street ? u"overlay_street_static.iff" : u"overlay_static.iff";
}

void Overlay_OnWipesLoaded(int32_t result, SHARED_RESOURCE_ENTRY* entry) {
  // A failed load leaves the ready flag at the 0 that Overlay_LoadMatchPackages set, so the
  // transition assets are not reported as ready.
  if (result && entry) HUB::Run(HUB::S().Gfx_SetTransitionAssetsReady, 1);
}

void Overlay_LoadPortraitAndWipes() {
  const OVERLAY_HUB_SERVICES& s = HUB::S();
  HUB::Run(s.Gfx_StopScreenTransition);
  // When called from Overlay_LoadMatchPackages this batch opens inside that function's own, so
  // each Begin must keep its End.
  HUB::Run(s.GameMode_BeginSharedResourceBatch);
  // The portrait goes through the async package loader and not the shared cache, so it has to be
  // given back with Overlay_UnloadAsyncPackage and not with Release.
  if (s.Overlay_LoadAsyncPackage) s.Overlay_LoadAsyncPackage(OVERLAY_PACKAGE_PORTRAIT, u"portrait.iff", 10);
  HUB::Acquire(OVERLAY_PACKAGE_WIPES, u"overlay_wipes_static.iff", 0, 0, &Overlay_OnWipesLoaded);
  HUB::Run(s.GameMode_EndSharedResourceBatch);
}

void Overlay_ReleasePortraitAndWipes() {
  HUB::Release(OVERLAY_PACKAGE_WIPES);
  HUB::Run(HUB::S().Overlay_UnloadAsyncPackage, OVERLAY_PACKAGE_PORTRAIT);
}

void Overlay_LoadHistoricPackages() {
  const OVERLAY_HUB_SERVICES& s = HUB::S();
  // Legends and all-star packages share the historic velko key, so the legends branch returns
  // before the all-star file is tried. Its loaded package carries the wipes callback because the
  // historic path does not load the separate wipes package.
  if (HUB::Ask(s.GameMode_GetPlayType) == HUB::kLegendsPlayType) {
    HUB::Run(s.FrontEndPage_LoadLegendsPortraits, 39);
    HUB::Acquire(OVERLAY_PACKAGE_HISTORIC_VELKO, u"legends_overlays_velko.iff", 1, 0);
    HUB::Acquire(OVERLAY_PACKAGE_HISTORIC_STATIC, u"overlay_legends_static.iff", 0, 0);
    HUB::Acquire(OVERLAY_PACKAGE_HISTORIC_LOADED, u"overlay_loaded_legends.iff", 0, 0, &Overlay_OnWipesLoaded);
    return;
  }
  // The all-star package is optional: a missing file is not an error.
  if (s.KZFILE_Exists && s.KZFILE_Exists(u"velkooverlaysdlcallstar.iff"))
    HUB::Acquire(OVERLAY_PACKAGE_HISTORIC_VELKO, u"velkooverlaysdlcallstar.iff", 1, 0);
}

void Overlay_LoadMatchPackages() {
  // A second load before a release does nothing, so keys are not acquired twice and one release is
  // enough.
  if (HUB::state.packages_loaded) return;
  const OVERLAY_HUB_SERVICES& s = HUB::S();
  HUB::Run(s.GameMode_BeginSharedResourceBatch);
  HUB::Run(s.Gfx_StopScreenTransition);
  // Lowered before any package is requested. Done later, it could undo the 1 set by a wipes
  // callback that had already run.
  HUB::Run(s.Gfx_SetTransitionAssetsReady, 0);
  // The league mode and the replay test are stored, not asked again at release, because they may
  // have changed by then and the release would take the wrong branch.
  HUB::state.historic = HUB::Ask(s.GameMode_GetLeagueMode) == HUB::kHistoricLeague ? 1 : 0;
  HUB::state.replay_load = HUB::ReplayViewed();
  if (HUB::state.replay_load) {
    // A viewed replay needs only the wipes; the scorebug and the other packages are left out.
    HUB::Acquire(OVERLAY_PACKAGE_WIPES, u"overlay_wipes_static.iff", 0, 0, &Overlay_OnWipesLoaded);
  } else {
    HUB::Run(s.Overlay_LoadScorebugPackage, OVERLAY_PACKAGE_SCOREBUG);
    if (HUB::state.historic) {
      Overlay_LoadHistoricPackages();
    } else {
      // The street and the ordinary static overlays go under one key, so the release need not know
      // which was chosen.
      HUB::Acquire(OVERLAY_PACKAGE_OVERLAYS, Main_GetStaticOverlayPath(Main_IsStreetPresentation()), 0, 0);
      HUB::Acquire(OVERLAY_PACKAGE_VELKO_STATIC, u"velkooverlaysstatic.iff", 1, 0);
      HUB::Acquire(OVERLAY_PACKAGE_SMALL_LOGOS, u"logos_small.iff", 0, 9);
      HUB::Acquire(OVERLAY_PACKAGE_SIGNATURES, u"signatures.iff", 0, 2);
      Overlay_LoadPortraitAndWipes();
    }
  }
  HUB::Run(s.GameMode_EndSharedResourceBatch);
  HUB::state.packages_loaded = 1;
}

void Overlay_ReleaseMatchPackages() {
  // Releasing without a load, or twice, does nothing.
  if (!HUB::state.packages_loaded) return;
  const OVERLAY_HUB_SERVICES& s = HUB::S();
  if (HUB::state.replay_load) {
    HUB::Release(OVERLAY_PACKAGE_WIPES);
  } else {
    if (!HUB::state.historic) {
      // Gives back what the ordinary branch of the load took, in the opposite order.
      HUB::Release(OVERLAY_PACKAGE_WIPES);
      HUB::Run(s.Overlay_UnloadAsyncPackage, OVERLAY_PACKAGE_PORTRAIT);
      HUB::Release(OVERLAY_PACKAGE_SIGNATURES);
      HUB::Release(OVERLAY_PACKAGE_SMALL_LOGOS);
      HUB::Release(OVERLAY_PACKAGE_VELKO_STATIC);
      HUB::Release(OVERLAY_PACKAGE_OVERLAYS);
    } else if (s.Overlay_ReleaseHistoricPackages) {
      // When this service is set it replaces the hub's own release of the historic packages
      // completely.
      s.Overlay_ReleaseHistoricPackages();
    } else {
      // The historic keys and the legends portraits this hub acquired.
      HUB::Release(OVERLAY_PACKAGE_HISTORIC_VELKO);
      HUB::Release(OVERLAY_PACKAGE_HISTORIC_STATIC);
      HUB::Release(OVERLAY_PACKAGE_HISTORIC_LOADED);
      HUB::Run(s.FrontEndPage_UnloadLegendsPortraits);
    }
    // Taken by the historic and the ordinary load alike, so it is released for both; a replay load
    // never took it.
    HUB::Release(OVERLAY_PACKAGE_SCOREBUG);
  }
  // Clearing the flags last lets the next match load again and choose its branch afresh.
  HUB::state.packages_loaded = 0;
  HUB::state.historic = 0;
  HUB::state.replay_load = 0;
}

void Overlay_ResetPresentationComponents() {
  // In this table the flow root is finished before FLOW_STATE::ResetAll is called, so active
  // states get their Exit first. Swapping those rows would break that order.
  HUB::RunRows(HUB::RESET_ROWS);
  // Seeded with the current state, so a reset made during live play is not taken for live play
  // beginning on the next update.
  HUB::last_game_state = GameType_GetCurrentStateId();
}

void Overlay_UpdatePresentationFlow(float dt) {
  DEFAULT_FLOW_STATE* root = Presentation_GetFlowRoot();
  HUB::Trace("flow root");
  // The tree ticks before the game state is read, so a change of state made during the tick
  // already counts in this frame.
  FLOW_STATE::Tick(root, dt);
  Overlay_SyncFlowSequences(root);
  // The sequence owns the screen in live play: the tree is reset, its
  // running states finished first so their Exits take their elements down;
  // a root still running when live play begins is finished the same way.
  const int32_t game_state = GameType_GetCurrentStateId();
  if (game_state == HUB::kLivePlayState) {
    // An active sequence finishes the tree on every live frame. Without one, only the change into
    // live play does: going from state 9 to 10 with an active root finishes it, and on the next
    // frame, 10 to 10, a newly started root is left running.
    if (HUB::Ask(HUB::S().Overlay_IsPresentationSequenceActive) ||
        (HUB::last_game_state != HUB::kLivePlayState && (root->active || root->effect))) {
      HUB::FinishAndResetRoot();
      // The tree has just changed, so the sequences are brought in line with it a second time in
      // the same frame.
      Overlay_SyncFlowSequences(root);
    }
  }
  HUB::last_game_state = game_state;
}

int32_t Overlay_UpdatePresentationComponents(float dt) {
  // The flow goes first, so the components below see the states that this frame's tick has
  // settled.
  Overlay_UpdatePresentationFlow(dt);
  for (const HUB::TIMED_ROW& r : HUB::UPDATE_ROWS) {
    HUB::Trace(r.name);
    r.run(dt);
  }
  HUB::Trace("active scorebug");
  // The scorebug's own answer is passed on as the result of the whole update, 0 without the
  // service.
  return HUB::S().Overlay_UpdateActiveScorebug ? HUB::S().Overlay_UpdateActiveScorebug(dt) : 0;
}

void Overlay_ShutdownPresentationComponents() { HUB::RunRows(HUB::SHUTDOWN_ROWS); }

void Overlay_DrawPresentation() {
  // Nothing is drawn before the match presentation has started. After that the order is fixed,
  // with the beat flash last.
  if (!Overlay_IsMatchPresentationStarted()) return;
  const OVERLAY_HUB_SERVICES& s = HUB::S();
  HUB::Run(s.Overlay_DrawScoreSlot);
  Overlay_NotifyPresentationFlow();
  HUB::Run(s.Overlay_PlaceTrackedElement);
  HUB::Run(s.Overlay_Draw3dScene);
  Presentation_DrawBeatFlash();
}

int32_t Overlay_CanShowReplayIndicator() {
  const OVERLAY_HUB_SERVICES& s = HUB::S();
  // Only a visible blocker counts; one that exists but is hidden does not hold the indicator back.
  if (HUB::Visible(OVERLAY_REPLAY_BLOCKER_A) || HUB::Visible(OVERLAY_REPLAY_BLOCKER_B)) return 0;
  if (HUB::Ask(s.Gfx_IsOverlaySuppressed)) return 0;
  if (HUB::Ask(s.Replay_IsReelActive)) {
    // Starts at -1 so that only a menu really found on layer 0 passes the test below. Such a menu
    // with the reel finishing answers 0; the same menu on layer 1 does not block.
    int32_t layer = -1;
    if (Overlay_FindElement(Overlay_GetManager(), OVERLAY_REPLAY_MENU, &layer) && layer == 0 &&
        HUB::Ask(s.Replay_IsReelFinishing))
      return 0;
  }
  return 1;
}

int32_t Overlay_ShowReplayIndicatorVariant() {
  // The result tells the caller whether a variant takes the place of the plain indicator: 1 means
  // it does, 0 means the plain one is still to be shown.
  const uint32_t variant = HUB::ChooseVariant();
  if (variant) {
    // A variant that is already present is left as it is and the answer is 0; the replay card is
    // not tried in that case.
    if (HUB::Present(variant)) return 0;
    // A full pool shows nothing; the field writes are skipped then.
    if (OVERLAY_ELEMENT* e = HUB::ShowForever(variant)) HUB::Anchor(e, 7);
    return 1;
  }
  const OVERLAY_HUB_SERVICES& s = HUB::S();
  // The card is an addition, not a replacement: the answer stays 0 whether it was shown or not, so
  // the plain indicator comes up beside it.
  if (HUB::Ask(s.Overlay_IsReplayCardPermitted) && !HUB::Ask(s.Replay_IsReelFinishing) &&
      !HUB::Present(OVERLAY_REPLAY_CARD)) {
    if (OVERLAY_ELEMENT* e = HUB::ShowForever(OVERLAY_REPLAY_CARD)) {
      HUB::SetSafeFrame(e);
      HUB::Anchor(e, 9);
    }
  }
  return 0;
}

int32_t Overlay_HideReplayIndicatorVariant() {
  // Hides the first variant present, in the order A, B, C, and answers 1, which tells the caller
  // to leave the plain indicator alone.
  for (uint32_t v : {OVERLAY_REPLAY_VARIANT_A, OVERLAY_REPLAY_VARIANT_B, OVERLAY_REPLAY_VARIANT_C})
    if (OVERLAY_ELEMENT* e = HUB::Present(v)) {
      HUB::Hide(e);
      return 1;
    }
  // With no variant up, the card and the plain indicator may both be showing. The card is hidden
  // here, and the 0 makes the caller hide the other.
  HUB::Hide(HUB::Present(OVERLAY_REPLAY_CARD));
  return 0;
}

void Overlay_UpdateReplayIndicator(float) {
  if (HUB::ReplayPlaying() && Overlay_CanShowReplayIndicator()) {
    // The flag makes showing a one-time step at the start of a replay; without it the show would
    // be repeated on each update.
    if (HUB::state.indicator_shown) return;
    if (!Overlay_ShowReplayIndicatorVariant()) {
      if (OVERLAY_ELEMENT* e = HUB::ShowForever(OVERLAY_REPLAY_INDICATOR)) {
        HUB::SetSafeFrame(e);
        // A negative preset, also used when the service is missing, means that no anchor is set.
        const int32_t preset = HUB::S().GameType_GetReplayAnchorPreset ? HUB::S().GameType_GetReplayAnchorPreset() : -1;
        if (preset >= 0) HUB::Anchor(e, preset);
      }
    }
    // Set even when no element could be shown, so a full pool is not tried again until the
    // indicator has been taken down once.
    HUB::state.indicator_shown = 1;
  } else if (HUB::state.indicator_shown) {
    // Reached when the replay ends, but also when something starts to block the indicator.
    // Clearing the flag lets it return once the block is gone.
    if (!Overlay_HideReplayIndicatorVariant()) HUB::Hide(HUB::Present(OVERLAY_REPLAY_INDICATOR));
    HUB::state.indicator_shown = 0;
  }
}

// Only forgets that the indicator was shown; no element is hidden. If a replay is still playing,
// the next update runs the show step again.
void Overlay_ClearReplayLogoFlag() { HUB::state.indicator_shown = 0; }

void Overlay_SendSceneEvent(const char* event, const char* element) {
  if (!event || !element) return;
  // Element and event are both found by the hash of their name. If the element is not present, the
  // event is dropped and not kept for later.
  OVERLAY_ELEMENT* e = HUB::Present(Util_HashString(element, KZHASH_NO_LIMIT));
  if (e) Overlay_QueueCommand(e, OVERLAY_COMMAND_EVENT, 0.0f, Util_HashString(event, KZHASH_NO_LIMIT), 0, nullptr, nullptr);
}

void Overlay_ScriptSetupSlabOverlay(int32_t conference) {
  // Values other than 1 and 2 send no conference event. The living season event below is separate
  // and can follow either of them.
  if (conference == 1) Overlay_SendSceneEvent("SetupEastern", "SlabOverlay");
  else if (conference == 2) Overlay_SendSceneEvent("SetupWestern", "SlabOverlay");
  if (HUB::Ask(HUB::S().GameMode_IsLivingSeasonGame)) Overlay_SendSceneEvent("SetupKAVToday", "SlabOverlay");
}

void Overlay_ScriptShowTombstone() {
  // The league leaders' tombstone lists the players' ranking of its first
  // stat in its first scope: the rules' show of it is what selects it.
  const SCRIPT_PRESENTATION_VARIABLES& v = Script_PresentationVariables();
  if (v.tombstone_mode == HUB::kLeadersTombstone)
    Overlay_SelectRanking(v.tombstone_stats[0], v.tombstone_scopes[0], STATS_RANK_PLAYERS);
  // Sent for every tombstone mode, after the ranking has been selected.
  if (HUB::Ask(HUB::S().GameMode_IsLivingSeasonGame)) Overlay_SendSceneEvent("ShowKAVToday", "TombstoneOverlay");
}

void Overlay_ScriptCountTelemetryEvent() {
  if (!Overlay_IsTelemetryRecording()) return;
  // The counter is a single byte, so it goes from 255 back to 0.
  if (uint8_t* counter = Overlay_GetScriptTelemetryRecord()) ++*counter;
}

int32_t Overlay_IsMatchUpdateAllowed() {
  // The update is held back only while a sequence is active and the screen fade runs at the same
  // time; either one alone, or a missing service, allows it.
  return HUB::Ask(HUB::S().Overlay_IsPresentationSequenceActive) && HUB::Ask(HUB::S().Main_IsScreenFadeRunning) ? 0
                                                                                                                : 1;
}

int32_t Overlay_TestHomeTeamKind() {
  const TEAMDATA* home = GameMode_GetHomeTeam();
  // The shift drops the low 26 bits, so a word496 of 0x54000000 gives kind 21 and the answer 0.
  // Without a home team the kind is 0 and the answer 1.
  const uint32_t kind = home ? home->word496 >> 26 : 0;
  return kind == 1 || kind == 21 ? 0 : 1;
}
