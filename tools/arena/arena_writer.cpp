/*
 * Builds the content items for the people and props around the court: simple box figures, one
 * cloth cape, flat textures and effect settings. ArenaWriter_Figure stacks boxes in a MESH,
 * ToModel turns them into a model, Form lists the materials, and ITEMS appends the built scene and
 * then the textures to the caller's list. Boxes and materials meet by node index, so their counts
 * and order must agree. The item functions return 0 for a null list or a failed scene or cloth
 * build, and items appended before the failure stay in the list. The cape takes its own path, its
 * render mesh and its cloth garment both coming from CapePoint.
 */
#include "tools/arena/arena_writer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "presentation/arena/models/announcer_models.h"
#include "presentation/arena/models/cheerleader_models.h"
#include "presentation/arena/models/court_boy_models.h"
#include "presentation/arena/models/finals_props.h"
#include "presentation/arena/models/spectator_models.h"
#include "render/rig/programs/announcer_rig.h"
#include "render/rig/programs/announcer_second_rig.h"
#include "presentation/arena/models/mascot_model.h"
#include "presentation/arena/models/referee_models.h"
#include "presentation/arena/models/skin_materials.h"
#include "render/effects/fx_tweakables.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/model/model.h"
#include "render/scene/debug_views.h"
#include "render/scene/scene_handlers.h"
#include "tools/arena/cloth_mesh_writer.h"
#include "tools/cloth/cloth_writer.h"
#include "tools/effects/fx_tweakables_writer.h"

namespace arena_writer {

namespace {

// Positions are stored as 16-bit multiples of this step. A coordinate of 12 becomes 192, and the
// largest that fits is just under 2048 units.
constexpr float kQuantum = 1.0f / 16.0f;
using V3 = std::array<float, 3>;
using model_writer::DRAW;
using model_writer::MODEL;
using model_writer::SCENE_FORM;

// Triangle soup grouped into runs. Quad and Box only append geometry; whoever calls them must open
// and close the run around it.
struct MESH {
  std::vector<V3> positions;
  std::vector<uint32_t> indices;
  // Pairs of first index and index count. runs[r] is drawn with the node in run_nodes[r], so the
  // two vectors must grow together.
  std::vector<std::pair<uint32_t, uint32_t>> runs;
  std::vector<uint16_t> run_nodes;
  // Takes the corners in order round the edge and adds 4 vertices and 12 indices: two triangles,
  // then the same two with reversed winding. The face therefore shows from both sides, and callers
  // need not care which way the corners turn.
  void Quad(const V3& a, const V3& b, const V3& c, const V3& d) {
    const auto first = static_cast<uint32_t>(positions.size());
    for (const V3* p : {&a, &b, &c, &d}) positions.push_back(*p);
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
  }
  // Six separate quads with no shared corners, so a box costs 24 vertices and 72 indices.
  void Box(const V3& lo, const V3& hi) {
    const float x0 = lo[0], y0 = lo[1], z0 = lo[2], x1 = hi[0], y1 = hi[1], z1 = hi[2];
    Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});
    Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0});
    Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0});
    Quad({x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0});
    Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1});
    Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});
  }
};

// Appends the value rounded to the nearest integer, low byte first. There is no clamping, so the
// caller must keep it within -32768 to 32767. For example 22 / kQuantum is 352, 0x0160, stored as
// 60 01.
void PutShort(std::vector<uint8_t>& data, float v) {
  const auto s = static_cast<int16_t>(std::lround(static_cast<double>(v)));
  data.push_back(static_cast<uint8_t>(s & 0xFF));
  data.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
}

// Turns the mesh into a model with one vertex set, one group and one draw per run. The joint list
// gets a root and bones - 1 children of it, all at the origin; a count of 1 or less gives the root
// alone.
MODEL ToModel(const MESH& mesh, const std::u16string& name, int32_t bones, V3 centre, float radius) {
  MODEL m;
  m.name = name;
  m.radius = radius;
  m.centre = centre;
  m.joints.push_back({u"root", {0, 0, 0}, {0, 0, 0}, -1});
  // The two letters count in base 26, low digit first: joint 1 is bone_ba, 26 is bone_ab and 117
  // is bone_ne. Names stay distinct and made of letters up to joint 675.
  for (int32_t b = 1; b < bones; ++b)
    m.joints.push_back({u"bone_" + std::u16string(1, static_cast<char16_t>(u'a' + b % 26)) +
                            std::u16string(1, static_cast<char16_t>(u'a' + b / 26)),
                        {0, 0, 0}, {0, 0, 0}, 0});
  // The group's mask and the bit set on each draw below are both 0x1, which puts the whole figure
  // in this group.
  m.groups = {{u"all", 0, 0x1}};
  const float q = kQuantum;
  // Stream 0 holds the position at byte 0 and the normal at byte 8; stream 1 holds the blend
  // indices at byte 0 and the weights at byte 4. The position's scale q undoes the division by q
  // below, while its w has scale 1. Offsets here must follow the bytes written in the loop.
  m.elements = {
      {GFX_USAGE_POSITION, 0, 1, 0, 0, 7, 0, {q, q, q, 1}, {1 / q, 1 / q, 1 / q, 1}},
      {GFX_USAGE_NORMAL, 0, 1, 0, 8, 10, 1},
      {GFX_USAGE_BLENDINDICES, 0, 1, 1, 0, 5, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 4, 8, 1},
  };
  m.element_indices = {0, 1, -1, -1};
  std::vector<uint8_t> positions, blends;
  // Writes 16 bytes to the first stream, x, y, z, a w of 1 and four zero shorts for the normal,
  // and 8 bytes to the second. Those sizes are the strides given to the two streams. The weight of
  // 255 sits on joint 0, so the figure moves with its root and the other joints do not bend it.
  for (const V3& p : mesh.positions) {
    for (float c : p) PutShort(positions, c / q);
    PutShort(positions, 1.0f);
    for (int k = 0; k < 4; ++k) PutShort(positions, 0.0f);
    blends.insert(blends.end(), {0, 0, 0, 0, 255, 0, 0, 0});
  }
  const auto count = static_cast<uint32_t>(mesh.positions.size());
  model_writer::SET set;
  set.streams = {model_writer::STREAM{0, 1, 16, 0, positions, 0},
                 model_writer::STREAM{GFX_STREAM_STATIC, 1, 8, 0, blends, 0}};
  // One piece spans the full vertex range, as every draw indexes the same shared vertices.
  set.pieces = {model_writer::PIECE{0, count, 0, 0, {}}};
  m.sets = {set};
  m.indices = mesh.indices;
  // A run of one box has 72 indices, which makes 24 triangles. A mesh without runs yields a model
  // with no draws, even if it has vertices.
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


// The items' builder: scenes, then the textures they bind once each.
struct ITEMS {
  // Borrowed from the caller, who keeps ownership; it must outlive this builder.
  std::vector<PLAYER_CONTENT_ITEM>* out;
  // Names already added through this builder. Textures that were in the caller's list beforehand
  // are not known here, so the check for repeats covers one item function's call.
  std::vector<uint32_t> textures;
  // The first call for a name decides its colour; later calls with the same name do nothing,
  // whatever colour they pass. This lets the tables below repeat names freely.
  void Texture(uint32_t name, uint32_t colour) {
    if (std::find(textures.begin(), textures.end(), name) != textures.end()) return;
    textures.push_back(name);
    out->push_back(PlayerContentWriter_TextureItem(name, 4, colour));
  }
  // Returns 1 when the scene was appended and 0 when the build gave no bytes, in which case the
  // list is left as it was.
  int Scene(const MODEL& model, SCENE_FORM form) {
    PLAYER_CONTENT_ITEM scene;
    scene.name_hash = form.name_hash;
    scene.type_hash = GFX_SCENE_RESOURCE_TYPE;
    scene.record = model_writer::ModelWriter_BuildScene(model, form).bytes;
    if (scene.record.empty()) return 0;
    out->push_back(std::move(scene));
    return 1;
  }
};

// A scene form whose nodes are materials of the kinds (each with its own
// sampler slots).
SCENE_FORM Form(const char16_t* name, uint32_t hash, const std::vector<uint32_t>& kinds,
                const std::vector<uint32_t>& slots, std::array<float, 4> colour) {
  // Node n draws the box whose run carries node n, so kinds must list one material for each box,
  // bottom to top.
  SCENE_FORM form;
  form.name = name;
  form.name_hash = hash;
  form.colour = colour;
  form.nodes.resize(kinds.size());
  form.node_slots.resize(kinds.size());
  for (size_t n = 0; n < kinds.size(); ++n) {
    // Nodes are named by counting on from the scene's hash: node 0 is hash + 1, node 1 is hash +
    // 2. Two nodes of the same kind thus still have different names.
    form.nodes[n].name_hash = hash + 1u + static_cast<uint32_t>(n);
    form.nodes[n].kind = kinds[n];
    form.node_slots[n] = slots;
  }
  return form;
}

// The mascot's cape in its carrier's frame, whose axes the mascot scales by
// 3.5 (so a unit here is 3.5 cm): 5 rows of 8 particles from the shoulders
// down the back, flared out behind so that it falls in as it settles, the
// top row pinned to the carrier; one render vertex a particle.
constexpr uint32_t kCapeColumns = 8, kCapeRows = 5;
// Figures in cm are divided by this to reach the carrier's frame.
constexpr float kCapeUnit = 3.5f;
// Row by row numbering: the top row is 0 to 7 and the last particle is 39. The pinned count, the
// render offsets and the mesh indices all rely on it.
uint32_t CapeParticle(uint32_t r, uint32_t c) { return r * kCapeColumns + c; }
// In cm, x runs from -35 to 35 in steps of 10, y falls from 150 to 70 and z goes back from -13 to
// -45. Particle 0 is (-35, 150, -13) / 3.5, about (-10, 42.9, -3.7).
V3 CapePoint(uint32_t r, uint32_t c) {
  const float x = -35.0f + 70.0f * static_cast<float>(c) / static_cast<float>(kCapeColumns - 1);
  return {x / kCapeUnit, (150.0f - 20.0f * static_cast<float>(r)) / kCapeUnit,
          -(13.0f + 8.0f * static_cast<float>(r)) / kCapeUnit};
}

// Describes the cape to the cloth simulation: 40 particles, their distance constraints and the
// neighbours used for shading. Its vertices must keep the order of those in Cape, which draws the
// same points.
cloth_writer::GARMENT CapeGarment() {
  using namespace cloth_writer;
  GARMENT g;
  g.max_speed_horizontal = g.max_speed_vertical = 400.0f;
  g.inertia_horizontal = g.inertia_vertical = 0.3f;
  g.substep_rate = 120.0f;
  // The step scales the force by the cloth's scale (3.5): 980 cm/s2.
  g.force_factor = 980.0f / kCapeUnit;
  g.damping = 0.1f;
  // Given as a count, which works because the top row holds the lowest particle numbers.
  g.pinned = kCapeColumns;
  const uint32_t n = kCapeColumns * kCapeRows;
  // Four floats a particle. Filling with 1 sets the fourth, and the loop below overwrites just the
  // first three.
  g.rest.assign(4 * n, 1.0f);
  // Each particle puts its whole weight, 1024, on bone 0, the carrier, which is the sole joint of
  // the cape's model.
  g.skin.assign(n, SKIN{{0, 0, 0}, {1024, 0, 0}});
  for (uint32_t r = 0; r < kCapeRows; ++r)
    for (uint32_t c = 0; c < kCapeColumns; ++c) {
      const V3 q = CapePoint(r, c);
      for (int32_t k = 0; k < 3; ++k) g.rest[4 * CapeParticle(r, c) + k] = q[k];
    }
  // Rest lengths are measured from the starting shape, so the constraints begin satisfied.
  const auto length = [](V3 a, V3 b) {
    return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
  };
  // Starts at row 1, since the pinned top row needs no constraints within itself. The loop yields
  // 32 links down the columns, 28 along the rows and 24 minimum distances.
  for (uint32_t r = 1; r < kCapeRows; ++r)
    for (uint32_t c = 0; c < kCapeColumns; ++c) {
      // The pair is given upper particle first, and the two shares follow that order: at r == 1
      // the pinned one gets 0 and this one 1.
      const uint32_t p = CapeParticle(r, c), up = CapeParticle(r - 1, c);
      // The row under the pinned one moves alone.
      g.distances.push_back(CONSTRAINT{up, p, length(CapePoint(r - 1, c), CapePoint(r, c)), r == 1 ? 0.0f : 0.5f,
                                       r == 1 ? 1.0f : 0.5f});
      // Links neighbours in a row, 10 cm apart or about 2.86 units. The last column has no right
      // neighbour.
      if (c + 1 < kCapeColumns)
        g.distances.push_back(
            CONSTRAINT{p, p + 1, length(CapePoint(r, c), CapePoint(r, c + 1)), 0.5f, 0.5f});
      // Keeps particles two columns apart from closing in on each other, so that a row resists
      // folding. The rest distance is 20 cm, about 5.71 units.
      if (c + 2 < kCapeColumns)
        g.min_distances.push_back(
            CONSTRAINT{p, p + 2, length(CapePoint(r, c), CapePoint(r, c + 2)), 0.5f, 0.5f});
    }
  // Tangent along the row, bitangent from the row above to the one below.
  for (uint32_t r = 0; r < kCapeRows; ++r)
    for (uint32_t c = 0; c < kCapeColumns; ++c) {
      // Signed because the neighbours are stored as offsets from the base particle and may be
      // negative.
      const auto b = static_cast<int32_t>(CapeParticle(r, c));
      RENDER_VERTEX v{};
      v.base = static_cast<uint32_t>(b);
      // At an edge the offset is 0, so the vertex stands in for its missing neighbour and no
      // offset leaves the cloth. Particle 0 gets 0 and 1 along the row, 0 up and 8 down; particle
      // 39 gets -1, 0, -8 and 0.
      v.s1 = c > 0 ? -1 : 0;
      v.s2 = c + 1 < kCapeColumns ? 1 : 0;
      v.t1 = r > 0 ? -static_cast<int32_t>(kCapeColumns) : 0;
      v.u0 = r + 1 < kCapeRows ? static_cast<int32_t>(kCapeColumns) : 0;
      v.facing = 1;
      g.vertices.push_back(v);
    }
  return g;
}

// The drawn side of the cape, one vertex for each garment particle in the same order. The three
// direction vectors are the same for each vertex and take no account of the flare.
MODEL Cape() {
  std::vector<CLOTH_MESH_VERTEX> vertices;
  for (uint32_t r = 0; r < kCapeRows; ++r)
    for (uint32_t c = 0; c < kCapeColumns; ++c)
      vertices.push_back({CapePoint(r, c), {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f}});
  std::vector<uint32_t> indices;
  for (uint32_t r = 0; r + 1 < kCapeRows; ++r)
    for (uint32_t c = 0; c + 1 < kCapeColumns; ++c) {
      // Two triangles a cell; cell 0 gives 0, 1, 9 and 0, 9, 8. The loops stop one short of the
      // last row and column, which keeps j + kCapeColumns within the 40 vertices.
      const uint32_t i = CapeParticle(r, c), j = i + 1;
      indices.insert(indices.end(), {i, j, j + kCapeColumns, i, j + kCapeColumns, i + kCapeColumns});
    }
  // The bounding sphere is also scaled from cm. From its centre at (0, 110, -20) the farthest rest
  // point, a bottom corner, is about 59 cm away, inside the radius of 60.
  return ClothMeshWriter_Model(u"mascot_cape", {{u"carrier", {0, 0, 0}, {0, 0, 0}, -1}}, vertices, std::move(indices),
                               {0.0f, 110.0f / kCapeUnit, -20.0f / kCapeUnit}, 60.0f / kCapeUnit);
}

// The order matters: several builders below take just the first four, others append to a copy of
// all five.
const std::vector<uint32_t> kSamplers = {0x65347cf4u, 0x6096ed02u, 0x33cf711au, 0xf7bdac0bu, 0x41430a5fu};
const std::vector<uint32_t> kReflectionSamplers = {0x6b7bcfb6u};

}  // namespace

// Stacks one box per node from y = 0 up to the height, each in a run of its own. The form used
// with the model needs a material for each of these nodes. With no nodes the mesh is empty, and
// the guard on the divisor avoids a division by zero.
MODEL ArenaWriter_Figure(const char16_t* name, int32_t bones, float height, int32_t nodes) {
  MESH m;
  const float slice = height / static_cast<float>(nodes > 0 ? nodes : 1);
  for (int32_t n = 0; n < nodes; ++n) {
    // The start has to be noted before Box appends; the count is filled in afterwards. Run n ends
    // up as 72 * n and 72.
    m.runs.push_back({static_cast<uint32_t>(m.indices.size()), 0});
    m.run_nodes.push_back(static_cast<uint16_t>(n));
    // The top box is narrower than those beneath it. A figure of one node has just this narrow
    // box.
    const float w = n + 1 == nodes ? 12.0f : 22.0f;
    m.Box({-w, slice * static_cast<float>(n), -12.0f}, {w, slice * static_cast<float>(n + 1), 12.0f});
    m.runs.back().second = static_cast<uint32_t>(m.indices.size()) - m.runs.back().first;
  }
  return ToModel(m, name, bones, {0.0f, height * 0.5f, 0.0f}, height * 0.6f);
}

// Appends the referee's three scenes and then the textures, so a failed scene leaves no textures
// behind.
int ArenaWriter_RefereeItems(std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items) return 0;
  ITEMS out{items, {}};
  constexpr int32_t kBones = 118;
  // The main model: legs and body in the uniform, the arms, the face, the
  // eyes and one material the dressing hides.
  const std::vector<uint32_t> main_kinds = {0x6fc16e23u, 0xf0639091u, 0x793a1c89u, 0xc1f2b04cu, 0x4e11c0d4u};
  // The 5 boxes match the five main kinds in order; adding a kind means raising this number too.
  if (!out.Scene(ArenaWriter_Figure(u"referee", kBones, ARENA_WRITER_FIGURE_HEIGHT, 5),
                 Form(u"referee", ARENA_REFEREE_SCENE, main_kinds, kSamplers, ARENA_WRITER_UNIFORM_COLOUR)))
    return 0;
  // The alternate model: the uniform and the three heads.
  const std::vector<uint32_t> alt_kinds = {0xac6335feu, 0xc0cb6a99u, 0x59c23b23u, 0x2ec50bb5u};
  if (!out.Scene(ArenaWriter_Figure(u"referee_alt", kBones, ARENA_WRITER_FIGURE_HEIGHT, 4),
                 Form(u"referee_alt", ARENA_REFEREE_ALT_SCENE, alt_kinds, kSamplers, ARENA_WRITER_UNIFORM_COLOUR)))
    return 0;
  // The reflection: head and arms, the uniform.
  const std::vector<uint32_t> reflection_kinds = {0xac6335feu, 0x504a9673u};
  // The reflection has a single joint and one sampler slot, where the two full models have 118
  // joints and five slots.
  if (!out.Scene(ArenaWriter_Figure(u"referee_reflection", 1, ARENA_WRITER_FIGURE_HEIGHT, 2),
                 Form(u"referee_reflection", ARENA_REFEREE_REFLECTION, reflection_kinds, kReflectionSamplers,
                      {0.5f, 0.5f, 0.5f, 0.5f})))
    return 0;
  // Every texture the dressing binds: the rows' words, the eras' uniform
  // colours, the eyes and the global skin maps.
  for (const REFEREE_APPEARANCE& row : ARENA_REFEREE_APPEARANCES) {
    // Rows may share textures. A name used in two roles keeps the colour of whichever comes first
    // in this walk.
    for (uint32_t t : row.uniform) out.Texture(t, 0xFFF2F2F2u);
    for (uint32_t t : row.head) out.Texture(t, 0xFF8A6A50u);
    out.Texture(row.body_colour, 0xFF8A6A50u);
    out.Texture(row.body_normal, 0xFF8080FFu);
    out.Texture(row.body_detail, 0xFF808080u);
  }
  const uint32_t eras[] = {0x7bfd5131u, 0x8ef5da0au, 0x3649bd6fu, 0x6e2aad39u, 0xc42365b2u, 0x01d555f0u};
  // An era texture that a row has already named keeps the colour it got there.
  for (uint32_t t : eras) out.Texture(t, 0xFF202020u);
  const uint32_t more[] = {0x853d76edu, 0x0dae36bfu, 0x2a72f841u, 0xe359b927u, 0x9b2c6fceu};
  // 0xd43ce53b (the uniforms' default) and 0xff2ea65b (the sweat droplet's)
  // are the data set's already.
  for (uint32_t t : more) out.Texture(t, 0xFF606060u);
  return 1;
}

// Appends four scenes, a full model and a reflection for each of the two boys, then the textures
// they share.
int ArenaWriter_CourtBoyItems(std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items) return 0;
  ITEMS out{items, {}};
  constexpr int32_t kBones = ARENA_MODEL_CHANNELS;
  const std::array<float, 4> colour = ARENA_WRITER_COURT_BOY_COLOUR;
  const std::vector<uint32_t> ball_kinds = {0x308b428eu, 0xc7525374u, 0x7a21a032u, 0x9bbb4146u};
  // This is the ball boy's list with 0xc6810532 put in third place, which moves the later kinds up
  // by one node. Both reflection lists leave out 0x7a21a032. Each box count below follows the
  // length of its list.
  const std::vector<uint32_t> mop_kinds = {0x308b428eu, 0xc7525374u, 0xc6810532u, 0x7a21a032u, 0x9bbb4146u};
  const std::vector<uint32_t> ball_reflection = {0x308b428eu, 0xc7525374u, 0x9bbb4146u};
  const std::vector<uint32_t> mop_reflection = {0x308b428eu, 0xc7525374u, 0xc6810532u, 0x9bbb4146u};
  const std::vector<uint32_t> slots(kSamplers.begin(), kSamplers.begin() + 4);
  const float h = ARENA_WRITER_BOY_HEIGHT;
  // The chain stops at the first scene that fails, so later ones are neither built nor appended.
  if (!out.Scene(ArenaWriter_Figure(u"ballboy", kBones, h, 4), Form(u"ballboy", ARENA_BALLBOY_SCENE, ball_kinds, slots, colour)) ||
      !out.Scene(ArenaWriter_Figure(u"ballboy_reflection", 1, h, 3),
                 Form(u"ballboy_reflection", ARENA_BALLBOY_REFLECTION, ball_reflection, kReflectionSamplers, colour)) ||
      !out.Scene(ArenaWriter_Figure(u"mopboy", kBones, h, 5), Form(u"mopboy", ARENA_MOPBOY_SCENE, mop_kinds, slots, colour)) ||
      !out.Scene(ArenaWriter_Figure(u"mopboy_reflection", 1, h, 4),
                 Form(u"mopboy_reflection", ARENA_MOPBOY_REFLECTION, mop_reflection, kReflectionSamplers, colour)))
    return 0;
  // The textures found in any package (the club's own come with the club).
  const uint32_t any[] = {0xa7dee7a3u, 0xfec3788du, 0x34aa38f9u, 0xb9476eb8u, 0x62d3f52au, 0x2d21363du,
                          0x44b1ab2du, 0x89fe37eeu, 0xf50372b5u, 0x2f7f2136u, 0x503414bcu};
  for (uint32_t t : any) out.Texture(t, 0xFF4060B0u);
  return 1;
}

// Appends one item per set, each wrapping a single record. No scenes or textures are involved, so
// it does without the ITEMS builder.
int ArenaWriter_TweakablesItems(std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items) return 0;
  // The referee uniform's specular, and the mop boys' face and mop sets.
  struct SET {
    uint32_t name;
    FX_TWEAKABLES_WRITER_RECORD record;
  };
  // The second and third sets share their first two keys and differ in the third, with the values
  // 0.8 and 0.4; the item names keep the two resources apart.
  const SET sets[] = {
      {0x0fa2304bu, {ARENA_REFEREE_SCENE, ARENA_REFEREE_SCENE, 0xf62c79b7u, {{0, 0xb7167da9u, 1, {1.5f}}}}},
      {0x7d86cd59u, {0x90797553u, 0xf51a5c99u, 0x05147b67u, {{0, 0xb7167da9u, 1, {0.8f}}}}},
      {0x98511b7du, {0x90797553u, 0xf51a5c99u, 0x0d2e8735u, {{0, 0xb7167da9u, 1, {0.4f}}}}},
  };
  for (const SET& s : sets) {
    PLAYER_CONTENT_ITEM item;
    item.name_hash = s.name;
    item.type_hash = FXTWEAKABLES_RESOURCE_TYPE;
    item.record = FxTweakablesWriter_Write({s.record});
    items->push_back(std::move(item));
  }
  return 1;
}

// Appends the body, the trim, the cape's scene with its cloth resource, and the textures from the
// material table.
int ArenaWriter_MascotItems(std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items) return 0;
  ITEMS out{items, {}};
  std::vector<uint32_t> kinds;
  // Table order becomes node order. The body below is built with 7 boxes, so the table must supply
  // a row for each of them.
  for (const ARENA_MASCOT_MATERIAL_ROW& row : ARENA_MASCOT_MATERIALS) kinds.push_back(row.material);
  const std::vector<uint32_t> slots(kSamplers.begin(), kSamplers.begin() + 4);
  SCENE_FORM form = Form(u"mascot", ARENA_MASCOT_SCENE, kinds, slots, {0.9f, 0.5f, 0.1f, 1.0f});
  // The costume parts place the same body under their own names.
  for (uint32_t part : ARENA_MASCOT_COSTUME_PARTS) {
    form.more_parts.push_back(u"costume");
    form.more_part_hashes.push_back(part);
  }
  // A bone count of the carrier's index + 1 makes the carrier the last joint, so the index is
  // valid in this model.
  if (!out.Scene(ArenaWriter_Figure(u"mascot", ARENA_MASCOT_CARRIER_BONE + 1, ARENA_WRITER_FIGURE_HEIGHT, 7), form))
    return 0;
  if (!out.Scene(ArenaWriter_Figure(u"mascot_trim", ARENA_MASCOT_CARRIER_BONE + 1, 20.0f, 1),
                 Form(u"mascot_trim", ARENA_MASCOT_TRIM_SCENE, {kinds[0]}, slots, {0.9f, 0.9f, 0.1f, 1.0f})) ||
      !out.Scene(Cape(), Form(u"mascot_cape", ARENA_MASCOT_CLOTH, {ARENA_MASCOT_CLOTH}, slots, {0.8f, 0.1f, 0.1f, 1.0f})))
    return 0;
  // The garment goes out under the same name hash as the cape's scene, with the type hash telling
  // them apart. Both must describe the same 40 points in the same order. An empty result means the
  // cloth build failed.
  const std::vector<uint8_t> cape = cloth_writer::ClothWriter_Build(CapeGarment());
  if (cape.empty()) return 0;
  items->push_back(PLAYER_CONTENT_ITEM{ARENA_MASCOT_CLOTH, CLOTH_RESOURCE_TYPE, cape, {}});
  // The neutral map and the flat normal map are the global package's, shared
  // with the players: a club package of its own would shadow theirs.
  for (const ARENA_MASCOT_MATERIAL_ROW& row : ARENA_MASCOT_MATERIALS)
    for (uint32_t t : row.textures)
      if (t != 0x1f7692b7u && t != 0x74e68a86u) out.Texture(t, 0xFFE08020u);
  return 1;
}

// Appends two heads and one suit body, then the skin textures of both people and the shared rest.
int ArenaWriter_AnnouncerItems(std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items) return 0;
  ITEMS out{items, {}};
  const std::vector<uint32_t> head = {0x1feb664fu, 0x7350b339u, 0x793a1c89u, 0xc1f2b04cu,
                                      0xcbdd90f5u, 0xe76b212cu, 0x2b0c7d11u};
  const std::vector<uint32_t> body = {0x1465e36au, 0x58383ef3u, 0x770c253fu, 0xc7525374u, 0x9cd6523fu, 0x2b0c7d12u};
  // A copy, so the four extra slots that make nine here do not reach the other builders.
  std::vector<uint32_t> slots = kSamplers;
  slots.insert(slots.end(), {0xb6e7ae40u, 0xff4cb518u, 0xda65e3acu, 0xec94627bu});
  const float h = ARENA_WRITER_FIGURE_HEIGHT;
  if (!out.Scene(ArenaWriter_Figure(u"presenter_head", RIG_ANNOUNCER_OUTPUTS, 24.0f, 7),
                 Form(u"presenter_head", ARENA_PRESENTER_HEAD_SCENE, head, slots, {0.8f, 0.6f, 0.5f, 1.0f})) ||
      !out.Scene(ArenaWriter_Figure(u"commissioner_head", RIG_ANNOUNCER_OUTPUTS, 24.0f, 7),
                 Form(u"commissioner_head", ARENA_COMMISSIONER_HEAD_SCENE, head, slots, {0.7f, 0.5f, 0.4f, 1.0f})) ||
      !out.Scene(ArenaWriter_Figure(u"suit_body", RIG_SECOND_MODEL_BONES, h, 6),
                 Form(u"suit_body", ARENA_ANNOUNCER_BODY_SCENE, body, slots, {0.1f, 0.1f, 0.2f, 1.0f})))
    return 0;
  for (const ANNOUNCER_PERSON* p : {&ARENA_PRESENTER, &ARENA_COMMISSIONER}) {
    out.Texture(p->skin_colour, 0xFF8A6A50u);
    out.Texture(p->skin_normal, 0xFF8080FFu);
  }
  const uint32_t more[] = {ARENA_ANNOUNCER_SUIT_TEXTURE, 0x3ca23e49u, 0x80aeea70u, 0x94425550u, 0xa5fd6d9fu,
                           0x8872b604u, 0x16a70ca7u, 0xcc874a19u, 0x92f9f02au};
  for (uint32_t t : more) out.Texture(t, 0xFF303040u);
  return 1;
}

// Appends the model and a one-box skeleton scene with the same number of joints, then the textures
// of each look.
int ArenaWriter_CheerleaderItems(std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items) return 0;
  ITEMS out{items, {}};
  std::vector<uint32_t> kinds(ARENA_CHEERLEADER_BODIES, ARENA_CHEERLEADER_BODIES + ARENA_CHEERLEADER_LOOKS);
  // Nine shared materials follow the one body per look. The box count is taken from kinds.size(),
  // so more looks make thinner slices and the total height stays the same.
  kinds.insert(kinds.end(), {ARENA_CHEERLEADER_SKIN_PARTS[0], ARENA_CHEERLEADER_SKIN_PARTS[1], ARENA_CHEERLEADER_UNIFORM,
                             ARENA_CHEERLEADER_SHOES, ARENA_CHEERLEADER_POMPOMS, ARENA_CHEERLEADER_FACE,
                             ARENA_CHEERLEADER_HAIR, ARENA_CHEERLEADER_DETAIL, 0x2b0c7d13u});
  std::vector<uint32_t> slots = kSamplers;
  slots.push_back(0xb6e7ae40u);
  const float h = 165.0f;
  if (!out.Scene(ArenaWriter_Figure(u"cheerleader", ARENA_MODEL_CHANNELS, h, static_cast<int32_t>(kinds.size())),
                 Form(u"cheerleader", ARENA_CHEERLEADER_SCENE, kinds, slots, {0.9f, 0.2f, 0.3f, 1.0f})) ||
      !out.Scene(ArenaWriter_Figure(u"cheerleader_skeleton", ARENA_MODEL_CHANNELS, h, 1),
                 Form(u"cheerleader_skeleton", ARENA_CHEERLEADER_SKELETON, {0x2b0c7d14u}, slots,
                      {0.9f, 0.2f, 0.3f, 1.0f})))
    return 0;
  // Looks often name the same parts; a texture shared by several of them is written once.
  for (const CHEERLEADER_LOOK& l : ARENA_CHEERLEADER_LOOK_TABLE)
    for (uint32_t t : {l.diffuse, l.skin_colour, l.skin_normal, l.skin_detail, l.uniform, l.shoes, l.pompoms, l.face,
                       l.hair, l.detail})
      out.Texture(t, 0xFFD03040u);
  return 1;
}

// Builds one scene whose nodes run through the body rows and then 12 more materials, and appends
// the textures after it.
int ArenaWriter_SpectatorItems(std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items) return 0;
  ITEMS out{items, {}};
  std::vector<uint32_t> kinds;
  for (const SPECTATOR_BODY_ROW& row : ARENA_SPECTATOR_BODY_ROWS) kinds.push_back(row.key);
  kinds.push_back(0x7c7cfdeau);
  // Reads exactly four entries here and six on the next line, so the two tables must be at least
  // that long.
  kinds.insert(kinds.end(), ARENA_SPECTATOR_STATE_MATERIALS, ARENA_SPECTATOR_STATE_MATERIALS + 4);
  kinds.insert(kinds.end(), ARENA_SPECTATOR_CLOTH_MATERIALS, ARENA_SPECTATOR_CLOTH_MATERIALS + 6);
  kinds.push_back(0x2b0c7d15u);
  const std::vector<uint32_t> slots(kSamplers.begin(), kSamplers.begin() + 4);
  if (!out.Scene(ArenaWriter_Figure(u"spectator", ARENA_MODEL_CHANNELS, 170.0f, static_cast<int32_t>(kinds.size())),
                 Form(u"spectator", ARENA_SPECTATOR_SCENE, kinds, slots, {0.5f, 0.4f, 0.3f, 1.0f})))
    return 0;
  // The order of these loops settles the colour of a texture named in more than one table: body
  // rows come first, then body choices, outfits and the loose list.
  for (const SPECTATOR_BODY_ROW& row : ARENA_SPECTATOR_BODY_ROWS)
    for (uint32_t t : row.textures) out.Texture(t, 0xFF806050u);
  for (const SPECTATOR_BODY_CHOICE& c : ARENA_SPECTATOR_BODY_CHOICES) out.Texture(c.texture1, 0xFF906A50u);
  for (uint32_t t : ARENA_SPECTATOR_OUTFIT_TEXTURES) out.Texture(t, 0xFF4050A0u);
  const uint32_t more[] = {0x0d037735u, 0xb8ad0978u, 0x24c709bdu, 0xd13b749bu, 0x3ec172e2u, 0xa2ab7227u, 0x57570f01u};
  for (uint32_t t : more) out.Texture(t, 0xFF707070u);
  return 1;
}

// Appends one single-box, single-joint scene for each prop and no textures.
int ArenaWriter_FinalsItems(std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items) return 0;
  ITEMS out{items, {}};
  // Names, heights and ARENA_FINALS_PROP_SCENES are matched by index. If ARENA_FINALS_PROPS grows,
  // extend both arrays here, or the new entries will be a null name and a height of 0.
  const char16_t* names[ARENA_FINALS_PROPS] = {u"trophy", u"trophy_held", u"stage"};
  const float heights[ARENA_FINALS_PROPS] = {60.0f, 60.0f, 90.0f};
  // Each prop gets its own material kind by counting up from 0x2b0c7d20, so the third, the stage,
  // has 0x2b0c7d22.
  for (int32_t k = 0; k < ARENA_FINALS_PROPS; ++k)
    if (!out.Scene(ArenaWriter_Figure(names[k], 1, heights[k], 1),
                   Form(names[k], ARENA_FINALS_PROP_SCENES[k], {0x2b0c7d20u + static_cast<uint32_t>(k)}, kSamplers,
                        {0.9f, 0.8f, 0.2f, 1.0f})))
      return 0;
  return 1;
}

}  // namespace arena_writer
