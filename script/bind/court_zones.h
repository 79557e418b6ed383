// The rule layer's small presentation helpers: the 14 rectangular court
// zones that presentation rules classify a court point by (x mirrored to
// |x| by the callers, z from centre court toward the zone's basket), the
// transition that covers a warp of the players between plays, the texture
// customisers of arena models and two classifiers of an actor's current
// animation. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t SCRIPTBIND_COURT_ZONES = 14;

struct COURT_ZONE {
  float x_min, x_max, z_min, z_max;
  int32_t red, green, blue;  // only to draw the zone for inspection
};

void ScriptBind_InitCourtZones();
const COURT_ZONE* ScriptBind_GetCourtZone(int32_t zone);
// Bounds inclusive; y is not read. 0 for a zone past the table.
int32_t ScriptBind_IsPointInZone(int32_t zone, const float point[4]);
// The first zone whose test holds after x := |x|, y := 0; else 13.
int32_t ScriptBind_ClassifyCourtPoint(const float point[4]);
// Zone 8 for a point with z >= 0.
int32_t ScriptBind_IsPointInPaint(const float point[4]);
int32_t ScriptBind_IsPointOutsideFrontCourt(const float point[4]);

// Gameplay's warp between plays: the warp event posted and reported, a
// camera cut in legends play, then the covering overlay (unless one shows)
// or a half-second fade or screen transition.
void ScriptBind_StartPlayTransition();

// A customiser gives a texture for a scene node parameter named by its
// hash; the lists end with null.
struct SCRIPT_CUSTOMISER {
  virtual ~SCRIPT_CUSTOMISER() = default;
  virtual void* GetTexture(uint32_t argument) = 0;
  uint32_t name_hash = 0;
};
struct SCRIPT_MATERIAL_SETUP {
  SCRIPT_CUSTOMISER* const* customisers;  // null: none
};
void ScriptBind_ApplyMaterialCustomisers(SCRIPT_CUSTOMISER* const* list, void* scene_node, uint32_t argument);
void ScriptBind_ApplyModelCustomisers(const SCRIPT_MATERIAL_SETUP* setup, void* scene_node, uint32_t argument);

// 1..8 for the shot animations, 1..3 for the three actor animations; 0 for
// any other, no animation or no actor.
int32_t ScriptBind_ClassifyShotAnimation(const GAME_ACTOR* actor);
int32_t ScriptBind_ClassifyActorAnimation(const GAME_ACTOR* actor);
