// Drawing the option rows for the option-row area of a layout: the rows of
// the visible window stacked down from the area's origin, each through its
// name and value cells, the selected one highlighted; each row's screen box
// is written for the pointer hits. Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct MENU_OPTION_ROW;
struct MENU_OPTION_ROWS_ITEM;
struct GFX_VIEW;

// The step between rows in row-scene units: the text height (twice it with
// the value under the name) plus 0.5 (0.35 beside it) of it.
float VelkoMenu_OptionRowStep();
// The thumb of the bar: its start and end along a track of length track
// for n of count rows in view from first; nothing to draw (0 and track)
// unless count > n.
void VelkoMenu_OptionThumb(float track, int32_t n, int32_t count, int32_t first, float* start, float* end);
// Screen point of a row-scene point through the view, in canvas units of a
// 4:3 frame (640 x 480).
void VelkoMenu_ProjectOptionPoint(GFX_VIEW* view, float x, float y, float z, float* out);
// position: the row's origin in row-scene units.
void VelkoMenu_DrawOptionRow(MENU_OPTION_ROW* row, const float* position, int32_t selected, GFX_VIEW* view);
// Nothing without rows; origin may be null (0, 0, 0).
void VelkoMenu_DrawOptionRows(const float* origin, GFX_VIEW* view);
// The area element's draw in a layer's pass: only while the rows are shown,
// or in pass 2 with the element's show-in-pass-2 word; offset is the
// layer's.
void VelkoMenu_DrawOptionRowsElement(MENU_PROCESS* process, const MENU_OPTION_ROWS_ITEM* item, int32_t pass,
                                     const float* offset, GFX_VIEW* view);
