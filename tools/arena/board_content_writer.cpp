/*
 * Turns the arena's board and figure tables into package items. Clip scenes start from a plate
 * model and figure scenes from boxes gathered in a MESH and encoded by ToModel; both then pass
 * through ModelWriter_BuildScene, while the set scene holds placements only and comes from
 * SceneWriter_Build. Geometry and materials meet by node number: a draw's node is an index into
 * the form's nodes, so both sides must keep the same order. The package builders take an empty
 * record as a failed scene and return 0 before packing. The output follows from the tables and
 * constants alone.
 */
#include "tools/arena/board_content_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/hash/name_hash.h"
#include "presentation/arena/boards/board_dressing.h"
#include "presentation/arena/boards/board_texts.h"
#include "presentation/arena/boards/video_boards.h"
#include "presentation/arena/figures/media_figures.h"
#include "render/model/model.h"
#include "render/scene/debug_views.h"
#include "render/scene/scene_handlers.h"
#include "tools/scene/scene_writer.h"

namespace board_content_local {

using model_writer::MODEL;
using V3 = std::array<float, 3>;
constexpr uint32_t kBaseSampler = "BaseSampler"_kzhash;
constexpr uint32_t kDiffuseTint = "DiffuseTint"_kzhash;
// The step of a stored position. A signed 16-bit value in sixteenths reaches about 2048 units
// either way, and a 178-unit figure needs only 2848 of the 32767 steps.
constexpr float kQuantum = 1.0f / 16.0f;

uint32_t WideHash(const std::u16string& name) { return Util_HashWideString(name.c_str(), 64); }

// Widens char by char with no decoding, so it suits the plain ASCII names built here and not UTF-8
// text.
std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A board's clips are ribbons (wide and low) or squares.
bool Ribbon(int32_t board) { return ARENA_BOARD_TABLE[board].height < ARENA_BOARD_TABLE[board].width; }

// Rounds to the nearest integer and stores it low byte first. The caller scales beforehand and
// must keep the result within 16 bits, as the cast does not clamp.
void PutShort(std::vector<uint8_t>& data, float v) {
  const auto s = static_cast<int16_t>(std::lround(static_cast<double>(v)));
  data.push_back(static_cast<uint8_t>(s & 0xFF));
  data.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
}

// Boxes, each held whole by one joint; one index run a material node.
struct MESH {
  std::vector<V3> positions;
  std::vector<uint8_t> joints;
  std::vector<uint32_t> indices;
  // First index and index count of each run; run_nodes holds the material node of the run at the
  // same position, so the two vectors grow together.
  std::vector<std::pair<uint32_t, uint32_t>> runs;
  std::vector<uint16_t> run_nodes;
  // Adds four corners, given in order around the edge, and the triangles over them. Corners are
  // not shared between quads, so a box costs 24 vertices and 72 indices.
  void Quad(const V3& a, const V3& b, const V3& c, const V3& d, uint8_t joint) {
    const auto first = static_cast<uint32_t>(positions.size());
    for (const V3* p : {&a, &b, &c, &d}) {
      positions.push_back(*p);
      joints.push_back(joint);
    }
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    // The same two triangles wound the other way, so the quad shows from both sides whatever the
    // culling. This is why Box need not care which way its faces wind.
    indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
  }
  void Box(const V3& lo, const V3& hi, uint8_t joint) {
    const float x0 = lo[0], y0 = lo[1], z0 = lo[2], x1 = hi[0], y1 = hi[1], z1 = hi[2];
    Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, joint);
    Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, joint);
    Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, joint);
    Quad({x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, joint);
    Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, joint);
    Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, joint);
  }
  // Opens a run at the present end of the indices with a count of 0. Boxes added from here belong
  // to it until Close fills in the count, so Run and Close must come in pairs and not nest.
  void Run(uint16_t node) {
    runs.push_back({static_cast<uint32_t>(indices.size()), 0});
    run_nodes.push_back(node);
  }
  void Close() { runs.back().second = static_cast<uint32_t>(indices.size()) - runs.back().first; }
};

// Positions SHORT4 (1/16 units) with zero normals, blend indices and
// weights; the joints as given.
MODEL ToModel(const MESH& mesh, const std::u16string& name, std::vector<model_writer::JOINT> joints, V3 centre,
              float radius) {
  // Packs the mesh into two vertex streams: 16 bytes a vertex for position and normal, and 8 bytes
  // for blend indices and weights. Offsets and strides in the element table must match the order
  // in which the loop below writes the bytes.
  MODEL m;
  m.name = name;
  m.radius = radius;
  m.centre = centre;
  m.joints = std::move(joints);
  m.groups = {{u"all", 0, 0x1}};
  const float q = kQuantum;
  m.elements = {
      {GFX_USAGE_POSITION, 0, 1, 0, 0, 7, 0, {q, q, q, 1}, {1 / q, 1 / q, 1 / q, 1}},
      {GFX_USAGE_NORMAL, 0, 1, 0, 8, 10, 1},
      {GFX_USAGE_BLENDINDICES, 0, 1, 1, 0, 5, 0},
      {GFX_USAGE_BLENDWEIGHT, 0, 1, 1, 4, 8, 1},
  };
  m.element_indices = {0, 1, -1, -1};
  std::vector<uint8_t> positions, blends;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    for (float c : mesh.positions[i]) PutShort(positions, c / q);
    // The fourth component is a plain 1, not 16, because the element's scale is q for x, y and z
    // but 1 for w.
    PutShort(positions, 1.0f);
    for (int k = 0; k < 4; ++k) PutShort(positions, 0.0f);
    // All the weight (255) goes to the first index, so a box moves rigidly with its joint and the
    // other three indices have no effect.
    blends.insert(blends.end(), {mesh.joints[i], 0, 0, 0, 255, 0, 0, 0});
  }
  const auto count = static_cast<uint32_t>(mesh.positions.size());
  model_writer::SET set;
  set.streams = {model_writer::STREAM{0, 1, 16, 0, positions, 0},
                 model_writer::STREAM{GFX_STREAM_STATIC, 1, 8, 0, blends, 0}};
  set.pieces = {model_writer::PIECE{0, count, 0, 0, {}}};
  m.sets = {set};
  m.indices = mesh.indices;
  for (size_t r = 0; r < mesh.runs.size(); ++r) {
    model_writer::DRAW draw;
    draw.first_index = mesh.runs[r].first;
    draw.index_count = mesh.runs[r].second;
    draw.primitive_count = draw.index_count / 3;
    // Every draw spans the whole vertex list, since the runs index one shared set of vertices
    // rather than ranges of their own.
    draw.vertex_range = count;
    draw.bit = 0x1;
    draw.node = mesh.run_nodes[r];
    m.draws.push_back(draw);
  }
  return m;
}

// Wraps built scene bytes under the hash they will be looked up by. An empty record is passed on
// as it is; the package builders test for it.
PLAYER_CONTENT_ITEM SceneItem(uint32_t name, std::vector<uint8_t> record) {
  PLAYER_CONTENT_ITEM item;
  item.name_hash = name;
  item.type_hash = GFX_SCENE_RESOURCE_TYPE;
  item.record = std::move(record);
  return item;
}

// Builds one clip: a plate of the board's shape, four material nodes and a line of text. The index
// only chooses the text row's name; the hash gives both the item's name and the panel's colour.
PLAYER_CONTENT_ITEM ClipScene(int32_t board, uint32_t hash, int32_t loop, int32_t index) {
  const float hw = BOARD_CLIP_HALF_SIZE, hh = Ribbon(board) ? 30.0f : BOARD_CLIP_HALF_SIZE;
  MODEL plate = model_writer::ModelWriter_PlateModel(-hw, -hh, hw, hh);
  // Placed by its joint in front of the board view (the bind stays at the
  // origin, so the skinning keeps the offset).
  plate.joints[0].offset = {0.0f, 0.0f, -BOARD_CLIP_DEPTH};
  plate.centre = {0.0f, 0.0f, 0.0f};
  model_writer::SCENE_FORM form;
  char name[32];
  std::snprintf(name, sizeof name, "board%d_clip_%08x", board, hash);
  form.name = Widen(name);
  form.name_hash = hash;
  form.part = u"panel";
  // Long enough for the fact slots' 10 s and 20 s marks when it loops.
  form.end_time = loop ? BOARD_CLIP_LOOP_LENGTH : BOARD_CLIP_LENGTH;
  // The packed colour is split back into 0 to 1 channels, so the panel matches what
  // BoardContentWriter_ClipColour returns for the same hash.
  const uint32_t c = BoardContentWriter_ClipColour(hash);
  form.colour = {static_cast<float>((c >> 16) & 255u) / 255.0f, static_cast<float>((c >> 8) & 255u) / 255.0f,
                 static_cast<float>(c & 255u) / 255.0f, 1.0f};
  // The panel is the home club's first colour; the logo and the portrait
  // are materials the dressing binds.
  uint32_t logos[10], first[10], second[10];
  Arena_FormClipMaterialNames(1, logos, first, second);
  form.nodes.resize(4);
  form.node_slots.resize(4);
  // The order sets the loop below: nodes 0 and 1 are tinted materials and get a DiffuseTint
  // parameter, nodes 2 and 3 are textured and get a BaseSampler slot instead.
  const uint32_t names[4] = {first[9], second[9], logos[0], ARENA_BOARD_PORTRAIT_MATERIAL};
  for (int n = 0; n < 4; ++n) {
    form.nodes[n].name_hash = names[n];
    if (n < 2)
      form.nodes[n].parameters = {{kDiffuseTint, 4}};
    else
      form.node_slots[n] = {kBaseSampler};
  }
  // One static text across the panel, a text row of its own for each clip.
  scene_writer::TEXT text;
  // Rows run from 03 to 37 and then start again: index 0 gives board_text_03, index 34 gives
  // board_text_37 and index 35 gives board_text_03 once more.
  std::snprintf(name, sizeof name, "board_text_%02d", 3 + index % 35);
  text.name = Widen(name);
  // Left, right, top, bottom, with the top the larger value. A square clip gets -400 to 400 across
  // and 250 down to -250; a ribbon keeps the width but only 15 down to -15.
  text.box[0] = -0.8f * hw, text.box[1] = 0.8f * hw, text.box[2] = 0.5f * hh, text.box[3] = -0.5f * hh;
  text.justification = 1;
  form.texts = {text};
  return SceneItem(hash, model_writer::ModelWriter_BuildScene(plate, form).bytes);
}

// The figure's joints: root, hips, spine, neck, head, arms (upper, lower)
// and legs (upper, lower), each box held by its own joint.
struct LIMB {
  const char16_t* name;
  int16_t parent;
  V3 at;  // the joint's place at a height of 1
  V3 lo, hi;
};
// A row's index is its joint number, which both the parent column and the box skinning use, so
// rows cannot be reordered alone. Parents come before their children. All places and box corners
// are measured from the figure's origin, not from the parent, as fractions of the height.
constexpr LIMB kLimbs[BOARD_FIGURE_JOINTS] = {
    {u"root", -1, {0, 0, 0}, {-0.12f, 0.0f, -0.12f}, {0.12f, 0.005f, 0.12f}},
    {u"hips", 0, {0, 0.52f, 0}, {-0.11f, 0.48f, -0.07f}, {0.11f, 0.56f, 0.07f}},
    {u"spine", 1, {0, 0.60f, 0}, {-0.13f, 0.56f, -0.08f}, {0.13f, 0.80f, 0.08f}},
    {u"neck", 2, {0, 0.82f, 0}, {-0.04f, 0.80f, -0.04f}, {0.04f, 0.86f, 0.04f}},
    {u"head", 3, {0, 0.87f, 0}, {-0.06f, 0.86f, -0.07f}, {0.06f, 1.0f, 0.07f}},
    {u"arm_l", 2, {-0.16f, 0.79f, 0}, {-0.19f, 0.62f, -0.04f}, {-0.13f, 0.80f, 0.04f}},
    {u"forearm_l", 5, {-0.16f, 0.62f, 0}, {-0.19f, 0.45f, -0.035f}, {-0.13f, 0.62f, 0.035f}},
    {u"arm_r", 2, {0.16f, 0.79f, 0}, {0.13f, 0.62f, -0.04f}, {0.19f, 0.80f, 0.04f}},
    {u"forearm_r", 7, {0.16f, 0.62f, 0}, {0.13f, 0.45f, -0.035f}, {0.19f, 0.62f, 0.035f}},
    {u"thigh_l", 1, {-0.06f, 0.50f, 0}, {-0.11f, 0.27f, -0.05f}, {-0.01f, 0.50f, 0.05f}},
    {u"shin_l", 9, {-0.06f, 0.27f, 0}, {-0.10f, 0.0f, -0.05f}, {-0.02f, 0.27f, 0.05f}},
    {u"thigh_r", 1, {0.06f, 0.50f, 0}, {0.01f, 0.27f, -0.05f}, {0.11f, 0.50f, 0.05f}},
    {u"shin_r", 11, {0.06f, 0.27f, 0}, {0.02f, 0.0f, -0.05f}, {0.10f, 0.27f, 0.05f}},
};
// The index of the head row above. It must follow that row if the table changes, as it decides
// which box goes to the head material.
constexpr int kHead = 4;

// The rows of the venue's table by scene: the scene hash, its parts, and
// the two texture-slot materials (head, body).
struct FIGURE_SCENE {
  uint32_t scene;
  std::vector<uint32_t> parts;
  uint32_t head_slot, body_slot;
  float height;
};

// Gathers one entry for each row of the model table by joining it with the part table, then adds
// the court-side fan, which is in neither loop and takes its names from constants.
std::vector<FIGURE_SCENE> FigureScenes() {
  std::vector<FIGURE_SCENE> out;
  for (int32_t i = 0; i < ARENA_FIGURE_MODELS; ++i) {
    const ARENA_FIGURE_MODEL_ROW& m = ARENA_FIGURE_MODEL_TABLE[i];
    // The first two models are 178 tall; the rest cycle through 172 to 178 by index, so model 4 is
    // 172, model 5 is 174 and model 6 is 176.
    FIGURE_SCENE f{m.model, {}, 0, 0, i < 2 ? 178.0f : 172.0f + 2.0f * static_cast<float>(i % 4)};
    for (uint32_t p : m.parts)
      if (p) f.parts.push_back(p);
    // The slots of the model's part rows, in table order: head then body.
    for (const ARENA_FIGURE_PART_ROW* row = ARENA_FIGURE_PART_TABLE; row->part; ++row) {
      // The first slot met becomes the head and the first different one after it the body. Further
      // rows that repeat either slot, such as those of other parts, change nothing.
      if (row->model != m.model) continue;
      if (!f.head_slot)
        f.head_slot = row->slot;
      else if (!f.body_slot && row->slot != f.head_slot)
        f.body_slot = row->slot;
    }
    out.push_back(f);
  }
  FIGURE_SCENE fan{WideHash(ARENA_COURTSIDE_FIGURE_SCENE),
                   {WideHash(ARENA_COURTSIDE_FIGURE_PARTS[0]), WideHash(ARENA_COURTSIDE_FIGURE_PARTS[1])},
                   "courtside_fan_face"_kzhash, "courtside_fan_shirt"_kzhash, 175.0f};
  out.push_back(fan);
  return out;
}

// Adds a flat texture unless the hash is already in the list. The first colour given for a hash
// wins, so the order of calls matters when a texture is named twice.
void AddTexture(std::vector<PLAYER_CONTENT_ITEM>* out, uint32_t hash, uint32_t colour) {
  for (const PLAYER_CONTENT_ITEM& t : *out)
    if (t.name_hash == hash) return;
  out->push_back(PlayerContentWriter_TextureItem(hash, 8, colour));
}

}  // namespace board_content_local

namespace BCL = board_content_local;

// Derives the colour from the scene hash alone, so a reader of the drawn panel can work out the
// expected value without a table.
uint32_t BoardContentWriter_ClipColour(uint32_t scene_hash) {
  // Saturated channels, so a read-back tells the clips apart.
  const uint32_t h = scene_hash * 2654435761u;
  // The product wraps at 32 bits and its top three bytes become the channels, each folded into
  // 0x40 to 0xFF. A hash of 1 gives 0x9E3779B1, so the bytes 9E, 37 and 79 become DE, 77 and B9
  // and the colour is 0xFFDE77B9.
  const uint32_t r = 0x40u + (h >> 24) % 0xC0u, g = 0x40u + (h >> 16 & 255u) % 0xC0u, b = 0x40u + (h >> 8 & 255u) % 0xC0u;
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// Walks the boards in table order and keeps the first slot naming each scene. When several slots
// share a scene, that first one settles its ribbon or square shape and its loop length.
std::vector<PLAYER_CONTENT_ITEM> BoardContentWriter_ClipScenes() {
  std::vector<PLAYER_CONTENT_ITEM> out;
  for (int32_t b = 0; b < ARENA_BOARDS; ++b)
    for (int32_t c = 0; c < ARENA_BOARD_TABLE[b].clips; ++c) {
      const uint32_t hash = ARENA_BOARD_CLIPS[b][c].scene;
      if (!hash || std::any_of(out.begin(), out.end(), [hash](const PLAYER_CONTENT_ITEM& i) { return i.name_hash == hash; }))
        continue;
      // The index is the number of scenes kept so far, so empty and repeated slots do not use up a
      // text row.
      out.push_back(BCL::ClipScene(b, hash, ARENA_BOARD_CLIPS[b][c].loop, static_cast<int32_t>(out.size())));
    }
  return out;
}

// Scales the limb table to the height and builds the joints and two draws, head and body. All
// thirteen boxes share one vertex list of 312 vertices.
model_writer::MODEL BoardContentWriter_FigureModel(float height) {
  BCL::MESH mesh;
  std::vector<model_writer::JOINT> joints;
  for (int j = 0; j < BOARD_FIGURE_JOINTS; ++j) {
    const BCL::LIMB& l = BCL::kLimbs[j];
    const BCL::V3 at{l.at[0] * height, l.at[1] * height, l.at[2] * height};
    // The offset is relative to the parent while the table's places are not, so the parent's place
    // is taken off. At a height of 100 the neck stands at 82 and the spine at 60, which leaves an
    // offset of 22. The root has no parent and keeps its own place.
    BCL::V3 offset = at;
    if (l.parent >= 0)
      for (int k = 0; k < 3; ++k) offset[k] -= BCL::kLimbs[l.parent].at[k] * height;
    joints.push_back({l.name, at, offset, l.parent});
  }
  const auto box = [&](int j) {
    const BCL::LIMB& l = BCL::kLimbs[j];
    mesh.Box({l.lo[0] * height, l.lo[1] * height, l.lo[2] * height}, {l.hi[0] * height, l.hi[1] * height, l.hi[2] * height},
             static_cast<uint8_t>(j));
  };
  // Node 0 must be the head and node 1 the body, because BoardContentWriter_FigureScenes names its
  // material nodes in that order.
  mesh.Run(0);  // the head's material
  box(BCL::kHead);
  mesh.Close();
  mesh.Run(1);  // the body's
  for (int j = 0; j < BOARD_FIGURE_JOINTS; ++j)
    if (j != BCL::kHead) box(j);
  mesh.Close();
  // The bounding sphere sits at mid-height. The farthest corner, on the root's plate at the feet,
  // is about 0.53 of the height away, so 0.6 covers the standing figure.
  return BCL::ToModel(mesh, u"figure", joints, {0.0f, 0.5f * height, 0.0f}, 0.6f * height);
}

std::vector<PLAYER_CONTENT_ITEM> BoardContentWriter_FigureScenes() {
  std::vector<PLAYER_CONTENT_ITEM> out;
  // Head and body both declare the same four texture slots, the base and three extras.
  const std::vector<uint32_t> slots = {ARENA_FIGURE_BASE_PARAMETER, ARENA_FIGURE_EXTRA_PARAMETERS[0],
                                       ARENA_FIGURE_EXTRA_PARAMETERS[1], ARENA_FIGURE_EXTRA_PARAMETERS[2]};
  int32_t n = 0;
  for (const BCL::FIGURE_SCENE& f : BCL::FigureScenes()) {
    model_writer::SCENE_FORM form;
    char name[24];
    std::snprintf(name, sizeof name, "figure_%02d", n++);
    form.name = BCL::Widen(name);
    form.name_hash = f.scene;
    form.part = u"lod0";
    // The first part is the scene's main one, so a figure needs at least one nonzero part. The
    // others follow as lod1, lod2 and so on; the single digit serves up to lod9.
    form.part_hash = f.parts[0];
    for (size_t p = 1; p < f.parts.size(); ++p) {
      form.more_parts.push_back(u"lod" + std::u16string(1, static_cast<char16_t>(u'0' + p)));
      form.more_part_hashes.push_back(f.parts[p]);
    }
    form.colour = {0.8f, 0.8f, 0.8f, 1.0f};
    form.nodes.resize(2);
    form.node_slots = {slots, slots};
    form.nodes[0].name_hash = f.head_slot;
    form.nodes[1].name_hash = f.body_slot;
    out.push_back(BCL::SceneItem(f.scene, model_writer::ModelWriter_BuildScene(BoardContentWriter_FigureModel(f.height), form).bytes));
  }
  return out;
}

// Places 52 figures by row name only; no geometry is stored here. Each name has to match a row of
// the venue's table.
PLAYER_CONTENT_ITEM BoardContentWriter_FigureSetScene() {
  scene_writer::SCENE s;
  s.name = u"figure_set";
  s.name_hash = ARENA_FIGURE_SET_SCENE;
  const auto place = [&s](const char16_t* row, float x, float y, float z, float turn) {
    scene_writer::ITEM item;
    item.name = row;
    item.position[0] = x, item.position[1] = y, item.position[2] = z;
    // A turn about the vertical: the first and third rows of Ry.
    item.first_axis[0] = std::cos(turn), item.first_axis[1] = 0.0f, item.first_axis[2] = -std::sin(turn);
    // With a turn of 0 the third axis points along +z, and with half a turn along -z. The rows at
    // positive z use the half turn and those at negative z none, so on both sides this axis points
    // towards the middle.
    item.third_axis[0] = std::sin(turn), item.third_axis[1] = 0.0f, item.third_axis[2] = std::cos(turn);
    s.items3.push_back(item);
  };
  // Photographers and reporters along both baselines, kneeling in a row.
  for (int i = 0; i < 8; ++i) {
    // From -300 to 295 in steps of 85. The two names alternate, and the opposite side starts with
    // the other one, so facing figures differ.
    const float x = -300.0f + 85.0f * static_cast<float>(i);
    place(ARENA_VENUE_FIGURE_ROW_NAMES[i % 2], x, 0.0f, 1600.0f, 3.14159f);
    place(ARENA_VENUE_FIGURE_ROW_NAMES[(i + 1) % 2], x, 0.0f, -1600.0f, 0.0f);
  }
  // The street onlookers beyond one sideline.
  for (int i = 0; i < 13; ++i)
    place(ARENA_VENUE_FIGURE_ROW_NAMES[2 + i], -1300.0f + 200.0f * static_cast<float>(i), 0.0f, -1000.0f, 0.0f);
  // The court-side groups: rows of ten and thirteen on the far side.
  for (int i = 0; i < 10; ++i)
    place(ARENA_VENUE_FIGURE_ROW_NAMES[ARENA_FIGURE_MODELS], -900.0f + 200.0f * static_cast<float>(i), 40.0f, 1050.0f,
          3.14159f);
  // Set 100 farther out and 40 higher than the row of ten, like a second tier. It takes the second
  // name after the models' own.
  for (int i = 0; i < 13; ++i)
    place(ARENA_VENUE_FIGURE_ROW_NAMES[ARENA_FIGURE_MODELS + 1], -1200.0f + 200.0f * static_cast<float>(i), 80.0f,
          1150.0f, 3.14159f);
  return BCL::SceneItem(ARENA_FIGURE_SET_SCENE, scene_writer::SceneWriter_Build(s));
}

std::vector<PLAYER_CONTENT_ITEM> BoardContentWriter_FigureTextures() {
  std::vector<PLAYER_CONTENT_ITEM> out;
  const auto named = [&out](const std::string& name, uint32_t colour) {
    BCL::AddTexture(&out, BCL::WideHash(BCL::Widen(name)), colour);
  };
  char name[16];
  for (int i = 1; i <= 8; ++i) {
    std::snprintf(name, sizeof name, "mediaface%02d", i);
    // Red and green rise with the number: face 1 is 0xFF724D30 and face 8 is 0xFFF0A830. Neither
    // channel passes 0xFF, so nothing spills into the next one.
    named(name, 0xFF000000u | (0x60u + 0x12u * static_cast<uint32_t>(i)) << 16 | (0x40u + 0x0Du * static_cast<uint32_t>(i)) << 8 | 0x30u);
  }
  for (int i = 1; i <= 2; ++i) {
    std::snprintf(name, sizeof name, "mediasuit%02d", i);
    named(name, i == 1 ? 0xFF202838u : 0xFF383020u);
  }
  for (int i = 1; i <= 5; ++i) {
    std::snprintf(name, sizeof name, "mediaplain%02d", i);
    // Green climbs from 0x30 to 0xF0 while blue falls from 0xD0 to 0x50. A sixth texture would
    // push green past a byte and into red.
    named(name, 0xFF000000u | (0x30u * static_cast<uint32_t>(i)) << 8 | (0xF0u - 0x20u * static_cast<uint32_t>(i)));
  }
  named("streetshadow", 0x80000000u);
  for (int i = 1; i <= 13; ++i) {
    std::snprintf(name, sizeof name, "st%02d", i);
    named(name, BoardContentWriter_ClipColour(0x57000000u + static_cast<uint32_t>(i)));
  }
  // The extra textures the rows name by hash: a plain normal, a dull
  // specular and an open occlusion.
  const uint32_t extra_colours[3] = {0xFF8080FFu, 0xFF202020u, 0xFFFFFFFFu};
  // The column decides the colour, and a zero hash means no texture there. Rows may share
  // textures, as AddTexture keeps one item a hash.
  for (const ARENA_FIGURE_EXTRA_ROW& row : ARENA_FIGURE_EXTRA_TABLE)
    for (int k = 0; k < 3; ++k)
      if (row.textures[k]) BCL::AddTexture(&out, row.textures[k], extra_colours[k]);
  return out;
}

// Textures go in before the scenes. A scene that failed to build stops the work with 0 before the
// output is handed on, so no package is made with a figure left out.
int BoardContentWriter_BuildExtraPackage(std::vector<uint8_t>* out) {
  std::vector<PLAYER_CONTENT_ITEM> items = BoardContentWriter_FigureTextures();
  for (PLAYER_CONTENT_ITEM& s : BoardContentWriter_FigureScenes()) {
    if (s.record.empty()) return 0;
    items.push_back(std::move(s));
  }
  return PlayerContentWriter_BuildPackage(items, out);
}

int BoardContentWriter_BuildFigureSetPackage(std::vector<uint8_t>* out) {
  // The record is tested first, so a failed set scene never reaches the package writer.
  PLAYER_CONTENT_ITEM set = BoardContentWriter_FigureSetScene();
  return !set.record.empty() && PlayerContentWriter_BuildPackage({set}, out);
}

// One failed clip fails the whole package, as in BoardContentWriter_BuildExtraPackage.
int BoardContentWriter_BuildClipPackage(std::vector<uint8_t>* out) {
  std::vector<PLAYER_CONTENT_ITEM> items = BoardContentWriter_ClipScenes();
  for (const PLAYER_CONTENT_ITEM& s : items)
    if (s.record.empty()) return 0;
  return PlayerContentWriter_BuildPackage(items, out);
}

std::vector<LOCALIZE_WRITER_TEXT> BoardContentWriter_Texts() {
  // Matched by position with ARENA_BOARD_STATIC_TEXT_IDS. There are 36 texts; a larger constant
  // would still compile but leave null pointers at the end, so both must grow together.
  static const char16_t* const kStatic[ARENA_BOARD_STATIC_TEXTS] = {
      u"WELCOME", u"MAKE SOME NOISE!", u"DEFENSE!", u"GET LOUD!", u"CHARGE!", u"LET'S GO!",
      u"HOME OF THE FANS", u"CLAP YOUR HANDS", u"STAND UP!", u"ON YOUR FEET", u"HOOPS TONIGHT", u"FAN CAM",
      u"KISS CAM", u"DANCE CAM", u"FLEX CAM", u"HALFTIME", u"TIME OUT", u"FREE THROW",
      u"THREE!", u"SLAM!", u"BLOCKED!", u"STEAL!", u"REBOUND", u"ASSIST",
      u"FAST BREAK", u"FULL TIMEOUT", u"20 SECOND TIMEOUT", u"END OF QUARTER", u"FINAL", u"OVERTIME",
      u"THANK YOU FANS", u"DRIVE HOME SAFELY", u"NEXT HOME GAME", u"SEASON TICKETS", u"TONIGHT'S STARTERS", u"PLAYER OF THE GAME",
  };
  static const char16_t* const kFacts[] = {
      u"Scored 40 in a playoff game",    u"Led the league in steals",  u"Ten straight double-doubles",
      u"All-defensive team twice",       u"Made 9 threes in one game", u"Never missed a game in a season",
      u"Career high of 15 assists",      u"Rookie of the month",      u"Hit a buzzer-beater from half court",
      u"Five blocks in one quarter",     u"Most free throws in a row",
  };
  std::vector<LOCALIZE_WRITER_TEXT> out;
  for (int32_t i = 0; i < ARENA_BOARD_STATIC_TEXTS; ++i) out.push_back({ARENA_BOARD_STATIC_TEXT_IDS[i], kStatic[i]});
  // The eleven facts repeat over the rows by row number, so row 11 uses the first again. A row
  // without a text id is skipped but still uses up its turn.
  for (int32_t i = 0; i < ARENA_BOARD_FACT_ROWS; ++i)
    if (ARENA_BOARD_FACTS[i].text)
      out.push_back({ARENA_BOARD_FACTS[i].text, kFacts[i % static_cast<int32_t>(sizeof kFacts / sizeof kFacts[0])]});
  return out;
}
