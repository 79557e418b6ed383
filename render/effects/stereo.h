// Stereoscopic output: the 3-D scene for both eyes, side by side (each eye
// in one half of the frame) or as a colour anaglyph. The scene is recorded
// once and replayed in a two-pass block; per-pass viewports or colour masks
// (state 104) and the view's eye separation and convergence make the passes
// differ. The vertex stage reads the eye's offset from vertex register
// GFX_STEREO_EYE_REGISTER: x the signed separation (first eye negative),
// y the convergence; 0 outside a stereo block.
//
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_COMMAND_WRITER;
struct GFX_VIEW;

constexpr uint32_t GFX_STEREO_EYE_REGISTER = 255;
constexpr int32_t GFX_STEREO_MIN_SIDE_BY_SIDE_WIDTH = 1280;

// 1 side by side (only from 1280 pixels wide), 2 red/cyan, 3 green/magenta;
// anything else turns stereo off.
void Gfx_SetStereoMode(int32_t mode);
int32_t Gfx_IsStereoModeSupported(int32_t mode);
int32_t Gfx_IsStereoActive();
int32_t Gfx_IsAnaglyphActive();
void Gfx_SuppressStereo();
void Gfx_ReleaseStereoSuppress();
// The first eye's colour mask (the second eye's is it XOR 15).
uint32_t Gfx_GetStereoColourMask();
void Gfx_SetStereoDepthAndConvergence(float depth, float convergence);
float Gfx_GetStereoSeparation();
float Gfx_GetStereoConvergence();
float Gfx_GetStereoScale();
void Gfx_SetStereoScale(float scale);
// The game settings' mode, depth and convergence (the render services'),
// once a frame.
void Gfx_UpdateStereoSettings();
void Gfx_SetViewStereo(GFX_VIEW* view);
// Opens the two-pass block of a stereo scene on the current writer (only
// while stereo is active and the scale is above 0).
void Gfx_BeginStereoFrame(int32_t clear);
int32_t Gfx_IsStereoPassBlockOpen();
void Gfx_EndStereoEye();
// The end-of-frame hook: closes an open block, removes the viewport split.
// A side-by-side frame that had no stereo scene (menus, 2-D screens) is
// copied through the effect frame's multisample resolve texture into both
// halves; without that texture it stays as drawn.
void Gfx_FinishStereoFrame();
// The side-by-side viewport recorder: the viewport halved, under pass mask
// 1 in the left half and pass mask 2 in the right.
void Gfx_SplitStereoViewport(GFX_COMMAND_WRITER* writer, const uint32_t words[6]);
