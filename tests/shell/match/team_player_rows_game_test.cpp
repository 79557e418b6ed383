// Clubs and players as the rules read them in the program's own game on
// the built data set: each club's score row follows its box score to the
// final buzzer, every player's height row is his height in whole inches,
// his club row names his in-match club and his fouled-out row follows his
// fouls; a club's best player of the game is its own, its possession rows
// read and its comparison rows keep their volume rules.
#include <gtest/gtest.h>

#include <cstdio>

#include <cmath>
#include <cstdint>

#include "audio/crowd/crowd_momentum.h"
#include "audio/speech/speech_lookup.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "league/records/player_data.h"
#include "script/bind/player_types.h"
#include "script/bind/script_value.h"
#include "script/bind/stat_line_fields.h"
#include "script/bind/team_compare.h"
#include "script/bind/team_types.h"
#include "script/runtime/script_dispatch.h"
#include "stats/value/stat_value.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace team_player_rows_game_test {

struct READ {
  int32_t ok = 0;
  SCRIPT_VALUE out{};
};
READ Read(uint32_t type, uint32_t field, const void* object, uint8_t argument = 0) {
  SCRIPT_VALUE self{};
  self.type = type;
  Script_PutValueObject(&self, 0, object);
  READ r;
  r.ok = Script_CallMemberField(nullptr, field, &self, argument, &r.out);
  return r;
}

struct WATCH {
  // The last score each club's row read, and the frames it failed on.
  int32_t points[2] = {-1, -1};
  int32_t score_failures = 0;
  int32_t calls[2] = {-1, -1}, call_wrong = 0, offence_calls = 0, defence_calls = 0;
  void Calls() {
    const bool offence[2] = {calls[0] >= 0 && calls[0] <= 5, calls[1] >= 0 && calls[1] <= 5};
    if (offence[0] && offence[1]) ++call_wrong;  // only one side has the ball
    offence_calls += offence[0] || offence[1];
    defence_calls += calls[0] >= 8 || calls[1] >= 8;
  }
  int32_t opponent_wrong = 0, side_wrong = 0;
  // Players read, and the rows that disagreed with the record.
  int32_t trouble_failures = 0, in_trouble = 0;
  int32_t players = 0, height_wrong = 0, club_wrong = 0, fouled_out_wrong = 0, fouled_out = 0, profile_wrong = 0;
  // The timeout caller's row follows the kind the rules stored; reads of
  // a called timeout's kind (0 or 1).
  int32_t timeout_wrong = 0, timeout_reads = 0;
  void Timeout(const TEAMDATA* club) {
    const READ profile = Read(106, 5, club);
    const READ caller = Read(SCRIPT_TYPE_TEAM_PROFILE, 7, Script_GetValueObject(&profile.out));
    const READ kind = Read(caller.out.type, 0, Script_GetValueObject(&caller.out));
    const int32_t stored = Rules_GetGameFlow()->timeout_kind;
    if (!caller.ok || kind.ok != (stored != 2) || (kind.ok && Script_GetValueNumber(&kind.out) != stored))
      ++timeout_wrong;
    timeout_reads += kind.ok;
  }

  void Club(int32_t side) {
    const TEAMDATA* club = side ? Player_GetAwayGameTeam() : Player_GetHomeGameTeam();
    const TEAMDATA* other = side ? Player_GetHomeGameTeam() : Player_GetAwayGameTeam();
    if (!club) return;
    const READ score = Read(106, 6, club);
    const READ points_read = Read(score.out.type, 0, Script_GetValueObject(&score.out), 0);
    if (!score.ok || !points_read.ok) {
      ++score_failures;
      return;
    }
    points[side] = static_cast<int32_t>(Script_GetValueNumber(&points_read.out));
    const READ opponent = Read(106, 21, club);
    if (!opponent.ok || Script_GetValueObject(&opponent.out) != other) ++opponent_wrong;
    // The play call: an offensive call for one club and a defensive one
    // (or none) for the other while a possession runs.
    const int32_t code = ScriptBind_GetPlayCallCode(club);
    calls[side] = code;
    if (code != -1 && !(code >= 0 && code <= 5) && !(code >= 8 && code <= 23)) ++call_wrong;
    const READ away = Read(SCRIPT_TYPE_TEAM_PROFILE, 11, club);
    if (!away.ok || Script_GetValueNumber(&away.out) != static_cast<float>(side)) ++side_wrong;
    // The best player of the game is the club's; the featured player, while
    // a possession runs, plays for some side; the lead row is never below
    // the margin.
    const READ best = Read(SCRIPT_TYPE_TEAM_PLAYERS, 5, club);
    if (!best.ok || !OnSide(static_cast<const PLAYERDATA*>(Script_GetValueObject(&best.out)), side)) ++leaders_wrong;
    const READ featured = Read(SCRIPT_TYPE_TEAM_PLAYERS, 6, club);
    if (featured.ok) {
      ++featured_reads;
      const auto* f = static_cast<const PLAYERDATA*>(Script_GetValueObject(&featured.out));
      if (!OnSide(f, 0) && !OnSide(f, 1)) ++leaders_wrong;
    }
    // Registry B's crowd momentum is the tracker's recent value of the side.
    SCRIPT_VALUE self{}, momentum{};
    self.type = 697;
    Script_PutValueObject(&self, 0, club);
    if (!Script_CallMemberFieldB(nullptr, 0, &self, 0, &momentum) ||
        Script_GetValueNumber(&momentum) != Audio_GetMomentumRecord().recent[side])
      ++leaders_wrong;
    // The match allocates its referees: the row that asks for none reads 0.
    const READ no_referees = Read(106, 13, club);
    if (!no_referees.ok || Script_GetValueNumber(&no_referees.out) != 0.0f) ++leaders_wrong;
    Compare(club, other);
    const READ lead = Read(SCRIPT_TYPE_TEAM_SCORE, 3, club);
    const READ margin = Read(SCRIPT_TYPE_TEAM_SCORE, 1, club);
    if (lead.ok && Script_GetValueNumber(&lead.out) < Script_GetValueNumber(&margin.out)) ++leaders_wrong;
  }
  int32_t leaders_wrong = 0, featured_reads = 0;

  // The comparison rows' volume rules: row 0 (stat 19) needs the club's own
  // 3; row 3 (stat 109, by the attempts of stat 4) fails only while both
  // clubs are below 4; a row that passes gives the code of the margin.
  int32_t compare_wrong = 0, below_volume[2] = {0, 0}, compared[2] = {0, 0};
  void Compare(const TEAMDATA* club, const TEAMDATA* other) {
    const READ facet = Read(SCRIPT_TEAM_STATS, 0, club);
    if (!facet.ok || facet.out.type != 68) {
      ++compare_wrong;
      return;
    }
    const struct {
      uint32_t row;
      int32_t stat, volume_stat;
      float volume, margin;
      bool both;
    } rows[2] = {{0, 19, 19, 3.0f, 10.0f, false}, {3, 109, 4, 4.0f, 0.1f, true}};
    for (int32_t k = 0; k < 2; ++k) {
      const auto& r = rows[k];
      const bool low = Stats_GetTeamValue(club, r.volume_stat, 0, 0) < r.volume &&
                       (!r.both || Stats_GetTeamValue(other, r.volume_stat, 0, 0) < r.volume);
      const READ code = Read(68, r.row, club);
      if (low) {
        below_volume[k] += 1;
        if (code.ok) ++compare_wrong;
        continue;
      }
      ++compared[k];
      const int32_t expected = ScriptBind_CompareCode(Stats_GetTeamValue(club, r.stat, 0, 0),
                                                      Stats_GetTeamValue(other, r.stat, 0, 0), r.margin);
      if (!code.ok || Script_GetValueNumber(&code.out) != static_cast<float>(expected)) ++compare_wrong;
    }
  }

  void Players() {
    const GAMETYPE_BASE* type = GameType_GetCurrent();
    const int32_t foul_out = type ? static_cast<int32_t>(type->rules.words[1]) : 0;
    for (int32_t side = 0; side < 2; ++side) {
      const TEAMDATA* club = side ? Player_GetAwayGameTeam() : Player_GetHomeGameTeam();
      for (const PLAYERDATA* p = side ? Player_GetAwayFirstPlayer() : Player_GetHomeFirstPlayer(); p;
           p = side ? Player_GetAwayNextPlayer(p) : Player_GetHomeNextPlayer(p)) {
        ++players;
        const READ height = Read(138, 0, p);
        const int32_t inches = static_cast<int32_t>(std::floor(static_cast<double>(p->height_cm) / 2.54));
        if (!height.ok || Script_GetValueNumber(&height.out) != static_cast<float>(inches)) ++height_wrong;
        const READ team = Read(138, 37, p);
        if (!team.ok || Script_GetValueObject(&team.out) != club) ++club_wrong;
        const READ fouls = Read(138, 5, p);
        const READ out = Read(SCRIPT_TYPE_PLAYER_FOULS, 2, Script_GetValueObject(&fouls.out));
        const bool expected = foul_out != 0 && Stats_GetPlayerValue(p, 17, 0, 0) >= static_cast<float>(foul_out);
        if (!out.ok || Script_GetValueNumber(&out.out) != (expected ? 1.0f : 0.0f)) ++fouled_out_wrong;
        fouled_out += expected;
        const READ trouble = Read(SCRIPT_TYPE_PLAYER_FOULS, 1, Script_GetValueObject(&fouls.out));
        if (!trouble.ok) ++trouble_failures;
        in_trouble += trouble.ok && Script_GetValueNumber(&trouble.out) == 1.0f;
        // His sprint energy, and whether bank 0 holds his name lines 0 and 10.
        const READ profile = Read(138, 4, p);
        const READ energy = Read(SCRIPT_TYPE_PLAYER_PROFILE, 3, Script_GetValueObject(&profile.out));
        const PLAYER_GAME_STATE* state = Player_GetGameState(p);
        if (!state || !energy.ok || Script_GetValueNumber(&energy.out) != state->sprint_energy) ++profile_wrong;
        for (int32_t k = 0; k < 2; ++k) {
          const READ line = Read(138, 21 + k, p);
          if (!line.ok || Script_GetValueNumber(&line.out) != (Audio_HasPlayerLine(0, k * 10, p) ? 1.0f : 0.0f))
            ++profile_wrong;
        }
        OnCourt(p, side);
      }
    }
  }

  // An on-court player's actor leads back to him, and his opponent across
  // the court slot plays for the other side.
  int32_t on_court = 0, actor_wrong = 0, opponent_side_wrong = 0;
  static bool OnSide(const PLAYERDATA* p, int32_t side) {
    for (const PLAYERDATA* q = side ? Player_GetAwayFirstPlayer() : Player_GetHomeFirstPlayer(); q;
         q = side ? Player_GetAwayNextPlayer(q) : Player_GetHomeNextPlayer(q))
      if (q == p) return true;
    return false;
  }
  void OnCourt(const PLAYERDATA* p, int32_t side) {
    const READ in = Read(138, 16, p);
    if (!in.ok || Script_GetValueNumber(&in.out) == 0.0f) return;
    ++on_court;
    const READ actor = Read(138, 32, p);
    const READ back = Read(actor.out.type, 11, Script_GetValueObject(&actor.out));
    const READ kind = Read(actor.out.type, 1, Script_GetValueObject(&actor.out));
    if (!back.ok || Script_GetValueObject(&back.out) != p || Script_GetValueNumber(&kind.out) != 1.0f) ++actor_wrong;
    const READ opponent = Read(138, 11, p);
    if (opponent.ok && !OnSide(static_cast<const PLAYERDATA*>(Script_GetValueObject(&opponent.out)), 1 - side))
      ++opponent_side_wrong;
    // His state's categories read through the player and his actor's group.
    const READ group = Read(actor.out.type, 0, Script_GetValueObject(&actor.out));
    const READ grouped = Read(group.out.type, 1, Script_GetValueObject(&group.out));
    if (!Read(138, 18, p).ok || !Read(138, 24, p).ok || !grouped.ok || group.out.type != 170) ++actor_wrong;
    const READ facing = Read(138, 19, p);
    if (!facing.ok || Script_GetValueNumber(&facing.out) < 0.0f || Script_GetValueNumber(&facing.out) >= 360.0f)
      ++actor_wrong;
    const READ feet = Read(actor.out.type, 6, Script_GetValueObject(&actor.out));
    if (!feet.ok || !(Script_GetValueNumber(&feet.out) >= 0.0f)) ++actor_wrong;
    // His clip's time left, class and controller word read; his speed is
    // a length; no replay capture runs in a match, so its rows read 0.
    const READ speed = Read(actor.out.type, 10, Script_GetValueObject(&actor.out));
    if (!Read(actor.out.type, 3, Script_GetValueObject(&actor.out)).ok ||
        !Read(actor.out.type, 5, Script_GetValueObject(&actor.out)).ok ||
        !Read(actor.out.type, 8, Script_GetValueObject(&actor.out)).ok || !speed.ok ||
        !(Script_GetValueNumber(&speed.out) >= 0.0f))
      ++actor_wrong;
    for (uint32_t row = 12; row <= 15; ++row) {
      const READ capture = Read(actor.out.type, row, Script_GetValueObject(&actor.out));
      if (!capture.ok || Script_GetValueNumber(&capture.out) != 0.0f) ++actor_wrong;
    }
  }

  // The players namespace's held-ball seconds: 0 while the ball is loose,
  // else how long the holder has had it, never more than the game so far.
  int32_t held_reads = 0, held_wrong = 0, held_positive = 0;
  void HeldBall() {
    SCRIPT_VALUE self{};
    self.type = 154;
    SCRIPT_VALUE out{};
    if (!Script_CallMemberField(nullptr, 3, &self, 0, &out)) return;
    ++held_reads;
    const float seconds = Script_GetValueNumber(&out);
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (!ball || seconds < 0.0f || seconds > Rules_Now() || (!ball->holder && seconds != 0.0f)) ++held_wrong;
    held_positive += seconds > 0.0f;
    // Row 1: whether a defender's lane clock runs.
    SCRIPT_VALUE lane{};
    if (!Script_CallMemberField(nullptr, 1, &self, 0, &lane)) ++held_wrong;
    // Row 0 through the namespace its global stores (number 0) reads 0.
    SCRIPT_VALUE facing{};
    if (!Script_CallMemberField(nullptr, 0, &self, 0, &facing) || Script_GetValueNumber(&facing) != 0.0f) ++held_wrong;
  }

  static void OnFrame(int64_t frame, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    w->HeldBall();
    w->Club(0);
    w->Club(1);
    w->Calls();
    if (const TEAMDATA* home = Player_GetHomeGameTeam()) w->Timeout(home);
    if (frame % 600 == 0) w->Players();
  }
};

class TEAM_PLAYER_ROWS_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(TEAM_PLAYER_ROWS_GAME, EachClubsScoreRowIsItsBoxScoreAndEachPlayersHeightRowHisInches) {
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 5;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  ASSERT_EQ(result.ended, 1);

  EXPECT_EQ(watch.score_failures, 0);
  EXPECT_GT(result.teams[0].points + result.teams[1].points, 0) << "someone scored";
  EXPECT_EQ(watch.points[0], result.teams[0].points);
  EXPECT_EQ(watch.points[1], result.teams[1].points);
  EXPECT_EQ(watch.call_wrong, 0);
  EXPECT_GT(watch.offence_calls, 0);
  EXPECT_GT(watch.defence_calls, 0) << "a scheme's call read";
  EXPECT_EQ(watch.opponent_wrong, 0);
  EXPECT_EQ(watch.side_wrong, 0);
  EXPECT_EQ(watch.leaders_wrong, 0);
  EXPECT_GT(watch.featured_reads, 0);
  EXPECT_EQ(watch.compare_wrong, 0);
  for (int32_t k = 0; k < 2; ++k) EXPECT_GT(watch.below_volume[k], 0) << "rows 0 and 3 below their volume at the start";
  // A short game may leave one row below its volume throughout; the other
  // is compared once its volume is reached.
  std::printf("[ game ] compared rows 0 and 3: %d and %d reads\n", watch.compared[0], watch.compared[1]);
  EXPECT_GT(watch.compared[0] + watch.compared[1], 0);

  EXPECT_GE(watch.players, 20) << "both rosters read";
  EXPECT_EQ(watch.height_wrong, 0);
  EXPECT_EQ(watch.club_wrong, 0);
  EXPECT_EQ(watch.fouled_out_wrong, 0);
  EXPECT_EQ(watch.profile_wrong, 0);
  EXPECT_EQ(watch.timeout_wrong, 0);
  std::printf("[ game ] timeout-caller reads with a kind: %d\n", watch.timeout_reads);
  EXPECT_EQ(watch.trouble_failures, 0) << "every match player has a per-game record";
  EXPECT_GT(watch.held_reads, 0);
  EXPECT_GT(watch.held_positive, 0) << "someone held the ball";
  EXPECT_EQ(watch.held_wrong, 0);
  EXPECT_GT(watch.on_court, 0);
  EXPECT_EQ(watch.actor_wrong, 0);
  EXPECT_EQ(watch.opponent_side_wrong, 0);
}

}  // namespace team_player_rows_game_test
