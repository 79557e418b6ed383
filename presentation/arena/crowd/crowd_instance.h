// The crowd instance: every seated member drawn from the 110 pose slots'
// palettes, one set of four vertex constants and one indexed draw per
// mesh range a member, ordered by draw group, skeleton and pose slot; far
// rows and rows above the cut-off as card quads in a second pass; the
// pose slots' cells baked into the atlas targets. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/crowd/crowd_data.h"
#include "render/scene/draw_groups.h"
#include "render/view/view.h"

struct GFX_TEXTURE;
struct GFX_PALETTE_BLOCK;

constexpr int32_t CROWD_LEVELS = 4;
constexpr uint32_t CROWD_DENSITY_PARAMETER = 0x22BE0E41u;
constexpr uint32_t CROWD_ATLAS_A_PARAMETER = 0xD7FA1885u;
constexpr uint32_t CROWD_ATLAS_B_PARAMETER = 0xDB787358u;

// A bone attachment point (cm from the bone); a table ends with bone -1.
struct CROWD_ATTACH_ROW {
  float x, y, z;
  int32_t bone;
};

// A prototype as the crowd renderer describes it: its skeleton item of the
// model scene, per level {draw group (the first mesh's tag), first mesh,
// a bit per part present}, variant, always-shown part bits, attachments.
struct CROWD_PROTOTYPE_DESC {
  int32_t skeleton;
  struct {
    uint32_t mesh_tag;
    uint32_t first_mesh;
    uint32_t part_mask;
  } lod[CROWD_LEVELS];
  float variant;
  uint32_t always_shown;
  KZPTR32<const CROWD_ATTACH_ROW> attach;
};
static_assert(sizeof(CROWD_PROTOTYPE_DESC) == 64, "prototype descriptor");

// The block, texture and target allocators of creation; a null entry
// answers as no memory.
struct CROWD_ALLOCATORS {
  void* (*allocate)(uint64_t bytes, uint32_t alignment) = nullptr;
  void (*release)(void* block) = nullptr;
  GFX_TEXTURE* (*create_target)(uint32_t format, uint32_t width, uint32_t height, uint32_t levels) = nullptr;
  void (*release_target)(GFX_TEXTURE* texture) = nullptr;
};
// The engine's aligned heap and run-time render targets.
const CROWD_ALLOCATORS& Arena_GetDefaultCrowdAllocators();

struct CROWD_INSTANCE_CREATE {
  GFX_SCENE_INSTANCE* model_scene;
  uint32_t bake_pass_mask;  // 2
  uint32_t draw_pass_mask;  // 1
  GFX_SCENE_INSTANCE* second_scene;
  GFX_SCENE_NODE* scene_object;  // the card material (a node of the second scene); may be null
  uint32_t texture_format;
  uint32_t atlas_width, atlas_height, atlas_levels;
  int32_t pose_slot_count;
  int32_t descriptor_count;
  const CROWD_PROTOTYPE_DESC* descriptors;
};

// Per pose slot: its descriptor (count = none), last part mask, this
// frame's palette and stamp, its draw ranges and per level the first range
// and count.
struct CROWD_POSE_SLOT_DRAW {
  uint32_t descriptor;
  uint32_t part_mask;
  const GFX_PALETTE_BLOCK* palette;
  uint32_t frame_stamp;
  GFX_DRAW_RANGE* ranges;
  uint8_t first_range[CROWD_LEVELS];
  uint8_t range_count[CROWD_LEVELS];
};

// What the last pass drew (for tests and the frame statistics).
struct CROWD_DRAW_COUNTS {
  int32_t members;       // instance records drawn
  int32_t range_draws;   // indexed draws issued
  int32_t group_draws;   // draw groups rendered
  int32_t card_quads;    // second pass: card rows' quads
  int32_t card_indices;  // second pass: far rows' indices
  uint32_t frame;        // the bake's: its frame stamp
};

class CROWD_INSTANCE {
 public:
  int32_t Create(const CROWD_INSTANCE_CREATE* block, const CROWD_DATA_HEADER* data, const CROWD_ALLOCATORS* allocators);
  void Destroy();
  int32_t IsReady() const { return data_ != nullptr; }
  // Ignored for a slot or descriptor out of range or a missing skeleton.
  void SetPoseSlot(int32_t slot, int32_t descriptor, float scale, const KZMATRIX* pose, uint32_t part_mask);
  void BakePoses(const CROWD_DRAW_PARAMS& params);
  // The visible pass in the view (null: the current view); density 0..1.
  void Draw(const CROWD_DRAW_PARAMS& params, GFX_VIEW* view, float density);
  void DrawSecondPass(const CROWD_DRAW_PARAMS& params, float density);

  const CROWD_POSE_BOUNDS* Bounds() const { return bounds_; }
  const CROWD_POSE_SLOT_DRAW* SlotDraw(int32_t slot) const;
  const CROWD_DRAW_COUNTS& LastCounts() const { return counts_; }
  const CROWD_DRAW_COUNTS& LastBake() const { return baked_; }
  // 0 atlas A, 1 atlas B, 2 the bake's depth buffer, 3 the mip build's
  // scratch target; null when not made.
  GFX_TEXTURE* AtlasTarget(int32_t which) const {
    return which == 0 ? atlas_a_ : which == 1 ? atlas_b_ : which == 2 ? atlas_depth_ : which == 3 ? mip_scratch_ : nullptr;
  }
  const GFX_VIEW& AtlasView() const { return atlas_view_; }
  int32_t CardRecordCount() const { return card_record_count_; }
  int32_t CardRowCount() const { return card_rows_; }

 private:
  const CROWD_DATA_HEADER* data_ = nullptr;
  GFX_SCENE_INSTANCE* model_scene_ = nullptr;
  GFX_SCENE_INSTANCE* second_scene_ = nullptr;  // its skeleton's layout is the cards'
  GFX_SCENE_NODE* scene_object_ = nullptr;
  uint32_t bake_mask_ = 0, draw_mask_ = 0;
  int32_t has_density_parameter_ = 0;
  GFX_TEXTURE* atlas_a_ = nullptr;
  GFX_TEXTURE* atlas_b_ = nullptr;
  GFX_TEXTURE* atlas_depth_ = nullptr;
  GFX_TEXTURE* mip_scratch_ = nullptr;
  alignas(16) GFX_VIEW atlas_view_{};
  int32_t pose_slots_ = 0, descriptor_count_ = 0, capacity_ = 0;
  int32_t card_record_count_ = 0;
  void* block_ = nullptr;
  CROWD_POSE_BOUNDS* bounds_ = nullptr;
  CROWD_PROTOTYPE_DESC* descriptors_ = nullptr;
  CROWD_POSE_SLOT_DRAW* slots_ = nullptr;
  CROWD_SEAT_RECORD* card_records_ = nullptr;
  int32_t card_rows_ = 0, card_index_count_ = 0;
  uint16_t* card_indices_ = nullptr;
  CROWD_DRAW_COUNTS counts_{};
  CROWD_DRAW_COUNTS baked_{};
  CROWD_ALLOCATORS allocators_{};
};

// Ranges of the bits (part mask | always shown) & level mask, each run of
// consecutive bits from the level's first mesh one range; the count.
int32_t Arena_BuildCrowdDrawRanges(const GFX_MODEL* skeleton, uint32_t first_mesh, uint32_t bits,
                                   GFX_DRAW_RANGE* out, int32_t capacity);
// The largest distance from the root (joint 0) of the attachment points
// carried through their bones, times the scale.
float Arena_GetCrowdPoseRadius(const KZMATRIX* pose, int32_t joint_count, const CROWD_ATTACH_ROW* attach,
                               float scale);
// The view as selection sees it.
void Arena_GetCrowdView(GFX_VIEW* view, CROWD_VIEW* out);

// Buckets the entries (pose slot x 4 + level, one per 64-byte record) by
// draw group, skeleton and slot and renders each group once; the counts
// of what it drew.
CROWD_DRAW_COUNTS Arena_DrawCrowdInstances(GFX_SCENE_INSTANCE* model_scene, int32_t pose_slot_count,
                                           const CROWD_POSE_SLOT_DRAW* slots, const CROWD_PROTOTYPE_DESC* descriptors,
                                           int32_t descriptor_count, const uint32_t* entries, int32_t entry_count,
                                           const CROWD_INSTANCE_RECORD* records);

// The scene item's table and its count (null / 0 without one).
const void* Arena_GetSceneTable(const GFX_SCENE_INSTANCE* scene);
int32_t Arena_GetSceneTableCount(const GFX_SCENE_INSTANCE* scene);
