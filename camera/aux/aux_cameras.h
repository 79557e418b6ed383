// Four auxiliary cameras whose views are drawn into one shared colour
// texture, each into its own rectangle of it, for the overlays that show
// camera pictures. They are full cameras updated every match frame but take
// no part in camera sets, cuts or the director's shots. Main thread only.
#pragma once
#include <cstdint>

#include "camera/core/camera_object.h"
#include "render/resource/texture.h"

constexpr int32_t CAMERA_AUX_SLOT_COUNT = 4;
constexpr int32_t CAMERA_AUX_RECT_COUNT = 9;

struct CAMERA_AUX_SLOT {
  int32_t enabled;
  int32_t rect_index;   // 0..8
  float custom[4];      // x0, x1, y0, y1; all zero: the table's rectangle
  int32_t flag;
  CAMERA_OBJECT camera;
  GFX_VIEW* view;       // null: the camera's own view
};

struct CAMERA_AUX_STATE {
  int32_t initialised;
  int32_t width, height;  // pixels
  GFX_TEXTURE* texture;   // format 21, one level, a render target, in graphics memory
  int32_t rendering;
  int32_t no_clear_alpha;
};

// The rectangles as fractions of the texture: x0, x1, y0, y1.
extern const float CAMERA_AUX_RECTS[CAMERA_AUX_RECT_COUNT][4];

// At match start: the texture at least a quarter of the display (a power
// of two) wide with the asked aspect. 0 when the size is not positive or
// the texture cannot be made (then nothing is initialised).
int32_t Camera_InitAuxCameras(int32_t width, int32_t height);
int32_t Camera_CreateAuxTexture(int32_t width, int32_t height);
// At match end: the texture released; the slots keep their settings.
void Camera_ShutdownAuxCameras();
// A slot or rectangle index out of range is refused. The clip box follows
// the custom rectangle when one is given; the viewport always follows the
// table's rectangle.
void Camera_SetAuxView(int32_t slot, int32_t rect_index, int32_t flag, GFX_VIEW* view, const float* custom);
int32_t Camera_IsAuxEnabled(int32_t slot);
void Camera_SetAuxEnabled(int32_t slot, int32_t value);
void Camera_DisableAuxViews();
CAMERA_OBJECT* Camera_GetAuxCamera(int32_t slot);
int32_t Camera_IsAuxInitialised();
GFX_TEXTURE* Camera_GetAuxTexture();
const CAMERA_AUX_SLOT* Camera_GetAuxSlot(int32_t slot);
const CAMERA_AUX_STATE& Camera_GetAuxState();
void Camera_SetAuxNoClearAlpha(int32_t value);
// Each enabled slot's camera runs its pipeline with dt.
void Camera_UpdateAuxCameras(float dt);
// Draws every enabled slot's view into the texture with the callback,
// after one clear; the frame's target and view are restored after.
using CAMERA_AUX_DRAW = void (*)(const GFX_VIEW* view);
void Camera_RenderAuxViews(CAMERA_AUX_DRAW draw);
