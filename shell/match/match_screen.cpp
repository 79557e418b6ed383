/*
 * Runs a match behind one menu screen: entering prepares the records and runs the start steps, the
 * per-frame update opens menus or leaves, and exiting runs the end steps and returns to the front
 * end. The steps are two ordered tables handed to Main_RunSteps, and most of their work goes out
 * by name through ScrC and ScrCW, so table order is behaviour. Everything they share sits in one
 * SESSION, ScrG: its active flag guards the end, and its state word tells playing (5) from leaving
 * or restarting. A full restart unloads the match content, while a restart in place ends and
 * starts again without unloading it.
 */
#include "shell/match/match_screen.h"

#include "gameplay/rules/stats/stat_hooks.h"

#include <algorithm>
#include <iterator>

#include "audio/music/event_response_music.h"
#include "audio/speech/match_audio_scope.h"
#include "engine/loading/loading_thread.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/capture_records.h"
#include "league/game_mode/state/shared_cache.h"
#include "presentation/teaser/teaser.h"
#include "render/playermodel/play_cache.h"
#include "shell/main/run/frame.h"
#include "shell/match/free_throw_meter.h"
#include "shell/match/game_loader.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/match/match_services.h"
#include "shell/match/postgame_record.h"
#include "shell/platform_update/platform_update.h"
#include "shell/timed/screen_fade.h"
#include "shell/timed/timed_callbacks.h"
#include "ui/menu/menu_hooks.h"
#include "ui/scene/arena_spot.h"
#include "ui/scene/light_effects.h"
#include "ui/menu/menu_process.h"

namespace match_screen_local {

// The flags overlap rather than follow each other. starting is up from start step 1 to step 33,
// where active and running rise together; active falls in end step 5 but running only in end step
// 17. Code called between those two end steps therefore sees a match that is no longer active yet
// still running.
struct SESSION {
  int32_t state = 0;
  int32_t active = 0;
  int32_t running = 0;
  int32_t starting = 0;
  // Set once a match has ended: the session keeps its records, but they are
  // no longer any match's until the next one starts.
  int32_t records_stale = 0;
  // A depth, not a flag: holds nest, and only the first hold and the last release reach the team
  // AI.
  int32_t suspend = 0;
  // Borrowed pointer to the menu to go back to after the match. It is compared with menus on the
  // stack, so it has to be the definition object itself and must outlive the match.
  const MENU_DEFINITION* target = nullptr;
  // 0 means there is no value to pass on, so 0 itself cannot be handed over as one.
  int32_t target_value = 0;
  // Raised by an in-place restart before the old match ends and lowered in start step 33. Step 34
  // raises it again when an event page is active.
  int32_t restart_mark = 0;
  // Seconds summed from the frame times of a running demonstration, counted only while the state
  // is 5.
  float demo_clock = 0.0f;
  // The eight match settings as they stood at start step 4, kept for end step 8 to write back.
  int32_t settings[8] = {};
  MATCH_BACKDROP backdrop = {};
  MATCH_OVERLAY_HOOK overlay_hook = {};
};
SESSION ScrG;
void (*g_step_trace)(const char*) = nullptr;

const MATCH_SERVICES& ScrW() { return Match_Services(); }
// The whole string is passed on, so an argument written inside it, as in
// "VelkoMenu_SetLoadingHold(0)", is part of the name and not a number handed over as ScrCW does.
void ScrC(const char* name) { Match_Call(name); }
void ScrCW(const char* name, int32_t argument) { Match_CallWith(name, argument); }
int32_t PlayType() { return ScrW().play_type(); }
int32_t OptionC() { return ScrW().local_option('C'); }
// Gates work at both ends of a match: the LED panels and capture store at the start, the temporary
// store and capture requests at the end. It is asked afresh each time, so its answer has to stay
// the same through the match for the two ends to match up.
int32_t ReplayAllowed() { return !ScrW().is_reel_maker_busy() && !Main_IsNoReplayMatch(); }

// The two teams' playbooks go into the play cache's match slots; a team's
// playbook is the one whose id is its team id, and the street and historic
// play types share one playbook.
void AssignPlaybookSlots() {
  const int32_t t = PlayType();
  const TEAMDATA* teams[2] = {Main_GetHomeGameTeam(), Main_GetAwayGameTeam()};
  for (int32_t side = 0; side < 2; ++side) {
    // The play type is tested first, so for types 4 to 6 the teams do not matter and both slots
    // get the street playbook. Otherwise a null team gives book 0 instead of being read. For
    // example, type 1 with team ids 3 and 8 puts book 3 in slot 0 and book 8 in slot 1.
    const int32_t book = t >= 4 && t <= 6 ? PLAYCACHE_STREET_PLAYBOOK
                         : teams[side]  ? static_cast<int32_t>(teams[side]->team_id)
                                        : 0;
    PlayCache_SetSlotPlaybook(side, book);
  }
}

void WaitForLoads() { Loading_GetService().WaitForAll(); }

// The game loader ran before the match chose its teaser: the teaser's
// package and its moments' packages are loaded here, as the loader would,
// so the match's first frame finds them in whatever the disk's speed.
void WaitForTeaserPackages() {
  SHARED_RESOURCE_CACHE* cache = GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH);
  // Each round updates the cache so that it can ask for loads, waits for them, then updates again
  // so that it can take in what arrived. The limit of 1000 rounds means that a package that never
  // becomes ready delays the start but cannot hang it.
  const auto settle = [cache](auto done) {
    for (int32_t round = 0; round < 1000 && !done(); ++round) {
      GameMode_UpdateResourceCache(cache);
      WaitForLoads();
      GameMode_UpdateResourceCache(cache);
    }
  };
  // Done at once when no teaser holds the start; otherwise done when the teaser has at least one
  // moment.
  settle([] { return !Presentation_IsTeaserHoldingStart() || Presentation_GetTeaserState().count > 0; });
  // The first wait can also end with no moments, because nothing held the start or the rounds ran
  // out, so the count is tested again before any package is requested.
  if (Presentation_IsTeaserAllowed() && Presentation_GetTeaserState().count > 0) {
    Presentation_RequestTeaserPackages();
    settle([] { return Presentation_AreTeaserPackagesReady() != 0; });
  }
}

void StartBackdrop() {
  MATCH_BACKDROP& b = ScrG.backdrop;
  // Cleared before the lookup, so a match whose scene is not found does not keep the scene of the
  // match before.
  b = MATCH_BACKDROP{};
  uint32_t hash = 0xa898be43;
  // Takes bits 25 and 26 as a number from 0 to 3. A word of 0x04000000 gives 2, and the mask drops
  // whatever the shift brings down from higher bits.
  const int32_t venue_bits = (ScrW().venue_word12() >> 25) & 3;
  // The rule bit wins over the venue: when it is set, the venue bits are not looked at. Venue
  // values 0 and 3 keep the first hash.
  if (ScrW().game_type_rule_bit(2, 5)) hash = 0x0b2d3cbc;
  else if (venue_bits == 1 || venue_bits == 2) hash = 0x1ab5da79;
  MATCH_BACKDROP_SCENE* scene = ScrW().find_backdrop(hash);
  // Stays -1 when there is no scene. With a scene it is the index of the last part, so three parts
  // give 2.
  b.last_part = -1;
  if (!scene) return;
  ScrC("VelkoMenu_ApplyViewAspect");
  scene->flags |= 1;
  scene->time = 0.0f;
  b.scene = scene;
  b.part = 0;
  b.last_part = scene->part_count - 1;
  b.duration = Main_GetBackdropPartDuration(scene, 0);
}

// The fixed lists of names the start, end and clean-up call in order, kept
// as data so that the match start checks each name before it is called.
constexpr const char* START_STEP7A_CALLS[] = {"GameMode_ResetRotationMinutes", "Gfx_ResetFxTweakables"};
// Step 7 has two lists because a call that takes an argument, Gfx_SetFxTweakableMode, has to run
// between them, and a list holds only names.
constexpr const char* START_STEP7B_CALLS[] = {
    "Arena_ActivatePlayerTweakables", "Arena_LoadBallModels", "Arena_BindPlayerTextureVariants", "Arena_BindLedPanelScene", "Gfx_EnableFxTweakables", "Arena_BindCourtsideProps",
    "Arena_StartSpectators"};
constexpr const char* START_STEP10_CALLS[] = {
    "Arena_StartSceneModelQueue", "Arena_CreateReferees", "Replay_ResetCaptureRequests", "Replay_ResetInstantReplay",
    "GameText_ResetMaterialCallbacks", "Arena_SetCrowdLevel", "Presentation_ResetLeagueNewsIcons"
};
// The first half of step 13; Main_StartVenueScene runs after these names and before those of the
// second half.
constexpr const char* START_STEP13A_CALLS[] = {
    "Arena_StartOutdoorVenue", "Arena_ResetShoeCommercial", "Arena_BindVenueProps", "PlayerModel_ResetUniformCache"
};
constexpr const char* START_STEP13B_CALLS[] = {
    "Presentation_LoadGlobalLighting", "Arena_StartBallAndMopBoys", "Arena_StartCourtsideStars",
    "Arena_StartAmbientActor", "Overlay_ResetGoalPopups"
};
constexpr const char* START_STEP16_CALLS[] = {
    "Arena_SetCrowdReactionHook", "Arena_ResetFinalsProp", "Franchise_StartSnapshotCapture",
    "Audio_ResetCrowdMomentum"
};
constexpr const char* START_STEP18_CALLS[] = {
    "Controller_StartMatchInput", "Script_ResetDirectorDatabases", "ScriptBind_StartMatch",
    "GameMode_ClearMatchResult", "Gfx_ResetFullScreenLook"
};
constexpr const char* START_STEP19_CALLS[] = {
    "Overlay_SetSceneTimeSource", "Camera_StartMatch", "Overlay_StartScorebug", "Overlay_InitShowcases",
    "Overlay_BeginMatchPresentation",
    "Presentation_CreateHudComponents", "Presentation_ResetExcitement", "Overlay_CameraMenuResetPrompt"
};
constexpr const char* START_STEP20_CALLS[] = {
    "Arena_ResetVenueLighting", "Arena_StartLightsAndGlare", "Audio_ClearSoundTable", "Replay_ResetCaptureIndices",
    "Replay_ResetHighlightReels", "Replay_ResetReelTransitions", "GameType_ResetSituationGoals"
};
constexpr const char* START_STEP22_CALLS[] = {
    "Replay_ResetRefereeCapture", "Online_ResetMatchRecord", "Overlay_RegisterPresentationText",
    "Overlay_StartPromoCrawl", "Overlay_StartDynamicGoals", "Overlay_StartGameTypeOverlay", "Overlay_StartGoalPopups",
    "Overlay_ClearPresentationFlag", "Audio_StartPublicAddress", "Replay_StartReelMakerCapture", "Gfx_AddEffectSlots"
};
constexpr const char* START_STEP24_CALLS[] = {
    "ScriptBind_ListMatchPlayers", "CourtEval_StartContestHelpers", "GameType_MarkDunkContest",
    "Gfx_DisableFxTweakables"
};
constexpr const char* START_STEP27_CALLS[] = {
    "Replay_StartHighlightExport", "Gfx_InitScreenTransitions", "FranchiseMenu_ClearPageFlag"
};
constexpr const char* START_STEP29_CALLS[] = {
    "TeamAI_ResetMatch", "Overlay_StartOptionBOverlay", "Career_StartMatch", "Career_StartPressQuestions"
};
constexpr const char* END_STEP9_CALLS[] = {
    "Online_ResetStatusReport", "Gfx_ShutdownScreenTransitions", "Replay_EndHighlightExport",
    "Overlay_ShutdownPortraitCache", "ScriptBind_ClearMatchPlayers"
};
constexpr const char* END_STEP10_CALLS[] = {
    "Overlay_EndGameTypeOverlay", "Overlay_EndGoalPopups", "Overlay_EndDynamicGoals", "Overlay_EndPromoCrawl",
    "Overlay_EndMatchOverlays", "CourtEval_EndContestHelpers", "GameType_ClearDunkContest",
    "Replay_EndReelMakerCapture", "Replay_EndReels", "Replay_ClearHighlightReels", "Audio_EndPublicAddress"
};
constexpr const char* END_STEP12_CALLS[] = {
    "Franchise_EndPhotoCapture", "Replay_DestroyRecorder", "Audio_ClearSoundTable", "Arena_EndLightsAndGlare",
    "Camera_LeaveDirector", "Presentation_ReleaseHudComponents", "Presentation_ClearExcitement",
    "Overlay_EndMatchPresentation", "Overlay_StopScorebug", "Overlay_ShutdownShowcases",
    "Camera_ReleaseRenderTargets", "Overlay_ResetOverlaySystem", "Gfx_ClearFullScreenLook"
};
// Mirrors the split of start step 13: these names run before Main_EndVenueScene and the 14B names
// after it.
constexpr const char* END_STEP14A_CALLS[] = {
    "Franchise_EndSnapshotCapture", "Arena_ReleaseFinalsProp", "Arena_ClearCrowdReactionHook",
    "Arena_DestroyOldSchoolActors", "Arena_DestroyAnnouncers", "Arena_DestroyBallBoys", "Arena_DestroyMopBoys",
    "Camera_DestroyCameraOperators", "Arena_DestroyMascot", "Arena_DestroyCheerleaders", "Arena_StopCameraFlashes",
    "Overlay_ClearGoalPopups",
    "Arena_ClearAmbientActor", "Arena_EndBallAndMopBoys", "Presentation_UnloadGlobalLighting"
};
constexpr const char* END_STEP14B_CALLS[] = {
    "PlayerModel_ClearUniformCache", "Arena_ReleaseVenueProps", "Arena_EndShoeCommercial", "Arena_EndOutdoorVenue",
    "Arena_EndCrowdAnimation", "Arena_EndSceneHeap", "Arena_EndCheerleaderScenes", "Presentation_ClearLeagueNewsIcons",
    "Arena_DestroyCrowd", "GameText_ClearMaterialCallbacks", "Arena_EndCourtsideStars", "Online_ResetMatchRecord",
    "GameType_ResetContestPrompts", "Audio_EndCrowdSounds", "Replay_EndInstantReplay", "Arena_DestroyReferees",
    "Arena_ClearSceneModelQueue", "Arena_ReleaseBaskets", "Arena_EndLightCapture", "Arena_ScoreboardEnd",
    "Arena_EndStreetShadows", "Arena_ClearCourtIndicators"
};
constexpr const char* END_STEP17_CALLS[] = {
    "Gfx_ReleaseEffectSystem", "Arena_EndSpectators", "Arena_UnbindCourtsideProps", "Gfx_ArmFxTweakables",
    "Gfx_ClearFxTweakables", "Audio_StopMatchSounds"
};
// A repeated name is simply called again at its place: VelkoMenu_OpenStandardPopup runs before the
// front end's packages are loaded and once more at the end.
constexpr const char* CLEAN_UP_CALLS[] = {
    "FrontEnd_InitTitlePage", "FrontEndPage_ResetLoadingScreen", "VelkoMenu_SetLoadingHold",
    "VelkoMenu_OpenStandardPopup", "LOADER::HookD", "Main_LoadFrontEndPackages", "FrontEndPage_StartLoadingScreens",
    "VelkoMenu_OpenStandardPopup"
};

// A new name list has to be entered here as well, or Main_CheckMatchCallLists does not look at it.
// Names the steps call directly, outside a list, are not covered by this table.
constexpr MATCH_CALL_LIST SCREEN_CALL_LISTS[] = {
    Match_CallList(START_STEP7A_CALLS), Match_CallList(START_STEP7B_CALLS),  Match_CallList(START_STEP10_CALLS),
    Match_CallList(START_STEP13A_CALLS), Match_CallList(START_STEP13B_CALLS), Match_CallList(START_STEP16_CALLS),
    Match_CallList(START_STEP18_CALLS), Match_CallList(START_STEP19_CALLS),  Match_CallList(START_STEP20_CALLS),
    Match_CallList(START_STEP22_CALLS), Match_CallList(START_STEP24_CALLS),  Match_CallList(START_STEP27_CALLS),
    Match_CallList(START_STEP29_CALLS), Match_CallList(END_STEP9_CALLS),     Match_CallList(END_STEP10_CALLS),
    Match_CallList(END_STEP12_CALLS),   Match_CallList(END_STEP14A_CALLS),   Match_CallList(END_STEP14B_CALLS),
    Match_CallList(END_STEP17_CALLS),   Match_CallList(CLEAN_UP_CALLS),
};

using START = MATCH_START;
// Each entry holds a label for the trace, a condition, with null for a step that has none, and the
// work. Later steps rely on what earlier ones set, such as the crowd choice of step 6 that step 11
// tests, so moving an entry changes the start.
constexpr MAIN_STEP<START> START_STEPS[] = {
    {"1 starting flag, effect system", nullptr,
     [](START&) {
       ScrG.starting = 1;
       ScrG.running = 0;
       // From here on Main_AreMatchRecordsCurrent answers 1 again, well before active rises in
       // step 33, so the steps between can use the new match's records.
       ScrG.records_stale = 0;
       ScrC("Gfx_AcquireEffectSystem");
     }},
    {"2 model slots", [](const START& s) -> int { return s.with_models; },
     [](START&) {
       // Play type 6 has its own player count; the others add the two sides' active counts, so 12
       // and 11 give 23. This must come before step 9 creates the models. An in-place restart
       // passes with_models as 0 and skips it.
       const int32_t count = PlayType() == 6 ? ScrW().historic_player_count()
                                             : Main_GetActiveCount(0) + Main_GetActiveCount(1);
       ScrCW("PlayerModel_AssignMatchModels", count);
     }},
    {"3 match state", nullptr,
     [](START&) {
       // 5 is the value Main_OnMatchScreenUpdate takes as playing; with another state the update
       // turns to restarting or leaving.
       ScrG.state = 5;
       Main_SetEventPageWordA(0);
       Main_SetEventPageWordB(0);
       // Drops any hold left from the match before, so the new one does not begin suspended.
       ScrG.suspend = 0;
       Main_SetCapturingWorld(0);
     }},
    {"4 match settings", nullptr,
     [](START&) {
       for (int32_t i = 0; i < 8; ++i) ScrG.settings[i] = ScrW().match_setting(i);
     }},
    {"5 user control table", nullptr, [](START&) { ScrC("FrontEndPage_ApplyUserControlTable"); }},
    {"6 crowd choice", nullptr,
     [](START& s) { s.crowd = !ScrW().is_override_enabled() && PlayType() != 3 && !OptionC(); }},
    {"7 rotation, tweakables, venue binds", nullptr,
     [](START&) {
       for (const char* n : START_STEP7A_CALLS) ScrC(n);
       ScrCW("Gfx_SetFxTweakableMode", 1);
       for (const char* n : START_STEP7B_CALLS) ScrC(n);
     }},
    {"8 timed callbacks, engine update", nullptr,
     [](START&) {
       Main_ResetTimedCallbacks(1);
       ScrC("Util_UpdateEngine");
       ScrC("Util_UpdateEngine");
     }},
    {"9 venue effects, models", nullptr,
     [](START&) {
       ScrC("Arena_BindVenueEffectScenes");
       ScrC("PlayerModel_CreateMatchModels");
       ScrC("Util_UpdateEngine");
     }},
    {"10 scene models, referees, replay resets", nullptr,
     [](START&) {
       for (const char* n : START_STEP10_CALLS)
         ScrC(n);
     }},
    {"11 crowd", [](const START& s) -> int { return s.crowd; },
     [](START&) { ScrCW("Arena_CreateCrowd", ScrW().is_crowd_excited()); }},
    {"12 cheerleader scenes, scene heap", nullptr,
     [](START&) {
       // The scoreboard starts (clearing its binding) before the arena
       // scene is set up, which binds it to its part, as the shoe
       // commercial orders them.
       ScrCW("Arena_ScoreboardStart", 0);
       ScrC("Arena_StartCheerleaderScenes");
       ScrC("Arena_StartSceneHeap");
       // Not the same test as the crowd choice in step 6: play type 4 is also left out here, and
       // the override has no say.
       if (!OptionC() && PlayType() != 3 && PlayType() != 4) ScrC("Arena_ResetCrowdAnimation");
     }},
    {"13 venue and courtside", nullptr,
     [](START&) {
       for (const char* n : START_STEP13A_CALLS)
         ScrC(n);
       ScrC("Main_StartVenueScene");
       for (const char* n : START_STEP13B_CALLS)
         ScrC(n);
     }},
    {"14 music context", nullptr,
     [](START&) {
       const int32_t t = PlayType();
       // Types 4 and 5 give 7 with local variant 2 and 6 without it, type 3 gives 5, and the
       // others give 3. Main_StartMatch opens the audio scope after the steps, so the context is
       // already chosen by then.
       ScrCW("Audio_SetMusicContext", (t == 4 || t == 5) ? (ScrW().is_local_variant2() ? 7 : 6) : t == 3 ? 5 : 3);
     }},
    {"15 arena actors", nullptr,
     [](START&) {
       // The baskets, their stanchion lights' clip and the street venues'
       // shadows start with the arena's actors.
       ScrCW("Arena_InitBaskets", 0);
       ScrC("Arena_BeginLightCapture");
       ScrC("Arena_StartStreetShadows");
       ScrC("Arena_InitCourtIndicators");
       ScrCW("Arena_CreateCheerleaders", 10);
       ScrC("Arena_StartCameraFlashes");
       ScrC("Arena_CreateMascot");
       ScrCW("Camera_CreateCameraOperators", 20);
       ScrCW("Arena_CreateMopBoys", 2);
       ScrCW("Arena_CreateBallBoys", 1);
       ScrC("Arena_ResetAnnouncers");
       // Created for play type 6 alone, while the end calls Arena_DestroyOldSchoolActors whatever
       // the play type.
       if (PlayType() == 6) ScrCW("Arena_CreateOldSchoolActors", 24);
     }},
    {"16 crowd reactions, snapshots", nullptr,
     [](START&) {
       for (const char* n : START_STEP16_CALLS)
         ScrC(n);
     }},
    {"17 gameplay start", nullptr,
     [](START&) {
       // The slots are filled before Player_StartGame, so gameplay starts with both sides'
       // playbooks already chosen.
       AssignPlaybookSlots();
       ScrCW("Player_StartGame", 1);
     }},
    {"18 user actions, scripts", nullptr,
     [](START&) {
       for (const char* n : START_STEP18_CALLS)
         ScrC(n);
     }},
    {"19 overlays, cameras", nullptr,
     [](START&) {
       for (const char* n : START_STEP19_CALLS)
         ScrC(n);
       ScrCW("Camera_CreateGameplayCameras", ScrW().is_local_variant2() ? 2 : 1);
     }},
    {"20 lights, sounds, replay resets", nullptr,
     [](START&) {
       for (const char* n : START_STEP20_CALLS)
         ScrC(n);
     }},
    {"21 photo capture", [](const START&) -> int { return !ScrW().is_reel_maker_busy(); },
     [](START&) { ScrC("Franchise_StartPhotoCapture"); }},
    {"22 presentation overlays", nullptr,
     [](START&) {
       for (const char* n : START_STEP22_CALLS)
         ScrC(n);
     }},
    {"23 tutorial", [](const START&) -> int { return PlayType() == 3 && ScrW().play_type_option() == 3; },
     [](START&) {
       ScrC("Overlay_ResetTutorialOverlay");
       ScrC("Main_EnableFreeThrowHint");
     }},
    {"24 match players, contest helpers", nullptr,
     [](START&) {
       for (const char* n : START_STEP24_CALLS)
         ScrC(n);
     }},
    {"25 fade in", nullptr,
     [](START&) {
       ScrC("Main_FadeInFromColour");
     }},
    {"26 backdrop scene", nullptr, [](START&) { StartBackdrop(); }},
    {"27 portraits, highlight export", nullptr,
     [](START&) {
       ScrCW("Overlay_InitPortraitCache", 10);
       for (const char* n : START_STEP27_CALLS)
         ScrC(n);
     }},
    {"28 game event", nullptr,
     [](START&) {
       // At most one event is raised: play type 7 takes 281 even when option B is also on, and 282
       // is left for option B in the other play types.
       if (PlayType() == 7) ScrCW("ScriptBind_RaiseGameEvent", 281);
       else if (ScrW().local_option('B')) ScrCW("ScriptBind_RaiseGameEvent", 282);
     }},
    {"29 team AI, career", nullptr,
     [](START&) {
       for (const char* n : START_STEP29_CALLS)
         ScrC(n);
     }},
    {"30 LED panels", [](const START&) -> int { return ReplayAllowed(); },
     [](START&) { ScrC("Arena_StartLedPanels"); }},
    {"31 replay capture buffer", nullptr, [](START&) { Main_StartReplayCapture(); }},
    {"32 online peers", nullptr,
     [](START&) {
       ScrC("Main_SyncOnlinePeers");
     }},
    {"33 running", nullptr,
     [](START&) {
       Main_ClearGameplayWords();
       // The flags turn over only once the set-up steps are done, so steps 34 to 37 already run in
       // an active match.
       ScrG.starting = 0;
       ScrG.active = 1;
       ScrG.running = 1;
       // Lowered here and not in step 1, so that the earlier start steps can still tell an
       // in-place restart through Main_IsRestartInPlace.
       ScrG.restart_mark = 0;
       ScrG.demo_clock = 0.0f;
     }},
    {"34 match flag", nullptr,
     [](START&) {
       ScrCW("ScriptBind_SetMatchFlag", 0);
       // The flag is first set to 0, then to 1 for an event page. Because of that first call,
       // Main_RestartMatchInPlace can set its own 1 only after the start has run.
       if (ScrW().is_event_page_active()) {
         ScrCW("ScriptBind_SetMatchFlag", 1);
         ScrG.restart_mark = 1;
       }
     }},
    {"35 capture clips", nullptr,
     [](START&) {
       // End step 6 unlinks the same two ids, so a channel added here needs its line there too.
       ScrCW("Replay_LinkChannel", 0x3152);
       ScrCW("Replay_LinkChannel", 0x3252);
       Main_LinkCaptureClips();
     }},
    {"36 historic look", [](const START&) -> int { return PlayType() == 8 && ScrW().historic_game_value(); },
     [](START&) { ScrCW("Gfx_SetFullScreenLookSource", 1); }},
    {"37 back buffer", [](const START&) -> int { return !ScrW().is_capture_list_running(); },
     [](START&) { ScrC("Gfx_CaptureBackBuffer"); }},
};
// Main_GetMatchStartSteps reports the constant and not the array's own size, so adding or removing
// a step means changing both; this stops the build when they differ.
static_assert(sizeof START_STEPS / sizeof START_STEPS[0] == MATCH_START_STEP_COUNT, "the start's steps");

using END = MATCH_END;
constexpr MAIN_STEP<END> END_STEPS[] = {
    {"1 back buffer, court evaluation", nullptr,
     [](END&) {
       ScrC("Gfx_IsBackBufferCaptured");
       ScrC("Gfx_ClearFullScreenLookSource");
       ScrC("CourtEval_EndMatch");
     }},
    {"2 loading overlay hook", [](const END&) -> int { return ScrG.overlay_hook.registered; },
     [](END&) {
       ScrC("Gfx_RemoveFrameHook");
       // Reset along with the removal, so that registered is down and a later end does not remove
       // the hook a second time.
       ScrG.overlay_hook = MATCH_OVERLAY_HOOK{};
     }},
    {"3 press questions", nullptr, [](END&) { ScrC("Career_EndPressQuestions"); }},
    {"4 game-mode end", nullptr,
     [](END&) {
       const int32_t t = PlayType();
       ScrC("GameType_ResetTimeoutRules");
       // One branch at most runs. Types 1, 2 and 8 end as exhibitions, 4 as a contest, and 5 as a
       // drill only in league mode 3. In other cases just the timeout reset before and the record
       // update after take place.
       if (t == 1 || t == 2 || t == 8) ScrC("GameMode_EndExhibitionMatch");
       else if (t == 4) {
         ScrC("GameMode_EndContestMatch");
         ScrC("GameType_ClearDunkContestActive");
         ScrC("GameType_ReleaseRackScenes");
       }
       else if (t == 5 && ScrW().league_mode() == 3) {
         ScrC("GameMode_EndDrillMatch");
         if (!ScrW().local_option('E')) ScrC("FranchiseMenu_EndTrainingSession");
       }
       ScrC("GameText_UpdateUserMatchRecords");
     }},
    {"5 inactive", nullptr,
     [](END&) {
       ScrG.backdrop = MATCH_BACKDROP{};
       ScrG.backdrop.last_part = -1;
       // Lowering this makes a second Main_EndMatch return at once. Steps 6 to 17 therefore run
       // with Main_GetActiveMatch answering 0.
       ScrG.active = 0;
       // The records themselves are left as they are; this only makes Main_AreMatchRecordsCurrent
       // answer 0 until the next start.
       ScrG.records_stale = 1;
     }},
    {"6 capture clips", nullptr,
     [](END&) {
       ScrCW("Replay_UnlinkChannel", 0x3152);
       ScrCW("Replay_UnlinkChannel", 0x3252);
       Main_UnlinkCaptureClips();
     }},
    {"7 tweakables, side options", nullptr,
     [](END&) {
       ScrC("Gfx_EnableFxTweakables");
       ScrC("FranchiseMenu_ClearSideOptions");
     }},
    {"8 match settings back", [](const END&) -> int { return ScrW().local_option('A') && !ScrW().is_settings_changed(); },
     [](END&) {
       ScrW().clear_settings_changed();
       for (int32_t i = 0; i < 8; ++i) ScrW().set_match_setting(i, ScrG.settings[i]);
     }},
    {"9 status, transitions, exports", nullptr,
     [](END&) {
       for (const char* n : END_STEP9_CALLS)
         ScrC(n);
     }},
    {"10 overlays, reels", nullptr,
     [](END&) {
       for (const char* n : END_STEP10_CALLS)
         ScrC(n);
     }},
    {"11 temporary store", [](const END&) -> int { return ReplayAllowed(); },
     [](END&) { ScrC("Replay_EndTemporaryStore"); }},
    {"12 capture, cameras, overlay system", nullptr,
     [](END&) {
       for (const char* n : END_STEP12_CALLS)
         ScrC(n);
     }},
    {"13 scripts, gameplay end", nullptr,
     [](END&) {
       ScrC("ScriptBind_EndMatch");
       ScrC("Script_ResetDirectorDatabases");
       ScrCW("Ball_EndGameplay", 1);
       // The game type's per-game reset, then its snapshot for a league save.
       ScrC("GameType_ResetModeState");
       ScrC("GameType_SaveSnapshot");
     }},
    {"14 arena actors and scenes", nullptr,
     [](END&) {
       for (const char* n : END_STEP14A_CALLS)
         ScrC(n);
       ScrC("Main_EndVenueScene");
       for (const char* n : END_STEP14B_CALLS)
         ScrC(n);
     }},
    {"15 models, venue effects", nullptr,
     [](END&) {
       // An in-place restart passes through here too. Its start skips the slot assignment of step
       // 2, so step 9 creates the models again without new slots being assigned.
       ScrC("PlayerModel_DestroyMatchModels");
       ScrC("Arena_UnbindVenueEffectScenes");
     }},
    {"16 capture requests", [](const END&) -> int { return ReplayAllowed(); },
     [](END&) { ScrC("Replay_FreeCaptureRequests"); }},
    {"17 effect system, sounds, fade", nullptr,
     [](END&) {
       for (const char* n : END_STEP17_CALLS)
         ScrC(n);
       ScrC("Main_StopScreenFade");
       // Falls last, when the steps have taken everything down. The update waits for this before
       // it leaves an online match.
       ScrG.running = 0;
     }},
};
static_assert(sizeof END_STEPS / sizeof END_STEPS[0] == MATCH_END_STEP_COUNT, "the end's steps");

// These six adapters give the screen's handlers the one signature the event table takes, dropping
// the process where a handler has no use for it.
void MatchEnter(MENU_PROCESS* process) { Main_OnMatchScreenEnter(process); }
void MatchExit(MENU_PROCESS* process) { Main_OnMatchScreenExit(process); }
void MatchActivate(MENU_PROCESS*) { Main_OnMatchScreenActivate(); }
void MatchDeactivate(MENU_PROCESS*) { Main_OnMatchScreenDeactivate(); }
void MatchUpdate(MENU_PROCESS* process) { Main_OnMatchScreenUpdate(process); }
void MatchDraw(MENU_PROCESS*) { Main_OnMatchScreenDraw(); }

// The table carries no count; the entry with event 0 ends it, so new events go before that one.
constexpr MENU_EVENT kEvents[] = {
    {MENU_EVENT_ENTER, MENU_CALLS<&MatchEnter>},   {MENU_EVENT_EXIT, MENU_CALLS<&MatchExit>},     {MENU_EVENT_ACTIVATE, MENU_CALLS<&MatchActivate>},
    {MENU_EVENT_DEACTIVATE, MENU_CALLS<&MatchDeactivate>}, {MENU_EVENT_UPDATE, MENU_CALLS<&MatchUpdate>}, {MENU_EVENT_DRAW, MENU_CALLS<&MatchDraw>},
    {0, nullptr},
};

// The owner is set before the menu opens, so the menu comes up already belonging to that
// controller slot. The menu argument is the name of the call that opens it, not a menu hash.
void SetOwnerAndOpen(int32_t slot, const char* menu) {
  ScrCW("VelkoMenu_SetOwnerSlot", slot);
  ScrC(menu);
}

}  // namespace match_screen_local

// The address of this object is the screen's identity: the code here finds out whether the match
// is the current menu by comparing pointers with it.
const MENU_DEFINITION MATCH_SCREEN = {0, 0, 0, MATCH_SCREEN_HASH, 0, match_screen_local::kEvents,
                                      &VelkoMenu_StandardScreenHook};

using match_screen_local::ScrC;
using match_screen_local::ScrCW;
using match_screen_local::ScrG;
using match_screen_local::ScrW;

MAIN_STEP_LIST<MATCH_START> Main_GetMatchStartSteps() {
  return {match_screen_local::START_STEPS, MATCH_START_STEP_COUNT};
}
MAIN_STEP_LIST<MATCH_END> Main_GetMatchEndSteps() { return {match_screen_local::END_STEPS, MATCH_END_STEP_COUNT}; }
// Null turns the trace off. The pointer is read when a start or end begins its steps, so it should
// be set before then.
void Main_SetMatchStepTrace(void (*trace)(const char* step)) { match_screen_local::g_step_trace = trace; }

void Main_OnMatchScreenEnter(MENU_PROCESS* process) {
  ScrC("VelkoMenu_ClearPendingPairs");
  ScrC("Online_ClearMatchFlag");
  ScrC("GameType_PrepareMatchEntry");
  ScrC("GameType_StartAndRestore");
  // A failed preparation pops the screen before any start step has run, so active is not raised
  // and a later Main_EndMatch has nothing to end.
  if (!Main_PrepareMatch(process)) {
    VelkoMenu_PopMenu(process);
    return;
  }
  Main_StartMatch(1);
  Main_FadeInFromBlack(1.0f);
}

void Main_OnMatchScreenExit(MENU_PROCESS* process) {
  ScrC("Online_ReportMatchEnd");
  // When the program is quitting only the sound is stopped; ending the match and reloading the
  // front end are skipped.
  if (ScrW().is_quitting()) {
    ScrC("Audio_StopAllVoices");
    ScrC("Audio_StopAllStreams");
    return;
  }
  ScrC("Career_EndMatchScene");
  // The order matters: the end steps still use the game type, for its reset and its snapshot, so
  // it is destroyed only after them and after the clean-up.
  Main_EndMatch();
  ScrC("Audio_OpenDrainPopup");
  Main_CleanUpAfterMatch(process);
  ScrC("GameType_DestroyCurrent");
  // State 2 keeps the present settings. The same state also keeps the user's side in
  // Main_CleanUpAfterMatch.
  if (ScrG.state != 2) ScrC("GameMode_RestoreSettings");
  ScrC("GameMode_SetDetailLevel");
}

void Main_OnMatchScreenActivate() { ScrC("Controller_ApplyConfigurationProfiles"); }

void Main_OnMatchScreenDeactivate() {
  ScrC("Controller_ResetVibration");
  ScrC("Controller_ApplySettingsBlock");
}

int32_t Main_PrepareMatch(MENU_PROCESS*) {
  ScrC("Main_LeaveFrontEnd");
  ScrC("Main_UnloadFrontEndPackages");
  // Loads still under way are finished before the session's records are prepared.
  match_screen_local::WaitForLoads();
  Main_PrepareMatchSession(0);
  ScrC("Stats_ResetMatchStore");
  ScrC("Stats_EnsureLeaderTables");
  // The answer is kept rather than acted on, because the loaders have to be finished and the front
  // end's data released whether or not the loading screen closed properly.
  const int32_t closed = ScrW().close_loading_screen();
  ScrC("PlayerModel_FinishLoaders");
  ScrC("FrontEndPage_ReleaseLoadingDatabase");
  ScrC("FrontEnd_ReleaseTitlePage");
  if (ScrW().is_override_enabled()) ScrC("CourtEval_RunOverrideStart");
  // Quitting is asked about last, since it may have begun while the loads were being waited for.
  return closed && !ScrW().is_quitting() ? 1 : 0;
}

int32_t Main_CheckMatchCallLists() {
  const MATCH_CALL_LIST* frame_lists = nullptr;
  const int32_t frame_count = Main_GetMatchFrameCallLists(&frame_lists);
  // Both checks run before their answers are joined, so a bad name in the screen's lists does not
  // hide one in the frame's lists.
  const int32_t screen = Match_CheckCallLists(match_screen_local::SCREEN_CALL_LISTS,
                                              static_cast<int32_t>(std::size(match_screen_local::SCREEN_CALL_LISTS)));
  const int32_t frame = Match_CheckCallLists(frame_lists, frame_count);
  return screen && frame;
}

void Main_StartMatch(int32_t with_models) {
  // A name that runs nothing unknown is noted for the tests to see; the
  // match plays on.
  Main_CheckMatchCallLists();
  Replay_ClearCaptureRecords();
  // with_models is what step 2 tests; the crowd choice starts at 0 and is filled in by step 6.
  MATCH_START state{with_models, 0, 0};
  Main_RunSteps(Main_GetMatchStartSteps(), state, match_screen_local::g_step_trace);
  // The pregame teaser for this match: chosen once its package is loaded;
  // without one the overlay packages load at once (else once it is over).
  Presentation_PrepareTeaser();
  if (!Presentation_LoadTeaserPackage()) ScrC("Overlay_LoadPresentationPackages");
  else match_screen_local::WaitForTeaserPackages();
  GameText_BindVegasLighting();
  GameText_InitArenaSpot();
  GameText_InitLightEffects();
  // The match's audio scope opens once its music context is set; the arena
  // music starts with the match.
  Audio_StartMatchAudio(0);
  Audio_GetEventMusic().Start(-1);
}

void Main_EndMatch() {
  // Makes the call harmless without a running match, since several paths end here: the screen's
  // exit and both kinds of restart.
  if (!ScrG.active) return;
  // The post-game screens read the box score after the match's records go.
  Main_RecordPostGameBoxScore();
  MATCH_END state{0};
  Main_RunSteps(Main_GetMatchEndSteps(), state, match_screen_local::g_step_trace);
  // The reverse of the order in Main_StartMatch: the event music was started inside the audio
  // scope, so it shuts down before the scope closes.
  Audio_GetEventMusic().Shutdown();
  Audio_EndMatchAudio();
  // Cleared at the end as well as at the start, so no capture record outlives its match.
  Replay_ClearCaptureRecords();
  GameText_ClearVegasLighting();
  GameText_ClearLightEffects();
  Rules_StatOnMatchEnd();
}

void Main_CleanUpAfterMatch(MENU_PROCESS*) {
  ScrCW("Audio_SetMusicContext", 0);
  Main_UnloadMatchContent();
  ScrC("Online_EndMatchSession");
  // Offline play type 4 alone gives up the user's side, and not in state 2.
  if (ScrW().play_type() == 4 && !ScrW().is_online_game() && ScrG.state != 2) ScrCW("GameMode_SetUserSide", 0);
  for (const char* n : match_screen_local::CLEAN_UP_CALLS)
    ScrC(n);
  // The front end's packages were asked for in the list above. They have to be in before the
  // loading hold is lifted and the front end is entered.
  match_screen_local::WaitForLoads();
  ScrC("VelkoMenu_SetLoadingHold(0)");
  ScrC("Main_EnterFrontEnd");
  ScrC("FrontEnd_IsMusicAllowed");
}

void Main_LeaveMatch(MENU_PROCESS* process) {
  // Pops only when the match itself is on top, so with a pause menu or another screen over it, or
  // without a process, this does nothing.
  if (process && VelkoMenu_GetCurrentMenu(process) == &MATCH_SCREEN) VelkoMenu_PopMenu(process);
}

int32_t Main_RestartMatch(MENU_PROCESS*) {
  // Taken before anything is unloaded and released only when the new session has been prepared, so
  // the shared cache stays held across the whole reload.
  ScrC("GameMode_AcquireSharedCache");
  Main_EndMatch();
  ScrC("Audio_IsContextIdle");
  ScrC("GameType_DestroyCurrent");
  Main_UnloadMatchContent();
  ScrC("FrontEndPage_ResetLoadingScreen");
  match_screen_local::WaitForLoads();
  GameLoader_Get()->HookD();
  ScrC("FrontEndPage_SetUpDlcGame");
  ScrC("GameType_MarkEntered");
  ScrC("GameType_StartAndRestore");
  Main_PrepareMatchSession(0);
  const int32_t closed = ScrW().close_loading_screen();
  ScrC("PlayerModel_FinishLoaders");
  ScrC("FrontEndPage_ReleaseLoadingDatabase");
  ScrC("GameMode_ReleaseSharedCache");
  Main_StartMatch(1);
  Main_FadeInFromColour(0, 0xff000000u, 1.0f, nullptr, 0);
  // The new match has been started by now whatever the answer. A 0 makes Main_OnMatchScreenUpdate
  // go on to leave instead of playing it.
  return closed && !ScrW().is_quitting() ? 1 : 0;
}

void Main_RestartMatchInPlace(int32_t) {
  int32_t settings[8];
  // Kept locally because the end and start below can replace the values. Say a setting was 5 at
  // the start and is 8 now: when end step 8 applies it writes 5 back, and start step 4 records
  // that 5. The last loop then restores 8 for play, while the session still holds 5 for the real
  // end.
  for (int32_t i = 0; i < 8; ++i) settings[i] = ScrW().match_setting(i);
  if (ScrW().league_mode() == 3 && ScrW().is_override_enabled()) ScrC("GameMode_EndCareerDrill");
  // Raised before the end, so both the end steps and the start steps up to 33 can see that this is
  // an in-place restart.
  ScrG.restart_mark = 1;
  Main_EndMatch();
  if (ScrW().is_drill_running() && !ScrW().local_option('E')) {
    // The models go before the records they were made for are built again, and the loaders are
    // reset only once the new records stand.
    Main_ReleaseGamePlayerModels();
    Main_RebuildGamePlayers();
    ScrCW("PlayerModel_ResetLoaders", 0);
  }
  if (ScrW().play_type() == 6) {
    ScrC("PlayerModel_RebuildHistoricModels");
    Main_RefreshGamePlayerModels();
  }
  ScrCW("ScriptBind_RaiseGameEvent", 152);
  ScrC("VelkoMenu_OpenStandardPopup");
  // 0 keeps the model slots of the match just ended.
  Main_StartMatch(0);
  // Has to follow the start, whose step 34 would otherwise put the flag back to 0.
  ScrCW("ScriptBind_SetMatchFlag", 1);
  Main_FadeInFromBlack(1.0f);
  for (int32_t i = 0; i < 8; ++i) ScrW().set_match_setting(i, settings[i]);
}

void Main_ChooseNextMenu(MENU_PROCESS* process) {
  if (ScrW().local_option('A')) {
    if (!ScrW().is_online_game() && ScrW().test_franchise_play_types() != 1) {
      ScrC("Main_ClearAutosaveQueue");
      // Visits the slots downwards but queues only 0 to 7, each as 7 plus its number: with users
      // in slots 0 and 3, it queues 10 and then 7. Slots 8 and 9 get no autosave.
      for (int32_t slot = 9; slot >= 0; --slot)
        if (ScrW().user_side(slot) && slot < 8) ScrCW("Main_QueueAutosave", 7 + slot);
    }
    const int32_t mode = ScrW().league_mode();
    if (mode == 1 || mode == 2) ScrCW("GameMode_SetLeagueOption", 1);
  }
  ScrC("Online_EndMatchFlow");
  const bool close_online = ScrW().game_type_rule_bit(7, 1) != 0;
  // The queue is counted after the loop above has filled it. Without an autosave to show, or in an
  // online game or online franchise, the next menu is chosen here; league mode 4 pushes none
  // unless the online rule bit is set.
  if (ScrW().is_online_game() || ScrW().autosave_queue_count() < 1 ||
      (ScrW().league_mode() == 1 && ScrW().online_franchise())) {
    if (close_online) {
      ScrC("Online_CloseMatchUi");
      ScrC("Online_ReleaseMatchUi");
      ScrC("FranchiseMenu_SwitchToMenu(0x9380f26c)");
    } else if (ScrW().league_mode() != 4) {
      ScrC("VelkoMenu_PushMenu(0x7967495d)");
    }
    return;
  }
  if (close_online) {
    ScrC("Online_CloseMatchUi");
    ScrC("Online_ReleaseMatchUi");
  }
  // Reached only offline with at least one autosave queued.
  ScrC("VelkoMenu_PushMenu(0x89126e1e)");
  (void)process;
}

void Main_HandleMatchPause(MENU_PROCESS* process) {
  // Pausing needs an active match, so nothing opens while one is still starting; a teaser or the
  // game type's rule bit also rules it out.
  if (!process || !ScrG.active || ScrW().game_type_rule_bit(7, 2) || ScrW().is_teaser_active()) return;
  uint32_t active = 0, absent = 0;
  for (int32_t slot = 0; slot < 10; ++slot) {
    // Builds one bit per slot. With users in slots 0 and 2 and only slot 0's input held, active is
    // 5 and absent has bit 2 set, so present becomes 1 and missing becomes 4.
    if (ScrW().user_side(slot)) active |= 1u << slot;
    if (!ScrW().is_input_held(slot)) absent |= 1u << slot;
  }
  // A drill replaces the mask whole, so the sides read above no longer count.
  if (ScrW().is_drill_running()) active = ScrW().drill_user_mask();
  if (ScrW().is_pause_requested() && !ScrW().is_online_game() && !ScrW().is_demonstration_running() &&
      !ScrW().is_event_page_active()) {
    int32_t owner = VelkoMenu_GetEventController(process);
    const uint32_t present = active & ~absent;
    // The range is tested before the shift, so a controller of -1 is not used as a bit number.
    // When the event's controller is not a present user, the lowest present slot takes over; with
    // nobody present the owner is left as it was.
    if (present && (owner < 0 || owner >= 10 || !(present & (1u << owner)))) {
      owner = 0;
      while (!(present & (1u << owner))) ++owner;
    }
    const int32_t last = ScrW().last_active_slot();
    // The slot last used wins over the choice above if its input is held, even when it is not
    // among the active users.
    if (last >= 0 && last < 10 && ScrW().is_input_held(last)) owner = last;
    match_screen_local::SetOwnerAndOpen(owner, "FrontEndPage_OpenPauseMenu");
  }
  if (active) Main_SetScreenSaverBlocking(0);
  const uint32_t missing = active & absent;
  if (missing) {
    // The active users are set only for the controller update that follows, and the mask is back
    // to 0 before the menu opens.
    ScrCW("Controller_SetActiveUserMask", static_cast<int32_t>(active));
    ScrC("Audio_BeginPause");
    ScrC("Controller_UpdateManager");
    // The search below ends because missing has at least one bit set; the lowest such slot owns
    // the menu.
    int32_t slot = 0;
    while (!(missing & (1u << slot))) ++slot;
    ScrC("Audio_EndPause");
    ScrCW("Controller_SetActiveUserMask", 0);
    ScrC("Arena_GetSlotRowOr");
    match_screen_local::SetOwnerAndOpen(slot, "FrontEndPage_OpenPauseMenu");
  }
}

void Main_HoldMatch() {
  // Only the step from 0 to 1 suspends the match; further holds just count up, and each needs its
  // own release.
  if (++ScrG.suspend == 1) {
    ScrC("TeamAI_SuspendMatch");
    ScrCW("VelkoMenu_SetFrontEndWord", 1);
  }
}

void Main_ReleaseMatchHold() {
  // Must pair with an earlier hold. An extra release would take the count to -1, and the next hold
  // would then reach 0, not 1, and suspend nothing.
  if (--ScrG.suspend == 0) {
    ScrC("TeamAI_ResumeMatch");
    ScrCW("VelkoMenu_SetFrontEndWord", 0);
  }
}

int32_t Main_IsMatchHeld() { return ScrG.suspend > 0; }
int32_t Main_GetMatchState() { return ScrG.state; }
void Main_SetMatchState(int32_t state) { ScrG.state = state; }
int32_t Main_GetActiveMatch() { return ScrG.active; }
// Also 1 before the first match, since only a match's end raises the stale flag.
int32_t Main_AreMatchRecordsCurrent() { return ScrG.records_stale ? 0 : 1; }
// Puts back the defaults without running an end step, so whatever a match had started is not taken
// down by this.
void Main_ResetMatchSession() { ScrG = match_screen_local::SESSION{}; }
int32_t Main_IsStartingMatch() { return ScrG.starting; }
int32_t Main_IsMatchRunning() { return ScrG.running; }

void Main_SetMatchMenuTarget(const MENU_DEFINITION* menu, int32_t value) {
  ScrG.target = menu;
  ScrG.target_value = value;
}

const MENU_DEFINITION* Main_TakeMatchMenuTarget() {
  // Reading clears neither the target nor the value, so a second call passes the value on again.
  if (ScrG.target_value) ScrCW("FranchiseMenu_SetPendingValue", ScrG.target_value);
  return ScrG.target;
}

int32_t Main_IsRestartInPlace() { return ScrG.restart_mark; }
// Outside a match there is no period to read, so the answer is 1.
int32_t Main_GetMatchValueOrDefault() { return ScrG.active ? ScrW().period_word() : 1; }
int32_t Main_IsGameMediaPresent() { return ScrW().is_game_media_present(); }
int32_t Main_IsGameMediaMissingInMatch(int32_t) { return !Main_IsGameMediaPresent(); }
float Main_GetDemonstrationClock() { return ScrG.demo_clock; }

// Gives the capture store 0x20000 plus half of what the largest free block has above that. A block
// of 0x420000 gives 0x400000 / 2 + 0x20000 = 0x220000.
uint32_t Main_GetReplayBudget(uint32_t largest_free) {
  // Signed: a block under 0x20000 must not wrap into a huge store.
  const int64_t budget = (static_cast<int64_t>(largest_free) - 0x20000) / 2 + 0x20000;
  // The cap is reached from a block of 0x820000 upwards. At the other end, a block of 0 gives
  // -0x10000 + 0x20000 = 0x10000.
  return static_cast<uint32_t>(std::clamp<int64_t>(budget, 0, 0x420000));
}

namespace match_screen_local {
// Kept outside the session, so Main_ResetMatchSession does not change it.
int32_t g_document_playback = 0;
}  // namespace match_screen_local
void Main_SetDocumentPlayback(int32_t on) { match_screen_local::g_document_playback = on ? 1 : 0; }
int32_t Main_IsDocumentPlayback() { return match_screen_local::g_document_playback; }

void Main_StartReplayCapture() {
  if (match_screen_local::ReplayAllowed()) {
    // Loads are finished and the heap compacted before the largest free block is measured, so the
    // budget rests on a settled heap.
    match_screen_local::WaitForLoads();
    ScrC("KZHEAPINTERFACE::Compact");
    // The history size is added after the cap, so the store can be larger than 0x420000.
    const uint32_t budget = Main_GetReplayBudget(ScrW().largest_free_block()) + ScrW().history_size();
    // Playing back a document skips only the recorder; the capture store is still created.
    if (!Main_IsDocumentPlayback()) ScrCW("Replay_CreateRecorder", static_cast<int32_t>(REPLAY_RECORDER_SIZE));
    ScrCW("Replay_CreateCaptureStore", static_cast<int32_t>(budget));
    ScrC("Replay_BindScratchHeap");
  }
  // This part runs even when replay is not allowed. Types 3, 6 and 7 release the capture, as do 4
  // and 5 outside league mode 3; so a type 5 match in league mode 3 keeps it, unless options B and
  // E are both on.
  const int32_t t = ScrW().play_type();
  if (((t == 4 || t == 5) && ScrW().league_mode() != 3) || (ScrW().local_option('B') && ScrW().local_option('E')) ||
      t == 3 || t == 6 || t == 7)
    ScrCW("Replay_ReleaseCapture", 0);
}

MATCH_BACKDROP& Main_GetMatchBackdrop() { return ScrG.backdrop; }
// Hands out the session's own object: setting registered through it is what makes end step 2
// remove the hook.
MATCH_OVERLAY_HOOK& Main_GetLoadingOverlayHook() { return ScrG.overlay_hook; }

void Main_OnMatchScreenUpdate(MENU_PROCESS* process) {
  Main_UpdateMatch(process);
  if (ScrG.state == 5) {
    for (int32_t slot = 0; slot < 10; ++slot) {
      if (!ScrW().is_slot_in_match(slot) || !ScrW().is_input_allowed()) continue;
      // Tested again for each slot, because a press handled earlier in this loop may have put a
      // menu over the match.
      if (VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN) break;  // a screen over the match has the input
      const uint32_t pressed = ScrW().input_pressed(slot);
      const int32_t t = ScrW().play_type();
      // The first bit wins: a slot with both pressed opens only the pause menu.
      if (pressed & 1) {
        ScrC("Online_ConsumeInput(1)");
        match_screen_local::SetOwnerAndOpen(slot, "FrontEndPage_OpenPauseMenu");
      } else if (pressed & 2) {
        // In play type 3 the second button works only with option 4, and it opens the practice
        // menu. Types 4 to 6 have no menu on it at all.
        if (t == 3 && ScrW().play_type_option() == 4) {
          ScrC("Arena_GetSlotRowOr");
          ScrC("Online_ConsumeInput(2)");
          match_screen_local::SetOwnerAndOpen(slot, "FrontEndPage_OpenPracticeMenu");
        } else if (t != 3 && t != 4 && t != 5 && t != 6 && !ScrW().is_demonstration_running()) {
          ScrC("Arena_GetSlotRowOr");
          ScrC("Online_ConsumeInput(2)");
          match_screen_local::SetOwnerAndOpen(slot, "GameText_OpenTeamMenu");
        }
      }
      ScrC("Online_GetInputWord7");
    }
    // Runs after the buttons, so lost controllers and requested pauses are looked at on each
    // playing frame, whatever was pressed.
    Main_HandleMatchPause(process);
    if (ScrW().is_demonstration_running()) ScrG.demo_clock += process->frame_seconds;
    return;
  }
  const bool online_leave = ScrW().is_online_game() && !ScrG.running && VelkoMenu_GetCurrentMenu(process) == &MATCH_SCREEN;
  // Past the playing state, the update leaves by itself only in a demonstration, in an online
  // match that has stopped running, or in league mode 4. Otherwise it does nothing here.
  if (!ScrW().is_demonstration_running() && !online_leave && ScrW().league_mode() != 4) return;
  // A successful restart sets the state back to 5 and play goes on. A failed one falls through,
  // and the screen is left as in the other states.
  if (ScrG.state == 4 && Main_RestartMatch(process)) return;
  if (ScrG.target_value) ScrCW("FranchiseMenu_SetPendingValue", ScrG.target_value);
  // A target that is no longer on the stack cannot be popped to, so it is treated like no target
  // and the whole stack is reset.
  if (ScrG.target && VelkoMenu_IsMenuOnStack(process, ScrG.target)) {
    if (ScrG.target_value) ScrCW("FranchiseMenu_SetPendingValue", ScrG.target_value);
    VelkoMenu_PopToMenu(process, ScrG.target);
  } else {
    ScrC("VelkoMenu_ResetStack");
  }
}
