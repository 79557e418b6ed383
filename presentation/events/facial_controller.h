// The facial expression controller: three timed channels (blink,
// expression, eye dart) over the face's expression table that turn started
// expressions into a facial pose every frame; the pose's evaluation into
// the face rigs' float channels and bone transforms by sampling the
// expression animations and blending them; the blend of two poses; the
// 20-byte packed pose the per-game player state records; poses stored by
// expression name resolved against the table; and the shared binding of
// the face parameters a model shows faces through.
//
// The table is the expression layer's face clips (one table: rows by index
// 0-300, the variant in use picked by the presentation's blocked state and
// the menu setting). Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct GFX_MODEL;
struct GFX_SCENE_INSTANCE;

constexpr int32_t FACIAL_CHANNEL_BLINK = 0;
constexpr int32_t FACIAL_CHANNEL_EXPRESSION = 1;
constexpr int32_t FACIAL_CHANNEL_EYE_DART = 2;
constexpr int32_t FACIAL_RIG_FLOAT_COUNT = 52;
constexpr int32_t FACIAL_RIG_TRANSFORM_COUNT = 20;
constexpr int32_t FACIAL_PARAMETER_COUNT = 20;
constexpr uint32_t FACIAL_EXPRESSION_RESOURCE_TYPE = 0xf4257702u;

struct FACIAL_PAIR {
  int32_t expression_a;
  float time_a;
  int32_t expression_b;
  float time_b;
  float blend;
};

struct FACIAL_POSE {
  float look_target[4];
  int32_t look_flag;
  float look_x;  // 0..1
  float look_y;  // 0..1
  float blink;
  float eye_offset;
  FACIAL_PAIR pairs[2];
  float pair_blend;
};
static_assert(sizeof(FACIAL_POSE) == 80, "facial pose");

// A pose stored by expression name: the pairs name their expressions by
// name hash (the other fields as in FACIAL_POSE).
struct FACIAL_NAMED_POSE {
  float look_target[4];
  int32_t look_flag;
  float look_x;
  float look_y;
  float blink;
  float eye_offset;
  struct PAIR {
    uint32_t name_a;
    float time_a;
    uint32_t name_b;
    float time_b;
    float blend;
  } pairs[2];
  float pair_blend;
};
static_assert(sizeof(FACIAL_NAMED_POSE) == 80, "named facial pose");

struct FACIAL_POSE_KEY {
  uint8_t bytes[20];
};
static_assert(sizeof(FACIAL_POSE_KEY) == 20, "packed facial pose");

using FACIAL_DONE_CALLBACK = void (*)(void* argument);

struct FACIAL_CHANNEL {
  int32_t expression;
  FACIAL_DONE_CALLBACK done;
  void* argument;
  float time;   // seconds
  float value;  // the expression channel's cross-fade time
  int32_t active;
  int32_t wrapped;
};

struct FACIAL_CONTROLLER {
  FACIAL_CHANNEL channels[3];
  int32_t gaze_mode;  // 0, 1 or 2, set by the owner
  int32_t played;     // the expression channel has been updated once
  FACIAL_POSE pose;
  // At the last start on the expression channel: the fade-from state.
  int32_t fade_played;
  FACIAL_POSE fade_pose;
};

// The face content: binds (or clears) the animations of the table in use.
void Presentation_LoadExpressionAnimations();
void Presentation_UnloadExpressionAnimations();

void Presentation_ResetFacialController(FACIAL_CONTROLLER* controller);
// 1 started; 0 refused (a row that names an animation not loaded, or an
// expression outside the table), the channels unchanged.
int32_t Presentation_SetFacialExpression(FACIAL_CONTROLLER* controller, int32_t expression, FACIAL_DONE_CALLBACK done,
                                         void* argument, float start_time, float value);
// look_override: a look target (three values) or null.
void Presentation_UpdateFacialController(FACIAL_CONTROLLER* controller, const float* look_override, float dt,
                                         FACIAL_POSE* pose_out);

// One expression at a time into `float_count` channels and
// `transform_count` transforms; a row whose animation is not bound gives
// zeros and identity transforms.
void Presentation_SampleExpression(int32_t expression, float time, KZMATRIX* transforms, float* floats,
                                   int32_t float_count, int32_t transform_count);
// f += g (f2 - f) for every float and every transform's translation; the
// rest of each transform becomes the second set's once g reaches 0.5.
void Presentation_BlendExpressionSamples(float g, const float* floats2, const KZMATRIX* transforms2, float* floats,
                                         KZMATRIX* transforms, int32_t float_count, int32_t transform_count);
void Presentation_BlendInExpression(int32_t expression, float time, float g, KZMATRIX* transforms, float* floats,
                                    int32_t float_count, int32_t transform_count);
void Presentation_EvaluateExpressionPair(const FACIAL_PAIR* pair, KZMATRIX* transforms, float* floats,
                                         int32_t float_count, int32_t transform_count);
void Presentation_BlendInExpressionPair(const FACIAL_PAIR* pair, float g, KZMATRIX* transforms, float* floats,
                                        int32_t float_count, int32_t transform_count);
// Null pose: zeros and identity transforms.
void Presentation_EvaluateFacialPose(const FACIAL_POSE* pose, float* floats, KZMATRIX* transforms,
                                     int32_t float_count, int32_t transform_count);
void Presentation_BlendFacialPoses(const FACIAL_POSE* a, const FACIAL_POSE* b, FACIAL_POSE* out, float x);

void Presentation_PackFacialPose(FACIAL_POSE_KEY* key, const FACIAL_POSE* pose);
// Pair 2 is left as it stands in *pose.
void Presentation_UnpackFacialPose(FACIAL_POSE* pose, const FACIAL_POSE_KEY* key);

// 1 when every searched name was found (a missing one resolves to row 0,
// time 0).
int32_t Presentation_ResolveExpressionPair(const FACIAL_NAMED_POSE::PAIR* named, FACIAL_PAIR* pair);
int32_t Presentation_ResolveFacialPose(FACIAL_POSE* pose, const FACIAL_NAMED_POSE* source);

// The shared face-parameter binding: the first binding looks the 20 names
// up in the instance's model; a later one must find them at the same
// indices (0 when any differs). Both count a user.
int32_t Presentation_BindFacialParameters(const GFX_SCENE_INSTANCE* instance);
void Presentation_UnbindFacialParameters();
int32_t Presentation_GetFacialParameterUsers();
int32_t Presentation_GetFacialParameterIndex(int32_t i);  // -1 when the model lacks it
// The 20 face values of the pose (0 without one, or every bound value 0
// while faces are not shown) into the bound parameters of `values`.
void Presentation_WriteFacialParameters(const FACIAL_POSE* pose, float* scratch, float* values);
