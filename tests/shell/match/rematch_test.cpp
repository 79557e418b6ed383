// A rematch in one process: two default games through the program's own
// path (tools/app/kzmatch_game.h), each begun from the same league, with
// the same seed, play the same frames and give the same box score. What the
// league keeps across games (the teams' and players' season lines, the
// schedule) grows with every recorded game, so each later game starts from
// the roster as it was loaded.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/flow/ball_end.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/flow/stoppage_resume.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/state/match_link.h"
#include "league/roster/roster_data.h"
#include "tests/shell/match/default_match.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace rematch_test {

// A cheap hash of the bytes of a frame's parts.
struct HASH {
  uint64_t h = 1469598103934665603ull;
  template <typename T>
  HASH& Add(const T& v) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof v; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return *this;
  }
};

uint64_t GeneratorHash(const RANDOM_GENERATOR& g) {
  HASH h;
  h.Add(g.k).Add(g.j).Add(g.last);
  for (uint64_t w : g.words) h.Add(w);
  return h.h;
}

// One frame: the clocks and state, the ball, every actor's place and the
// game's random stream, each part apart so that a difference names its
// field. (The engine's own stream is left out: play never draws from it.
// So are the spectators: the crowd lends them to its fans at the seats its
// own stream picks, and they take no part in play.)
struct FRAME {
  int32_t period, state, score[2];
  float game_clock, shot_clock;
  int32_t ball_state, ball_holder;
  float ball[3];
  uint64_t actors;
  uint64_t game_random;
};

struct RUN {
  std::vector<FRAME> frames;
  std::vector<std::vector<float>> places;  // per frame: id, x, y, z, facing of every actor
  static void OnFrame(int64_t, void* context) {
    RUN* run = static_cast<RUN*>(context);
    FRAME f{};
    f.period = Rules_GetCurrentPeriod();
    f.state = GameType_GetCurrentStateId();
    f.score[0] = GameMode_MatchGetTeamBoxPoints(0, GAMEMODE_BOX_TOTAL);
    f.score[1] = GameMode_MatchGetTeamBoxPoints(1, GAMEMODE_BOX_TOTAL);
    f.game_clock = Rules_GetGameClock();
    f.shot_clock = Rules_GetShotClock();
    if (const GAME_BALL* b = Ball_GetCurrentBall()) {
      f.ball_state = b->state;
      f.ball_holder = b->holder ? b->holder->id : -1;
      for (int i = 0; i < 3; ++i) f.ball[i] = b->position[i];
    }
    HASH actors;
    std::vector<float> places;
    for (const GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
      if (a->kind == ACTOR_KIND_SPECTATOR) continue;
      float place[5] = {static_cast<float>(a->id)};
      if (a->physics) {
        for (int i = 0; i < 3; ++i) place[1 + i] = a->physics->position[i];
        place[4] = static_cast<float>(a->physics->facing);
      }
      actors.Add(a->kind).Add(place);
      places.insert(places.end(), place, place + 5);
    }
    f.actors = actors.h;
    f.game_random = GeneratorHash(Util_GetGameRandomGenerator());
    run->frames.push_back(f);
    run->places.push_back(std::move(places));
  }
};

// The first frame and field where two runs part, or empty when they agree.
std::string FirstDifference(const RUN& a, const RUN& b) {
  const size_t n = std::min(a.frames.size(), b.frames.size());
  char text[256];
  for (size_t i = 0; i < n; ++i) {
    const FRAME& x = a.frames[i];
    const FRAME& y = b.frames[i];
    const char* field = nullptr;
    if (x.game_random != y.game_random) field = "the game's random stream";
    else if (x.period != y.period || x.state != y.state) field = "the period or game state";
    else if (std::memcmp(x.score, y.score, sizeof x.score)) field = "the score";
    else if (std::memcmp(&x.game_clock, &y.game_clock, sizeof x.game_clock) ||
             std::memcmp(&x.shot_clock, &y.shot_clock, sizeof x.shot_clock))
      field = "the clocks";
    else if (x.ball_state != y.ball_state || x.ball_holder != y.ball_holder || std::memcmp(x.ball, y.ball, sizeof x.ball))
      field = "the ball";
    else if (x.actors != y.actors) field = "an actor's place";
    if (!field) continue;
    std::string where;
    const std::vector<float>& p = a.places[i];
    const std::vector<float>& q = b.places[i];
    for (size_t k = 0; k < p.size() && k < q.size(); ++k)
      if (std::memcmp(&p[k], &q[k], sizeof p[k])) {
        static const char* const kWords[5] = {"id", "x", "y", "z", "facing"};
        where = ", actor " + std::to_string(static_cast<int32_t>(p[k - k % 5])) + " " + kWords[k % 5] + " " +
                std::to_string(p[k]) + " vs " + std::to_string(q[k]);
        break;
      }
    std::snprintf(text, sizeof text, "frame %zu: %s (period %d state %d clock %.3f vs %.3f)", i, field, x.period, x.state,
                  static_cast<double>(x.game_clock), static_cast<double>(y.game_clock));
    return text + where;
  }
  if (a.frames.size() != b.frames.size())
    return "the runs last " + std::to_string(a.frames.size()) + " and " + std::to_string(b.frames.size()) + " frames";
  return "";
}


class REMATCH : public program_game::UNDRAWN_PROGRAM_GAME {};

// Plays one default game of 1-minute periods, recording every frame.
void Play(uint32_t seed, RUN* run, KZMATCH_RESULT* result) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = seed;
  options.frame_limit = 30 * 60 * 60;
  options.frame = &RUN::OnFrame;
  options.context = run;
  ASSERT_EQ(KzMatch_PlayGame(options, result), 1) << result->reason;
}

// Leaves the match at the first frame from `after` on with the ball in
// `ball_state` (-1 any), as a user quitting to the menu would.
struct QUIT {
  int64_t after;
  int32_t ball_state;
  int32_t done = 0;
  static void OnFrame(int64_t frame, void* context) {
    QUIT* q = static_cast<QUIT*>(context);
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (q->done || frame < q->after || !b || (q->ball_state >= 0 && b->state != q->ball_state)) return;
    q->done = 1;
    GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  }
};

// The rematch at once, and again after a game left while a shot was up
// (mid-flight state of every kind), a street game left in its first
// seconds and a game stopped at a frame limit: each replays the first game
// frame for frame.
TEST_F(REMATCH, ASecondGameFromTheSameLeagueAndSeedReplaysTheFirst) {
  std::vector<uint8_t> league(RosterData_GetSaveSize());
  RosterData_SaveTo(league.data());
  RUN first, rematch, later;
  KZMATCH_RESULT a, b, c;
  Play(7, &first, &a);
  ASSERT_EQ(RosterData_LoadFrom(league.data(), 1), 1);
  Play(7, &rematch, &b);
  EXPECT_EQ(FirstDifference(first, rematch), "");
  EXPECT_EQ(KzMatch_FormatResult(a), KzMatch_FormatResult(b));

  struct LEFT {
    uint32_t seed;
    int32_t street_kind;
    QUIT quit;
    int64_t frame_limit;  // the game stopped at this frame (0: by the quit)
  };
  for (LEFT left : {LEFT{11, -1, QUIT{3000, 3}, 0}, LEFT{13, 2, QUIT{500, -1}, 0}, LEFT{7, -1, QUIT{1 << 30, -1}, 2400}}) {
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.seed = left.seed;
    options.street_kind = left.street_kind;
    options.frame_limit = left.frame_limit;
    options.frame = &QUIT::OnFrame;
    options.context = &left.quit;
    KZMATCH_RESULT quit;
    EXPECT_EQ(KzMatch_PlayGame(options, &quit), 0);
    EXPECT_EQ(left.quit.done || left.frame_limit, 1) << quit.reason;
  }
  ASSERT_EQ(RosterData_LoadFrom(league.data(), 1), 1);
  Play(7, &later, &c);
  EXPECT_EQ(FirstDifference(first, later), "");
  EXPECT_EQ(KzMatch_FormatResult(a), KzMatch_FormatResult(c));
}

// The words one match leaves that name its actors: the pools are static,
// so a stale word names whichever actor holds that slot in the next match.
class REMATCH_START : public match_fixture::GAME_START_TEST {};

TEST_F(REMATCH_START, TheGameStartForgetsTheLastMatchsLastPasser) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(8);
  for (int32_t f = 0; f < 60 * 60 && !Rules_GetLastPasser(); ++f) default_match::DEFAULT_MATCH::Step();
  ASSERT_NE(Rules_GetLastPasser(), nullptr) << "a pass within the first minute";
  Ball_EndGameplay(1);
  default_match::DEFAULT_MATCH::Start(7);
  EXPECT_EQ(Rules_GetLastPasser(), nullptr);
}

TEST_F(REMATCH_START, TheGameStartForgetsATimeOutTheLastMatchLeftPending) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 60; ++f) default_match::DEFAULT_MATCH::Step();
  Rules_RequestResume(1);  // quit with a time-out called
  ASSERT_NE(Rules_GetResumeWords()->timeout, 0);
  Ball_EndGameplay(1);
  default_match::DEFAULT_MATCH::Start(7);
  const RULES_RESUME_WORDS* w = Rules_GetResumeWords();
  EXPECT_EQ(w->timeout, 0);
  EXPECT_EQ(w->resume_requested, 0);
}

}  // namespace rematch_test
