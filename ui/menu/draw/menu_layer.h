// Menu layers: a bound layout drawn as one layer of the picture, on the
// screen or into one of sixteen UI render-target slots that other layouts
// show as textures. Pass 0 draws the layouts with a render-target key, pass
// 1 those without one, pass 2 the screen layouts drawn through a camera
// (picture in picture). The frame's render-target pass draws the layouts
// their screens listed while advancing them. Also the hit rectangles the
// pointers are tested against. Main thread only.
#pragma once
#include <cstdint>

struct GFX_COMMAND_WRITER;
struct GFX_TEXTURE;
struct GFX_VIEW;
struct MENU_BLUR_ITEM;
struct MENU_CALLBACK_ITEM;
struct MENU_ITEM;
struct MENU_LAYOUT;
struct MENU_PROCESS;

constexpr int32_t MENU_TEXTURE_SLOT_COUNT = 16;
constexpr uint32_t MENU_SCREEN_SLOT_KEY = 0xDF4C6130u;
constexpr int32_t MENU_HIT_POINT_LIMIT = 256;  // four a rectangle
constexpr uint32_t MENU_DARKEN_COLOUR = 0xA0000000u;

struct MENU_TEXTURE_SLOT {
  uint32_t key;  // 0 free
  GFX_TEXTURE* colour;
  int32_t colour_owned;
  GFX_TEXTURE* depth;
  int32_t depth_owned;
  GFX_TEXTURE* resolve;
  int32_t display_sized;
  int32_t levels;  // 0..2
  int32_t width, height;
  int32_t screen;  // stands for the back buffer and owns no textures
  int32_t cleared;
  int32_t needs_clear;
  int32_t render;
  GFX_COMMAND_WRITER* writer;
  GFX_TEXTURE* saved_colour;
  GFX_TEXTURE* saved_depth;
};

// What a layout's draw callbacks are handed.
struct MENU_DRAW_CALL {
  void* argument;
  MENU_PROCESS* process;
  MENU_ITEM* element;
  const float* offset;  // the element's (or the layer's) four offset floats
  MENU_LAYOUT* layout;
  GFX_VIEW* view;
  MENU_TEXTURE_SLOT* slot;
};

// Draws one layout (slot null: by its key, else the screen slot; offset
// null: none) in a pass.
void VelkoMenu_DrawLayout(MENU_LAYOUT* layout, MENU_TEXTURE_SLOT* slot, const float* offset, int32_t keep_view,
                          MENU_PROCESS* process, int32_t pass);
// Pass 1 after the hit rectangles were reset; the second keeps the view.
void VelkoMenu_DrawLayer(MENU_LAYOUT* layout, MENU_PROCESS* process, const float* offset);
void VelkoMenu_DrawLayerKeepView(MENU_LAYOUT* layout, MENU_PROCESS* process, const float* offset);
// The generic menus' draw: the top instance's layout as a layer, the screen
// darkened first while the match updates under a menu showing its scene.
void VelkoMenu_DrawMenuLayer(MENU_PROCESS* process);
// A screen whose scene is not there says so: "scene not loaded: <name>"
// in the engine's own font (a menu font may be in the package that
// failed), white from pixel (16, 16) of the back buffer. The menu
// layer says it for a top menu whose named layout is not loaded once no
// package is still loading.
void VelkoMenu_DrawNoSceneNotice(const char* scene);
// The frame's render-target pass over the listed layouts; the list empties.
void VelkoMenu_RenderTargetLayouts();
// Registers the render-target pass as a frame callback (once in the list).
void VelkoMenu_RegisterRenderTargetPass();

// A callback element (kind 5) by its mode: 0 the slot cleared before what
// is drawn next into it, 1 the layout's draw rows for the element (each
// after the pending clear), else picture in picture: the root drawn again
// into this slot in pass 2 (not into the screen, not in pass 2, not while
// the top instance is an overlay or covered).
void VelkoMenu_DrawCallbackElement(MENU_LAYOUT* layout, MENU_CALLBACK_ITEM* item, const float* offset,
                                   MENU_PROCESS* process, GFX_VIEW* view, MENU_TEXTURE_SLOT* slot, MENU_LAYOUT* root,
                                   int32_t pass);
// A blur element (kind 6): its eight channels (a constant, or the value of
// the scene node it names): c0 strength, c1 radius scale, c2 the blur's
// sharpness, c3 and c4 the two passes' radius factors, c5-c7 depth of
// field. The passes' kernel sizes for a target of the height: the count
// of passes wider than 1 (at most 2).
void VelkoMenu_ReadBlurChannels(const MENU_BLUR_ITEM* item, float out[8]);
int32_t VelkoMenu_BlurPassSizes(float target_height, const float* channels, int32_t sizes[2]);
// Blurs the slot's image through its resolve texture and draws it back in
// white at alpha c0 (blended unless fully opaque); nothing without a pass
// or with c0 at most 2/255, nor on the screen (no texture to blur into).
void VelkoMenu_DrawBlurElement(MENU_BLUR_ITEM* item, MENU_TEXTURE_SLOT* slot);

// The view from a scene camera record (transform and zoom; null keeps the
// view's own orientation and field of view), moved back by the offset
// (null: none). Into a slot that is not display-sized the field of view
// takes the 16:9 rule: times 1.7777778 / the viewport's aspect.
void VelkoMenu_SetCameraView(GFX_VIEW* view, MENU_TEXTURE_SLOT* slot, const float* offset, const uint8_t* camera);

// A flat canvas view for the slot's aspect (null or the screen slot: the UI
// canvas of the back buffer) seen from (0, 0, 600) minus the offset (null:
// none): x +-320, y +-240, widened to +-240 x aspect for an aspect of 1 or
// more, else letterboxed to three quarters of the height; depths 0..-1000.
void VelkoMenu_SetFlatView(GFX_VIEW* view, MENU_TEXTURE_SLOT* slot, const float* offset);
// A fresh perspective view into the slot (null or the screen slot: the back
// buffer): its viewport the slot's size, the canvas of the slot's aspect
// between the near and far planes, then the camera's view (the 16:9 rule
// into a slot that is not display-sized) moved back by the offset.
void VelkoMenu_SetupCameraView(GFX_VIEW* view, MENU_TEXTURE_SLOT* slot, const float* offset, const uint8_t* camera,
                               float near_plane, float far_plane);

// Slots.
MENU_TEXTURE_SLOT* VelkoMenu_FindTextureSlot(uint32_t key);
// Finds or claims the slot of the key and flags it for rendering; null
// when all sixteen are taken.
MENU_TEXTURE_SLOT* VelkoMenu_GetTextureSlot(uint32_t key);
MENU_TEXTURE_SLOT* VelkoMenu_GetScreenTextureSlot();
void VelkoMenu_InitScreenSlot();
// Sizes the slot from the display height (the nearest power of two; the
// larger on a tie) and the aspect, and makes its textures; 0 (the slot
// released) when no colour target can be made.
int VelkoMenu_PrepareTextureSlot(MENU_TEXTURE_SLOT* slot, float aspect_width, float aspect_height, int32_t levels,
                                 uint32_t format, int32_t display_sized);
void VelkoMenu_BeginTextureSlot(MENU_TEXTURE_SLOT* slot);
void VelkoMenu_ClearTextureSlot(MENU_TEXTURE_SLOT* slot);
void VelkoMenu_EndTextureSlot(MENU_TEXTURE_SLOT* slot, int32_t resolve);
// Copies the slot's colour texture into its resolve texture with one
// opaque textured quad (sRGB writes as the resolve texture's format asks,
// the writer's setting restored), then draws into the targets it found
// again; nothing for the screen slot or a slot without both textures.
void VelkoMenu_ResolveTextureSlot(MENU_TEXTURE_SLOT* slot);
void VelkoMenu_ReleaseTextureSlot(MENU_TEXTURE_SLOT* slot);
void VelkoMenu_MarkTextureSlotUsed(MENU_TEXTURE_SLOT* slot);
GFX_TEXTURE* VelkoMenu_GetSlotTexture(MENU_TEXTURE_SLOT* slot);
// The slot size a display height gives for an aspect.
void VelkoMenu_SlotSizeFor(int32_t display_height, float aspect, int32_t* width, int32_t* height);
// Releases the targets of every keyed slot but the screen's and frees the
// slot (key and render flag cleared); modes and screens call it when they
// unload.
void VelkoMenu_ReleaseDynamicTextures();

// Hit rectangles: a part's four corners in screen coordinates (-1..1, y
// up) tested against the process's moved pointers; only the first
// MENU_HIT_POINT_LIMIT points of a frame are kept.
void VelkoMenu_AddHitRectangle(MENU_PROCESS* process, MENU_LAYOUT* layout, MENU_ITEM* element, const void* part,
                               const float (*corners)[2]);
void VelkoMenu_ResetHitRectangles();
int32_t VelkoMenu_GetHitPointCount();

// The pointer cursor's texture (null until the screen slot is set up and
// the texture is loaded) and its draw state over the screen slot.
void* VelkoMenu_GetPointerTexture();
const GFX_VIEW* VelkoMenu_GetPointerView();
