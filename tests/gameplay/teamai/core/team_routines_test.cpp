#include "gameplay/teamai/core/team_routines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace team_routines_test {

using match_fixture::MATCH_TEST;

// What the fakes heard, in order.
std::vector<std::string> heard;
int32_t counted = 0;
const TEAM_GAME_RECORD* pair_team = nullptr;

// What was heard, with the offence's call (the actor core's play-call
// setter writes it into the coach record) taken as one more line.
std::vector<std::string> HeardWithCall() {
  TeamCoachRecord* r = Rules_GetState()->offence->control;
  if (r->called_play) heard.push_back("call " + std::to_string(r->called_play) + " " + std::to_string(r->play_hold));
  r->called_play = r->play_hold = 0;
  return heard;
}
int32_t Counted(const GAME_ACTOR*) { return counted; }
std::string Heard(const char* what, const TEAM_GAME_RECORD* t, int32_t v) {
  return std::string(what) + " " + std::to_string(t->side_index) + " " + std::to_string(v);
}
void Command0(TEAM_GAME_RECORD* t, int32_t v) { heard.push_back(Heard("0", t, v)); }
void Command1(TEAM_GAME_RECORD* t, int32_t v) { heard.push_back(Heard("1", t, v)); }
void RulesCommand(TEAM_GAME_RECORD* t, int32_t v) { heard.push_back(Heard("rules", t, v)); }
void ModeSteps(TEAM_GAME_RECORD* t) { heard.push_back("mode " + std::to_string(t->side_index)); }
int32_t PairTest(const TEAM_GAME_RECORD* t) { return t && t == pair_team ? 1 : 0; }
void HideOverlay() { heard.push_back("hide"); }

class TEAM_ROUTINES_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    play_type_ = GameMode_GetPlayType();
    option_ = GameMode_GetPlayTypeOption();
  }
  void TearDown() override {
    TeamAI_SetRoutineSeams(nullptr);
    TeamAI_ResetTeamRoutines();
    GameMode_SetPlayType(play_type_);
    GameMode_SetPlayTypeOption(option_);
    heard.clear();
    counted = 0;
    pair_team = nullptr;
    MATCH_TEST::TearDown();
  }
  static void Install() {
    TEAMAI_ROUTINE_SEAMS seams{};
    seams.counted_value = &Counted;
    seams.team_commands[0] = &Command0;
    seams.team_commands[1] = &Command1;
    seams.rules_team_command = &RulesCommand;
    seams.mode_steps = &ModeSteps;
    seams.pair_test = &PairTest;
    seams.hide_overlay = &HideOverlay;
    TeamAI_SetRoutineSeams(&seams);
  }
  int32_t play_type_ = 0;
  int32_t option_ = 0;
};

TEST_F(TEAM_ROUTINES_TEST, ACountingPlayEndsOnceItsActorsCountReachesTheTarget) {
  struct CASE {
    bool installed;
    int32_t state;
    int32_t counted;
    int32_t result;
    int32_t state_after;
  };
  for (const CASE& c : {CASE{false, 1, 0, 0, 1}, CASE{true, 0, 9, 0, 0}, CASE{true, 1, 2, 0, 1},
                        CASE{true, 1, 3, 1, 3}, CASE{true, 3, 0, 1, 3}}) {
    if (c.installed) Install();
    heard.clear();
    counted = c.counted;
    TeamAI_SetCountState(1, c.state);
    const TEAMAI_COUNT_PLAY play{Slot(Away(), 2), c.installed ? 3 : 1};
    EXPECT_EQ(TeamAI_TryEndPlayAtCount(&play, Away()), c.result) << c.state << " " << c.counted;
    EXPECT_EQ(TeamAI_GetCountState(1), c.state_after);
    EXPECT_EQ(TeamAI_GetCountState(0), 0) << "the other side's word is its own";
    EXPECT_EQ(HeardWithCall(), c.result ? std::vector<std::string>{"call 3 1"} : std::vector<std::string>{});
  }
}

TEST_F(TEAM_ROUTINES_TEST, AModesPlayFlagIsClearedOncePerRecord) {
  Install();
  TEAMAI_PLAY_FLAG_RECORD none{0, 0};
  EXPECT_EQ(TeamAI_ClearPlayFlagOnce(&none), 0);
  TEAMAI_PLAY_FLAG_RECORD record{19, 0};
  EXPECT_EQ(TeamAI_ClearPlayFlagOnce(&record), 1);
  EXPECT_EQ(TeamAI_ClearPlayFlagOnce(&record), 0);
  EXPECT_EQ(HeardWithCall(), std::vector<std::string>{"call 19 1"});
}

TEST_F(TEAM_ROUTINES_TEST, CommandCharactersReachThePlayerAndRulesTeamCommands) {
  Install();
  struct CASE {
    int32_t command;
    int32_t use_stored;
    const char* heard;
  };
  for (const CASE& c : {CASE{'0', 1, "0 0 7"}, CASE{'1', 0, "1 0 7"}, CASE{'2', 0, "rules 0 7"},
                        CASE{'2', 1, "rules 0 40"}, CASE{'3', 1, ""}, CASE{0, 0, ""}}) {
    heard.clear();
    *TeamAI_GetCommandWords(0) = {c.use_stored, 40};
    TeamAI_DispatchCommand(Home(), c.command, 7);
    EXPECT_EQ(heard, *c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{}) << c.command;
  }
  EXPECT_EQ(TeamAI_GetCommandWords(2), nullptr);
}

TEST_F(TEAM_ROUTINES_TEST, TheModeTeamIsRememberedAndItsModeStepsRun) {
  TeamAI_GetModeRecord()->words[5] = 9;
  TeamAI_SetModeTeam(Away());
  EXPECT_EQ(TeamAI_GetModeRecord()->team, Away()) << "without the mode steps the team is still kept";
  Install();
  TeamAI_SetModeTeam(Home());
  EXPECT_EQ(TeamAI_GetModeRecord()->team, Home());
  EXPECT_EQ(TeamAI_GetModeRecord()->words[5], 0);
  EXPECT_EQ(TeamAI_GetModeRecord()->words[3], 1);
  EXPECT_EQ(heard, std::vector<std::string>{"mode 0"});
}

TEST_F(TEAM_ROUTINES_TEST, TheOverlayHidesOnAPairTestOnlyInPlayTypeThreeOptionThree) {
  EXPECT_EQ(TeamAI_HideOverlayOnPairTest(), 0) << "no pair test";
  Install();
  struct CASE {
    bool pair;
    int32_t type;
    int32_t option;
    int32_t result;
    bool hidden;
  };
  for (const CASE& c : {CASE{false, 3, 3, 0, false}, CASE{true, 3, 3, 1, true}, CASE{true, 3, 2, 1, false},
                        CASE{true, 0, 3, 1, false}}) {
    heard.clear();
    pair_team = c.pair ? Away() : nullptr;
    GameMode_SetPlayType(c.type);
    GameMode_SetPlayTypeOption(c.option);
    EXPECT_EQ(TeamAI_HideOverlayOnPairTest(), c.result) << c.type << " " << c.option;
    EXPECT_EQ(!heard.empty(), c.hidden);
  }
}

}  // namespace team_routines_test
