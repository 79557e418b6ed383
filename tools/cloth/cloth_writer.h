// Cloth items in their stored form and the cloth packages of the default
// data set. The made-up garment is a pair of shorts: a tube of 60 particles
// (5 rings of 12, the waist ring pinned to the pelvis) with the 4 end points
// of two leg capsules in front (64 particles, 16 pinned), ring and row
// distance constraints, across-two minimum-distance constraints, and 32
// render vertices (the front 8 columns of the 4 free rings).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/model/model_writer.h"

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
  // The render vertices' triangles (three indices each): not stored in the
  // item, but what the garment's cloth mesh draws.
  std::vector<uint32_t> triangles;
};

// A tube hung from its first ring: rings of ring_size particles every
// `drop` down from `top`, each an ellipse of half widths `across` (x) and
// `deep` (z), the first ring pinned to `top_bone`, lower rings blending
// toward side_bones[0] (x >= 0) or side_bones[1] (x < 0) up to
// side_share / 1024 at the last ring; two capsules before the rings, each
// from ends[2i] to ends[2i + 1] on its bone; render vertices in the first
// `columns` columns of the rings from first_ring on (all columns wrap
// round the tube).
struct TUBE_FORM {
  uint32_t rings = 5, ring_size = 12, columns = 8, first_ring = 1;
  float top = 100.0f, drop = 8.0f, across = 16.0f, deep = 16.0f;
  uint32_t top_bone = 1, side_bones[2] = {3, 2}, side_share = 512;
  float ends[4][3] = {{-8.0f, 100.0f, 0.0f}, {-8.0f, 50.0f, 0.0f}, {8.0f, 100.0f, 0.0f}, {8.0f, 50.0f, 0.0f}};
  uint32_t capsule_bones[2] = {2, 3};
  float radius[2] = {7.0f, 6.0f};
};
GARMENT ClothWriter_TubeOf(const TUBE_FORM& form);

// The shorts described above.
GARMENT ClothWriter_DefaultGarment();
// The same kind of tube with other sizes: rings of ring_size particles
// (ring_size + 4 a multiple of 8), the first pinned, render vertices in the
// first columns of the free rings.
GARMENT ClothWriter_Tube(uint32_t rings, uint32_t ring_size, uint32_t columns);
// The garments the players wear, in the floor body's bind space (pelvis at
// the origin, y up): the jersey from the shoulders to the waist on the
// chest and the pelvis, the shorts from the waist to mid-thigh on the
// pelvis and the thighs, each wider for a heavier body kind (0-3).
GARMENT ClothWriter_Jersey(int32_t body_kind);
GARMENT ClothWriter_Shorts(int32_t body_kind);
// The garment the data set stores under a cloth name of the uniform model
// tables ("jersey_<cut>_thin", "_reg", "_fat"; "shorts...reg", "...fat");
// the default garment for another name.
GARMENT ClothWriter_PlayerGarment(const std::u16string& name);
// The cloth mesh a garment's render vertices draw into: one buffer set
// whose first stream holds the V vertices in the layout the cloth writes
// (position FLOAT3, tangent, normal and bitangent SHORT4N: 36 bytes), at
// first as the garment at rest, beside a static stream that gives every
// vertex wholly to palette entry 0 (the cloth comes out in the model's
// space, drawn with the model's root); no bone map, so it draws under the
// body's palette. Empty triangles give no draw.
model_writer::MODEL ClothWriter_Mesh(const GARMENT& garment, const std::u16string& name);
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
// A package of the garment under each name (the default garment, or the
// one `garment` gives for the name), then the extra records.
int ClothWriter_BuildPackage(const std::vector<std::u16string>& names, std::vector<uint8_t>* out,
                             const std::vector<PACKAGE_EXTRA_ITEM>& extras = {},
                             GARMENT (*garment)(const std::u16string& name) = nullptr);

struct PACKAGE_FILE {
  std::string file;
  std::vector<std::u16string> names;
  uint32_t context_hash = 0;  // the context the match loads it into; 0 any
};
// Every cloth name of the uniform model tables, by the package the match
// loader reads it from.
std::vector<PACKAGE_FILE> ClothWriter_DefaultPackages();

}  // namespace cloth_writer
