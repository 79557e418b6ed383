// Match lighting kept beside the text code: the arena spotlight, whose
// focus follows a target through a spring and whose other values the arena
// presentation blends between two presets, and the optional Vegas light set
// of up to 32 lights bound from the match's resources, with the reach test
// that decides which of them light a prop. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/math/spring.h"
#include "engine/resource/resource_handler.h"

// The spotlight record: the form of the presets and of the current state.
struct ARENA_SPOT_RECORD {
  float focus[3];
  float position[3];
  uint32_t colour;  // ARGB
  float intensity;
  int32_t angles[2];  // 65,536 a turn
};
static_assert(sizeof(ARENA_SPOT_RECORD) == 40);

struct ARENA_SPOT_STATE {
  int32_t mode;  // 0 a fixed point, 1 follow an object, 2 the midpoint of two points
  KZVECTOR4 fixed_point;
  const KZVECTOR4* const* follow;  // mode 1: the followed object's record points to its vector
  const KZVECTOR4* const* pair;    // mode 2: the source record holds two vectors
  KZVECTOR4 target;
  KZVECTOR4 focus;  // the current record, with w components
  KZVECTOR4 position;
  uint32_t colour;
  float intensity;
  int32_t angles[2];
  ARENA_SPOT_RECORD previous;
  float stiffness, damping;
  SPRING_VECTOR spring;
};

void GameText_InitArenaSpot();
void GameText_StepArenaSpot(float dt);
void GameText_UpdateSpotTarget();
void GameText_BlendArenaSpot(const ARENA_SPOT_RECORD& a, const ARENA_SPOT_RECORD& b, float x);
void GameText_GetArenaSpot(ARENA_SPOT_RECORD* out);
ARENA_SPOT_STATE* GameText_GetArenaSpotState();

// A Vegas light as the set stores it (96 bytes); the set is 32 of them and
// an i32 count.
struct VEGAS_LIGHT {
  uint32_t name_hash;
  float position[4];
  float direction[4];
  float colour[4];  // the fourth a strength
  int32_t kind;     // render slot 0..4; 4 the fill light
  int32_t flag_a;
  int32_t falloff;  // 0 none, 1..3: 1/d to 1/d^3
  int32_t flag_b;
  int32_t base_angle, spread, inner_half_angle, outer_half_angle;
  uint8_t spare[12];
};
static_assert(sizeof(VEGAS_LIGHT) == 96);
constexpr int32_t VEGAS_LIGHTS = 32;
struct VEGAS_LIGHT_SET {
  VEGAS_LIGHT lights[VEGAS_LIGHTS];
  int32_t count;
};

// A stored set: 1 and the lights (a count below 0 reads as 0, past 32 as
// 32, with the default fill light appended when the last light is not one
// and room is left), or 0 for fewer bytes than a set (out untouched).
int32_t GameText_ReadVegasLightSet(const void* bytes, size_t size, VEGAS_LIGHT_SET* out);
// What the light set asks of the arena: its global fill object, a scene
// light (the 96-byte record of a scene's second-kind items) the fill light
// takes; null (the entry or its answer): the fill light keeps its record's
// values.
struct GAMETEXT_LIGHTING_SERVICES {
  const void* (*fill_light)() = nullptr;
};
void GameText_SetLightingServices(const GAMETEXT_LIGHTING_SERVICES* services);  // null: none
const GAMETEXT_LIGHTING_SERVICES& GameText_GetLightingServices();

// Reads the match's light set and matches each light with the scene light
// of its name in the set's companion scene (the fill light with the
// arena's fill object).
void GameText_BindVegasLighting();
void GameText_ClearVegasLighting();
int32_t GameText_HasVegasLighting();
const VEGAS_LIGHT_SET* GameText_GetVegasLighting();  // null while none is bound
// Light i's scene light, null when it has none.
const uint8_t* GameText_GetVegasSceneLight(int32_t index);
// Whether the venue's light set is loaded.
int32_t GameText_HasArenaLightRig();
// Whether the light reaches a sphere at the point.
int32_t GameText_VegasLightReaches(const VEGAS_LIGHT& light, const float point[3], float radius);
// The lights of the bound set that reach a prop at the point (radius 75)
// into the four render slots by kind (a later light of a kind replaces an
// earlier), a light with a scene light taking its colour, strength,
// position, direction and cone from it; recorded as the slots' shader
// registers; nothing without a set.
void GameText_ApplyVegasLighting(const float point[3]);
// A render slot's registers: position, direction, colour.
struct VEGAS_LIGHT_REGISTERS {
  uint32_t position, direction, colour;
};
extern const VEGAS_LIGHT_REGISTERS VEGAS_LIGHT_SLOT_REGISTERS[4];

// The two resource handlers this module registers: the uniform art and
// the light set are plain data read where they are used (the set copied
// at binding), so each reports its item bound: an unbound item would fail
// the load of the package that holds it.
constexpr uint32_t UNIFORM_ART_RESOURCE_TYPE = 0x070D3D6Bu;
constexpr uint32_t VEGASLIGHTING_RESOURCE_TYPE = 0x9A1763D8u;
class UNIFORM_ART_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  UNIFORM_ART_RESOURCE_HANDLER() : KZRESOURCEHANDLER(UNIFORM_ART_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
};
class VEGASLIGHTING_HANDLER final : public KZRESOURCEHANDLER {
 public:
  VEGASLIGHTING_HANDLER() : KZRESOURCEHANDLER(VEGASLIGHTING_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
};
void GameText_RegisterUniformArtHandler();
void GameText_RegisterVegasLightingHandler();
