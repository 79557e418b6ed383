// A made basket's reaction in the program's own game (tools/app/kzmatch_game.h)
// on the built data set, with the mark capture switched on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/coach/capture_marks.h"
#include "gameplay/reactions/reaction_states.h"
#include "gameplay/rules/scoring_state.h"
#include "presentation/replay/capture_mark_ops.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tools/app/kzmatch_game.h"

namespace reaction_game_test {

// Each positive reaction the rules ask for, through the program's own
// entry: whether the ball's shooter then stands in the shooter's reaction
// (slot 0, tag 14) and the marks he holds at that moment.
struct MADE_BASKET_WATCH {
  static MADE_BASKET_WATCH*& Current() {
    static MADE_BASKET_WATCH* w = nullptr;
    return w;
  }
  void (*program)(GAME_ACTOR*) = nullptr;
  int32_t asked = 0, reacted = 0, installed = 0;
  std::vector<int32_t> marks;  // per shooter's reaction: his in-use marks
  std::vector<CaptureMark> first;
  // The shooter whose reaction started last, and the frame ends he was
  // still in it at: the longest such run over the game.
  GAME_ACTOR* reacting = nullptr;
  int32_t run = 0, longest = 0;

  static void OnPositiveReaction(GAME_ACTOR* a) {
    MADE_BASKET_WATCH* w = Current();
    w->program(a);
    // A made basket's shooter (a fouled shooter is asked too, in the stoppage).
    if (a != Ball_GetCurrentBall()->shooter || !Rules_GetScoringState()->basket_scored) return;
    ++w->asked;
    if (!GameType_IsInReaction(a)) return;
    const REACTION_STATE_WORDS* words = Anim_StateParams<REACTION_STATE_WORDS>(a->anim_state);
    if (words->slot != 0 || !ReactionTags_Has(words->tags, 14)) return;
    ++w->reacted;
    w->reacting = a;
    w->run = 0;
    int32_t n = 0;
    const CaptureMark* m = GameType_GetCaptureMarks();
    for (int32_t i = 0; i < CAPTURE_MARK_COUNT; ++i) {
      if (!CaptureMark_InUse(m[i]) || m[i].actor != a) continue;
      ++n;
      if (w->first.empty()) w->first.push_back(m[i]);
    }
    w->marks.push_back(n);
  }
  // The program's services are in place once the match runs.
  static void OnFrame(int64_t, void* context) {
    MADE_BASKET_WATCH* w = static_cast<MADE_BASKET_WATCH*>(context);
    Replay_SetMarkCapture(1);
    if (w->reacting) {
      if (GameType_IsInReaction(w->reacting)) {
        w->longest = std::max(w->longest, ++w->run);
      } else {
        w->reacting = nullptr;
      }
    }
    if (w->installed) return;
    w->installed = 1;
    Current() = w;
    RULES_SCORING_SERVICES s = *Rules_GetScoringServices();
    w->program = s.Behavior_StartPositiveReaction;
    s.Behavior_StartPositiveReaction = &OnPositiveReaction;
    Rules_SetScoringServices(&s);
  }
};

class REACTION_GAME : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = kzmatch_child::TempFolder();
    ASSERT_FALSE(home_.empty());
    std::string error;
    ASSERT_EQ(KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home_.c_str(), nullptr, &error), 1) << error;
  }
  void TearDown() override {
    Replay_SetMarkCapture(0);
    MADE_BASKET_WATCH::Current() = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  std::string home_;
};

// While capturing, made baskets' shooters enter the standing reaction with
// the program's row (unless its clip is playing on another player), and
// each such moment is offered once: one open mark of class 3 (a record of
// slot 0) at least at the standing reactions' priority. The reaction plays
// on past the frame it starts in (the throw-in after a score is taken from
// where the players stand, so nothing resets the shooter).
TEST_F(REACTION_GAME, AMadeBasketsShooterReactsAndOneMarkIsOffered) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  MADE_BASKET_WATCH watch;
  options.frame = &MADE_BASKET_WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);  // the watch, not the league's record, is under test
  ASSERT_GT(watch.asked, 0) << "no made basket";
  EXPECT_GT(watch.reacted, watch.asked / 2);
  EXPECT_GT(watch.longest, 1) << "no made basket's reaction outlived its frame";
  for (int32_t n : watch.marks) EXPECT_EQ(n, 1);
  ASSERT_FALSE(watch.first.empty());
  EXPECT_EQ(CaptureMark_Class(watch.first[0]), 3);
  EXPECT_EQ(watch.first[0].end_time, CAPTURE_MARK_OPEN);
  EXPECT_GE(watch.first[0].priority, GameType_GetCapturePriority(2));
}

}  // namespace reaction_game_test
