// A saved pressbook opened in the program's own window: the front end's
// keys lead from the title to the media load screen, the file is chosen by
// a key, its playback match started under the
// viewer, and each page drawn through its own photo camera, read back from
// the window. Page 0 looks down on the court from high above, page 1 along
// the floor from a corner; the slideshow turns from one to the other and
// back, and the picture turns with it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/memory/main_heap.h"
#include "frontend/menus/hub_lists.h"
#include "frontend/menus/main_menu.h"
#include "frontend/menus/replay_modes_menu.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/pressbook/pressbook_pages.h"
#include "presentation/replay/pressbook_viewer.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_stream.h"
#include "shell/main/run/document_opener.h"
#include "shell/main/run/frame.h"
#include "shell/match/match_screen.h"
#include "shell/save/save_manager.h"
#include "shell/save/save_screens.h"
#include "shell/save/save_types.h"
#include "shell/save/save_write.h"
#include "shell/timed/screen_fade.h"
#include "tests/support/program_window.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/screen/menu_cascade.h"

namespace pressbook_viewer_frame_test {

constexpr uint32_t kDocument = 1024 * 1024;
REPLAY_CHANNEL g_channel{Replay_ChannelId('P', 'v')};

// A page's blocks and a stream of a few frames of a channel of the test's.
uint32_t CopyPage(const PHOTO_RECORD*, uint8_t* blocks, uint8_t* stream, uint32_t room) {
  const uint32_t want = 2048;
  if (room < want) return 0;
  std::memset(blocks, 0, PRESSBOOK_PAGE_DATA_SIZE);
  REPLAY_STREAM* s = Replay_InitStream(stream, want);
  if (!s) return 0;
  for (int32_t f = 0; f < 6; ++f) {
    Replay_BeginFrame(s, static_cast<uint32_t>(f), 1.0f / 60);
    Replay_WriteStateRecord(s, &g_channel, &f, 4);
    Replay_EndFrame(s);
  }
  return want;
}

void SetCamera(PHOTO_RECORD* r, const float eye[3], const float at[3], float fov) {
  for (int32_t i = 0; i < 3; ++i) r->position[i] = eye[i], r->focus[i] = at[i];
  r->position[3] = r->focus[3] = 1.0f;
  r->up[1] = 1.0f;
  r->field_of_view = fov;
  r->lens = 40.0f;
}

// Two pages of team 0 at home to team 1 in the saved form of a "PRE" file.
std::string PressbookImage() {
  GameMode_SetHomeTeam(RosterData_GetTeam(0));
  GameMode_SetAwayTeam(RosterData_GetTeam(1));
  std::vector<PRESSBOOK_SAVE_ENTRY> pages(2);
  const float high[3] = {0.0f, 1500.0f, -900.0f}, centre[3] = {0.0f, 0.0f, 0.0f};
  const float corner[3] = {-1300.0f, 150.0f, -700.0f}, along[3] = {1300.0f, 100.0f, 700.0f};
  SetCamera(&pages[0].record, high, centre, 50.0f);
  SetCamera(&pages[1].record, corner, along, 60.0f);
  for (int32_t i = 0; i < 2; ++i) pages[i].record.clip_id = i + 1;
  Overlay_LoadPressbookPages(2, pages.data());
  const REPLAY_DOCUMENT_SERVICES kept = Replay_GetDocumentServices();
  REPLAY_DOCUMENT_SERVICES docs = kept;
  docs.Overlay_CopyPressbookPageData = &CopyPage;
  Replay_SetDocumentServices(&docs);
  auto* memory =
      static_cast<uint8_t*>(Main_GetMainHeap()->Alloc(kDocument, 32, KZHEAP_PLACEMENT_DEFAULT, 0x54455354u, __LINE__));
  std::memset(memory, 0, kDocument);
  PRESSBOOK_DOCUMENT* d = Replay_BuildPressbookDocument(memory, kDocument);
  Replay_SetDocumentServices(&kept);
  std::string image;
  EXPECT_NE(d, nullptr);
  if (d && Replay_UnfixPressbookDocument(d, 1)) {
    image.assign(SAVE_MEDIA_IMAGE_SIZE, '\0');
    std::memcpy(image.data(), memory, kDocument);
  }
  Main_GetMainHeap()->Free(memory, 0x54455354u, __LINE__);
  Overlay_ClearPressbookCapture();
  return image;
}

// The save manager writes the image as a file of that name (its boxes
// answered by the first button) and the device is scanned again.
void WriteImage(const char16_t* name, std::string& image) {
  Main_StampSaveHeader(image.data(), static_cast<uint32_t>(image.size()));
  static const MENU_DIALOG_ANSWERS first_button{
      nullptr, [](void*, const MENU_BOX*) {}, [](void*, const MENU_BOX* box) { return box->buttons[0].result; },
      [](void*, char16_t*, int32_t) { return 2; }};
  VelkoMenu_SetDialogAnswers(&first_button);
  const SAVE_IMAGE pieces[] = {{image.data(), static_cast<uint32_t>(image.size())}};
  Main_WriteSave(SAVE_TYPE_PRESSBOOK, name, pieces, nullptr, 1, 1);
  VelkoMenu_SetDialogAnswers(nullptr);
  Main_RescanSaves();
  ASSERT_GE(Main_FindSaveByName(name), 0) << "the pressbook is on the save device";
}

struct PICTURE {
  double lit = 0.0;  // share of pixels that are not black
  double rgb[3] = {};
};
PICTURE Measure(const std::vector<uint32_t>& pixels) {
  PICTURE p;
  if (pixels.empty()) return p;
  size_t lit = 0;
  for (uint32_t c : pixels) {
    const uint32_t r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    lit += r + g + b > 24;
    p.rgb[0] += r, p.rgb[1] += g, p.rgb[2] += b;
  }
  p.lit = static_cast<double>(lit) / static_cast<double>(pixels.size());
  for (double& v : p.rgb) v /= static_cast<double>(pixels.size());
  return p;
}
double Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size() || a.empty()) return 0.0;
  double sum = 0.0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int32_t shift : {16, 8, 0})
      sum += std::abs(static_cast<int32_t>((a[i] >> shift) & 255) - static_cast<int32_t>((b[i] >> shift) & 255));
  return sum / (3.0 * static_cast<double>(a.size()));
}

struct PRESSBOOK_VIEWER_FRAME : program_window::PROGRAM_WINDOW {};

TEST_F(PRESSBOOK_VIEWER_FRAME, ASavedPressbookReachedByKeysFromTheMainMenuDrawsEachPageThroughItsCamera) {
  ToTitle();
  std::string image = PressbookImage();
  ASSERT_FALSE(image.empty());
  WriteImage(u"Book.PRE", image);
  if (HasFatalFailure()) return;
  ASSERT_EQ(Replay_LinkChannel(&g_channel, 0), 1);
  struct UNLINK {
    ~UNLINK() { Replay_UnlinkChannel(&g_channel); }
  } unlink;

  // From the title by keys: the main menu, its extras, the media list,
  // the replay modes menu and its row of saved replays and pressbooks.
  Tap(SDL_SCANCODE_RETURN);
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
  Tap(SDL_SCANCODE_DOWN);
  Tap(SDL_SCANCODE_DOWN);
  ASSERT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_EXTRAS);
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetExtrasList());
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMediaList());
  Tap(SDL_SCANCODE_RETURN);
  Frames(5);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetReplayModesMenu());
  Tap(SDL_SCANCODE_DOWN);
  ASSERT_EQ(FrontEnd_GetReplayModesRow(), FRONTEND_REPLAY_MODES_SECOND);
  Tap(SDL_SCANCODE_RETURN);
  Frames(5);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetMediaLoadScreen());
  ASSERT_EQ(Main_SaveScreenRowCount(), 1);
  // Return opens it; the playback match loads and starts; the viewer
  // readies its streams (the screen held meanwhile) and shows the first
  // page.
  const PRESSBOOK_VIEWER& v = Replay_GetPressbookViewer();
  int32_t held = 0;
  for (int32_t f = 0; f < 3000 && !(Main_GetActiveMatch() && v.view_state == PRESSBOOK_VIEW_SHOWING); ++f) {
    if (f < 2) Key(SDL_SCANCODE_RETURN, f == 0);
    Frame();
    held += Main_IsScreenHeld();
  }
  ASSERT_EQ(Replay_IsPressbookViewingActive(), 1) << Replay_GetDocumentError();
  ASSERT_EQ(Main_GetActiveMatch(), 1) << "the document's playback match";
  EXPECT_GT(held, 0) << "the screen was held while the streams were readied";
  ASSERT_EQ(v.view_state, PRESSBOOK_VIEW_SHOWING);
  EXPECT_EQ(GameType_GetCurrentKind(), 5);
  EXPECT_EQ(Main_IsScreenHeld(), 0) << "released at the first page";
  EXPECT_EQ(v.current_page, 0);
  const PRESSBOOK_RENDER* front = Overlay_GetPressbookRenderer(2 + v.front);
  ASSERT_EQ(front->page, Overlay_GetPressbookSaveFetcher()->Page(0));
  EXPECT_FLOAT_EQ(front->camera.position[1], 1500.0f) << "page 0's camera";
  // The fade in from black runs half a second.
  for (int32_t f = 0; f < 300 && Main_IsScreenFadeActive(); ++f) Frame();
  ASSERT_EQ(Main_IsScreenFadeActive(), 0);
  ASSERT_EQ(v.current_page, 0);
  const std::vector<uint32_t> first = ReadFrame();
  const PICTURE a = Measure(first);
  // From high above the players are small figures on the dark court.
  EXPECT_GT(a.lit, 0.002) << "the page's players are drawn";
  EXPECT_LT(a.lit, 0.2);

  // The slideshow turns after five seconds: page 1 in front, drawn from
  // its own camera, low on the floor with players near it filling much of
  // the picture; five seconds on the slideshow wraps to page 0 again, and
  // its picture with it.
  const auto show = [&](int32_t page) {
    for (int32_t f = 0; f < 900 && !(v.current_page == page && v.view_state == PRESSBOOK_VIEW_SHOWING); ++f) Frame();
    ASSERT_EQ(v.current_page, page);
    ASSERT_EQ(Overlay_GetPressbookRenderer(2 + v.front)->page, Overlay_GetPressbookSaveFetcher()->Page(page));
    for (int32_t f = 0; f < 300 && Main_IsScreenFadeActive(); ++f) Frame();
    ASSERT_EQ(Main_IsScreenFadeActive(), 0);
  };
  show(1);
  if (HasFatalFailure()) return;
  const std::vector<uint32_t> second = ReadFrame();
  const PICTURE b = Measure(second);
  EXPECT_GT(b.lit, 0.2) << "page 1's near players";
  show(0);
  if (HasFatalFailure()) return;
  const std::vector<uint32_t> third = ReadFrame();
  const PICTURE c = Measure(third);
  const double turned = Difference(first, second), again = Difference(first, third);
  EXPECT_GT(turned, 20.0) << "another camera, another picture";
  EXPECT_LT(again, turned / 8) << "page 0's camera, page 0's picture (its drift aside)";
  EXPECT_NEAR(c.lit, a.lit, a.lit * 0.5 + 0.002);
  std::printf("page 0: lit %.4f; page 1: lit %.4f; page 0 again: lit %.4f; differences %.2f and %.2f\n", a.lit, b.lit,
              c.lit, turned, again);
  EXPECT_EQ(Main_GetActiveMatch(), 1);
}

}  // namespace pressbook_viewer_frame_test
