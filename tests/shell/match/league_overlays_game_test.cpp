// What the broadcast knows of the league in the program's own game: a
// season whose home club won its last three games (four of them scoring
// more than 100) begins the match's presentation; in a frame of the match
// the outcome token prints those wins and the rules' streak row reads the
// club's streak before the scheduled game; the club's career player is the
// scheduled game's subject of the home side, and the home team's next other
// opponent is its schedule subject.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "league/game_mode/career/career_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/subject_registers.h"
#include "presentation/overlay/team_outcomes.h"
#include "script/bind/outcome_tallies.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "script/bind/stat_line_fields.h"
#include "script/runtime/script_dispatch.h"
#include "tests/shell/match/program_game.h"
#include "tests/ui/text_token_fixture.h"
#include "tools/app/kzmatch_game.h"
#include "ui/text/game_text_parameters.h"

namespace league_overlays_game_test {

using text_token_fixture::Rec;

struct SEEN {
  int64_t frames_started = 0;
  std::u16string wins_text;
  int32_t streak_ok = 0;
  float streak = -1.0f;
  int32_t handler_linked = 0;
  int32_t rules_wins = -1;
  const void* home_subject = nullptr;
  const void* career_in_game = nullptr;
  const void* next_other_opponent = nullptr;
};

void Frame(int64_t, void* context) {
  auto* seen = static_cast<SEEN*>(context);
  if (!Overlay_IsMatchPresentationStarted()) return;
  if (seen->frames_started++ != 10) return;
  seen->handler_linked = Overlay_GetOutcomeHandler()->IsLinked() ? 1 : 0;
  // The rules' home tally block is the overlays' table.
  seen->rules_wins = ScriptBind_GetOutcomeTallyBlock(0)->records[21].pairs[0][0];
  Script_SetGlobalNumber(OUTCOME_LOCATION_GLOBAL, 0);
  const std::u16string format =
      u"{0:OUTCOME_INDICATION:HOME:" + text_token_fixture::TokenName(OUTCOME_ROW_KEYS[21]) + u":WINS}";
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  seen->wins_text = text_token_fixture::Written([&](KZSTRINGBUFFER* p) { p->Format(format.c_str(), &list); });
  SCRIPT_VALUE object{};
  object.type = SCRIPT_TEAM_STATS;
  Script_PutValueObject(&object, 0, RosterData_GetTeam(0));
  SCRIPT_VALUE out{};
  seen->streak_ok = Script_CallMemberField(nullptr, 22, &object, 0, &out);
  seen->streak = Script_GetValueNumber(&out);
  seen->home_subject = Overlay_GetSubjectObject(220);
  seen->career_in_game = GameMode_GetCareerPlayerInGame();
  // Team register 1 on the home side: its first later opponent other than
  // this game's.
  OVERLAY_SUBJECT_REGISTERS* registers = Overlay_GetSubjectRegisters();
  TEAMDATA* kept = registers->team1;
  Overlay_SetTeamRegister1(1260);
  seen->next_other_opponent = Overlay_GetSubjectValue(1266);
  registers->team1 = kept;
}
int32_t Stop(void* context) { return static_cast<SEEN*>(context)->frames_started > 12 ? 1 : 0; }

class LEAGUE_OVERLAYS_GAME : public program_game::PROGRAM_GAME {};

TEST_F(LEAGUE_OVERLAYS_GAME, TheOutcomeTokenAndTheStreakRowReadTheSeasonInAMatchFrame) {
  text_token_fixture::RECORDING_TEXTS texts;
  texts.Bind({{OUTCOME_COUNT_TEXT, 1}});
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  SCHEDULE* season = RosterData_AllocSchedule(nullptr, {40, 4, 20, 0, 0});
  ASSERT_NE(season, nullptr);
  RosterData_SetSchedule(season);
  struct NO_SEASON_AFTER {
    SCHEDULE* season;
    ~NO_SEASON_AFTER() {
      RosterData_ClearSchedule(nullptr);
      RosterData_FreeSchedule(season);
    }
  } no_season_after{season};
  TEAMDATA* club = RosterData_GetTeam(options.home);
  // {day, other team, club at home, club's points, other's points}
  const struct {
    int32_t day, other;
    bool home;
    int32_t own, opp;
  } played[] = {{1, 2, true, 110, 100}, {2, 3, false, 95, 105}, {3, 1, true, 104, 90},
                {4, 2, false, 101, 99}, {5, 3, true, 120, 80}};
  for (const auto& p : played) {
    SCHEDULE_GAME* g = RosterData_InsertGame(RosterData_MakeDate(2011, 11, p.day, 19, 30));
    ASSERT_NE(g, nullptr);
    TEAMDATA* other = RosterData_GetTeam(p.other);
    RosterData_SetGameTeam0(g, p.home ? club : other);
    RosterData_SetGameTeam1(g, p.home ? other : club);
    RosterData_SetGamePeriodScore(g, p.home ? 0 : 1, 0, p.own);
    RosterData_SetGamePeriodScore(g, p.home ? 1 : 0, 0, p.opp);
    RosterData_SetGameStatus(g, 2);
    ASSERT_EQ(RosterData_AllocGameLines(&g->lines, &season->lines, 1, 1), 1);
  }
  SCHEDULE_GAME* game = RosterData_InsertGame(RosterData_MakeDate(2011, 11, 10, 19, 30));
  ASSERT_NE(game, nullptr);
  RosterData_SetGameTeam0(game, club);
  RosterData_SetGameTeam1(game, RosterData_GetTeam(options.away));
  // Later: the same opponent again, then another.
  for (const auto& [day, other, home] : {std::tuple{12, options.away, false}, std::tuple{13, 3, true}}) {
    SCHEDULE_GAME* g = RosterData_InsertGame(RosterData_MakeDate(2011, 11, day, 19, 30));
    ASSERT_NE(g, nullptr);
    RosterData_SetGameTeam0(g, home ? club : RosterData_GetTeam(other));
    RosterData_SetGameTeam1(g, home ? RosterData_GetTeam(other) : club);
  }

  // The club's second player is the career player.
  const int32_t kept_career = GameMode_GetCareerPlayerIndex();
  const PLAYERDATA* career = club->players[1].get();
  ASSERT_NE(career, nullptr);
  GameMode_SetCareerPlayerIndex(RosterData_GetPlayerIndex(career));
  struct CAREER_AFTER {
    int32_t kept;
    ~CAREER_AFTER() { GameMode_SetCareerPlayerIndex(kept); }
  } career_after{kept_career};

  SEEN seen;
  options.frame = &Frame;
  options.stop = &Stop;
  options.context = &seen;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);  // stopped a few frames into the presentation
  ASSERT_GT(seen.frames_started, 10) << "the presentation began";
  EXPECT_EQ(seen.handler_linked, 1);
  EXPECT_EQ(seen.wins_text, Rec(OUTCOME_COUNT_TEXT, {u"4"})) << "four wins scoring more than 100";
  EXPECT_EQ(seen.rules_wins, 4);
  EXPECT_EQ(seen.streak_ok, 1);
  EXPECT_EQ(seen.streak, 3.0f) << "three wins since the loss of day 2";
  ASSERT_NE(seen.career_in_game, nullptr);
  EXPECT_EQ(static_cast<const PLAYERDATA*>(seen.career_in_game)->unique_id, career->unique_id);
  EXPECT_EQ(seen.home_subject, seen.career_in_game) << "the home side's scheduled-game subject";
  EXPECT_EQ(seen.next_other_opponent, RosterData_GetTeam(3)) << "day 13's, past day 12's same opponent";
}

}  // namespace league_overlays_game_test
