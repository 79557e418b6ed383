#include "tools/model/court_writer.h"

#include <cmath>
#include <string>

#include "render/model/model.h"
#include "render/scene/debug_views.h"
#include "render/scene/scene_records.h"

namespace model_writer {

const COURT_SCENE COURT_SCENES[COURT_PIECE_COUNT] = {
    {u"court_floor", {0.78f, 0.58f, 0.36f, 1.0f}},  {u"court_paint", {0.55f, 0.15f, 0.15f, 1.0f}},
    {u"court_lines", {0.95f, 0.95f, 0.95f, 1.0f}},  {u"court_backboard", {0.92f, 0.92f, 0.95f, 1.0f}},
    {u"court_rim", {0.95f, 0.35f, 0.05f, 1.0f}},    {u"court_net", {0.90f, 0.90f, 0.90f, 1.0f}},
    {u"court_ball", {0.85f, 0.40f, 0.10f, 1.0f}}};

namespace {

constexpr double kPi = 3.141592653589793;
// Positions in 1/16 units: the court's +-1600 fit a short with room.
constexpr float kQuantum = 1.0f / 16.0f;
// Painted layers stand a little above the boards so no two share a depth.
constexpr float kPaintY = 0.3f, kLineY = 0.6f;

using V3 = std::array<float, 3>;

struct MESH {
  std::vector<V3> positions;
  std::vector<uint32_t> indices;

  // A quad a-b-c-d, seen from both sides: the stand-ins have no inside.
  void Quad(const V3& a, const V3& b, const V3& c, const V3& d) {
    const auto first = static_cast<uint32_t>(positions.size());
    for (const V3* p : {&a, &b, &c, &d}) positions.push_back(*p);
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
  }
  // A strip of the floor from p to q, `width` wide, at height y.
  void Strip(float x0, float z0, float x1, float z1, float width, float y) {
    const float dx = x1 - x0, dz = z1 - z0;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (!(length > 0.0f)) return;
    const float nx = -dz / length * width * 0.5f, nz = dx / length * width * 0.5f;
    Quad({x0 + nx, y, z0 + nz}, {x1 + nx, y, z1 + nz}, {x1 - nx, y, z1 - nz}, {x0 - nx, y, z0 - nz});
  }
  // A ring of the floor about (cx, cz) between the two radii, from angle a0
  // to a1 (radians from +x toward +z).
  void Ring(float cx, float cz, float outer, float inner, double a0, double a1, int segments, float y) {
    for (int s = 0; s < segments; ++s) {
      const double t0 = a0 + (a1 - a0) * s / segments, t1 = a0 + (a1 - a0) * (s + 1) / segments;
      const auto at = [&](double t, float r) {
        return V3{cx + r * static_cast<float>(std::cos(t)), y, cz + r * static_cast<float>(std::sin(t))};
      };
      Quad(at(t0, outer), at(t1, outer), at(t1, inner), at(t0, inner));
    }
  }
  void Rectangle(float x0, float z0, float x1, float z1, float y) {
    Quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1});
  }
};

// The basket's pieces are built at the positive end; the negative end's
// are their mirror in z (the winding is kept: both sides are drawn).
MESH BothEnds(const MESH& m) {
  MESH both = m;
  const auto offset = static_cast<uint32_t>(m.positions.size());
  for (const V3& p : m.positions) both.positions.push_back({p[0], p[1], -p[2]});
  for (uint32_t i : m.indices) both.indices.push_back(i + offset);
  return both;
}

void PutShort(std::vector<uint8_t>& data, int32_t v) {
  const auto s = static_cast<int16_t>(std::lround(static_cast<double>(v)));
  data.push_back(static_cast<uint8_t>(s & 0xFF));
  data.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
}

// One joint, one piece, one draw entry: positions SHORT4 in 1/16 units and
// normals SHORT4N (16 bytes), blend indices UBYTE4 and weights UBYTE4N.
// The normals are zero: the skinned-model shader lights a vertex by its
// normal's facing along z and draws one without a normal at its colour,
// which is what flat painted stand-ins want.
MODEL ToModel(const MESH& mesh, const char16_t* name, V3 centre, float radius) {
  MODEL m;
  m.name = name;
  m.radius = radius;
  m.centre = centre;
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
  for (size_t v = 0; v < mesh.positions.size(); ++v) {
    for (float c : mesh.positions[v]) PutShort(positions, static_cast<int32_t>(std::lround(c / q)));
    PutShort(positions, 1);
    for (int k = 0; k < 4; ++k) PutShort(positions, 0);
    blends.insert(blends.end(), {0, 0, 0, 0, 255, 0, 0, 0});
  }
  const auto count = static_cast<uint32_t>(mesh.positions.size());
  SET set;
  set.streams = {STREAM{0, 1, 16, 0, positions, 0}, STREAM{GFX_STREAM_STATIC, 1, 8, 0, blends, 0}};
  set.pieces = {PIECE{0, count, 0, 0, {}}};
  m.sets = {set};
  m.indices = mesh.indices;
  DRAW draw;
  draw.index_count = static_cast<uint32_t>(mesh.indices.size());
  draw.primitive_count = draw.index_count / 3;
  draw.vertex_range = count;
  draw.bit = 0x1;
  m.draws = {draw};
  return m;
}

// The lines of the half at the end `side` (+1 or -1).
void HalfLines(MESH& m, float side) {
  const float w = COURT_LINE_WIDTH, y = kLineY;
  const float base = side * (COURT_HALF_LENGTH - w * 0.5f);
  const float ft = side * COURT_FREE_THROW_Z;
  // Lane sides and the free-throw line.
  for (float x : {-COURT_LANE_HALF_WIDTH, COURT_LANE_HALF_WIDTH}) m.Strip(x, ft, x, side * COURT_HALF_LENGTH, w, y);
  m.Strip(-COURT_LANE_HALF_WIDTH, ft, COURT_LANE_HALF_WIDTH, ft, w, y);
  // The free-throw circle.
  m.Ring(0.0f, ft, COURT_CIRCLE_RADIUS, COURT_CIRCLE_RADIUS - w, 0.0, 2.0 * kPi, 48, y);
  // The three-point line: the corners straight to where they meet the arc.
  const float basket = side * COURT_BASKET_Z;
  const float cx = COURT_THREE_CORNER_X - w * 0.5f;
  const float r = COURT_THREE_RADIUS - w * 0.5f;
  const float reach = std::sqrt(r * r - cx * cx);
  for (float x : {-cx, cx}) m.Strip(x, base, x, basket - side * reach, w, y);
  // The arc opens toward the centre line.
  const double half = std::atan2(static_cast<double>(reach), static_cast<double>(cx));
  const double toward = side > 0 ? -kPi / 2 : kPi / 2;
  m.Ring(0.0f, basket, COURT_THREE_RADIUS, COURT_THREE_RADIUS - w, toward - (kPi / 2 - half), toward + (kPi / 2 - half),
         64, y);
}

}  // namespace

MODEL ModelWriter_CourtModel(COURT_PIECE piece) {
  MESH m;
  const float hw = COURT_HALF_WIDTH, hl = COURT_HALF_LENGTH, w = COURT_LINE_WIDTH;
  switch (piece) {
    case COURT_FLOOR: {
      const float apron = 120.0f;
      m.Rectangle(-hw - apron, -hl - apron, hw + apron, hl + apron, 0.0f);
      return ToModel(m, COURT_SCENES[piece].name, {0, 0, 0}, std::sqrt(2.0f) * (hl + apron));
    }
    case COURT_PAINT:
      for (float side : {1.0f, -1.0f})
        m.Rectangle(-COURT_LANE_HALF_WIDTH, side * COURT_FREE_THROW_Z, COURT_LANE_HALF_WIDTH, side * hl, kPaintY);
      m.Ring(0.0f, 0.0f, COURT_CIRCLE_RADIUS, 0.0f, 0.0, 2.0 * kPi, 48, kPaintY);
      return ToModel(m, COURT_SCENES[piece].name, {0, 0, 0}, hl + 10.0f);
    case COURT_LINES:
      // The boundary inside the court's edge, the centre line and circle.
      for (float side : {1.0f, -1.0f}) {
        m.Strip(-hw, side * (hl - w * 0.5f), hw, side * (hl - w * 0.5f), w, kLineY);
        m.Strip(side * (hw - w * 0.5f), -hl, side * (hw - w * 0.5f), hl, w, kLineY);
        HalfLines(m, side);
      }
      m.Strip(-hw, 0.0f, hw, 0.0f, w, kLineY);
      m.Ring(0.0f, 0.0f, COURT_CIRCLE_RADIUS, COURT_CIRCLE_RADIUS - w, 0.0, 2.0 * kPi, 48, kLineY);
      return ToModel(m, COURT_SCENES[piece].name, {0, 0, 0}, std::sqrt(hw * hw + hl * hl) + 10.0f);
    case COURT_BACKBOARD: {
      const float z = COURT_BACKBOARD_Z;
      m.Quad({-91.44f, 274.32f, z}, {91.44f, 274.32f, z}, {91.44f, 381.0f, z}, {-91.44f, 381.0f, z});
      return ToModel(BothEnds(m), COURT_SCENES[piece].name, {0, 330, 0}, COURT_BACKBOARD_Z + 110.0f);
    }
    case COURT_RIM: {
      MESH& r = m;
      for (int s = 0; s < 24; ++s) {
        const double t0 = 2 * kPi * s / 24, t1 = 2 * kPi * (s + 1) / 24;
        const auto at = [](double t, float radius) {
          return V3{radius * static_cast<float>(std::cos(t)), COURT_RIM_HEIGHT,
                    COURT_BASKET_Z + radius * static_cast<float>(std::sin(t))};
        };
        r.Quad(at(t0, COURT_RIM_RADIUS), at(t1, COURT_RIM_RADIUS), at(t1, COURT_RIM_RADIUS - 2.0f),
               at(t0, COURT_RIM_RADIUS - 2.0f));
      }
      // The bracket from the rim to the board.
      m.Quad({-3.0f, COURT_RIM_HEIGHT, COURT_BASKET_Z + COURT_RIM_RADIUS},
             {3.0f, COURT_RIM_HEIGHT, COURT_BASKET_Z + COURT_RIM_RADIUS}, {3.0f, COURT_RIM_HEIGHT, COURT_BACKBOARD_Z},
             {-3.0f, COURT_RIM_HEIGHT, COURT_BACKBOARD_Z});
      return ToModel(BothEnds(m), COURT_SCENES[piece].name, {0, COURT_RIM_HEIGHT, 0}, COURT_BACKBOARD_Z + 40.0f);
    }
    case COURT_NET: {
      // Cords from the rim down to a narrower ring, each a thin band.
      constexpr int kCords = 12;
      const float top = COURT_RIM_HEIGHT, bottom = COURT_RIM_HEIGHT - 42.0f;
      for (int c = 0; c < kCords; ++c) {
        const double t = 2 * kPi * c / kCords, u = t + 2 * kPi / kCords;
        const float x0 = (COURT_RIM_RADIUS - 1.0f) * static_cast<float>(std::cos(t));
        const float z0 = COURT_BASKET_Z + (COURT_RIM_RADIUS - 1.0f) * static_cast<float>(std::sin(t));
        const float x1 = 13.0f * static_cast<float>(std::cos(u)), z1 = COURT_BASKET_Z + 13.0f * static_cast<float>(std::sin(u));
        const float tx = -0.5f * static_cast<float>(std::sin(t)), tz = 0.5f * static_cast<float>(std::cos(t));
        m.Quad({x0 - tx, top, z0 - tz}, {x0 + tx, top, z0 + tz}, {x1 + tx, bottom, z1 + tz}, {x1 - tx, bottom, z1 - tz});
      }
      return ToModel(BothEnds(m), COURT_SCENES[piece].name, {0, top - 21.0f, 0}, COURT_BASKET_Z + 40.0f);
    }
    case COURT_BALL:
    default: {
      constexpr int kRings = 8, kSides = 12;
      const auto at = [](int ring, int side) {
        const double a = kPi * ring / kRings, b = 2 * kPi * side / kSides;
        return V3{static_cast<float>(std::sin(a) * std::cos(b)), static_cast<float>(std::cos(a)),
                  static_cast<float>(std::sin(a) * std::sin(b))};
      };
      for (int ring = 0; ring < kRings; ++ring)
        for (int side = 0; side < kSides; ++side) {
          V3 c[4] = {at(ring, side), at(ring, side + 1), at(ring + 1, side + 1), at(ring + 1, side)};
          for (V3& p : c)
            for (float& v : p) v *= COURT_BALL_RADIUS;
          m.Quad(c[0], c[1], c[2], c[3]);
        }
      return ToModel(m, COURT_SCENES[COURT_BALL].name, {0, 0, 0}, COURT_BALL_RADIUS);
    }
  }
}

std::vector<std::array<float, 3>> ModelWriter_CourtLinePoints() {
  std::vector<std::array<float, 3>> points;
  const float middle = COURT_LINE_WIDTH * 0.5f;
  for (int k = 0; k < 8; ++k) {
    const double t = 2 * kPi * k / 8;
    const float r = COURT_CIRCLE_RADIUS - middle;
    points.push_back({r * static_cast<float>(std::cos(t)), kLineY, r * static_cast<float>(std::sin(t))});
  }
  for (float side : {1.0f, -1.0f})
    for (double t : {-0.6, -0.3, 0.0, 0.3, 0.6}) {
      const float r = COURT_THREE_RADIUS - middle;
      points.push_back({r * static_cast<float>(std::sin(t)), kLineY,
                        side * (COURT_BASKET_Z - r * static_cast<float>(std::cos(t)))});
    }
  return points;
}

}  // namespace model_writer
