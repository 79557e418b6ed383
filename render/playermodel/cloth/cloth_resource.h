// Cloth definitions as loaded from packages, their resource handler, and the
// instances a model simulates.
//
// A CLOTH_RESOURCE is the 208-byte header of a cloth item followed, inside
// the item's data, by the arrays its ten self-relative pointers address.
// Binding checks the whole item before it writes anything and then turns the
// ten fields into window offsets (KZPTR32); an item that fails is left with
// no reachable data, as one of another version is, and the reason is kept in
// PlayerModel_GetClothError. Unbinding restores the stored form byte for
// byte.
//
// A CLOTH_INSTANCE is a model's private copy of the header followed by its
// own particle arrays (and, with the copy flag, its own capsules); its other
// pointers still address the resource's arrays.
//
// Binding runs on the loading thread; instances are made and released on
// the main thread while no job of theirs is pending.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"

constexpr uint32_t CLOTH_RESOURCE_TYPE = 0xE1124F13u;
constexpr uint32_t CLOTH_RESOURCE_VERSION = 0x019957A3u;
constexpr uint32_t CLOTH_MAX_PARTICLES = 4095;

// Counts word: bits 0-11 N, 12-25 V, 26-30 S, 31 simulation in model space.
inline uint32_t Cloth_ParticleCount(uint32_t counts) { return counts & 0xFFFu; }
inline uint32_t Cloth_VertexCount(uint32_t counts) { return (counts >> 12) & 0x3FFFu; }
inline uint32_t Cloth_CapsuleCount(uint32_t counts) { return (counts >> 26) & 0x1Fu; }
constexpr uint32_t CLOTH_MODEL_SPACE = 0x80000000u;
inline uint32_t Cloth_PackCounts(uint32_t particles, uint32_t vertices, uint32_t capsules, uint32_t model_space) {
  return (particles & 0xFFFu) | (vertices & 0x3FFFu) << 12 | (capsules & 0x1Fu) << 26 |
         (model_space ? CLOTH_MODEL_SPACE : 0u);
}
// State word: bits 0-11 P, 14-29 live instances (in a resource), 31 instance.
inline uint32_t Cloth_PinnedCount(uint32_t state) { return state & 0xFFFu; }
inline uint32_t Cloth_LiveCount(uint32_t state) { return (state >> 14) & 0xFFFFu; }
constexpr uint32_t CLOTH_STATE_INSTANCE = 0x80000000u;
// Instance flags: bit 0 gives the instance its own capsules.
constexpr uint32_t CLOTH_INSTANCE_COPY_CAPSULES = 0x1;

// Tapered capsule spanned by particles 2i and 2i + 1.
struct CLOTH_CAPSULE {
  float radius[2];
  uint16_t free_count;
  uint16_t free_start;
  uint16_t pinned_count;
  uint16_t pinned_start;
};
static_assert(sizeof(CLOTH_CAPSULE) == 16, "stored capsule");

// Skin bindings of 8 particles: particle j uses bone word (j % 4) + 8 (j / 4)
// (three 10-bit indices from bit 2) and the weight word four after it (three
// 11/11/10-bit weights in 1/1024).
struct CLOTH_SKIN_BLOCK {
  uint32_t words[16];
};
static_assert(sizeof(CLOTH_SKIN_BLOCK) == 64, "stored skin binding block");
inline uint32_t Cloth_SkinBoneWord(uint32_t j) { return (j & 3u) + 8u * (j >> 2); }
inline uint32_t Cloth_SkinBone(uint32_t word, int k) { return (word >> (2 + 10 * k)) & 0x3FFu; }
inline uint32_t Cloth_SkinWeight(uint32_t word, int k) { return k == 2 ? word >> 22 : (word >> (11 * k)) & 0x7FFu; }

// Eight constraints: word k holds the rest length (bits 0-9, 1/32), the first
// particle a (10-21) and the offset to b (22-31); the weights of a and b are
// bytes g of weight words 2h and 2h + 1 (g = k / 2, h = k % 2), in 1/255.
struct CLOTH_CONSTRAINT_BLOCK {
  uint32_t words[8];
  uint8_t weights[4][4];
};
static_assert(sizeof(CLOTH_CONSTRAINT_BLOCK) == 48, "stored constraint block");
inline uint32_t Cloth_ConstraintLength(uint32_t word) { return word & 0x3FFu; }
inline uint32_t Cloth_ConstraintFirst(uint32_t word) { return (word >> 10) & 0xFFFu; }
inline uint32_t Cloth_ConstraintOffset(uint32_t word) { return word >> 22; }
inline uint32_t Cloth_PackConstraint(uint32_t length, uint32_t a, uint32_t b) {
  return (length & 0x3FFu) | (a & 0xFFFu) << 10 | ((b - a) & 0x3FFu) << 22;
}

// Collision list entry: p0 (bits 0-11), p1 = p0 + bits 12-21, p2 = p0 + bits 22-31.
inline uint32_t Cloth_EntryFirst(uint32_t e) { return e & 0xFFFu; }
inline uint32_t Cloth_EntrySecond(uint32_t e) { return (e & 0xFFFu) + ((e >> 12) & 0x3FFu); }
inline uint32_t Cloth_EntryThird(uint32_t e) { return (e & 0xFFFu) + (e >> 22); }
inline uint32_t Cloth_PackEntry(uint32_t p0, uint32_t p1, uint32_t p2) {
  return (p0 & 0xFFFu) | ((p1 - p0) & 0x3FFu) << 12 | ((p2 - p0) & 0x3FFu) << 22;
}

// Four render vertices: row r holds descriptor word r (c, f, e, g) of each.
struct CLOTH_VERTEX_BLOCK {
  uint32_t rows[4][4];
};
static_assert(sizeof(CLOTH_VERTEX_BLOCK) == 64, "stored render-vertex descriptor block");

struct CLOTH_RESOURCE {
  float output_matrix[4][4];    // 0x00: simulation to model (instances)
  float max_speed_horizontal;   // 0x40
  float max_speed_vertical;     // 0x44
  float inertia_horizontal;     // 0x48
  float inertia_vertical;       // 0x4c
  float last_root[4];           // 0x50
  float last_inertia_step[4];   // 0x60
  KZPTR32<float> positions;             // 0x70: N float4
  KZPTR32<float> previous;              // 0x74: N float4
  KZPTR32<const float> rest;            // 0x78: N float4
  KZPTR32<const CLOTH_VERTEX_BLOCK> vertices;       // 0x7c: V / 4
  KZPTR32<const CLOTH_SKIN_BLOCK> skin;             // 0x80: N / 8
  KZPTR32<CLOTH_CAPSULE> capsules;                  // 0x84: S
  KZPTR32<const uint32_t> pinned_list;              // 0x88
  KZPTR32<const CLOTH_CONSTRAINT_BLOCK> distances;  // 0x8c
  KZPTR32<const CLOTH_CONSTRAINT_BLOCK> min_distances;  // 0x90
  KZPTR32<const uint32_t> free_list;                // 0x94
  float substep_rate;           // 0x98: substeps per second
  float force_factor;           // 0x9c
  float min_distance_scale;     // 0xa0
  uint32_t version;             // 0xa4
  KZPTR32<CLOTH_RESOURCE> resource;  // 0xa8: in an instance, its resource
  float damping;                // 0xac
  float inverse_substep;        // 0xb0: 1 / previous substep
  // 0xb4: the highest bone index the skin bindings use, plus one; 0 in the
  // stored item, set by the bind (and copied into instances), so that a job
  // can refuse a palette that is shorter.
  uint32_t bone_count;
  uint32_t counts;              // 0xb8
  uint16_t distance_count;      // 0xbc
  uint16_t min_distance_count;  // 0xbe
  uint32_t state;               // 0xc0
  uint32_t reserved[3];         // 0xc4
};
static_assert(sizeof(CLOTH_RESOURCE) == 208, "stored cloth header");
static_assert(offsetof(CLOTH_RESOURCE, positions) == 0x70 && offsetof(CLOTH_RESOURCE, free_list) == 0x94 &&
                  offsetof(CLOTH_RESOURCE, substep_rate) == 0x98 && offsetof(CLOTH_RESOURCE, version) == 0xa4 &&
                  offsetof(CLOTH_RESOURCE, bone_count) == 0xb4 && offsetof(CLOTH_RESOURCE, counts) == 0xb8 &&
                  offsetof(CLOTH_RESOURCE, state) == 0xc0,
              "cloth header offsets");

// Same layout; its own arrays follow it.
struct CLOTH_INSTANCE : CLOTH_RESOURCE {};
static_assert(sizeof(CLOTH_INSTANCE) == 208, "instance header");

class CLOTHRESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  CLOTHRESOURCE_HANDLER() : KZRESOURCEHANDLER(CLOTH_RESOURCE_TYPE) {}
  // Fixes a checked item of the right version up; otherwise the item's
  // block count becomes 0 so no lookup reaches it. Always 1.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

// Checks the header and every array it names against [resource, resource +
// size) and the counts' rules, then fixes the ten pointers up and records the
// bone count. 0, with nothing written and the reason in
// PlayerModel_GetClothError, when a check fails.
int PlayerModel_FixupClothPointers(CLOTH_RESOURCE* resource, uint32_t size);
// The stored form again; the bone count back to 0.
void PlayerModel_UnfixClothPointers(CLOTH_RESOURCE* resource);
// The last refusal's reason ("" before any).
const char* PlayerModel_GetClothError();

// Links the one static handler at the tail of the engine's list. 1.
int PlayerModel_RegisterClothHandler();
CLOTHRESOURCE_HANDLER* PlayerModel_GetClothHandler();

// 208 + 32 N (+ 16 S with the copy flag) rounded up to 128; 0 for null.
int32_t PlayerModel_ClothInstanceSize(const CLOTH_RESOURCE* resource, uint32_t flags);
// Null for a null resource or memory, memory off a 128-byte boundary or
// memory outside the address window (the instance's pointers are window
// offsets).
CLOTH_INSTANCE* PlayerModel_CreateClothInstance(CLOTH_RESOURCE* resource, void* memory, uint32_t flags);
// The resource's state word before the count fell.
uint32_t PlayerModel_ReleaseClothInstance(CLOTH_INSTANCE* instance);
void PlayerModel_SetClothCapsuleRadii(CLOTH_INSTANCE* instance, int32_t capsule, float radius0, float radius1);
// 36 V rounded up to 128; 0 for null.
int32_t PlayerModel_ClothOutputSize(const CLOTH_INSTANCE* instance);
