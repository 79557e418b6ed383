// The rule presets' words and the starts that build game types with them.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/game_type_starts.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"

namespace rule_presets_test {

using WORDS = uint32_t[8];

// The settings the presets read, set to the match reset's values and put
// back after.
class RULE_PRESETS : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(mask_, GameMode_GetOptionMask(), sizeof mask_);
    switch4_ = GameMode_GetRuleSwitch4();
    switch6_ = GameMode_GetRuleSwitch6();
    stage_ = GameMode_GetCareerStage();
    play_type_ = GameMode_GetPlayType();
    option_ = GameMode_GetPlayTypeOption();
    variant_ = GameMode_GetPlayVariant();
    historic_ = GameMode_GetHistoricGameIndex();
    const uint32_t reset[2] = {0xFDFFFFFFu, 6u};
    GameMode_SetOptionMask(reset);
    SetSwitch4(1);
    GameMode_SetRuleSwitch6(1);
  }
  void TearDown() override {
    GameType_DestroyCurrent();
    GameType_SetStreetOptions(nullptr);
    GameType_SetStreetBuilders(nullptr);
    GameMode_SetNetworkGame(0);
    GameMode_SetOptionMask(mask_);
    SetSwitch4(switch4_);
    GameMode_SetRuleSwitch6(switch6_);
    GameMode_SetCareerStage(stage_);
    GameMode_SetPlayType(play_type_);
    GameMode_SetPlayTypeOption(option_);
    GameMode_SetPlayVariant(variant_);
    GameMode_SetHistoricGameIndex(historic_);
  }
  static void SetSwitch4(int32_t on) {
    if (GameMode_GetRuleSwitch4() != on) GameMode_ToggleRuleSwitch4();
  }
  static void ExpectWords(const GameTypeRules& r, const WORDS& want, const char* name) {
    for (int w = 0; w < 8; ++w) EXPECT_EQ(r.words[w], want[w]) << name << " word " << w;
  }
  static void ExpectCurrent(const WORDS& want, const char* name) {
    ASSERT_EQ(GameType_GetCurrentKind(), 4) << name;
    for (int w = 0; w < 8; ++w) EXPECT_EQ(GameType_GetRuleWord(w), want[w]) << name << " word " << w;
  }
  // A block the preset must overwrite whole.
  static GameTypeRules Dirty() {
    GameTypeRules r;
    for (uint32_t& w : r.words) w = 0xA5A5A5A5u;
    return r;
  }

 private:
  uint32_t mask_[2] = {};
  int32_t switch4_ = 0, switch6_ = 0, stage_ = 0, play_type_ = 0, option_ = 0, variant_ = 0, historic_ = 0;
};

using PRESET = GameTypeRules* (*)(GameTypeRules*);
struct ROW {
  const char* name;
  PRESET preset;
  WORDS words;
};
// Every preset under the match reset's settings (copy 0xFDFFFFFF, 6; both
// switches on; career stage 0).
const ROW kRows[] = {
    {"Practice0", &GameTypeRules_SetPractice0, {0xFDFFFEFC, 6, 0x1058, 2, 5, 0, 2, 0}},
    {"Practice1", &GameTypeRules_SetPractice1, {0x00740202, 6, 0x58, 2, 5, 1, 2, 0}},
    {"Practice2", &GameTypeRules_SetPractice2, {0xFDF4FE10, 6, 0x20078, 2, 5, 0, 2, 0}},
    {"Practice3", &GameTypeRules_SetPractice3, {0xFDFFFEFF, 6, 0x58, 2, 5, 0, 2, 0}},
    {"TrainingCamp", &GameTypeRules_SetTrainingCamp, {0xFDFFFEFE, 6, 0x1008, 2, 5, 8, 2, 0}},
    {"Drill0", &GameTypeRules_SetDrill0, {0x00400203, 6, 0x1058, 2, 3, 6, 2, 0}},
    {"Drill2", &GameTypeRules_SetDrill2, {0x00400200, 6, 0x1078, 2, 5, 0, 2, 0}},
    {"Drill6", &GameTypeRules_SetDrill6, {0x00400200, 6, 0x1058, 2, 5, 6, 2, 0}},
    {"Drill29", &GameTypeRules_SetDrill29, {0x00740022, 6, 0x58, 2, 5, 1, 2, 0}},
    {"Drill30", &GameTypeRules_SetDrill30, {0x00740023, 6, 0x58, 2, 5, 1, 2, 0}},
    // The full defaults but bits 16 and 26; the home side has the ball; no fatigue.
    {"Drill39", &GameTypeRules_SetDrill39, {0xF9FEFFFF, 6, 0x08, 1, 5, 6, 2, 0}},
    {"Drill40", &GameTypeRules_SetDrill40, {0x00400200, 6, 0x1078, 1, 5, 6, 2, 0}},
    {"DrillDefault", &GameTypeRules_SetDrillDefault, {0x00400200, 6, 0x1078, 2, 5, 6, 2, 0}},
    {"FromSettings", &GameTypeRules_SetFromSettings, {0xFDFFFFFF, 6, 0x58, 2, 5, 1, 2, 0}},
    {"SetupKind2", &GameTypeRules_SetSetupKind2, {0xFDFFFEFF, 6, 0x58, 2, 5, 1, 2, 0}},
    {"CareerGame", &GameTypeRules_SetCareerGame, {0xFDFFFEFF, 6, 0x58, 2, 5, 1, 2, 0}},
    {"CareerEvent1", &GameTypeRules_SetCareerEvent1, {0x00700202, 6, 0x478, 2, 1, 1, 2, 0}},
    {"CareerEvent2", &GameTypeRules_SetCareerEvent2, {0x00700202, 6, 0x78, 2, 2, 1, 2, 0}},
    {"CareerEvent5", &GameTypeRules_SetCareerEvent5, {0x00700202, 6, 0x58, 2, 5, 1, 2, 0}},
    {"Pickup", &GameTypeRules_SetPickup, {0x02700202, 6, 0x58, 2, 5, 2, 2, 0}},
    {"PickupHalfCourt4", &GameTypeRules_SetPickupHalfCourt4, {0x00700200, 6, 0x1070, 2, 4, 2, 2, 0}},
    {"PickupFullCourt4", &GameTypeRules_SetPickupFullCourt4, {0x00700200, 6, 0x1050, 2, 4, 5, 2, 0}},
    // Only the three-point line: no shot clock, out of bounds or fouls; everyone on his own side.
    {"Horse(3)", [](GameTypeRules* r) { return GameTypeRules_SetHorse(r, 3); }, {0x00400000, 0, 0x1400, 2, 3, 7, 2, 0}},
    {"TwentyOne(4)", [](GameTypeRules* r) { return GameTypeRules_SetTwentyOne(r, 4); },
     {0x0076A000, 0, 0x7842A, 0, 4, 12, 2, 0}},
    {"LadderBattle(1)", [](GameTypeRules* r) { return GameTypeRules_SetLadderBattle(r, 1); },
     {0x02400000, 0, 0x7842A, 2, 1, 4, 2, 0}},
    {"Legends(3)", [](GameTypeRules* r) { return GameTypeRules_SetLegends(r, 3); },
     {0x02400000, 0, 0x7802A, 2, 3, 4, 2, 0}},
    {"Legends(4)", [](GameTypeRules* r) { return GameTypeRules_SetLegends(r, 4); },
     {0x02400000, 0, 0x7800A, 2, 4, 4, 2, 0}},
    {"Online", &GameTypeRules_SetOnline, {0xFDFFFFFF, 6, 0x398, 2, 5, 1, 1, 0x0C}},
    {"OnlineTeamUp(0)", [](GameTypeRules* r) { return GameTypeRules_SetOnlineTeamUp(r, 0); },
     {0xFDFFFFFF, 6, 0x2B98, 2, 5, 1, 0x0D, 0x0F}},
    {"OnlineTeamUp(1)", [](GameTypeRules* r) { return GameTypeRules_SetOnlineTeamUp(r, 1); },
     {0xFDFFFFFF, 6, 0x2B98, 2, 5, 1, 0x0D, 0x0D}},
    {"OnlinePrivateTeamUp", &GameTypeRules_SetOnlinePrivateTeamUp, {0xFDFFFFFF, 6, 0x2B98, 2, 5, 1, 0x0D, 0x0D}},
    {"OnlineVersus", &GameTypeRules_SetOnlineVersus, {0xFDFFFFFF, 6, 0x398, 2, 5, 1, 1, 0x0C}},
    {"OnlineFranchise", &GameTypeRules_SetOnlineFranchise, {0xFDFFFFFF, 6, 0x3D8, 2, 5, 1, 1, 0x0C}},
};

TEST_F(RULE_PRESETS, EveryPresetWritesAllEightOfItsWords) {
  for (const ROW& row : kRows) {
    GameTypeRules r = Dirty();
    EXPECT_EQ(row.preset(&r), &r) << row.name;
    ExpectWords(r, row.words, row.name);
    EXPECT_EQ(row.preset(nullptr), nullptr) << row.name;
  }
}

TEST_F(RULE_PRESETS, SettingsPresetsReadTheCopyAndBothSwitchesAtTheCall) {
  const uint32_t copy[2] = {0x12345F78u, 3u};
  GameMode_SetOptionMask(copy);
  SetSwitch4(0);
  GameTypeRules r = Dirty();
  ExpectWords(*GameTypeRules_SetFromSettings(&r), {0x12345F78, 3, 0x48, 2, 5, 1, 2, 0}, "FromSettings");
  ExpectWords(*GameTypeRules_SetSetupKind2(&r), {0x12345E78, 3, 0x48, 2, 5, 1, 2, 0}, "SetupKind2");
  ExpectWords(*GameTypeRules_SetCareerGame(&r), {0xFDFFFEFF, 6, 0x48, 2, 5, 1, 2, 0}, "CareerGame");
  // A network game has no fatigue and takes the dead-ball action from the
  // shared settings (none here).
  SetSwitch4(1);
  GameMode_SetNetworkGame(1);
  EXPECT_EQ(GameTypeRules_SetFromSettings(&r)->words[2], 0x08u);
  GameMode_SetNetworkGame(0);
  GameMode_SetCareerStage(1);
  EXPECT_EQ(GameTypeRules_SetDrill2(&r)->words[5], 1u);
}

TEST_F(RULE_PRESETS, HistoricWordsFollowTheMatchupsYearAndIndex) {
  struct CASE {
    int32_t index, play_type;  // matchups 3: 1985, 14: 1998, 10: 1965
    uint32_t word0, word2, word5;
  };
  const CASE cases[] = {
      {3, 0, 0xF8BFFF7F, 0x1C, 11},   // bit 22 only in play type 8
      {3, 8, 0xF8FFFF7F, 0x1C, 11},
      {14, 8, 0xF9FFFF7F, 0x18, 11},  // after 1996: bit 24; from 1990: no grade cap
      {10, 8, 0xF8BFFF1F, 0x1C, 9},   // matchup 10 clears bits 5 and 6; before 1979 no bit 22
  };
  for (const CASE& c : cases) {
    ASSERT_EQ(GameMode_SetHistoricGameIndex(c.index), 1);
    GameMode_SetPlayType(c.play_type);
    GameTypeRules r = Dirty();
    GameTypeRules_SetHistoric(&r);
    const WORDS want = {c.word0, 6, c.word2, 2, 5, c.word5, 2, 0};
    ExpectWords(r, want, "historic");
  }
}

TEST_F(RULE_PRESETS, StreetPresetsTakeTheFrontEndsOptions) {
  GAMETYPE_STREET_OPTIONS o = *GameType_GetStreetOptions();
  o.fouls_and_violations = 1;
  o.take_back = 1;
  o.plain_scoring = 1;
  GameType_SetStreetOptions(&o);
  GameTypeRules r = Dirty();
  EXPECT_EQ(GameTypeRules_SetLadderBattle(&r, 2)->words[0], 0x0A76A006u);
  EXPECT_EQ(GameTypeRules_SetLegends(&r, 2)->words[0], 0x0876A006u);  // plain scoring: no street scoring
  EXPECT_EQ(GameTypeRules_SetTwentyOne(&r, 2)->words[0], 0x0876A000u);
  EXPECT_EQ(GameTypeRules_SetHorse(&r, 2)->words[0], 0x00400000u);  // options change nothing
}

TEST_F(RULE_PRESETS, StartsBuildTheNormalGameWithTheirPreset) {
  GameMode_SetPlayTypeOption(2);
  EXPECT_EQ(GameType_StartGameSetup(1), 1);
  EXPECT_EQ(GameMode_GetPlayType(), 3);
  ExpectCurrent(kRows[2].words, "practice option 2");
  GameMode_SetPlayTypeOption(5);  // any other option: practice 0
  GameType_StartGameSetup(1);
  ExpectCurrent(kRows[0].words, "practice option 5");
  GAMETYPE_BASE* before = GameType_GetCurrent();
  EXPECT_EQ(GameType_StartGameSetup(6), 0);
  EXPECT_EQ(GameType_GetCurrent(), before);
  GameType_StartGameSetup(7);
  ExpectCurrent(kRows[13].words, "launch kind 7");
  GameType_StartGameSetup(2);
  ExpectCurrent(kRows[14].words, "launch kind 2");

  const struct {
    int32_t option;
    int32_t row;
  } drills[] = {{39, 10}, {40, 11}, {1, 12}, {36, 12}, {0, 5}};
  for (const auto& d : drills) {
    GameType_StartDrillGame(d.option);
    ExpectCurrent(kRows[d.row].words, kRows[d.row].name);
  }
  EXPECT_EQ(GameType_StartCareerEvent(3), 1);
  ExpectCurrent(kRows[17].words, "career event 3");
  EXPECT_EQ(GameType_StartCareerEvent(1), 0);
  GameMode_SetPlayVariant(2);
  GameType_StartPickupGame();
  ExpectCurrent(kRows[21].words, "pick-up variant 2");

  const struct {
    int32_t kind, flag, row;
  } online[] = {{0, 0, 28}, {0, 1, 29}, {6, 1, 28}, {1, 0, 30}, {5, 0, 31}, {8, 0, 32}};
  for (const auto& m : online) {
    EXPECT_EQ(GameType_StartOnlineMatch(m.kind, m.flag), 1);
    ExpectCurrent(kRows[m.row].words, kRows[m.row].name);
  }
  EXPECT_EQ(GameType_StartOnlineMatch(9, 0), 0);
}

// A street game type that records what its builder was given.
class STREET_PROBE final : public GAMETYPE_BASE {
 public:
  STREET_PROBE(const GameTypeRules& r, int32_t kind, int32_t a, int32_t b) : GAMETYPE_BASE(r), kind_(kind), a(a), b(b) {}
  int32_t GetKind() const override { return kind_; }
  int32_t kind_, a, b;
};
GAMETYPE_BASE* Probe(const GameTypeRules& r, int32_t kind, int32_t a, int32_t b) {
  return new (GameType_GetObjectStorage(sizeof(STREET_PROBE))) STREET_PROBE(r, kind, a, b);
}

TEST_F(RULE_PRESETS, StreetEventsBuildTheirKindsGameTypeWithThePlayersPerSide) {
  GAMETYPE_STREET_OPTIONS o = *GameType_GetStreetOptions();
  o.participants = 4;
  o.free_throws_after_field_goal = 6;
  o.target_score = 15;
  o.win_by_two = 1;
  GameType_SetStreetOptions(&o);
  EXPECT_EQ(GameType_StartStreetEvent(2), 0);  // no HORSE builder
  GAMETYPE_STREET_BUILDERS b{};
  b.ladder_battle = [](const GameTypeRules& r, void*, int32_t w) { return Probe(r, 9, w, 0); };
  b.horse = [](const GameTypeRules& r) { return Probe(r, 6, 0, 0); };
  b.twenty_one = [](const GameTypeRules& r, int32_t ft, int32_t bust) { return Probe(r, 7, ft, bust); };
  b.halfcourt_legends = [](const GameTypeRules& r, int32_t t, int32_t w) { return Probe(r, 10, t, w); };
  b.normal_legends = [](const GameTypeRules& r, int32_t t, int32_t w) { return Probe(r, 11, t, w); };
  GameType_SetStreetBuilders(&b);

  const struct {
    int32_t event, kind, players, half_court, a;
  } cases[] = {{0, 9, 2, 1, 1}, {1, 9, 3, 1, 1}, {2, 6, 4, 0, 0}, {3, 7, 4, 1, 2147483647},
               {6, 10, 3, 1, 15}, {7, 11, 4, 0, 15}, {8, 11, 5, 0, 15}};
  for (const auto& c : cases) {
    GameMode_SetPlayType(0);
    ASSERT_EQ(GameType_StartStreetEvent(c.event), 1) << c.event;
    EXPECT_EQ(GameMode_GetPlayType(), 6);
    ASSERT_EQ(GameType_GetCurrentKind(), c.kind) << c.event;
    EXPECT_EQ(GameType_GetRuleWord(4), static_cast<uint32_t>(c.players)) << c.event;
    EXPECT_EQ(GameType_TestRuleBit(2, 5), c.half_court) << c.event;
    EXPECT_EQ(static_cast<STREET_PROBE*>(GameType_GetCurrent())->a, c.a) << c.event;
  }
  EXPECT_EQ(GameType_StartStreetEvent(9), 0);
  EXPECT_EQ(GameType_StartStreetEvent(-1), 0);
}

}  // namespace rule_presets_test
