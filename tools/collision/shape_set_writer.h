// Writer of collision shape sets as a package item carries them before
// binding: the 8-byte header, the 192-byte shapes from offset 16, then each
// shape's faces, edges, vertices and flat vertices in shape order, every
// array 16-byte aligned and every pointer self-relative (0 for an empty
// array). The bytes the runtime does not read stay 0.
#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/actors/collision/collision_shape.h"

struct SHAPE_WRITER_SHAPE {
  uint32_t kind_word = 0;
  KZVECTOR4 solid_min{};
  KZVECTOR4 solid_max{};
  std::vector<COLLISION_FACE> faces;
  std::vector<COLLISION_EDGE> edges;
  std::vector<KZVECTOR4> vertices;
  KZVECTOR4 flat_min{};
  KZVECTOR4 flat_max{};
  std::vector<COLLISION_FLAT_VERTEX> flat_vertices;
};

struct SHAPE_SET_DESCRIPTION {
  std::vector<SHAPE_WRITER_SHAPE> shapes;
};

// 1 with the set's bytes in out; 0 when they would not fit 32-bit offsets.
int ShapeSetWriter_Build(const SHAPE_SET_DESCRIPTION& description, std::vector<uint8_t>* out);
// A closed axis-aligned box: 12 triangles facing out, its 12 edges and 8
// corners, both bounds the box and the floor rectangle under it.
SHAPE_WRITER_SHAPE ShapeSetWriter_Box(uint32_t kind_word, const KZVECTOR4& min, const KZVECTOR4& max);
