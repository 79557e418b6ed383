/*
 * Builds the camera operators' content as a list of items in memory: for each variant a scene
 * record holding two box-built models, an animation record, and then flat-coloured textures. MESH
 * gathers quads into index runs, ToModel turns those into vertex streams and one draw per run, and
 * ModelWriter_OperatorItems joins the models with a form of materials and appends the records. The
 * node numbers tie it together: a run's node ends up in its draw and indexes the form's nodes, so
 * the enum, the runs and the kinds table must keep one order.
 */
#include "tools/model/operator_writer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "camera/operators/camera_operators.h"
#include "presentation/arena/arena_lights.h"
#include "presentation/arena/camera_operator_models.h"
#include "render/model/model.h"
#include "render/resource/texture_handler.h"
#include "render/scene/debug_views.h"
#include "render/scene/scene_handlers.h"
#include "tools/scene/scene_writer.h"

namespace model_writer {

// Also the base of each variant's three own textures, which are packed at 0.6, 0.8 and 1.0 times
// these values.
const std::array<float, 4> OPERATOR_MODEL_COLOURS[OPERATOR_MODEL_VARIANTS] = {
    {0.20f, 0.30f, 0.80f, 1.0f}, {0.15f, 0.60f, 0.25f, 1.0f}, {0.85f, 0.75f, 0.10f, 1.0f},
    {0.70f, 0.20f, 0.65f, 1.0f}, {0.10f, 0.70f, 0.75f, 1.0f}, {0.90f, 0.45f, 0.15f, 1.0f}};

namespace {

constexpr float kQuantum = 1.0f / 16.0f;
using V3 = std::array<float, 3>;

// Boxes as index runs, one run a draw entry (each a material node).
struct MESH {
  std::vector<V3> positions;
  std::vector<uint32_t> indices;
  std::vector<std::pair<uint32_t, uint32_t>> runs;  // {first index, count}
  // Parallel to runs: Run pushes to both, so one index serves the two.
  std::vector<uint16_t> run_nodes;

  // The corners must go round the edge in order, since the quad is split along a-c. Each quad adds
  // 4 vertices and 12 indices, so a box adds 24 and 72.
  void Quad(const V3& a, const V3& b, const V3& c, const V3& d) {
    const auto first = static_cast<uint32_t>(positions.size());
    for (const V3* p : {&a, &b, &c, &d}) positions.push_back(*p);
    // Both windings: the flat stand-in figures are seen from all sides.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
  }
  void Box(const V3& lo, const V3& hi) {
    const float x0 = lo[0], y0 = lo[1], z0 = lo[2], x1 = hi[0], y1 = hi[1], z1 = hi[2];
    Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});
    Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0});
    Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0});
    Quad({x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0});
    Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1});
    Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});
  }
  // The boxes added from here to Close are drawn with the node.
  void Run(uint16_t node) {
    // The count stays 0 until Close measures how far the indices have grown, so each Run needs its
    // Close before the next Run.
    runs.push_back({static_cast<uint32_t>(indices.size()), 0});
    run_nodes.push_back(node);
  }
  void Close() { runs.back().second = static_cast<uint32_t>(indices.size()) - runs.back().first; }
};

// Rounds to the nearest integer and stores the low byte first. There is no clamp, so v must fit 16
// bits: at 1/16 unit that allows coordinates just under 2048.
void PutShort(std::vector<uint8_t>& data, float v) {
  const auto s = static_cast<int16_t>(std::lround(static_cast<double>(v)));
  data.push_back(static_cast<uint8_t>(s & 0xFF));
  data.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
}

// One joint and one piece; positions SHORT4 (1/16 units) with zero normals
// (drawn at the part's colour), blend indices and weights.
MODEL ToModel(const MESH& mesh, const std::u16string& name, V3 centre, float radius) {
  MODEL m;
  m.name = name;
  m.radius = radius;
  m.centre = centre;
  m.joints = {{u"root", {0, 0, 0}, {0, 0, 0}, -1}};
  m.groups = {{u"all", 0, 0x1}};
  const float q = kQuantum;
  // Stream 0 holds position at byte 0 and normal at byte 8; stream 1 holds blend indices at 0 and
  // weights at 4. These offsets must match the order of the pushes below.
  m.elements = {
      {GFX_USAGE_POSITION, 0, 1, 0, 0, 7, 0, {q, q, q, 1}, {1 / q, 1 / q, 1 / q, 1}},
      {GFX_USAGE_NORMAL, 0, 1, 0, 8, 10, 1},
      {GFX_USAGE_BLENDINDICES, 0, 1, 1, 0, 5, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 4, 8, 1},
  };
  m.element_indices = {0, 1, -1, -1};
  std::vector<uint8_t> positions, blends;
  for (const V3& p : mesh.positions) {
    // A height of 180 becomes 180 * 16 = 2880, stored as bytes 0x40 0x0B.
    for (float c : p) PutShort(positions, c / q);
    // The fourth component has scale 1 in the element, so it is stored as a plain 1.
    PutShort(positions, 1.0f);
    // These four zeros fill the normal's 8 bytes and bring the vertex to the 16-byte stride given
    // below.
    for (int k = 0; k < 4; ++k) PutShort(positions, 0.0f);
    // All four indices name joint 0 and the first weight takes the full 255, so each vertex
    // follows the root alone.
    blends.insert(blends.end(), {0, 0, 0, 0, 255, 0, 0, 0});
  }
  const auto count = static_cast<uint32_t>(mesh.positions.size());
  SET set;
  set.streams = {STREAM{0, 1, 16, 0, positions, 0}, STREAM{GFX_STREAM_STATIC, 1, 8, 0, blends, 0}};
  set.pieces = {PIECE{0, count, 0, 0, {}}};
  m.sets = {set};
  m.indices = mesh.indices;
  // The runs share one vertex list, so each draw states the whole vertex range. The figure's
  // clothing run has three boxes: 216 indices, 72 triangles.
  for (size_t r = 0; r < mesh.runs.size(); ++r) {
    DRAW draw;
    draw.first_index = mesh.runs[r].first;
    draw.index_count = mesh.runs[r].second;
    draw.primitive_count = draw.index_count / 3;
    draw.vertex_range = count;
    draw.bit = 0x1;
    draw.node = mesh.run_nodes[r];
    m.draws.push_back(draw);
  }
  return m;
}

// The scene's nodes: the figure's clothing, look and other material, then
// the camera's clothing and look.
enum : uint16_t { kClothing, kLook, kOther, kCameraBody, kCameraLens, kNodes };

// Appends one character, so variant must be 0 to 9: "operator" with 3 gives "operator_3".
std::u16string Name(const char16_t* what, int32_t variant) {
  return std::u16string(what) + u"_" + static_cast<char16_t>(u'0' + variant);
}

}  // namespace

MODEL ModelWriter_OperatorFigure(int32_t variant) {
  MESH m;
  // Taller variants (pair variants 0 and 1) and slimmer ones apart.
  const float h = OPERATOR_MODEL_HEIGHT * (variant < 2 ? 1.0f : 0.95f);
  // Variant 0 has h = 180 and w = 20: legs reach 90, the body 153 and the head 180. Variant 3 has
  // h = 171 and w = 22.
  const float w = variant % 2 ? 22.0f : 20.0f;
  m.Run(kClothing);
  m.Box({-w, 0.0f, -8.0f}, {-2.0f, h * 0.5f, 8.0f});
  m.Box({2.0f, 0.0f, -8.0f}, {w, h * 0.5f, 8.0f});
  m.Box({-w - 2.0f, h * 0.5f, -12.0f}, {w + 2.0f, h * 0.85f, 12.0f});
  m.Close();
  m.Run(kLook);
  m.Box({-10.0f, h * 0.85f, -10.0f}, {10.0f, h, 10.0f});
  m.Close();
  // A shadow card under the feet, of a kind the dressing does not fill.
  m.Run(kOther);
  m.Quad({-30.0f, 0.5f, -30.0f}, {30.0f, 0.5f, -30.0f}, {30.0f, 0.5f, 30.0f}, {-30.0f, 0.5f, 30.0f});
  m.Close();
  // Measured from half height, the farthest corner is the card's, about 99 units away at h = 180,
  // inside the radius of 108.
  return ToModel(m, Name(u"operator_figure", variant), {0.0f, h * 0.5f, 0.0f}, h * 0.6f);
}

// Modelled where it is carried, in the figure's space, so it needs no offset: the body spans z 5
// to 45 and the lens 45 to 60.
MODEL ModelWriter_OperatorCamera(int32_t variant) {
  MESH m;
  const float* c = OPERATOR_CAMERA_CENTRE;
  m.Run(kCameraBody);
  m.Box({c[0] - 8.0f, c[1] - 12.0f, c[2] - 25.0f}, {c[0] + 8.0f, c[1] + 12.0f, c[2] + 15.0f});
  m.Close();
  m.Run(kCameraLens);
  m.Box({c[0] - 6.0f, c[1] - 6.0f, c[2] + 15.0f}, {c[0] + 6.0f, c[1] + 6.0f, c[2] + 30.0f});
  m.Close();
  return ToModel(m, Name(u"operator_camera", variant), {c[0], c[1], c[2]}, 40.0f);
}

// Appends to the list without clearing it. When a scene record comes back empty it returns 0, and
// items added before that stay in the list.
int ModelWriter_OperatorItems(std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items) return 0;
  std::vector<uint32_t> textures;
  // Adds each texture name once; when a name comes again, the colour given first stands.
  auto texture = [&](uint32_t name, uint32_t colour) {
    if (std::find(textures.begin(), textures.end(), name) != textures.end()) return;
    textures.push_back(name);
    items->push_back(PlayerContentWriter_TextureItem(name, 4, colour));
  };
  for (int32_t v = 0; v < OPERATOR_MODEL_VARIANTS; ++v) {
    const CAMERA_OPERATOR_VARIANT& row = CAMERA_OPERATOR_VARIANT_TABLE[v];
    SCENE_FORM form;
    form.name = Name(u"operator", v);
    form.name_hash = row.model;
    form.part = u"figure";
    form.colour = OPERATOR_MODEL_COLOURS[v];
    form.more_models = {{ModelWriter_OperatorCamera(v), u"camera"}};
    const std::vector<uint32_t> slots(ARENA_OPERATOR_TEXTURE_SLOTS, ARENA_OPERATOR_TEXTURE_SLOTS + 4);
    std::vector<std::pair<uint32_t, uint16_t>> lights;
    for (uint32_t p : ARENA_LIGHT_PARAMETERS) lights.push_back({p, 1});
    form.nodes.resize(kNodes);
    form.node_slots.resize(kNodes);
    const uint32_t kinds[kNodes] = {ARENA_OPERATOR_CLOTHING_KIND, ARENA_OPERATOR_LOOK_KIND, OPERATOR_MODEL_OTHER_KIND,
                                    ARENA_OPERATOR_CLOTHING_KIND, ARENA_OPERATOR_LOOK_KIND};
    // Nodes of one kind share one definition (the bind finds it by the
    // kind's name), so the figure's and the camera's materials of a kind
    // carry the same slots and parameters.
    for (uint16_t n = 0; n < kNodes; ++n) {
      // Offsets from 1 keep the five node names apart from each other and from the scene's own
      // name, row.model.
      form.nodes[n].name_hash = row.model + 1u + n;
      form.nodes[n].kind = kinds[n];
      if (n == kOther) continue;
      form.nodes[n].parameters = lights;
      form.node_slots[n] = slots;
    }
    PLAYER_CONTENT_ITEM scene;
    scene.name_hash = row.model;
    scene.type_hash = GFX_SCENE_RESOURCE_TYPE;
    scene.record = ModelWriter_BuildScene(ModelWriter_OperatorFigure(v), form).bytes;
    if (scene.record.empty()) return 0;
    items->push_back(std::move(scene));
    // The animation set: the operators' idle cycle of four seconds.
    scene_writer::SCENE cycle;
    cycle.name = Name(u"operator_idle", v);
    cycle.name_hash = row.animations;
    cycle.end_time = 4.0f;
    PLAYER_CONTENT_ITEM animations;
    animations.name_hash = row.animations;
    animations.type_hash = GFX_SCENE_RESOURCE_TYPE;
    animations.record = scene_writer::SceneWriter_Build(cycle);
    items->push_back(std::move(animations));
    // Packs to ARGB with full alpha. Variant 0 at scale 0.6 gives 0.12, 0.18 and 0.48, rounded to
    // 31, 46 and 122: 0xFF1F2E7A.
    const auto pack = [](const std::array<float, 4>& c, float scale) {
      uint32_t out = 0xFF000000u;
      for (int k = 0; k < 3; ++k)
        out |= static_cast<uint32_t>(std::lround(std::clamp(c[static_cast<size_t>(k)] * scale, 0.0f, 1.0f) * 255.0f))
               << (16 - 8 * k);
      return out;
    };
    for (int32_t t = 0; t < 3; ++t) texture(row.textures[t], pack(OPERATOR_MODEL_COLOURS[v], 0.6f + 0.2f * t));
  }
  // Greys in steps of 0x10 from 0x20. Up to i = 13 (0xF0) no channel carries into the next.
  for (int32_t i = 0; i < CAMERA_OPERATOR_COLOURS; ++i)
    texture(CAMERA_OPERATOR_COLOUR_HASHES[i], 0xFF202020u + 0x00101010u * static_cast<uint32_t>(i));
  for (uint32_t t : ARENA_OPERATOR_CLOTHING_TEXTURES) texture(t, 0xFF808080u);
  return 1;
}

}  // namespace model_writer
