// The broadcast panels in the program's own game on the built data set:
// the per-kind counter the match start raises comes up from the resident
// layout of the shipped overlay package (its box, its "Show" entry played
// out, bound with its set-up row's texts, its share and total) and stays
// up, visible, until the match ends with it.
#include <gtest/gtest.h>

#include "league/game_mode/state/exit_request.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_packages.h"
#include "presentation/overlay/overlay_setups.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/teaser/teaser.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"

namespace panels_game_test {

constexpr int64_t kFrames = 90;

struct WATCH {
  int64_t frames = 0, laid_out = 0, first = -1, visible = 0;
  uint32_t context_hash = 0, layout_name = 0;
  int32_t finished = 0, bound = 0;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<WATCH*>(context);
    if (w->frames >= kFrames || Presentation_IsTeaserActive()) return;
    ++w->frames;
    const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), OVERLAY_COUNTER_ELEMENT, nullptr);
    if (e && e->state == OVERLAY_STATE_READY && e->layout) {
      if (w->first < 0) w->first = w->frames;
      ++w->laid_out;
      w->context_hash = e->context_hash;
      w->layout_name = e->layout->name_hash;
      w->visible += (e->flags & OVERLAY_FLAG_VISIBLE) && !(e->flags & OVERLAY_FLAG_HIDDEN) ? 1 : 0;
      w->finished = VelkoMenu_IsLayoutFinished(e->layout);
      const VELKO_LAYOUT_BINDINGS* b = VelkoMenu_GetLayoutBindings(e->layout);
      w->bound += b && b == Overlay_FindLayoutSetup(OVERLAY_COUNTER_ELEMENT) && b->text_count == 2 ? 1 : 0;
    }
    if (w->frames == kFrames) GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  }
};

class PANELS_GAME : public program_game::PROGRAM_GAME {};

TEST_F(PANELS_GAME, TheMatchStartsCounterIsLaidOutFromTheShippedLayoutAndStaysUp) {
  WATCH w;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = &WATCH::OnFrame;
  options.context = &w;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  std::printf("[ game ] frames %lld, counter laid out from %lld for %lld frames, visible %lld, finished %d\n",
              static_cast<long long>(w.frames), static_cast<long long>(w.first), static_cast<long long>(w.laid_out),
              static_cast<long long>(w.visible), w.finished);
  ASSERT_EQ(w.frames, kFrames) << result.reason;
  ASSERT_GE(w.first, 1) << "the counter came up";
  EXPECT_LE(w.first, 3) << "within the first frames of the match";
  EXPECT_EQ(w.laid_out, kFrames - w.first + 1) << "up every frame since";
  EXPECT_EQ(w.visible, w.laid_out);
  EXPECT_EQ(w.context_hash, OVERLAY_LOADED_CONTEXT) << "the resident package's layout";
  EXPECT_EQ(w.layout_name, OVERLAY_COUNTER_ELEMENT);
  EXPECT_EQ(w.finished, 1) << "its entry played out and held";
  EXPECT_EQ(w.bound, w.laid_out) << "its texts print through the counter's set-up row";
  EXPECT_EQ(Overlay_GetManager()->active, 0) << "shut down with the match";
}

}  // namespace panels_game_test
