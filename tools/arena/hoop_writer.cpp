/*
 * Builds the models, materials, cloth and package items for the baskets, nets, court markers,
 * street shadow and balls. A shape is collected in a MESH as runs of triangles, each run tied to a
 * scene node; ToModel quantizes its vertices and turns the runs into draws. A SCENE_FORM supplies
 * the matching node table, and Scene joins model and form into one item. Node numbers are
 * therefore shared state between the mesh builders and the forms: a change to one needs the same
 * change in the other. The exported functions append items in a fixed order and stop at the first
 * failure.
 */
#include "tools/arena/hoop_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "presentation/arena/court/ball_queue.h"
#include "presentation/arena/court/baskets.h"
#include "presentation/arena/court/court_indicators.h"
#include "presentation/arena/court/stanchion_clocks.h"
#include "presentation/arena/court/street_shadows.h"
#include "presentation/overlay/panels/player_rings.h"
#include "render/model/model.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/scene/debug_views.h"
#include "render/scene/scene_handlers.h"
#include "tools/arena/cloth_mesh_writer.h"
#include "tools/cloth/cloth_writer.h"
#include "tools/model/model_writer.h"

namespace hoop_writer_local {

using V3 = std::array<float, 3>;
using model_writer::MODEL;
using model_writer::SCENE_FORM;

// A stored position is the coordinate divided by this step, so a signed short reaches about 2,047
// units. The furthest post corner, at z 1516, is stored as 24256; 304.8 becomes 4877, which reads
// back as 304.8125.
constexpr float kQuantum = 1.0f / 16.0f;
constexpr float kPi = 3.14159265f;
// The court's lengths (cm): the glass's face, the post behind it, the rim.
constexpr float kGlassZ = 1310.64f;
constexpr float kPostZ = 1500.0f;
constexpr float kPostTop = 330.0f;
constexpr float kRimY = 304.8f;
constexpr float kRimInner = 22.86f;
constexpr float kRimOuter = 24.5f;
constexpr float kGlassHalfWidth = 91.44f;
constexpr float kGlassBottom = 289.0f;
constexpr float kGlassTop = 395.68f;
constexpr uint32_t kOpacity = 0x8c4054fau;
// The hoop's own materials (the rim, the glass and the reflection's by
// their names; the post's a kind of this writer's).
constexpr uint32_t kRimMaterial = 0x502d5b56u;
constexpr uint32_t kGlassMaterial = 0xb6358f29u;
constexpr uint32_t kReflectionMaterial = 0xd4013b0au;
// Indices into the form's node table, used by the mesh builders as run nodes and by HoopForm as
// slots. From kFirstDigitNode on, each clock slot takes two nodes, one a side, and the four lights
// follow.
enum NODE : uint16_t { kUnitNode = 0, kRimNode = 1, kGlassNode = 2, kReflectionNode = 3, kFirstDigitNode = 4 };
constexpr uint16_t kFirstLightNode = kFirstDigitNode + 2 * ARENA_CLOCK_SLOTS;
constexpr uint16_t kNodeCount = kFirstLightNode + 4;

// Triangle soup with a current joint and a current run. Positions, normals and joints grow
// together, one entry a vertex; runs and run_nodes are parallel too. Call Node before the first
// shape, set joint before the vertices it should move, and call Close after the last shape.
struct MESH {
  std::vector<V3> positions, normals;
  std::vector<uint8_t> joints;
  std::vector<uint32_t> indices;
  std::vector<std::pair<uint32_t, uint32_t>> runs;
  std::vector<uint16_t> run_nodes;
  uint8_t joint = 0;
  // Starts a run for a node. The run before it is closed first, and dropped if it gained no
  // indices, so two Node calls in a row leave just the second.
  void Node(uint16_t node) {
    Close();
    if (!runs.empty() && runs.back().second == 0) runs.pop_back(), run_nodes.pop_back();
    runs.push_back({static_cast<uint32_t>(indices.size()), 0});
    run_nodes.push_back(node);
  }
  // Measures the last run from its first index to the present end. Without this call after the
  // last shape the run keeps its count of 0 and ToModel skips it; calling it twice gives the same
  // result.
  void Close() {
    if (!runs.empty()) runs.back().second = static_cast<uint32_t>(indices.size()) - runs.back().first;
  }
  // The vertex takes whichever joint is current now; a later change of joint leaves it alone. The
  // returned index counts from the start of the whole mesh, not of the run.
  uint32_t Vertex(const V3& p, const V3& n = {0, 0, 0}) {
    positions.push_back(p);
    normals.push_back(n);
    joints.push_back(joint);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  // No face is culled: one winding a quad.
  void Quad(const V3& a, const V3& b, const V3& c, const V3& d) {
    // Corners must go round the outline, since the split runs along the a-c diagonal. The four
    // vertices are the quad's own, with zero normals.
    const uint32_t i = Vertex(a), j = Vertex(b), k = Vertex(c), l = Vertex(d);
    indices.insert(indices.end(), {i, j, k, i, k, l});
  }
  // Sorts the two corners on each axis first, so callers may multiply z by a side's sign of -1 and
  // still pass near and far in the same order. Six quads: 24 vertices and 36 indices.
  void Box(const V3& p, const V3& q) {
    const float x0 = std::min(p[0], q[0]), x1 = std::max(p[0], q[0]), y0 = std::min(p[1], q[1]),
                y1 = std::max(p[1], q[1]), z0 = std::min(p[2], q[2]), z1 = std::max(p[2], q[2]);
    Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});
    Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0});
    Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0});
    Quad({x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0});
    Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1});
    Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});
  }
  // A flat ring in the floor's plane, 8 segments.
  void Ring(float y, float cz, float inner, float outer) {
    // Segment k spans the angles k/8 to (k+1)/8 of a turn: k = 2 runs from 90 to 135 degrees.
    // Neighbouring segments repeat their shared corners. An inner radius of 0 folds two corners
    // onto the centre and leaves one visible triangle a segment.
    for (int32_t k = 0; k < 8; ++k) {
      const float a = 2.0f * kPi * static_cast<float>(k) / 8.0f, b = 2.0f * kPi * static_cast<float>(k + 1) / 8.0f;
      Quad({inner * std::cos(a), y, cz + inner * std::sin(a)}, {outer * std::cos(a), y, cz + outer * std::sin(a)},
           {outer * std::cos(b), y, cz + outer * std::sin(b)}, {inner * std::cos(b), y, cz + inner * std::sin(b)});
    }
  }
};

// Rounds to the nearest integer and writes it low byte first. The cast does not clamp, so the
// caller must keep the value within a signed short.
void PutShort(std::vector<uint8_t>& data, float v) {
  const auto s = static_cast<int16_t>(std::lround(static_cast<double>(v)));
  data.push_back(static_cast<uint8_t>(s & 0xFF));
  data.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
}

// Packs a mesh into one vertex set, with each vertex bound wholly to one joint. The centre and
// radius are the caller's figures and are not measured from the vertices, so moving a shape means
// revising them by hand. The joint numbers in the mesh must exist in the list passed here.
MODEL ToModel(const MESH& mesh, const std::u16string& name, std::vector<model_writer::JOINT> joints, V3 centre,
              float radius) {
  MODEL m;
  m.name = name;
  m.radius = radius;
  m.centre = centre;
  m.joints = std::move(joints);
  m.groups = {{u"all", 0, 0x1}};
  const float q = kQuantum;
  // Stream 0 holds position and normal at bytes 0 and 8 of a 16-byte vertex; stream 1 holds joint
  // indices and weights at bytes 0 and 4 of an 8-byte one. The position's two vectors are the
  // quantum and its inverse, with 1 for w. The packing loop below must write exactly this layout.
  m.elements = {
      {GFX_USAGE_POSITION, 0, 1, 0, 0, 7, 0, {q, q, q, 1}, {1 / q, 1 / q, 1 / q, 1}},
      {GFX_USAGE_NORMAL, 0, 1, 0, 8, 10, 1},
      {GFX_USAGE_BLENDINDICES, 0, 1, 1, 0, 5, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 4, 8, 1},
  };
  m.element_indices = {0, 1, -1, -1};
  std::vector<uint8_t> positions, blends;
  for (size_t v = 0; v < mesh.positions.size(); ++v) {
    for (float c : mesh.positions[v]) PutShort(positions, c / q);
    // w is stored as a plain 1, since its scale in the element is 1 rather than the quantum.
    PutShort(positions, 1.0f);
    for (float c : mesh.normals[v]) PutShort(positions, c * 32767.0f);
    PutShort(positions, 0.0f);
    // Four joint indices, then four weights: the full 255 goes to the first joint, so the vertex
    // moves rigidly with it.
    blends.insert(blends.end(), {mesh.joints[v], 0, 0, 0, 255, 0, 0, 0});
  }
  const auto count = static_cast<uint32_t>(mesh.positions.size());
  model_writer::SET set;
  set.streams = {model_writer::STREAM{0, 1, 16, 0, positions, 0},
                 model_writer::STREAM{GFX_STREAM_STATIC, 1, 8, 0, blends, 0}};
  set.pieces = {model_writer::PIECE{0, count, 0, 0, {}}};
  m.sets = {set};
  m.indices = mesh.indices;
  for (size_t r = 0; r < mesh.runs.size(); ++r) {
    // An empty run can remain at the end of the list, where no later Node call removed it; it must
    // not become a draw.
    if (!mesh.runs[r].second) continue;
    model_writer::DRAW draw;
    draw.first_index = mesh.runs[r].first;
    draw.index_count = mesh.runs[r].second;
    draw.primitive_count = draw.index_count / 3;
    // Indices count from the start of the whole mesh, so each draw covers the full vertex range
    // even when its run uses a small part of it.
    draw.vertex_range = count;
    draw.bit = 0x1;
    draw.node = mesh.run_nodes[r];
    m.draws.push_back(draw);
  }
  return m;
}

// One side's four joints: the root, the unit swinging at the post's top,
// the rim pivoting at the glass, the basket's frame on the root at the
// default transform (its matrix built from these exact values).
struct SIDE {
  // The sign is multiplied into each z, so one set of positive lengths describes both ends of the
  // court.
  float s;  // -1 side 0 (-z), +1 side 1
  V3 unit() const { return {0.0f, kPostTop, s * kPostZ}; }
  V3 rim() const { return {0.0f, kRimY, s * kGlassZ}; }
  // Each joint gives its absolute position, its offset from the parent and the parent's index. For
  // side 1 the rim is at z 1310.64 under a unit at 1500, so its offset is -25.2 in y and -189.36
  // in z. The basket's two vectors are equal because its parent sits at the origin.
  std::vector<model_writer::JOINT> Joints() const {
    const V3 u = unit(), r = rim();
    const V3 basket{0.0f, ARENA_BASKET_Y, s * ARENA_BASKET_Z};
    return {{u"root", {0, 0, 0}, {0, 0, 0}, -1},
            {u"unit", u, u, 0},
            {u"rim", r, {r[0] - u[0], r[1] - u[1], r[2] - u[2]}, 1},
            {u"basket", basket, basket, 0}};
  }
  // Adds the ring and the bracket joining it to the glass, to whichever run is open. It leaves the
  // current joint at 2, so a caller that goes on adding shapes must set the joint again.
  void Rim(MESH& m) const {
    m.joint = 2;
    m.Ring(kRimY, s * ARENA_BASKET_Z, kRimInner, kRimOuter);
    m.Box({-3.0f, kRimY - 2.0f, s * (ARENA_BASKET_Z + kRimOuter)}, {3.0f, kRimY + 1.0f, s * kGlassZ});
  }
  // The side's main part, in vertices of absolute court position. The runs here cover the post,
  // the rim, this side's digits and its lights, and their order is the draw order.
  MODEL Unit() const {
    MESH m;
    m.Node(kUnitNode);
    m.joint = 0;
    m.Box({-8.0f, 0.0f, s * kPostZ}, {8.0f, kPostTop, s * (kPostZ + 16.0f)});
    m.joint = 1;
    m.Box({-5.0f, kPostTop - 8.0f, s * (kGlassZ + 2.0f)}, {5.0f, kPostTop + 4.0f, s * kPostZ});
    // The bar under the glass, 4 units high, with its top edge on the glass's lower edge. It
    // swings with joint 1, as the glass does.
    m.Box({-kGlassHalfWidth, kGlassBottom - 4.0f, s * kGlassZ}, {kGlassHalfWidth, kGlassBottom, s * (kGlassZ + 2.0f)});
    m.Node(kRimNode);
    Rim(m);
    // The stanchion's display on the post's court face: the game clock's
    // four digits and separator over the shot clock's two, and the lights.
    m.joint = 0;
    // Half a unit toward the court from the post's face, so the quads do not lie in the same plane
    // as the post.
    const float face = s * (kPostZ - 0.5f);
    const int32_t side = s < 0.0f ? 0 : 1;
    // Slot order is that of the clock material table: 0 to 3 the upper row's digits, 4 and 5 the
    // lower row's, 6 and 7 the narrow ones, which get width 1 instead of 3 below.
    const float xs[ARENA_CLOCK_SLOTS] = {-7.0f, -3.5f, 1.0f, 4.5f, -2.0f, 2.0f, -0.5f, -0.5f};
    const float ys[ARENA_CLOCK_SLOTS] = {250, 250, 250, 250, 240, 240, 250, 240};
    for (int32_t i = 0; i < ARENA_CLOCK_SLOTS; ++i) {
      // Same numbering as in HoopForm: slot 3 on side 1 is node 4 + 6 + 1 = 11. Nodes of the other
      // side are left to the other unit's model.
      m.Node(static_cast<uint16_t>(kFirstDigitNode + 2 * i + side));
      const float x = xs[i], y = ys[i], w = i >= 6 ? 1.0f : 3.0f;
      m.Quad({x, y, face}, {x + w, y, face}, {x + w, y + 8.0f, face}, {x, y + 8.0f, face});
    }
    // A side owns every second light: side 0 takes lights 0 and 2, side 1 takes 1 and 3. The first
    // of each pair sits at y 262, the second at 266.
    for (int32_t light = side; light < 4; light += 2) {
      m.Node(static_cast<uint16_t>(kFirstLightNode + light));
      const float y = light < 2 ? 262.0f : 266.0f;
      m.Quad({-7.0f, y, face}, {7.0f, y, face}, {7.0f, y + 2.0f, face}, {-7.0f, y + 2.0f, face});
    }
    m.Close();
    return ToModel(m, u"hoop_unit", Joints(), {0.0f, 200.0f, s * 1400.0f}, 260.0f);
  }
  // A single pane in a model of its own, one unit behind the glass's front plane. The radius of
  // 110 covers the half diagonal, about 106.
  MODEL Glass() const {
    MESH m;
    m.Node(kGlassNode);
    m.joint = 1;
    const float z = s * (kGlassZ + 1.0f), w = kGlassHalfWidth;
    m.Quad({-w, kGlassBottom, z}, {w, kGlassBottom, z}, {w, kGlassTop, z}, {-w, kGlassTop, z});
    m.Close();
    return ToModel(m, u"hoop_glass", Joints(), {0.0f, 342.0f, z}, 110.0f);
  }
  // Repeats the post, arm and rim under one node, without digits or lights. It keeps the same four
  // joints as the unit, so the copy can follow the same swing and bend.
  MODEL Reflection() const {
    MESH m;
    m.Node(kReflectionNode);
    m.joint = 0;
    m.Box({-8.0f, 0.0f, s * kPostZ}, {8.0f, kPostTop, s * (kPostZ + 16.0f)});
    m.joint = 1;
    m.Box({-5.0f, kPostTop - 8.0f, s * (kGlassZ + 2.0f)}, {5.0f, kPostTop + 4.0f, s * kPostZ});
    Rim(m);
    m.Close();
    return ToModel(m, u"hoop_reflection", Joints(), {0.0f, 165.0f, s * 1400.0f}, 220.0f);
  }
  // The rim alone on one joint at the rim's pivot: placed by the mirrored
  // rim bone, it lies behind the glass.
  MODEL MirroredRim() const {
    MESH m;
    m.Node(kRimNode);
    Rim(m);
    // Rim marks its vertices with joint 2, but this model has just joint 0. The renumbering has to
    // come after Rim.
    for (uint8_t& j : m.joints) j = 0;
    m.Close();
    const V3 r = rim();
    return ToModel(m, u"hoop_mirror", {{u"rim", r, r, -1}}, {0.0f, kRimY, s * ARENA_BASKET_Z}, 40.0f);
  }
};

// One hash serves as both name and kind. Each parameter is a hash with its count of floats, and
// the node's values must supply that many floats in the same order.
model_writer::FORM_NODE Node(uint32_t kind, std::vector<std::pair<uint32_t, uint16_t>> parameters) {
  model_writer::FORM_NODE n;
  n.name_hash = kind;
  n.kind = kind;
  n.parameters = std::move(parameters);
  return n;
}

// The form for both baskets in one scene. The home unit is the form's own part, and its model is
// passed separately by HoopWriter_HoopItems; the other seven models are carried in the form
// itself.
SCENE_FORM HoopForm() {
  SCENE_FORM form;
  form.name = u"baskets";
  form.name_hash = ARENA_HOOP_SCENE;
  form.part = u"unit_home";
  form.part_hash = ARENA_BASKET_PART_TAGS[0][0];
  form.colour = {0.85f, 0.4f, 0.1f, 1.0f};
  // Both tables are sized up front so that nodes can be filled by number. An entry left without
  // parameters, such as the reflection's or a light's, keeps an empty value list.
  form.nodes.resize(kNodeCount);
  form.node_values.resize(kNodeCount);
  form.nodes[kUnitNode] = Node(model_writer::ModelWriter_Hash(u"hoop_post"), {{kOpacity, 1}});
  form.nodes[kRimNode] = Node(kRimMaterial, {{kOpacity, 1}});
  form.nodes[kGlassNode] = Node(kGlassMaterial, {{kOpacity, 1}});
  form.nodes[kReflectionNode] = Node(kReflectionMaterial, {});
  for (uint16_t n : {kUnitNode, kRimNode, kGlassNode}) form.node_values[n] = {1.0f};
  // The digits' texture transform starts on the digit texture's first cell.
  for (int32_t i = 0; i < ARENA_CLOCK_SLOTS; ++i)
    for (int32_t side = 0; side < 2; ++side) {
      const auto n = static_cast<size_t>(kFirstDigitNode + 2 * i + side);
      form.nodes[n] = Node(ARENA_CLOCK_MATERIALS[i][side], {{ARENA_CLOCK_TRANSFORM_PARAMETER, 4}});
      form.node_values[n] = {1.0f, 1.0f, 0.0f, 0.0f};
    }
  for (int32_t i = 0; i < 4; ++i) form.nodes[kFirstLightNode + i] = Node(ARENA_CLOCK_LIGHT_MATERIALS[i], {});
  const SIDE home{-1.0f}, away{1.0f};
  // The order must match more_part_hashes entry for entry, since a model gets its tag by position
  // alone. The home unit is missing from both lists because part_hash above already tags it.
  form.more_models = {{home.Glass(), u"glass_home"},     {home.Reflection(), u"reflection_home"},
                      {home.MirroredRim(), u"mirror_home"}, {away.Unit(), u"unit_away"},
                      {away.Glass(), u"glass_away"},     {away.Reflection(), u"reflection_away"},
                      {away.MirroredRim(), u"mirror_away"}};
  form.more_part_hashes = {ARENA_BASKET_PART_TAGS[0][1], ARENA_BASKET_PART_TAGS[0][2], ARENA_BASKET_PART_TAGS[0][3],
                           ARENA_BASKET_PART_TAGS[1][0], ARENA_BASKET_PART_TAGS[1][1], ARENA_BASKET_PART_TAGS[1][2],
                           ARENA_BASKET_PART_TAGS[1][3]};
  return form;
}

// A net in its basket's frame: five rings of 14 from the rim down to a
// narrower bottom ring, a cloth of 72 particles. The top ring is pinned to
// joint 0 (the basket's frame); the first two particles, on joint 1, are
// the ends of the ball's sphere, whose radius the baskets set while a ball
// is in the net. The scene's mesh is the cloth's: its first stream holds
// the cloth's 72 render vertices (one a particle of the rings, the last
// repeated twice) as the solver writes them, at rest here.
constexpr uint32_t kNetRings = 5, kNetRing = 14, kNetFirst = 2;
constexpr uint32_t kNetVertices = kNetRings * kNetRing + 2;
// The column wraps, so column 14 is column 0 again: ring 1 column 13 is particle 29 and column 14
// is particle 16. The row does not wrap and must stay below kNetRings.
uint32_t NetParticle(uint32_t r, uint32_t c) { return kNetFirst + r * kNetRing + c % kNetRing; }
V3 NetPoint(uint32_t r, uint32_t c) {
  // Radius and height both run linearly with the ring. Ring 2 has t = 0.5, so its radius is 15.93
  // and it hangs 20 below the rim; ring 4 ends at radius 9 and 40 below.
  const float top = kRimY - ARENA_BASKET_Y, t = static_cast<float>(r) / static_cast<float>(kNetRings - 1);
  const float radius = kRimInner + (9.0f - kRimInner) * t, a = 2.0f * kPi * static_cast<float>(c % kNetRing) / kNetRing;
  return {radius * std::cos(a), top - 40.0f * t, radius * std::sin(a)};
}

// Fills the cloth in dependent steps: the rest positions first, then the constraints whose lengths
// are measured from them, then the render vertices that refer to the particles by number.
cloth_writer::GARMENT NetGarment() {
  using namespace cloth_writer;
  GARMENT g;
  g.max_speed_horizontal = g.max_speed_vertical = 400.0f;
  g.inertia_horizontal = g.inertia_vertical = 0.2f;
  g.substep_rate = 120.0f;
  g.force_factor = 980.0f;
  g.damping = 0.1f;
  // A count, not a list: particles 0 to 15 are the pinned ones. The sphere's two ends and the top
  // ring must therefore keep the lowest numbers.
  g.pinned = kNetFirst + kNetRing;
  const uint32_t n = kNetFirst + kNetRings * kNetRing;
  // Four floats a particle, starting at zero. The sphere's two ends keep x, y and z at the frame's
  // origin and just get their w of 1 below.
  g.rest.assign(4 * n, 0.0f);
  g.skin.assign(n, SKIN{{0, 0, 0}, {1024, 0, 0}});
  for (uint32_t i = 0; i < kNetFirst; ++i) g.rest[4 * i + 3] = 1.0f, g.skin[i] = SKIN{{1, 0, 0}, {1024, 0, 0}};
  for (uint32_t r = 0; r < kNetRings; ++r)
    for (uint32_t c = 0; c < kNetRing; ++c) {
      const uint32_t p = NetParticle(r, c);
      const V3 q = NetPoint(r, c);
      for (int32_t k = 0; k < 3; ++k) g.rest[4 * p + k] = q[k];
      g.rest[4 * p + 3] = 1.0f;
    }
  // The distance between two particles at rest, used as a constraint's length. The rest array must
  // be complete before the first call.
  const auto length = [&g](uint32_t a, uint32_t b) {
    float d = 0.0f;
    for (int32_t k = 0; k < 3; ++k) d += (g.rest[4 * b + k] - g.rest[4 * a + k]) * (g.rest[4 * b + k] - g.rest[4 * a + k]);
    return std::sqrt(d);
  };
  CAPSULE ball;
  ball.radius[0] = ball.radius[1] = 0.0f;
  // Starts at ring 1, as the pinned top ring needs no constraints of its own. Each of the 56 free
  // particles adds one link round its ring, one up to the ring above, and one minimum distance.
  for (uint32_t r = 1; r < kNetRings; ++r)
    for (uint32_t c = 0; c < kNetRing; ++c) {
      const uint32_t p = NetParticle(r, c), right = NetParticle(r, c + 1), up = NetParticle(r - 1, c);
      const uint32_t across = NetParticle(r, c + 2);
      g.distances.push_back(CONSTRAINT{p, right, length(p, right), 0.5f, 0.5f});
      // The rim's ring stays where the basket puts it.
      g.distances.push_back(CONSTRAINT{up, p, length(up, p), r == 1 ? 0.0f : 0.5f, r == 1 ? 1.0f : 0.5f});
      // Holds a particle apart from the one two steps round the ring at no less than their rest
      // distance, which resists the ring folding flat.
      g.min_distances.push_back(CONSTRAINT{p, across, length(p, across), 0.5f, 0.5f});
      ball.free.push_back(ENTRY{p, p, p});
    }
  // The top ring's 14 particles go in the pinned list, the 56 below it in the free one; the
  // sphere's own ends are in neither.
  for (uint32_t c = 0; c < kNetRing; ++c) ball.pinned.push_back(ENTRY{NetParticle(0, c), NetParticle(0, c), NetParticle(0, c)});
  g.capsules.push_back(ball);
  // Tangent along the ring, bitangent from the ring above to the one below.
  for (uint32_t r = 0; r < kNetRings; ++r)
    for (uint32_t c = 0; c < kNetRing; ++c) {
      const int32_t b = static_cast<int32_t>(NetParticle(r, c));
      // Neighbours are stored as offsets from the base particle. Ring 1 column 0 has base 16: its
      // left neighbour 29 gives +13, the right one +1, the one above -14 and the one below +14.
      RENDER_VERTEX v{};
      v.base = static_cast<uint32_t>(b);
      // Adding kNetRing - 1 steps one column back without taking an unsigned column below zero.
      v.s1 = static_cast<int32_t>(NetParticle(r, c + kNetRing - 1)) - b;
      v.s2 = static_cast<int32_t>(NetParticle(r, c + 1)) - b;
      // A missing ring above or below gives offset 0, the particle itself, so the top and bottom
      // rings take their bitangent from one side.
      v.t1 = r > 0 ? static_cast<int32_t>(NetParticle(r - 1, c)) - b : 0;
      v.u0 = r + 1 < kNetRings ? static_cast<int32_t>(NetParticle(r + 1, c)) - b : 0;
      v.facing = 1;
      g.vertices.push_back(v);
    }
  while (g.vertices.size() < kNetVertices) g.vertices.push_back(g.vertices.back());
  return g;
}

// The render mesh must keep the vertex order NetGarment uses: ring by ring, then the padding. Its
// joints also follow the garment's skin, 0 for the top and 1 for the ball.
MODEL Net() {
  std::vector<CLOTH_MESH_VERTEX> vertices;
  for (uint32_t i = 0; i < kNetVertices; ++i) {
    // Indices 70 and 71 are held at vertex 69, the same padding that NetGarment adds to its render
    // vertices. No triangle uses the two.
    const uint32_t at = std::min(i, kNetRings * kNetRing - 1);
    const float a = 2.0f * kPi * static_cast<float>(at % kNetRing) / kNetRing;
    // After the position come three unit directions: round the ring, outward from the axis, and
    // down. The outward one is level and ignores the net's taper.
    vertices.push_back({NetPoint(at / kNetRing, at % kNetRing), {-std::sin(a), 0.0f, std::cos(a)},
                        {std::cos(a), 0.0f, std::sin(a)}, {0.0f, -1.0f, 0.0f}});
  }
  std::vector<uint32_t> indices;
  for (uint32_t r = 0; r + 1 < kNetRings; ++r)
    for (uint32_t c = 0; c < kNetRing; ++c) {
      // The modulo closes the ring: in ring 0, column 13 has i = 13 and j = 0, giving the
      // triangles 13, 0, 14 and 13, 14, 27.
      const uint32_t i = r * kNetRing + c, j = r * kNetRing + (c + 1) % kNetRing;
      indices.insert(indices.end(), {i, j, j + kNetRing, i, j + kNetRing, i + kNetRing});
    }
  return ClothMeshWriter_Model(u"net", {{u"top", {0, 0, 0}, {0, 0, 0}, -1}, {u"ball", {0, 0, 0}, {0, 0, 0}, 0}},
                               vertices, std::move(indices), {0.0f, kRimY - ARENA_BASKET_Y - 20.0f, 0.0f}, 32.0f);
}

// The street venues' shadow model for the players: a disc of 45 on the
// floor, just above it.
MODEL StreetShadow() {
  MESH m;
  m.Node(0);
  // The inner radius of 0 makes the ring a full disc of eight triangles. The height of 0.5 is
  // eight quantization steps, so it is stored exactly.
  m.Ring(0.5f, 0.0f, 0.0f, 45.0f);
  m.Close();
  return ToModel(m, u"street_shadow", {{u"root", {0, 0, 0}, {0, 0, 0}, -1}}, {0.0f, 0.5f, 0.0f}, 45.0f);
}

// A sphere of the ball's radius about the origin: 8 meridians and 5
// bands, or 6 and 4 for the low-detail packages.
MODEL Ball(const char16_t* name, int low) {
  MESH m;
  m.Node(0);
  const int32_t meridians = low ? 6 : 8, bands = low ? 4 : 5;
  const float r = ARENA_NET_BALL_RADIUS;
  // Gives a point by band (from the pole at +y downward) and meridian, and writes its unit normal
  // through n. On a sphere about the origin the position is that normal times the radius.
  auto at = [r, bands, meridians](int32_t band, int32_t meridian, V3* n) {
    const float t = kPi * static_cast<float>(band) / bands, p = 2.0f * kPi * static_cast<float>(meridian) / meridians;
    *n = {std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)};
    return V3{r * (*n)[0], r * (*n)[1], r * (*n)[2]};
  };
  for (int32_t b = 0; b < bands; ++b)
    for (int32_t k = 0; k < meridians; ++k) {
      V3 n[4];
      const V3 p0 = at(b, k, &n[0]), p1 = at(b + 1, k, &n[1]), p2 = at(b + 1, k + 1, &n[2]), p3 = at(b, k + 1, &n[3]);
      // The vertices are added patch by patch and not shared, though neighbours have equal
      // positions and normals.
      const uint32_t i = m.Vertex(p0, n[0]), j = m.Vertex(p1, n[1]), l = m.Vertex(p2, n[2]), o = m.Vertex(p3, n[3]);
      if (b > 0) m.indices.insert(m.indices.end(), {i, j, l});
      if (b + 1 < bands) m.indices.insert(m.indices.end(), {i, l, o});
    }
  m.Close();
  return ToModel(m, name, {{u"root", {0, 0, 0}, {0, 0, 0}, -1}}, {0, 0, 0}, r);
}

// Appends one scene item and returns 1. If the build gives an empty record it returns 0 and leaves
// the list as it was.
int Scene(std::vector<PLAYER_CONTENT_ITEM>* items, const MODEL& model, const SCENE_FORM& form) {
  PLAYER_CONTENT_ITEM scene;
  scene.name_hash = form.name_hash;
  scene.type_hash = GFX_SCENE_RESOURCE_TYPE;
  scene.record = model_writer::ModelWriter_BuildScene(model, form).bytes;
  if (scene.record.empty()) return 0;
  items->push_back(std::move(scene));
  return 1;
}

// A form for a model whose draws all use node 0: one material with an opacity of 1, its kind
// derived from the scene's hash.
SCENE_FORM Simple(const char16_t* name, uint32_t hash, const char16_t* part, uint32_t part_hash,
                  std::array<float, 4> colour) {
  SCENE_FORM form;
  form.name = name;
  form.name_hash = hash;
  form.part = part;
  form.part_hash = part_hash;
  form.colour = colour;
  form.nodes = {Node(hash + 1u, {{kOpacity, 1}})};
  form.node_values = {{1.0f}};
  return form;
}

// A court indicator on the floor: the ring (16 segments between radii 40
// and 48) or the arrow (a wedge pointing along +z) on node 0, and three
// chevrons ahead of it on nodes 1..3.
MODEL Indicator(const char16_t* name, int arrow) {
  MESH m;
  m.Node(0);
  if (arrow) {
    // The wedge is 60 wide at z = 0 and narrows to 8 at z = 70, short of the first chevron at 80.
    m.Quad({-30, 0, 0}, {30, 0, 0}, {4, 0, 70}, {-4, 0, 70});
  } else {
    for (int32_t k = 0; k < 16; ++k) {
      const float a = 2.0f * kPi * static_cast<float>(k) / 16.0f, b = 2.0f * kPi * static_cast<float>(k + 1) / 16.0f;
      m.Quad({40 * std::cos(a), 0, 40 * std::sin(a)}, {48 * std::cos(a), 0, 48 * std::sin(a)},
             {48 * std::cos(b), 0, 48 * std::sin(b)}, {40 * std::cos(b), 0, 40 * std::sin(b)});
    }
  }
  for (int32_t k = 0; k < 3; ++k) {
    m.Node(static_cast<uint16_t>(1 + k));
    // Chevrons start at z 80, 96 and 112. Each is two slanted strips that meet at x = 0, so the
    // last one's tip reaches z 124.
    const float z = 80.0f + 16.0f * static_cast<float>(k);
    m.Quad({-12, 0, z}, {-8, 0, z}, {0, 0, z + 8}, {0, 0, z + 12});
    m.Quad({8, 0, z}, {12, 0, z}, {0, 0, z + 12}, {0, 0, z + 8});
  }
  m.Close();
  return ToModel(m, name, {{u"root", {0, 0, 0}, {0, 0, 0}, -1}}, {0, 0, 56}, 80.0f);
}

// The broadcast's ring under a shown offensive player: a flat ring (radii
// 34 and 42, 8 segments) on one node holding the player's colour twice.
MODEL PlayerRing() {
  MESH m;
  m.Node(0);
  m.Ring(0.0f, 0.0f, 34.0f, 42.0f);
  m.Close();
  return ToModel(m, u"player_ring", {{u"root", {0, 0, 0}, {0, 0, 0}, -1}}, {0, 0, 0}, 42.0f);
}

SCENE_FORM PlayerRingForm() {
  SCENE_FORM form = Simple(u"player_ring", PLAYER_RING_MODEL, u"player_ring", 0, {1.0f, 1.0f, 1.0f, 1.0f});
  // Replaces the opacity node from Simple. Two parameters of four floats need eight values in one
  // list, the first colour's four and then the second's.
  form.nodes = {Node(PLAYER_RING_MODEL + 1u, {{PLAYER_RING_COLOUR_A, 4}, {PLAYER_RING_COLOUR_B, 4}})};
  form.node_values = {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}};
  return form;
}

// Every node takes the indicator's colour, the arrow's its alpha too; the
// scene's second of time is the fade the rings run through.
SCENE_FORM IndicatorForm(const char16_t* name, uint32_t hash, const uint32_t chevrons[3], int arrow) {
  SCENE_FORM form;
  form.name = name;
  form.name_hash = hash;
  form.part = name;
  // Parameters and values grow in step: four floats for a ring, five for an arrow. Adding a
  // parameter without its value would shift what follows.
  std::vector<std::pair<uint32_t, uint16_t>> parameters = {{ARENA_INDICATOR_COLOUR_PARAMETER, 4}};
  std::vector<float> values = {1.0f, 1.0f, 1.0f, 1.0f};
  if (arrow) parameters.push_back({ARENA_ARROW_ALPHA_PARAMETER, 1}), values.push_back(1.0f);
  form.nodes = {Node(hash + 1u, parameters)};
  // Nodes 1 to 3 take the chevron materials in the order Indicator numbers its chevrons; all four
  // nodes then start with the same values.
  for (int32_t k = 0; k < 3; ++k) form.nodes.push_back(Node(chevrons[k], parameters));
  form.node_values.assign(form.nodes.size(), values);
  form.end_time = 1.0f;
  return form;
}

}  // namespace hoop_writer_local

// Takes no input and depends on no side: the net is built in its basket's own frame, so one result
// serves both baskets.
std::vector<uint8_t> HoopWriter_NetCloth() { return cloth_writer::ClothWriter_Build(hoop_writer_local::NetGarment()); }

// Appends to the caller's list and returns 0 at the first failure. Items appended before that stay
// in the list.
int HoopWriter_HoopItems(std::vector<PLAYER_CONTENT_ITEM>* items) {
  namespace L = hoop_writer_local;
  if (!items) return 0;
  const L::SIDE home{-1.0f};
  if (!L::Scene(items, home.Unit(), L::HoopForm())) return 0;
  const char16_t* names[2] = {u"net_home", u"net_away"};
  // Built once and copied into both items. An empty result ends the call before either net is
  // added.
  const std::vector<uint8_t> cloth = HoopWriter_NetCloth();
  if (cloth.empty()) return 0;
  for (int32_t side = 0; side < 2; ++side) {
    // The scene and the cloth item share one name hash and differ by type, which is how the two
    // are paired.
    if (!L::Scene(items, L::Net(), L::Simple(names[side], ARENA_NET_NAMES[side], u"net", 0, {0.95f, 0.95f, 0.95f, 1.0f})))
      return 0;
    items->push_back(PLAYER_CONTENT_ITEM{ARENA_NET_NAMES[side], CLOTH_RESOURCE_TYPE, cloth, {}});
  }
  return L::Scene(items, L::Indicator(u"court_ring", 0), L::IndicatorForm(u"court_ring", ARENA_RING_MODEL, ARENA_RING_CHEVRONS, 0)) &&
         L::Scene(items, L::Indicator(u"court_arrow", 1),
                  L::IndicatorForm(u"court_arrow", ARENA_ARROW_MODEL, ARENA_ARROW_CHEVRONS, 1)) &&
         L::Scene(items, L::PlayerRing(), L::PlayerRingForm()) &&
         L::Scene(items, L::StreetShadow(),
                  L::Simple(u"street_shadow", ARENA_STREET_SHADOW_MODEL, u"street_shadow", 0, {0.0f, 0.0f, 0.0f, 0.5f}));
}

// The file argument of the functions below indexes this table. Entry i + 3 is the low-detail form
// of entry i, in the same colour; the default argument 1 picks "kavball.iff".
const HOOP_WRITER_BALL_FILE HOOP_WRITER_BALL_FILES[HOOP_WRITER_BALL_FILE_COUNT] = {
    {"ababall.iff", {0.72f, 0.2f, 0.16f, 1.0f}, 0},     {"kavball.iff", {0.85f, 0.38f, 0.1f, 1.0f}, 0},
    {"tovrball.iff", {0.55f, 0.3f, 0.14f, 1.0f}, 0},    {"ababall_lo.iff", {0.72f, 0.2f, 0.16f, 1.0f}, 1},
    {"kavball_lo.iff", {0.85f, 0.38f, 0.1f, 1.0f}, 1}, {"tovrball_lo.iff", {0.55f, 0.3f, 0.14f, 1.0f}, 1}};

// Both scenes use the same sphere at the same detail. They differ in names, hashes and part tag. A
// file number outside the table gives 0 and adds nothing.
int HoopWriter_BallItems(std::vector<PLAYER_CONTENT_ITEM>* items, int32_t file) {
  namespace L = hoop_writer_local;
  if (!items || file < 0 || file >= HOOP_WRITER_BALL_FILE_COUNT) return 0;
  const HOOP_WRITER_BALL_FILE& f = HOOP_WRITER_BALL_FILES[file];
  return L::Scene(items, L::Ball(u"ball", f.low), L::Simple(u"ball", ARENA_BALL_SCENE, u"ball", 0, f.colour)) &&
         L::Scene(items, L::Ball(u"ball_shadow", f.low),
                  L::Simple(u"ball_shadow", ARENA_BALL_SHADOW_SCENE, u"Ball", ARENA_BALL_SHADOW_TAG, f.colour));
}

// The null check comes first, so a missing output ends the call before the scenes are built.
int HoopWriter_BuildBallPackage(std::vector<uint8_t>* out, int32_t file) {
  std::vector<PLAYER_CONTENT_ITEM> items;
  return out && HoopWriter_BallItems(&items, file) && PlayerContentWriter_BuildPackage(items, out);
}
