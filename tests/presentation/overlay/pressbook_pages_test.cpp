// Showing the pressbook: the best-page choice, the renderer's drift, draw
// and shared resources, the caption handler's install count, and saved
// pressbooks checked, fixed up, loaded and shown again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "engine/hash/name_hash.h"
#include "gameplay/actors/core/game_actor.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/pressbook/pressbook_pages.h"

namespace pressbook_pages_test {

// Collects what the pressbook code asks of its view services during one test. The seek time starts
// at -1, so a test can tell a real seek, such as 2.5, from none at all.
struct VIEW_LOG {
  int32_t frames = 0;
  int32_t customs = 0;
  int32_t saves = 0, restores = 0;
  int32_t switch_on = 0, switch_sets = 0;
  float seek = -1.0f;
  uint8_t* loaded = nullptr;
};
// The service lambdas capture nothing, so they reach the running test's log through this pointer.
// It is set in SetUp and nulled in TearDown; a service of this fixture called outside that span
// would dereference null.
VIEW_LOG* view = nullptr;

class PressbookPages : public ::testing::Test {
 public:
  void SetUp() override {
    // The service table is shared by the whole process, so its contents are copied here before
    // being emptied and put back in TearDown.
    saved = Overlay_GetPressbookViewServices();
    view = &log;
    PRESSBOOK_VIEW_SERVICES& s = Overlay_GetPressbookViewServices();
    s = {};
    s.Gfx_GetPressbookSwitch = [] { return view->switch_on; };
    s.Gfx_SetPressbookSwitch = [](int32_t on) { view->switch_on = on, ++view->switch_sets; };
    s.Gfx_CopyCurrentView = [] { ++view->saves; };
    s.Gfx_RestoreView = [] { ++view->restores; };
    s.Presentation_DrawReplayFrame = [](void*) { ++view->frames; };
    // Clip time is the stamp less 10, so a page with event time 12.5 must seek to 2.5.
    s.Replay_GetClipTimeOfStamp = [](void*, float stamp) { return stamp - 10.0f; };
    s.Replay_SeekClip = [](void*, float t) { view->seek = t; };
    s.Replay_GetLoadedPressbook = [] { return view->loaded; };
    Overlay_ResetPressbookCapture();
    // Allocated by the first test and kept for the later ones, hence the clearing on each SetUp.
    // The memory has to come from the window because saved references are worked out from window
    // offsets.
    if (!block) block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE * 2, 1));
    std::memset(block, 0, KZWINDOW_GRANULE * 2);
  }
  void TearDown() override {
    // Renderers are released while the log and the test's services are still in place, because the
    // last release sets the pressbook switch through them. Releasing a renderer that was not
    // acquired does nothing, so the loop can cover them all.
    for (int i = 0; i < PRESSBOOK_RENDERERS; ++i) Overlay_GetPressbookRenderer(i)->Release();
    Overlay_GetPressbookSaveFetcher()->Close();
    Overlay_ClearPressbookCapture();
    Overlay_GetPressbookViewServices() = saved;
    view = nullptr;
  }
  // Sets the page count and the scores alone; other page fields keep whatever they held. The
  // number of scores is not checked against the page array.
  void Scores(std::initializer_list<float> scores) {
    PRESSBOOK_STATE& s = Overlay_GetPressbookState();
    s.page_count = 0;
    for (float score : scores) s.pages[s.page_count++].score = score;
  }
  // Returns the chosen page indices in the order the selection wrote them, and checks that the
  // returned count and the count written through the pointer agree. A byte is enough for an index,
  // as a pressbook holds at most 256 pages.
  std::vector<int32_t> Best(int32_t wanted) {
    uint8_t indices[256];
    int32_t out = -1;
    const int32_t n = Overlay_SelectBestPressbookPages(indices, wanted, &out);
    EXPECT_EQ(n, out);
    return std::vector<int32_t>(indices, indices + n);
  }

  VIEW_LOG log;
  PRESSBOOK_VIEW_SERVICES saved;
  static uint8_t* block;
};
uint8_t* PressbookPages::block = nullptr;

TEST_F(PressbookPages, BestPagesByScoreInIndexOrder) {
  struct CASE {
    std::initializer_list<float> scores;
    int32_t wanted;
    std::vector<int32_t> expected;
  } cases[] = {
      {{1, 2, 3}, 5, {0, 1, 2}},         // more asked than exist
      {{5, 0, -2}, 2, {0, 1}},           // the zero level after the positive ones
      {{5, 0, -2}, 3, {0, 1, 2}},        // all asked: all given
      {{4, 7, 4, 4}, 2, {1, 3}},         // equal scores from the higher index
      {{-1, -3, 2}, 2, {2}},             // below 0 never chosen
      {{3, 9, 1, 9, 6}, 3, {1, 3, 4}},
  };
  for (const CASE& c : cases) {
    Scores(c.scores);
    // For {4, 7, 4, 4} with two wanted, 7 at index 1 takes the first place and the one left goes
    // to the last of the equal 4s, index 3, giving {1, 3}. The bar on negative scores holds only
    // when there are more pages than asked for: {5, 0, -2} with three wanted still gives page 2.
    EXPECT_EQ(Best(c.wanted), c.expected) << c.wanted;
  }
}

TEST_F(PressbookPages, TheDriftZoomsAtOnePointFivePercentASecondAndPansTheFocus) {
  PHOTO_RECORD page = {};
  // With the focus at the origin this puts the camera 1000 units away, the distance used for the
  // visible width below.
  page.position[2] = -1000.0f;
  page.focus[1] = 0.0f;
  page.field_of_view = 40.0f;
  PRESSBOOK_RENDER* r = Overlay_GetPressbookRenderer(2);
  r->Acquire();
  struct CASE {
    float rate;
    float factor;
  } cases[] = {{1.0f, 1.0f - 0.015f}, {0.0f, 1.0f}, {-1.0f, 1.0f + 0.015f}};
  for (const CASE& c : cases) {
    // Showing the page again reloads the camera from it, so each rate starts from 40 degrees: rate
    // 1 ends at 39.4 and rate -1 at 40.6 after one second.
    r->ShowPage(&page, nullptr);
    r->SetDrift(0, 0.0f, c.rate);
    r->Update(1.0f);
    EXPECT_NEAR(r->camera.field_of_view, 40.0f * c.factor, 1e-4f) << c.rate;
  }
  // Pan direction 0 moves the focus straight up by half the visible width x speed x 0.035 x dt.
  r->ShowPage(&page, nullptr);
  r->SetDrift(0, 1.0f, 0.0f);
  r->Update(0.5f);
  // Half of the 40 degree field gives 2000 x tan(20°), about 727.9. Half of that, times 0.035,
  // times half a second, is a rise of about 6.37.
  const float width = 2.0f * 1000.0f * std::tan(20.0f * 3.14159265f / 180.0f);
  EXPECT_NEAR(r->camera.focus[1], width * 0.035f * 0.5f * 0.5f, 1e-3f);
  EXPECT_NEAR(r->camera.focus[0], 0.0f, 1e-4f);
  // A new page stops the drift.
  r->ShowPage(&page, nullptr);
  r->Update(1.0f);
  // Compared exactly: without a drift, an update must leave the field of view untouched, not
  // merely close.
  EXPECT_EQ(r->camera.field_of_view, 40.0f);
}

TEST_F(PressbookPages, DrawingHiddenDrawsNothingButClearsTheSubjectsShotBit) {
  // The actor is a plain view onto zeroed window memory; no constructor runs, so the flags are the
  // one field with a value.
  auto* actor = reinterpret_cast<GAME_ACTOR*>(block + 1024);
  actor->flags = 0x31;
  PHOTO_RECORD page = {};
  page.actor_a = actor;
  page.event_time = 12.5f;
  // The services ignore the clip pointer, so the address of any object serves as a clip.
  int clip = 0;
  PRESSBOOK_RENDER* r = Overlay_GetPressbookRenderer(0);
  // Without an acquire, drawing stops before it even saves the current view.
  r->Draw();  // not acquired
  EXPECT_EQ(log.saves, 0);
  r->Acquire();
  r->ShowPage(&page, &clip);
  EXPECT_FLOAT_EQ(log.seek, 2.5f);
  EXPECT_EQ(r->HasContent(), 1);
  r->SetVisibility(0);
  r->Draw();
  EXPECT_EQ(log.frames, 0);
  // 0x31 less bit 0x10 is 0x21: the bit is cleared even though no frame was drawn, and the other
  // flags stay.
  EXPECT_EQ(actor->flags, 0x21u);
  // A hidden draw still saves the view and restores it, one for one.
  EXPECT_EQ(log.saves, 1);
  EXPECT_EQ(log.restores, 1);
  r->SetVisibility(2);
  r->Draw();
  EXPECT_EQ(log.frames, 1);
  // Visibility stays at 2 here, so the missing frame comes from the page being gone.
  r->ClearPage();
  r->Draw();
  EXPECT_EQ(log.frames, 1);
}

TEST_F(PressbookPages, RenderersShareTheirResourcesAcrossUsers) {
  PRESSBOOK_RENDER* a = Overlay_GetPressbookRenderer(2);
  PRESSBOOK_RENDER* b = Overlay_GetPressbookRenderer(3);
  a->Acquire();
  a->Acquire();
  b->Acquire();
  // Users are counted per renderer, not per acquire: two acquires of one and one of the other make
  // 2, and the switch was set just once.
  EXPECT_EQ(Overlay_GetPressbookRenderUsers(), 2);
  EXPECT_EQ(log.switch_sets, 1);
  // One release undoes both acquires of this renderer. The other still holds the shared resources,
  // so the switch stays on.
  a->Release();
  EXPECT_EQ(log.switch_on, 1);
  b->Release();
  // The second release of the same renderer must not count again, or the users would fall to -1.
  b->Release();
  EXPECT_EQ(Overlay_GetPressbookRenderUsers(), 0);
  EXPECT_EQ(log.switch_on, 0);
  // A switch that was on before stays on.
  log.switch_on = 1;
  a->Acquire();
  a->Release();
  // The renderers remember the switch's earlier state and return to it, rather than turning it off
  // on the last release.
  EXPECT_EQ(log.switch_on, 1);
}

TEST_F(PressbookPages, ThePhotoMenuDrawsItsRendererAndItsCloseReleasesEverything) {
  // Static so that the captureless lambdas can reach them, and set back to 0 by hand since statics
  // outlive one run of the test.
  static int32_t closed = 0, released = 0, store_closed = 0;
  closed = released = store_closed = 0;
  PRESSBOOK_VIEW_SERVICES& s = Overlay_GetPressbookViewServices();
  s.Replay_ReleaseCapture = [](int32_t reason) { released = reason; };
  s.Menu_SetPressbookClosed = [](MENU_PROCESS*) { closed = 1; };
  s.Replay_CloseStore = [] { ++store_closed; };
  PRESSBOOK_RENDER* r = Overlay_GetPressbookRenderer(0);
  PHOTO_RECORD page = {};
  int clip = 0;
  r->Acquire();
  r->ShowPage(&page, &clip);
  // Message 7 draws the renderer's page, 6 is accepted without a frame, 3 is not handled, and 10
  // closes: it releases the renderer, the capture with reason 6, the menu and the store.
  EXPECT_EQ(Overlay_HandlePressbookPhotoMenu(nullptr, 7), 1);
  EXPECT_EQ(log.frames, 1);
  EXPECT_EQ(Overlay_HandlePressbookPhotoMenu(nullptr, 6), 1);
  EXPECT_EQ(Overlay_HandlePressbookPhotoMenu(nullptr, 3), 0);
  EXPECT_EQ(Overlay_HandlePressbookPhotoMenu(nullptr, 10), 1);
  EXPECT_EQ(r->acquired, 0);
  EXPECT_EQ(Overlay_GetPressbookRenderUsers(), 0);
  EXPECT_EQ(released, 6);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(store_closed, 1);
  EXPECT_EQ(Overlay_HandlePressbookPhotoMenu(nullptr, 7), 1);
  EXPECT_EQ(log.frames, 1);  // released: nothing drawn
}

TEST_F(PressbookPages, CaptionsAreInsertedOnceAndUnlinkedByTheLastPop) {
  PRESSBOOK_CAPTION_PARAMETER_HANDLER* h = Overlay_GetPressbookCaptionHandler();
  Overlay_PushPressbookCaptions();
  Overlay_PushPressbookCaptions();
  EXPECT_TRUE(h->IsLinked());
  // The handler is put at the front of the list, directly after the sentinel.
  EXPECT_EQ(KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL.next, h);
  Overlay_PopPressbookCaptions();
  EXPECT_TRUE(h->IsLinked());
  Overlay_PopPressbookCaptions();
  EXPECT_FALSE(h->IsLinked());
  // A pop without a matching push leaves the count at 0, so the next push links the handler again.
  Overlay_PopPressbookCaptions();
  EXPECT_EQ(h->push_count, 0);
}

TEST_F(PressbookPages, CaptionTokensOfNonPlayerSubjectsInfoAndUnknownKeysWriteNothing) {
  auto* coach = reinterpret_cast<GAME_ACTOR*>(block + 2048);
  coach->kind = ACTOR_KIND_COACH;
  PHOTO_RECORD page = {};
  page.actor_a = coach;
  PRESSBOOK_CAPTION_PARAMETER_HANDLER* h = Overlay_GetPressbookCaptionHandler();
  Overlay_PushPressbookCaptions();
  // Each token is tried without a page and with one whose subject is a coach. The lower-case
  // actor2 names a subject the page lacks.
  for (const char16_t* token : {u"ACTOR1:NAME}", u"actor2:NAME}", u"INFO:WHATEVER}", u"OTHER:X}"})
    for (const PHOTO_RECORD* context : {static_cast<const PHOTO_RECORD*>(nullptr), static_cast<const PHOTO_RECORD*>(&page)}) {
      h->context = context;
      char16_t out[64] = {};
      KZSTRINGBUFFER pipe(out, 64);
      // Dispatch receives the cursor's address, so each run starts with a fresh one.
      const char16_t* cursor = token;
      KZLOCALIZE_PARAMETER_HANDLER::Dispatch(&KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL, &pipe,
                                             "PRESSBOOK_CAPTION"_kzhash, &cursor);
      EXPECT_EQ(pipe.Length(), 0);
    }
  // The handler outlives this test while the page is a local, so the pointer is dropped before the
  // page goes away.
  h->context = nullptr;
  Overlay_PopPressbookCaptions();
}

// A saved block as the save writes it: the header, the pages as entries
// with self-relative references, each entry's data block after them.
uint32_t WriteSave(uint8_t* out, const PHOTO_RECORD* pages, int32_t count) {
  // Entries are 160 bytes each and the data blocks follow the last one. With entries starting at
  // 48, two pages put the data at 368 and end the save at 432.
  const uint32_t data_at = PRESSBOOK_SAVE_ENTRIES_OFFSET + 160u * count;
  std::memcpy(out + PRESSBOOK_SAVE_COUNT_OFFSET, &count, 4);
  // Writes the distance from the field itself to its target, and 0 for no target. A field at 52
  // that refers to byte 8 of the block holds -44.
  auto rel = [&](uint32_t at, uint32_t window_offset) {
    const int32_t v = window_offset ? static_cast<int32_t>(static_cast<int64_t>(window_offset) -
                                                           static_cast<int64_t>(Window_ToOffset(out + at)))
                                    : 0;
    std::memcpy(out + at, &v, 4);
  };
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t base = PRESSBOOK_SAVE_ENTRIES_OFFSET + 160u * i;
    std::memcpy(out + base, &pages[i], sizeof(PHOTO_RECORD));
    // These four words came over with the page as window offsets of its actors and players; each
    // is rewritten in place as a distance.
    for (uint32_t at : {4u, 8u, 12u, 16u}) {
      uint32_t w;
      std::memcpy(&w, out + base + at, 4);
      rel(base + at, w);
    }
    const int32_t size = 32;
    std::memcpy(out + base + 148, &size, 4);
    rel(base + 152, Window_ToOffset(out + data_at + 32u * i));
    // Each block is filled with its own byte, 0xA0 plus the page index, so a reference to the
    // wrong block shows.
    std::memset(out + data_at + 32u * i, 0xA0 + i, 32);
  }
  return data_at + 32u * count;
}

TEST_F(PressbookPages, ASavedPressbookLoadedFixedUpAndShownEqualsTheFiledPages) {
  // Pages whose subjects live in the block's roster area (inside the window).
  uint8_t* save = block;
  uint8_t* roster = block + 65536;
  PHOTO_RECORD pages[3] = {};
  for (int i = 0; i < 3; ++i) {
    pages[i].score = 1.0f + i;
    pages[i].actor_a = reinterpret_cast<GAME_ACTOR*>(roster + 64 * i);
    pages[i].player_a = reinterpret_cast<PLAYERDATA*>(roster + 1024 + 64 * i);
    pages[i].request_id = 10 + i;
    pages[i].caption_id = 0x45ba4964u;
    pages[i].position[0] = 100.0f * i, pages[i].focus[2] = 50.0f, pages[i].up[1] = 1.0f;
    pages[i].field_of_view = 30.0f + i;
    pages[i].lens = 35.0f;
    pages[i].clip_id = 7 + i;
  }
  // Only this page has a second actor, so the empty references of the others are checked as well.
  pages[1].actor_b = reinterpret_cast<GAME_ACTOR*>(roster + 512);
  WriteSave(save, pages, 3);
  const uint32_t size = 65536 + 2048;  // the roster block follows the entries
  ASSERT_EQ(Overlay_FixupPressbookSave(save, size), 1) << Overlay_GetPressbookSaveError();
  // The captured pages are emptied first, so those compared below can come from nowhere but the
  // save.
  Overlay_ClearPressbookCapture();
  Overlay_LoadPressbookPages(3, save + PRESSBOOK_SAVE_ENTRIES_OFFSET);
  ASSERT_EQ(Overlay_GetPressbookPageCount(), 3);
  // The fixup turns distances back into window offsets, so the loaded records match the originals
  // byte for byte, references included.
  EXPECT_EQ(std::memcmp(Overlay_GetPressbookPage(0), pages, sizeof(pages)), 0);
  const auto* entries = reinterpret_cast<const PRESSBOOK_SAVE_ENTRY*>(save + PRESSBOOK_SAVE_ENTRIES_OFFSET);
  EXPECT_EQ(entries[2].data.get()[0], 0xA2);

  // The viewer's save fetcher shows it again.
  log.loaded = save;
  PRESSBOOK_SAVE_FETCHER* f = Overlay_GetPressbookSaveFetcher();
  f->Open();
  EXPECT_NE(f->GetPageData(), nullptr);
  EXPECT_EQ(f->GetLargestPageSize(), 32);
  EXPECT_EQ(f->SelectPage(2, 0), 1);
  EXPECT_EQ(f->SelectPage(3, 0), 0);  // past the entries: unchanged
  ASSERT_NE(f->CurrentPage(), nullptr);
  EXPECT_EQ(std::memcmp(f->CurrentPage(), &pages[2], sizeof(PHOTO_RECORD)), 0);
  PRESSBOOK_RENDER* r = Overlay_GetPressbookRenderer(2);
  r->Acquire();
  r->ShowPage(f->CurrentPage(), nullptr);
  // The camera is the run of 64 bytes of the page that starts at its position.
  EXPECT_EQ(std::memcmp(&r->camera, pages[2].position, 64), 0);
}

TEST_F(PressbookPages, DamagedSavesAreRefusedWholeAndLeftAsTheyWere) {
  PHOTO_RECORD pages[2] = {};
  pages[0].actor_a = reinterpret_cast<GAME_ACTOR*>(block + 8);
  const uint32_t size = WriteSave(block, pages, 2);
  auto word = [&](uint32_t at, int32_t v) { std::memcpy(block + at, &v, 4); };
  struct CASE {
    const char* name;
    // The byte offset to damage, the word to put there and the block size to claim. The count is
    // at 32 and entries start at 48; inside an entry, 148 is the data size and 152 the data
    // reference.
    uint32_t at;
    int32_t value;
    uint32_t size;
  } cases[] = {
      {"count above 256", 32, 257, size},
      {"count negative", 32, -1, size},
      {"entries past the block", 32, 2, 48 + 160 + 10},
      {"actor reference outside", 48 + 4, 1 << 20, size},
      {"reference before the block", 48 + 160 + 8, -100000, size},
      {"header reference outside", 24, static_cast<int32_t>(size), size},
      {"data past the block", 48 + 148, 1 << 16, size},
      {"negative data size", 48 + 160 + 148, -4, size},
      {"data reference just past the block", 48 + 152, static_cast<int32_t>(size) - (48 + 152), size},
      {"too short", 0, 0, 40},
  };
  std::vector<uint8_t> good(block, block + size);
  // The undamaged save passes, so each refusal below is due to its one change.
  ASSERT_EQ(Overlay_CheckPressbookSave(block, size), 1);
  for (const CASE& c : cases) {
    std::memcpy(block, good.data(), size);
    int32_t old;
    std::memcpy(&old, block + c.at, 4);
    // The too short case has offset and value 0 and changes no byte; its claimed size of 40 alone,
    // less than the 48 byte header, must fail it.
    if (c.at || c.value) word(c.at, c.value);
    // The reference at 200 then points to byte 432, the first one after the save. With a size of 0
    // no data would be read, yet the reference must still be refused.
    if (c.at == 48 + 152) word(48 + 148, 0);  // an empty block there
    // Copied after the damage, so the comparison shows that a refused fixup has not converted some
    // of the references.
    std::vector<uint8_t> before(block, block + size);
    EXPECT_EQ(Overlay_FixupPressbookSave(block, c.size), 0) << c.name;
    EXPECT_STRNE(Overlay_GetPressbookSaveError(), "") << c.name;
    EXPECT_EQ(std::memcmp(block, before.data(), size), 0) << c.name;
  }
}

}  // namespace pressbook_pages_test
