#include "tools/players/player_scene_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <string>
#include <utility>

#include "render/playermodel/head_morphs.h"
#include "render/playermodel/player_model_variants.h"
#include "render/rig/programs/bench_rig.h"
#include "render/rig/programs/floor_main.h"
#include "render/rig/programs/floor_secondary_rig.h"
#include "render/model/model.h"
#include "engine/math/matrix.h"
#include "render/scene/debug_views.h"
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
// The skull's base above the pelvis in the rest pose, for the heads on a
// plain chain.
constexpr float kNeck = 62.0f;

// A skeleton's rest matrices (the rig's outputs for the rest pose) and
// each joint's parent.
struct SKELETON {
  std::vector<KZMATRIX> rest;
  std::vector<int16_t> parents;
};

FORM_NODE Group(uint32_t node) {
  FORM_NODE n{node, {}};
  for (uint32_t h : kGroupParameters) n.parameters.push_back({h, 1});
  return n;
}

// A joint chain standing up the y axis (the game's up) from `base`,
// `height` tall; each joint rests unturned.
SKELETON Chain(uint32_t count, float height, float base) {
  SKELETON s;
  const float step = count > 1 ? height / static_cast<float>(count - 1) : 0.0f;
  for (uint32_t k = 0; k < count; ++k) {
    KZMATRIX m;
    Util_MakeScaleMatrix(&m, 1.0f, 1.0f, 1.0f);
    m.m[3][1] = base + step * static_cast<float>(k);
    s.rest.push_back(m);
    s.parents.push_back(static_cast<int16_t>(k == 0 ? -1 : k - 1));
  }
  return s;
}

// The rig's own rest pose (every channel the identity) as the skeleton's
// bind, so the bodies stand where the clips put the joints. The body
// template runs with its pelvis at the origin, y up and +z forward.
SKELETON SecondaryRest() {
  alignas(16) KZMATRIX channels[RIG_BODY_CHANNELS];
  for (KZMATRIX& c : channels) Util_MakeScaleMatrix(&c, 1.0f, 1.0f, 1.0f);
  std::vector<float> inputs(1024, 0.0f), parts(kBodyValues + 1, 0.0f), models(16, 0.0f);
  SKELETON s;
  s.rest.resize(PLAYER_SCENE_BODY_JOINTS);
  Rig_EvaluateFloorSecondary(&channels[0].m[0][0], inputs.data(), &s.rest[0].m[0][0], parts.data(), models.data());
  for (uint32_t k = 0; k < PLAYER_SCENE_BODY_JOINTS; ++k) s.parents.push_back(static_cast<int16_t>(k == 0 ? -1 : 0));
  return s;
}

SKELETON MainRest(const std::vector<float>& block) {
  alignas(16) KZMATRIX channels[RIG_BODY_CHANNELS];
  for (KZMATRIX& c : channels) Util_MakeScaleMatrix(&c, 1.0f, 1.0f, 1.0f);
  std::vector<float> inputs(1024, 0.0f), parts(RIG_FLOOR_PART_VALUES + 1, 0.0f), models(16, 0.0f);
  SKELETON s;
  s.rest.resize(PLAYER_SCENE_HEAD_JOINTS);
  RigFloor_EvaluateWithBlock(block.data(), &channels[0].m[0][0], inputs.data(), &s.rest[0].m[0][0], parts.data(),
                             models.data());
  for (uint32_t k = 0; k < PLAYER_SCENE_HEAD_JOINTS; ++k) s.parents.push_back(static_cast<int16_t>(k == 0 ? -1 : 0));
  return s;
}

SKELETON BenchRest() {
  const model_writer::MODEL bench = RigSkeletonWriter_Bench();
  alignas(16) KZMATRIX channels[RIG_BENCH_CHANNELS];
  for (KZMATRIX& c : channels) Util_MakeScaleMatrix(&c, 1.0f, 1.0f, 1.0f);
  SKELETON s;
  s.rest.resize(RIG_BENCH_OUTPUTS);
  Rig_EvaluateBenchA(&channels[0].m[0][0], nullptr, &s.rest[0].m[0][0], nullptr, nullptr);
  for (const model_writer::JOINT& j : bench.joints) s.parents.push_back(j.parent);
  return s;
}

using V3 = std::array<float, 3>;

V3 At(const SKELETON& s, int32_t joint) {
  const KZMATRIX& m = s.rest[static_cast<size_t>(joint)];
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

// A limb's box from a to b (or the joint a's point moved by `reach`), half
// `across` wide and half `deep` deep, held rigidly by joint `bone`.
struct LIMB {
  int32_t from, to;  // to < 0: from's point plus reach
  int32_t bone;
  float across, deep;
  V3 reach{};
};

// The chain's consecutive joints as limbs, each held by its upper joint.
void ChainLimbs(std::vector<LIMB>& limbs, std::initializer_list<int32_t> chain, float across, float deep) {
  const int32_t* p = chain.begin();
  for (size_t k = 1; k < chain.size(); ++k) limbs.push_back({p[k - 1], p[k], p[k - 1], across, deep});
}

// Solves the 3x3 rows r (v r = w for row vector v); identity when singular.
V3 Unturn(const KZMATRIX& m, const V3& w) {
  const float a = m.m[0][0], b = m.m[0][1], c = m.m[0][2];
  const float d = m.m[1][0], e = m.m[1][1], f = m.m[1][2];
  const float g = m.m[2][0], h = m.m[2][1], i = m.m[2][2];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  if (!(std::fabs(det) > 1e-6f)) return w;
  // v = w M^-1 with M's rows a-c, d-f, g-i.
  const float inv[3][3] = {{(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det},
                           {(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det},
                           {(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det}};
  V3 v{};
  for (int col = 0; col < 3; ++col) v[col] = w[0] * inv[0][col] + w[1] * inv[1][col] + w[2] * inv[2][col];
  return v;
}

void PutShort(std::vector<uint8_t>& data, float v) {
  const auto s = static_cast<int16_t>(std::lround(std::clamp(v, -32767.0f, 32767.0f)));
  data.push_back(static_cast<uint8_t>(s & 0xFF));
  data.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
}

// Positions in 1/16 units (a body's +-250 fit a short with room).
constexpr float kQuantum = 1.0f / 16.0f;

// The skeleton's joints as a model (the rest translations as the binds, the
// given parents) with the limbs' boxes as its one piece and draw entry on
// node 0: positions SHORT4, normals SHORT4N left zero (the skinned-model
// shader draws a vertex without a normal at its material's colour: a flat
// silhouette in the uniform's colour), blend indices UBYTE4 and weights
// UBYTE4N, each vertex wholly its limb's bone. A vertex is stored where the
// bone's rest turn takes it back to its place, so the rest pose skins to
// the boxes as laid out; the skinning palette takes the bind translation
// alone off. A skeleton with more joints than the skinned-model shader has
// palette slots draws through a bone map: the limbs' bones take slots in
// order of first use, the vertices name their slot, and the model's one
// side record marks its palettes as uploaded by map (else the joints past
// the slots would skin from registers that do not exist).
model_writer::MODEL Boxes(const SKELETON& s, const std::vector<LIMB>& limbs) {
  model_writer::MODEL m;
  const bool mapped = s.rest.size() > GFX_MODEL_BONE_MAP_SLOTS;
  std::vector<int32_t> slots;  // palette entry by slot
  const auto slot_of = [&](int32_t bone) {
    if (!mapped) return bone;
    const auto at = std::find(slots.begin(), slots.end(), bone);
    if (at != slots.end()) return static_cast<int32_t>(at - slots.begin());
    slots.push_back(bone);
    return static_cast<int32_t>(slots.size() - 1);
  };
  for (size_t k = 0; k < s.rest.size(); ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "joint_%03zu", k);
    model_writer::JOINT j;
    j.name = std::u16string(name, name + std::char_traits<char>::length(name));
    j.parent = s.parents[k];
    j.bind = At(s, static_cast<int32_t>(k));
    const V3 up = j.parent < 0 ? V3{} : At(s, j.parent);
    for (int i = 0; i < 3; ++i) j.offset[i] = j.bind[i] - up[i];
    m.joints.push_back(j);
  }
  m.groups = {{u"near", 0, 0x1}, {u"far", 0, 0x2}};
  const float q = kQuantum;
  m.elements = {
      {GFX_USAGE_POSITION, 0, 1, 0, 0, 7, 0, {q, q, q, 1}, {1 / q, 1 / q, 1 / q, 1}},
      {GFX_USAGE_NORMAL, 0, 1, 0, 8, 10, 1},
      {GFX_USAGE_BLENDINDICES, 0, 1, 1, 0, 5, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 4, 8, 1},
  };
  m.element_indices = {0, 1, -1, -1};
  std::vector<uint8_t> positions, blends;
  float radius = 0.0f;
  for (const LIMB& limb : limbs) {
    const V3 a = At(s, limb.from);
    V3 b = a;
    if (limb.to >= 0) b = At(s, limb.to);
    else
      for (int i = 0; i < 3; ++i) b[i] += limb.reach[i];
    V3 d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(length > 0.5f)) continue;
    for (float& c : d) c /= length;
    // Across: horizontal and square to the limb (x for an upright one);
    // deep: square to both.
    V3 u{d[2], 0.0f, -d[0]};
    float ul = std::sqrt(u[0] * u[0] + u[2] * u[2]);
    if (ul < 0.2f) u = {1.0f, 0.0f, 0.0f}, ul = 1.0f;
    for (float& c : u) c /= ul;
    if (u[0] < 0.0f) for (float& c : u) c = -c;
    const V3 w{d[1] * u[2] - d[2] * u[1], d[2] * u[0] - d[0] * u[2], d[0] * u[1] - d[1] * u[0]};
    const auto first = static_cast<uint32_t>(positions.size() / 16);
    const KZMATRIX& rest = s.rest[static_cast<size_t>(limb.bone)];
    const V3 bind = At(s, limb.bone);
    for (int end = 0; end < 2; ++end)
      for (int corner = 0; corner < 4; ++corner) {
        const float su = (corner == 0 || corner == 3) ? -1.0f : 1.0f, sw = corner < 2 ? -1.0f : 1.0f;
        const V3& o = end ? b : a;
        V3 p{};
        for (int i = 0; i < 3; ++i) p[i] = o[i] + su * limb.across * u[i] + sw * limb.deep * w[i];
        radius = std::fmax(radius, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
        const V3 stored = Unturn(rest, {p[0] - bind[0], p[1] - bind[1], p[2] - bind[2]});
        for (int i = 0; i < 3; ++i) PutShort(positions, (stored[i] + bind[i]) / q);
        PutShort(positions, 1.0f);
        for (int i = 0; i < 4; ++i) PutShort(positions, 0.0f);
        blends.insert(blends.end(), {static_cast<uint8_t>(slot_of(limb.bone)), 0, 0, 0, 255, 0, 0, 0});
      }
    // Six faces, each seen from both sides.
    static constexpr uint32_t kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                              {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : kFaces) {
      const uint32_t v0 = first + f[0], v1 = first + f[1], v2 = first + f[2], v3 = first + f[3];
      m.indices.insert(m.indices.end(), {v0, v1, v2, v0, v2, v3, v0, v2, v1, v0, v3, v2});
    }
  }
  const auto count = static_cast<uint32_t>(positions.size() / 16);
  m.radius = radius + 10.0f;
  // Two buffer sets, the second sharing the static blend stream.
  for (int k = 0; k < 2; ++k) {
    model_writer::SET set;
    set.streams = {model_writer::STREAM{0, 1, 16, 0, positions, 0},
                   model_writer::STREAM{GFX_STREAM_STATIC, 1, 8, 0, k == 0 ? blends : std::vector<uint8_t>{}, 0}};
    if (k > 0) set.streams[1].byte_size = static_cast<uint32_t>(blends.size());
    set.pieces = {model_writer::PIECE{0, count, 0, 0, {}}};
    m.sets.push_back(set);
  }
  model_writer::DRAW draw;
  draw.index_count = static_cast<uint32_t>(m.indices.size());
  draw.primitive_count = draw.index_count / 3;
  draw.vertex_range = count;
  draw.bit = 0x1;
  if (mapped) {
    draw.bone_map = 1;
    draw.bone_entries = slots;
    m.side_words = {0};
  }
  m.draws = {draw};
  return m;
}

// The on-court body on the rig's 122 outputs: pelvis, abdomen, chest and
// neck, both legs to the toes, both arms to the hands.
std::vector<LIMB> BodyLimbs() {
  std::vector<LIMB> limbs;
  limbs.push_back({118, 119, 0, 12.0f, 11.0f});        // hips
  limbs.push_back({0, 25, 0, 15.0f, 11.0f});           // abdomen
  limbs.push_back({25, 105, 25, 19.0f, 12.0f});        // chest
  limbs.push_back({105, 26, 105, 6.0f, 6.0f});         // neck
  for (int side = 0; side < 2; ++side) {
    const int32_t o = side * 12;
    ChainLimbs(limbs, {1 + o, 2 + o, 3 + o, 4 + o, 5 + o, 6 + o}, 8.0f, 8.0f);  // thigh
    ChainLimbs(limbs, {6 + o, 7 + o, 8 + o, 9 + o}, 6.0f, 6.0f);                // shin
    limbs.push_back({9 + o, 10 + o, 9 + o, 5.0f, 4.0f});                        // foot
    const int32_t a = side == 0 ? 77 : 49;
    ChainLimbs(limbs, {a, a + 1, a + 2, a + 3, a + 4, a + 5, a + 6, a + 7}, 5.5f, 5.5f);  // upper arm
    ChainLimbs(limbs, {a + 7, a + 8, a + 9, a + 10, a + 11}, 4.5f, 4.5f);                // forearm
    limbs.push_back({a + 11, a + 21, a + 11, 4.5f, 2.0f});                              // hand
  }
  return limbs;
}

// The floor head on the main rig's 151 outputs: the skull on the head
// joint (output 26, at the skull's base).
std::vector<LIMB> HeadLimbs() {
  LIMB skull{26, -1, 26, 9.0f, 10.5f};
  skull.reach = {0.0f, 23.0f, 0.0f};
  return {skull};
}

// The bench player on the bench rig's 32 outputs.
std::vector<LIMB> BenchLimbs() {
  std::vector<LIMB> limbs;
  limbs.push_back({0, 2, 1, 15.0f, 11.0f});
  limbs.push_back({2, 21, 2, 19.0f, 12.0f});
  ChainLimbs(limbs, {3, 4, 5, 6, 7, 8, 9, 10, 11}, 5.0f, 5.0f);
  ChainLimbs(limbs, {12, 13, 14, 15, 16, 17, 18, 19, 20}, 5.0f, 5.0f);
  ChainLimbs(limbs, {22, 23, 24, 25, 26}, 7.0f, 7.0f);
  ChainLimbs(limbs, {27, 28, 29, 30, 31}, 7.0f, 7.0f);
  return limbs;
}

std::vector<LIMB> BenchHeadLimbs() {
  LIMB skull{21, -1, 21, 9.0f, 10.5f};
  skull.reach = {0.0f, 25.0f, 0.0f};
  return {skull};
}

// A chain's boxes, for the low-detail bodies and heads.
std::vector<LIMB> ChainBoxes(uint32_t count, float across) {
  std::vector<LIMB> limbs;
  for (uint32_t k = 1; k < count; ++k)
    limbs.push_back({static_cast<int32_t>(k - 1), static_cast<int32_t>(k), static_cast<int32_t>(k - 1), across, across});
  return limbs;
}

// The boxes on the skeleton with `values` morph targets (the given hashes
// first, the rest named "value_NN"); no morph moves a vertex.
model_writer::MODEL Model(const std::u16string& name, const SKELETON& skeleton, const std::vector<LIMB>& limbs,
                          const std::vector<uint32_t>& morph_hashes, uint32_t values) {
  model_writer::MODEL m = Boxes(skeleton, limbs);
  m.name = name;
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

model_writer::MODEL BenchModel(const std::u16string& name, const std::vector<LIMB>& limbs, uint32_t values) {
  return Model(name, BenchRest(), limbs, {}, values);
}

// Body kinds 0-3 from the slightest to the heaviest: wider boxes.
model_writer::MODEL FloorBody(const SKELETON& body, int32_t kind, const std::u16string& name) {
  const float k = static_cast<float>(kind);
  std::vector<LIMB> limbs = BodyLimbs();
  for (LIMB& limb : limbs) {
    limb.across *= 1.0f + 0.08f * k;
    limb.deep *= 1.0f + 0.08f * k;
  }
  return Model(name, body, limbs, {}, kBodyValues);
}

}  // namespace player_scene_writer_local

model_writer::MODEL PlayerSceneWriter_FloorBodyModel(int32_t kind) {
  using namespace player_scene_writer_local;
  return FloorBody(SecondaryRest(), kind < 0 || kind > 3 ? 0 : kind, u"floor_body");
}

model_writer::MODEL PlayerSceneWriter_FloorHeadModel() {
  using namespace player_scene_writer_local;
  return Model(u"floor_head", MainRest(RigBlockWriter_FloorMain()), HeadLimbs(), HeadMorphHashes(),
               RIG_FLOOR_PART_VALUES);
}

std::vector<PLAYER_CONTENT_ITEM> PlayerSceneWriter_HeadScenes(int32_t head) {
  using namespace player_scene_writer_local;
  if (head < 1 || head > PLAYER_CONTENT_HEADS) return {};
  // Heads tinted apart so a drawn frame tells them apart.
  const float t = 0.15f * static_cast<float>(head);
  const std::array<float, 4> colour{0.55f + t, 0.4f + t * 0.5f, 0.3f, 1.0f};
  const std::vector<float> block = RigBlockWriter_FloorMain();
  std::vector<PLAYER_CONTENT_ITEM> items;
  items.push_back(Scene(PLAYER_SCENE_FLOOR_HEAD, PlayerSceneWriter_FloorHeadModel(), HeadNodes(), colour, &block));
  items.push_back(Scene(PLAYER_SCENE_BENCH_HEAD, BenchModel(u"bench_head", BenchHeadLimbs(), 0), HeadNodes(), colour));
  items.push_back(Scene(PLAYER_SCENE_LOW_HEAD,
                        Model(u"low_head", Chain(4, 24.0f, kNeck), ChainBoxes(4, 9.0f), HeadMorphHashes(), 0),
                        HeadNodes(), colour));
  return items;
}

std::vector<PLAYER_CONTENT_ITEM> PlayerSceneWriter_GlobalScenes() {
  using namespace player_scene_writer_local;
  std::vector<PLAYER_CONTENT_ITEM> items;
  // Body kinds 0-3 from the slightest to the heaviest: wider boxes and
  // darker cloth.
  const SKELETON body = SecondaryRest();
  for (int32_t kind = 0; kind < 4; ++kind) {
    const float k = static_cast<float>(kind);
    char text[16];
    std::snprintf(text, sizeof text, "floor_body_%d", kind);
    const std::u16string name(text, text + std::char_traits<char>::length(text));
    items.push_back(Scene(PLAYERMODEL_FLOOR_BODIES[kind], FloorBody(body, kind, name), BodyNodes(0),
                          {0.9f - 0.1f * k, 0.9f - 0.1f * k, 0.95f, 1.0f}));
  }
  items.push_back(Scene(PLAYER_SCENE_GAMEPLAY_BODY, Model(u"gameplay_body", body, BodyLimbs(), {}, kBodyValues),
                        BodyNodes(0), {0.8f, 0.8f, 0.9f, 1.0f}));
  items.push_back(Scene(PLAYER_SCENE_BENCH_BODY, BenchModel(u"bench_body", BenchLimbs(), kBodyValues), BodyNodes(0),
                        {0.7f, 0.7f, 0.85f, 1.0f}));
  items.push_back(Scene(PLAYER_SCENE_BENCH_NOCLOTH_BODY, BenchModel(u"bench_nocloth_body", BenchLimbs(), kBodyValues),
                        BodyNodes(1), {0.6f, 0.6f, 0.7f, 1.0f}));
  items.push_back(Scene(PLAYER_SCENE_REFLECTION_BODY, Model(u"reflection_body", body, BodyLimbs(), {}, 0),
                        BodyNodes(0), {0.5f, 0.5f, 0.6f, 0.5f}));
  items.push_back(Scene(PLAYER_SCENE_REFLECTION_LOW_BODY,
                        Model(u"reflection_low_body", Chain(16, 195.0f, -100.0f), ChainBoxes(16, 12.0f), {}, 0),
                        BodyNodes(0), {0.5f, 0.5f, 0.6f, 0.5f}));
  items.push_back(Scene(PLAYER_SCENE_GLOBAL_HEAD,
                        Model(u"global_head", Chain(4, 24.0f, kNeck), ChainBoxes(4, 9.0f), HeadMorphHashes(), 0),
                        HeadNodes(), {0.6f, 0.45f, 0.35f, 1.0f}));
  return items;
}
