// The UI canvas and the views UI drawing uses. The canvas is 640 x 480
// units (x -320..320, y 240 down to -240) on 4:3 displays and 1280 x 720
// (-640..640, 360 down to -360) when the display settings ask for
// widescreen; a portrait display (narrower than high) is never widescreen
// and draws the 4:3 canvas in a band of 0.75 x its width, centred. Two
// flags are cached process-wide and recomputed by every operation that
// reads the display settings. Also: 3-D views corrected for the display's
// aspect mode (1.1 for mode 0, 54/59 for mode 1, else 1), and focal values
// and field-of-view angles (16-bit units, 65536 a turn) that the
// widescreen factors 0.75 and 4/3 keep consistent. Main thread only.
#pragma once
#include <cstdint>

struct GFX_VIEW;

// Recomputes both flags; the widescreen one.
int32_t VelkoMenu_IsWidescreen();
void VelkoMenu_UpdateDisplayFlags();
// The cached portrait flag (not recomputed).
int32_t VelkoMenu_IsPortrait();
// Half extents of the canvas: 640 x 360 in widescreen, else 320 x 240.
void VelkoMenu_GetCanvasHalfExtents(float* half_width, float* half_height);

// A 2-D view of the back buffer over the UI canvas.
void VelkoMenu_SetupUiView(GFX_VIEW* view);
// A 2-D view in pixels over the source view's viewport.
void VelkoMenu_SetupPixelView(GFX_VIEW* view, GFX_VIEW* source);
// A 3-D view of the back buffer corrected for the display.
void VelkoMenu_ApplyViewAspect(GFX_VIEW* view);

float VelkoMenu_GetViewFocal(GFX_VIEW* view);
void VelkoMenu_SetViewFocal(GFX_VIEW* view, float focal);
int32_t VelkoMenu_GetViewAngle(GFX_VIEW* view);
void VelkoMenu_SetViewAngle(GFX_VIEW* view, int32_t angle);
// The camera's 4 x 4 transform (row vectors) and zoom (focal x 15).
int32_t VelkoMenu_SetViewFromCamera(const float (*transform)[4], float zoom, GFX_VIEW* view);
