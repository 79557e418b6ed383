// The request layer: one block of camera-wide words (director shot shown,
// the focus hint, the preset override and the first-person mode) with the
// hooks the camera system calls at start, shut-down, on a reset and when
// the director takes over. Main thread only.
#pragma once
#include <cstdint>

struct CAMERA_REQUEST_BLOCK {
  int32_t director_shot_shown;
  int32_t focus_hint;  // +1 or -1, 0 until set
  int32_t override_active;
  int32_t saved_preset;
  int32_t first_person;
  int32_t saved_draw_mode;
  int32_t unused[6];
};
static_assert(sizeof(CAMERA_REQUEST_BLOCK) == 48, "twelve words");
const CAMERA_REQUEST_BLOCK& Camera_GetRequestBlock();

// Clears the block; with the flag, resets every set's camera to gameplay
// (the current set stays current); then effect slot 2 goes to level 1.
void Camera_ResetRequests(int32_t reset_cameras);
void Camera_ReleaseRequests();
void Camera_SetFocusHint(int32_t attack_direction);
int32_t Camera_GetFocusHint();
// 1 while a director shot is on screen or the match update runs.
int32_t Camera_IsShowingDirectorShot();
// The active word of the director's request slot in the current camera
// set: nothing starts a director request yet, so no slot is active (0).
int32_t Camera_IsDirectorRequestActive(int32_t slot);
// Brackets moments watched through preset 25 (the bench and the dunk
// contest's player moments); nesting does nothing.
void Camera_BeginPresetOverride();
void Camera_EndPresetOverride();
void Camera_PrepareDirectorRequests();
void Camera_RestoreOverridePreset();

// Full-detail marks (the actors' draw-detail word): a newly marked actor
// gets its two detail requests set. All marks every on-court player and
// unmarks the bench; Nearest marks the 10 (gameplay camera active) or 12
// players and bench actors nearest the focus stage's point and unmarks the
// others.
void Camera_MarkAllPlayersDetailed();
void Camera_MarkNearestPlayers();

struct GAME_ACTOR;
struct GFX_VIEW;
// The hooks the camera system calls: at the end of every cut (the
// director-shot word and the cut's effect level), every frame (live play
// kept on the gameplay camera, first-person mode on preset 25's kind) and
// the arena's scene camera.
void Camera_OnCutRequests();
void Camera_UpdateRequests(float dt);
void Camera_UpdateSceneCamera();
// The arena applies its scene camera to the shared current view.
void Camera_AdjustCurrentView(GFX_VIEW* view);
// The on-court actor of the career player, else his bench actor, else null.
GAME_ACTOR* Camera_GetCareerPlayerActor();

// Director guards. 0 while a replay reel plays or a director shot hides
// live play; gameplay code waits while it is 0.
int32_t Camera_IsGameplayVisible();
// Also 1 when the director's shot last cut more than a second ago.
int32_t Camera_IsGameplayOrLateShot();
void Camera_EndStaleDirectorShot();
// With the player lock on the gameplay camera: the selected preset; else
// 1 unless the camera stands at placement 12 or 13.
int32_t Camera_AllowsPlayerFocus();
void Camera_UpdateDirectorGuards(float dt);
