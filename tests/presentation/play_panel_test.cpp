#include <gtest/gtest.h>

#include "presentation/overlay/play_panel.h"
#include "tests/support/play_table_rows.h"

namespace play_panel_test {

// A play without words finishes on its first stepped frame: the panel
// waits 0.5 s, steps it, waits 2 s, starts it again and waits 0.5 s.
TEST(PlayPanel, TheDiagramWaitsStepsAndLoops) {
  PLAY_RECORD one[1] = {};
  one[0].flags = 2u << 6;
  one[0].spots[2][0] = 120;
  const PLAY_RECORD* play = PlayTableRows_Set(one, 1);
  Overlay_ChoosePanelPlay(play);
  const OVERLAY_PLAY_PANEL* p = Overlay_GetPlayPanel();
  EXPECT_FLOAT_EQ(p->preview.ball[0], 120.0f);
  const struct {
    float dt;
    int32_t finished;
    float wait;
  } frames[] = {{0.25f, 0, 0.25f}, {0.25f, 0, 0.0f}, {0.1f, 1, 2.0f}, {1.5f, 1, 0.5f},
                {0.5f, 0, 0.5f},   {0.5f, 0, 0.0f},  {0.1f, 1, 2.0f}};
  for (const auto& f : frames) {
    Overlay_PlayPanel(f.dt);
    EXPECT_EQ(p->preview.finished, f.finished) << f.dt;
    EXPECT_NEAR(p->wait, f.wait, 1e-5f) << f.dt;
  }
  Overlay_ChoosePanelPlay(nullptr);
  Overlay_PlayPanel(1.0f);
  EXPECT_EQ(p->play, nullptr);
  PlayTableRows_Set(nullptr, 0);
}

}  // namespace play_panel_test
