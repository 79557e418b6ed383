// The player-model manager: a group of shown players becomes one block of
// draw nodes, model sets, dynamic records, sweat sprays and rig value
// blocks (PlayerModel_BeginGroup), each frame's draw requests are copied
// into the nodes, and the frame's renderer runs the draw passes in a fixed
// order (3, 5, 1, 2, 7 for a match or scene; 3, 1, 2, 7 for a portrait;
// pass 0 inside the floor reflection). Groups nest two deep: the first
// also makes the module-wide resources (shared low-detail bodies, cloth
// user, composition texture pool, node list), the last end releases them.
//
// Main thread only; the rig jobs the models schedule run on the replaying
// thread and a group's end waits for them.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_model.h"

class KZHEAPINTERFACE;
struct GFX_COMMAND_WRITER;
struct GFX_SCENE_INSTANCE;
struct GFX_VIEW;

constexpr int32_t PLAYERMODEL_GROUP_LEVELS = 2;
constexpr int32_t PLAYERMODEL_RIG_VALUES = 24;
constexpr uint32_t PLAYERMODEL_GROUP_FILE_HASH = 0x7bae9c5fu;
constexpr float PLAYERMODEL_NOT_DRAWN_DISTANCE = 3.4028235e38f;
constexpr uint32_t PLAYERMODEL_HAND_ANIMATIONS[2] = {0xfe2226bau, 0x2adc17fcu};
constexpr uint32_t PLAYERMODEL_POOL_SIZE = 256;
constexpr uint32_t PLAYERMODEL_POOL_FORMAT = 21;  // 8-bit ARGB
constexpr uint32_t PLAYERMODEL_POOL_LEVELS = 4;
// The shared low-detail body resource and its four kinds, in table order.
constexpr uint32_t PLAYERMODEL_SHARED_BODY = 0x693415cfu;
constexpr uint32_t PLAYERMODEL_SHARED_BODY_KINDS[4] = {0x04564982u, 0u, 0x98958143u, 0x1c79cf61u};
constexpr uint32_t PLAYERMODEL_SHARED_BODY_FLAGS = 0x20004u;

// What a caller hands in for a shown player each frame.
struct PLAYERMODEL_DRAWREQUEST {
  int32_t mode;  // 0..4
  KZMATRIX* pose;
  KZMATRIX* world_matrices;
  float sweat_amount;
  // The five cloth request words: jersey and shorts slots, a carried word,
  // the cloth time step, the refresh mark.
  void* jersey_slot;
  void* shorts_slot;
  uint32_t request_word;
  float cloth_time_step;
  int32_t refresh;
  // The shared garment's cloth slot.
  void* shared_slot;
  // Rig inputs a, b, c.
  const float* face_source;
  const float* expression;
  int32_t expression_flag;
  PLAYERMODEL_HAND_POSE hand_poses[2];
  uint32_t dynamic_state;
  int32_t sweat_active;
  int32_t sweat_mode;
  float sweat_spread;
  float sweat_position[4];
  float sweat_velocity[4];
  int32_t alternate_table;
  int32_t highlight;
  int32_t alternate_shoes;
  int32_t effect_group;
};

// What the manager asks of the areas above render; a null entry does
// nothing and finds nothing.
struct PLAYERMODEL_MANAGER_SERVICES {
  float (*VelkoMenu_GetViewZoom)(const GFX_VIEW* view);
  // A reference on the two hand animations (first group) and its drop
  // (last).
  void (*GameText_AcquireHandAnimations)(uint32_t first, uint32_t second);
  void (*GameText_ReleaseHandAnimations)();
  void (*Presentation_ResolvePropTable)();
  void (*Presentation_ClearPropTable)();
  // The arena's per-player model (venue 0), queued at every drawn
  // player's world matrices in the heads pass.
  GFX_SCENE_INSTANCE* (*Arena_GetPlayerModelResource)(int32_t venue);
  void (*Arena_QueueModelInstance)(GFX_SCENE_INSTANCE* model, const KZMATRIX* transform);
  void (*Arena_ApplyVenueColour)(int32_t view);
  void (*Franchise_EvalSharedSkeleton)(KZMATRIX* out, const KZMATRIX* local, const KZMATRIX* root);
};
void PlayerModel_SetManagerServices(const PLAYERMODEL_MANAGER_SERVICES* services);
const PLAYERMODEL_MANAGER_SERVICES& PlayerModel_GetManagerServices();

// The manager's state as the passes and tests read it.
struct PLAYERMODEL_GROUP {
  void* block;
  KZHEAPINTERFACE* heap;
  int32_t count;
};
struct PLAYERMODEL_MANAGER {
  int32_t level;
  PLAYERMODEL_GROUP groups[PLAYERMODEL_GROUP_LEVELS];
  PLAYERMODEL_NODE head;  // the list head: next, previous
  GFX_SCENE_INSTANCE* arena_player_model;
  const int32_t* mark_tables[2];
  int32_t refresh_all;
  GFX_SCENE_INSTANCE* shared_bodies[4];
  void* shared_body_block;
};
const PLAYERMODEL_MANAGER& PlayerModel_GetManager();
void PlayerModel_SetRefreshAll(int32_t value);

void PlayerModel_BeginGroup(PLAYERGAMEDATA_ITERATOR* players, KZHEAPINTERFACE* heap,
                            const PLAYERMODEL_OPTIONS* options);
void PlayerModel_EndGroup(PLAYERGAMEDATA_ITERATOR* players);
void PlayerModel_SetDrawRequest(MATCH_PLAYER* player, const PLAYERMODEL_DRAWREQUEST* request);
void PlayerModel_DrawPass(int32_t pass);
float PlayerModel_GetNodeDistance(const PLAYERMODEL_NODE* node);
// Insertion sort of the node list by distance: next links nearest to
// farthest; equal distances keep their order.
void PlayerModel_SortNodes(PLAYERMODEL_NODE* head);
// The writer's mark word while a node draws: 0 stays 0, else 8 special, 2
// alternate shoes, 4 highlighted, else 1.
int32_t PlayerModel_NodeMarkClass(const PLAYERMODEL_NODE* node, int32_t current);
void PlayerModel_SelectMarkTables();
void PlayerModel_BindAllUniformTextures(PLAYERGAMEDATA_ITERATOR* players, int32_t count);
// A scene's players shown: the uniform textures of at most `count` records
// the iterator yields bound, then one group of them begun on the main heap
// with cloth, no instanced effect and the accessory items (a scene's
// options). Ended by PlayerModel_EndGroup over the same iterator.
void PlayerModel_StartFromIterator(PLAYERGAMEDATA_ITERATOR* players, int32_t count);
void PlayerModel_ComputeBoneMatrices(const KZMATRIX* root, const KZMATRIX* local, KZMATRIX* out);

void PlayerModel_LoadSharedBodies();
void PlayerModel_ReleaseSharedBodies();
// Kind 0..3 (skinny, default, fat, the fourth); null for none.
GFX_SCENE_INSTANCE* PlayerModel_GetSharedBody(int32_t kind);
