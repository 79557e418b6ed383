// Court-side figure sets: rows of small animated figures placed by a set
// scene's placement items, each naming a row of a definition table. Every
// figure belongs to one of three groups; as the crowd's excitement rises
// from 0 to 1 more figures of a group move from level 0 to levels 1 and 2,
// chosen at random, and a figure's level is the requested state of its
// animation curve player. Figures draw with a level of detail chosen by
// distance, are posed only near enough and only when their time changed,
// and may queue blob shadows. The replay capture is each figure's time in
// sixtieths of a second.
//
// Random draws come from the set's own generator (a copy of the engine's
// global one taken at load), so the game's sequence is never touched.
// Main thread only.
#pragma once
#include <cstdint>

#include "audio/curve/curve_player.h"
#include "engine/math/matrix.h"
#include "engine/math/random.h"

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_PART;
struct GFX_TEXTURE;
struct GFX_VIEW;
struct ANIM_CLIP;

constexpr uint32_t ARENA_FIGURE_SCENE_TYPE = 0xE26C9B5Du;
constexpr uint32_t ARENA_FIGURE_ANIMATION_TYPE = 0x60900D71u;
constexpr uint32_t ARENA_FIGURE_SET_TAG = 0x64124885u;
constexpr int32_t ARENA_FIGURE_LODS = 8;
constexpr int32_t ARENA_FIGURE_GROUPS = 3;
constexpr int32_t ARENA_FIGURE_LEVELS = 3;
constexpr float ARENA_FIGURE_ALWAYS = 3.4028235e38f;
constexpr float ARENA_FIGURE_DROP = 12.7f;  // the placement height lowered by it

struct ARENA_FIGURE_LOD {
  uint32_t part;  // part name hash, 0 for none
  float distance;  // largest distance the part draws at
  GFX_SCENE_PART* resolved;
};

// One row of a definition table (the table ends with a row of id 0).
struct ARENA_FIGURE_DEFINITION {
  uint32_t id;              // matched against the placement items' names
  uint32_t scene;           // figure scene, any package
  uint32_t clone_options;   // non-zero: the set draws a clone made with them
  uint32_t skinned_part;    // posed through the scene's time, or 0
  uint32_t animation;       // single-actor animation used without a skinned part
  uint32_t curve_animation; // the state table of the figures' curve players, or 0
  int32_t group;            // 0 none, 2 first, 3 second, 1 third
  void* (*initialise)(const ARENA_FIGURE_DEFINITION* row, int32_t figure);
  int32_t (*visible)(void* kept, const ARENA_FIGURE_DEFINITION* row);
  void (*release)(void* kept);
  const CURVE_PLAYER_STATE* states;
  int32_t state_count;
  uint32_t blob_texture;
  float blob_scale;
  float blob_distance;
  float pose_distance;
  ARENA_FIGURE_LOD lods[ARENA_FIGURE_LODS];
  uint32_t channel_option;
  // Resolved by Arena_ResolveFigureDefinitions.
  void* clone_memory;
  GFX_SCENE_INSTANCE* resolved_scene;  // the scene, or its clone
  GFX_SCENE_PART* skeleton;
  GFX_SCENE_PART* skinned;
  const ANIM_CLIP* resolved_animation;
  GFX_TEXTURE* blob;
  // The states a curve animation gives (states points here once resolved):
  // level k plays the animation's curve k.
  CURVE_PLAYER_STATE curve_states[ARENA_FIGURE_LEVELS];
};

struct ARENA_FIGURE {
  ARENA_FIGURE_DEFINITION* row;
  KZMATRIX* joints;  // joint_count + 1 matrices
  int32_t joint_count;
  float posed_time;  // not-a-number until the first pose
  void* kept;
  CURVE_PLAYER player;  // requested state: the figure's level
  float time;           // animation time, seconds
  KZMATRIX transform;
};

struct ARENA_FIGURE_GROUP {
  int32_t id;
  int32_t count;
  int32_t levels[ARENA_FIGURE_LEVELS];
};

struct ARENA_FIGURE_SET {
  ARENA_FIGURE_DEFINITION* table;
  int32_t figure_count;
  ARENA_FIGURE* figures;
  ARENA_FIGURE_GROUP groups[ARENA_FIGURE_GROUPS];  // ids 2, 3, 1
  RANDOM_GENERATOR random;
};

// A placement item of a set scene as the loader reads it: its rotation as
// three 16-bit angles about x, y and z (applied in that order) and its
// position.
struct ARENA_FIGURE_PLACEMENT {
  uint32_t name_hash;
  int32_t angles[3];
  float position[3];
};

// Resolves every row in place (missing scenes, parts or animations leave
// the row unresolved); the release undoes it and frees the clones. A row's
// curve animation, when found, gives its curve players one state a level,
// each playing the animation's curve of that number.
void Arena_ResolveFigureDefinitions(ARENA_FIGURE_DEFINITION* table);
void Arena_ReleaseFigureDefinitions(ARENA_FIGURE_DEFINITION* table);
// The placement items of a scene: its third-kind items, each name hashed
// as stored up to its terminator, each item's rotation rows read as the
// angles of Rx Ry Rz. Returns the count written (at most max).
int32_t Arena_ReadFigurePlacements(GFX_SCENE_INSTANCE* scene, ARENA_FIGURE_PLACEMENT* out, int32_t max);
// Builds a set from the set scene (any package); null, the table
// released, when the scene or a matching figure is missing.
ARENA_FIGURE_SET* Arena_LoadFigureSet(uint32_t set_scene, ARENA_FIGURE_DEFINITION* table);
ARENA_FIGURE_SET* Arena_LoadFigureSetFromScene(GFX_SCENE_INSTANCE* scene, ARENA_FIGURE_DEFINITION* table);
// One zeroed main-heap block for the header, the figures and their joint
// buffers (joints: every figure's joint count + 1 together).
ARENA_FIGURE_SET* Arena_AllocateFigureSet(int32_t figures, int64_t joints);
// The same over placements already read; the table must be resolved.
ARENA_FIGURE_SET* Arena_BuildFigureSet(ARENA_FIGURE_DEFINITION* table, const ARENA_FIGURE_PLACEMENT* placements,
                                       int32_t count, const RANDOM_GENERATOR& random);
void Arena_InitFigureInstance(ARENA_FIGURE_SET* set, ARENA_FIGURE* figure, ARENA_FIGURE_DEFINITION* row,
                              const ARENA_FIGURE_PLACEMENT& placement, KZMATRIX** joint_memory);
void Arena_PoseFigure(ARENA_FIGURE* figure, float time);
// The three level targets of a group of m figures at excitement e.
void Arena_FigureLevelTargets(int32_t m, float e, int32_t targets[3]);
void Arena_RedistributeFigureLevels(ARENA_FIGURE_SET* set, ARENA_FIGURE_GROUP* group, float excitement);
void Arena_UpdateFigureSet(ARENA_FIGURE_SET* set, float dt, float excitement);
// The first level-of-detail entry that draws at distance d, or -1.
int32_t Arena_PickFigureLod(const ARENA_FIGURE_DEFINITION* row, float d);
// Draws (live times, or 16-bit replay times in 1/60 s, one per figure);
// returns the figures drawn.
int32_t Arena_DrawFigureSetLive(ARENA_FIGURE_SET* set, int32_t pass);
int32_t Arena_DrawFigureSetFromReplay(ARENA_FIGURE_SET* set, const uint16_t* times, int32_t count, int32_t pass);
int32_t Arena_GetFigureCaptureSize(const ARENA_FIGURE_SET* set);
void Arena_WriteFigureCapture(const ARENA_FIGURE_SET* set, uint8_t* out);
// Binds the texture to the sampler of the material named part_id in the
// scene of the first row whose id (or one of whose level-of-detail parts)
// is row_id; 1 when bound.
int32_t Arena_SetFigureTexture(ARENA_FIGURE_SET* set, uint32_t row_id, uint32_t part_id, uint32_t sampler,
                               GFX_TEXTURE* texture);
void Arena_DestroyFigureSet(ARENA_FIGURE_SET* set);
// The level of figure i (its curve player's requested state).
inline int32_t Arena_GetFigureLevel(const ARENA_FIGURE& figure) { return figure.player.requested; }
