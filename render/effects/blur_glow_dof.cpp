/*
 * Blurs a source texture with weighted full-screen passes, draws the result over the frame, and
 * redraws models and a flat square with lens parameters. A level run feeds a pass list to the blur
 * chain, which reduces the source if needed, turns weights into texture offsets and draws each
 * pass with the material for that fetch count; the composite then stretches the level's first
 * target to back-buffer size. Materials are built on first use and shared, so a draw has to set
 * the values it depends on. The passes draw nothing while the filter-user count is 0.
 */
#include "render/effects/blur_glow_dof.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "render/command/draw_recording.h"
#include "render/command/module_data.h"
#include "render/command/writer_state.h"
#include "render/effects/fullscreen_effects.h"
#include "render/effects/screen_look.h"
#include "render/model/model.h"
#include "render/model/model_draw.h"
#include "render/resource/texture.h"
#include "render/view/view.h"

// Both lists are a pair of crossing passes: the first has 9 taps along x, then y; the second has
// 15 taps along each diagonal. The target pointers stay null because this is a constant template;
// Gfx_CreateEffectLevels copies it into entry 1 and fills them in there.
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

// After creation several entries can point to the same two targets, so an entry does not own its
// textures; they are released through level_textures.
EFFECT_LEVEL levels[EFFECT_LEVEL_COUNT];
GFX_TEXTURE* level_textures = nullptr;  // two, in the address window
// Tells whether the two records hold live render targets. The records are allocated once and kept
// when the targets are released, so a non-null level_textures does not prove it.
int level_textures_made = 0;
GFX_TEXTURE* level_source = nullptr;
GFX_TEXTURE* glow_source = nullptr;
// Number of current users of the filters; the passes test it before they touch the writer.
int32_t filter_users = 0;

constexpr uint32_t kPairParameter = 0x8622f697u;
constexpr uint32_t kViewFactors = 0x758847d9u;
constexpr uint32_t kLuminanceValue = 0x399c0544u;
constexpr uint32_t kLevelTargetName = 0x8f7562acu;
// Indexed by mode * 4 + selector_a * 2 + selector_b. Mode 0 has a technique only with both
// selectors 0, and modes 1 and 2 share the same four. An entry of 0 means there is none to select.
constexpr uint32_t kTechniqueByIndex[12] = {0xdf015d10u, 0, 0, 0, 0xafe4bde3u, 0x3d3f5715u,
                                            0xf0a50887u, 0x79023b2cu, 0xafe4bde3u, 0x3d3f5715u, 0xf0a50887u, 0x79023b2cu};
constexpr uint32_t kBlurTechniques[] = {0xdf015d10u, 0xafe4bde3u, 0x3d3f5715u, 0xf0a50887u, 0x79023b2cu};
// The fetch counts that have a pixel shader. Position i must match row i of kBlurPrograms and
// blur_materials[i], so a new count means extending all three and the loops that run to 8.
constexpr int32_t kBlurTapCounts[] = {1, 2, 3, 4, 5, 8, 9, 16};
constexpr uint32_t kLuminanceTechniques[] = {"Luminance"_kzhash, "Glow"_kzhash, 0xfe2da14du};
constexpr uint32_t kWeightTechniques[] = {"Weights0"_kzhash, "Weights1"_kzhash, "Weights2"_kzhash, "Weights3"_kzhash,
                                          "Weights4"_kzhash};

constexpr GFX_EFFECT_PROGRAM_DEF kBlurPrograms[8][1] = {
    {{0, "effect_plain.vs", "blur1.ps"}},  {{0, "effect_plain.vs", "blur2.ps"}}, {{0, "effect_plain.vs", "blur3.ps"}},
    {{0, "effect_plain.vs", "blur4.ps"}},  {{0, "effect_plain.vs", "blur5.ps"}}, {{0, "effect_plain.vs", "blur8.ps"}},
    {{0, "effect_plain.vs", "blur9.ps"}},  {{0, "effect_plain.vs", "blur16.ps"}},
};
constexpr GFX_EFFECT_PROGRAM_DEF kLuminancePrograms[] = {{"Glow"_kzhash, "effect_plain.vs", "glow.ps"},
                                                         {0, "effect_plain.vs", "luminance.ps"}};
constexpr GFX_EFFECT_PROGRAM_DEF kDepthOfFieldPrograms[] = {{0, "depth_of_field.vs", "depth_of_field.ps"}};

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
  // The tap count is added to the hash, so the eight materials get different names while sharing
  // one parameter list and one technique list.
  for (int i = 0; i < 8; ++i)
    Gfx_InitEffectMaterial(&blur_materials[i], Util_HashNameConst("Blur") + static_cast<uint32_t>(kBlurTapCounts[i]),
                           kBlurTechniques, 5, blur, 7);
  for (int i = 0; i < 8; ++i) {
    Gfx_SetEffectPrograms(&blur_materials[i], kBlurPrograms[i], 1);
    // Passes replace their target, whatever the frame left blended.
    Gfx_SetEffectState(&blur_materials[i], 13, 0);
    Gfx_SetEffectState(&blur_materials[i], 0, 0);
  }
  const GFX_EFFECT_PARAMETER_DEF luminance[] = {{"Texture"_kzhash, GFX_EFFECT_TEXTURE, 0},
                                                {kLuminanceValue, GFX_EFFECT_VECTOR, 1}};
  Gfx_InitEffectMaterial(&luminance_material, "Luminance"_kzhash, kLuminanceTechniques, 3, luminance, 2);
  Gfx_SetEffectPrograms(&luminance_material, kLuminancePrograms, 2);
  for (const uint32_t st : {0u, 3u, 13u}) Gfx_SetEffectState(&luminance_material, st, 0);
  const GFX_EFFECT_PARAMETER_DEF dof[] = {{"FocusDistance"_kzhash, GFX_EFFECT_VECTOR, 1},
                                          {"FocusInnerRange"_kzhash, GFX_EFFECT_VECTOR, 1},
                                          {"ScaleFactor"_kzhash, GFX_EFFECT_VECTOR, 1}};
  Gfx_InitEffectMaterial(&dof_material, "DepthOfField"_kzhash, kWeightTechniques, 5, dof, 3);
  Gfx_SetEffectPrograms(&dof_material, kDepthOfFieldPrograms, 1);
  materials_built = 1;
}

}  // namespace blur_glow_dof_local

EFFECT_LEVEL* Gfx_GetEffectLevel(int32_t index) {
  return index >= 0 && index < EFFECT_LEVEL_COUNT ? &blur_glow_dof_local::levels[index] : nullptr;
}

GFX_TEXTURE* Gfx_GetLevelSource() { return blur_glow_dof_local::level_source; }
void Gfx_SetLevelSource(GFX_TEXTURE* texture) { blur_glow_dof_local::level_source = texture; }
GFX_TEXTURE* Gfx_GetGlowSource() { return blur_glow_dof_local::glow_source; }
void Gfx_SetGlowSource(GFX_TEXTURE* texture) { blur_glow_dof_local::glow_source = texture; }

void Gfx_ReleaseEffectLevels() {
  namespace L = blur_glow_dof_local;
  // The flag keeps a second release from handing back the same targets again.
  if (L::level_textures_made) Gfx_ReleaseTextureArray(L::level_textures, 2);
  L::level_textures_made = 0;
  // Also drops the target pointers that other levels copied from level 1; left in place, they
  // would refer to released textures.
  std::memset(L::levels, 0, sizeof(L::levels));
}

// Can be called again, for instance after the back buffer changed size, because it releases the
// old targets first. Both source textures go back to the resolve texture, so a source chosen by a
// caller has to be set again afterwards.
void Gfx_CreateEffectLevels() {
  namespace L = blur_glow_dof_local;
  Gfx_ReleaseEffectLevels();
  L::level_source = L::glow_source = Gfx_GetMsaaResolveTexture();
  L::levels[1] = EFFECT_LEVEL_1;
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  if (!L::level_textures) L::level_textures = Gfx_AllocEffectTextureRecords(2);
  if (back && L::level_textures) {
    // The size is cut to whole pixels: at a scale of 0.5, 1921 x 1080 gives 960 x 540. A back
    // buffer one pixel wide would give 0, and then no targets are made.
    const uint32_t w = static_cast<uint32_t>(static_cast<float>(back->width) * EFFECT_LEVEL_1.scale);
    const uint32_t h = static_cast<uint32_t>(static_cast<float>(back->height) * EFFECT_LEVEL_1.scale);
    int made = w && h;
    for (int i = 0; made && i < 2; ++i) {
      made = Gfx_CreateRenderTarget(&L::level_textures[i], 21, w, h, 1, 1, 1, nullptr, nullptr, 0);
      if (made) L::level_textures[i].name_hash = L::kLevelTargetName;
      // The targets exist as a pair or not at all: when the second fails, the first is given back.
      if (!made && i == 1) Gfx_ReleaseTexture(&L::level_textures[0]);
    }
    // If creation failed, level 1 keeps its pass lists but has null targets, and
    // Gfx_RunEffectLevel then draws neither blur nor composite for it.
    if (made) {
      L::level_textures_made = 1;
      L::levels[1].targets[0] = &L::level_textures[0];
      L::levels[1].targets[1] = &L::level_textures[1];
    }
  }
  // Levels without targets take the nearest level that has them, the lower
  // neighbour first.
  for (int32_t i = 0; i < EFFECT_LEVEL_COUNT; ++i) {
    // Only level 1 gets targets of its own. Level 0 finds them one step up and copies the whole
    // entry, pass lists included; levels above 1 copy from their lower neighbour. If level 1 has
    // none, nothing is copied.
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

// Samples a bell curve at n evenly spaced points from -2.5 to 2.5; a larger s makes it narrower.
// For n = 3 and s = 1 the points are -2.5, 0 and 2.5, the raw values stand at 0.21 : 1 : 0.21, and
// the result is about 0.148, 0.705, 0.148. out must have room for n values.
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
  // Dividing by the sum makes the weights add up to 1, so a blur keeps the overall brightness; the
  // constant factor above cancels out.
  for (int32_t i = 0; i < n; ++i) out[i] /= sum;
  return n;
}

// Turns n weights into rows of x offset, y offset, weight and 0, centred on the pixel, and returns
// the number of rows. Modes 1 and 3 write one row per weight, so 9 taps run from -4 to 4 texels;
// other modes merge neighbours in pairs, so 15 taps become 8 rows. out must hold that many.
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
    // With an odd n the last weight has no partner. It is paired with 0, which leaves its fetch
    // exactly on its own texel.
    const float w0 = weights[2 * i], w1 = 2 * i + 1 < n ? weights[2 * i + 1] : 0.0f;
    const float weight = w0 + w1;
    // Places one fetch between two texels so that linear filtering blends them in the ratio of
    // their weights. Weights 0.1 and 0.3 at g = -1.5 give 0.3 / 0.4 - 1.5 = -0.75, with a row
    // weight of 0.4. Two zero weights would divide 0 by 0, hence the test.
    const float o = (weight != 0.0f ? w1 / weight : 0.0f) + g;
    out[i][0] = o * dx;
    out[i][1] = o * dy;
    out[i][2] = weight;
    out[i][3] = 0.0f;
  }
  return count;
}

// Gives 0 for sharp up to 1 for fully blurred. With focus at 10, a half range of 2 and a scale of
// 1, depth 11 gives 0, depth 20 gives 10 / 20 = 0.5 and depth 5 gives 5 / 5 = 1. The half range is
// not subtracted, so the amount starts at 2 / 12 at depth 12 rather than at 0.
float Gfx_LensBlurAmount(const LENS_POINT* lens, float depth) {
  const float b = std::fabs(depth - lens->focus_distance);
  if (b < lens->half_range) return 0.0f;
  // At depth 0 the amount has no finite value: the nearest plane is wholly
  // out of focus.
  if (depth == 0.0f) return 1.0f;
  const float amount = b * lens->blur_scale / depth;
  // Written as a negated comparison so that a NaN ends up as 0 too, along with the negative
  // results of a negative depth.
  if (!(amount > 0.0f)) return 0.0f;
  return amount > 1.0f ? 1.0f : amount;
}

void Gfx_GetViewDepthFactors(const GFX_VIEW* view, float out[4]) {
  const float N = view->clip_box.first[2], F = view->clip_box.second[2];
  // The first two factors make d * out[0] + out[1] run from -1/N at d = 0 to -1/F at d = 1. With N
  // = 1 and F = 100 they are 0.99 and -1. A plane at 0 gives a factor of 0 instead of a division
  // by zero.
  out[0] = N != 0.0f && F != 0.0f ? (F - N) / (N * F) : 0.0f;
  out[1] = N != 0.0f ? -1.0f / N : 0.0f;
  out[2] = 1.0f;
  out[3] = 0.0f;
}

void Gfx_AddFilterUser() {
  int32_t& users = blur_glow_dof_local::filter_users;
  users = users <= 0 ? 1 : users + 1;
}

// A release at 0 is ignored, so a surplus release cannot push the count negative and cancel a
// later user's add.
void Gfx_ReleaseFilterUser() {
  int32_t& users = blur_glow_dof_local::filter_users;
  if (users > 0) --users;
}

int32_t Gfx_GetFilterUsers() { return blur_glow_dof_local::filter_users; }

// Null for a fetch count without a shader, such as 6 or 7; the caller must then skip its draw.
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
  // Mode 1 with selectors 1 and 0 gives 4 + 2 + 0 = 6. Mode 3 with selectors of 0 or 1 lands at 12
  // or above and yields 0, which Gfx_SetBlurPassMaterial takes as leaving the selected technique
  // alone.
  const int32_t index = mode * 4 + a * 2 + b;
  return index >= 0 && index < 12 ? blur_glow_dof_local::kTechniqueByIndex[index] : 0;
}

void Gfx_SetBlurStates(GFX_EFFECT_MATERIAL* material, const uint32_t* states) {
  static const uint32_t kDefault[4] = {15, 0, 0, 0};
  if (!states) states = kDefault;
  // Puts the pair back to its default, because a shared material may still carry the pair of an
  // earlier blur pass.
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
  // Must come after Gfx_SetBlurStates, which has just reset this parameter to {0, 1}.
  Gfx_SetEffectVector(material, blur_glow_dof_local::kPairParameter, pass->pair, 2);
  const uint32_t technique = Gfx_GetBlurTechnique(pass->mode, pass->selector_a, pass->selector_b);
  if (technique) Gfx_SelectEffectTechnique(material, technique);
}

// The lens and the view factors are independent, and a null one leaves the material's values as
// they are. Finding FocusDistance is enough of a test for all three lens parameters, since the
// materials here that declare it declare the other two as well.
void Gfx_SetDepthOfFieldParams(GFX_EFFECT_MATERIAL* material, const LENS_POINT* lens, const float* view_factors) {
  if (lens && Gfx_FindEffectParameter(material, "FocusDistance"_kzhash)) {
    Gfx_SetEffectFloat(material, "FocusDistance"_kzhash, lens->focus_distance);
    Gfx_SetEffectFloat(material, "FocusInnerRange"_kzhash, lens->half_range);
    Gfx_SetEffectFloat(material, "ScaleFactor"_kzhash, lens->blur_scale);
  }
  if (view_factors) Gfx_SetEffectVector(material, blur_glow_dof_local::kViewFactors, view_factors, 4);
}

// Returns null while there are no filter users, so callers must check before binding. The
// influence count is clamped to stay inside the five-entry technique table: -1 selects entry 0 and
// 6 selects entry 4.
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
  // Modes of 0 and below take the first technique, 1 the second, and 2 and above the third, so no
  // mode can index past the table.
  Gfx_SelectEffectTechnique(m, blur_glow_dof_local::kLuminanceTechniques[mode <= 0 ? 0 : mode == 1 ? 1 : 2]);
  GFX_VIEW previous;
  const int had_view = writer->view_set != 0;
  // Kept by value because the writer's view is about to be replaced. Without a view beforehand the
  // copy stays unused and null is passed back below.
  if (had_view) previous = writer->view;
  Gfx_SetView(Gfx_GetIdentityView());
  Gfx_DrawScreenQuad(m);
  Gfx_SetView(had_view ? &previous : nullptr);
}

namespace blur_glow_dof_local {

// The writer state that a pass changes and has to put back. view holds a kept value only when
// had_view is 1.
struct KEPT_TARGETS {
  GFX_RENDER_TARGET_SET set;
  GFX_VIEW view;
  int had_view;
};

void Keep(GFX_COMMAND_WRITER* w, KEPT_TARGETS* k) {
  k->set = *w->target_set;
  k->had_view = w->view_set != 0;
  if (k->had_view) k->view = w->view;
}

// Binds every slot again, then the clip and the view. A clip or view that was not set when Keep
// ran goes back as null instead of as a meaningless copy.
void Restore(GFX_COMMAND_WRITER* w, const KEPT_TARGETS* k) {
  for (uint32_t i = 0; i < GFX_TARGET_SLOT_COUNT; ++i) {
    const GFX_TARGET_SLOT& s = k->set.slots[i];
    Gfx_SetTargetSlot(w, i, s.texture, s.selector, s.face, s.level);
  }
  Gfx_SetClipState(w, k->set.viewport_override ? &k->set.viewport : nullptr);
  Gfx_SetView(k->had_view ? &k->view : nullptr);
}

// Copies a texture (not the current target) into another through slot 0.
void CopyInto(GFX_COMMAND_WRITER* w, GFX_TEXTURE* from, GFX_TEXTURE* to) {
  GFX_TARGET_SLOT kept = w->target_set->slots[0];
  // The copy reads from slot 0, so the source is bound there while it runs, unless it already is
  // the slot's texture. The slot was saved by value so it can be bound again afterwards.
  if (from != kept.texture) Gfx_SetTargetSlot(w, 0, from, 0, 0, 0);
  const GFX_TARGET_RECT whole_from{0, 0, from->width, from->height}, whole_to{0, 0, to->width, to->height};
  Gfx_CopyTargetToTexture(w, 0, to, 0, 0, 0, &whole_from, &whole_to, nullptr);
  if (from != kept.texture) Gfx_SetTargetSlot(w, 0, kept.texture, kept.selector, kept.face, kept.level);
}

// Tells the blur which sources to copy into a texture before it samples them.
int IsSurface(const GFX_TEXTURE* t) {
  const uint32_t kind = Gfx_GetTextureKind(t);
  return kind == GFX_TEXTURE_KIND_COLOUR_SURFACE || kind == GFX_TEXTURE_KIND_DEPTH_SURFACE;
}

// An edge never falls below one texel: 5 at level 3 shifts down to 0 and becomes 1, so the caller
// can divide by it.
uint32_t Size(uint32_t v, uint32_t level) { return (v >> level) ? v >> level : 1; }

}  // namespace blur_glow_dof_local

// Reduces by exactly 2:1 or 4:1 in both axes; at any other ratio no quad is drawn. Offsets count
// in target texels, so a quarter of one is half a source texel at 2:1 and a whole source texel at
// 4:1.
void Gfx_Downsample(GFX_COMMAND_WRITER* writer, GFX_TEXTURE* target, GFX_TEXTURE* source, int32_t mode,
                    const uint32_t* states) {
  namespace L = blur_glow_dof_local;
  if (L::filter_users <= 0 || !writer || !target || !source) return;
  const int linear = mode == 0 || mode == 2;
  if (L::IsSurface(source)) L::CopyInto(writer, source, target);
  const uint32_t sw = source->width, sh = source->height, tw = target->width, th = target->height;
  const float tx = 1.0f / static_cast<float>(tw ? tw : 1), ty = 1.0f / static_cast<float>(th ? th : 1);
  float taps[16][4] = {};
  int32_t n = 0;
  auto four = [&] {
    const float q[4][2] = {{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
      taps[i][0] = q[i][0] * tx;
      taps[i][1] = q[i][1] * ty;
      taps[i][2] = 0.25f;
    }
    n = 4;
  };
  if (sw == 2 * tw && sh == 2 * th) {
    if (linear) {
      // The target texel's centre is the corner shared by four source texels, so a single linearly
      // filtered fetch averages them.
      taps[0][2] = 1.0f;
      n = 1;
    } else {
      // Does not rely on filtering: the four offsets hit the centres of those source texels.
      four();
    }
  } else if (sw == 4 * tw && sh == 4 * th) {
    if (linear) {
      // Each offset now lands on the shared corner of a 2 x 2 block, so four filtered fetches
      // cover all 16 source texels.
      four();
    } else {
      for (int i = 0; i < 16; ++i) {
        // Yields -0.375, -0.125, 0.125 and 0.375 target texels, the centres of the four source
        // texels along an axis; each of the 16 fetches weighs 1/16.
        taps[i][0] = ((static_cast<float>(i % 4) - 2.0f) * 0.25f + 0.125f) * tx;
        taps[i][1] = ((static_cast<float>(i / 4) - 2.0f) * 0.25f + 0.125f) * ty;
        taps[i][2] = 0.0625f;
      }
      n = 16;
    }
  } else {
    return;
  }
  GFX_EFFECT_MATERIAL* m = Gfx_GetBlurMaterial(n);
  if (!m) return;
  Gfx_SelectEffectTechnique(m, mode == 0 ? 0xdf015d10u : 0xafe4bde3u);
  Gfx_SetEffectTexture(m, "Texture"_kzhash, source);
  Gfx_SetBlurStates(m, states);
  Gfx_SetEffectVector(m, "OffsetsAndWeights"_kzhash, &taps[0][0], static_cast<uint32_t>(n) * 4);
  L::KEPT_TARGETS kept;
  L::Keep(writer, &kept);
  Gfx_SetTargetSlot(writer, 0, target, 0, 0, 0);
  Gfx_SetView(Gfx_GetIdentityView());
  Gfx_DrawScreenQuad(m);
  L::Restore(writer, &kept);
}

// Runs at most two passes of the list, then puts the writer's targets, clip and view back. Without
// a source it blurs the current colour target, measured at the mip level bound in slot 0.
void Gfx_BlurChain(GFX_COMMAND_WRITER* writer, const BLUR_PASS_LIST* list, GFX_TEXTURE* target, GFX_TEXTURE* source,
                   GFX_TEXTURE* ping_pong, const LENS_POINT* lens) {
  namespace L = blur_glow_dof_local;
  if (L::filter_users <= 0 || !writer || !list || !target || list->count <= 0) return;
  uint32_t level = 0;
  if (!source) {
    source = Gfx_GetCurrentColourTarget();
    level = writer->target_set->slots[0].level;
  }
  if (!source) return;
  uint32_t sw = L::Size(source->width, level), sh = L::Size(source->height, level);
  const uint32_t tw = L::Size(target->width, 0), th = L::Size(target->height, 0);
  const float texel_w = 1.0f / static_cast<float>(tw), texel_h = 1.0f / static_cast<float>(th);
  float factors[4] = {0, 0, 1, 0};
  // Read before the identity view is set below, since the factors must come from the clip planes
  // of the scene's view.
  if (const GFX_VIEW* view = Gfx_GetCurrentView()) Gfx_GetViewDepthFactors(view, factors);
  if (!ping_pong || L::IsSurface(source)) {
    L::CopyInto(writer, source, target);
    // The copy now stands in for the source, so its size must too, or the ratio tests below would
    // measure the wrong texture.
    source = target;
    sw = tw;
    sh = th;
  }
  if (sw != tw || sh != th) {
    const BLUR_PASS& first = list->passes[0];
    const int odd = (sw != tw && sw != 2 * tw) || (sh != th && sh != 2 * th);
    // Offsets count in target texels, so a merged fetch falls between the intended two texels only
    // if source and target match along the blurred axis. For a 960 x 540 target, a 1920 x 1080
    // source is therefore reduced first when the pass is mode 2 along x, while a mode 1 pass reads
    // it directly.
    const int merged = first.mode == 0 || first.mode == 2;
    if (odd || (merged && ((sw != tw && first.direction[0] != 0.0f) || (sh != th && first.direction[1] != 0.0f)))) {
      Gfx_Downsample(writer, target, source, first.mode, first.states);
      source = target;
    }
  }
  L::KEPT_TARGETS kept;
  L::Keep(writer, &kept);
  Gfx_SetView(Gfx_GetIdentityView());
  // The quads are drawn without the frame's depth target; Restore binds it again.
  Gfx_SetTargetSlot(writer, GFX_TARGET_DEPTH_SLOT, nullptr, 0, 0, 0);
  if (!ping_pong) {
    const GFX_DEVICE_VIEWPORT clip{0, 0, static_cast<int32_t>(tw), static_cast<int32_t>(th), 0.0f, 1.0f};
    Gfx_SetClipState(writer, &clip);
  }
  const int32_t count = list->count < 2 ? list->count : 2;
  for (int32_t i = 0; i < count; ++i) {
    const BLUR_PASS& pass = list->passes[i];
    float weights[BLUR_MAX_TAPS * 2];
    // Twice BLUR_MAX_TAPS weights are accepted because merging halves them to at most
    // BLUR_MAX_TAPS fetches. An unmerged pass that large finds no material below and draws
    // nothing.
    if (pass.taps <= 0 || pass.taps > BLUR_MAX_TAPS * 2) continue;
    Gfx_ComputeGaussianWeights(pass.taps, pass.sharpness, weights);
    GFX_TEXTURE* into = target;
    // The parity makes the last pass land in target: two passes go to ping_pong and then target, a
    // single one goes straight to target.
    if (ping_pong) into = ((count ^ i) & 1) ? target : ping_pong;
    Gfx_SetTargetSlot(writer, 0, into, 0, 0, 0);
    float taps[BLUR_MAX_TAPS * 2][4];
    const int32_t n = Gfx_BuildBlurTaps(&pass, weights, texel_w, texel_h, taps);
    GFX_EFFECT_MATERIAL* m = n <= BLUR_MAX_TAPS ? Gfx_GetBlurMaterial(n) : nullptr;
    if (m) {
      Gfx_SetBlurPassMaterial(&pass, m, source);
      Gfx_SetDepthOfFieldParams(m, lens, factors);
      Gfx_SetEffectVector(m, "OffsetsAndWeights"_kzhash, &taps[0][0], static_cast<uint32_t>(n) * 4);
      Gfx_DrawScreenQuad(m);
    }
    if (!ping_pong) Gfx_CopyTargetToTexture(writer, 0, target, 0, 0, 0, nullptr, nullptr, nullptr);
    source = into;
  }
  L::Restore(writer, &kept);
}

// Blurs the level source into the level's first target, using the second as the alternate, and
// draws the result over the frame. The pass list comes from the caller and need not be the level's
// own. A null level source makes the chain take the current colour target.
void Gfx_RunEffectLevel(GFX_COMMAND_WRITER* writer, const BLUR_PASS_LIST* list, const EFFECT_LEVEL* level,
                        int32_t copy_source) {
  namespace L = blur_glow_dof_local;
  if (L::filter_users <= 0 || !writer || !list || !level) return;
  GFX_TEXTURE* frame_copy = L::level_source;
  if (copy_source && frame_copy && frame_copy != Gfx_GetBackBuffer())
    Gfx_CopyTargetToTexture(writer, 0, frame_copy, 0, 0, 0, nullptr, nullptr, nullptr);
  Gfx_BlurChain(writer, list, level->targets[0], frame_copy, level->targets[1], Gfx_GetEffectLens());
  // The chain has put the frame's targets back by now, so the composite is drawn onto them,
  // stretched from the level's size to the back buffer's.
  if (level->targets[0])
    Gfx_DrawTextureWithOptions(&list->composite, level->targets[0], 0.0f, static_cast<float>(Gfx_GetBackBufferWidth()),
                               static_cast<float>(Gfx_GetBackBufferHeight()));
}

const LENS_POINT* Gfx_GetEffectLens() { return &Gfx_GetFullScreenEffectsState().lens; }

namespace blur_glow_dof_local {

// Besides a filter user, the depth-of-field redraws need a frame that has begun and the effect
// switched on.
int RedrawsOn() {
  const FULLSCREEN_EFFECTS_STATE& s = Gfx_GetFullScreenEffectsState();
  return filter_users > 0 && s.frame_begun && s.dof_on;
}

// Differs from the default states only in the first value, which Gfx_SetBlurStates writes to state
// 65.
constexpr uint32_t kAlphaOnly[4] = {8, 0, 0, 0};

}  // namespace blur_glow_dof_local

// Draws the whole model once with the depth-of-field material bound in place of its own. The
// bindings serve only to find the bone influences. Returns 1 when the model was drawn and 0 when
// it was skipped.
int32_t Gfx_DrawDepthOfFieldParts(const GFX_MODEL* model, const GFX_PART_BINDING* bindings, uint32_t count,
                                  const void* world_matrices, const void* parameters, uint32_t draw_flags) {
  namespace L = blur_glow_dof_local;
  if (!L::RedrawsOn() || !model || !bindings) return 0;
  if (count > MATTE_MAX_PARTS) count = MATTE_MAX_PARTS;
  uint32_t most = 0;
  // One technique serves the whole model, so it must suit the part with the most influences: parts
  // with 1, 4 and 2 select the entry for 4.
  for (uint32_t i = 0; i < count; ++i) most = std::max(most, bindings[i].bone_influences);
  GFX_EFFECT_MATERIAL* m =
      Gfx_PrepareDepthOfFieldMaterial(Gfx_GetEffectLens(), L::kAlphaOnly, 3, static_cast<int32_t>(most));
  if (!m) return 0;
  Gfx_BindEffectMaterial(Gfx_GetCommandWriter(), m);
  (void)parameters;  // the material is bound above; parameter blocks are not morph weights
  if (!Gfx_GetCommandWriter()) return 0;
  Gfx_DrawSkinnedModel(const_cast<GFX_MODEL*>(model), static_cast<const KZMATRIX*>(world_matrices), nullptr, nullptr,
                       draw_flags, nullptr);
  return 1;
}

// Returns how many models were drawn. A null models array draws none and null world_matrices
// passes null for each model, but bindings and binding_counts are read without a test and must
// have count entries.
int32_t Gfx_DrawDepthOfFieldModels(const GFX_MODEL* const* models, uint32_t count,
                                   const GFX_PART_BINDING* const* bindings, const uint32_t* binding_counts,
                                   const void* const* world_matrices) {
  int32_t drawn = 0;
  for (uint32_t i = 0; models && i < count; ++i)
    drawn += Gfx_DrawDepthOfFieldParts(models[i], bindings[i], binding_counts[i],
                                       world_matrices ? world_matrices[i] : nullptr, nullptr, 0) ? 1 : 0;
  return drawn;
}

// Draws a square of half-width h around the origin at height y. No identity view is set, unlike in
// the full-screen passes, so the square is placed by the view in force.
void Gfx_DrawDepthOfFieldLayer(float h, int32_t flag, float y) {
  namespace L = blur_glow_dof_local;
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!L::RedrawsOn() || !w) return;
  GFX_EFFECT_MATERIAL* m = Gfx_PrepareDepthOfFieldMaterial(Gfx_GetEffectLens(), L::kAlphaOnly, flag ? 4 : 8, 0);
  if (!m) return;
  Gfx_BindEffectMaterial(w, m);
  struct VERTEX {
    float x, y, z;
    uint32_t colour;
    float u, v;
  };
  // The corners go round the edge in order, as a triangle fan requires; swapping two would fold
  // the square over itself.
  const VERTEX square[4] = {{-h, y, -h, 0xFFFFFFFFu, 0, 0},
                            {h, y, -h, 0xFFFFFFFFu, 1, 0},
                            {h, y, h, 0xFFFFFFFFu, 1, 1},
                            {-h, y, h, 0xFFFFFFFFu, 0, 1}};
  Gfx_DrawPrimitives(w, GFX_PRIMITIVE_TRIANGLE_FAN, 4, square, sizeof(VERTEX), 0);
}
