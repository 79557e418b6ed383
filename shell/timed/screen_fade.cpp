#include "shell/timed/screen_fade.h"

#include "engine/hash/name_hash.h"
#include "render/display/display.h"

namespace screen_fade_local {

MAIN_SCREEN_FADE fade;

// a / b without a division by zero: an empty span counts as passed once
// its start is reached.
float Ratio(float a, float b) {
  if (b > 0.0f) return a / b;
  return a >= 0.0f ? 1.0f : 0.0f;
}

float Clamp01(float value) {
  if (!(value > 0.0f)) return 0.0f;
  return value < 1.0f ? value : 1.0f;
}

float Time() { return fade.elapsed - fade.start_offset; }

struct QUAD_RECORD {
  MAIN_SCREEN_FADE_VERTEX vertices[4];
};

void DrawQuad(GFX_REPLAY_CONTEXT* context, void* data) {
  GFX_HEADLESS_DEVICE* device = Gfx_GetDevice();
  if (!device) return;
  GFX_QUAD_INDICES indices;
  Gfx_CreateQuadIndices(1, &indices);
  const QUAD_RECORD* record = static_cast<const QUAD_RECORD*>(data);
  device->DrawIndexedTriangles(4, 2, indices.indices, record->vertices, sizeof(MAIN_SCREEN_FADE_VERTEX),
                               context->transform, context->object);
}

}  // namespace screen_fade_local

const MAIN_SCREEN_FADE& Main_GetScreenFade() { return screen_fade_local::fade; }

void Main_InitScreenFade() {
  MAIN_SCREEN_FADE& f = screen_fade_local::fade;
  f = MAIN_SCREEN_FADE{};
  // A 2-D view: screen axes, no camera offset.
  for (int i = 0; i < 4; ++i) f.view.camera_to_world.m[i][i] = 1.0f;
  Gfx_SetObjectParameter(&f.state, Util_HashString(MAIN_SCREEN_FADE_BLEND_STATE, 64), 1);
  Gfx_SetObjectParameter(&f.state, Util_HashString(MAIN_SCREEN_FADE_DEPTH_STATE, 64), 0);
  // The screen the 2-D view spans; before a display mode is known the
  // quad covers a unit screen that the device scales to its viewport.
  const GFX_DISPLAY_MODE* mode = Gfx_GetDisplaySettings();
  f.screen_width = mode && mode->width > 0 ? mode->width : 1;
  f.screen_height = mode && mode->height > 0 ? mode->height : 1;
  f.enabled = 1;
}

void Main_SetScreenFadeEnabled(int32_t flag) { screen_fade_local::fade.enabled = flag; }

void Main_StartScreenFade(uint32_t layer, int32_t mode, uint32_t colour, float seconds,
                          MAIN_SCREEN_FADE_COMPLETION completion, uint32_t argument) {
  MAIN_SCREEN_FADE& f = screen_fade_local::fade;
  f.layer = layer;
  f.mode = mode;
  f.colour = colour;
  f.fade_time = seconds;
  f.completion = completion;
  f.argument = argument;
  f.active = 1;
  f.visible = 1;
  f.elapsed = 0.0f;
  f.hold_time = 0.0f;
  f.start_offset = 0.0f;
}

void Main_FadeInFromColour(uint32_t layer, uint32_t colour, float seconds, MAIN_SCREEN_FADE_COMPLETION completion,
                           uint32_t argument) {
  Main_StartScreenFade(layer, MAIN_SCREEN_FADE_IN, colour, seconds, completion, argument);
}

void Main_FadeOutToBlack(float seconds) {
  Main_StartScreenFade(0, MAIN_SCREEN_FADE_OUT, 0xFF000000u, seconds, nullptr, 0);
}

void Main_FadeInFromBlack(float seconds) {
  Main_StartScreenFade(0, MAIN_SCREEN_FADE_IN, 0xFF000000u, seconds, nullptr, 0);
}

void Main_StopScreenFade() {
  screen_fade_local::fade.active = 0;
  screen_fade_local::fade.completion = nullptr;
  screen_fade_local::fade.argument = 0;
}

void Main_PauseScreenFade() { screen_fade_local::fade.paused = 1; }
void Main_ResumeScreenFade() { screen_fade_local::fade.paused = 0; }
void Main_SetScreenFadeHold(float seconds) { screen_fade_local::fade.hold_time = seconds; }
float Main_GetScreenFadeHold() { return screen_fade_local::fade.hold_time; }
void Main_SetScreenFadeOffset(float seconds) { screen_fade_local::fade.start_offset = seconds; }
void Main_SetScreenFadeLayer(uint32_t layer) { screen_fade_local::fade.layer = layer; }
uint32_t Main_GetScreenFadeLayer() { return screen_fade_local::fade.layer; }

float Main_GetScreenFadeDuration() {
  return screen_fade_local::fade.hold_time + screen_fade_local::fade.fade_time;
}

int32_t Main_IsScreenFadeActive() {
  return screen_fade_local::fade.active && screen_fade_local::fade.visible ? 1 : 0;
}

int32_t Main_IsScreenFadeCovering() {
  const MAIN_SCREEN_FADE& f = screen_fade_local::fade;
  if (!f.active || !f.visible) return 0;
  float t = screen_fade_local::Time();
  float half = f.fade_time * 0.5f;
  switch (f.mode) {
    case MAIN_SCREEN_FADE_OUT: return t > f.fade_time ? 1 : 0;
    case MAIN_SCREEN_FADE_IN: return t < f.hold_time ? 1 : 0;
    case MAIN_SCREEN_FADE_OUT_IN: return t > half && t < half + f.hold_time ? 1 : 0;
    default: return 0;
  }
}

float Main_GetScreenFadeProgress() {
  const MAIN_SCREEN_FADE& f = screen_fade_local::fade;
  if (!f.active) return 0.0f;
  if (!f.visible) return 1.0f;
  return screen_fade_local::Ratio(screen_fade_local::Time(), Main_GetScreenFadeDuration());
}

int32_t Main_HasScreenFadeTurned() {
  const MAIN_SCREEN_FADE& f = screen_fade_local::fade;
  float progress = Main_GetScreenFadeProgress();
  switch (f.mode) {
    case MAIN_SCREEN_FADE_OUT: return progress >= 1.0f || Main_IsScreenFadeCovering() ? 1 : 0;
    case MAIN_SCREEN_FADE_IN: return progress >= 0.0f && !Main_IsScreenFadeCovering() ? 1 : 0;
    case MAIN_SCREEN_FADE_OUT_IN: return progress >= 0.5f ? 1 : 0;
    default: return 0;
  }
}

float Main_GetScreenFadeCoverage() {
  using screen_fade_local::Ratio;
  const MAIN_SCREEN_FADE& f = screen_fade_local::fade;
  float t = screen_fade_local::Time();
  float coverage = 0.0f;
  switch (f.mode) {
    case MAIN_SCREEN_FADE_OUT: coverage = Ratio(t, f.fade_time); break;
    case MAIN_SCREEN_FADE_IN:
      coverage = t < f.hold_time ? 1.0f : 1.0f - Ratio(t, f.hold_time + f.fade_time);
      break;
    case MAIN_SCREEN_FADE_OUT_IN: {
      float half = f.fade_time * 0.5f;
      if (t < half) coverage = Ratio(t, half);
      else if (t <= half + f.hold_time) coverage = 1.0f;
      else coverage = 1.0f - Ratio(t - half - f.hold_time, half);
      break;
    }
    default: break;
  }
  return screen_fade_local::Clamp01(coverage);
}

void Main_UpdateScreenFade(float seconds) {
  MAIN_SCREEN_FADE& f = screen_fade_local::fade;
  if (!f.enabled || !f.active || f.paused) return;
  f.elapsed += seconds;
  if (Main_GetScreenFadeProgress() > 1.0f && f.visible) f.visible = 0;
  if (f.elapsed >= Main_GetScreenFadeDuration()) {
    f.active = 0;
    // Taken first: the completion may start the next fade.
    MAIN_SCREEN_FADE_COMPLETION completion = f.completion;
    uint32_t argument = f.argument;
    f.completion = nullptr;
    if (completion) completion(argument, 0);
  }
}

void Main_DrawScreenFade(uint32_t layer) {
  MAIN_SCREEN_FADE& f = screen_fade_local::fade;
  if (!f.enabled || !f.active || f.layer != layer) return;
  const GFX_VIEW* current = Gfx_GetCurrentView();
  GFX_VIEW kept{};
  if (current) kept = *current;
  Gfx_SetView(&f.view);

  uint32_t alpha = static_cast<uint32_t>(static_cast<float>(f.colour >> 24) * Main_GetScreenFadeCoverage());
  uint32_t colour = (alpha << 24) | (f.colour & 0x00FFFFFFu);
  screen_fade_local::QUAD_RECORD* record =
      static_cast<screen_fade_local::QUAD_RECORD*>(Gfx_AllocFrameMemory(sizeof(screen_fade_local::QUAD_RECORD)));
  if (record) {
    const float w = static_cast<float>(f.screen_width);
    const float h = static_cast<float>(f.screen_height);
    const float corners[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    for (int i = 0; i < 4; ++i) {
      record->vertices[i] = MAIN_SCREEN_FADE_VERTEX{corners[i][0], corners[i][1], 0.0f, colour,
                                                    corners[i][0] > 0.0f ? 1.0f : 0.0f,
                                                    corners[i][1] > 0.0f ? 1.0f : 0.0f};
    }
    Gfx_AddDrawCallback(&f.state, screen_fade_local::DrawQuad, record);
  }
  Gfx_SetView(current ? &kept : nullptr);
}
