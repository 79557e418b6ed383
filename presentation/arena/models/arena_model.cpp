/*
 * Supplies the shared machinery for arena models: lookup and heap helpers, scene cloning into one
 * block, pass state, skinned drawing, material mappings and the base actor kinds. A template
 * measures its scenes to learn the size of one copy, the owner allocates a block for its copies,
 * and each copy clones the scenes in the same order behind itself. Every frame an actor is given
 * its input, then passes 0 to 3 run; the last one drops the input so that nothing stale is drawn.
 * Optional outside functions sit in one services table, and each is tested before it is called.
 */
#include "presentation/arena/models/arena_model.h"

#include <cmath>
#include <cstring>
#include <new>

#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "presentation/arena/arena_player_draws.h"
#include "presentation/flow/global_lighting.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/model/model.h"
#include "render/model/skin_palette.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_binding.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"

namespace arena_model_local {

ARENA_MODEL_SERVICES services;

// Rounds up to a multiple by division, so the alignment need not be a power of two: 100 at 32
// becomes 131 / 32 x 32 = 128. An alignment of 0 returns the value unchanged.
uint64_t AlignUp(uint64_t v, uint64_t a) { return a ? (v + a - 1) / a * a : v; }

GFX_SCENE_PART* FirstPart(GFX_SCENE_INSTANCE* scene) {
  return scene && scene->part_count > 0 && scene->parts ? reinterpret_cast<GFX_SCENE_PART*>(scene->Parts()) : nullptr;
}

// The part stands at the transform: its first matrix places the bounding
// sphere and a one-joint model.
void PlaceFirstPart(GFX_SCENE_INSTANCE* scene, const KZMATRIX& transform) {
  if (GFX_SCENE_PART* part = FirstPart(scene))
    if (KZMATRIX* m = part->world_matrices.get()) *m = transform;
}

// Every part of a several-part scene (a camera operator and the camera he
// carries) stands at the transform with the first.
void PlaceAllParts(GFX_SCENE_INSTANCE* scene, const KZMATRIX& transform) {
  GFX_SCENE_PART* parts = FirstPart(scene);
  for (int32_t i = 0; parts && i < scene->part_count; ++i)
    if (KZMATRIX* m = parts[i].world_matrices.get()) *m = transform;
}

const KZMATRIX& AsMatrix(const float* m) { return *reinterpret_cast<const KZMATRIX*>(m); }

void Lighting(const float* transform) { Presentation_SetupPropMaterial(transform, 0.0f); }

// The part tested against the current view at the transform, its own
// first matrix restored after.
bool VisibleAt(GFX_SCENE_PART* part, const KZMATRIX& transform) {
  KZMATRIX* m = part->world_matrices.get();
  // A part without a world matrix cannot be placed for the test and counts as not visible.
  if (!m) return false;
  // The old matrix is put back after the test, so the skinned actor's part is left as it was
  // found.
  const KZMATRIX saved = *m;
  *m = transform;
  const bool visible = (part->flags & GFX_PART_SKIP_VIEW_TEST) || Gfx_IsScenePartVisible(part, Gfx_GetCurrentView());
  *m = saved;
  return visible;
}

GFX_SCENE_INSTANCE* FindIn(uint32_t name, uint32_t package, uint32_t type) {
  // Name 0 means no resource and is answered without a search. Textures use this lookup too, with
  // their own type, and cast the result.
  if (!name) return nullptr;
  return static_cast<GFX_SCENE_INSTANCE*>(Util_FindResource(KZRESOURCE_DATA_KIND, package, name, type, 0, nullptr, 0));
}

}  // namespace arena_model_local

namespace AML = arena_model_local;

// The table is copied, so the caller's may go away afterwards; null resets it to the defaults.
void Arena_SetModelServices(const ARENA_MODEL_SERVICES* s) { AML::services = s ? *s : ARENA_MODEL_SERVICES{}; }
const ARENA_MODEL_SERVICES& Arena_GetModelServices() { return AML::services; }

int32_t Arena_ForwardPlayerSnapshotDraw(KZMATRIX* out, const KZMATRIX* local, const KZMATRIX* root) {
  // Without the service the answer is 0, the same as for a draw that reports nothing.
  return AML::services.Franchise_DrawPlayerSnapshot ? AML::services.Franchise_DrawPlayerSnapshot(out, local, root) : 0;
}

void* Arena_AllocModel(uint32_t size, int32_t from_top, uint32_t alignment, uint32_t file_hash, uint32_t line) {
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (!heap || !size) return nullptr;
  // An alignment of 0 means 16. The memory comes back raw, so the caller constructs the object in
  // it.
  return heap->Alloc(size, alignment ? alignment : 16, from_top ? KZHEAP_PLACEMENT_HIGH : KZHEAP_PLACEMENT_DEFAULT,
                     file_hash, line);
}

void Arena_FreeModel(void* block, uint32_t file_hash, uint32_t line) {
  // Only the memory is released; the object's destructor must have run before this.
  if (!block) return;
  if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(block, file_hash, line);
}

void Arena_DrawSceneInstance(GFX_SCENE_INSTANCE* instance) {
  // An instance with no parts is accepted and draws nothing. No view test is made here, so callers
  // that want one do it first.
  if (!instance || instance->part_count <= 0 || !instance->parts) return;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(instance->Parts());
  for (int32_t i = 0; i < instance->part_count; ++i) Gfx_DrawScenePart(&parts[i]);
}

GFX_PALETTE_BLOCK* Arena_ReserveBoneBlock(const GFX_MODEL* skeleton, GFX_COMMAND_WRITER* writer) {
  if (!skeleton || !writer) return nullptr;
  const uint32_t bones = skeleton->joint_count + skeleton->extra_joint_count;
  // A 16-byte head and one entry for each joint, extra joints included, rounded up to 32. The sum
  // is made in 64 bits, so a large joint count cannot wrap before the limit test below.
  const uint64_t size = AML::AlignUp(16 + uint64_t{GFX_SKIN_ENTRY_BYTES} * bones, 32);
  if (size > 0x7FFFFFFFu) return nullptr;
  auto* area = static_cast<uint8_t*>(Gfx_CarveCommandMemory(writer, static_cast<uint32_t>(size), 32));
  if (!area) return nullptr;
  auto* block = reinterpret_cast<GFX_PALETTE_BLOCK*>(area);
  // The joint count sits from bit 18 up, and side records add 256 to the low bits (371 = 115 +
  // 256). With 60 joints and no side records the word is 60 x 262144 + 115 = 15728755.
  block->header = (skeleton->side_record_count > 0 ? 371u : 115u) | bones << 18;
  block->scale = 1.0f;
  block->stride = GFX_SKIN_ENTRY_BYTES;
  // The entries follow the 16-byte head directly. They are not filled here; the caller has to do
  // that before drawing.
  block->data = area + 16;
  return block;
}

uint32_t Arena_DrawPosedPart(GFX_SCENE_PART* part, const KZMATRIX* transform) {
  if (!part || !part->model || !transform) return 0;
  // The bones are built for this one draw from the model's pose at the transform. A failure to
  // build them returns 0, like a missing part.
  GFX_PALETTE_BLOCK* bones = Gfx_BuildPoseBones(part->model.get(), transform, Gfx_GetCommandWriter());
  return bones ? Arena_DrawSkinnedPart(part, bones) : 0;
}

void Arena_ScaleTransformAxes(float t[16], float factor) {
  if (!t) return;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t[r * 4 + c] *= factor;
}

void Arena_MarkSceneParts(uint32_t bits, GFX_SCENE_INSTANCE* scene) {
  if (!scene || scene->part_count <= 0 || !scene->parts) return;
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  // The bits are added to those already set, so marking twice changes nothing. Passing 8 sets 12,
  // and passing 0 still sets 4.
  for (int32_t i = 0; i < scene->part_count; ++i) parts[i].flags |= bits | 4u;
}

void Arena_MeasureSceneCopy(GFX_SCENE_INSTANCE* scene, uint32_t* size, uint32_t* alignment) {
  *size = 0;
  *alignment = 1;
  // Both results are already set to size 0 and alignment 1 here, so a missing scene adds nothing
  // to a copy.
  if (!scene) return;
  uint32_t bytes = 0, align = 1;
  // Must use the same flags as the Clone call in Arena_CloneSceneInstance, or the measured size
  // would not match what the copy takes.
  scene->GetCloneSize(ARENA_MODEL_CLONE_FLAGS, &bytes, &align, nullptr, nullptr);
  *size = bytes;
  *alignment = align ? align : 1;
}

GFX_SCENE_INSTANCE* Arena_CloneSceneInstance(GFX_SCENE_INSTANCE* scene, uint8_t** cursor) {
  if (!scene || !cursor || !*cursor) return nullptr;
  uint32_t size = 0, alignment = 1;
  Arena_MeasureSceneCopy(scene, &size, &alignment);
  // With the cursor at 0x1004, an alignment of 16 and a size of 0x200, the copy goes to 0x1010 and
  // the cursor ends at 0x1210. The block must have been sized with clone_size, since the cursor
  // carries no end.
  auto* at = reinterpret_cast<uint8_t*>(AML::AlignUp(reinterpret_cast<uintptr_t>(*cursor), alignment));
  GFX_SCENE_INSTANCE* copy = scene->Clone(ARENA_MODEL_CLONE_FLAGS, at, nullptr, nullptr);
  // Moves only on success, so after a failed copy the next scene is placed from the same cursor.
  if (copy) *cursor = at + size;
  return copy;
}

GFX_SCENE_INSTANCE* Arena_FindScene(uint32_t name, uint32_t package) {
  return AML::FindIn(name, package, ARENA_SCENE_RESOURCE_TYPE);
}
GFX_TEXTURE* Arena_FindTextureAnyPackage(uint32_t name) {
  return reinterpret_cast<GFX_TEXTURE*>(AML::FindIn(name, 0, ARENA_TEXTURE_RESOURCE_TYPE));
}
GFX_TEXTURE* Arena_FindTextureTeamPackage(uint32_t name) {
  return reinterpret_cast<GFX_TEXTURE*>(AML::FindIn(name, ARENA_TEAM_PACKAGE, ARENA_TEXTURE_RESOURCE_TYPE));
}

ARENA_PASS_STATE::ARENA_PASS_STATE(int32_t pass) : writer_(Gfx_GetCommandWriter()) {
  if (!writer_) return;
  saved_ = writer_->mark_word;
  // Rewrites the word only if one of its two lowest bits is set: 8 for the reflection pass, 1 for
  // the others. A word of 8 left by an outer reflection bracket therefore passes through
  // unchanged.
  if (saved_ & 3) writer_->mark_word = pass == 1 ? 8 : 1;
}
ARENA_PASS_STATE::~ARENA_PASS_STATE() {
  // Restores the saved word on scope exit, so an early return in a pass cannot leak its state into
  // the next draw.
  if (writer_) writer_->mark_word = saved_;
}

// ------------------------------------------------------------------ MODEL

MODEL::~MODEL() = default;
void MODEL::DrawInstance(GFX_SCENE_INSTANCE* instance) { Arena_DrawSceneInstance(instance); }
void MODEL::DrawPart(GFX_SCENE_PART* part) { Arena_DrawScenePart(part); }
uint32_t MODEL::DrawSkinnedPart(GFX_SCENE_PART* part, const GFX_PALETTE_BLOCK* bones) {
  return Arena_DrawSkinnedPart(part, bones);
}
uint32_t MODEL::DrawPosedPart(GFX_SCENE_PART* part, const KZMATRIX* transform) {
  return Arena_DrawPosedPart(part, transform);
}

void Arena_ComputeCloneSize(uint32_t size, uint32_t alignment, const uint32_t* sizes, const uint32_t* alignments,
                            int32_t count, uint32_t* out_size, uint32_t* out_alignment) {
  // Follows the layout a copy really gets. An object of 200 bytes at 16 with scenes of 100 at 32
  // and 50 at 64 goes 200, 224 + 100 = 324, 384 + 50 = 434.
  uint64_t bytes = size;
  uint64_t largest = alignment ? alignment : 16;
  for (int32_t i = 0; i < count; ++i) {
    const uint64_t a = alignments[i] ? alignments[i] : 1;
    bytes = AML::AlignUp(bytes, a) + sizes[i];
    if (a > largest) largest = a;
  }
  // Rounding to the largest alignment keeps copies laid end to end aligned: 434 becomes 448 in the
  // example above. A total beyond 32 bits is reported as the largest value instead of wrapping to
  // a small one.
  bytes = AML::AlignUp(bytes, largest);
  *out_size = bytes <= 0xFFFFFFFFull ? static_cast<uint32_t>(bytes) : 0xFFFFFFFFu;
  *out_alignment = static_cast<uint32_t>(largest);
}

void MODEL::SizeClones(uint32_t size, uint32_t alignment, GFX_SCENE_INSTANCE* const* scenes, int32_t count) {
  uint32_t sizes[4] = {}, alignments[4] = {};
  int32_t n = 0;
  // Null scenes take no place in the arrays, and at most four real ones are counted.
  for (int32_t i = 0; i < count && n < 4; ++i)
    if (scenes[i]) {
      Arena_MeasureSceneCopy(scenes[i], &sizes[n], &alignments[n]);
      ++n;
    }
  Arena_ComputeCloneSize(size, alignment, sizes, alignments, n, &clone_size, &clone_align);
}

void MODEL::ResetSize(uint32_t object_size) {
  clone_size = object_size;
  clone_align = 16;
}

// ------------------------------------------------------ MODEL_ACTOR_SIMPLE

void MODEL_ACTOR_SIMPLE::Init(GFX_SCENE_INSTANCE* main, GFX_SCENE_INSTANCE* reflection, uint32_t size,
                              uint32_t alignment, RIG_PROGRAM program) {
  main_scene = main;
  reflection_scene = reflection;
  // Main first, reflection second: the copy constructor clones in this order, and the alignment
  // gaps in the measured size depend on it.
  GFX_SCENE_INSTANCE* const scenes[2] = {main, reflection};
  SizeClones(size, alignment, scenes, 2);
  Arena_MarkSceneParts(8, main);
  // Uses runner_kind, which is why the constructors set it in their initialiser lists before
  // calling Init.
  if (NEW_MATHNODE_COMPUTER_INTERFACE* runner = rig.Construct(runner_kind))
    runner->Init(main, program, ARENA_MODEL_CHANNELS, 0);
}

MODEL_ACTOR_SIMPLE::MODEL_ACTOR_SIMPLE(GFX_SCENE_INSTANCE* main, GFX_SCENE_INSTANCE* reflection, uint32_t size,
                                       uint32_t alignment, int32_t kind, RIG_PROGRAM program, int32_t runner,
                                       int32_t job)
    : run_as_job(job), list_kind(kind), runner_kind(runner) {
  Init(main, reflection, size, alignment, program);
}

MODEL_ACTOR_SIMPLE::MODEL_ACTOR_SIMPLE(GFX_SCENE_INSTANCE* main, uint32_t size, uint32_t alignment, int32_t kind,
                                       RIG_PROGRAM program, int32_t runner, int32_t job)
    : run_as_job(job), list_kind(kind), runner_kind(runner) {
  Init(main, nullptr, size, alignment, program);
}

MODEL_ACTOR_SIMPLE::MODEL_ACTOR_SIMPLE(const MODEL_ACTOR_SIMPLE& from, uint8_t** cursor)
    : MODEL_ACTOR(), run_as_job(from.run_as_job), list_kind(from.list_kind), owns_scenes(1),
      runner_kind(from.runner_kind) {
  // Taken from the template instead of measured again, as a copy has the same layout.
  clone_size = from.clone_size;
  clone_align = from.clone_align;
  main_scene = Arena_CloneSceneInstance(from.main_scene, cursor);
  reflection_scene = Arena_CloneSceneInstance(from.reflection_scene, cursor);
  if (from.rig.computer) {
    // The runner is cloned into this object's own storage and bound to this copy's main scene, so
    // the scene has to be cloned first.
    rig.computer = from.rig.computer->Clone(rig.memory, main_scene);
  }
}

MODEL_ACTOR_SIMPLE::~MODEL_ACTOR_SIMPLE() {
  // The runner finishes before its scenes are unbound, because it was set up on the main scene.
  if (rig.computer) rig.computer->Finish();
  rig.Destroy();
  // Only copies unbind their instances; a template merely borrows its scenes. The instances'
  // memory is part of the owner's block and is not freed here.
  if (owns_scenes)
    for (GFX_SCENE_INSTANCE* scene : {main_scene, reflection_scene})
      if (scene) Gfx_UnbindSceneData(scene, nullptr);
  main_scene = reflection_scene = nullptr;
  channels = nullptr;
  transform = nullptr;
  bones = nullptr;
  override_pose = nullptr;
  ResetSize(sizeof(MODEL_ACTOR_SIMPLE));
}

void MODEL_ACTOR_SIMPLE::SetFrameInput(float* channel_block, const float* world, const uint8_t* pose,
                                       const float* a, const float* b) {
  if (!IsReady()) return;
  // The channels and the matrix are kept by address and must stay valid until pass 3, while the
  // pose and both roots are copied.
  channels = channel_block;
  transform = world;
  // The roots are taken only as a pair; otherwise the previous ones stay.
  if (a && b) {
    std::memcpy(root_a, a, sizeof root_a);
    std::memcpy(root_b, b, sizeof root_b);
  }
  if (pose) {
    std::memcpy(pose_copy, pose, sizeof pose_copy);
    override_pose = pose_copy;
  } else {
    override_pose = nullptr;
  }
}

void MODEL_ACTOR_SIMPLE::RegisterParts() {
  if (AML::FirstPart(main_scene) && AML::services.Gfx_AddFrameActorParts)
    AML::services.Gfx_AddFrameActorParts(list_kind, main_scene);
}

void MODEL_ACTOR_SIMPLE::RenderPass(int32_t pass) {
  if (!IsReady() || !channels || !transform) return;
  ARENA_PASS_STATE bracket(pass);
  NEW_MATHNODE_COMPUTER_INTERFACE* runner = rig.computer;
  switch (pass) {
    case 0: {
      scale_ = Rig_SplitMatrixScale(transform, channels);
      // Without a job the runner is only set up here, on the caller's channels, and pass 2 has it
      // run before drawing. The bones stay null, which sends the draw down the plain path.
      if (!run_as_job) {
        if (runner) runner->Setup(channels, scale_, nullptr, nullptr);
        return;
      }
      GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
      bones = Gfx_AllocSkinPalette(main_scene->GetFirstSkeleton(), writer, ARENA_CHANNEL_BLOCK_BYTES);
      if (!bones) return;
      // The job reads this copy of the channels in the bone block, so it does not depend on the
      // caller's array.
      std::memcpy(bones->data.get(), channels, ARENA_CHANNEL_BLOCK_BYTES);
      if (runner)
        runner->Schedule(writer, bones, scale_, reinterpret_cast<const float*>(bones->data.get()), nullptr, nullptr, 4);
      return;
    }
    case 1:
      AML::Lighting(transform);
      // An actor with its own reflection scene draws that and stops. One without falls through and
      // draws its main scene as the reflection.
      if (reflection_scene) {
        AML::PlaceFirstPart(reflection_scene, AML::AsMatrix(transform));
        DrawInstance(reflection_scene);
        return;
      }
      [[fallthrough]];
    case 2: {
      // Keeps a reflection pass that fell through from running the rig, listing the actor or
      // setting the lighting a second time.
      if (pass == 2) {
        if (runner) runner->RunIfPending();
        if (AML::services.Gfx_AddFrameActor) AML::services.Gfx_AddFrameActor(list_kind, &AML::AsMatrix(transform));
        AML::Lighting(transform);
      }
      GFX_SCENE_PART* part = AML::FirstPart(main_scene);
      if (!part) return;
      // No bones means either the runner works without a job or the palette could not be
      // allocated; the part is then drawn the plain way, without the view test of the skinned
      // path.
      if (!bones) {
        DrawPart(part);
      } else if (AML::VisibleAt(part, AML::AsMatrix(transform))) {
        DrawSkinnedPart(part, bones);
      }
      return;
    }
    case 3:
      // Dropping the pointers makes every later pass return early until SetFrameInput is called
      // for the next frame.
      channels = nullptr;
      transform = nullptr;
      bones = nullptr;
      return;
    default:
      return;
  }
}

// --------------------------------------------------- MODEL_ACTOR_OLDSCHOOL

MODEL_ACTOR_OLDSCHOOL::MODEL_ACTOR_OLDSCHOOL(GFX_SCENE_INSTANCE* main, GFX_SCENE_INSTANCE* reflection,
                                             uint32_t size, uint32_t alignment, int32_t kind)
    : list_kind(kind), main_scene(main), second_scene(reflection) {
  // Same order as the clones in the copy constructor, so the measured size fits what they take.
  GFX_SCENE_INSTANCE* const scenes[2] = {main, reflection};
  SizeClones(size, alignment, scenes, 2);
  Arena_MarkSceneParts(8, main);
}

MODEL_ACTOR_OLDSCHOOL::MODEL_ACTOR_OLDSCHOOL(const MODEL_ACTOR_OLDSCHOOL& from, uint8_t** cursor)
    : MODEL_ACTOR(), list_kind(from.list_kind), owns_scenes(1) {
  clone_size = from.clone_size;
  clone_align = from.clone_align;
  main_scene = Arena_CloneSceneInstance(from.main_scene, cursor);
  second_scene = Arena_CloneSceneInstance(from.second_scene, cursor);
}

MODEL_ACTOR_OLDSCHOOL::~MODEL_ACTOR_OLDSCHOOL() {
  // A clone's instances leave their textures' user lists; their memory is
  // the owner's block.
  if (owns_scenes)
    for (GFX_SCENE_INSTANCE* scene : {main_scene, second_scene})
      if (scene) Gfx_UnbindSceneData(scene, nullptr);
  main_scene = second_scene = nullptr;
  transform = nullptr;
  motion = nullptr;
  override_pose = nullptr;
  ResetSize(sizeof(MODEL_ACTOR_OLDSCHOOL));
}

void MODEL_ACTOR_OLDSCHOOL::SetFrameInput(const KZMATRIX* world, const float m[3], const uint8_t* pose,
                                          const float* a, const float* b) {
  if (!IsReady()) return;
  if (world) {
    // Copied, so unlike the simple actor's input the caller's matrix may change or go away after
    // this call. A null matrix leaves the actor undrawn.
    transform_copy = *world;
    transform = &transform_copy;
  } else {
    transform = nullptr;
  }
  // A missing motion counts as no motion, so after this call motion points at valid numbers.
  for (int k = 0; k < 3; ++k) motion_copy[k] = m ? m[k] : 0.0f;
  motion = motion_copy;
  if (a && b) {
    std::memcpy(root_a, a, sizeof root_a);
    std::memcpy(root_b, b, sizeof root_b);
  }
  if (pose) {
    std::memcpy(pose_copy, pose, sizeof pose_copy);
    override_pose = pose_copy;
  } else {
    override_pose = nullptr;
  }
}

void MODEL_ACTOR_OLDSCHOOL::Update(float value) {
  // Does not depend on a transform or on readiness: whichever scene exists moves on.
  for (GFX_SCENE_INSTANCE* scene : {main_scene, second_scene})
    if (scene) scene->AdvanceTime(value);
}

void MODEL_ACTOR_OLDSCHOOL::RegisterParts() {
  if (AML::FirstPart(main_scene) && AML::services.Gfx_AddFrameActorParts)
    AML::services.Gfx_AddFrameActorParts(list_kind, main_scene);
}

void MODEL_ACTOR_OLDSCHOOL::DrawOverridePose(GFX_SCENE_PART* part) {
  GFX_MODEL* skeleton = main_scene->GetFirstSkeleton();
  GFX_PALETTE_BLOCK* block = Arena_ReserveBoneBlock(skeleton, Gfx_GetCommandWriter());
  // Without command memory for the bones the model is left out of this draw.
  if (!block) return;
  // The motion's length is passed along as a fourth number: a motion of (3, 4, 0) becomes (3, 4,
  // 0, 5).
  const float length = motion ? std::sqrt(motion[0] * motion[0] + motion[1] * motion[1] + motion[2] * motion[2]) : 0.0f;
  const float vector[4] = {motion ? motion[0] : 0.0f, motion ? motion[1] : 0.0f, motion ? motion[2] : 0.0f, length};
  if (AML::services.Anim_EvaluateOverridePose)
    AML::services.Anim_EvaluateOverridePose(skeleton, override_pose, root_a, root_b, vector, block);
  Arena_DrawSkinnedPart(part, block);
}

void MODEL_ACTOR_OLDSCHOOL::RenderPass(int32_t pass) {
  if (!IsReady() || !transform) return;
  ARENA_PASS_STATE bracket(pass);
  const float* t = reinterpret_cast<const float*>(transform);
  switch (pass) {
    case 1:
      // There is no fallback to the main scene here: an actor without a drawable second scene has
      // no reflection.
      if (!second_scene || !AML::FirstPart(second_scene)) return;
      AML::PlaceAllParts(second_scene, *transform);
      AML::Lighting(t);
      DrawInstance(second_scene);
      return;
    case 2: {
      GFX_SCENE_PART* part = AML::FirstPart(main_scene);
      if (!part) return;
      // Placed before the view test, which reads the part's own matrix. The placement is kept,
      // because DrawInstance draws the parts from where they stand.
      AML::PlaceAllParts(main_scene, *transform);
      if (AML::services.Gfx_AddFrameActor) AML::services.Gfx_AddFrameActor(list_kind, transform);
      // The first part speaks for all of them: if it is out of view the whole model is skipped,
      // though it has already been listed for the frame.
      if (!(part->flags & GFX_PART_SKIP_VIEW_TEST) && !Gfx_IsScenePartVisible(part, Gfx_GetCurrentView())) return;
      AML::Lighting(t);
      const GFX_MODEL* skeleton = main_scene->GetFirstSkeleton();
      // The override pose is used only when one was given and the skeleton has flag 16 set. It
      // draws the first part alone, while the usual path draws every part.
      if (override_pose && skeleton && (skeleton->flags & 16u)) DrawOverridePose(part);
      else DrawInstance(main_scene);
      return;
    }
    case 3:
      // Clears the pose along with the transform, so an override lasts a single frame unless it is
      // given again.
      transform = nullptr;
      override_pose = nullptr;
      return;
    default:
      return;
  }
}

// -------------------------------------------------------------- MODEL_PROP

MODEL_PROP::MODEL_PROP(GFX_SCENE_INSTANCE* model, uint32_t size, uint32_t alignment, int32_t multi)
    : scene(model), multi_part(multi ? 1 : 0) {
  // The size is taken as given with no scene added, because a prop does not clone its instance.
  clone_size = size;
  clone_align = alignment ? alignment : 16;
}

// The instance is the resource's: released with its package.
MODEL_PROP::~MODEL_PROP() {
  scene = nullptr;
  placed = 0;
  ResetSize(sizeof(MODEL_PROP));
}

void MODEL_PROP::SetTransform(const float matrix[16]) {
  // A null matrix changes nothing, so a placement made earlier in the frame still holds.
  if (!scene || !matrix) return;
  std::memcpy(&transform, matrix, sizeof transform);
  placed = 1;
}

void MODEL_PROP::RenderPass(int32_t pass) {
  if (!scene || !placed) return;
  ARENA_PASS_STATE bracket(pass);
  switch (pass) {
    case 0:
      // A single part needs only its matrix. A several-part prop is first evaluated at its scene's
      // current time, and then every part is given the transform, in that order so the transform
      // is what stays.
      if (!multi_part) {
        AML::PlaceFirstPart(scene, transform);
        return;
      }
      scene->EvaluateAt(scene->time);
      if (scene->part_count > 0 && scene->parts) {
        auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
        for (int32_t i = 0; i < scene->part_count; ++i)
          if (KZMATRIX* m = parts[i].world_matrices.get()) *m = transform;
      }
      return;
    case 1:
    case 2:
      // A single-part prop's part follows the transform as set (pass 0
      // pointed it there; a transform set since is the one drawn).
      if (!multi_part) AML::PlaceFirstPart(scene, transform);
      AML::Lighting(reinterpret_cast<const float*>(&transform));
      Arena_DrawSceneInstance(scene);
      return;
    case 3:
      // The placement lasts one frame: without a new SetTransform the prop is not drawn in the
      // next.
      placed = 0;
      return;
    default:
      return;
  }
}

// -------------------------------------------------- materials and mappings

GFX_SCENE_NODE* Arena_FindSceneMaterial(GFX_SCENE_INSTANCE* scene, uint32_t name) {
  // A missing scene leaves nodes null, so the loop does not run and null is returned. If several
  // nodes share the name, the first one wins.
  GFX_SCENE_NODE* nodes = scene ? scene->Nodes() : nullptr;
  for (int32_t i = 0; nodes && i < scene->node_count; ++i)
    if (nodes[i].definition_name == name) return &nodes[i];
  return nullptr;
}

GFX_SCENE_NODE* CUSTOMIZER_MATERIAL_SETUP::FindFirst(GFX_SCENE_INSTANCE* scene, void*) const {
  return Arena_FindSceneMaterial(scene, material_hash);
}

void CUSTOMIZER_MATERIAL_SETUP::Apply(GFX_SCENE_NODE* entry, void*) const {
  // The mappings go first, so the optional finish step sees the textures in place and can still
  // change them.
  Arena_ApplyTextureMappings(entry, mappings);
  if (finish) finish(entry);
}

void Arena_ApplyTextureMappings(GFX_SCENE_NODE* entry, const CUSTOMIZER_TEXTURE_MAPPING* const* mappings) {
  // The list ends at a null pointer. Each texture is asked for at the time of the call, so
  // applying the list again picks up a changed one.
  for (; entry && mappings && *mappings; ++mappings)
    Gfx_SetSceneTexture(entry, (*mappings)->sampler_hash, (*mappings)->GetTexture());
}

void Arena_ApplyMaterialSetups(GFX_SCENE_INSTANCE* scene, const CUSTOMIZER_MATERIAL_SETUP* const* setups,
                               void* argument) {
  // Also a null-terminated list. Each setup is applied to every node it finds before the next
  // begins, so where two match the same node the later one has the last word.
  for (; scene && setups && *setups; ++setups)
    for (GFX_SCENE_NODE* e = (*setups)->FindFirst(scene, argument); e; e = (*setups)->FindNext(scene, e, argument))
      (*setups)->Apply(e, argument);
}

// ------------------------------------------------------------ kind blocks

uint64_t Arena_ModelBlockBytes(int32_t count, uint32_t clone_size, uint32_t clone_align) {
  if (count < 1) return 0;
  // Room for the pointer table, rounded to the copies' alignment, and then the copies. Five copies
  // of 448 bytes at 64 with 8-byte pointers take 5 x 448 + 64 = 2304.
  return uint64_t{clone_size} * count + AML::AlignUp(uint64_t{sizeof(MODEL*)} * count, clone_align ? clone_align : 16);
}

void Arena_ReleaseModelBlock(ARENA_MODEL_BLOCK* kind, uint32_t file_hash, uint32_t line) {
  if (!kind) return;
  // The destructors run first, while the block still holds the models and their pointer table; the
  // block is then freed once as a whole. The record is reset at the end, so releasing it again
  // finds nothing to do.
  for (int32_t i = 0; kind->models && i < kind->count; ++i)
    if (MODEL* m = kind->models[i]) m->~MODEL();
  Arena_FreeModel(kind->block, file_hash, line);
  *kind = {};
}
