#include "render/effects/blur_glow_dof.h"

#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "render/command/draw_recording.h"
#include "render/command/module_data.h"
#include "render/effects/screen_look.h"
#include "render/resource/texture.h"
#include "render/view/view.h"

const EFFECT_LEVEL EFFECT_LEVEL_1 = {
    0.5f,
    0.06f,
    {2,
     {{9, 1.0f, {0, 1}, 1, 1, 0, {1, 0}, {15, 0, 0, 0}}, {9, 1.0f, {0, 1}, 2, 1, 0, {0, 1}, {15, 0, 0, 0}}},
     {2, 0, 15, 0xFFFFFFFFu, 1}},
    {2,
     {{15, 1.0f, {0, 1}, 2, 0, 0, {1, 1}, {15, 0, 0, 0}}, {15, 1.0f, {0, 1}, 2, 0, 0, {1, -1}, {15, 0, 0, 0}}},
     {3, 0, 15, 0xFFFFFFFFu, 1}},
    {nullptr, nullptr},
};

namespace blur_glow_dof_local {

EFFECT_LEVEL levels[EFFECT_LEVEL_COUNT];
GFX_TEXTURE level_textures[2];
int level_textures_made = 0;
GFX_TEXTURE* level_source = nullptr;
GFX_TEXTURE* glow_source = nullptr;
int32_t filter_users = 0;

constexpr uint32_t kPairParameter = 0x8622f697u;
constexpr uint32_t kViewFactors = 0x758847d9u;
constexpr uint32_t kLuminanceValue = 0x399c0544u;
constexpr uint32_t kLevelTargetName = 0x8f7562acu;
constexpr uint32_t kTechniqueByIndex[12] = {0xdf015d10u, 0, 0, 0, 0xafe4bde3u, 0x3d3f5715u,
                                            0xf0a50887u, 0x79023b2cu, 0xafe4bde3u, 0x3d3f5715u, 0xf0a50887u, 0x79023b2cu};
constexpr uint32_t kBlurTechniques[] = {0xdf015d10u, 0xafe4bde3u, 0x3d3f5715u, 0xf0a50887u, 0x79023b2cu};
constexpr int32_t kBlurTapCounts[] = {1, 2, 3, 4, 5, 8, 9, 16};
constexpr uint32_t kLuminanceTechniques[] = {"Luminance"_kzhash, "Glow"_kzhash, 0xfe2da14du};
constexpr uint32_t kWeightTechniques[] = {"Weights0"_kzhash, "Weights1"_kzhash, "Weights2"_kzhash, "Weights3"_kzhash,
                                          "Weights4"_kzhash};

GFX_EFFECT_MATERIAL blur_materials[8];
GFX_EFFECT_MATERIAL luminance_material, dof_material;
int materials_built = 0;

void BuildMaterials() {
  if (materials_built) return;
  const GFX_EFFECT_PARAMETER_DEF blur[] = {{"Texture"_kzhash, GFX_EFFECT_TEXTURE, 0},
                                           {"OffsetsAndWeights"_kzhash, GFX_EFFECT_VECTOR, BLUR_MAX_TAPS},
                                           {kPairParameter, GFX_EFFECT_VECTOR, 1},
                                           {"FocusDistance"_kzhash, GFX_EFFECT_VECTOR, 1},
                                           {"FocusInnerRange"_kzhash, GFX_EFFECT_VECTOR, 1},
                                           {"ScaleFactor"_kzhash, GFX_EFFECT_VECTOR, 1},
                                           {kViewFactors, GFX_EFFECT_VECTOR, 1}};
  for (int i = 0; i < 8; ++i)
    Gfx_InitEffectMaterial(&blur_materials[i], Util_HashNameConst("Blur") + static_cast<uint32_t>(kBlurTapCounts[i]),
                           kBlurTechniques, 5, blur, 7);
  const GFX_EFFECT_PARAMETER_DEF luminance[] = {{"Texture"_kzhash, GFX_EFFECT_TEXTURE, 0},
                                                {kLuminanceValue, GFX_EFFECT_VECTOR, 1}};
  Gfx_InitEffectMaterial(&luminance_material, "Luminance"_kzhash, kLuminanceTechniques, 3, luminance, 2);
  const GFX_EFFECT_PARAMETER_DEF dof[] = {{"FocusDistance"_kzhash, GFX_EFFECT_VECTOR, 1},
                                          {"FocusInnerRange"_kzhash, GFX_EFFECT_VECTOR, 1},
                                          {"ScaleFactor"_kzhash, GFX_EFFECT_VECTOR, 1}};
  Gfx_InitEffectMaterial(&dof_material, "DepthOfField"_kzhash, kWeightTechniques, 5, dof, 3);
  materials_built = 1;
}

}  // namespace blur_glow_dof_local

EFFECT_LEVEL* Gfx_GetEffectLevel(int32_t index) {
  return index >= 0 && index < EFFECT_LEVEL_COUNT ? &blur_glow_dof_local::levels[index] : nullptr;
}

GFX_TEXTURE* Gfx_GetLevelSource() { return blur_glow_dof_local::level_source; }
void Gfx_SetLevelSource(GFX_TEXTURE* texture) { blur_glow_dof_local::level_source = texture; }
GFX_TEXTURE* Gfx_GetGlowSource() { return blur_glow_dof_local::glow_source; }

void Gfx_ReleaseEffectLevels() {
  namespace L = blur_glow_dof_local;
  if (L::level_textures_made) Gfx_ReleaseTextureArray(L::level_textures, 2);
  L::level_textures_made = 0;
  std::memset(L::levels, 0, sizeof(L::levels));
}

void Gfx_CreateEffectLevels() {
  namespace L = blur_glow_dof_local;
  Gfx_ReleaseEffectLevels();
  L::level_source = nullptr;
  L::glow_source = nullptr;
  // Both sources are the multisample resolve texture, set by the effect
  // frame once it has made it.
  L::levels[1] = EFFECT_LEVEL_1;
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  if (back) {
    const uint32_t w = static_cast<uint32_t>(static_cast<float>(back->width) * EFFECT_LEVEL_1.scale);
    const uint32_t h = static_cast<uint32_t>(static_cast<float>(back->height) * EFFECT_LEVEL_1.scale);
    int made = w && h;
    for (int i = 0; made && i < 2; ++i) {
      made = Gfx_CreateRenderTarget(&L::level_textures[i], 21, w, h, 1, 1, 1, nullptr, nullptr, 0);
      if (made) L::level_textures[i].name_hash = L::kLevelTargetName;
      if (!made && i == 1) Gfx_ReleaseTexture(&L::level_textures[0]);
    }
    if (made) {
      L::level_textures_made = 1;
      L::levels[1].targets[0] = &L::level_textures[0];
      L::levels[1].targets[1] = &L::level_textures[1];
    }
  }
  // Levels without targets take the nearest level that has them, the lower
  // neighbour first.
  for (int32_t i = 0; i < EFFECT_LEVEL_COUNT; ++i) {
    if (L::levels[i].targets[0]) continue;
    for (int32_t d = 1; d < EFFECT_LEVEL_COUNT; ++d) {
      const int32_t lower = i - d, higher = i + d;
      if (lower >= 0 && L::levels[lower].targets[0]) {
        L::levels[i] = L::levels[lower];
        break;
      }
      if (higher < EFFECT_LEVEL_COUNT && L::levels[higher].targets[0]) {
        L::levels[i] = L::levels[higher];
        break;
      }
    }
  }
}

int32_t Gfx_ComputeGaussianWeights(int32_t n, float s, float* out) {
  if (n <= 0) return 0;
  if (n == 1) {
    // The spacing divides by n - 1: a single tap is the whole weight.
    out[0] = 1.0f;
    return 1;
  }
  float sum = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    const float x = static_cast<float>(2 * i - (n - 1)) * 2.5f / static_cast<float>(n - 1);
    out[i] = std::exp(-x * x * s / 4.0f) * 0.39894244f;
    sum += out[i];
  }
  for (int32_t i = 0; i < n; ++i) out[i] /= sum;
  return n;
}

int32_t Gfx_BuildBlurTaps(const BLUR_PASS* pass, const float* weights, float texel_width, float texel_height,
                          float out[][4]) {
  const int32_t n = pass->taps;
  if (n <= 0) return 0;
  const float dx = pass->direction[0] * texel_width, dy = pass->direction[1] * texel_height;
  float g = -static_cast<float>(n - 1) / 2.0f;
  if (pass->mode == 1 || pass->mode == 3) {
    for (int32_t i = 0; i < n; ++i, g += 1.0f) {
      out[i][0] = g * dx;
      out[i][1] = g * dy;
      out[i][2] = weights[i];
      out[i][3] = 0.0f;
    }
    return n;
  }
  const int32_t count = (n + 1) / 2;
  for (int32_t i = 0; i < count; ++i, g += 2.0f) {
    const float w0 = weights[2 * i], w1 = 2 * i + 1 < n ? weights[2 * i + 1] : 0.0f;
    const float weight = w0 + w1;
    const float o = (weight != 0.0f ? w1 / weight : 0.0f) + g;
    out[i][0] = o * dx;
    out[i][1] = o * dy;
    out[i][2] = weight;
    out[i][3] = 0.0f;
  }
  return count;
}

float Gfx_LensBlurAmount(const LENS_POINT* lens, float depth) {
  const float b = std::fabs(depth - lens->focus_distance);
  if (b < lens->half_range) return 0.0f;
  // At depth 0 the amount has no finite value: the nearest plane is wholly
  // out of focus.
  if (depth == 0.0f) return 1.0f;
  const float amount = b * lens->blur_scale / depth;
  if (!(amount > 0.0f)) return 0.0f;
  return amount > 1.0f ? 1.0f : amount;
}

void Gfx_GetViewDepthFactors(const GFX_VIEW* view, float out[4]) {
  const float N = view->clip_box.first[2], F = view->clip_box.second[2];
  out[0] = N != 0.0f && F != 0.0f ? (F - N) / (N * F) : 0.0f;
  out[1] = N != 0.0f ? -1.0f / N : 0.0f;
  out[2] = 1.0f;
  out[3] = 0.0f;
}

void Gfx_AddFilterUser() {
  int32_t& users = blur_glow_dof_local::filter_users;
  users = users <= 0 ? 1 : users + 1;
}

void Gfx_ReleaseFilterUser() {
  int32_t& users = blur_glow_dof_local::filter_users;
  if (users > 0) --users;
}

int32_t Gfx_GetFilterUsers() { return blur_glow_dof_local::filter_users; }

GFX_EFFECT_MATERIAL* Gfx_GetBlurMaterial(int32_t taps) {
  namespace L = blur_glow_dof_local;
  L::BuildMaterials();
  for (int i = 0; i < 8; ++i)
    if (L::kBlurTapCounts[i] == taps) return &L::blur_materials[i];
  return nullptr;
}

GFX_EFFECT_MATERIAL* Gfx_GetLuminanceMaterial() {
  blur_glow_dof_local::BuildMaterials();
  return &blur_glow_dof_local::luminance_material;
}

GFX_EFFECT_MATERIAL* Gfx_GetDepthOfFieldMaterial() {
  blur_glow_dof_local::BuildMaterials();
  return &blur_glow_dof_local::dof_material;
}

uint32_t Gfx_GetBlurTechnique(int32_t mode, int32_t a, int32_t b) {
  const int32_t index = mode * 4 + a * 2 + b;
  return index >= 0 && index < 12 ? blur_glow_dof_local::kTechniqueByIndex[index] : 0;
}

void Gfx_SetBlurStates(GFX_EFFECT_MATERIAL* material, const uint32_t* states) {
  static const uint32_t kDefault[4] = {15, 0, 0, 0};
  if (!states) states = kDefault;
  const float pair[2] = {0, 1};
  Gfx_SetEffectVector(material, blur_glow_dof_local::kPairParameter, pair, 2);
  Gfx_SetEffectState(material, 65, states[0]);
  Gfx_SetEffectState(material, 3, states[1]);
  Gfx_SetEffectState(material, 12, states[2]);
  Gfx_SetEffectState(material, 89, states[3]);
}

void Gfx_SetBlurPassMaterial(const BLUR_PASS* pass, GFX_EFFECT_MATERIAL* material, GFX_TEXTURE* source) {
  Gfx_SetEffectTexture(material, "Texture"_kzhash, source);
  Gfx_SetBlurStates(material, pass->states);
  Gfx_SetEffectVector(material, blur_glow_dof_local::kPairParameter, pass->pair, 2);
  const uint32_t technique = Gfx_GetBlurTechnique(pass->mode, pass->selector_a, pass->selector_b);
  if (technique) Gfx_SelectEffectTechnique(material, technique);
}

void Gfx_SetDepthOfFieldParams(GFX_EFFECT_MATERIAL* material, const LENS_POINT* lens, const float* view_factors) {
  if (lens && Gfx_FindEffectParameter(material, "FocusDistance"_kzhash)) {
    Gfx_SetEffectFloat(material, "FocusDistance"_kzhash, lens->focus_distance);
    Gfx_SetEffectFloat(material, "FocusInnerRange"_kzhash, lens->half_range);
    Gfx_SetEffectFloat(material, "ScaleFactor"_kzhash, lens->blur_scale);
  }
  if (view_factors) Gfx_SetEffectVector(material, blur_glow_dof_local::kViewFactors, view_factors, 4);
}

GFX_EFFECT_MATERIAL* Gfx_PrepareDepthOfFieldMaterial(const LENS_POINT* lens, const uint32_t* states,
                                                     uint32_t pass_state, int32_t bone_influences) {
  if (blur_glow_dof_local::filter_users <= 0) return nullptr;
  GFX_EFFECT_MATERIAL* m = Gfx_GetDepthOfFieldMaterial();
  Gfx_SetDepthOfFieldParams(m, lens, nullptr);
  Gfx_SetBlurStates(m, states);
  Gfx_SetEffectState(m, 9, pass_state);
  if (bone_influences < 0) bone_influences = 0;
  if (bone_influences > 4) bone_influences = 4;
  Gfx_SelectEffectTechnique(m, blur_glow_dof_local::kWeightTechniques[bone_influences]);
  return m;
}

void Gfx_DrawLuminancePass(GFX_COMMAND_WRITER* writer, GFX_TEXTURE* source, int32_t mode, float value,
                           const uint32_t* states) {
  if (blur_glow_dof_local::filter_users <= 0 || !writer) return;
  GFX_EFFECT_MATERIAL* m = Gfx_GetLuminanceMaterial();
  Gfx_SetEffectTexture(m, "Texture"_kzhash, source ? source : Gfx_GetCurrentColourTarget());
  Gfx_SetEffectFloat(m, blur_glow_dof_local::kLuminanceValue, value);
  Gfx_SetBlurStates(m, states);
  Gfx_SelectEffectTechnique(m, blur_glow_dof_local::kLuminanceTechniques[mode <= 0 ? 0 : mode == 1 ? 1 : 2]);
  GFX_VIEW previous;
  const int had_view = writer->view_set != 0;
  if (had_view) previous = writer->view;
  Gfx_SetView(Gfx_GetIdentityView());
  Gfx_DrawScreenQuad(m);
  Gfx_SetView(had_view ? &previous : nullptr);
}
