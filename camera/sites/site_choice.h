// Choosing a camera site for the director: each candidate site is
// evaluated once a frame by running a scratch camera as if it stood there,
// and a site is chosen by how well it sees the subject. Also the replay
// view that plays the recorded camera back. Main thread only.
#pragma once
#include <cstdint>

#include "camera/sites/site_table.h"
#include "camera/stages/focus_stages.h"
#include "camera/stages/lens_stages.h"
#include "camera/stages/position_stages.h"

struct GFX_VIEW;

// One site's evaluation, valid while `computed` is set this frame.
struct CAMERA_SITE_EVAL {
  int32_t computed;
  CAMERA_FOCUS focus;
  CAMERA_POSITION position;
  CAMERA_LENS lens;
  int32_t occluded;
};

// The director's switches for site choice (its operations set them).
struct CAMERA_SITE_SETTINGS {
  int32_t enabled[CAMERA_SITE_COUNT];
  float chance[CAMERA_SITE_COUNT];
  int32_t require_unoccluded;
  float minimum_distance;
  float maximum_distance;
  int32_t maximum_facing;     // 16-bit angle
  int32_t maximum_elevation;  // 16-bit angle
};
CAMERA_SITE_SETTINGS& Camera_GetSiteSettings();
// Every site at its row's director switch, chance 1, no limits.
void Camera_ResetSiteSettings();
constexpr int32_t CAMERA_SITE_GROUP_COUNT = 4;
// Group 0 holds every site; 1 the floor sites; 2 the end and high sites;
// 3 the stands.
int32_t Camera_IsSiteInGroup(int32_t site, int32_t group);

const CAMERA_SITE_EVAL* Camera_GetSiteEval(int32_t site);
// Called by Camera_Update: every record is stale.
void Camera_ClearSiteEvaluations();
// Resets the scratch camera and the replay view (Camera_Init).
void Camera_InitSiteChoice();

void Camera_EvaluateSite(int32_t site, CAMERA_OBJECT* camera);
int32_t Camera_IsSiteCandidate(int32_t site, CAMERA_OBJECT* camera);
int32_t Camera_ChooseSite(CAMERA_OBJECT* camera, int32_t group);
int32_t Camera_ChooseNearestSite(CAMERA_OBJECT* camera);

// Stands the camera at the site: from the site's evaluation of this frame
// when there is one (depth of field on, the site's handheld preset), else
// by taking the site with the placement step.
void Camera_SetShotSite(CAMERA_OBJECT* camera, int32_t site, int32_t step);
// The director's cuts: each chooses a site for the current camera and
// stands it there.
void Camera_CutToChosenSite();
void Camera_CutToNearestSite();
void Camera_CutToGroupSite(int32_t group);

// 16-bit angle above the horizontal from `from` toward `to`.
int32_t Camera_ElevationAngle(const KZVECTOR4* from, const KZVECTOR4* to);
int32_t Camera_GetEyeElevation(const CAMERA_FOCUS* focus, const CAMERA_POSITION* position);
int32_t Camera_GetSubjectSpread(const CAMERA_FOCUS* focus, const CAMERA_POSITION* position);
// The readers of a site's last evaluation (none evaluates it).
float Camera_GetSiteDistance(int32_t site);
int32_t Camera_GetSiteElevation(int32_t site);
int32_t Camera_GetSiteSpread(int32_t site);
int32_t Camera_GetSiteFacingAngle(int32_t site);
int32_t Camera_IsSiteOccluded(int32_t site);
KZVECTOR4 Camera_GetSiteEyePoint(int32_t site);

// Plays two 40-byte capture records (the second's cut bit jumps to it).
// A pair with a value that is not a finite number is refused (0) and the
// replay view stays as it was.
int32_t Camera_PlayReplayCamera(const uint8_t* record, const uint8_t* next_record, float t);
// 1 when a record of the camera's clip was played.
int32_t Camera_ApplyReplayCamera(const void* capture_source);
// The replay view while a recorded camera plays, else the current view.
GFX_VIEW* Camera_GetRenderView();
GFX_VIEW* Camera_GetReplayView();
int32_t Camera_IsReplayViewActive();
