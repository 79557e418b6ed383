// The screen fade: a colour over the whole screen that fades out to the
// colour (mode 0), in from it (mode 1), or out and back in (mode 2) over a
// given time, optionally held, and then calls a completion function once.
// The fade is drawn only by the draw call for its layer. Before
// Main_InitScreenFade prepares it, it neither advances nor draws.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "render/scene/materials/default_shader.h"
#include "render/view/view.h"

typedef void (*MAIN_SCREEN_FADE_COMPLETION)(uint32_t argument, int32_t value);

enum MAIN_SCREEN_FADE_MODE : int32_t {
  MAIN_SCREEN_FADE_OUT = 0,
  MAIN_SCREEN_FADE_IN = 1,
  MAIN_SCREEN_FADE_OUT_IN = 2,
};

struct MAIN_SCREEN_FADE {
  int32_t enabled;  // set once its render data is prepared
  int32_t active;
  int32_t visible;  // cleared when the fade has run to its end
  int32_t paused;
  int32_t mode;
  uint32_t layer;
  uint32_t colour;  // ARGB
  float elapsed;
  float fade_time;
  float hold_time;
  float start_offset;
  MAIN_SCREEN_FADE_COMPLETION completion;
  uint32_t argument;
  GFX_VIEW view;  // the fade's own 2-D view over the back buffer
  GFX_MATERIAL_DESC material;  // untextured, alpha blended, no alpha test
  int32_t screen_width;
  int32_t screen_height;
};

const MAIN_SCREEN_FADE& Main_GetScreenFade();

void Main_InitScreenFade();
void Main_SetScreenFadeEnabled(int32_t flag);
// Every start sets active and visible, clears the elapsed time, the hold
// and the start offset, and replaces a running fade without calling its
// completion.
void Main_StartScreenFade(uint32_t layer, int32_t mode, uint32_t colour, float seconds,
                          MAIN_SCREEN_FADE_COMPLETION completion, uint32_t argument);
void Main_FadeInFromColour(uint32_t layer, uint32_t colour, float seconds, MAIN_SCREEN_FADE_COMPLETION completion,
                           uint32_t argument);
void Main_FadeOutToBlack(float seconds);
void Main_FadeInFromBlack(float seconds);
void Main_StopScreenFade();
void Main_PauseScreenFade();
void Main_ResumeScreenFade();
void Main_SetScreenFadeHold(float seconds);
float Main_GetScreenFadeHold();
void Main_SetScreenFadeOffset(float seconds);
void Main_SetScreenFadeLayer(uint32_t layer);
uint32_t Main_GetScreenFadeLayer();
float Main_GetScreenFadeDuration();
int32_t Main_IsScreenFadeActive();
int32_t Main_IsScreenFadeCovering();
float Main_GetScreenFadeProgress();
int32_t Main_HasScreenFadeTurned();
// How much of the colour covers the screen now, 0..1.
float Main_GetScreenFadeCoverage();
void Main_UpdateScreenFade(float seconds);
// Draws one screen-sized quad of the fade colour into the frame through a
// primitive batch of the 2-D default shader, its alpha the colour's alpha
// times the coverage.
void Main_DrawScreenFade(uint32_t layer);

// The quad the fade draws, in the built-in plain layout: per vertex x, y,
// depth, ARGB colour and two texture coordinates.
struct MAIN_SCREEN_FADE_VERTEX {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
static_assert(sizeof(MAIN_SCREEN_FADE_VERTEX) == 24, "six 32-bit values a vertex");
