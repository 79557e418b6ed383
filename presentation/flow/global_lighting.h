// The match's global lighting: nine colour-grading and outline values, the
// floor-colour map under the court, and the material set-up that hands
// them, the floor colour under an object and the arena light at its place
// to the shaders before the object is drawn. Loaded with a match's content,
// unloaded at its end. Main thread only.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;

constexpr uint32_t GLOBALLIGHTING_RESOURCE_NAME = 0x3BC8FF87u;
constexpr uint32_t GLOBALLIGHTING_RESOURCE_CONTEXT = 0xD941FA55u;
constexpr uint32_t GLOBALLIGHTING_FLOOR_TEXTURE_NAME = 0xAA18A5B5u;
constexpr uint32_t GLOBALLIGHTING_DATA_BYTES = 36;
constexpr float GLOBALLIGHTING_FLOOR_TEXELS_PER_UNIT = 0.08167265f;

enum GLOBALLIGHTING_VALUE : int32_t {
  GLOBALLIGHTING_CONTRAST = 0,
  GLOBALLIGHTING_MID_CONTRAST,
  GLOBALLIGHTING_SATURATION,
  GLOBALLIGHTING_HUE_RED,
  GLOBALLIGHTING_HUE_GREEN,
  GLOBALLIGHTING_HUE_BLUE,
  GLOBALLIGHTING_ENABLE,
  GLOBALLIGHTING_STEPS,
  GLOBALLIGHTING_OUTLINE,
  GLOBALLIGHTING_VALUES
};
// Each value's default and the range the data is authored in.
struct GLOBALLIGHTING_FIELD {
  float default_value, minimum, maximum;
  const char* name;
};
extern const GLOBALLIGHTING_FIELD GLOBALLIGHTING_FIELDS[GLOBALLIGHTING_VALUES];

// The shader registers the set-up writes (four floats each).
constexpr uint32_t GLOBALLIGHTING_REGISTER_HUE = 22;
constexpr uint32_t GLOBALLIGHTING_REGISTER_GRADING = 23;
constexpr uint32_t GLOBALLIGHTING_REGISTER_LIGHT = 28;
constexpr uint32_t GLOBALLIGHTING_REGISTER_FLOOR = 29;
constexpr uint32_t GLOBALLIGHTING_REGISTER_LIGHT_COPY = 127;
constexpr uint32_t GLOBALLIGHTING_REGISTER_STYLE = 140;

// The loaded lighting item's 36 bytes, accepted as they are. A package
// gives an item the room up to the next item or its block's end, padding
// included, so only a shorter item can be told and refused.
int32_t Presentation_IsGlobalLightingItemValid(const void* data, uint32_t size);

// Finds the floor map, sets the defaults, then the item's values when one
// is loaded; loaded either way.
void Presentation_LoadGlobalLighting();
void Presentation_UnloadGlobalLighting();
int32_t Presentation_IsGlobalLightingLoaded();
float Presentation_GetGlobalLightingValue(int32_t value);
const GFX_TEXTURE* Presentation_GetFloorColourTexture();

// The floor map's packed colour under a position's x and z (the edge texel
// beyond the court); -1 without a map.
int32_t Presentation_SampleFloorColour(const float position[4]);

// The per-object constants before an object is drawn; the matrix (16
// floats, translation in the last row) may be null; the value is the
// caller's (0 for props and arena actors).
void Presentation_SetupPropMaterial(const float* matrix, float value);

// The arena light at a place: its colour, {1, 1, 1} where no arena light
// map is loaded (none is, in this program).
void Presentation_SampleArenaLight(const float* position, float out[3]);

// In venue 729 an effect record's base value (its second float) and, after
// the caller's oscillation, its oscillated value (its sixth) stay at or
// below 680; elsewhere both are left alone.
void Presentation_ClampEffectBaseForVenue(float* record);
void Presentation_ClampEffectPeakForVenue(float* record);
