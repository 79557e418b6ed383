/*
 * Builds, dresses and draws the two talking people in suits, each from a head scene and a body
 * scene that are used directly rather than cloned. Creation fills a slot of a small owning table,
 * looks up both scenes, constructs the actor in heap memory and sets its materials once. Each
 * frame the owner hands in channels, transform and face, then runs the passes in order: pass 0
 * builds one input block and schedules both rigs on it, pass 2 draws with the resulting bones, and
 * pass 3 drops the frame's pointers. A pass run without fresh input does nothing.
 */
#include "presentation/arena/models/announcer_models.h"

#include <cstring>
#include <new>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "engine/thread/job_graph.h"
#include "presentation/arena/models/skin_materials.h"
#include "presentation/events/facial_controller.h"
#include "presentation/flow/global_lighting.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/effects/fx_tweakables.h"
#include "render/model/model.h"
#include "render/model/skin_palette.h"
#include "render/rig/programs/announcer_rig.h"
#include "render/rig/programs/announcer_second_rig.h"
#include "render/scene/materials/material.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "ui/text/secondary_tracks.h"

// Offsets are bytes into the face block. Rows with the flag set land at byte 52 of a 64-byte joint
// matrix, the middle of its fourth row: 308 = 192 + 1 x 64 + 52 is joint 1. Offsets from 1500 up
// fall among the weights that start at 1492, so 1500 is weight 2. No offset may exceed 1696, or
// the write leaves the 1700-byte block.
const ANNOUNCER_VALUE_SLOT ARENA_ANNOUNCER_VALUE_SLOTS[ARENA_ANNOUNCER_BODY_VALUES] = {
    {308, 0, 1},     {1500, 0, 0},    {1504, 0, 0},    {1012, 0, 1},    {1536, 0, 0},    {1540, 0, 0},
    {372, 436, 1},   {500, 884, 1},   {564, 756, 1},   {628, 948, 1},   {692, 820, 1},   {1600, 0, 0},
    {1620, 0, 0},    {1624, 0, 0},    {1572, 0, 0},    {1508, 1520, 0}, {1512, 1524, 0}, {1516, 1528, 0},
    {1548, 1552, 0}, {1556, 1560, 0}, {1564, 1568, 0}, {1576, 1580, 0}, {1584, 1588, 0}, {1592, 1596, 0},
    {1604, 1608, 0}, {1612, 1616, 0}, {1628, 1632, 0}, {1636, 0, 0},    {1640, 0, 0},    {1648, 0, 0},
    {1656, 0, 0},
};

// The fields are positional. The last number goes into both body weights, and 72.0 gives a
// placement scale of 0.95.
const ANNOUNCER_PERSON ARENA_PRESENTER = {ARENA_PRESENTER_HEAD_SCENE, ARENA_ANNOUNCER_BODY_SCENE,
                                          &Rig_CallAnnouncerBodyA, &Rig_CallAnnouncerSecondModel, 72.0f,
                                          ARENA_ANNOUNCER_SUIT_TEXTURE, 0xa5412437u, 0x60ead980u, 0x10e5699eu, 1.0f};
// Shares the body scene and suit texture with the presenter; the head, both skin textures, the
// shirt value, the head scene's rig and the weights differ. A height of 78 gives a scale of about
// 1.029.
const ANNOUNCER_PERSON ARENA_COMMISSIONER = {ARENA_COMMISSIONER_HEAD_SCENE, ARENA_ANNOUNCER_BODY_SCENE,
                                             &Rig_CallAnnouncerBodyB, &Rig_CallAnnouncerSecondModel, 78.0f,
                                             ARENA_ANNOUNCER_SUIT_TEXTURE, 0xe6f34a1eu, 0x02dcaa59u, 0x67e25908u, 0.0f};

namespace announcer_models_local {

constexpr uint32_t kFileHash = 0x6e0a41c3u;
constexpr uint32_t kColorSampler = 0x65347cf4u;
constexpr uint32_t kNormalSampler = 0x6096ed02u;
constexpr uint32_t kSpecularSampler = 0x33cf711au;
constexpr uint32_t kOcclusionSampler = 0xf7bdac0bu;
constexpr uint32_t kBaseSampler = 0xb6e7ae40u;
constexpr uint32_t kSuitTextureParameter = 0x41430a5fu;
constexpr uint32_t kSuitShared = 0xcc874a19u;
// Doubles as a selector: Arena_SetAnnouncerSuitMaterial compares its value with this one to choose
// the shoes' tweakables.
constexpr uint32_t kShoes = 0x14cf8197u;
constexpr uint32_t kThinWeight = 0x9de8eefeu, kFatWeight = 0x98958143u;

// Owns the actors. A non-null entry was built by Create and has to go through Destroy to give its
// memory back.
ANNOUNCER* slots[ARENA_ANNOUNCER_SLOTS] = {};

GFX_TEXTURE* Texture(uint32_t name) { return Arena_FindTextureAnyPackage(name); }
GFX_TEXTURE* GlobalTexture(uint32_t name) {
  return static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, ARENA_GLOBAL_PACKAGE, name,
                                                     ARENA_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
}

// A zero mask takes the node out of every pass; all bits set puts it back in every one.
void Show(GFX_SCENE_NODE* node, bool shown) { node->pass_mask = shown ? 0xFFFFFFFFu : 0u; }

// The player models' translucent set-up: blended, drawn after the opaque.
void Translucent(GFX_SCENE_NODE* node) { Gfx_SetBlendModeOnAllParts(node, 2); }

// Null for a missing scene, a scene with no parts or one without a part array, so callers need
// only test the result.
GFX_SCENE_PART* FirstPart(GFX_SCENE_INSTANCE* scene) {
  return scene && scene->part_count > 0 && scene->parts ? reinterpret_cast<GFX_SCENE_PART*>(scene->Parts()) : nullptr;
}

// Copied bytewise because the block is plain bytes; writing through a cast float pointer would
// break the aliasing rules.
void PutFloat(uint8_t* block, uint32_t offset, float v) { std::memcpy(block + offset, &v, 4); }
void PutWord(uint8_t* block, uint32_t offset, uint32_t v) { std::memcpy(block + offset, &v, 4); }

// A missing scene reports a count of zero, so the loops over the nodes simply do not run.
GFX_SCENE_NODE* Materials(GFX_SCENE_INSTANCE* scene, int32_t* count) {
  *count = scene ? scene->node_count : 0;
  return scene ? scene->Nodes() : nullptr;
}

void Create(int32_t slot, const ANNOUNCER_PERSON& person) {
  namespace L = announcer_models_local;
  // An occupied slot is left as it is, even for a different person; destroy the slot first to
  // change who stands there.
  if (L::slots[slot]) return;
  GFX_SCENE_INSTANCE* head = Arena_FindScene(person.head_scene);
  GFX_SCENE_INSTANCE* body = Arena_FindScene(person.body_scene);
  void* memory = Arena_AllocModel(sizeof(ANNOUNCER), 0, 16, kFileHash, __LINE__);
  if (!memory) return;
  // Built even when a scene was not found. Such an actor holds its slot but is not ready, so it
  // takes no frame input and draws nothing.
  auto* a = new (memory) ANNOUNCER(head, body, person.head_rig, person.body_rig);
  L::slots[slot] = a;
  a->SetAppearance(person.suit_colour, person.skin_colour, person.skin_normal, 0, person.shirt_value);
  a->height = person.height;
  // The body's thin and fat weights, only where the skeleton names both.
  if (GFX_SCENE_PART* part = FirstPart(body)) {
    const GFX_MODEL* model = part->model.get();
    const int32_t thin = model ? Gfx_FindModelMorph(model, kThinWeight) : -1;
    const int32_t fat = model ? Gfx_FindModelMorph(model, kFatWeight) : -1;
    // The morph lookup gives a negative index for a name the model lacks, and both indices must be
    // valid before either weight is written.
    if (part->parameter_values.offset && thin >= 0 && fat >= 0) {
      // The weights are changed in the scene's own parameter block, so they stay there after the
      // actor is destroyed.
      auto* weights = reinterpret_cast<float*>(const_cast<uint8_t*>(part->parameter_values.get()));
      weights[thin] = person.weights;
      weights[fat] = person.weights;
    }
  }
}

void Destroy(int32_t slot) {
  ANNOUNCER* a = announcer_models_local::slots[slot];
  if (!a) return;
  // The slot is emptied first, so a lookup made during the teardown finds no half-destroyed actor.
  announcer_models_local::slots[slot] = nullptr;
  // The object was made with placement new, so its destructor is called by hand before the raw
  // memory is released.
  a->~ANNOUNCER();
  Arena_FreeModel(a, kFileHash, __LINE__);
}

}  // namespace announcer_models_local

namespace ANM = announcer_models_local;

// ----------------------------------------------------------------- ANNOUNCER

ANNOUNCER::ANNOUNCER(GFX_SCENE_INSTANCE* head, GFX_SCENE_INSTANCE* body, RIG_PROGRAM head_program,
                     RIG_PROGRAM body_program)
    : head_scene(head), body_scene(body) {
  // The call always adds 4, so the head's parts get only 4 while the body's get 8 | 4 = 12.
  Arena_MarkSceneParts(0, head);
  Arena_MarkSceneParts(8, body);
  if (head)
    if (NEW_MATHNODE_COMPUTER_INTERFACE* r = head_rig.Construct(0))
      r->Init(head, head_program, ARENA_ANNOUNCER_RIG_CHANNELS, ARENA_ANNOUNCER_FACE_BYTES);
  if (body)
    if (NEW_MATHNODE_COMPUTER_INTERFACE* r = body_rig.Construct(0))
      r->Init(body, body_program, ARENA_ANNOUNCER_RIG_CHANNELS, ARENA_ANNOUNCER_FACE_BYTES);
  // The first head to be bound sets the shared face layout; every one counts a use.
  if (head && Presentation_BindFacialParameters(head))
    if (GFX_SCENE_PART* part = ANM::FirstPart(head)) part_word = part->flags;
}

ANNOUNCER::~ANNOUNCER() {
  // Gives back the use counted in the constructor. It has to come before head_scene is cleared,
  // because that pointer tells whether there is a use to return.
  if (head_scene) Presentation_UnbindFacialParameters();
  // Both runners finish while the scenes and bone blocks are still referenced here; only
  // afterwards are the pointers dropped and the runners destroyed.
  if (head_rig.computer) head_rig.computer->Finish();
  if (body_rig.computer) body_rig.computer->Finish();
  part_word = 0;
  head_scene = body_scene = nullptr;
  ClearFrame();
  head_rig.Destroy();
  body_rig.Destroy();
}

// Forgets everything that belongs to one frame. With channels, transform and face null, RenderPass
// returns at once until SetFrameInput is called again. The extra value, the scale and the head
// output keep their last contents.
void ANNOUNCER::ClearFrame() {
  channels = nullptr;
  transform = nullptr;
  face = nullptr;
  body_values = nullptr;
  body_bones = head_bones = nullptr;
  std::memset(track_states, 0, sizeof track_states);
}

void ANNOUNCER::SetFrameInput(float* channel_block, const float* world, const ANNOUNCER_FACE* face_data,
                              int32_t extra, const uint8_t* track_a, const uint8_t* track_b, const float* values) {
  if (!IsReady()) return;
  // Only the addresses are kept for the channels, matrix, face and body values, so the caller must
  // leave them in place and valid until pass 3 has run.
  channels = channel_block;
  transform = world;
  face = face_data;
  value = extra;
  body_values = values;
  // The two 32-byte track states are copied, and only as a pair; if either is missing both are
  // zeroed, so no state from an earlier frame is left.
  if (track_a && track_b) {
    std::memcpy(track_states, track_a, 32);
    std::memcpy(track_states + 32, track_b, 32);
  } else {
    std::memset(track_states, 0, sizeof track_states);
  }
}

void ANNOUNCER::WriteFaceChannels(uint8_t* block, const ANNOUNCER_FACE* f, const float* values) {
  // Starts from zero so every word not written below has a defined value for the rigs.
  std::memset(block, 0, ARENA_ANNOUNCER_FACE_BYTES);
  // Writes the diagonal at bytes 0, 20 and 40 of a 4x4 matrix. The fourth row at 48 then comes
  // from the pose, or gets a 1.0 at byte 60 when there is no face, which makes the matrix an
  // identity.
  for (int32_t r = 0; r < 3; ++r) ANM::PutFloat(block, static_cast<uint32_t>(16 * r + 4 * r), 1.0f);
  if (f) {
    std::memcpy(block + 48, f->pose, 16);
    ANM::PutWord(block, 1472, f->jaw);
    ANM::PutWord(block, 1476, f->jaw);
    ANM::PutWord(block, 1480, f->blink);
    ANM::PutWord(block, 1484, 0);
    // Tests the bits of the jaw word, not a float range: the slot holds 1.0 only for an all-zero
    // word and 0.0 for anything else.
    ANM::PutFloat(block, 1488, f->jaw == 0 ? 1.0f : 0.0f);
  } else {
    ANM::PutFloat(block, 60, 1.0f);
  }
  // The face animation: 20 joints at 192, the 52 weights at 1492.
  alignas(16) KZMATRIX joints[20] = {};
  // Identity joints and zero weights are the starting values handed to the evaluation, so whatever
  // it leaves alone is still a neutral face.
  for (KZMATRIX& j : joints) j.m[0][0] = j.m[1][1] = j.m[2][2] = j.m[3][3] = 1.0f;
  float weights[52] = {};
  // Blending needs both poses. With one missing, the first is evaluated alone, and a second pose
  // without a first is ignored.
  if (f && f->poses[0] && f->poses[1]) {
    FACIAL_POSE blended;
    Presentation_BlendFacialPoses(f->poses[0], f->poses[1], &blended, f->blend);
    Presentation_EvaluateFacialPose(&blended, weights, joints, 52, 20);
  } else {
    Presentation_EvaluateFacialPose(f ? f->poses[0] : nullptr, weights, joints, 52, 20);
  }
  // 20 matrices of 64 bytes fill 192 to 1471, ending just before the jaw words at 1472. The 52
  // weights fill 1492 to 1699, the block's last byte. Changing either count moves these borders.
  std::memcpy(block + 192, joints, sizeof joints);
  std::memcpy(block + 1492, weights, sizeof weights);
  // The body values go in last because they overwrite joints and weights of the face animation
  // just copied.
  if (!values) return;
  for (int32_t k = 0; k < ARENA_ANNOUNCER_BODY_VALUES; ++k) {
    const ANNOUNCER_VALUE_SLOT& s = ARENA_ANNOUNCER_VALUE_SLOTS[k];
    for (uint32_t at : {uint32_t{s.first}, uint32_t{s.second}}) {
      if (!at) continue;
      // For the entry {308, 0, 1} this clears the words at 304 and 312 and the value goes to 308,
      // so the joint's row keeps nothing of the animation in its first three numbers but this
      // value.
      if (s.zero_neighbours) {
        ANM::PutWord(block, at - 4, 0);
        ANM::PutWord(block, at + 4, 0);
      }
      ANM::PutFloat(block, at, values[k]);
    }
  }
}

void ANNOUNCER::RenderPass(int32_t pass) {
  if (!IsReady() || !channels || !transform || !face) return;
  // Sets the writer's mark word for this pass and restores it on every way out, the early returns
  // included.
  ARENA_PASS_STATE bracket(pass);
  GFX_SCENE_PART* head_part = ANM::FirstPart(head_scene);
  GFX_SCENE_PART* body_part = ANM::FirstPart(body_scene);
  switch (pass) {
    case 0: {
      // Must come before the channels are copied into the block, since it works with the caller's
      // channel block.
      scale_ = Rig_SplitMatrixScale(transform, channels);
      GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
      body_bones = Gfx_AllocSkinPalette(body_scene->GetFirstSkeleton(), writer, ARENA_ANNOUNCER_BONE_BYTES);
      head_bones = Gfx_AllocSkinPalette(head_scene->GetFirstSkeleton(), writer, ARENA_ANNOUNCER_BONE_BYTES);
      // The shared input lives in the head's bone block, or in the body's when the head got none.
      // With neither there is nothing to run.
      GFX_PALETTE_BLOCK* holder = head_bones ? head_bones : body_bones;
      if (!holder) return;
      uint8_t* block = holder->data.get();
      std::memcpy(block, channels, ARENA_CHANNEL_BLOCK_BYTES);
      // Clears both 960-byte tracks so that entries the sampling does not write read as zero.
      std::memset(block + ARENA_ANNOUNCER_TRACK_A, 0, 2 * 960);
      GameText_SampleSecondaryTracks(track_states, track_states + 32,
                                     reinterpret_cast<float*>(block + ARENA_ANNOUNCER_TRACK_A),
                                     reinterpret_cast<float*>(block + ARENA_ANNOUNCER_TRACK_B));
      WriteFaceChannels(block + ARENA_ANNOUNCER_FACE_BLOCK, face, body_values);
      // Both rigs read the copy in the bone block, not the caller's arrays. The channels start at
      // 0 and the face part at 3392, ending at 5092 of 5120 bytes.
      const auto* frame = reinterpret_cast<const float*>(block);
      const auto* inputs = reinterpret_cast<const float*>(block + ARENA_ANNOUNCER_FACE_BLOCK);
      KZJOBGRAPH_JOB* body_job = nullptr;
      if (body_bones && body_rig.computer)
        body_job = body_rig.computer->Schedule(writer, body_bones, scale_, frame, inputs, nullptr, 4);
      // The head's job overwrites the frame block with its palette: it
      // waits for the body's.
      if (head_bones && head_rig.computer) {
        KZJOBGRAPH_JOB* head_job =
            head_rig.computer->Schedule(writer, head_bones, scale_, frame, inputs, head_output, 4);
        if (head_job && body_job) Util_JobGraphAddDependency(head_job, body_job);
      }
      return;
    }
    case 2: {
      // Registered before the view test, so a person out of view is still listed for the frame.
      if (Arena_GetModelServices().Gfx_AddFrameActor)
        Arena_GetModelServices().Gfx_AddFrameActor(ARENA_ANNOUNCER_LIST_KIND,
                                                   reinterpret_cast<const KZMATRIX*>(transform));
      // One part decides for the whole person: the body's first part, or the head's if the body
      // has none.
      GFX_SCENE_PART* tested = body_part ? body_part : head_part;
      if (!tested) return;
      KZMATRIX* m = tested->world_matrices.get();
      bool visible = true;
      if (m) {
        // The part's matrix is borrowed for the test and put back, because the skinned draws take
        // their placement from the bones. A part without a matrix counts as visible.
        const KZMATRIX saved = *m;
        *m = *reinterpret_cast<const KZMATRIX*>(transform);
        visible = (tested->flags & GFX_PART_SKIP_VIEW_TEST) || Gfx_IsScenePartVisible(tested, Gfx_GetCurrentView());
        *m = saved;
      }
      if (!visible) return;
      Presentation_SetupPropMaterial(transform, 0.0f);
      // Each half is drawn only if pass 0 got bones for it, so a failed allocation loses that half
      // and not the other.
      if (head_part && head_bones) DrawSkinnedPart(head_part, head_bones);
      if (body_part && body_bones) DrawSkinnedPart(body_part, body_bones);
      return;
    }
    case 3:
      ClearFrame();
      return;
    default:  // no reflection
      return;
  }
}

void ANNOUNCER::SetAppearance(uint32_t suit_colour, uint32_t skin_colour, uint32_t skin_normal, uint32_t,
                              uint32_t shirt_value) {
  int32_t n = 0;
  // Nodes are recognised by definition name alone. Any name without a case is hidden, so a node
  // added to the head scene stays invisible until it gets one here.
  GFX_SCENE_NODE* nodes = ANM::Materials(head_scene, &n);
  for (int32_t i = 0; i < n; ++i) {
    GFX_SCENE_NODE* e = &nodes[i];
    switch (e->definition_name) {
      case 0x1feb664fu:  // hair
        Gfx_SetSceneTexture(e, ANM::kBaseSampler, ANM::Texture(0x3ca23e49u));
        break;
      case 0x7350b339u:  // glasses
        ANM::Translucent(e);
        Gfx_SetSceneTexture(e, ANM::kColorSampler, ANM::Texture(0x3ca23e49u));
        break;
      case 0x793a1c89u:  // face
        Arena_SetupSkinMaterial(e, 6, 5, ANM::Texture(skin_colour), ANM::Texture(skin_normal),
                                ANM::GlobalTexture(0x1f963ce5u));
        break;
      case 0xc1f2b04cu:  // eyes
        Gfx_ApplyFxTweakables(e, 0x98197a65u, 0x727887b1u, 0x727887b1u);
        Gfx_SetSceneTexture(e, 0xff4cb518u, ANM::Texture(0xe359b927u));
        Gfx_SetSceneTexture(e, 0xda65e3acu, ANM::Texture(0x9b2c6fceu));
        Gfx_SetSceneTexture(e, 0xec94627bu, ANM::Texture(0xff2ea65bu));
        break;
      case 0xcbdd90f5u:  // teeth
        Gfx_ApplyFxTweakables(e, 0x98197a65u, 0x90797553u, 0x80aeea70u);
        ANM::Translucent(e);
        Gfx_SetSceneTexture(e, ANM::kColorSampler, ANM::Texture(0x80aeea70u));
        break;
      case 0xe76b212cu:  // lashes
        ANM::Translucent(e);
        Gfx_SetSceneTexture(e, ANM::kColorSampler, ANM::Texture(0x94425550u));
        break;
      default:
        ANM::Show(e, false);
    }
  }
  // Looked up once, because the shoes, suit and shirt all take the same four maps.
  GFX_TEXTURE* colour = ANM::Texture(suit_colour);
  GFX_TEXTURE* normal = ANM::Texture(0xa5fd6d9fu);
  GFX_TEXTURE* specular = ANM::Texture(0x8872b604u);
  GFX_TEXTURE* occlusion = ANM::Texture(0x16a70ca7u);
  nodes = ANM::Materials(body_scene, &n);
  for (int32_t i = 0; i < n; ++i) {
    GFX_SCENE_NODE* e = &nodes[i];
    switch (e->definition_name) {
      case 0x1465e36au:
        Gfx_SetSceneTexture(e, ANM::kColorSampler, ANM::Texture(0x92f9f02au));
        ANM::Show(e, true);
        break;
      case 0x58383ef3u:  // shoes
        Arena_SetAnnouncerSuitMaterial(e, ANM::kSuitShared, ANM::kShoes, colour, normal, specular, occlusion);
        break;
      case 0x770c253fu:  // suit
      case 0xc7525374u:  // shirt
        // Suit and shirt both pass the person's shirt value, which becomes their third tweakable;
        // the shoes pass their own constant.
        Arena_SetAnnouncerSuitMaterial(e, ANM::kSuitShared, shirt_value, colour, normal, specular, occlusion);
        break;
      case 0x9cd6523fu:  // skin
        Arena_SetupSkinMaterial(e, 7, 5, ANM::Texture(skin_colour), ANM::Texture(skin_normal),
                                ANM::GlobalTexture(0x1f7692b7u));
        break;
      default:
        ANM::Show(e, false);
    }
  }
}

void Arena_SetAnnouncerSuitMaterial(GFX_SCENE_NODE* entry, uint32_t texture, uint32_t value, GFX_TEXTURE* colour,
                                    GFX_TEXTURE* normal, GFX_TEXTURE* specular, GFX_TEXTURE* occlusion) {
  if (!entry) return;
  // The value picks the tweakables: the shoes' constant selects a fixed trio, and any other value
  // is itself passed on as the third.
  if (value == ANM::kShoes) Gfx_ApplyFxTweakables(entry, 0xc1b7a849u, 0xc1b7a849u, 0x606be667u);
  else Gfx_ApplyFxTweakables(entry, 0x98197a65u, 0x55c97675u, value);
  Gfx_SetSceneTexture(entry, ANM::kSuitTextureParameter, ANM::Texture(texture));
  Gfx_SetSceneTexture(entry, ANM::kColorSampler, colour);
  Gfx_SetSceneTexture(entry, ANM::kNormalSampler, normal);
  Gfx_SetSceneTexture(entry, ANM::kSpecularSampler, specular);
  Gfx_SetSceneTexture(entry, ANM::kOcclusionSampler, occlusion);
}

// ----------------------------------------------------------------- module

void Arena_ClearAnnouncers() {
  // Only forgets the pointers: no destructor runs and no memory is released. For live actors use
  // Arena_DestroyAnnouncers.
  for (ANNOUNCER*& a : ANM::slots) a = nullptr;
}

void Arena_DestroyAnnouncers() {
  for (int32_t s = 0; s < ARENA_ANNOUNCER_SLOTS; ++s) ANM::Destroy(s);
}

void Arena_CreatePresenter() { ANM::Create(ARENA_PRESENTER_SLOT, ARENA_PRESENTER); }
void Arena_CreateCommissioner() { ANM::Create(ARENA_COMMISSIONER_SLOT, ARENA_COMMISSIONER); }
void Arena_DestroyPresenter() { ANM::Destroy(ARENA_PRESENTER_SLOT); }
void Arena_DestroyCommissioner() { ANM::Destroy(ARENA_COMMISSIONER_SLOT); }

void Arena_DrawAnnouncers(int32_t pass) {
  for (ANNOUNCER* a : ANM::slots)
    if (a) a->RenderPass(pass);
}

// Out-of-range slots give null just like empty ones, so the functions below accept any slot
// number.
ANNOUNCER* Arena_GetAnnouncer(int32_t slot) {
  return slot >= 0 && slot < ARENA_ANNOUNCER_SLOTS ? ANM::slots[slot] : nullptr;
}

float Arena_GetAnnouncerScale(int32_t slot) {
  const ANNOUNCER* a = Arena_GetAnnouncer(slot);
  // The constant is 1/72. For a height of 78: 78 / 72 x 0.95 = about 1.029.
  return a ? a->height * 0.013888889f * 0.95f : 1.0f;
}

void Arena_ScaleAnnouncerTransform(int32_t slot, float transform[16]) {
  // An empty slot leaves the caller's matrix untouched; otherwise only the axes are scaled and the
  // position stays.
  if (Arena_GetAnnouncer(slot)) Arena_ScaleTransformAxes(transform, Arena_GetAnnouncerScale(slot));
}

void Arena_PlaceAnnouncer(int32_t slot, float* channels, const float* transform, const ANNOUNCER_FACE* face,
                          int32_t value, const uint8_t* track_a, const uint8_t* track_b, const float* body_values) {
  if (ANNOUNCER* a = Arena_GetAnnouncer(slot)) a->SetFrameInput(channels, transform, face, value, track_a, track_b,
                                                                body_values);
}
