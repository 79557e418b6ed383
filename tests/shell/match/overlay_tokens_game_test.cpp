// The main-game scorebug's bar in the program's own game prints its clock,
// period and scores through the "OVERLAY" tokens: with the game clock set
// to 703.2 s the bar drawn that frame reads "11:43" (minutes and seconds
// from the truncated time) and at 9.96 s "10.0" (tenths taken upward), in
// the first period, with the scores the score-change timers show.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/rules/flow/match_clock.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/overlay/text/scorebug_texts.h"
#include "presentation/teaser/teaser.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"
#include "ui/text/game_text_parameters.h"

namespace overlay_tokens_game_test {

constexpr int64_t kShowAt = 2, kFirstSet = 200, kLastFrame = 4000;

std::u16string Print(const char16_t* text) {
  char16_t out[256];
  KZSTRINGBUFFER pipe(out, 256);
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT argument{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  pipe.Format(text, &list);
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

struct WATCH {
  int64_t frames = 0;
  float target = 0.0f;  // the clock being held, 0 none
  int32_t readings = 0;
  float clock[2] = {}, drawn_clock[2] = {};
  std::u16string text[2], period[2], home[2], away[2];
  int32_t shown_home[2] = {}, shown_away[2] = {};
  static WATCH* current;

  // After the overlay pass drew its layers, while the overlay handler is
  // still linked with the element list it drew: what the bar's parts print.
  static void AfterLayers() {
    WATCH* w = current;
    if (!w || w->target <= 0.0f || w->readings >= 2) return;
    const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SCOREBUG_MAIN_SCENE, nullptr);
    const SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame();
    if (!s || s->state != 2 || !e || e->state != OVERLAY_STATE_READY || !e->layout ||
        !(e->flags & OVERLAY_FLAG_VISIBLE) || (e->flags & OVERLAY_FLAG_HIDDEN))
      return;
    const int32_t k = w->readings++;
    w->drawn_clock[k] = Rules_GetGameClock();
    w->text[k] = Print(OVERLAY_SCOREBUG_CLOCK_TEXT);
    w->period[k] = Print(OVERLAY_SCOREBUG_PERIOD_TEXT);
    w->home[k] = Print(OVERLAY_SCOREBUG_HOME_SCORE_TEXT);
    w->away[k] = Print(OVERLAY_SCOREBUG_AWAY_SCORE_TEXT);
    w->shown_home[k] = Overlay_GetScoreSnapshot(0);
    w->shown_away[k] = Overlay_GetScoreSnapshot(1);
    // The second clock right after the first was drawn.
    w->target = k == 0 ? 9.96f : 0.0f;
  }
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<WATCH*>(context);
    if (Presentation_IsTeaserActive()) return;
    const int64_t frame = ++w->frames;
    if (frame == kShowAt) Overlay_ShowScorebug();
    if (frame == kFirstSet) w->target = 703.2f;
    // Held there until the bar has been drawn with it (the bar is out
    // while the ball is dead).
    if (w->target > 0.0f) Rules_SetGameClock(w->target);
  }
};
WATCH* WATCH::current = nullptr;

class OVERLAY_TOKENS_GAME : public program_game::PROGRAM_GAME {
 protected:
  void TearDown() override {
    WATCH::current = nullptr;
    Overlay_SetRegistryServices(nullptr);
    program_game::PROGRAM_GAME::TearDown();
  }
};

TEST_F(OVERLAY_TOKENS_GAME, TheScorebugsBarReadsTheLiveClockDigitByDigitAndThePeriod) {
  WATCH watch;
  WATCH::current = &watch;
  OVERLAY_REGISTRY_SERVICES services;
  services.Overlay_DrawScorebugOverlays = &WATCH::AfterLayers;
  Overlay_SetRegistryServices(&services);
  KZMATCH_OPTIONS options;
  options.period_minutes = 12;
  options.seed = 3;
  options.stop = [](void* context) {
    const WATCH* w = static_cast<WATCH*>(context);
    return w->frames > kLastFrame || w->readings == 2 ? 1 : 0;
  };
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(watch.readings, 2) << "the bar was drawn in each window (" << watch.frames << " frames) " << result.reason;
  EXPECT_NEAR(watch.drawn_clock[0], 703.2f, 0.05f);
  EXPECT_EQ(watch.text[0], u"11:43");
  EXPECT_NEAR(watch.drawn_clock[1], 9.96f, 0.05f);
  EXPECT_EQ(watch.text[1], u"10.0");
  for (int32_t k = 0; k < 2; ++k) {
    EXPECT_EQ(watch.period[k], u"1st");
    const std::string home = std::to_string(watch.shown_home[k]), away = std::to_string(watch.shown_away[k]);
    EXPECT_EQ(watch.home[k], std::u16string(home.begin(), home.end()));
    EXPECT_EQ(watch.away[k], std::u16string(away.begin(), away.end()));
  }
}

}  // namespace overlay_tokens_game_test
