#include "tools/players/player_scene_writer.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "render/playermodel/head_morphs.h"
#include "render/playermodel/player_model_variants.h"
#include "render/rig/programs/bench_rig.h"
#include "render/rig/programs/floor_main.h"
#include "render/scene/scene_handlers.h"
#include "tools/model/model_writer.h"
#include "tools/rig/rig_block_writer.h"
#include "tools/rig/rig_skeleton_writer.h"

namespace player_scene_writer_local {

using model_writer::FORM_NODE;

// The eight group parameters the face node and the body's two skin nodes
// carry, in the models' order.
constexpr uint32_t kGroupParameters[8] = {0x951d65fau, 0x336a6e4eu, 0x028274d3u, 0xa4f57f67u,
                                          0x615241e9u, 0xc7254a5du, 0xf6cd50c0u, 0x50ba5b74u};
constexpr uint32_t kEyeParameters[2] = {0xc19bd796u, 0xf073cd0bu};
constexpr uint32_t kJerseyNodes[2] = {0x545ad06cu, 0x109120cbu};
constexpr uint32_t kGroupASkin = 0x206ce0a7u, kGroupBSkin = 0x6140d372u;
constexpr uint32_t kOtherSkin[3] = {0x473207c5u, 0xb6156f8cu, 0xed4e34d5u};
constexpr uint32_t kShortsNodes[3] = {0xbd5d7bc8u, 0xf9968b6fu, 0x03f81af3u};
constexpr uint32_t kShoeNodes[3] = {PLAYER_SCENE_SHOE_NODE, 0x92753e24u, 0xfca551ffu};
constexpr uint32_t kNoClothNodes[2] = {0xc6121fc2u, 0xede2999du};
// Floats the body's second program and the bench programs write into
// their part's value array.
constexpr uint32_t kBodyValues = 35;

FORM_NODE Group(uint32_t node) {
  FORM_NODE n{node, {}};
  for (uint32_t h : kGroupParameters) n.parameters.push_back({h, 1});
  return n;
}

// A joint chain standing up the z axis from the floor, `height` tall.
std::vector<model_writer::JOINT> Chain(uint32_t count, float height, float base) {
  std::vector<model_writer::JOINT> joints;
  const float step = count > 1 ? height / static_cast<float>(count - 1) : 0.0f;
  for (uint32_t k = 0; k < count; ++k) {
    char name[24];
    std::snprintf(name, sizeof name, "joint_%03u", k);
    model_writer::JOINT j;
    j.name = std::u16string(name, name + std::char_traits<char>::length(name));
    j.parent = static_cast<int16_t>(k == 0 ? -1 : k - 1);
    j.bind = {0.0f, 0.0f, base + step * static_cast<float>(k)};
    j.offset = {0.0f, 0.0f, k == 0 ? base : step};
    joints.push_back(j);
  }
  return joints;
}

// The made-up bar's geometry on these joints, with `values` morph targets
// (the given hashes first, the rest named "value_NN"); no morph moves a
// vertex.
model_writer::MODEL Model(const std::u16string& name, std::vector<model_writer::JOINT> joints,
                          const std::vector<uint32_t>& morph_hashes, uint32_t values) {
  model_writer::MODEL m = model_writer::ModelWriter_DefaultModel();
  m.name = name;
  m.joints = std::move(joints);
  m.morphs.clear();
  for (uint32_t i = 0; i < values || i < morph_hashes.size(); ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "value_%02u", i);
    model_writer::MORPH morph;
    morph.name = std::u16string(text, text + std::char_traits<char>::length(text));
    if (i < morph_hashes.size()) morph.name_hash = morph_hashes[i];
    m.morphs.push_back(morph);
  }
  for (model_writer::SET& set : m.sets) set.weights.assign(m.morphs.size(), 0.0f);
  return m;
}

PLAYER_CONTENT_ITEM Scene(uint32_t hash, const model_writer::MODEL& model, std::vector<FORM_NODE> nodes,
                          const std::array<float, 4>& colour, const std::vector<float>* rig_block = nullptr) {
  model_writer::SCENE_FORM form;
  form.name = model.name;
  form.name_hash = hash;
  form.part = u"body";
  form.colour = colour;
  form.nodes = std::move(nodes);
  if (rig_block) {
    form.mathnode.present = 1;
    form.mathnode.constants = *rig_block;
    form.mathnode.locals = {0.0f};
  }
  PLAYER_CONTENT_ITEM item;
  item.name_hash = hash;
  item.type_hash = GFX_SCENE_RESOURCE_TYPE;
  item.record = model_writer::ModelWriter_BuildScene(model, form).bytes;
  return item;
}

std::vector<FORM_NODE> HeadNodes() {
  FORM_NODE face = Group(PLAYER_SCENE_FACE_NODE);
  face.parameters.insert(face.parameters.begin(), {PLAYER_SCENE_HEADING_PARAMETER, 4});
  FORM_NODE eye{PLAYER_SCENE_EYE_NODE, {{kEyeParameters[0], 1}, {kEyeParameters[1], 1}}};
  return {face, eye};
}

// A body's nodes: the skin first (its draws use node 0), jersey, shorts
// and shoes; the no-cloth bench body adds its two no-cloth nodes.
std::vector<FORM_NODE> BodyNodes(int no_cloth) {
  std::vector<FORM_NODE> nodes = {Group(kGroupASkin), Group(kGroupBSkin)};
  for (uint32_t h : kOtherSkin) nodes.push_back({h, {}});
  nodes.push_back({kJerseyNodes[0], {{PLAYER_SCENE_HEADING_PARAMETER, 4}}});
  nodes.push_back({kJerseyNodes[1], {{PLAYER_SCENE_HEADING_PARAMETER, 4}}});
  for (uint32_t h : kShortsNodes) nodes.push_back({h, {}});
  for (uint32_t h : kShoeNodes) nodes.push_back({h, {}});
  if (no_cloth)
    for (uint32_t h : kNoClothNodes) nodes.push_back({h, {}});
  return nodes;
}

std::vector<uint32_t> HeadMorphHashes() {
  return std::vector<uint32_t>(PLAYERMODEL_HEAD_MORPH_HASHES, PLAYERMODEL_HEAD_MORPH_HASHES + PLAYERMODEL_HEAD_MORPH_COUNT);
}

model_writer::MODEL BenchModel(const std::u16string& name, uint32_t values) {
  model_writer::MODEL skeleton = RigSkeletonWriter_Bench();
  return Model(name, skeleton.joints, {}, values);
}

}  // namespace player_scene_writer_local

std::vector<PLAYER_CONTENT_ITEM> PlayerSceneWriter_HeadScenes(int32_t head) {
  using namespace player_scene_writer_local;
  if (head < 1 || head > PLAYER_CONTENT_HEADS) return {};
  // Heads tinted apart so a drawn frame tells them apart.
  const float t = 0.15f * static_cast<float>(head);
  const std::array<float, 4> colour{0.55f + t, 0.4f + t * 0.5f, 0.3f, 1.0f};
  const std::vector<float> block = RigBlockWriter_FloorMain();
  const float neck = 160.0f;
  std::vector<PLAYER_CONTENT_ITEM> items;
  items.push_back(Scene(PLAYER_SCENE_FLOOR_HEAD,
                        Model(u"floor_head", Chain(PLAYER_SCENE_HEAD_JOINTS, 30.0f, neck), HeadMorphHashes(),
                              RIG_FLOOR_PART_VALUES),
                        HeadNodes(), colour, &block));
  items.push_back(Scene(PLAYER_SCENE_BENCH_HEAD, BenchModel(u"bench_head", 0), HeadNodes(), colour));
  items.push_back(
      Scene(PLAYER_SCENE_LOW_HEAD, Model(u"low_head", Chain(4, 30.0f, neck), HeadMorphHashes(), 0), HeadNodes(), colour));
  return items;
}

std::vector<PLAYER_CONTENT_ITEM> PlayerSceneWriter_GlobalScenes() {
  using namespace player_scene_writer_local;
  std::vector<PLAYER_CONTENT_ITEM> items;
  // Body kinds 0-3 from the slightest to the heaviest: taller skeletons
  // and darker cloth.
  for (int32_t kind = 0; kind < 4; ++kind) {
    const float k = static_cast<float>(kind);
    char text[16];
    std::snprintf(text, sizeof text, "floor_body_%d", kind);
    const std::u16string name(text, text + std::char_traits<char>::length(text));
    items.push_back(Scene(PLAYERMODEL_FLOOR_BODIES[kind],
                          Model(name, Chain(PLAYER_SCENE_BODY_JOINTS, 150.0f + 5.0f * k, 0.0f), {}, kBodyValues),
                          BodyNodes(0), {0.9f - 0.1f * k, 0.9f - 0.1f * k, 0.95f, 1.0f}));
  }
  items.push_back(Scene(PLAYER_SCENE_GAMEPLAY_BODY,
                        Model(u"gameplay_body", Chain(PLAYER_SCENE_BODY_JOINTS, 155.0f, 0.0f), {}, kBodyValues),
                        BodyNodes(0), {0.8f, 0.8f, 0.9f, 1.0f}));
  items.push_back(
      Scene(PLAYER_SCENE_BENCH_BODY, BenchModel(u"bench_body", kBodyValues), BodyNodes(0), {0.7f, 0.7f, 0.85f, 1.0f}));
  items.push_back(Scene(PLAYER_SCENE_BENCH_NOCLOTH_BODY, BenchModel(u"bench_nocloth_body", kBodyValues), BodyNodes(1),
                        {0.6f, 0.6f, 0.7f, 1.0f}));
  items.push_back(Scene(PLAYER_SCENE_REFLECTION_BODY,
                        Model(u"reflection_body", Chain(PLAYER_SCENE_BODY_JOINTS, 155.0f, 0.0f), {}, 0), BodyNodes(0),
                        {0.5f, 0.5f, 0.6f, 0.5f}));
  items.push_back(Scene(PLAYER_SCENE_REFLECTION_LOW_BODY,
                        Model(u"reflection_low_body", Chain(16, 155.0f, 0.0f), {}, 0), BodyNodes(0),
                        {0.5f, 0.5f, 0.6f, 0.5f}));
  items.push_back(Scene(PLAYER_SCENE_GLOBAL_HEAD, Model(u"global_head", Chain(4, 30.0f, 160.0f), HeadMorphHashes(), 0),
                        HeadNodes(), {0.6f, 0.45f, 0.35f, 1.0f}));
  return items;
}
