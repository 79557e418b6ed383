/*
 * Turns a definition table and a scene's placement items into one heap block of animated figures,
 * then steps, poses and draws them. Loading resolves the table's rows, reads the placements and
 * builds the set in two passes, one that counts memory and one that fills it. Each frame
 * Arena_UpdateFigureSet moves levels and times, and a later draw call poses what it needs from
 * those times. Figures of a row share the row's scene parts, so joints are copied into a figure's
 * own buffer when posed and written back to a part just before recording. Arena_DestroyFigureSet
 * undoes the load, the table included.
 */
#include "presentation/arena/figures/figure_set.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/time/timer.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/curve_anim.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "presentation/arena/boards/video_boards.h"
#include "presentation/arena/court/light_shadows.h"
#include "presentation/flow/global_lighting.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/models/scene_copies.h"
#include "presentation/arena/venue/part_visibility.h"
#include "render/command/module_data.h"
#include "render/model/model.h"
#include "render/model/model_draw.h"
#include "render/model/skin_palette.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_data.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"

namespace figure_set_local {

constexpr uint32_t kFileHash = 0x64124885u;
// Sizes the static buffer in Arena_LoadFigureSetFromScene and also caps the reader, whatever max
// its caller passes.
constexpr int32_t kMaxPlacements = 4096;
constexpr int32_t kMaxNameLength = 256;
// Bounds the two stack arrays of Arena_PoseFigure's clip path. A figure with more joints than this
// is left there with the identity joints Arena_InitFigureInstance gave it; the skinned path has no
// such limit.
constexpr int32_t kMaxPoseJoints = 64;

const ARENA_FIGURE_DEFINITION* EndOf(const ARENA_FIGURE_DEFINITION* table) {
  while (table && table->id) ++table;
  return table;
}

// DrawSet reads row->skeleton without a test, so a row without one must not produce a figure;
// Arena_BuildFigureSet filters through this.
bool Resolved(const ARENA_FIGURE_DEFINITION* row) { return row && row->resolved_scene && row->skeleton; }

// A row whose skeleton has no model counts as 0 joints, and its figures still take one matrix each
// from the joint buffer.
int32_t JointsOf(const ARENA_FIGURE_DEFINITION* row) {
  const GFX_MODEL* model = row->skeleton ? row->skeleton->model.get() : nullptr;
  return model ? static_cast<int32_t>(model->joint_count) : 0;
}

// Maps a row's group id to its slot in set->groups: 2 to 0, 3 to 1, 1 to 2. This must agree with
// kIds in Arena_BuildFigureSet. Other ids give -1, and the figure is counted in no group.
int32_t GroupIndex(int32_t id) { return id == 2 ? 0 : id == 3 ? 1 : id == 1 ? 2 : -1; }

uint32_t Draw(RANDOM_GENERATOR& r) { return static_cast<uint32_t>(r.Next()); }

float Uniform(RANDOM_GENERATOR& r) { return Util_RandomBitsToFloat(Draw(r)); }

// The curves a bound curve animation holds, channel by channel.
uint32_t CurveCount(const CURVEANIM_RECORD* record) {
  // A channel adds as many curves as its kind has, so the sum need not equal channel_count.
  uint32_t n = 0;
  for (uint32_t c = 0; c < record->channel_count && c < CURVEANIM_MAX_CHANNELS; ++c)
    n += Anim_CurvesOfKind(Anim_CurveChannelKind(record, c));
  return n;
}

// Replaces the row's states by ones taken from the curve record, up to ARENA_FIGURE_LEVELS. A
// record with 2 curves gives a state_count of 2, one with 5 gives 3. Without a record or curves,
// the states the table came with stay in force.
void ResolveCurveStates(ARENA_FIGURE_DEFINITION* row) {
  const auto* record = static_cast<const CURVEANIM_RECORD*>(
      Util_FindResource(CURVEANIM_DATA_KIND, 0, row->curve_animation, CURVEANIM_RESOURCE_TYPE, 0, nullptr, 0));
  if (!record) return;
  const uint32_t curves = CurveCount(record);
  int32_t n = 0;
  for (; n < ARENA_FIGURE_LEVELS && static_cast<uint32_t>(n) < curves; ++n)
    row->curve_states[n] = CURVE_PLAYER_STATE{record, static_cast<uint32_t>(n), 0.0f};
  if (!n) return;
  // The row now points into itself, and Arena_ReleaseFigureDefinitions compares against this
  // address to tell these states from ones the table supplied. A row copied elsewhere would still
  // point at the first row's array.
  row->states = row->curve_states;
  row->state_count = n;
}

}  // namespace figure_set_local

namespace FSL = figure_set_local;

// Each row succeeds or fails alone: a continue leaves resolved_scene and skeleton null, which
// Resolved treats as absent. clone_memory is overwritten here without being released, so a table
// that has been resolved must go through Arena_ReleaseFigureDefinitions before it comes here
// again.
void Arena_ResolveFigureDefinitions(ARENA_FIGURE_DEFINITION* table) {
  for (ARENA_FIGURE_DEFINITION* row = table; row && row->id; ++row) {
    row->resolved_scene = nullptr;
    row->skeleton = row->skinned = nullptr;
    row->resolved_animation = nullptr;
    row->clone_memory = nullptr;
    for (ARENA_FIGURE_LOD& lod : row->lods) lod.resolved = nullptr;
    GFX_SCENE_INSTANCE* scene = Arena_FindScene(row->scene);
    if (!scene) continue;
    row->blob = row->blob_texture ? Arena_FindTextureAnyPackage(row->blob_texture) : nullptr;
    // A skinned part that is named but not found falls back to the animation lookup. The row is
    // dropped when neither exists, since there would be nothing to pose from.
    GFX_SCENE_PART* skinned = row->skinned_part ? Arena_FindScenePart(scene, row->skinned_part) : nullptr;
    const ANIM_CLIP* animation =
        skinned ? nullptr
                : static_cast<const ANIM_CLIP*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, row->animation,
                                                                  ARENA_FIGURE_ANIMATION_TYPE, 0, nullptr, 0));
    if (!skinned && !animation) continue;
    // Counted before cloning, so a row with no drawable part makes no clone.
    int32_t found = 0;
    for (const ARENA_FIGURE_LOD& lod : row->lods)
      if (lod.part && Arena_FindScenePart(scene, lod.part)) ++found;
    if (!found) continue;
    if (row->clone_options) {
      GFX_SCENE_INSTANCE* clone = nullptr;
      Arena_CloneSceneInstances(scene, &clone, 1, row->clone_options, 1, FSL::kFileHash, __LINE__);
      if (!clone) continue;
      row->clone_memory = clone;
      scene = clone;
      // The part found earlier belongs to the source scene, while posing must work on the clone's
      // own part. The levels of detail are looked up below, after scene has been switched, for the
      // same reason.
      if (skinned) skinned = Arena_FindScenePart(scene, row->skinned_part);
    }
    row->resolved_scene = scene;
    row->skinned = skinned;
    row->resolved_animation = animation;
    for (ARENA_FIGURE_LOD& lod : row->lods) {
      lod.resolved = lod.part ? Arena_FindScenePart(scene, lod.part) : nullptr;
      // The last level of detail found becomes the skeleton. With entries 0, 1 and 2 present,
      // entry 2 gives the joint count, the bounding sphere and the joints that the row's other
      // levels are drawn with too.
      if (lod.resolved) row->skeleton = lod.resolved;
    }
    if (row->curve_animation) FSL::ResolveCurveStates(row);
  }
}

void Arena_ReleaseFigureDefinitions(ARENA_FIGURE_DEFINITION* table) {
  for (ARENA_FIGURE_DEFINITION* row = table; row && row->id; ++row) {
    if (row->clone_memory) {
      auto* clone = static_cast<GFX_SCENE_INSTANCE*>(row->clone_memory);
      Arena_ReleaseSceneInstances(&clone, 1, 1, FSL::kFileHash, __LINE__);
    }
    row->clone_memory = nullptr;
    row->resolved_scene = nullptr;
    row->skeleton = row->skinned = nullptr;
    row->resolved_animation = nullptr;
    row->blob = nullptr;
    for (ARENA_FIGURE_LOD& lod : row->lods) lod.resolved = nullptr;
    // States supplied by the table itself stay, so the same table can be resolved again later
    // without being refilled.
    if (row->states == row->curve_states) {
      row->states = nullptr;
      row->state_count = 0;
    }
  }
}

int32_t Arena_ReadFigurePlacements(GFX_SCENE_INSTANCE* scene, ARENA_FIGURE_PLACEMENT* out, int32_t max) {
  if (!scene || !scene->items3 || scene->item3_count <= 0) return 0;
  const auto* items = Gfx_ScenePtr<const uint8_t>(scene->items3);
  int32_t n = 0;
  for (int32_t i = 0; i < scene->item3_count && n < max && n < FSL::kMaxPlacements; ++i) {
    const uint8_t* item = items + static_cast<size_t>(i) * GFX_SCENE_ITEM3_SIZE;
    uint32_t name_ref;
    // An item is read as a matrix at its start and a 4-byte name reference at offset 64; memcpy
    // takes them out without relying on the record's alignment.
    std::memcpy(&name_ref, item + 64, 4);
    // A nameless item takes no slot in out, so n can lag behind i.
    if (!name_ref) continue;
    // The binding checked that the name ends inside the scene's data; the
    // hash stops at its terminator.
    const auto* name = Gfx_ScenePtr<const char16_t>(name_ref);
    ARENA_FIGURE_PLACEMENT& p = out[n++];
    p.name_hash = Util_HashWideString(name, FSL::kMaxNameLength);
    KZMATRIX m;
    std::memcpy(&m, item, sizeof m);
    p.angles[0] = Util_RadiansToAngle16(Util_MatrixAngleX(&m));
    p.angles[1] = Util_RadiansToAngle16(Util_MatrixAngleY(&m));
    p.angles[2] = Util_RadiansToAngle16(Util_MatrixAngleZ(&m));
    for (int c = 0; c < 3; ++c) p.position[c] = m.m[3][c];
  }
  return n;
}

// Fills one zeroed figure. joint_memory is a cursor shared by the whole build: each figure takes
// joint_count + 1 matrices and moves it on, which must match the sum Arena_BuildFigureSet
// allocated for.
void Arena_InitFigureInstance(ARENA_FIGURE_SET* set, ARENA_FIGURE* f, ARENA_FIGURE_DEFINITION* row,
                              const ARENA_FIGURE_PLACEMENT& placement, KZMATRIX** joint_memory) {
  f->row = row;
  f->joint_count = FSL::JointsOf(row);
  f->joints = *joint_memory;
  *joint_memory += f->joint_count + 1;
  // Not-a-number compares unequal to any time, so the first pose is never skipped as already done.
  f->posed_time = std::numeric_limits<float>::quiet_NaN();
  f->kept = nullptr;
  Audio_StartCurvePlayer(&f->player, row->states, row->state_count, 0);
  f->time = f->player.value;
  // Varies the size a little: a draw of 0 gives 0.92, 0.5 gives 0.96 and 1 gives full size.
  const float s = 0.92f + 0.08f * FSL::Uniform(set->random);
  Util_MakeScaleMatrix(&f->transform, s, s, s);
  Util_RotateByAngles16(&f->transform, placement.angles[0], placement.angles[1], placement.angles[2]);
  // Position is written after scale and rotation, straight into row 3, so neither of them shifts
  // the figure from its placement.
  for (int c = 0; c < 3; ++c) f->transform.m[3][c] = placement.position[c];
  f->transform.m[3][1] -= ARENA_FIGURE_DROP;
  for (int32_t j = 0; j <= f->joint_count; ++j) Util_MakeScaleMatrix(&f->joints[j], 1.0f, 1.0f, 1.0f);
  if (row->skinned && row->skinned->world_matrices)
    for (int32_t j = 0; j < FSL::JointsOf(row); ++j) Util_MakeScaleMatrix(&row->skinned->world_matrices.get()[j], 1.0f, 1.0f, 1.0f);
  const int32_t g = FSL::GroupIndex(row->group);
  if (g >= 0) {
    // Arena_RedistributeFigureLevels works from these counts, so they must mirror the players'
    // requested states; a new figure is booked at level 0.
    ++set->groups[g].count;
    ++set->groups[g].levels[0];
  }
  // Posed at once, so a figure that starts beyond its pose distance has joints to draw with.
  Arena_PoseFigure(f, f->time);
}

ARENA_FIGURE_SET* Arena_AllocateFigureSet(int32_t figures, int64_t joints) {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  // The 16 spare bytes leave room to round the start of the joint matrices up to a 16-byte
  // boundary. The sum is made in 64 bits, so the limit is tested before the size is narrowed for
  // Alloc.
  const uint64_t bytes = sizeof(ARENA_FIGURE_SET) + sizeof(ARENA_FIGURE) * static_cast<uint64_t>(figures) +
                         sizeof(KZMATRIX) * static_cast<uint64_t>(joints) + 16;
  if (!heap || figures <= 0 || joints < 0 || bytes > 0x7FFFFFFFu) return nullptr;
  void* block = heap->Alloc(static_cast<uint32_t>(bytes), 16, 0, ARENA_FIGURE_SET_TAG, __LINE__);
  if (!block) return nullptr;
  // figure_count and the group counts are incremented from this zero.
  std::memset(block, 0, static_cast<size_t>(bytes));
  return static_cast<ARENA_FIGURE_SET*>(block);
}

ARENA_FIGURE_SET* Arena_BuildFigureSet(ARENA_FIGURE_DEFINITION* table, const ARENA_FIGURE_PLACEMENT* placements,
                                       int32_t count, const RANDOM_GENERATOR& random) {
  // The first row with the id decides: if it is unresolved the placement is dropped, even if a
  // later row has the same id. Both passes below use this lookup, so they agree on which
  // placements count.
  auto row_of = [table](uint32_t hash) -> ARENA_FIGURE_DEFINITION* {
    for (ARENA_FIGURE_DEFINITION* row = table; row && row->id; ++row)
      if (row->id == hash) return FSL::Resolved(row) ? row : nullptr;
    return nullptr;
  };
  int32_t figures = 0;
  int64_t joints = 0;
  for (int32_t i = 0; i < count; ++i)
    if (ARENA_FIGURE_DEFINITION* row = row_of(placements[i].name_hash)) {
      ++figures;
      joints += FSL::JointsOf(row) + 1;
    }
  if (!figures) return nullptr;
  ARENA_FIGURE_SET* set = Arena_AllocateFigureSet(figures, joints);
  if (!set) return nullptr;
  set->table = table;
  set->random = random;
  set->figures = reinterpret_cast<ARENA_FIGURE*>(set + 1);
  static constexpr int32_t kIds[ARENA_FIGURE_GROUPS] = {2, 3, 1};
  for (int g = 0; g < ARENA_FIGURE_GROUPS; ++g) set->groups[g].id = kIds[g];
  const uintptr_t after = reinterpret_cast<uintptr_t>(set->figures + figures);
  // Rounds up to a multiple of 16: an address ending in 0x34 becomes one ending in 0x40.
  auto* joint_memory = reinterpret_cast<KZMATRIX*>((after + 15) & ~uintptr_t{15});
  for (int32_t i = 0; i < count; ++i) {
    ARENA_FIGURE_DEFINITION* row = row_of(placements[i].name_hash);
    if (!row) continue;
    ARENA_FIGURE* f = &set->figures[set->figure_count];
    Arena_InitFigureInstance(set, f, row, placements[i], &joint_memory);
    // The callback gets the figure's number in placement order, which the sort below can change.
    if (row->initialise) f->kept = row->initialise(row, set->figure_count);
    ++set->figure_count;
  }
  // Insertion sort by row: figures of a row follow one another, in node order.
  for (int32_t i = 1; i < set->figure_count; ++i) {
    // Equal rows are not swapped, which keeps placement order. Moving a figure copies its struct,
    // and its joints pointer still leads to its own matrices. DrawSet relies on the grouping for
    // speed: kept poses and recorded runs both work on neighbours.
    const ARENA_FIGURE moving = set->figures[i];
    int32_t j = i;
    for (; j > 0 && set->figures[j - 1].row > moving.row; --j) set->figures[j] = set->figures[j - 1];
    set->figures[j] = moving;
  }
  return set;
}

ARENA_FIGURE_SET* Arena_LoadFigureSet(uint32_t set_scene, ARENA_FIGURE_DEFINITION* table) {
  return Arena_LoadFigureSetFromScene(Arena_FindScene(set_scene), table);
}

ARENA_FIGURE_SET* Arena_LoadFigureSetFromScene(GFX_SCENE_INSTANCE* scene, ARENA_FIGURE_DEFINITION* table) {
  // Must come first: the build accepts resolved rows only and takes joint counts from their
  // skeletons.
  Arena_ResolveFigureDefinitions(table);
  ARENA_FIGURE_SET* set = nullptr;
  if (scene) {
    // Static storage keeps 4096 placements of 28 bytes, 112 KB, off the stack; the function is not
    // reentrant because of it.
    static ARENA_FIGURE_PLACEMENT placements[FSL::kMaxPlacements];
    const int32_t n = Arena_ReadFigurePlacements(scene, placements, FSL::kMaxPlacements);
    set = Arena_BuildFigureSet(table, placements, n, Util_GetRandomGenerator());
  }
  // Without a set there is no later Arena_DestroyFigureSet call, so clones made by the resolve are
  // freed here.
  if (!set) Arena_ReleaseFigureDefinitions(table);
  return set;
}

void Arena_PoseFigure(ARENA_FIGURE* f, float time) {
  if (!f || !f->row || time == f->posed_time) return;
  // Recorded before the work, so a pose that gives up below is not tried again for the same time.
  f->posed_time = time;
  ARENA_FIGURE_DEFINITION* row = f->row;
  GFX_SCENE_PART* skeleton = row->skeleton;
  const int32_t n = f->joint_count;
  if (row->skinned) {
    // The joints in the figure's own space: the draw leaves the last
    // figure's transform as the skeleton's root, and the scene's time poses
    // its parts from that root (a second build would pose the posed joints).
    skeleton->local = KZMATRIX{};
    for (int k = 0; k < 4; ++k) skeleton->local.m[k][k] = 1.0f;
    row->resolved_scene->SetTime(1, time);
    if (row->resolved_scene->mathnode) Gfx_ComputeScenePartMatrices(skeleton);
    // The part is shared by the row's figures and the next pose overwrites it, hence the copy into
    // the figure's own joints.
    if (const KZMATRIX* world = skeleton->world_matrices.get())
      for (int32_t j = 0; j < n; ++j) f->joints[j] = world[j];
    return;
  }
  const ANIM_CLIP* clip = row->resolved_animation;
  const GFX_MODEL* model = skeleton ? skeleton->model.get() : nullptr;
  if (!clip || !model || n > FSL::kMaxPoseJoints) return;
  ANIM_JOINT pose[FSL::kMaxPoseJoints];
  KZMATRIX local[FSL::kMaxPoseJoints];
  // Wraps the time into the clip: 6.0 seconds in a 2.5 second clip samples at 1.0. A clip without
  // length is sampled at 0.
  const float t = clip->duration > 0.0f ? std::fmod(time, clip->duration) : 0.0f;
  Anim_SamplePose(clip, Anim_GetIdentityJointMap(), t, 0xFFFFFFFFu, 0xFFFFFFFFu, pose);
  Anim_PoseToMatrices(local, pose, n);
  ANIM_ROOT_DELTA root;
  // The root's travel since the clip's start goes onto joint 0 in x and z; no height is added.
  Anim_SampleRootDelta(clip, 0.0f, t, &root);
  if (n > 0) {
    local[0].m[3][0] += root.dx;
    local[0].m[3][2] += root.dz;
  }
  const GFX_MODEL_JOINT* joints = model->joints.get();
  for (int32_t j = 0; j < n; ++j) {
    // Parents are finished before their children because a usable parent index is lower than j.
    // Any other parent, or a model without a joint table, makes the joint a root in figure space.
    const int32_t parent = joints ? joints[j].parent : -1;
    if (parent >= 0 && parent < j)
      Util_MultiplyMatrices(&f->joints[j], &local[j], &f->joints[parent]);
    else
      f->joints[j] = local[j];
  }
}

// In each branch one target is what the others leave, so the three sum to m despite truncation.
// With m = 20, e = 0.375 gives 15, 5, 0; e = 0.625 gives 5, 10, 5; e = 0.875 gives 0, 5, 15.
void Arena_FigureLevelTargets(int32_t m, float e, int32_t t[3]) {
  const float fm = static_cast<float>(m);
  if (e <= 0.25f) {
    t[0] = m, t[1] = 0, t[2] = 0;
  } else if (e <= 0.5f) {
    t[1] = static_cast<int32_t>((e - 0.25f) * 2.0f * fm);
    t[0] = m - t[1];
    t[2] = 0;
  } else if (e <= 0.75f) {
    t[2] = static_cast<int32_t>(fm * (e - 0.5f) * 2.0f);
    t[1] = static_cast<int32_t>((e - 0.25f) * 2.0f * fm) - t[2];
    t[0] = m - t[2] - t[1];
  } else if (e <= 1.0f) {
    t[2] = static_cast<int32_t>((e - 0.5f) * 2.0f * fm);
    t[1] = m - t[2];
    t[0] = 0;
  } else {
    t[0] = 0, t[1] = 0, t[2] = m;
  }
}

// Moves surplus figures in one pass by selection sampling. x is a level's surplus, negative when
// it is short, and r the figures of that level not yet visited. A figure moves with chance x / r:
// with 4 at level 0 and a target of 3, the first goes with chance 1 in 4, and if none has gone by
// the last, r is 1 and it must. A group already at its targets draws no random numbers.
void Arena_RedistributeFigureLevels(ARENA_FIGURE_SET* set, ARENA_FIGURE_GROUP* group, float e) {
  int32_t t[3];
  Arena_FigureLevelTargets(group->count, e, t);
  int32_t* c = group->levels;
  int32_t x[3], r[3];
  for (int k = 0; k < 3; ++k) {
    x[k] = c[k] - t[k];
    r[k] = c[k];
  }
  for (int32_t i = 0; i < set->figure_count; ++i) {
    ARENA_FIGURE& f = set->figures[i];
    if (f.row->group != group->id) continue;
    const int32_t k = f.player.requested;
    if (k < 0 || k > 2) continue;
    if (x[k] >= 1 && r[k] > 0) {
      const int32_t draw = static_cast<int32_t>(FSL::Draw(set->random) % static_cast<uint32_t>(r[k])) + 1;
      if (x[k] >= draw) {
        // Picks evenly among the levels that are short: the first candidate is taken, and a second
        // replaces it half of the time.
        int32_t u = k, seen = 0;
        for (int32_t level = 0; level < 3; ++level)
          if (x[level] < 0 && FSL::Draw(set->random) % static_cast<uint32_t>(++seen) == 0) u = level;
        f.player.requested = static_cast<uint8_t>(u);
        --c[k], ++c[u], --x[k], ++x[u];
      }
    }
    // Counted against the level the figure had on arrival, moved or not, since r tracks figures
    // still to be visited.
    --r[k];
  }
}

void Arena_UpdateFigureSet(ARENA_FIGURE_SET* set, float dt, float excitement) {
  if (!set) return;
  // Levels are changed before the players step, so a new request already counts in this frame's
  // step.
  for (ARENA_FIGURE_GROUP& g : set->groups) Arena_RedistributeFigureLevels(set, &g, excitement);
  for (int32_t i = 0; i < set->figure_count; ++i) {
    ARENA_FIGURE& f = set->figures[i];
    Audio_StepCurvePlayer(&f.player, dt);
    f.time = f.player.value;
  }
}

// Takes the first match, so entries must run from near to far. The limit is exclusive: with limits
// 3000 and 20000, d = 3000 picks entry 1 and d = 20000 picks none.
int32_t Arena_PickFigureLod(const ARENA_FIGURE_DEFINITION* row, float d) {
  for (int32_t i = 0; row && i < ARENA_FIGURE_LODS; ++i)
    if (row->lods[i].resolved && row->lods[i].distance > d) return i;
  return -1;
}

namespace figure_set_local {

// Figures of a row posed at one time take the same joints (the scene's
// time, or the animation's, is all a pose reads): the current row's last
// few poses are kept and copied.
constexpr int32_t kKeptPoses = 4;
// A ring of pointers to posed figures, used within one DrawSet call. Lookups compare the figures'
// own posed_time, so no times are stored here.
struct POSES {
  const ARENA_FIGURE_DEFINITION* row = nullptr;
  int32_t count = 0, next = 0;
  const ARENA_FIGURE* posed[kKeptPoses] = {};
};

void Pose(POSES& p, ARENA_FIGURE& f, float time) {
  if (time == f.posed_time) return;
  // Joints of another row's skeleton must not be copied, so a new row empties the ring; the sort
  // by row keeps this to once per row.
  if (p.row != f.row) p = POSES{f.row};
  for (int32_t k = 0; k < p.count; ++k) {
    const ARENA_FIGURE* from = p.posed[k];
    if (from->posed_time != time || from->joint_count != f.joint_count) continue;
    std::memcpy(f.joints, from->joints, sizeof(KZMATRIX) * static_cast<size_t>(f.joint_count));
    f.posed_time = time;
    return;
  }
  Arena_PoseFigure(&f, time);
  // Figures that copied a pose are not added, as an entry with that time is already there. A fifth
  // pose replaces the oldest.
  p.posed[p.next] = &f;
  p.next = (p.next + 1) % kKeptPoses;
  if (p.count < kKeptPoses) ++p.count;
}

// Figures waiting for their draw, in order, each with the part it draws.
constexpr int32_t kBatch = 128;
struct BATCH {
  int32_t count = 0;
  const ARENA_FIGURE* figures[kBatch];
  GFX_SCENE_PART* parts[kBatch];
  const GFX_PALETTE_BLOCK* palettes[kBatch];
};

// Called back with an index into an array of figure pointers. Flush passes b.figures + i as the
// base, so the index counts from the start of the run.
void Light(void* figures, uint32_t i) {
  Presentation_SetupPropMaterial(&static_cast<const ARENA_FIGURE* const*>(figures)[i]->transform.m[0][0], 0.0f);
}

// The part placed by the figure: its root and its joints in the world.
void Place(GFX_SCENE_PART* part, const ARENA_FIGURE& f) {
  part->local = f.transform;
  KZMATRIX* world = part->world_matrices.get();
  // A part without world matrices is placed by its root alone.
  if (!world) return;
  const GFX_MODEL* pm = part->model.get();
  const int32_t n = pm ? static_cast<int32_t>(pm->joint_count) : 0;
  for (int32_t j = 0; j < n && j < f.joint_count; ++j) Util_MultiplyMatrices(&world[j], &f.joints[j], &f.transform);
  if (n > 0 && f.joint_count == 0) world[0] = f.transform;
}

// The batch's figures lit and drawn in order, their palettes built first
// and the whole timed as one stretch of model recording; a run of figures
// of one part is recorded with the work no figure changes done once. A
// figure its part does not draw is still lit. Returns the figures drawn.
int32_t Flush(BATCH& b) {
  const int32_t n = b.count;
  b.count = 0;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  const uint64_t start = writer ? Util_ReadTimer() : 0;
  for (int32_t i = 0; i < n; ++i) {
    GFX_SCENE_PART* part = b.parts[i];
    Place(part, *b.figures[i]);
    // The palette must be taken right after Place, because the next figure of the same part
    // overwrites the part's matrices.
    b.palettes[i] = writer && Gfx_IsScenePartDrawn(part)
                        ? Gfx_RecordSkinPalette(part->model.get(), part->world_matrices.get(), writer)
                        : nullptr;
  }
  if (!writer) {
    for (int32_t i = 0; i < n; ++i) Light(b.figures, static_cast<uint32_t>(i));
    return 0;
  }
  const uint64_t built = Util_ReadTimer();
  int32_t drawn = 0;
  for (int32_t i = 0; i < n;) {
    // Only neighbours join a run: parts A, A, B, A give runs of 2, 1 and 1. A figure without a
    // palette stands alone and is just lit.
    int32_t end = i + 1;
    while (b.palettes[i] && end < n && b.palettes[end] && b.parts[end] == b.parts[i]) ++end;
    const auto run = static_cast<uint32_t>(end - i);
    if (b.palettes[i] && Gfx_RecordScenePartInstances(writer, b.parts[i], b.palettes + i, run, &Light, b.figures + i))
      drawn += end - i;
    else
      for (uint32_t k = 0; k < run; ++k) Light(b.figures + i, k);
    i = end;
  }
  Gfx_EndModelRecording(writer, start, built);
  return drawn;
}

int32_t DrawSet(ARENA_FIGURE_SET* set, const uint16_t* times, int32_t count, int32_t) {
  GFX_VIEW* view = Gfx_GetCurrentView();
  if (!set || !view) return 0;
  if (int32_t (*sideline)() = Arena_GetBoardServices().Main_GetSidelineSetting; sideline && sideline() == 1) return 0;
  // Dividing distance by the projection's horizontal scale makes a zoomed view use finer detail:
  // at scale 2 a figure 6000 away is treated as 3000 away. The same d is tested against the
  // detail, pose and blob limits.
  const float scale = view->projection.m[0][0];
  const float inverse = scale != 0.0f ? 1.0f / scale : 1.0f;
  const float* eye = view->camera_to_world.m[3];
  int32_t drawn = 0;
  POSES poses;
  BATCH batch;
  for (int32_t i = 0; i < set->figure_count; ++i) {
    ARENA_FIGURE& f = set->figures[i];
    ARENA_FIGURE_DEFINITION* row = f.row;
    const GFX_MODEL* model = row->skeleton->model.get();
    // The sphere test uses the model's centre carried through the figure's transform, because the
    // figure's origin need not be the middle of its model.
    float centre[3] = {0.0f, 0.0f, 0.0f};
    if (model) std::memcpy(centre, model->centre, sizeof centre);
    KZVECTOR4 at;
    at.x = centre[0] * f.transform.m[0][0] + centre[1] * f.transform.m[1][0] + centre[2] * f.transform.m[2][0] +
           f.transform.m[3][0];
    at.y = centre[0] * f.transform.m[0][1] + centre[1] * f.transform.m[1][1] + centre[2] * f.transform.m[2][1] +
           f.transform.m[3][1];
    at.z = centre[0] * f.transform.m[0][2] + centre[1] * f.transform.m[1][2] + centre[2] * f.transform.m[2][2] +
           f.transform.m[3][2];
    at.w = 1.0f;
    const float radius = model ? model->bounding_radius : 0.0f;
    if (!view->frustum.TestSphere(&at, &radius)) continue;
    if (row->visible && !row->visible(f.kept, row)) continue;
    const float dx = at.x - eye[0], dy = at.y - eye[1], dz = at.z - eye[2];
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz) * inverse;
    const int32_t lod = Arena_PickFigureLod(row, d);
    if (lod < 0) continue;  // every level of detail ends nearer than the figure
    // Beyond the pose distance a figure is still drawn, with the joints of its last pose. Replay
    // times are in sixtieths: 90 means 1.5 seconds.
    if (d < row->pose_distance)
      Pose(poses, f, times ? (i < count ? static_cast<float>(times[i]) / 60.0f : f.time) : f.time);
    // A figure's draw waits for its batch; its joints, posed above, are
    // not touched again before it (its scene's materials are recorded at
    // the time of the batch's last pose, as a figure beyond its pose
    // distance always is).
    if (batch.count == kBatch) drawn += Flush(batch);
    batch.figures[batch.count] = &f;
    batch.parts[batch.count++] = row->lods[lod].resolved;
    if (row->blob && d < row->blob_distance) {
      // Scales a copy, and only its 3 by 3 part, so the blob stays at the figure's position.
      KZMATRIX blob = f.transform;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) blob.m[r][c] *= row->blob_scale;
      Arena_QueueShadowBlob(row->blob, &blob);
    }
  }
  return drawn + Flush(batch);
}

}  // namespace figure_set_local

int32_t Arena_DrawFigureSetLive(ARENA_FIGURE_SET* set, int32_t pass) { return FSL::DrawSet(set, nullptr, 0, pass); }

int32_t Arena_DrawFigureSetFromReplay(ARENA_FIGURE_SET* set, const uint16_t* times, int32_t count, int32_t pass) {
  // A sample with too few times is ignored as a whole, so one draw never mixes replayed and live
  // times.
  if (!times || !set || count < set->figure_count) return FSL::DrawSet(set, nullptr, 0, pass);
  return FSL::DrawSet(set, times, count, pass);
}

int32_t Arena_GetFigureCaptureSize(const ARENA_FIGURE_SET* set) { return set ? 2 * set->figure_count : 0; }

void Arena_WriteFigureCapture(const ARENA_FIGURE_SET* set, uint8_t* out) {
  if (!set || !out) return;
  for (int32_t i = 0; i < set->figure_count; ++i) {
    const float ticks = set->figures[i].time * 60.0f;
    // Clamped before the cast, since a float outside the range of uint16_t has no defined
    // conversion. 1.5 seconds is written as 90, and times stop at 65535, a little over 18 minutes.
    const uint16_t v = ticks <= 0.0f ? 0 : ticks >= 65535.0f ? 65535 : static_cast<uint16_t>(ticks);
    std::memcpy(out + 2 * i, &v, 2);
  }
}

int32_t Arena_SetFigureTexture(ARENA_FIGURE_SET* set, uint32_t row_id, uint32_t part_id, uint32_t sampler,
                               GFX_TEXTURE* texture) {
  if (!set || !texture) return 0;
  // The first row of the id, or whose level-of-detail parts hold it (the
  // media figures name a part of the figure's model).
  for (ARENA_FIGURE_DEFINITION* row = set->table; row && row->id; ++row) {
    bool match = row->id == row_id;
    for (const ARENA_FIGURE_LOD& lod : row->lods) match = match || (lod.part && lod.part == row_id);
    if (!match) continue;
    // The search ends at this first match, bound or not. The material belongs to the row's scene,
    // so the row's figures share the texture.
    GFX_SCENE_NODE* material = Arena_FindSceneMaterial(row->resolved_scene, part_id);
    return material && Gfx_SetSceneTexture(material, sampler, texture) ? 1 : 0;
  }
  return 0;
}

// Order matters: the release callbacks need the figures, and the table pointer is read from the
// set, so the block is freed last. A row's release is called even if the row has no initialise,
// with kept null.
void Arena_DestroyFigureSet(ARENA_FIGURE_SET* set) {
  if (!set) return;
  for (int32_t i = 0; i < set->figure_count; ++i)
    if (set->figures[i].row->release) set->figures[i].row->release(set->figures[i].kept);
  Arena_ReleaseFigureDefinitions(set->table);
  if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(set, ARENA_FIGURE_SET_TAG, __LINE__);
}
