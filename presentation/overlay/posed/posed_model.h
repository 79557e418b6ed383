// A player model posed outside the gameplay simulation (portrait capture,
// the boot-up and commercial sequences, presentation screens): its spot,
// heading, one animation with a blend from the previous one and a face.
// The owner fills the pose blocks; each update hands them to the model.
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/events/facial_controller.h"

struct ANIM_CLIP;

constexpr int32_t POSED_MODEL_PARTS = 3;
constexpr int32_t POSED_MODEL_POSE_REQUEST = 4;
constexpr int32_t POSED_MODEL_KEEP_ANIMATION = 1;   // init flag bit 0
constexpr int32_t POSED_MODEL_NO_FIRST_STEP = 2;    // init flag bit 1
constexpr int32_t POSED_MODEL_DESCRIPTOR_FLAG = 4;  // init flag bit 2
constexpr float POSED_MODEL_FIRST_STEP = 0.25f;
constexpr float POSED_MODEL_BLEND = 0.2f;

struct POSED_MODEL_DESCRIPTOR {
  float orientation[4];
  float position[4];
  float value;
  float heading_degrees;
  int32_t words[2];
};

struct POSED_MODEL_CHANNEL {
  const ANIM_CLIP* animation;
  float start, time, end, rate;
  int32_t play_mode;
};

struct POSED_MODEL {
  const void* source;
  const void* loader;
  float position[4];
  float value;
  float far_value;
  int32_t heading;  // 65536 a turn
  uint32_t pose_block[16];
  uint32_t second_block[16];
  uint32_t animation_state[16];
  FACIAL_CONTROLLER face;
  uint32_t third_block[16];
  float orientation[4];
  void* parts[POSED_MODEL_PARTS];
  int32_t loader_flag;
  int32_t scene_queued;
  int32_t descriptor_flag;
  void* scene_entry;
  int32_t first_update;
  int32_t words[2];
  POSED_MODEL_CHANNEL current;
  POSED_MODEL_CHANNEL previous;
  int32_t blend_active;
  float blend_elapsed;
  float blend_duration;
  int32_t caller_value;
};

// One of the main frame's two hook words.
using POSED_FRAME_HOOK = void (*)();

// What a posed model asks of the shell, the arena and the player models;
// an empty entry answers as a world without them (no match, no sequence,
// no registered model, no pose taken, no frame hooks, no view set-up, no
// render effects).
struct POSED_MODEL_SERVICES {
  int32_t (*Main_GetActiveMatch)() = nullptr;
  int32_t (*Arena_IsCommercialSequenceActive)() = nullptr;
  int32_t (*Main_GetBootSequenceFlag)() = nullptr;
  float (*Main_GetRawFrameTime)() = nullptr;
  // The source's loader (null: none), its kind, and for kinds 1 and 2 the
  // three model parts of that kind and the loader's flag word.
  const void* (*PlayerModel_GetLoader)(const void* source, int32_t* kind, void** parts, uint32_t* flags) = nullptr;
  // The registered model made from the source, null when none; its parts.
  const void* (*PlayerModel_FindBySource)(const void* source) = nullptr;
  void (*PlayerModel_GetParts)(const void* model, void** parts) = nullptr;
  void (*PlayerModel_SubmitPose)(const POSED_MODEL* record, int32_t request, float dt) = nullptr;
  void (*Arena_UpdateSceneModel)(void* entry, int32_t flag) = nullptr;
  // The main frame's two hook words, which its view set-up runs.
  POSED_FRAME_HOOK (*Main_GetFrameHookA)() = nullptr;
  POSED_FRAME_HOOK (*Main_GetFrameHookB)() = nullptr;
  void (*Main_SetFrameHookA)(POSED_FRAME_HOOK hook) = nullptr;
  void (*Main_SetFrameHookB)(POSED_FRAME_HOOK hook) = nullptr;
  // The main view's frame set-up, in this order.
  void (*Main_FlipViewBuffers)() = nullptr;
  void (*Main_PrepareFrameView)(int32_t mode) = nullptr;
  void (*Main_ApplyViewParameters)() = nullptr;
  // The render-effect system's set-up and its counter word.
  void (*Gfx_SetUpRenderEffects)() = nullptr;
  void (*Gfx_ClearEffectCounter)() = nullptr;
};
void Overlay_SetPosedModelServices(const POSED_MODEL_SERVICES* services);  // null: none
const POSED_MODEL_SERVICES& Overlay_GetPosedModelServices();

// Degrees to 16-bit angle units (65536 a turn), halves away from zero.
int32_t Overlay_HeadingFromDegrees(float degrees);
// 0 when source is null or its loader is of a kind that cannot pose.
int32_t Overlay_InitPosedModel(const void* source, const POSED_MODEL_DESCRIPTOR* descriptor, POSED_MODEL* record,
                               int32_t flags, int32_t value);
void Overlay_UpdatePosedModel(POSED_MODEL* record);
void Overlay_UpdatePosedModels(int32_t count, POSED_MODEL* first);
// The main view's frame set-up for a posed draw, with the main frame's
// hooks held off while it runs, then the render effects' set-up.
void Overlay_PreparePosedModelView();
// Every registered player model drawn in the posed passes (update, bodies,
// heads, end of frame) inside the arena's render mode, unlit by the venue
// (constant 24 white in both banks); with effects between the full-screen
// effects' begin (effects_view) and apply; with queue_flag the arena's
// scene-model queue flushed and emptied; with reset_flag the render-effect
// counter cleared.
void Overlay_DrawPosedModels(int32_t effects_flag, int32_t queue_flag, int32_t effects_view, int32_t reset_flag);
void Overlay_UpdateAndDrawPosedModel(POSED_MODEL* record, int32_t effects_flag, int32_t prepare_flag,
                                     int32_t effects_view);
// With blend set, a record already playing (play mode 1 or 2, or an end
// past its start) keeps that channel as the one it blends from.
void Overlay_SetPosedModelAnimation(POSED_MODEL* record, const ANIM_CLIP* animation, int32_t play_mode, float start,
                                    float end, float rate, int32_t blend);
void Overlay_SetPosedModelExpression(POSED_MODEL* record, int32_t expression, int32_t blend);
void Overlay_SetPosedModelExpressionAt(POSED_MODEL* record, int32_t expression, float time, int32_t blend);
