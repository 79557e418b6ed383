/*
 * Draws a source texture through one of eight full-screen looks, and renders a matte of queued
 * models that the look can sample. A table describes the look's parameters, and setters, blends,
 * resets and the draw work from its rows. Settings sit in two keys: edits go to the current one,
 * and a running blend mixes key 0 with key 1. In a frame, Gfx_UpdateLook empties the matte queue,
 * models are added, Gfx_RenderMatte draws them and Gfx_DrawLook uses the result.
 * Gfx_ResetLookState has to run first, as the update does nothing before it.
 */
#include "render/effects/screen_look.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/color.h"
#include "engine/math/random.h"
#include "engine/resource/resource_registry.h"
#include "render/command/draw_recording.h"
#include "render/command/render_targets.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_state.h"
#include "render/model/model.h"
#include "render/effects/stereo.h"
#include "render/model/model_draw.h"
#include "render/render_services.h"
#include "render/resource/texture_handler.h"
#include "render/effects/fullscreen_effects.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"

// Colours sit on 16-byte boundaries; the words between groups carry nothing.
const SCREEN_LOOK_FIELD_DEF SCREEN_LOOK_FIELDS[LOOK_FIELD_COUNT] = {
    {1, 1, 0, 0, 1, {1, 0.9f, 0.5f, 1}, 0xFFFFE680u, "ColorTone_BaseTone"_kzhash},
    {1, 1, 4, 0, 1, {0.1f, 0.05f, 0, 1}, 0xFF1A0D00u, "ColorTone_StainTone"_kzhash},
    {1, 0, 8, 0, 1, {1}, 0, "ColorTone_Desat"_kzhash},
    {1, 0, 9, 0, 1, {0}, 0, "ColorTone_ToneAmount"_kzhash},
    {1, 0, 10, -5, 5, {1}, 0, "ColorTone_Contrast"_kzhash},
    {1, 0, 11, 0, 1, {1}, 0, "ColorTone_Brightness"_kzhash},
    {2, 0, 12, 0, 1, {1}, 0, "BleachBypass_Opacity"_kzhash},
    {3, 0, 13, 0, 1, {0.2f}, 0, "Posterize_Lift"_kzhash},
    {3, 0, 14, 2, 256, {5}, 0, "Posterize_LevelCount"_kzhash},
    {4, 1, 16, 0, 1, {1, 0, 0, 1}, 0xFFFF0000u, "ColorDesat_KeyColor"_kzhash},
    {4, 0, 20, 0, 1, {1}, 0, "ColorDesat_DesatScale"_kzhash},
    {4, 0, 21, 0, 1, {0.4f}, 0, "ColorDesat_Threshold"_kzhash},
    {5, 0, 22, 0, 1, {0.1f}, 0, "CameraFlash_Duration"_kzhash},
    {5, 0, 23, 0, 1, {0.05f}, 0, "CameraFlash_Lift"_kzhash},
    {5, 0, 24, 1, 5, {3.5f}, 0, "CameraFlash_Gain"_kzhash},
    {6, 1, 28, 0, 1, {1, 0.9f, 0.5f, 1}, 0xFFFFE680u, "Grainy_BaseTone"_kzhash},
    {6, 1, 32, 0, 1, {0.1f, 0.05f, 0, 1}, 0xFF1A0D00u, "Grainy_StainTone"_kzhash},
    {6, 0, 36, 1, 50, {5}, 0, "Grainy_GrainSize"_kzhash},
    {6, 0, 37, 0, 50, {1}, 0, "Grainy_GrainIntensity"_kzhash},
    {6, 0, 38, 0, 1, {0.2f}, 0, "Grainy_Desat"_kzhash},
    {6, 0, 39, 0, 1, {0.1f}, 0, "Grainy_ToneAmount"_kzhash},
    {6, 0, 40, 0, 2, {1}, 0, "Grainy_Brightness"_kzhash},
    {6, 0, 41, -5, 5, {1.01f}, 0, "Grainy_Contrast"_kzhash},
    {6, 0, 42, 0, 5, {2}, 0, "Grainy_VignetteThreshold"_kzhash},
    {6, 0, 43, 0, 5, {1.5f}, 0, "Grainy_VignetteParam"_kzhash},
    {7, 0, 44, 0, 0.01f, {0.01f}, 0, "FilmGrain_SpeedX"_kzhash},
    {7, 0, 45, 0, 0.2f, {0.03f}, 0, "FilmGrain_SpeedY"_kzhash},
    {7, 0, 46, 0, 1, {0.65f}, 0, "FilmGrain_ScratchThreshold"_kzhash},
    {7, 0, 47, 0, 0.1f, {0.01f}, 0, "FilmGrain_ScratchWidth"_kzhash},
    {7, 0, 48, 0, 0.01f, {0.001f}, 0, "FilmGrain_Jitter"_kzhash},
    {7, 0, 49, 0, 0.01f, {0.01f}, 0, "FilmGrain_Flash"_kzhash},
    {7, 1, 52, 0, 1, {1, 0.9f, 0.5f, 1}, 0xFFFFE680u, "FilmGrain_BaseTone"_kzhash},
    {7, 1, 56, 0, 1, {0.1f, 0.05f, 0, 1}, 0xFF1A0D00u, "FilmGrain_StainTone"_kzhash},
    {7, 0, 60, 0, 1, {0.5f}, 0, "FilmGrain_Desat"_kzhash},
    {7, 0, 61, 0, 1, {0.35f}, 0, "FilmGrain_ToneAmount"_kzhash},
    {7, 0, 62, 1, 50, {1}, 0, "FilmGrain_GrainSize"_kzhash},
    {7, 0, 63, 0, 1, {0.05f}, 0, "FilmGrain_GrainIntensity"_kzhash},
    {7, 0, 64, 0, 5, {1.4f}, 0, "FilmGrain_VignetteThreshold"_kzhash},
    {7, 0, 65, 0, 5, {1.5f}, 0, "FilmGrain_VignetteParam"_kzhash},
    {7, 0, 66, -5, 5, {1.05f}, 0, "FilmGrain_Contrast"_kzhash},
    {8, 0, 67, 0, 1, {0.03f}, 0, "PostEdge_EdgeThreshold"_kzhash},
    {8, 0, 68, 0.1f, 5, {0.8f}, 0, "PostEdge_EdgeParam"_kzhash},
    {8, 1, 72, 0, 1, {0, 0, 0, 1}, 0xFF000000u, "PostEdge_EdgeColor"_kzhash},
};

namespace screen_look_local {

// Built from the table's float values, which differ slightly from what a section reset gives: the
// first colour starts with green 0.9, while its packed reset value holds 0xE6, 230 / 255 or about
// 0.902. A scalar fills one word at its offset, a colour four.
const SCREEN_LOOK kInitial = [] {
  SCREEN_LOOK look{};
  for (const SCREEN_LOOK_FIELD_DEF& f : SCREEN_LOOK_FIELDS)
    for (int c = 0; c < (f.colour ? 4 : 1); ++c) look.values[f.offset + c] = f.initial[c];
  return look;
}();

LOOK_STATE state;

// Gives the table row of a field, or null when the index is out of range or the field is of the
// other kind. The accessors rely on this to keep a colour's four-word write from running over the
// scalars next to a scalar field.
const SCREEN_LOOK_FIELD_DEF* Field(int32_t field, int32_t colour) {
  if (field < 0 || field >= LOOK_FIELD_COUNT) return nullptr;
  const SCREEN_LOOK_FIELD_DEF* f = &SCREEN_LOOK_FIELDS[field];
  return f->colour == colour ? f : nullptr;
}

float Clamp(const SCREEN_LOOK_FIELD_DEF* f, float v) {
  // An unordered value stores the lower bound, so no NaN reaches a key.
  if (!(v >= f->minimum)) return f->minimum;
  return v > f->maximum ? f->maximum : v;
}

// Packed colours carry alpha in the top byte, while look records store red, green, blue, alpha.
// 0xFF1A0D00 becomes about 0.102, 0.051, 0, 1.
void Unpack(uint32_t argb, float out[4]) {
  out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
  out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
  out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
  out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

uint32_t Pack(const float c[4]) { return Util_PackColorARGB(c[3], c[0], c[1], c[2]); }

// The key that edits reach: key 0 normally, key 1 once Gfx_AddLookKey has opened a blend. Changes
// made during a fade therefore move its end, not its start.
SCREEN_LOOK& Current() { return state.keys[state.current_key]; }

// Half a second into a 2 second fade gives t = 0.25, which the curve service then shapes; without
// that service the blend is linear. A duration of 0 or less counts as finished. The curve's result
// is not limited here, so both callers limit what they make of it.
float BlendWeight() {
  float t = state.duration > 0.0f ? state.blend_elapsed / state.duration : 1.0f;
  if (!(t >= 0.0f)) t = t < 0.0f ? 0.0f : 1.0f;  // an unordered ratio gives 1
  if (t > 1.0f) t = 1.0f;
  const auto curve = Gfx_GetRenderServices().Camera_EvalBlendCurve;
  return curve ? curve(state.curve_kind, t) : t;
}

// Indexed by look mode minus 1, so the order has to follow the table's section numbers.
constexpr uint32_t kLookTechniques[] = {
    "ColorTone"_kzhash, "BleachBypass"_kzhash, "Posterize"_kzhash, "ColorDesat"_kzhash, "CameraFlash"_kzhash,
    "Grainy"_kzhash,    "FilmGrain"_kzhash,    "PostEdge"_kzhash,
};
// Indexed by bone influences, 0 to 4, with the inverse set starting at index 5.
constexpr uint32_t kMatteTechniques[] = {
    "Weights0"_kzhash, "Weights1"_kzhash, "Weights2"_kzhash, "Weights3"_kzhash, "Weights4"_kzhash,
    "Weights0_Inverse"_kzhash, "Weights1_Inverse"_kzhash, "Weights2_Inverse"_kzhash, "Weights3_Inverse"_kzhash,
    "Weights4_Inverse"_kzhash,
};

constexpr GFX_EFFECT_PROGRAM_DEF kLookPrograms[] = {
    {"ColorTone"_kzhash, "effect_quad.vs", "look_colortone.ps"},
    {"BleachBypass"_kzhash, "effect_quad.vs", "look_bleachbypass.ps"},
    {"Posterize"_kzhash, "effect_quad.vs", "look_posterize.ps"},
    {"ColorDesat"_kzhash, "effect_quad.vs", "look_colordesat.ps"},
    {"CameraFlash"_kzhash, "effect_quad.vs", "look_cameraflash.ps"},
    {"Grainy"_kzhash, "effect_quad.vs", "look_grainy.ps"},
    {"FilmGrain"_kzhash, "effect_quad.vs", "look_filmgrain.ps"},
    {"PostEdge"_kzhash, "effect_quad.vs", "look_postedge.ps"},
};
constexpr GFX_EFFECT_PROGRAM_DEF kMattePrograms[] = {{0, "matte.vs", "matte.ps"}};

GFX_EFFECT_MATERIAL look_material, matte_material;
// Kept outside the look state, so Gfx_ResetLookState does not make the materials be built again.
int look_material_built = 0, matte_material_built = 0;

// Stores the view and draw flags in force when the item is queued, because the matte is drawn
// later, when another view may be current. With no current view the identity view is stored.
void Remember(MATTE_ITEM* item) {
  const GFX_VIEW* view = Gfx_GetCurrentView();
  if (view)
    item->view = *view;
  else
    std::memcpy(&item->view, Gfx_GetIdentityView(), sizeof(GFX_VIEW));
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  item->draw_flags = writer ? writer->view.draw_flags : 0;
}

// The capacity test also guards the array: the add functions index matte_items with matte_count
// right after this passes.
int32_t Recording() { return state.matte_collection && state.matte_mode != 0 && state.matte_count < MATTE_ITEM_CAPACITY; }

// The pointer doubles as the sign that a target exists, so it is cleared with the release and a
// second call does nothing.
void ReleaseMatteTarget() {
  if (!state.matte_target) return;
  Gfx_ReleaseTexture(state.matte_target);
  state.matte_target = nullptr;
}

}  // namespace screen_look_local

// Colours come back from the packed reset value, scalars from the first initial float. Other
// sections keep their values, and a section outside 1..8 changes nothing.
void SCREEN_LOOK::ResetSection(int32_t section) {
  if (section < 1 || section > 8) return;
  for (const SCREEN_LOOK_FIELD_DEF& f : SCREEN_LOOK_FIELDS) {
    if (f.section != section) continue;
    if (f.colour)
      screen_look_local::Unpack(f.reset_argb, values + f.offset);
    else
      values[f.offset] = f.initial[0];
  }
}

const SCREEN_LOOK& Gfx_GetInitialLook() { return screen_look_local::kInitial; }
void Gfx_InitLookRecord(SCREEN_LOOK* look) {
  if (look) *look = screen_look_local::kInitial;
}

// A bad index or a colour field is ignored. The value is limited to the row's range:
// Posterize_LevelCount stores 256 when given 1000 and 2 when given 0.
void Gfx_SetLookValue(SCREEN_LOOK* look, int32_t field, float value) {
  if (const SCREEN_LOOK_FIELD_DEF* f = screen_look_local::Field(field, 0))
    look->values[f->offset] = screen_look_local::Clamp(f, value);
}

float Gfx_GetLookValue(const SCREEN_LOOK* look, int32_t field) {
  const SCREEN_LOOK_FIELD_DEF* f = screen_look_local::Field(field, 0);
  return f ? look->values[f->offset] : 0.0f;
}

// No limit is needed here, as unpacked bytes already lie in 0..1.
void Gfx_SetLookColor(SCREEN_LOOK* look, int32_t field, uint32_t argb) {
  if (const SCREEN_LOOK_FIELD_DEF* f = screen_look_local::Field(field, 1))
    screen_look_local::Unpack(argb, look->values + f->offset);
}

uint32_t Gfx_GetLookColor(const SCREEN_LOOK* look, int32_t field) {
  const SCREEN_LOOK_FIELD_DEF* f = screen_look_local::Field(field, 1);
  return f ? screen_look_local::Pack(look->values + f->offset) : 0;
}

LOOK_STATE& Gfx_GetLookState() { return screen_look_local::state; }

void Gfx_ResetLookState() {
  namespace L = screen_look_local;
  // Released before the memset, which would wipe the pointer that the release needs.
  L::ReleaseMatteTarget();
  std::memset(&L::state, 0, sizeof(L::state));
  L::state.keys[0] = L::kInitial;
  L::state.keys[1] = L::kInitial;
  L::state.initialised = 1;
}

void Gfx_UpdateLook(float dt) {
  LOOK_STATE& s = screen_look_local::state;
  if (!s.initialised) return;
  s.clock += dt;
  s.random_timer -= dt;
  // The matte queue lasts from one update to the next, so items have to be added after this call
  // and drawn before it runs again.
  s.matte_count = 0;
  // Elapsed time goes on growing past the fade's length. BlendWeight caps it, so the look holds at
  // the end of the fade until the blend is collapsed.
  if (s.blend_running) s.blend_elapsed += dt;
}

// Mode 0 is off and 1 to 8 select the table section to draw; other values leave the mode as it
// was.
void Gfx_SetLookMode(int32_t mode) {
  if (mode >= 0 && mode <= 8) screen_look_local::state.mode = mode;
}
int32_t Gfx_GetLookMode() { return screen_look_local::state.mode; }
int32_t Gfx_IsLookActive() { return screen_look_local::state.initialised && screen_look_local::state.mode != 0; }

void Gfx_SetCurrentLook(const SCREEN_LOOK* look) { screen_look_local::Current() = *look; }

// Opens a blend unless key 1 is already in use. Key 1 starts as a copy of key 0, so nothing
// changes until the caller edits it: for a fade, add the key, set the new values and collapse
// later. The elapsed time is not set here; it grows while a blend runs, and the collapse and the
// state reset put it back to 0.
void Gfx_AddLookKey(int32_t curve_kind, float duration) {
  LOOK_STATE& s = screen_look_local::state;
  if (s.current_key != 0 || curve_kind < 0 || curve_kind > 5) return;
  s.blend_running = 1;
  s.curve_kind = curve_kind;
  s.duration = duration;
  s.current_key = 1;
  s.keys[1] = s.keys[0];
}

// Stores the look as it currently blends into key 0 and closes the blend, which is what lets
// Gfx_AddLookKey open another. Colours go through 8 bits per channel on the way, even when no
// blend runs. The clock restarts too, and with it the camera flash and film grain timers.
void Gfx_CollapseLookBlend() {
  LOOK_STATE& s = screen_look_local::state;
  // The blended values are read before the key index moves: they blend
  // key 0 to key 1 whatever the index.
  SCREEN_LOOK frozen = s.keys[0];
  for (int32_t i = 0; i < LOOK_FIELD_COUNT; ++i) {
    if (SCREEN_LOOK_FIELDS[i].colour)
      Gfx_SetLookColor(&frozen, i, s.blend_running ? Gfx_BlendLookColor(i) : Gfx_GetLookColor(&s.keys[0], i));
    else
      Gfx_SetLookValue(&frozen, i, s.blend_running ? Gfx_BlendLookValue(i) : Gfx_GetLookValue(&s.keys[0], i));
  }
  s.current_key = 0;
  s.keys[0] = frozen;
  s.clock = 0.0f;
  s.blend_running = 0;
  s.blend_elapsed = 0.0f;
}

void Gfx_ResetCurrentLookSection(int32_t section) {
  if (section < 0 || section > 8) return;
  screen_look_local::Current().ResetSection(section);
}

// Works on the current key alone, so during a blend the look fades towards the reset values
// instead of jumping to them.
void Gfx_ResetLook() {
  for (int32_t section = 1; section <= 8; ++section) screen_look_local::Current().ResetSection(section);
}

namespace screen_look_local {
float VignetteValue(float v) { return v >= 0.0f ? (v <= 5.0f ? v : 5.0f) : 0.0f; }  // NaN fails both
}  // namespace screen_look_local

void Gfx_SetLookVignette(int32_t enabled) { screen_look_local::state.vignette_enabled = enabled ? 1 : 0; }
void Gfx_SetLookVignetteStrength(float strength) {
  screen_look_local::state.vignette[0] = screen_look_local::VignetteValue(strength);
}
void Gfx_SetLookVignetteShape(float radius, float falloff) {
  screen_look_local::state.vignette[1] = screen_look_local::VignetteValue(radius);
  screen_look_local::state.vignette[2] = screen_look_local::VignetteValue(falloff);
}
int32_t Gfx_IsLookVignetteOn() { return screen_look_local::state.vignette_enabled; }

void Gfx_SetCurrentLookValue(int32_t field, float value) { Gfx_SetLookValue(&screen_look_local::Current(), field, value); }
void Gfx_SetCurrentLookColor(int32_t field, uint32_t argb) { Gfx_SetLookColor(&screen_look_local::Current(), field, argb); }

// The setters from here to Gfx_SetLookScaleC write section 6 fields of the current key, whatever
// mode is selected, so their effect shows while mode 6 is drawn. Scalars are limited to their own
// rows' ranges.
void Gfx_SetLookColourA(uint32_t argb) { Gfx_SetCurrentLookColor(LOOK_GRAINY_BASE_COLOR, argb); }
void Gfx_SetLookColourB(uint32_t argb) { Gfx_SetCurrentLookColor(LOOK_GRAINY_STAIN_COLOR, argb); }
void Gfx_SetLookAmountA(float v) { Gfx_SetCurrentLookValue(LOOK_GRAINY_DESAT, v); }
void Gfx_SetLookAmountB(float v) { Gfx_SetCurrentLookValue(LOOK_GRAINY_TONE_AMOUNT, v); }
void Gfx_SetLookRangeA(float v) { Gfx_SetCurrentLookValue(LOOK_GRAINY_SIZE, v); }
void Gfx_SetLookRangeB(float v) { Gfx_SetCurrentLookValue(LOOK_GRAINY_INTENSITY, v); }
void Gfx_SetLookScaleA(float v) { Gfx_SetCurrentLookValue(LOOK_GRAINY_BRIGHTNESS, v); }
void Gfx_SetLookOffset(float v) { Gfx_SetCurrentLookValue(LOOK_GRAINY_CONTRAST, v); }
void Gfx_SetLookScaleB(float v) { Gfx_SetCurrentLookValue(LOOK_GRAINY_VIGNETTE_THRESHOLD, v); }
void Gfx_SetLookScaleC(float v) { Gfx_SetCurrentLookValue(LOOK_GRAINY_VIGNETTE_SETTING, v); }
// Starts a fade with curve kind 0. A call during a running blend is dropped and does not change
// its length. Values set before this call belong to the start of the fade, values set after it to
// the end.
void Gfx_SetLookFade(float seconds) {
  if (!screen_look_local::state.blend_running) Gfx_AddLookKey(0, seconds);
}

float Gfx_BlendLookValue(int32_t field) {
  namespace L = screen_look_local;
  const SCREEN_LOOK_FIELD_DEF* f = L::Field(field, 0);
  if (!f) return 0.0f;
  const float from = L::state.keys[0].values[f->offset], to = L::state.keys[1].values[f->offset];
  const float w = L::BlendWeight();
  const float v = from + w * (to - from);
  // Limits a curve that overshoots: from 1 to 3 with a weight of 1.2 gives 3.4, returned as 3.
  return std::clamp(v, std::min(from, to), std::max(from, to));
}

uint32_t Gfx_BlendLookColor(int32_t field) {
  namespace L = screen_look_local;
  const SCREEN_LOOK_FIELD_DEF* f = L::Field(field, 1);
  if (!f) return 0;
  float w = L::BlendWeight();
  // Here the weight is limited instead of the result, with an unordered one taken as 0, which
  // holds each channel between its two ends. Mixing is done in floats and packed once.
  if (!(w >= 0.0f)) w = 0.0f;
  if (w > 1.0f) w = 1.0f;
  float c[4];
  for (int i = 0; i < 4; ++i) {
    const float from = L::state.keys[0].values[f->offset + i], to = L::state.keys[1].values[f->offset + i];
    c[i] = from + w * (to - from);
  }
  return L::Pack(c);
}

uint32_t Gfx_GetCurrentLookColor(int32_t field) {
  return screen_look_local::state.blend_running ? Gfx_BlendLookColor(field)
                                                : Gfx_GetLookColor(&screen_look_local::Current(), field);
}

float Gfx_GetCurrentLookValue(int32_t field) {
  return screen_look_local::state.blend_running ? Gfx_BlendLookValue(field)
                                                : Gfx_GetLookValue(&screen_look_local::Current(), field);
}

// Mode 0 frees the target at once. Switching the matte on creates nothing here, as Gfx_RenderMatte
// makes the target when it finds none.
void Gfx_SetMatteMode(int32_t mode) {
  if (mode < 0 || mode > 3) return;
  screen_look_local::state.matte_mode = mode;
  if (mode == 0) screen_look_local::ReleaseMatteTarget();
}
int32_t Gfx_GetMatteMode() { return screen_look_local::state.matte_mode; }
int32_t Gfx_IsMatteOn() { return screen_look_local::state.matte_mode != 0; }
void Gfx_SetMatteCollection(int32_t on) { screen_look_local::state.matte_collection = on ? 1 : 0; }

// The item borrows its pointers: the instance, bindings and values are not copied and must stay
// valid until the matte has been drawn. Returns 0 when nothing was queued.
int32_t Gfx_AddMatteItem(GFX_SCENE_INSTANCE* instance, const GFX_PART_BINDING* bindings, uint32_t binding_count,
                         const void* binding_values, int32_t argument, int32_t argument2, const void* pointer) {
  namespace L = screen_look_local;
  if (!L::Recording() || !instance || !bindings) return 0;
  MATTE_ITEM* item = &L::state.matte_items[L::state.matte_count];
  // Slots are reused after each update, so fields this call does not set, such as `model`, would
  // otherwise keep an earlier item's values.
  std::memset(static_cast<void*>(item), 0, sizeof(*item));
  L::Remember(item);
  item->instance = instance;
  item->bindings = bindings;
  item->binding_count = std::min(binding_count, MATTE_MAX_PARTS);
  item->binding_values = binding_values;
  item->argument = argument;
  item->argument2 = argument2;
  item->pointer = pointer;
  ++L::state.matte_count;
  return 1;
}

int32_t Gfx_AddMatteModel(const GFX_MODEL* model, const GFX_PART_BINDING* bindings, uint32_t binding_count,
                          const void* world_matrices) {
  namespace L = screen_look_local;
  if (!L::Recording() || !model || !bindings) return 0;
  MATTE_ITEM* item = &L::state.matte_items[L::state.matte_count];
  std::memset(static_cast<void*>(item), 0, sizeof(*item));
  L::Remember(item);
  item->model = model;
  item->bindings = bindings;
  item->binding_count = std::min(binding_count, MATTE_MAX_PARTS);
  // For a model item this holds the world matrices, which Gfx_DrawMatteItem reads back as
  // KZMATRIX.
  item->pointer = world_matrices;
  ++L::state.matte_count;
  return 1;
}

// Returns 1 when at least one model was taken, so 1 does not mean that the whole list fitted.
// `bindings` and `binding_counts` need an element for each model; `world_matrices` may be null as
// a whole.
int32_t Gfx_AddMatteModels(const GFX_MODEL* const* models, uint32_t count, const GFX_PART_BINDING* const* bindings,
                           const uint32_t* binding_counts, const void* const* world_matrices) {
  int32_t added = 0;
  for (uint32_t i = 0; models && i < count; ++i)
    added += Gfx_AddMatteModel(models[i], bindings[i], binding_counts[i], world_matrices ? world_matrices[i] : nullptr);
  return added > 0 ? 1 : 0;
}

// One technique serves the whole item, so the part with the most influences decides. Parts with 1
// and 3 influences in mode 3 give index 3 + 5 = 8, Weights3_Inverse. Counts above 4 use the
// technique for 4.
uint32_t Gfx_GetMatteTechnique(const MATTE_ITEM* item, int32_t matte_mode) {
  uint32_t most = 0;
  for (uint32_t i = 0; i < item->binding_count; ++i) most = std::max(most, item->bindings[i].bone_influences);
  if (most > 4) most = 4;
  return screen_look_local::kMatteTechniques[most + (matte_mode == 3 ? 5 : 0)];
}

GFX_EFFECT_MATERIAL* Gfx_GetLookMaterial() {
  namespace L = screen_look_local;
  if (!L::look_material_built) {
    // Has to hold one vector for each table field plus eight more vectors and five textures, so a
    // new table field takes up another slot.
    GFX_EFFECT_PARAMETER_DEF defs[GFX_EFFECT_MAX_PARAMETERS];
    uint32_t n = 0;
    for (const SCREEN_LOOK_FIELD_DEF& f : SCREEN_LOOK_FIELDS) defs[n++] = {f.parameter, GFX_EFFECT_VECTOR, 1};
    for (uint32_t hash : {"CameraFlash_Timer"_kzhash, "FilmGrain_Timer"_kzhash, "PixelWidth"_kzhash,
                          "PixelHeight"_kzhash, "Random_24fps"_kzhash, "MatteScaleBias"_kzhash, "MatteUV"_kzhash,
                          "Vignette"_kzhash})
      defs[n++] = {hash, GFX_EFFECT_VECTOR, 1};
    for (uint32_t hash : {"Texture"_kzhash, "Matte"_kzhash, "Grainy_Noise2D_Blurred"_kzhash, "FilmGrain_Noise2D"_kzhash,
                          "FilmGrain_Noise2D_Blurred"_kzhash})
      defs[n++] = {hash, GFX_EFFECT_TEXTURE, 0};
    Gfx_InitEffectMaterial(&L::look_material, "ScreenLook"_kzhash, L::kLookTechniques, 8, defs, n);
    Gfx_SetEffectPrograms(&L::look_material, L::kLookPrograms, 8);
    // The look replaces the frame: opaque, no depth test or writes.
    for (const uint32_t st : {0u, 3u, 13u}) Gfx_SetEffectState(&L::look_material, st, 0);
    L::look_material_built = 1;
  }
  return &L::look_material;
}

GFX_EFFECT_MATERIAL* Gfx_GetMatteMaterial() {
  namespace L = screen_look_local;
  if (!L::matte_material_built) {
    static const GFX_EFFECT_PARAMETER_DEF defs[] = {{"ZOffset"_kzhash, GFX_EFFECT_VECTOR, 1}};
    Gfx_InitEffectMaterial(&L::matte_material, "Matte"_kzhash, L::kMatteTechniques, 10, defs, 1);
    Gfx_SetEffectPrograms(&L::matte_material, L::kMattePrograms, 1);
    L::matte_material_built = 1;
  }
  return &L::matte_material;
}

// Falls back to the back buffer when there is no writer, no target set or nothing in slot 0.
GFX_TEXTURE* Gfx_GetCurrentColourTarget() {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  GFX_TEXTURE* t = writer && writer->target_set ? writer->target_set->slots[0].texture : nullptr;
  return t ? t : Gfx_GetBackBuffer();
}

// A null texture or a zero size reads as 1, so callers can divide by the results.
void Gfx_GetTargetSize(const GFX_TEXTURE* texture, uint32_t* width, uint32_t* height) {
  *width = texture ? std::max<uint32_t>(texture->width, 1) : 1;
  *height = texture ? std::max<uint32_t>(texture->height, 1) : 1;
}

// Identity plus a shift of half a pixel left and up. Clip space spans 2 units over w pixels, so
// half a pixel is 1 / w: at 1280 by 720 the shift is about -0.00078 and 0.00139. It sits in the
// last row, for row vectors.
void Gfx_InitScreenQuadTransform(float out[4][4]) {
  uint32_t w, h;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  // With a viewport override clip space covers the viewport and not the whole target, so the pixel
  // size has to come from the viewport.
  if (writer && writer->target_set && writer->target_set->viewport_override) {
    w = static_cast<uint32_t>(std::max(writer->target_set->viewport.width, 1));
    h = static_cast<uint32_t>(std::max(writer->target_set->viewport.height, 1));
  } else {
    Gfx_GetTargetSize(Gfx_GetCurrentColourTarget(), &w, &h);
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out[r][c] = r == c ? 1.0f : 0.0f;
  out[3][0] = -1.0f / static_cast<float>(w);
  out[3][1] = 1.0f / static_cast<float>(h);
}

void Gfx_DrawScreenQuad(GFX_EFFECT_MATERIAL* material) {
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer) return;
  float transform[4][4];
  Gfx_InitScreenQuadTransform(transform);
  // A null material draws with whatever is bound already.
  if (material) Gfx_BindEffectMaterial(writer, material);
  // A view made current queues its own registers 0-3: they go first.
  Gfx_FlushLazyState(writer, 0);
  Gfx_SetMatrixConstants(writer, 0, transform, 4);
  // Clip-space corners in the built-ins' plain layout (position, colour,
  // texture coordinate), as a fan.
  struct CORNER {
    float x, y, z;
    uint32_t colour;
    float u, v;
  };
  static const CORNER kQuad[4] = {{-1, 1, 0, 0xFFFFFFFFu, 0, 0},
                                  {1, 1, 0, 0xFFFFFFFFu, 1, 0},
                                  {1, -1, 0, 0xFFFFFFFFu, 1, 1},
                                  {-1, -1, 0, 0xFFFFFFFFu, 0, 1}};
  static_assert(sizeof(CORNER) == 24, "the plain layout's vertex");
  if (const GFX_VERTEX_LAYOUT* layout = Gfx_GetPlainVertexLayout()) Gfx_SetWantedGeometry(writer, layout, nullptr, nullptr);
  Gfx_DrawPrimitives(writer, GFX_PRIMITIVE_TRIANGLE_FAN, 4, kQuad, sizeof(kQuad[0]), 0);
}

void Gfx_DrawLookQuad(GFX_EFFECT_MATERIAL* material) { Gfx_DrawScreenQuad(material); }

// Fills `out` with an offset and a scale into the source. The offset stays 0, and one axis is
// scaled down so that a source of another shape is cropped, not stretched: 1920 by 1080 onto 1024
// by 768 gives (4/3) / (16/9) = 0.75 across and 1 down.
void Gfx_GetLookPlacement(uint32_t source_width, uint32_t source_height, uint32_t target_width,
                          uint32_t target_height, float out[4]) {
  const float sw = static_cast<float>(std::max<uint32_t>(source_width, 1));
  const float sh = static_cast<float>(std::max<uint32_t>(source_height, 1));
  const float tw = static_cast<float>(std::max<uint32_t>(target_width, 1));
  const float th = static_cast<float>(std::max<uint32_t>(target_height, 1));
  const float as = sw / sh, at = tw / th;
  out[0] = out[1] = 0.0f;
  out[2] = out[3] = 1.0f;
  // An exact compare works for sizes of the same ratio: 1280 by 720 and 1920 by 1080 round to the
  // same float.
  if (as == at) return;
  const auto busy = Gfx_GetRenderServices().Replay_IsReelMakerBusy;
  // While the service reports busy, a source larger than the target both ways is sampled pixel for
  // pixel: 1920 by 1080 onto 960 by 720 gives 0.5 and about 0.667.
  if (busy && busy() && sw > tw && sh > th) {
    out[2] = tw / sw;
    out[3] = th / sh;
  } else if (as > at) {
    out[2] = at / as;
  } else {
    out[3] = as / at;
  }
}

void Gfx_DrawLook(GFX_TEXTURE* source, const GFX_DEVICE_VIEWPORT* clip) {
  namespace L = screen_look_local;
  LOOK_STATE& s = L::state;
  if (s.mode <= 0 || s.mode > 8) return;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer) return;
  GFX_EFFECT_MATERIAL* m = Gfx_GetLookMaterial();
  Gfx_SelectEffectTechnique(m, L::kLookTechniques[s.mode - 1]);
  // Sends the fields of the selected section alone. The getters used here already apply a running
  // blend, so the material receives final values.
  for (int32_t i = 0; i < LOOK_FIELD_COUNT; ++i) {
    const SCREEN_LOOK_FIELD_DEF& f = SCREEN_LOOK_FIELDS[i];
    if (f.section != s.mode) continue;
    float v[4] = {0, 0, 0, 0};
    if (f.colour)
      L::Unpack(Gfx_GetCurrentLookColor(i), v);
    else
      v[0] = Gfx_GetCurrentLookValue(i);
    Gfx_SetEffectVector(m, f.parameter, v, 4);
  }
  if (s.mode == 5) Gfx_SetEffectFloat(m, "CameraFlash_Timer"_kzhash, s.clock);
  if (s.mode == 7) Gfx_SetEffectFloat(m, "FilmGrain_Timer"_kzhash, s.clock);
  // One noise texture goes to all three parameters, since the two grain looks read it under
  // different names.
  if (s.mode == 6 || s.mode == 7) {
    GFX_TEXTURE* noise = static_cast<GFX_TEXTURE*>(Util_FindResource(
        KZRESOURCE_DATA_KIND, LOOK_NOISE_CONTEXT, LOOK_NOISE_TEXTURE, GFX_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
    for (uint32_t hash : {"Grainy_Noise2D_Blurred"_kzhash, "FilmGrain_Noise2D"_kzhash, "FilmGrain_Noise2D_Blurred"_kzhash})
      Gfx_SetEffectTexture(m, hash, noise);
  }
  GFX_TEXTURE* target = Gfx_GetCurrentColourTarget();
  uint32_t tw, th;
  Gfx_GetTargetSize(target, &tw, &th);
  Gfx_SetEffectFloat(m, "PixelWidth"_kzhash, 1.0f / static_cast<float>(tw));
  Gfx_SetEffectFloat(m, "PixelHeight"_kzhash, 1.0f / static_cast<float>(th));
  // The four numbers change about 24 times a second, not with each frame. Adding to the timer
  // instead of setting it carries the remainder over, so faster frame rates still average 24. The
  // timer starts at 0, so the first draw picks numbers at once.
  if (s.random_timer <= 0.0f) {
    RANDOM_GENERATOR& g = Util_GetRandomGenerator();
    for (float& r : s.random) r = 2.0f * Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())) - 1.0f;
    s.random_timer += 1.0f / 24.0f;
  }
  Gfx_SetEffectVector(m, "Random_24fps"_kzhash, s.random, 4);
  // Rows of scale and bias, picked by matte mode: 1 keeps the matte as drawn, 2 turns it round, as
  // -1 * 0.3 + 1 = 0.7, and row 0 stands for no matte.
  const float scale_bias[3][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {-1, 1, 0, 0}};
  const int32_t mm = s.matte_mode;
  // Mode 3 puts its matte into the frame's own target, so here it counts as no matte, as does a
  // missing target.
  const int uses_matte = (mm == 1 || mm == 2) && s.matte_target;
  Gfx_SetEffectTexture(m, "Matte"_kzhash, uses_matte ? s.matte_target : nullptr);
  Gfx_SetEffectVector(m, "MatteScaleBias"_kzhash, scale_bias[uses_matte ? mm : 0], 4);
  Gfx_SetEffectTexture(m, "Texture"_kzhash, source);

  GFX_VIEW previous;
  // The quad is drawn under the identity view, so the caller's view is copied and put back at the
  // end. When none was set, null is passed back instead of a stale copy.
  const int had_view = writer->view_set != 0;
  if (had_view) previous = writer->view;
  Gfx_SetView(Gfx_GetIdentityView());
  // Offset and size of the drawn area as fractions of the back buffer: a clip 640 wide at x = 320
  // in a 1280 wide buffer gives 0.25 and 0.5.
  float uv[4] = {0, 0, 1, 1};
  if (clip) {
    uint32_t W, H;
    Gfx_GetTargetSize(Gfx_GetBackBuffer(), &W, &H);
    uv[0] = static_cast<float>(clip->x) / static_cast<float>(W);
    uv[1] = static_cast<float>(clip->y) / static_cast<float>(H);
    uv[2] = static_cast<float>(clip->width) / static_cast<float>(W);
    uv[3] = static_cast<float>(clip->height) / static_cast<float>(H);
    Gfx_SetClipState(writer, clip);
  }
  Gfx_SetEffectVector(m, "MatteUV"_kzhash, uv, 4);
  const float vignette[4] = {static_cast<float>(s.vignette_enabled), s.vignette[0], s.vignette[1], s.vignette[2]};
  Gfx_SetEffectVector(m, "Vignette"_kzhash, vignette, 4);
  uint32_t sw, sh;
  Gfx_GetTargetSize(source, &sw, &sh);
  float placement[4];
  Gfx_GetLookPlacement(sw, sh, tw, th, placement);
  const float as = static_cast<float>(sw) / static_cast<float>(sh), at = static_cast<float>(tw) / static_cast<float>(th);
  // With equal shapes the placement is the full 0, 0, 1, 1, so the halves used for the eyes can
  // replace it without losing a crop.
  if (as == at && Gfx_IsStereoActive() && !Gfx_IsAnaglyphActive()) {
    // Side by side: each eye samples its own half of the source.
    const int32_t mask = writer->pass_mask;
    const float eyes[2][4] = {{0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}};
    for (int32_t eye = 0; eye < 2; ++eye) {
      // Each eye's constants are recorded under that eye's mask alone. The old mask is put back
      // before the quad, so one draw serves both eyes.
      Gfx_SetPassMask(writer, eye + 1);
      Gfx_SetVertexConstant(writer, 27, eyes[eye], 0);
      Gfx_SetPixelConstant(writer, 27, eyes[eye], 0);
    }
    Gfx_SetPassMask(writer, mask);
  } else {
    Gfx_SetVertexConstant(writer, 27, placement, 0);
    Gfx_SetPixelConstant(writer, 27, placement, 0);
  }
  Gfx_DrawLookQuad(m);
  Gfx_SetView(had_view ? &previous : nullptr);
}

int32_t Gfx_CreateMatteTarget() {
  using screen_look_local::state;
  const GFX_RENDER_SERVICES& s = Gfx_GetRenderServices();
  // There is no target before the match pool is ready; the 0 makes Gfx_RenderMatte switch the
  // matte off.
  if (!s.GameMode_IsCacheReady || !s.GameMode_IsCacheReady(GFX_POOL_MATCH)) return 0;
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  if (!back) return 0;
  if (!Gfx_CreateRenderTarget(&state.matte_record, back->format ? back->format : 21, back->width, back->height, 1, 1, 1, nullptr,
                              nullptr, 0))
    return 0;
  // Points into the state itself, so a copy of the LOOK_STATE would still refer to the original's
  // record.
  state.matte_target = &state.matte_record;
  return 1;
}

// Leaves the item's view current; Gfx_RenderMatte puts the caller's back after the last item.
void Gfx_DrawMatteItem(GFX_COMMAND_WRITER* writer, MATTE_ITEM* item, int32_t matte_mode) {
  if (!writer || !item) return;
  GFX_EFFECT_MATERIAL* matte = Gfx_GetMatteMaterial();
  Gfx_SetView(&item->view);
  Gfx_SelectEffectTechnique(matte, Gfx_GetMatteTechnique(item, matte_mode));
  Gfx_SetEffectFloat(matte, "ZOffset"_kzhash, -1.0f);
  Gfx_BindEffectMaterial(writer, matte);
  if (item->model)
    // The matte material is bound above; the parts' parameter blocks are
    // not sized as morph weights.
    Gfx_DrawSkinnedModel(const_cast<GFX_MODEL*>(item->model), static_cast<const KZMATRIX*>(item->pointer), nullptr,
                         nullptr, item->draw_flags, nullptr);
}

// Takes one of three routes. Mode 3 draws the matte over the current colour target and stops. With
// `resolve` it is drawn there too, then copied to the matte target. Otherwise slot 0 is switched
// to the matte target while drawing and put back afterwards.
void Gfx_RenderMatte(GFX_COMMAND_WRITER* writer, int32_t resolve) {
  namespace L = screen_look_local;
  LOOK_STATE& s = L::state;
  if (s.matte_mode == 0) {
    L::ReleaseMatteTarget();
    return;
  }
  if (!s.matte_target && !Gfx_CreateMatteTarget()) {
    // A failed creation turns the matte off, so it is not tried again until Gfx_SetMatteMode
    // selects a mode.
    s.matte_mode = 0;
    return;
  }
  if (!writer) return;
  GFX_TARGET_SLOT kept{};
  const int redirect = !resolve && s.matte_mode != 3;
  GFX_TEXTURE* depth = writer->target_set ? writer->target_set->slots[GFX_TARGET_DEPTH_SLOT].texture : nullptr;
  if (redirect) {
    kept = writer->target_set->slots[0];
    Gfx_SetColorAndDepthTargets(writer, s.matte_target, depth, 0, 0, 0);
  }
  GFX_VIEW previous;
  const int had_view = writer->view_set != 0;
  if (had_view) previous = writer->view;
  Gfx_SetView(Gfx_GetIdentityView());
  // The default material of an all-zero description fills the target.
  static const GFX_MATERIAL_DESC kNone{};
  float transform[4][4];
  Gfx_InitScreenQuadTransform(transform);
  // When no vertex space is handed out the fill is skipped, but the items are still drawn.
  if (uint8_t* v = Gfx_BeginScreenPrimitives(GFX_PRIMITIVE_TRIANGLE_FAN, &kNone, nullptr)) {
    struct CORNER {
      float x, y, z;
      uint32_t colour;
      float u, v;
    } corners[4] = {{-1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 1, 0}, {1, -1, 0, 0, 1, 1}, {-1, -1, 0, 0, 0, 1}};
    // The half-pixel shift is worked into the corners here, where Gfx_DrawScreenQuad passes it as
    // shader constants. At 1280 by 720 the corner (-1, 1) becomes about (-1.0008, 1.0014).
    for (CORNER& c : corners) {
      const float x = c.x, y = c.y;
      c.x = x * transform[0][0] + y * transform[1][0] + transform[3][0];
      c.y = x * transform[0][1] + y * transform[1][1] + transform[3][1];
    }
    std::memcpy(v, corners, sizeof(corners));
    Gfx_EndPrimitives(4);
  }
  for (int32_t i = 0; i < s.matte_count; ++i) Gfx_DrawMatteItem(writer, &s.matte_items[i], s.matte_mode);
  Gfx_SetView(had_view ? &previous : nullptr);
  // Mode 3 never switched slot 0, so there is nothing to copy or put back.
  if (s.matte_mode == 3) return;
  if (resolve) {
    // The matte drawn over the frame's colour target goes into the matte
    // target; depth and stencil are cleared right after the copy.
    GFX_CLEAR_DESCRIPTOR clear{};
    clear.flags = GFX_CLEAR_DEPTH_BIT | GFX_CLEAR_STENCIL_BIT;
    clear.depth = 1.0f;
    Gfx_CopyTargetToTexture(writer, 0, s.matte_target, 0, 0, 0, nullptr, nullptr, &clear);
  } else if (redirect) {
    Gfx_SetColorAndDepthTargets(writer, kept.texture, depth, kept.selector, kept.face, kept.level);
  }
}

// The mode goes to 0 as well; left on, the next Gfx_RenderMatte would create the target again.
void Gfx_ReleaseLookTargets() {
  screen_look_local::ReleaseMatteTarget();
  screen_look_local::state.matte_mode = 0;
}
