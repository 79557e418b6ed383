// The portrait capture's wait popup in the program: the menus' popup polls
// the capture's frame until it is done or its time is up, and the time-out
// runs its call once, so a capture left waiting is cancelled.
#include <gtest/gtest.h>

#include "presentation/overlay/posed/portrait_capture.h"
#include "shell/main/wiring/gameplay_services.h"

namespace portrait_popup_wiring_test {

struct POLLS {
  int32_t frames = 0;
  int32_t timeouts = 0;
  int32_t done_after = -1;  // frames answered "waiting" before "done"; -1 never done
};

TEST(PORTRAIT_POPUP_WIRING, TheCapturesFramePollsUntilDoneAndAnExpiredPopupTimesOutOnce) {
  Main_InstallPosedWiring();
  const auto open = Overlay_GetPortraitServices().VelkoMenu_OpenPopup;
  ASSERT_NE(open, nullptr);
  auto frame = [](void* user) {
    auto* p = static_cast<POLLS*>(user);
    ++p->frames;
    return p->done_after >= 0 && p->frames > p->done_after ? 0 : 1;
  };
  auto timed_out = [](void* user) { ++static_cast<POLLS*>(user)->timeouts; };

  // Done on its first poll: no popup shows, no time-out.
  POLLS done{.done_after = 0};
  EXPECT_EQ(open(nullptr, OVERLAY_PORTRAIT_POPUP_TEXT, OVERLAY_PORTRAIT_POPUP_SECONDS, frame, timed_out, &done), 1);
  EXPECT_EQ(done.timeouts, 0);

  // A capture still waiting when its time is already up: the time-out runs
  // once and the popup closes, free for the next capture.
  POLLS stuck;
  EXPECT_EQ(open(nullptr, OVERLAY_PORTRAIT_POPUP_TEXT, 0.0f, frame, timed_out, &stuck), 1);
  EXPECT_EQ(stuck.frames, 1);
  EXPECT_EQ(stuck.timeouts, 1);
  POLLS again{.done_after = 0};
  EXPECT_EQ(open(nullptr, OVERLAY_PORTRAIT_POPUP_TEXT, 0.0f, frame, timed_out, &again), 1) << "not left open";
  EXPECT_EQ(again.timeouts, 0);
  EXPECT_EQ(stuck.timeouts, 1) << "the old capture's time-out not run again";

  // Without a frame there is nothing to wait on.
  EXPECT_EQ(open(nullptr, OVERLAY_PORTRAIT_POPUP_TEXT, 1.0f, nullptr, timed_out, &again), 0);
}

}  // namespace portrait_popup_wiring_test
