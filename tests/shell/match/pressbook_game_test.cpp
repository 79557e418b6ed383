// Press photos in the program's own game (tools/app/kzmatch_game.h): the
// match presentation resets the pressbook at its begin and steps it every
// frame. The program's replay capture is off, so a photo of the ball
// holder asked by the gameplay path is refused at once, and one asked as a
// request waits in its slot until its time runs out: no shot is stamped
// into the history and no page is filed.
#include <gtest/gtest.h>

#include <cstdio>

#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/replay/director_events.h"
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

}  // namespace pressbook_game_test
