// The main-game bar drawn by the overlay pass on the OpenGL device (EGL
// surfaceless) and read back: the rules' kind starts the scorebug, its
// "NewScorebug" bar from the package kzoverlays writes comes in with live
// play and prints both scores through their "OVERLAY" tokens: a three for
// team one changes only the right half's pixels (its score part), a score
// for team two only the left half's. Skips without an OpenGL 3.3 core
// context.
#include <string>
#include <vector>

#include "tests/presentation/overlay/overlay_gl_fixture.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "tests/support/game_type_fixture.h"

namespace scorebug_draw_gl_test {

constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kWidth = 640, kHeight = 360;  // half the canvas: the digits are a few pixels tall
int32_t scores[2] = {0, 0};  // team one, team two

class ScorebugDrawGl : public overlay_gl_fixture::OVERLAY_GL_TEST {
 protected:
  ScorebugDrawGl() {
    width = kWidth;
    height = kHeight;
  }
  void SetUp() override {
    std::vector<uint8_t> package, table;
    ASSERT_EQ(overlay_writer::OverlayWriter_BuildScorebugPackage(&package), 1);
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    SetUpOverlays("newscorebug.iff", package, table);
    if (!device) return;
    OVERLAY_TOKEN_SERVICES t = Overlay_GetTokenServices();
    t.Overlay_GetDisplayedScore = [](int32_t team_one) { return scores[team_one ? 0 : 1]; };
    Overlay_SetTokenServices(&t);
    Overlay_InstallTextHandler();
    GameType_SetCurrent(&type);
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, SCOREBUG_KIND_MAIN_GAME);
    GameType_SetState(10);  // live play
    SCOREBUG_SERVICES s = Overlay_GetScorebugServices();
    s.Overlay_IsScorebugPackageLoaded = [] { return 1; };
    Overlay_SetScorebugServices(&s);
  }
  void TearDown() override {
    if (device) {
      Overlay_StopScorebug();
      Overlay_SetScorebugServices(nullptr);
      Overlay_RemoveTextHandler();
      Overlay_SetTokenServices(nullptr);
      GameType_SetCurrent(nullptr);
    }
    OVERLAY_GL_TEST::TearDown();
  }
  // The match frame's overlay part, then one frame of the overlay pass.
  std::vector<uint32_t> Frame() {
    Overlay_UpdateScorebug(process.frame_seconds);
    Overlay_Update(Overlay_GetManager(), &process, process.frame_seconds, 0);
    return DrawOverlays(kGrey);
  }
  // Pixels that differ between two frames, in the left and the right half.
  static void Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int32_t* left,
                          int32_t* right) {
    *left = *right = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
      for (uint32_t x = 0; x < kWidth; ++x)
        if (a[y * kWidth + x] != b[y * kWidth + x]) ++*(x < kWidth / 2 ? left : right);
  }
  static int32_t Drawn(const std::vector<uint32_t>& p) {
    int32_t n = 0;
    for (uint32_t c : p) n += c != kGrey;
    return n;
  }
  GAMETYPE_REPLAY type;
};

TEST_F(ScorebugDrawGl, TheBarComesInWithLivePlayAndPrintsEachTeamsScoreInItsOwnHalf) {
  if (!device) GTEST_SKIP();
  scores[0] = scores[1] = 0;
  Overlay_StartScorebug();
  SCOREBUG_MAIN_GAME* bug = Overlay_GetMainGame();
  ASSERT_NE(bug, nullptr);
  Overlay_ShowScorebug();
  std::vector<uint32_t> first;
  for (int32_t i = 0; i < 30 && bug->state != 2; ++i) first = Frame();
  ASSERT_EQ(bug->state, 2) << "in with live play";
  for (int32_t i = 0; i < 60; ++i) first = Frame();  // its in event run
  ASSERT_GT(Drawn(first), 20) << "the scores' and the period's digits";
  scores[0] = 3;
  const std::vector<uint32_t> three = Frame();
  int32_t left = 0, right = 0;
  Differences(first, three, &left, &right);
  EXPECT_GT(right, 10) << "team one's score part";
  EXPECT_EQ(left, 0);
  scores[1] = 2;
  const std::vector<uint32_t> two = Frame();
  Differences(three, two, &left, &right);
  EXPECT_GT(left, 10) << "team two's score part";
  EXPECT_EQ(right, 0);
  scores[0] = 0;
  scores[1] = 0;
  Differences(first, Frame(), &left, &right);
  EXPECT_EQ(left + right, 0) << "the same scores draw the same frame";
}

}  // namespace scorebug_draw_gl_test
