// The front end's roster sheet ("ROSTER" of "VelkoFrontend.iff") over a
// made-up team of six, shown in the UI system and driven by a screen whose
// down button moves the sheet's cursor, as the set-up screen does. On the
// OpenGL device (EGL surfaceless, 160 x 90, widescreen) the frame read back shows the
// cursor on row 2 and matches tests/ui/data/sheet_row_two.ppm within 2 per
// channel (KZ_WRITE_REFERENCE=1 writes it); on the headless device the
// sheet's quads are counted as draw calls. The GL form skips without an
// OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "platform/gpu/gl_device.h"
#include "render/command/module_data.h"
#include "render/device/headless_gpu.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/primitive_batch.h"
#include "render/text/text_services.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/menu_input_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"
#include "ui/scene/ui_spreadsheet.h"
#include "ui/text/spreadsheet_data.h"
#include "ui/text/spreadsheet_sheets.h"

namespace spreadsheet_frame_gl_test {

// The display settings, the reference image and the pixel loop share this size. ReadPpm refuses an
// image of another size, so changing it needs a newly written reference.
constexpr int32_t kWidth = 160, kHeight = 90;
const std::string kReference = std::string(KZ_SOURCE_DIR) + "/tests/ui/data/sheet_row_two.ppm";

// The down handler gets no argument to find the sheet by, so it is kept at namespace scope. SetUp
// points it at the bound tree and TearDown sets it back to null.
KZUIELEMENT* sheet = nullptr;
void OnDown() { VelkoMenu_RunElementEvent(sheet, VelkoMenu_GetUiSystem(), SHEET_EVENT_DOWN); }
constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_DOWN, MENU_CALLS<&OnDown>}, {0, nullptr}};
constexpr MENU_DEFINITION kScreen = {.name_hash = 0x5EE75CEu, .events = kEvents, .hook = &VelkoMenu_StandardScreenHook};
MENU_PROCESS_SERVICES services{};
using menu_input_fixture::pressed;

// Gives 1 only for a binary PPM of exactly 160 x 90 with a maximum of 255 and all 43,200 bytes
// present. A wrong header makes the read count 0, which cannot match that size. A file that does
// not open leaves rgb untouched.
int ReadPpm(const std::string& path, std::vector<uint8_t>* rgb) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  int w = 0, h = 0, max = 0;
  const int header = std::fscanf(f, "P6 %d %d %d", &w, &h, &max);
  // Takes the single whitespace character that ends the header, so that the next byte read is the
  // first pixel's red.
  std::fgetc(f);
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
    // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in the low byte; the top byte
    // is dropped, as PPM has no place for it.
    const uint8_t rgb[3] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

// One device to run the tests on. A null make stands for the headless device, and the tests branch
// on it.
struct DEVICE {
  const char* name;
  GPU_DIRECT3D* (*make)();
};
GPU_DIRECT3D* MakeGl() { return PlatformGl_CreateDirect3D(0); }

class SheetFrame : public ::testing::TestWithParam<DEVICE>, public pipeline_fixture::PIPELINE {
 protected:
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    // The module data outlives the test, so its display settings are kept for TearDown. The new
    // ones go in before SetUpPipeline runs.
    kept = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    m->display_settings.wide = 1;
    SetUpPipeline(0, GetParam().make);
    // TearDown still runs after a skip here, which is why it checks the process, sheet, players
    // and device before it touches them.
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    Gfx_InitSceneDrawing();
    UiTest_EnsureUiHeap();
    VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
    ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
    s = VelkoMenu_GetUiSystem();
    static UI_SPREADSHEET_POOL* pool = GameText_CreateSpreadsheetPool(UiTest_EnsureUiHeap(), nullptr);
    VelkoMenu_SetSpreadsheetProvider(pool);
    players = static_cast<PLAYERDATA*>(UiTest_EnsureUiHeap()->Alloc(sizeof(PLAYERDATA) * 6, 16, 4, 1, 1));
    std::memset(static_cast<void*>(players), 0, sizeof(PLAYERDATA) * 6);
    std::memset(static_cast<void*>(&team), 0, sizeof team);
    for (int32_t i = 0; i < 6; ++i) team.players[i] = &players[i];
    team.player_count = 6;
    GameText_SetSheetSideTeam(0, &team);
    const std::vector<uint8_t> stored = ui_writer::UiWriter_BuildTree(ui_writer::UiWriter_RosterSheetTree());
    // The stored tree is bound in place, so it is copied from the vector, which ends with SetUp,
    // into a heap block that lasts as long as the sheet. The root element is at the block's first
    // byte.
    blob = static_cast<uint8_t*>(UiTest_EnsureUiHeap()->Alloc(static_cast<uint32_t>(stored.size()), 16, 4, 1, 1));
    std::memcpy(blob, stored.data(), stored.size());
    sheet = reinterpret_cast<KZUIELEMENT*>(blob);
    ASSERT_EQ(UiElement_BindTree(blob, stored.size(), sheet), 1);
    UI_SYSTEM::AddElement(s, sheet, 0);
    VelkoMenu_SetProcessServices(&services);
    VelkoMenu_SetInputServices(&menu_input_fixture::kSlotZero);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x5EE75CEu, &kScreen));
  }
  void TearDown() override {
    // The process goes first because its down event uses the sheet. The sheet then leaves the UI
    // system and is unbound before its block is freed, and the players it lists follow.
    if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    VelkoMenu_SetInputServices(nullptr);
    VelkoMenu_SetProcessServices(nullptr);
    if (sheet) {
      UI_SYSTEM::RemoveElement(s, sheet);
      UiElement_UnbindTree(sheet);
      UiTest_EnsureUiHeap()->Free(blob, 1, 1);
      sheet = nullptr;
    }
    if (players) UiTest_EnsureUiHeap()->Free(players, 1, 1);
    GameText_SetSheetSideTeam(0, nullptr);
    VelkoMenu_SetSpreadsheetProvider(nullptr);
    if (device) TearDownPipeline();
    // Runs after a skip as well, since the settings were changed before the device was asked for.
    Gfx_GetModuleData()->display_settings = kept;
  }
  GFX_DISPLAY_MODE kept{};
  UI_SYSTEM* s = nullptr;
  MENU_PROCESS* process = nullptr;
  PLAYERDATA* players = nullptr;
  TEAMDATA team;
  uint8_t* blob = nullptr;
};

TEST_P(SheetFrame, ADownPressPutsTheCursorOnRowTwoInTheDrawnFrame) {
  UI_SPREADSHEET_STATE* state = VelkoMenu_GetSheetState(sheet);
  ASSERT_NE(state, nullptr);
  UI_SPREADSHEET_PAGE* page = VelkoMenu_GetSpreadsheetPage(state);
  ASSERT_NE(page->row_source, nullptr);
  EXPECT_EQ(page->row_source->RowCount(), 6);
  const uint32_t id = VelkoMenu_GetProcessId(process);
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  // The button is down for a single update, which moves the cursor one row, from shown row 0 to 1,
  // the second row on screen.
  pressed = MENU_BUTTON_DOWN;
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  pressed = 0;
  EXPECT_EQ(page->selected_shown_row, 1);
  // The eased cursor arrives within half a second.
  for (int32_t i = 0; i < 40; ++i) UI_SYSTEM::Update(s, 1.0f / 60);
  back_buffer_read::BACK_BUFFER_READ read(kWidth, kHeight);
  Gfx_BeginFrame();
  Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
  // Only the headless device counts its calls, so the counter is not asked for on the OpenGL
  // device.
  const uint32_t before = GetParam().make ? 0 : GpuHeadless_GetCallCount(device);
  VelkoMenu_DrawUiSystem(s, sheet);
  // Queued after the sheet's draws, so the pixels are read once the sheet is in the back buffer.
  // The result is looked at only after the GPU is idle.
  ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  // The headless device yields no picture to compare, so the growth of the call count is all that
  // is checked there.
  if (!GetParam().make) {
    EXPECT_GT(GpuHeadless_GetCallCount(device), before) << "the sheet's quads reached the device";
    return;
  }
  ASSERT_EQ(read.done, 1);
  // The widescreen canvas, 1280 x 720 units over 160 x 90 pixels. The sheet
  // spans x -300..300 and y 70..270 down the canvas: title and header 40
  // each, rows 34 with gaps of 6, so row r's middle is at 167 + 40 r.
  const auto red = [&](int32_t row) {
    const int32_t y = static_cast<int32_t>((360.0f + 167.0f + 40.0f * static_cast<float>(row)) / 8.0f);
    return static_cast<int32_t>((read.At(kWidth / 2 - 20, y) >> 16) & 255);
  };
  // The row is compared with both neighbours, so a frame that just gets brighter towards one end
  // does not pass.
  EXPECT_GT(red(1), red(0) + 20) << "the cursor lightens row 2";
  EXPECT_GT(red(1), red(2) + 20);
  // Written before the reference is read, so a run with the variable set compares the frame with
  // the file it has just made.
  if (std::getenv("KZ_WRITE_REFERENCE")) WritePpm(kReference, read.pixels);
  std::vector<uint8_t> reference;
  ASSERT_TRUE(ReadPpm(kReference, &reference)) << kReference;
  for (int32_t i = 0; i < kWidth * kHeight; ++i) {
    const uint32_t p = read.pixels[static_cast<size_t>(i)];
    const int got[3] = {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    for (int c = 0; c < 3; ++c)
      ASSERT_NEAR(got[c], reference[static_cast<size_t>(i) * 3 + c], 2) << "pixel " << i % kWidth << ", " << i / kWidth;
  }
}

// The front end's package gives the normal sheets their six scenes: a
// drawn cursor places the row and column bars, and the popup once its
// delay has passed; a sheet that found none places nothing.
TEST_P(SheetFrame, TheNormalSheetPlacesTheScenesOfTheFrontEndPackage) {
  if (GetParam().make) GTEST_SKIP() << "the placing is the same on both devices";
  test_support::ResetResourceRegistry();
  // The handlers for UI trees, textures, fonts and scenes are registered before the package is
  // loaded, since loading hands each resource to the handler of its type.
  VelkoMenu_RegisterUiResourceHandlers();
  Gfx_RegisterTextureResourceHandler();
  Util_RegisterResourceHandler(Gfx_GetFontResourceHandler());
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(1 << 16), bytes;
  KZSTATICCONTEXT front_end;
  ASSERT_EQ(ui_writer::UiWriter_BuildFrontEnd(&bytes), 1);
  files.Add("VelkoFrontend.iff", bytes);
  ASSERT_EQ(package_test::LoadPackage(&front_end, 0x5EE7F00Du, "VelkoFrontend.iff", &heap, &work), 1);
  SPREADSHEET_INTERFACE_NORMAL* normal = GameText_GetNormalSheet(5);
  // The scenes are looked up after the package is in; before that there would be none to find.
  normal->FindScenes();
  for (GFX_SCENE_INSTANCE* scene : normal->scenes) EXPECT_NE(scene, nullptr);
  UI_SPREADSHEET_STATE* state = VelkoMenu_GetSheetState(sheet);
  UI_SPREADSHEET_PAGE* page = VelkoMenu_GetSpreadsheetPage(state);
  // Both flags are set so that the row bar and the column bar are each wanted, which makes the
  // expected count 2.
  page->flags |= SHEET_PAGE_ROW_SELECT | SHEET_PAGE_COLUMN_SELECT;
  normal->element = state;
  // Both are x, y, width and height. The cursor's top, 150, is one row step of 40 below the view's
  // top, 110, so it lies inside the view.
  const float view[4] = {-300, 110, 584, 120}, cursor[4] = {-300, 150, 160, 34};
  normal->SetViewRect(view);
  normal->SetCursorRect(cursor, 1);
  normal->SetCursor(1, 1, 1, 1, 1);
  normal->DrawCursor(1, 1, 0, 0, 0);
  EXPECT_EQ(normal->placed_count, 2) << "the row and column bars, not yet the popup";
  // Lets time pass, so that a popup held back by nothing but its delay could now appear; the count
  // stays at 2 for want of a title.
  normal->Update(0.35f);
  normal->DrawCursor(1, 1, 0, 0, 0);
  EXPECT_EQ(normal->placed_count, 2) << "a column without a title has no popup";
  // The interface outlives this test, so its pointers to the state and to the package's scenes are
  // cleared before the package is unloaded.
  normal->element = nullptr;
  for (GFX_SCENE_INSTANCE*& scene : normal->scenes) scene = nullptr;
  front_end.Unload();
  test_support::ResetResourceRegistry();
}

// The device's name becomes the suffix of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Devices, SheetFrame,
                         ::testing::Values(DEVICE{"headless", nullptr}, DEVICE{"gl", &MakeGl}),
                         [](const ::testing::TestParamInfo<DEVICE>& info) { return std::string(info.param.name); });

}  // namespace spreadsheet_frame_gl_test
