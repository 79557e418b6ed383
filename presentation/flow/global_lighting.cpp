/*
 * Turns nine lighting values and a floor texture into the shader constants recorded for an object.
 * One static state holds the values, the texture pointer, the loaded flag and three vectors
 * derived from the values. Loading sets the defaults, copies the item over them and derives the
 * vectors again; unloading goes back to the defaults. The material set-up then only reads that
 * state, samples the floor under the object and writes six registers. Code that changes the values
 * must call MakeVectors afterwards, or the shaders keep getting the old ones.
 */
#include "presentation/flow/global_lighting.h"

#include <cstring>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"
#include "presentation/flow/flow_handlers.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "ui/scene/arena_spot.h"

const GLOBALLIGHTING_FIELD GLOBALLIGHTING_FIELDS[GLOBALLIGHTING_VALUES] = {
    {1.0f, 0.001f, 5.0f, "Contrast"},  {0.5f, 0.0f, 1.0f, "Mid Contrast"}, {0.0f, -1.0f, 1.0f, "Saturation"},
    {0.0f, -1.0f, 1.0f, "Hue Red"},    {0.0f, -1.0f, 1.0f, "Hue Green"},   {0.0f, -1.0f, 1.0f, "Hue Blue"},
    {0.0f, 0.0f, 1.0f, "Enable"},      {8.0f, 1.0f, 100.0f, "Steps"},      {0.4f, 0.0f, 1.0f, "Outline Thickness"},
};

namespace global_lighting_local {

constexpr int32_t kClampVenue = 729;
constexpr float kVenueLimit = 680.0f;

// The set-up's vectors that follow from the values alone are made when
// the values change, not for every object: the set-up runs for every
// ball, prop and player of every pass.
struct VECTORS {
  alignas(16) float grading[4];  // for an object given with the values loaded
  alignas(16) float hue[4];
  alignas(16) float style[4];
};
struct STATE {
  float values[GLOBALLIGHTING_VALUES];
  int32_t loaded;
  GFX_TEXTURE* floor;
  VECTORS vectors;
};
alignas(16) constexpr float kDefaultGrading[4] = {1.0f, 0.5f, 0.0f, 0.0f};
alignas(16) constexpr float kDefaultHue[4] = {0.0f, 0.0f, 0.0f, 0.0f};
alignas(16) constexpr float kWhiteFloor[4] = {1.0f, 1.0f, 1.0f, 1.0f};

void MakeVectors(STATE& s) {
  const float* v = s.values;
  s.vectors = VECTORS{{v[GLOBALLIGHTING_CONTRAST], v[GLOBALLIGHTING_MID_CONTRAST], v[GLOBALLIGHTING_SATURATION], 0.0f},
                      {v[GLOBALLIGHTING_HUE_RED], v[GLOBALLIGHTING_HUE_GREEN], v[GLOBALLIGHTING_HUE_BLUE], 0.0f},
                      {v[GLOBALLIGHTING_ENABLE], v[GLOBALLIGHTING_STEPS], 1.0f / v[GLOBALLIGHTING_STEPS],
                       v[GLOBALLIGHTING_OUTLINE]}};
}

void Defaults(STATE& s) {
  for (int32_t i = 0; i < GLOBALLIGHTING_VALUES; ++i) s.values[i] = GLOBALLIGHTING_FIELDS[i].default_value;
  MakeVectors(s);
}

// Filled in at start-up because the material set-up sends the style vector whether or not lighting
// was loaded.
STATE state = [] {
  STATE s{};
  Defaults(s);
  return s;
}();

// The venue number is the low 11 bits, taken as unsigned; no venue gives 0, which never equals the
// clamp venue.
int32_t VenueCode() {
  const STADIUMDATA* venue = GameMode_GetVenue();
  return venue ? static_cast<int32_t>(venue->word48 & 0x7FFu) : 0;
}

void SetAll(GFX_COMMAND_WRITER* writer, uint32_t reg, const float v[4]) {
  // Recorded even when the register holds the value already.
  Gfx_SetPixelConstant(writer, reg, v, 0);
}

}  // namespace global_lighting_local

namespace GLL = global_lighting_local;

int32_t Presentation_IsGlobalLightingItemValid(const void* data, uint32_t size) {
  return data && size >= GLOBALLIGHTING_DATA_BYTES ? 1 : 0;
}

void Presentation_LoadGlobalLighting() {
  GLL::state.floor = static_cast<GFX_TEXTURE*>(Util_FindResource(
      KZRESOURCE_DATA_KIND, 0, GLOBALLIGHTING_FLOOR_TEXTURE_NAME, GFX_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
  GLL::Defaults(GLL::state);
  const void* item = Util_FindResource(KZRESOURCE_DATA_KIND, GLOBALLIGHTING_RESOURCE_CONTEXT,
                                       GLOBALLIGHTING_RESOURCE_NAME, GLOBALLIGHTING_RESOURCE_TYPE, 0, nullptr, 0);
  GLL::state.loaded = 1;
  // The 36 bytes are nine floats in the order of GLOBALLIGHTING_VALUE, so reordering that enum
  // would break loaded data.
  if (item) std::memcpy(GLL::state.values, item, GLOBALLIGHTING_DATA_BYTES);
  GLL::MakeVectors(GLL::state);
}

void Presentation_UnloadGlobalLighting() {
  GLL::Defaults(GLL::state);
  GLL::state.floor = nullptr;
  GLL::state.loaded = 0;
}

int32_t Presentation_IsGlobalLightingLoaded() { return GLL::state.loaded; }
float Presentation_GetGlobalLightingValue(int32_t v) {
  return v >= 0 && v < GLOBALLIGHTING_VALUES ? GLL::state.values[v] : 0.0f;
}
const GFX_TEXTURE* Presentation_GetFloorColourTexture() { return GLL::state.floor; }

int32_t Presentation_SampleFloorColour(const float position[4]) {
  GFX_TEXTURE* t = GLL::state.floor;
  if (!t || !position || t->width == 0 || t->height == 0) return -1;
  // World 0 falls on the middle of the map. On a 256 texel axis, 100 units give 100 * 0.0817 + 128
  // = 136.2, texel 136; 2000 units give 291.3, held at texel 255.
  const auto axis = [](float world, uint16_t texels) {
    float c = world * GLOBALLIGHTING_FLOOR_TEXELS_PER_UNIT + static_cast<float>(texels) * 0.5f;
    const float last = static_cast<float>(texels - 1);
    // Written as a negated comparison so that a NaN coordinate also ends at 0 instead of reaching
    // the integer cast.
    if (!(c > 0.0f)) c = 0.0f;
    if (!(c < last)) c = last;
    return static_cast<uint32_t>(c);
  };
  // A texel of 0xFFFFFFFF comes back as -1 too, so the result alone doesn't tell white from no
  // map; the material set-up tests the map pointer first.
  return static_cast<int32_t>(Gfx_GetTexel(t, axis(position[0], t->width), axis(position[2], t->height), 0, 0, 0, 0));
}

void Presentation_SampleArenaLight(const float*, float out[3]) {
  // No arena light map is loaded in this program: every place gets the
  // map's default, white.
  out[0] = out[1] = out[2] = 1.0f;
}

void Presentation_SetupPropMaterial(const float* matrix, float value) {
  const float* at = matrix ? matrix + 12 : nullptr;
  // The sampled vectors are made before anything is recorded: a vector
  // written in pieces and read back whole at once stalls the read.
  const float* floor = GLL::kWhiteFloor;
  alignas(16) float sampled_floor[4];
  if (matrix && GLL::state.floor) {
    // Bits 16 to 23 become the first float, 8 to 15 the second and 0 to 7 the third: 0x804020
    // gives about 0.50, 0.25 and 0.13. The top byte is dropped and the fourth float is 1. A -1
    // unpacks to white.
    const uint32_t c = static_cast<uint32_t>(Presentation_SampleFloorColour(at));
    constexpr float k = 1.0f / 255.0f;
    sampled_floor[0] = static_cast<float>((c >> 16) & 0xFFu) * k;
    sampled_floor[1] = static_cast<float>((c >> 8) & 0xFFu) * k;
    sampled_floor[2] = static_cast<float>(c & 0xFFu) * k;
    sampled_floor[3] = 1.0f;
    floor = sampled_floor;
  }
  float sampled[3] = {1.0f, 1.0f, 1.0f};
  Presentation_SampleArenaLight(at, sampled);
  alignas(16) const float light[4] = {sampled[0], sampled[1], sampled[2], value};
  const GLL::VECTORS& made = GLL::state.vectors;
  // Grading and hue need both a place and loaded lighting, otherwise the neutral defaults go out.
  // The style is sent without this test, since the state holds the default style while nothing is
  // loaded.
  const bool lit = matrix && GLL::state.loaded;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  GLL::SetAll(writer, GLOBALLIGHTING_REGISTER_FLOOR, floor);
  GLL::SetAll(writer, GLOBALLIGHTING_REGISTER_GRADING, lit ? made.grading : GLL::kDefaultGrading);
  GLL::SetAll(writer, GLOBALLIGHTING_REGISTER_HUE, lit ? made.hue : GLL::kDefaultHue);
  GLL::SetAll(writer, GLOBALLIGHTING_REGISTER_STYLE, made.style);
  GLL::SetAll(writer, GLOBALLIGHTING_REGISTER_LIGHT, light);
  // The same vector goes to both light registers; a change to one write must be made to the other.
  GLL::SetAll(writer, GLOBALLIGHTING_REGISTER_LIGHT_COPY, light);
  if (matrix) GameText_ApplyVegasLighting(at);
}

void Presentation_ClampEffectBaseForVenue(float* record) {
  // Only an upper limit: in the clamp venue 700 becomes 680, while 650 or a negative value stays.
  if (record && GLL::VenueCode() == GLL::kClampVenue && record[1] > GLL::kVenueLimit) record[1] = GLL::kVenueLimit;
}
void Presentation_ClampEffectPeakForVenue(float* record) {
  if (record && GLL::VenueCode() == GLL::kClampVenue && record[5] > GLL::kVenueLimit) record[5] = GLL::kVenueLimit;
}
