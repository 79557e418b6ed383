// Whole games through the program's own path (tools/app/kzmatch_game.h):
// module initialisation on the built data set, the league's set-up of the
// scheduled game, the loader, the match screen and the program's frame,
// the end request of a finished game and the post-game recording.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/flow/game_flow.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/stats/box_score_events.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "render/view/view.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tools/app/kzmatch_game.h"
#include "tools/app/kzmatch_roster.h"

namespace whole_game_test {

using kzmatch_child::CHILD;
using kzmatch_child::IsEmptyFolder;
using kzmatch_child::TempFolder;

const std::string kDataSet = std::string(KZ_BINARY_DIR) + "/bin/";

// The program opens once a process and keeps its user folders, so the
// tests of one process share one user home, removed after the last.
class WHOLE_GAME : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
    home_.clear();
  }
  void SetUp() override {
    if (home_.empty()) home_ = TempFolder();
    ASSERT_FALSE(home_.empty());
    std::string error;
    ASSERT_EQ(KzMatch_OpenProgram(kDataSet, home_.c_str(), nullptr, &error), 1) << error;
  }
  // What a finished game's box score must show whatever happened in it.
  static void ExpectBoxScoreAddsUp(const KZMATCH_RESULT& result) {
    for (const KZMATCH_TEAM& t : result.teams) {
      const KZMATCH_LINE& s = t.totals;
      int32_t periods = 0;
      for (int32_t p : t.periods) periods += p;
      EXPECT_EQ(t.points, periods) << t.name << ": the periods add up to the final score";
      EXPECT_EQ(t.points, s.points) << t.name << ": the players' points are the team's";
      EXPECT_EQ(s.points, 2 * s.twos_made + 3 * s.threes_made + s.free_throws_made) << t.name;
      for (const KZMATCH_LINE& l : t.players) {
        EXPECT_EQ(l.points, 2 * l.twos_made + 3 * l.threes_made + l.free_throws_made) << l.name;
        EXPECT_LE(l.twos_made, l.twos_attempted) << l.name;
        EXPECT_LE(l.threes_made, l.threes_attempted) << l.name;
        EXPECT_LE(l.free_throws_made, l.free_throws_attempted) << l.name;
        EXPECT_GE(l.seconds, 0.0f) << l.name;
      }
      // Five on the court for the whole game.
      EXPECT_NEAR(s.seconds, 5.0f * result.game_seconds, 1.0f) << t.name;
    }
  }
  static inline std::string home_;
};

// The game's end as the game flow makes it: the game over, the end of the
// game (record books) and game state 12. Called once, two seconds into
// live play, after the home team's first player scored a two and a free
// throw.
struct STAND_IN_END {
  int32_t done = 0;
  static void OnProgress(const KZMATCH_PROGRESS& p, void* context) {
    STAND_IN_END* self = static_cast<STAND_IN_END*>(context);
    if (self->done || p.game_state != GAME_STATE_LIVE || p.frame < 120) return;
    self->done = 1;
    const PLAYERDATA* scorer = GameMode_MatchGetGamePlayer(0, 0);
    GameMode_MatchAddBoxCounter(scorer, 0, GAMEMODE_BOX_TWOS_ATTEMPTED, 1);
    GameMode_MatchAddBoxCounter(scorer, 0, GAMEMODE_BOX_TWOS_MADE, 1);
    GameMode_MatchAddBoxCounter(scorer, 0, GAMEMODE_BOX_FREE_THROWS_ATTEMPTED, 1);
    GameMode_MatchAddBoxCounter(scorer, 0, GAMEMODE_BOX_FREE_THROWS_MADE, 1);
    GameMode_MatchAddBoxPoints(scorer, 0, 3);
    GameMode_MatchAddTeamBoxPoints(0, 0, 3);
    Rules_SetGameOver(1);
    Rules_EndGame(0);
    GameType_SetState(12);
  }
};

// A shooting foul in the program's own game: the computer shooter goes to
// the line and each throw leaves his hands from his free-throw clip (the
// meter state, category 0x1b) within seconds, the routine before it ending
// with its clip instead of holding him until the count that stands in for a
// missing clip. The game is ended once both throws are up.
struct FOULED_TRIP {
  GAME_ACTOR* shooter = nullptr;
  int64_t foul_frame = -1;
  int32_t was = 0;
  int32_t awarded = 0;  // the trip's throws: 2, or 1 after the fouled shot went in
  std::vector<int64_t> throws;
  std::vector<int32_t> categories;
  static void OnFrame(int64_t frame, void* context) {
    FOULED_TRIP* t = static_cast<FOULED_TRIP*>(context);
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (!b) return;
    const int32_t state = b->state;
    const bool released = state == 3 && t->was != 3;
    t->was = state;
    if (!t->shooter) {
      GAME_ACTOR* h = b->holder;
      if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !h || !h->team || !h->physics ||
          !Ball_IsShootingCategory(Anim_GetStateCategory(h)) || Rules_IsThreePointPosition(h))
        return;
      GAME_ACTOR* fouler = nullptr;
      float nearest = 1e12f;
      for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
        if (o->team == h->team || Actor_GetCourtSlot(o) <= 0 || !o->physics) continue;
        const float dx = o->physics->position[0] - h->physics->position[0];
        const float dz = o->physics->position[2] - h->physics->position[2];
        if (dx * dx + dz * dz < nearest) nearest = dx * dx + dz * dz, fouler = o;
      }
      if (fouler && Rules_CallShootingFoul(fouler, h, 1)) {
        t->shooter = h;
        t->foul_frame = frame;
      }
      return;
    }
    if (t->awarded && static_cast<int32_t>(t->throws.size()) >= t->awarded) return;
    // The fouled shot itself may still leave his hands (and, made, leave
    // one throw, the and-one).
    if (!released || b->shooter != t->shooter || Ball_IsShootingCategory(Anim_GetStateCategory(t->shooter))) return;
    if (!t->awarded) t->awarded = Rules_GetScoringState()->award.awarded;
    t->throws.push_back(frame);
    t->categories.push_back(Anim_GetStateCategory(t->shooter));
    if (static_cast<int32_t>(t->throws.size()) == t->awarded) {
      Rules_SetGameOver(1);
      Rules_EndGame(0);
      GameType_SetState(12);
    }
  }
};

TEST_F(WHOLE_GAME, AFouledShooterShootsEachFreeThrowFromItsClip) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  // Seed 2: every other player reaches his lane place (seed 1's trip
  // waits out the lane's limit for one who does not).
  options.seed = 2;
  FOULED_TRIP trip;
  options.frame = &FOULED_TRIP::OnFrame;
  options.context = &trip;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  ASSERT_NE(trip.shooter, nullptr);
  ASSERT_TRUE(trip.awarded == 2 || trip.awarded == 1) << trip.awarded;
  ASSERT_EQ(trip.throws.size(), static_cast<size_t>(trip.awarded));
  constexpr int64_t kCountFrames = static_cast<int64_t>(BALL_FREE_THROW_TIME_LIMIT * 60.0f);
  int64_t last = trip.foul_frame;
  for (size_t i = 0; i < trip.throws.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(trip.categories[i], 0x1b);
    EXPECT_LT(trip.throws[i] - last, kCountFrames / 2);
    last = trip.throws[i];
  }
}

// What the match draws through is the gameplay camera's view: in live
// play it keeps the ball's holder inside the middle 80% of the picture, and
// a shot in flight stays inside the picture.
struct FRAMING {
  int32_t live = 0, framed = 0, shot = 0, shot_inside = 0;
  static bool Inside(float part, float x, float y, float z) {
    GFX_VIEW view = Main_GetMatchView();
    const KZVECTOR4 point{x, y, z, 1.0f};
    KZVECTOR4 out;
    view.Project(&point, &out);
    const float w = view.viewport_box.second[0] - view.viewport_box.first[0];
    const float h = view.viewport_box.second[1] - view.viewport_box.first[1];
    const float margin = (1.0f - part) * 0.5f;
    return out.w > 0.0f && out.x >= w * margin && out.x <= w * (1.0f - margin) && out.y >= h * margin &&
           out.y <= h * (1.0f - margin);
  }
  static void OnFrame(int64_t frame, void* context) {
    auto* f = static_cast<FRAMING*>(context);
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (!ball || frame % 6 != 0) return;
    // The teaser's moments before the tip shoot under their own cameras.
    if (ball->state == 3 && GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
      ++f->shot;
      f->shot_inside += Inside(1.0f, ball->position[0], ball->position[1], ball->position[2]);
    }
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || ball->state != 1 || !ball->holder) return;
    float at[4];
    Player_GetPosition(ball->holder, at);
    ++f->live;
    f->framed += Inside(0.8f, at[0], at[1] + 100.0f, at[2]);
  }
};

TEST_F(WHOLE_GAME, TheMatchIsDrawnThroughACameraThatFramesTheHolderAndTheShot) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  FRAMING framing;
  options.frame = &FRAMING::OnFrame;
  options.context = &framing;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  ASSERT_GT(framing.live, 100);
  EXPECT_GE(framing.framed * 10, framing.live * 9) << framing.framed << " of " << framing.live << " live frames";
  ASSERT_GT(framing.shot, 10);
  EXPECT_EQ(framing.shot_inside, framing.shot) << "every sampled frame of a shot in flight";
}

// The match's end path on its own: the end request of a finished game is
// carried out by the match frame, the screen's exit ends the match and the
// league records it. The default league ships no season schedule: an
// exhibition goes into both teams' season lines; then a season's game, put
// in the schedule as a season would have it, is marked played with its
// score as well.
TEST_F(WHOLE_GAME, AFinishedGameEndsTheMatchAndTheLeagueRecordsIt) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  STAND_IN_END end;
  options.progress = &STAND_IN_END::OnProgress;
  options.context = &end;
  KZMATCH_RESULT result;
  ASSERT_EQ(RosterData_GetSchedule(), nullptr) << "the default league has no season";
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  EXPECT_EQ(end.done, 1);
  EXPECT_EQ(Main_GetActiveMatch(), 0);
  EXPECT_EQ(result.scheduled, 0);
  EXPECT_EQ(result.recorded, 1);
  EXPECT_EQ(result.teams[0].points, 3);
  EXPECT_EQ(result.teams[1].points, 0);
  EXPECT_EQ(result.season_points[0], 3);
  EXPECT_EQ(result.season_points[1], 0);

  SCHEDULE* season = RosterData_AllocSchedule(nullptr, {40, 4, 4, 0, 0});
  ASSERT_NE(season, nullptr);
  RosterData_SetSchedule(season);
  // The league goes back to no season for the process's later games.
  struct NO_SEASON_AFTER {
    SCHEDULE* season;
    ~NO_SEASON_AFTER() { RosterData_FreeSchedule(season); }
  } no_season_after{season};
  SCHEDULE_GAME* game = RosterData_InsertGame(RosterData_MakeDate(2011, 11, 2, 19, 30));
  ASSERT_NE(game, nullptr);
  RosterData_SetGameTeam0(game, RosterData_GetTeam(options.home));
  RosterData_SetGameTeam1(game, RosterData_GetTeam(options.away));
  const uint32_t key = game->key;
  end.done = 0;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  EXPECT_EQ(result.scheduled, 1);
  EXPECT_EQ(result.recorded, 1);
  EXPECT_EQ(result.season_points[0], 3);
  const SCHEDULE_GAME* entry = RosterData_FindScheduledGame(key);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(RosterData_IsGamePlayed(entry));
  EXPECT_EQ(RosterData_GetGamePeriodScore(entry, 0, 0), 3);
  EXPECT_EQ(RosterData_GetGamePeriodScore(entry, 1, 0), 0);

  // kzmatch's --save: the league goes to the user's saves folder as a
  // roster save that --roster reads back.
  std::string error;
  ASSERT_EQ(KzMatch_SaveLeague(&error), 1) << error;
  std::string saved;
  for (const auto& f : std::filesystem::recursive_directory_iterator(home_))
    if (f.path().extension() == ".ROS") saved = f.path().string();
  ASSERT_NE(saved.find("/Saves/"), std::string::npos) << saved;
  std::string image;
  EXPECT_EQ(KzMatch_ReadRosterFile(saved, &image, &error), 1) << error;
}

// Team 1's arena has an outside picture the pregame teaser may open on; the
// picture's element package has nothing to load it, so that moment fails and
// the teaser gives way: play starts (the start was held for ever before).
TEST_F(WHOLE_GAME, AHomeArenaWithAnOutsidePictureStillReachesTheTip) {
  KZMATCH_OPTIONS options;
  options.home = 1;
  options.away = 0;
  options.period_minutes = 2;
  options.seed = 1;
  options.frame_limit = 60 * 60;
  options.stop = [](void*) { return GameType_GetCurrentStateId() == GAME_STATE_LIVE ? 1 : 0; };
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  EXPECT_EQ(result.stopped, 1) << result.reason;
}

// The CI game: two default teams, 2-minute periods, the program's path from
// the first frame to the recording. The same seed played by the kzmatch tool
// beside the test, in a process of its own, gives the same box score byte
// for byte, and the tool writes nothing to its user folders nor, its stderr
// a file, any progress line. The game is the first of a few seeds' whose
// box score has a steal, an offensive rebound and an assist: a change that
// silences one of those paths fails here.
TEST_F(WHOLE_GAME, ADefaultGameWithTwoMinutePeriodsEndsByTheRules) {
  const auto counted = [](const KZMATCH_RESULT& r, int32_t KZMATCH_LINE::*field) {
    int32_t n = 0;
    for (const KZMATCH_TEAM& t : r.teams) n += t.totals.*field;
    return n;
  };
  KZMATCH_RESULT result;
  int twin_exit = -1;
  std::string twin_out, twin_said, tried;
  bool twin_wrote_nothing = false, found = false;
  for (const uint32_t seed : {10u, 6u, 1u}) {
    CHILD twin;
    const std::string seed_text = std::to_string(seed);
    twin.Start({"--period-minutes", "2", "--seed", seed_text});  // the tool's own limit is higher
    KZMATCH_OPTIONS options;
    options.period_minutes = 2;
    options.seed = seed;
    // Eight minutes of play and their stoppages fit in half an hour of frames.
    options.frame_limit = 30 * 60 * 60;
    result = KZMATCH_RESULT{};
    const int32_t ended = KzMatch_PlayGame(options, &result);
    twin_exit = twin.Wait();
    twin_out = twin.Output();
    twin_said = twin.Errors();
    twin_wrote_nothing = IsEmptyFolder(twin.home);
    twin.Remove();
    ASSERT_EQ(ended, 1) << "seed " << seed << ": " << result.reason;
    tried += " " + seed_text + " (steals " + std::to_string(counted(result, &KZMATCH_LINE::steals)) +
             ", offensive rebounds " + std::to_string(counted(result, &KZMATCH_LINE::offensive_rebounds)) +
             ", assists " + std::to_string(counted(result, &KZMATCH_LINE::assists)) + ")";
    found = counted(result, &KZMATCH_LINE::steals) > 0 && counted(result, &KZMATCH_LINE::offensive_rebounds) > 0 &&
            counted(result, &KZMATCH_LINE::assists) > 0;
    if (found) break;
  }
  // The paths that give steals, offensive rebounds and assists fire in one
  // of these seeds' games: a change that silences one shows here.
  ASSERT_TRUE(found) << "no game of the seeds has a steal, an offensive rebound and an assist:" << tried;
  std::printf("[ game ] seeds played:%s\n", tried.c_str());
  SCOPED_TRACE(tried);

  // By the rules: four periods, then overtime only while tied.
  ASSERT_GE(result.periods, 4);
  int32_t regulation[2] = {};
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t p = 0; p < 4; ++p) regulation[side] += result.teams[side].periods[p];
  EXPECT_EQ(result.periods > 4, regulation[0] == regulation[1]);
  EXPECT_NE(result.teams[0].points, result.teams[1].points);
  ExpectBoxScoreAddsUp(result);
  for (const KZMATCH_TEAM& t : result.teams) {
    EXPECT_GT(t.totals.FieldGoalsAttempted(), 0) << t.name;
    EXPECT_GT(t.possessions, 1) << t.name;
  }
  // The game type's box-score events heard every recorded basket, rebound,
  // steal, turnover, block and assist (an undone record keeps its event).
  for (int32_t side = 0; side < 2; ++side) {
    const KZMATCH_LINE& l = result.teams[side].totals;
    auto events = [side](int32_t code) { return Rules_GetBoxScoreEventCount(side, code); };
    EXPECT_GE(events(1) + events(2), l.FieldGoalsMade()) << side;
    EXPECT_GE(events(3), l.offensive_rebounds) << side;
    EXPECT_GE(events(4), l.defensive_rebounds) << side;
    EXPECT_GE(events(5), l.steals) << side;
    EXPECT_GE(events(10), l.turnovers) << side;
    EXPECT_GE(events(11), l.blocks) << side;
    EXPECT_GE(events(6), l.assists) << side;
    EXPECT_GT(events(3) + events(4), 0) << side;
  }
  // Possessions alternate: the tip's loser starts periods 2 and 3, its
  // winner period 4; neither team has two possessions more than the other.
  ASSERT_GE(result.period_starts.size(), 4u);
  const int32_t tip = result.period_starts[0];
  EXPECT_EQ(result.period_starts[1], 1 - tip);
  EXPECT_EQ(result.period_starts[2], 1 - tip);
  EXPECT_EQ(result.period_starts[3], tip);
  EXPECT_LE(std::abs(result.teams[0].possessions - result.teams[1].possessions), result.periods);
  // The default league has no season: the game is an exhibition, in both
  // teams' season lines.
  EXPECT_EQ(result.scheduled, 0);
  EXPECT_EQ(result.recorded, 1);

  EXPECT_EQ(twin_exit, 0);
  // The program reports each speech request with its line names: no play
  // and no progress, so both texts are read without those lines.
  const auto unreported = [](const std::string& text) {
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.find(": commentary request ") == std::string::npos && line.find(": PA request ") == std::string::npos)
        kept += line + "\n";
    return kept;
  };
  EXPECT_EQ(unreported(twin_out), KzMatch_FormatResult(result)) << "the same seed, the same box score";
  EXPECT_TRUE(twin_wrote_nothing);
  EXPECT_EQ(unreported(twin_said), "") << "piped, the tool keeps its progress to itself";
}

// Street games through the same path, started as the front end starts a
// street event before the match loads: the half-court and full-court
// legends games run to their target (street scoring: a basket's points in
// the box score), HORSE and 21 to their end state; none is recorded by the
// league.
struct STREET_CASE {
  int32_t kind, seed, target, per_side;
};
void PlayStreetGames(const std::vector<STREET_CASE>& cases) {
  for (const STREET_CASE& c : cases) {
    KZMATCH_OPTIONS options;
    options.street_kind = c.kind;
    options.seed = static_cast<uint32_t>(c.seed);
    options.target_score = c.target;
    KZMATCH_RESULT result;
    ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << c.kind << " seed " << c.seed << ": " << result.reason;
    EXPECT_EQ(result.street, 1);
    EXPECT_EQ(result.last_state, 5) << c.kind;
    EXPECT_EQ(result.periods, 0);
    EXPECT_EQ(result.recorded, 0) << "the league records no street game";
    if (c.target == 0) continue;
    const KZMATCH_TEAM& h = result.teams[0];
    const KZMATCH_TEAM& a = result.teams[1];
    // The first to the target wins at once: a two-point basket from one
    // short of it ends one past it.
    EXPECT_GE(std::max(h.points, a.points), c.target) << c.kind;
    EXPECT_LE(std::max(h.points, a.points), c.target + 1) << c.kind;
    EXPECT_LT(std::min(h.points, a.points), c.target);
    for (const KZMATCH_TEAM& t : result.teams) {
      EXPECT_EQ(t.points, t.totals.points) << t.name;
      // One a side the scorer's side has the next check ball: a side that
      // never scores may never shoot.
      if (c.per_side > 1 || t.points > 0) EXPECT_GT(t.totals.FieldGoalsAttempted(), 0) << c.kind << " " << t.name;
      int32_t played = 0;
      for (const KZMATCH_LINE& l : t.players) played += l.seconds > 0.0f;
      EXPECT_EQ(played, c.per_side) << t.name << ": only the side's players took the court";
    }
  }
}

TEST_F(WHOLE_GAME, StreetGamesRunToTheirEndThroughTheProgramsPath) {
  PlayStreetGames({{6, 7, 11, 3}, {5, 7, 11, 2}, {7, 7, 11, 4}, {2, 7, 0, 0}, {3, 3, 0, 0}});
}

TEST_F(WHOLE_GAME, StreetGamesEndWithLooseBallsOneASideAndAHolderBehindTheBasket) {
  PlayStreetGames({// A ball that rolls beyond the lines, where no whistle stops play.
                   {3, 1, 0, 0}, {3, 4, 0, 0}, {4, 3, 21, 1}, {4, 5, 21, 1},
                   // A holder who stood behind the basket at his spot.
                   {8, 4, 21, 5}});
}

// A street game has no shot-clock rule, but the computer's time to act
// reads the shot clock: these games held the ball past its 40 s, where the
// clock once ran below 0 and no holder would shoot again.
TEST_F(WHOLE_GAME, StreetGamesPlayOnPastTheShotClocksLength) {
  PlayStreetGames({{8, 1, 21, 5}, {8, 6, 21, 5}, {8, 7, 21, 5}});
}

}  // namespace whole_game_test
