#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/game_speed.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "tests/league/roster_fixture.h"

namespace game_settings_test {

namespace GSF = game_settings_family;

// A synchronised record the tests hand out, or none.
uint8_t record[GAMEMODE_SYNCED_RECORD_SIZE];
bool has_record = false;
uint8_t* Record() { return has_record ? record : nullptr; }
int32_t hardest_cleared = 0;
void ClearHardest() { ++hardest_cleared; }
std::vector<int32_t> applied_presets;
std::vector<int32_t> tracking_while_applied;
void ApplyPreset(int32_t preset) {
  applied_presets.push_back(preset);
  tracking_while_applied.push_back(GameMode_IsCustomPresetTracking());
}
struct PRINTED {
  void* object;
  uint32_t id;
  const void* argument;
};
std::vector<PRINTED> printed;
void Print(void* object, uint32_t id, const void* argument) { printed.push_back({object, id, argument}); }

constexpr GAMEMODE_SETTINGS_SERVICES kServices = {Record, ClearHardest, ApplyPreset, Print};

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GameMode_Settings();
    std::memset(record, 0, sizeof record);
    has_record = false;
    hardest_cleared = 0;
    applied_presets.clear();
    tracking_while_applied.clear();
    printed.clear();
    GameMode_SetSettingsServices(&kServices);
  }
  void TearDown() override {
    GameMode_SetSettingsServices(nullptr);
    GameMode_Settings() = saved;
  }
  GAME_SETTINGS saved;
};

int32_t FloatBits(float f) {
  int32_t v;
  std::memcpy(&v, &f, 4);
  return v;
}
float BitsFloat(int32_t v) {
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

// One row per synced or guarded word: where it lives, how to read and (if
// it has a setter) write it, and what a network game gives.
enum BLOCK { MATCH, FRONT_END };
enum RULE { SYNCED, GUARDED };
struct WORD {
  const char* name;
  BLOCK block;
  int32_t offset;
  RULE rule;
  int32_t network;  // synced: record offset; guarded: fixed value (float bits for floats)
  int32_t (*get)();
  void (*set)(int32_t);
  bool is_float;
};

#define INT_WORD(NAME, BLOCK_, OFFSET, RULE_, NETWORK, GET, SET) \
  {NAME, BLOCK_, OFFSET, RULE_, NETWORK, GET, SET, false}
#define FLOAT_WORD(NAME, OFFSET, NETWORK, GET, SET)                                                 \
  {NAME, MATCH, OFFSET, GUARDED, FloatBits(NETWORK), [] { return FloatBits(GET()); }, SET, true}

const WORD kWords[] = {
    INT_WORD("play type", MATCH, 0, SYNCED, 40, GameMode_GetPlayType, GameMode_SetPlayType),
    INT_WORD("difficulty", MATCH, 4, SYNCED, 4, GameMode_GetDifficulty, GameMode_SetDifficulty),
    INT_WORD("rule switch 6", MATCH, 8, SYNCED, 44, GameMode_GetRuleSwitch6, GameMode_SetRuleSwitch6),
    INT_WORD("quarter", MATCH, 36, SYNCED, 0, GameMode_GetQuarterMinutes, GameMode_SetQuarterMinutes),
    INT_WORD("slider preset", MATCH, 40, SYNCED, 8, GameMode_GetSliderPreset, GameMode_SetSliderPreset),
    INT_WORD("home uniform", MATCH, 44, SYNCED, 20, GameMode_GetHomeUniform, GameMode_SetHomeUniform),
    INT_WORD("away uniform", MATCH, 48, SYNCED, 24, GameMode_GetAwayUniform, GameMode_SetAwayUniform),
    INT_WORD("front-end 0", FRONT_END, 0, SYNCED, 32, GameMode_GetFrontEndValue, GameMode_SetFrontEndValue),
    INT_WORD("front-end 14", FRONT_END, 56, SYNCED, 36, GameMode_GetSyncedFrontEndValue,
             GameMode_SetSyncedFrontEndValue),
    INT_WORD("rule switch 4", MATCH, 12, GUARDED, 0, GameMode_GetRuleSwitch4, nullptr),
    FLOAT_WORD("balance A", 16, 0.5f, GameMode_GetBalanceA, [](int32_t v) { GameMode_SetBalanceA(BitsFloat(v)); }),
    FLOAT_WORD("balance B", 20, 0.5f, GameMode_GetBalanceB, [](int32_t v) { GameMode_SetBalanceB(BitsFloat(v)); }),
    INT_WORD("replay 28", MATCH, 28, GUARDED, 0, GameMode_GetReplayOption28, nullptr),
    INT_WORD("replay 32", MATCH, 32, GUARDED, 0, GameMode_GetReplayOption32, nullptr),
    INT_WORD("special game", MATCH, 52, GUARDED, 0, GameMode_GetSpecialGameMarker, GameMode_SetSpecialGameMarker),
    INT_WORD("play type option", MATCH, 60, GUARDED, 0, GameMode_GetPlayTypeOption, GameMode_SetPlayTypeOption),
    INT_WORD("custom 64", MATCH, 64, GUARDED, 0, GameMode_GetCustomGameWord64, GameMode_SetCustomGameWord64),
    INT_WORD("custom 68", MATCH, 68, GUARDED, 0, GameMode_GetSituationValue0, GameMode_SetSituationValue0),
    INT_WORD("custom 72", MATCH, 72, GUARDED, 0, GameMode_GetSituationValue1, GameMode_SetSituationValue1),
    INT_WORD("custom 76", MATCH, 76, GUARDED, 0, GameMode_GetSituationValue2, GameMode_SetSituationValue2),
    INT_WORD("custom 80", MATCH, 80, GUARDED, 0, GameMode_GetSituationValue3, GameMode_SetSituationValue3),
    INT_WORD("custom 84", MATCH, 84, GUARDED, 0, GameMode_GetSituationValue4, GameMode_SetSituationValue4),
    INT_WORD("custom 88", MATCH, 88, GUARDED, 0, GameMode_GetSituationValue5, GameMode_SetSituationValue5),
    INT_WORD("custom 92", MATCH, 92, GUARDED, 0, GameMode_GetSituationValue6, GameMode_SetSituationValue6),
    INT_WORD("custom 96", MATCH, 96, GUARDED, 0, GameMode_GetSituationValue7, GameMode_SetSituationValue7),
    INT_WORD("custom 100", MATCH, 100, GUARDED, 0, GameMode_GetSituationValue8, GameMode_SetSituationValue8),
    INT_WORD("custom 104", MATCH, 104, GUARDED, 0, GameMode_GetSituationValue9, GameMode_SetSituationValue9),
    INT_WORD("custom 108", MATCH, 108, GUARDED, 1, GameMode_GetSituationValue10, GameMode_SetSituationValue10),
    FLOAT_WORD("custom 112", 112, 0.0f, GameMode_GetSituationValue11,
               [](int32_t v) { GameMode_SetSituationValue11(BitsFloat(v)); }),
    FLOAT_WORD("custom 116", 116, 0.0f, GameMode_GetSituationValue12,
               [](int32_t v) { GameMode_SetSituationValue12(BitsFloat(v)); }),
    INT_WORD("option 124", MATCH, 124, GUARDED, 1, GameMode_GetMatchOption124, nullptr),
    INT_WORD("option 128", MATCH, 128, GUARDED, 1, GameMode_GetMatchOption128, GameMode_SetMatchOption128),
    INT_WORD("option 132", MATCH, 132, GUARDED, 0, GameMode_GetMatchOption132, GameMode_SetMatchOption132),
    FLOAT_WORD("game speed", 136, 0.5f, GameMode_GetGameSpeed, nullptr),
    INT_WORD("option 140", MATCH, 140, GUARDED, 0, GameMode_GetMatchOption140, GameMode_SetMatchOption140),
    INT_WORD("rule table", MATCH, 144, GUARDED, 0, GameMode_GetRuleTableIndex, GameMode_SetRuleTableIndex),
    INT_WORD("shell 160", MATCH, 160, GUARDED, 0, GameMode_GetShellOption160, GameMode_SetShellOption160),
    INT_WORD("game types", MATCH, 168, GUARDED, 1, GameMode_GetGameTypeCount, GameMode_SetGameTypeCount),
    INT_WORD("shell 180", MATCH, 180, GUARDED, 1, GameMode_GetShellOption180, GameMode_SetShellOption180),
    INT_WORD("front-end 184", MATCH, 184, GUARDED, 1, GameMode_GetFrontEndOption184, GameMode_SetFrontEndOption184),
    INT_WORD("career option", MATCH, 192, GUARDED, 0, GameMode_GetCareerOption, GameMode_SetCareerOption),
    INT_WORD("counter", MATCH, 436, GUARDED, 13, GameMode_GetMatchCounter, nullptr),
    INT_WORD("play variant", FRONT_END, 4, GUARDED, 0, GameMode_GetPlayVariant, GameMode_SetPlayVariant),
    INT_WORD("mode word 2", FRONT_END, 8, GUARDED, 0, GameMode_GetModeWord2, GameMode_SetModeWord2),
    INT_WORD("drill", FRONT_END, 12, GUARDED, 0, GameMode_IsDrillActive, GameMode_SetDrillActive),
    INT_WORD("target score", FRONT_END, 16, GUARDED, 21, GameMode_GetTargetScore, GameMode_SetTargetScore),
    INT_WORD("margin", FRONT_END, 20, GUARDED, 2, GameMode_GetWinningMargin, GameMode_SetWinningMargin),
    INT_WORD("mode word 7", FRONT_END, 28, GUARDED, 0, GameMode_GetModeWord7, GameMode_SetModeWord7),
    INT_WORD("mode word 8", FRONT_END, 32, GUARDED, 1, GameMode_GetModeWord8, GameMode_SetModeWord8),
    INT_WORD("home vacant", FRONT_END, 36, GUARDED, 0, GameMode_GetHomeVacantPlaces, GameMode_SetHomeVacantPlaces),
    INT_WORD("away vacant", FRONT_END, 40, GUARDED, 0, GameMode_GetAwayVacantPlaces, GameMode_SetAwayVacantPlaces),
    INT_WORD("option C", FRONT_END, 48, GUARDED, 0, GameMode_GetLocalOptionC, GameMode_SetLocalOptionC),
    INT_WORD("shell 13", FRONT_END, 52, GUARDED, 0, GameMode_GetShellWord13, nullptr),
};

uint8_t* Block(BLOCK b) { return b == MATCH ? GameMode_Settings().match : GameMode_Settings().front_end; }

TEST_F(Settings, NetworkRuleOverEverySyncedAndGuardedWord) {
  for (const WORD& w : kWords) {
    SCOPED_TRACE(w.name);
    const int32_t local = w.is_float ? FloatBits(0.25f) : 3;
    const int32_t other = w.is_float ? FloatBits(0.75f) : 2;
    GameMode_SetNetworkGame(0);
    has_record = false;
    GSF::WriteWord(Block(w.block), w.offset, local);
    EXPECT_EQ(w.get(), local);

    // Network game without a record: the missing or fixed value, and
    // writes go nowhere.
    GameMode_SetNetworkGame(1);
    const bool uniform = w.rule == SYNCED && (w.network == 20 || w.network == 24);
    const int32_t missing = w.rule == SYNCED ? (uniform ? GAMEMODE_NO_UNIFORM : 0) : w.network;
    EXPECT_EQ(w.get(), missing);
    if (w.set) {
      w.set(other);
      EXPECT_EQ(w.get(), missing);
    }
    EXPECT_EQ(GSF::ReadWord(Block(w.block), w.offset), local) << "the local word is never touched";

    // With a record the synced words read and write its field; guarded
    // words still ignore it.
    has_record = true;
    std::memset(record, 0, sizeof record);
    if (w.rule == SYNCED) {
      GSF::WriteWord(record, w.network, 1);
      EXPECT_EQ(w.get(), 1);
      w.set(other);
      EXPECT_EQ(GSF::ReadWord(record, w.network), other);
      EXPECT_EQ(w.get(), other);
    } else {
      EXPECT_EQ(w.get(), w.network);
      if (w.set) w.set(other);
      EXPECT_EQ(w.get(), w.network);
      for (uint8_t byte : record) EXPECT_EQ(byte, 0);
    }
    EXPECT_EQ(GSF::ReadWord(Block(w.block), w.offset), local);

    // The flag clears: the pre-network value is back and setters work.
    GameMode_SetNetworkGame(0);
    EXPECT_EQ(w.get(), local);
    if (w.set) {
      w.set(other);
      EXPECT_EQ(w.get(), other);
    }
  }
}

TEST_F(Settings, QuarterWrapsAndCallbacksRefuseInANetworkGame) {
  GameMode_SetQuarterMinutes(12);
  EXPECT_EQ(GameMode_NextQuarterMinutes(), 1);
  EXPECT_EQ(GameMode_GetQuarterMinutes(), 1);
  EXPECT_EQ(GameMode_GetQuarterSeconds(), 60);
  EXPECT_EQ(GameMode_PreviousQuarterMinutes(), 1);
  EXPECT_EQ(GameMode_GetQuarterMinutes(), 12);

  GameMode_SetDifficulty(4);
  EXPECT_EQ(GameMode_NextDifficulty(), 1);
  EXPECT_EQ(GameMode_GetDifficulty(), 0);
  EXPECT_EQ(GameMode_PreviousDifficulty(), 1);
  EXPECT_EQ(GameMode_GetDifficulty(), 4);

  GameMode_SetRuleSwitch6(0);
  EXPECT_EQ(GameMode_ToggleRuleSwitch6(), 1);
  EXPECT_EQ(GameMode_GetRuleSwitch6(), 1);
  EXPECT_EQ(GameMode_ToggleRuleSwitch6(), 1);
  EXPECT_EQ(GameMode_GetRuleSwitch6(), 0);

  has_record = true;
  GameMode_SetNetworkGame(1);
  using CALLBACK = int32_t (*)();
  for (CALLBACK c : {GameMode_NextQuarterMinutes, GameMode_PreviousQuarterMinutes, GameMode_NextDifficulty,
                     GameMode_ToggleRuleSwitch6, GameMode_NextSliderPreset, GameMode_StepUpBalanceA,
                     GameMode_StepDownGameSpeed, GameMode_ToggleMatchOption124, GameMode_StepMatchCounter})
    EXPECT_EQ(c(), 0);
  for (uint8_t byte : record) EXPECT_EQ(byte, 0) << "a refused step writes nowhere";
  EXPECT_TRUE(applied_presets.empty());
  GameMode_SetNetworkGame(0);
  EXPECT_EQ(GameMode_GetQuarterMinutes(), 12);
}

TEST_F(Settings, FloatSteppersEndExactlyOnTheirBounds) {
  struct CASE {
    float start;
    int32_t (*step)();
    float (*get)();
    int32_t result;
    float end;
  };
  const CASE cases[] = {
      {0.995f, GameMode_StepUpBalanceA, GameMode_GetBalanceA, 1, 1.0f},
      {1.0f, GameMode_StepUpBalanceA, GameMode_GetBalanceA, 0, 1.0f},
      {0.5f, GameMode_StepUpBalanceA, GameMode_GetBalanceA, 1, 51.0f / 100.0f},
      {0.005f, GameMode_StepDownBalanceA, GameMode_GetBalanceA, 1, 0.0f},
      {0.0f, GameMode_StepDownBalanceA, GameMode_GetBalanceA, 0, 0.0f},
      {0.97f, GameMode_StepUpGameSpeed, GameMode_GetGameSpeed, 1, 1.0f},
      {0.5f, GameMode_StepDownGameSpeed, GameMode_GetGameSpeed, 1, 9.0f / 20.0f},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.start);
    GameMode_SetBalanceA(c.start);
    GSF::WriteFloat(GameMode_Settings().match, 136, c.start);
    EXPECT_EQ(c.step(), c.result);
    EXPECT_EQ(c.get(), c.end);
  }
}

// A menu position is one value whichever way the menu came to it: the
// positions stepping up from 0 are those stepping down from 1, and n steps
// of 0.05 are n / 20.
TEST_F(Settings, FloatStepsLandOnTheSameValuesBothWays) {
  GSF::WriteFloat(GameMode_Settings().match, 136, 0.0f);
  std::vector<float> up;
  while (GameMode_StepUpGameSpeed()) up.push_back(GameMode_GetGameSpeed());
  ASSERT_EQ(up.size(), 20u);
  std::vector<float> down;
  while (GameMode_StepDownGameSpeed()) down.push_back(GameMode_GetGameSpeed());
  ASSERT_EQ(down.size(), 20u);
  for (size_t n = 1; n < 20; ++n) {
    EXPECT_EQ(up[n - 1], static_cast<float>(n) / 20.0f) << n;
    EXPECT_EQ(down[19 - n], up[n - 1]) << n;
  }
  EXPECT_EQ(up.back(), 1.0f);
  EXPECT_EQ(down.back(), 0.0f);
}

TEST_F(Settings, BoundedAndCyclicSteps) {
  GSF::WriteWord(GameMode_Settings().match, 436, 8999999);
  EXPECT_EQ(GameMode_StepMatchCounter(), 1);
  EXPECT_EQ(GameMode_GetMatchCounter(), 9000000);
  EXPECT_EQ(GameMode_StepMatchCounter(), 0);
  EXPECT_EQ(GameMode_GetMatchCounter(), 9000000);

  GameMode_SetHomeCoachProfile(68);
  EXPECT_EQ(GameMode_NextHomeCoachProfile(), 1);
  EXPECT_EQ(GameMode_GetHomeCoachProfile(), 0);
  GameMode_SetAwayCoachProfile(0);
  EXPECT_EQ(GameMode_PreviousAwayCoachProfile(), 1);
  EXPECT_EQ(GameMode_GetAwayCoachProfile(), 68);
  EXPECT_EQ(GameMode_GetCursorMaximum(), 68);

  GameMode_SetSliderPreset(3);
  EXPECT_EQ(GameMode_NextSliderPreset(), 1);
  EXPECT_EQ(GameMode_GetSliderPreset(), 0);
  EXPECT_EQ(GameMode_PreviousSliderPreset(), 1);
  EXPECT_EQ(GameMode_GetSliderPreset(), 3);
  EXPECT_EQ(applied_presets, (std::vector<int32_t>{3, 0, 3}));
}

TEST_F(Settings, SliderPresetAppliesTheAgreedValueWithoutTracking) {
  ASSERT_EQ(GameMode_IsCustomPresetTracking(), 1);
  has_record = true;
  GSF::WriteWord(record, GAMEMODE_SYNCED_SLIDER_PRESET, 2);
  GameMode_SetNetworkGame(1);
  GameMode_SetSliderPreset(1);
  EXPECT_EQ(GSF::ReadWord(record, GAMEMODE_SYNCED_SLIDER_PRESET), 1);
  // Without a record the write is lost and the preset read back (0) is
  // the one applied.
  has_record = false;
  GameMode_SetSliderPreset(3);
  EXPECT_EQ(applied_presets, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(tracking_while_applied, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(GameMode_IsCustomPresetTracking(), 1);
}

TEST_F(Settings, DifficultyBelowTheHardestClearsTheAnimationFlag) {
  GameMode_SetDifficulty(4);
  EXPECT_EQ(hardest_cleared, 0);
  GameMode_SetDifficulty(2);
  EXPECT_EQ(hardest_cleared, 1);
}

TEST_F(Settings, SmallQueries) {
  for (auto [high, level] : {std::pair{0, 0}, {1, 1}, {6, 6}, {7, 0}}) {
    const uint32_t words[2] = {0xFDFFFFFFu, static_cast<uint32_t>(high)};
    GameMode_SetOptionMask(words);
    EXPECT_EQ(GameMode_GetOptionMaskLevel(), level) << high;
    EXPECT_EQ(GameMode_GetOptionMask()[1], static_cast<uint32_t>(high));
  }

  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  EXPECT_EQ(GameMode_IsLocalVariant2(), 1);
  has_record = true;
  GSF::WriteWord(record, GAMEMODE_SYNCED_PLAY_TYPE, 4);
  GameMode_SetNetworkGame(1);
  EXPECT_EQ(GameMode_GetPlayType(), 4);
  EXPECT_EQ(GameMode_IsLocalVariant2(), 0);

  GameMode_SetNetworkGame(0);
  GameMode_SetSpecialGameMarker(1);
  EXPECT_EQ(GameMode_IsSpecialGameMarked(), 1);
  GameMode_SetNetworkGame(1);
  EXPECT_EQ(GameMode_IsSpecialGameMarked(), 0);
}

TEST_F(Settings, TextCallbacksShowTheValueTheGetterReads) {
  int object = 0;
  GameMode_SetQuarterMinutes(7);
  GameMode_QuarterText(&object);
  GameMode_SetMatchOption132(1);
  GameMode_MatchOption132Text(&object);
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].object, &object);
  EXPECT_EQ(printed[0].id, GameMode_GetQuarterTextIdFor(7));
  EXPECT_NE(printed[0].id, GameMode_GetQuarterTextIdFor(6));

  // A network game shows the agreed quarter and the neutral option.
  has_record = true;
  GSF::WriteWord(record, GAMEMODE_SYNCED_QUARTER, 3);
  GameMode_SetNetworkGame(1);
  GameMode_QuarterText(&object);
  GameMode_MatchOption132Text(&object);
  ASSERT_EQ(printed.size(), 4u);
  EXPECT_EQ(printed[2].id, GameMode_GetQuarterTextIdFor(3));
  EXPECT_NE(printed[3].id, printed[1].id) << "off instead of on";

  // A value outside the table prints nothing.
  GSF::WriteWord(record, GAMEMODE_SYNCED_QUARTER, 0);
  GameMode_QuarterText(&object);
  EXPECT_EQ(printed.size(), 4u);
  EXPECT_EQ(GameMode_GetQuarterTextId(), 0u);
}

class SettingsTeams : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    saved = GameMode_Settings();
    GameMode_SetSettingsServices(&kServices);
    has_record = false;
  }
  void TearDown() override {
    GameMode_SetSettingsServices(nullptr);
    GameMode_Settings() = saved;
    RosterData_ClearWriteLocks();
  }
  GAME_SETTINGS saved;
};

TEST_F(SettingsTeams, UniformIsAPlaceInTheTeamsListAndTheMissingRecordNamesNone) {
  // A team past the first, so that its place in its own list differs from
  // its uniforms' places in the roster's table.
  TEAMDATA* team = nullptr;
  for (int32_t i = RosterData_GetTeamCount() - 1; i > 0 && !team; --i)
    if (RosterData_GetDefaultTeamUniform(0, RosterData_GetTeam(i)) &&
        RosterData_GetDefaultTeamUniform(1, RosterData_GetTeam(i)))
      team = RosterData_GetTeam(i);
  ASSERT_NE(team, nullptr);
  GameMode_SetHomeTeam(team);
  GameMode_SetAwayTeam(team);
  EXPECT_EQ(GameMode_GetHomeTeam(), team);
  EXPECT_EQ(RosterData_GetTeamUniformAt(team, GameMode_GetHomeUniform()), RosterData_GetDefaultTeamUniform(0, team));
  EXPECT_EQ(RosterData_GetTeamUniformAt(team, GameMode_GetAwayUniform()), RosterData_GetDefaultTeamUniform(1, team));

  GameMode_SetNetworkGame(1);
  EXPECT_EQ(GameMode_GetHomeUniform(), GAMEMODE_NO_UNIFORM);
  EXPECT_EQ(RosterData_GetTeamUniformAt(team, GameMode_GetHomeUniform()), nullptr);
  GameMode_SetHomeTeam(nullptr);
  EXPECT_EQ(GameMode_GetHomeTeam(), nullptr) << "the team is plain, only its uniform is synced";
  GameMode_SetNetworkGame(0);
}

// The match values a replay video export starts its description with: the
// two sides' team ids in a local game, 0 in a network game or for a side
// without its team.
TEST_F(SettingsTeams, TheMatchValuesAreTheSidesTeamIdsInALocalGame) {
  ASSERT_GE(RosterData_GetTeamCount(), 2);
  TEAMDATA* home = RosterData_GetTeam(0);
  TEAMDATA* away = RosterData_GetTeam(1);
  ASSERT_NE(home->team_id, away->team_id);
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  EXPECT_EQ(GameMode_GetMatchValueA(), home->team_id);
  EXPECT_EQ(GameMode_GetMatchValueB(), away->team_id);
  GameMode_SetNetworkGame(1);
  EXPECT_EQ(GameMode_GetMatchValueA(), 0);
  EXPECT_EQ(GameMode_GetMatchValueB(), 0);
  GameMode_SetNetworkGame(0);
  GameMode_SetAwayTeam(nullptr);
  EXPECT_EQ(GameMode_GetMatchValueA(), home->team_id);
  EXPECT_EQ(GameMode_GetMatchValueB(), 0);
}

}  // namespace game_settings_test
