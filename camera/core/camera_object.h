// One camera: its stages embedded at fixed places, 21 of them linked into
// its pipeline, and the view the world is drawn through while it is
// active. The output step turns the pipeline's final state into the view's
// orientation, zoom and clip planes.
#pragma once
#include <cstdint>

#include "camera/core/camera_state.h"
#include "camera/stages/focus_stages.h"
#include "camera/stages/passing_stages.h"
#include "camera/stages/lens_stages.h"
#include "camera/stages/position_stages.h"
#include "render/view/view.h"

// Members in address order; the comments give the place in the run order.
struct CAMERA_OBJECT {
  float time = 0.0f;  // seconds since the camera became current
  CAMERA_FOCUS focus;                            // 1
  CAMERA_FOCUS_STABILIZER focus_stabilizer;      // 2
  CAMERA_FOCUS_ANIMATOR focus_animator;          // 3
  CAMERA_FOCUS_ADJUSTMENT focus_adjustment;      // 13
  CAMERA_FOCUS_BLEND focus_blend;                // 4
  CAMERA_POSITION position;                      // 5
  CAMERA_POSITION_ANIMATOR position_animator;    // 6
  CAMERA_POSITION_BLEND position_blend;          // 7
  CAMERA_LENS lens;                              // 8
  CAMERA_LENS_STABILIZER lens_stabilizer;        // 9
  CAMERA_LENS_ANIMATOR lens_animator;            // 10
  CAMERA_LENS_BLEND lens_blend;                  // 11
  CAMERA_FRAME_TRACKING frame_tracking;          // 12
  CAMERA_FRAME_OFFSET frame_offset;              // 14
  CAMERA_DUAL_FOCUS_MONITOR dual_focus_monitor;  // 15
  CAMERA_USER_CONTROL user_control;              // 16
  CAMERA_DEPTH_OF_FIELD depth_of_field;          // 17
  CAMERA_COLOR_EFFECTS color_effects;            // 18
  CAMERA_HANDHELD_EFFECT handheld_effect;        // 19
  CAMERA_SHAKE shake;                            // 20
  CAMERA_CLAMPER clamper;                        // 21
  CAMERA_PIPELINE pipeline{};
  GFX_VIEW view{};
  KZVECTOR4 rolled_up{0.0f, 1.0f, 0.0f, 0.0f};
  int32_t heading = 0;

  // Every member built and told its camera; usable after Camera_ResetObject.
  CAMERA_OBJECT();
  CAMERA_OBJECT(const CAMERA_OBJECT&) = delete;
  CAMERA_OBJECT& operator=(const CAMERA_OBJECT&) = delete;
};

// Defaults on every stage, the pipeline linked in run order, the view's
// aspect, one run at dt 0 with the output step; answers the heading.
int32_t Camera_ResetObject(CAMERA_OBJECT* camera);
void Camera_ResetStages(CAMERA_OBJECT* camera);
void Camera_CutStages(CAMERA_OBJECT* camera);
void Camera_CopyStages(CAMERA_OBJECT* camera, CAMERA_OBJECT* other);
// The output step.
void Camera_UpdateObject(CAMERA_OBJECT* camera);
// Time += dt, a run with dt, the output step and the heading.
void Camera_AdvanceCamera(CAMERA_OBJECT* camera, float dt);
// A cut-update: run, cut every stage, run again; the time restarts.
int32_t Camera_UpdateCamera(CAMERA_OBJECT* camera);

// The director's shot camera's lens (the current camera).
void Camera_SetShotFocalLength(float focal_length);
void Camera_SetShotFrameWidth(float frame_width);
void Camera_SetShotFramingPreset(int32_t preset);

// Orients the view and sets its zoom to focal length / 18.
void Camera_SetViewLook(GFX_VIEW* view, const KZVECTOR4* focus, const KZVECTOR4* eye, const KZVECTOR4* up,
                        float focal_length);
float Camera_GetFocusToPositionDistance(const CAMERA_OBJECT* camera);
// The width of the frame at the focus distance.
float Camera_GetFrameWidth(const CAMERA_OBJECT* camera);
// The basis of a state as the stages take it: from the focus, the eye and
// the camera's up vector.
void Camera_GetStateBasis(const CAMERA_OBJECT* camera, const KZVECTOR4* focus, const KZVECTOR4* eye,
                          KZVECTOR4* right, KZVECTOR4* up, KZVECTOR4* forward);

// Back to the gameplay shot over the given seconds with the easing curve.
void Camera_BlendCameraToGameplay(CAMERA_OBJECT* camera, int32_t curve, float seconds);
