#include "shell/main/run/camera_services.h"

#include <cstring>

#include "audio/speech/commentary_player.h"
#include "camera/core/camera_services.h"
#include "camera/director/director.h"
#include "camera/director/director_natives.h"
#include "camera/director/director_stories.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/street/horse_shot.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_participants.h"
#include "online/input/controller_slots.h"
#include "presentation/flow/historic_look.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/arena/arena_shared_word.h"
#include "presentation/arena/camera_operator_models.h"
#include "presentation/arena/camera/camera_presets.h"
#include "presentation/teaser/teaser.h"
#include "shell/config/config.h"
#include "render/playermodel/draw_mode.h"
#include "script/bind/named_directories.h"
#include "script/bind/script_bind.h"
#include "script/natives/native_call.h"
#include "script/runtime/rule_instances.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "presentation/arena/arena_lens.h"
#include "presentation/arena/venue/arena_locators.h"
#include "shell/match/match_screen.h"
#include "shell/timed/screen_fade.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_view.h"
#include "presentation/replay/reel_cameras.h"
#include "presentation/replay/reel_session.h"

void Main_InstallCameraServices() {
  // The view zoom and aspect, the overlay objects and point cache, and the
  // replay capture's camera clip have no functions yet: their entries stay
  // null and the camera answers as in a world without them (the zoom is
  // the view's horizontal scale, no object resolves, nothing is captured).
  CAMERA_SERVICES s = Camera_EmptyServices();
  s.PlayerModel_GetDrawMode = PlayerModel_GetDrawMode;
  s.PlayerModel_SetDrawMode = PlayerModel_SetDrawMode;
  s.Arena_SetCrowdCameraCutTime = Arena_SetCrowdCameraCutTime;
  s.Arena_SetSharedDistance = Arena_SetDofFocusDistance;
  s.Arena_SetSharedWord = Arena_SetDofEnabled;
  s.Arena_GetDepthOfFieldBase = Arena_GetDofFocalValue;
  // The arena's scene camera is its fly camera; its numbered marker points
  // are the venue's row 2.
  s.Arena_IsSceneCameraActive = Arena_IsFlyCameraActive;
  s.Arena_ApplySceneCamera = Arena_ApplyFlyCameraView;
  s.Arena_GetMarkerPoint = [](int32_t marker, KZVECTOR4* out) {
    float p[4];
    if (!Arena_GetRow2Spot(marker, p)) return 0;
    if (out) *out = KZVECTOR4{p[0], p[1], p[2], p[3]};
    return 1;
  };
  // The court-side operators' model actors are the arena's.
  // The arena's preset camera is solver kind 9, and its situation choice
  // picks the default broadcast camera's variant too.
  s.Camera_SelectRigVariant = Arena_SelectCameraPreset;
  s.Arena_PresetCameraQuery = Arena_PresetCameraQuery;
  s.Arena_PresetCameraOp1 = Arena_PresetCameraOp1;
  s.Arena_PresetCameraOp2 = Arena_PresetCameraOp2;
  s.Arena_UpdatePresetCamera = Arena_UpdatePresetCamera;
  s.Arena_CreateOperatorModel = Arena_CreateOperatorModel;
  s.Arena_GetOperatorModelSize = Arena_GetOperatorModelSize;
  s.Arena_CloneOperatorModel = Arena_CloneOperatorModel;
  s.Arena_DressOperatorModel = Arena_DressOperatorModel;
  s.Arena_UpdateOperatorModel = Arena_UpdateOperatorModel;
  s.Arena_AttachOperatorModel = Arena_AttachOperatorModel;
  s.Arena_DrawOperatorModel = Arena_DrawOperatorModel;
  s.Arena_DestroyOperatorModel = Arena_DestroyOperatorModel;
  s.Main_IsMatchUpdating = Main_IsMatchUpdating;
  s.Main_GetConfigValue = Main_GetConfigValue;
  s.Online_GetInputAxis = Online_GetInputAxis;
  s.Online_IsGameInProgress = Online_IsGameInProgress;
  s.Main_GetActiveMatch = Main_GetActiveMatch;
  s.Main_IsStartingMatch = Main_IsStartingMatch;
  s.Main_IsNoControllerActive = Main_IsNoControllerActive;
  s.Online_IsControllerSlotFree = Online_IsLocalController;
  s.Main_GetFirstGamePlayer = Main_GetFirstGamePlayer;
  s.Main_GetNextGamePlayer = Main_GetNextGamePlayer;
  s.ScriptBind_GetNamedPlayer = ScriptBind_GetNamedPlayer;
  // A player's game object is the actor of the player's actor link: the
  // focus partners of a multi-actor animation are its ring's members.
  s.Player_GetMultiAnimParticipants = [](const CAMERA_GAME_OBJECT* object, const CAMERA_GAME_OBJECT** out,
                                         int32_t capacity) {
    const GAME_ACTOR* members[MULTI_ANIM_RING_LIMIT] = {};
    const int32_t count = Player_GetMultiAnimParticipants(reinterpret_cast<const GAME_ACTOR*>(object), members,
                                                          MULTI_ANIM_RING_LIMIT);
    for (int32_t i = 0; i < count && i < capacity; ++i) out[i] = reinterpret_cast<const CAMERA_GAME_OBJECT*>(members[i]);
    return count;
  };
  // The gameplay camera takes its presets' wide-screen records on a wide display.
  s.VelkoMenu_IsWidescreen = [] { return VelkoMenu_IsWidescreen(); };
  // The director and its links to the rule runtime: the channel counters
  // and the raised events are the runtime's own (no scratch slot exists
  // there yet); the replay and presentation entries stay null.
  s.Camera_InitDirector = Camera_InitDirector;
  s.Camera_UpdateDirector = Camera_UpdateDirector;
  s.Camera_ClearDirector = Camera_ClearDirector;
  s.Camera_IsDirectorActive = Camera_IsDirectorActive;
  s.Camera_PushDirectorShot = Camera_PushShot;
  s.Camera_RemoveDirectorShot = Camera_RemoveShot;
  s.Camera_GetShotInterestId = Camera_GetInterestSubject;
  s.Camera_GetDirectorTopShot = Camera_GetDirectorTopShot;
  s.Camera_ResetDirector = Camera_ResetDirector;
  s.Script_IsChannelBusy = Script_IsChannelBusy;
  s.ScriptBind_RaiseGameEvent = [](int32_t kind) { ScriptBind_RaiseGameEvent(kind); };
  // Shots wait while commentary speaks (by its lines' lengths on the
  // frames' clock: the director's draws are the game's).
  s.Audio_IsCommentaryBusy = Audio_IsCommentarySpeaking;
  // The colour effects' override is a historic game's film look.
  s.Presentation_GetLookOverride = Presentation_IsHistoricLookOn;
  s.Presentation_ApplyLookOverride = Presentation_UpdateHistoricLook;
  // The director reel is the replay's one action-replay instance; the
  // history gives the event clock.
  s.Replay_GetEventClock = [](float* now) {
    *now = Replay_GetEventClock();
    return 1;
  };
  s.Replay_ResetDirectorReel = []() -> void* {
    VIRTUAL_DIRECTOR_ACTION_REPLAY* reel = Replay_GetDirectorActionReplay();
    Replay_ResetReel(reel);
    return reel;
  };
  s.Replay_QueueRecentClips = [](void* reel, int32_t count) {
    Replay_AddLatestClips(static_cast<HIGHLIGHT_REEL*>(reel), count);
  };
  s.Replay_GetReelPhase = [](const void* reel) { return static_cast<const HIGHLIGHT_REEL*>(reel)->phase; };
  s.Replay_StopReel = [](void* reel) { static_cast<HIGHLIGHT_REEL*>(reel)->Stop(); };
  s.Replay_GetCurrentReelPhase = [] {
    const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
    return reel ? reel->phase : -1;
  };
  s.Replay_SeekReel = [](void* reel, float t) { Replay_SeekReel(static_cast<HIGHLIGHT_REEL*>(reel), t); };
  // A HORSE spot's subject point is where its shooter stands on it.
  s.GameType_GetHorseSpotPoint = [](int32_t spot, KZVECTOR4* out) {
    if (!out || spot < 0 || spot >= HORSE_SPOT_COUNT) return 0;
    float p[4];
    HorseShot_GetSpotPosition(spot, 1, p);
    *out = KZVECTOR4{p[0], p[1], p[2], p[3]};
    return 1;
  };
  // The director's reel rows on the replay system's current reel: its
  // times, the reel update and the queued clips; the rate, transitions,
  // options and event times come with the full highlight reel.
  s.Replay_GetCurrentReel = [] { return static_cast<void*>(Replay_GetCurrentReel()); };
  s.Replay_GetReelCurrentTime = [](const void* reel) { return static_cast<const HIGHLIGHT_REEL*>(reel)->current_time; };
  s.Replay_SetReelCurrentTime = [](void* reel, float t) { Replay_SeekReel(static_cast<HIGHLIGHT_REEL*>(reel), t); };
  // An event's time in the reel's stream (the flag and clip choose nothing
  // more: a reel plays one stream at a time).
  s.Replay_GetClipEventTime = [](const void* reel, int32_t kind, float offset, int32_t, int32_t, float* t) {
    return Replay_GetReelEventTime(static_cast<const HIGHLIGHT_REEL*>(reel), kind, offset, t);
  };
  s.Replay_GetReelEndTime = [](const void* reel) { return static_cast<const HIGHLIGHT_REEL*>(reel)->end_time; };
  s.Replay_SetReelEndTime = [](void* reel, float t) { Replay_SetReelClipEnd(static_cast<HIGHLIGHT_REEL*>(reel), t); };
  s.Replay_GetReelLength = [](const void* reel) { return static_cast<const HIGHLIGHT_REEL*>(reel)->stream_length; };
  s.Replay_SetReelPlaybackRate = [](void* reel, float rate, float ramp) {
    Replay_SetReelSpeedOf(static_cast<HIGHLIGHT_REEL*>(reel), rate, ramp);
  };
  s.Replay_GetReelTime = [] {
    const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
    return reel ? reel->current_time : 0.0f;
  };
  s.Replay_GetPlaybackRate = [] {
    const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
    return reel ? reel->speed : 0.0f;
  };
  s.Replay_GetTargetPlaybackRate = [] {
    const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
    return reel ? reel->target_speed : 0.0f;
  };
  // The director's reel for its selection is a moment's package: row a of
  // the moment table, at most c clips, repeating with the flag (b, a
  // selection mode, names nothing more); the package reel takes the queue
  // when the director plays it, and its step lets the loaded reel go.
  s.Replay_StartReel = [](const void* team, const CAMERA_GAME_OBJECT* a, const CAMERA_GAME_OBJECT* b, int32_t row,
                          int32_t, int32_t count, int32_t repeat) -> void* {
    const auto player = [](const CAMERA_GAME_OBJECT* o) {
      return o ? Actor_GetPlayerRow(reinterpret_cast<const GAME_ACTOR*>(o)) : nullptr;
    };
    if (!Replay_StartReel(static_cast<const TEAMDATA*>(team), player(a), player(b), row, count, repeat)) return nullptr;
    return Replay_GetPackageReel(0);
  };
  s.Replay_PlayQueuedClips = [](void*) { Replay_PlayQueuedClips(0); };
  s.Replay_UpdateReel = Replay_GoReel;
  s.Main_StartScreenFade = [](uint32_t layer, int32_t mode, uint32_t colour, float seconds, float hold, float offset) {
    Main_StartScreenFade(layer, mode, colour, seconds, nullptr, 0);
    Main_SetScreenFadeHold(hold);
    Main_SetScreenFadeOffset(offset);
  };
  // No camera change while the pregame teaser covers the match.
  s.Presentation_IsTeaserActive = &Presentation_IsTeaserActive;
  // The framing lifts while a coach's clipboard panel is open.
  s.Overlay_IsClipboardPanelOpen = &Overlay_HasClipboardSelection;
  s.Replay_IsReelMakerBusy = &Replay_IsReelMakerBusy;
  // The reel maker's edited clip is the reel that plays while its editing
  // screen is up: the ball focus follows its recorded ball, and the
  // gameplay camera looks at the reel camera's subject. The other reels
  // answer here once their recorded ball has a reader.
  s.Overlay_GetPlayingReel = [] { return Replay_GetEditingClip() ? 1 : 0; };
  s.Replay_GetRecordedBall = [](float ahead, KZVECTOR4* position, KZVECTOR4* velocity) {
    float p[4], v[4];
    if (!Replay_GetRecordedBall(ahead, p, v)) return 0;
    *position = KZVECTOR4{p[0], p[1], p[2], 1.0f};
    *velocity = KZVECTOR4{v[0], v[1], v[2], 0.0f};
    return 1;
  };
  s.Replay_GetReelMakerFocus = [](KZVECTOR4* position, KZVECTOR4* velocity) {
    float p[4], v[4];
    Replay_GetCameraSubject(p, v);
    *position = KZVECTOR4{p[0], p[1], p[2], 1.0f};
    *velocity = KZVECTOR4{v[0], v[1], v[2], 0.0f};
  };
  Camera_SetServices(&s);
}

int32_t Main_InstallDirectorNatives() {
  int32_t count = 0;
  const CAMERA_DIRECTOR_NATIVE* rows = Camera_GetDirectorNatives(&count);
  uint32_t table_rows = 0;
  const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(1, &table_rows);
  int32_t installed = 0;
  for (int32_t i = 0; i < count; ++i) {
    const CAMERA_DIRECTOR_NATIVE& r = rows[i];
    if (!table || r.row >= table_rows) continue;
    const uint32_t cls = table[r.row].signature_class;
    const char* kinds = Script_GetSignatureKinds(1, cls);
    if (!kinds || std::strcmp(kinds, r.kinds) != 0 || (Script_SignatureHasStatus(1, cls) != 0) != (r.status != 0))
      continue;
    SCRIPT_NATIVE_FN resume = r.status ? (r.resume ? r.resume : r.native) : nullptr;
    if (!Script_SetNativeRow(1, r.row, r.native, resume)) continue;
    const int32_t v2 = Script_GetV2NativeRow(r.row);
    if (v2 >= 0) Script_SetNativeRow(0, static_cast<uint32_t>(v2), r.native, resume);
    ++installed;
  }
  return installed;
}
