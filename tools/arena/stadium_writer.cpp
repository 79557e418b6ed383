/*
 * Generates the stadium's scenes, flash textures and advertisement package from simple boxes and
 * quads. Parts lists the venue's pieces with the scene node that draws each; MainScene turns them
 * into models, fills the node tables they refer to and adds locators. Part order and node numbers
 * are thus shared between the geometry and the scene form. Sections and scoreboard digits also
 * rely on QuadModel writing 12 indices a quad in input order, because their draws are cut out by
 * quad number. BuildPackage gathers the scenes and the lighting, and gives up if a scene is empty.
 */
#include "tools/arena/stadium_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_context.h"
#include "presentation/arena/boards/video_boards.h"
#include "presentation/arena/court/arena_scoreboard.h"
#include "presentation/arena/venue/arena_locators.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/camera_flashes.h"
#include "presentation/arena/venue/led_panels.h"
#include "presentation/arena/venue/light_show.h"
#include "presentation/arena/venue/part_visibility.h"
#include "render/model/model.h"
#include "render/resource/texture_handler.h"
#include "render/scene/debug_views.h"
#include "render/scene/scene_handlers.h"
#include "tools/arena/board_content_writer.h"
#include "tools/crowd/vendor_routes.h"
#include "tools/model/model_writer.h"
#include "tools/package/package_writer.h"
#include "tools/package/texture_record.h"
#include "tools/presentation/presentation_writer.h"
#include "tools/scene/scene_writer.h"

namespace stadium_writer_local {

using V3 = std::array<float, 3>;
using QUAD = std::array<V3, 4>;
using model_writer::MODEL;

// Positions SHORT4 in 1/8 units: the bowl reaches 4,000 units from the centre.
constexpr float kQuantum = 1.0f / 8.0f;
constexpr float kPi = 3.14159265f;
// Distances from the centre to the front and back edges of the stands: the first pair along x, the
// second along z.
constexpr float kStandFront = 1000.0f, kStandBack = 2400.0f, kEndFront = 1800.0f, kEndBack = 3200.0f;

// Rounds, then clamps. With the 1/8 quantum this limits a position to about 4,095 units either
// way; one further out is flattened onto that limit instead of wrapping to the other side.
int16_t Short(float v) {
  const long s = std::lround(static_cast<double>(v));
  return static_cast<int16_t>(std::clamp<long>(s, -32767, 32767));
}

// Writes each value low byte first, whatever the host's byte order.
void Put(std::vector<uint8_t>* data, std::initializer_list<int16_t> values) {
  for (int16_t v : values) {
    data->push_back(static_cast<uint8_t>(v & 0xFF));
    data->push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
}

// Quads (both windings) on one joint, drawn by the scene's node `node`.
MODEL QuadModel(const std::u16string& name, const std::vector<QUAD>& quads, uint16_t node) {
  // Makes a model with a single draw on switch bit 0. Each quad yields four vertices and twelve
  // indices in the order given, a layout SectionModel and PartModel count on when they split the
  // draw.
  MODEL m;
  m.name = name;
  // Starts inside out, so the first corner sets both limits. The box then gives the centre, and
  // half its diagonal the radius.
  V3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const QUAD& q : quads)
    for (const V3& p : q)
      for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  m.centre = {0.5f * (lo[0] + hi[0]), 0.5f * (lo[1] + hi[1]), 0.5f * (lo[2] + hi[2])};
  m.radius = 0.5f * std::hypot(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]);
  m.joints = {{u"root", {0, 0, 0}, {0, 0, 0}, -1}};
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
  for (const QUAD& quad : quads) {
    // The two edges leaving corner 0; their cross product is the quad's normal. This expects flat
    // quads with the corners listed round the outline.
    const V3 u{quad[1][0] - quad[0][0], quad[1][1] - quad[0][1], quad[1][2] - quad[0][2]};
    const V3 v{quad[3][0] - quad[0][0], quad[3][1] - quad[0][1], quad[3][2] - quad[0][2]};
    V3 n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float l = std::hypot(n[0], n[1], n[2]);
    // A quad without area has a zero cross product; its normal stays zero rather than being
    // divided by zero.
    for (float& c : n) c = l > 0.0f ? c / l : 0.0f;
    // Twelve indices stand for four vertices, so the count so far gives the next vertex: before
    // the third quad there are 24 indices, and 24 / 12 * 4 = 8.
    const auto first = static_cast<uint32_t>(m.indices.size() / 12 * 4);
    for (const V3& p : quad) {
      Put(&positions, {Short(p[0] / q), Short(p[1] / q), Short(p[2] / q), 1});
      Put(&positions, {Short(n[0] * 32767.0f), Short(n[1] * 32767.0f), Short(n[2] * 32767.0f), 0});
      blends.insert(blends.end(), {0, 0, 0, 0, 255, 0, 0, 0});
    }
    // Two triangles, then the same two in reverse order, which makes the quad visible from either
    // side. Both sides share one normal.
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3, first, first + 2,
                                       first + 1, first, first + 3, first + 2});
  }
  const auto count = static_cast<uint32_t>(quads.size() * 4);
  model_writer::SET set;
  set.streams = {model_writer::STREAM{0, 1, 16, 0, positions, 0},
                 model_writer::STREAM{GFX_STREAM_STATIC, 1, 8, 0, blends, 0}};
  set.pieces = {model_writer::PIECE{0, count, 0, 0, {}}};
  m.sets = {set};
  model_writer::DRAW draw;
  draw.index_count = static_cast<uint32_t>(m.indices.size());
  draw.primitive_count = draw.index_count / 3;
  draw.vertex_range = count;
  draw.bit = 0x1;
  draw.node = node;
  m.draws = {draw};
  return m;
}

// The four stands: along both sidelines (x) and behind both ends (z),
// rising from the floor at the front to the stand height at the back.
std::vector<QUAD> Stands(float y_sign) {
  // A sign of -1 turns the rise into a drop, which gives the floor's mirror image of the stands
  // for the reflection part.
  const float h = ARENA_STAND_HEIGHT * y_sign;
  std::vector<QUAD> out;
  for (float s : {-1.0f, 1.0f}) {
    // The sideline stand keeps its length of 3,600 from front to back, while the end stand below
    // widens from x 1000 to x 2400 on either side.
    out.push_back({V3{s * kStandFront, 0, -kEndFront}, V3{s * kStandFront, 0, kEndFront},
                   V3{s * kStandBack, h, kEndFront}, V3{s * kStandBack, h, -kEndFront}});
    out.push_back({V3{-kStandFront, 0, s * kEndFront}, V3{kStandFront, 0, s * kEndFront},
                   V3{kStandBack, h, s * kEndBack}, V3{-kStandBack, h, s * kEndBack}});
  }
  return out;
}

// Five faces; the one at y0 is left out. A box is therefore five quads, or 60 indices in
// QuadModel's layout.
std::vector<QUAD> Box(const V3& lo, const V3& hi) {
  const float x0 = lo[0], y0 = lo[1], z0 = lo[2], x1 = hi[0], y1 = hi[1], z1 = hi[2];
  return {{V3{x0, y0, z1}, V3{x1, y0, z1}, V3{x1, y1, z1}, V3{x0, y1, z1}},
          {V3{x0, y0, z0}, V3{x1, y0, z0}, V3{x1, y1, z0}, V3{x0, y1, z0}},
          {V3{x0, y0, z0}, V3{x0, y0, z1}, V3{x0, y1, z1}, V3{x0, y1, z0}},
          {V3{x1, y0, z0}, V3{x1, y0, z1}, V3{x1, y1, z1}, V3{x1, y1, z0}},
          {V3{x0, y1, z0}, V3{x1, y1, z0}, V3{x1, y1, z1}, V3{x0, y1, z1}}};
}

// The boards' panels: the ribbons along both sideline stands' fronts, the
// two square screens on a hanging block above centre court.
std::vector<QUAD> BoardPanel(int32_t board) {
  switch (board) {
    case 0:
    case 2: {
      // Five units in front of the stand's front edge, toward the court: x is -995 for board 0 and
      // 995 for board 2.
      const float x = (board == 0 ? -1.0f : 1.0f) * (kStandFront - 5.0f);
      return {{V3{x, 20, -1500}, V3{x, 20, 1500}, V3{x, 80, 1500}, V3{x, 80, -1500}}};
    }
    default: {
      // Board 1 faces one way at z -160, and any other number that reaches here gets z 160. The
      // screens are 300 by 300.
      const float z = board == 1 ? -160.0f : 160.0f;
      return {{V3{-150, 900, z}, V3{150, 900, z}, V3{150, 1200, z}, V3{-150, 1200, z}}};
    }
  }
}

// One piece of the venue: its geometry, the scene node that draws it, and whether the low-detail
// package leaves it out.
struct PART_ROW {
  const char16_t* name;
  std::vector<QUAD> quads;
  uint16_t node;
  int high_detail_only;
};

constexpr uint16_t kVenueNode = 0;  // the venue-colour material; the boards' are 1..4
constexpr const char16_t* kScoreboardPart = u"scoreboard";
constexpr const char16_t* kSectionPart = u"crowd_sections";

// The list that fixes the order of the scene's parts. The bowl must stay first, since MainScene
// uses row 0 as the scene's own model and the rest as additional ones. PartModel picks its special
// cases by the name pointers' text, so the scoreboard and section names must match the constants.
std::vector<PART_ROW> Parts() {
  std::vector<PART_ROW> rows = {
      {u"bowl", Stands(1.0f), kVenueNode, 0},
      {u"bowl_reflection", Stands(-1.0f), kVenueNode, 1},
      {u"bench_shadow", Box({1050, 0, -600}, {1150, 2, 600}), kVenueNode, 0},
      {u"helicopter_pad", Box({-200, 3000, -200}, {200, 3060, 200}), kVenueNode, 0},
      {u"drink_cart", Box({1250, 0, 1650}, {1350, 110, 1750}), kVenueNode, 0},
      {u"replay_monitor", Box({940, 80, -60}, {990, 130, 60}), kVenueNode, 0},
      {u"floodlight_off", Box({-kStandBack, ARENA_STAND_HEIGHT, -60}, {-kStandBack + 80, ARENA_STAND_HEIGHT + 80, 60}),
       kVenueNode, 0},
      {u"_stadium:floodlight_on", Box({kStandBack - 80, ARENA_STAND_HEIGHT, -60}, {kStandBack, ARENA_STAND_HEIGHT + 80, 60}),
       kVenueNode, 0},
  };
  for (int32_t b = 0; b < ARENA_BOARDS; ++b) {
    static const char16_t* const kNames[ARENA_BOARDS] = {u"board_ribbon_a", u"board_screen_a", u"board_ribbon_b",
                                                         u"board_screen_b"};
    // Board b is drawn by node 1 + b, the slot where MainScene puts that board's material.
    rows.push_back({kNames[b], BoardPanel(b), static_cast<uint16_t>(1 + b), 0});
  }
  rows.push_back({kScoreboardPart, Box({-150, 1210, -150}, {150, 1300, 150}), kVenueNode, 0});
  // All sections go into one row, in order and with five quads each. SectionModel finds a section
  // by dividing evenly, so a section with another number of quads would shift those after it.
  std::vector<QUAD> sections;
  for (int32_t k = 0; k < STADIUM_WRITER_SECTIONS; ++k) {
    const std::array<V3, 2> b = StadiumWriter_SectionBox(k);
    const std::vector<QUAD> box = Box(b[0], b[1]);
    sections.insert(sections.end(), box.begin(), box.end());
  }
  rows.push_back({kSectionPart, sections, kVenueNode, 0});
  return rows;
}

// The crowd sections' data: each section's box as its eight corners and
// its six faces turned outward.
std::vector<uint8_t> SectionData() {
  // A 16-byte header whose first four bytes are the count, then the sections as plain structures,
  // one after another. The header's other bytes stay zero.
  std::vector<uint8_t> out(16 + sizeof(ARENA_SECTION) * STADIUM_WRITER_SECTIONS, 0);
  const int32_t count = STADIUM_WRITER_SECTIONS;
  std::memcpy(out.data(), &count, 4);
  for (int32_t k = 0; k < STADIUM_WRITER_SECTIONS; ++k) {
    const std::array<V3, 2> b = StadiumWriter_SectionBox(k);
    ARENA_SECTION section{};
    section.name_hash = Util_HashNameConst("crowd_section") + static_cast<uint32_t>(k);
    section.point_count = 8;
    for (int c = 0; c < 8; ++c) {
      // The corner number's bits choose low or high on each axis. Corner 5, binary 101, takes high
      // x, low y and high z.
      for (int a = 0; a < 3; ++a) section.points[c][a] = b[(c >> a) & 1][static_cast<size_t>(a)];
      section.points[c][3] = 1.0f;
    }
    section.plane_count = 6;
    for (int a = 0; a < 3; ++a) {
      // Each axis gives two planes whose value is negative inside the box. For section 0, with x
      // from -2600 to -2200, the point x = -2400 gives -2400 + 2200 = -200 on one and 2400 - 2600
      // = -200 on the other.
      section.planes[2 * a][a] = 1.0f;
      section.planes[2 * a][3] = -b[1][static_cast<size_t>(a)];
      section.planes[2 * a + 1][a] = -1.0f;
      section.planes[2 * a + 1][3] = b[0][static_cast<size_t>(a)];
    }
    std::memcpy(out.data() + 16 + sizeof(ARENA_SECTION) * static_cast<size_t>(k), &section, sizeof section);
  }
  return out;
}

// The scoreboard's digits: the scene's node after the LED panels' draws
// them in their own colour.
constexpr uint16_t kDigitNode = 1 + ARENA_BOARDS + ARENA_LED_SLOTS;
constexpr uint32_t kDigitColour = Util_HashNameConst("DigitColour");

// The seven segments of a digit cell 10 wide and 16 tall at (x, y) on the
// board's face toward -z, in the board's segment order (a top, b, c, d
// bottom, e, f, g middle).
std::array<QUAD, ARENA_SCOREBOARD_SEGMENTS> DigitSegments(float x, float y) {
  // z is one unit in front of the board's face at -150, so the segments do not share its plane.
  constexpr float w = 10.0f, h = 16.0f, t = 2.0f, z = -151.0f;
  const auto rect = [](float x0, float y0, float x1, float y1) {
    return QUAD{V3{x0, y0, z}, V3{x1, y0, z}, V3{x1, y1, z}, V3{x0, y1, z}};
  };
  const float m = y + h * 0.5f;
  // For a cell at (0, 0), segment a fills y 14 to 16 over the full width, b fills x 8 to 10 and y
  // 8 to 16, and g fills y 7 to 9. The order must stay as it is, since PartModel numbers the
  // switch bits by it.
  return {rect(x, y + h - t, x + w, y + h), rect(x + w - t, m, x + w, y + h), rect(x + w - t, y, x + w, m),
          rect(x, y, x + w, y + t),         rect(x, y, x + t, m),             rect(x, m, x + t, y + h),
          rect(x, m - t * 0.5f, x + w, m + t * 0.5f)};
}

// The crowd sections' part: section k's box is a draw of its own on bit k
// of the first switch word, which the section culling sets and clears.
MODEL SectionModel(const PART_ROW& row) {
  // Builds all sections as one model, then replaces its single draw and group with one of each a
  // section. The vertices and indices stay shared.
  MODEL m = QuadModel(row.name, row.quads, row.node);
  const auto quads = static_cast<uint32_t>(row.quads.size() / STADIUM_WRITER_SECTIONS);
  constexpr uint32_t kQuadIndices = 12;
  // A copy, because the list it comes from is cleared on the next line. It serves as the template
  // for the vertex range and node.
  const model_writer::DRAW whole = m.draws[0];
  m.draws.clear();
  m.groups.clear();
  for (int32_t k = 0; k < STADIUM_WRITER_SECTIONS; ++k) {
    const uint32_t bit = 1u << k;
    // One 32-bit word holds the switches, so there can be at most 32 sections.
    char16_t name[16] = u"section_00";
    name[8] = static_cast<char16_t>(u'0' + k / 10);
    name[9] = static_cast<char16_t>(u'0' + k % 10);
    m.groups.push_back({name, 0, bit});
    model_writer::DRAW d = whole;
    // With five quads a section, section 3 starts at index 3 * 5 * 12 = 180 and runs for 60
    // indices.
    d.first_index = static_cast<uint32_t>(k) * quads * kQuadIndices;
    d.index_count = quads * kQuadIndices;
    d.primitive_count = d.index_count / 3;
    d.bit = bit;
    m.draws.push_back(d);
  }
  return m;
}

// The scoreboard's part carries the digit channel set: its model's group
// the board finds it by, one numeric channel (a morph weight of the part)
// a digit, and each digit's seven segments on the board's face, a draw
// entry and a group each (17 digits a row, four rows), which the board
// switches on by the digit shown.
MODEL PartModel(const PART_ROW& row) {
  // Sections and scoreboard get draws of their own; any other part is a plain single draw. The
  // names are compared as text, not by address.
  if (std::u16string_view(row.name) == kSectionPart) return SectionModel(row);
  if (std::u16string_view(row.name) != kScoreboardPart) return QuadModel(row.name, row.quads, row.node);
  std::vector<QUAD> quads = row.quads;
  for (int32_t c = 0; c < ARENA_SCOREBOARD_CHANNELS; ++c) {
    // Channels run left to right and then down, with row 0 at the top. Channel 0 is at (-144.5,
    // 1277); channel 18 is the second cell of the second row, at (-127.5, 1256).
    const auto segments = DigitSegments(-144.5f + 17.0f * static_cast<float>(c % 17),
                                        1214.0f + 21.0f * static_cast<float>(3 - c / 17));
    quads.insert(quads.end(), segments.begin(), segments.end());
  }
  MODEL m = QuadModel(row.name, quads, row.node);
  // Bit 1 of word 0, beside the bit 0 that QuadModel's group and the box's draw use. The segments
  // start at word 1 and so cannot collide with either.
  m.groups.push_back({u"scoreboard", 0, 0x2, ARENA_SCOREBOARD_ITEM});
  for (int32_t c = 0; c < ARENA_SCOREBOARD_CHANNELS; ++c) {
    char16_t name[16] = u"digit_00";
    name[6] = static_cast<char16_t>(u'0' + c / 10);
    name[7] = static_cast<char16_t>(u'0' + c % 10);
    // The morph has no shape data; it exists so that the part has a weight to carry the digit's
    // number.
    m.morphs.push_back({name, {}});
  }
  // The box's quads stay in the first draw; each segment (12 indices, both
  // windings) is one of its own.
  constexpr uint32_t kQuadIndices = 12;
  const auto box = static_cast<uint32_t>(row.quads.size());
  model_writer::DRAW whole = m.draws[0];
  // Cuts the draw QuadModel made for all quads back to the box's. The segments are then reached
  // only through their own draws.
  whole.index_count = box * kQuadIndices;
  whole.primitive_count = whole.index_count / 3;
  m.draws = {whole};
  for (uint32_t k = 0; k < static_cast<uint32_t>(ARENA_SCOREBOARD_CHANNELS * ARENA_SCOREBOARD_SEGMENTS); ++k) {
    // Segment k is channel k / 7, segment k % 7. For k = 40, channel 5's sixth segment, this gives
    // word 2 and bit 8.
    const auto word = static_cast<uint16_t>(1 + k / 32);
    const uint32_t bit = 1u << (k % 32);
    m.groups.push_back({u"segment", word, bit, ARENA_SCOREBOARD_SEGMENT_GROUP + k});
    model_writer::DRAW d = whole;
    // The segments' quads follow the box's, so with a box of five quads segment 40 starts at index
    // 45 * 12 = 540.
    d.first_index = (box + k) * kQuadIndices;
    d.index_count = kQuadIndices;
    d.primitive_count = kQuadIndices / 3;
    // The digits leave the box's venue material for their own node, which MainScene must add last,
    // after the boards and LED panels.
    d.node = kDigitNode;
    d.word = word;
    d.bit = bit;
    m.draws.push_back(d);
  }
  return m;
}

// A named point in a scene. All share the plain name "locator", and the hash tells them apart.
scene_writer::ITEM Locator(uint32_t name_hash, const std::array<float, 3>& at) {
  scene_writer::ITEM item;
  item.name = u"locator";
  item.name_hash = name_hash;
  for (int k = 0; k < 3; ++k) item.position[k] = at[k];
  return item;
}

}  // namespace stadium_writer_local

namespace SWL = stadium_writer_local;

// Lists the parts in scene order, with the same low-detail filter as MainScene. The pointers refer
// to string literals, so they outlast the rows built here.
std::vector<const char16_t*> StadiumWriter_PartNames(int low_detail) {
  std::vector<const char16_t*> out;
  for (const SWL::PART_ROW& row : SWL::Parts())
    if (!low_detail || !row.high_detail_only) out.push_back(row.name);
  return out;
}

// Seats run away from the centre line in equal steps. Side 0 mirrors side 1 in z, and both share
// one x.
std::array<float, 3> StadiumWriter_BenchSeat(int32_t side, int32_t n) {
  const float z = STADIUM_WRITER_BENCH_FIRST_Z + STADIUM_WRITER_BENCH_SPACING * static_cast<float>(n);
  return {STADIUM_WRITER_BENCH_X, 0.0f, side == 0 ? -z : z};
}

// Returns the low corner first and the high corner second, which SectionData's planes depend on.
// The minimum and maximum below keep that true on the negative side, where the sign swaps the
// order.
std::array<std::array<float, 3>, 2> StadiumWriter_SectionBox(int32_t k) {
  // The upper boxes on the stands' back rims: four a sideline's along z,
  // three an end's along x.
  constexpr float lo = ARENA_STAND_HEIGHT, hi = ARENA_STAND_HEIGHT + 300.0f, gap = 40.0f;
  // Sections 0 to 7 lie along the sidelines, four a side and 900 apart. Section 5 is the second on
  // the positive side: z -860 to -40 after the gap at both ends, x 2200 to 2600.
  if (k < 8) {
    const float s = k < 4 ? -1.0f : 1.0f;
    const float z0 = -SWL::kEndFront + 900.0f * static_cast<float>(k % 4);
    const float x0 = s * 2200.0f, x1 = s * 2600.0f;
    return {{{std::min(x0, x1), lo, z0 + gap}, {std::max(x0, x1), hi, z0 + 900.0f - gap}}};
  }
  const float s = k < 11 ? -1.0f : 1.0f;
  // The end sections are 1,000 apart. Section 9 is the middle one at the negative end, with x from
  // -460 to 460 and z from -3400 to -3000.
  const float x0 = -1500.0f + 1000.0f * static_cast<float>((k - 8) % 3);
  const float z0 = s * 3000.0f, z1 = s * 3400.0f;
  return {{{x0 + gap, lo, std::min(z0, z1)}, {x0 + 1000.0f - gap, hi, std::max(z0, z1)}}};
}

std::array<float, 3> StadiumWriter_MarkerPoint(int32_t n) {
  // Spreads the markers evenly over a full turn, using the locator table's own count, so the
  // spacing follows if that count changes.
  const float a = 2.0f * SWL::kPi * static_cast<float>(n) / static_cast<float>(ARENA_LOCATOR_TABLE[2].count);
  return {STADIUM_WRITER_MARKER_RADIUS * std::cos(a), STADIUM_WRITER_MARKER_HEIGHT,
          STADIUM_WRITER_MARKER_RADIUS * std::sin(a)};
}

// Node numbers come from the order of work here: the venue colour, the boards, the LED panels,
// then the digits. The three node tables must stay equal in length, so each step that adds a node
// adds to all three.
PLAYER_CONTENT_ITEM StadiumWriter_MainScene(int low_detail) {
  std::vector<SWL::PART_ROW> rows = SWL::Parts();
  if (low_detail)
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const SWL::PART_ROW& r) { return r.high_detail_only; }),
               rows.end());
  model_writer::SCENE_FORM form;
  form.name = u"stadium";
  form.name_hash = ARENA_MAIN_SCENE;
  form.part = rows[0].name;
  form.pixel_shader = "venue_bowl.ps";
  form.colour = STADIUM_WRITER_STAND_COLOUR;
  // Starts at row 1: row 0 is the scene's own model and is passed to the builder at the end. Row i
  // thus becomes entry i - 1 of more_models.
  for (size_t i = 1; i < rows.size(); ++i)
    form.more_models.push_back({SWL::PartModel(rows[i]), rows[i].name});
  // Node 0 the venue colour; nodes 1..4 the boards' materials, which take
  // the boards' targets and fades.
  form.nodes.resize(1 + ARENA_BOARDS);
  form.node_slots.resize(1 + ARENA_BOARDS);
  form.node_values.resize(1 + ARENA_BOARDS);
  form.nodes[0] = {Util_HashNameConst("stadium_venue_colour"), {{ARENA_VENUE_COLOUR_PARAMETER, 4}},
                   ARENA_VENUE_COLOUR_MATERIAL};
  form.node_values[0].assign(STADIUM_WRITER_VENUE_COLOUR.begin(), STADIUM_WRITER_VENUE_COLOUR.end());
  for (int32_t b = 0; b < ARENA_BOARDS; ++b) {
    const auto n = static_cast<size_t>(1 + b);
    // The node's name is the material's hash plus one, while the material itself is the table's,
    // so the board code can find it by that hash.
    form.nodes[n] = {ARENA_BOARD_TABLE[b].material + 1u, {{Util_HashNameConst("ColorScale"), 4}},
                     ARENA_BOARD_TABLE[b].material};
    form.node_slots[n] = {Util_HashNameConst("BaseSampler")};
    form.node_values[n] = {1.0f, 1.0f, 1.0f, 1.0f};
  }
  // The LED panels: a material each over its own pixelmap, dark until an
  // ad is copied in.
  for (int32_t i = 0; i < ARENA_LED_SLOTS; ++i) {
    // The nodes for the panels follow the boards directly. kDigitNode counts on exactly
    // ARENA_LED_SLOTS of them being added here.
    form.nodes.push_back({ARENA_LED_SINGLE_NODES[i], {{ARENA_LED_BLEND_PARAMETERS[0], 4}}, Util_HashNameConst("led_panel")});
    form.node_slots.push_back({ARENA_LED_SCROLL_PARAMETER});
    form.node_values.push_back({1.0f, 1.0f, 0.0f, 0.0f});
    char name[40];
    // The texture is known by the hash of this two-digit name, so panel 3 is
    // ADBOARD_PANEL_PIXELMAP_03. The text must match the name the panels look up.
    std::snprintf(name, sizeof name, "ADBOARD_PANEL_PIXELMAP_%02d", static_cast<int>(i));
    scene_writer::TEXTURE map;
    map.name_hash = Util_HashString(name, KZHASH_NO_LIMIT);
    map.format = ARENA_LED_DXT1;
    map.width = STADIUM_WRITER_PANEL_WIDTH;
    // The map is as wide as one panel and twice as high as an advertisement.
    map.height = 2 * STADIUM_WRITER_AD_HEIGHT;
    map.pixels = StadiumWriter_SolidDxt1(map.width, map.height, 0x000000u);
    form.textures.push_back(map);
  }
  form.nodes.push_back({Util_HashNameConst("scoreboard_digits"), {}, 0, SWL::kDigitColour});
  // The digits use no texture, but an empty entry is still needed to keep the slot table in step
  // with the nodes.
  form.node_slots.emplace_back();
  form.node_values.push_back({1.0f, 0.82f, 0.18f, 1.0f});
  form.items3.push_back(SWL::Locator(ARENA_CENTRE_LOCATOR, {0.0f, 0.0f, 0.0f}));
  for (int32_t n = 0; n < ARENA_LOCATOR_TABLE[2].count; ++n)
    form.items3.push_back(SWL::Locator(ARENA_LOCATOR_TABLE[2].names[n], StadiumWriter_MarkerPoint(n)));
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t n = 0; n < ARENA_LOCATOR_TABLE[side].count; ++n) {
      scene_writer::ITEM seat = SWL::Locator(ARENA_LOCATOR_TABLE[side].names[n], StadiumWriter_BenchSeat(side, n));
      // A locator has no field for a heading here, so the seat's heading travels in the flags.
      seat.flags = static_cast<uint32_t>(STADIUM_WRITER_SEAT_HEADING);
      form.items3.push_back(seat);
    }
  for (size_t i = 1; i < rows.size(); ++i)
    if (std::u16string_view(rows[i].name) == SWL::kSectionPart) {
      // Sized for the rows after the first, with 0 for a part that needs no tag of its own. Just
      // the sections' entry is set.
      form.more_part_hashes.resize(rows.size() - 1, 0);
      form.more_part_hashes[i - 1] = ARENA_SECTION_PART;
      // The data is keyed by i, counting the scene's own model as 0, whereas the hash list above
      // starts at the first additional model and uses i - 1.
      form.section_data.emplace_back(static_cast<int32_t>(i), SWL::SectionData());
    }
  form.end_time = 30.0f;
  PLAYER_CONTENT_ITEM item;
  item.name_hash = ARENA_MAIN_SCENE;
  item.type_hash = GFX_SCENE_RESOURCE_TYPE;
  item.record = model_writer::ModelWriter_BuildScene(SWL::PartModel(rows[0]), form).bytes;
  return item;
}

// Places the cameras evenly on a circle of radius 2600 at height 1600, all turned to a point 200
// above centre court. The same point is stored as the target locator.
PLAYER_CONTENT_ITEM StadiumWriter_FlyCameraScene() {
  scene_writer::SCENE s;
  s.name = u"fly_cameras";
  s.name_hash = ARENA_FLY_CAMERA_SCENE;
  s.end_time = 8.0f;
  const std::array<float, 3> target{0.0f, 200.0f, 0.0f};
  for (int32_t i = 0; i < STADIUM_WRITER_FLY_CAMERAS; ++i) {
    const float a = 2.0f * SWL::kPi * static_cast<float>(i) / STADIUM_WRITER_FLY_CAMERAS;
    scene_writer::ITEM c;
    c.name = u"fly_camera";
    c.name_hash = Util_HashNameConst("fly_camera") + static_cast<uint32_t>(i);
    c.position[0] = 2600.0f * std::cos(a);
    c.position[1] = 1600.0f;
    c.position[2] = 2600.0f * std::sin(a);
    // A camera looks down its third axis' negative.
    float d[3] = {c.position[0] - target[0], c.position[1] - target[1], c.position[2] - target[2]};
    const float l = std::hypot(d[0], d[1], d[2]);
    // The axis points from the target back to the camera. Camera 0 is at (2600, 1600, 0), 2,953
    // from the target, so its axis is about (0.88, 0.47, 0). The length cannot be zero, as the
    // cameras stand 1400 above the target.
    for (int k = 0; k < 3; ++k) c.third_axis[k] = d[k] / l;
    s.cameras.push_back(c);
  }
  s.items3.push_back(SWL::Locator(ARENA_FLY_CAMERA_TARGET, target));
  PLAYER_CONTENT_ITEM item;
  item.name_hash = ARENA_FLY_CAMERA_SCENE;
  item.type_hash = GFX_SCENE_RESOURCE_TYPE;
  item.record = scene_writer::SceneWriter_Build(s);
  return item;
}

std::array<float, 3> StadiumWriter_CameraOperatorSpot(int32_t n) {
  const int32_t k = n % (STADIUM_WRITER_OPERATORS / 2);
  // 4.5 is the middle of 0 to 9, so a row of ten is centred on x = 0.
  const float x = STADIUM_WRITER_OPERATOR_SPACING * (static_cast<float>(k) - 4.5f);
  // The first half of the numbers stands on the negative z side, the second half opposite, with
  // the same x for n and its partner.
  return {x, 0.0f, n < STADIUM_WRITER_OPERATORS / 2 ? -STADIUM_WRITER_OPERATOR_Z : STADIUM_WRITER_OPERATOR_Z};
}

PLAYER_CONTENT_ITEM StadiumWriter_ThirdScene() {
  scene_writer::SCENE s;
  s.name = u"court_side";
  s.name_hash = ARENA_THIRD_SCENE;
  for (int32_t n = 0; n < STADIUM_WRITER_OPERATORS; ++n) {
    scene_writer::ITEM spot = SWL::Locator(ARENA_LOCATOR_TABLE[8].names[n], StadiumWriter_CameraOperatorSpot(n));
    // As with the bench seats, the heading is carried in the flags.
    spot.flags = StadiumWriter_CameraOperatorHeading(n);
    s.items3.push_back(spot);
  }
  // The scene is also the vendors' path scene.
  for (scene_writer::ITEM& node : VendorRoutes_Items(VendorRoutes_Stadium())) s.items3.push_back(std::move(node));
  PLAYER_CONTENT_ITEM item;
  item.name_hash = ARENA_THIRD_SCENE;
  item.type_hash = GFX_SCENE_RESOURCE_TYPE;
  item.record = scene_writer::SceneWriter_Build(s);
  return item;
}

// Writes one scene for each distinct scene hash in the show table, in table order.
std::vector<PLAYER_CONTENT_ITEM> StadiumWriter_ShowScenes() {
  std::vector<PLAYER_CONTENT_ITEM> out;
  for (int32_t show = 0; show < ARENA_SHOWS; ++show) {
    const uint32_t hash = ARENA_SHOW_TABLE[show].scene;
    bool written = false;
    // Several shows may name the same scene. The first one writes it and the later ones are
    // skipped, so a package does not get two items of one name.
    for (const PLAYER_CONTENT_ITEM& i : out) written |= i.name_hash == hash;
    if (written) continue;
    scene_writer::SCENE s;
    s.name = u"light_show";
    s.name_hash = hash;
    s.end_time = STADIUM_WRITER_SHOW_LENGTH;
    // The projectors hang above the court looking down, each show turned
    // a little further round.
    const float turn = 0.5f * static_cast<float>(show);
    for (int32_t k = 0; k < 3; ++k) {
      scene_writer::ITEM p;
      p.name = u"projector";
      p.name_hash = ARENA_PROJECTOR_TABLE[k].marker;
      // The three projectors stand 120 degrees apart, and the show's number adds half a radian
      // each to the start: show 2 begins at 1 radian.
      const float a = turn + 2.0f * SWL::kPi * static_cast<float>(k) / 3.0f;
      p.position[0] = 700.0f * std::cos(a), p.position[1] = 1300.0f, p.position[2] = 700.0f * std::sin(a);
      // An item looks down the negative of this axis, so an axis pointing up aims the projector at
      // the floor.
      p.third_axis[0] = 0.0f, p.third_axis[1] = 1.0f, p.third_axis[2] = 0.0f;
      s.items2.push_back(p);
    }
    static constexpr uint32_t kLightColours[2] = {0xFFFFE0C0u, 0xFF80A0FFu};
    for (int32_t k = 0; k < 2; ++k) {
      scene_writer::ITEM l;
      l.name = u"light";
      l.name_hash = ARENA_POINT_LIGHT_TABLE[k].marker;
      l.position[0] = k ? 800.0f : -800.0f, l.position[1] = 900.0f;
      l.value88 = kLightColours[k];
      s.items2.push_back(l);
    }
    for (int32_t k = 0; k < 3; ++k) {
      scene_writer::ITEM f;
      f.name = u"focus";
      // The three focus points lie on the court's long axis at z -500, 0 and 500.
      f.position[2] = 500.0f * static_cast<float>(k - 1);
      s.items3.push_back(f);
    }
    PLAYER_CONTENT_ITEM item;
    item.name_hash = hash;
    item.type_hash = GFX_SCENE_RESOURCE_TYPE;
    item.record = scene_writer::SceneWriter_Build(s);
    out.push_back(std::move(item));
  }
  return out;
}

// Returns 0 without touching the output if a scene's record is empty or the lighting cannot be
// added. The scenes are checked before the lighting items join the list.
int StadiumWriter_BuildPackage(int low_detail, std::vector<uint8_t>* out) {
  std::vector<PLAYER_CONTENT_ITEM> items = {StadiumWriter_MainScene(low_detail), StadiumWriter_FlyCameraScene(),
                                            BoardContentWriter_FigureSetScene(), StadiumWriter_ThirdScene()};
  for (PLAYER_CONTENT_ITEM& show : StadiumWriter_ShowScenes()) items.push_back(std::move(show));
  for (const PLAYER_CONTENT_ITEM& i : items)
    if (i.record.empty()) return 0;
  if (!presentation_writer::PresentationWriter_LightingItems(presentation_writer::PresentationWriter_DefaultLighting(),
                                                            &items))
    return 0;
  return PlayerContentWriter_BuildPackage(items, out);
}


uint16_t StadiumWriter_Dxt1Colour(uint32_t rgb) {
  // Keeps the top 5, 6 and 5 bits of red, green and blue and drops the rest. 0xE03020 gives 28, 12
  // and 4, packed as 0xE184.
  return static_cast<uint16_t>(((rgb >> 19) & 0x1Fu) << 11 | ((rgb >> 10) & 0x3Fu) << 5 | ((rgb >> 3) & 0x1Fu));
}

std::vector<uint8_t> StadiumWriter_SolidDxt1(uint32_t width, uint32_t height, uint32_t rgb) {
  const uint16_t c = StadiumWriter_Dxt1Colour(rgb);
  std::vector<uint8_t> out;
  // A block covers 4 x 4 texels in 8 bytes. Both end colours are the same and the index bytes are
  // zero, so each texel takes the first one. Width and height must be multiples of 4, as a
  // remainder is dropped: 128 x 64 gives 512 blocks, or 4096 bytes.
  for (uint32_t b = 0; b < (width / 4) * (height / 4); ++b)
    out.insert(out.end(), {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c & 0xFF),
                           static_cast<uint8_t>(c >> 8), 0, 0, 0, 0});
  return out;
}

// Draws three frames of a fading flash, each a round spot. On failure the list still holds the
// frames added so far, the empty one last.
int StadiumWriter_FlashItems(std::vector<PLAYER_CONTENT_ITEM>* items) {
  if (!items) return 0;
  const uint32_t n = STADIUM_WRITER_FLASH_SIZE;
  for (int32_t frame = 0; frame < 3; ++frame) {
    std::vector<uint32_t> texels(size_t{n} * n);
    // The spot shrinks to 100, 80 and 60 percent of the half width over the frames, and its peak
    // alpha drops to 1, 0.7 and 0.4 in step.
    const float radius = 0.5f * static_cast<float>(n) * (1.0f - 0.2f * static_cast<float>(frame));
    for (uint32_t y = 0; y < n; ++y)
      for (uint32_t x = 0; x < n; ++x) {
        // The half added to x measures from the texel's middle, which keeps the spot symmetrical
        // in the image.
        const float dx = static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(n);
        const float dy = static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(n);
        // Falls linearly from the centre to the radius; the maximum holds texels beyond it at zero
        // instead of a negative alpha.
        const float fall = std::max(0.0f, 1.0f - std::hypot(dx, dy) / radius);
        const auto a = static_cast<uint32_t>(255.0f * fall * (1.0f - 0.3f * static_cast<float>(frame)));
        // The colour is white throughout and only the alpha varies, so the edge fades without
        // darkening.
        texels[size_t{y} * n + x] = a << 24 | 0xFFFFFFu;
      }
    items->push_back(PlayerContentWriter_PixelTextureItem(ARENA_FLASH_TEXTURES[frame], n, n, texels));
    if (items->back().record.empty()) return 0;
  }
  return 1;
}

uint32_t StadiumWriter_AdColour(int32_t ad, uint32_t slice) {
  // Warm slices for the first ad, cool ones for the second.
  static constexpr uint32_t kColours[2][STADIUM_WRITER_AD_SLICES] = {{0xE03020u, 0xF0A020u, 0xF0E040u, 0xC04080u},
                                                                     {0x2050E0u, 0x20B0C0u, 0x40E060u, 0x8040E0u}};
  // Any number other than the second advertisement's gets the first row, and the slice wraps round
  // past the last colour.
  return kColours[ad == STADIUM_WRITER_ADS[1] ? 1 : 0][slice % STADIUM_WRITER_AD_SLICES];
}

int StadiumWriter_BuildAdPackage(std::vector<uint8_t>* out) {
  // A streamed package, as the match loads it: each ad read on demand into
  // the context's slot, its record and its blocks as the item's own shares.
  PACKAGE_DESCRIPTION d;
  d.magic = KZPACKAGE_STREAMED_MAGIC;
  d.own_path = STADIUM_WRITER_AD_PACKAGE;
  // An advertisement is several panels wide, one slice a panel, and one panel high.
  const uint32_t width = STADIUM_WRITER_PANEL_WIDTH * STADIUM_WRITER_AD_SLICES, height = STADIUM_WRITER_AD_HEIGHT;
  PACKAGE_WRITER_BLOCK records, pixels;
  pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
  records.size_override = 256;
  pixels.size_override = width * height / 2;  // DXT1: half a byte a texel
  for (int32_t ad : STADIUM_WRITER_ADS) {
    int32_t made = 0;
    const GFX_TEXTURE t = TextureRecord_Stored(ARENA_LED_DXT1, width, height, 1, ARENA_LED_AD_TEXTURES[ad], 1, 0, &made);
    if (!made) return 0;
    // Block rows top down; a slice of a panel's width is one colour.
    std::vector<uint8_t> blocks;
    for (uint32_t by = 0; by < height / 4; ++by)
      for (uint32_t bx = 0; bx < width / 4; ++bx) {
        // A block column times 4 is a texel column, and dividing by the panel's width gives the
        // slice. With panels 128 wide, block column 40 is texel 160, in slice 1.
        const uint16_t c = StadiumWriter_Dxt1Colour(StadiumWriter_AdColour(ad, bx * 4 / STADIUM_WRITER_PANEL_WIDTH));
        blocks.insert(blocks.end(), {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>(c >> 8),
                                     static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>(c >> 8), 0, 0, 0, 0});
      }
    PACKAGE_WRITER_ITEM item;
    item.name_hash = ARENA_LED_AD_TEXTURES[ad];
    item.type_hash = GFX_TEXTURE_RESOURCE_TYPE;
    // Both advertisements start at offset 0 of both blocks, so they share one place in memory and
    // one loaded later takes the other's.
    item.offsets = {0, 0};
    const auto* at = reinterpret_cast<const uint8_t*>(&t);
    // The two shares follow the order of the blocks set below, the record first and the pixels
    // second; swapping one list means swapping the other.
    item.streamed = {std::vector<uint8_t>(at, at + sizeof t), blocks};
    d.items.push_back(item);
  }
  d.blocks = {records, pixels};
  return PackageWriter_Build(d, out);
}
