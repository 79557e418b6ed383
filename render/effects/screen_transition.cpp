/*
 * Fades a held picture of the screen out over the frames that follow it. A start request takes a
 * texture from a render-target pool and marks a copy as pending; the frame-start hook then makes
 * that copy, and each draw lays it over the screen with an opacity that falls as the clock runs.
 * The update call advances the clock and gives the texture back once the duration is reached.
 * Everything goes through one static state, so a single transition exists at a time and
 * initialisation has to come first.
 */
#include "render/effects/screen_transition.h"

#include "engine/hash/name_hash.h"
#include "render/command/module_data.h"
#include "render/command/writer_state.h"
#include "render/effects/stereo.h"
#include "render/render_services.h"
#include "render/resource/texture.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/materials/material.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/materials/texture_slot.h"
#include "render/view/view.h"

namespace screen_transition_local {

constexpr uint32_t kNodeName = "ScreenTransition"_kzhash;
constexpr uint32_t kLineExplicit = 184;
constexpr uint32_t kLineDefault = 186;
constexpr uint32_t kDefaultFormat = 21;  // A8R8G8B8

struct STATE {
  int32_t initialised = 0;
  int32_t enabled = 0;
  // The pool the held texture was created from; the release must name the same one.
  int32_t pool = -1;
  GFX_TEXTURE* texture = nullptr;
  // A start raises this and the next frame-start hook lowers it, so one start leads to at most one
  // copy.
  int32_t pending = 0;
  int32_t captured = 0;
  float elapsed = 0.0f;
  float duration = 0.0f;
  GFX_VIEW view{};
  GFX_SCENE_NODE* material = nullptr;
  GFX_DEFAULT_SHADER record{};
  GFX_PARAMETER_BINDING framebuffer_copy{};
  GFX_PARAMETER_BINDING alpha{};
  // Drawn values lie between 0 and 1, so -1 means nothing has been drawn yet. Stopping a
  // transition does not reset it.
  float last_alpha = -1.0f;
};
STATE state;

// The picture flag falls together with the texture, so a texture obtained later is not drawn
// before its own copy is made.
void Release() {
  if (state.texture) {
    const GFX_RENDER_SERVICES& s = Gfx_GetRenderServices();
    if (s.GameMode_ReleasePoolTarget) s.GameMode_ReleasePoolTarget(state.pool, state.texture);
  }
  state.texture = nullptr;
  state.captured = 0;
}

void BuildMaterial() {
  // The node outlives a shutdown, so a second initialisation reuses it together with its bindings.
  if (state.material) return;
  state.material = Gfx_MakeStaticMaterialNode(kNodeName, GFX_TRANSITION_BLEND, GFX_TRANSITION_FRAMEBUFFER_COPY,
                                               GFX_TRANSITION_ALPHA, "screen.vs", "screen_blend.ps");
  if (!state.material) return;
  Gfx_InitDefaultShader(&state.record, state.material);
  // The record finds the built-ins' names; this node's slot and technique
  // are its own, so the description's texture, samplers and states reach it.
  GFX_DEFAULT_SHADER& r = state.record;
  Gfx_FindSceneTextureSlot(state.material, GFX_TRANSITION_FRAMEBUFFER_COPY, &r.slot);
  Gfx_FindScenePart(state.material, GFX_TRANSITION_BLEND, GFX_DEFAULT_PART, &r.part);
  // States are looked up inside the part found just above, so this loop has to follow that lookup.
  for (uint32_t i = 0; i < GFX_DEFAULT_STATE_COUNT; ++i)
    Gfx_FindPartState(r.part, GFX_DEFAULT_SHADER_STATES[i], &r.states[i]);
  Gfx_InitParameterBinding(&state.framebuffer_copy, GFX_TRANSITION_FRAMEBUFFER_COPY, 0, state.material,
                           "FramebufferCopy", 0);
  Gfx_InitParameterBinding(&state.alpha, GFX_TRANSITION_ALPHA, 0, state.material, "Alpha", 0);
}

// Written straight into the memory that Gfx_BeginPrimitives returns, so field order and sizes (24
// bytes in all) must agree with Gfx_GetPlainVertexLayout.
struct VERTEX {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

}  // namespace screen_transition_local

int32_t Gfx_InitScreenTransitions() {
  namespace L = screen_transition_local;
  // Keeps a repeated call from adding the frame-start hook twice.
  if (L::state.initialised) return 1;
  Gfx_StopScreenTransition();
  // A 2-D view on the back buffer under which the strip's clip-space
  // positions pass unchanged.
  L::state.view = *Gfx_GetIdentityView();
  L::BuildMaterial();
  if (L::state.material) L::state.material->flags &= ~1u;
  Gfx_AddFrameStartHook(&Gfx_CaptureScreenTransition, 0);
  L::state.initialised = 1;
  L::state.enabled = 1;
  return 1;
}

void Gfx_ShutdownScreenTransitions() {
  namespace L = screen_transition_local;
  // Enabled again after an earlier shutdown (a viewer putting its switch
  // back), transitions stay off from here on all the same.
  L::state.enabled = 0;
  if (!L::state.initialised) return;
  L::state.initialised = 0;
  Gfx_RemoveFrameStartHook(&Gfx_CaptureScreenTransition);
  L::Release();
}

// Switching off in mid-transition freezes it: the update stops counting and the draw returns
// early, while the texture stays held. Switching on again resumes from the same elapsed time.
void Gfx_SetScreenTransitionsEnabled(int32_t on) { screen_transition_local::state.enabled = on; }
int32_t Gfx_AreScreenTransitionsEnabled() { return screen_transition_local::state.enabled; }

void Gfx_StartScreenTransition(int32_t flag, float duration) {
  namespace L = screen_transition_local;
  // A start during a running transition is ignored; it neither restarts the clock nor takes a new
  // picture.
  if (!L::state.enabled || Gfx_IsScreenTransitionActive()) return;
  const GFX_RENDER_SERVICES& s = Gfx_GetRenderServices();
  const auto ready = [&s](int32_t pool) { return s.GameMode_IsCacheReady && s.GameMode_IsCacheReady(pool); };
  int32_t pool = -1;
  // The match pool is used only with an active match and its cache ready; an active match whose
  // pool is not ready still falls through to the front-end pool.
  if (s.Main_GetActiveMatch && s.Main_GetActiveMatch() && ready(GFX_POOL_MATCH)) pool = GFX_POOL_MATCH;
  else if (ready(GFX_POOL_FRONT_END)) pool = GFX_POOL_FRONT_END;
  if (pool < 0) return;
  if (!L::state.texture) {
    const GFX_TEXTURE* back = Gfx_GetBackBuffer();
    // The back buffer's record carries no format before a device set it.
    const uint32_t format = back->format ? back->format : L::kDefaultFormat;
    L::state.texture = s.GameMode_CreatePoolTarget
                           ? s.GameMode_CreatePoolTarget(pool, format, back->width, back->height, flag ? 1 : 0,
                                                         GFX_TRANSITION_SOURCE_HASH,
                                                         flag ? L::kLineExplicit : L::kLineDefault)
                           : nullptr;
    // Leaving before the duration is written keeps the transition inactive when no target could be
    // made.
    if (!L::state.texture) return;
    L::state.pool = pool;
    L::state.captured = 0;
  }
  L::state.elapsed = 0.0f;
  L::state.pending = 1;
  L::state.duration = duration;
}

void Gfx_StopScreenTransition() {
  namespace L = screen_transition_local;
  L::state.pending = 0;
  L::state.elapsed = 0.0f;
  L::state.duration = 0.0f;
  L::Release();
}

int32_t Gfx_IsScreenTransitionActive() {
  return screen_transition_local::state.duration > screen_transition_local::state.elapsed ? 1 : 0;
}

void Gfx_UpdateScreenTransition(float seconds) {
  namespace L = screen_transition_local;
  if (!L::state.enabled) return;
  L::state.elapsed += seconds;
  // Written as a negated greater-than so that a time that is not a number also ends the
  // transition. With a duration of 1 and steps of 0.25, the fourth step reaches 1 and releases the
  // texture.
  if (!(L::state.duration > L::state.elapsed) && L::state.texture) Gfx_StopScreenTransition();
}

void Gfx_CaptureScreenTransition() {
  namespace L = screen_transition_local;
  if (!L::state.pending) return;
  // Cleared before the checks below, so a copy that cannot be made now is not tried again; the
  // draw then shows nothing while the time runs out.
  L::state.pending = 0;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!L::state.texture || !writer) return;
  Gfx_CopyTargetToTexture(writer, 0, L::state.texture, 0, 0, 0, nullptr, nullptr, nullptr);
  L::state.captured = 1;
}

void Gfx_DrawScreenTransition() {
  namespace L = screen_transition_local;
  if (!L::state.enabled || !L::state.texture || !L::state.captured || !L::state.material) return;
  // Stereo only suppresses the drawing; the clock goes on in the update.
  if (Gfx_IsStereoActive() || !(L::state.duration > L::state.elapsed)) return;
  Gfx_EnableMaterialByKey(L::state.material, GFX_TRANSITION_BLEND);
  GFX_MATERIAL_DESC d{};
  // The shift binds tighter than the or, so 15 lands in bits 1 to 4 (value 30) beside the
  // all-passes flag.
  d.flags = GFX_DESC_ALL_PASSES | 15u << 1;  // every channel, no depth test
  d.texture = L::state.texture;
  d.colour0 = 0xffffffffu;
  d.alpha_function = 8;
  d.blend_operation = 1;
  d.source_blend = 5;  // source alpha over one minus it
  d.destination_blend = 6;
  d.min_filter = d.mag_filter = 2;
  d.address_u = d.address_v = 3;
  Gfx_ApplyDefaultShader(&L::state.record, &d);
  // At 0.5 of 2 seconds this gives 0.75: three quarters held picture over one quarter new frame.
  // The check above has already turned away a duration of 0.
  const float alpha = 1.0f - L::state.elapsed / L::state.duration;
  const float values[4] = {alpha, alpha, alpha, alpha};
  Gfx_WriteSceneParameter(L::state.alpha.handle, values, 4);
  L::state.last_alpha = alpha;
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!writer) return;
  const int32_t had_view = writer->view_set ? 1 : 0;
  // A copy by value, since the writer's own view is about to be replaced.
  const GFX_VIEW saved = writer->view;
  Gfx_SetView(&L::state.view);
  auto* v = reinterpret_cast<L::VERTEX*>(Gfx_BeginPrimitives(5, Gfx_GetPlainVertexLayout(), L::state.material, nullptr));
  if (v) {
    // Clip-space y points up while v runs down the texture, so the top corners (y = 1) take v = 0
    // and the picture stays upright.
    const L::VERTEX strip[4] = {{-1, 1, 1, 0xFFFFFFFFu, 0, 0},
                                {1, 1, 1, 0xFFFFFFFFu, 1, 0},
                                {-1, -1, 1, 0xFFFFFFFFu, 0, 1},
                                {1, -1, 1, 0xFFFFFFFFu, 1, 1}};
    for (int i = 0; i < 4; ++i) v[i] = strip[i];
    Gfx_EndPrimitives(4);
  }
  // Runs even when no vertex memory was given. A writer that had no view gets its flag cleared, so
  // the transition's view does not carry over to later draws.
  if (had_view) Gfx_SetView(&saved);
  else writer->view_set = 0;
}

GFX_TEXTURE* Gfx_GetScreenTransitionTexture() { return screen_transition_local::state.texture; }
int32_t Gfx_IsScreenTransitionCaptured() {
  return screen_transition_local::state.texture && screen_transition_local::state.captured ? 1 : 0;
}
GFX_SCENE_NODE* Gfx_GetScreenTransitionMaterial() { return screen_transition_local::state.material; }

// The pointers lead into the static state, so they stay valid; any other name gives null.
const GFX_PARAMETER_BINDING* Gfx_GetScreenTransitionBinding(uint32_t name_hash) {
  namespace L = screen_transition_local;
  if (name_hash == GFX_TRANSITION_ALPHA) return &L::state.alpha;
  if (name_hash == GFX_TRANSITION_FRAMEBUFFER_COPY) return &L::state.framebuffer_copy;
  return nullptr;
}

float Gfx_GetScreenTransitionAlpha() { return screen_transition_local::state.last_alpha; }
