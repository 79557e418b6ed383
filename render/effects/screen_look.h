// The full-screen look: one colour treatment of the finished frame at a
// time (tone, bleach, posterise, key colour, flash, two film grains, edge),
// blended from key 0 to key 1 over a duration along an easing curve, with
// a matte drawn from chosen models that limits it.
//
// Every field of SCREEN_LOOK is a row of SCREEN_LOOK_FIELDS (offset, clamp,
// initial and reset value, parameter): setters, getters, blends, resets and
// the look pass walk that table.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "render/effects/effect_material.h"
#include "render/resource/texture.h"
#include "render/view/view.h"

struct GFX_TEXTURE;
struct GFX_COMMAND_WRITER;
struct GFX_SCENE_INSTANCE;
struct GFX_MODEL;

enum SCREEN_LOOK_FIELD : int32_t {
  LOOK_TONE_BASE_COLOR,
  LOOK_TONE_STAIN_COLOR,
  LOOK_TONE_DESAT,
  LOOK_TONE_AMOUNT,
  LOOK_TONE_CONTRAST,
  LOOK_TONE_BRIGHTNESS,
  LOOK_BLEACH_OPACITY,
  LOOK_POSTERIZE_LIFT,
  LOOK_POSTERIZE_LEVELS,
  LOOK_KEY_COLOR,
  LOOK_KEY_DESAT_SCALE,
  LOOK_KEY_THRESHOLD,
  LOOK_FLASH_DURATION,
  LOOK_FLASH_LIFT,
  LOOK_FLASH_GAIN,
  LOOK_GRAINY_BASE_COLOR,
  LOOK_GRAINY_STAIN_COLOR,
  LOOK_GRAINY_SIZE,
  LOOK_GRAINY_INTENSITY,
  LOOK_GRAINY_DESAT,
  LOOK_GRAINY_TONE_AMOUNT,
  LOOK_GRAINY_BRIGHTNESS,
  LOOK_GRAINY_CONTRAST,
  LOOK_GRAINY_VIGNETTE_THRESHOLD,
  LOOK_GRAINY_VIGNETTE_SETTING,
  LOOK_FILM_SPEED_X,
  LOOK_FILM_SPEED_Y,
  LOOK_FILM_SCRATCH_THRESHOLD,
  LOOK_FILM_SCRATCH_WIDTH,
  LOOK_FILM_JITTER,
  LOOK_FILM_FLASH,
  LOOK_FILM_BASE_COLOR,
  LOOK_FILM_STAIN_COLOR,
  LOOK_FILM_DESAT,
  LOOK_FILM_TONE_AMOUNT,
  LOOK_FILM_GRAIN_SIZE,
  LOOK_FILM_GRAIN_INTENSITY,
  LOOK_FILM_VIGNETTE_THRESHOLD,
  LOOK_FILM_VIGNETTE_SETTING,
  LOOK_FILM_CONTRAST,
  LOOK_EDGE_THRESHOLD,
  LOOK_EDGE_SETTING,
  LOOK_EDGE_COLOR,
  LOOK_FIELD_COUNT
};

struct SCREEN_LOOK_FIELD_DEF {
  int32_t section;  // 1..8: applied by look mode section
  int32_t colour;   // four floats on a 16-byte boundary
  uint32_t offset;  // in floats
  float minimum, maximum;
  float initial[4];
  uint32_t reset_argb;  // a colour's section reset value
  uint32_t parameter;   // name hash of the look material's parameter
};
extern const SCREEN_LOOK_FIELD_DEF SCREEN_LOOK_FIELDS[LOOK_FIELD_COUNT];

struct SCREEN_LOOK {
  float values[76];

  // Section 1..8 back to its reset values; 0 and anything else do nothing.
  void ResetSection(int32_t section);
};
static_assert(sizeof(SCREEN_LOOK) == 304, "76 floats");
// The record with every field at its initial value.
const SCREEN_LOOK& Gfx_GetInitialLook();
// Fills a record with the initial values of its eight modes.
void Gfx_InitLookRecord(SCREEN_LOOK* look);

// On any record (a field of the other kind, or out of range, changes nothing
// and reads 0).
void Gfx_SetLookValue(SCREEN_LOOK* look, int32_t field, float value);
float Gfx_GetLookValue(const SCREEN_LOOK* look, int32_t field);
void Gfx_SetLookColor(SCREEN_LOOK* look, int32_t field, uint32_t argb);
uint32_t Gfx_GetLookColor(const SCREEN_LOOK* look, int32_t field);

constexpr int32_t MATTE_ITEM_CAPACITY = 64;

// One part's binding record: the first word names the binding; records
// that are not bone matrices are redirected to the matte material.
struct GFX_PART_BINDING {
  uint32_t key;
  uint32_t bone_influences;
  const void* material;
};
constexpr uint32_t GFX_BONE_MATRIX_BINDING = 0x1FEB664Fu;
constexpr uint32_t MATTE_MAX_PARTS = 32;

struct MATTE_ITEM {
  GFX_VIEW view;
  GFX_SCENE_INSTANCE* instance;
  const GFX_MODEL* model;
  const void* parameter_block;
  const GFX_PART_BINDING* bindings;
  uint32_t binding_count;
  const void* binding_values;
  int32_t argument;
  uint32_t draw_flags;
  int32_t argument2;
  const void* pointer;
  const void* replacement_parameters;
};

struct LOOK_STATE {
  int32_t initialised;
  SCREEN_LOOK keys[2];
  int32_t curve_kind;
  float duration;
  int32_t mode;
  float clock;
  int32_t matte_mode;
  int32_t matte_collection;
  GFX_TEXTURE matte_record;
  GFX_TEXTURE* matte_target;
  int32_t matte_count;
  MATTE_ITEM matte_items[MATTE_ITEM_CAPACITY];
  float random[4];
  float random_timer;
  int32_t blend_running;
  float blend_elapsed;
  int32_t current_key;
  // The vignette over the look (kept by a reset of the look's values):
  // strength, inner radius and falloff, the radius in half screen heights.
  int32_t vignette_enabled;
  float vignette[3];
};

LOOK_STATE& Gfx_GetLookState();

void Gfx_ResetLookState();
void Gfx_UpdateLook(float dt);
// Modes out of 0..8 change nothing.
void Gfx_SetLookMode(int32_t mode);
int32_t Gfx_GetLookMode();
int32_t Gfx_IsLookActive();
void Gfx_SetCurrentLook(const SCREEN_LOOK* look);
// Curve kinds out of 0..5 change nothing.
void Gfx_AddLookKey(int32_t curve_kind, float duration);
void Gfx_CollapseLookBlend();
void Gfx_ResetCurrentLookSection(int32_t section);
// Every section of the current key back to its reset values.
void Gfx_ResetLook();

// The vignette: on or off, its strength, its radius and falloff (each
// limited to 0..5, a value that is not a number taken as 0).
void Gfx_SetLookVignette(int32_t enabled);
void Gfx_SetLookVignetteStrength(float strength);
void Gfx_SetLookVignetteShape(float radius, float falloff);
int32_t Gfx_IsLookVignetteOn();

// The current key's fields.
void Gfx_SetCurrentLookValue(int32_t field, float value);
void Gfx_SetCurrentLookColor(int32_t field, uint32_t argb);
float Gfx_BlendLookValue(int32_t field);
uint32_t Gfx_BlendLookColor(int32_t field);
uint32_t Gfx_GetCurrentLookColor(int32_t field);
// The blended value while a blend runs, else the current key's.
float Gfx_GetCurrentLookValue(int32_t field);

// The grainy section's look as the presentation sets it, on the current
// key: two tints, the desaturation and tone amounts (0..1), the grain size
// (1..50) and intensity (0..50), brightness (0..2), contrast (-5..5) and the
// vignette's threshold and setting (0..5), each clamped by its field.
void Gfx_SetLookColourA(uint32_t argb);
void Gfx_SetLookColourB(uint32_t argb);
void Gfx_SetLookAmountA(float value);
void Gfx_SetLookAmountB(float value);
void Gfx_SetLookRangeA(float value);
void Gfx_SetLookRangeB(float value);
void Gfx_SetLookScaleA(float value);
void Gfx_SetLookOffset(float value);
void Gfx_SetLookScaleB(float value);
void Gfx_SetLookScaleC(float value);
// A blend (curve kind 0) of that many seconds toward what is written
// next, unless a blend already runs.
void Gfx_SetLookFade(float seconds);

// Matte.
void Gfx_SetMatteMode(int32_t mode);
int32_t Gfx_GetMatteMode();
int32_t Gfx_IsMatteOn();
void Gfx_SetMatteCollection(int32_t on);
int32_t Gfx_AddMatteItem(GFX_SCENE_INSTANCE* instance, const GFX_PART_BINDING* bindings, uint32_t binding_count,
                         const void* binding_values, int32_t argument, int32_t argument2, const void* pointer);
// A model's own parts (its parameter block and binding list).
int32_t Gfx_AddMatteModel(const GFX_MODEL* model, const GFX_PART_BINDING* bindings, uint32_t binding_count,
                          const void* world_matrices);
int32_t Gfx_AddMatteModels(const GFX_MODEL* const* models, uint32_t count, const GFX_PART_BINDING* const* bindings,
                           const uint32_t* binding_counts, const void* const* world_matrices);
void Gfx_RenderMatte(GFX_COMMAND_WRITER* writer, int32_t resolve);
// The matte target: the back buffer's format and size, one level, only
// while the match's render-target pool is ready; 0 when it cannot be made.
int32_t Gfx_CreateMatteTarget();
// One recorded item with its own view, the matte technique for its bone
// influences and the matte mode, the matte material bound.
void Gfx_DrawMatteItem(GFX_COMMAND_WRITER* writer, MATTE_ITEM* item, int32_t matte_mode);
void Gfx_ReleaseLookTargets();
// The matte technique of an item: Weights0..4 by its largest bone-influence
// count (the second set in matte mode 3).
uint32_t Gfx_GetMatteTechnique(const MATTE_ITEM* item, int32_t matte_mode);

// The look pass and the shared full-screen quad.
void Gfx_DrawLook(GFX_TEXTURE* source, const GFX_DEVICE_VIEWPORT* clip);
// The placement constant of a source drawn to a target: (x, y offset,
// x, y scale).
void Gfx_GetLookPlacement(uint32_t source_width, uint32_t source_height, uint32_t target_width,
                          uint32_t target_height, float out[4]);
void Gfx_InitScreenQuadTransform(float out[4][4]);
void Gfx_DrawScreenQuad(GFX_EFFECT_MATERIAL* material);
void Gfx_DrawLookQuad(GFX_EFFECT_MATERIAL* material);

// The look and matte materials (built on first use).
GFX_EFFECT_MATERIAL* Gfx_GetLookMaterial();
GFX_EFFECT_MATERIAL* Gfx_GetMatteMaterial();
// The current colour target (the back buffer when none is set) and its
// size at its mip level.
GFX_TEXTURE* Gfx_GetCurrentColourTarget();
void Gfx_GetTargetSize(const GFX_TEXTURE* texture, uint32_t* width, uint32_t* height);

// The look technique names.
constexpr uint32_t LOOK_NOISE_TEXTURE = 0xbb5cb7fcu;
constexpr uint32_t LOOK_NOISE_CONTEXT = 0x173d8599u;
