// The rendered player model: the abstract base of the seven variants a
// player's model set holds (floor, floor without cloth, gameplay, bench,
// bench without cloth, reflection, low-detail reflection), the per-player
// draw node most operations receive and the attach options.
//
// A model draws one player as up to five parts, each a scene instance built
// in the player's memory or a shared scene used in place. Parts are numbered
// by role in every variant: 0 shorts, 1 jersey, 2 body (the main part), 3
// head, 4 spare. Per frame: Update (pass 3), the reflection model's draws
// (pass 0), DrawFirst (pass 1, whose BeginDraw takes the updated mark, so
// the per-frame work happens once), DrawSecond (pass 2), CompleteRigJobs
// (pass 6, mode 4 only) and ClearFlags (pass 7).
//
// Main thread only; rig jobs run on the replaying thread.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/scene/scene_node.h"

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_PART;
struct GFX_TEXTURE;
struct MATCH_PLAYER;
struct PLAYERMODEL_SET;

// Class-name hashes of the variants.
constexpr uint32_t PLAYERMODEL_FLOOR_CLASS = 0xe1358a8eu;
constexpr uint32_t PLAYERMODEL_FLOOR_NOCLOTH_CLASS = 0x3b4d8ca8u;
constexpr uint32_t PLAYERMODEL_GAMEPLAY_CLASS = 0x016ca854u;
constexpr uint32_t PLAYERMODEL_BENCH_CLASS = 0x39a8bf85u;
constexpr uint32_t PLAYERMODEL_BENCH_NOCLOTH_CLASS = 0x84012b0eu;
constexpr uint32_t PLAYERMODEL_REFLECTION_CLASS = 0x5fb5dd45u;
constexpr uint32_t PLAYERMODEL_REFLECTION_LO_CLASS = 0xdbc25fb2u;

// Model resources are scenes.
constexpr uint32_t PLAYERMODEL_SCENE_TYPE = 0xe26c9b5du;
constexpr uint32_t PLAYERMODEL_TEXTURE_TYPE = 0x5c369069u;
constexpr int32_t PLAYERMODEL_POSE_MATRICES = 23;
constexpr int32_t PLAYERMODEL_HEAD_BONE = 15;

// The attach argument.
struct PLAYERMODEL_OPTIONS {
  int32_t no_cloth;   // 1 turns the floor model's cloth handling off
  int32_t no_effect;  // 0 registers with the instanced-effect service
  int32_t items;      // 1 applies the accessory items (BindMaterials' flag)
};

// One hand's animation state, sampled into 15 hand matrices.
struct PLAYERMODEL_HAND_POSE {
  uint32_t words[8];
};

// The per-player draw node the manager makes.
struct PLAYERMODEL_NODE {
  PLAYERMODEL_NODE* next;  // towards farther players after the sort
  PLAYERMODEL_NODE* previous;
  MATCH_PLAYER* player;
  int32_t mode;  // 0 not drawn, 1..4
  int32_t mark_index;
  float distance;
  PLAYERMODEL_SET* set;
  KZMATRIX* pose;            // 23 joint matrices
  KZMATRIX* world_matrices;  // 0 the actor, 15 the head bone
  void* dynamic_record;
  void* sweat_spray;
  // The draw request's words: the jersey and shorts cloth slots, one
  // carried word, the cloth time step and the refresh mark.
  void* jersey_slot;
  void* shorts_slot;
  uint32_t request_word;
  float cloth_time_step;
  int32_t refresh;
  // Rig inputs: the face source, the expression record (31 floats) and
  // the expression flag.
  const float* face_source;
  const float* expression;
  int32_t expression_flag;
  float* rig_values;  // 24 floats: 0-11 the main program's, 12-23 the second's
  PLAYERMODEL_HAND_POSE hand_poses[2];
  int32_t updated;
  int32_t highlight;
  int32_t alternate_shoes;
  int32_t special;
  int32_t no_cloth;
  int32_t effect_group;
  // Alternate colour and normal, normal colour and normal.
  GFX_TEXTURE* shoe_textures[4];
};

// A found flag and the handles of a parameter group.
template <int N>
struct PLAYERMODEL_PARAMETERS {
  int32_t found;
  GFX_PARAMETER_HANDLE handles[N];
};

// A part: its scene instance (null when absent), 1 when built in the
// player's memory (released with the model), its size and alignment, and
// the creation flags of the five-part variants.
struct PLAYERMODEL_PART {
  GFX_SCENE_INSTANCE* instance;
  int32_t instanced;
  int32_t size;
  uint32_t alignment;
  uint32_t flags;
};

class PLAYERMODEL {
 public:
  explicit PLAYERMODEL(uint32_t class_hash) : class_hash(class_hash) {}
  PLAYERMODEL(const PLAYERMODEL&) = delete;
  PLAYERMODEL& operator=(const PLAYERMODEL&) = delete;

  // The operations in slot order.
  virtual void PrepareParts(MATCH_PLAYER* player) = 0;
  // Non-zero when the node was updated this frame.
  virtual int32_t BeginDraw(PLAYERMODEL_NODE* node);
  virtual ~PLAYERMODEL() = default;
  virtual void AttachRigPrograms(MATCH_PLAYER* player, const PLAYERMODEL_OPTIONS* options) = 0;
  virtual void FinishRigJobs() = 0;
  virtual int32_t Init() = 0;
  virtual void ReleaseParts() = 0;
  virtual void BindColorTextures(MATCH_PLAYER* player) = 0;
  virtual void Update(PLAYERMODEL_NODE* node);
  virtual void DrawFirst(PLAYERMODEL_NODE* node) = 0;
  virtual void DrawSecond(PLAYERMODEL_NODE* /*node*/) {}
  virtual void CompleteRigJobs(PLAYERMODEL_NODE* /*node*/) {}
  virtual void ClearFlags(PLAYERMODEL_NODE* node);
  virtual void BindMaterials(MATCH_PLAYER* player, int32_t flag);
  virtual void NotifyPartsChanged() {}
  virtual void BindMaterialParameters(MATCH_PLAYER* player);
  virtual void RenderToTextures(int32_t /*index*/) {}
  virtual void SelectLods(MATCH_PLAYER* player) = 0;
  virtual GFX_SCENE_INSTANCE* GetMainInstance() { return GetPart(2); }
  virtual GFX_SCENE_INSTANCE* GetPart(int32_t index) = 0;
  virtual int32_t HasCloth() = 0;
  virtual uint32_t GetTag() { return tag; }
  virtual void SetTag(uint32_t value) { tag = value; }
  virtual void RegisterEffect() = 0;

  PLAYERMODEL_PARAMETERS<1> head_parameter{};  // 0x0b1200a2 of the head's face node
  PLAYERMODEL_PARAMETERS<1> body_parameter{};  // 0x0b1200a2 of part 1's node
  PLAYERMODEL_PARAMETERS<2> eye_parameters{};  // 0xc19bd796, 0xf073cd0b of the eye node
  PLAYERMODEL_PARAMETERS<8> face_group{};
  PLAYERMODEL_PARAMETERS<8> body_group_a{};
  PLAYERMODEL_PARAMETERS<8> body_group_b{};
  int32_t instance_size = 0;
  uint32_t instance_alignment = 1;
  uint32_t class_hash;
  uint32_t tag = 0;
  int32_t applied_shoe_side = 0;
  PLAYERMODEL* next = nullptr;
  PLAYERMODEL* previous = nullptr;
};

// The base BeginDraw: the node's updated mark, which is cleared.
int32_t PlayerModel_TakeUpdated(PLAYERMODEL_NODE* node);
// 1 when the model has no main part or the frames are not shown; 0 with
// culling mode 0; else 1 when the main instance's first part, placed by
// the world matrices (its near plane widened in mode 2), lies outside the
// current view. The part's matrices and flags are restored.
int32_t PlayerModel_IsCulled(PLAYERMODEL* model, KZMATRIX* world_matrices);
// The texture of the player's context (kind 3) unless his record flag
// 0x100 is set, else (or when not found) the global one (kind 1).
GFX_TEXTURE* PlayerModel_FindPlayerTexture(uint32_t name_hash, MATCH_PLAYER* player);
// The manager's culling mode: 0 off, 1 plain view test, 2 widened (the
// manager's start sets 2).
void PlayerModel_SetCullingMode(int32_t mode);
int32_t PlayerModel_GetCullingMode();
// Whether anything shows the frames (1 by default). A program that plays
// with nothing shown (headless, no window) sets 0: every model is then
// culled in every view, and the floor and bench models set up and schedule
// no rig program, skinning or cloth work, as nothing would read it. The
// models' updated marks and the manager's passes go on as before.
void PlayerModel_SetFramesShown(int32_t shown);
int32_t PlayerModel_GetFramesShown();
// The manager's face in-place value, bit 0 of the head's face and eye node
// flags while drawing (the manager's start sets 1).
void PlayerModel_SetFaceInPlace(int32_t value);
int32_t PlayerModel_GetFaceInPlace();

// The first geometry record (scene part) of an instance, null for none.
GFX_SCENE_PART* PlayerModel_GetFirstPart(const GFX_SCENE_INSTANCE* instance);
// The first scene node of an instance named name_hash, null for none.
GFX_SCENE_NODE* PlayerModel_FindNode(const GFX_SCENE_INSTANCE* instance, uint32_t name_hash);
