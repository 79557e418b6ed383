/*
 * Turns selected crowd seats into draws, both as full skinned models and as flat cards textured
 * from an atlas that the same models were baked into. Create must succeed first, since the other
 * methods do nothing while data_ is null. In a frame, SetPoseSlot fills the palettes, bounds and
 * mesh ranges that BakePoses and Draw read. Both of those build one record and one packed entry
 * per member and hand them to Arena_DrawCrowdInstances. Draw leaves its card selection in the
 * object for DrawSecondPass, which must therefore follow it in the same frame. State changed on
 * the shared command writer is put back or cleared afterwards.
 */
#include "presentation/arena/crowd/crowd_instance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/resource/resource_parameters.h"
#include "presentation/arena/arena_math.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/render_targets.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/gpu_resource.h"
#include "render/scene/materials/default_shader.h"
#include "render/model/skin_palette.h"
#include "render/resource/texture.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"

namespace crowd_instance_local {

constexpr float kCardDrop = 237.0f;

// The size is rounded up because aligned_alloc wants a multiple of the alignment: 100 bytes at 16
// become 112. A request for 0 bytes still gets one alignment unit, so a null result means failure
// and not an empty block.
void* Allocate(uint64_t bytes, uint32_t alignment) {
  const uint64_t rounded = (bytes + alignment - 1) / alignment * alignment;
  return std::aligned_alloc(alignment, rounded ? rounded : alignment);
}
void Release(void* block) { std::free(block); }

// Texture records live in the address window, where scene slots can
// name them.
GFX_TEXTURE* CreateTarget(uint32_t format, uint32_t width, uint32_t height, uint32_t levels) {
  // The record's pages are given back when the render target cannot be created, so a null result
  // leaves nothing for the caller to release.
  auto* t = static_cast<GFX_TEXTURE*>(Window_AllocPages(sizeof(GFX_TEXTURE), 1));
  if (!t) return nullptr;
  new (t) GFX_TEXTURE{};
  if (!Gfx_CreateRenderTarget(t, format, width, height, 1, 1, levels, nullptr, nullptr, 0)) {
    Window_FreePages(t, sizeof(GFX_TEXTURE));
    return nullptr;
  }
  if (Gfx_HoldsDevice()) Gfx_CreateGpuObjectNow(&t->device);
  return t;
}
// Null is accepted, which lets Destroy pass every target without asking which ones Create made.
void ReleaseTarget(GFX_TEXTURE* t) {
  if (!t) return;
  Gfx_ReleaseTexture(t);
  Window_FreePages(t, sizeof(GFX_TEXTURE));
}

constexpr uint32_t kDepthFormat = 75;  // D24S8

// Each level of the atlas from the one above, box-filtered (linear, clamped).
void BuildMips(GFX_COMMAND_WRITER* writer, GFX_TEXTURE* atlas, GFX_TEXTURE* scratch) {
  // A missing atlas or scratch target, or an atlas of one level, leaves nothing to build, so
  // callers can pass whatever they have.
  if (!atlas || !scratch || Gfx_GetTextureLevelCount(atlas) <= 1) return;
  Gfx_SetTargetSlot(writer, 0, scratch, 0, 0, 0);
  GFX_MATERIAL_DESC d{};
  d.flags = GFX_DESC_ALL_PASSES | 15u << 1;
  d.alpha_function = 8;  // no alpha test
  d.blend_operation = 1;
  d.source_blend = 2;  // one
  d.destination_blend = 1;  // zero
  d.min_filter = d.mag_filter = 2;
  d.mip_filter = 1;
  d.address_u = d.address_v = 3;
  d.colour0 = 0xFFFFFFFFu;
  Gfx_RenderMipLevels(writer, atlas, &d, 0, 0, 1, Gfx_GetTextureLevelCount(atlas) - 1, 1, 1);
}

// Rounds up to the next multiple of 16: 16 stays 16, 17 becomes 32.
uint64_t Align16(uint64_t n) { return (n + 15) & ~uint64_t{15}; }

// Gives -1 for an empty mask. Create's range capacity formula turns that into 0, and its floor of
// 1 takes over.
int32_t HighestBit(uint32_t x) {
  int32_t h = -1;
  for (int32_t b = 0; b < 32; ++b)
    if (x & (1u << b)) h = b;
  return h;
}

// What the batch callback walks: the slots of one draw group.
struct BATCH {
  // Shared by all groups, as are the descriptors, order, first positions and records; only the
  // group counts, the list and the starting skeleton change from group to group.
  const CROWD_POSE_SLOT_DRAW* slots;
  const CROWD_PROTOTYPE_DESC* descriptors;
  GFX_SCENE_INSTANCE* model_scene;
  // Slots with the same skeleton stand next to each other here, which keeps geometry changes in
  // the callback few.
  const int32_t* order;
  int32_t order_count;
  // Indexed by slot number, not by place in the order. A slot's members lie in the list from this
  // position, as many as its group count says.
  const int32_t* first_position;
  const int32_t* group_counts;  // per slot, in this group
  const uint32_t* list;         // 4i + level
  const CROWD_INSTANCE_RECORD* records;
  // The skeleton whose geometry is bound at the moment. It must match the writer's real state when
  // the callback starts, or the first slot would draw with the wrong geometry.
  const GFX_MODEL* current_skeleton;
  CROWD_DRAW_COUNTS* counts;
};

GFX_MODEL* SkeletonOf(GFX_SCENE_INSTANCE* scene, const CROWD_PROTOTYPE_DESC& d) {
  return scene ? scene->GetSkeleton(d.skeleton) : nullptr;
}

// Draws the members of one group, slot by slot: geometry and palette are set once per slot, then
// each member only swaps its four record registers and issues its level's ranges. Registers 32 to
// 35 are read first and written back at the end, because the records overwrite them.
void Arena_DrawCrowdBatchCallback(GFX_COMMAND_WRITER* writer, GFX_PARAMETER_HANDLE, void* argument) {
  auto* b = static_cast<BATCH*>(argument);
  float kept[16];
  Gfx_GetVertexConstants(writer, 32, kept, 4);
  for (int32_t o = 0; o < b->order_count; ++o) {
    const int32_t slot = b->order[o];
    const int32_t n = b->group_counts[slot];
    // The order covers every slot used by any group, so a slot may well have no members in this
    // one.
    if (!n) continue;
    const CROWD_POSE_SLOT_DRAW& sd = b->slots[slot];
    const GFX_MODEL* skeleton = SkeletonOf(b->model_scene, b->descriptors[sd.descriptor]);
    if (skeleton != b->current_skeleton) {
      Gfx_SetSkeletonGeometry(writer, skeleton);
      b->current_skeleton = skeleton;
    }
    if (skeleton && sd.palette) {
      writer->palette_first_register = GFX_MODEL_PALETTE_REGISTER;
      writer->palette_registers_per_entry = GFX_MODEL_PALETTE_REGISTERS_PER_ENTRY;
      writer->palette_table_size = GFX_MODEL_BONE_MAP_SLOTS;
    }
    Gfx_SetWantedPalette(writer, sd.palette);
    for (int32_t k = 0; k < n; ++k) {
      // Unpacks record index and level: 22 is record 5 at level 2. The index picks the member's
      // record, the level picks the slot's range run.
      const uint32_t v = b->list[b->first_position[slot] + k];
      const uint32_t i = v >> 2, level = v & 3u;
      Gfx_SetVertexConstants(writer, 32, reinterpret_cast<const float*>(&b->records[i]), 4, 1);
      ++b->counts->members;
      // A level whose parts are all hidden has a range count of 0; the member is still counted but
      // draws nothing.
      for (int32_t r = 0; r < sd.range_count[level]; ++r) {
        Gfx_DrawIndexedRange(writer, &sd.ranges[sd.first_range[level] + r]);
        ++b->counts->range_draws;
      }
    }
  }
  Gfx_SetVertexConstants(writer, 32, kept, 4, 0);
}

struct CARDS {
  int32_t quad_vertices;
  int32_t vertex_count;
  const CROWD_CARD_VERTEX* vertices;
  int32_t index_count;
  const uint16_t* indices;
  CROWD_DRAW_COUNTS* counts;
};

// Draws the cards in up to two ways from the same vertex array: whole quads from its start, then
// indexed triangles. Either part is skipped when its count is 0. Quads are counted as cards, four
// vertices each, while the indexed part is counted in indices.
void Arena_DrawCrowdCardsCallback(GFX_COMMAND_WRITER* writer, GFX_PARAMETER_HANDLE, void* argument) {
  auto* c = static_cast<CARDS*>(argument);
  if (c->quad_vertices > 0) {
    Gfx_DrawPrimitives(writer, GFX_PRIMITIVE_QUADS, static_cast<uint32_t>(c->quad_vertices), c->vertices,
                       sizeof(CROWD_CARD_VERTEX), 1);
    c->counts->card_quads += c->quad_vertices / 4;
  }
  if (c->index_count > 0) {
    Gfx_DrawIndexedUP16(writer, GFX_PRIMITIVE_TRIANGLES, static_cast<uint32_t>(c->vertex_count), c->vertices,
                        sizeof(CROWD_CARD_VERTEX), 1, c->indices, static_cast<uint32_t>(c->index_count), 1);
    c->counts->card_indices += c->index_count;
  }
}

}  // namespace crowd_instance_local
namespace CINL = crowd_instance_local;

// The set is built once, on first use, and the reference stays valid until the program ends.
// Allocate and release belong together, as do the two target functions, so a replacement should
// swap them in pairs.
const CROWD_ALLOCATORS& Arena_GetDefaultCrowdAllocators() {
  static const CROWD_ALLOCATORS kDefault = [] {
    CROWD_ALLOCATORS a;
    a.allocate = &CINL::Allocate;
    a.release = &CINL::Release;
    a.create_target = &CINL::CreateTarget;
    a.release_target = &CINL::ReleaseTarget;
    return a;
  }();
  return kDefault;
}

// Joins each run of set bits into one range, so neighbouring parts cost a single draw. With
// first_mesh 20 and bits 1011 (binary), bits 0-1 give meshes 20 to 21 and bit 3 gives mesh 23
// alone. Returns the number of ranges written and stops at the capacity, leaving later runs out.
int32_t Arena_BuildCrowdDrawRanges(const GFX_MODEL* skeleton, uint32_t first_mesh, uint32_t bits,
                                   GFX_DRAW_RANGE* out, int32_t capacity) {
  int32_t n = 0;
  for (int32_t b = 0; b < 32 && n < capacity;) {
    if (!(bits & (1u << b))) {
      ++b;
      continue;
    }
    int32_t e = b;
    while (e + 1 < 32 && (bits & (1u << (e + 1)))) ++e;
    // The count moves on only for a range that could be built, so a failed run's place is reused
    // by the next and the output has no gaps.
    if (Gfx_BuildMeshRange(skeleton, static_cast<int32_t>(first_mesh) + b, static_cast<int32_t>(first_mesh) + e,
                           &out[n]))
      ++n;
    b = e + 1;
  }
  return n;
}

// Measures the farthest attachment point from the root joint, giving a sphere radius about the
// root. Scaling the result once is enough, because distances grow in step with a uniform scale.
// Missing input or an empty pose gives 0.
float Arena_GetCrowdPoseRadius(const KZMATRIX* pose, int32_t joint_count, const CROWD_ATTACH_ROW* attach,
                               float scale) {
  if (!pose || joint_count <= 0 || !attach) return 0.0f;
  const float* root = pose[0].m[3];
  float best = 0.0f;
  // The table has no stored length: a negative bone ends it. Rows for bones this skeleton does not
  // have are passed over, since reading them would run past the pose.
  for (const CROWD_ATTACH_ROW* r = attach; r->bone >= 0; ++r) {
    if (r->bone >= joint_count) continue;
    const KZMATRIX& m = pose[r->bone];
    float p[3];
    // Row-vector transform: the offset is multiplied by the matrix rows and the translation comes
    // from row 3.
    for (int32_t k = 0; k < 3; ++k) p[k] = r->x * m.m[0][k] + r->y * m.m[1][k] + r->z * m.m[2][k] + m.m[3][k];
    const float dx = p[0] - root[0], dy = p[1] - root[1], dz = p[2] - root[2];
    best = std::max(best, std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  return best * scale;
}

// Gathers what the selection needs from a view. The output is reset first, so a null view leaves
// the default values instead of stale ones.
void Arena_GetCrowdView(GFX_VIEW* view, CROWD_VIEW* out) {
  *out = CROWD_VIEW{};
  if (!view) return;
  view->Update();
  // The frustum keeps its planes in groups of four with the components apart, so plane 5 is lane 1
  // of group 1. The loop turns that into one row of four numbers per plane.
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t k = 0; k < 4; ++k) out->planes[i][k] = view->frustum.group[i / 4][k][i % 4];
  for (int32_t k = 0; k < 3; ++k) {
    out->camera[k] = view->camera_to_world.m[3][k];
    // The camera looks down its own negative z axis, hence the sign.
    out->forward[k] = -view->camera_to_world.m[2][k];
  }
  const float w = view->viewport_box.second[0] - view->viewport_box.first[0];
  const float h = view->viewport_box.second[1] - view->viewport_box.first[1];
  // A viewport with no height counts as 1 high, so the scale is never worked out from a zero or
  // negative height.
  out->projection_scale = Arena_GetViewProjectionScale(&view->projection.m[0][0], w, h > 0 ? h : 1.0f);
}

// Sorts the entries by draw group and slot, so each group is rendered once with few state changes.
// An entry is 4 * slot + level, and entry i belongs to records[i]; inside the lists the slot gives
// way to the record index, because the position already tells the slot. Returns zero counts when
// there is nothing to draw.
CROWD_DRAW_COUNTS Arena_DrawCrowdInstances(GFX_SCENE_INSTANCE* model_scene, int32_t pose_slot_count,
                                           const CROWD_POSE_SLOT_DRAW* slots, const CROWD_PROTOTYPE_DESC* descriptors,
                                           int32_t descriptor_count, const uint32_t* entries, int32_t entry_count,
                                           const CROWD_INSTANCE_RECORD* records) {
  CROWD_DRAW_COUNTS counts{};
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer || !model_scene || pose_slot_count <= 0 || entry_count <= 0) return counts;
  const int32_t groups = Gfx_GetSceneDrawGroupCount(model_scene);
  std::vector<int32_t> per_slot(static_cast<size_t>(pose_slot_count), 0);
  // 1. Entries per slot (a slot out of range, or without a descriptor, is
  // ignored).
  auto usable = [&](uint32_t e) {
    // Compared as unsigned, so one test bounds the slot. Create marks a slot without a pose with
    // the descriptor count itself, which fails the second half of the test.
    const uint32_t s = e >> 2;
    return s < static_cast<uint32_t>(pose_slot_count) && slots[s].descriptor < static_cast<uint32_t>(descriptor_count);
  };
  for (int32_t i = 0; i < entry_count; ++i)
    if (usable(entries[i])) ++per_slot[entries[i] >> 2];
  // 2. Slots by skeleton item in the scene's order, then by number.
  std::vector<int32_t> order;
  // A slot whose skeleton is not among those walked here never enters the order, so its members
  // are not drawn.
  for (GFX_MODEL* sk = model_scene->GetFirstSkeleton(); sk; sk = model_scene->GetNextSkeleton(sk))
    for (int32_t s = 0; s < pose_slot_count; ++s)
      if (per_slot[s] && CINL::SkeletonOf(model_scene, descriptors[slots[s].descriptor]) == sk) order.push_back(s);
  // 3. First positions by slot number.
  std::vector<int32_t> first(static_cast<size_t>(pose_slot_count), 0);
  // A running sum: per-slot counts of 3, 0 and 2 give first positions 0, 3 and 3. All groups share
  // these positions, which works because a slot never has more members in one group than it has in
  // total, so its stretch cannot run into the next slot's.
  for (int32_t s = 1; s < pose_slot_count; ++s) first[s] = first[s - 1] + per_slot[s - 1];
  // 4. Bucketing by draw group.
  std::vector<std::vector<int32_t>> group_counts(static_cast<size_t>(groups),
                                                 std::vector<int32_t>(static_cast<size_t>(pose_slot_count), 0));
  std::vector<std::vector<uint32_t>> lists(static_cast<size_t>(groups), std::vector<uint32_t>(static_cast<size_t>(entry_count), 0));
  for (int32_t i = 0; i < entry_count; ++i) {
    if (!usable(entries[i])) continue;
    const int32_t s = static_cast<int32_t>(entries[i] >> 2), k = static_cast<int32_t>(entries[i] & 3u);
    // The group comes from the level's mesh tag, so one slot can have near members in one group
    // and far ones in another. A tag that names no group drops the entry.
    const int32_t g = static_cast<int32_t>(descriptors[slots[s].descriptor].lod[k].mesh_tag);
    if (g < 0 || g >= groups) continue;
    lists[g][first[s] + group_counts[g][s]++] = (static_cast<uint32_t>(i) << 2) | static_cast<uint32_t>(k);
  }
  // 5. Each group once, its slots in order.
  for (int32_t g = 0; g < groups; ++g) {
    // The first slot with members in this group. Its skeleton is bound before the group is
    // rendered and handed over as the current one, so the callback does not bind it again.
    const auto lead_at = std::find_if(order.begin(), order.end(), [&](int32_t s) { return group_counts[g][s] > 0; });
    if (lead_at == order.end()) continue;
    const int32_t lead = *lead_at;
    const GFX_MODEL* skeleton = CINL::SkeletonOf(model_scene, descriptors[slots[lead].descriptor]);
    if (skeleton) {
      Gfx_SetSkeletonGeometry(writer, skeleton);
      Gfx_SetWantedPalette(writer, nullptr);
    }
    CINL::BATCH batch{slots,
                     descriptors,
                     model_scene,
                     order.data(),
                     static_cast<int32_t>(order.size()),
                     first.data(),
                     group_counts[g].data(),
                     lists[g].data(),
                     records,
                     skeleton,
                     &counts};
    // The batch points at locals of this function, so it is valid only for the duration of this
    // call.
    Gfx_RenderDrawGroup(model_scene, g, &CINL::Arena_DrawCrowdBatchCallback, &batch);
    ++counts.group_draws;
  }
  // 6. Bindings cleared.
  Gfx_SetSkeletonGeometry(writer, nullptr);
  Gfx_SetWantedPalette(writer, nullptr);
  return counts;
}

// Checks the input, lays out one memory block, makes the atlas targets and sets up their view.
// Returns 0 on refusal or when the block cannot be had. A missing atlas is no failure: the
// instance then draws models but bakes nothing.
int32_t CROWD_INSTANCE::Create(const CROWD_INSTANCE_CREATE* block, const CROWD_DATA_HEADER* data,
                               const CROWD_ALLOCATORS* allocators) {
  data_ = nullptr;
  if (!data || !block || !block->model_scene || !allocators || !allocators->allocate) return 0;
  if (block->pose_slot_count <= 0 || block->descriptor_count <= 0 || !block->descriptors) return 0;
  // Each type needs a pose slot of its own number. A row count of 0 is refused because
  // DrawSecondPass divides by it.
  if (data->type_count > static_cast<uint32_t>(block->pose_slot_count) || data->type_rows == 0) return 0;
  model_scene_ = block->model_scene;
  scene_object_ = block->scene_object;
  second_scene_ = block->second_scene;
  bake_mask_ = block->bake_pass_mask;
  draw_mask_ = block->draw_pass_mask;
  // Copied so that Destroy releases through the same set that did the allocating.
  allocators_ = *allocators;
  pose_slots_ = block->pose_slot_count;
  descriptor_count_ = block->descriptor_count;
  card_record_count_ = Arena_GetCrowdCardRecordCount(*data);
  // Range capacity per level: (highest part bit + 2) / 2 over all.
  capacity_ = 1;
  // Separate runs are most numerous when every other bit is set. With highest bit 4 the worst case
  // is 10101 (binary), three runs, and (4 + 2) / 2 = 3. SetPoseSlot masks with the level's parts,
  // so it can never need more than this.
  for (int32_t d = 0; d < descriptor_count_; ++d)
    for (const auto& l : block->descriptors[d].lod)
      capacity_ = std::max(capacity_, (CINL::HighestBit(l.part_mask | block->descriptors[d].always_shown) + 2) / 2);
  // Five arrays share one block, in the order bounds, descriptors, slots, ranges, card records.
  // Each size is rounded to 16 so that the next array starts aligned; the offsets below must add
  // up in the same order.
  const uint64_t bounds_bytes = CINL::Align16(sizeof(CROWD_POSE_BOUNDS) * pose_slots_);
  const uint64_t desc_bytes = CINL::Align16(sizeof(CROWD_PROTOTYPE_DESC) * descriptor_count_);
  const uint64_t slot_bytes = CINL::Align16(sizeof(CROWD_POSE_SLOT_DRAW) * pose_slots_);
  const uint64_t range_bytes =
      CINL::Align16(sizeof(GFX_DRAW_RANGE) * static_cast<uint64_t>(pose_slots_) * capacity_ * CROWD_LEVELS);
  const uint64_t card_bytes = CINL::Align16(sizeof(CROWD_SEAT_RECORD) * static_cast<uint64_t>(card_record_count_));
  const uint64_t total = bounds_bytes + desc_bytes + slot_bytes + range_bytes + card_bytes;
  block_ = allocators_.allocate(total, 16);
  if (!block_) return 0;
  std::memset(block_, 0, total);
  auto* base = static_cast<uint8_t*>(block_);
  bounds_ = reinterpret_cast<CROWD_POSE_BOUNDS*>(base);
  descriptors_ = reinterpret_cast<CROWD_PROTOTYPE_DESC*>(base + bounds_bytes);
  slots_ = reinterpret_cast<CROWD_POSE_SLOT_DRAW*>(base + bounds_bytes + desc_bytes);
  auto* ranges = reinterpret_cast<GFX_DRAW_RANGE*>(base + bounds_bytes + desc_bytes + slot_bytes);
  card_records_ = reinterpret_cast<CROWD_SEAT_RECORD*>(base + bounds_bytes + desc_bytes + slot_bytes + range_bytes);
  // Atlas targets, each only for a texture parameter the scene object has.
  const uint32_t height = static_cast<uint32_t>(Arena_GetCrowdAtlasTargetHeight(*data, static_cast<int32_t>(block->atlas_height)));
  GFX_PARAMETER_HANDLE handle{};
  if (scene_object_ && allocators_.create_target) {
    const auto atlas = [&](uint32_t slot) -> GFX_TEXTURE* {
      // Either a texture slot or a plain parameter of that name will do. Without one no target is
      // made and the pointer stays null.
      if (!Gfx_FindSceneTextureSlot(scene_object_, slot, &handle) && !Gfx_FindSceneParameter(scene_object_, slot, &handle))
        return nullptr;
      GFX_TEXTURE* t = allocators_.create_target(block->texture_format, block->atlas_width, height, block->atlas_levels);
      if (t) Gfx_SetSceneTexture(scene_object_, slot, t);
      return t;
    };
    atlas_a_ = atlas(CROWD_ATLAS_A_PARAMETER);
    atlas_b_ = atlas(CROWD_ATLAS_B_PARAMETER);
    // The bake's depth buffer of the atlas's size, and a small colour
    // target the mip build draws its tiles into.
    if (atlas_a_ || atlas_b_) {
      atlas_depth_ = allocators_.create_target(CINL::kDepthFormat, block->atlas_width, height, 1);
      mip_scratch_ = allocators_.create_target(block->texture_format, std::max(block->atlas_width / 4, 1u),
                                               std::max(height / 4, 1u), 1);
    }
    if (Gfx_FindSceneParameter(scene_object_, CROWD_DENSITY_PARAMETER, &handle)) {
      has_density_parameter_ = 1;
      scene_object_->flags &= ~1u;
    }
  }
  // The atlas view: orthographic over the cells.
  float hw = 0, hh = 0;
  Arena_GetCrowdAtlasExtent(*data, &hw, &hh);
  Gfx_InitScreenView(&atlas_view_, atlas_a_ ? atlas_a_ : atlas_b_);
  atlas_view_.perspective = 0;
  // Centred on the cells, y up, from in front of the members (who face +z)
  // and far enough back that the view's depth range holds them whole.
  const KZVECTOR4 eye{0.0f, 0.0f, 1000.0f, 1.0f}, centre{0.0f, 0.0f, 0.0f, 1.0f};
  atlas_view_.LookAt(&eye, &centre);
  GFX_VIEW_BOX box = atlas_view_.clip_box;
  // The first corner is left and top, the second right and bottom. With y up the top is +hh, so
  // the box spans 2 * hw by 2 * hh around the origin.
  box.first[0] = -hw;
  box.first[1] = hh;
  box.second[0] = hw;
  box.second[1] = -hh;
  atlas_view_.SetClipRect(&box);
  for (int32_t d = 0; d < descriptor_count_; ++d) descriptors_[d] = block->descriptors[d];
  for (int32_t s = 0; s < pose_slots_; ++s) {
    // One past the last descriptor means no pose yet. It keeps the slot out of drawing and out of
    // Draw's radius, and it differs from every valid descriptor, so the first SetPoseSlot always
    // builds the ranges.
    slots_[s].descriptor = static_cast<uint32_t>(descriptor_count_);
    // Every slot owns a fixed stretch of capacity_ ranges per level, so rebuilding one slot cannot
    // touch another.
    slots_[s].ranges = ranges + static_cast<size_t>(s) * capacity_ * CROWD_LEVELS;
  }
  Arena_BuildCrowdCardRecords(*data, card_records_, card_record_count_);
  // Set last, since the other methods take a non-null data_ as proof that everything above is in
  // place.
  data_ = data;
  return 1;
}

// Releases the targets and the block through the allocators kept by Create, then resets every
// member, so later calls find no data and return at once.
void CROWD_INSTANCE::Destroy() {
  // A released target lets go of the card material's bindings itself (the
  // material may be gone already).
  if (allocators_.release_target) {
    allocators_.release_target(mip_scratch_);
    allocators_.release_target(atlas_depth_);
    allocators_.release_target(atlas_b_);
    allocators_.release_target(atlas_a_);
  }
  if (block_ && allocators_.release) allocators_.release(block_);
  *this = CROWD_INSTANCE{};
}

// Null before Create or for a slot out of range.
const CROWD_POSE_SLOT_DRAW* CROWD_INSTANCE::SlotDraw(int32_t slot) const {
  return data_ && slot >= 0 && slot < pose_slots_ ? &slots_[slot] : nullptr;
}

// Gives a slot its pose for the current frame: mesh ranges, skin palette and bounds. Invalid input
// or a missing skeleton leaves the slot exactly as it was. Call it before BakePoses and Draw,
// which read the results.
void CROWD_INSTANCE::SetPoseSlot(int32_t slot, int32_t descriptor, float scale, const KZMATRIX* pose,
                                 uint32_t part_mask) {
  if (!data_ || slot < 0 || slot >= pose_slots_ || descriptor < 0 || descriptor >= descriptor_count_ || !pose) return;
  CROWD_POSE_SLOT_DRAW& sd = slots_[slot];
  const CROWD_PROTOTYPE_DESC& d = descriptors_[descriptor];
  GFX_MODEL* skeleton = model_scene_->GetSkeleton(d.skeleton);
  if (!skeleton) return;
  // The ranges depend only on the descriptor and the shown parts, so a slot that merely moves
  // keeps them. The palette and bounds below follow the pose and are redone on each call.
  if (sd.descriptor != static_cast<uint32_t>(descriptor) || sd.part_mask != part_mask) {
    int32_t at = 0;
    for (int32_t l = 0; l < CROWD_LEVELS; ++l) {
      // Parts that are always shown are added first, then cut to what the level has: shown 0010,
      // always 0100 and a level mask of 0110 give 0110.
      const uint32_t bits = (part_mask | d.always_shown) & d.lod[l].part_mask;
      const int32_t n = Arena_BuildCrowdDrawRanges(skeleton, d.lod[l].first_mesh, bits, sd.ranges + at, capacity_);
      // A byte is enough: the capacity is at most (31 + 2) / 2 = 16, and an entry has only two
      // bits for the level.
      sd.first_range[l] = static_cast<uint8_t>(at);
      sd.range_count[l] = static_cast<uint8_t>(n);
      // Steps by the full capacity, not by the ranges used, so each level starts at a fixed place.
      at += capacity_;
    }
  }
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  // Marks the slot as posed in this frame; Draw ignores the radius of slots with another stamp.
  sd.frame_stamp = writer ? writer->frame_stamp : 0;
  sd.palette = writer ? Gfx_PrepareSkinPalette(skeleton, pose, writer) : nullptr;
  CROWD_POSE_BOUNDS& b = bounds_[slot];
  for (int32_t k = 0; k < 3; ++k) b.root[k] = pose[0].m[3][k] * scale;
  b.radius = Arena_GetCrowdPoseRadius(pose, static_cast<int32_t>(Gfx_GetModelJointCount(skeleton)), d.attach.get(), scale);
  b.variant = d.variant;
  b.scale = scale;
  sd.descriptor = static_cast<uint32_t>(descriptor);
  sd.part_mask = part_mask;
}

// Draws one member per card record into the atlas cells, then rebuilds the smaller levels. The
// writer's view, five target slots and material mask are saved on entry and restored on exit, so
// it can run in the middle of another pass.
void CROWD_INSTANCE::BakePoses(const CROWD_DRAW_PARAMS& params) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!data_ || !writer || (!atlas_a_ && !atlas_b_)) return;
  GFX_VIEW saved{};
  const int32_t had_view = Gfx_CopyCurrentView(&saved);
  GFX_TEXTURE* kept[5];
  uint32_t sel[5], face[5], level[5];
  for (uint32_t s = 0; s < 5; ++s) kept[s] = Gfx_GetTargetSlot(writer, s, &sel[s], &face[s], &level[s]);
  // All slots are emptied first, so none of the caller's targets stays bound beside the atlas.
  for (uint32_t s = 0; s < 5; ++s) Gfx_SetTargetSlot(writer, s, nullptr, 0, 0, 0);
  if (atlas_depth_) Gfx_SetTargetSlot(writer, GFX_TARGET_DEPTH_SLOT, atlas_depth_, 0, 0, 0);
  Gfx_SetClipState(writer, nullptr);
  Gfx_SetCurrentView(writer, &atlas_view_);
  // With both atlases present, B is cleared alone in slot 0, then A takes that slot and is cleared
  // together with the depth buffer, and B moves to slot 1 so that the members are drawn into both
  // at once.
  if (atlas_b_) {
    Gfx_SetTargetSlot(writer, 0, atlas_b_, 0, 0, 0);
    Gfx_ClearColor(writer, 0, 1.0f, 0, 0, 0x00000000u, 1);
  }
  if (atlas_a_) {
    Gfx_SetTargetSlot(writer, 0, atlas_a_, 0, 0, 0);
    Gfx_ClearColor(writer, atlas_depth_ ? 1 : 0, 1.0f, 0, atlas_depth_ ? 1 : 0, 0x00000000u, 1);
  }
  if (atlas_b_) Gfx_SetTargetSlot(writer, 1, atlas_b_, 0, 0, 0);
  const uint32_t mask = writer->material_mask;
  writer->material_mask = bake_mask_;
  auto* records = static_cast<CROWD_INSTANCE_RECORD*>(
      Gfx_AllocFrameMemory(static_cast<uint32_t>(sizeof(CROWD_INSTANCE_RECORD) * card_record_count_)));
  auto* entries = static_cast<uint32_t*>(Gfx_AllocFrameMemory(static_cast<uint32_t>(4 * card_record_count_)));
  // Without frame memory only the drawing is skipped; the restoring below still runs.
  if (records && entries) {
    for (int32_t i = 0; i < card_record_count_; ++i) {
      const CROWD_SEAT_RECORD& c = card_records_[i];
      // A record naming a slot that does not exist falls back to slot 0, which keeps the bounds
      // lookup in range.
      const int32_t slot = c.pose_slot < pose_slots_ ? c.pose_slot : 0;
      Arena_WriteCrowdRecord(*data_, c, bounds_[slot], params.reference, 0.0f, 0.0f, &records[i]);
      // Packs slot and level: slot 7 at level 2 is 30. The level is cut to two bits so it cannot
      // spill into the slot number.
      entries[i] = static_cast<uint32_t>(slot) * 4u + (static_cast<uint32_t>(params.bake_level) & 3u);
    }
    baked_ = Arena_DrawCrowdInstances(model_scene_, pose_slots_, slots_, descriptors_, descriptor_count_, entries,
                                      card_record_count_, records);
    baked_.frame = writer->frame_stamp;
  }
  Gfx_Clear(writer, 1, 1.0f, 0, 1, nullptr, 0, 0);
  writer->material_mask = mask;
  // The mip build puts its scratch target in slot 0, so the other slots are emptied to leave that
  // one alone.
  for (uint32_t s = 1; s < 5; ++s) Gfx_SetTargetSlot(writer, s, nullptr, 0, 0, 0);
  CINL::BuildMips(writer, atlas_a_, mip_scratch_);
  CINL::BuildMips(writer, atlas_b_, mip_scratch_);
  for (uint32_t s = 0; s < 5; ++s) Gfx_SetTargetSlot(writer, s, kept[s], sel[s], face[s], level[s]);
  Gfx_SetCurrentView(writer, had_view ? &saved : nullptr);
}

// Selects cards and seats for the view and draws the seats as models; the cards wait for
// DrawSecondPass. Without a view argument the current view is used, and without either nothing is
// drawn.
void CROWD_INSTANCE::Draw(const CROWD_DRAW_PARAMS& params, GFX_VIEW* view, float density) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  counts_ = CROWD_DRAW_COUNTS{};
  if (!data_ || !writer) return;
  if (!view) view = Gfx_GetCurrentView();
  if (!view) return;
  CROWD_VIEW cv;
  Arena_GetCrowdView(view, &cv);
  // The largest radius among the slots posed this frame, used as the bound for the card selection.
  // Older slots are left out so that a stale pose cannot widen it.
  float u = 0.0f;
  for (int32_t s = 0; s < pose_slots_; ++s)
    if (slots_[s].frame_stamp == writer->frame_stamp && slots_[s].descriptor < static_cast<uint32_t>(descriptor_count_))
      u = std::max(u, bounds_[s].radius);
  const uint32_t n = data_->group_count, seats = data_->seat_count;
  CROWD_SELECTION sel{};
  // Room for six 16-bit indices per group, two triangles for its card: 10 groups take 12 * 10 + 16
  // = 136 bytes. The pointer is kept in the object for DrawSecondPass, but it is frame memory and
  // must not be used in a later frame.
  card_indices_ = static_cast<uint16_t*>(Gfx_AllocFrameMemory(static_cast<uint32_t>(12 * n + 16)));
  sel.card_indices = card_indices_;
  sel.seat_list = static_cast<uint16_t*>(Gfx_AllocFrameMemory(2 * seats + 16));
  sel.records = static_cast<CROWD_INSTANCE_RECORD*>(Gfx_AllocFrameMemory(static_cast<uint32_t>(sizeof(CROWD_INSTANCE_RECORD) * seats + 16)));
  sel.entries = static_cast<uint32_t*>(Gfx_AllocFrameMemory(4 * seats + 16));
  if (!sel.card_indices || !sel.seat_list || !sel.records || !sel.entries) return;
  Arena_SelectCrowdCards(*data_, cv, params, u, &sel);
  Arena_SelectCrowdSeats(*data_, cv, params, bounds_, density, &sel);
  const uint32_t mask = writer->material_mask;
  writer->material_mask = draw_mask_;
  // Replaces the whole count record, and DrawSecondPass then adds its cards to it, so the order of
  // the two calls matters for the totals too.
  counts_ = Arena_DrawCrowdInstances(model_scene_, pose_slots_, slots_, descriptors_, descriptor_count_, sel.entries,
                                     sel.record_count, sel.records);
  writer->material_mask = mask;
  card_rows_ = sel.card_rows;
  card_index_count_ = sel.card_index_count;
}

// Draws the cards chosen by the last Draw through the scene object's material. Without a scene
// object there is no material to draw with and it returns.
void CROWD_INSTANCE::DrawSecondPass(const CROWD_DRAW_PARAMS&, float density) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!data_ || !writer || !scene_object_) return;
  if (has_density_parameter_) {
    // Lands halfway between two 8-bit steps: a density of 0.5 gives 127.5, floored to 127, and
    // 126.5 / 255 is about 0.496. A density of 0 gives a value just below 0.
    const float alpha = (static_cast<float>(Arena_FloorToInt(density * 255.0f)) - 0.5f) / 255.0f;
    Gfx_SetSceneFloatParameter(scene_object_, CROWD_DENSITY_PARAMETER, alpha);
  }
  Gfx_SetWantedPalette(writer, nullptr);
  Gfx_SetSkeletonGeometry(writer, second_scene_ ? second_scene_->GetSkeleton(0) : nullptr);
  // The card shader lays the atlas along each row from its cells.
  float kept[4];
  Gfx_GetVertexConstants(writer, 36, kept, 1);
  // Cell width, types per row, rows, and a 1 when the atlas mode is 1. The second is a
  // whole-number division: 24 types in 4 rows give 6.
  const float atlas[4] = {data_->cell_width, static_cast<float>(data_->type_count / data_->type_rows),
                          static_cast<float>(data_->type_rows), data_->atlas_mode == 1 ? 1.0f : 0.0f};
  Gfx_SetVertexConstants(writer, 36, atlas, 1, 0);
  // Four vertices per selected row for the quads, and four per group as the full vertex array that
  // the indices reach into.
  CINL::CARDS cards{4 * card_rows_,      static_cast<int32_t>(4 * data_->group_count), data_->card_vertices.get(),
              card_index_count_,   card_indices_,                                 &counts_};
  Gfx_DrawSceneNode(scene_object_, &CINL::Arena_DrawCrowdCardsCallback, &cards);
  Gfx_SetVertexConstants(writer, 36, kept, 1, 0);
  Gfx_SetSkeletonGeometry(writer, nullptr);
}

// An empty table also gives null, so a non-null result has at least one entry.
const void* Arena_GetSceneTable(const GFX_SCENE_INSTANCE* scene) {
  return Arena_GetSceneTableCount(scene) ? Gfx_ScenePtr<KZPARAMETER_TABLE>(scene->parameter_table) : nullptr;
}

// A null scene and a scene without a table both count as 0.
int32_t Arena_GetSceneTableCount(const GFX_SCENE_INSTANCE* scene) {
  const KZPARAMETER_TABLE* table = scene && scene->parameter_table ? Gfx_ScenePtr<KZPARAMETER_TABLE>(scene->parameter_table) : nullptr;
  return table ? static_cast<int32_t>(table->count) : 0;
}
