// Which parts of the arena scenes each draw pass submits. Every part is
// classified once by its name (the class bits below, in the part's class
// word); before each submission the pass's rules and the part's camera
// window set or clear its hidden bit, and the main pass culls up to 13
// crowd sections of the main scene against the view's frustum through
// the section part's visibility mask (its first switch word: section k's
// pieces are the model's draws on bit k). The engine's scene submission
// then draws exactly the parts and pieces left shown. Main thread only.
#pragma once
#include <cstdint>

#include "render/scene/scene_part.h"

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_PART;
struct GFX_VIEW;

constexpr uint32_t ARENA_PART_REFLECTION = 0x4000u;      // name ends with "reflection"
constexpr uint32_t ARENA_PART_SHADOW = 0x8000u;          // ends with "shadow"
constexpr uint32_t ARENA_PART_HELICOPTER = 0x10000u;     // begins with "helicopter"
constexpr uint32_t ARENA_PART_CART = 0x20000u;           // begins with "drink_cart"
constexpr uint32_t ARENA_PART_MONITOR = 0x40000u;        // begins with "replay_monitor"
constexpr uint32_t ARENA_PART_FLOODLIGHT_OFF = 0x80000u;  // begins with "floodlight_off"
constexpr uint32_t ARENA_PART_FLOODLIGHT_ON = 0x100000u;  // begins with "_stadium:floodlight_on"
constexpr uint32_t ARENA_PART_FLOODLIGHT_PASS = 0x200000u;  // set with the one above
constexpr uint32_t ARENA_PART_CLASS_BITS = 0x3FC000u;
constexpr uint32_t ARENA_PART_MATCH_LIVE_ONLY = 0x6DA1C72Du;  // a part's name hash

// Pass bits of a draw.
constexpr uint32_t ARENA_PASS_REFLECTION = 0x1u;
constexpr uint32_t ARENA_PASS_SHADOW = 0x2u;
constexpr uint32_t ARENA_PASS_GLARE = 0x4u;
constexpr uint32_t ARENA_PASS_FLOODLIGHT = 0x8u;

constexpr uint32_t ARENA_TECHNIQUE_REFLECTION = 0x7F921A62u;
constexpr uint32_t ARENA_TECHNIQUE_REFLECTION_LOW = 0x95DC7C25u;
constexpr uint32_t ARENA_TECHNIQUE_DEFAULT = 0x2CE33943u;

// The camera window's parameters (each optional).
constexpr uint32_t ARENA_WINDOW_LARGEST_X = 0x0C8D968Du;
constexpr uint32_t ARENA_WINDOW_LARGEST_Z = 0x8B2DB3EEu;
constexpr uint32_t ARENA_WINDOW_SMALLEST_X = 0xFD6EC02Cu;
constexpr uint32_t ARENA_WINDOW_SMALLEST_Z = 0x7ACEE54Fu;

// A crowd section: its name, the points that bound it and its own planes
// (outward, a point p lies outside when plane . (p, 1) >= 0).
struct ARENA_SECTION {
  uint32_t name_hash;
  int32_t point_count;  // up to 8
  float points[8][4];
  int32_t plane_count;  // up to 6
  float planes[6][4];
};
// The section part's data: a count and the sections.
struct ARENA_SECTION_LIST {
  int32_t count;
  int32_t reserved[3];
  ARENA_SECTION sections[1];
};
static_assert(sizeof(ARENA_SECTION) == GFX_SCENE_SECTION_SIZE, "the section data's record");
static_assert(sizeof(int32_t) * 4 == GFX_SCENE_SECTION_HEADER, "the section data's header");

// The class bits of a name; the part's class word takes them.
uint32_t Arena_ClassifyPartName(const char16_t* name);
void Arena_ClassifySceneParts(GFX_SCENE_INSTANCE* scene);
void Arena_ApplyPartVisibility(GFX_SCENE_INSTANCE* scene, uint32_t pass_bits);
void Arena_CullPartsByBounds(GFX_SCENE_INSTANCE* scene);
void Arena_CullSections(GFX_SCENE_INSTANCE* scene, GFX_VIEW* view);
// The view's six clip planes turned outward and its eight corners.
void Arena_BuildSectionFrustum(float planes[6][4], float corners[8][4], GFX_VIEW* view);
// Against the frustum the last cull built.
int32_t Arena_IsSectionVisible(const ARENA_SECTION* section);
// The first plane (index) that every point lies outside of, or -1.
int32_t Arena_HullOutsidePlanes(const float* points, int32_t count, int32_t stride, const float* planes,
                                int32_t plane_count, int32_t plane_stride);
// The section list of the scene's section part, or null.
const ARENA_SECTION_LIST* Arena_GetSectionList(GFX_SCENE_INSTANCE* scene, GFX_SCENE_PART** out_part);
GFX_SCENE_PART* Arena_FindScenePart(GFX_SCENE_INSTANCE* scene, uint32_t key);
