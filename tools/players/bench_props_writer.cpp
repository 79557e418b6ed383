/*
 * Builds the bench-prop items in memory and packs them into one package. Each scene starts from
 * the writer's default model and a form: SceneAForm fills the form for the first scene with the
 * mesh names and the material nodes, while the other two scenes take a default one. Textures are
 * small squares of one colour. BenchPropsWriter_Items gathers the scenes first and then the
 * textures, and the package function hands that list to UniformScenes_BuildPackage.
 */
#include "tools/players/bench_props_writer.h"

#include <cstring>
#include <string>

#include "render/playermodel/bench_props.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "tools/model/model_writer.h"
#include "tools/package/texture_record.h"

namespace bench_props_writer_local {

using model_writer::MODEL;

constexpr uint32_t kA8R8G8B8 = 21;
constexpr uint32_t kTextureSize = 4;
// The uniform dressing's texture slots and floats.
const std::vector<uint32_t> kNeckSlots = {0x3f7fb963u, 0x8269ac09u, 0xa37d3e73u, 0xeb549571u, 0x3054b91du,
                                          0xad237800u, 0x422526e7u, 0x2f98f9abu, 0x3f430383u};
const std::vector<std::pair<uint32_t, uint16_t>> kNeckFloats = {
    {0x89438b22u, 1}, {0x169908bcu, 1}, {0x6d878a5fu, 1}, {0xf25d09c1u, 1}};
// These vectors are filled during start-up, so the functions that read them must not be called
// from another source file's static initialiser.
const std::vector<std::pair<uint32_t, uint16_t>> kPassParameters = {{BENCHPROPS_PASS_PARAMETER, 1},
                                                                    {BENCHPROPS_REFLECTION_PARAMETER, 1},
                                                                    {BENCHPROPS_REFLECTION_PARAMETER_B, 1}};

// One level of 4 x 4 texels, so the loop appends 16 times 4 bytes, 64 in all, matching the size
// given to the record. The bytes go in memory order: on a little-endian machine 0xFF404850 is
// stored as 50 48 40 FF.
UNIFORM_CONTENT_ITEM Texture(uint32_t name_hash, uint32_t argb) {
  UNIFORM_CONTENT_ITEM item{0, name_hash, GFX_TEXTURE_RESOURCE_TYPE, {}, {}};
  item.record = TextureRecord_StoredBytes(kA8R8G8B8, kTextureSize, kTextureSize, 1, name_hash);
  for (uint32_t i = 0; i < kTextureSize * kTextureSize; ++i) {
    const auto* b = reinterpret_cast<const uint8_t*>(&argb);
    item.pixels.insert(item.pixels.end(), b, b + 4);
  }
  return item;
}

UNIFORM_CONTENT_ITEM Scene(uint32_t name_hash, const std::u16string& name, const model_writer::SCENE_FORM& base,
                           const std::array<float, 4>& colour) {
  // The base form is copied, so the caller's stays as it was. Name, hash and colour are then
  // overwritten, and values set for them in the base have no effect.
  model_writer::SCENE_FORM form = base;
  form.name = name;
  form.name_hash = name_hash;
  form.colour = colour;
  MODEL m = model_writer::ModelWriter_DefaultModel();
  m.name = name;
  m.morphs.clear();
  // Clearing the morphs does not touch the weights held in each buffer set, so these are reset
  // here to a single zero.
  for (model_writer::SET& set : m.sets) set.weights = {0.0f};
  return {0, name_hash, GFX_SCENE_RESOURCE_TYPE, model_writer::ModelWriter_BuildScene(m, form).bytes, {}};
}

model_writer::SCENE_FORM SceneAForm() {
  model_writer::SCENE_FORM form;
  const std::vector<std::u16string>& meshes = BenchPropsWriter_MeshNames();
  form.part = meshes[0];
  // The first name is the form's own part and the other nine follow it, which keeps the parts in
  // the order of BenchPropsWriter_MeshNames.
  form.more_parts.assign(meshes.begin() + 1, meshes.end());
  // Node 0 draws the bar; the materials the dressing looks up follow.
  auto add = [&form](uint32_t name, std::vector<std::pair<uint32_t, uint16_t>> parameters,
                     std::vector<uint32_t> slots) {
    // One entry goes on each list per call, an empty slot list included, so that the parameters
    // and the slots of a material stay at matching places.
    form.nodes.push_back(model_writer::FORM_NODE{name, std::move(parameters)});
    form.node_slots.push_back(std::move(slots));
  };
  add(BENCHPROPS_LOGO_MATERIAL, kPassParameters, {BENCHPROPS_PROP_TEXTURE});
  add(BENCHPROPS_BOTTLE_MATERIAL, kPassParameters, {BENCHPROPS_PROP_TEXTURE});
  add(BENCHPROPS_TEAM_COLOUR_MATERIAL, {{BENCHPROPS_TEAM_COLOUR, 4}}, {});
  add(BENCHPROPS_CAREER_MATERIAL, {}, {});
  // Each neck material gets the same lists: the four dressing floats followed by the three pass
  // parameters, seven in all, and the nine texture slots.
  for (int32_t style = 0; style < 5; ++style) {
    std::vector<std::pair<uint32_t, uint16_t>> parameters = kNeckFloats;
    parameters.insert(parameters.end(), kPassParameters.begin(), kPassParameters.end());
    add(BENCHPROPS_NECK_MATERIALS[style], parameters, kNeckSlots);
  }
  return form;
}

}  // namespace bench_props_writer_local

namespace BPW = bench_props_writer_local;

// The order matters: SceneAForm takes the first entry as the main part. The list is built on the
// first call and the reference stays valid afterwards.
const std::vector<std::u16string>& BenchPropsWriter_MeshNames() {
  static const std::vector<std::u16string> names = {
      u"bench",          u"bench_reflection",         u"bench_shadow",  u"water_bottles",
      u"water_bottles_reflection", u"water_bottles_shadow", u"g3_bottles", u"g3_bottles_reflection",
      u"g3_cups",        u"g3_cups_shadow"};
  return names;
}

std::vector<UNIFORM_CONTENT_ITEM> BenchPropsWriter_Items() {
  std::vector<UNIFORM_CONTENT_ITEM> items;
  items.push_back(BPW::Scene(BENCHPROPS_SCENE_A, u"bench_props", BPW::SceneAForm(), {0.2f, 0.35f, 0.8f, 1.0f}));
  items.push_back(BPW::Scene(BENCHPROPS_SCENE_B, u"bench_props_b", {}, {0.6f, 0.6f, 0.6f, 1.0f}));
  items.push_back(BPW::Scene(BENCHPROPS_SCENE_C, u"bench_props_c", {}, {0.3f, 0.3f, 0.3f, 1.0f}));
  items.push_back(BPW::Texture(BENCHPROPS_TEXTURE_D, 0xFF404850u));
  // Bottle labels: a colour a variant.
  constexpr uint32_t kLabels[BENCHPROPS_BOTTLE_VARIANTS] = {0xFF2A7FD0u, 0xFFE0A020u, 0xFF30B050u,
                                                            0xFFC03030u, 0xFF8040B0u, 0xFFE0E0E0u};
  // Names and colours are matched by index. Raising the variant count without adding a colour
  // would still compile and give the new label the value 0, fully transparent black.
  for (int32_t v = 0; v < BENCHPROPS_BOTTLE_VARIANTS; ++v)
    items.push_back(BPW::Texture(BENCHPROPS_BOTTLE_TEXTURES[v], kLabels[v]));
  return items;
}

int BenchPropsWriter_BuildPackage(std::vector<uint8_t>* out) {
  return UniformScenes_BuildPackage(BenchPropsWriter_Items(), 0, out);
}
