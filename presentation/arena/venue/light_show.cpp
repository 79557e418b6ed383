#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "presentation/arena/venue/light_show.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_parameters.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/general_options.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/venue/arena_locators.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/camera_flashes.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/device/device_state.h"
#include "render/resource/pixel_convert.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_records.h"
#include "ui/scene/arena_spot.h"
#include "presentation/arena/commercial/shoe_commercial.h"

// Indexed by show number. Rows 0 and 1 name the same scene, so they must agree on looping: set-up
// writes the flag row by row and the later one wins.
const ARENA_SHOW_ROW ARENA_SHOW_TABLE[ARENA_SHOWS] = {{0x4FAE7A56u, 0}, {0x4FAE7A56u, 0}, {0xC6A4776Eu, 1},
                                                      {0x1A05C520u, 1}, {0xC7966C9Au, 0}, {0xDF6539E4u, 0},
                                                      {0xA5602651u, 1}};
// Each projector fills four registers in a row from its first one, hence the spacing of 4 between
// 128, 132 and 136.
const ARENA_PROJECTOR_ROW ARENA_PROJECTOR_TABLE[3] = {
    {0x4BBE9365u, 0x1B0EA646u, 128, 13}, {0xD2B7C2DFu, 0x9581A1A5u, 132, 14}, {0xA5B0F249u, 0x592BA13Bu, 136, 15}};
const ARENA_POINT_LIGHT_ROW ARENA_POINT_LIGHT_TABLE[2] = {{0xBB5544CCu, 219, 220}, {0x225C1576u, 221, 222}};

namespace light_show_local {

constexpr float kSnap = 0.1f;

LightShowState Cleared() {
  LightShowState s;
  std::memset(&s, 0, sizeof s);
  // A zeroed quaternion is no rotation, so the identity is set by hand. The fade stays at 0, which
  // makes the first update with a positive step start show 0.
  s.orientation = KZQUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
  return s;
}
LightShowState state = Cleared();
// The shoe commercial lives in this layer: its query is the default.
ARENA_LIGHT_SHOW_SERVICES Defaults() {
  ARENA_LIGHT_SHOW_SERVICES s;
  s.Arena_ShoeCommercialIsActive = &Arena_ShoeCommercialIsActive;
  return s;
}
ARENA_LIGHT_SHOW_SERVICES services = Defaults();
int32_t render_mode = 1;

int32_t Ask(int32_t (*f)(), int32_t otherwise) { return f ? f() : otherwise; }

// Stadium detail on, the front-end setting not 2 and shader detail on.
bool DetailAllows() {
  const ARENA_SCENE_SERVICES& sv = Arena_GetSceneServices();
  return GameMode_GetStadiumDetailLevel() != 0 && Ask(sv.GameMode_GetMenuSetting, 0) != 2 &&
         Ask(sv.Main_GetShaderDetail, 1) != 0;
}

// A show scene's marker (96-byte second-kind item) of the key.
const uint8_t* FindMarker(GFX_SCENE_INSTANCE* scene, uint32_t key) {
  // Markers are read by byte offset throughout: the matrix at 0, the name at 68, the parameter
  // table at 76, the intensity at 84 and the colour at 88. The pointer returned leads into the
  // scene's own data, so it is good only as long as the scene is.
  const auto* items = scene && scene->items2 ? Gfx_ScenePtr<const uint8_t>(scene->items2) : nullptr;
  for (int32_t i = 0; items && i < scene->item2_count; ++i) {
    const uint8_t* m = items + static_cast<size_t>(i) * GFX_SCENE_ITEM2_SIZE;
    uint32_t name;
    std::memcpy(&name, m + 68, 4);
    if (name == key) return m;
  }
  return nullptr;
}
KZMATRIX MarkerMatrix(const uint8_t* m) {
  KZMATRIX out;
  std::memcpy(&out, m, sizeof out);
  return out;
}
float MarkerFloat(const uint8_t* m, uint32_t offset) {
  float v;
  std::memcpy(&v, m + offset, 4);
  return v;
}
uint32_t MarkerWord(const uint8_t* m, uint32_t offset) {
  uint32_t v;
  std::memcpy(&v, m + offset, 4);
  return v;
}
// The marker's field of view in 16-bit units, or 4096 without one.
int32_t MarkerFov(const uint8_t* m) {
  auto* table = Gfx_ScenePtr<KZPARAMETER_TABLE>(MarkerWord(m, 76));
  KZPARAMETER_ROW* row = table ? Util_FindParameter(table, ARENA_PROJECTOR_FOV_PARAMETER) : nullptr;
  if (!row || row->kind == KZPARAMETER_KIND_POINTER) return ARENA_DEFAULT_PROJECTOR_FOV;
  float radians;
  std::memcpy(&radians, row->value, 4);
  // A full turn is 65536, so 0.7854 radians, or 45 degrees, becomes 8192. The default of 4096 is
  // 22.5 degrees.
  return static_cast<int32_t>(std::lround(radians * 65536.0f / 6.2831853f));
}

GFX_TEXTURE* BoundTexture(GFX_SCENE_NODE* material, uint32_t slot_hash) {
  GFX_PARAMETER_HANDLE h{};
  if (!material || !material->data || !Gfx_FindSceneTextureSlot(material, slot_hash, &h) || !h.entry) return nullptr;
  const auto* slot = static_cast<const GFX_TEXTURE_SLOT*>(h.entry);
  return reinterpret_cast<const GFX_TEXTURE_BINDING*>(material->data.get() + slot->binding_offset)->texture.get();
}

constexpr uint32_t kBorderAddress = 4;  // the sampler's border address mode

// The show material's sampler parameter truncated to an integer, 0
// without the material or the parameter.
uint32_t ShowMipLevel() {
  GFX_PARAMETER_HANDLE h{};
  float v = 0.0f;
  if (!state.material || !Gfx_FindSceneParameter(state.material, ARENA_SHOW_SAMPLER_PARAMETER, &h) ||
      !Gfx_ReadParameterFloatsHandle(h, &v, 1) || !(v > 0.0f))
    return 0;
  // The limit is the largest float below 2^32; converting anything larger to uint32_t would be
  // undefined. The negated test above also sends NaN to 0.
  return v < 4294967040.0f ? static_cast<uint32_t>(v) : 0xFFFFFF00u;
}

// The logo's sampler words the projectors change (address u and v, border
// colour, most detailed level), set for them and put back afterwards: the
// logo is the club's own texture, drawn elsewhere with its own states.
struct LOGO_SAMPLER {
  static constexpr uint32_t kStates[4] = {GPU_SAMP_ADDRESSU, GPU_SAMP_ADDRESSV, GPU_SAMP_BORDERCOLOR,
                                          GPU_SAMP_MAXMIPLEVEL};
  GFX_SAMPLER_BLOCK* blocks[2] = {};
  uint32_t kept[2][4] = {};
  explicit LOGO_SAMPLER(GFX_TEXTURE* logo) {
    if (!logo) return;
    blocks[0] = &logo->sampler;
    // A texture that keeps a block of its own is recorded from that one.
    auto* own = const_cast<GFX_SAMPLER_BLOCK*>(Gfx_GetSamplerBlock(logo));
    // The second entry is filled only when it is a different block. Listing one block twice would
    // save the values already changed, and the destructor would then restore those.
    if (own != blocks[0]) blocks[1] = own;
    const uint32_t set[4] = {kBorderAddress, kBorderAddress, 0, ShowMipLevel()};
    for (int b = 0; b < 2; ++b)
      for (int k = 0; blocks[b] && k < 4; ++k) {
        kept[b][k] = blocks[b]->values[kStates[k]];
        blocks[b]->values[kStates[k]] = set[k];
      }
  }
  ~LOGO_SAMPLER() {
    for (int b = 0; b < 2; ++b)
      for (int k = 0; blocks[b] && k < 4; ++k) blocks[b]->values[kStates[k]] = kept[b][k];
  }
  LOGO_SAMPLER(const LOGO_SAMPLER&) = delete;
  LOGO_SAMPLER& operator=(const LOGO_SAMPLER&) = delete;
};

void SetShared(GFX_COMMAND_WRITER* w, uint32_t reg, const float v[4]) {
  Gfx_SetVertexConstant(w, reg, v, 0);
  Gfx_SetPixelConstant(w, reg, v, 0);
}

// Runs when the fade reaches zero, so the swap happens in the dark. The pointers into the old
// scene are cleared before the early return, so a show without a scene leaves none of them behind.
void StartShow() {
  LightShowState& s = state;
  s.current = s.requested;
  s.finished = 0;
  GFX_SCENE_INSTANCE* scene = s.scenes[s.current];
  for (int k = 0; k < 3; ++k) s.projectors[k] = nullptr, s.projector_textures[k] = nullptr;
  s.lights[0] = s.lights[1] = nullptr;
  s.focus[0] = s.focus[1] = s.focus[2] = nullptr;
  s.material = nullptr;
  if (!scene) return;
  s.show_time = scene->start_time;
  scene->SetTime(1, s.show_time);
  s.material = Arena_FindSceneMaterial(scene, ARENA_SHOW_MATERIAL);
  for (int k = 0; k < 3; ++k) {
    s.projectors[k] = FindMarker(scene, ARENA_PROJECTOR_TABLE[k].marker);
    s.projector_textures[k] = BoundTexture(s.material, ARENA_PROJECTOR_TABLE[k].texture_parameter);
    // A projected picture ends at its edge: both axes on the border.
    if (GFX_TEXTURE* t = s.projector_textures[k])
      t->sampler.values[GPU_SAMP_ADDRESSU] = t->sampler.values[GPU_SAMP_ADDRESSV] = kBorderAddress;
  }
  for (int k = 0; k < 2; ++k) s.lights[k] = FindMarker(scene, ARENA_POINT_LIGHT_TABLE[k].marker);
  auto* items = scene->items3 ? Gfx_ScenePtr<ARENA_LOCATOR>(scene->items3) : nullptr;
  int32_t n = 0;
  for (int32_t i = 0; items && i < scene->item3_count && n < 3; ++i) {
    // Comparing six characters takes in the terminator, so only the exact name "focus" matches and
    // "focus2" does not. The first three in scene order are kept.
    const char16_t* name = items[i].name.get();
    if (name && std::char_traits<char16_t>::compare(name, u"focus", 6) == 0) s.focus[n++] = &items[i];
  }
}

// The rotation whose forward axis (0, 0, -1) points from the position at the
// point, keeping the up axis as near the given one as it can.
KZQUATERNION Aim(const float position[3], const float at[4], const float up_hint[3]) {
  // The third row points from the target back to the light, which puts the target on the negative
  // z axis. A light at (0, 0, 5) aimed at the origin with up (0, 1, 0) gives the identity, and so
  // does a target at the light's own position.
  float back[3] = {position[0] - at[0], position[1] - at[1], position[2] - at[2]};
  float l = std::sqrt(back[0] * back[0] + back[1] * back[1] + back[2] * back[2]);
  KZQUATERNION q{1.0f, 0.0f, 0.0f, 0.0f};
  if (!(l > 0.0f)) return q;
  for (float& v : back) v /= l;
  float right[3] = {up_hint[1] * back[2] - up_hint[2] * back[1], up_hint[2] * back[0] - up_hint[0] * back[2],
                    up_hint[0] * back[1] - up_hint[1] * back[0]};
  l = std::sqrt(right[0] * right[0] + right[1] * right[1] + right[2] * right[2]);
  // The up hint is parallel to the aim, so their cross product is zero; the x axis stands in to
  // avoid dividing by 0.
  if (!(l > 0.0f)) right[0] = 1.0f, right[1] = right[2] = 0.0f, l = 1.0f;
  for (float& v : right) v /= l;
  const float up[3] = {back[1] * right[2] - back[2] * right[1], back[2] * right[0] - back[0] * right[2],
                       back[0] * right[1] - back[1] * right[0]};
  KZMATRIX m{};
  for (int k = 0; k < 3; ++k) m.m[0][k] = right[k], m.m[1][k] = up[k], m.m[2][k] = back[k];
  m.m[3][3] = 1.0f;
  Util_QuaternionFromMatrix(&q, &m);
  return q;
}

// Turns the spotlight from the old subject's last known place to the new subject's present one.
// Where there is no subject, or its position cannot be had, the marker's own direction takes that
// end of the turn. The position always comes from the marker.
void UpdateSpotlight(float dt) {
  LightShowState& s = state;
  const uint8_t* marker = s.projectors[0];
  if (!marker) return;
  const KZMATRIX m = MarkerMatrix(marker);
  const float position[3] = {m.m[3][0], m.m[3][1], m.m[3][2]};
  const float up[3] = {m.m[1][0], m.m[1][1], m.m[1][2]};
  KZQUATERNION own;
  Util_QuaternionFromMatrix(&own, &m);
  const KZQUATERNION from = s.previous_subject ? Aim(position, s.previous_aim, up) : own;
  KZQUATERNION to = own;
  float p[4];
  if (s.subject && services.Overlay_GetSubjectPosition && services.Overlay_GetSubjectPosition(s.subject, p)) {
    std::memcpy(s.aim, p, sizeof p);
    to = Aim(position, s.aim, up);
  }
  // The blend falls from 1 to 0 in a second. At 0.5 the weight is already 0.75, so the turn starts
  // fast and settles slowly.
  Util_SlerpQuaternions(&s.orientation, &from, &to, 1.0f - s.blend * s.blend);
  Util_QuaternionsToMatrices(&s.orientation, 1, &s.spotlight);
  s.spotlight.m[3][0] = position[0], s.spotlight.m[3][1] = position[1], s.spotlight.m[3][2] = position[2];
  s.spotlight.m[3][3] = 1.0f;
  s.blend -= dt;
  s.blend = s.blend < 0.0f ? 0.0f : s.blend > 1.0f ? 1.0f : s.blend;
}

// Interpolates unless the values are more than 0.1 apart. When a show time jumps from 9.98 back to
// 0.01, a fraction of 0.5 would give about 5.0; this keeps 9.98.
float Snap(float a, float b, float f) { return std::fabs(b - a) > kSnap ? a : a + (b - a) * f; }

}  // namespace light_show_local

namespace LSL = light_show_local;

// Null brings back the defaults, which still include the shoe commercial query, rather than an
// empty set.
void Arena_SetLightShowServices(const ARENA_LIGHT_SHOW_SERVICES* s) {
  LSL::services = s ? *s : LSL::Defaults();
}
const ARENA_LIGHT_SHOW_SERVICES& Arena_GetLightShowServices() { return LSL::services; }
const LightShowState& Arena_GetLightShowState() { return LSL::state; }

void Arena_StartLightShow() {
  GFX_SCENE_INSTANCE* scenes[ARENA_SHOWS];
  for (int32_t i = 0; i < ARENA_SHOWS; ++i)
    scenes[i] = static_cast<GFX_SCENE_INSTANCE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, ARENA_SHOW_TABLE[i].scene, ARENA_SCENE_TYPE, 0, nullptr, 0));
  auto* logo = static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, ARENA_LOGO_CONTEXT,
                                                           Util_HashNameConst("logo"), ARENA_TEXTURE_TYPE, 0, nullptr, 0));
  Arena_SetUpLightShow(scenes, logo);
}

// Null scenes and a null logo are accepted, and a second call before Arena_EndLightShow changes
// nothing.
void Arena_SetUpLightShow(GFX_SCENE_INSTANCE* const scenes[ARENA_SHOWS], GFX_TEXTURE* logo) {
  LightShowState& s = LSL::state;
  if (s.ready) return;
  for (int32_t i = 0; i < ARENA_SHOWS; ++i) {
    s.scenes[i] = scenes ? scenes[i] : nullptr;
    if (!s.scenes[i]) continue;
    if (ARENA_SHOW_TABLE[i].loop)
      s.scenes[i]->flags |= GFX_INSTANCE_LOOPING;
    else
      s.scenes[i]->flags &= ~GFX_INSTANCE_LOOPING;
  }
  s.logo = logo;
  s.channel = REPLAY_CHANNEL{};
  s.channel.id = Replay_ChannelId('S', 'p');
  s.channel.apply.pair = [](REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float f) {
    Arena_ApplySpotlightSample(static_cast<const uint8_t*>(a), static_cast<int32_t>(la), static_cast<const uint8_t*>(b),
                               static_cast<int32_t>(lb), f);
  };
  Replay_LinkChannel(&s.channel, 0);
  s.ready = 1;
}

void Arena_EndLightShow() {
  if (!LSL::state.ready) return;
  // The channel is a member of the state, so it has to be unlinked before the state is cleared.
  Replay_UnlinkChannel(&LSL::state.channel);
  LSL::state = LSL::Cleared();
}

// An active commercial or a hold turns the request into show 0 rather than refusing it. The fade
// becomes positive, at most 0.5, and keeps its present level: a request at -0.2, in mid fade-in,
// continues from 0.2 and dims from there without a jump. During a fade-out the latest request
// wins.
void Arena_RequestLightShow(int32_t show) {
  LightShowState& s = LSL::state;
  if (LSL::Ask(LSL::services.Arena_ShoeCommercialIsActive, 0)) show = 0;
  if (LSL::Ask(LSL::services.GameType_HoldsLightShowOff, 0)) show = 0;
  if (show < 0 || show >= ARENA_SHOWS || show == s.requested) return;
  s.requested = show;
  s.fade = std::fmin(std::fabs(s.fade), 0.5f);
}

void Arena_UpdateLightShow(float dt) {
  LightShowState& s = LSL::state;
  if (!s.ready) return;
  s.last_dt = dt;
  const float before = s.fade;
  s.fade -= dt;
  // The fade counts down without stopping: positive while the old show dims, negative while the
  // new one brightens. The crossing is seen once per request.
  if (before >= 0.0f && s.fade < 0.0f) {
    LSL::StartShow();
    // Just below zero, so brightness begins at 0 and the next update does not see another
    // crossing; exactly 0 would start the show again.
    s.fade = -FLT_TRUE_MIN;
  }
  if (GFX_SCENE_INSTANCE* scene = s.scenes[s.current]) {
    if (Arena_AdvanceSceneTime(scene, &s.show_time, dt)) s.finished = 1;
  } else {
    // A show without a scene counts as finished at once, so a caller waiting for its end is not
    // left waiting.
    s.finished = 1;
  }
  if (s.current == ARENA_SPOTLIGHT_SHOW) {
    // Space is reserved first but filled after the spotlight has moved, so the record holds this
    // update's pose. The spotlight moves even when no record is given.
    auto* record = static_cast<uint8_t*>(Replay_ReserveKeyframe(&s.channel, sizeof(ARENA_SPOT_KEYFRAME)));
    LSL::UpdateSpotlight(dt);
    if (record) {
      ARENA_SPOT_KEYFRAME k{};
      k.time = s.scenes[ARENA_SPOTLIGHT_SHOW] ? s.show_time : 0.0f;
      k.position[0] = s.spotlight.m[3][0], k.position[1] = s.spotlight.m[3][1], k.position[2] = s.spotlight.m[3][2];
      k.orientation[0] = s.orientation.w, k.orientation[1] = s.orientation.x;
      k.orientation[2] = s.orientation.y, k.orientation[3] = s.orientation.z;
      std::memcpy(record, &k, sizeof k);
    }
  }
  // A point light without a marker or with a black colour takes a crowd flash.
  for (int32_t k = 0; k < 2; ++k) {
    const uint8_t* m = s.lights[k];
    bool dark = !m;
    if (m) {
      const uint32_t c = LSL::MarkerWord(m, 88);
      const float* lin = Gfx_SrgbToLinearTable();
      const float r = lin[(c >> 16) & 0xFF], g = lin[(c >> 8) & 0xFF], b = lin[c & 0xFF];
      // Measured on linear values: 0.018 in each channel sums to about 0.00097 and is dark, while
      // 0.02 gives 0.0012 and keeps the marker's light.
      dark = r * r + g * g + b * b <= 0.001f;
    }
    float p[4], age = 0.0f;
    if (dark && Arena_GetCameraFlash(k, p, &age)) {
      s.slots[k].on = 1;
      std::memcpy(s.slots[k].position, p, sizeof p);
      s.slots[k].position[1] += 182.88f;
      s.slots[k].intensity = age;
    } else {
      s.slots[k].on = 0;
    }
  }
}

// Builds the transform from world space to projector texture coordinates. In front of the light z
// is negative, so dividing by the last coordinate, -z, gives u = s * x / -z + 0.5: the centre
// falls on 0.5, and with a field of view of 16384 (90 degrees) s is 0.5 and the edge x = -z falls
// on 1. A matrix that cannot be inverted gives zeros in the first three registers.
void Arena_ComputeProjectorRegisters(const KZMATRIX& matrix, int32_t fov, float w, float out[4][4]) {
  const int32_t a = fov > 0 ? fov : ARENA_DEFAULT_PROJECTOR_FOV;  // a field of view of 0 would divide by tan 0
  const float s = 0.5f / std::tan(static_cast<float>(a) * 0.5f * (6.2831853f / 65536.0f));
  KZMATRIX p{};
  p.m[0][0] = s;
  p.m[1][1] = s;
  p.m[2][0] = -0.5f, p.m[2][1] = -0.5f, p.m[2][2] = -1.0f, p.m[2][3] = -1.0f;
  KZMATRIX inverse;
  if (!Util_InvertAffineMatrix(&inverse, &matrix)) std::memset(&inverse, 0, sizeof inverse);
  // Flips the vertical axis, as texture rows run downwards.
  for (int r = 0; r < 4; ++r) inverse.m[r][1] = -inverse.m[r][1];
  KZMATRIX q;
  Util_MultiplyMatrices(&q, &inverse, &p);
  // Rows 0, 1 and 3 of the transpose: columns 0, 1 and 3 of q.
  const int columns[3] = {0, 1, 3};
  // Each register holds one column, so a dot product with (x, y, z, 1) yields one coordinate. The
  // depth column is left out.
  for (int i = 0; i < 3; ++i)
    for (int r = 0; r < 4; ++r) out[i][r] = q.m[r][columns[i]];
  out[3][0] = matrix.m[3][0], out[3][1] = matrix.m[3][1], out[3][2] = matrix.m[3][2], out[3][3] = w;
}

void Arena_SetLightShowConstants() {
  LightShowState& s = LSL::state;
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!w) return;
  // The sampler records below copy the states they are given.
  const LSL::LOGO_SAMPLER logo(s.logo);
  // Full brightness from 0.5 s either side of the switch: a fade of 0.3 or -0.3 gives 0.6.
  const float b = std::fmin(1.0f, 2.0f * std::fabs(s.fade));
  for (int32_t i = 0; i < 3; ++i) {
    const uint8_t* marker = s.projectors[i];
    // A projector without a marker still has its registers written, with an identity matrix and
    // intensity 0, so values from an earlier show do not linger.
    KZMATRIX m{};
    for (int k = 0; k < 4; ++k) m.m[k][k] = 1.0f;
    // Only the first projector of the spotlight show follows a subject; its pose comes from the
    // state and not from the marker.
    if (i == 0 && s.current == ARENA_SPOTLIGHT_SHOW && marker)
      m = s.spotlight;
    else if (marker)
      m = LSL::MarkerMatrix(marker);
    float regs[4][4];
    Arena_ComputeProjectorRegisters(m, marker ? LSL::MarkerFov(marker) : ARENA_DEFAULT_PROJECTOR_FOV,
                                    marker ? LSL::MarkerFloat(marker, 84) * b : 0.0f, regs);
    for (int r = 0; r < 4; ++r) LSL::SetShared(w, ARENA_PROJECTOR_TABLE[i].first_register + r, regs[r]);
    GFX_TEXTURE* t = Arena_GetProjectorTexture(i);
    if (t) Gfx_RecordSampler(w, ARENA_PROJECTOR_TABLE[i].sampler, t, 0);
  }
  for (int32_t k = 0; k < 2; ++k) {
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f}, colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // A flash takes the place of the marker's light and is not scaled by the show's fade. With
    // neither, the light is written as black.
    if (s.slots[k].on) {
      std::memcpy(position, s.slots[k].position, sizeof position);
      const float m = s.slots[k].intensity * 300000.0f;
      colour[0] = colour[1] = colour[2] = m;
    } else if (const uint8_t* marker = s.lights[k]) {
      const KZMATRIX mm = LSL::MarkerMatrix(marker);
      position[0] = mm.m[3][0], position[1] = mm.m[3][1], position[2] = mm.m[3][2];
      const uint32_t c = LSL::MarkerWord(marker, 88);
      const float* lin = Gfx_SrgbToLinearTable();
      const float scale = LSL::MarkerFloat(marker, 84) * b;
      colour[0] = lin[(c >> 16) & 0xFF] * scale, colour[1] = lin[(c >> 8) & 0xFF] * scale;
      colour[2] = lin[c & 0xFF] * scale;
    }
    LSL::SetShared(w, ARENA_POINT_LIGHT_TABLE[k].position_register, position);
    LSL::SetShared(w, ARENA_POINT_LIGHT_TABLE[k].colour_register, colour);
  }
  const float ambient[4] = {0.0f, 0.0f, 0.0f, 1500.0f};
  LSL::SetShared(w, 223, ambient);
}

// A projector whose material has no texture bound shows the logo, which may itself be null.
GFX_TEXTURE* Arena_GetProjectorTexture(int32_t i) {
  if (i < 0 || i > 2) return nullptr;
  return LSL::state.projector_textures[i] ? LSL::state.projector_textures[i] : LSL::state.logo;
}

void Arena_DrawLightShow(GFX_VIEW*) {
  const LightShowState& s = LSL::state;
  if (!s.ready || !LSL::DetailAllows()) return;
  if (GFX_SCENE_INSTANCE* scene = s.scenes[s.current]) scene->SubmitParts();
}

// Returns 0 whenever the show must not affect rendering, which is also the number of the first
// show, so callers can read 0 as no special lighting. An unset effect-state service counts as
// state 2, the one that permits a show.
int32_t Arena_GetActiveLightShow() {
  const ARENA_LIGHT_SHOW_SERVICES& sv = LSL::services;
  if (LSL::Ask(sv.Replay_IsInstantReplayActive, 0) || LSL::Ask(sv.Replay_IsReelInPhase6, 0) || !LSL::DetailAllows() ||
      LSL::Ask(sv.Gfx_GetRenderEffectState, 2) != 2)
    return 0;
  return LSL::state.current;
}

int32_t Arena_IsLightShowFinished() { return LSL::state.finished; }

// The index is clamped, and an empty place falls back to the first focus: with two found, index 2
// gives the first. With none, the result is 0 and the point is (0, 1000, 0). The output may be
// null.
int32_t Arena_GetLightShowFocus(int32_t index, float out[4]) {
  const LightShowState& s = LSL::state;
  const int32_t i = index > 2 ? 2 : index < 0 ? 0 : index;
  const ARENA_LOCATOR* l = s.focus[i] ? s.focus[i] : s.focus[0];
  if (!l) {
    if (out) out[0] = 0.0f, out[1] = 1000.0f, out[2] = 0.0f, out[3] = 1.0f;
    return 0;
  }
  if (out) out[0] = l->world[0], out[1] = l->world[1], out[2] = l->world[2], out[3] = 1.0f;
  return 1;
}

// Ignored until the spotlight show is current, which is after the fade-out and not at the request.
// The last aim is kept as the start of the turn, since the old subject is not asked for its
// position again.
void Arena_SetSpotlightSubject(const void* subject) {
  LightShowState& s = LSL::state;
  if (s.current != ARENA_SPOTLIGHT_SHOW) return;
  s.previous_subject = s.subject;
  std::memcpy(s.previous_aim, s.aim, sizeof s.aim);
  s.subject = subject;
  s.blend = 1.0f;
}

const KZMATRIX* Arena_GetSpotlightMatrices() { return &LSL::state.spotlight; }

// Writes the pose straight into the live state. Arena_UpdateLightShow computes it anew while the
// spotlight show has its marker, so a sample holds only until that update. Records too short for
// the keyframe return 0 and change nothing.
int32_t Arena_ApplySpotlightSample(const uint8_t* a, int32_t size_a, const uint8_t* b, int32_t size_b, float f) {
  constexpr int32_t n = sizeof(ARENA_SPOT_KEYFRAME);
  if (!a || !b || size_a < n || size_b < n) return 0;
  ARENA_SPOT_KEYFRAME ka, kb;
  std::memcpy(&ka, a, n);
  std::memcpy(&kb, b, n);
  LightShowState& s = LSL::state;
  const KZQUATERNION qa{ka.orientation[0], ka.orientation[1], ka.orientation[2], ka.orientation[3]};
  const KZQUATERNION qb{kb.orientation[0], kb.orientation[1], kb.orientation[2], kb.orientation[3]};
  Util_SlerpQuaternions(&s.orientation, &qa, &qb, f);
  Util_QuaternionsToMatrices(&s.orientation, 1, &s.spotlight);
  for (int k = 0; k < 3; ++k) s.spotlight.m[3][k] = ka.position[k] + (kb.position[k] - ka.position[k]) * f;
  s.spotlight.m[3][3] = 1.0f;
  s.show_time = LSL::Snap(ka.time, kb.time, f);
  if (GFX_SCENE_INSTANCE* scene = s.scenes[ARENA_SPOTLIGHT_SHOW]) scene->SetTime(1, s.show_time);
  return 1;
}

// Pairs with Arena_EndRenderMode, which needs the same record to put the mode back; with null
// nothing is saved. With detail allowed and no full-screen override, a light rig wins over an
// active show. Otherwise the mode depends only on shader detail, 1 with it and 4 without.
void Arena_BeginRenderMode(ARENA_RENDER_MODE* saved, GFX_VIEW*) {
  if (saved) saved->writer = Gfx_GetCommandWriter(), saved->mode = LSL::render_mode;
  const ARENA_SCENE_SERVICES& sv = Arena_GetSceneServices();
  const int32_t shader = LSL::Ask(sv.Main_GetShaderDetail, 1);
  if (LSL::DetailAllows() && !LSL::Ask(sv.Gfx_IsFullScreenOverrideActive, 0))
    LSL::render_mode = GameText_HasArenaLightRig() ? 8 : Arena_GetActiveLightShow() ? 2 : 1;
  else
    LSL::render_mode = shader ? 1 : 4;
}

void Arena_EndRenderMode(const ARENA_RENDER_MODE* saved) {
  if (saved) LSL::render_mode = saved->mode;
}

int32_t Arena_GetRenderMode() { return LSL::render_mode; }
