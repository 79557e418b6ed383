// The dunk contest's court dressing: the eight court-side props, the two
// camera anchors at each basket, the four scene slots the scene system
// advances, and the presentation block the overlay reads (which scene row,
// which caption, the mode word). Which scenes a slot plays is content: the
// scene rows ship empty (no scene package exists), so a filled slot finds
// no instances and empties itself. What the scene system and the props
// package answer comes through DUNK_SCENE_SERVICES; without an entry no
// model, collision or instance is found and nothing is registered. Main
// thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

class KZTEXT;

struct GAME_ACTOR;

constexpr int32_t DUNK_SCENE_SLOTS = 4;
constexpr int32_t DUNK_SCENE_PLACEMENTS = 3;
constexpr int32_t DUNK_PROPS = 8;
constexpr uint32_t DUNK_SCENE_CONTEXT = 144510527u;
constexpr int32_t DUNK_SCENE_KIND = -496198819;
constexpr uint32_t DUNK_PROP_MODEL_TYPE = 0xe26c9b5du;
constexpr uint32_t DUNK_PROP_COLLISION_TYPE = 0x6622ad0au;
constexpr uint32_t DUNK_CAPTIONS[3] = {0x91da6066u, 0x1c9db734u, 0xcc05b0c4u};

// A scene row: two scene instances by name hash, the row's name (the
// overlay's third word) and the scene's length in seconds.
struct DUNK_SCENE_ROW {
  uint32_t instance_a;
  uint32_t instance_b;
  uint32_t name;
  float length;
};
// A placement row: x and z in feet, the yaw in degrees.
struct DUNK_SCENE_PLACEMENT {
  float x_feet;
  float z_feet;
  float yaw_degrees;
};
extern const DUNK_SCENE_PLACEMENT DUNK_SCENE_PLACEMENT_ROWS[DUNK_SCENE_PLACEMENTS];

struct DUNK_SCENE_SLOT {
  int32_t row;  // scene row, -1 empty
  int32_t placement;
  int32_t side;  // +1 or -1
  float start;
};

// The presentation block the court evaluation sets and the overlay reads.
struct DUNK_PRESENTATION_BLOCK {
  int32_t scene;
  int32_t caption;
  int32_t mode;
};

struct DUNK_SCENE_SERVICES {
  // A scene instance by context, kind and name; null when missing. Its
  // transform and time (its length read for the wrap).
  void* (*Scene_FindInstance)(uint32_t context, int32_t kind, uint32_t name);
  void (*Scene_SetInstanceTransform)(void* instance, const KZMATRIX* transform);
  void (*Scene_SetInstanceTime)(void* instance, float time);
  // The props package: its model and collision resource (null missing),
  // and one prop's transform registered with the collision resource.
  void* (*Resource_FindPropResource)(uint32_t type_hash);
  void (*Collision_RegisterTransform)(void* collision, void* model, const KZMATRIX* transform);
};
// The table is copied; null restores the world without them.
void GameType_SetDunkSceneServices(const DUNK_SCENE_SERVICES* services);
const DUNK_SCENE_SERVICES& GameType_GetDunkSceneServices();

// The scene rows content hands in (none ship; null clears them) and their
// count.
void GameType_SetDunkSceneRows(const DUNK_SCENE_ROW* rows, int32_t count);
const DUNK_SCENE_ROW* GameType_GetDunkSceneRows(int32_t* count);
DUNK_SCENE_SLOT* GameType_GetContestSceneSlots();
DUNK_PRESENTATION_BLOCK* GameType_GetContestPresentationBlock();
// The camera anchor i (0, 1 at the +z basket; 2, 3 their mirrors with z
// negated and the order swapped).
const KZMATRIX* GameType_GetDunkCameraAnchor(int32_t i);

// The match set-up's dressing (dunk contest only): the block and slots
// cleared, the props placed (contest mode only), the camera anchors built.
void GameType_SetUpDunkDressing();
// Each of the eight spots along z = -762 with a heading of up to 5 degrees
// either way, registered with the props' collision resource; then every
// free ball back on its rack spot.
void GameType_PlaceDunkProps();
// Identity turned by the yaw (plus half a turn unless the side is +1), then
// moved by x and z in feet times the side.
void GameType_PlaceContestScene(KZMATRIX* out, const DUNK_SCENE_PLACEMENT& placement, int32_t side);
// The scene system's callback for the slots: each filled slot's two
// instances placed and set to start + (target - start) x progress (the
// target moved on a length when it lies before the start, the time brought
// back into the scene's range); a slot missing an instance (or naming no
// row) is emptied.
void GameType_UpdateContestScenes(DUNK_SCENE_SLOT* slots, const float* targets, float progress);

// The overlay's queries: the chosen scene row's name (0 without one), the
// caption's name hash (0 outside 0..2), and 1 when an actor is given and
// the mode word is 2.
uint32_t GameType_GetContestSceneName();
uint32_t GameType_GetContestCaption();
int32_t GameType_IsContestModeTwo(const GAME_ACTOR* actor);

// The score-to-beat text provider: the localized text of the hash with
// one integer, the best round points of the contestants still in (-1 when
// nobody counts).
constexpr uint32_t DUNK_SCORE_TO_BEAT_TEXT = 0xc3e9abc6u;
void GameType_PrintDunkScoreToBeat(KZTEXT* text);
