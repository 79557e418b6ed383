#include "shell/timed/screen_fade.h"

#include "render/command/module_data.h"
#include "render/display/display.h"
#include "render/scene/materials/material.h"
#include "render/scene/primitive_batch.h"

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

}  // namespace screen_fade_local

const MAIN_SCREEN_FADE& Main_GetScreenFade() { return screen_fade_local::fade; }

void Main_InitScreenFade() {
  MAIN_SCREEN_FADE& f = screen_fade_local::fade;
  f = MAIN_SCREEN_FADE{};
  // Every colour channel, the vertex colour as it stands, blended by its
  // alpha, never alpha-tested.
  f.material.flags = GFX_DESC_ALL_PASSES | 15u << 1 | GFX_DESC_UNTEXTURED;
  f.material.colour0 = 0xFFFFFFFFu;
  f.material.alpha_function = 8;
  f.material.blend_operation = 1;
  f.material.source_blend = 5;
  f.material.destination_blend = 6;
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
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  if (!f.enabled || !f.active || f.layer != layer || !writer) return;
  GFX_SCENE_NODE* node = Gfx_SelectDefaultShader(&f.material, 0);
  if (!node) return;
  const GFX_VIEW* current = Gfx_GetCurrentView();
  GFX_VIEW kept{};
  if (current) kept = *current;
  const GFX_TEXTURE* back = Gfx_GetBackBuffer();
  if (back->width > 0 && back->height > 0) {
    f.screen_width = back->width;
    f.screen_height = back->height;
  }
  Gfx_InitScreenView(&f.view, Gfx_GetBackBuffer());
  Gfx_SetView(&f.view);
  const float w = static_cast<float>(f.screen_width);
  const float h = static_cast<float>(f.screen_height);
  Gfx_SetScreenConstants(writer, w, h);

  uint32_t alpha = static_cast<uint32_t>(static_cast<float>(f.colour >> 24) * Main_GetScreenFadeCoverage());
  uint32_t colour = (alpha << 24) | (f.colour & 0x00FFFFFFu);
  auto* v = reinterpret_cast<MAIN_SCREEN_FADE_VERTEX*>(
      Gfx_BeginPrimitives(GFX_DRAW_TRIANGLE_STRIP, Gfx_GetPlainVertexLayout(), node, nullptr));
  if (v) {
    // A strip: top left, top right, bottom left, bottom right.
    const float corners[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}};
    for (int i = 0; i < 4; ++i)
      v[i] = MAIN_SCREEN_FADE_VERTEX{corners[i][0], corners[i][1], 0.0f, colour, corners[i][0] > 0.0f ? 1.0f : 0.0f,
                                     corners[i][1] > 0.0f ? 1.0f : 0.0f};
    Gfx_EndPrimitives(4);
  }
  Gfx_SetView(current ? &kept : nullptr);
}
