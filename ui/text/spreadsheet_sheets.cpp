/*
 * Draws and animates a menu spreadsheet in two styles that answer the same calls. Update advances
 * cursor and loop times, the cursor and scroll calls set what is shown, and the draw calls cut
 * bands to the view and print through the attached text object. PrepareText resets that object
 * before nearly every print, so no text setting carries from one draw to the next. The basic sheet
 * fills quads; the normal one stretches cached scenes through PlaceScene, so FindScenes has to run
 * before its bars, arrow and popup can appear.
 */
#include "ui/text/spreadsheet_sheets.h"

#include <cmath>
#include <cstring>

#include "engine/font/font.h"
#include "engine/localize/localize.h"
#include "engine/resource/resource_registry.h"
#include "render/model/model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/orbit_camera.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/spreadsheet_data.h"
#include "ui/text/ui_text.h"

namespace spreadsheet_sheets_local {

constexpr uint32_t kTitleFont = 0x1B5494E7u, kHeaderFont = 0x0341F33Cu, kCellFont = 0x72BF505Bu;
constexpr uint32_t kGlobalContext = 0x18FD4C05u;
constexpr float kPi = 3.14159265358979f;

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. Mirrored inputs therefore
// give mirrored results, which keeps the bulge symmetric around the cursor.
float Round(float v) { return v < 0.0f ? -std::floor(-v + 0.5f) : std::floor(v + 0.5f); }

// The bulge of a visible index around the shown cursor index.
float Bulge(float cursor, int32_t index) {
  // Halving the distance makes the bulge reach just under two rows or columns each way. With the
  // cursor at 3, index 2 gives b = 0.5, theta = pi/2 and an offset of -5; index 4 gives +5, and
  // index 3 itself stays at 0. Neighbours are thus pushed apart around the cursor.
  const float b = (cursor - static_cast<float>(index)) * 0.5f;
  // Written as a negated test so that a NaN distance also ends here with no offset.
  if (!(std::fabs(b) < 1.0f)) return 0.0f;
  const float angle = Round(b * 32768.0f);  // 16-bit angle units
  const float theta = angle / 32768.0f * kPi;
  return Round(-SHEET_BULGE_AMPLITUDE * std::sin(theta) * (1.0f + std::cos(theta)));
}

// A band cut to the view rectangle; 0 when nothing remains.
int32_t Cut(const float band[4], const float view[4], float out[4]) {
  // Rectangles are {x, y, width, height}, so the cut works on edges and converts back. A band {10,
  // 0, 50, 20} in a view {20, 5, 100, 100} leaves {20, 5, 40, 15}. Bands that only touch the view
  // count as nothing, and out is then left unwritten, so callers must test the result first.
  const float x0 = std::fmax(band[0], view[0]), y0 = std::fmax(band[1], view[1]);
  const float x1 = std::fmin(band[0] + band[2], view[0] + view[2]);
  const float y1 = std::fmin(band[1] + band[3], view[1] + view[3]);
  if (!(x1 > x0) || !(y1 > y0)) return 0;
  out[0] = x0;
  out[1] = y0;
  out[2] = x1 - x0;
  out[3] = y1 - y0;
  return 1;
}

// Not a pure identity: y is negated because sheet y grows downward while the matrix space grows
// upward. The last row carries the depth z.
void Identity(float m[4][4], float z) {
  const float t[4][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, z, 1}};
  std::memcpy(m, t, sizeof t);
}

// The text object set for a box {x0, y0, x1, y1} in sheet units; 0 when no
// font could be chosen (the named font first, else the default UI font).
int32_t PrepareText(KZUITEXT* text, const float transform[4][4], uint32_t font, uint32_t colour, int32_t alignment,
                    float x0, float y0, float x1, float y1) {
  // The box is given by its edges, unlike the {x, y, width, height} rectangles of the draw calls,
  // so callers add the width and height themselves. Reset comes first, since it would otherwise
  // undo the fields set below.
  if (!text) return 0;
  text->Reset();
  std::memcpy(text->transform, transform, sizeof text->transform);
  text->colour = colour;
  text->shadow_colour = 0xFF000000u;
  text->justification = alignment == 0   ? KZTEXT_JUSTIFY_LEFT
                        : alignment == 1 ? KZTEXT_JUSTIFY_RIGHT
                                         : KZTEXT_JUSTIFY_CENTRE;
  text->left = x0;
  text->right = x1;
  text->top = y0;
  text->bottom = y1;
  text->font_key = font;
  // SelectFont works from font_key, so the key has to be stored before each attempt. When both
  // attempts fail the caller must not print.
  if (!text->SelectFont()) {
    text->font_key = GAMETEXT_DEFAULT_FONT;
    if (!text->SelectFont()) return 0;
  }
  return text->font ? 1 : 0;
}

// A node of a named part moved to a displacement from the part's first
// node (its bind place once the part is posed).
struct NODE_MOVE {
  // Both names are hashes: the scene part, then the joint inside it. dy is in matrix space, so a
  // corner further down the sheet needs a negative dy.
  uint32_t part, node;
  float dx, dy;
};

// Places a stretched scene: its palettes cleared, its channels evaluated
// at the time, every part at the translation (x, -y, depth), the named
// nodes moved, the parts submitted. 1 when the scene was there.
int32_t PlaceScene(GFX_SCENE_INSTANCE* scene, float time, float x, float y, float depth, const NODE_MOVE* moves,
                   int32_t count) {
  // A null scene is a normal case, a slot FindScenes could not fill. It returns 0, so callers can
  // add the result straight to placed_count.
  if (!scene) return 0;
  scene->ClearPalettes();
  const KZMATRIX at{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, -y, depth, 1}}};
  auto* parts = reinterpret_cast<GFX_SCENE_PART*>(scene->Parts());
  for (int32_t i = 0; parts && i < scene->part_count; ++i) parts[i].local = at;
  // The time is set after the parts' local matrices and before the node moves. The moves overwrite
  // posed world matrices, so posing the scene afterwards would lose them.
  scene->SetTime(1, time);
  for (int32_t k = 0; k < count; ++k) {
    // A part that is missing, has no model or has no matrices skips just its own move; the rest of
    // the scene is still placed and the call still returns 1.
    GFX_SCENE_PART* part = Gfx_FindScenePart(scene, moves[k].part);
    const GFX_MODEL* model = part ? part->model.get() : nullptr;
    KZMATRIX* m = part ? part->world_matrices.get() : nullptr;
    const GFX_MODEL_JOINT* joints = model ? model->joints.get() : nullptr;
    if (!m || !joints) continue;
    for (uint32_t j = 0; j < model->joint_count; ++j)
      if (joints[j].name_hash == moves[k].node) {
        // Only the translation is replaced, measured from joint 0, so the joint keeps its posed
        // rotation and scale. The offset is absolute and does not add up from frame to frame.
        m[j].m[3][0] = m[0].m[3][0] + moves[k].dx;
        m[j].m[3][1] = m[0].m[3][1] + moves[k].dy;
        break;
      }
  }
  scene->SubmitParts();
  return 1;
}

// The text pointers of these instances start null. PrepareText refuses a null text, so the titles,
// headers and cells printed through it stay blank until a text object is attached.
SPREADSHEET_INTERFACE_BASIC basic[SHEET_INSTANCES];
SPREADSHEET_INTERFACE_NORMAL normal[SHEET_INSTANCES];

}  // namespace spreadsheet_sheets_local
namespace SSL = spreadsheet_sheets_local;

// Has to stay in step with the slot enum, COLUMN_BAR first and HORIZONTAL_BAR last. FindScenes
// fills the slots by index, and each draw call looks for part and node hashes that belong to its
// own scene.
const uint32_t GameText_SheetSceneNames[SPREADSHEET_INTERFACE_NORMAL::SCENES] = {
    0x98B84FC9u, 0x4D5F7907u, 0x70B9E309u, 0xC4FF2A07u, 0xF85493FDu, 0x025BAE9Eu};

// One step along the cubic that starts at p with velocity v and arrives at a with velocity 0 when
// s is 1. The curve is started afresh on each call from the current state. From p = 0, v = 0
// toward a = 100 with s = 0.5, p becomes 75 - 25 = 50 and v becomes (300 - 150) x 0.9 = 135.
void GameText_EaseToward(float* p, float* v, float a, float s, float damping) {
  // Both old values are copied first, because the position and the velocity formulas each need the
  // state from before the step.
  const float d = a - *p, v0 = *v;
  *p += v0 * s + (3.0f * d - 2.0f * v0) * s * s + (v0 - 2.0f * d) * s * s * s;
  *v = (v0 + 2.0f * (3.0f * d - 2.0f * v0) * s + 3.0f * (v0 - 2.0f * d) * s * s) * damping;
  // Ends the approach exactly on the target. Both limits must hold, so a value that passes the
  // target at speed is not stopped there.
  if (std::fabs(*p - a) < 0.1f && std::fabs(*v) < 0.05f) {
    *p = a;
    *v = 0.0f;
  }
}

// An index outside 0 to 5 gives null, so callers have to test the result.
SPREADSHEET_INTERFACE_BASIC* GameText_GetBasicSheet(int32_t i) {
  return i >= 0 && i < SHEET_INSTANCES ? &SSL::basic[i] : nullptr;
}
SPREADSHEET_INTERFACE_NORMAL* GameText_GetNormalSheet(int32_t i) {
  return i >= 0 && i < SHEET_INSTANCES ? &SSL::normal[i] : nullptr;
}

// -------------------------------------------------------------------- basic

SPREADSHEET_INTERFACE_BASIC::SPREADSHEET_INTERFACE_BASIC() { SSL::Identity(transform, 10.0f); }

// Uses the eased visible row, not the cursor's data row, so the bulge glides between rows and
// follows screen order when rows are sorted or hidden.
float SPREADSHEET_INTERFACE_BASIC::GetRowOffset(int32_t shown_row) { return SSL::Bulge(cursor_index_shown[2], shown_row); }
float SPREADSHEET_INTERFACE_BASIC::GetColumnOffset(int32_t shown_column) {
  return SSL::Bulge(cursor_index_shown[3], shown_column);
}

// Without reset only the targets change, and Update then eases the shown indices toward them. With
// reset the shown values jump and their velocities are cleared, so no earlier motion carries on.
void SPREADSHEET_INTERFACE_BASIC::SetCursor(int32_t row, int32_t column, int32_t shown_row, int32_t shown_column,
                                            int32_t reset) {
  cursor[0] = row;
  cursor[1] = column;
  cursor[2] = shown_row;
  cursor[3] = shown_column;
  if (!reset) return;
  for (int32_t k = 0; k < 4; ++k) {
    cursor_index_shown[k] = static_cast<float>(cursor[k]);
    cursor_index_velocity[k] = 0.0f;
  }
}

// Follows the same pattern as SetCursor: the target is always taken, while the shown rectangle
// jumps only on reset.
void SPREADSHEET_INTERFACE_BASIC::SetCursorRect(const float rect[4], int32_t reset) {
  std::memcpy(cursor_target, rect, sizeof cursor_target);
  if (!reset) return;
  std::memcpy(cursor_shown, rect, sizeof cursor_shown);
  std::memset(cursor_velocity, 0, sizeof cursor_velocity);
}

void SPREADSHEET_INTERFACE_BASIC::Update(float t) {
  // OnPageChanged only raises the flag. The jump waits until here so that it lands on the
  // rectangle set for the new page in the meantime.
  if (snap) {
    std::memcpy(cursor_shown, cursor_target, sizeof cursor_shown);
    snap = 0;
  }
  // Turns frame time into the ease's step: a frame of 0.016 s gives 0.16, and one of 0.1 s gives
  // 1, which reaches the target in a single step.
  const float s = SHEET_EASE_RATE * t;
  for (int32_t k = 0; k < 4; ++k) {
    GameText_EaseToward(&cursor_shown[k], &cursor_velocity[k], cursor_target[k], s);
    GameText_EaseToward(&cursor_index_shown[k], &cursor_index_velocity[k], static_cast<float>(cursor[k]), s);
  }
}

// The shown positions belong to the caller; the sheet keeps just their velocities between calls.
// Mind the parameter order: shown_x comes before both targets and shown_y after them.
void SPREADSHEET_INTERFACE_BASIC::UpdateScroll(float* shown_x, float target_x, float target_y, float* shown_y,
                                               float t, int32_t reset) {
  if (reset) {
    scroll_velocity[0] = scroll_velocity[1] = 0.0f;
    *shown_x = target_x;
    *shown_y = target_y;
    return;
  }
  GameText_EaseToward(shown_x, &scroll_velocity[0], target_x, SHEET_EASE_RATE * t);
  GameText_EaseToward(shown_y, &scroll_velocity[1], target_y, SHEET_EASE_RATE * t);
}

// These defaults serve text printed without PrepareText, which resets the object and loads the
// unshifted transform. The shift by 1 puts such text at depth 11 where the sheet's own depth is
// 10.
void SPREADSHEET_INTERFACE_BASIC::BeginDraw() {
  if (!text) return;
  text->Reset();
  text->colour = 0xFFFFFFFFu;
  text->justification = KZTEXT_JUSTIFY_CENTRE;
  text->shadow_colour = 0xFF000000u;
  std::memcpy(text->transform, transform, sizeof text->transform);
  text->transform[3][2] += 1.0f;
}

void SPREADSHEET_INTERFACE_BASIC::DrawTitle(const float band[4]) {
  VelkoMenu_DrawSolidQuad(band, 0xFF101060u);
  UI_SPREADSHEET_PAGE* p = Page();
  if (!SSL::PrepareText(text, transform, SSL::kTitleFont, 0xFFFFFFFFu, 2, band[0] + 2, band[1],
                        band[0] + band[2] - 4, band[1] + band[3])) {
    // Keeps last_title in line with the page even when no font could be chosen: the fixed title
    // without a page, null with one.
    last_title = p ? nullptr : u"Page Title";
    return;
  }
  if (!p) {
    last_title = u"Page Title";
    text->PrintString(last_title);
  } else if (p->title_hash) {
    last_title = nullptr;
    text->PrintText(p->title_hash);
  }
}

void SPREADSHEET_INTERFACE_BASIC::DrawHeaderBackground(const float band[4]) { VelkoMenu_DrawSolidQuad(band, 0xFF101010u); }

void SPREADSHEET_INTERFACE_BASIC::DrawColumnHeaderBackground(int32_t, int32_t, const float rect[4], const float clip[4]) {
  // A band with both ends rounded (radius 12, eight points a quarter).
  float r[4] = {rect[0], rect[1], rect[2], rect[3] - 5.0f};
  float c[4];
  // Only the test matters here: a header wholly outside the clip is skipped before its strips are
  // worked out.
  if (!SSL::Cut(r, clip, c)) return;
  // Limiting the radius to half the shorter side keeps the two rounded ends from crossing on a
  // narrow column.
  const float radius = std::fmin(12.0f, std::fmin(r[2], r[3]) * 0.5f);
  const float mid[4] = {r[0] + radius, r[1], r[2] - 2 * radius, r[3]};
  float m[4];
  if (SSL::Cut(mid, clip, m)) VelkoMenu_DrawSolidQuad(m, 0xFF101040u);
  for (int32_t side = 0; side < 2; ++side) {
    const float cx = side ? r[0] + r[2] - radius : r[0] + radius;
    for (int32_t k = 0; k < 8; ++k) {
      // Each strip of the rounded end, from the band's edge to the arc.
      const float a = (static_cast<float>(k) + 0.5f) / 8.0f * SSL::kPi * 0.5f;
      const float dy = radius * std::cos(a), w = radius * std::sin(a);
      // Each strip starts at the arc's centre line and reaches outward, so the strips overlap;
      // this works because the colour is opaque, and a translucent one would darken in layers.
      // With height 29 and radius 12, the first strip is about 1.2 wide and 28.9 tall, the last
      // about 11.9 wide and 7.4 tall.
      const float strip[4] = {side ? cx : cx - w, r[1] + radius - dy, w, 2 * dy + r[3] - 2 * radius};
      float s[4];
      if (SSL::Cut(strip, clip, s)) VelkoMenu_DrawSolidQuad(s, 0xFF101040u);
    }
  }
}

void SPREADSHEET_INTERFACE_BASIC::DrawColumnHeader(int32_t column, int32_t, const float rect[4], const float clip[4]) {
  UI_SPREADSHEET_PAGE* p = Page();
  const UI_SPREADSHEET_COLUMN* c = p ? p->Column(column) : nullptr;
  if (!c || !c->title_hash) return;
  if (!SSL::PrepareText(text, transform, SSL::kTitleFont, 0xFFC0C0FFu, 2, rect[0] + 2, rect[1],
                        rect[0] + rect[2] - 4, rect[1] + rect[3]))
    return;
  // The text object is shared by the whole sheet, so the clip is removed again right after
  // printing; otherwise it would still be set for whatever is drawn next.
  text->SetClipRect(clip);
  text->PrintText(c->title_hash);
  text->SetClipRect(nullptr);
}

void SPREADSHEET_INTERFACE_BASIC::DrawCellBackground(int32_t, int32_t, int32_t shown_row, int32_t shown_column,
                                                     const float rect[4], const float clip[4]) {
  UI_SPREADSHEET_PAGE* p = Page();
  // Frozen cells are told by visible position, not data index, so the first visible rows keep this
  // colour whichever data rows a sort puts there.
  const int32_t fixed = p && (shown_row < p->frozen_rows || shown_column < p->frozen_columns);
  const int32_t odd = shown_row & 1;
  const uint32_t colour = fixed ? (odd ? 0x80101040u : 0x80202080u) : (odd ? 0x80000040u : 0x80000080u);
  float c[4];
  if (SSL::Cut(rect, clip, c)) VelkoMenu_DrawSolidQuad(c, colour);
}

// The cursor rectangle is kept in unscrolled sheet units, so the scroll is subtracted before
// cutting to the view. The flags are independent, and where bands overlap the translucent white is
// laid on more than once, making the cell itself brightest.
void SPREADSHEET_INTERFACE_BASIC::DrawCursor(int32_t column_flag, int32_t row_flag, int32_t cell_flag, float sx,
                                             float sy) {
  float c[4];
  if (column_flag) {
    const float band[4] = {cursor_shown[0] - sx, view[1], cursor_shown[2], view[3]};
    if (SSL::Cut(band, view, c)) VelkoMenu_DrawSolidQuad(c, 0x30FFFFFFu);
  }
  if (row_flag) {
    const float band[4] = {view[0], cursor_shown[1] - sy, view[2], cursor_shown[3]};
    if (SSL::Cut(band, view, c)) VelkoMenu_DrawSolidQuad(c, 0x30FFFFFFu);
  }
  if (cell_flag) {
    const float band[4] = {cursor_shown[0] - sx, cursor_shown[1] - sy, cursor_shown[2], cursor_shown[3]};
    if (SSL::Cut(band, view, c)) VelkoMenu_DrawSolidQuad(c, 0x30FFFFFFu);
  }
}

void SPREADSHEET_INTERFACE_BASIC::DrawVerticalBar(const float rect[4], float total, float offset, float visible) {
  // Moves the left edge in by one unit and keeps the right edge, leaving a gap beside the cells
  // before the base class draws the bar.
  const float r[4] = {rect[0] + 1.0f, rect[1], rect[2] - 1.0f, rect[3]};
  KZUISPREADSHEET_INTERFACE::DrawVerticalBar(r, total, offset, visible);
}

void SPREADSHEET_INTERFACE_BASIC::DrawHorizontalBar(const float rect[4], float total, float offset, float visible) {
  const float r[4] = {rect[0], rect[1] + 1.0f, rect[2], rect[3] - 1.0f};
  KZUISPREADSHEET_INTERFACE::DrawHorizontalBar(r, total, offset, visible);
}

// ------------------------------------------------------------------- normal

namespace spreadsheet_sheets_local {
// The cast checks nothing: a page shown on the normal sheet must carry a page-data handler as its
// row source. A null page or source gives null, which callers treat as a sheet without rows.
PAGEDATAHANDLER_INTERFACE* Handler(UI_SPREADSHEET_PAGE* p) {
  return p ? static_cast<PAGEDATAHANDLER_INTERFACE*>(p->row_source) : nullptr;
}
}  // namespace spreadsheet_sheets_local

SPREADSHEET_INTERFACE_NORMAL::SPREADSHEET_INTERFACE_NORMAL() { SSL::Identity(transform, 0.0f); }

int32_t SPREADSHEET_INTERFACE_NORMAL::GetRowCount() {
  PAGEDATAHANDLER_INTERFACE* h = SSL::Handler(Page());
  return h ? h->row_count : 0;
}

int32_t SPREADSHEET_INTERFACE_NORMAL::IsRowShown(int32_t row) {
  PAGEDATAHANDLER_INTERFACE* h = SSL::Handler(Page());
  return h ? h->IsRowShown(row) : 0;
}

// Shell sort in place on the row index table; index must hold at least row_count entries. The
// column argument is unused, as the handler picks the keys from the page. Rows that compare equal
// may change their relative order.
void SPREADSHEET_INTERFACE_NORMAL::SortRows(int32_t, int32_t descending, int32_t* index) {
  UI_SPREADSHEET_PAGE* p = Page();
  PAGEDATAHANDLER_INTERFACE* h = SSL::Handler(p);
  if (!h || !index) return;
  const int32_t n = h->row_count;
  const void* keys = nullptr;
  SHEET_COMPARE compare = h->GetSortKeys(p, &keys);
  // Without a comparison the rows keep the order they came in.
  if (!compare) return;
  for (int32_t g = n / 2; g > 0; g /= 2) {
    for (int32_t i = g; i < n; ++i) {
      // Sinks entry i back through its chain until a pair is in order. With row keys 30, 10, 20
      // the index 0, 1, 2 becomes 1, 0, 2 and then 1, 2, 0 in ascending order. Descending only
      // flips the sign that triggers a swap.
      for (int32_t j = i - g; j >= 0; j -= g) {
        const int32_t r = compare(keys, index[j], index[j + g]);
        if (descending ? r < 0 : r > 0) {
          const int32_t t = index[j];
          index[j] = index[j + g];
          index[j + g] = t;
        } else {
          break;
        }
      }
    }
  }
  // The keys are read by every comparison, so they can be released only once the sort is finished.
  h->ReleaseSortKeys(p);
}

// The reset argument is ignored: this sheet's cursor always jumps. The column test must come
// before the loop overwrites cursor[1], or the popup delay would never restart.
void SPREADSHEET_INTERFACE_NORMAL::SetCursor(int32_t row, int32_t column, int32_t shown_row, int32_t shown_column,
                                             int32_t) {
  // The popup shows 0.3 s after the cursor reaches another column.
  if (column != cursor[1]) popup_time = -popup_delay;
  const int32_t v[4] = {row, column, shown_row, shown_column};
  for (int32_t k = 0; k < 4; ++k) {
    cursor[k] = v[k];
    cursor_float[k] = static_cast<float>(v[k]);
    index_velocity[k] = 0.0f;
  }
}

void SPREADSHEET_INTERFACE_NORMAL::SetCursorRect(const float rect[4], int32_t) {
  std::memcpy(cursor_target, rect, sizeof cursor_target);
  std::memcpy(cursor_shown, rect, sizeof cursor_shown);
  std::memset(cursor_velocity, 0, sizeof cursor_velocity);
}

void SPREADSHEET_INTERFACE_NORMAL::Update(float t) {
  if (snap) {
    std::memcpy(cursor_shown, cursor_target, sizeof cursor_shown);
    snap = 0;
  }
  // The popup clock is the one that does not loop. It runs from -0.3 through the two seconds in
  // which the popup shows, then keeps growing, so the popup stays hidden until SetCursor sets it
  // back.
  last_frame = t;
  bar_time += t;
  if (bar_time > bar_loop_end) bar_time = bar_loop_start;
  popup_time += t;
  arrow_time += t;
  if (arrow_time > arrow_loop_end) arrow_time = arrow_loop_start;
}

void SPREADSHEET_INTERFACE_NORMAL::UpdateScroll(float* shown_x, float target_x, float target_y, float* shown_y, float,
                                                int32_t) {
  // Scrolling is immediate here, so the frame time and reset arguments have no use.
  scroll_velocity[0] = scroll_velocity[1] = 0.0f;
  *shown_x = target_x;
  *shown_y = target_y;
}

void SPREADSHEET_INTERFACE_NORMAL::FindScenes() {
  // In the global package's context first, else wherever a UI package has
  // them.
  for (int32_t k = 0; k < SCENES; ++k) {
    void* found = Util_FindResource(KZUI_ELEMENT_DATA_KIND, SSL::kGlobalContext, GameText_SheetSceneNames[k],
                                    KZUISCENE_TYPE, 0, nullptr, 0);
    if (!found)
      found = Util_FindResource(KZUI_ELEMENT_DATA_KIND, 0, GameText_SheetSceneNames[k], KZUISCENE_TYPE, 0, nullptr, 0);
    // A failed search stores null over the earlier pointer, so a repeated call also drops scenes
    // that can no longer be found.
    scenes[k] = static_cast<GFX_SCENE_INSTANCE*>(found);
  }
}

uint32_t SPREADSHEET_INTERFACE_NORMAL::CellColour(int32_t shown_row, int32_t shown_column) const {
  UI_SPREADSHEET_PAGE* p = Page();
  const uint32_t f = p ? p->flags : 0u;
  // Compares visible positions, since the highlight bars lie on screen rows and columns. Either
  // highlight is enough to turn the text dark.
  if ((cursor[2] == shown_row && (f & SHEET_PAGE_ROW_SELECT)) || (cursor[3] == shown_column && (f & SHEET_PAGE_COLUMN_SELECT)))
    return 0xFF101010u;
  return 0xFFC0C0C0u;
}

void SPREADSHEET_INTERFACE_NORMAL::DrawColumnHeader(int32_t column, int32_t, const float rect[4], const float clip[4]) {
  UI_SPREADSHEET_PAGE* p = Page();
  const UI_SPREADSHEET_COLUMN* c = p ? p->Column(column) : nullptr;
  if (!c) return;
  // Left-aligned titles get extra room because the sort arrow is placed at the column's left edge:
  // their text starts 7 units in, the others' box 2 units in.
  const float margin = c->alignment == 0 ? 5.0f : 0.0f;
  if (c->title_hash && SSL::PrepareText(text, transform, SSL::kHeaderFont, 0xFFFFFFFFu, c->alignment,
                                        rect[0] + 2 + margin, rect[1], rect[0] + rect[2] - 4, rect[1] + rect[3])) {
    text->SetClipRect(clip);
    text->PrintText(c->title_hash);
    text->SetClipRect(nullptr);
  }
  if (column == p->sort_column && (p->flags & SHEET_PAGE_SORTABLE)) {
    // One scene holds both arrows on its timeline. Descending plays 1/6 to 11/6 s, and ascending
    // plays the same stretch 2 s later, from about 2.17 to 3.83 s.
    const float time = arrow_time + ((p->flags & SHEET_PAGE_DESCENDING) ? 0.0f : arrow_ascending_offset);
    placed_count += SSL::PlaceScene(scenes[SORT_ARROW], time, rect[0], rect[1] + rect[3] * 0.5f, 3.0f, nullptr, 0);
  }
}

void SPREADSHEET_INTERFACE_NORMAL::DrawCellBackground(int32_t, int32_t, int32_t shown_row, int32_t, const float rect[4],
                                                      const float clip[4]) {
  float c[4];
  // Striping by visible row keeps the bands alternating after rows are sorted or filtered out.
  if (!(shown_row & 1) && SSL::Cut(rect, clip, c)) VelkoMenu_DrawSolidQuad(c, 0x0A404040u);
}

void SPREADSHEET_INTERFACE_NORMAL::DrawCell(int32_t row, int32_t column, int32_t shown_row, int32_t shown_column,
                                            const float rect[4], const float clip[4]) {
  UI_SPREADSHEET_PAGE* p = Page();
  PAGEDATAHANDLER_INTERFACE* h = SSL::Handler(p);
  const UI_SPREADSHEET_COLUMN* c = p ? p->Column(column) : nullptr;
  if (!h || !c) return;
  float m[4][4];
  // Works on a copy so that only cell text moves to depth 3, apart from the row bar at 1 and the
  // column bar at 2; the sheet's own transform keeps depth 0 for headers and popup.
  std::memcpy(m, transform, sizeof m);
  m[3][2] = 3.0f;
  const float margin = c->alignment == 0 ? 3.0f : 0.0f;
  if (!SSL::PrepareText(text, m, SSL::kCellFont, CellColour(shown_row, shown_column), c->alignment,
                        rect[0] + 2 + margin, rect[1], rect[0] + rect[2] - 4, rect[1] + rect[3]))
    return;
  text->SetClipRect(clip);
  // The handler gets the data row, while the colour above came from the visible one; mixing them
  // up would show wrong values on a sorted sheet.
  h->PrintCell(text, row, column, c);
  text->SetClipRect(nullptr);
}

void SPREADSHEET_INTERFACE_NORMAL::DrawCursor(int32_t column_flag, int32_t row_flag, int32_t, float sx, float sy) {
  // The count restarts here, so it covers this cursor drawing and whatever is placed until the
  // next one.
  placed_count = 0;
  float b[4];
  if (row_flag) {
    const float band[4] = {view[0], cursor_shown[1] - sy, view[2], cursor_shown[3]};
    if (SSL::Cut(band, view, b)) {
      // The corners come from the cut band, so the bar shrinks at the view's edge instead of
      // running past it. A band 300 wide and 28 tall puts them at (0, 0), (300, 0), (300, -28) and
      // (0, -28).
      const SSL::NODE_MOVE corners[4] = {{0xD47AFD84u, 0xFA7C252Bu, 0, 0},
                                         {0xD47AFD84u, 0x06FCCAE6u, b[2], 0},
                                         {0xD47AFD84u, 0x974D1D8Bu, b[2], -b[3]},
                                         {0xD47AFD84u, 0x6BCDF246u, 0, -b[3]}};
      placed_count += SSL::PlaceScene(scenes[ROW_BAR], bar_time, b[0], b[1], 1.0f, corners, 4);
    }
  }
  if (column_flag) {
    const float header = GetHeaderHeight();
    // Starting one header height above the view makes the cut take that height off the length. For
    // a view from y 100 with height 300 and a header of 28, the cut leaves 100 to 372, and adding
    // the header places the bar from 128 to 400, the view's bottom.
    const float band[4] = {cursor_shown[0] - sx, view[1] - header, cursor_shown[2], view[3]};
    if (SSL::Cut(band, view, b)) {
      const SSL::NODE_MOVE corners[4] = {{0x271CBDFEu, 0x15A8833Fu, 0, 0},
                                         {0x271CBDFEu, 0x8086CD6Du, b[2], 0},
                                         {0x271CBDFEu, 0x788426E5u, b[2], -b[3]},
                                         {0x271CBDFEu, 0x384383DCu, 0, -b[3]}};
      placed_count += SSL::PlaceScene(scenes[COLUMN_BAR], bar_time, b[0], b[1] + header, 2.0f, corners, 4);
      // Called only while part of the column is visible, so the popup goes away with a column
      // scrolled out of view.
      DrawPopup(b);
    }
  }
}

void SPREADSHEET_INTERFACE_NORMAL::DrawPopup(const float band[4]) {
  if (!PopupShown()) return;
  UI_SPREADSHEET_PAGE* p = Page();
  const UI_SPREADSHEET_COLUMN* c = p ? p->Column(cursor[1]) : nullptr;
  // The long title is preferred, with the header's own title as fallback; with neither there is no
  // popup.
  const uint32_t title = c ? (c->long_title_hash ? c->long_title_hash : c->title_hash) : 0;
  if (!title || !scenes[POPUP]) return;
  // The text's width in the title font, the box 1.25 lines tall.
  float w = 4.0f, h = 4.0f;
  // This pass only measures, in a box large enough for long titles. Measuring moves the pen, so
  // the text is prepared again before the title is printed.
  if (SSL::PrepareText(text, transform, SSL::kTitleFont, 0xFFFFFFFFu, 0, 0.0f, 0.0f, 4096.0f, 256.0f)) {
    text->MeasureText(title);
    w += text->pen[0];  // left-justified from 0: the pen ends at the width
    h += (text->font ? text->font->line_height * text->font->scale : 0.0f) * 1.25f;
  }
  const SSL::NODE_MOVE nodes[5] = {{0xD8597851u, 0xDA8411A0u, 0, 0.8f * h},
                                   {0xD8597851u, 0x21D5DC60u, 0.8f * w, 0.8f * h},
                                   {0xD8597851u, 0xBAC1F07Du, 0, 0},
                                   {0xD8597851u, 0xD9D737E8u, 0.8f * w, 0},
                                   {0xD8597851u, 0x2BCC8263u, 0, 0.8f * h}};
  // Centres the scaled box on the column band. For a measured width of 100, w is 104 and the box
  // 83.2; over a band at 200 that is 120 wide, x becomes 218.4. A box wider than the column sticks
  // out equally on both sides.
  const float x = (band[2] - 0.8f * w) * 0.5f + band[0];
  placed_count += SSL::PlaceScene(scenes[POPUP], popup_time, x, band[1], 3.0f, nodes, 5);
  if (SSL::PrepareText(text, transform, SSL::kTitleFont, 0xFFFFFFFFu, 0, x + 2.0f, band[1] + 2.0f, x + w,
                       band[1] + h))
    text->PrintText(title);
}

void SPREADSHEET_INTERFACE_NORMAL::DrawVerticalBar(const float rect[4], float total, float offset, float visible) {
  const float r[4] = {rect[0] + 1.0f, rect[1], rect[2] - 1.0f, rect[3]};
  float start, length;
  // The thumb's start and length are measured along the track from 0. A start of 40 and length of
  // 60 move its two end nodes to -40 and -100, negative because the track runs down the sheet.
  VelkoMenu_SheetThumb(0.0f, r[3], total, offset, visible, &start, &length);
  const SSL::NODE_MOVE nodes[3] = {{0x60FA03F0u, 0xC19DB34Du, 0, -(r[1] + r[3])},
                                   {0x133ECDE3u, 0x8C288D5Au, 0, -start},
                                   {0x133ECDE3u, 0xFD81E0D4u, 0, -(start + length)}};
  placed_count += SSL::PlaceScene(scenes[VERTICAL_BAR], 0.0f, r[0], r[1], 3.0f, nodes, 3);
}

void SPREADSHEET_INTERFACE_NORMAL::DrawHorizontalBar(const float rect[4], float total, float offset, float visible) {
  const float r[4] = {rect[0], rect[1] + 1.0f, rect[2], rect[3] - 1.0f};
  float start, length;
  VelkoMenu_SheetThumb(0.0f, r[2], total, offset, visible, &start, &length);
  // Along x no sign change is needed, so the thumb's ends go straight to start and start + length,
  // and the track's end to the full width.
  const SSL::NODE_MOVE nodes[3] = {{0x571BE463u, 0xC43DD7B3u, r[2], 0},
                                   {0x7A0FEEFAu, 0x8AFA85BEu, start, 0},
                                   {0x7A0FEEFAu, 0xDB8A9F97u, start + length, 0}};
  placed_count += SSL::PlaceScene(scenes[HORIZONTAL_BAR], 0.0f, r[0], r[1], 3.0f, nodes, 3);
}
