// The arena's drawn models that are not players: referees, court-side
// staff, the mascot, camera operators, spectators and props. Each kind
// builds one template on its loaded scenes and then its clones in one heap
// block (the pointers first, then each clone at a 16-byte boundary with its
// scene instances right behind it); the match draw runs every kind's
// draw-all with passes 0 (prepare), 1 (floor reflection), 2 (main) and 3
// (end of frame: the frame's references are forgotten).
//
// Main thread only; rig programs queued in pass 0 run on the thread that
// replays the frame and read only the copied channel block.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/rig/rig_runtime.h"

struct GFX_COMMAND_WRITER;
struct GFX_MODEL;
struct GFX_PALETTE_BLOCK;
struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct GFX_SCENE_PART;
struct GFX_TEXTURE;

// A frame's animation channels: 23 of 64 bytes, the first the root.
constexpr int32_t ARENA_MODEL_CHANNELS = 23;
constexpr uint32_t ARENA_CHANNEL_BLOCK_BYTES = ARENA_MODEL_CHANNELS * 64;
static_assert(ARENA_CHANNEL_BLOCK_BYTES == 1472, "channel block");
// An override pose: 42 entries of 16 bytes.
constexpr uint32_t ARENA_POSE_COPY_BYTES = 42 * 16;
static_assert(ARENA_POSE_COPY_BYTES == 672, "pose copy");

// What clones take of their scene instances: their own nodes (a clone is
// dressed alone), all of them, and their own part matrices.
constexpr uint32_t ARENA_MODEL_CLONE_FLAGS = 0x83u;
constexpr uint32_t ARENA_SCENE_RESOURCE_TYPE = 0xe26c9b5du;
constexpr uint32_t ARENA_TEXTURE_RESOURCE_TYPE = 0x5c369069u;
constexpr uint32_t ARENA_TEAM_PACKAGE = 0xf2754babu;  // "TEAM", the club package
constexpr uint32_t ARENA_GLOBAL_PACKAGE = 0x18fd4c05u;  // "GLOBAL"

// What the models need of the engine that it does not keep yet: the
// per-frame actor list (the kind and the part or transform) and the model
// evaluation of an override pose into a bone block. Empty entries do
// nothing.
struct ARENA_MODEL_SERVICES {
  void (*Gfx_AddFrameActor)(int32_t list_kind, const KZMATRIX* transform) = nullptr;
  void (*Gfx_AddFrameActorParts)(int32_t list_kind, GFX_SCENE_INSTANCE* scene) = nullptr;
  void (*Anim_EvaluateOverridePose)(GFX_MODEL* skeleton, const uint8_t* pose, const float root_a[4],
                                    const float root_b[4], const float motion[4], GFX_PALETTE_BLOCK* bones) = nullptr;
  int32_t (*Franchise_DrawPlayerSnapshot)(KZMATRIX* out, const KZMATRIX* local, const KZMATRIX* root) = nullptr;
};
void Arena_SetModelServices(const ARENA_MODEL_SERVICES* services);
const ARENA_MODEL_SERVICES& Arena_GetModelServices();

// The franchise's snapshot draw of a floor player's pose, forwarded
// unchanged: its joint count, 0 without it.
int32_t Arena_ForwardPlayerSnapshotDraw(KZMATRIX* out, const KZMATRIX* local, const KZMATRIX* root);

// Main-heap memory for a model: placement 3 (from the top) when the flag is
// set, else the heap's default. Null without a heap or room.
void* Arena_AllocModel(uint32_t size, int32_t from_top, uint32_t alignment, uint32_t file_hash, uint32_t line);
void Arena_FreeModel(void* block, uint32_t file_hash, uint32_t line);

// The four draws every model shares (each into the current frame).
void Arena_DrawSceneInstance(GFX_SCENE_INSTANCE* instance);
// One part, skinned by `transform`'s matrices (one per joint) or, for
// null, by its own world matrices.
void Arena_DrawScenePart(GFX_SCENE_PART* part, const KZMATRIX* transform = nullptr);
// One part with a bone block already built; the draw's word (1 when
// drawn, 0 without a model or a frame).
uint32_t Arena_DrawSkinnedPart(GFX_SCENE_PART* part, const GFX_PALETTE_BLOCK* bones);
// The skinned draw's recording into `writer` once for each of `count` bone
// blocks, untimed, the model's geometry left wanted, before(argument, i)
// ahead of the i-th (see Gfx_RecordModelInstances): 0 when nothing was
// recorded.
int32_t Arena_RecordScenePart(GFX_COMMAND_WRITER* writer, GFX_SCENE_PART* part, const GFX_PALETTE_BLOCK* const* bones,
                              uint32_t count, void (*before)(void* argument, uint32_t instance), void* argument);
// Builds the bone block from the transform (every joint of the part's
// model at it), then as the skinned draw.
uint32_t Arena_DrawPosedPart(GFX_SCENE_PART* part, const KZMATRIX* transform);

// A bone block for the skeleton in the writer: a 16-byte header (bone
// count << 18 with kind bits 115, or 371 for skeletons with side records;
// 1.0; stride 48; the first matrix) after 48 bytes a bone, the size a
// multiple of 32 and 32-byte aligned. Null without skeleton, writer or room.
GFX_PALETTE_BLOCK* Arena_ReserveBoneBlock(const GFX_MODEL* skeleton, GFX_COMMAND_WRITER* writer);
// x, y and z of the three axis rows times the factor; the translation stays.
void Arena_ScaleTransformAxes(float transform[16], float factor);
// ORs the bits and 4 into the flag word of every part of the instance.
void Arena_MarkSceneParts(uint32_t bits, GFX_SCENE_INSTANCE* scene);
// A clone's size from the object's `size`: raised to each scene's
// alignment and grown by its bytes, the largest alignment (at least the
// object's) kept and the total raised to it.
void Arena_ComputeCloneSize(uint32_t size, uint32_t alignment, const uint32_t* sizes, const uint32_t* alignments,
                            int32_t count, uint32_t* out_size, uint32_t* out_alignment);
// The bytes and alignment a clone of the instance takes (0 and 1 for none).
void Arena_MeasureSceneCopy(GFX_SCENE_INSTANCE* scene, uint32_t* size, uint32_t* alignment);
// The instance cloned at the cursor raised to its alignment, the cursor
// moved past it; null (cursor unmoved) for a null scene or a failed clone.
GFX_SCENE_INSTANCE* Arena_CloneSceneInstance(GFX_SCENE_INSTANCE* scene, uint8_t** cursor);
// A scene by name in any loaded package (0) or in the named one.
GFX_SCENE_INSTANCE* Arena_FindScene(uint32_t name, uint32_t package = 0);
// The texture callbacks of the arena's mappings.
GFX_TEXTURE* Arena_FindTextureAnyPackage(uint32_t name);
GFX_TEXTURE* Arena_FindTextureTeamPackage(uint32_t name);

// The pass-state bracket of every model's pass: the writer's mark word is
// saved and, when its two low bits are not both 0, replaced by 8 in pass 1
// and by 1 in the other passes; the destructor restores it.
class ARENA_PASS_STATE {
 public:
  explicit ARENA_PASS_STATE(int32_t pass);
  ~ARENA_PASS_STATE();
  ARENA_PASS_STATE(const ARENA_PASS_STATE&) = delete;
  ARENA_PASS_STATE& operator=(const ARENA_PASS_STATE&) = delete;

 private:
  GFX_COMMAND_WRITER* writer_;
  int32_t saved_ = 0;
};

class MODEL {
 public:
  virtual ~MODEL();
  virtual void RenderPass(int32_t pass) = 0;
  virtual void DrawInstance(GFX_SCENE_INSTANCE* instance);
  virtual void DrawPart(GFX_SCENE_PART* part);
  virtual uint32_t DrawSkinnedPart(GFX_SCENE_PART* part, const GFX_PALETTE_BLOCK* bones);
  virtual uint32_t DrawPosedPart(GFX_SCENE_PART* part, const KZMATRIX* transform);

  uint32_t clone_size = 0;    // bytes one clone takes with its scene instances
  uint32_t clone_align = 16;  // their largest alignment

 protected:
  // The clone size from `size` grown by each present scene's clone needs,
  // each raised to its alignment, the largest alignment kept and the total
  // raised to it.
  void SizeClones(uint32_t size, uint32_t alignment, GFX_SCENE_INSTANCE* const* scenes, int32_t count);
  void ResetSize(uint32_t object_size);
};

class MODEL_ACTOR : public MODEL {
 public:
  virtual int32_t IsReady() const = 0;
};

// An animated actor whose skeleton a rig program evaluates.
class MODEL_ACTOR_SIMPLE : public MODEL_ACTOR {
 public:
  MODEL_ACTOR_SIMPLE(GFX_SCENE_INSTANCE* main, GFX_SCENE_INSTANCE* reflection, uint32_t size, uint32_t alignment,
                     int32_t list_kind, RIG_PROGRAM program, int32_t runner, int32_t run_as_job);
  MODEL_ACTOR_SIMPLE(GFX_SCENE_INSTANCE* main, uint32_t size, uint32_t alignment, int32_t list_kind,
                     RIG_PROGRAM program, int32_t runner, int32_t run_as_job);
  // A clone at its own address, its scene instances cloned at `*cursor`.
  MODEL_ACTOR_SIMPLE(const MODEL_ACTOR_SIMPLE& from, uint8_t** cursor);
  ~MODEL_ACTOR_SIMPLE() override;
  MODEL_ACTOR_SIMPLE& operator=(const MODEL_ACTOR_SIMPLE&) = delete;

  int32_t IsReady() const override { return main_scene != nullptr; }
  void RenderPass(int32_t pass) override;
  void SetFrameInput(float* channel_block, const float* world, const uint8_t* pose, const float* root_a,
                     const float* root_b);
  void RegisterParts();

  int32_t run_as_job = 0;
  float* channels = nullptr;       // this frame's 1472 bytes; null outside a frame
  const float* transform = nullptr;  // this frame's 4x4; null outside a frame
  int32_t list_kind = 0;
  GFX_PALETTE_BLOCK* bones = nullptr;
  GFX_SCENE_INSTANCE* main_scene = nullptr;
  GFX_SCENE_INSTANCE* reflection_scene = nullptr;
  float root_a[4] = {};
  float root_b[4] = {};
  const uint8_t* override_pose = nullptr;
  alignas(16) uint8_t pose_copy[ARENA_POSE_COPY_BYTES] = {};
  int32_t owns_scenes = 0;
  int32_t runner_kind = 0;
  NEW_MATHNODE_COMPUTER_STORAGE rig;
  int32_t hidden = 0;

 private:
  void Init(GFX_SCENE_INSTANCE* main, GFX_SCENE_INSTANCE* reflection, uint32_t size, uint32_t alignment,
            RIG_PROGRAM program);
  float scale_ = 1.0f;
};

// An animated actor without a rig runner: its scene as it stands, or an
// override pose.
class MODEL_ACTOR_OLDSCHOOL : public MODEL_ACTOR {
 public:
  MODEL_ACTOR_OLDSCHOOL(GFX_SCENE_INSTANCE* main, GFX_SCENE_INSTANCE* reflection, uint32_t size, uint32_t alignment,
                        int32_t list_kind);
  MODEL_ACTOR_OLDSCHOOL(const MODEL_ACTOR_OLDSCHOOL& from, uint8_t** cursor);
  ~MODEL_ACTOR_OLDSCHOOL() override;
  MODEL_ACTOR_OLDSCHOOL& operator=(const MODEL_ACTOR_OLDSCHOOL&) = delete;

  int32_t IsReady() const override { return main_scene != nullptr; }
  void RenderPass(int32_t pass) override;
  // The transform and motion are copied (callers hand in their own
  // temporaries); the pose too.
  void SetFrameInput(const KZMATRIX* world, const float motion_vector[3], const uint8_t* pose = nullptr,
                     const float* root_vector_a = nullptr, const float* root_vector_b = nullptr);
  // The animation clock: both scenes move on by `value` seconds.
  void Update(float value);
  void RegisterParts();
  void DrawOverridePose(GFX_SCENE_PART* part);

  int32_t list_kind = 0;
  GFX_SCENE_INSTANCE* main_scene = nullptr;
  GFX_SCENE_INSTANCE* second_scene = nullptr;  // the reflection (or the kind's animation set)
  const KZMATRIX* transform = nullptr;
  const float* motion = nullptr;
  float root_a[4] = {};
  float root_b[4] = {};
  const uint8_t* override_pose = nullptr;
  int32_t owns_scenes = 0;
  alignas(16) uint8_t pose_copy[ARENA_POSE_COPY_BYTES] = {};
  KZMATRIX transform_copy{};
  float motion_copy[3] = {};
};

// A static or self-animating prop on one scene instance (the resource's
// own; the prop owns none).
class MODEL_PROP : public MODEL {
 public:
  MODEL_PROP(GFX_SCENE_INSTANCE* model, uint32_t size, uint32_t alignment, int32_t multi_part);
  ~MODEL_PROP() override;
  MODEL_PROP(const MODEL_PROP&) = delete;
  MODEL_PROP& operator=(const MODEL_PROP&) = delete;
  void RenderPass(int32_t pass) override;
  void SetTransform(const float matrix[16]);

  int32_t owns_scene = 0;
  GFX_SCENE_INSTANCE* scene = nullptr;
  int32_t multi_part = 0;
  int32_t placed = 0;
  KZMATRIX transform{};
};

// Texture mappings and material set-ups that dress a model's materials.
class CUSTOMIZER_TEXTURE_MAPPING {
 public:
  using LOOKUP = GFX_TEXTURE* (*)(uint32_t name);
  CUSTOMIZER_TEXTURE_MAPPING(uint32_t sampler, uint32_t texture, LOOKUP lookup)
      : sampler_hash(sampler), texture_hash(texture), lookup(lookup) {}
  virtual ~CUSTOMIZER_TEXTURE_MAPPING() = default;
  virtual GFX_TEXTURE* GetTexture() const { return lookup ? lookup(texture_hash) : nullptr; }

  uint32_t sampler_hash;
  uint32_t texture_hash;
  LOOKUP lookup;
};

class CUSTOMIZER_MATERIAL_SETUP {
 public:
  using FINISH = void (*)(GFX_SCENE_NODE* entry);
  CUSTOMIZER_MATERIAL_SETUP(const CUSTOMIZER_TEXTURE_MAPPING* const* mappings, uint32_t material, FINISH finish)
      : mappings(mappings), material_hash(material), finish(finish) {}
  virtual ~CUSTOMIZER_MATERIAL_SETUP() = default;
  // The first of the scene's materials with the set-up's name, or null.
  virtual GFX_SCENE_NODE* FindFirst(GFX_SCENE_INSTANCE* scene, void* argument) const;
  // The arena's set-ups dress only the first match.
  virtual GFX_SCENE_NODE* FindNext(GFX_SCENE_INSTANCE*, GFX_SCENE_NODE*, void*) const { return nullptr; }
  virtual void Apply(GFX_SCENE_NODE* entry, void* argument) const;

  const CUSTOMIZER_TEXTURE_MAPPING* const* mappings;  // null-terminated, or null
  uint32_t material_hash;
  FINISH finish;
};

// Every mapping of the list bound to the entry.
void Arena_ApplyTextureMappings(GFX_SCENE_NODE* entry, const CUSTOMIZER_TEXTURE_MAPPING* const* mappings);
// Each set-up of the null-terminated list applied to each entry it finds.
void Arena_ApplyMaterialSetups(GFX_SCENE_INSTANCE* scene, const CUSTOMIZER_MATERIAL_SETUP* const* setups,
                               void* argument);
// The scene's material entry with the name, or null.
GFX_SCENE_NODE* Arena_FindSceneMaterial(GFX_SCENE_INSTANCE* scene, uint32_t name);

// A kind's clones in one heap block: `count` pointers, then the clones,
// each at a 16-byte boundary.
struct ARENA_MODEL_BLOCK {
  void* block = nullptr;
  MODEL** models = nullptr;
  int32_t count = 0;
};
// The block's size for `count` clones of the template's clone size and
// alignment: count x size + (count x pointer raised to the alignment).
uint64_t Arena_ModelBlockBytes(int32_t count, uint32_t clone_size, uint32_t clone_align);

// Builds `count` clones of `tmpl` (each `clone(tmpl, at, &cursor)` at its
// address with the cursor just past the object) and dresses each; a count
// below 1 or a failed block leaves the kind empty.
template <class T, class CLONE, class DRESS>
void Arena_BuildModelBlock(ARENA_MODEL_BLOCK* kind, const T& tmpl, int32_t count, uint32_t file_hash, uint32_t line,
                           CLONE clone, DRESS dress) {
  *kind = {};
  if (count < 1) return;
  const uint64_t bytes = Arena_ModelBlockBytes(count, tmpl.clone_size, tmpl.clone_align);
  if (bytes > 0xFFFFFFFFull) return;
  void* block = Arena_AllocModel(static_cast<uint32_t>(bytes), 0, tmpl.clone_align, file_hash, line);
  if (!block) return;
  auto** models = static_cast<MODEL**>(block);
  const uint64_t head = (uint64_t{sizeof(MODEL*)} * count + tmpl.clone_align - 1) / tmpl.clone_align * tmpl.clone_align;
  uint8_t* at = static_cast<uint8_t*>(block) + head;
  for (int32_t i = 0; i < count; ++i) {
    uint8_t* cursor = at + sizeof(T);
    T* made = clone(tmpl, at, &cursor);
    models[i] = made;
    dress(made, i);
    at += tmpl.clone_size;
  }
  kind->block = block;
  kind->models = models;
  kind->count = count;
}
// Each clone's destructor (not deleting), then the block back to the heap.
void Arena_ReleaseModelBlock(ARENA_MODEL_BLOCK* kind, uint32_t file_hash, uint32_t line);
