/*
 * Lays out a set of collision shapes as one block of bytes, and makes an axis-aligned box that can
 * go into such a set. The build goes over the shapes twice: the first pass only adds up sizes to
 * give every array its place, the second fills a zeroed buffer at those places. The second pass
 * relies on the first having counted the same arrays in the same order. The box maker returns a
 * plain description, so its result can be changed or joined with others before the build.
 */
#include "tools/collision/shape_set_writer.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace shape_set_writer_local {

KZVECTOR4 Sub(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
KZVECTOR4 Cross(const KZVECTOR4& a, const KZVECTOR4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
float Dot(const KZVECTOR4& a, const KZVECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The length is a divisor, so v must not be a zero vector.
KZVECTOR4 Unit(const KZVECTOR4& v) {
  const float len = std::sqrt(Dot(v, v));
  return {v.x / len, v.y / len, v.z / len, 0.0f};
}

// The 1 added keeps 0 free to mean "no array". A reader gets the target back as field + value - 1:
// the header's pointer at byte 4 to the shapes at byte 16 is stored as 13.
uint32_t SelfRelative(uint64_t field, uint64_t target) {
  return static_cast<uint32_t>(target - field + 1);
}

// Copies the raw bytes of value and never grows the buffer, so out must already reach at + sizeof
// value.
template <typename T>
void Put(std::vector<uint8_t>* out, uint64_t at, const T& value) {
  std::memcpy(out->data() + at, &value, sizeof value);
}

}  // namespace shape_set_writer_local

int ShapeSetWriter_Build(const SHAPE_SET_DESCRIPTION& d, std::vector<uint8_t>* out) {
  using namespace shape_set_writer_local;
  const uint64_t shapes_at = 16;
  uint64_t at = shapes_at + d.shapes.size() * sizeof(COLLISION_SHAPE);
  // Byte places counted from the start of the buffer, one entry per shape. An empty array gets a
  // place too, the same as that of the array after it.
  struct PLACES {
    uint64_t faces, edges, vertices, flat;
  };
  std::vector<PLACES> places;
  for (const SHAPE_WRITER_SHAPE& s : d.shapes) {
    PLACES p;
    p.faces = at;
    at += s.faces.size() * sizeof(COLLISION_FACE);
    p.edges = at;
    at += s.edges.size() * sizeof(COLLISION_EDGE);
    p.vertices = at;
    at += s.vertices.size() * sizeof(KZVECTOR4);
    p.flat = at;
    at += s.flat_vertices.size() * sizeof(COLLISION_FLAT_VERTEX);
    places.push_back(p);
  }
  // The sum is kept in 64 bits so that it cannot wrap before this test. Below the limit each
  // self-relative distance fits 32 bits. On failure out is left as it was.
  if (at > 0x7FFFFFFFu) return 0;
  out->assign(at, 0);
  const uint32_t count = static_cast<uint32_t>(d.shapes.size());
  Put(out, 0, count);
  Put(out, 4, count ? SelfRelative(4, shapes_at) : 0u);
  for (size_t i = 0; i < d.shapes.size(); ++i) {
    const SHAPE_WRITER_SHAPE& s = d.shapes[i];
    const PLACES& p = places[i];
    const uint64_t base = shapes_at + i * sizeof(COLLISION_SHAPE);
    COLLISION_SHAPE record{};
    record.kind_word = s.kind_word;
    record.solid_min = s.solid_min;
    record.solid_max = s.solid_max;
    record.face_count = static_cast<uint32_t>(s.faces.size());
    record.edge_count = static_cast<uint32_t>(s.edges.size());
    record.vertex_count = static_cast<uint32_t>(s.vertices.size());
    record.flat_min = s.flat_min;
    record.flat_max = s.flat_max;
    record.flat_vertex_count = static_cast<uint32_t>(s.flat_vertices.size());
    // The distance is counted from the pointer field itself, not from the start of the record,
    // hence base + field. An empty array gives 0 and its place is ignored.
    auto link = [&](size_t n, size_t field, uint64_t target) {
      return n ? SelfRelative(base + field, target) : 0u;
    };
    record.faces.offset = link(s.faces.size(), offsetof(COLLISION_SHAPE, faces), p.faces);
    record.edges.offset = link(s.edges.size(), offsetof(COLLISION_SHAPE, edges), p.edges);
    record.vertices.offset = link(s.vertices.size(), offsetof(COLLISION_SHAPE, vertices), p.vertices);
    record.flat_vertices.offset = link(s.flat_vertices.size(), offsetof(COLLISION_SHAPE, flat_vertices), p.flat);
    Put(out, base, record);
    for (size_t k = 0; k < s.faces.size(); ++k) Put(out, p.faces + k * sizeof(COLLISION_FACE), s.faces[k]);
    for (size_t k = 0; k < s.edges.size(); ++k) Put(out, p.edges + k * sizeof(COLLISION_EDGE), s.edges[k]);
    for (size_t k = 0; k < s.vertices.size(); ++k) Put(out, p.vertices + k * sizeof(KZVECTOR4), s.vertices[k]);
    for (size_t k = 0; k < s.flat_vertices.size(); ++k)
      Put(out, p.flat + k * sizeof(COLLISION_FLAT_VERTEX), s.flat_vertices[k]);
  }
  return 1;
}

// lo must lie below hi on each axis: equal values give triangles or edges of no length, which Unit
// cannot scale.
SHAPE_WRITER_SHAPE ShapeSetWriter_Box(uint32_t kind_word, const KZVECTOR4& lo, const KZVECTOR4& hi) {
  using namespace shape_set_writer_local;
  SHAPE_WRITER_SHAPE s;
  s.kind_word = kind_word;
  s.solid_min = s.flat_min = {lo.x, lo.y, lo.z, 1.0f};
  s.solid_max = s.flat_max = {hi.x, hi.y, hi.z, 1.0f};
  // Corner k has x from bit 0, y from bit 1, z from bit 2.
  KZVECTOR4 c[8];
  for (int k = 0; k < 8; ++k) c[k] = {(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z, 1.0f};
  s.vertices.assign(c, c + 8);
  const KZVECTOR4 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f, 1.0f};
  // Each side: four corners around it.
  const int sides[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  // Two triangles fan out from the side's first corner: half 0 uses corners 1 and 2 of the list,
  // half 1 uses corners 2 and 3.
  for (const auto& side : sides) {
    for (int half = 0; half < 2; ++half) {
      const KZVECTOR4& p0 = c[side[0]];
      KZVECTOR4 e1 = Sub(c[side[1 + half]], p0), e2 = Sub(c[side[2 + half]], p0);
      KZVECTOR4 n = Cross(e1, e2);
      // The side lists do not keep one winding, so a normal that points to the centre is turned by
      // swapping the edges. For a box from 0 to 1, side {0, 2, 6, 4} first gives (1, 0, 0) at x =
      // 0; the product with (-0.5, -0.5, -0.5) is negative, and the swap gives (-1, 0, 0).
      if (Dot(n, Sub(p0, centre)) < 0.0f) {
        const KZVECTOR4 swap = e1;
        e1 = e2;
        e2 = swap;
        n = Cross(e1, e2);
      }
      s.faces.push_back({p0, e1, e2, Unit(n)});
    }
  }
  // An edge starts only at the corner whose bit is clear, so none is stored twice: corner 0 starts
  // three edges, corner 7 none.
  for (int k = 0; k < 8; ++k)
    for (int bit : {1, 2, 4})
      if (!(k & bit)) s.edges.push_back({c[k], Sub(c[k | bit], c[k])});
  // Floor rectangle run so that (-ez, ex) of each edge points out.
  const KZVECTOR4 ring[4] = {{lo.x, lo.y, lo.z, 1.0f}, {lo.x, lo.y, hi.z, 1.0f}, {hi.x, lo.y, hi.z, 1.0f},
                             {hi.x, lo.y, lo.z, 1.0f}};
  // The first edge runs along +z at lo.x, so (-ez, ex) is (-1, 0) once scaled, which is away from
  // the box.
  for (int k = 0; k < 4; ++k) {
    const KZVECTOR4 e = Sub(ring[(k + 1) % 4], ring[k]);
    s.flat_vertices.push_back({ring[k], Unit({-e.z, 0.0f, e.x, 0.0f})});
  }
  return s;
}
