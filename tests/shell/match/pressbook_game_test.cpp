// Press photos in the program's own game (tools/app/kzmatch_game.h): the
// match presentation resets the pressbook at its begin and steps it every
// frame, with the live recording's capture, the clip store and a photo
// camera of its own. A request with no subject waits in its slot until its
// time runs out; a made basket's photo files a page whose clip the clip
// store wrote on "TMP:", and the live viewer reads it back from there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/file/file_system.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "gameplay/players/events/event_handlers.h"
#include "gameplay/rules/flow/match_clock.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/pressbook/pressbook_pages.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/pressbook_viewer.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_stream.h"
#include "presentation/replay/replay_recorder.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace pressbook_game_test {

struct SEEN {
  int64_t frames = 0, enabled_frames = 0, waiting_frames = 0;
  int32_t phase = 0;  // 0 before the request, 1 waiting, 2 expired
  float asked_at = 0.0f, expired_at = 0.0f;
  int32_t request_id = 0, pages = 0, shots = 0, stamps = 0;
};
SEEN* seen = nullptr;

class PRESSBOOK_GAME : public program_game::PROGRAM_GAME {};

TEST_F(PRESSBOOK_GAME, ARequestWithNoSubjectRunsOutAndNoPageIsFiled) {
  SEEN s;
  seen = &s;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.context = &s;
  options.frame = [](int64_t, void*) {
    SEEN& v = *seen;
    ++v.frames;
    const PRESSBOOK_STATE& state = Overlay_GetPressbookState();
    if (state.enabled) ++v.enabled_frames;
    v.pages += state.page_count;
    for (const PRESSBOOK_SHOT_SLOT& slot : state.shots) v.shots += slot.active;
    if (Replay_GetEventId(Replay_GetNewestEvent()) == DIRECTOR_EVENT_AMBIENT_START) ++v.stamps;
    if (v.phase == 0 && v.frames >= 60 && Replay_IsCapturing()) {
      PHOTO_RECORD r = {};
      r.kind = 1;
      v.request_id = Overlay_AddPhotoRequest(&r, 1.0f);
      v.asked_at = Replay_GetElapsedTime();
      v.phase = 1;
    } else if (v.phase == 1) {
      if (state.requests[0].active) ++v.waiting_frames;
      else v.phase = 2, v.expired_at = Replay_GetElapsedTime();
    }
  };
  options.stop = [](void*) { return seen->phase == 2 ? 1 : 0; };
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  seen = nullptr;
  std::printf("[ game ] %lld frames, the request waited %lld frames, %.3f s\n", static_cast<long long>(s.frames),
              static_cast<long long>(s.waiting_frames), s.expired_at - s.asked_at);
  EXPECT_EQ(s.enabled_frames, s.frames) << "reset at the presentation's begin, enabled in every frame";
  EXPECT_EQ(s.request_id, 1);
  ASSERT_EQ(s.phase, 2) << "the request ran out";
  // A second to live, then three below zero.
  EXPECT_GT(s.waiting_frames, 0);
  EXPECT_NEAR(s.expired_at - s.asked_at, 4.0f, 0.1f);
  EXPECT_EQ(s.pages, 0);
  EXPECT_EQ(s.shots, 0);
  EXPECT_EQ(s.stamps, 0) << "no shot stamped into the history";
}

// A shot's release asks the gameplay path for a photo of its shooter (the
// solver frames him from in front; shots before the capture runs are
// refused, so the first one it can take is kept); the page it files
// carries his live reference and row, a caption of its kind, the photo
// camera's frame and the clip the clip store wrote for it.
struct SCORER {
  GAME_ACTOR* shooter = nullptr;
  int32_t asked = 0;
  GAME_ACTOR* photographed = nullptr;
  int32_t frames_after = 0, pages = 0;
  uint32_t clip_bytes = 0;
  uint64_t file_size = 0;
  uint8_t shooter_head[96] = {};
  std::vector<uint8_t> saved;
  PHOTO_RECORD page = {};
  int32_t index = -1;  // the page's place in the pressbook
  // The page's animation event while its clip is loaded: id and index word.
  int32_t event_id = 0;
  uint32_t event_index = 0;
  // The live viewer over the match's own store: the state it reached, the
  // page it turned to, the frames of its front renderer's copy and of the
  // clip the store read last.
  int32_t live_state = -1, live_page = -1, live_frames = -1, store_frames = -1;
  int32_t live_clip_in_buffer = 0;
};
SCORER* scorer = nullptr;

// The first page whose subject is the actor and whose event record is (or
// is not) set; -1 when none.
int32_t FindPage(const GAME_ACTOR* actor, bool from_event) {
  for (int32_t i = 0; i < Overlay_GetPressbookPageCount(); ++i) {
    const PHOTO_RECORD* p = Overlay_GetPressbookPage(i);
    if ((!actor || p->actor_a.get() == actor) && (p->anim_event.get() != nullptr) == from_event) return i;
  }
  return -1;
}

// The page and its clip file as the store wrote it, then the pressbook saved.
void KeepPage(SCORER* v, int32_t index) {
  v->index = index;
  v->pages = Overlay_GetPressbookPageCount();
  v->page = *Overlay_GetPressbookPage(index);
  if (const auto* e = reinterpret_cast<const ANIM_EVENT*>(v->page.anim_event.get())) {
    v->event_id = e->id;
    v->event_index = e->payload ? e->payload.get()[0] : 0u;
  }
  v->clip_bytes = Replay_GetClipBufferBytes();
  KZFILEINFO info;
  info.ClearHead();
  char16_t name[32];
  if (Replay_FormatClipFileName(REPLAY_CLIP_PRESSBOOK, v->page.clip_id, name, 32) &&
      File_GetFileSystem().GetFileInfo(&info, name))
    v->file_size = info.size;
}

// The saved bytes laid out as a loader leaves them and fixed up.
PRESSBOOK_DOCUMENT* LoadSaved(const std::vector<uint8_t>& saved, std::vector<uint8_t>* loaded) {
  loaded->assign(saved.size() + PRESSBOOK_DOCUMENT_ALIGNMENT, 0);
  uint8_t* at = loaded->data() + (PRESSBOOK_DOCUMENT_ALIGNMENT - reinterpret_cast<uintptr_t>(loaded->data()) %
                                                                     PRESSBOOK_DOCUMENT_ALIGNMENT);
  std::memcpy(at, saved.data(), saved.size());
  auto* d = reinterpret_cast<PRESSBOOK_DOCUMENT*>(at);
  return Replay_FixPressbookDocument(d, static_cast<uint32_t>(saved.size())) ? d : nullptr;
}

// The program's own save: the document is built in the live stream's
// memory, turned into its saved form and copied out as a file would be.
void SavePressbook(SCORER* v) {
  std::memcpy(v->shooter_head, v->page.actor_a.get(), sizeof v->shooter_head);
  PRESSBOOK_DOCUMENT* d = Replay_PreparePressbookSave();
  if (!d) return;
  const uint32_t size = d->total_size;
  if (Replay_UnfixPressbookDocument(d, 1)) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(d);
    v->saved.assign(bytes, bytes + size);
  }
  Replay_FinishPressbookSave();
}

// The viewer shown live in the match through the in-game fetcher: each
// page's clip is read back from "TMP:" into the clip store's work buffer and
// copied into a stream buffer; turned (paused) to the page, its front
// renderer shows that copy. The fetcher's release gives the capture back.
void ViewLive(SCORER* v) {
  const auto pump = [] {
    Replay_WaitClipStore();
    Replay_UpdatePressbookViewer(1.0f / 60);
  };
  Replay_StartPressbookViewer(nullptr, Overlay_GetPressbookInGameFetcher());
  Replay_ShowPressbookViewer();
  PRESSBOOK_VIEWER& viewer = Replay_GetPressbookViewer();
  for (int32_t i = 0; i < 60 && viewer.open && viewer.view_state != PRESSBOOK_VIEW_SHOWING; ++i) pump();
  v->live_state = viewer.view_state;
  if (viewer.view_state == PRESSBOOK_VIEW_SHOWING) {
    Replay_UpdateViewerTabStrip(0.0f, 1, 0);
    Replay_UpdateViewerTabStrip(0.7f, 0, 0);
    viewer.paused = 1;
    for (int32_t turns = 0; turns < Overlay_GetPressbookPageCount() && viewer.current_page != v->index; ++turns) {
      pump();
      Replay_ViewerNextPage();
      pump();
      pump();
    }
    for (int32_t i = 0; i < 4; ++i) pump();
    v->live_page = viewer.current_page;
    const PRESSBOOK_RENDER* front = Overlay_GetPressbookRenderer(2 + viewer.front);
    v->live_clip_in_buffer = front->clip && front->clip == viewer.buffers[viewer.current_buffer];
    if (front->clip) v->live_frames = Replay_GetFrameCount(static_cast<const REPLAY_STREAM*>(front->clip));
    // The page's own clip read back once more, as the store gives it.
    if (Overlay_GetPressbookInGameFetcher()->SelectPage(v->index, v->page.store_value)) {
      Replay_WaitClipStore();
      if (const void* piece = Overlay_GetPressbookInGameFetcher()->GetPageData())
        v->store_frames = Replay_GetFrameCount(static_cast<const REPLAY_STREAM*>(piece));
    }
  }
  Replay_ClosePressbookViewer();
  Overlay_GetPressbookInGameFetcher()->Release();
}

TEST_F(PRESSBOOK_GAME, AShotsReleaseFilesOnePageOfTheShooterWithItsCaptionCameraAndClip) {
  SCORER s;
  scorer = &s;
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  options.seed = 3;
  options.frame = [](int64_t, void*) {
    SCORER& v = *scorer;
    if (v.photographed) {
      ++v.frames_after;
      // The match's end clears the pressbook: the page is read here. A
      // dunk's own photo event may file pages of its own meanwhile.
      const int32_t index = FindPage(v.photographed, false);
      if (index >= 0) {
        KeepPage(&v, index);
        SavePressbook(&v);
      }
      return;
    }
    // A shot in the air: its shooter at the release.
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (b->state != 3 || !b->shooter || b->shooter == v.shooter) return;
    v.shooter = b->shooter;
    ++v.asked;
    if (Overlay_RequestGameplayPhoto(v.shooter, const_cast<PLAYERDATA*>(Actor_GetPlayerRow(v.shooter)), nullptr, 0, 1,
                                     2.0f))
      v.photographed = v.shooter;
  };
  options.stop = [](void*) { return scorer->index >= 0 || scorer->frames_after >= 600 ? 1 : 0; };
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  scorer = nullptr;
  std::printf("[ game ] %d shots asked, photographed: %s, %d page(s) %d frames later\n", s.asked,
              s.photographed ? "yes" : "no", s.pages, s.frames_after);
  std::printf("[ game ] camera (%.1f, %.1f, %.1f) -> (%.1f, %.1f, %.1f), %.2f degrees, lens %.1f, clip %d of %u bytes\n",
              s.page.position[0], s.page.position[1], s.page.position[2], s.page.focus[0], s.page.focus[1],
              s.page.focus[2], s.page.field_of_view, s.page.lens, s.page.clip_id, s.clip_bytes);
  ASSERT_NE(s.photographed, nullptr);
  ASSERT_GE(s.index, 0);
  EXPECT_EQ(s.page.actor_a.get(), s.photographed) << "the live shooter, a reference inside the window";
  EXPECT_EQ(s.page.player_a.get(), Actor_GetPlayerRow(s.photographed));
  EXPECT_EQ(s.page.kind, 1);
  EXPECT_TRUE(s.page.caption_id == 0x4704c141u || s.page.caption_id == 0xeb25484du) << std::hex << s.page.caption_id;
  // The page's clip is the pressbook clip file of its place, its value the
  // bytes the store wrote.
  EXPECT_EQ(s.page.clip_id, s.index);
  EXPECT_GT(s.page.store_value, 0);
  EXPECT_EQ(static_cast<uint32_t>(s.page.store_value), s.clip_bytes);
  EXPECT_GT(s.file_size, 0u) << "the clip on TMP:";
  EXPECT_GT(s.page.lens, 0.0f) << "the photo camera's lens";
  // At least 18 once zoomed; the ball-in-frame step then narrows a degree
  // at a time while it is at least 18, so it may end just below.
  EXPECT_GE(s.page.field_of_view, 17.0f);
  EXPECT_LT(s.page.field_of_view, 90.0f);
  EXPECT_GT(s.page.focus[1], 25.0f) << "focused on the shooter, not the floor";
  // Framed from the court's edge, at a photographer's height.
  EXPECT_GE(s.page.position[1], 60.9f);
  EXPECT_LE(s.page.position[1], 152.5f);

  // The saved pressbook loaded back: its one page is the filed page, with
  // a copy of the shooter as he was and the clip's frames as a stream.
  ASSERT_FALSE(s.saved.empty()) << "the pressbook was not saved";
  std::vector<uint8_t> loaded;
  PRESSBOOK_DOCUMENT* d = LoadSaved(s.saved, &loaded);
  ASSERT_NE(d, nullptr) << Replay_GetDocumentError();
  ASSERT_EQ(d->page_count, s.pages);
  const PRESSBOOK_DOCUMENT_PAGE& p = d->pages[s.index];
  const auto* filed = reinterpret_cast<const uint8_t*>(&s.page);
  EXPECT_EQ(std::memcmp(p.record_20, filed + 20, 104), 0) << "kind, caption, camera, period and clock";
  EXPECT_EQ(p.clip_id, s.page.clip_id);
  ASSERT_NE(p.blocks[0].get(), nullptr);
  EXPECT_EQ(std::memcmp(p.blocks[0].get(), s.shooter_head, 96), 0);
  ASSERT_NE(p.stream.get(), nullptr);
  std::printf("[ game ] saved pressbook of %zu bytes, its page's clip %u bytes, %d frames\n", s.saved.size(),
              p.stream_size, Replay_GetFrameCount(p.stream.get()));
  EXPECT_GT(Replay_GetFrameCount(p.stream.get()), 0);
}

// The photo events the match raises, counted on their way to the
// program's own handler, and how many of them took a shot.
struct PHOTO_EVENTS {
  int32_t raised = 0, taken = 0;
  int32_t first_period = 0;
  float first_clock = 0.0f;
  void (*run)(uint32_t, GAME_ACTOR*, const ANIM_EVENT*) = nullptr;
} photo_events;

void CountedPhotoEvent(uint32_t index, GAME_ACTOR* actor, const ANIM_EVENT* event) {
  if (photo_events.raised++ == 0) {
    photo_events.first_period = Rules_GetCurrentPeriod();
    photo_events.first_clock = Rules_GetGameClock();
  }
  const PRESSBOOK_SHOT_SLOT* before = Overlay_GetPressbookState().current_shot;
  const float since = Overlay_GetPressbookState().time_since_shot;
  if (photo_events.run) photo_events.run(index, actor, event);
  if (Overlay_GetPressbookState().current_shot != before || Overlay_GetPressbookState().time_since_shot < since)
    ++photo_events.taken;
}

void CountPhotoEvents() {
  PLAYER_EVENT_SERVICES events = Player_GetEventServices();
  if (events.run_court_effect == &CountedPhotoEvent) return;
  photo_events.run = events.run_court_effect;
  events.run_court_effect = &CountedPhotoEvent;
  Player_SetEventServices(&events);
}

void UncountPhotoEvents() {
  PLAYER_EVENT_SERVICES events = Player_GetEventServices();
  if (events.run_court_effect == &CountedPhotoEvent) events.run_court_effect = photo_events.run;
  Player_SetEventServices(&events);
}

// A dunk's clip carries a photo event at the slam: the first dunk the
// capture can take files a page of the dunker by itself (its event record
// set, its kind the event's), and the saved pressbook read back through the
// viewer's save fetcher shows that page with its caption, camera and clip.
TEST_F(PRESSBOOK_GAME, ADunksPhotoEventFilesAPageThatTheSaveFetcherShows) {
  SCORER s;
  // Capture starts only once the period's opening presentation has left,
  // which follows the commentary's real time, so a dunk in a period's first
  // minute may come before it. The seeds play on until one's game files a
  // dunk's photo (seed 17's game dunks once, six minutes into its second
  // period).
  std::string tried;
  for (const uint32_t seed : {17u, 13u, 4u}) {
    s = SCORER{};
    scorer = &s;
    photo_events = PHOTO_EVENTS{};
    KZMATCH_OPTIONS options;
    options.period_minutes = 12;
    options.seed = seed;
    options.frame = [](int64_t, void*) {
      CountPhotoEvents();
      SCORER& v = *scorer;
      if (v.index >= 0) return;
      const int32_t index = FindPage(nullptr, true);
      if (index < 0) return;
      KeepPage(&v, index);
      SavePressbook(&v);
      ViewLive(&v);
    };
    options.stop = [](void*) { return scorer->index >= 0 ? 1 : 0; };
    KZMATCH_RESULT result;
    KzMatch_PlayGame(options, &result);
    scorer = nullptr;
    UncountPhotoEvents();
    std::printf("[ game ] seed %u: %d photo events raised, %d shots taken, the first in period %d at %.1f s\n", seed,
                photo_events.raised, photo_events.taken, photo_events.first_period,
                static_cast<double>(photo_events.first_clock));
    if (s.index >= 0) break;
    tried += " " + std::to_string(seed);
  }
  ASSERT_GE(s.index, 0) << "no dunk's photo was filed in the seeds' games:" << tried;
  std::printf("[ game ] dunk photo: page %d of %d, caption %08x, fov %.2f, clip %d of %u bytes\n", s.index, s.pages,
              s.page.caption_id, s.page.field_of_view, s.page.clip_id, s.page.store_value);
  EXPECT_EQ(s.event_id, 139);
  EXPECT_EQ(s.page.kind, 1);
  EXPECT_EQ(static_cast<uint32_t>(s.page.kind), s.event_index) << "the event's index is the kind";
  ASSERT_NE(s.page.actor_a.get(), nullptr);
  EXPECT_EQ(s.page.player_a.get(), Actor_GetPlayerRow(s.page.actor_a.get()));
  EXPECT_TRUE(s.page.caption_id == 0x4704c141u || s.page.caption_id == 0xeb25484du) << std::hex << s.page.caption_id;
  EXPECT_GE(s.page.field_of_view, 17.0f);
  EXPECT_GT(s.page.lens, 0.0f);
  EXPECT_EQ(s.page.clip_id, s.index);
  EXPECT_GT(s.file_size, 0u) << "the clip on TMP:";

  ASSERT_FALSE(s.saved.empty()) << "the pressbook was not saved";
  std::vector<uint8_t> loaded;
  PRESSBOOK_DOCUMENT* d = LoadSaved(s.saved, &loaded);
  ASSERT_NE(d, nullptr) << Replay_GetDocumentError();
  // The viewer's save fetcher over the loaded pressbook.
  PRESSBOOK_VIEW_SERVICES& view = Overlay_GetPressbookViewServices();
  uint8_t* (*const viewed)() = view.Replay_GetLoadedPressbook;
  static uint8_t* shown = nullptr;
  shown = reinterpret_cast<uint8_t*>(d);
  view.Replay_GetLoadedPressbook = [] { return shown; };
  PRESSBOOK_SAVE_FETCHER* fetcher = Overlay_GetPressbookSaveFetcher();
  fetcher->Open();
  EXPECT_EQ(fetcher->SelectPage(s.pages, 0), 0) << "past the last page";
  ASSERT_EQ(fetcher->SelectPage(s.index, 0), 1);
  const PHOTO_RECORD* shown_page = fetcher->CurrentPage();
  ASSERT_NE(shown_page, nullptr);
  const auto* filed = reinterpret_cast<const uint8_t*>(&s.page);
  EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(shown_page) + 20, filed + 20, 104), 0)
      << "kind, caption, camera, period and clock";
  EXPECT_EQ(shown_page->clip_id, s.page.clip_id);
  EXPECT_GT(fetcher->GetLargestPageSize(), 0) << "the page's clip stream";
  fetcher->Close();

  // The viewer over the loaded pressbook through the save fetcher and the
  // program's own page view: turned to the dunk's page, its front renderer
  // shows that page's camera and a copy of its clip's stream.
  static int32_t shown_pages = 0;
  shown_pages = d->page_count;
  const PRESSBOOK_VIEWER_SERVICES kept = Replay_GetPressbookViewerServices();
  PRESSBOOK_VIEWER_SERVICES services = kept;
  services.Overlay_GetPageCount = [] { return shown_pages; };
  services.Replay_CountDocumentPages = nullptr;
  Replay_SetPressbookViewerServices(&services);
  Replay_StartPressbookViewer(nullptr, fetcher);
  Replay_ShowPressbookViewer();
  PRESSBOOK_VIEWER& v = Replay_GetPressbookViewer();
  for (int i = 0; i < 6 && v.view_state != PRESSBOOK_VIEW_SHOWING; ++i) Replay_UpdatePressbookViewer(1.0f / 60);
  EXPECT_EQ(v.view_state, PRESSBOOK_VIEW_SHOWING);
  Replay_UpdateViewerTabStrip(0.0f, 1, 0);
  Replay_UpdateViewerTabStrip(0.7f, 0, 0);
  v.paused = 1;
  for (int32_t turns = 0; turns < s.pages && v.current_page != s.index; ++turns) {
    Replay_ViewerNextPage();
    Replay_UpdatePressbookViewer(1.0f / 60);
    Replay_UpdatePressbookViewer(1.0f / 60);
  }
  ASSERT_EQ(v.current_page, s.index);
  const PRESSBOOK_RENDER* front = Overlay_GetPressbookRenderer(2 + v.front);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->page, fetcher->Page(s.index));
  EXPECT_EQ(front->hidden, 0);
  ASSERT_EQ(front->clip, v.buffers[v.current_buffer]);
  ASSERT_NE(front->clip, nullptr);
  EXPECT_EQ(std::memcmp(front->camera.position, s.page.position, sizeof s.page.position), 0);
  const REPLAY_STREAM* saved_stream = d->pages[s.index].stream.get();
  ASSERT_NE(saved_stream, nullptr);
  EXPECT_EQ(Replay_GetFrameCount(static_cast<const REPLAY_STREAM*>(front->clip)), Replay_GetFrameCount(saved_stream))
      << "the page's whole clip in its buffer";
  EXPECT_GT(Replay_GetFrameCount(static_cast<const REPLAY_STREAM*>(front->clip)), 0);
  Replay_ClosePressbookViewer();
  Replay_SetPressbookViewerServices(&kept);
  view.Replay_GetLoadedPressbook = viewed;

  // Live in the match, the in-game fetcher's front renderer showed the
  // same clip, read back from the store.
  std::printf("[ game ] live viewer: state %d, page %d, %d frames shown, %d in the store's piece\n", s.live_state,
              s.live_page, s.live_frames, s.store_frames);
  EXPECT_EQ(s.live_state, PRESSBOOK_VIEW_SHOWING) << "the live viewer showed its pages";
  EXPECT_EQ(s.live_page, s.index);
  EXPECT_EQ(s.live_clip_in_buffer, 1);
  EXPECT_EQ(s.live_frames, Replay_GetFrameCount(saved_stream)) << "the page's clip, as saved";
  EXPECT_EQ(s.store_frames, s.live_frames);
}
}  // namespace pressbook_game_test
