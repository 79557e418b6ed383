// Dialogs drawn on the OpenGL device (EGL surfaceless) and read back: a
// confirm box run by the modal loop on a menu process, its layouts from the
// dialog writer's package, its painters drawing through the same services
// the shell installs. Each nested frame plays the user on the pad, updates
// the dialog and draws the process's dialog into a frame that is read back:
// the shaded screen, the box, and the lit button row following the
// selection until select answers. Skips without an OpenGL 3.3 core context.
#include <array>
#include <functional>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "render/device/headless_device.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_handlers.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/package/package_writer.h"
#include "tools/ui/dialog_writer.h"
#include "ui/layout/layout_handler.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/dialog_layouts.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text_draw.h"

namespace dialog_draw_gl_test {

using gl_draw_fixture::kSize;

constexpr uint32_t kContext = "DIALOG_DRAW_GL_TEST"_kzhash;
constexpr uint32_t kSelect = 1u << 0;
constexpr uint32_t kNext = 1u << 25;
constexpr uint32_t kClear = 0xFFFFFFFFu;

uint32_t pressed[MENU_USER_SLOTS] = {};
std::vector<int32_t> events;
void Hook(MENU_PROCESS*, int32_t event) {
  if (event == MENU_EVENT_DIALOG_OPENED || event == MENU_EVENT_DIALOG_CLOSED) events.push_back(event);
}
constexpr MENU_DEFINITION kMenu = {.name_hash = 0x5A, .hook = &Hook};

constexpr MENU_INPUT_SERVICES kInput = {
    [](int32_t slot) { pressed[slot] = 0; },
    [](int32_t, int32_t) { return 1; },
    [](int32_t slot, int32_t) { return pressed[slot]; },
    [](int32_t, int32_t) { return 0u; },
    nullptr,
    [](int32_t, int32_t, int32_t) { return 0.0f; },
    [](int32_t slot, uint32_t mask) { pressed[slot] &= ~mask; },
    nullptr};

// The painters' entries as the shell fills them.
constexpr DIALOG_PAINTER_SERVICES kPainters = {
    .has_layout = &VelkoMenu_HasDialogLayout,
    .find_layout = [](uint32_t hash) -> const void* { return VelkoMenu_FindDialogLayout(hash); },
    .draw_layout = &VelkoMenu_DrawDialogLayout,
    .bind_layout = &VelkoMenu_BindDialogLayout,
    .advance_layout = &VelkoMenu_AdvanceDialogLayout,
    .fill_black = &VelkoMenu_FillDialogBlack,
    .measure_text = &VelkoMenu_MeasureDialogText,
    .draw_loading_text = &VelkoMenu_DrawLoadingText};

// A canvas point (x right, y up; 640 x 480) as a pixel index of the frame.
size_t Pixel(float x, float y) {
  const auto px = static_cast<size_t>((x + 320.0f) / 640.0f * kSize);
  const auto py = static_cast<size_t>((240.0f - y) / 480.0f * kSize);
  return py * kSize + px;
}
// The canvas y of the first pixel centre at or below y.
float CentreBelow(float y) {
  const float row = (240.0f - y) / 480.0f * kSize;
  const float centre = static_cast<float>(static_cast<int>(row + 0.5f)) + 0.5f;
  return 240.0f - centre * 480.0f / kSize;
}

class DialogDrawGl : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    if (!device) return;
    kept_display = m->display_settings;
    m->display_settings.width = m->display_settings.height = static_cast<int32_t>(kSize);
    m->display_settings.wide = 0;
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_RegisterTextureResourceHandler();
    VelkoMenu_RegisterLayoutHandlers();
    PACKAGE_DESCRIPTION d;
    ASSERT_EQ(dialog_writer::DialogWriter_AddLayouts(&d), 1);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    files.Add("dialogs.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, kContext, "dialogs.iff", &heap, &work), 1);
    Gfx_InitDeviceState(nullptr, nullptr);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x3A, &kMenu));
    ASSERT_NE(process, nullptr);
    process->frame_seconds = 1.0f / 60.0f;
    process->event_controller = -1;
    VelkoMenu_SetInputServices(&kInput);
    VelkoMenu_SetDialogPainterServices(&kPainters);
    MENU_DIALOG_SERVICES s{};
    s.run_main_frame = [](MENU_PROCESS* p) { return self->Frame(p); };
    VelkoMenu_SetDialogServices(&s);
    self = this;
    events.clear();
  }
  void TearDown() override {
    if (device) {
      VelkoMenu_SetDialogServices(nullptr);
      VelkoMenu_SetDialogPainterServices(nullptr);
      VelkoMenu_SetInputServices(nullptr);
      if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
      VelkoMenu_ClearAnimatedLayouts();
      Gfx_ReleaseDeviceState();
      context.Unload();
      test_support::ResetResourceRegistry();
      m->display_settings = kept_display;
    }
    GL_DRAW_TEST::TearDown();
  }
  // One main-loop frame of the box: the user's presses, the dialog's
  // update, then its draw read back.
  int32_t Frame(MENU_PROCESS* p) {
    for (uint32_t& word : pressed) word = 0;
    if (script) script(count);
    ++count;
    VelkoMenu_UpdateDialog(p);
    GameText_ClearDrawnTexts();
    NewFrame(kClear);
    VelkoMenu_DrawProcessDialog(p);
    frames.push_back(ReplayAndRead());
    int32_t n = 0;
    const GAMETEXT_DRAWN* drawn = GameText_GetDrawnTexts(&n);
    labels.emplace_back();
    for (int32_t i = 0; i < n; ++i) labels.back().push_back(drawn[i].text_id);
    return count < 100;
  }

  static DialogDrawGl* self;
  std::function<void(int32_t)> script;
  int32_t count = 0;
  std::vector<std::vector<uint32_t>> frames;
  std::vector<std::vector<uint32_t>> labels;
  MENU_PROCESS* process = nullptr;
  GFX_DISPLAY_MODE kept_display{};
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
};
DialogDrawGl* DialogDrawGl::self = nullptr;

TEST_F(DialogDrawGl, AConfirmBoxIsDrawnOverTheScreenAndItsLitRowFollowsThePadUntilSelectAnswers) {
  script = [](int32_t frame) {
    if (frame == 2) pressed[0] = kNext;
    if (frame == 4) pressed[0] = kSelect;
  };
  EXPECT_EQ(VelkoMenu_ConfirmBox(process, 0x6A11D00Du), 1);
  EXPECT_EQ(events, (std::vector<int32_t>{MENU_EVENT_DIALOG_OPENED, MENU_EVENT_DIALOG_CLOSED}));
  ASSERT_EQ(frames.size(), 5u) << "open, moved, then select closes it in its frame";

  // No text to measure (no font here): the box keeps its least height, and
  // the bar of two buttons sits under it, both centred on the screen.
  const float box = 37.0f, bar = 21.0f * 2 + 29.0f, bottom = (bar - box) * 0.5f;
  const float row0 = CentreBelow(bottom - 14.5f - 2.0f);
  const float row1 = CentreBelow(bottom - 14.5f - DIALOG_BUTTON_ROW - 2.0f);
  const std::vector<uint32_t>& first = frames[1];
  // The shade halves the white screen behind the box.
  ExpectNear(first[Pixel(-300.0f, 220.0f)], 0xFF7F7F7Fu, "the shaded screen");
  ExpectNear(first[Pixel(0.0f, CentreBelow(bottom + box - 1.0f))], DIALOG_BOX_COLOUR, "the box");
  ExpectNear(first[Pixel(0.0f, row0)], DIALOG_BUTTON_LIT_COLOUR, "the first button lit");
  ExpectNear(first[Pixel(0.0f, row1)], DIALOG_BUTTON_COLOUR, "the second not");
  const std::vector<uint32_t>& moved = frames[3];
  ExpectNear(moved[Pixel(0.0f, row0)], DIALOG_BUTTON_COLOUR, "the first button after next");
  ExpectNear(moved[Pixel(0.0f, row1)], DIALOG_BUTTON_LIT_COLOUR, "the second lit");
  EXPECT_EQ(labels[1], (std::vector<uint32_t>{DIALOG_TEXT_CONFIRM_NO, DIALOG_TEXT_CONFIRM_YES,
                                               DIALOG_TEXT_BUTTON_PROMPT}))
      << "each row drew its button's label, the prompt under them while open";
  EXPECT_EQ(std::count(labels.back().begin(), labels.back().end(), DIALOG_TEXT_BUTTON_PROMPT), 0)
      << "no prompt once the select closes it";
  EXPECT_EQ(VelkoMenu_GetTopDialog(process), nullptr);
}

// The box opens over the layout's frame segment, cut to the text's share of
// the largest box and played faster for it: a text half the largest height
// plays frames 0..12 at 1.25, so the box is open after 0.16 s; selecting
// plays the same frames backwards and the box is closed when they are done.
TEST_F(DialogDrawGl, TheBoxOpensAndClosesOverItsFrameSegmentScaledByTheTextHeight) {
  DIALOG_PAINTER_SERVICES painters = kPainters;
  painters.measure_text = [](const DIALOG_REQUEST*, uint32_t) { return 153.0f; };
  VelkoMenu_SetDialogPainterServices(&painters);
  struct SEEN {
    int32_t state;
    float start, end, time, rate;
  };
  static std::vector<SEEN> seen;
  seen.clear();
  script = [this](int32_t frame) {
    const DIALOG_REQUEST* r = VelkoMenu_GetTopDialog(process);
    const MENU_SCENE_ITEM* box = VelkoMenu_FindItem(VelkoMenu_BindDialogLayout(DIALOG_LAYOUT_DEFAULT), DIALOG_ELEMENT_BOX);
    if (r && box) seen.push_back({r->state, box->range_start, box->range_end, box->time, box->rate});
    if (frame == 15) pressed[0] = kSelect;
  };
  EXPECT_EQ(VelkoMenu_ConfirmBox(process, 0x6A11D00Du), 0);
  ASSERT_GE(seen.size(), 16u);
  EXPECT_EQ(seen[1].state, DIALOG_STATE_OPENING);
  EXPECT_FLOAT_EQ(seen[1].start, 0.0f);
  EXPECT_NEAR(seen[1].end, 12.0f / 60.0f, 1e-6f) << "24 frames cut to half";
  EXPECT_FLOAT_EQ(seen[1].rate, 1.25f);
  int32_t opened = -1;
  for (size_t i = 0; i < seen.size() && opened < 0; ++i)
    if (seen[i].state == DIALOG_STATE_OPEN) opened = static_cast<int32_t>(i);
  // 0.2 s of segment at 1.25 is 0.16 s: ten frames of 1/60 s.
  EXPECT_GE(opened, 9);
  EXPECT_LE(opened, 11);
  EXPECT_FLOAT_EQ(seen[opened].time, seen[opened].end);
  const SEEN& closing = seen.back();
  EXPECT_EQ(closing.state, DIALOG_STATE_CLOSING);
  EXPECT_NEAR(closing.start, 12.0f / 60.0f, 1e-6f) << "backwards";
  EXPECT_FLOAT_EQ(closing.end, 0.0f);
  EXPECT_LE(seen.size(), 16u + 11u) << "closed once the frames ran back";
  EXPECT_GE(seen.size(), 16u + 8u);
}

// A one-shot message draw: the box centred on its screen rectangle, no
// button rows, and nothing left open afterwards.
TEST_F(DialogDrawGl, AMessageDrawnOnceShowsItsBoxWithoutButtonsAndLeavesNoDialog) {
  NewFrame(kClear);
  VelkoMenu_DrawMessageOnce(0x1234u, 0, process, nullptr);
  const std::vector<uint32_t> p = ReplayAndRead();
  // The rectangle {145, 206, 350, 36} has its centre at canvas (0, 16).
  ExpectNear(p[Pixel(0.0f, CentreBelow(16.0f))], DIALOG_BOX_COLOUR, "the box");
  ExpectNear(p[Pixel(0.0f, CentreBelow(-30.0f))], 0xFF7F7F7Fu, "no button rows under it, the shade");
  EXPECT_EQ(VelkoMenu_GetTopDialog(process), nullptr);
  EXPECT_EQ(VelkoMenu_GetDrawnDialog(), nullptr);
}

// The autosave icon: the dialog mode of an autosave gives every dialog the
// icon's painter, which shows the frame of the process's time, 15 a second.
TEST_F(DialogDrawGl, TheAutosaveIconShowsTheFrameOfTheProcesssTime) {
  std::vector<GFX_TEXTURE*> textures;
  for (int32_t f = 0; f < dialog_writer::DIALOG_AUTOSAVE_FRAMES; ++f) {
    auto* texture = static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0,
                                                                dialog_writer::DialogWriter_AutosaveFrameHash(f),
                                                                0x5C369069u, 0, nullptr, 0));
    ASSERT_NE(texture, nullptr) << "frame " << f;
    // No device thread makes the textures' objects here: made before the replay.
    Gfx_CreateGpuObjectNow(&texture->device);
    Gfx_CreateDeviceTexture(texture);
    textures.push_back(texture);
  }
  VelkoMenu_PushDialogMode(1);
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  VelkoMenu_ShowTextDialog(&request, DIALOG_PAINTER_PERSPECTIVE, 0x1234u, DIALOG_BUTTONS_ACKNOWLEDGE, process,
                           nullptr, 0);
  EXPECT_EQ(request.painter_kind, DIALOG_PAINTER_AUTOSAVEBUG);
  struct CASE {
    float seconds;  // the process's frame time of the drawn frame
    int32_t frame;
  } const cases[] = {{0.0f, 0}, {0.5f, 7}, {0.25f, 11}, {0.3f, 0}};
  for (const CASE& c : cases) {
    process->frame_seconds = c.seconds;
    NewFrame(kClear);
    VelkoMenu_DrawProcessDialog(process);
    const std::vector<uint32_t> p = ReplayAndRead();
    ExpectNear(p[Pixel(0.0f, 0.0f)], dialog_writer::DialogWriter_AutosaveFrameColour(c.frame), "the icon");
    ExpectNear(p[Pixel(-300.0f, 220.0f)], kClear, "nothing else");
  }
  VelkoMenu_CloseDialog(&request);
  VelkoMenu_FreeDialogRequest(&request);
  VelkoMenu_PopDialogMode();
  // The test's frames are replayed in place: no frame holds the textures.
  for (GFX_TEXTURE* t : textures) {
    Gfx_DetachTextureBindings(t);
    t->last_use = 0;
  }
}

}  // namespace dialog_draw_gl_test
