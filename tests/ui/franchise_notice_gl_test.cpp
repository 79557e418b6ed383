// The franchise notice drawn on the OpenGL device (EGL surfaceless) and
// read back: the overlay dialog's painter runs its timeline frame by frame
// and draws its layout from the dialog writer's package; the notice's text
// parts print the localized texts in the front end's default font, their
// alpha following the notice's fade. Skips without an OpenGL 3.3 core
// context.
#include <cstring>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "tests/ui/front_end_font_gl_fixture.h"
#include "tools/localize/localize_writer.h"
#include "tools/package/package_writer.h"
#include "tools/ui/dialog_writer.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/dialog_layouts.h"
#include "ui/menu/dialogs/dialog_painters.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/menu_process.h"

namespace franchise_notice_gl_test {

constexpr uint32_t kFontContext = "FRANCHISE_NOTICE_GL_FONT"_kzhash;
constexpr uint32_t kDialogContext = "FRANCHISE_NOTICE_GL_DIALOGS"_kzhash;
constexpr MENU_DEFINITION kMenu = {.name_hash = 0x5B};

// Joins the painter to the real layout functions, so the test covers lookup, binding, timeline and
// drawing together. find_layout goes through a lambda to turn its result into the untyped pointer
// the table wants.
constexpr DIALOG_PAINTER_SERVICES kPainters = {
    .has_layout = &VelkoMenu_HasDialogLayout,
    .find_layout = [](uint32_t hash) -> const void* { return VelkoMenu_FindDialogLayout(hash); },
    .draw_layout = &VelkoMenu_DrawDialogLayout,
    .bind_layout = &VelkoMenu_BindDialogLayout,
    .advance_layout = &VelkoMenu_AdvanceDialogLayout};

class FranchiseNoticeGl : public front_end_font_gl::FRONT_END_FONT_TEST {
 protected:
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    // Without a device nothing below is set up, and TearDown tests the same condition before it
    // takes anything down.
    if (!device) return;
    kept_display = m->display_settings;
    // The display is made as large as the square image that is read back, and not wide, so the
    // layout is placed for the surface it is drawn on.
    m->display_settings.width = m->display_settings.height = static_cast<int32_t>(gl_draw_fixture::kSize);
    m->display_settings.wide = 0;
    LoadFrontEndFont(kFontContext);
    // The handlers are registered before the package is loaded, because loading hands the
    // package's resources to them.
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    PACKAGE_DESCRIPTION d;
    ASSERT_EQ(dialog_writer::DialogWriter_AddLayouts(&d), 1);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files.Add("dialogs.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&dialogs, kDialogContext, "dialogs.iff", &heap, &work), 1);
    std::vector<uint8_t> table;
    // The two lines that fade hold 16 of the 20 letters and the headline 4, which leaves the
    // headline the smaller part of the light.
    ASSERT_TRUE(LocalizeWriter_Build({{FRANCHISE_NOTICE_HEADLINE_TEXT, u"HHHH"},
                                      {FRANCHISE_NOTICE_TEXT_A, u"HHHHHHHH"},
                                      {FRANCHISE_NOTICE_TEXT_B, u"HHHHHHHH"}},
                                     &table));
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block, nullptr);
    // table ends with SetUp, but the bound table is read while drawing. Its bytes therefore move
    // to pages that live until TearDown, and have to fit in one granule.
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x3B, &kMenu));
    ASSERT_NE(process, nullptr);
    // The same step that the test passes to the painter's Update.
    process->frame_seconds = 1.0f / 60.0f;
    VelkoMenu_SetDialogPainterServices(&kPainters);
  }
  void TearDown() override {
    if (device) {
      // Users go before what they use: the painter services and the process first, then the
      // animated layouts before their package, and the text table is unbound before its pages are
      // freed. process and block may be null when an ASSERT ended SetUp early.
      VelkoMenu_SetDialogPainterServices(nullptr);
      if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
      VelkoMenu_ClearAnimatedLayouts();
      if (block) {
        Util_GetLocalize().UnbindTable(block);
        Window_FreePages(block, KZWINDOW_GRANULE);
      }
      dialogs.Unload();
      ReleaseFrontEndFont();
      m->display_settings = kept_display;
    }
    GL_DRAW_TEST::TearDown();
  }
  // The sum of the frame's green channel: the texts are all it draws.
  static uint64_t Light(const std::vector<uint32_t>& p) {
    uint64_t sum = 0;
    // The shift binds tighter than the mask, so this is bits 8 to 15. The frame is cleared to
    // 0xFF000000, whose green is 0, and the background adds nothing.
    for (uint32_t px : p) sum += px >> 8 & 255;
    return sum;
  }
  MENU_PROCESS* process = nullptr;
  GFX_DISPLAY_MODE kept_display{};
  KZSTATICCONTEXT dialogs;
  uint8_t* block = nullptr;
};

TEST_F(FranchiseNoticeGl, TheNoticeTextsBrightenWhileOpeningStayAndDimWhileClosing) {
  DIALOG_REQUEST notice;
  VelkoMenu_InitDialogRequest(&notice);
  const TEXT_VALUE empty;
  VelkoMenu_OpenOverlayDialog(&notice, DIALOG_PAINTER_FRANCHISE, &empty, 0, nullptr, 0.0f, 0, -1, 0, nullptr, 0,
                              nullptr);
  // The overlay refers to this very request, not to a copy, so notice has to live until the dialog
  // is closed.
  ASSERT_EQ(VelkoMenu_GetOverlayDialog(), &notice);
  std::vector<uint64_t> opening, showing, closing;
  // At most 600 frames, ten seconds at 60 a second: a notice that doesn't close ends the loop and
  // fails the check after it.
  for (int32_t f = 0; f < 60 * 10 && VelkoMenu_GetOverlayDialog(); ++f) {
    // Taken before Update can change it, so the light is filed under the state that was drawn.
    const int32_t state = notice.state;
    NewFrame(0xFF000000u);
    VelkoMenu_DrawOverlayDialog();
    const uint64_t light = Light(ReplayAndRead());
    if (state == DIALOG_STATE_OPENING) opening.push_back(light);
    // One sample every half second is enough to show that the light holds steady.
    if (state == DIALOG_STATE_OPEN && f % 30 == 0) showing.push_back(light);
    if (state == DIALOG_STATE_CLOSING) closing.push_back(light);
    notice.painter->Update(&notice, 1.0f / 60.0f);
    // Reaching the closed state does not take the dialog off the overlay; this call does, and the
    // loop then ends.
    if (notice.state == DIALOG_STATE_CLOSED) VelkoMenu_CloseOverlayDialog(&notice);
  }
  EXPECT_EQ(VelkoMenu_GetOverlayDialog(), nullptr);
  // These are ASSERTs because front, back and the middle index below need frames to read. More
  // than 30 frames is over half a second of fading.
  ASSERT_GT(opening.size(), 30u);
  ASSERT_GT(showing.size(), 5u);
  ASSERT_GT(closing.size(), 30u);
  const uint64_t full = showing.front();
  EXPECT_GT(full, 0u) << "the texts were drawn";
  for (uint64_t s : showing) EXPECT_EQ(s, full) << "steady while showing";
  // The headline keeps its colour: the first frame shows it alone.
  EXPECT_GT(opening.front(), 0u);
  // Doubling the first frame's light compares it with half of the full light without a division.
  EXPECT_LT(opening.front() * 2, full) << "the lines start faded out";
  EXPECT_LT(opening[opening.size() / 2], opening.back());
  EXPECT_LT(opening.front(), opening[opening.size() / 2]) << "brightening";
  EXPECT_GT(closing.front(), closing[closing.size() / 2]) << "dimming";
  EXPECT_GT(closing[closing.size() / 2], closing.back());
  EXPECT_LT(closing.back() * 2, full);
}

}  // namespace franchise_notice_gl_test
