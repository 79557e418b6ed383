// Press photos in the program's own game (tools/app/kzmatch_game.h): the
// match presentation resets the pressbook at its begin and steps it every
// frame. The program's replay capture is off, so a photo of the ball
// holder asked by the gameplay path is refused at once, and one asked as a
// request waits in its slot until its time runs out: no shot is stamped
// into the history and no page is filed. With a store of the test's own a
// made basket files its page.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/replay/director_events.h"
#include "league/game_mode/state/match_link.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace pressbook_game_test {

struct SEEN {
  int64_t frames = 0, enabled_frames = 0, waiting_frames = 0;
  int32_t phase = 0;  // 0 before the request, 1 waiting, 2 expired
  float asked_at = 0.0f, expired_at = 0.0f;
  int32_t refused = -1, request_id = 0, pages = 0, shots = 0, stamps = 0;
};
SEEN* seen = nullptr;

class PRESSBOOK_GAME : public program_game::PROGRAM_GAME {};

TEST_F(PRESSBOOK_GAME, WithTheCaptureOffARequestOfTheHolderRunsOutAndNoPageIsFiled) {
  ASSERT_EQ(Overlay_GetPressbookServices().Replay_IsCapturing, nullptr) << "the program's capture is off";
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
    GAME_ACTOR* holder = Anim_GetBallHolder();
    if (v.phase == 0 && holder && v.frames >= 60) {
      v.refused = Overlay_RequestGameplayPhoto(holder, nullptr, nullptr, 0, 1, 1.0f);
      PHOTO_RECORD r = {};
      r.actor_a = Overlay_PhotoReference(holder);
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
  EXPECT_EQ(s.refused, 0);
  EXPECT_EQ(s.request_id, 1);
  ASSERT_EQ(s.phase, 2) << "the request ran out";
  // A second to live, then three below zero.
  EXPECT_GT(s.waiting_frames, 0);
  EXPECT_NEAR(s.expired_at - s.asked_at, 4.0f, 0.1f);
  EXPECT_EQ(s.pages, 0);
  EXPECT_EQ(s.shots, 0);
  EXPECT_EQ(s.stamps, 0) << "no shot stamped into the history";
}

// The same game with a store of the test's own in place of the replay
// store and photo camera the program lacks: a made basket asks the
// gameplay path for a photo of its scorer (the solver frames him from in
// front: at the ring a dunker faces the baseline from closer than a
// camera may stand, so the first scorer it can frame is taken), and the
// page it files carries his live reference, a caption of its kind, the
// framed camera and the clip the store gave.
struct SCORER {
  GAME_ACTOR* shooter = nullptr;
  const PLAYERDATA* row = nullptr;
  int32_t makes = 0;
  int32_t asked = 0;
  GAME_ACTOR* photographed = nullptr;
  void (*done)(int32_t) = nullptr;
  int32_t stores = 0, frames_after = 0;
  float piece_length = 0.0f;
  int32_t pages = 0;
  PHOTO_RECORD page = {};
};
SCORER* scorer = nullptr;

int32_t FieldGoalsMade(const PLAYERDATA* p) {
  return GameMode_MatchGetBoxCounter(p, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_TWOS_MADE) +
         GameMode_MatchGetBoxCounter(p, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_THREES_MADE);
}

TEST_F(PRESSBOOK_GAME, AMadeBasketFilesOnePageOfTheScorerWithItsCaptionCameraAndClip) {
  PRESSBOOK_SERVICES& services = Overlay_GetPressbookServices();
  const PRESSBOOK_SERVICES program = services;
  services.Replay_IsCapturing = [] { return 1; };
  services.Replay_GetCaptureTime = [](const DIRECTOR_EVENT*) { return 2.0f; };
  services.Replay_StorePiece = [](int32_t, float t0, float t1, void (*done)(int32_t)) {
    scorer->done = done;
    scorer->piece_length = t1 - t0;
    ++scorer->stores;
    return 1;
  };
  services.Replay_GetStoreValue = [] { return 9; };
  services.Camera_FramePhoto = [](const float* p, const float* f, const GAME_ACTOR*, const GAME_ACTOR*, int32_t,
                                  PHOTO_CAMERA_FRAME* out) {
    std::memcpy(out->position, p, 16);
    std::memcpy(out->focus, f, 16);
    out->field_of_view = 28.0f;
    out->lens = 50.0f;
  };
  SCORER s;
  scorer = &s;
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  options.seed = 3;
  options.frame = [](int64_t, void*) {
    SCORER& v = *scorer;
    if (v.photographed) {
      ++v.frames_after;
      // The store hands its clip over in a later frame than it was asked.
      if (v.done) v.done(31), v.done = nullptr;
      // The match's end clears the pressbook: the page is read here.
      v.pages = Overlay_GetPressbookPageCount();
      if (v.pages) v.page = *Overlay_GetPressbookPage(0);
      return;
    }
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (v.shooter && FieldGoalsMade(v.row) > v.makes) {
      ++v.asked;
      if (Overlay_RequestGameplayPhoto(v.shooter, const_cast<PLAYERDATA*>(v.row), nullptr, 0, 1, 2.0f))
        v.photographed = v.shooter;
      v.shooter = nullptr;
      return;
    }
    if (b->state == 3 && b->shooter && b->shooter != v.shooter) {
      v.shooter = b->shooter;
      v.row = Actor_GetPlayerRow(b->shooter);
      v.makes = FieldGoalsMade(v.row);
    }
  };
  options.stop = [](void*) { return scorer->pages || scorer->frames_after >= 120 ? 1 : 0; };
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  services = program;
  scorer = nullptr;
  std::printf("[ game ] %d made baskets asked, photographed: %s, %d page(s) %d frames later\n", s.asked,
              s.photographed ? "yes" : "no", s.pages, s.frames_after);
  ASSERT_NE(s.photographed, nullptr);
  EXPECT_EQ(s.stores, 1);
  EXPECT_FLOAT_EQ(s.piece_length, 0.5f);
  ASSERT_EQ(s.pages, 1);
  EXPECT_EQ(s.page.actor_a.get(), s.photographed) << "the live scorer, a reference inside the window";
  EXPECT_EQ(s.page.player_a.get(), Actor_GetPlayerRow(s.photographed));
  EXPECT_EQ(s.page.kind, 1);
  EXPECT_TRUE(s.page.caption_id == 0x4704c141u || s.page.caption_id == 0xeb25484du) << std::hex << s.page.caption_id;
  EXPECT_EQ(s.page.clip_id, 31);
  EXPECT_EQ(s.page.store_value, 9);
  EXPECT_GE(s.page.field_of_view, 18.0f);
  EXPECT_LE(s.page.field_of_view, 28.0f * 0.9f);
  // Framed from the court's edge, at a photographer's height.
  EXPECT_GE(s.page.position[1], 60.9f);
  EXPECT_LE(s.page.position[1], 152.5f);
}
}  // namespace pressbook_game_test
