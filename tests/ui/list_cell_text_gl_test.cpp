// A list screen's cell texts on the OpenGL device (EGL surfaceless), drawn
// through the GUI view with the front end's default font and read back:
// every header and every cell of every row in view shows its text, and no
// text pixel lies outside them. A binding text, a clipped (wrapped) text
// and a bound text column under a header row, the first row highlighted. Skips without an OpenGL 3.3 core
// context.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/command/module_data.h"
#include "render/view/view.h"
#include "tests/ui/front_end_font_gl_fixture.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/menu/lists/list_input.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/text_value.h"
#include "ui/menu/ui_view.h"
#include "ui/text/gui_view.h"

namespace list_cell_text_gl_test {

constexpr uint32_t kContext = "LIST_CELL_TEXT_GL_TEST"_kzhash;
constexpr int32_t kWidth = 640, kHeight = 480;

const char16_t* const kNames[] = {u"Ames", u"Bruckner", u"Castellano", u"Dunmore"};
intptr_t Count(intptr_t, intptr_t, intptr_t, intptr_t) { return 4; }
intptr_t Value(intptr_t row, intptr_t, intptr_t, intptr_t) { return row; }
uintptr_t Name(intptr_t row, intptr_t, intptr_t, intptr_t) {
  TEXT_VALUE text;
  if (row >= 0 && row < 4) TEXT_VALUE::SetText(&text, kNames[row], -1);
  return text.word;
}
intptr_t Header(void* extra, intptr_t, intptr_t, intptr_t, intptr_t) {
  static_cast<KZTEXT*>(extra)->PrintString(u"Name");
  return 0;
}
constexpr MENU_BINDING_CALL kHeader = {{.extra = &Header}, 0, 0, {}};
constexpr MENU_BINDING_CALL kCount = {{.integer = &Count}, 0, 0, {}};
constexpr MENU_BINDING_CALL kValue = {{.integer = &Value}, MENU_ARG_ROW, 1, {}};
constexpr MENU_BINDING_CALL kName = {{.text = &Name}, MENU_ARG_ROW_VALUE, 1, {}};
constexpr MENU_LIST_COLUMN kBound = {.format = MenuColumnFormat(0, 0, 0, 120), .value = &kName, .header = &kHeader};
constexpr MENU_LIST_COLUMN kClipped = {.format = MenuColumnFormat(1, 0, 0, 120), .value = &kName, .header = &kHeader};
constexpr MENU_LIST_COLUMN kText = {.format = MenuColumnFormat(8, 0, 0, 120), .value = &kName, .header = &kHeader};
constexpr const MENU_LIST_COLUMN* kColumns[] = {&kBound, &kClipped, &kText, nullptr};
constexpr MENU_LIST_PAGE kPage = {.row_count = &kCount, .row_value = &kValue, .columns = kColumns};
constexpr const MENU_LIST_PAGE* kPages[] = {&kPage, nullptr};
constexpr MENU_LIST_DEFINITION kList = {.flags = MENU_LISTDEF_ROWS_SCROLL | MENU_LISTDEF_HEADER_ROW, .groups = {kPages}};
constexpr MENU_LIST_SETUP kSetup[] = {{&kList, 100.0f, 540.0f, 120.0f, 400.0f}, {nullptr, 0, 0, 0, 0}};
constexpr MENU_DEFINITION kScreen = {.name_hash = 0x11577, .hook = &VelkoMenu_ListScreenHook, .lists = kSetup};

MENU_PROCESS_SERVICES services{};

class LIST_CELL_TEXT : public front_end_font_gl::FRONT_END_FONT_TEST {
 protected:
  LIST_CELL_TEXT() {
    width = kWidth;
    height = kHeight;
  }
  void SetUp() override {
    GFX_MODULE_DATA* module = Gfx_GetModuleData();
    kept = module->display_settings;
    module->display_settings.width = kWidth;
    module->display_settings.height = kHeight;
    GL_DRAW_TEST::SetUp();
    if (!device) return;
    LoadFrontEndFont(kContext);
    if (HasFatalFailure()) return;
    GameText_SetupGuiView();
    services.list_event = &VelkoMenu_HandleListEvent;
    VelkoMenu_SetProcessServices(&services);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x11577, &kScreen));
  }
  void TearDown() override {
    if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    VelkoMenu_SetProcessServices(nullptr);
    if (device) ReleaseFrontEndFont();
    GL_DRAW_TEST::TearDown();
    Gfx_GetModuleData()->display_settings = kept;
  }
  GFX_DISPLAY_MODE kept{};
  MENU_PROCESS* process = nullptr;
};

// The GUI view shows the canvas's rows 16..464 on the frame's 480, and
// its columns about x 320 as wide as the display's shape asks.
int32_t PixelY(float canvas_y) { return static_cast<int32_t>((canvas_y - 16.0f) * kHeight / 448.0f); }
int32_t PixelX(float canvas_x) {
  const float half = VelkoMenu_IsWidescreen() ? 224.0f * 16.0f / 9.0f : 320.0f;
  return static_cast<int32_t>((canvas_x - 320.0f + half) * kWidth / (2.0f * half));
}

// The grey of the style's text, well above the row and highlight fills.
bool TextPixel(uint32_t p) { return (p >> 8 & 255) > 0x80; }

TEST_F(LIST_CELL_TEXT, EveryCellsTextIsDrawnInsideItsCell) {
  if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
  ASSERT_NE(process, nullptr);
  VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), 1.0f / 60);
  MENU_LIST* list = VelkoMenu_GetFocusedList(process);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->row_count, 4);
  ASSERT_GE(list->rows_in_view, 4);
  ASSERT_EQ(list->visible_columns, 3);

  NewFrame(0xFF000000u);
  Gfx_SetView(GameText_GetGuiView());
  VelkoMenu_DrawLists(process);
  const std::vector<uint32_t> p = ReplayAndRead();
  Gfx_SetView(nullptr);
  // Each header's and cell's rectangle in pixels, as the list lays out its
  // header row, rows and columns.
  struct CELL {
    int32_t x0, y0, x1, y1;
  };
  std::vector<CELL> cells;
  const float origin = list->screen_left - list->left;
  const auto row = [&](float top, float h) {
    float x = origin + list->inner_left;
    for (int32_t c = 0; c < list->visible_columns; ++c) {
      const float w = VelkoMenu_GetListColumnWidth(list, c);
      cells.push_back({PixelX(x), PixelY(top), PixelX(x + w), PixelY(top + h)});
      x += w + list->style->column_gap;
    }
  };
  ASSERT_TRUE(list->flags & MENU_LIST_HEADER);
  row(list->screen_top + list->header_top, list->style->header_height);
  float top = list->screen_top + list->inner_top;
  for (int32_t r = 0; r < list->row_count; ++r) {
    row(top, VelkoMenu_GetListRowHeight(list, r));
    top += VelkoMenu_GetListRowHeight(list, r) + list->style->row_gap;
  }
  std::vector<int32_t> lit(cells.size(), 0);
  int32_t outside = 0;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      if (!TextPixel(p[static_cast<size_t>(y) * kWidth + x])) continue;
      size_t i = 0;
      while (i < cells.size() && !(x >= cells[i].x0 && x < cells[i].x1 && y >= cells[i].y0 && y <= cells[i].y1)) ++i;
      if (i < cells.size()) ++lit[i];
      else ++outside;
    }
  for (size_t i = 0; i < cells.size(); ++i)
    // The headers draw at 0.65 of the cells' size.
    EXPECT_GT(lit[i], i < 3 ? 6 : 20) << (i < 3 ? "header" : "row ") << (i < 3 ? "" : std::to_string(i / 3 - 1)) << ", column "
                          << i % 3 << " shows its text";
  EXPECT_EQ(outside, 0) << "text pixels outside every cell";
}

}  // namespace list_cell_text_gl_test
