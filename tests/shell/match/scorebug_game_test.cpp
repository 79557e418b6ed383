// The main-game scorebug in the program's own game: the match start picks
// it from the normal game's rules, its package and the "NewScorebug" bar
// load, it comes in with live play once the director's rules show it at
// the end of the jump ball, and leaves while the game state is 1 or 3, counts the shot clock down,
// hears a score cue a second after the baskets the progress reports (the
// made-basket rules' score-change timers), carries the timeout panel
// until its hide, and the match's end stops it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gameplay/gametype/core/game_type_rules.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/scorebug/horse_twenty_one_scorebugs.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/teaser/teaser.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace scorebug_game_test {

constexpr int64_t kShowAt = 2, kTimeoutAt = 1500, kTimeoutFrames = 100;

struct WATCH {
  int64_t frames = 0, active = 0, ready = 0, shown_in_play = 0, shown_while_suppressed = 0, drawn_hidden = 0;
  int64_t timeout_at = 0, timeout_hidden = 0, timeout_frames = 0, timeout_lost = 0, timeout_after_hide = 1;
  int32_t timeout_in = 1, last_state = 0;
  int32_t kind = -1, score[2] = {0, 0}, cues = 0, threes = 0;
  std::vector<uint32_t> events;
  static WATCH* current;

  static void Record(OVERLAY_ELEMENT* element, uint32_t event) {
    Overlay_SendElementEvent(element, event);
    if (current) current->events.push_back(event);
  }
  int32_t Count(uint32_t event) const {
    int32_t n = 0;
    for (uint32_t e : events) n += e == event;
    return n;
  }
  // The baskets: each rise of a side's score.
  static void OnProgress(const KZMATCH_PROGRESS& p, void* context) {
    auto* w = static_cast<WATCH*>(context);
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t points = p.score[side] - w->score[side];
      w->score[side] = p.score[side];
      if (points <= 0) continue;
      ++w->cues;
      w->threes += points >= 3;
    }
  }
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<WATCH*>(context);
    if (Presentation_IsTeaserActive()) return;
    const int64_t frame = ++w->frames;
    if (frame == kShowAt) w->kind = Overlay_GetScorebugKind();
    w->active += Overlay_IsScorebugActive();
    SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame();
    const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SCOREBUG_MAIN_SCENE, nullptr);
    if (s && e && e->state == OVERLAY_STATE_READY && e->layout) ++w->ready;
    const int32_t state = GameType_GetCurrentStateId();
    if (s && s->state == 2) {
      ++w->shown_in_play;
      if (state == 1 || state == 3) ++w->shown_while_suppressed;
    }
    // The update that takes the bar out sends its out event; the next one
    // stops drawing it.
    if (s && e && s->state == 1 && w->last_state == 1 && (e->flags & OVERLAY_FLAG_VISIBLE)) ++w->drawn_hidden;
    w->last_state = s ? s->state : 0;
    // The timeout panel, asked while the bar is in: it runs until its hide
    // as long as the bar stays in.
    if (s && !w->timeout_at && frame >= kTimeoutAt && s->state == 2) {
      s->ShowTimeoutPanel(0);
      w->timeout_at = frame;
    }
    if (s && w->timeout_at && !w->timeout_hidden) {
      w->timeout_in &= s->state == 2;
      if (frame > w->timeout_at && w->timeout_in) {
        ++w->timeout_frames;
        w->timeout_lost += s->channels[SCOREBUG_TIMEOUT_CHANNEL].timer <= 0.0f;
      }
      if (frame == w->timeout_at + kTimeoutFrames) {
        s->HideTimeoutPanel();
        w->timeout_hidden = frame;
      }
    }
    if (s && w->timeout_hidden && frame == w->timeout_hidden + 1)
      w->timeout_after_hide = s->channels[SCOREBUG_TIMEOUT_CHANNEL].timer > 0.0f;
  }
};
WATCH* WATCH::current = nullptr;

class SCOREBUG_GAME : public program_game::PROGRAM_GAME {
 protected:
  void TearDown() override {
    WATCH::current = nullptr;
    Overlay_SetScorebugServices(nullptr);
    program_game::PROGRAM_GAME::TearDown();
  }
};

TEST_F(SCOREBUG_GAME, TheMainGameScorebugComesInWithPlayCountsTheShotClockAndCarriesTheTimeoutPanel) {
  WATCH watch;
  WATCH::current = &watch;
  SCOREBUG_SERVICES services = Overlay_GetScorebugServices();
  services.Overlay_SendElementEvent = &WATCH::Record;
  Overlay_SetScorebugServices(&services);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.frame = &WATCH::OnFrame;
  options.progress = &WATCH::OnProgress;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_GT(watch.frames, kTimeoutAt + kTimeoutFrames) << result.reason;
  EXPECT_EQ(watch.kind, SCOREBUG_KIND_MAIN_GAME);
  EXPECT_EQ(watch.active, watch.frames) << "started before the first frame, stopped after the last";
  EXPECT_GT(watch.ready, watch.frames / 2) << "the bar loads from newscorebug.iff";
  EXPECT_GT(watch.shown_in_play, 0);
  EXPECT_EQ(watch.shown_while_suppressed, 0);
  EXPECT_EQ(watch.drawn_hidden, 0);
  EXPECT_GE(watch.Count(SCOREBUG_EVENT_IN), 1);
  EXPECT_GE(watch.Count(SCOREBUG_EVENT_OUT), 1);
  EXPECT_GE(watch.Count(SCOREBUG_EVENT_SHOT_CLOCK_STEP), 1);
  EXPECT_GT(watch.cues, 0);
  // One cue per basket, or fewer where baskets of a side fell within a
  // second of each other (their sum is one cue).
  const int32_t cued = watch.Count(SCOREBUG_EVENT_FIRST_TEAM_TWO) + watch.Count(SCOREBUG_EVENT_FIRST_TEAM_THREE) +
                       watch.Count(SCOREBUG_EVENT_SECOND_TEAM_TWO) + watch.Count(SCOREBUG_EVENT_SECOND_TEAM_THREE);
  EXPECT_GT(cued, 0) << "the program's own score-change timers";
  EXPECT_LE(cued, watch.cues);
  EXPECT_GE(watch.Count(SCOREBUG_EVENT_FIRST_TEAM_THREE) + watch.Count(SCOREBUG_EVENT_SECOND_TEAM_THREE),
            watch.threes > 0 ? 1 : 0);
  ASSERT_GT(watch.timeout_at, 0);
  EXPECT_GT(watch.timeout_frames, 0);
  EXPECT_EQ(watch.timeout_lost, 0) << "the panel stays until its hide";
  EXPECT_EQ(watch.timeout_after_hide, 0) << "and closes on the update after it";
  EXPECT_EQ(Overlay_IsScorebugActive(), 0) << "stopped at the match's end";
  EXPECT_EQ(Overlay_GetScorebug(), nullptr);
}


// The contest scorebugs in the program's street games: the street event's
// rules pick HORSE's and 21's, their bars load from the packages kzoverlays
// writes, the watcher's show (the presentation rules' operation) brings
// them in (HORSE with its field's intro), HORSE's missed set shots reach
// its letters ring and popup, 21's baskets cue the scorer's row, and the
// match's end stops them.
namespace contest_watch {

struct CONTEST_WATCH {
  int64_t frames = 0, ready = 0;
  int32_t kind = -1, max_letters = 0, popups = 0, horse_variant = 0, twenty_one_count = 0;
  std::vector<uint32_t> events;
  static CONTEST_WATCH* current;

  static void Record(OVERLAY_ELEMENT* element, uint32_t event) {
    Overlay_SendElementEvent(element, event);
    if (current) current->events.push_back(event);
  }
  int32_t Count(uint32_t event) const {
    int32_t n = 0;
    for (uint32_t e : events) n += e == event;
    return n;
  }
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<CONTEST_WATCH*>(context);
    const int64_t frame = ++w->frames;
    if (frame == kShowAt) {
      w->kind = Overlay_GetScorebugKind();
      Overlay_ShowScorebug();
    }
    const uint32_t scene = w->kind == SCOREBUG_KIND_HORSE ? SCOREBUG_HORSE_SCENE : SCOREBUG_TWENTY_ONE_SCENE;
    const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), scene, nullptr);
    if (e && e->state == OVERLAY_STATE_READY && e->layout) ++w->ready;
    if (HORSE_SCOREBUG* h = Overlay_GetHorse()) {
      w->horse_variant = h->variant;
      for (int32_t i = 0; i < h->player_count; ++i) w->max_letters = std::max(w->max_letters, h->players[i].letters);
      w->popups += Overlay_FindElement(Overlay_GetManager(), SCOREBUG_HORSE_LETTER_POPUP, nullptr) != nullptr;
    }
    if (SCOREBUG_TWENTY_ONE* t = Overlay_GetTwentyOne()) w->twenty_one_count = t->player_count;
  }
};
CONTEST_WATCH* CONTEST_WATCH::current = nullptr;

void Play(int32_t street_kind, uint32_t seed, CONTEST_WATCH* watch) {
  CONTEST_WATCH::current = watch;
  SCOREBUG_SERVICES services = Overlay_GetScorebugServices();
  services.Overlay_SendElementEvent = &CONTEST_WATCH::Record;
  Overlay_SetScorebugServices(&services);
  KZMATCH_OPTIONS options;
  options.street_kind = street_kind;
  options.seed = seed;
  options.frame = &CONTEST_WATCH::OnFrame;
  options.context = watch;
  KZMATCH_RESULT result;
  EXPECT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  EXPECT_EQ(result.last_state, 5) << "played to its end";
}

}  // namespace contest_watch

TEST_F(SCOREBUG_GAME, HorseShowsItsFieldsIntroThenEachMissedSetShotsLetterAndStopsAtTheEnd) {
  contest_watch::CONTEST_WATCH watch;
  contest_watch::Play(2, 7, &watch);
  contest_watch::CONTEST_WATCH::current = nullptr;
  EXPECT_EQ(watch.kind, SCOREBUG_KIND_HORSE);
  EXPECT_GT(watch.ready, watch.frames / 2) << "the bar loads from legendshorsescoreboard.iff";
  // Two shooters: the intro of a field of two in the game's word.
  EXPECT_EQ(watch.Count(Overlay_GetHorseIntroEvent(2 * 5 + watch.horse_variant)), 1);
  EXPECT_GE(watch.max_letters, 1) << "a missed set shot's letter reaches the scorebug";
  EXPECT_GT(watch.popups, 0) << "and shows its popup";
  EXPECT_GE(watch.Count(Overlay_GetHorsePlayerLettersEvent(5 * 0 + 1)) +
                watch.Count(Overlay_GetHorsePlayerLettersEvent(5 * 1 + 1)),
            1)
      << "the popup's close cues the shooter's first letter on the bar";
  EXPECT_EQ(Overlay_IsScorebugActive(), 0);
}

TEST_F(SCOREBUG_GAME, TwentyOneComesInForItsPlayerCountAndCuesEachScorer) {
  contest_watch::CONTEST_WATCH watch;
  contest_watch::Play(3, 3, &watch);
  contest_watch::CONTEST_WATCH::current = nullptr;
  EXPECT_EQ(watch.kind, SCOREBUG_KIND_TWENTY_ONE);
  EXPECT_GT(watch.ready, watch.frames / 2) << "the bar loads from legendsgameoftwentyone.iff";
  ASSERT_EQ(watch.twenty_one_count, 2);
  EXPECT_EQ(watch.Count(Overlay_GetTwentyOneInEvent(2)), 1);
  EXPECT_GE(watch.Count(Overlay_GetTwentyOneCueEvent(0)) + watch.Count(Overlay_GetTwentyOneCueEvent(1)), 1)
      << "a basket cues its scorer's row";
  EXPECT_EQ(Overlay_IsScorebugActive(), 0);
}

}  // namespace scorebug_game_test
