// A list screen of five made-up rows on the OpenGL device (EGL
// surfaceless): two down presses through the input pump move its
// selection, and the frame the list draws, read back, shows the highlight
// on row 2 and matches the reference image in tests/ui/data/ within 2 per
// channel. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/scene/primitive_batch.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/menu_input_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/menu/lists/list_input.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/text/gui_view.h"

namespace menu_list_frame_test {

// These are a quarter of the 640 by 480 canvas on each axis. ReadPpm refuses a reference of
// another size, so a change here also needs a new reference image.
constexpr int32_t kWidth = 160, kHeight = 120;
const std::string kReference = std::string(KZ_SOURCE_DIR) + "/tests/ui/data/list_row_two.ppm";

intptr_t Count(intptr_t, intptr_t, intptr_t, intptr_t) { return 5; }
intptr_t Value(intptr_t row, intptr_t, intptr_t, intptr_t) { return row; }
intptr_t Number(intptr_t row, intptr_t, intptr_t, intptr_t) { return row * 11; }
constexpr MENU_BINDING_CALL kCount = {{.integer = &Count}, 0, 0, {}};
// The row value is the row index, and kNumber then receives that value, so the cells show 0, 11,
// 22, 33 and 44.
constexpr MENU_BINDING_CALL kValue = {{.integer = &Value}, MENU_ARG_ROW, 1, {}};
constexpr MENU_BINDING_CALL kNumber = {{.integer = &Number}, MENU_ARG_ROW_VALUE, 1, {}};
constexpr MENU_LIST_COLUMN kColumn = {.format = MenuColumnFormat(5, 0, 0, 300), .value = &kNumber};
constexpr const MENU_LIST_COLUMN* kColumns[] = {&kColumn, nullptr};
constexpr MENU_LIST_PAGE kPage = {.row_count = &kCount, .row_value = &kValue, .columns = kColumns};
constexpr const MENU_LIST_PAGE* kPages[] = {&kPage, nullptr};
constexpr MENU_LIST_DEFINITION kList = {.flags = MENU_LISTDEF_ROWS_SCROLL, .groups = {kPages}};
// Column, page and setup tables carry no length. The first two end at a null pointer and a setup
// table ends at an entry with a null definition.
constexpr MENU_LIST_SETUP kSetup[] = {{&kList, 100.0f, 540.0f, 120.0f, 400.0f}, {nullptr, 0, 0, 0, 0}};
constexpr MENU_DEFINITION kScreen = {.name_hash = 0x11575, .hook = &VelkoMenu_ListScreenHook, .lists = kSetup};

MENU_PROCESS_SERVICES services{};
using menu_input_fixture::pressed;
constexpr const MENU_INPUT_SERVICES& kInput = menu_input_fixture::kSlotZero;

// Returns 1 only for a binary PPM of exactly kWidth by kHeight with a maximum of 255. A missing
// file, another size or a short read returns 0.
int ReadPpm(const std::string& path, std::vector<uint8_t>* rgb) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  int w = 0, h = 0, max = 0;
  const int header = std::fscanf(f, "P6 %d %d %d", &w, &h, &max);
  // Exactly one whitespace byte separates the header from the pixels. Left unread, it would shift
  // every channel by one byte.
  std::fgetc(f);
  // The buffer gets its full 57600 bytes before the header is judged, so a refused header leaves
  // got at 0 and the size comparison at the end fails.
  rgb->assign(static_cast<size_t>(kWidth) * kHeight * 3, 0);
  const size_t got =
      header == 3 && w == kWidth && h == kHeight && max == 255 ? std::fread(rgb->data(), 1, rgb->size(), f) : 0;
  std::fclose(f);
  return got == rgb->size();
}

void WritePpm(const std::string& path, const std::vector<uint32_t>& pixels) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", kWidth, kHeight);
  for (uint32_t p : pixels) {
    // Pixels hold red in bits 16 to 23, green in 8 to 15 and blue in the low byte. The top byte is
    // dropped, as PPM has no alpha.
    const uint8_t rgb[3] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

class LIST_FRAME : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    SetUpPipeline(0, &Make);
    // The skip leaves SetUp before the process exists. TearDown still runs, which is why it tests
    // process and device before releasing them.
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    Gfx_InitSceneDrawing();
    GameText_SetupGuiView();
    services.list_event = &VelkoMenu_HandleListEvent;
    VelkoMenu_SetProcessServices(&services);
    VelkoMenu_SetInputServices(&kInput);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x11575, &kScreen));
  }
  void TearDown() override {
    // The process goes first, while the services and the device it was made with are still in
    // place.
    if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    VelkoMenu_SetInputServices(nullptr);
    VelkoMenu_SetProcessServices(nullptr);
    if (device) TearDownPipeline();
    Gfx_GetModuleData()->display_settings = kept;
  }
  GFX_DISPLAY_MODE kept{};
  MENU_PROCESS* process = nullptr;
};

TEST_F(LIST_FRAME, TwoDownPressesDrawTheHighlightOnRowTwo) {
  ASSERT_NE(process, nullptr);
  uint32_t id = VelkoMenu_GetProcessId(process);
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  for (int32_t press = 0; press < 2; ++press) {
    pressed = MENU_BUTTON_DOWN;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
    // An update without the button separates the presses, so they count as two and the selection
    // goes from 0 to 1 to 2.
    pressed = 0;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
  }
  ASSERT_EQ(VelkoMenu_GetFocusedListSelection(process), 2);
  MENU_LIST* list = VelkoMenu_GetFocusedList(process);
  ASSERT_NE(list, nullptr);
  // The sampling below adds no scroll offset, so it needs all five rows in view at once.
  ASSERT_GE(list->rows_in_view, 5);

  back_buffer_read::BACK_BUFFER_READ read(kWidth, kHeight);
  Gfx_BeginFrame();
  Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
  Gfx_SetView(GameText_GetGuiView());
  VelkoMenu_DrawLists(process);
  // The callback is queued after the list, so it reads the finished drawing. It writes into read,
  // which has to stay alive until the GPU is idle.
  ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  ASSERT_EQ(read.done, 1);

  // Rows are 19 canvas units from the list's inner top; the display is a
  // quarter of the canvas.
  const MENU_LIST_STYLE* style = list->style;
  // Samples the vertical middle of a row. With 19 unit rows, row 2 is sampled 47.5 canvas units
  // below the inner top, then scaled to display pixels.
  auto row_pixel = [&](int32_t row) {
    float y = list->screen_top + list->inner_top + (row + 0.5f) * style->line_height;
    float x = (list->screen_left + list->inner_left + 40.0f);
    return read.At(static_cast<int32_t>(x * kWidth / 640.0f), static_cast<int32_t>(y * kHeight / 480.0f));
  };
  EXPECT_EQ(row_pixel(2) & 0xFFFFFFu, style->highlight_colour & 0xFFFFFFu);
  EXPECT_EQ(row_pixel(1) & 0xFFFFFFu, style->row_colour & 0xFFFFFFu);
  EXPECT_EQ(row_pixel(3) & 0xFFFFFFu, style->row_colour & 0xFFFFFFu);

  // With the variable set, this frame replaces the reference, and the comparison below then reads
  // the same file back.
  if (std::getenv("KZ_WRITE_REFERENCE")) WritePpm(kReference, read.pixels);
  std::vector<uint8_t> reference;
  ASSERT_TRUE(ReadPpm(kReference, &reference)) << kReference;
  for (int32_t i = 0; i < kWidth * kHeight; ++i) {
    const uint32_t p = read.pixels[static_cast<size_t>(i)];
    const int got[3] = {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    // The assertion ends the test at the first channel that differs, so a wrong frame reports one
    // pixel and not thousands.
    for (int c = 0; c < 3; ++c)
      ASSERT_NEAR(got[c], reference[static_cast<size_t>(i) * 3 + c], 2) << "pixel " << i % kWidth << ", " << i / kWidth;
  }
}

}  // namespace menu_list_frame_test
