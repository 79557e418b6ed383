// A made basket's reaction in the program's own game (tools/app/kzmatch_game.h)
// on the built data set, with the mark capture switched on.
#include <gtest/gtest.h>

#include "tests/support/replay_recording.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/coach/capture_marks.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "engine/input/actor_controller.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/reactions/reaction_catalogue.h"
#include "gameplay/reactions/reaction_states.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "presentation/replay/capture_mark_ops.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace reaction_game_test {

// Each positive reaction the rules ask for, through the program's own
// entry: whether the ball's shooter then stands in the shooter's reaction
// (slot 0, tag 14), the marks he holds at that moment and how his reaction
// runs on. A test catalogue, when given, replaces the program's rows once
// the match runs.
constexpr int32_t kFoulStoppageState = 18;

struct MADE_BASKET_WATCH {
  static MADE_BASKET_WATCH*& Current() {
    static MADE_BASKET_WATCH* w = nullptr;
    return w;
  }
  // One shooter's reaction: the frame ends he was still in it at, his
  // clip and its time at the last of them, and his stick as it ended.
  struct RUN {
    const ANIM_CLIP* clip = nullptr;  // compared only: the data set is gone after the game
    float duration = 0.0f;            // the state's
    float end = 0.0f;                 // its duration, or its clip's length without one
    int32_t frames = 0;
    float last_time = 0.0f;
    float stick = 0.0f;
    bool ended = false;
    int32_t period = 0;  // the period it started in
    bool next_period = false;  // it ended in a later one
  };
  const REACTION_CATALOGUE* catalogue = nullptr;
  const ANIM_CLIP* first_row_clip = nullptr;  // the test catalogue's slot-0 row's, resolved
  void (*program)(GAME_ACTOR*) = nullptr;
  int32_t asked = 0, reacted = 0, installed = 0;
  std::vector<int32_t> marks;  // per shooter's reaction: his in-use marks
  std::vector<CaptureMark> first;
  std::vector<RUN> runs;
  GAME_ACTOR* reacting = nullptr;  // the shooter of the last run, while it lasts

  // The program's entry back, for the next game in this process.
  ~MADE_BASKET_WATCH() {
    if (!installed) return;
    RULES_SCORING_SERVICES s = *Rules_GetScoringServices();
    s.Behavior_StartPositiveReaction = program;
    Rules_SetScoringServices(&s);
    Current() = nullptr;
  }

  static void OnPositiveReaction(GAME_ACTOR* a) {
    MADE_BASKET_WATCH* w = Current();
    w->program(a);
    // A made basket's shooter; a fouled one is asked too, in the foul's
    // stoppage (state 18), where his reaction waits for the free throw.
    if (a != Ball_GetCurrentBall()->shooter || !Rules_GetScoringState()->basket_scored) return;
    if (GameType_GetCurrentStateId() == kFoulStoppageState) return;
    ++w->asked;
    if (!GameType_IsInReaction(a)) return;
    const REACTION_STATE_WORDS* words = Anim_StateParams<REACTION_STATE_WORDS>(a->anim_state);
    if (words->slot != 0 || !ReactionTags_Has(words->tags, 14)) return;
    ++w->reacted;
    w->reacting = a;
    RUN run;
    run.clip = a->anim_player->layer_a->clip;
    run.duration = words->duration;
    run.end = std::min(words->duration, run.clip->duration);
    run.period = Rules_GetState()->period;
    w->runs.push_back(run);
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
    replay_recording::SetRecording(1);
    if (GAME_ACTOR* a = w->reacting) {
      RUN& run = w->runs.back();
      if (GameType_IsInReaction(a)) {
        ++run.frames;
        run.last_time = a->anim_player->layer_a->time;
      } else {
        run.ended = true;
        run.next_period = Rules_GetState()->period != run.period;
        run.stick = a->controller ? a->controller->stick_magnitude : 0.0f;
        w->reacting = nullptr;
      }
    }
    if (w->installed) return;
    w->installed = 1;
    Current() = w;
    if (w->catalogue) {
      *GameType_GetReactionCatalogue() = *w->catalogue;
      GameType_PrepareReactionCatalogue();
      w->first_row_clip = Anim_GetRefAnimation(&w->catalogue->situations[0][0].records[0].a);
    }
    RULES_SCORING_SERVICES s = *Rules_GetScoringServices();
    w->program = s.Behavior_StartPositiveReaction;
    s.Behavior_StartPositiveReaction = &OnPositiveReaction;
    Rules_SetScoringServices(&s);
  }
  // Every ended reaction played on to its end (its duration, or its clip's
  // length without one: the last frame end in it within a frame's playing
  // of that time) or was cut by his stick (his behaviour walking him off);
  // the runs played to their end. A basket in a period's last moments
  // leaves its reaction to the next period's set-up, which places everyone
  // afresh: such a run is no throw-in's and is left out.
  int32_t CheckRuns() const {
    int32_t played = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
      const RUN& r = runs[i];
      if (!r.ended || r.next_period) continue;
      SCOPED_TRACE(i);
      const bool to_end = r.last_time >= r.end - 1.15f / 60.0f - 1e-4f;
      if (!to_end) EXPECT_GT(r.stick, 0.1f) << "cut after " << r.frames << " frames at " << r.last_time << " s";
      played += to_end ? 1 : 0;
    }
    return played;
  }
  // The runs CheckRuns judges: ended, and not left to the next period.
  int32_t ThrowInRuns() const {
    int32_t n = 0;
    for (const RUN& r : runs) n += r.ended && !r.next_period ? 1 : 0;
    return n;
  }
};

class REACTION_GAME : public program_game::PROGRAM_GAME {
 protected:
  void TearDown() override {
    replay_recording::SetRecording(0);
    GameType_RestoreReactionCatalogue();
    MADE_BASKET_WATCH::Current() = nullptr;
    PROGRAM_GAME::TearDown();
  }
};

// While capturing, made baskets' shooters enter the standing reaction with
// the program's row (unless its clip is playing on another player), and
// each such moment is offered once: one open mark of class 3 (a record of
// slot 0) at least at the standing reactions' priority. The reaction plays
// to its clip's end (the throw-in after a score is taken from where the
// players stand, so nothing resets the shooter).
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
  EXPECT_GT(watch.CheckRuns(), watch.ThrowInRuns() / 2);
  for (int32_t n : watch.marks) EXPECT_EQ(n, 1);
  ASSERT_FALSE(watch.first.empty());
  EXPECT_EQ(CaptureMark_Class(watch.first[0]), 3);
  EXPECT_EQ(watch.first[0].end_time, CAPTURE_MARK_OPEN);
  EXPECT_GE(watch.first[0].priority, GameType_GetCapturePriority(2));
}

// The same with a test catalogue: one shooter's row on the stretch clip
// held for 1.5 s. Each shooter stands in it from the frame of his basket
// until its 1.5 s have played (or his behaviour walks him off): the
// throw-in after the score does not reset him.
TEST_F(REACTION_GAME, AShootersReactionFromATestCataloguePlaysOnPastTheThrowInSetUp) {
  REACTION_RECORD row{};
  row.a.name_hash = row.b.name_hash = ANIM_CLIP_IDLE_STRETCH;
  row.tags = ReactionTags_Of({14});
  row.grade_mask = 0x0F;
  row.weight = 1.0f;
  row.duration = 1.5f;
  row.name_hash = REACTION_ANY_PLAYER;
  REACTION_CATALOGUE catalogue{};
  catalogue.situations[0][0] = {&row, 1};
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 6;
  MADE_BASKET_WATCH watch;
  watch.catalogue = &catalogue;
  options.frame = &MADE_BASKET_WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_GT(watch.asked, 0) << "no made basket";
  EXPECT_GT(watch.reacted, watch.asked / 2);
  ASSERT_NE(watch.first_row_clip, nullptr);
  for (const MADE_BASKET_WATCH::RUN& r : watch.runs) {
    EXPECT_EQ(r.clip, watch.first_row_clip);
    EXPECT_FLOAT_EQ(r.duration, 1.5f);
  }
  EXPECT_GT(watch.CheckRuns(), watch.ThrowInRuns() / 2);
  for (int32_t n : watch.marks) EXPECT_EQ(n, 1);
  ASSERT_FALSE(watch.first.empty());
  EXPECT_EQ(CaptureMark_Class(watch.first[0]), 3);
}

}  // namespace reaction_game_test
