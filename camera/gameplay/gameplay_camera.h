// The gameplay camera: the shot that follows live play. Every position
// stage holds one; in position source 3 the stage asks it once per run for a
// look-at point with its velocity, an eye, an up vector and a focal length.
// The preset names the solver kind (gameplay_solvers.h) and its data record;
// the camera keeps the springs, the situation and lane machines and the
// kinds' private fields. Main thread only.
#pragma once
#include <cstdint>

#include "camera/core/camera_state.h"
#include "camera/gameplay/gameplay_records.h"
#include "engine/math/spring.h"

struct GameplayCameraRanges;
struct GameplayCameraSettings;

// The private fields of the solver kinds.
struct CAMERA_GAMEPLAY_SCRATCH {
  // Kind 2: look-at mode, own snap flag, orbit centre, pitch and heading
  // (16-bit angles) and distance.
  int32_t look_mode;
  int32_t own_snap;
  Util_SpringFollow3 centre;
  Util_SpringFollowAngle pitch;
  Util_SpringFollowAngle heading;
  Util_SpringFollow1 distance;
  // Kind 8: the lateral offset.
  Util_SpringFollow1 lateral;
  // Kinds 9 and 10: the current variant.
  int32_t variant;
  // Kind 4: the override focus target is installed.
  int32_t override_installed;
};

struct CAMERA_GAMEPLAY_BASE {
  virtual void AdvanceTime(float dt);
  virtual void UpdateSituation(float dt);
  virtual ~CAMERA_GAMEPLAY_BASE() = default;
  virtual void MarkSnap() { snap = 1; }
  virtual void Reset();
  virtual void GetFocusTarget(KZVECTOR4* position, KZVECTOR4* velocity);
  virtual void Solve(const CAMERA_STATE* in, CAMERA_STATE* out, float dt);

  void SetPreset(int32_t preset);
  void SetSituation(int32_t situation);
  void Snap();

  int32_t preset = 0;
  int32_t kind = 0;
  const void* record = nullptr;
  GameplayCameraRanges* ranges = nullptr;
  const GameplayCameraSettings* defaults = nullptr;
  GameplayCameraSettings* live = nullptr;
  Util_SpringFollow3 look_spring{};
  Util_SpringFollow3 eye_spring{};
  Util_SpringFollow1 focal_spring{};
  KZVECTOR4 look_at{0.0f, 0.0f, 0.0f, 1.0f};
  KZVECTOR4 look_at_velocity{};
  KZVECTOR4 eye{0.0f, 0.0f, 1.0f, 1.0f};
  KZVECTOR4 up{0.0f, 1.0f, 0.0f, 0.0f};
  float focal_length = 30.0f;
  int32_t snap = 0;
  int32_t attack_direction = 0;
  int32_t accepted_direction = 1;
  int32_t lane = 0;
  float elapsed = 0.0f;
  int32_t situation = 0;
  float situation_time = 0.0f;
  float hold_time = 0.0f;
  float direction_delay = 0.0f;
  float direction_time = 0.0f;
  CAMERA_GAMEPLAY_SCRATCH scratch{};
  // Kinds 9 and 10 run the rule-driven solve on their own copy of the
  // compound record's working part (a constant record is never written).
  GameplayRigRecord working{};
};

struct CAMERA_GAMEPLAY : CAMERA_GAMEPLAY_BASE {
  void AdvanceTime(float dt) override;
  void UpdateSituation(float dt) override;
  void Solve(const CAMERA_STATE* in, CAMERA_STATE* out, float dt) override;
};

// The shared focus target of the solver kinds: the followed player, else
// the ball (the fixed free-throw point in game state 7, the jump ball), checked by
// Camera_ValidateFocusTarget. Answers whether the velocity was kept.
int32_t Camera_GetGameplayFocusTarget(CAMERA_GAMEPLAY_BASE* camera, KZVECTOR4* position, KZVECTOR4* velocity);
struct GAME_ACTOR;
// The ball's holder, else its last holder; a lone user's or remembered
// player comes first.
GAME_ACTOR* Camera_GetFollowedPlayer();
// Whether the actor is in the lane of either basket (margin 25, inside the
// court) while entering (root and second body point) or staying (any of
// root, second and third point).
int32_t Camera_IsActorInLane(const GAME_ACTOR* actor, int32_t staying);
