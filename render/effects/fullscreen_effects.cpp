#include "render/effects/fullscreen_effects.h"

#include <cstring>

#include "engine/core/hooks.h"
#include "engine/hash/name_hash.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/writer_group.h"
#include "render/command/writer_state.h"
#include "render/device/device_state.h"
#include "render/effects/screen_look.h"
#include "render/effects/stereo.h"
#include "render/frame/frame_cycle.h"
#include "render/render_services.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"
#include "render/view/view.h"

const FXAA_CONSTANTS FXAA_SETTINGS = {0.5f, 8.0f, 0.125f, 0.05f, 0.75f, 0.166f, 0.0833f};

namespace fullscreen_effects_local {

FULLSCREEN_EFFECTS_STATE state = [] {
  FULLSCREEN_EFFECTS_STATE s{};
  s.dof_level = s.glow_level = 1;
  s.far_distance = 5000.0f;
  s.camera_glow_value = 1.0f;
  s.camera_glow_pair[0] = 0.2f;
  s.camera_glow_pair[1] = 2.0f;
  s.offscreen_scale = 0.6f;
  return s;
}();
MSAA_TARGETS msaa{};
OFFSCREEN_TARGETS offscreen{};
FULLSCREENEFFECT_EVENTHANDLER handler;
int32_t fxaa_ready = 0;
GFX_TEXTURE* fxaa_texture = nullptr;
GFX_EFFECT_MATERIAL fxaa_material, composite_material;
int materials_built = 0;
int rebuilding = 0;
int32_t match_seen = 0;

constexpr uint32_t kMsaaTargetName = 0xfd1e34ccu;
constexpr int32_t kConfigMsaa = 7, kConfigMsaaQuality = 8, kConfigDepthOfField = 10;

const GFX_RENDER_SERVICES& S() { return Gfx_GetRenderServices(); }
int32_t Config(int32_t key) { return S().Main_GetConfigValue ? S().Main_GetConfigValue(key) : 0; }
int32_t MatchActive() { return S().Main_GetActiveMatch ? S().Main_GetActiveMatch() : 0; }
int32_t Ask(int32_t (*query)()) { return query ? query() : 0; }

void Trace(const char* step) { Gfx_TraceFrameStep(step); }

void BuildMaterials() {
  if (materials_built) return;
  static const uint32_t kFxaaTechniques[] = {"Fxaa"_kzhash};
  static const GFX_EFFECT_PARAMETER_DEF fxaa[] = {
      {"tex"_kzhash, GFX_EFFECT_TEXTURE, 0},
      {"fxaaQualityRcpFrame"_kzhash, GFX_EFFECT_VECTOR, 1},
      {"fxaaConsoleRcpFrameOpt"_kzhash, GFX_EFFECT_VECTOR, 1},
      {"fxaaConsoleRcpFrameOpt2"_kzhash, GFX_EFFECT_VECTOR, 1},
      {"fxaaConsoleEdgeSharpness"_kzhash, GFX_EFFECT_VECTOR, 1},
      {"fxaaConsoleEdgeThreshold"_kzhash, GFX_EFFECT_VECTOR, 1},
      {"fxaaConsoleEdgeThresholdMin"_kzhash, GFX_EFFECT_VECTOR, 1},
      {"fxaaQualitySubpix"_kzhash, GFX_EFFECT_VECTOR, 1},
      {"fxaaQualityEdgeThreshold"_kzhash, GFX_EFFECT_VECTOR, 1},
      {"fxaaQualityEdgeThresholdMin"_kzhash, GFX_EFFECT_VECTOR, 1},
  };
  Gfx_InitEffectMaterial(&fxaa_material, "Fxaa"_kzhash, kFxaaTechniques, 1, fxaa, 10);
  Gfx_SelectEffectTechnique(&fxaa_material, "Fxaa"_kzhash);
  static const GFX_EFFECT_PROGRAM_DEF kFxaaPrograms[] = {{0, "effect_plain.vs", "fxaa.ps"}};
  Gfx_SetEffectPrograms(&fxaa_material, kFxaaPrograms, 1);
  for (const uint32_t st : {0u, 3u, 13u}) Gfx_SetEffectState(&fxaa_material, st, 0);
  static const uint32_t kCompositeTechniques[] = {"Composite"_kzhash};
  static const GFX_EFFECT_PARAMETER_DEF composite[] = {{"Texture"_kzhash, GFX_EFFECT_TEXTURE, 0},
                                                       {"Colour"_kzhash, GFX_EFFECT_VECTOR, 1},
                                                       {"KeepAlpha"_kzhash, GFX_EFFECT_VECTOR, 1},
                                                       {"Placement"_kzhash, GFX_EFFECT_VECTOR, 1}};
  Gfx_InitEffectMaterial(&composite_material, "Composite"_kzhash, kCompositeTechniques, 1, composite, 4);
  Gfx_SelectEffectTechnique(&composite_material, "Composite"_kzhash);
  static const GFX_EFFECT_PROGRAM_DEF kCompositePrograms[] = {{0, "composite.vs", "composite.ps"}};
  Gfx_SetEffectPrograms(&composite_material, kCompositePrograms, 1);
  Gfx_SetEffectState(&composite_material, 0, 0);
  Gfx_SetEffectState(&composite_material, 3, 0);
  materials_built = 1;
}

void ReleaseRecord(GFX_TEXTURE*& texture) {
  if (!texture) return;
  Gfx_ReleaseTexture(texture);
  texture = nullptr;
}

GFX_TEXTURE* MakeTarget(GFX_TEXTURE* record, uint32_t format, uint32_t width, uint32_t height,
                        const GFX_TEXTURE_OPTIONS* options, uint32_t name_hash) {
  if (!width || !height || !Gfx_CreateRenderTarget(record, format, width, height, 1, 1, 1, options, nullptr, 0))
    return nullptr;
  if (name_hash) record->name_hash = name_hash;
  return record;
}

// The back buffer's and its depth surface's formats; A8R8G8B8 and D24S8
// while the device has not named them.
uint32_t BackFormat(const GFX_TEXTURE* t) { return t && t->format ? t->format : 21; }
uint32_t DepthFormat(const GFX_TEXTURE* t) { return t && t->format ? t->format : 75; }

GFX_COMMAND_BUFFER* Buffer() { return Gfx_GetCurrentCommandBuffer(); }

template <typename F>
void EachWriter(F f) {
  GFX_COMMAND_BUFFER* buffer = Buffer();
  for (GFX_COMMAND_WRITER* w = buffer ? buffer->writers : nullptr; w; w = w->next) f(w);
}

void SetCameraLens() {
  LENS_POINT& lens = state.lens;
  if (S().Arena_ComputeLensFocus) {
    float point[3];
    S().Arena_ComputeLensFocus(point);
    lens = LENS_POINT{point[0], point[1], point[2]};
  }
  const EFFECT_LEVEL* level = Gfx_GetEffectLevel(state.dof_level);
  if (level) lens.blur_scale *= level->blur_scale_factor;
}

void CopyDisplaySettings() {
  if (GFX_MODULE_DATA* data = Gfx_GetModuleData()) state.display = data->display_settings;
  Gfx_InitScreenView(&state.screen_view, nullptr);
}

void EmptyFrameStartHook() {}

}  // namespace fullscreen_effects_local

const FULLSCREEN_EFFECTS_STATE& Gfx_GetFullScreenEffectsState() { return fullscreen_effects_local::state; }
const MSAA_TARGETS& Gfx_GetMsaaTargets() { return fullscreen_effects_local::msaa; }
const OFFSCREEN_TARGETS& Gfx_GetOffscreenTargets() { return fullscreen_effects_local::offscreen; }

void Gfx_InitFullScreenEffects() {
  namespace L = fullscreen_effects_local;
  // The stereo end-of-frame hook goes last in the frame-end list (a function
  // already listed stays once: pipelines started again clear the list).
  Gfx_AddFrameEndHook(&Gfx_FinishStereoFrame, 1);
  if (L::state.users++ != 0) return;
  L::state.enabled = 1;
  DISPLAYEVENT_HANDLER::Register(&L::handler);
  Gfx_AddFrameStartHook(&L::EmptyFrameStartHook, 0);
  Gfx_ResetLookState();
  L::CopyDisplaySettings();
  Gfx_AddFilterUser();
  if (L::S().Arena_InitCameraLens) L::S().Arena_InitCameraLens();
  Gfx_CreateMsaaTargets();
  Gfx_CreateEffectLevels();
}

int32_t Gfx_GetFullScreenEffectsCount() { return fullscreen_effects_local::state.users; }

void FULLSCREENEFFECT_EVENTHANDLER::OnDisplayChanged(int32_t argument) {
  namespace L = fullscreen_effects_local;
  if (argument != 0) return;
  L::state.enabled = 0;
  Gfx_ReleaseEffectLevels();
  Gfx_ReleaseMsaaTargets();
  Gfx_ReleaseFilterUser();
  L::CopyDisplaySettings();
  Gfx_AddFilterUser();
  if (L::S().Arena_InitCameraLens) L::S().Arena_InitCameraLens();
  Gfx_CreateMsaaTargets();
  Gfx_CreateEffectLevels();
  L::state.enabled = 1;
}

void Gfx_UpdateFullScreenEffects(float dt) {
  namespace L = fullscreen_effects_local;
  // FXAA is ready from a match's start to its end.
  const int32_t match = L::MatchActive() ? 1 : 0;
  if (match != L::match_seen) {
    if (match) Gfx_PrepareFxaa();
    else Gfx_ReleaseFxaa();
    L::match_seen = match;
  }
  Gfx_UpdateLook(dt);
  if (Gfx_GetOffscreenRequest()) Gfx_CreateOffscreenTargets();
  Gfx_UpdateStereoSettings();
}

// Decisions.

int32_t Gfx_IsMsaaWanted() {
  namespace L = fullscreen_effects_local;
  if (L::state.offscreen_created && Gfx_GetOffscreenRequest()) return 0;
  if (!L::Config(L::kConfigMsaa)) return 0;
  if (L::state.msaa_override.set) return L::state.msaa_override.value ? 1 : 0;
  return Gfx_GetLookMode() != 8 && !L::Ask(L::S().Replay_IsReelMakerBusy) && L::MatchActive() ? 1 : 0;
}

int32_t Gfx_IsFxaaWanted() {
  namespace L = fullscreen_effects_local;
  const int32_t offscreen = L::state.offscreen_created && Gfx_GetOffscreenRequest();
  return L::fxaa_ready && !offscreen && L::MatchActive() && Gfx_GetLookMode() == 8 ? 1 : 0;
}

int32_t Gfx_IsDepthOfFieldWanted() {
  namespace L = fullscreen_effects_local;
  const GFX_VIEW* view = Gfx_GetCurrentView();
  if (!view || !view->perspective) return 0;
  if (L::state.dof_override.set) return L::state.dof_override.value ? 1 : 0;
  if (!L::MatchActive() || !L::Config(L::kConfigDepthOfField) || !L::Ask(L::S().Arena_GetSharedWord)) return 0;
  return !L::Ask(L::S().Main_IsMatchUpdating) || L::Ask(L::S().Replay_IsInstantReplayActive) ||
                 L::Ask(L::S().Replay_IsReelInPhase6)
             ? 1
             : 0;
}

// Switches.

void Gfx_SetMsaaOverride(int32_t value) { fullscreen_effects_local::state.msaa_override = {1, value}; }
void Gfx_ClearMsaaOverride() { fullscreen_effects_local::state.msaa_override = {0, 0}; }
void Gfx_SetDepthOfFieldOverride(int32_t value) { fullscreen_effects_local::state.dof_override = {1, value}; }
void Gfx_ClearDepthOfFieldOverride() { fullscreen_effects_local::state.dof_override = {0, 0}; }
void Gfx_SetLookActiveOverride(int32_t value) { fullscreen_effects_local::state.look_override = {1, value}; }
void Gfx_ClearLookActiveOverride() { fullscreen_effects_local::state.look_override = {0, 0}; }
void Gfx_SetOffscreenOverride(int32_t value) { fullscreen_effects_local::state.offscreen_override = {1, value}; }
void Gfx_ClearOffscreenOverride() { fullscreen_effects_local::state.offscreen_override = {0, 0}; }

int32_t Gfx_GetOffscreenRequest() {
  const FULLSCREEN_EFFECTS_STATE& s = fullscreen_effects_local::state;
  return s.offscreen_override.set ? s.offscreen_override.value : s.offscreen_request;
}

void Gfx_SetLookDeferred(int32_t flag) { fullscreen_effects_local::state.look_deferred = flag ? 1 : 0; }
int32_t Gfx_IsLookDeferred() { return fullscreen_effects_local::state.look_deferred; }

void Gfx_RequestOffscreenScale(float scale) {
  FULLSCREEN_EFFECTS_STATE& s = fullscreen_effects_local::state;
  if (s.offscreen_request && s.offscreen_scale == scale) return;
  s.offscreen_scale = scale;
  s.offscreen_created = 0;
  s.offscreen_request = 1;
}

void Gfx_ClearEffectOverrides() {
  Gfx_ClearMsaaOverride();
  Gfx_ClearDepthOfFieldOverride();
}

void Gfx_ResetFullScreenEffects() {
  FULLSCREEN_EFFECTS_STATE& s = fullscreen_effects_local::state;
  Gfx_ReleaseLookTargets();
  Gfx_ClearEffectOverrides();
  Gfx_ClearOffscreenOverride();
  s.offscreen_request = 0;
  s.look_deferred = 0;
  s.camera_glow_on = 0;
}

void Gfx_SetCameraGlow(int32_t on) { fullscreen_effects_local::state.camera_glow_on = on ? 1 : 0; }
int32_t Gfx_IsCameraGlowOn() { return fullscreen_effects_local::state.camera_glow_on; }
void Gfx_SetCameraGlowValue(float value) { fullscreen_effects_local::state.camera_glow_value = value; }
float Gfx_GetCameraGlowValue() { return fullscreen_effects_local::state.camera_glow_value; }
void Gfx_SetCameraGlowPair(float first, float second) {
  fullscreen_effects_local::state.camera_glow_pair[0] = first;
  fullscreen_effects_local::state.camera_glow_pair[1] = second;
}
void Gfx_GetCameraGlowPair(float out[2]) {
  out[0] = fullscreen_effects_local::state.camera_glow_pair[0];
  out[1] = fullscreen_effects_local::state.camera_glow_pair[1];
}

// Queries.

uint32_t Gfx_GetBackBufferWidth() {
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  return back ? back->width : 0;
}
uint32_t Gfx_GetBackBufferHeight() {
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  return back ? back->height : 0;
}

uint32_t Gfx_GetSceneTargetWidth() {
  const OFFSCREEN_TARGETS& o = fullscreen_effects_local::offscreen;
  if (fullscreen_effects_local::state.offscreen_created && Gfx_GetOffscreenRequest() && o.colour_texture)
    return o.colour_texture->width;
  return Gfx_GetBackBufferWidth();
}

uint32_t Gfx_GetSceneTargetHeight() {
  const OFFSCREEN_TARGETS& o = fullscreen_effects_local::offscreen;
  if (fullscreen_effects_local::state.offscreen_created && Gfx_GetOffscreenRequest() && o.colour_texture)
    return o.colour_texture->height;
  return Gfx_GetBackBufferHeight();
}

void Gfx_SetClearColor(uint32_t argb) { fullscreen_effects_local::msaa.clear_colour = argb; }
uint32_t Gfx_GetClearColor() { return fullscreen_effects_local::msaa.clear_colour; }
GFX_TEXTURE* Gfx_GetMsaaResolveTexture() { return fullscreen_effects_local::msaa.resolve; }
GFX_TEXTURE* Gfx_GetMsaaDepthSurface() { return fullscreen_effects_local::msaa.depth; }

int32_t Gfx_GetTargetClass(const GFX_TEXTURE* texture) {
  const uint32_t kind = Gfx_GetTextureKind(texture);
  if (!texture || kind == GFX_TEXTURE_KIND_NONE) return 3;
  if ((kind == GFX_TEXTURE_KIND_PLAIN || kind == GFX_TEXTURE_KIND_CUBE) && (texture->flags & GFX_TEXTURE_DYNAMIC))
    return 2;
  if (kind == GFX_TEXTURE_KIND_COLOUR_SURFACE || kind == GFX_TEXTURE_KIND_DEPTH_SURFACE) return 1;
  return 0;
}

// Target operations.

void Gfx_SetFrameTargets(GFX_TEXTURE* colour, GFX_TEXTURE* depth) {
  fullscreen_effects_local::EachWriter([&](GFX_COMMAND_WRITER* w) {
    Gfx_SetColorAndDepthTargets(w, colour, depth, 0, 0, 0);
    if (w->view_set) Gfx_SetCurrentView(w, &w->view);
  });
}

void Gfx_RestoreFrameTargets() {
  namespace L = fullscreen_effects_local;
  if (L::Ask(L::S().Main_ApplyCaptureTargets)) return;
  Gfx_SetFrameTargets(Gfx_GetBackBuffer(), Gfx_GetDefaultDepthSurface());
}

void Gfx_SaveTargetSlots(GFX_TEXTURE* out[5]) {
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  for (uint32_t i = 0; i < GFX_TARGET_SLOT_COUNT; ++i) {
    out[i] = w ? w->target_set->slots[i].texture : nullptr;
    if (w && out[i]) Gfx_SetTargetSlot(w, i, nullptr, 0, 0, 0);
  }
}

void Gfx_RestoreTargetSlots(GFX_TEXTURE* const saved[5]) {
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!w) return;
  for (uint32_t i = 0; i < GFX_TARGET_SLOT_COUNT; ++i) Gfx_SetTargetSlot(w, i, saved[i], 0, 0, 0);
}

void Gfx_SetStateOnAllWriters(uint32_t state, uint32_t value) {
  fullscreen_effects_local::EachWriter([&](GFX_COMMAND_WRITER* w) { Gfx_SetRenderState(w, state, value, 1); });
}

void Gfx_SetPassMaskOnAllWriters(int32_t mask) {
  fullscreen_effects_local::EachWriter([&](GFX_COMMAND_WRITER* w) { Gfx_SetPassMask(w, mask); });
}

void Gfx_CopyColourTargetTo(GFX_TEXTURE* texture) {
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!w || !texture) return;
  Gfx_CopyTargetToTexture(w, 0, texture, 0, 0, 0, nullptr, nullptr, nullptr);
}

// Drawing.

uint8_t* Gfx_BeginScreenPrimitives(uint32_t type, const GFX_MATERIAL_DESC* description, const GFX_PALETTE_BLOCK* block) {
  GFX_SCENE_NODE* node = description ? Gfx_SelectDefaultShader(description, 0) : nullptr;
  const GFX_VERTEX_LAYOUT* layout = Gfx_GetPlainVertexLayout();
  return node && layout ? Gfx_BeginPrimitives(type, layout, node, block) : nullptr;
}

void Gfx_DrawTextureWithOptions(const COMPOSITE_OPTIONS* options, GFX_TEXTURE* texture, float x, float width,
                                float height) {
  Gfx_DrawQuadWithOptions(options, texture, x, 0.0f, width, height);
}

void Gfx_DrawQuadWithOptions(const COMPOSITE_OPTIONS* options, GFX_TEXTURE* texture, float x, float y, float width,
                             float height) {
  namespace L = fullscreen_effects_local;
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  if (!w || !texture) return;
  L::BuildMaterials();
  GFX_EFFECT_MATERIAL* m = &L::composite_material;
  // Render states 13 blending, 6 and 7 source and destination, 4 alpha
  // test, 65 the colour-write mask; 5/6 source alpha and its inverse, 7/8
  // destination alpha and its inverse, 2 one.
  static const uint32_t kBlend[4][3] = {{0, 2, 1}, {1, 5, 6}, {1, 7, 8}, {1, 5, 2}};
  const int32_t blend = options->blend >= 0 && options->blend < 4 ? options->blend : 0;
  Gfx_SetEffectState(m, 13, kBlend[blend][0]);
  Gfx_SetEffectState(m, 6, kBlend[blend][1]);
  Gfx_SetEffectState(m, 7, kBlend[blend][2]);
  Gfx_SetEffectState(m, 4, options->alpha_test ? 1 : 0);
  Gfx_SetEffectState(m, 65, options->colour_mask & 15);
  const uint32_t c = options->colour;
  const float colour[4] = {static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                           static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f};
  Gfx_SetEffectVector(m, "Colour"_kzhash, colour, 4);
  Gfx_SetEffectFloat(m, "KeepAlpha"_kzhash, options->keep_alpha ? 1.0f : 0.0f);
  const float W = static_cast<float>(Gfx_GetBackBufferWidth() ? Gfx_GetBackBufferWidth() : 1);
  const float H = static_cast<float>(Gfx_GetBackBufferHeight() ? Gfx_GetBackBufferHeight() : 1);
  const float placement[4] = {x / W, y / H, width / W, height / H};
  Gfx_SetEffectVector(m, "Placement"_kzhash, placement, 4);
  Gfx_SetEffectTexture(m, "Texture"_kzhash, texture);
  GFX_VIEW previous;
  const int had_view = w->view_set != 0;
  if (had_view) previous = w->view;
  Gfx_SetView(Gfx_GetIdentityView());
  Gfx_DrawScreenQuad(m);
  Gfx_SetView(had_view ? &previous : nullptr);
}

void Gfx_DrawTextureQuad(float x, float y, GFX_TEXTURE* texture, float width, float height) {
  static const COMPOSITE_OPTIONS kOpaque = {0, 0, 15, 0xFFFFFFFFu, 0};
  Gfx_DrawQuadWithOptions(&kOpaque, texture, x, y, width, height);
}

namespace fullscreen_effects_local {

void DrawOverBackBuffer(GFX_TEXTURE* texture) {
  Gfx_DrawTextureQuad(0, 0, texture, static_cast<float>(Gfx_GetBackBufferWidth()),
                      static_cast<float>(Gfx_GetBackBufferHeight()));
}

}  // namespace fullscreen_effects_local

// Multisample targets.

void Gfx_CreateMsaaTargets() {
  namespace L = fullscreen_effects_local;
  MSAA_TARGETS& m = L::msaa;
  if (m.references++ != 0) return;
  m.created = 1;
  if (L::S().GameText_UpdateDisplayHeightFactor) L::S().GameText_UpdateDisplayHeightFactor();
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  const GFX_TEXTURE* depth = Gfx_GetDefaultDepthSurface();
  Gfx_InitScreenView(&m.view, nullptr);
  if (!L::rebuilding) Util_AddCallAllFunction(&Gfx_CheckMsaaSettings, 1);
  if (!m.records) m.records = Gfx_AllocEffectTextureRecords(3);
  if (!back || !m.records) return;
  m.resolve = L::MakeTarget(&m.records[0], L::BackFormat(back), back->width, back->height, nullptr, L::kMsaaTargetName);
  // The effect levels' frame copy and glow source are this texture.
  if (!Gfx_GetLevelSource()) Gfx_SetLevelSource(m.resolve);
  if (!Gfx_GetGlowSource()) Gfx_SetGlowSource(m.resolve);
  GFX_TEXTURE_OPTIONS options{};
  options.words[3] = static_cast<uint32_t>(L::Config(L::kConfigMsaa));
  options.words[4] = options.words[3];
  options.words[5] = static_cast<uint32_t>(L::Config(L::kConfigMsaaQuality));
  options.words[7] = 1;
  if (options.words[3]) {
    m.colour = L::MakeTarget(&m.records[1], L::BackFormat(back), back->width, back->height, &options, L::kMsaaTargetName);
    m.depth = L::MakeTarget(&m.records[2], L::DepthFormat(depth), back->width, back->height, &options,
                            L::kMsaaTargetName);
  }
}

void Gfx_ReleaseMsaaTargets() {
  namespace L = fullscreen_effects_local;
  MSAA_TARGETS& m = L::msaa;
  if (m.references <= 0 || --m.references != 0) return;
  if (L::fxaa_texture == m.resolve) Gfx_ReleaseFxaa();
  if (Gfx_GetLevelSource() == m.resolve) Gfx_SetLevelSource(nullptr);
  if (Gfx_GetGlowSource() == m.resolve) Gfx_SetGlowSource(nullptr);
  // No frame in flight may still use them. Inside an open frame a nested
  // frame is not possible: wait for the last submitted one instead.
  if (Gfx_IsFrameOpen()) {
    const uint32_t fence = Gfx_GetCurrentFrameFence();
    if (fence > 1) Gfx_WaitForFrame(fence - 1);
  } else if (Gfx_GetModuleData()) {
    Gfx_BeginFrame();
    Gfx_EndFrame();
    Gfx_CallFrameHook();
  }
  L::ReleaseRecord(m.resolve);
  L::ReleaseRecord(m.colour);
  L::ReleaseRecord(m.depth);
  if (!L::rebuilding) Util_RemoveCallAllFunction(&Gfx_CheckMsaaSettings);
  m.created = 0;
  m.drawing = 0;
}

void Gfx_CheckMsaaSettings() {
  namespace L = fullscreen_effects_local;
  MSAA_TARGETS& m = L::msaa;
  if (!m.colour || !m.depth) return;
  const uint32_t cv = (m.colour->flags & GFX_TEXTURE_VALUE_MASK) >> GFX_TEXTURE_VALUE_SHIFT;
  const uint32_t dv = (m.depth->flags & GFX_TEXTURE_VALUE_MASK) >> GFX_TEXTURE_VALUE_SHIFT;
  const uint32_t cq = m.colour->option, dq = m.depth->option;
  if (cv == dv && cq == dq) return;
  if (L::S().Main_SetConfigValue) {
    L::S().Main_SetConfigValue(L::kConfigMsaa, static_cast<int32_t>(cv < dv ? cv : dv));
    L::S().Main_SetConfigValue(L::kConfigMsaaQuality, static_cast<int32_t>(cq < dq ? cq : dq));
  }
  // Rebuilt from inside the call-all walk: the check stays where it is.
  const int32_t references = m.references;
  m.references = 1;
  L::rebuilding = 1;
  Gfx_ReleaseMsaaTargets();
  Gfx_CreateMsaaTargets();
  L::rebuilding = 0;
  m.references = references;
}

int32_t Gfx_BeginMsaaFrame(int32_t clear) {
  namespace L = fullscreen_effects_local;
  MSAA_TARGETS& m = L::msaa;
  if (!m.created || !m.colour || !m.depth) return 0;
  m.drawing = 1;
  Gfx_SetFrameTargets(m.colour, m.depth);
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  L::Trace("Gfx_BeginMsaaFrame");
  if (w) Gfx_ClearColor(w, 1, 1.0f, 0, 1, m.clear_colour, clear ? 1 : 0);
  return 1;
}

int32_t Gfx_EndMsaaFrame(int32_t draw) {
  namespace L = fullscreen_effects_local;
  MSAA_TARGETS& m = L::msaa;
  if (!m.drawing) return 0;
  m.drawing = 0;
  L::Trace("Gfx_EndMsaaFrame");
  Gfx_CopyColourTargetTo(m.resolve);
  if (draw) {
    Gfx_RestoreFrameTargets();
    L::DrawOverBackBuffer(m.resolve);
  }
  return 1;
}

void Gfx_ReleaseOffscreenTargets() {
  namespace L = fullscreen_effects_local;
  OFFSCREEN_TARGETS& o = L::offscreen;
  L::ReleaseRecord(o.colour_surface);
  L::ReleaseRecord(o.depth_surface);
  L::ReleaseRecord(o.colour_texture);
  L::ReleaseRecord(o.depth_texture);
}

void Gfx_CreateOffscreenTargets() {
  namespace L = fullscreen_effects_local;
  if (L::state.offscreen_created) return;
  Gfx_ReleaseOffscreenTargets();
  OFFSCREEN_TARGETS& o = L::offscreen;
  if (!o.records) o.records = Gfx_AllocEffectTextureRecords(4);
  if (!o.records) return;
  const float s = L::state.offscreen_scale;
  const uint32_t w = static_cast<uint32_t>(static_cast<float>(Gfx_GetBackBufferWidth()) * s);
  const uint32_t h = static_cast<uint32_t>(static_cast<float>(Gfx_GetBackBufferHeight()) * s);
  GFX_TEXTURE_OPTIONS options{};
  options.words[3] = options.words[4] = s <= 0.5f ? 4u : 2u;
  options.words[7] = 1;
  o.colour_surface = L::MakeTarget(&o.records[0], 21, w, h, &options, 0);
  o.depth_surface = L::MakeTarget(&o.records[1], 75, w, h, &options, 0);
  o.colour_texture = L::MakeTarget(&o.records[2], 21, w, h, nullptr, 0);
  o.depth_texture = L::MakeTarget(&o.records[3], 75, w, h, nullptr, 0);
  L::state.offscreen_created = 1;
  L::Trace("Gfx_CreateOffscreenTargets");
}

// FXAA.

void Gfx_PrepareFxaa() {
  fullscreen_effects_local::fxaa_texture = Gfx_GetMsaaResolveTexture();
  fullscreen_effects_local::fxaa_ready = 1;
}

void Gfx_ReleaseFxaa() {
  fullscreen_effects_local::fxaa_ready = 0;
  fullscreen_effects_local::fxaa_texture = nullptr;
}

int32_t Gfx_IsFxaaReady() { return fullscreen_effects_local::fxaa_ready; }

GFX_EFFECT_MATERIAL* Gfx_GetFxaaMaterial() {
  fullscreen_effects_local::BuildMaterials();
  return &fullscreen_effects_local::fxaa_material;
}

void Gfx_DrawFxaa(GFX_TEXTURE* source) {
  namespace L = fullscreen_effects_local;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer) return;
  if (!source) {
    source = L::fxaa_texture;
    Gfx_CopyColourTargetTo(source);
  }
  if (!source) return;
  GFX_EFFECT_MATERIAL* m = Gfx_GetFxaaMaterial();
  const float w = static_cast<float>(source->width ? source->width : 1);
  const float h = static_cast<float>(source->height ? source->height : 1);
  const float n = FXAA_SETTINGS.n;
  const float rcp[4] = {1 / w, 1 / h, 0, 0};
  const float opt[4] = {-n / w, -n / h, n / w, n / h};
  const float opt2[4] = {-2 / w, -2 / h, 2 / w, 2 / h};
  Gfx_SetEffectTexture(m, "tex"_kzhash, source);
  Gfx_SetEffectVector(m, "fxaaQualityRcpFrame"_kzhash, rcp, 4);
  Gfx_SetEffectVector(m, "fxaaConsoleRcpFrameOpt"_kzhash, opt, 4);
  Gfx_SetEffectVector(m, "fxaaConsoleRcpFrameOpt2"_kzhash, opt2, 4);
  Gfx_SetEffectFloat(m, "fxaaConsoleEdgeSharpness"_kzhash, FXAA_SETTINGS.edge_sharpness);
  Gfx_SetEffectFloat(m, "fxaaConsoleEdgeThreshold"_kzhash, FXAA_SETTINGS.console_edge_threshold);
  Gfx_SetEffectFloat(m, "fxaaConsoleEdgeThresholdMin"_kzhash, FXAA_SETTINGS.console_edge_threshold_min);
  Gfx_SetEffectFloat(m, "fxaaQualitySubpix"_kzhash, FXAA_SETTINGS.subpix);
  Gfx_SetEffectFloat(m, "fxaaQualityEdgeThreshold"_kzhash, FXAA_SETTINGS.quality_edge_threshold);
  Gfx_SetEffectFloat(m, "fxaaQualityEdgeThresholdMin"_kzhash, FXAA_SETTINGS.quality_edge_threshold_min);
  GFX_VIEW previous;
  const int had_view = writer->view_set != 0;
  if (had_view) previous = writer->view;
  Gfx_SetView(Gfx_GetIdentityView());
  L::Trace("Gfx_DrawFxaa");
  Gfx_DrawScreenQuad(m);
  Gfx_SetView(had_view ? &previous : nullptr);
}

// The frame.

void Gfx_BeginFullScreenEffects(int32_t clear) {
  namespace L = fullscreen_effects_local;
  FULLSCREEN_EFFECTS_STATE& s = L::state;
  if (!s.enabled) return;
  s.frame_begun = 1;
  s.msaa_on = Gfx_IsMsaaWanted();
  s.fxaa_on = Gfx_IsFxaaWanted();
  s.dof_on = Gfx_IsDepthOfFieldWanted();
  s.offscreen_on = s.offscreen_created && Gfx_GetOffscreenRequest();
  s.glow_on = s.camera_glow_on;
  if (Gfx_IsStereoActive()) s.dof_on = s.glow_on = s.offscreen_on = s.fxaa_on = 0;
  uint32_t clear_colour = L::msaa.clear_colour;
  if (s.dof_on) {
    L::SetCameraLens();
    Gfx_SetStateOnAllWriters(65, 7);
    float amount = Gfx_LensBlurAmount(&s.lens, s.far_distance) * 255.0f;
    amount = amount < 0.0f ? 0.0f : amount > 255.0f ? 255.0f : amount;
    clear_colour = static_cast<uint32_t>(amount) << 24;
    L::msaa.clear_colour = clear_colour;
    L::Trace("Gfx_SetDepthOfFieldClear");
  }
  const OFFSCREEN_TARGETS& o = L::offscreen;
  if (s.offscreen_on) {
    if (o.colour_surface && o.depth_surface) {
      Gfx_SetFrameTargets(o.colour_surface, o.depth_surface);
      if (clear) Gfx_ClearFrame(clear_colour, 0, 1.0f);
    } else {
      Gfx_SetFrameTargets(o.colour_texture, o.depth_texture);
    }
    L::Trace("Gfx_SetOffscreenTargets");
  } else if (s.msaa_on && Gfx_BeginMsaaFrame(clear)) {
  } else {
    s.msaa_on = 0;
    Gfx_RestoreFrameTargets();
    L::Trace("Gfx_RestoreFrameTargets");
    if (clear && s.dof_on) Gfx_ClearFrame(clear_colour, 0, 1.0f);
  }
  Gfx_BeginStereoFrame(clear);  // only while stereo is active
  L::EachWriter([](GFX_COMMAND_WRITER* w) { Gfx_ClearWriterBindings(w); });
}

void Gfx_ApplyLookNow() {
  namespace L = fullscreen_effects_local;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  L::Trace("Gfx_ApplyLookNow");
  if (GFX_TEXTURE* source = Gfx_GetLevelSource()) {
    Gfx_CopyColourTargetTo(source);
    Gfx_RenderMatte(writer, 1);
    Gfx_DrawLook(source, nullptr);
  } else {
    Gfx_RenderMatte(writer, 0);
    Gfx_DrawLook(Gfx_GetCurrentColourTarget(), nullptr);
  }
}

void Gfx_ApplyDeferredLook() {
  const FULLSCREEN_EFFECTS_STATE& s = fullscreen_effects_local::state;
  const int32_t active = s.look_override.set ? s.look_override.value : Gfx_IsLookActive();
  if (s.look_deferred && active) Gfx_ApplyLookNow();
}

void Gfx_ApplyFullScreenEffects() {
  namespace L = fullscreen_effects_local;
  FULLSCREEN_EFFECTS_STATE& s = L::state;
  if (!s.enabled) return;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  const int32_t look_now = (s.look_override.set ? s.look_override.value : Gfx_IsLookActive()) && !s.look_deferred;
  const int32_t matte = look_now && Gfx_IsMatteOn();
  GFX_TEXTURE* kept_source = Gfx_GetLevelSource();
  int32_t look_drawn = 0;
  if (s.offscreen_on) {
    Gfx_SetLevelSource(L::offscreen.colour_texture);
    Gfx_CopyColourTargetTo(L::offscreen.colour_texture);
    Gfx_RestoreFrameTargets();
    Gfx_SetLevelSource(kept_source);
    if (look_now) {
      L::Trace("Gfx_DrawLook(offscreen)");
      Gfx_DrawLook(L::offscreen.colour_texture, nullptr);
      look_drawn = 1;
    } else {
      L::DrawOverBackBuffer(L::offscreen.colour_texture);
    }
  }
  int32_t resolved = 0;
  if (s.msaa_on) {
    const int32_t to_frame = !look_now && !matte;
    // The composite is recorded once for both eyes: the eyes' pass block
    // closes first and a new one opens after it for the overlays.
    const int32_t stereo = writer && Gfx_IsStereoPassBlockOpen() && writer->in_pass_block;
    if (stereo) {
      Gfx_EndPasses(writer);
      Gfx_SetViewportRecorder(nullptr);
      Gfx_SetClipState(writer, nullptr);
      L::Trace("Gfx_EndStereoPasses");
    }
    resolved = Gfx_EndMsaaFrame(to_frame);
    Gfx_RenderMatte(writer, 1);
    L::Trace("Gfx_RenderMatte");
    if (!to_frame) {
      Gfx_RestoreFrameTargets();
      if (look_now) {
        L::Trace("Gfx_DrawLook(resolve)");
        Gfx_DrawLook(L::msaa.resolve, nullptr);
        look_drawn = 1;
      } else {
        L::DrawOverBackBuffer(L::msaa.resolve);
      }
    }
    if (stereo) {
      Gfx_BeginPasses(writer, 2);
      if (!Gfx_IsAnaglyphActive()) Gfx_SetViewportRecorder(&Gfx_SplitStereoViewport);
      L::Trace("Gfx_BeginStereoPasses");
    }
  } else if (look_now && !s.offscreen_on) {
    Gfx_ApplyLookNow();
    look_drawn = 1;
  }
  if (s.fxaa_on) {
    GFX_TEXTURE* source = Gfx_GetMsaaResolveTexture();
    if (Gfx_GetCurrentColourTarget() == source)
      Gfx_RestoreFrameTargets();
    else
      Gfx_CopyColourTargetTo(source);
    Gfx_DrawFxaa(source);
  }
  if (s.dof_on) {
    EFFECT_LEVEL* level = Gfx_GetEffectLevel(s.dof_level);
    const int32_t copy = resolved && !look_drawn && Gfx_GetLevelSource() == L::msaa.resolve ? 0 : 1;
    L::Trace(copy ? "Gfx_RunEffectLevel(dof, copy)" : "Gfx_RunEffectLevel(dof)");
    if (level) Gfx_RunEffectLevel(writer, &level->depth_of_field, level, copy);
  }
  if (s.glow_on) {
    if (s.glow_level < 1) s.glow_level = 1;
    EFFECT_LEVEL* level = Gfx_GetEffectLevel(s.glow_level);
    Gfx_CopyColourTargetTo(Gfx_GetGlowSource());
    if (level) {
      for (int32_t i = 0; i < 2; ++i) {
        level->glow.passes[i].pair[0] = s.camera_glow_pair[0];
        level->glow.passes[i].pair[1] = s.camera_glow_pair[1];
      }
      static const uint32_t kAlphaOnly[4] = {8, 0, 0, 0};
      Gfx_DrawLuminancePass(writer, Gfx_GetGlowSource(), s.glow_mode, s.camera_glow_value, kAlphaOnly);
      L::Trace("Gfx_RunEffectLevel(glow)");
      Gfx_RunEffectLevel(writer, &level->glow, level, 1);
    }
  }
  s.frame_begun = 0;
  if (writer) {
    Gfx_SetClipState(writer, nullptr);
    Gfx_ClearColor(writer, 1, 1.0f, 0, 1, 0, 0);
  }
  Gfx_RestoreFrameTargets();
  L::Trace("Gfx_EndFullScreenEffects");
}
