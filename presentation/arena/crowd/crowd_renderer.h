// The crowd around its instance: finding the crowd's items, the 60
// prototypes, the clothing colours, how many seats show (density from the
// crowd level), the level-of-detail table and the display setting behind
// it, the pose shuffle, and two queries of other code (seats near a
// stretch of floor, a random point in the crowd). Main thread only; every
// random draw is the engine's global generator's.
#pragma once
#include <cstdint>

#include "presentation/arena/crowd/crowd_data.h"

struct GFX_MODEL;
struct GFX_SCENE_INSTANCE;
struct KZMATRIX;
struct CROWD_PROTOTYPE_DESC;
class CROWD_INSTANCE;

constexpr uint32_t CROWD_MODEL_SCENE_NAME = 0xED150BE9u;
constexpr uint32_t CROWD_SCENE_TYPE = 0xE26C9B5Du;
constexpr int32_t CROWD_PROTOTYPE_COUNT = 60;

// Bits 1..15 the model 1..5, bit 0 the skeleton and machine, bits 16..31
// the variant.
extern const uint32_t Arena_CrowdPrototypes[CROWD_PROTOTYPE_COUNT];
int32_t Arena_GetPrototypeFsm(int32_t j);
int32_t Arena_GetPrototypeModel(int32_t j);
int32_t Arena_GetPrototypeVariant(int32_t j);
// "crowd%02d_lod%d_%sShape" for the model, level and part (0..6 in the
// order "fingerL", "fingerR", "stick", "body", "towelR", "towelL", "sign").
void Arena_FormatCrowdMeshName(int32_t model, int32_t level, int32_t part, char16_t* out, int32_t size);

// Three seat-height limits and the row cut-off height, four end
// distances, one card factor.
struct CROWD_LOD_TABLE {
  float heights[3];
  float cutoff;
  float ends[4];
  float factor;
};
const CROWD_LOD_TABLE& Arena_GetCrowdStartLodTable();

// What the crowd reads of the shell and the game; a null entry answers
// as no game (setting 0, no drill, no match, no gameplay camera).
struct CROWD_RENDERER_SERVICES {
  int32_t (*Main_GetConfigValue)(int32_t key) = nullptr;
  int32_t (*GameType_IsDrillRunning)() = nullptr;
  int32_t (*Main_IsMatchRunning)() = nullptr;
  // In a match, outside its update, with the gameplay camera: its style.
  int32_t (*gameplay_camera_style)() = nullptr;
};
void Arena_SetCrowdRendererServices(const CROWD_RENDERER_SERVICES* services);
const CROWD_RENDERER_SERVICES& Arena_GetCrowdRendererServices();

// The cut-off height for crowd detail d (key 14) and the sideline setting
// (key 16): 0 -> 5, 1 -> 300, 2 -> 1000; detail 0 with sideline characters
// is minus infinity.
float Arena_GetCrowdDetailCutoff(int32_t detail, int32_t sideline);
// Re-reads both settings into the table; returns the sideline setting.
int32_t Arena_ApplyCrowdDetail();
const CROWD_LOD_TABLE& Arena_GetCrowdLodTable();
// The table as a pass uses it: heights + e + bias, cut-off + e + h, with
// e and h from the gameplay camera's style (5: -250, 7: -350; h = bias / 2).
CROWD_LOD_TABLE Arena_AdjustCrowdLodTable(const CROWD_LOD_TABLE& table, float bias, int32_t style);
// Packs the table into the draw parameters (heights rounded half away from
// zero and clamped to 16 bits; the factor clamped to 0..1).
void Arena_PackCrowdLodTable(const CROWD_LOD_TABLE& table, CROWD_DRAW_PARAMS* params);
// The draw parameters as the crowd passes them, the venue's height given.
void Arena_FillCrowdDrawParams(float venue_height, CROWD_DRAW_PARAMS* params);

// Start-up: the eight items, the shuffle, crowd animation. The crowd shows
// only with its data and model scene; animation starts either way.
void Arena_StartCrowd(int32_t variation);
// The clothing colours the start mixes (bound as the members' key colour
// map) and the palette they come from.
constexpr uint32_t CROWD_CLOTHING_TEXTURE = 0xDBC1B80Cu;
constexpr uint32_t CROWD_PALETTE_TEXTURE = 0x899E5E72u;
// The 60 descriptors from the model scene's two skeleton items and the
// meshes "crowd%02d_lod%d_%sShape"; 0 when a skeleton item is missing.
int32_t Arena_BuildCrowdDescriptors(GFX_SCENE_INSTANCE* scene, CROWD_PROTOTYPE_DESC* out);
GFX_SCENE_INSTANCE* Arena_GetCrowdModelScene();
// Skeleton item 0 or 1 of the model scene; a prototype's (by its machine
// bit); null without the model scene.
const GFX_MODEL* Arena_GetCrowdSkeleton(int32_t which);
const GFX_MODEL* Arena_GetPrototypeSkeleton(int32_t j);
// The instance while the crowd is active, else null.
CROWD_INSTANCE* Arena_GetCrowdInstance();
// Poses to the instance while active: slot j feeds pose slot shuffle[j]
// with descriptor j.
void Arena_SetPoseSlot(int32_t pose_slot, int32_t descriptor, const KZMATRIX* pose, float scale, uint32_t part_mask);
void Arena_SetSlotPose(int32_t j, const KZMATRIX* pose, float scale, uint32_t part_mask);
// The draw parameters filled and the instance's bake run, the writer's
// mode word 1 meanwhile.
void Arena_BakeCrowdPoses();
void Arena_BakeCrowdPosesIfActive();
// Before the world is drawn: the 60 slot poses handed over, then baked.
void Arena_PrepareCrowdPoses();
// Mode 0 the visible pass, else the second pass; a null table is the
// module's (adjusted by the gameplay camera's style and the lod bias).
void Arena_DrawCrowd(const CROWD_LOD_TABLE* table, int32_t mode);
void Arena_StopCrowd();
void Arena_UpdateCrowd(int32_t mood, float dt);
int32_t Arena_IsCrowdActive();
// Crowd animation's start: no drill, fans present, both machines of the
// crowd mode found and their clips resolved; then the 60 slots run.
int32_t Arena_StartCrowdAnimation();
const CROWD_DATA_HEADER* Arena_GetCrowdData();
// The crowd object for gameplay (its data while the crowd shows) and its
// busy word (1 while the whole crowd is forced to a kind).
void* Arena_GetCrowd();
int32_t Arena_IsCrowdBusy();
// The first word of the crowd level record.
int32_t Arena_GetCrowdValue();

void Arena_SetCrowdDensity(float x);
float Arena_GetCrowdDensity();
int32_t Arena_GetDensityThreshold();
void Arena_RefreshCrowdDensity();
void Arena_SetCrowdLodBias(float cm);
float Arena_GetCrowdLodBias();

// The pose shuffle: animation slot j feeds pose slot shuffle[j].
void Arena_ShuffleCrowdPoses();
int32_t Arena_GetPoseSlotForSlot(int32_t j);
int32_t Arena_GetSlotForPoseSlot(int32_t pose_slot);

// Clothing: every target texel (alpha kept) takes a random texel of the
// home palette's first row with the chance x, else of the away palette's.
// A missing palette is replaced by the other; both missing: nothing.
void Arena_MixClothingColours(uint32_t* target, int32_t texels, float x, const uint32_t* home, int32_t home_width,
                              const uint32_t* away, int32_t away_width);

// 1 when the animation slot feeding the seat's pose slot stands (root at
// 80 cm or more at its time).
int32_t Arena_IsSeatStanding(const CROWD_SEAT_RECORD& seat);

// Shown seats in the capsule around start..end on the floor, nearest to
// the start first, at most n; the walk goes from the last group back to the
// first seat group and stops at a group whose first seat is above the
// height limit.
int32_t Arena_FindSeatsNearSegmentIn(const CROWD_DATA_HEADER& data, int32_t threshold, const CROWD_SEAT_RECORD** out,
                                     int32_t n, const float start[4], const float end[4], float radius,
                                     float height_limit);
int32_t Arena_FindSeatsNearSegment(const CROWD_SEAT_RECORD** out, int32_t n, const float start[4], const float end[4],
                                   float radius, float height_limit);
// A random seat's position and facing, or a point on a card row.
int32_t Arena_GetRandomCrowdPointIn(const CROWD_DATA_HEADER& data, float out_position[4], int32_t* out_facing);
int32_t Arena_GetRandomCrowdPoint(float out_position[4], int32_t* out_facing);
