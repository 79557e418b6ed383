// The pressbook viewer: the slideshow's states through a fetcher of the
// test's own, paused turns, the three rotating stream buffers, the tab
// strip's neighbours, the options offered, and the picture export walking
// every showable page, also when the last page is not showable.
#include "presentation/replay/pressbook_viewer.h"

#include <gtest/gtest.h>

#include <vector>

#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/pressbook/pressbook_pages.h"
#include "engine/memory/main_heap.h"
#include "presentation/replay/export/snapshots.h"
#include "presentation/replay/replay_stream.h"

namespace pressbook_viewer_test {

class TEST_FETCHER final : public PRESSBOOK_DATA_FETCHER {
 public:
  int32_t SelectPage(int32_t index, int32_t) override {
    loads.push_back(index);
    selected = index;
    return 1;
  }
  // The page's stream into its buffer: which page went into which buffer.
  void RenderPage(void* target) override { rendered.push_back({selected, static_cast<uint8_t*>(target)}); }
  void* GetPageData() override { return memory; }
  int32_t GetPageDataSize() override { return sizeof memory; }
  int32_t GetLargestPageSize() override { return 1024; }
  std::vector<int32_t> loads;
  struct RENDERED {
    int32_t page;
    uint8_t* target;
  };
  std::vector<RENDERED> rendered;
  int32_t selected = -1;
  alignas(16) uint8_t memory[3 * 1024] = {};
};

struct LOG {
  int32_t pages = 5;
  std::vector<int32_t> invalid;
  std::vector<uint32_t> option_texts;
  std::vector<int32_t> written;
  int32_t option_result = -1;
  int32_t fit = 256;
  std::vector<uint32_t> messages;
} g_log;

class PRESSBOOK_VIEWER_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = LOG{};
    Overlay_ResetPressbookCapture();
    PRESSBOOK_VIEWER_SERVICES s;
    s.Overlay_GetPageCount = [] { return g_log.pages; };
    s.Overlay_IsPageValid = [](int32_t i) {
      for (int32_t bad : g_log.invalid)
        if (bad == i) return 0;
      return i >= 0 && i < g_log.pages ? 1 : 0;
    };
    s.Replay_CountDocumentPages = [] { return g_log.fit; };
    s.Ui_RunOptions = [](uint32_t, const uint32_t* texts, const int32_t*, int32_t n, int32_t) {
      g_log.option_texts.assign(texts, texts + n);
      return g_log.option_result;
    };
    s.Ui_ShowMessage = [](uint32_t text) { g_log.messages.push_back(text); };
    s.Replay_IsExportReady = [] { return 1; };
    s.Replay_CanExportMedia = [](int32_t) { return 1; };
    s.Replay_OpenMediaFile = []() -> void* { return &g_log; };
    s.Replay_WritePicture = [](void*) {
      g_log.written.push_back(Replay_GetPressbookViewer().current_page);
      return 1;
    };
    s.Replay_ShareMediaRecord = [](void*) { return 1; };
    Replay_SetPressbookViewerServices(&s);
  }
  void TearDown() override {
    Replay_ClosePressbookViewer();
    Replay_SetPressbookViewerServices(nullptr);
    Overlay_ClearPressbookCapture();
  }
  // Started, shown and run to the showing state.
  void Show() {
    Replay_StartPressbookViewer(nullptr, &fetcher);
    Replay_ShowPressbookViewer();
    for (int i = 0; i < 6 && Replay_GetPressbookViewer().view_state != PRESSBOOK_VIEW_SHOWING; ++i)
      Replay_UpdatePressbookViewer(1.0f / 60);
    ASSERT_EQ(Replay_GetPressbookViewer().view_state, PRESSBOOK_VIEW_SHOWING);
    // The strip woken and active.
    Replay_UpdateViewerTabStrip(0.0f, 1, 0);
    Replay_UpdateViewerTabStrip(0.7f, 0, 0);
    ASSERT_EQ(Replay_GetPressbookViewer().strip_state, 2);
  }
  TEST_FETCHER fetcher;
};

TEST_F(PRESSBOOK_VIEWER_TEST, PagesTurnAfterFiveSecondsAndAtOnceWhenForwardIsConfirmedPaused) {
  Show();
  PRESSBOOK_VIEWER& v = Replay_GetPressbookViewer();
  EXPECT_EQ(v.current_page, 0);
  EXPECT_EQ(Replay_IsPressbookViewerOpen(), 1);
  EXPECT_NE(Replay_GetViewerSnapshotBuffer(), nullptr);
  // 5 s of showing, then 0.2 s of turning.
  for (int i = 0; i < 300; ++i) Replay_UpdatePressbookViewer(1.0f / 60);
  EXPECT_EQ(v.view_state, PRESSBOOK_VIEW_TURNING);
  for (int i = 0; i < 13; ++i) Replay_UpdatePressbookViewer(1.0f / 60);
  EXPECT_EQ(v.view_state, PRESSBOOK_VIEW_SHOWING);
  EXPECT_EQ(v.current_page, 1);
  // Paused, forward: the timer is set to 5 and the turn ends at once.
  v.highlighted_tab = PRESSBOOK_TAB_PAUSE;
  Replay_ConfirmViewerTab();
  EXPECT_EQ(Replay_IsViewerPaused(), 1);
  EXPECT_EQ(v.highlighted_tab, PRESSBOOK_TAB_RESUME);
  Replay_ViewerNextPage();
  Replay_UpdatePressbookViewer(1.0f / 60);
  EXPECT_EQ(v.view_state, PRESSBOOK_VIEW_TURNING);
  Replay_UpdatePressbookViewer(1.0f / 60);
  EXPECT_EQ(v.view_state, PRESSBOOK_VIEW_SHOWING);
  EXPECT_EQ(v.current_page, 2);
  // Back turns backward.
  Replay_ViewerPreviousPage();
  Replay_UpdatePressbookViewer(1.0f / 60);
  Replay_UpdatePressbookViewer(1.0f / 60);
  EXPECT_EQ(v.current_page, 1);
}

TEST_F(PRESSBOOK_VIEWER_TEST, ThreeForwardTurnsBringTheBufferIndexBackAndInvalidPagesAreSkipped) {
  g_log.invalid = {2};
  Show();
  PRESSBOOK_VIEWER& v = Replay_GetPressbookViewer();
  const int32_t start = v.current_buffer;
  v.paused = 1;
  std::vector<int32_t> pages;
  for (int t = 0; t < 3; ++t) {
    Replay_ViewerNextPage();
    Replay_UpdatePressbookViewer(1.0f / 60);
    Replay_UpdatePressbookViewer(1.0f / 60);
    pages.push_back(v.current_page);
  }
  EXPECT_EQ(v.current_buffer, start);
  EXPECT_EQ(pages, (std::vector<int32_t>{1, 3, 4}));
  // The walk wraps after the last page.
  EXPECT_EQ(Replay_NextShowablePage(4), 0);
  EXPECT_EQ(Replay_PreviousShowablePage(0), 4);
  EXPECT_EQ(Replay_PreviousShowablePage(3), 1);
}

TEST_F(PRESSBOOK_VIEWER_TEST, TheStripsEndsKeepTheHighlightAndTheOptionsFollowTheSelection) {
  Show();
  PRESSBOOK_VIEWER& v = Replay_GetPressbookViewer();
  v.highlighted_tab = PRESSBOOK_TAB_OPTIONS;
  Replay_UpdateViewerTabStrip(0.1f, 1, PRESSBOOK_VIEWER_RIGHT);
  EXPECT_EQ(v.highlighted_tab, PRESSBOOK_TAB_OPTIONS);
  v.highlighted_tab = PRESSBOOK_TAB_BACK;
  Replay_UpdateViewerTabStrip(0.1f, 1, PRESSBOOK_VIEWER_LEFT);
  EXPECT_EQ(v.highlighted_tab, PRESSBOOK_TAB_BACK);
  Replay_UpdateViewerTabStrip(0.1f, 1, PRESSBOOK_VIEWER_RIGHT);
  EXPECT_EQ(v.highlighted_tab, PRESSBOOK_TAB_PAUSE);  // the middle place while running
  // Five idle seconds hide it.
  Replay_UpdateViewerTabStrip(5.1f, 0, 0);
  EXPECT_EQ(v.strip_state, 3);

  // Outside a saved document, nothing selected: resume and save only.
  Replay_ShowViewerOptions();
  EXPECT_EQ(g_log.option_texts, (std::vector<uint32_t>{0xDF380E56u, 0x581F271Au}));
  Replay_TogglePressbookSelection();
  EXPECT_EQ(v.selected_count, 1);
  Replay_ShowViewerOptions();
  EXPECT_EQ(g_log.option_texts, (std::vector<uint32_t>{0xDF380E56u, 0x581F271Au, Replay_GetMenuText(25)}));
  uint8_t indices[256];
  EXPECT_EQ(Replay_GetViewerSelection(indices), 1);
  EXPECT_EQ(indices[0], 0);
}

TEST_F(PRESSBOOK_VIEWER_TEST, AnEmptyPressbookLeavesWithItsText) {
  g_log.pages = 0;
  Replay_StartPressbookViewer(nullptr, &fetcher);
  Replay_ShowPressbookViewer();
  EXPECT_EQ(g_log.messages, std::vector<uint32_t>{PRESSBOOK_VIEWER_EMPTY_TEXT});
  EXPECT_EQ(Replay_GetPressbookViewer().mode, 0);
}

TEST_F(PRESSBOOK_VIEWER_TEST, TheExportWalksEveryShowablePageAndEndsAlsoWhenTheLastIsNotShowable) {
  struct CASE {
    std::vector<int32_t> invalid;
    std::vector<int32_t> written;
  } cases[] = {
      {{}, {0, 1, 2, 3, 4}},
      {{0}, {1, 2, 3, 4}},
      {{4}, {0, 1, 2, 3}},     // the walk comes back to page 0: the export ends
      {{0, 4}, {1, 2, 3}},
  };
  for (const CASE& c : cases) {
    SetUp();
    g_log.invalid = c.invalid;
    Show();
    PRESSBOOK_VIEWER& v = Replay_GetPressbookViewer();
    Replay_StartPictureExport();
    ASSERT_EQ(v.view_state, PRESSBOOK_VIEW_EXPORTING);
    EXPECT_EQ(v.strip_enabled, 0);
    int32_t done = 0;
    for (int frame = 0; frame < 2000 && !done; ++frame) {
      done = Replay_RunPictureExport();
      Replay_DrawPressbookViewer();
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g_log.written, c.written);
    EXPECT_EQ(v.current_page, 0);
    EXPECT_EQ(v.view_state, PRESSBOOK_VIEW_SHOWING);
    EXPECT_EQ(v.strip_enabled, 1);
    EXPECT_EQ(g_log.messages.back(), Replay_GetMenuText(22));
    TearDown();
  }
  SetUp();
}

TEST_F(PRESSBOOK_VIEWER_TEST, JitterScalesRotatesAndOffsetsByItsDraws) {
  struct CASE {
    float r1, r2, r3, scale;
    int32_t rotation;
    float offset;
  } cases[] = {
      {0.0f, 0.0f, 0.0f, 0.6f, 0, 1.0f},
      {1.0f, 0.5f, 0.74f, 1.0f, 32768, 0.6f},
      {0.5f, 0.25f, 0.75f, 0.8f, 16384, -0.8f},
  };
  for (const CASE& c : cases) {
    float scale, offset;
    int32_t rotation;
    Replay_JitterPage(c.r1, c.r2, c.r3, &scale, &rotation, &offset);
    EXPECT_NEAR(scale, c.scale, 1e-6f);
    EXPECT_EQ(rotation, c.rotation);
    EXPECT_NEAR(offset, c.offset, 1e-6f);
  }
}

}  // namespace pressbook_viewer_test

namespace pressbook_viewer_test {

// What the page renderers drew: the clip of each frame and the camera's
// eye it was drawn through; the clip stepped.
struct DRAWN {
  std::vector<void*> clips;
  std::vector<float> eyes;
  std::vector<void*> stepped;
} g_drawn;

// Each page's stream is fetched into a buffer of its own and the front
// renderer draws the current page's buffer through that page's camera; a
// turn brings the next page's buffer and camera in front, and only the
// front renderer's clip advances while a page is shown.
TEST_F(PRESSBOOK_VIEWER_TEST, TheFrontRendererDrawsTheCurrentPagesStreamThroughItsCamera) {
  PRESSBOOK_STATE& state = Overlay_GetPressbookState();
  state.page_count = g_log.pages;
  for (int32_t i = 0; i < g_log.pages; ++i) {
    PHOTO_RECORD& p = state.pages[i];
    p = PHOTO_RECORD{};
    p.position[0] = 100.0f * static_cast<float>(i);
    p.position[1] = 120.0f;
    p.focus[2] = 500.0f;
    p.field_of_view = 30.0f;
  }
  g_drawn = DRAWN{};
  PRESSBOOK_VIEW_SERVICES& view = Overlay_GetPressbookViewServices();
  const PRESSBOOK_VIEW_SERVICES kept = view;
  view = {};
  view.Gfx_BuildCameraView = [](const float position[4], const float*, const float*, float) {
    g_drawn.eyes.push_back(position[0]);
  };
  view.Presentation_DrawReplayFrame = [](void* clip) { g_drawn.clips.push_back(clip); };
  view.Replay_UpdateClip = [](void* clip, float) { g_drawn.stepped.push_back(clip); };

  Show();
  PRESSBOOK_VIEWER& v = Replay_GetPressbookViewer();
  // The current page in the current buffer, its neighbours either side.
  auto holding = [&](uint8_t* buffer) {
    int32_t page = -1;
    for (const TEST_FETCHER::RENDERED& r : fetcher.rendered)
      if (r.target == buffer) page = r.page;
    return page;
  };
  EXPECT_EQ(holding(v.buffers[v.current_buffer]), 0);
  EXPECT_EQ(holding(v.buffers[(v.current_buffer + 1) % 3]), 1);
  EXPECT_EQ(holding(v.buffers[(v.current_buffer + 2) % 3]), 4);

  Replay_DrawPressbookViewer();
  ASSERT_EQ(g_drawn.clips.size(), 1u);
  EXPECT_EQ(g_drawn.clips[0], v.buffers[v.current_buffer]);
  EXPECT_EQ(g_drawn.eyes[0], 0.0f);
  // A second of showing steps the front page's clip only.
  for (int i = 0; i < 60; ++i) Replay_UpdatePressbookViewer(1.0f / 60);
  ASSERT_FALSE(g_drawn.stepped.empty());
  for (void* clip : g_drawn.stepped) EXPECT_EQ(clip, v.buffers[v.current_buffer]);

  // Forward, turned: page 1's buffer through page 1's camera.
  v.paused = 1;
  Replay_ViewerNextPage();
  Replay_UpdatePressbookViewer(1.0f / 60);
  Replay_UpdatePressbookViewer(1.0f / 60);
  ASSERT_EQ(v.current_page, 1);
  Replay_DrawPressbookViewer();
  ASSERT_EQ(g_drawn.clips.size(), 2u);
  EXPECT_EQ(g_drawn.clips[1], v.buffers[v.current_buffer]);
  EXPECT_EQ(holding(v.buffers[v.current_buffer]), 1);
  EXPECT_EQ(g_drawn.eyes[1], 100.0f);
  // The freed buffer took the page after it.
  EXPECT_EQ(holding(v.buffers[(v.current_buffer + 1) % 3]), 2);
  view = kept;
}

}  // namespace pressbook_viewer_test

namespace pressbook_viewer_test {

// The live store as the in-game fetcher sees it: one work buffer in the
// window whose start holds the piece read last (page i's stream: 3 + i
// frames of a channel).
struct LIVE_STORE {
  static constexpr uint32_t kPiece = 4096, kSize = kPiece + PRESSBOOK_IN_GAME_ROOM, kTag = 0x4C495645u;
  static inline uint8_t* memory = nullptr;
  static inline REPLAY_CHANNEL channel{Replay_ChannelId('L', 's')};
};

// The live pressbook: each load puts the page's piece at the start of the
// store's buffer, and every stream buffer is filled from it; the buffers
// follow room for the largest piece, so the current page's copy holds its
// piece's frames and a later load leaves the shown copies as they were.
TEST_F(PRESSBOOK_VIEWER_TEST, TheLiveStoresPiecesAreCopiedIntoBuffersPastThePiece) {
  PRESSBOOK_STATE& state = Overlay_GetPressbookState();
  state.page_count = g_log.pages;
  for (int32_t i = 0; i < g_log.pages; ++i) state.pages[i] = PHOTO_RECORD{}, state.pages[i].store_value = 1;
  LIVE_STORE::memory = static_cast<uint8_t*>(
      Main_GetMainHeap()->Alloc(LIVE_STORE::kSize, 32, KZHEAP_PLACEMENT_DEFAULT, LIVE_STORE::kTag, __LINE__));
  ASSERT_NE(LIVE_STORE::memory, nullptr);
  ASSERT_EQ(Replay_LinkChannel(&LIVE_STORE::channel, 0), 1);
  PRESSBOOK_VIEW_SERVICES& view = Overlay_GetPressbookViewServices();
  const PRESSBOOK_VIEW_SERVICES kept = view;
  view = {};
  view.Replay_LoadPiece = [](int32_t category, int32_t index, int32_t) {
    if (category != PRESSBOOK_PIECE_CATEGORY) return 0;
    REPLAY_STREAM* s = Replay_InitStream(LIVE_STORE::memory, LIVE_STORE::kPiece);
    for (int32_t f = 0; s && f < 3 + index; ++f) {
      Replay_BeginFrame(s, static_cast<uint32_t>(f), 1.0f / 60);
      Replay_WriteStateRecord(s, &LIVE_STORE::channel, &index, 4);
      Replay_EndFrame(s);
    }
    return s ? 1 : 0;
  };
  view.Replay_GetCurrentPiece = []() -> void* { return LIVE_STORE::memory; };
  view.Replay_GetCurrentPieceSize = [] { return static_cast<int32_t>(LIVE_STORE::kPiece); };
  view.Replay_GetCategorySize = [](int32_t) { return static_cast<int32_t>(LIVE_STORE::kPiece); };
  view.Replay_IsStoreOpen = [] { return 1; };
  view.Replay_IsStoreIdle = [] { return 1; };
  view.Replay_PrepareClip = [](void* target, const void* data) {
    const auto* source = static_cast<const REPLAY_STREAM*>(data);
    Replay_ExtractSpan(static_cast<REPLAY_STREAM*>(target), source, 0.0f, Replay_GetWindowLength(source), 0, nullptr);
  };

  Replay_StartPressbookViewer(nullptr, Overlay_GetPressbookInGameFetcher());
  Replay_ShowPressbookViewer();
  PRESSBOOK_VIEWER& v = Replay_GetPressbookViewer();
  for (int i = 0; i < 6 && v.view_state != PRESSBOOK_VIEW_SHOWING; ++i) Replay_UpdatePressbookViewer(1.0f / 60);
  ASSERT_EQ(v.view_state, PRESSBOOK_VIEW_SHOWING);
  for (uint8_t* buffer : v.buffers) EXPECT_GE(buffer, LIVE_STORE::memory + LIVE_STORE::kPiece) << "past the piece";
  const auto frames = [&](int32_t k) { return Replay_GetFrameCount(reinterpret_cast<REPLAY_STREAM*>(v.buffers[k])); };
  const int32_t current = v.current_buffer;
  EXPECT_EQ(frames(current), 3) << "page 0's piece";
  EXPECT_EQ(frames((current + 1) % 3), 4) << "page 1's";
  EXPECT_EQ(frames((current + 2) % 3), 7) << "page 4's";
  const PRESSBOOK_RENDER* front = Overlay_GetPressbookRenderer(2 + v.front);
  EXPECT_EQ(front->clip, v.buffers[current]);
  EXPECT_EQ(front->page, Overlay_GetPressbookPage(0));
  Replay_ClosePressbookViewer();
  view = kept;
  Replay_UnlinkChannel(&LIVE_STORE::channel);
  Main_GetMainHeap()->Free(LIVE_STORE::memory, LIVE_STORE::kTag, __LINE__);
}

}  // namespace pressbook_viewer_test
