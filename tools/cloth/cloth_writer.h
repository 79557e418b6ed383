// Cloth items in their stored form and the cloth packages of the default
// data set (the players' jerseys and shorts below). The made-up default
// garment is a pair of shorts: a tube of 60 particles
// (5 rings of 12, the waist ring pinned to the pelvis) with the 4 end points
// of two leg capsules in front (64 particles, 16 pinned), ring and row
// distance constraints, across-two minimum-distance constraints, and 32
// render vertices (the front 8 columns of the 4 free rings).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct CLOTH_CAPSULE;

namespace cloth_writer {

struct CONSTRAINT {
  uint32_t a, b;
  float length;
  float weight_a, weight_b;  // 0..1
};

struct RENDER_VERTEX {
  uint32_t base;
  int32_t s1, s2, t0, t1, t2, u0, u1, u2;  // offsets from base
  uint32_t facing;                          // 1, 2 or 3
  float alpha, beta;
};

struct ENTRY {
  uint32_t p0, p1, p2;
};

struct CAPSULE {
  float radius[2];
  std::vector<ENTRY> pinned;  // padded to 4 by the writer
  std::vector<ENTRY> free;    // padded to 8 by the writer
};

struct SKIN {
  uint32_t bones[3];
  uint32_t weights[3];  // 1/1024
};

struct GARMENT {
  float max_speed_horizontal = 0, max_speed_vertical = 0;
  float inertia_horizontal = 0, inertia_vertical = 0;
  float substep_rate = 0, force_factor = 0, min_distance_scale = 1, damping = 0;
  uint32_t model_space = 0;
  uint32_t pinned = 0;
  std::vector<float> rest;  // 4 per particle, w 1
  std::vector<SKIN> skin;
  std::vector<CAPSULE> capsules;
  std::vector<CONSTRAINT> distances, min_distances;  // packed into blocks of 8 by the writer
  std::vector<RENDER_VERTEX> vertices;
  uint32_t version = 0x019957A3u;
  // The cloth mesh's triangles over the render vertices, each seen from
  // both sides (not stored in the item: the garment's scene carries them).
  std::vector<uint32_t> triangles;
};

// The shorts described above.
GARMENT ClothWriter_DefaultGarment();
// The same kind of tube with other sizes: rings of ring_size particles
// (ring_size + 4 a multiple of 8), the first pinned, render vertices in the
// first columns of the free rings.
GARMENT ClothWriter_Tube(uint32_t rings, uint32_t ring_size, uint32_t columns);
// The players' garments on the floor body's skeleton (pelvis joint 0 at
// the origin, y up): a jersey tube over the torso, its neck and shoulder
// rings held by the chest joint, and shorts over the hips, their waist
// held by the pelvis; every particle is a render vertex and the rings are
// joined by the triangles. `width` scales the rings (a body kind's size);
// `drop` lowers the jersey's neckline for the later cuts and lengthens
// the classic shorts.
GARMENT ClothWriter_Jersey(float width, float drop);
GARMENT ClothWriter_Shorts(float width, float drop);
// The garment that a cloth name of the uniform tables stands for
// ("jersey_<cut>_<kind>", "shorts<kind>", "shortsclassic<kind>"); the
// default garment for any other name.
GARMENT ClothWriter_NamedGarment(const std::u16string& name);
// The render vertices at rest (the particles' rest places, which the
// skeleton's bind pose leaves in place, with the tangent frame the vertex
// writer forms from them).
struct MESH_VERTEX {
  float position[3], tangent[3], normal[3], bitangent[3];
};
std::vector<MESH_VERTEX> ClothWriter_RestVertices(const GARMENT& garment);
// The stored item: the header, then its arrays (the resource's positions
// pointers 0). Constraints are packed so that no particle appears twice in
// a block, runs padded with entries that change nothing. Empty when the
// garment does not fit the format.
std::vector<uint8_t> ClothWriter_Build(const GARMENT& garment);
// A further record stored in a cloth package beside the garments (the
// shorts scenes of the package's context).
struct PACKAGE_EXTRA_ITEM {
  uint32_t name_hash;
  uint32_t type_hash;
  std::vector<uint8_t> record;
};
// A package of each name's garment under its name, then the extra records.
int ClothWriter_BuildPackage(const std::vector<std::u16string>& names, std::vector<uint8_t>* out,
                             const std::vector<PACKAGE_EXTRA_ITEM>& extras = {});

struct PACKAGE_FILE {
  std::string file;
  std::vector<std::u16string> names;
  uint32_t context_hash = 0;  // the context the match loads it into; 0 any
};
// Every cloth name of the uniform model tables, by the package the match
// loader reads it from.
std::vector<PACKAGE_FILE> ClothWriter_DefaultPackages();

}  // namespace cloth_writer
