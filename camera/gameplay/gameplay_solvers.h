// The solver table of the gameplay camera: twelve rows indexed by solver
// kind, each an availability test, a focus target, an enter and a solve.
// Main thread only.
#pragma once
#include <cstdint>

#include "camera/gameplay/gameplay_camera.h"

struct GameplayCameraSolver {
  // Null: every preset of the kind is available.
  int32_t (*available)(int32_t preset, const void* record);
  void (*focus_target)(CAMERA_GAMEPLAY_BASE* camera, KZVECTOR4* position, KZVECTOR4* velocity);
  void (*enter)(CAMERA_GAMEPLAY_BASE* camera);
  void (*solve)(CAMERA_GAMEPLAY_BASE* camera, const CAMERA_STATE* state, float dt);
};

// Null outside 0..11.
const GameplayCameraSolver* Camera_GetGameplaySolver(int32_t kind);

// A setting's offset: amount x (2 (s - lo) / (hi - lo) - 1) limited to
// -|amount|..|amount|; |amount| when lo equals hi.
float Camera_GetSettingOffset(int32_t setting, int32_t lo, int32_t hi, float amount);
// A setting's place in its range, 0..1 (1 when the range has equal ends).
float Camera_GetSettingPlace(int32_t setting, int32_t lo, int32_t hi);

// The rule-driven solve (kind 3) on a record: the kinds 4, 9 and 10 run it
// on theirs.
void Camera_SolveRig(CAMERA_GAMEPLAY_BASE* camera, const GameplayRigRecord* record, const CAMERA_STATE* state,
                     float dt);
void Camera_GetRigFocusTarget(CAMERA_GAMEPLAY_BASE* camera, const GameplayRigRecord* record, KZVECTOR4* position,
                              KZVECTOR4* velocity);
// A variant's rules, lane offset and spring constants into a record (its
// enabled word and the rest stay).
void Camera_CopyRigVariant(GameplayRigRecord* record, const GameplayRigVariant* variant);
// The standard gameplay camera type's operations on a camera's working
// record, which another camera type (the arena's preset camera) runs after
// filling that record: the rule-driven availability of a record, and the
// focus target, enter and solve on the working record.
int32_t Camera_StandardGameplayQuery(int32_t preset, const GameplayRigRecord* record);
void Camera_StandardGameplayOp1(CAMERA_GAMEPLAY_BASE* camera, KZVECTOR4* position, KZVECTOR4* velocity);
void Camera_StandardGameplayOp2(CAMERA_GAMEPLAY_BASE* camera);
void Camera_UpdateStandardGameplay(CAMERA_GAMEPLAY_BASE* camera, const CAMERA_STATE* state, float dt);
// The compound record's enter (kinds 9 and 10): the venue entry of the
// game's venue and the camera's current variant go into its working record,
// then the rule-driven enter runs on it.
void Camera_EnterRigCompound(CAMERA_GAMEPLAY_BASE* camera);
// The lean spring that every rule-driven camera shares.
SPRING_SCALAR& Camera_GetRigLeanSpring();
