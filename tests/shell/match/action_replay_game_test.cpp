// The director's action replay in the program's own game: after a made
// basket the director's rules ask for the shot's play capture and start
// the action replay while the ball is dead; it replays the shot from the stored window with the camera handed
// over, holds recording meanwhile, reaches its end and stops, and the game
// plays on with recording going on. The game plays on under a replay too,
// so a period's end may come while one shows: the rules' package of the
// period then takes over from it.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/replay_captures.h"
#include "presentation/replay/replay_recorder.h"
#include "tests/shell/match/program_game.h"

namespace action_replay_game_test {

class ACTION_REPLAY_GAME : public program_game::PROGRAM_GAME {};

// The ball is dead when the rules say so or play is stopped: after a
// basket, for the inbound, at the period's end, for a foul or free throws.
bool BallIsDead() {
  const int32_t state = GameType_GetCurrentStateId();
  return Rules_GetState()->dead_ball || state == GAME_STATE_DEAD_BALL || state == GAME_STATE_INBOUND ||
         state == GAME_STATE_PERIOD_OVER || state == GAME_STATE_FOUL || state == GAME_STATE_FREE_THROWS;
}

struct WATCH {
  int32_t score = 0, first_score_frame = -1;
  // The first basket after the first period, and whether it was recorded.
  int32_t later_score_frame = -1, recording_at_later_score = 0, period = 1;
  int32_t started = 0, dead_at_start = 0, finished = 0, held_while_playing = 1;
  int32_t recording_after = 0;
  // Per showing: its frames in phase 6 and its first and last times; the
  // showings that played a second or more with their time moving on.
  int32_t frames = 0, long_enough = 0;
  // The showings the rules' package of a period's end replaced: the clock
  // runs on under an action replay, so a basket just before the buzzer has
  // its replay cut when the period's package starts (a reel started stops
  // the one playing).
  int32_t replaced = 0, replaced_at_period_end = 0;
  float first_time = -1.0f, last_time = -1.0f;
  int32_t last_phase = 0, stored = 0;
  static void OnFrame(int64_t frame, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    const int32_t score = Rules_GetTeamOneScore() + Rules_GetTeamTwoScore();
    if (score > 0 && w->first_score_frame < 0) w->first_score_frame = static_cast<int32_t>(frame);
    // A shot in the air at a period's buzzer counts in the frame the next
    // period begins: it is the ended period's basket, so the period read is
    // the one of the frame before.
    if (score > w->score && w->period >= 2 && w->later_score_frame < 0) {
      w->later_score_frame = static_cast<int32_t>(frame);
      w->recording_at_later_score = Replay_IsCapturing();
    }
    w->score = score;
    w->period = Rules_GetState()->period;
    w->stored = std::max(w->stored, Replay_CountCaptures(0));
    const ACTION_REPLAY* reel = Replay_GetCurrentActionReplay();
    const int32_t phase = reel ? reel->phase : 0;
    if (phase == 6 && reel->clip_count > 0 && reel->stream) {
      if (w->last_phase != 6) {
        ++w->started;
        w->frames = 0;
        w->first_time = reel->current_time;
        w->dead_at_start += BallIsDead();
      }
      ++w->frames;
      w->last_time = reel->current_time;
      if (Replay_IsCapturing()) w->held_while_playing = 0;
    } else if (w->last_phase == 6) {
      const HIGHLIGHT_REEL* now = Replay_GetCurrentReel();
      if (now && now != reel) {
        ++w->replaced;
        w->replaced_at_period_end += Rules_GetGameClock() <= 0.0f;
      } else {
        w->long_enough += w->frames > 60 && w->last_time > w->first_time;
      }
    }
    if (w->last_phase >= 6 && !reel) ++w->finished;
    if (w->finished && !w->recording_after && Replay_IsCapturing()) w->recording_after = 1;
    w->last_phase = phase;
  }
};

// Three seeds in one process: their games hold baskets in play, at a
// period's end and with a foul.
TEST_F(ACTION_REPLAY_GAME, TheDirectorsRulesPlayAnActionReplayOfAMadeBasketWhileTheBallIsDead) {
  for (const uint32_t seed : {3u, 4u, 8u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.seed = seed;
    WATCH watch;
    options.frame = &WATCH::OnFrame;
    options.context = &watch;
    KZMATCH_RESULT result;
    ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
    ASSERT_GE(watch.first_score_frame, 0) << "nobody scored";
    // Every game of the process records from the second period's start (in
    // a default game nothing starts recording before the second period's
    // quarter-start state), so its first basket there is recorded.
    ASSERT_GE(watch.later_score_frame, 0) << "nobody scored after the first period";
    EXPECT_EQ(watch.recording_at_later_score, 1) << "the first basket after the first period is recorded";
    ASSERT_GT(watch.started, 0) << "no action replay played";
    EXPECT_GT(watch.stored, 0) << "the rules' play captures are stored";
    EXPECT_EQ(watch.dead_at_start, watch.started) << "each one starts while the ball is dead";
    EXPECT_EQ(watch.long_enough + watch.replaced, watch.started)
        << "each plays for more than a second with its time running, unless another reel replaced it";
    EXPECT_EQ(watch.replaced_at_period_end, watch.replaced) << "only a period's end package replaces one";
    EXPECT_GT(watch.long_enough, 0);
    EXPECT_EQ(watch.held_while_playing, 1) << "recording held while a replay plays";
    EXPECT_GT(watch.finished, 0);
    EXPECT_EQ(watch.recording_after, 1) << "recording goes on after the replay";
    EXPECT_EQ(Replay_GetCurrentReel(), nullptr) << "the match end leaves no reel";
  }
}

}  // namespace action_replay_game_test
