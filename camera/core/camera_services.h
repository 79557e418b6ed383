// What the camera system asks of the areas that come after it (the user
// interface's view zoom, the player models' draw mode, the overlay
// objects, the arena, replay capture, the match frame, online play) and of
// its own parts that are not built yet (the director, the gameplay camera's
// presets, the request layer, context objects, subject points, the site
// table). The shell fills the first group; an entry left null answers as
// the empty world: no object, no request, no director, no capture.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct GFX_VIEW;
struct CAMERA_OBJECT;
struct MATCH_PLAYER;
struct PLAYERDATA;
struct GameplayRigVariant;
struct CAMERA_GAMEPLAY_BASE;
struct CAMERA_STATE;
struct GAME_ACTOR;

// The main user's two gameplay-camera choices (the first for every camera
// context but 10, the second for context 10): enabled, preset and the six
// settings in the saved block's order.
struct CAMERA_USER_CHOICE {
  int32_t enabled;
  int32_t preset;
  int32_t settings[6];
};
struct CAMERA_USER_CHOICES {
  CAMERA_USER_CHOICE choice[2];
};

// The director's top shot as the camera's guards read it.
struct CAMERA_DIRECTOR_SHOT {
  int32_t key;
  int32_t cut_count;
  const CAMERA_OBJECT* camera;
  float since_cut;  // seconds since the shot's last cut
  int32_t story_kind;
  int32_t subject_flag26;
};

// A game object of the overlay layer (a player, the ball, a court point's
// holder); the camera never looks inside it.
struct CAMERA_GAME_OBJECT;

struct CAMERA_SERVICES {
  // User interface.
  void (*VelkoMenu_ApplyViewAspect)(GFX_VIEW* view);
  void (*VelkoMenu_SetViewZoom)(GFX_VIEW* view, float zoom);
  float (*VelkoMenu_GetViewZoom)(const GFX_VIEW* view);
  // Player models.
  int32_t (*PlayerModel_GetDrawMode)();
  void (*PlayerModel_SetDrawMode)(int32_t mode);
  // Overlay objects and the recorded-pose cache.
  void (*Overlay_ClearPointCache)();
  void (*Overlay_ClearPointCacheFlags)();
  void (*Overlay_SetViewViewport)(GFX_VIEW* view, const float* rectangle, float scale);
  int32_t (*Overlay_IsPresentationBlocked)();
  void (*Overlay_GetObjectPoint)(const CAMERA_GAME_OBJECT* object, int32_t point, KZVECTOR4* out);
  void (*Overlay_TransformObjectVector)(const CAMERA_GAME_OBJECT* object, int32_t point, const KZVECTOR4* in,
                                        KZVECTOR4* out);
  float (*Overlay_GetObjectScale)(const CAMERA_GAME_OBJECT* object);
  void (*Overlay_GetObjectVelocity)(const CAMERA_GAME_OBJECT* object, KZVECTOR4* out);
  const void* (*Overlay_GetObjectPlayer)(const CAMERA_GAME_OBJECT* object);
  const CAMERA_GAME_OBJECT* (*Overlay_GetPlayerObject)(const void* player);
  int32_t (*Overlay_GetObjectHeading)(const CAMERA_GAME_OBJECT* object);
  int32_t (*Overlay_GetPredictedObjectHeading)(const CAMERA_GAME_OBJECT* object, float seconds);
  // A presentation subject's object, null when it names none now.
  const CAMERA_GAME_OBJECT* (*Overlay_ResolveSubject)(int32_t subject);
  // The rules' named player 0..832: his in-match record while he plays in
  // the match, else the roster's; null for none.
  const PLAYERDATA* (*ScriptBind_GetNamedPlayer)(int32_t entry);
  // The in-match player records: the home side's in slot order, then the away side's.
  MATCH_PLAYER* (*Main_GetFirstGamePlayer)(int32_t with_staff);
  MATCH_PLAYER* (*Main_GetNextGamePlayer)(const MATCH_PLAYER* record);
  // The multi-actor animation the object takes part in (its newest such
  // layer): writes up to capacity participants in order, answers their
  // count, 0 for none.
  int32_t (*Player_GetMultiAnimParticipants)(const CAMERA_GAME_OBJECT* object, const CAMERA_GAME_OBJECT** out,
                                             int32_t capacity);
  // The 32-bit id of the object's current animation state (0 for none) and
  // that state's partner link.
  uint32_t (*Anim_GetObjectStateId)(const CAMERA_GAME_OBJECT* object);
  const CAMERA_GAME_OBJECT* (*TeamAI_GetAnimStatePartner)(const CAMERA_GAME_OBJECT* object);
  // Arena.
  void (*Arena_SetCrowdCameraCutTime)(int32_t milliseconds);
  void (*Arena_SetSharedDistance)(float distance);
  // The court-side operators' model actors: a template built from a model
  // and an animation set found in the loaded packages (null: not loaded, or
  // no memory), the bytes and alignment a copy of it takes, a copy built in
  // the caller's memory (null: it could not be), dressed with a colour hash
  // and the variant's texture names, updated, bound to its game actor,
  // drawn through a pass of the match draw, and destroyed (a template's own memory goes with it, a copy's stays the
  // caller's).
  void* (*Arena_CreateOperatorModel)(uint32_t model, uint32_t animations);
  void (*Arena_GetOperatorModelSize)(const void* model, uint32_t* size, uint32_t* alignment);
  void* (*Arena_CloneOperatorModel)(const void* model, void* memory);
  void (*Arena_DressOperatorModel)(void* model, uint32_t colour, const uint32_t textures[3], uint32_t model_name);
  void (*Arena_UpdateOperatorModel)(void* model, float value);
  void (*Arena_AttachOperatorModel)(void* model, const void* game_actor);
  void (*Arena_DrawOperatorModel)(void* model, int32_t pass);
  void (*Arena_DestroyOperatorModel)(void* model);
  // A user's input axis (the right stick is axes 2 and 3).
  float (*Online_GetInputAxis)(int32_t slot, int32_t frame, int32_t axis);
  // The overlays that want room at the bottom of the picture.
  int32_t (*Overlay_ScorebugWantsRoom)();
  int32_t (*Overlay_IsClipboardPanelOpen)();
  // A configuration key's value (keys 0..35).
  int32_t (*Main_GetConfigValue)(int32_t key);
  // The renderer's depth-of-field offset base (null: 75).
  float (*Arena_GetDepthOfFieldBase)();
  // An arena scene camera owns the view; a pregame teaser runs.
  int32_t (*Arena_IsSceneCameraActive)();
  int32_t (*Presentation_IsTeaserActive)();
  // Replay capture: the camera's clip is linked and unlinked by the
  // capture; an entry is a record of the camera's clip in the frame being
  // written (null while no capture stream is open).
  int32_t (*Replay_LinkCameraClip)();
  void (*Replay_UnlinkCameraClip)();
  // The walk over the capture entries around the replay's current time: an
  // entry, its record, the record after it and the fraction of the way
  // between them (0 at the end). Replay_FindClip answers whether an entry
  // belongs to the camera's clip.
  int32_t (*Replay_GetFirstCaptureEntry)(const void* source, const void** entry, const uint8_t** record,
                                         const uint8_t** next_record, float* fraction);
  int32_t (*Replay_GetNextCaptureEntry)(const void* source, const void* entry, const void** out_entry,
                                        const uint8_t** record, const uint8_t** next_record, float* fraction);
  int32_t (*Replay_FindClip)(const void* entry);
  uint8_t* (*Replay_FindCaptureEntry)(int32_t size);
  int32_t (*Replay_IsReelInPhase6)();
  // The match frame and online play.
  int32_t (*Main_IsMatchUpdating)();
  int32_t (*Online_IsGameInProgress)();
  int32_t (*Main_GetActiveMatch)();
  int32_t (*Main_IsStartingMatch)();
  // None of the ten controller slots is in use.
  int32_t (*Main_IsNoControllerActive)();
  // The in-game overlay page is shown.
  int32_t (*FrontEndPage_IsOverlayPageShown)();
  int32_t (*Online_IsControllerSlotFree)(int32_t slot);
  // The rules' dead-ball code is not zero.
  int32_t (*Rules_IsDeadBallCodeSet)();
  int32_t (*GameMode_GetCareerPhase)();
  // The main user's record (null: none).
  const CAMERA_USER_CHOICES* (*GameMode_GetMainUserRecord)();
  // The display is wide-screen (the gameplay camera then takes its presets'
  // wide-screen records).
  int32_t (*VelkoMenu_IsWidescreen)();
  // The reel maker is making a reel; while it is, its own focus point and
  // velocity replace the gameplay camera's (null: they stay).
  int32_t (*Replay_IsReelMakerBusy)();
  void (*Replay_GetReelMakerFocus)(KZVECTOR4* position, KZVECTOR4* velocity);
  // The colour effects' links: a game object's highlight mark (bit 0x10 of
  // its flags word), the arena's highlight state, and the presentation's
  // own look, which holds while its override is set.
  void (*Overlay_SetHighlightMark)(const CAMERA_GAME_OBJECT* object, int32_t on);
  void (*Arena_SetHighlightState)(int32_t on);
  int32_t (*Presentation_GetLookOverride)();
  void (*Presentation_ApplyLookOverride)();
  // The arena's choice among the nine variants of a venue camera record
  // (0..8, given the current one); null keeps the current variant.
  int32_t (*Camera_SelectRigVariant)(const GameplayRigVariant* variants, int32_t current);
  // Solver kind 9 (presets 1 and 2) is the arena's preset camera: its four
  // operations in the solver table's order. Null: no preset camera, so the
  // kind's presets are unavailable and leave the camera as it is.
  int32_t (*Arena_PresetCameraQuery)(int32_t preset, const void* record);
  void (*Arena_PresetCameraOp1)(CAMERA_GAMEPLAY_BASE* camera, KZVECTOR4* position, KZVECTOR4* velocity);
  void (*Arena_PresetCameraOp2)(CAMERA_GAMEPLAY_BASE* camera);
  void (*Arena_UpdatePresetCamera)(CAMERA_GAMEPLAY_BASE* camera, const CAMERA_STATE* state, float dt);
  // The points of the arena's two fixed camera objects (index 0 or 1); null
  // leaves the point as it is.
  void (*Arena_GetFixedCameraPoint)(int32_t index, KZVECTOR4* out);
  // The venue presentation's camera shot of the shell's scenes: eye,
  // look-at and focal length; 0 writes nothing.
  int32_t (*Main_GetVenueCameraShot)(KZVECTOR4* eye, KZVECTOR4* look_at, float* focal_length, float dt);

  // The camera's own parts that are not built yet.
  // Director.
  void (*Camera_InitDirector)();
  void (*Camera_UpdateDirector)(float dt);
  void (*Camera_ClearDirector)();
  int32_t (*Camera_IsDirectorActive)();
  void (*Camera_PushDirectorShot)(int32_t key);
  void (*Camera_RemoveDirectorShot)(int32_t key);
  int32_t (*Camera_GetDirectorFocusKind)();
  // The context id held by the current director shot's interest
  // condition, 0 when it is neither armed nor the last to fire.
  int32_t (*Camera_GetShotInterestId)();
  // The director's top shot while the director is active (0: none).
  int32_t (*Camera_GetDirectorTopShot)(CAMERA_DIRECTOR_SHOT* out);
  void (*Camera_ResetDirector)();
  // Replays, the arena and the presentation as the request layer and the
  // subject points read them: a reel plays; the arena state is restored;
  // the arena's scene camera, its focus point and its shared word; the
  // crowd's camera-dependent level; the recorded ball at the reel's time.
  int32_t (*Overlay_GetPlayingReel)();
  int32_t (*Arena_IsStateRestored)();
  void (*Arena_ApplySceneCamera)(GFX_VIEW* view);
  int32_t (*Arena_GetSceneFocusPoint)(KZVECTOR4* out);
  void (*Arena_SetSceneCameraActive)(int32_t active);
  void (*Arena_SetSharedWord)(int32_t value);
  void (*CourtEval_NotifyCameraCut)();
  int32_t (*Replay_GetRecordedBall)(float seconds_ahead, KZVECTOR4* position, KZVECTOR4* velocity);
  // Points of the arena and the presentation: 0 when there is none.
  int32_t (*Arena_GetSceneObjectPoint)(KZVECTOR4* out);
  int32_t (*Arena_GetMarkerPoint)(int32_t marker, KZVECTOR4* out);
  int32_t (*Arena_GetSpotPoint)(int32_t spot, KZVECTOR4* out);
  int32_t (*Presentation_GetIndicatorPoint)(KZVECTOR4* out);
  int32_t (*GameType_GetHorseSpotPoint)(int32_t spot, KZVECTOR4* out);
  // The game objects of the actor list in order (null at the end), an
  // object's flags word (bit 0 hidden) and its class.
  const CAMERA_GAME_OBJECT* (*Overlay_GetFirstActorObject)();
  const CAMERA_GAME_OBJECT* (*Overlay_GetNextActorObject)(const CAMERA_GAME_OBJECT* object);
  uint32_t (*Overlay_GetObjectFlags)(const CAMERA_GAME_OBJECT* object);
  int32_t (*Overlay_GetObjectClass)(const CAMERA_GAME_OBJECT* object);
  // A sphere swept from `from` to `to` hits the scene's collision geometry
  // of the class mask.
  int32_t (*Actor_SweepTest)(const KZVECTOR4* from, const KZVECTOR4* to, float radius, uint32_t class_mask);
  // The presentation's ball look-ahead tuning (seconds).
  float (*Overlay_GetBallLookAhead)();
  // The director's script, commentary and replay links: a channel's use
  // counter is held; scratch slot 20 is cleared; a game event is raised;
  // the commentary speaks. The replay system's current reel (its time,
  // playback and target rates, phase 0..9, -1 without one), the reel time
  // of the n-th newest history event of a kind (0 when none), the history's
  // game-clock stamp; the director reel's reset, clip queue, phase, stop,
  // seek and action start; the highlight package owns the reels.
  int32_t (*Script_IsChannelBusy)(int32_t channel);
  void (*Script_ClearScratchSlot)(int32_t slot);
  void (*ScriptBind_RaiseGameEvent)(int32_t event);
  int32_t (*Audio_IsCommentaryBusy)();
  float (*Replay_GetReelTime)();
  float (*Replay_GetPlaybackRate)();
  float (*Replay_GetTargetPlaybackRate)();
  int32_t (*Replay_GetCurrentReelPhase)();
  int32_t (*Replay_FindEventReelTime)(int32_t event_kind, int32_t older, float* time);
  int32_t (*Replay_GetEventClock)(float* now);
  void* (*Replay_ResetDirectorReel)();
  void (*Replay_QueueRecentClips)(void* reel, int32_t count);
  int32_t (*Replay_GetReelPhase)(const void* reel);
  void (*Replay_StopReel)(void* reel);
  void (*Replay_SeekReel)(void* reel, float time);
  void (*Replay_StartReplayAction)();
  int32_t (*Presentation_IsHighlightPackagePlaying)();
  // The replay system's reels as the director's reel rows drive them: the
  // current reel (null: none); a reel's current and end times, its length
  // and whether it seeks; a jump, the playback rate over a ramp, an option
  // flag, a timing value, a transition by name hash (with two times) and a
  // subject transition; the time in the reel's clip of the newest event of
  // a kind plus an offset (0: none); a pending request left for the replay
  // system; a director reel for a selection and its queued clips. Null
  // entries answer as no reel.
  void* (*Replay_GetCurrentReel)();
  float (*Replay_GetReelCurrentTime)(const void* reel);
  void (*Replay_SetReelCurrentTime)(void* reel, float seconds);
  float (*Replay_GetReelEndTime)(const void* reel);
  void (*Replay_SetReelEndTime)(void* reel, float seconds);
  float (*Replay_GetReelLength)(const void* reel);
  int32_t (*Replay_IsReelSeeking)(const void* reel);
  void (*Replay_JumpReel)(void* reel, float seconds);
  void (*Replay_SetReelPlaybackRate)(void* reel, float rate, float ramp);
  void (*Replay_SetReelOption)(void* reel, int32_t flag);
  void (*Replay_UpdateReel)();
  void (*Replay_SetReelTimingValue)(void* reel, float value);
  void (*Replay_StartReelTransition)(void* reel, uint32_t name, float a, float b);
  void (*Replay_StartSubjectTransition)(void* reel, int32_t kind, int32_t subject);
  int32_t (*Replay_GetClipEventTime)(const void* reel, int32_t event_kind, float offset, int32_t flag, int32_t clip,
                                     float* time);
  void (*Replay_LeaveReelRequest)(int32_t a, float value);
  void* (*Replay_StartReel)(const void* team, const CAMERA_GAME_OBJECT* subject_a,
                            const CAMERA_GAME_OBJECT* subject_b, int32_t a, int32_t b, int32_t c, int32_t flag);
  void (*Replay_PlayQueuedClips)(void* reel);
  // A screen fade on a layer: mode, ARGB colour, seconds, and its two
  // further timing values (hold and start offset).
  void (*Main_StartScreenFade)(uint32_t layer, int32_t mode, uint32_t colour, float seconds, float hold,
                               float offset);
  // Presentation subjects as the director's story operations take them: a
  // player object, a team value (null: the id names none).
  const CAMERA_GAME_OBJECT* (*Overlay_GetSubjectObject)(int32_t id);
  const void* (*Overlay_GetSubjectValue)(int32_t id);
  // The team a player object plays for and a team's opponent (null: none).
  const void* (*Overlay_GetObjectTeam)(const CAMERA_GAME_OBJECT* object);
  const void* (*Overlay_GetOpponentTeam)(const void* team);
  // Auxiliary view 1 shows the camera's view (the picture cut).
  void (*Camera_ShowAuxiliaryView)(CAMERA_OBJECT* camera);
};

// Every entry null: the empty world.
CAMERA_SERVICES Camera_EmptyServices();
// Null restores the empty world. The table is copied.
void Camera_SetServices(const CAMERA_SERVICES* services);
const CAMERA_SERVICES& Camera_GetServices();
