// The venue's named locators, resolved at match start into 23 fixed rows
// (a mirrored layout trades the names of paired rows), and the queries
// gameplay, the camera and the contests ask by row and index; the marker
// scene's markers and the fly-camera scene's cameras. Every query answers
// 0 and writes nothing while the arena is not ready (but row 2, which
// clears its output first). Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/memory/window.h"

struct GFX_SCENE_INSTANCE;
struct GFX_VIEW;

// A scene's 128-byte third-kind item read as a locator.
struct ARENA_LOCATOR {
  KZMATRIX transform;  // fourth row: the local position
  KZPTR32<const char16_t> name;  // 64
  uint32_t name_hash;            // 68
  uint32_t reserved72;
  uint32_t parameter_table;  // 76
  uint32_t reserved80;
  float value84;
  uint32_t colour;  // 88
  uint32_t flags;   // 92
  float world[4];   // 96: the world position
  KZPTR32<const char16_t> property;  // 112: the property text
  uint32_t reserved116[3];
};
static_assert(sizeof(ARENA_LOCATOR) == 128, "locator entry");

struct ARENA_LOCATOR_ROW {
  int32_t first;  // of the row's slots in the state's locator array
  const uint32_t* names;
  const uint32_t* mirrored;  // null: none
  int32_t count;
  uint32_t scene_mask;  // bit 0 also the main scene, bit 1 also the third scene
};
extern const ARENA_LOCATOR_ROW ARENA_LOCATOR_TABLE[23];
constexpr int32_t ARENA_LOCATOR_GROUPS = 5;
constexpr uint32_t ARENA_FLY_CAMERA_TARGET = 0xA80BB44Fu;
constexpr int32_t ARENA_FLY_CAMERAS = 6;

// The scene's locator of that name, or null.
ARENA_LOCATOR* Arena_FindLocator(GFX_SCENE_INSTANCE* scene, uint32_t name_hash);
void Arena_ResolveLocators(GFX_SCENE_INSTANCE* scene, int32_t mirrored);
void Arena_ResolveMissingLocators(GFX_SCENE_INSTANCE* scene, uint32_t mask_bit, int32_t mirrored);
void Arena_ResolveLocatorRows();
// The locator of a row's entry, null when absent or past the row.
ARENA_LOCATOR* Arena_GetRowLocator(int32_t row, int32_t n);

int32_t Arena_CountRow0();
int32_t Arena_CountRow1();
int32_t Arena_GetRow0Spot(int32_t n, float out[4]);
int32_t Arena_GetRow1Spot(int32_t n, float out[4]);
int32_t Arena_GetRow11Spot(int32_t n, float out[4]);
uint32_t Arena_GetRow0Flags(int32_t n);
uint32_t Arena_GetRow1Flags(int32_t n);
int32_t Arena_GetRow3Spot(int32_t n, float out[4], uint32_t* out_flags);
int32_t Arena_GetRow4Spot(int32_t n, float out[4], uint32_t* out_flags);
int32_t Arena_GetRow8Spot(int32_t n, float out[4], uint32_t* out_flags);
int32_t Arena_GetRow9Spot(int32_t n, float out[4], uint32_t* out_flags);
// Row 2 holds the camera's numbered marker points 0..10.
int32_t Arena_GetRow2Spot(int32_t n, float out[4]);
int32_t Arena_GetRow6Pair(int32_t n, float out_mid[4], uint32_t* out_flags, float* out_dx, float* out_dz);
int32_t Arena_GetRow12Spot(int32_t n, float out[4]);
int32_t Arena_GetRow13Spot(int32_t n, float out[4]);
int32_t Arena_GetRow14Spot(int32_t side, int32_t n, float out[4]);
int32_t Arena_GetLastRow14Spot(int32_t side, float out[4], int32_t* out_heading);
int32_t Arena_GetRow16Spot(float* out);
int32_t Arena_GetRow17Spot(float* out);
int32_t Arena_GetGroupSpot(int32_t group, int32_t index, float* out);
int32_t Arena_GetGroupSize(int32_t group);
const float* Arena_GetCentreLocator();
const float* Arena_GetAnchorLocator();
int32_t Arena_GetMarkerPosition(uint32_t key, float out[4]);

int32_t Arena_GetFlyCameraCount();
int32_t Arena_SelectFlyCamera(int32_t n);
int32_t Arena_IsFlyCameraActive();
int32_t Arena_GetFlyCameraTarget(float out[4]);
void Arena_ApplyFlyCameraView(GFX_VIEW* view);

// Gameplay's and the camera's names for these queries. The bench seats of
// a side are rows 0 (home) and 1 (away); the court-side seats of the game
// types are the same two rows with the locator's flag word as the heading.
int32_t Arena_GetBenchMarkerCount(int32_t side);
void Arena_GetBenchMarker(int32_t side, int32_t n, float out[3]);
int32_t Arena_GetSeatMarkerCount(int32_t list);
int32_t Arena_GetSeatMarker(int32_t list, int32_t index, float out_position[4], int32_t* out_heading);
// The court-side marker of an actor kind and index: head coaches row 3,
// second coaches row 4, camera operators row 8, mop boys row 9 (the
// locator's flag word as the heading), the mascot row 16.
int32_t Arena_GetVenueMarker(int32_t kind, int32_t index, float out[4], int32_t* out_heading);
