// A player model posed outside the court simulation: one animation, or a
// cross-fade from the previous one, advanced by the caller's time, scaled to
// the player's height (held under the slot's maximum) and kept on a spot
// with a heading. The caller owns the record, chooses the clips and draws
// the model from its world matrices. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct ANIM_CLIP;
struct MATCH_PLAYER;
struct PLAYERDATA;

constexpr int32_t OVERLAY_SHOWCASE_BONES = 21;
constexpr int32_t OVERLAY_SHOWCASE_LOOP = 1;  // any other mode clamps at the end

struct OVERLAY_SHOWCASE_LAYER {
  const ANIM_CLIP* animation = nullptr;
  float time = 0.0f;
  float loop_start = 0.0f;
  float end = 0.0f;
  float rate = 1.0f;
  int32_t mode = 0;
};

struct OVERLAY_SHOWCASE_MODEL;
// Called with the root matrix after each pose; its answer is the pose's.
using OVERLAY_SHOWCASE_ROOT_CALLBACK = int32_t (*)(OVERLAY_SHOWCASE_MODEL* model, const KZMATRIX* root);
// The model's prop attachments stepped with the frame's time.
using OVERLAY_SHOWCASE_ATTACHMENTS = void (*)(OVERLAY_SHOWCASE_MODEL* model, float dt);

struct OVERLAY_SHOWCASE_MODEL {
  MATCH_PLAYER* model = nullptr;
  const PLAYERDATA* player = nullptr;  // the height the model is scaled by (null: scale 1)
  KZVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
  int32_t heading = 0;  // 16-bit angle
  float size = 1.0f;
  float max_height = 0.0f;  // size x height scale held at or below it; 0 holds nothing
  KZMATRIX bones[OVERLAY_SHOWCASE_BONES];
  KZMATRIX world[OVERLAY_SHOWCASE_BONES];
  uint32_t frame_data[2][8] = {};
  int32_t use_root_translation = 0;
  int32_t scale_root_translation = 0;
  int32_t valid = 0;
  int32_t event_word = 0;
  OVERLAY_SHOWCASE_LAYER primary;
  OVERLAY_SHOWCASE_LAYER secondary;
  int32_t blending = 0;
  float blend_time = 0.0f;
  float blend_duration = 0.0f;
  OVERLAY_SHOWCASE_ROOT_CALLBACK root_callback = nullptr;
  OVERLAY_SHOWCASE_ATTACHMENTS attachments = nullptr;
  void* owner = nullptr;  // the calling panel's own word
  KZMATRIX root{};
};

// The layer set: with swap set and a primary that loops, is in mode 2 or
// has not reached its end, the primary moves to the secondary and a blend
// starts at 0 (over the duration the caller put in blend_duration); the
// primary then plays the clip from 0 to its length at rate 1 in the mode.
void Overlay_SetShowcaseLayer(OVERLAY_SHOWCASE_MODEL* model, const ANIM_CLIP* animation, int32_t mode,
                              int32_t swap);
void Overlay_StartShowcaseAnimation(OVERLAY_SHOWCASE_MODEL* model, const ANIM_CLIP* animation, int32_t mode,
                                    int32_t swap);
// One layer's time by dt x rate: a looping layer wraps (as often as it
// passes the end), any other stops at its end.
void Overlay_AdvanceShowcaseLayer(OVERLAY_SHOWCASE_LAYER* layer, float dt);
// Advances both layers and the blend, steps the attachments and poses.
// `frame` is the caller's frame word, kept in the frame data.
int32_t Overlay_UpdateShowcaseModel(OVERLAY_SHOWCASE_MODEL* model, uint32_t frame, float dt);
// The pose at the layers' times: 0 with valid cleared when the primary has
// no root, else the root callback's answer (1 without a callback).
int32_t Overlay_PoseShowcaseModel(OVERLAY_SHOWCASE_MODEL* model);
// The blend's weight of the primary: blend time / duration, 1 when not
// blending.
float Overlay_GetShowcaseBlendWeight(const OVERLAY_SHOWCASE_MODEL* model);
