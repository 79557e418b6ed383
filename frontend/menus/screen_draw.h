// What the title page draws with: texts in the default UI font on the UI
// canvas, placed in screen units: canvas units from the canvas's centre,
// y down (the canvas fills the window at any size; a 1280 x 720 window
// shows one a pixel); each call makes the canvas view current and puts the
// caller's back. Main thread only.
#pragma once
#include <cstdint>

// A localised text by id at (x, y): its cell's top.
void FrontEnd_DrawScreenText(uint32_t text, float x, float y, int32_t alignment, uint32_t colour);
// A plain string (a user's name), drawn as it stands.
void FrontEnd_DrawScreenString(const char16_t* text, float x, float y, int32_t alignment, uint32_t colour);

// The colours of the least screens: the highlight bar, a highlighted and
// a plain label.
constexpr uint32_t FRONTEND_HIGHLIGHT_COLOUR = 0xFF1E5AA8u;
constexpr uint32_t FRONTEND_LABEL_COLOUR = 0xFFFFFFFFu;
constexpr uint32_t FRONTEND_DIM_LABEL_COLOUR = 0xFFA0A0A0u;
