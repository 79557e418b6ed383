/*
 * Runs a slideshow of pressbook pages as a state machine over one global viewer record. Menu
 * events open it, show it, step it each frame, draw it and close it. A fetcher loads one page at a
 * time, while three stream buffers inside the fetcher's memory hold the current page and its two
 * neighbours, and two renderers swap front and back when a page turns. The tab strip and the
 * options dialog steer the same record, and the picture export borrows the front renderer to write
 * the pages to one file.
 */
#include "presentation/replay/pressbook_viewer.h"

#include <cstring>

#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"

#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/pressbook/pressbook_pages.h"
#include "presentation/replay/export/snapshots.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_stream.h"

namespace pressbook_viewer_local {

PRESSBOOK_VIEWER g_viewer{};
PRESSBOOK_VIEWER_SERVICES g_services{};
// Allocated when the viewer starts and freed when it closes, so it is null in between.
uint8_t* g_snapshot = nullptr;
constexpr uint32_t kFileHash = 0x50425657u;

constexpr uint32_t kAppear = 0x923C763Fu;
constexpr uint32_t kHide = 0x04AB6415u;

const PRESSBOOK_VIEWER_SERVICES& S() { return g_services; }
// Lets an empty service entry count as the answer 0, so callers need no null test of their own.
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
void Sound(uint32_t s) {
  if (S().Ui_PlaySound) S().Ui_PlaySound(s);
}
bool SavedDocument() { return Replay_IsPressbookViewingActive() != 0; }

// The service's count wins when there is one, then the viewed document's, then the in-game
// pressbook's. The walks and the export take their bounds from here, so they follow whichever
// source is active.
int32_t PageCount() {
  if (S().Overlay_GetPageCount) return S().Overlay_GetPageCount();
  if (SavedDocument() && Replay_GetViewedPressbook()) return Replay_GetViewedPressbook()->page_count;
  return Overlay_GetPressbookPageCount();
}
bool Listed(int32_t i) {
  const PRESSBOOK_VIEWER& v = g_viewer;
  // An empty list means no filter, not no pages. A saved document leaves the list empty and so
  // shows its pages unfiltered.
  if (v.page_list_count == 0) return true;
  for (int32_t k = 0; k < v.page_list_count; ++k)
    if (v.page_list[k] == i) return true;
  return false;
}
bool Showable(int32_t i) {
  if (!Listed(i)) return false;
  // Without the validity service only the range is tested; with it, the range test is left to the
  // service.
  return S().Overlay_IsPageValid ? S().Overlay_IsPageValid(i) != 0 : i >= 0 && i < PageCount();
}
float Uniform() { return Util_RandomBitsToFloat(static_cast<uint32_t>(g_viewer.random.Next())); }

// The page's jitter drives the renderer's slow drift: its rotation the
// pan's direction, its scale the pan's speed, its offset (within +-1) the
// zoom rate.
void Jitter(PRESSBOOK_RENDER* r) {
  PRESSBOOK_VIEWER& v = g_viewer;
  // Three separate variables fix the order of the draws. Written as arguments of one call, their
  // order would be unspecified and the same seed could give other drifts.
  const float r1 = Uniform(), r2 = Uniform(), r3 = Uniform();
  Replay_JitterPage(r1, r2, r3, &v.jitter_scale, &v.jitter_rotation, &v.jitter_offset);
  if (r) r->SetDrift(v.jitter_rotation, v.jitter_scale, v.jitter_offset);
}

void Highlight(int32_t tab) {
  PRESSBOOK_VIEWER& v = g_viewer;
  // Pause and resume share one place: the one the slideshow's state shows.
  if (tab == PRESSBOOK_TAB_PAUSE && v.paused) tab = PRESSBOOK_TAB_RESUME;
  else if (tab == PRESSBOOK_TAB_RESUME && !v.paused) tab = PRESSBOOK_TAB_PAUSE;
  // The tab stored here is the one a later confirm acts on, so the pause and resume swap above has
  // to come first.
  v.highlighted_tab = tab;
  if (S().Overlay_AnimateTab) S().Overlay_AnimateTab(PRESSBOOK_VIEWER_TABS[tab].element);
}

// The page's record from the fetcher it is shown from.
const PHOTO_RECORD* PageRecord(int32_t page) {
  const PRESSBOOK_VIEWER& v = g_viewer;
  // The null test matters: without it a missing fetcher would compare equal to a missing save
  // fetcher, and Page would be called through null.
  if (v.fetcher && v.fetcher == Overlay_GetPressbookSaveFetcher()) return Overlay_GetPressbookSaveFetcher()->Page(page);
  return page >= 0 && page < Overlay_GetPressbookPageCount() ? Overlay_GetPressbookPage(page) : nullptr;
}

// The viewer uses the shared renderers 2 and 3. front is 0 or 1, so front ^ 1 names the other of
// the pair.
PRESSBOOK_RENDER* Renderer(int32_t which) { return Overlay_GetPressbookRenderer(2 + which); }
PRESSBOOK_RENDER* Front() { return Renderer(g_viewer.front); }
PRESSBOOK_RENDER* Back() { return Renderer(g_viewer.front ^ 1); }

bool FetcherIdle() { return !g_viewer.fetcher || g_viewer.fetcher->IsIdle(); }

// The fetched page's stream into its buffer, once the fetcher has it.
void FinishLoad() {
  PRESSBOOK_VIEWER& v = g_viewer;
  // Cheap to call each frame: it does nothing until a load into a buffer is pending and the
  // fetcher has gone idle.
  if (v.pending_buffer < 0 || !FetcherIdle()) return;
  const int32_t k = v.pending_buffer;
  // Cleared before the checks below, so a load that fails is dropped instead of being tried again
  // each frame. Its buffer then stays marked -1, which no page lookup matches.
  v.pending_buffer = -1;
  if (!v.fetcher || !v.buffers[k]) return;
  // A fresh stream over the buffer, then the page's stream copied into it.
  if (!Replay_InitStream(v.buffers[k], static_cast<uint32_t>(v.buffer_size))) return;
  v.fetcher->RenderPage(v.buffers[k]);
  // Set last, because this mark is what lets ShowOn find the buffer. Setting it earlier would
  // offer a stream that isn't filled yet.
  v.buffer_pages[k] = v.pending_page;
}

// Asks the fetcher for the page (with its stored size) and, once fetched,
// puts its stream into the buffer; without a buffer only the fetch.
void LoadPage(int32_t page, int32_t buffer = -1) {
  PRESSBOOK_VIEWER& v = g_viewer;
  if (!v.fetcher) return;
  const PHOTO_RECORD* record = PageRecord(page);
  if (buffer >= 0) {
    // The old contents stop counting as soon as the load is asked for, so ShowOn can't pick a
    // buffer that is about to be overwritten. There is a single pending slot: a second load into a
    // buffer before the first has finished would replace it.
    v.buffer_pages[buffer] = -1;
    v.pending_page = page;
    v.pending_buffer = buffer;
  }
  if (!v.fetcher->SelectPage(page, record ? record->store_value : 0)) {
    v.pending_buffer = -1;
    return;
  }
  // Covers a fetcher that is idle straight away; otherwise the per-frame calls finish the load.
  FinishLoad();
}

// The buffer holding the page's stream shown by the renderer from its
// start at the page's moment.
void ShowOn(PRESSBOOK_RENDER* r, int32_t page) {
  const PRESSBOOK_VIEWER& v = g_viewer;
  if (!r) return;
  // The search goes by page number, not by slot, so it also works when previous and next are the
  // same page, as with two showable pages. A page found in none of the buffers leaves the renderer
  // cleared.
  for (int32_t k = 0; k < 3; ++k)
    if (v.buffers[k] && v.buffer_pages[k] == page) {
      r->ShowPage(PageRecord(page), v.buffers[k]);
      return;
    }
  r->ClearPage();
}

// The neighbour buffer: one on (forward) or one back.
int32_t NeighbourBuffer(int32_t backward) { return (g_viewer.current_buffer + (backward ? 2 : 1)) % 3; }

// A message of 0 leaves silently. Only the mode is reset here; the renderers, the fetcher and the
// rest of the record wait for Replay_ClosePressbookViewer.
void Leave(uint32_t message) {
  PRESSBOOK_VIEWER& v = g_viewer;
  if (message && S().Ui_ShowMessage) S().Ui_ShowMessage(message);
  if (S().Menu_SetProcessFlag) S().Menu_SetProcessFlag(v.process);
  v.mode = 0;
  if (S().Main_HoldScreen) S().Main_HoldScreen(0);
  if (S().Menu_PopViewerMenu) S().Menu_PopViewerMenu(v.process);
}

void ShowCaption() { g_viewer.caption_timer = 0.0f; }
// Settled when the caption reports ready, when the page has none, or
// after 10 s.
bool CaptionSettled() {
  const PRESSBOOK_VIEWER& v = g_viewer;
  // The time limit keeps an export from waiting forever on a caption that never reports ready.
  // ShowCaption restarts the clock for each page.
  if (v.caption_timer > 10.0f) return true;
  if (!S().Overlay_GetPageCaption || !S().Overlay_GetPageCaption(v.current_page)) return true;
  return S().Presentation_IsCaptionReady && S().Presentation_IsCaptionReady();
}
float FrameTime() { return S().Main_GetFrameTime ? S().Main_GetFrameTime() : 1.0f / 60.0f; }

void Turn() {
  PRESSBOOK_VIEWER& v = g_viewer;
  v.current_page = v.backward ? Replay_PreviousShowablePage(v.current_page) : Replay_NextShowablePage(v.current_page);
  // Only the index moves, as the neighbour is already loaded. Going forward from buffer 0, buffer
  // 1 becomes current, buffer 0 now holds the previous page, and buffer 2 is refilled with the
  // page after.
  v.current_buffer = NeighbourBuffer(v.backward);
  // The freed buffer is the one past the new current page.
  LoadPage(v.backward ? Replay_PreviousShowablePage(v.current_page) : Replay_NextShowablePage(v.current_page),
           NeighbourBuffer(v.backward));
  // The old front is hidden before the swap and the new one shown after it, since Front() reads
  // v.front each time.
  if (PRESSBOOK_RENDER* old = Front()) old->SetVisibility(0);
  v.front ^= 1;
  if (PRESSBOOK_RENDER* shown = Front()) shown->SetVisibility(1);
  if (S().Player_SetReplayPhotoFade) S().Player_SetReplayPhotoFade(0.5f);
  v.backward = 0;
  v.view_state = PRESSBOOK_VIEW_SHOWING;
}

}  // namespace pressbook_viewer_local

namespace PVL = pressbook_viewer_local;

// Tabs index this table directly, so the row order must match the tab constants. The last two
// numbers of a row are the neighbouring rows; a row that names itself is an end of the strip,
// where a press moves nothing. Back's 1 means the pause place, which Highlight turns into
// whichever of the pair applies.
const PRESSBOOK_VIEWER_TAB PRESSBOOK_VIEWER_TABS[5] = {
    {0x23D448E6u, 0, 2, 3},  // pause
    {0x23D448E6u, 0, 2, 3},  // resume
    {0x53BEBC69u, 0, 2, 1},  // back
    {0xBADD195Cu, 0, 1, 4},  // forward
    {0xCDDA29CAu, 0, 3, 4},  // options
};

PRESSBOOK_VIEWER& Replay_GetPressbookViewer() { return PVL::g_viewer; }
// The entries are copied, so the caller's structure need not outlive the call. Null puts all
// entries back to empty.
void Replay_SetPressbookViewerServices(const PRESSBOOK_VIEWER_SERVICES* services) {
  PVL::g_services = services ? *services : PRESSBOOK_VIEWER_SERVICES{};
}
const PRESSBOOK_VIEWER_SERVICES& Replay_GetPressbookViewerServices() { return PVL::g_services; }

int32_t Replay_IsPressbookViewerOpen() { return PVL::g_viewer.open; }
// Null while the viewer is closed. The viewer keeps ownership, so the pointer must not be held
// past closing.
uint8_t* Replay_GetViewerSnapshotBuffer() { return PVL::g_snapshot; }
int32_t Replay_IsViewerPaused() { return PVL::g_viewer.paused; }

void Replay_OpenPressbookViewer(int32_t mode) {
  // Set before the menu is pushed, because starting the viewer clears its record but carries the
  // mode over.
  PVL::g_viewer.mode = mode;
  if (PVL::S().Menu_PushViewerMenu) PVL::S().Menu_PushViewerMenu(nullptr);
}
void Replay_PushPressbookViewer(MENU_PROCESS* process) {
  PVL::g_viewer.mode = 1;
  if (PVL::S().Menu_PushViewerMenu) PVL::S().Menu_PushViewerMenu(process);
}

// ---------------------------------------------------------------- pages

int32_t Replay_NextShowablePage(int32_t i) {
  const int32_t n = PVL::PageCount();
  if (n <= 0) return i;
  // An index out of range starts at -1, so the first page tried is 0. With 5 pages and i = 3 the
  // walk tries 4, 0, 1 and 2, then meets 3 again and answers 3: getting i back means no other page
  // can be shown.
  const int32_t start = i >= 0 && i < n ? i : -1;
  for (int32_t step = 1; step <= n; ++step) {
    const int32_t k = (start + step) % n;
    if (k == i) break;
    if (PVL::Showable(k)) return k;
  }
  return i;
}

int32_t Replay_PreviousShowablePage(int32_t i) {
  const int32_t n = PVL::PageCount();
  if (n <= 0) return i;
  const int32_t start = i >= 0 && i < n ? i : 0;
  for (int32_t step = 1; step <= n; ++step) {
    // Adding n before the second modulo is needed because C++ gives a negative remainder: with n =
    // 5 and start 0, step 1 gives -1, then 4.
    const int32_t k = ((start - step) % n + n) % n;
    if (k == i) break;
    if (PVL::Showable(k)) return k;
  }
  return i;
}

void Replay_JitterPage(float r1, float r2, float r3, float* scale, int32_t* rotation, float* offset) {
  // With r1 from 0 to 1 the scale runs from 0.6 to 1, and the offset's size runs the other way,
  // from 1 down to 0.6. For r1 = 0.5 the scale is 0.8 and the offset 0.8, or -0.8 when r3 is 0.75
  // or more. The mask wraps a full turn to 0, and r2 = 0.25 gives 16384.
  const float s = 0.6f + 0.4f * r1;
  *scale = s;
  *rotation = static_cast<int32_t>(r2 * 65536.0f) & 0xFFFF;
  *offset = r3 < 0.75f ? 1.6f - s : s - 1.6f;
}

// The caller's array needs room for PRESSBOOK_VIEWER_PAGES bytes. Pages that were marked but
// aren't in the page list are left out, so the answer can be smaller than selected_count.
int32_t Replay_GetViewerSelection(uint8_t* indices) {
  int32_t n = 0;
  for (int32_t i = 0; i < PVL::PageCount() && i < PRESSBOOK_VIEWER_PAGES; ++i)
    if (PVL::g_viewer.selected[i] && PVL::Listed(i)) indices[n++] = static_cast<uint8_t>(i);
  return n;
}

// ---------------------------------------------------------------- events

void Replay_StartPressbookViewer(MENU_PROCESS* process, PRESSBOOK_DATA_FETCHER* fetcher) {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  const int32_t mode = v.mode;
  v = PRESSBOOK_VIEWER{};
  v.mode = mode;
  // Buffer 0 and page 0 are both real, so the zeros left by the reset would read as a pending load
  // and as filled buffers.
  v.pending_buffer = -1;
  for (int32_t& page : v.buffer_pages) page = -1;
  for (int32_t k = 0; k < 2; ++k)
    if (PRESSBOOK_RENDER* r = PVL::Renderer(k)) r->Release();
  // A fixed seed makes the drifts repeat in the same order each time the viewer opens.
  v.random.Seed(0x50425657u);
  v.process = process;
  v.open = 1;
  v.strip_enabled = 1;
  if (!PVL::SavedDocument()) {
    const int32_t fit = PVL::S().Replay_CountDocumentPages ? PVL::S().Replay_CountDocumentPages() : 0;
    v.page_list_count = Overlay_SelectBestPressbookPages(v.page_list, fit, nullptr);
    // Nothing fits: every page is still shown.
    if (v.page_list_count <= 0) v.page_list_count = 0;
  }
  // Chosen after the page list is built, since Showable consults it.
  v.current_page = PVL::Showable(0) ? 0 : Replay_NextShowablePage(0);
  v.fetcher = fetcher;
  if (v.fetcher) v.fetcher->Open();
  // The export's snapshot buffer lives while the viewer is open.
  if (!PVL::g_snapshot)
    PVL::g_snapshot = static_cast<uint8_t*>(
        Main_GetMainHeap()->Alloc(Replay_GetSnapshotBufferSize(), 16, KZHEAP_PLACEMENT_DEFAULT, PVL::kFileHash, __LINE__));
  v.options_caption = Replay_GetMenuText(PVL::SavedDocument() ? 2 : 27);
}

void Replay_ClosePressbookViewer() {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  // The renderers let go first, because the streams they show lie in memory the fetcher owns.
  for (int32_t k = 0; k < 2; ++k)
    if (PRESSBOOK_RENDER* r = PVL::Renderer(k)) r->Release();
  if (v.fetcher) v.fetcher->Close();
  if (PVL::g_snapshot) Main_GetMainHeap()->Free(PVL::g_snapshot, PVL::kFileHash, __LINE__);
  PVL::g_snapshot = nullptr;
  // Closed while it readied its pages, the viewer must not leave the screen held.
  if (v.view_state == PRESSBOOK_VIEW_PREPARING && PVL::S().Main_HoldScreen) PVL::S().Main_HoldScreen(0);
  // Also drops the buffer pointers into the fetcher's memory and the mode, so a later start begins
  // from nothing.
  v = PRESSBOOK_VIEWER{};
}

void Replay_ShowPressbookViewer() {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  if (PVL::PageCount() <= 0) {
    // shown stays 0 on this path, so updates and draws do nothing until the menu closes.
    PVL::Leave(PRESSBOOK_VIEWER_EMPTY_TEXT);
    return;
  }
  v.view_state = PRESSBOOK_VIEW_STARTING;
  if (v.fetcher) v.fetcher->Acquire();
  v.shown = 1;
}

void Replay_UpdatePressbookViewer(float dt) {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  if (!v.open || !v.shown) return;
  v.caption_timer += dt;
  switch (v.view_state) {
    case PRESSBOOK_VIEW_STARTING:
      if (v.fetcher && v.fetcher->IsBusy()) return;
      if (!v.fetcher) {
        PVL::Leave(PRESSBOOK_VIEWER_FAILED_TEXT);
        return;
      }
      // Fetched without a buffer, because the buffers can't be laid out before the fetcher's
      // memory is known in the next state.
      PVL::LoadPage(v.current_page);
      if (PVL::S().Main_FadeScreen) PVL::S().Main_FadeScreen(0.0f, 0.0f, 0.5f);
      if (PVL::S().Main_HoldScreen) PVL::S().Main_HoldScreen(1);
      v.view_state = PRESSBOOK_VIEW_PREPARING;
      return;
    case PRESSBOOK_VIEW_PREPARING: {
      if (v.fetcher->IsBusy()) return;
      auto* memory = static_cast<uint8_t*>(v.fetcher->GetPageData());
      // Rounds the largest page up to a multiple of 32, so that the three buffers keep the
      // alignment of the memory they start in: 1000 bytes become 1024, and 1024 stays as it is.
      const int32_t step = (v.fetcher->GetLargestPageSize() + 31) & ~31;
      // The in-game fetcher's memory begins with the store's current piece,
      // which every load replaces and every buffer is filled from: the
      // buffers follow room for the largest piece.
      const int32_t skip = v.fetcher == Overlay_GetPressbookInGameFetcher() ? step : 0;
      // Three streams of the largest page must fit in the fetcher's memory.
      if (!v.fetcher->IsReady() || !memory || step <= 0 || step > (v.fetcher->GetPageDataSize() - skip) / 3) {
        PVL::Leave(PRESSBOOK_VIEWER_FAILED_TEXT);
        return;
      }
      for (int32_t k = 0; k < 3; ++k) v.buffers[k] = memory + skip + k * step, v.buffer_pages[k] = -1;
      v.buffer_size = step;
      v.current_buffer = 0;
      for (int32_t k = 0; k < 2; ++k)
        if (PRESSBOOK_RENDER* r = PVL::Renderer(k)) r->Acquire(), r->SetVisibility(0);
      // The current page was fetched on the way here.
      v.pending_page = v.current_page;
      // Filled in by hand, as LoadPage was called without a buffer and so recorded none.
      // FinishLoad then copies the page already fetched instead of asking for it again.
      v.pending_buffer = v.current_buffer;
      PVL::FinishLoad();
      PVL::ShowOn(PVL::Front(), v.current_page);
      if (PVL::S().Player_SetReplayPhotoFade) PVL::S().Player_SetReplayPhotoFade(0.5f);
      if (PVL::S().Player_ResetReplayRenderFlags) PVL::S().Player_ResetReplayRenderFlags();
      v.view_state = PRESSBOOK_VIEW_FIRST_PAGE;
      return;
    }
    case PRESSBOOK_VIEW_FIRST_PAGE:
      PVL::Jitter(PVL::Front());
      if (PRESSBOOK_RENDER* r = PVL::Front()) r->SetVisibility(1);
      if (PVL::S().Main_HoldScreen) PVL::S().Main_HoldScreen(0);
      // Previous is loaded here and next one state later, because only one load can be pending at
      // a time.
      PVL::LoadPage(Replay_PreviousShowablePage(v.current_page), PVL::NeighbourBuffer(1));
      PVL::Highlight(PRESSBOOK_TAB_PAUSE);
      PVL::ShowCaption();
      v.view_state = PRESSBOOK_VIEW_LOADING;
      return;
    case PRESSBOOK_VIEW_LOADING:
      PVL::FinishLoad();
      // Both tests are needed: the fetcher must be free, and the previous page must have reached
      // its buffer before the next request replaces it.
      if (!PVL::FetcherIdle() || v.pending_buffer >= 0) return;
      PVL::LoadPage(Replay_NextShowablePage(v.current_page), PVL::NeighbourBuffer(0));
      v.view_state = PRESSBOOK_VIEW_SHOWING;
      return;
    case PRESSBOOK_VIEW_SHOWING:
      PVL::FinishLoad();
      if (!PVL::FetcherIdle()) return;
      if (!v.paused) {
        // Reached only with an idle fetcher, so a slow load holds the page on screen longer
        // instead of turning to a page that isn't there.
        v.page_timer += dt;
        if (PRESSBOOK_RENDER* r = PVL::Front()) r->Update(dt);
      }
      // Stands outside the pause test on purpose: the back and forward tabs set the timer to its
      // full value, which turns the page even while paused.
      if (v.page_timer >= PRESSBOOK_VIEWER_PAGE_SECONDS) {
        v.view_state = PRESSBOOK_VIEW_TURNING;
        v.page_timer = 0.0f;
        const int32_t turned_to =
            v.backward ? Replay_PreviousShowablePage(v.current_page) : Replay_NextShowablePage(v.current_page);
        PVL::ShowOn(PVL::Back(), turned_to);
        PVL::Jitter(PVL::Back());
        PVL::ShowCaption();
        if (!v.paused && !PVL::Ask(PVL::S().Gfx_IsScreenTransitionOn) && PVL::S().Main_FadeScreen)
          PVL::S().Main_FadeScreen(0.4f, 0.05f, 0.4f);
      }
      return;
    case PRESSBOOK_VIEW_TURNING:
      PVL::FinishLoad();
      if (!v.paused) {
        v.page_timer += dt;
        for (int32_t k = 0; k < 2; ++k)
          if (PRESSBOOK_RENDER* r = PVL::Renderer(k)) r->Update(dt);
        // The front page fades over the turn (1 - 5 t): drawn while any of it is left.
        if (PRESSBOOK_RENDER* r = PVL::Front()) r->SetVisibility(1.0f - 5.0f * v.page_timer > 0.0f ? 1 : 0);
      }
      // While paused the timer stands still, so the turn is completed at once instead of waiting
      // for a time that never comes.
      if (v.paused || v.page_timer >= PRESSBOOK_VIEWER_TURN_SECONDS) {
        v.page_timer = 0.0f;
        PVL::Turn();
      }
      return;
    case PRESSBOOK_VIEW_LEAVING:
      PVL::Leave(0);
      return;
    default:
      return;
  }
}

void Replay_DrawPressbookViewer() {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  // The states are compared by value, so this depends on their numeric order: a state added to the
  // enumeration must go on the right side of the first page.
  if (!v.shown || v.view_state < PRESSBOOK_VIEW_FIRST_PAGE) return;
  if (PRESSBOOK_RENDER* r = Overlay_GetPressbookRenderer(2 + v.front)) r->Draw();
  // Tells the export that its page has now been drawn, so the picture isn't written from an
  // earlier frame.
  if (v.export_step == 3) v.export_step = 4;
}

void Replay_BackPressbookViewer() {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  if (PVL::SavedDocument()) {
    if (PVL::S().Menu_SetProcessFlag) PVL::S().Menu_SetProcessFlag(v.process);
    return;
  }
  v.mode = 0;
  if (PVL::S().Main_HoldScreen) PVL::S().Main_HoldScreen(0);
}

namespace pressbook_viewer_local {
bool MayConfirm() {
  const PRESSBOOK_VIEWER& v = g_viewer;
  // A press that only brings the strip up can't confirm a tab, since the strip must have finished
  // appearing. The idle test keeps a new load from replacing one still under way.
  return v.strip_enabled && v.strip_state == 2 && v.view_state == PRESSBOOK_VIEW_SHOWING && FetcherIdle();
}
void Act(int32_t tab) {
  PRESSBOOK_VIEWER& v = g_viewer;
  Sound(PRESSBOOK_VIEWER_CONFIRM_SOUND);
  switch (tab) {
    case PRESSBOOK_TAB_PAUSE:
      v.paused = 1;
      Highlight(PRESSBOOK_TAB_RESUME);
      return;
    case PRESSBOOK_TAB_RESUME:
      v.paused = 0;
      Highlight(PRESSBOOK_TAB_PAUSE);
      return;
    case PRESSBOOK_TAB_BACK:
      LoadPage(Replay_PreviousShowablePage(v.current_page), NeighbourBuffer(1));
      // Stays set until Turn has used and cleared it, so the choice of page, the buffer step and
      // the refill agree on the direction.
      v.backward = 1;
      v.page_timer = PRESSBOOK_VIEWER_PAGE_SECONDS;
      return;
    case PRESSBOOK_TAB_FORWARD:
      v.page_timer = PRESSBOOK_VIEWER_PAGE_SECONDS;
      return;
    case PRESSBOOK_TAB_OPTIONS:
      Replay_ShowViewerOptions();
      return;
    default:
      return;
  }
}
}  // namespace pressbook_viewer_local

void Replay_ConfirmViewerTab() {
  if (!PVL::MayConfirm()) return;
  PVL::Act(PVL::g_viewer.highlighted_tab);
}
void Replay_ViewerNextPage() {
  if (PVL::MayConfirm()) PVL::Act(PRESSBOOK_TAB_FORWARD);
}
void Replay_ViewerPreviousPage() {
  if (PVL::MayConfirm()) PVL::Act(PRESSBOOK_TAB_BACK);
}

void Replay_TogglePressbookSelection() {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  if (PVL::SavedDocument() || v.current_page < 0 || v.current_page >= PRESSBOOK_VIEWER_PAGES) return;
  v.selected[v.current_page] ^= 1;
  // Kept in step with the flags, so the options dialog can offer the selected pages without
  // scanning them. A saved document has no selection.
  v.selected_count += v.selected[v.current_page] ? 1 : -1;
  PVL::Sound(PRESSBOOK_VIEWER_CONFIRM_SOUND);
}

void Replay_UpdateViewerTabStrip(float dt, uint32_t pressed_any, uint32_t pressed_owner) {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  if (!v.strip_enabled) return;
  v.strip_timer += dt;
  switch (v.strip_state) {
    case 0:
      if (pressed_any) {
        v.strip_state = 1;
        v.strip_timer = 0.0f;
        if (PVL::S().Overlay_AnimateTab) PVL::S().Overlay_AnimateTab(PVL::kAppear);
        PVL::Highlight(v.highlighted_tab);
      }
      return;
    case 1:
      // The timer isn't restarted here, so with no further press the strip hides 5 s after it
      // began to appear, about 4.3 s after it became usable.
      if (v.strip_timer >= 0.666f) v.strip_state = 2;
      return;
    case 2: {
      if (pressed_any) v.strip_timer = 0.0f;
      int32_t to = v.highlighted_tab;
      // Left wins when both are pressed in the same update.
      if (pressed_owner & PRESSBOOK_VIEWER_LEFT) to = PRESSBOOK_VIEWER_TABS[v.highlighted_tab].left;
      else if (pressed_owner & PRESSBOOK_VIEWER_RIGHT) to = PRESSBOOK_VIEWER_TABS[v.highlighted_tab].right;
      if (to != v.highlighted_tab) {
        PVL::Highlight(to);
        PVL::Sound(PRESSBOOK_VIEWER_MOVE_SOUND);
      }
      if (v.strip_timer >= 5.0f) {
        v.strip_state = 3;
        v.strip_timer = 0.0f;
        if (PVL::S().Overlay_AnimateTab) PVL::S().Overlay_AnimateTab(PVL::kHide);
      }
      return;
    }
    case 3:
      // Presses during the hiding time are ignored; the strip can be called up again only from
      // state 0.
      if (v.strip_timer >= 0.833f) v.strip_state = 0;
      return;
    default:
      return;
  }
}

void Replay_ShowViewerOptions() {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  const PRESSBOOK_VIEWER_SERVICES& sv = PVL::S();
  if (PVL::Ask(sv.Online_IsGameInProgress) || PVL::Ask(sv.Presentation_IsBlocked)) {
    Replay_BackPressbookViewer();
    return;
  }
  if (PVL::PageCount() <= 0) return;
  // texts and results are filled in parallel, and either branch adds at most three items. A fourth
  // item needs larger arrays.
  uint32_t texts[3];
  int32_t results[3];
  int32_t n = 0;
  int32_t layout = 0;
  uint32_t title = 0;
  if (!PVL::SavedDocument()) {
    texts[n] = 0xDF380E56u, results[n++] = 0;
    texts[n] = 0x581F271Au, results[n++] = 1;
    // The comma keeps both writes under the one condition, and n moves on only in the second, so
    // the text and its result share an index.
    if (v.selected_count > 0) texts[n] = Replay_GetMenuText(25), results[n++] = 2;
    title = 0xF8A8E5B0u;
  } else {
    texts[n] = 0xDF380E56u, results[n++] = 0;
    if (sv.Replay_CanExportMedia && sv.Replay_CanExportMedia(1)) {
      texts[n] = Replay_GetMenuText(15), results[n++] = 4;
      layout = 1;
    }
    texts[n] = Replay_GetMenuText(12), results[n++] = 6;
  }
  const int32_t result = sv.Ui_RunOptions ? sv.Ui_RunOptions(title, texts, results, n, layout) : -1;
  switch (result) {
    case 1:
    case 2:
      Replay_SetPressbookSelection(result == 2);
      if (sv.Menu_PushSaveMenu) sv.Menu_PushSaveMenu(v.process);
      return;
    case 4:
      // Asked a second time because the answer may have changed while the dialog was up.
      if (!sv.Replay_CanExportMedia || !sv.Replay_CanExportMedia(1)) {
        if (sv.Ui_ShowMessage) sv.Ui_ShowMessage(Replay_GetMenuText(43));
        return;
      }
      Replay_StartPictureExport();
      return;
    case 6:
      // The menu isn't popped from here: the next update sees this state and leaves.
      v.view_state = PRESSBOOK_VIEW_LEAVING;
      v.strip_enabled = 0;
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------- picture export

int32_t Replay_OpenPressbookExportFile() {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  // Closing the earlier file first means the viewer holds at most one at a time.
  if (v.export_file && PVL::S().Replay_CloseMediaFile) PVL::S().Replay_CloseMediaFile(v.export_file);
  v.export_file = PVL::S().Replay_OpenMediaFile ? PVL::S().Replay_OpenMediaFile() : nullptr;
  return v.export_file ? 1 : 0;
}

void Replay_StartPictureExport() {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  if (!Replay_OpenPressbookExportFile()) {
    v.view_state = PRESSBOOK_VIEW_SHOWING;
    v.strip_enabled = 1;
    return;
  }
  v.view_state = PRESSBOOK_VIEW_EXPORTING;
  v.export_kind = 4;
  v.strip_enabled = 0;
  if (PVL::S().Gfx_SetScreenTransition) PVL::S().Gfx_SetScreenTransition(0);
  v.export_step = 1;
  v.current_page = PVL::Showable(0) ? 0 : Replay_NextShowablePage(0);
  v.export_first = v.current_page;
  PVL::LoadPage(v.current_page);
  PVL::ShowCaption();
  // Comes last, so the step function finds the file, the first page and the step number already
  // set.
  if (PVL::S().Ui_RunPopup) PVL::S().Ui_RunPopup(28, &Replay_RunPictureExport);
}

int32_t Replay_WriteExportPicture() {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  return PVL::S().Replay_WritePicture && v.export_file ? PVL::S().Replay_WritePicture(v.export_file) : 0;
}

void Replay_FinishPictureExport() {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  void* file = v.export_file;
  v.export_file = nullptr;
  if (file && PVL::S().Replay_CloseMediaFile) PVL::S().Replay_CloseMediaFile(file);
  const int32_t shared = file && PVL::S().Replay_ShareMediaRecord ? PVL::S().Replay_ShareMediaRecord(file) : 0;
  if (PVL::S().Ui_ShowMessage) PVL::S().Ui_ShowMessage(Replay_GetMenuText(shared ? 22 : 37));
  v.view_state = PRESSBOOK_VIEW_SHOWING;
  v.export_step = v.export_kind = 0;
  v.strip_enabled = 1;
  v.current_page = 0;
}

int32_t Replay_RunPictureExport() {
  PRESSBOOK_VIEWER& v = PVL::g_viewer;
  const PRESSBOOK_VIEWER_SERVICES& sv = PVL::S();
  if (!PVL::Ask(sv.Replay_IsExportReady)) return 1;
  v.caption_timer += PVL::FrameTime();
  // Losing the permission midway goes through step 0, which closes the file and still offers the
  // pages written so far for sharing.
  if (v.view_state == PRESSBOOK_VIEW_EXPORTING && !(sv.Replay_CanExportMedia && sv.Replay_CanExportMedia(0)))
    v.export_step = 0;
  switch (v.export_step) {
    case 0:
      Replay_FinishPictureExport();
      return 1;
    case 1:
      if (!PVL::FetcherIdle() || !PVL::CaptionSettled()) return 0;
      v.front = 0;
      v.pending_page = v.current_page;
      // The export reuses the current buffer for each page, as it needs no neighbours. LoadPage
      // fetched without a buffer, so the target is named here.
      v.pending_buffer = v.current_buffer;
      PVL::FinishLoad();
      PVL::ShowOn(PVL::Front(), v.current_page);
      if (PRESSBOOK_RENDER* r = PVL::Front()) r->Acquire(), r->SetVisibility(1);
      if (PRESSBOOK_RENDER* r = PVL::Back()) r->Acquire(), r->ClearPage(), r->SetVisibility(0);
      // As long as the fade asked for just below, about 30 frames at 60 a second, so the picture
      // is taken after it.
      v.export_wait = 0.5f;
      if (sv.Player_SetReplayPhotoFade) sv.Player_SetReplayPhotoFade(0.5f);
      if (sv.Player_ResetReplayRenderFlags) sv.Player_ResetReplayRenderFlags();
      v.export_step = 2;
      return 0;
    case 2:
      v.export_wait -= PVL::FrameTime();
      if (v.export_wait <= 0.0f) v.export_step = 3;
      return 0;
    case 3:
      return 0;  // the next draw renders the page and moves on
    case 4:
      if (!Replay_WriteExportPicture()) {
        // A failed write closes the file without sharing it, unlike the normal end of the export.
        if (sv.Replay_CloseMediaFile && v.export_file) sv.Replay_CloseMediaFile(v.export_file);
        v.export_file = nullptr;
        v.export_step = v.export_kind = 0;
        v.view_state = PRESSBOOK_VIEW_SHOWING;
        v.strip_enabled = 1;
        return 1;
      }
      v.export_step = 5;
      return 0;
    case 5: {
      // With 5 pages of which 0, 2 and 3 can be shown, the step after page 3 is page 0, the first
      // exported, and the export ends although page 4 was never reached. A lone showable page gets
      // itself back, which ends it too.
      const int32_t next = Replay_NextShowablePage(v.current_page);
      // The last page may not be showable: the walk coming back to the
      // first exported page ends the export too.
      if (v.current_page == PVL::PageCount() - 1 || next == v.export_first || next == v.current_page) {
        Replay_FinishPictureExport();
        return 1;
      }
      if (!PVL::FetcherIdle()) return 0;
      v.current_page = next;
      PVL::LoadPage(next);
      PVL::ShowCaption();
      v.export_step = 1;
      return 0;
    }
    default:
      return 1;
  }
}

// The order matters: 1 resets the record and opens the fetcher, 4 makes the viewer shown, and only
// then do 6 and 7 have an effect. 2 releases what 1 took. The fetcher is chosen once, at event 1,
// and kept until closing.
void Replay_HandlePressbookViewerEvent(MENU_PROCESS* process, int32_t event, float dt) {
  switch (event) {
    case 1: Replay_StartPressbookViewer(process, PVL::SavedDocument() ? static_cast<PRESSBOOK_DATA_FETCHER*>(Overlay_GetPressbookSaveFetcher())
                                                                      : Overlay_GetPressbookInGameFetcher());
      return;
    case 2: Replay_ClosePressbookViewer(); return;
    case 4: Replay_ShowPressbookViewer(); return;
    case 6: Replay_UpdatePressbookViewer(dt); return;
    case 7: Replay_DrawPressbookViewer(); return;
    case 10: Replay_BackPressbookViewer(); return;
    case 12: Replay_ConfirmViewerTab(); return;
    case 13: Replay_TogglePressbookSelection(); return;
    case 14: Replay_ViewerNextPage(); return;
    case 15: Replay_ViewerPreviousPage(); return;
    default: return;
  }
}
