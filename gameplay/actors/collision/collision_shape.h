// Collision shape sets: the package format and its resource handler.
//
// A set is a little-endian block: {shape count, pointer to the shapes}, each
// shape 192 bytes with its solid primitives (faces, edges, vertices) and its
// flat polygon on the floor. Pointers are self-relative in the file (value v
// at field address a means a + v - 1, 0 none) and window offsets (KZPTR32)
// once bound. Bind checks the whole block first: every count and pointer
// must land inside it, aligned to 16, and no two arrays (nor the header) may
// share bytes; a block that fails is refused with 0 and nothing is written.
// Unbind turns the fields back into their stored form, so a rebind finds
// the block as it was loaded.
//
// The flat polygon runs so that the outward normal of the edge from vertex
// i to vertex i + 1 is (-ez, ex) of that edge, and vertex i stores it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"

constexpr uint32_t COLLISION_RESOURCE_TYPE = 0x6622AD0Au;
constexpr uint32_t COLLISION_DATA_KIND = 0xBB05A9C1u;

// Corner, two edge vectors and the unit normal of a triangle.
struct COLLISION_FACE {
  KZVECTOR4 corner;
  KZVECTOR4 edge1;
  KZVECTOR4 edge2;
  KZVECTOR4 normal;
};
static_assert(sizeof(COLLISION_FACE) == 64, "face record");

// A segment: origin and axis (the vector to the other end).
struct COLLISION_EDGE {
  KZVECTOR4 origin;
  KZVECTOR4 axis;
};
static_assert(sizeof(COLLISION_EDGE) == 32, "edge record");

static_assert(sizeof(KZVECTOR4) == 16, "vertex record");

// A polygon corner and the outward normal of the edge that starts there.
struct COLLISION_FLAT_VERTEX {
  KZVECTOR4 point;
  KZVECTOR4 normal;
};
static_assert(sizeof(COLLISION_FLAT_VERTEX) == 32, "flat vertex record");

struct COLLISION_SHAPE {
  uint32_t kind_word;  // low five bits: the kind tested against query masks
  uint32_t reserved0[3];
  uint8_t solid_header[32];
  KZVECTOR4 solid_min;
  KZVECTOR4 solid_max;
  uint32_t face_count;
  KZPTR32<COLLISION_FACE> faces;
  uint32_t edge_count;
  KZPTR32<COLLISION_EDGE> edges;
  uint32_t vertex_count;
  KZPTR32<KZVECTOR4> vertices;
  uint32_t reserved1[2];
  uint8_t flat_header[32];
  KZVECTOR4 flat_min;
  KZVECTOR4 flat_max;
  uint32_t flat_vertex_count;
  KZPTR32<COLLISION_FLAT_VERTEX> flat_vertices;
  uint32_t reserved2[2];
};
static_assert(sizeof(COLLISION_SHAPE) == 192, "shape record");
static_assert(offsetof(COLLISION_SHAPE, solid_min) == 48 && offsetof(COLLISION_SHAPE, solid_max) == 64,
              "solid bounds");
static_assert(offsetof(COLLISION_SHAPE, face_count) == 80 && offsetof(COLLISION_SHAPE, faces) == 84, "faces");
static_assert(offsetof(COLLISION_SHAPE, edges) == 92 && offsetof(COLLISION_SHAPE, vertices) == 100,
              "edges and vertices");
static_assert(offsetof(COLLISION_SHAPE, flat_min) == 144 && offsetof(COLLISION_SHAPE, flat_max) == 160,
              "flat bounds");
static_assert(offsetof(COLLISION_SHAPE, flat_vertex_count) == 176 &&
                  offsetof(COLLISION_SHAPE, flat_vertices) == 180,
              "flat vertices");

struct COLLISION_SHAPE_SET {
  uint32_t count;
  KZPTR32<COLLISION_SHAPE> shapes;
};
static_assert(sizeof(COLLISION_SHAPE_SET) == 8, "set header");

// 1 when the stored (not yet bound) set at data, with size bytes to the end
// of its block, may be fixed up: see the file comment.
int Actor_CheckShapeSet(const void* data, uint64_t size);

class COLLISION_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  COLLISION_RESOURCE_HANDLER() : KZRESOURCEHANDLER(COLLISION_RESOURCE_TYPE) {}
  // 0 when the item has no data of the collision kind or the set is refused.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

COLLISION_RESOURCE_HANDLER& Actor_GetCollisionHandler();
// Module start-up: links the handler at the front of the registry's list.
void Actor_RegisterCollisionHandler();
