/*
 * Runs the arena crowd from start to stop: it finds the resources, describes the 60 prototypes,
 * creates the instance that draws the seats, and answers questions about seats. Starting fills one
 * shared state, whose active flag is set only once the instance exists and gates most other calls.
 * In a frame, slots are updated, their poses submitted and baked, and then the crowd is drawn with
 * an adjusted level-of-detail table. A random shuffle links animation slots to pose slots, so code
 * crossing between the two must go through it or its inverse.
 */
#include "presentation/arena/crowd/crowd_renderer.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "presentation/arena/arena_math.h"
#include "presentation/arena/crowd/attendance.h"
#include "presentation/arena/crowd/closeup_crowd.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "presentation/arena/crowd/crowd_instance.h"
#include "presentation/arena/crowd/crowd_pose.h"
#include "presentation/arena/crowd/crowd_reaction.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/venue_services.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/resource/pixel_format.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_handlers.h"

namespace crowd_renderer_local {

// Packs the state machine into bit 0, the model into bits 1 to 15 and the variant above: model 4,
// variant 3 gives 0x30009. Models above 3 use machine 1, and the same bit picks the skeleton.
constexpr uint32_t Entry(uint32_t model, uint32_t variant) {
  return (variant << 16) | (model << 1) | (model > 3 ? 1u : 0u);
}

// 14 of model 1, 13 of models 2 and 3, 10 of models 4 and 5.
constexpr std::array<uint32_t, CROWD_PROTOTYPE_COUNT> MakePrototypes() {
  // The counts add up to 60, and the variant runs 0 to 5 and starts again at 0 for each model.
  // Entry 14 is therefore model 2, variant 0, and entries 40 to 59 use machine 1.
  std::array<uint32_t, CROWD_PROTOTYPE_COUNT> t{};
  int32_t at = 0;
  const int32_t counts[5] = {14, 13, 13, 10, 10};
  for (uint32_t m = 1; m <= 5; ++m)
    for (int32_t k = 0; k < counts[m - 1]; ++k) t[at++] = Entry(m, static_cast<uint32_t>(k % 6));
  return t;
}
constexpr std::array<uint32_t, CROWD_PROTOTYPE_COUNT> kPrototypes = MakePrototypes();

// The order matters: part 0 is the mesh the others are counted from when the part masks are built.
constexpr const char* kParts[7] = {"fingerL", "fingerR", "stick", "body", "towelR", "towelL", "sign"};

// The last end is FLT_MAX so that the farthest level has no limit. The running table starts as a
// copy, and only its cutoff is changed by the detail setting.
const CROWD_LOD_TABLE kStartTable = {{-250.0f, 50.0f, 350.0f}, 1000.0f, {300.0f, 600.0f, 900.0f, FLT_MAX}, 1.0f / 3.0f};

// Attachment points whose reach around the root bounds a pose.
const CROWD_ATTACH_ROW kAttach[6] = {{0.0f, 81.0f, 2.0f, 16},      {78.9f, 12.2f, 23.4f, 14},
                                     {-78.9f, 12.2f, 23.4f, 21},   {12.2f, -104.2f, 21.6f, 8},
                                     {-12.2f, -104.2f, 21.6f, 4},  {0.0f, 0.0f, 0.0f, -1}};

constexpr uint32_t kSecondScene = 0x80FE4F18u;

// The descriptors name their table by window offset: one copy in the
// window, made once and kept for the process.
const CROWD_ATTACH_ROW* AttachTable() {
  static const CROWD_ATTACH_ROW* table = [] {
    auto* t = static_cast<CROWD_ATTACH_ROW*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    if (t) std::memcpy(t, kAttach, sizeof kAttach);
    return t;
  }();
  return table;
}

// Everything a running crowd owns, put back to these defaults by a stop. The service table stays
// outside so that it survives the reset.
struct STATE {
  // Set once the instance has been created; the animation can run without it.
  int32_t active = 0;
  int32_t animation_started = 0;
  const CROWD_DATA_HEADER* data = nullptr;
  GFX_SCENE_INSTANCE* model_scene = nullptr;
  CROWD_PROTOTYPE_DESC descriptors[CROWD_PROTOTYPE_COUNT] = {};
  CROWD_INSTANCE instance;
  CROWD_DRAW_PARAMS params{};
  CROWD_LOD_TABLE table = kStartTable;
  float lod_bias = 0.0f;
  float density = 0.0f;
  // Pose slot of each animation slot. The array below is its inverse, so the two have to be
  // rewritten together.
  uint8_t shuffle[CROWD_PROTOTYPE_COUNT] = {};
  uint8_t inverse[CROWD_PROTOTYPE_COUNT] = {};
};
STATE g;
CROWD_RENDERER_SERVICES services;

uint32_t Next() { return static_cast<uint32_t>(Util_GetRandomGenerator().Next()); }

int32_t Config(int32_t key) { return services.Main_GetConfigValue ? services.Main_GetConfigValue(key) : 0; }

// Saturates because converting an out-of-range float to an integer is undefined in C++: 40000
// gives 32767 and negative infinity gives -32768. NaN gives 0, and -2.5 rounds to -3.
int16_t Pack16(float v) {
  if (std::isnan(v)) return 0;
  const float r = std::round(v);  // half away from zero
  if (r <= -32768.0f) return INT16_MIN;
  if (r >= 32767.0f) return INT16_MAX;
  return static_cast<int16_t>(r);
}

// The first row of one level of a palette texture (A8R8G8B8 texels);
// empty when there is none.
std::vector<uint32_t> PaletteRow(GFX_TEXTURE* palette, uint32_t level) {
  std::vector<uint32_t> row;
  if (!palette || level >= Gfx_GetTextureLevelCount(palette)) return row;
  const uint32_t w = Gfx_GetLevelWidthInBlocks(palette, level);
  row.resize(w);
  const GFX_TEXTURE_RECT rect{0, level, 0, 0, 0, w, 1, 1};
  // A palette that is not 32 bits per block, or a read that fails, gives an empty row, which the
  // caller takes as a reason to leave the clothing alone.
  if (!w || Gfx_GetBitsPerBlock(palette) != 32 || !Gfx_ReadTextureRect(palette, rect, row.data(), 0, 4 * w, 4 * w))
    row.clear();
  return row;
}

// The clothing texture's level 0 remixed from the palette by the home
// share of the fans; the same palette serves both sides.
void MixClothingTexture(int32_t variation, GFX_TEXTURE* target, GFX_TEXTURE* palette) {
  if (!target || !palette || Gfx_GetBitsPerBlock(target) != 32) return;
  // Variation 0 uses palette level 0; another value draws level 1 or 2. If the palette lacks that
  // level the row is empty and the texture stays unchanged.
  const uint32_t level = variation ? (Next() & 1u) + 1u : 0u;
  const std::vector<uint32_t> row = PaletteRow(palette, level);
  const uint32_t w = Gfx_GetLevelWidthInBlocks(target, 0), h = Gfx_GetLevelHeightInBlocks(target, 0);
  std::vector<uint32_t> texels(size_t{w} * h);
  const GFX_TEXTURE_RECT rect{0, 0, 0, 0, 0, w, h, 1};
  // The old texels are read first because the mix replaces only their colour and keeps their
  // alpha.
  if (row.empty() || texels.empty() || !Gfx_ReadTextureRect(target, rect, texels.data(), 0, 4 * w, 4 * w * h)) return;
  const float home = Arena_GetHomeFans(), fans = home + Arena_GetAwayFans();
  const int32_t n = static_cast<int32_t>(row.size());
  Arena_MixClothingColours(texels.data(), static_cast<int32_t>(texels.size()), fans > 0.0f ? home / fans : 0.0f,
                           row.data(), n, row.data(), n);
  Gfx_WriteTextureRectAndNotify(target, rect, texels.data(), 0, 4 * w, 4 * w * h);
}

}  // namespace crowd_renderer_local
namespace CRR = crowd_renderer_local;

// A plain array cannot be initialised from a std::array, so the entries are written out one by one
// from the table computed above.
const uint32_t Arena_CrowdPrototypes[CROWD_PROTOTYPE_COUNT] = {
#define KZ_P(i) CRR::kPrototypes[i]
    KZ_P(0),  KZ_P(1),  KZ_P(2),  KZ_P(3),  KZ_P(4),  KZ_P(5),  KZ_P(6),  KZ_P(7),  KZ_P(8),  KZ_P(9),
    KZ_P(10), KZ_P(11), KZ_P(12), KZ_P(13), KZ_P(14), KZ_P(15), KZ_P(16), KZ_P(17), KZ_P(18), KZ_P(19),
    KZ_P(20), KZ_P(21), KZ_P(22), KZ_P(23), KZ_P(24), KZ_P(25), KZ_P(26), KZ_P(27), KZ_P(28), KZ_P(29),
    KZ_P(30), KZ_P(31), KZ_P(32), KZ_P(33), KZ_P(34), KZ_P(35), KZ_P(36), KZ_P(37), KZ_P(38), KZ_P(39),
    KZ_P(40), KZ_P(41), KZ_P(42), KZ_P(43), KZ_P(44), KZ_P(45), KZ_P(46), KZ_P(47), KZ_P(48), KZ_P(49),
    KZ_P(50), KZ_P(51), KZ_P(52), KZ_P(53), KZ_P(54), KZ_P(55), KZ_P(56), KZ_P(57), KZ_P(58), KZ_P(59),
#undef KZ_P
};

// An index out of range reads as machine 0, so a caller that must tell the two apart has to check
// the index itself.
int32_t Arena_GetPrototypeFsm(int32_t j) {
  return j >= 0 && j < CROWD_PROTOTYPE_COUNT ? static_cast<int32_t>(Arena_CrowdPrototypes[j] & 1u) : 0;
}
int32_t Arena_GetPrototypeModel(int32_t j) {
  return j >= 0 && j < CROWD_PROTOTYPE_COUNT ? static_cast<int32_t>((Arena_CrowdPrototypes[j] >> 1) & 0x7FFFu) : 0;
}
int32_t Arena_GetPrototypeVariant(int32_t j) {
  return j >= 0 && j < CROWD_PROTOTYPE_COUNT ? static_cast<int32_t>(Arena_CrowdPrototypes[j] >> 16) : 0;
}

// Model 2, level 1, part 3 gives crowd02_lod1_bodyShape. The name is hashed to find the mesh, so
// its spelling has to match the model's. A short buffer cuts the name but still gets its
// terminator.
void Arena_FormatCrowdMeshName(int32_t model, int32_t level, int32_t part, char16_t* out, int32_t size) {
  if (!out || size <= 0) return;
  char narrow[64];
  std::snprintf(narrow, sizeof narrow, "crowd%02d_lod%d_%sShape", model, level,
                part >= 0 && part < 7 ? CRR::kParts[part] : "");
  int32_t i = 0;
  for (; narrow[i] && i < size - 1; ++i) out[i] = static_cast<char16_t>(narrow[i]);
  out[i] = 0;
}

const CROWD_LOD_TABLE& Arena_GetCrowdStartLodTable() { return CRR::kStartTable; }

void Arena_SetCrowdRendererServices(const CROWD_RENDERER_SERVICES* services) {
  CRR::services = services ? *services : CROWD_RENDERER_SERVICES{};
}

// Details 0, 1 and 2 give 5, 300 and 1000, and other values the start table's 1000. Negative
// infinity survives the later finite offsets and is packed as the lowest 16-bit value.
float Arena_GetCrowdDetailCutoff(int32_t detail, int32_t sideline) {
  if (detail == 0 && sideline == 1) return -INFINITY;
  static constexpr float kCutoff[3] = {5.0f, 300.0f, 1000.0f};
  return detail >= 0 && detail < 3 ? kCutoff[detail] : CRR::kStartTable.cutoff;
}

// Only the cutoff of the running table changes, so this has to come after any reset of the table.
// The sideline setting is handed back to the caller.
int32_t Arena_ApplyCrowdDetail() {
  const int32_t sideline = CRR::Config(16);
  CRR::g.table.cutoff = Arena_GetCrowdDetailCutoff(CRR::Config(14), sideline);
  return sideline;
}

const CROWD_LOD_TABLE& Arena_GetCrowdLodTable() { return CRR::g.table; }

// Style 5 with bias 100 moves the heights -250, 50, 350 to -400, -100, 200 and the cutoff from
// 1000 to 800, as the cutoff takes half the bias. In styles other than 5 and 7 the bias moves the
// heights and leaves the cutoff alone.
CROWD_LOD_TABLE Arena_AdjustCrowdLodTable(const CROWD_LOD_TABLE& table, float bias, int32_t style) {
  float e = 0.0f, h = 0.0f;
  if (style == 5 || style == 7) {
    e = style == 5 ? -250.0f : -350.0f;
    h = bias / 2.0f;
  }
  CROWD_LOD_TABLE out = table;
  for (float& x : out.heights) x += e + bias;
  out.cutoff = table.cutoff + e + h;
  return out;
}

// The cutoff travels as the fourth height, so the four entries are not one ascending series of
// levels.
void Arena_PackCrowdLodTable(const CROWD_LOD_TABLE& table, CROWD_DRAW_PARAMS* params) {
  for (int32_t k = 0; k < 3; ++k) params->lod_heights[k] = CRR::Pack16(table.heights[k]);
  params->lod_heights[3] = CRR::Pack16(table.cutoff);
  for (int32_t k = 0; k < 4; ++k) params->lod_end[k] = table.ends[k];
  params->lod_factor = std::fmin(std::fmax(table.factor, 0.0f), 1.0f);
}

// Leaves the level-of-detail fields and bake_level as they are, so it can run before each bake and
// draw without undoing them.
void Arena_FillCrowdDrawParams(float venue_height, CROWD_DRAW_PARAMS* p) {
  p->reference[0] = 0.0f;
  p->reference[1] = 1000.0f;
  p->reference[2] = 0.0f;
  p->reference[3] = 1.0f;
  p->fade_near = 100.0f;
  p->fade_far = 300.0f;
  p->fade_near_value = 0.0f;
  p->fade_far_value = 0.0f;
  p->height_top = venue_height;
  p->height_base = 0.0f;
  p->height_weight = 1.0f;
  p->height_floor = 0.0f;
}

// Returns 0 with the old animation already stopped and reset when a drill is running, when there
// are practically no fans, or when a machine is missing. The skeletons come from the stored model
// scene, so that has to be set before this call.
int32_t Arena_StartCrowdAnimation() {
  Arena_StopCrowdAnimation();
  Arena_ResetAttendance();
  Arena_ResetCrowdReactionState();
  Arena_ResetCrowdSlots();
  if (CRR::services.GameType_IsDrillRunning && CRR::services.GameType_IsDrillRunning()) return 0;
  Arena_ComputeAttendance();
  // Written as a negated test, so a NaN sum also counts as no fans.
  if (!(Arena_GetHomeFans() + Arena_GetAwayFans() > 0.01f)) return 0;
  const int32_t mode = Arena_GetCrowdMode();
  CROWDANIM_FSM* machines[2];
  for (int32_t m = 0; m < 2; ++m) {
    machines[m] = static_cast<CROWDANIM_FSM*>(Util_FindResource(
        KZRESOURCE_DATA_KIND, 0, Arena_GetCrowdMachineName(mode, m), CROWDANIM_FSM_RESOURCE_TYPE, 0, nullptr, 0));
    // Both machines have to be found before either is installed; one alone starts nothing.
    if (!machines[m]) return 0;
    Arena_ResolveCrowdAnims(machines[m]);
  }
  Arena_SetCrowdFsms(machines[0], machines[1]);
    const auto skeleton = [](int32_t j) -> void* { return const_cast<GFX_MODEL*>(Arena_GetPrototypeSkeleton(j)); };
  return Arena_StartCrowdSlots(mode != 0, &Arena_GetPrototypeFsm, skeleton);
}

// A missing skeleton stops the work with 0 and leaves the earlier entries written, so the output
// is usable only on 1. Meshes that are not found are skipped, as a level need not have each part.
int32_t Arena_BuildCrowdDescriptors(GFX_SCENE_INSTANCE* scene, CROWD_PROTOTYPE_DESC out[CROWD_PROTOTYPE_COUNT]) {
  if (!scene) return 0;
  for (int32_t j = 0; j < CROWD_PROTOTYPE_COUNT; ++j) {
    const int32_t model = Arena_GetPrototypeModel(j);
    const int32_t item = model > 3 ? 1 : 0;
    const GFX_MODEL* skeleton = scene->GetSkeleton(item);
    if (!skeleton) return 0;
    CROWD_PROTOTYPE_DESC& d = out[j];
    d = CROWD_PROTOTYPE_DESC{};
    d.skeleton = item;
    d.variant = static_cast<float>(Arena_GetPrototypeVariant(j));
    // 8 is bit 3, the place of the body in kParts.
    d.always_shown = 8;
    d.attach = CRR::AttachTable();
    for (int32_t l = 0; l < CROWD_LEVELS; ++l)
      for (int32_t part = 0; part < 7; ++part) {
        char16_t name[64];
        Arena_FormatCrowdMeshName(model, l, part, name, 64);
        const int32_t i = Gfx_FindSkeletonMesh(skeleton, Util_HashWideString(name, KZHASH_NO_LIMIT));
        if (i < 0) continue;
        if (part == 0) {
          d.lod[l].first_mesh = static_cast<uint32_t>(i);
          d.lod[l].mesh_tag = Gfx_GetModelDraw(skeleton, static_cast<uint32_t>(i))->node;
        }
        // Bits count from the level's fingerL mesh: with that at index 20, a body at 23 sets bit
        // 3. Part 0 therefore has to be looked up before the others.
        const int32_t bit = i - static_cast<int32_t>(d.lod[l].first_mesh);
        if (bit >= 0 && bit < 32) d.lod[l].part_mask |= 1u << bit;
      }
  }
  return 1;
}

void Arena_StartCrowd(int32_t variation) {
  auto& g = CRR::g;
  // A start in place over a running crowd gives its instance back first.
  if (g.active) {
    // The close-up crowd was given a pointer to the instance, so it stops before the instance is
    // destroyed.
    Arena_StopCloseUpCrowd();
    g.instance.Destroy();
    g.active = 0;
  }
  const auto* data = static_cast<const CROWD_DATA_HEADER*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, CROWDDATA_ITEM_NAME, CROWDDATA_RESOURCE_TYPE, 0, nullptr, 0));
  auto* model_scene = static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, CROWD_MODEL_SCENE_NAME, CROWD_SCENE_TYPE, 0, nullptr, 0));
  auto* second = static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, CRR::kSecondScene, CROWD_SCENE_TYPE, 0, nullptr, 0));
  // A missing skeleton item forgets the model scene.
  if (model_scene && !Arena_BuildCrowdDescriptors(model_scene, g.descriptors)) model_scene = nullptr;
  // The crowd's textures on every node that has their parameters (a
  // missing texture leaves its parameter as it is); the clothing colours
  // on the card material too.
  static constexpr uint32_t kTextures[4] = {0x5717AFACu, 0x81CD8A7Eu, CROWD_CLOTHING_TEXTURE, 0x1B200E5Fu};
  GFX_TEXTURE* clothing = nullptr;
  static constexpr uint32_t kParameters[4] = {0x65347CF4u, 0x6096ED02u, 0xDE0F1E1Cu, 0x6DB552F0u};
  for (int32_t t = 0; t < 4; ++t) {
    auto* texture = static_cast<GFX_TEXTURE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, kTextures[t], GFX_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
    if (t == 2) clothing = texture;
    if (!texture) continue;
    for (int32_t n = 0; model_scene && n < model_scene->node_count; ++n)
      Gfx_SetSceneTexture(&model_scene->Nodes()[n], kParameters[t], texture);
    if (t == 2 && second && second->node_count > 0) Gfx_SetSceneTexture(second->Nodes(), kParameters[t], texture);
  }
  // Stored before the animation starts, because the slots get their skeletons through it. It stays
  // set even if no instance can be created below.
  g.model_scene = model_scene;
  Arena_StartCrowdAnimation();
  g.animation_started = 1;
  g.data = data;
  // The seats show through the crowd instance, which needs the model
  // scene's prototype meshes: without them the stand stays empty.
  if (!data || !model_scene) return;
  CROWD_INSTANCE_CREATE block{};
  block.model_scene = model_scene;
  block.bake_pass_mask = 2;
  block.draw_pass_mask = 1;
  block.second_scene = second;
  block.scene_object = second && second->node_count > 0 ? second->Nodes() : nullptr;
  block.texture_format = 21;
  block.atlas_width = 1024;
  block.atlas_height = 256;
  block.atlas_levels = 5;
  block.pose_slot_count = CROWD_POSE_SLOT_COUNT;
  block.descriptor_count = CROWD_PROTOTYPE_COUNT;
  block.descriptors = g.descriptors;
  if (!g.instance.Create(&block, data, &Arena_GetDefaultCrowdAllocators())) return;
  // The table and parameters go back to their defaults here, after a successful create; the detail
  // setting further down then replaces the cutoff.
  g.table = CRR::kStartTable;
  g.params = CROWD_DRAW_PARAMS{};
  g.params.bake_level = 1;
  g.density = Arena_GetCrowdLevel();
  // Both directions of the shuffle have to be filled before active is set, since from then on slot
  // poses are placed through them.
  Arena_ShuffleCrowdPoses();
  g.active = 1;
  Arena_ApplyCrowdDetail();
  Arena_StartCloseUpCrowd(&g.instance, data);
  CRR::MixClothingTexture(variation, clothing, static_cast<GFX_TEXTURE*>(Util_FindResource(
                                                   KZRESOURCE_DATA_KIND, 0, CROWD_PALETTE_TEXTURE, GFX_TEXTURE_RESOURCE_TYPE,
                                                   0, nullptr, 0)));
}

GFX_SCENE_INSTANCE* Arena_GetCrowdModelScene() { return CRR::g.model_scene; }

const GFX_MODEL* Arena_GetCrowdSkeleton(int32_t which) {
  return CRR::g.model_scene && (which == 0 || which == 1) ? CRR::g.model_scene->GetSkeleton(which) : nullptr;
}

const GFX_MODEL* Arena_GetPrototypeSkeleton(int32_t j) {
  return j >= 0 && j < CROWD_PROTOTYPE_COUNT ? Arena_GetCrowdSkeleton(Arena_GetPrototypeFsm(j)) : nullptr;
}

CROWD_INSTANCE* Arena_GetCrowdInstance() { return CRR::g.active ? &CRR::g.instance : nullptr; }

// Takes a pose slot as it is, without the shuffle, unlike the slot version below.
void Arena_SetPoseSlot(int32_t pose_slot, int32_t descriptor, const KZMATRIX* pose, float scale, uint32_t part_mask) {
  if (CRR::g.active) CRR::g.instance.SetPoseSlot(pose_slot, descriptor, scale, pose, part_mask);
}

// The animation slot doubles as the descriptor index, while the shuffle decides which pose slot
// receives the pose. Seats refer to pose slots, so the same prototype sits in other seats after
// each new shuffle.
void Arena_SetSlotPose(int32_t j, const KZMATRIX* pose, float scale, uint32_t part_mask) {
  if (!CRR::g.active || j < 0 || j >= CROWD_PROTOTYPE_COUNT) return;
  CRR::g.instance.SetPoseSlot(CRR::g.shuffle[j], j, scale, pose, part_mask);
}

void Arena_BakeCrowdPoses() {
  auto& g = CRR::g;
  if (!g.active) return;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  Arena_FillCrowdDrawParams(Arena_GetStandHeight(), &g.params);
  if (Arena_GetVenueLightingMode()) Arena_BindVenueLightTextures();
  const int32_t mode = writer ? writer->mark_word : 0;
  // The writer's mark word is set to 1 for the bake only and put back afterwards, so later
  // commands keep the caller's value. The bake itself also runs without a writer.
  if (writer) writer->mark_word = 1;
  g.instance.BakePoses(g.params);
  if (writer) writer->mark_word = mode;
}

void Arena_BakeCrowdPosesIfActive() {
  if (CRR::g.active) Arena_BakeCrowdPoses();
}

void Arena_PrepareCrowdPoses() {
  if (!CRR::g.active) return;
  // The poses have to be submitted before the bake, which would otherwise use those of the frame
  // before.
  Arena_SubmitSlotPoses();
  Arena_BakeCrowdPoses();
}

void Arena_DrawCrowd(const CROWD_LOD_TABLE* table, int32_t mode) {
  auto& g = CRR::g;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!g.active || !writer) return;
  if (!table) table = &g.table;
  const int32_t style = CRR::services.gameplay_camera_style ? CRR::services.gameplay_camera_style() : 0;
  // The bias and camera style work on a copy, so they do not add up from frame to frame in the
  // stored table.
  CROWD_LOD_TABLE adjusted = Arena_AdjustCrowdLodTable(*table, g.lod_bias, style);
  const int32_t kept_mode = writer->mark_word;
  writer->mark_word = 1;
  if (Arena_GetVenueLightingMode()) {
    Arena_BindVenueLightTextures();
    const float ends[4] = {300.0f, 600.0f, 900.0f, FLT_MAX};
    // Venue lighting replaces the distance ends even of a table passed in by the caller; the
    // heights and cutoff keep their adjusted values.
    std::memcpy(adjusted.ends, ends, sizeof ends);
    writer->mark_word = 2;
  }
  Gfx_SetVertexConstants(writer, 27, Arena_GetLightVector(), 1, 0);
  // A nonzero mode draws the second pass with the parameters as they were last filled, so the
  // table adjusted above has no effect there.
  if (mode != 0) {
    g.instance.DrawSecondPass(g.params, g.density);
  } else {
    Arena_FillCrowdDrawParams(Arena_GetStandHeight(), &g.params);
    Arena_PackCrowdLodTable(adjusted, &g.params);
    Arena_DrawCloseUpMembers();
    // The marks hold just for the instance draw and are taken off right after it, so the two calls
    // have to stay paired around it.
    Arena_MarkCloseUpSeats();
    g.instance.Draw(g.params, nullptr, g.density);
    Arena_UnmarkCloseUpSeats();
  }
  writer->mark_word = kept_mode;
}

// Users of the instance stop first, then the instance is destroyed, and only then is the state
// overwritten; clearing it earlier would lose what Destroy needs.
void Arena_StopCrowd() {
  auto& g = CRR::g;
  if (g.animation_started) {
    Arena_StopCrowdAnimation();
    g.animation_started = 0;
  }
  Arena_StopCloseUpCrowd();
  if (g.active) g.instance.Destroy();
  g = CRR::STATE{};
}

void Arena_UpdateCrowd(int32_t mood, float dt) {
  // The animation may run with no instance, when the crowd data or model scene was missing at the
  // start, so either one is enough to go on.
  if (!CRR::g.active && !Arena_IsCrowdAnimationOn()) return;
  Arena_UpdateCloseUpCrowd(dt);
  Arena_UpdateCrowdSlots(mood, dt);
}

int32_t Arena_IsCrowdActive() { return CRR::g.active; }
const CROWD_DATA_HEADER* Arena_GetCrowdData() { return CRR::g.data; }

void* Arena_GetCrowd() { return CRR::g.active ? const_cast<CROWD_DATA_HEADER*>(CRR::g.data) : nullptr; }

int32_t Arena_IsCrowdBusy() { return Arena_IsCrowdAnimationOn() && Arena_GetForcedCrowdKind() >= 0 ? 1 : 0; }

int32_t Arena_GetCrowdValue() {
  // Copies the first four bytes of the attendance record; memcpy reads them as an integer without
  // breaking the aliasing rules.
  int32_t word;
  std::memcpy(&word, Arena_GetAttendanceRecord(), sizeof word);
  return word;
}

// Clamped to 0..1, and fmax turns a NaN into 0.
void Arena_SetCrowdDensity(float x) { CRR::g.density = std::fmin(std::fmax(x, 0.0f), 1.0f); }
float Arena_GetCrowdDensity() { return CRR::g.density; }
// Density 0.5 gives floor(127.5) = 127, and the seat search then counts seats with a threshold of
// 0 to 126 as taken.
int32_t Arena_GetDensityThreshold() { return Arena_FloorToInt(CRR::g.density * 255.0f); }

void Arena_RefreshCrowdDensity() {
  // Outside a running match, or without the service, the density stays as it was.
  if (!CRR::services.Main_IsMatchRunning || !CRR::services.Main_IsMatchRunning()) return;
  Arena_UpdateCrowdLevel();
  Arena_SetCrowdDensity(Arena_GetCrowdLevel());
}

void Arena_SetCrowdLodBias(float cm) {
  // Ignored without a running crowd; a stop puts the bias back to 0.
  if (CRR::g.active) CRR::g.lod_bias = cm;
}
float Arena_GetCrowdLodBias() { return CRR::g.lod_bias; }

// A Fisher-Yates shuffle: each place from the last down swaps with a random one at or below it, so
// the result remains a permutation. The inverse relies on that to have each entry filled.
void Arena_ShuffleCrowdPoses() {
  auto& g = CRR::g;
  for (int32_t i = 0; i < CROWD_PROTOTYPE_COUNT; ++i) g.shuffle[i] = static_cast<uint8_t>(i);
  for (int32_t i = CROWD_PROTOTYPE_COUNT - 1; i >= 1; --i) {
    const uint32_t k = CRR::Next() % static_cast<uint32_t>(i + 1);
    const uint8_t t = g.shuffle[i];
    g.shuffle[i] = g.shuffle[k];
    g.shuffle[k] = t;
  }
  for (int32_t i = 0; i < CROWD_PROTOTYPE_COUNT; ++i) g.inverse[g.shuffle[i]] = static_cast<uint8_t>(i);
}

int32_t Arena_GetPoseSlotForSlot(int32_t j) {
  if (!CRR::g.active || j < 0 || j >= CROWD_PROTOTYPE_COUNT) return -1;
  return CRR::g.shuffle[j];
}

int32_t Arena_GetSlotForPoseSlot(int32_t p) {
  if (!CRR::g.active || p < 0 || p >= CROWD_PROTOTYPE_COUNT) return -1;
  return CRR::g.inverse[p];
}

void Arena_MixClothingColours(uint32_t* target, int32_t texels, float x, const uint32_t* home, int32_t home_width,
                              const uint32_t* away, int32_t away_width) {
  if (!target || texels <= 0) return;
  // A missing palette is replaced by the other one, so a single palette serves both sides; with
  // neither, the target is left alone.
  if (!home || home_width <= 0) {
    home = away;
    home_width = away_width;
  }
  if (!away || away_width <= 0) {
    away = home;
    away_width = home_width;
  }
  if (!home || home_width <= 0) return;
  x = std::fmin(std::fmax(x, 0.0f), 1.0f);
  // The draw runs from 0 to 65536, so share 1 makes it home each time, while share 0 still gives
  // home once in 65537. Share 0.5 gives a limit of 32768.
  const uint32_t k = static_cast<uint32_t>(std::lround(x * 65536.0f));
  for (int32_t i = 0; i < texels; ++i) {
    const bool from_home = CRR::Next() % 65537u <= k;
    const uint32_t* palette = from_home ? home : away;
    const int32_t width = from_home ? home_width : away_width;
    const uint32_t colour = palette[CRR::Next() % static_cast<uint32_t>(width)];
    // Colour comes from the palette and alpha from the target: 0xFF204060 over 0x80AAAAAA gives
    // 0x80204060.
    target[i] = (colour & 0x00FFFFFFu) | (target[i] & 0xFF000000u);
  }
}

// A seat shares its pose slot with others, so the answer comes from that slot's clip: a sampled
// root height of 80 or more counts as standing. Without a slot or clip the seat counts as not
// standing.
int32_t Arena_IsSeatStanding(const CROWD_SEAT_RECORD& seat) {
  const int32_t j = Arena_GetSlotForPoseSlot(seat.pose_slot);
  const CROWD_ANIM_SLOT* slot = j >= 0 ? Arena_GetCrowdSlot(j) : nullptr;
  const ANIM_CLIP* clip = slot ? Arena_GetSlotStateAnim(slot) : nullptr;
  if (!clip) return 0;
  const CROWDANIM_FSM_STATE* st = Arena_GetFsmState(slot->machine, slot->state);
  const float t = st && (st->flags & (1u << 29)) ? clip->duration - slot->time : slot->time;
  return Anim_SampleRootHeight(clip, t) >= 80.0f ? 1 : 0;
}

// Collects taken seats within the radius of the segment on the floor plane, sorted by their
// position along it, and returns how many. At most 64 are kept, or n if that is smaller. Height
// matters only through the limit.
int32_t Arena_FindSeatsNearSegmentIn(const CROWD_DATA_HEADER& data, int32_t threshold, const CROWD_SEAT_RECORD** out,
                                     int32_t n, const float start[4], const float end[4], float radius,
                                     float height_limit) {
  if (!out || n <= 0) return 0;
  const float dx = end[0] - start[0], dz = end[2] - start[2];
  const float l2 = dx * dx + dz * dz, l = std::sqrt(l2), r2 = radius * radius;
  const float limit = std::round(height_limit);
  float kept_w[64];
  const int32_t cap = n < 64 ? n : 64;
  int32_t count = 0;
  // w is the distance along the segment times its length, so this limit means one radius past the
  // end.
  float upper = l2 + radius * l;
  const CROWD_GROUP* groups = data.groups.get();
  const CROWD_SEAT_RECORD* seats = data.seats.get();
  for (int32_t g = static_cast<int32_t>(data.group_count) - 1; g >= static_cast<int32_t>(data.first_seat_group); --g) {
    // Ends the whole search, not just this group, so it relies on the groups stored before this
    // one being at least as high.
    if (groups[g].seat_count && seats[groups[g].first_seat].y > limit) break;
    for (uint32_t k = 0; k < groups[g].seat_count; ++k) {
      const CROWD_SEAT_RECORD& s = seats[groups[g].first_seat + k];
      if (s.density_threshold >= threshold) continue;
      const float sx = s.x - start[0], sz = s.z - start[2];
      // For a segment from (0, 0) to (10, 0) and a seat at (4, 1), w is 40 and the cross product
      // -10; with radius 2, 100 is under 4 * 100, so the seat counts.
      const float w = sx * dx + sz * dz;
      if (l2 == 0.0f) {
        // A point, not a segment: the seat must be within the radius.
        if (!(sx * sx + sz * sz < r2)) continue;
      } else {
        if (w < -radius * l || w > upper) continue;
        // The cross product is the sideways distance times the length; comparing squares avoids a
        // root and a division.
        const float cross = sx * dz - sz * dx;
        if (!(cross * cross < r2 * l2)) continue;
        // Seats before the start or past the end are measured from that end point, which gives the
        // search area round ends.
        if (w < 0.0f && !(sx * sx + sz * sz < r2)) continue;
        const float ex = sx - dx, ez = sz - dz;
        if (w > l2 && !(ex * ex + ez * ez < r2)) continue;
      }
      int32_t at = count;
      while (at > 0 && kept_w[at - 1] > w) --at;
      if (at >= cap) continue;
      // In a full list the last entry is overwritten by the shift, so the seat farthest along
      // drops out.
      const int32_t last = count < cap ? count : cap - 1;
      for (int32_t i = last; i > at; --i) {
        kept_w[i] = kept_w[i - 1];
        out[i] = out[i - 1];
      }
      kept_w[at] = w;
      out[at] = &s;
      if (count < cap) ++count;
      // Once the list is full, seats farther along than the last one kept can be turned away
      // early.
      if (count == cap) upper = kept_w[cap - 1];
    }
  }
  return count;
}

int32_t Arena_FindSeatsNearSegment(const CROWD_SEAT_RECORD** out, int32_t n, const float start[4], const float end[4],
                                   float radius, float height_limit) {
  if (!CRR::g.active || !CRR::g.data) return 0;
  return Arena_FindSeatsNearSegmentIn(*CRR::g.data, Arena_GetDensityThreshold(), out, n, start, end, radius,
                                      height_limit);
}

// The group is drawn first and the member second, so seats in small groups come up more often than
// those in large ones. The fourth output is set to 1 with each point.
int32_t Arena_GetRandomCrowdPointIn(const CROWD_DATA_HEADER& data, float out[4], int32_t* out_facing) {
  if (data.group_count == 0) return 0;
  const uint32_t g = CRR::Next() % data.group_count;
  const CROWD_GROUP& group = data.groups.get()[g];
  // A group without members has no point to give.
  if (group.seat_count == 0) return 0;
  const uint32_t k = CRR::Next() % group.seat_count;
  if (g >= data.first_seat_group) {
    const CROWD_SEAT_RECORD& s = data.seats.get()[group.first_seat + k];
    out[0] = s.x;
    out[1] = s.y;
    out[2] = s.z;
    out[3] = 1.0f;
    if (out_facing) *out_facing = s.facing;
    return 1;
  }
  // Groups below first_seat_group are cards with four vertices each instead of seat records, so
  // the point is worked out from the corners.
  const CROWD_CARD_VERTEX* v = data.card_vertices.get() + 4 * g;
  const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(group.seat_count);
  const float p0[3] = {float(v[0].x), float(v[0].y), float(v[0].z)};
  const float p1[3] = {float(v[1].x), float(v[1].y), float(v[1].z)};
  const float p2[3] = {float(v[2].x), float(v[2].y), float(v[2].z)};
  // With corners (0, 0, 0), (0, 64, 0) and (400, 64, 0), four members and k = 1, t is 0.375 and
  // the point is (150, 1, 0): along the card, and one sixty-fourth of the way from the first
  // corner to the second.
  for (int32_t i = 0; i < 3; ++i) out[i] = p0[i] + (p2[i] - p1[i]) * t + (p1[i] - p0[i]) / 64.0f;
  out[3] = 1.0f;
  if (out_facing) *out_facing = v[0].facing;
  return 1;
}

int32_t Arena_GetRandomCrowdPoint(float out[4], int32_t* out_facing) {
  if (!CRR::g.active || !CRR::g.data) return 0;
  return Arena_GetRandomCrowdPointIn(*CRR::g.data, out, out_facing);
}

const CROWD_RENDERER_SERVICES& Arena_GetCrowdRendererServices() { return CRR::services; }
