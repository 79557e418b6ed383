// The layout set-up table of the overlay elements drawn as menu layouts:
// up to 69 rows, each an element's name hash and the binding set its
// layout is bound with. An element without a row binds an empty set.
// Also the current element block the binding callbacks read (the element
// whose parameters are bound and the sampler a texture is set under) and
// the render surface that a rendered layout draws into.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct GFX_TEXTURE;
struct MENU_ELEMENT_CONTEXT;
struct OVERLAY_ELEMENT;
struct VELKO_LAYOUT_BINDINGS;

constexpr int32_t OVERLAY_LAYOUT_SETUPS = 69;
constexpr uint32_t OVERLAY_BASE_SAMPLER = Util_HashNameConst("BaseSampler");
// The lower third the default data set carries and its text parts.
constexpr uint32_t OVERLAY_LOWER_THIRD = Util_HashNameConst("OverlayLowerThird");
constexpr uint32_t OVERLAY_LOWER_THIRD_TITLE = Util_HashNameConst("TITLE");
constexpr uint32_t OVERLAY_LOWER_THIRD_LINE = Util_HashNameConst("LINE");

struct OVERLAY_LAYOUT_SETUP {
  uint32_t element_hash;
  const VELKO_LAYOUT_BINDINGS* bindings;
};

// The row of the element, or null.
const VELKO_LAYOUT_BINDINGS* Overlay_FindLayoutSetup(uint32_t element_hash);
int32_t Overlay_CountLayoutSetups();
// A text row's callback: its parameter is a token text, printed with the
// game's parameter-handler list as argument 0 so its "OVERLAY" tokens
// expand from the drawn element.
void Overlay_PrintTokenText(const MENU_ELEMENT_CONTEXT* context);

struct OVERLAY_CURRENT_ELEMENT_BLOCK {
  OVERLAY_ELEMENT* element;
  uint32_t sampler_hash;
};
// The element becomes the block's; the render surface settings are reset
// and the sampler goes back to "BaseSampler".
void Overlay_ResetCurrentElementBlock(OVERLAY_ELEMENT* element);
const OVERLAY_CURRENT_ELEMENT_BLOCK& Overlay_GetCurrentElementBlock();

// Per frame: while the render surface keeps its layout, its clock runs.
void Overlay_UpdateRenderSurface();
// The size and keep flag a "SceneRender" material asks.
void Overlay_SetRenderSurface(int32_t width, int32_t height, int32_t keep);
// A rendered layout on the surface: 0 with its texture once it has one
// (a kept surface renders again), 2 while another layout renders or
// without a size, else its render is requested and 1 (pending).
int32_t Overlay_RenderLayoutToSurface(uint32_t layout_hash, GFX_TEXTURE** texture);
// Forgets the surface's size, keep flag and layout and cancels its render.
void Overlay_StopRenderSurface();
