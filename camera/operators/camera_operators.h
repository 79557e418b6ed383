// The court-side camera operators: arena model actors built from one of
// six model variants and dressed in a shuffled colour variant. The match
// start makes twenty and a presentation scene eleven; the actor pools move
// them and ask each one's collision radius and kind. The arena's model
// actors are reached through the camera services (null: the operators
// have no model). Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t CAMERA_OPERATOR_VARIANTS = 6;
constexpr int32_t CAMERA_OPERATOR_COLOURS = 12;

struct CAMERA_OPERATOR_VARIANT {
  uint32_t model;
  uint32_t textures[3];
  int32_t kind;
  uint32_t animations;
};
extern const CAMERA_OPERATOR_VARIANT CAMERA_OPERATOR_VARIANT_TABLE[CAMERA_OPERATOR_VARIANTS];
extern const uint32_t CAMERA_OPERATOR_COLOUR_HASHES[CAMERA_OPERATOR_COLOURS];

struct CAMERAMAN {
  void* model;  // the arena's model actor
  int32_t variant;
  float scale;
  int32_t hidden;  // too close to the view's eye
  uint32_t colour;
};

// Builds `count` operators (0 or less: none), each record with its model
// actor's copy in one block of the main heap; when the block cannot be had
// there are none, and the six templates are released either way. Without
// random variants the six picks are the six variants; with random and pair
// variants each pick is variant 0 or 1, with random alone one of 2..5. A
// template that the arena cannot build leaves its operators without a
// model.
void Camera_CreateOperators(int32_t count, int32_t random_variants, int32_t pair_variants);
void Camera_DestroyOperators();
// Unless configuration key 16 is 1, every operator not hidden is updated.
void Camera_UpdateOperators(float value);
// The match draw's pass (0 prepare, 1 reflection, 2 main, 3 end of frame)
// over every operator with a model that is not hidden.
void Camera_DrawCameraOperators(int32_t pass);
// Binds the operator to its game actor and hides it within 100 cm of the
// view's eye.
void Camera_PlaceOperator(int32_t index, const float position[3], const void* game_actor);
int32_t Camera_GetOperatorCount();
const CAMERAMAN* Camera_GetOperator(int32_t index);
// An index without an operator answers the unbuilt operator: scale 1.0
// (radius 0.95) and kind 0.
float Camera_GetOperatorRadius(int32_t index);
void Camera_ApplyOperatorRadius(int32_t index, float* collision_radius);
int32_t Camera_GetOperatorKind(int32_t index);
