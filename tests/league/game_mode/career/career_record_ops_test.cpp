#include <gtest/gtest.h>

#include <cstring>

#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_record_ops.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace career_record_ops_test {

class CareerRecordOps : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    GameMode_SetCareerRecordServices(nullptr);
    GameMode_ClearLeagueHeader();
    GameMode_ResetCareerState();
  }
  void TearDown() override {
    GameMode_FreeValueTable();
    GameMode_SetValueTableEnabled(0);
    GameMode_SetCareerRecordServices(nullptr);
    GameMode_ResetCareerState();
    RosterData_SetSeasonStatPart(0);
    GameMode_ClearLeagueHeader();
  }
};

struct SETTER {
  const char* name;
  void (*set)(PLAYERDATA*, int32_t);
  size_t offset;   // of the 32-bit word (or the 16-bit half) in the row
  uint32_t mask;   // bits the setter owns
  int32_t width;   // 16 for a half word, else 32
};

const SETTER kSetters[] = {
    {"injury days", GameMode_SetInjuryDays, 56, 0xFFFFu, 16},
    {"word 58", GameMode_SetWord58, 58, 0xFFFFu, 16},
    {"116 bit 12", GameMode_SetFlag116Bit12, 116, 1u << 12, 32},
    {"212", GameMode_SetSetting212, 212, 3u << 2, 32},
    {"320A", GameMode_SetSetting320A, 320, 3u << 22, 32},
    {"320B", GameMode_SetSetting320B, 320, 3u << 24, 32},
    {"320C", GameMode_SetSetting320C, 320, 3u << 26, 32},
    {"320D", GameMode_SetSetting320D, 320, 3u << 28, 32},
    {"320E", GameMode_SetSetting320E, 320, 3u << 30, 32},
    {"324A", GameMode_SetSetting324A, 324, 3u << 0, 32},
    {"324B", GameMode_SetSetting324B, 324, 3u << 2, 32},
    {"324C", GameMode_SetSetting324C, 324, 3u << 4, 32},
    {"324D", GameMode_SetSetting324D, 324, 3u << 6, 32},
    {"324E", GameMode_SetSetting324E, 324, 3u << 8, 32},
    {"324F", GameMode_SetSetting324F, 324, 3u << 10, 32},
    {"324G", GameMode_SetSetting324G, 324, 3u << 12, 32},
    {"324H", GameMode_SetSetting324H, 324, 3u << 14, 32},
};

uint32_t Field(const PLAYERDATA* p, const SETTER& s) {
  uint32_t v = 0;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(p) + s.offset, static_cast<size_t>(s.width / 8));
  return v;
}

TEST_F(CareerRecordOps, GuardedSettersWriteOnlyTheirBitsAndMark) {
  LoadDefault();
  PLAYERDATA* player = RosterData_GetPlayer(1);
  ASSERT_NE(player, nullptr);
  for (const SETTER& s : kSetters) {
    player->word208 &= ~(1u << 31);
    PLAYERDATA before;
    std::memcpy(&before, player, sizeof before);

    RosterData_PushWriteLock(1);
    s.set(player, -1);
    RosterData_PopWriteLock();
    EXPECT_EQ(std::memcmp(&before, player, sizeof before), 0) << s.name << ": a locked row is untouched and unmarked";

    s.set(player, -1);  // every bit of the value set: only the field's bits may change
    EXPECT_EQ(Field(player, s) & s.mask, s.mask) << s.name;
    EXPECT_EQ(Field(player, s) & ~s.mask, Field(&before, s) & ~s.mask) << s.name;
    EXPECT_NE(player->word208 & (1u << 31), 0u) << s.name << " marks the row";
    s.set(player, 0);
    EXPECT_EQ(Field(player, s) & s.mask, 0u) << s.name;
  }
  GameMode_SetSetting324C(nullptr, 1);  // refused like a locked row
}

TEST_F(CareerRecordOps, HighsReadTheirBitsOfTheRowCopy) {
  PLAYERDATA p;
  std::memset(&p, 0, sizeof p);
  p.word192 = 200u << 17;
  p.counters196[0] = (21u << 7) | (13u << 12);
  p.counters196[1] = (9u << 17) | (30u << 22);
  p.counters196[2] = 0xFFFFFF00u | 61u;
  p.word208 = (1u << 31) | (40u << 23) | (17u << 17);
  p.word316 = (33u << 6) | 25u;
  p.word52 = 1u << 31;
  p.word292 = 44u << 26;
  p.word296 = 0xFFFFFFC0u | 12u;
  struct CASE {
    const char* name;
    int32_t (*get)(const PLAYERDATA*);
    int32_t want;
  };
  const CASE cases[] = {
      {"career points", GameMode_GetCareerHighPoints, 200},   {"career steals", GameMode_GetCareerHighSteals, 21},
      {"career blocks", GameMode_GetCareerHighBlocks, 13},    {"season blocks", GameMode_GetSeasonHighBlocks, 9},
      {"season steals", GameMode_GetSeasonHighSteals, 30},    {"season points", GameMode_GetSeasonHighPoints, 61},
      {"season assists", GameMode_GetSeasonHighAssists, 17},  {"season rebounds", GameMode_GetSeasonHighRebounds, 40},
      {"career assists", GameMode_GetCareerHighAssists, 25},  {"career rebounds", GameMode_GetCareerHighRebounds, 33},
      {"word 52 bit 31", GameMode_GetPlayerWord52Bit31, 1},    {"second feature", GameMode_GetSecondFeature, 44},
      {"first feature", GameMode_GetFirstFeature, 12},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(c.get(&p), c.want) << c.name;
    EXPECT_EQ(c.get(nullptr), 0) << c.name;
  }
}

int32_t last_second = -1, last_entry = -1;

TEST_F(CareerRecordOps, PeriodValueReadsAtMostEntryFive) {
  EXPECT_EQ(GameMode_GetPeriodValue(0, 2), 0) << "no match";
  GAMEMODE_CAREER_RECORD_SERVICES s = {};
  s.get_period_value = [](int32_t second, int32_t entry) {
    last_second = second;
    last_entry = entry;
    return 100 * second + entry;
  };
  GameMode_SetCareerRecordServices(&s);
  const struct {
    int32_t second, period, want;
  } cases[] = {{0, 9, 5}, {7, 2, 102}, {0, 5, 5}, {1, -3, 100}};
  for (const auto& c : cases) EXPECT_EQ(GameMode_GetPeriodValue(c.second, c.period), c.want) << c.period;
}

int32_t phase_marked = 1;

TEST_F(CareerRecordOps, ValueTableExistsOnlyBetweenAllocAndFree) {
  LoadDefault();
  const PLAYERDATA* last = RosterData_GetPlayer(RosterData_GetPlayerCount() - 1);
  EXPECT_EQ(GameMode_GetPlayerFieldValue(last, 3), 0.0f) << "before the table exists";
  EXPECT_EQ(GameMode_GetValueTableRow(last), nullptr);
  GameMode_AllocValueTable();
  ASSERT_EQ(GameMode_HasValueTable(), 1);
  float* row = GameMode_GetValueTableRow(last);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row[149], 0.0f) << "a new table reads 0";
  row[0] = 2.5f;
  row[4] = 7.0f;
  row[149] = 1.5f;
  EXPECT_EQ(GameMode_GetPlayerTableValue(last), 2.5f);
  EXPECT_EQ(GameMode_GetPlayerFieldValue(last, 3), 7.0f);
  EXPECT_EQ(GameMode_GetPlayerFieldValue(last, 148), 1.5f);
  EXPECT_EQ(GameMode_GetPlayerFieldValue(last, 149), 0.0f) << "no entry past the row";
  PLAYERDATA stranger;
  std::memset(&stranger, 0, sizeof stranger);
  EXPECT_EQ(GameMode_GetPlayerTableValue(&stranger), 0.0f);

  GAMEMODE_CAREER_RECORD_SERVICES s = {};
  s.is_phase_marked = [](int32_t) { return phase_marked; };
  GameMode_SetCareerRecordServices(&s);
  GameMode_SetLeagueMode(1);
  EXPECT_EQ(GameMode_IsValueTableActive(), 0) << "not enabled";
  GameMode_SetValueTableEnabled(1);
  EXPECT_EQ(GameMode_IsValueTableActive(), 1);
  phase_marked = 0;
  EXPECT_EQ(GameMode_IsValueTableActive(), 0) << "phase not marked";
  phase_marked = 1;
  GameMode_SetLeagueMode(3);
  EXPECT_EQ(GameMode_IsValueTableActive(), 0) << "franchise mode only";
  GameMode_SetLeagueMode(1);

  GameMode_FreeValueTable();
  EXPECT_EQ(GameMode_HasValueTable(), 0);
  EXPECT_EQ(GameMode_IsValueTableActive(), 0);
  EXPECT_EQ(GameMode_GetPlayerTableValue(last), 0.0f);
}

int32_t control_word = 0, owner = 1, fake_process = 0;

TEST_F(CareerRecordOps, ControlWordFollowsThePrebuiltCareerAndTheOwnerTest) {
  GAMEMODE_CAREER_RECORD_SERVICES s = {};
  s.get_main_process = []() -> void* { return &fake_process; };
  s.get_control_word = [](void*) { return control_word; };
  s.set_control_word = [](void*, int32_t v) { control_word = v; };
  s.is_league_owner = [](void*) { return owner; };
  GameMode_SetCareerRecordServices(&s);
  control_word = 8;
  owner = 1;
  EXPECT_EQ(GameMode_GetCareerControlWord(nullptr), 8) << "the main process's word";
  GameMode_SetCareerControlWord(nullptr, 5);
  EXPECT_EQ(control_word, 8) << "stored only in a pre-built career";
  owner = 0;
  EXPECT_EQ(GameMode_GetCareerControlWord(nullptr), 0) << "not the league's owner";

  GameMode_SetLeagueMode(3);
  GameMode_SetPrebuiltFlag(1);
  EXPECT_EQ(GameMode_GetCareerControlWord(nullptr), 3);
  GameMode_SetCareerControlWord(nullptr, 5);
  EXPECT_EQ(control_word, 8) << "not the owner";
  owner = 1;
  GameMode_SetCareerControlWord(nullptr, 5);
  EXPECT_EQ(control_word, 5);
}

int32_t drill_running = 0, second_flag = 0, set_ups = 0;

TEST_F(CareerRecordOps, DrillHookTakesTheLimitedActionUnlessTheSecondFlagIsSet) {
  GAMEMODE_CAREER_RECORD_SERVICES s = {};
  s.is_drill_running = [] { return drill_running; };
  s.is_drill_second_flag_set = [] { return second_flag; };
  s.prepare_league_match_and_clear = [](void*) { ++set_ups; };
  GameMode_SetCareerRecordServices(&s);
  GameMode_SetActionsLeft(3);
  GameMode_SetActionCount(0);
  set_ups = 0;
  drill_running = 0;
  EXPECT_EQ(GameMode_TakeActionInDrill(nullptr), 0);
  EXPECT_EQ(set_ups, 0);
  drill_running = 1;
  EXPECT_EQ(GameMode_TakeActionInDrill(nullptr), 1);
  EXPECT_EQ(GameMode_GetActionCount(), 1);
  EXPECT_EQ(GameMode_GetActionsLeft(), 2);
  second_flag = 1;
  GameMode_TakeActionInDrill(nullptr);
  EXPECT_EQ(GameMode_GetActionCount(), 1);
  EXPECT_EQ(GameMode_GetActionsLeft(), 2);
  EXPECT_EQ(set_ups, 2) << "the set-up step runs either way";
  second_flag = 0;
}

TEST_F(CareerRecordOps, StageOneCountsItsGamesInTheAlternateSlot) {
  GameMode_SetLeagueMode(3);
  for (const int32_t stage : {0, 2, 4, 1}) {
    RosterData_SetSeasonStatPart(0);
    GameMode_SetCareerStage(stage);
    GameMode_SelectStageStatSlot();
    EXPECT_EQ(RosterData_GetSeasonStatPart(), stage == 1 ? 1 : 0) << stage;
  }
}

}  // namespace career_record_ops_test
