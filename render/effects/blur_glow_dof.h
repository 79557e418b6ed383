// Depth of field and the camera glow: an effect level is a chain of
// separable Gaussian blur passes at a reduced size and the way the blurred
// image goes back over the frame. The depth of field blends by a blur
// amount the scene leaves in alpha; the glow blurs a luminance mask along
// both diagonals and adds it.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "render/effects/effect_material.h"

struct GFX_TEXTURE;
struct GFX_VIEW;
struct GFX_COMMAND_WRITER;

struct BLUR_PASS {
  int32_t taps;
  float sharpness;
  float pair[2];  // parameter 0x8622f697
  int32_t mode;   // 1, 3: a tap per weight; 0, 2: neighbours merged into bilinear taps
  int32_t selector_a, selector_b;
  float direction[2];  // in texels
  uint32_t states[4];  // colour-write mask, render states 3, 12 and 89
};
static_assert(sizeof(BLUR_PASS) == 52, "13 words");

// Blend 0 opaque, 1 alpha over inverse alpha, 2 destination alpha over its
// inverse, 3 alpha added.
struct COMPOSITE_OPTIONS {
  int32_t blend;
  int32_t alpha_test;
  uint32_t colour_mask;
  uint32_t colour;
  int32_t keep_alpha;
};
static_assert(sizeof(COMPOSITE_OPTIONS) == 20, "five words");

struct BLUR_PASS_LIST {
  int32_t count;
  BLUR_PASS passes[2];
  COMPOSITE_OPTIONS composite;
};

struct EFFECT_LEVEL {
  float scale;
  float blur_scale_factor;
  BLUR_PASS_LIST depth_of_field;
  BLUR_PASS_LIST glow;
  GFX_TEXTURE* targets[2];
};

// {focus distance D, in-focus half range R, blur scale K}.
struct LENS_POINT {
  float focus_distance;
  float half_range;
  float blur_scale;
};

constexpr int32_t EFFECT_LEVEL_COUNT = 3;
constexpr int32_t BLUR_MAX_TAPS = 16;
// The level created and copied to the others.
extern const EFFECT_LEVEL EFFECT_LEVEL_1;

EFFECT_LEVEL* Gfx_GetEffectLevel(int32_t index);
void Gfx_CreateEffectLevels();
void Gfx_ReleaseEffectLevels();
// The frame copy and the glow source.
GFX_TEXTURE* Gfx_GetLevelSource();
void Gfx_SetLevelSource(GFX_TEXTURE* texture);
GFX_TEXTURE* Gfx_GetGlowSource();
void Gfx_SetGlowSource(GFX_TEXTURE* texture);

// n weights summing to 1 (taps spanning -2.5..2.5); one weight of 1 for
// n = 1. The count written.
int32_t Gfx_ComputeGaussianWeights(int32_t n, float s, float* out);
// Taps {x, y, weight, unused} in texel steps of the target; the count.
int32_t Gfx_BuildBlurTaps(const BLUR_PASS* pass, const float* weights, float texel_width, float texel_height,
                          float out[][4]);
// 0 within R of the focus, else |d - D| * K / d, clamped to 0..1; depth 0
// is wholly blurred.
float Gfx_LensBlurAmount(const LENS_POINT* lens, float depth);
// ((F - N)/(N*F), -1/N, 1, 0) of the view's clip-box depths.
void Gfx_GetViewDepthFactors(const GFX_VIEW* view, float out[4]);

void Gfx_AddFilterUser();
void Gfx_ReleaseFilterUser();
int32_t Gfx_GetFilterUsers();

// The blur material of a tap count (1, 2, 3, 4, 5, 8, 9, 16); null for others.
GFX_EFFECT_MATERIAL* Gfx_GetBlurMaterial(int32_t taps);
GFX_EFFECT_MATERIAL* Gfx_GetLuminanceMaterial();
GFX_EFFECT_MATERIAL* Gfx_GetDepthOfFieldMaterial();
// The pass technique by mode*4 + a*2 + b; 0 leaves it unchanged.
uint32_t Gfx_GetBlurTechnique(int32_t mode, int32_t a, int32_t b);
void Gfx_SetBlurStates(GFX_EFFECT_MATERIAL* material, const uint32_t* states);
void Gfx_SetBlurPassMaterial(const BLUR_PASS* pass, GFX_EFFECT_MATERIAL* material, GFX_TEXTURE* source);
void Gfx_SetDepthOfFieldParams(GFX_EFFECT_MATERIAL* material, const LENS_POINT* lens, const float* view_factors);
// Null while no filter user exists.
GFX_EFFECT_MATERIAL* Gfx_PrepareDepthOfFieldMaterial(const LENS_POINT* lens, const uint32_t* states,
                                                     uint32_t pass_state, int32_t bone_influences);
// A blur chain into T from S (null: the current colour target) through the
// ping-pong texture P (null: each pass copied back into T).
void Gfx_BlurChain(GFX_COMMAND_WRITER* writer, const BLUR_PASS_LIST* list, GFX_TEXTURE* target, GFX_TEXTURE* source,
                   GFX_TEXTURE* ping_pong, const LENS_POINT* lens);
// Reduces by 2 or 4 in both directions; another ratio draws nothing.
void Gfx_Downsample(GFX_COMMAND_WRITER* writer, GFX_TEXTURE* target, GFX_TEXTURE* source, int32_t mode,
                    const uint32_t* states);
void Gfx_RunEffectLevel(GFX_COMMAND_WRITER* writer, const BLUR_PASS_LIST* list, const EFFECT_LEVEL* level,
                        int32_t copy_source);
// The lens point the effect frame computed this frame.
const LENS_POINT* Gfx_GetEffectLens();
// Depth-of-field redraws (alpha only), only between Begin and Apply of a
// frame whose depth of field is on: a model's parts with their bindings
// redirected to the depth-of-field material (bone matrices kept), and a
// flat square layer of half size h at height y.
struct GFX_PART_BINDING;
struct GFX_MODEL;
int32_t Gfx_DrawDepthOfFieldParts(const GFX_MODEL* model, const GFX_PART_BINDING* bindings, uint32_t count,
                                  const void* world_matrices, const void* parameters, uint32_t draw_flags);
int32_t Gfx_DrawDepthOfFieldModels(const GFX_MODEL* const* models, uint32_t count,
                                   const GFX_PART_BINDING* const* bindings, const uint32_t* binding_counts,
                                   const void* const* world_matrices);
void Gfx_DrawDepthOfFieldLayer(float half_size, int32_t flag, float height);
void Gfx_DrawLuminancePass(GFX_COMMAND_WRITER* writer, GFX_TEXTURE* source, int32_t mode, float value,
                           const uint32_t* states);
