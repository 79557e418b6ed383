// What the title page, the main menu and the game set-up draw with: texts
// in the default UI font and plain bars on the UI canvas, placed in screen
// units: canvas units from the canvas's centre, y down (a 1280 x 720
// window shows one a pixel); each call makes the canvas view current and
// puts the caller's back. Main thread only.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;
struct TEXT_VALUE;

// A localised text by id, or a text value, at (x, y): its cell's top.
void FrontEnd_DrawScreenText(uint32_t text, float x, float y, int32_t alignment, uint32_t colour);
void FrontEnd_DrawScreenValue(const TEXT_VALUE* value, float x, float y, int32_t alignment, uint32_t colour);
// A plain string (a user's name), drawn as it stands.
void FrontEnd_DrawScreenString(const char16_t* text, float x, float y, int32_t alignment, uint32_t colour);
void FrontEnd_DrawScreenBar(uint32_t colour, float x, float y, float width, float height);
// The texture as a quad centred on (x, y), width x height.
void FrontEnd_DrawScreenPicture(GFX_TEXTURE* texture, float x, float y, float width, float height);

// The colours of the least screens: the highlight bar, a plain row's bar,
// a highlighted and a plain label.
constexpr uint32_t FRONTEND_HIGHLIGHT_COLOUR = 0xFF1E5AA8u;
constexpr uint32_t FRONTEND_ROW_COLOUR = 0xFF202020u;
constexpr uint32_t FRONTEND_LABEL_COLOUR = 0xFFFFFFFFu;
constexpr uint32_t FRONTEND_DIM_LABEL_COLOUR = 0xFFA0A0A0u;
