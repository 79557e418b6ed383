/*
 * Advances and draws a running match, mostly by sending fixed lists of call names through
 * Match_Call, so the order of a table's rows is the order of the game's work. On update,
 * Main_UpdateMatch passes one MATCH_FRAME through UPDATE_STEPS, and the steps share its dt and its
 * ended mark. On draw, Main_OnMatchScreenDraw chooses the view, then draws the world and the
 * overlays over it, and puts the former view back. The replay clips and the menu backdrop draw by
 * related paths, and all of them meet in FrmS, which holds the match view, the saved colour and
 * depth targets and the capturing flag.
 */
#include "shell/match/match_frame.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>

#include "audio/speech/commentary_player.h"
#include "engine/math/random.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/replay/capture_records.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/effects/fullscreen_effects.h"
#include "camera/core/camera_system.h"
#include "camera/core/scene_hooks.h"
#include "camera/sites/site_choice.h"
#include "render/view/view.h"
#include "shell/main/run/frame.h"
#include "shell/match/free_throw_meter.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "shell/timed/timed_callbacks.h"
#include "stats/trackers/stat_trackers.h"
#include "ui/menu/menu_process.h"
#include "ui/scene/arena_spot.h"
#include "ui/scene/light_effects.h"

namespace match_frame_local {

// One instance, FrmS, lives for the whole program. The draw event, the clips and the backdrop all
// write it, so a flag left set by one of them is seen by the next.
struct STATE {
  GFX_VIEW view{};
  // 1 only while step 5's dialog call runs, so code reached from inside that call can ask
  // Main_IsGameMediaDialogOpen.
  int32_t media_dialog = 0;
  // Set by RedirectIntoLook or Main_SetCapturingWorld; the match screen's draw clears it at its
  // end.
  int32_t capturing = 0;
  // Follows effect_targets[1]: Main_SaveEffectTargets sets it when a depth texture was bound, and
  // it is cleared wherever the pair is forgotten.
  int32_t has_depth_target = 0;
  struct TARGET {
    // A null colour texture means that no pair is held. Main_DrawMatchWorld and
    // Main_ApplyCaptureTargets both decide by that.
    GFX_TEXTURE* texture;
    uint32_t selector, face, level;
  } effect_targets[2] = {};  // colour, depth
  int32_t venue_outdoor = 0;
  const void* venue_override = nullptr;
  int32_t reflection_marked = 0;
  MATCH_CAPTURE_CLIP world_clip{};
  MATCH_CAPTURE_CLIP effect_clip{};
};
STATE FrmS;
void (*g_step_trace)(const char*) = nullptr;

const MATCH_SERVICES& FrmW() { return Match_Services(); }
// The text goes out whole, with any argument written in its parentheses. FrmCW and FrmCT instead
// hand the number over beside the name.
void FrmC(const char* name) { Match_Call(name); }
void FrmCW(const char* name, int32_t argument) { Match_CallWith(name, argument); }
void FrmCT(const char* name, float dt) { Match_CallTimed(name, dt); }

bool PendingTransition() { return FrmW().is_transition_pending() != 0; }
// Callers join this with PendingTransition: only when both hold is the look surface used in place
// of a fresh world draw.
bool TransitionCaptureWanted() { return FrmW().detail_level() == 0 || FrmW().menu_setting() == 2; }

// Each of these takes a pass number from NineActorDraws: 0 before the main pass, 1 for the floor
// reflection, then 2 and 3 late in the main pass.
constexpr const char* NINE_ACTOR_DRAWS[] = {
    "Arena_DrawMascot", "Arena_DrawCheerleaders", "Arena_DrawMopBoys", "Arena_DrawBallBoys",
    "Camera_DrawCameraOperators", "Arena_DrawOldSchoolActors", "Arena_DrawReferees", "Arena_DrawAnnouncers",
    "Presentation_UpdateGenericProps"
};
// Step 15 is cut into two lists because the free throw meter's update runs between them, after the
// cameras of this list and before the uniform cache of the next.
constexpr const char* UPDATE_STEP15A_CALLS[] = {
    "Overlay_UpdateClipboardButtons", "Overlay_UpdatePromoCrawl", "Overlay_UpdateGameTypeOverlay",
    "Overlay_UpdateGoalPopups", "Overlay_UpdateSubjects", "Arena_UpdateCheerleaderScenes",
    "Presentation_UpdateHudComponents", "Presentation_UpdateExcitement", "Career_UpdatePressQuestions", "Presentation_UpdateTeaser",
    "Overlay_UpdateMatchPresentation", "Camera_UpdateCameraSets", "Camera_Update", "Arena_UpdateVenueLighting",
    "Arena_UpdateCourtsideStars"
};
// "Arena_UpdateSpectators(1)" is the second spectator call of a frame: step 13 has already made
// the one with 0. Its argument is part of the text, and dt is passed beside it.
constexpr const char* UPDATE_STEP15B_CALLS[] = {
    "PlayerModel_UpdateUniformCache", "Arena_UpdateVenueProps", "Arena_UpdateSpectators(1)",
    "Arena_UpdateCheerleaders", "Arena_UpdateCameraFlashes", "Arena_UpdateSceneHeapClock", "Arena_UpdateSceneModels", "Arena_AdvanceBaskets",
    "Arena_UpdateBasketsFrame", "Arena_ScoreboardUpdate", "Arena_UpdateCourtIndicators", "Arena_UpdateCourtsideProps",
    "Audio_UpdateCrowdMomentum", "Presentation_UpdateLeagueNewsIcons", "Arena_UpdateCrowdMood",
    "Arena_UpdateCrowdAnimation", "GameText_UpdateMaterialCallbacks", "PlayerModel_UpdateDetailLevel",
    "Arena_UpdateAmbientActor", "Overlay_UpdateGoalPopupTextures"
};
// FrmC sends these rows as they stand, so "Arena_DrawCrowd(0, 1)" is one name to Match_Call and is
// not split as CourtDraws splits its rows.
constexpr const char* CAPTURE_CLIP_CALLS[] = {
    "Replay_DrawStateEffect", "CourtEval_RunOverrideDraw(2)", "Arena_DrawCrowd(0, 0)", "Arena_DrawCrowdInstances",
    "Arena_DrawCourtsideStars(1)", "PlayerModel_DrawUniformCache", "Arena_DrawVenueProps(1, 1)",
    "Arena_DrawCrowd(0, 1)", "Arena_DrawCheerleaderScenes", "GameText_DrawMaterialEffects"
};
constexpr const char* WORLD_CALLS[] = {
    "CourtEval_RunOverrideDraw(2)", "MultiAnim_DrawMarkers", "Arena_DrawCrowd(0)", "Arena_DrawCrowdProps",
    "Arena_DrawCourtsideStars(1)", "PlayerModel_DrawUniformCache(0)", "Arena_DrawVenueProps(1)",
    "Rules_DrawCourtMarkers", "Arena_DrawCourtIndicators"
};
constexpr const char* WORLD_OPEN_PLAY_CALLS[] = {
    "Arena_DrawAmbientActor", "Overlay_DrawGoalPopups", "Presentation_DrawHudWorldPass", "Player_DrawGameplayMarkers",
    "PlayerModel_DrawPass(1)"
};
// The open-play list without the goal popups. It also runs later: after the second crowd draw and
// the cheerleader scenes, where the open-play list runs before them.
constexpr const char* WORLD_CONTEST_CALLS[] = {
    "Arena_DrawAmbientActor", "Presentation_DrawHudWorldPass", "Player_DrawGameplayMarkers",
    "PlayerModel_DrawPass(1)"
};
// Arena_EndRenderMode near the end closes what Arena_BeginRenderMode opened in
// Main_DrawMatchWorld. The full-screen effects come after it, so a new world draw belongs above
// both rows.
constexpr const char* WORLD_LATE_CALLS[] = {
    "CourtEval_SelectContestTarget", "CourtEval_DrawContestTarget(0)", "Arena_DrawFinalsProp",
    "Arena_DrawFinalsPropPass(0)", "Arena_DrawFinalsPropPass(2)", "Arena_DrawFinalsPropPass(3)",
    "Arena_DrawSceneModelQueue(1)", "Arena_DrawCourtsideBoysScene(1)", "PlayerModel_DrawPass(2)",
    "Franchise_DrawSnapshotCapture", "PlayerModel_DrawPass(7)", "Arena_DrawVenueProps(3)",
    "Arena_DrawCourtsideBoysScene(2)", "Arena_DrawLightsAndGlare", "GameText_DrawLightEffects",
    "Arena_DrawLateSceneModels",
    "GameText_DrawMaterialEffects", "Presentation_DrawHudScreenPass", "Arena_EndRenderMode", "Gfx_ApplyFullScreenEffects"
};
constexpr const char* OVERLAY_CALLS[] = {
    "Overlay_DrawFlowOverlay", "VelkoMenu_DrawUiSystem", "VelkoMenu_SetUiFlags(0x8000, 1)",
    "Overlay_DrawOverlaySystem(0)", "FrontEndPage_DrawPracticeOverlay", "Overlay_DrawDynamicGoals",
    "Arena_DrawDemonstrationBanner", "FrontEndPage_DrawEventPage", "CourtEval_DrawContestHelpers", "Camera_DrawDebug",
    "Overlay_DrawGameTypeOverlay", "Overlay_DrawControllerPanel", "Online_DrawControllerPrompts", "Ball_DrawShotDisplay",
    "MultiAnim_DrawShotDisplay", "Gfx_DrawFullScreenLook"};

// The court's draws in the match draw's order: the balls queued, the
// reflection pass (balls, then baskets), the main pass's balls and
// baskets after the kinds' passes 2 and 3, the baskets drawn after the
// main pass, and last the mirrored balls, which empty the queue.
constexpr const char* COURT_DRAW_ORDER[] = {
    "Arena_QueueGameBalls", "Arena_DrawQueuedBalls(0)", "Arena_DrawBaskets(0)", "Arena_DrawQueuedBalls(1)",
    "Arena_DrawBaskets(1)", "Arena_DrawBaskets(2)", "Arena_DrawMirroredBalls"};
// Row numbers of COURT_DRAW_ORDER. The reflection takes rows 1 and 2, the main pass 3 and 4, the
// late draws 5 and 6; a row put in or moved means changing these as well.
constexpr int32_t kCourtQueue = 0, kCourtReflection = 1, kCourtMain = 3, kCourtLate = 5, kCourtMirror = 6;

// Runs the rows [first, last] of the order, a row's argument passed to its
// function.
void CourtDraws(int32_t first, int32_t last) {
  // Both ends are included, so a first equal to last runs one row, as the queueing of the balls
  // does.
  for (int32_t i = first; i <= last; ++i) {
    const char* text = COURT_DRAW_ORDER[i];
    const char* open = std::strchr(text, '(');
    if (!open) {
      FrmC(text);
      continue;
    }
    // "Arena_DrawBaskets(2)" becomes the name "Arena_DrawBaskets" and the argument 2, since atoi
    // stops at the closing parenthesis. One whole number is all that a row can carry.
    const std::string name(text, open);
    FrmCW(name.c_str(), std::atoi(open + 1));
  }
}

// COURT_DRAW_ORDER is not among these lists; Main_GetCourtDrawOrder hands it out separately.
constexpr MATCH_CALL_LIST FRAME_CALL_LISTS[] = {
    Match_CallList(NINE_ACTOR_DRAWS),     Match_CallList(UPDATE_STEP15A_CALLS), Match_CallList(UPDATE_STEP15B_CALLS),
    Match_CallList(CAPTURE_CLIP_CALLS),   Match_CallList(WORLD_CALLS),          Match_CallList(WORLD_OPEN_PLAY_CALLS),
    Match_CallList(WORLD_CONTEST_CALLS),  Match_CallList(WORLD_LATE_CALLS),     Match_CallList(OVERLAY_CALLS),
};

void NineActorDraws(int32_t pass) {
  for (const char* n : NINE_ACTOR_DRAWS)
    FrmCW(n, pass);
}

void LookSubPass() {
  if (FrmW().is_look_active()) FrmCW("Gfx_DrawLookSubPass", 0);
}

// Runs at the end of a draw. The target is set only on the first call of a row of captures: while
// capturing stays 1, later calls leave it alone, and a call without a wanted, pending transition
// clears the flag.
void RedirectIntoLook() {
  if (TransitionCaptureWanted() && PendingTransition()) {
    if (!FrmS.capturing) FrmC("Gfx_SetRenderTarget");
    FrmS.capturing = 1;
  } else {
    FrmS.capturing = 0;
  }
}

// Main_DrawCaptureClip repeats much of this order by hand, without the queue pass and the crowd
// reflection, so a change to the shared calls has to be weighed in both places.
void DrawViews(int32_t presentation) {
  FrmCW("PlayerModel_DrawPass", 5);
  FrmCW("Arena_RunSceneQueuePass", presentation);
  FrmC("Arena_DrawCrowdReflection");
  LookSubPass();
  FrmC("CourtEval_SelectContestTarget");
  FrmCW("CourtEval_DrawContestTarget", 1);
  FrmCW("Arena_EndSequenceView", 0);
}

void DrawVenuePass() {
  LookSubPass();
  FrmC("Main_DrawCaptureWorld");
  FrmC("Gfx_DrawEffectSystem");
  FrmCW("Gfx_BeginFullScreenEffects", 1);
  // The calls above may have left another view current, so the match view is set again before the
  // venue is drawn through it.
  Gfx_SetView(&FrmS.view);
  FrmCW("Arena_ApplyVenueColour", 0);
  FrmCW("Arena_DrawVenueProps", 0);
  FrmCW("Main_DrawVenueScene", 0);
  if (Main_IsMatchHeld()) FrmC("Gfx_DrawLookPass(10000)");
}

// Needs a scene in b. It uses Util_GetRandomGenerator and not the game's own generator, so the
// menu backdrop takes no numbers from the match.
void ChooseBackdropPart(MATCH_BACKDROP& b) {
  const int32_t parts = b.scene->part_count;
  // A scene without parts has nothing to pick (and nothing to divide by).
  if (parts <= 0) {
    b.duration = 0.0f;
    return;
  }
  // The remainder is taken unsigned in 64 bits, so the result lies in 0 to parts - 1.
  int32_t next = static_cast<int32_t>(Util_GetRandomGenerator().Next() % static_cast<uint64_t>(parts));
  // Keeps a part from following itself. With 4 parts and last_part 3, drawing part 1 again gives
  // 2, and drawing part 3 again wraps to 0. A scene of one part has to repeat it.
  if (next == b.part && parts > 1) next = next >= b.last_part ? 0 : next + 1;
  b.part = next;
  b.duration = Main_GetBackdropPartDuration(b.scene, next);
  // Main_UpdateMatchBackdrop measures the new part's duration from this zero.
  b.scene->time = 0.0f;
}

// The match frame's steps.
using F = MATCH_FRAME;
// Asked three times, in steps 3, 7 and 14, because the calls between them can end the match, and
// what follows needs an active one.
int Ended(const F&) { return !Main_GetActiveMatch(); }
// A row is a name, a condition and an action; a null condition means the step has none. Step 4
// sets dt and no later step changes it, so the steps after it see one and the same time. Steps 1,
// 2, 3, 7 and 14 can set ended.
constexpr MAIN_STEP<F> UPDATE_STEPS[] = {
    {"1 peer exchange", nullptr,
     [](F& f) {
       if (FrmW().is_waiting_for_peers()) f.ended = 1;
     }},
    {"2 not playing", [](const F&) -> int { return Main_GetMatchState() != 5; },
     [](F& f) {
       FrmC("VelkoMenu_EnsureInputModes");
       if (!FrmW().is_online_game()) FrmC("GameMode_ClearUserSlotValue6");
       if (FrmW().is_demonstration_running()) FrmC("VelkoMenu_PopToMenu");
       // Play types 3 and 7 do not outlast the playing state: they fall back to 0 here, before the
       // drill question below is asked.
       if (FrmW().play_type() == 3 || FrmW().play_type() == 7) FrmW().set_play_type(0);
       // Step 4 has not run yet and f.dt is still 0, so the time is read from the process itself.
       // Without a process it is 0.
       if (FrmW().is_drill_running()) FrmW().run_pending_match_action(f.process ? f.process->frame_seconds : 0.0f);
       f.ended = 1;
     }},
    {"3 no active match", &Ended, [](F& f) { f.ended = 1; }},
    {"4 frame time, dynamic goals", nullptr,
     [](F& f) {
       f.dt = f.process ? f.process->frame_seconds : 0.0f;
       // The overlay gets the real time before the hold is asked for. Given the zeroed time, it
       // could not advance while it holds the game.
       FrmCT("Overlay_UpdateDynamicGoals", f.dt);
       if (FrmW().is_dynamic_goals_holding()) f.dt = 0.0f;
     }},
    {"5 game media", nullptr,
     [](F&) {
       if (FrmW().is_online_game() || Main_IsGameMediaPresent() || Main_IsGameMediaPresent()) return;
       // Set before the call and cleared after it, so the flag is true only for code that runs
       // within the dialog call.
       FrmS.media_dialog = 1;
       FrmC("VelkoMenu_OpenDialog(0xb41e71bf)");
       FrmS.media_dialog = 0;
     }},
    {"6 timed callbacks, rules, transition", nullptr,
     [](F& f) {
       // Callbacks, rules and the screen transition can each close the match, which is why step 7
       // asks again before the replay and the input are touched.
       FrmCT("Main_UpdateTimedCallbacks", f.dt);
       FrmCT("Arena_UpdateDemonstration", f.dt);
       FrmCT("FrontEndPage_UpdateEventPage", f.dt);
       FrmCT("ScriptBind_UpdateRules", f.dt);
       FrmC("Arena_UpdateLightsAndGlare");
       FrmCT("Gfx_UpdateScreenTransition", f.dt);
       FrmCT("Online_UpdateMatchButtons", f.dt);
     }},
    {"7 ended", &Ended, [](F& f) { f.ended = 1; }},
    {"8 replay tick", [](const F& f) -> int { return f.dt != 0.0f; },
     [](F& f) { FrmCT("Replay_BeginRecordedFrame", f.dt); }},
    {"9 user actions", nullptr, [](F& f) { FrmCT("Controller_UpdateUserInput", f.dt); }},
    {"10 snapshots, courtside, prompts", nullptr,
     [](F& f) {
       FrmCT("Franchise_UpdateSnapshotCapture", f.dt);
       FrmCT("Arena_UpdateBallAndMopBoys", f.dt);
       FrmCT("GameType_UpdateContestPrompts", f.dt);
     }},
    // The rules' per-frame hooks follow the gameplay step, which has
    // stepped the game type; they run also in a frame of time 0.
    {"11 gameplay step", nullptr,
     [](F& f) {
       // Runs with dt 0 too, so a held frame still reaches the game step and the hooks after it.
       FrmCT("Player_StepGameFrame", f.dt);
       FrmC("Rules_RunMatchFrameHooks");
       FrmC("Rules_UpdateClearBallIndicator");
     }},
    {"12 rules flush", nullptr, [](F&) { FrmCT("ScriptBind_UpdateRules", 0.0f); }},
    {"13 spectators, actors, overlay system", nullptr,
     [](F& f) {
       FrmCW("Arena_UpdateSpectators", 0);
       FrmC("Actor_EndFrame");
       FrmCT("Overlay_UpdateOverlaySystem", f.dt);
     }},
    {"14 ended", &Ended, [](F& f) { f.ended = 1; }},
    {"15 presentation and arena", nullptr,
     [](F& f) {
       for (const char* n : UPDATE_STEP15A_CALLS)
         FrmCT(n, f.dt);
       // Kept between the two lists on purpose: moving it into either would change its order
       // against the cameras or the uniform cache.
       FrmCT("Main_UpdateFreeThrowMeter", f.dt);
       for (const char* n : UPDATE_STEP15B_CALLS)
         FrmCT(n, f.dt);
       FrmC("Replay_UpdateInstantReplay");
       FrmCT("Replay_UpdateTemporaryStore", f.dt);
       FrmC("Audio_UpdateMatchSounds");
       FrmCT("Replay_UpdateCapture", f.dt);
       FrmCT("Replay_UpdatePlayingReel", f.dt);
       FrmCT("Arena_UpdatePASpeechLookup", f.dt);
       FrmC("Audio_UpdateSpeechStreams");
       FrmCT("CourtEval_UpdateContestTimer", f.dt);
       FrmCT("Audio_UpdateVoices", f.dt);
       FrmC("GameMode_UpdateLivingSeason");
       FrmC("Stats_UpdateRankingTables");
     }},
    {"16 record clips", nullptr,
     [](F& f) {
       // The kinds of the two capture clips, world first and effects second. Both are recorded in
       // a frame of time 0 as well.
       FrmCW("Replay_RecordState", 0x3152);
       FrmCW("Replay_RecordState", 0x3252);
       // The same test as step 8's. Since dt does not change between them, a recorded frame is
       // ended only when one was begun.
       if (f.dt != 0.0f) FrmC("Replay_EndRecordedFrame");
     }},
    // The game mode's pending match action is the world's own entry.
    {"17 pending match action", nullptr, [](F& f) { FrmW().run_pending_match_action(f.dt); }},
};
// Main_GetMatchUpdateSteps returns the header's constant as the length, so a table of another size
// must not compile: the runner would miss rows or read past the end.
static_assert(sizeof UPDATE_STEPS / sizeof UPDATE_STEPS[0] == MATCH_UPDATE_STEP_COUNT, "the match frame's steps");

}  // namespace match_frame_local

using match_frame_local::FrmC;
using match_frame_local::FrmCW;
using match_frame_local::FrmS;
using match_frame_local::FrmW;

MAIN_STEP_LIST<MATCH_FRAME> Main_GetMatchUpdateSteps() {
  return {match_frame_local::UPDATE_STEPS, MATCH_UPDATE_STEP_COUNT};
}
// The pointer is kept until the next call replaces it, and null, its starting value, means no
// trace.
void Main_SetMatchFrameStepTrace(void (*trace)(const char* step)) { match_frame_local::g_step_trace = trace; }

namespace match_frame_local {
// Covers the steps and the three calls after them. A frame paused for speech returns before it is
// set.
int32_t g_updating = 0;
int32_t g_speech_pause = 0;
}  // namespace match_frame_local

// The pause is decided first and afresh in each call. If the frame is not paused, the steps run,
// then the arena spot, the lights and the capture records, even when a step has ended the frame
// early.
void Main_UpdateMatch(MENU_PROCESS* process) {
  MATCH_FRAME frame{process, 0.0f, 0};
  // The tests stop at the first that fails, so the flow is asked only for an active match in state
  // 5 whose commentary is speaking.
  match_frame_local::g_speech_pause = Main_GetActiveMatch() && Main_GetMatchState() == 5 &&
                                      Audio_IsCommentarySpeaking() &&
                                      FLOW_STATE::IsWaitingForSpeech(Presentation_GetFlowRoot());
  if (match_frame_local::g_speech_pause) {
    // The frame's own draws (the peer exchange's byte) are taken back.
    Util_GetGameRandomGenerator() = Main_GetFrameStartGameRandom();
    return;
  }
  match_frame_local::g_updating = 1;
  Main_RunSteps(Main_GetMatchUpdateSteps(), frame, match_frame_local::g_step_trace);
  // If the frame ended before step 4, dt is still the 0 it was built with, and the spot and the
  // lights are stepped by no time.
  GameText_StepArenaSpot(frame.dt);
  GameText_FlickerLights(frame.dt);
  Replay_UpdateCaptureRecords();
  match_frame_local::g_updating = 0;
}

// The table stays owned here. A null argument is allowed and asks for the count alone.
int32_t Main_GetMatchFrameCallLists(const MATCH_CALL_LIST** lists) {
  if (lists) *lists = match_frame_local::FRAME_CALL_LISTS;
  return static_cast<int32_t>(std::size(match_frame_local::FRAME_CALL_LISTS));
}

int32_t Main_IsMatchUpdating() { return match_frame_local::g_updating; }
int32_t Main_WasMatchPausedForSpeech() { return match_frame_local::g_speech_pause; }

MATCH_CAPTURE_CLIP& Main_GetWorldClip() { return FrmS.world_clip; }
MATCH_CAPTURE_CLIP& Main_GetEffectClip() { return FrmS.effect_clip; }

// Assigning whole clips overwrites anything left from an earlier link, so linking twice leaves the
// same two clips.
void Main_LinkCaptureClips() {
  FrmS.world_clip = MATCH_CAPTURE_CLIP{0x3152, &Main_DrawCaptureClip, 1};
  FrmS.effect_clip = MATCH_CAPTURE_CLIP{0x3252, &Main_DrawEffectClip, 1};
  Player_LinkReplayChannels();
}

// Only the marks go; kind and draw stay filled, so linked is the field to test before using a
// clip.
void Main_UnlinkCaptureClips() {
  FrmS.world_clip.linked = 0;
  FrmS.effect_clip.linked = 0;
  Player_UnlinkReplayChannels();
}

// Draws the world again for a capture: actors and props first, then the floor reflection, then the
// saved targets are put back for the venue and the later passes. It repeats the order by hand and
// does not call Main_DrawMatchWorld.
void Main_DrawCaptureClip(MATCH_CAPTURE_CLIP*) {
  using match_frame_local::NineActorDraws;
  // With a wanted transition pending, the clip draws nothing, but the scene model counters are
  // still cleared.
  if (match_frame_local::TransitionCaptureWanted() && match_frame_local::PendingTransition()) {
    FrmC("Arena_ClearSceneModelCounters");
    return;
  }
  // Has to come before the reflection draws: the depth test below and the restore after the
  // reflection both use what is recorded here.
  FrmC("Main_SaveEffectTargets");
  FrmCW("PlayerModel_DrawPass", 3);
  NineActorDraws(0);
  FrmCW("Arena_DrawFinalsPropPass", 0);
  FrmCW("PlayerModel_DrawPass", 5);
  match_frame_local::LookSubPass();
  FrmC("CourtEval_SelectContestTarget");
  FrmCW("CourtEval_DrawContestTarget", 1);
  FrmCW("Arena_EndSequenceView", 0);
  if (FrmS.has_depth_target) FrmCW("Gfx_SetTargetSlot", 4);
  FrmC("Main_DrawFloorReflection");
  FrmS.reflection_marked = 1;
  if (Main_IsReflectionEnabled()) FrmC("Main_DrawReflectionActors");
  FrmC("Main_EndReflectionPass");
  FrmS.reflection_marked = 0;
  // The venue and the effects have to land in the targets that were bound at the start, not in
  // those of the reflection pass.
  FrmC("Main_RestoreEffectTargets");
  FrmC("Gfx_DrawEffectSystem");
  FrmCW("Gfx_BeginFullScreenEffects", 1);
  FrmCW("Arena_DrawVenueProps", 0);
  FrmCW("Main_DrawVenueScene", 0);
  for (const char* n : match_frame_local::CAPTURE_CLIP_CALLS)
    FrmC(n);
  NineActorDraws(2);
  NineActorDraws(3);
  FrmCW("Arena_DrawFinalsPropPass", 2);
  FrmCW("Arena_DrawFinalsPropPass", 3);
  FrmCW("PlayerModel_DrawPass", 1);
  FrmCW("Arena_DrawSceneModelQueue", 1);
  FrmC("Arena_DrawCourtsideBoysScene(1, 1)");
  FrmC("CourtEval_SelectContestTarget");
  FrmCW("CourtEval_DrawContestTarget", 0);
  FrmCW("PlayerModel_DrawPass", 2);
  FrmCW("Franchise_DrawSnapshotCapture", 1);
  FrmCW("PlayerModel_DrawPass", 7);
  FrmC("Arena_DrawVenueProps(3, 1)");
  FrmC("Arena_DrawCourtsideBoysScene(2, 1)");
  FrmC("Arena_DrawLateSceneModels");
}

// Ends a capture. It applies the effects while the pair of the world clip is still held, and only
// then forgets it.
void Main_DrawEffectClip(MATCH_CAPTURE_CLIP*) {
  if (match_frame_local::TransitionCaptureWanted() && match_frame_local::PendingTransition()) {
    FrmC("Gfx_CopyLookSurface");
    return;
  }
  FrmC("Gfx_ApplyFullScreenEffects");
  FrmC("Gfx_DrawFullScreenLook");
  FrmS.has_depth_target = 0;
  // Cleared after the effects. A pair left here would make the next Main_DrawMatchWorld skip its
  // own save and bring its effects back to old targets.
  for (auto& t : FrmS.effect_targets) t = {};
  // Unless a draw above has started a transition, the test fails here as it did at the top, and
  // the call just clears capturing.
  match_frame_local::RedirectIntoLook();
}

void Main_SaveEffectTargets() {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  constexpr uint32_t slots[2] = {0, GFX_TARGET_DEPTH_SLOT};
  for (int32_t i = 0; i < 2; ++i) {
    auto& t = FrmS.effect_targets[i];
    // Cleared before it is filled, so without a command writer both textures are null and no pair
    // counts as held.
    t = {};
    if (writer) t.texture = Gfx_GetTargetSlot(writer, slots[i], &t.selector, &t.face, &t.level);
  }
  FrmS.has_depth_target = FrmS.effect_targets[1].texture != nullptr;
}

int32_t Main_ApplyCaptureTargets() {
  const auto& pair = FrmS.effect_targets;
  // The colour texture alone decides. A missing depth texture is no bar and is passed on as null.
  if (!pair[0].texture || pair[0].texture == Gfx_GetBackBuffer()) return 0;
  Gfx_SetFrameTargets(pair[0].texture, pair[1].texture);
  return 1;
}

void Main_RestoreEffectTargets() {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer) return;
  constexpr uint32_t slots[2] = {0, GFX_TARGET_DEPTH_SLOT};
  // A slot saved as null is set to null again, so a slot that was empty before the capture ends up
  // empty.
  for (int32_t i = 0; i < 2; ++i) {
    const auto& t = FrmS.effect_targets[i];
    Gfx_SetTargetSlot(writer, slots[i], t.texture, t.selector, t.face, t.level);
  }
}

void Main_OnMatchScreenDraw() {
  if (!Main_GetActiveMatch()) return;
  MATCH_OVERLAY_HOOK& hook = Main_GetLoadingOverlayHook();
  // Frames are counted only while the hook is registered. Counting from 0, draws 1 to 19 leave it
  // in place and the 20th removes it and resets the record.
  if (hook.registered && ++hook.frames >= 20) {
    FrmC("Gfx_RemoveFrameHook");
    hook = MATCH_OVERLAY_HOOK{};
  }
  FrmC("Main_DrawVenueTexture");
  GFX_VIEW saved;
  // The result tells whether there was a view to save. Without one, the view is set to null at the
  // end, not to the unfilled copy.
  const int32_t had_view = Gfx_CopyCurrentView(&saved);
  // The current camera gives the frame's view (the replay view while a
  // recorded camera plays back); without the camera system the match draws
  // through the default perspective view of the back buffer.
  if (Camera_GetCurrentView()) {
    Main_SetMatchView(*Camera_GetRenderView());
  } else {
    GFX_VIEW view;
    Gfx_InitPerspectiveView(&view, nullptr);
    Main_SetMatchView(view);
  }
  Main_DrawMatchFrame();
  // Only Main_DrawMatchFrame looks at a pending transition, so the overlays are drawn even when
  // the world is not.
  Main_DrawMatchOverlays();
  FrmC("Gfx_DrawScreenTransition");
  Gfx_SetView(had_view ? &saved : nullptr);
  FrmS.capturing = 0;
}

// Also used by the backdrop, so it cannot count on the set-up of Main_OnMatchScreenDraw. The balls
// are queued first, because the reflection and the main pass draw the same queue, and the mirrored
// balls at the end empty it.
void Main_DrawMatchWorld() {
  using match_frame_local::NineActorDraws;
  const int32_t p = 0;  // no presentation view without the arena
  // The world drawn straight into a target of its own (the reel maker's
  // preview, an export's capture) keeps it as the effect-target pair, as its
  // capture clip would, so the full-screen effects come back to it.
  const bool own_pair = !FrmS.effect_targets[0].texture;
  if (own_pair) Main_SaveEffectTargets();
  FrmC("Player_PrepareDraw");
  FrmC("Arena_PrepareCrowdPoses");
  match_frame_local::CourtDraws(match_frame_local::kCourtQueue, match_frame_local::kCourtQueue);
  NineActorDraws(0);
  // Comes before Arena_BeginRenderMode and the main pass, which draws over the floor.
  if (Main_IsReflectionEnabled()) Main_DrawMatchReflection();
  FrmCW("PlayerModel_DrawPass", 3);
  FrmC("Arena_BeginRenderMode");
  FrmCW("Arena_ApplyVenueColour", 0);
  FrmC("Arena_PrepareVenueDraw");
  match_frame_local::DrawViews(p);
  match_frame_local::DrawVenuePass();
  for (const char* n : match_frame_local::WORLD_CALLS)
    FrmC(n);
  FrmCW("Arena_RunSceneQueuePass", 1);
  FrmC("Arena_DrawSceneHeapActors");
  const int32_t t = FrmW().play_type();
  // Play types 4, 5 and 6 count as contests: their racks are stepped first, and their list
  // replaces the open-play one, so one of the two lists runs, never both.
  const bool contest = t == 4 || t == 5 || t == 6;
  // The racks' palettes reach their scenes before the contest's draws.
  if (contest) {
    FrmCW("GameType_StepRackStage", 0);
    FrmCW("GameType_StepRackStage", 1);
  }
  if (!contest)
    for (const char* n : match_frame_local::WORLD_OPEN_PLAY_CALLS)
      FrmC(n);
  FrmC("Arena_DrawCrowd(1)");
  FrmC("Arena_DrawCheerleaderScenes");
  if (contest)
    for (const char* n : match_frame_local::WORLD_CONTEST_CALLS)
      FrmC(n);
  NineActorDraws(2);
  NineActorDraws(3);
  match_frame_local::CourtDraws(match_frame_local::kCourtMain, match_frame_local::kCourtMain + 1);
  for (const char* n : match_frame_local::WORLD_LATE_CALLS)
    FrmC(n);
  match_frame_local::CourtDraws(match_frame_local::kCourtLate, match_frame_local::kCourtMirror);
  // Only a pair saved by this call is forgotten. One that was already held belongs to the capture
  // around it and stays.
  if (own_pair) {
    FrmS.has_depth_target = 0;
    for (auto& t : FrmS.effect_targets) t = {};
  }
}

void Main_DrawMatchReflection() {
  match_frame_local::NineActorDraws(1);
  match_frame_local::CourtDraws(match_frame_local::kCourtReflection, match_frame_local::kCourtReflection + 1);
}

void Main_DrawMatchFrame() {
  // A pending menu transition draws nothing and lets the frame's balls go.
  if (match_frame_local::PendingTransition()) {
    FrmC("Arena_ResetBallQueue");
    return;
  }
  Main_DrawMatchWorld();
  // The camera's hooked scenes, through the match camera's view, before
  // the overlays.
  Camera_RunSceneHooks(&FrmS.view);
}

int32_t Main_GetCourtDrawOrder(const char* const** names) {
  if (names) *names = match_frame_local::COURT_DRAW_ORDER;
  return static_cast<int32_t>(std::size(match_frame_local::COURT_DRAW_ORDER));
}

void Main_DrawMatchOverlays() {
  FrmC("Rules_DrawTimerDisplays");
  Stats_DrawTrackers();  // the assist tracker's debug text, while its switch is on
  FrmC("Main_SetFreeThrowMeterView");
  FrmC("Overlay_DrawMovie(1)");
  // Fade 2 is drawn before the overlay list and fade 1 after it, so the list's overlays lie over
  // the first and under the second.
  FrmCW("Main_DrawScreenFade", 2);
  for (const char* n : match_frame_local::OVERLAY_CALLS) FrmC(n);
  FrmCW("Main_DrawScreenFade", 1);
  FrmC("Arena_DrawCrowdScoreDisplay");
}

// A bad part, a missing table and a negative entry all give 0. The backdrop then chooses again at
// its next update, as any elapsed time reaches 0.
float Main_GetBackdropPartDuration(const MATCH_BACKDROP_SCENE* scene, int32_t part) {
  if (!scene || part < 0 || part >= scene->part_count || !scene->part_durations) return 0.0f;
  const float d = scene->part_durations[part];
  return d < 0.0f ? 0.0f : d;
}

void Main_UpdateMatchBackdrop(MENU_PROCESS* process) {
  // Without a process, one frame at 60 per second is assumed, unlike the match's own frame, which
  // then stands still.
  const float seconds = process ? process->frame_seconds : 1.0f / 60.0f;
  MATCH_BACKDROP& b = Main_GetMatchBackdrop();
  if (b.scene) {
    b.scene->time += seconds;
    // A part ends by its duration or by the scene's wrapped mark, whichever comes first. The mark
    // is cleared so that it does not cut the next part short.
    if (b.scene->time >= b.duration || b.scene->wrapped) {
      b.scene->wrapped = 0;
      match_frame_local::ChooseBackdropPart(b);
    }
  }
  // These three run with or without a scene, so cameras and overlays keep moving behind the menus.
  match_frame_local::FrmCT("Camera_Update", seconds);
  match_frame_local::FrmCT("Presentation_UpdateHudComponents", seconds);
  match_frame_local::FrmCT("Overlay_UpdateOverlaySystem", seconds);
}

void Main_DrawMatchBackdrop(GFX_COMMAND_WRITER*) {
  if (!Main_GetMatchBackdrop().scene) return;
  // During a wanted transition the stored look surface is copied in place of the world; the
  // full-screen look is drawn in both cases.
  if (match_frame_local::TransitionCaptureWanted() && match_frame_local::PendingTransition()) {
    FrmC("Gfx_CopyLookSurface");
  } else {
    FrmC("VelkoMenu_ViewFromScenePart");
    FrmC("Main_DrawVenueTexture");
    Main_DrawMatchWorld();
    FrmC("Overlay_DrawOverlaySystem(1)");
  }
  FrmC("Gfx_DrawFullScreenLook");
  match_frame_local::RedirectIntoLook();
}

const GFX_VIEW& Main_GetMatchView() { return FrmS.view; }
// The view is copied first because Gfx_SetView is given the address: the caller's may be a local,
// as in Main_OnMatchScreenDraw, while FrmS.view outlives the frame.
void Main_SetMatchView(const GFX_VIEW& view) {
  FrmS.view = view;
  Gfx_SetView(&FrmS.view);
}
int32_t Main_IsCapturingWorld() { return FrmS.capturing; }
void Main_SetCapturingWorld(int32_t flag) { FrmS.capturing = flag; }
int32_t Main_IsGameMediaDialogOpen() { return FrmS.media_dialog; }

void Main_StartVenueScene(const void* venue_override) {
  // The floor item's context holds no venue scene in an empty world.
  FrmS.venue_override = venue_override;
  FrmS.venue_outdoor = 0;
}

void Main_DrawVenueScene(int32_t) {
  if (!Gfx_IsFrameOpen()) return;
  Arena_DrawPass(1, Gfx_GetCurrentView());
}

void Main_EndVenueScene() {
  FrmS.venue_override = nullptr;
  FrmS.venue_outdoor = 0;
}

// At a detail level other than 1 the answer is 0 and the reflection passes are skipped.
int32_t Main_IsReflectionEnabled() { return FrmW().detail_level() == 1 ? FrmS.venue_outdoor : 0; }
