// Replay clips in the program: the clip store's online synchronisation, the
// captures' questions to the rules, the game settings and the actors, the
// reel transitions' fade and glow, and the recorder's resets reaching the
// live requests and a clip read; the reels' events, camera hand-over, fades,
// transitions and sound; the reel maker's messages, memory and package.
#include <iterator>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/records/player_data.h"
#include "league/roster/history/arena_records.h"
#include "league/records/teams/team_data.h"
#include "camera/core/camera_controls.h"
#include "camera/core/camera_system.h"
#include "camera/sites/site_choice.h"
#include "frontend/menus/front_end_menu.h"
#include "ui/menu/menu_process.h"
#include "frontend/menus/hub_lists.h"
#include "frontend/menus/pause_menu.h"
#include "frontend/menus/replay_viewing_menus.h"
#include "render/command/render_targets.h"
#include "render/view/view.h"
#include "render/playermodel/manager/replay_poses.h"
#include "online/input/controller_slots.h"
#include "online/session/online_frame.h"
#include "audio/sound/positioned_sounds.h"
#include "camera/director/director.h"
#include "camera/director/director_stories.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/presentation_subjects.h"
#include "script/runtime/rule_eval.h"
#include "presentation/packages/highlight_packages.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/highlight_reel.h"
#include "render/playermodel/match_player.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/export/export_heap.h"
#include "presentation/replay/export/highlight_export.h"
#include "presentation/replay/export/snapshots.h"
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/instant_replay_screens.h"
#include "presentation/overlay/pressbook/pressbook_document_pages.h"
#include "presentation/replay/pressbook_viewer.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_menus.h"
#include "league/game_mode/state/league_header.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_sounds.h"
#include "presentation/replay/replay_captures.h"
#include "presentation/replay/reel_cameras.h"
#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_menus.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/reel_transitions.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "render/effects/fullscreen_effects.h"
#include "render/effects/screen_transition.h"
#include "render/effects/effect_slots.h"
#include "render/command/module_data.h"
#include "presentation/arena/arena_shared_word.h"
#include "presentation/arena/arena_lens.h"
#include "presentation/overlay/telemetry.h"
#include "presentation/replay/reel_frame_time.h"
#include "audio/crowd/crowd_loop_set.h"
#include "audio/system/export_state.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/replay/export/media_store.h"
#include "engine/input/controller_config.h"
#include "engine/input/controller_prompts.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_sequence.h"
#include "ui/text/replay_time_text.h"
#include "script/bind/script_bind.h"
#include "shell/main/run/frame.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "shell/main/run/document_opener.h"
#include "ui/menu/ui_view.h"
#include "engine/hash/name_hash.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "shell/main/run/main_run.h"
#include "frontend/pages/dvd_menu.h"
#include "frontend/pages/reel_overlay_filler.h"
#include "shell/config/config.h"
#include "shell/timed/screen_fade.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/main/wiring/wiring_fill.h"

namespace replay_wiring_local {

KZVECTOR4 Vec(const float v[4]) { return {v[0], v[1], v[2], v[3]}; }
void Out(const KZVECTOR4& v, float out[4]) {
  out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w;
}

// The reel maker's preview camera: the active game camera's stages, the
// broadcast and preset cameras, and the edited clip's recorded ball.
void FillReelMakerCameras(REEL_MAKER_SERVICES& m) {
  using main_wiring::Fill;
  Fill(m.Camera_IsBroadcastAvailable, &Camera_IsBroadcastCameraAvailable);
  Fill(m.Camera_IsPresetAvailable, [](int32_t n) { return Camera_IsPresetCameraUsable(n, Camera_GetActiveCamera()); });
  Fill(m.Camera_GetVenueFlags, [] {
    const STADIUMDATA* venue = GameMode_GetVenue();
    return venue ? venue->word48 : 0u;
  });
  Fill(m.Camera_RequestBroadcastCamera, [](int32_t n, const char* source, int32_t line, int32_t cut) {
    Camera_RequestBroadcastCamera(n, cut, source, line);
  });
  Fill(m.Camera_GetBroadcastSide, &Camera_GetBroadcastCameraSide);
  Fill(m.Camera_SetBroadcastSide, &Camera_SetBroadcastCameraSide);
  Fill(m.Camera_IsBroadcastTwoSided, &Camera_IsBroadcastCameraTwoSided);
  Fill(m.Camera_SetPositionRelative, [](const float offset[4]) {
    const KZVECTOR4 v = Vec(offset);
    Camera_SetPositionRelative(Camera_GetActiveCamera(), &v);
  });
  Fill(m.Camera_SetPositionFixed, [](const float point[4]) {
    const KZVECTOR4 v = Vec(point);
    Camera_SetPositionFixed(Camera_GetActiveCamera(), &v);
  });
  Fill(m.Camera_SetPositionPreset, [](int32_t n) { Camera_SetPositionPreset(Camera_GetActiveCamera(), n); });
  Fill(m.Camera_GetPositionStage,
       [](int32_t relative, float out[4]) { Out(Camera_ReadPositionStage(Camera_GetActiveCamera(), relative), out); });
  Fill(m.Camera_SetFocusMode, [](int32_t mode) { Camera_SetFocusMode(Camera_GetActiveCamera(), mode); });
  Fill(m.Camera_SetFocusPoint, [](const float point[4], int32_t moved) {
    const KZVECTOR4 v = Vec(point);
    Camera_AimFocusAt(Camera_GetActiveCamera(), &v, moved);
  });
  Fill(m.Camera_SetLens, [](int32_t preset, float value) { Camera_SetLensValue(Camera_GetActiveCamera(), preset, value); });
  Fill(m.Camera_SetReplayEffects, [](float t) { Camera_SetReplayEffects(Camera_GetActiveCamera(), t); });
  Fill(m.Camera_RequestCut, &Camera_RequestCut);
  Fill(m.Camera_Update, [](float dt, float real_dt) { Camera_Update(dt, real_dt); });
  Fill(m.Camera_GetGameCameraPoints, [](float eye[4], float target[4]) {
    const KZVECTOR4* e = Camera_GetEyePosition();
    const KZVECTOR4* f = Camera_GetFocusPoint();
    if (!e || !f) return 0;
    Out(*e, eye);
    Out(*f, target);
    return 1;
  });
  // The edited clip's recorded actors at its play position, in the actor
  // frame's order.
  Fill(m.Player_GetReplayPlayerPosition, [](int32_t index, float out[4]) {
    const REPLAY_STREAM* clip = Replay_GetEditingClip();
    const void *a = nullptr, *b = nullptr;
    uint32_t size_a = 0, size_b = 0;
    float factor = 0.0f;
    if (index < 0 || !clip || !Replay_GetChannelPair(clip, REPLAY_TAG_ACTORS, &a, &size_a, &b, &size_b, &factor))
      return 0;
    float points[REEL_CLIP_PLAYERS][4];
    const int32_t n = Player_DecodeActorFrame(static_cast<const uint8_t*>(a), static_cast<int32_t>(size_a),
                                              static_cast<const uint8_t*>(b), static_cast<int32_t>(size_b), factor,
                                              points, REEL_CLIP_PLAYERS);
    if (index >= n) return 0;
    std::memcpy(out, points[index], sizeof points[index]);
    return 1;
  });
  // The game's current ball in the edited clip's ball list at its play
  // position; its velocity across the frame the position lies in.
  Fill(m.Ball_GetReplayBallState, [](float position[4], float velocity[4]) {
    const REPLAY_STREAM* clip = Replay_GetEditingClip();
    REPLAY_FRAME_PAIR pair{};
    const void *a = nullptr, *b = nullptr;
    uint32_t size_a = 0, size_b = 0;
    if (!clip || !Replay_GetChannelPair(clip, REPLAY_TAG_BALLS, &a, &size_a, &b, &size_b, &pair.factor)) return 0;
    pair.a = static_cast<const uint8_t*>(a);
    pair.b = static_cast<const uint8_t*>(b);
    pair.size_a = static_cast<int32_t>(size_a);
    pair.size_b = static_cast<int32_t>(size_b);
    if (!Player_SampleReplayAttachments(&pair, nullptr, position, nullptr, nullptr)) return 0;
    float from[4], to[4];
    pair.factor = 0.0f;
    Player_SampleReplayAttachments(&pair, nullptr, from, nullptr, nullptr);
    pair.factor = 1.0f;
    Player_SampleReplayAttachments(&pair, nullptr, to, nullptr, nullptr);
    const REPLAY_FRAME* frame = Replay_GetPlayFrame(clip);
    const float seconds = frame ? Replay_TicksToSeconds(frame->ticks) : 0.0f;
    for (int32_t k = 0; k < 3; ++k) velocity[k] = seconds > 0.0f ? (to[k] - from[k]) / seconds : 0.0f;
    velocity[3] = 0.0f;
    return 1;
  });
}


// The viewer's dialogs, menus and grab: over the viewer's screen (the main
// process before it has one), answered by the viewer's user.
MENU_PROCESS* ViewerProcess() {
  MENU_PROCESS* screen = Replay_GetInstantReplayState().screen_process;
  return screen ? screen : Main_GetMainProcess();
}
void ShowMenuText(int32_t entry) { VelkoMenu_MessageBox(ViewerProcess(), Replay_GetMenuText(entry)); }
void ClearHoldFlag() { VelkoMenu_SetHoldFlag(0); }
void (*g_entry_frame)() = nullptr;
int32_t (*g_progress_step)(float* percent) = nullptr;
uint32_t g_grab_buffer = 0;

void FillInstantReplayWorld(INSTANT_REPLAY_SERVICES& v, INSTANT_REPLAY_SCREEN_SERVICES& sc);
void FillInstantReplay(INSTANT_REPLAY_SERVICES& v, INSTANT_REPLAY_SCREEN_SERVICES& sc) {
  using main_wiring::Fill;
  Fill(v.Ui_ShowMenuText, &ShowMenuText);
  Fill(v.Menu_ClearHoldFlag, &ClearHoldFlag);
  Fill(v.Arena_SetFocusDistance, &Arena_SetDofFocusDistance);
  Fill(v.Replay_IsCaptureListPlayback, &Replay_IsReplayViewingActive);
  Fill(v.Replay_IsReelRunning, &Replay_IsReelPlaying);
  Fill(v.Overlay_IsOverlayBlocked, &Overlay_IsPresentationBlocked);
  Fill(v.Replay_GetCaptureDescriptor, &Replay_GetCaptureDescriptor);
  Fill(v.GameText_WriteTime, &GameText_FormatTime);
  Fill(v.Replay_StopVideoExport, &Replay_AbortHighlightExport);
  Fill(v.Replay_BeginVideoExport,
       [](const char16_t* description) { return Replay_BeginReplayVideoExport(ViewerProcess(), description); });
  // The timeline shown again is built again from its resident layout.
  Fill(v.Overlay_ShowTimeline, [](int32_t on) {
    if (on) Replay_BuildInstantReplayTimeline();
    else Replay_HideInstantReplayTimeline();
  });

  // The options: a replay menu text entry stands for its text; the layout
  // dialog when media can be exported, else the choice dialog.
  Fill(sc.Ui_RunOptionsDialog, [](const INSTANT_REPLAY_OPTIONS* o) {
    DIALOG_BUTTON choices[INSTANT_REPLAY_MAX_OPTIONS + 1] = {};
    for (int32_t i = 0; i < o->count && i < INSTANT_REPLAY_MAX_OPTIONS; ++i)
      choices[i] = {o->items[i].menu_text ? Replay_GetMenuText(static_cast<int32_t>(o->items[i].text)) : o->items[i].text,
                    o->items[i].result};
    const int32_t user = Replay_GetInstantReplayState().user;
    if (o->layout) return VelkoMenu_OpenLayoutDialog(choices, o->title, ViewerProcess(), user, 1, 0);
    const MENU_DIALOG_OUTCOME* outcome =
        VelkoMenu_OpenChoiceDialog(o->title, choices, nullptr, ViewerProcess(), 1, user, nullptr, nullptr, 0);
    return !outcome || VelkoMenu_IsOutcomeCancelled(outcome) ? -1 : outcome->result;
  });
  // A media text: the keyboard of the media store, the viewer's step run
  // from its check each frame.
  Fill(sc.Ui_AskText, [](int32_t menu_text, char16_t* buffer, int32_t capacity, void (*each_frame)()) {
    g_entry_frame = each_frame;
    const int32_t entered =
        capacity > 0 && Replay_AskMediaText(ViewerProcess(), buffer, static_cast<uint32_t>(capacity),
                                            Replay_GetMenuText(menu_text), [](void*) {
                                              if (g_entry_frame) g_entry_frame();
                                              return 1;
                                            });
    g_entry_frame = nullptr;
    return entered;
  });
  // The progress box: its task runs the step until it answers 0; a
  // cancelled box answers 0.
  Fill(sc.Ui_RunProgress, [](int32_t menu_text, int32_t (*step)(float* percent)) {
    g_progress_step = step;
    DUMMY_DIALOG_TASK task([](DIALOG_REQUEST*, float) {
      float percent = 0.0f;
      return g_progress_step ? g_progress_step(&percent) : 0;
    });
    DIALOG_TASK* tasks[1] = {&task};
    DIALOG_REQUEST request{};
    VelkoMenu_InitDialogRequest(&request);
    VelkoMenu_RunModalDialog(&request, DIALOG_PAINTER_PERSPECTIVE_TASKS, nullptr, Replay_GetMenuText(menu_text),
                             nullptr, nullptr, 0.0f, ViewerProcess(), 1, Replay_GetInstantReplayState().user, 0, tasks,
                             1, nullptr, nullptr, nullptr, -1, 0);
    const int32_t cancelled = request.cancelled;
    VelkoMenu_FreeDialogRequest(&request);
    g_progress_step = nullptr;
    return cancelled ? 0 : 1;
  });
  Fill(sc.Ui_ShowMenuText, &ShowMenuText);
  Fill(sc.Menu_PushMenu, &VelkoMenu_PushMenu);
  Fill(sc.Menu_PushSubMenu, [](MENU_PROCESS* process, uint32_t name) { VelkoMenu_PushMenuByName(process, name); });
  Fill(sc.Menu_IsDialogOnTop, &VelkoMenu_HasDialogObject);
  Fill(sc.Menu_ClearHoldFlag, &ClearHoldFlag);
  // The review of a saved replay holds the director's shots.
  Fill(sc.Camera_SetDirectorHold, &Camera_SetDirectorHeld);
  Fill(sc.Controller_ApplySettings, &Controller_ApplySettings);
  Fill(sc.Controller_GetActiveUserMask, &Controller_GetActiveUserMask);
  Fill(sc.Controller_SetActiveUserMask, &Controller_SetActiveUserMask);
  Fill(sc.Gfx_SetEffectSlot, [](int32_t slot, int32_t value) { Gfx_SetEffectSlot(slot, value, 0); });
  // The arena's shared word is its depth-of-field switch.
  Fill(sc.Arena_GetSharedOverlayWord, &Arena_IsDofEnabled);
  Fill(sc.Arena_SetSharedOverlayWord, &Arena_SetDofEnabled);
  Fill(sc.Main_IsResourceCacheBuilt,
       [] { return GameMode_IsResourceCacheStarted(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH)); });
  Fill(sc.GameMode_GetLocalOptionD, &GameMode_GetLocalOptionD);
  Fill(sc.Replay_CanExportMedia, [] { return Replay_CanExportMedia(ViewerProcess(), 1, 1); });
  Fill(sc.Replay_CreateMediaRecord, [](const char16_t* title, const char16_t* description) {
    const TEAMDATA* home = static_cast<const TEAMDATA*>(GameMode_GetHomeTeam());
    const TEAMDATA* away = static_cast<const TEAMDATA*>(GameMode_GetAwayTeam());
    return Replay_CreateMediaRecord(ViewerProcess(), home ? home->team_id : 0, away ? away->team_id : 0, title,
                                    description)
               ? 1
               : 0;
  });
  // The picture: a screen transition of 0.1 s copies the next frame; the
  // grab waits until the copy was made and the buffer that made it is done.
  Fill(sc.Gfx_StartGrabTransition, [] {
    g_grab_buffer = 0;
    Gfx_StopScreenTransition();
    Gfx_StartScreenTransition(1, 0.1f);
  });
  Fill(sc.Gfx_IsGrabPending, [] {
    if (!Gfx_GetScreenTransitionTexture()) return 0;
    if (!Gfx_IsScreenTransitionCaptured()) return 1;
    if (!g_grab_buffer) {
      const GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
      g_grab_buffer = buffer ? buffer->frame_number : 0;
    }
    return Gfx_IsCommandBufferPending(g_grab_buffer);
  });
  Fill(sc.Gfx_GetGrabbedFrame, [] { return Gfx_IsScreenTransitionCaptured() ? Gfx_GetScreenTransitionTexture() : nullptr; });
  FillInstantReplayWorld(v, sc);
}

// What the viewer changes of the world around it: the overlays' switch, the
// preset cameras and the depth of field, the crowd loops, the controls, the
// arena's focus, the telemetry, the game mode's match values and the export
// of its clip, pumped a frame at 1/24 s.
void FillInstantReplayWorld(INSTANT_REPLAY_SERVICES& v, INSTANT_REPLAY_SCREEN_SERVICES& sc) {
  using main_wiring::Fill;
  Fill(v.Overlay_AreOverlaysVisible, &Overlay_AreOverlaysVisible);
  Fill(v.Overlay_SetOverlaysVisible, &Overlay_SetOverlaysVisible);
  Fill(v.Camera_ApplyReplayType, &Camera_ApplyReplayType);
  Fill(v.Camera_BlendReplayFocus, &Camera_BlendReplayFocus);
  Fill(v.Audio_HoldSoundObjects, &Audio_HoldSoundObjects);
  Fill(v.Audio_ResumeSoundObjects, &Audio_ResumeSoundObjects);
  Fill(v.GameMode_GetMatchValues, [](int32_t* a, int32_t* b) {
    *a = GameMode_GetMatchValueA();
    *b = GameMode_GetMatchValueB();
  });
  Fill(sc.Controller_SwapReplaySettings, &Controller_SwapReplaySettings);
  Fill(sc.Arena_ResetReplayRenderState, &Arena_ResetReplayRender);
  Fill(sc.Presentation_MarkReplayTelemetry, &Overlay_MarkReplayTelemetry);
  Fill(sc.Audio_StepExportState, &Audio_StepExportState);
  Fill(sc.Replay_PumpExport, [] {
    return Replay_PumpHighlightExport(ViewerProcess(), Replay_GetExportFrameTime(),
                                      [](void*) { return Replay_StepInstantReplayExport(nullptr); });
  });
  // Stopped: no export runs any more (aborted, failed or never started).
  Fill(sc.Replay_IsExporterStopped, [] {
    const HIGHLIGHTEXPORTMANAGER* m = Replay_GetExportManager();
    return !m || !m->active ? 1 : 0;
  });
}
}  // namespace replay_wiring_local

void Main_InstallReplayWiring() {
  using main_wiring::Fill;
  REPLAY_CLIP_STORE_SERVICES store{};
  store.Online_IsGameInProgress = &Online_IsGameInProgress;
  store.Online_ConsumeSyncPoint = &Online_ConsumeSyncPoint;
  store.Online_IsSyncPointReached = &Online_IsSyncPointReached;
  store.Online_SignalSyncPoint = &Online_SignalSyncPoint;
  Replay_SetClipStoreServices(&store);

  REPLAY_CAPTURE_SERVICES c{};
  c.GameMode_IsOverrideEnabled = &GameMode_IsOverrideEnabled;
  c.Online_IsGameInProgress = &Online_IsGameInProgress;
  c.Rules_GetPeriod = &Rules_GetCurrentPeriod;
  c.Rules_GetGameClock = &Rules_GetGameClock;
  c.Main_GetGameplayTimer = &GameTimer_GetRootSeconds;
  c.Player_GetActorPlayerId = [](const GAME_ACTOR* a) {
    const PLAYERDATA* p = a ? Actor_GetPlayerRow(a) : nullptr;
    return p ? static_cast<int32_t>(p->unique_id) : -1;
  };
  // An object of the captures is an actor; its side is its player's team.
  c.Player_GetSideTeam = [](const void* object) -> const TEAMDATA* {
    const PLAYERDATA* p = object ? Actor_GetPlayerRow(static_cast<const GAME_ACTOR*>(object)) : nullptr;
    return p ? p->team.get() : nullptr;
  };
  c.Team_GetTeamId = [](const TEAMDATA* t) { return t ? static_cast<int32_t>(t->team_id) : -1; };
  c.GameMode_GetHomeTeam = [] { return static_cast<const TEAMDATA*>(GameMode_GetHomeTeam()); };
  c.GameMode_GetAwayTeam = [] { return static_cast<const TEAMDATA*>(GameMode_GetAwayTeam()); };
  c.Replay_IsReelLoading = &Replay_IsReelLoading;
  c.Replay_IsCaptureInReel = &Replay_IsClipInReel;
  c.Replay_ClearMomentSubjects = &Replay_InvalidateMomentSubjects;
  // The triggering event of a rule is the director event it was raised
  // from (none for a plain game event).
  c.Script_GetCurrentRuleEvent = []() -> const void* {
    const SCRIPT_EVENT* e = Script_GetCurrentEvent();
    return e ? e->node : nullptr;
  };
  c.Overlay_GetSubjectActor = &Overlay_GetSubjectActor;
  c.Overlay_GetSubjectTeam = [](int32_t subject) {
    return static_cast<const TEAMDATA*>(Overlay_GetSubjectValue(subject));
  };
  Replay_SetCaptureServices(&c);

  // The reels' fades are the shell's screen fade; a bloom is the camera
  // glow (its switch, its value and its pair).
  REEL_TRANSITION_SERVICES t{};
  t.Main_StartScreenFade = [](uint32_t layer, int32_t mode, uint32_t colour, float seconds) {
    Main_StartScreenFade(layer, mode, colour, seconds, nullptr, 0);
  };
  t.Main_SetScreenFadeHold = &Main_SetScreenFadeHold;
  t.Main_ClearScreenHold = &Main_ClearScreenHold;
  t.Main_HasScreenFadeCovered = &Main_IsScreenFadeCovering;
  t.Main_IsScreenFadeActive = &Main_IsScreenFadeActive;
  t.Gfx_GetGlow = [](int32_t* on, float values[3]) {
    *on = Gfx_IsCameraGlowOn();
    values[0] = Gfx_GetCameraGlowValue();
    Gfx_GetCameraGlowPair(values + 1);
  };
  t.Gfx_SetGlow = [](int32_t on, const float values[3]) {
    Gfx_SetCameraGlow(on);
    Gfx_SetCameraGlowValue(values[0]);
    Gfx_SetCameraGlowPair(values[1], values[2]);
  };
  Replay_SetReelTransitionServices(&t);

  // The reels. The match frame runs the camera and the per-frame services
  // a playing reel would otherwise run itself; the camera's hand-over is the
  // next camera of the current set and back.
  REPLAY_REEL_SERVICES reel{};
  reel.ScriptBind_RaiseGameEvent = [](int32_t event) { ScriptBind_RaiseGameEvent(event); };
  reel.Main_GetActiveMatch = &Main_GetActiveMatch;
  reel.Main_IsMatchUpdating = &Main_IsMatchUpdating;
  reel.Camera_EnterReplay = &Camera_PushCamera;
  reel.Camera_LeaveReplay = &Camera_PopCamera;
  reel.Camera_UpdateDirector = &Camera_UpdateDirector;
  reel.Gfx_StartScreenTransition = [](float seconds) { Gfx_StartScreenTransition(0, seconds); };
  reel.Presentation_ChooseReelTransition = [](HIGHLIGHT_REEL* r, int32_t occasion) {
    Presentation_ChooseReelWipe(r, occasion);
  };
  reel.Overlay_CloseClipboardPanels = &Overlay_CloseClipboard;
  reel.Overlay_HideAll = [] {
    if (OVERLAY_MANAGER* m = Overlay_GetManager()) Overlay_HideAll(m, 0);
  };
  reel.Audio_PlaySound = [](uint32_t hash) {
    Audio_PlaySound(hash, nullptr, nullptr, 1.0f, nullptr, nullptr, nullptr, nullptr);
  };
  reel.VelkoMenu_IsWidescreen = &VelkoMenu_IsWidescreen;
  reel.Main_DrawScreenFade = [] { Main_DrawScreenFade(0); };
  reel.GameMode_GetUserSide = &GameMode_GetUserSide;
  reel.GameMode_GetHomeTeam = [] { return static_cast<const TEAMDATA*>(GameMode_GetHomeTeam()); };
  reel.GameMode_GetAwayTeam = [] { return static_cast<const TEAMDATA*>(GameMode_GetAwayTeam()); };
  reel.Main_GetMainMenuProcess = &Main_GetMainProcess;
  reel.FrontEndPage_NotifyReelAbort = &FrontEndPage_NotifyReelAbort;
  reel.Player_GetTeamSlotPlayer = [](const TEAMDATA* team, int32_t slot) -> PLAYERDATA* {
    return team && slot >= 0 && slot < team->player_count ? team->players[slot].get() : nullptr;
  };
  Replay_SetReelServices(&reel);
  // The reel maker: its messages and questions on the main menu process,
  // its buffers from the match cache's first heap, the export heap's
  // readiness, the back buffer, and the editing screen's package.
  REEL_MAKER_SERVICES m = Replay_GetReelMakerServices();
  Fill(m.Ui_ShowMessage, [](uint32_t text) { VelkoMenu_MessageBox(Main_GetMainProcess(), text); });
  Fill(m.Ui_Confirm, [](uint32_t text) { return VelkoMenu_ConfirmBox(Main_GetMainProcess(), text); });
  Fill(m.GameMode_GetReelHeap,
       [] { return GameMode_GetResourceCacheHeap(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), 0); });
  Fill(m.Gfx_GetBackBufferSize, [](int32_t* w, int32_t* h) {
    *w = static_cast<int32_t>(Gfx_GetBackBufferWidth());
    *h = static_cast<int32_t>(Gfx_GetBackBufferHeight());
  });
  Fill(m.Replay_IsExportHeapReady, &Replay_IsExportReady);
  Fill(m.GameMode_LoadReelMakerPackage, [](uint32_t context, const char16_t* file) {
    return GameMode_AcquireSharedResource(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), context, file, nullptr,
                                          nullptr, 0, "replay_wiring.cpp"_kzhash, __LINE__)
               ? 1
               : 0;
  });
  Fill(m.GameMode_ReleaseReelMakerPackage, [](uint32_t context) {
    GameMode_ReleaseSharedResource(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), context, nullptr);
  });
  Fill(m.Ui_PlaySound, &VelkoMenu_PlaySoundByHash);
  // The in-match teams and players the overlay picker lists and its
  // subjects refer to: the team codes in the top six bits of word 496, the
  // players home first.
  Fill(m.GameMode_GetTeamCodes, [](int32_t* home, int32_t* away) {
    *home = static_cast<int32_t>(Main_GetHomeGameTeam()->word496 >> 26);
    *away = static_cast<int32_t>(Main_GetAwayGameTeam()->word496 >> 26);
  });
  Fill(m.GameMode_GetMatchPlayerCount, [] { return Main_GetActiveCount(0) + Main_GetActiveCount(1); });
  Fill(m.Main_GetMatchPlayer, [](int32_t row) -> const PLAYERDATA* {
    const int32_t home = Main_GetActiveCount(0);
    if (row < 0 || row >= home + Main_GetActiveCount(1)) return nullptr;
    return &(row < home ? Main_GetGamePlayer(0, row) : Main_GetGamePlayer(1, row - home))->row;
  });
  Fill(m.FrontEnd_FillOverlayStyle, &FrontEnd_FillOverlayStyle);
  Fill(m.Main_GetMatchPlayerRecords, [](int32_t* count, uint32_t* record_size) -> const uint8_t* {
    const MATCH_PLAYER* first = Main_GetGamePlayer(0, 0);
    // The two sides' slots as one run of records.
    if (Main_GetGamePlayer(1, 0) != first + MATCH_SIDE_PLAYERS) return nullptr;
    *count = 2 * MATCH_SIDE_PLAYERS;
    *record_size = sizeof(MATCH_PLAYER);
    return reinterpret_cast<const uint8_t*>(first);
  });
  // The menus pushed by name: the reel maker's and the front end's tables.
  int32_t named = 0;
  const MENU_DEFINITION* const* reel_menus = Replay_GetReelMakerMenus(&named);
  VelkoMenu_RegisterMenus(reel_menus, named);
  const MENU_DEFINITION* const* front_end_menus = FrontEnd_GetNamedMenus(&named);
  VelkoMenu_RegisterMenus(front_end_menus, named);
  // The saved documents' viewing menus, the pressbook viewer's menu, the
  // carousel, the pause screen's quit list, the media load screen and the
  // reel maker's two replay pickers, the viewer's review screen.
  static const MENU_DEFINITION* const viewing_menus[] = {
      FrontEnd_GetViewingMenu(0),  FrontEnd_GetViewingMenu(1),   FrontEnd_GetPressbookViewerMenu(),
      FrontEnd_GetDvdCarouselMenu(), FrontEndPage_GetQuitListMenu(), Main_GetMediaLoadScreen(),
      Main_GetReelOpeningPicker(), Main_GetReelAddClipPicker(), &INSTANT_REPLAY_REVIEW_SCREEN};
  VelkoMenu_RegisterMenus(viewing_menus, static_cast<int32_t>(std::size(viewing_menus)));
  Fill(m.Ui_PushMenu, &VelkoMenu_PushMenuByName);
  Fill(m.SaveFile_ReadReplay, &Main_ReadReelReplay);
  // The editing screen's input: the session's controller's buttons pressed
  // this frame, its triggers (the controller maps' axes 4 and 5) and its
  // left stick.
  Fill(m.Ui_ReadReelInput, [](MENU_PROCESS*, uint32_t* pressed, float* right, float* left, float* x, float* y) {
    const int32_t slot = Replay_GetReelMaker().user_slot;
    if (slot < 0 || slot >= 10) return;
    *pressed = Online_GetInputPressed(slot, 0);
    *left = Online_GetInputAxis(slot, 0, 4);
    *right = Online_GetInputAxis(slot, 0, 5);
    *x = Online_GetInputAxis(slot, 0, 0);
    *y = Online_GetInputAxis(slot, 0, 1);
  });
  // Back to the front end from a session that cannot go on: every menu
  // exits at once (the entry's exit closes the session) and the title takes
  // their place; the chosen replay's front is let go. Popping down menu by
  // menu would activate the pickers on the way, whose lists read files.
  Fill(m.Replay_AbandonToFrontEnd, [] {
    if (MENU_PROCESS* process = Main_GetMainProcess()) VelkoMenu_ResetStack(process, FrontEnd_GetFrontEndMenu());
    Replay_CloseReplaySession();
  });
  replay_wiring_local::FillReelMakerCameras(m);
  Replay_SetReelMakerServices(&m);
  // The editing screen's back opens the replay modes menu only for the
  // keyboard and mouse: the held-input word is the slot's device kind.
  REEL_MENU_SERVICES reel_menu = Replay_GetReelMenuServices();
  Fill(reel_menu.Online_GetHeldInputWord, [](int32_t controller) { return Online_GetInputDeviceKind(controller, 0); });
  Replay_SetReelMenuServices(&reel_menu);
  // The viewer reads the ten controller slots' current frame.
  INSTANT_REPLAY_SERVICES v = Replay_GetInstantReplayServices();
  Fill(v.Input_GetPressed, [](int32_t slot) { return Online_GetInputPressed(slot, 0); });
  Fill(v.Input_GetHeld, [](int32_t slot) { return Online_GetHeldButtons(slot, 0); });
  Fill(v.Input_GetAxis, [](int32_t slot, int32_t axis) { return Online_GetInputAxis(slot, 0, axis); });
  Fill(v.Input_GetClass, [](int32_t slot) { return Online_GetInputDeviceKind(slot, 0); });
  Fill(v.Camera_RequestCut, &Camera_RequestCut);
  Fill(v.Main_GetConfigValue, &Main_GetConfigValue);
  Fill(v.Ui_PlaySound, &VelkoMenu_PlaySoundByHash);
  Fill(v.Replay_CanPlayDvdReel, &Replay_CanPlayDvdReel);
  Fill(v.Replay_IsDvdMenuActive, &Replay_IsDvdMenuActive);
  Fill(v.Menu_IsPauseMenuOnStack, &FrontEndPage_IsPauseMenuOnStack);
  // The timeline's layout, loaded in any context.
  Fill(v.VelkoMenu_FindUiResource, [](uint32_t name, uint32_t type) {
    return Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, type, 0, nullptr, 0);
  });
  INSTANT_REPLAY_SCREEN_SERVICES sc = Replay_GetInstantReplayScreenServices();
  replay_wiring_local::FillInstantReplay(v, sc);
  Replay_SetInstantReplayServices(&v);
  Fill(sc.Ui_PlaySound, &VelkoMenu_PlaySoundByHash);
  Fill(sc.GameMode_GetLeagueMode, &GameMode_GetLeagueMode);
  Fill(sc.Online_IsGameInProgress, &Online_IsGameInProgress);
  Fill(sc.Replay_IsExportReady, &Replay_IsExportReady);
  Fill(sc.Replay_IsBackBufferBlockAligned, &Replay_IsBackBufferBlockAligned);
  Fill(sc.Replay_AbortExport, &Replay_AbortHighlightExport);
  Fill(sc.Replay_FinishExport, &Replay_FinishHighlightExport);
  Fill(sc.Main_ExitReplayMenu, &Main_ExitReplayMenu);
  // The held match drawn as the match screen draws it, through the
  // viewer's camera: its orientation on the back buffer's perspective.
  Fill(sc.Main_DrawReplayScene, [](GFX_VIEW* view) {
    if (!Main_GetActiveMatch()) return;
    GFX_VIEW saved;
    const int32_t had_view = Gfx_CopyCurrentView(&saved);
    GFX_VIEW shown;
    if (view) {
      Gfx_InitPerspectiveView(&shown, nullptr);
      KZVECTOR4 position, forward, up, right;
      view->GetOrientation(&position, &forward, &up, &right);
      shown.SetOrientation(&position, &forward, &up, &right);
    } else if (Camera_GetCurrentView()) {
      shown = *Camera_GetRenderView();
    } else {
      Gfx_InitPerspectiveView(&shown, nullptr);
    }
    Main_SetMatchView(shown);
    Main_DrawMatchFrame();
    Gfx_SetView(had_view ? &saved : nullptr);
  });
  // The viewer's element stays until the viewer closes; it is drawn in the
  // restricted passes too.
  Fill(sc.Overlay_ShowViewerElement, [] {
    if (OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), INSTANT_REPLAY_VIEWER_ELEMENT, 1))
      e->flags = (e->flags & ~(OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL)) | OVERLAY_FLAG_RESTRICTED;
  });
  Fill(sc.Overlay_HideViewerElement, [] { Overlay_Hide(Overlay_GetManager(), INSTANT_REPLAY_VIEWER_ELEMENT); });
  // The restricted pass: the viewer's own elements step while the held
  // match's overlays and the overlay system's panels wait with the match (the
  // camp tutorial's update would spend every press before the viewer reads it).
  Fill(sc.Overlay_UpdateLayers, [](float dt) { Overlay_Update(Overlay_GetManager(), nullptr, dt, 1); });
  Fill(sc.Overlay_DrawLayers, [] { Overlay_Draw(Overlay_GetManager(), nullptr, 0); });
  Fill(sc.PlayerModel_RestoreLivePoses, &PlayerModel_RestoreLivePoses);
  Fill(sc.Player_SetReplayPhotoFade, &Player_MarkReplayModelSlots);
  Fill(sc.Player_ResetReplayPhotoFade, &Player_ResetReplayPhotoFade);
  Replay_SetInstantReplayScreenServices(&sc);
  // The reel maker's preview: the held match drawn through the preview's
  // view (the camera system's while a reel camera or the free camera is
  // chosen), the overlays over it.
  REEL_PREVIEW_SERVICES preview;
  preview.Camera_CopyCurrentView = [](GFX_VIEW* out) -> int32_t {
    if (!Camera_GetCurrentView()) return 0;
    *out = *Camera_GetRenderView();
    return 1;
  };
  // The camera system's preview is its render view, as the viewer's.
  preview.Camera_CopyPreviewView = preview.Camera_CopyCurrentView;
  // The clip's frame: its position's channel data applied for drawing (the
  // players posed as recorded), then the held match drawn through the
  // preview's view into the preview's targets.
  preview.Replay_DrawReplayFrame = [](REPLAY_STREAM* stream) {
    if (!Main_GetActiveMatch()) return;
    if (stream) Replay_ApplyPosition(stream);
    GFX_VIEW view;
    if (Gfx_CopyCurrentView(&view)) Main_SetMatchView(view);
    Main_DrawMatchFrame();
  };
  preview.Overlay_DrawLayers = [] { Overlay_Draw(Overlay_GetManager(), nullptr, 0); };
  Replay_SetReelPreviewServices(&preview);
  REPLAY_MENU_SERVICES menus = Replay_GetMenuServices();
  Fill(menus.Ui_PlaySound, &VelkoMenu_PlaySoundByHash);
  Fill(menus.GameMode_GetLeagueMode, &GameMode_GetLeagueMode);
  // A reel category may play while the highlight moment of that row can be
  // built from the game's stored clips.
  Fill(menus.Replay_CanPlayReelCategory,
       [](int32_t category) { return Replay_IsMomentAvailable(nullptr, nullptr, nullptr, category); });
  Fill(menus.GameMode_GetHomeTeam, [] { return static_cast<const TEAMDATA*>(GameMode_GetHomeTeam()); });
  Fill(menus.GameMode_GetAwayTeam, [] { return static_cast<const TEAMDATA*>(GameMode_GetAwayTeam()); });
  Replay_SetMenuServices(&menus);
  // A pressbook document's pages: their blocks and their clips' streams;
  // the viewing menus and the viewer's menu over them.
  REPLAY_DOCUMENT_SERVICES docs = Replay_GetDocumentServices();
  Fill(docs.Menu_PushViewingMenu, &FrontEnd_PushViewingMenu);
  Fill(docs.Menu_PopViewingMenu, &FrontEnd_PopViewingMenu);
  Fill(docs.Overlay_CopyPressbookPageData, &Overlay_CopyPressbookPageData);
  Fill(docs.Replay_OpenPressbookViewer, &Replay_OpenPressbookViewer);
  Fill(docs.Replay_GetViewerSelection, &Replay_GetViewerSelection);
  Fill(docs.Main_SetDocumentPlayback, &Main_SetDocumentPlayback);
  Fill(docs.Menu_PushNamedMenu, [](MENU_PROCESS* process, uint32_t name) { VelkoMenu_PushMenuByName(process, name); });
  // The document's playback match: loaded and started as any match, ended
  // with it (a match screen already left has ended it).
  Fill(docs.Main_StartMatchScreen, [] { Main_StartMatchScreen(); });
  Fill(docs.Main_EndMatch, &Main_EndMatch);
  Replay_SetDocumentServices(&docs);
  PRESSBOOK_VIEWER_SERVICES viewer = Replay_GetPressbookViewerServices();
  Fill(viewer.Ui_PlaySound, &VelkoMenu_PlaySoundByHash);
  Fill(viewer.Menu_PushViewerMenu, &FrontEnd_PushPressbookViewerMenu);
  Fill(viewer.Menu_PopViewerMenu, &FrontEnd_PopPressbookViewerMenu);
  Fill(viewer.Online_IsGameInProgress, &Online_IsGameInProgress);
  Fill(viewer.Replay_IsExportReady, &Replay_IsExportReady);
  Fill(viewer.Replay_CountDocumentPages, [] { return Replay_CountPressbookPages(nullptr); });
  // The slideshow's fades: in from black, or out to black and back in
  // around a hold; the screen-transition switch; the main process's frame
  // time (Main_GetFrameTime would step the frame's own clock).
  Fill(viewer.Main_FadeScreen, [](float out, float hold, float in) {
    if (out <= 0.0f) {
      Main_FadeInFromBlack(in);
      return;
    }
    Main_StartScreenFade(0, MAIN_SCREEN_FADE_OUT_IN, 0xFF000000u, out + in, nullptr, 0);
    Main_SetScreenFadeHold(hold);
  });
  Fill(viewer.Gfx_IsScreenTransitionOn, &Gfx_AreScreenTransitionsEnabled);
  Fill(viewer.Gfx_SetScreenTransition, &Gfx_SetScreenTransitionsEnabled);
  Fill(viewer.Main_GetFrameTime, [] {
    const MENU_PROCESS* process = VelkoMenu_GetMainProcess();
    return process ? process->frame_seconds : 0.0f;
  });
  // The screen stays on its last frame while the viewer readies its
  // streams; the players' models fade in with each page.
  Fill(viewer.Main_HoldScreen, [](int32_t on) { on ? Main_SetScreenHold() : Main_ClearScreenHold(); });
  Fill(viewer.Player_SetReplayPhotoFade, &Player_MarkReplayModelSlots);
  Fill(viewer.Player_ResetReplayRenderFlags, &Player_ResetReplayModelSlots);
  Replay_SetPressbookViewerServices(&viewer);

  REPLAY_RECORDER_SERVICES r = Replay_GetRecorderServices();
  Fill(r.Replay_ResetCaptureRequests, &Replay_ResetLiveRequests);
  Fill(r.Replay_CancelClipRead, &Replay_CancelClipRead);
  // The instant replay views the live stream and keeps its "Ir" span.
  Fill(r.Replay_SetInstantReplayStream, &Replay_SetInstantReplayStream);
  Fill(r.Replay_SetInstantReplayCaptureHeld, &Replay_SetInstantReplayCaptureHeld);
  Fill(r.Replay_WriteInstantReplaySetup, &Replay_WriteInstantReplayMarks);
  Replay_SetRecorderServices(&r);
}
