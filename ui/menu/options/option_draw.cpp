/*
 * Draws the visible window of option rows from the shared rows state, which is read afresh on each
 * call. The element draw adds up the origin, the rows draw stacks positions downward from it, and
 * the row draw projects a screen box and then draws the cells.
 */
#include "ui/menu/options/option_draw.h"

#include <algorithm>

#include "render/view/view.h"
#include "ui/layout/layout_format.h"
#include "ui/menu/options/option_items.h"
#include "ui/menu/options/option_rows.h"

namespace option_draw_local {

const MENU_OPTION_ROWS_STATE& State() { return *VelkoMenu_GetOptionRowsState(); }

// Height of one row's text. Scene y grows upward, so y1 is the top edge; a positive arrangement
// takes two text lines.
float Unit() {
  const MENU_OPTION_ROWS_STATE& s = State();
  const float h = s.text_y1 - s.text_y2;
  return s.arrangement > 0 ? 2.0f * h : h;
}

}  // namespace option_draw_local

namespace ODL = option_draw_local;

float VelkoMenu_OptionRowStep() {
  const MENU_OPTION_ROWS_STATE& s = ODL::State();
  const float h = s.text_y1 - s.text_y2;
  // With a text height of 20 the step is 50 for two lines and 27 for one.
  return s.arrangement > 0 ? 2.0f * h + 0.5f * h : h + 0.35f * h;
}

void VelkoMenu_OptionThumb(float track, int32_t n, int32_t count, int32_t first, float* start, float* end) {
  *start = 0.0f;
  *end = track;
  if (count <= n || n <= 0) return;
  // Track 100 with 5 of 20 rows in view: the thumb is 25 long and moves 75 / 15 = 5 per row, so
  // first = 15 gives 75 to 100, exactly the track's end.
  const float thumb = static_cast<float>(n) * track / static_cast<float>(count);
  const float per_row = (track - thumb) / static_cast<float>(count - n);
  *start = per_row * static_cast<float>(first);
  *end = thumb + per_row * static_cast<float>(first);
}

void VelkoMenu_ProjectOptionPoint(GFX_VIEW* view, float x, float y, float z, float* out) {
  // Without a view, x and y pass through unscaled.
  if (!view) {
    out[0] = x;
    out[1] = y;
    return;
  }
  const KZVECTOR4 point{x, y, z, 1.0f};
  KZVECTOR4 screen{};
  view->Project(&point, &screen);
  GFX_DEVICE_VIEWPORT vp{};
  view->GetDeviceViewport(&vp);
  // An empty viewport falls back to 1 to avoid dividing by zero.
  const float w = vp.width > 0 ? static_cast<float>(vp.width) : 1.0f;
  const float h = vp.height > 0 ? static_cast<float>(vp.height) : 1.0f;
  // Widens x about the centre by the aspect ratio over 4:3. At 1920 x 1080 the factor is 1.333, so
  // the right edge lands near 746.7, outside 0..640; at 4:3 it stays 640.
  const float nx = 0.5f + ((screen.x - static_cast<float>(vp.x)) / w - 0.5f) * (w / h) * 0.75f;
  const float ny = (screen.y - static_cast<float>(vp.y)) / h;
  out[0] = nx * 640.0f;
  out[1] = ny * 480.0f;
}

void VelkoMenu_DrawOptionRow(MENU_OPTION_ROW* row, const float* position, int32_t selected, GFX_VIEW* view) {
  if (!row || !position) return;
  const MENU_OPTION_ROWS_STATE& s = ODL::State();
  // The row's box: the name text's width, one unit down from its top.
  float a[2], b[2];
  VelkoMenu_ProjectOptionPoint(view, position[0] + s.text_x1, position[1] + s.text_y1, position[2] + s.text_z1, a);
  VelkoMenu_ProjectOptionPoint(view, position[0] + s.text_x2, position[1] + s.text_y1 - ODL::Unit(),
                               position[2] + s.text_z1, b);
  // Projection can reverse the order of the corners, so they are sorted to keep min at or below
  // max.
  row->box_min[0] = std::min(a[0], b[0]);
  row->box_min[1] = std::min(a[1], b[1]);
  row->box_max[0] = std::max(a[0], b[0]);
  row->box_max[1] = std::max(a[1], b[1]);
  // Depth stays in row-scene units; it is not projected.
  row->box_min[2] = row->box_max[2] = position[2];
  row->box_min[3] = row->box_max[3] = 1.0f;
  if (row->name_cell) row->name_cell->Draw(position, selected);
  if (row->value_cell) row->value_cell->Draw(position, selected);
}

void VelkoMenu_DrawOptionRows(const float* origin, GFX_VIEW* view) {
  const MENU_OPTION_ROWS_STATE& s = ODL::State();
  if (!s.rows || s.row_count <= 0) return;
  const float step = VelkoMenu_OptionRowStep();
  const float o[3] = {origin ? origin[0] : 0.0f, origin ? origin[1] : 0.0f, origin ? origin[2] : 0.0f};
  for (int32_t i = 0; i < s.rows_in_view; ++i) {
    const int32_t index = s.first_in_view + i;
    if (index < 0 || index >= s.row_count) break;
    // The offset uses the place in the window, not the row index: with first_in_view 3, row 3 sits
    // at the origin and row 4 one step below.
    const float position[3] = {o[0], o[1] - step * static_cast<float>(i), o[2]};
    VelkoMenu_DrawOptionRow(s.rows[index], position, index == s.selected ? 1 : 0, view);
  }
}

void VelkoMenu_DrawOptionRowsElement(MENU_PROCESS*, const MENU_OPTION_ROWS_ITEM* item, int32_t pass,
                                     const float* offset, GFX_VIEW* view) {
  if (!item) return;
  // Returning here also leaves the rows' boxes as they were last written.
  if (!VelkoMenu_AreOptionRowsShown() && !(pass == 2 && item->show_in_pass2)) return;
  const float origin[3] = {item->head.offset[0] + (offset ? offset[0] : 0.0f),
                           item->head.offset[1] + (offset ? offset[1] : 0.0f), 0.0f};
  VelkoMenu_DrawOptionRows(origin, view);
}
