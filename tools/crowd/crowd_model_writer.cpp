/*
 * Makes the crowd's models out of boxes, each box tied to a single joint of a 24-joint skeleton,
 * and packs them into scenes. A skeleton frame is made first, because it fills in the joint rest
 * positions from which the boxes are placed. Meshes are then added one by one to shared vertex and
 * index data, each as its own draw, and the vertex data is handed to the model once the last mesh
 * is in. The card scene stands apart: it has one root joint and a single quad.
 */
#include "tools/crowd/crowd_model_writer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "presentation/arena/crowd/crowd_instance.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "render/model/model.h"
#include "render/scene/debug_views.h"

namespace crowd_model_writer_local {

using model_writer::MODEL;

// Rest offsets from the parent (cm) of the 24 joints: pelvis 0, left leg
// 1-4, right leg 5-8, spine 9, left arm 10-15, head 16, right arm 17-22,
// the floor reference 23. Seated: the thighs run forward.
struct JOINT_DEF {
  const char16_t* name;
  int16_t parent;
  std::array<float, 3> offset;
};
// A parent must come before its children, since Frame adds each offset to the parent's finished
// position. The boxes name joints by their index here, so a new order would move them to other
// joints. The head, for example, rests at y = 25 + 30 = 55.
constexpr JOINT_DEF kJoints[24] = {
    {u"pelvis", -1, {0, 0, 0}},        {u"hipL", 0, {10, -5, 0}},      {u"kneeL", 1, {0, 0, 40}},
    {u"ankleL", 2, {0, -40, 0}},       {u"toeL", 3, {0, -5, 10}},      {u"hipR", 0, {-10, -5, 0}},
    {u"kneeR", 5, {0, 0, 40}},         {u"ankleR", 6, {0, -40, 0}},    {u"toeR", 7, {0, -5, 10}},
    {u"spine", 0, {0, 25, 0}},         {u"shoulderL", 9, {18, 22, 0}}, {u"armL", 10, {4, 0, 0}},
    {u"elbowL", 11, {0, -28, 0}},      {u"wristL", 12, {0, -25, 0}},   {u"handL", 13, {0, -8, 0}},
    {u"fingersL", 14, {0, -6, 0}},     {u"head", 9, {0, 30, 0}},       {u"shoulderR", 9, {-18, 22, 0}},
    {u"armR", 17, {-4, 0, 0}},         {u"elbowR", 18, {0, -28, 0}},   {u"wristR", 19, {0, -25, 0}},
    {u"handR", 20, {0, -8, 0}},        {u"fingersR", 21, {0, -6, 0}},  {u"reference", 0, {0, 0, 0}}};
// What each clip joint carries besides (0, 12, 0) for every joint but the
// root: the offsets above are the sums.
constexpr float kClipRise = 12.0f;

// A box: centre relative to its joint's rest position, half extents.
struct BOX {
  // An index into kJoints, also written as the blend index of the box's vertices.
  int32_t joint;
  std::array<float, 3> centre;
  std::array<float, 3> half;
};

// A higher level has fewer boxes: eleven for levels 0 and 1, six for 2, one for 3. w scales the
// trunk and the width of the thighs; the head, arms and shins keep their size.
std::vector<BOX> Body(int32_t level, float w) {
  // The single box spans the seated trunk and head: the spine rests at y = 25, so it runs from 25
  // + 10 - 38 = -3 to 73.
  if (level == 3) return {{9, {0, 10, 0}, {16 * w, 38, 9 * w}}};
  if (level == 2)
    return {{9, {0, 10, 0}, {16 * w, 30, 9 * w}}, {16, {0, 11, 0}, {9, 11, 9}},
            {12, {0, -12, 0}, {4, 22, 4}},        {19, {0, -12, 0}, {4, 22, 4}},
            {1, {0, 0, 20}, {7 * w, 7, 22}},      {5, {0, 0, 20}, {7 * w, 7, 22}}};
  return {{0, {0, 5, 0}, {15 * w, 10, 10 * w}}, {9, {0, 15, 0}, {17 * w, 17, 9 * w}},
          {16, {0, 11, 0}, {9, 11, 9}},         {11, {0, -14, 0}, {4, 14, 4}},
          {12, {0, -12, 0}, {3.5f, 12, 3.5f}},  {18, {0, -14, 0}, {4, 14, 4}},
          {19, {0, -12, 0}, {3.5f, 12, 3.5f}},  {1, {0, 0, 20}, {7 * w, 7, 20}},
          {2, {0, -20, 0}, {5, 20, 5}},         {5, {0, 0, 20}, {7 * w, 7, 20}},
          {6, {0, -20, 0}, {5, 20, 5}}};
}

// Only part 3 uses level and w; the props are the same box at every level. Any number outside 0 to
// 5 gives the sign.
std::vector<BOX> Part(int32_t part, int32_t level, float w) {
  switch (part) {
    case 0: return {{14, {0, 12, 0}, {5, 15, 2}}};  // foam finger, left hand
    case 1: return {{21, {0, 12, 0}, {5, 15, 2}}};
    case 2: return {{14, {0, 30, 0}, {1, 30, 1}}};  // stick
    case 3: return Body(level, w);
    case 4: return {{21, {0, -10, 0}, {10, 15, 1}}};  // towels
    case 5: return {{14, {0, -10, 0}, {10, 15, 1}}};
    default: return {{14, {0, 55, 0}, {30, 20, 1}}};  // sign
  }
}

// Writes the low byte first whatever the host's byte order. -80, which is -5 cm in sixteenths,
// becomes B0 FF.
void PutShorts(std::vector<uint8_t>& data, std::initializer_list<int16_t> values) {
  for (int16_t v : values) {
    data.push_back(static_cast<uint8_t>(v & 0xFF));
    data.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
}

constexpr float kScale = 1.0f / 16.0f;  // 16-bit positions in 1/16 cm

using REST = std::array<std::array<float, 3>, 24>;

// Boxes skinned to one joint each, one draw per mesh, in one vertex set.
struct MESHES {
  // Both arrays grow together, 16 bytes of positions and 8 of blends for each vertex; vertices is
  // the number written so far by all draws.
  std::vector<uint8_t> positions, blends;
  uint32_t vertices = 0;
  // rest must come from the Frame call that made m, or the boxes will not sit on that model's
  // joints.
  void Add(model_writer::MODEL* m, const REST& rest, const std::vector<BOX>& boxes, uint32_t group_hash,
           uint16_t node) {
    using namespace model_writer;
    const float q = kScale;
    // Rounds to the nearest sixteenth: 3.5 cm becomes 56. The 16-bit result holds roughly -2048 to
    // 2047 cm, and a larger value would not survive the cast.
    const auto at = [q](float v) { return static_cast<int16_t>(std::lround(v / q)); };
    // Faces: normal axis, sign; corners counter-clockwise seen from outside.
    static const int kFaces[6][4][3] = {
        {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},     {{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}},
        {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},     {{-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}},
        {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},     {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}};
    // Row f is the normal of face f in kFaces, so the two tables must keep the same order.
    static const int kNormals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    DRAW d;
    // The start values are taken before any box is added; the counts after the loop are
    // differences from them.
    d.first_index = static_cast<uint32_t>(m->indices.size());
    d.lowest_vertex = vertices;
    d.node = node;
    d.bit = 0x1;
    d.group_hash = group_hash;
    for (const BOX& b : boxes) {
      for (int32_t f = 0; f < 6; ++f) {
        // Corners are not shared between faces, because each face needs its own normal. That makes
        // 24 vertices a box.
        for (int32_t c = 0; c < 4; ++c) {
          float p[3];
          for (int32_t k = 0; k < 3; ++k)
            p[k] = rest[b.joint][k] + b.centre[k] + b.half[k] * static_cast<float>(kFaces[f][c][k]);
          // The fourth value is 1, not a scaled number: the position element in Frame has 1 for w
          // where x, y and z have the scale.
          PutShorts(positions, {at(p[0]), at(p[1]), at(p[2]), 1});
          PutShorts(positions, {static_cast<int16_t>(32767 * kNormals[f][0]), static_cast<int16_t>(32767 * kNormals[f][1]),
                                static_cast<int16_t>(32767 * kNormals[f][2]), 0});
          // Four joint indices, then four weights. The whole weight, 255, is on the first index,
          // so a box moves rigidly with its joint.
          blends.insert(blends.end(), {static_cast<uint8_t>(b.joint), 0, 0, 0, 255, 0, 0, 0});
        }
        // Indices count from the start of the shared vertex set, not from the draw's lowest
        // vertex. Both triangles start at the face's first corner, which keeps its winding.
        const uint32_t v = vertices + static_cast<uint32_t>(4 * f);
        m->indices.insert(m->indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
      }
      vertices += 24;
    }
    // A body of eleven boxes gives 396 indices, 132 triangles and a vertex range of 264.
    d.index_count = static_cast<uint32_t>(m->indices.size()) - d.first_index;
    d.primitive_count = d.index_count / 3;
    d.vertex_range = vertices - d.lowest_vertex;
    m->draws.push_back(d);
  }
  // Call it once, after the last Add: the streams are copied here, so later boxes would have
  // indices but no vertices in the model. The strides 16 and 8 are the bytes Add writes for one
  // vertex.
  void Finish(model_writer::MODEL* m) {
    using namespace model_writer;
    SET set;
    set.streams = {STREAM{0, 1, 16, 0, positions, 0}, STREAM{GFX_STREAM_STATIC, 1, 8, 0, blends, 0}};
    set.pieces = {PIECE{0, vertices, 0, 0, {}}};
    m->sets = {set};
  }
};

}  // namespace crowd_model_writer_local
namespace CMW = crowd_model_writer_local;

namespace crowd_model_writer_local {

// The 24-joint skeleton with its vertex layout; rest holds the joints'
// rest positions. Standing moves the legs under the pelvis.
model_writer::MODEL Frame(const char16_t* name, bool standing, REST* rest) {
  using namespace model_writer;
  MODEL m;
  m.name = name;
  m.radius = 150.0f;
  m.centre = {0, 60, 0};
  for (int32_t j = 0; j < 24; ++j) {
    const JOINT_DEF& d = kJoints[j];
    std::array<float, 3> offset = d.offset;
    // The knee goes below the hip instead of in front of it: the left one rests at (10, -50, 0)
    // rather than (10, -5, 40), and the ankle follows to y = -90.
    if (standing && (j == 2 || j == 6)) offset = {0, -45, 0};
    if (standing && (j == 3 || j == 7)) offset = {0, -40, 0};
    JOINT joint;
    joint.name = d.name;
    joint.parent = d.parent;
    // Only the stored offset loses the rise; the rest position keeps the full sum. The spine is
    // stored with y = 13 but rests at 25.
    const float rise = j == 0 ? 0.0f : kClipRise;
    joint.offset = {offset[0], offset[1] - rise, offset[2]};
    for (int32_t k = 0; k < 3; ++k) (*rest)[j][k] = (d.parent >= 0 ? (*rest)[d.parent][k] : 0.0f) + offset[k];
    joint.bind = (*rest)[j];
    m.joints.push_back(joint);
  }
  m.groups = {{u"crowd", 0, 0x1}};
  const float q = kScale;
  // These places must match what Add writes: position at 0 and normal at 8 in stream 0, joint
  // indices at 0 and weights at 4 in stream 1.
  m.elements = {
      {GFX_USAGE_POSITION, 0, 1, 0, 0, 7, 0, {q, q, q, 1}, {1 / q, 1 / q, 1 / q, 1}},
      {GFX_USAGE_NORMAL, 0, 1, 0, 8, 10, 1},
      {GFX_USAGE_BLENDINDICES, 0, 1, 1, 0, 5, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 4, 8, 1},
  };
  m.element_indices = {0, 1, -1, -1};
  return m;
}

// A standing body: pelvis, chest, head, arms and legs.
std::vector<BOX> StandingBody(float w) {
  // The leg boxes hang on the lower joint and reach up from it: the thigh on the knee covers y =
  // -50 to -6, the shin on the ankle -90 to -50. This fits only the rest positions of a standing
  // Frame.
  return {{0, {0, 5, 0}, {15 * w, 10, 10 * w}}, {9, {0, 15, 0}, {17 * w, 17, 9 * w}},
          {16, {0, 11, 0}, {9, 11, 9}},         {11, {0, -14, 0}, {4, 14, 4}},
          {12, {0, -12, 0}, {3.5f, 12, 3.5f}},  {18, {0, -14, 0}, {4, 14, 4}},
          {19, {0, -12, 0}, {3.5f, 12, 3.5f}},  {2, {0, 22, 0}, {6 * w, 22, 6}},
          {3, {0, 20, 0}, {5, 20, 5}},          {6, {0, 22, 0}, {6 * w, 22, 6}},
          {7, {0, 20, 0}, {5, 20, 5}}};
}

}  // namespace crowd_model_writer_local

// Both ends of the range are included. Every model adds 4 levels of 7 parts, so models 1 to 3 make
// 84 draws.
model_writer::MODEL CrowdModel_Skeleton(int32_t first_model, int32_t last_model) {
  CMW::REST rest{};
  model_writer::MODEL m = CMW::Frame(first_model == 1 ? u"crowd_skeleton_a" : u"crowd_skeleton_b", false, &rest);
  CMW::MESHES meshes;
  for (int32_t model = first_model; model <= last_model; ++model) {
    // Each model is a little wider than the one before: 0.91 for model 1, 1.15 for model 5.
    const float w = 0.85f + 0.06f * static_cast<float>(model);
    for (int32_t level = 0; level < 4; ++level)
      for (int32_t part = 0; part < 7; ++part) {
        char16_t name[64];
        Arena_FormatCrowdMeshName(model, level, part, name, 64);
        // The hash of the formatted name marks the draw, and the level goes in as its node number.
        meshes.Add(&m, rest, CMW::Part(part, level, w), model_writer::ModelWriter_Hash(name),
                   static_cast<uint16_t>(level));
      }
  }
  meshes.Finish(&m);
  return m;
}

// 0 gives the tray carrier, any other value the back-pack carrier.
model_writer::MODEL CrowdModel_Vendor(int32_t which) {
  CMW::REST rest{};
  model_writer::MODEL m = CMW::Frame(which == 0 ? u"vendor_tray" : u"vendor_pack", true, &rest);
  // The node's look-up word and its meshes: a tray carrier with a drinks
  // tray, a snack box or a stack of cups; a back-pack carrier with a tank
  // or a pennant pole.
  m.key = which == 0 ? 0x7AE44A07u : 0x4CF37E94u;
  CMW::MESHES meshes;
  // Entry k belongs to hash k in kMeshes. The first three are held at the hands (joints 14 and
  // 21), the last two sit behind the spine (joint 9), where z is negative.
  const std::vector<CMW::BOX> props[5] = {
      {{14, {0, 0, 20}, {25, 2, 18}}},
      {{14, {0, 8, 20}, {20, 10, 14}}},
      {{14, {0, 12, 18}, {6, 14, 6}}, {21, {0, 12, 18}, {6, 14, 6}}},
      {{9, {0, 20, -18}, {14, 22, 8}}},
      {{9, {0, 70, -12}, {1.5f, 70, 1.5f}}, {9, {8, 120, -12}, {10, 8, 0.5f}}}};
  static constexpr uint32_t kMeshes[5] = {0x18C1E39Bu, 0x31095769u, 0x9F61C6F8u, 0x62983E8Du, 0xCCF0AF1Cu};
  // Takes meshes 0 to 2 for the tray carrier, 3 and 4 for the other. Each mesh repeats the whole
  // body before its prop, so one draw shows a complete vendor.
  for (int32_t k = which == 0 ? 0 : 3; k < (which == 0 ? 3 : 5); ++k) {
    std::vector<CMW::BOX> boxes = CMW::StandingBody(1.0f);
    boxes.insert(boxes.end(), props[k].begin(), props[k].end());
    meshes.Add(&m, rest, boxes, kMeshes[k], 0);
  }
  meshes.Finish(&m);
  return m;
}

std::vector<uint8_t> CrowdModel_BuildScene() {
  model_writer::SCENE_FORM form;
  form.name = u"crowd";
  form.name_hash = CROWD_MODEL_SCENE_NAME;
  form.part = u"crowd";
  form.vertex_shader = "crowd_member.vs";
  // Items 0 and 1 are the prototypes' skeletons; the vendors' come after.
  form.more_models = {{CrowdModel_Skeleton(4, 5), u"crowd_b"},
                      {CrowdModel_Vendor(0), u"vendor_tray"},
                      {CrowdModel_Vendor(1), u"vendor_pack"}};
  // The five crowd models are split over two skeletons, 1 to 3 here and 4 to 5 in the list above;
  // a change to one range has to be matched in the other.
  return model_writer::ModelWriter_BuildScene(CrowdModel_Skeleton(1, 3), form).bytes;
}

// colour must point to four floats, which are copied into the form.
std::vector<uint8_t> CrowdModel_BuildCardScene(const float colour[4]) {
  using namespace model_writer;
  MODEL m;
  m.name = u"crowd_cards";
  m.radius = 5000.0f;
  m.joints = {{u"root", {0, 0, 0}, {0, 0, 0}, -1}};
  m.groups = {{u"cards", 0, 0x1}};
  m.elements = {{GFX_USAGE_POSITION, 0, 1, 0, 0, 7, 0, {1, 1, 1, 1}, {1, 1, 1, 1}}};
  m.element_indices = {0, -1, -1, -1};
  // One quad of its own; the second pass draws the crowd data's cards.
  std::vector<uint8_t> positions;
  // The corners are whole numbers 0 and 1 with no scale, unlike the crowd meshes in sixteenths.
  // Each takes four shorts, the 8-byte stride below.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
    CMW::PutShorts(positions, {static_cast<int16_t>(x), static_cast<int16_t>(y), 0, 0});
  SET set;
  set.streams = {STREAM{0, 1, 8, 0, positions, 0}};
  set.pieces = {PIECE{0, 4, 0, 0, {}}};
  m.sets = {set};
  // The triangles share the diagonal from corner 1 to corner 2 and turn the same way.
  m.indices = {0, 1, 2, 2, 1, 3};
  DRAW quad;
  // These counts are set by hand and must follow the index list and the four corners above.
  quad.index_count = 6;
  quad.primitive_count = 2;
  quad.vertex_range = 4;
  quad.bit = 0x1;
  m.draws = {quad};
  SCENE_FORM form;
  form.name = u"crowd_cards";
  form.name_hash = 0x80FE4F18u;
  form.part = u"cards";
  form.vertex_shader = "crowd_card.vs";
  form.pixel_shader = "colour.ps";
  form.colour = {colour[0], colour[1], colour[2], colour[3]};
  // The cards sample atlas A on stage 0, tinted by the material's colour,
  // and keep the members the density reference shows; atlas B is the
  // bake's second target.
  FORM_NODE node;
  node.name_hash = ModelWriter_Hash(u"crowd_cards");
  node.colour_parameter = ModelWriter_Hash(u"CardColour");
  node.texture_slot = CROWD_ATLAS_A_PARAMETER;
  node.pixel_shader = "crowd_card.ps";
  node.reference_parameter = CROWD_DENSITY_PARAMETER;
  form.nodes = {node};
  form.node_slots = {{CROWD_ATLAS_B_PARAMETER}};
  return ModelWriter_BuildScene(m, form).bytes;
}
