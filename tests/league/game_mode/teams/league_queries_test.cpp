#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "league/records/field_access.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_data.h"
#include "tests/league/roster_fixture.h"

namespace league_queries_test {

// What the queries asked of the layers above, recorded by the fakes.
struct CALLS {
  std::vector<int32_t> marked_slots;
  std::vector<uint32_t> boxes;
  const PLAYERDATA* boxed_player = nullptr;
  int32_t arena_word = 0;
  int32_t user_controlled_slot = -1;
  int32_t playable = 0;
  int32_t cycle_steps = 0;
  GAMEMODE_DRILL_ROW drill = {};
  int32_t has_drill = 0;
  int32_t slots[4] = {};
  GAMEMODE_CONTROLLER_ASSIGNMENTS list = {};
};
CALLS calls;

LEAGUE_QUERY_SERVICES Fakes() {
  LEAGUE_QUERY_SERVICES s = {};
  s.set_team_advance_marks = [](int32_t slot) { calls.marked_slots.push_back(slot); };
  s.message_box = [](void*, uint32_t hash, const PLAYERDATA* p) {
    calls.boxes.push_back(hash);
    calls.boxed_player = p;
  };
  s.get_arena_shared_word = [] { return calls.arena_word; };
  s.set_arena_shared_word = [](int32_t v) { calls.arena_word = v; };
  s.is_team_user_controlled = [](int32_t slot) { return slot == calls.user_controlled_slot ? 1 : 0; };
  s.is_injury_type_playable = [](int32_t) { return calls.playable; };
  s.run_franchise_cycle_step = [](int32_t argument) { calls.cycle_steps += argument == 0; };
  s.get_drill_row = [](int32_t, GAMEMODE_DRILL_ROW* out) {
    *out = calls.drill;
    return calls.has_drill;
  };
  s.get_controller_assignments = [] { return &calls.list; };
  return s;
}

class LeagueQueries : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    saved = GameMode_Settings();
    GameMode_SetLeagueMode(0);
    calls = CALLS{};
    calls.list = {0, 4, calls.slots};
    const LEAGUE_QUERY_SERVICES fakes = Fakes();
    GameMode_SetLeagueQueryServices(&fakes);
  }
  void TearDown() override {
    GameMode_SetLeagueQueryServices(nullptr);
    GameMode_Settings() = saved;
    GameMode_SetLeagueMode(0);
    RosterData_ClearWriteLocks();
  }
  static TEAMDATA* Slot(int32_t s) { return GameMode_GetTeamBySlot(s); }
  static void SetDivision(TEAMDATA* t, int32_t d) { RosterRecord_StoreField(t, TEAMDATA_DIVISION, d); }
  // Every league team out of the special divisions, then the given slots in.
  static void MakeSpecial(std::initializer_list<int32_t> slots) {
    for (int32_t s = 0; s < GameMode_GetLeagueTeamCount(); ++s)
      if (Slot(s) && (RosterRecord_ReadField(Slot(s), TEAMDATA_DIVISION) & 6) == 6) SetDivision(Slot(s), 0);
    for (int32_t s : slots) SetDivision(Slot(s), s % 2 ? 7 : 6);
  }
  GAME_SETTINGS saved;
};

TEST_F(LeagueQueries, NthTeamOfConferenceWalksSlotsAndEndsWithNull) {
  for (int32_t conference = 0; conference < 3; ++conference) {
    std::vector<TEAMDATA*> expected;
    for (int32_t s = 0; s < GameMode_GetLeagueTeamCount(); ++s)
      if (Slot(s) && RosterRecord_GetTeamConference(Slot(s)) == conference) expected.push_back(Slot(s));
    for (size_t n = 0; n < expected.size(); ++n)
      EXPECT_EQ(GameMode_GetNthTeamOfConference(conference, static_cast<int32_t>(n)), expected[n]);
    EXPECT_EQ(GameMode_GetNthTeamOfConference(conference, static_cast<int32_t>(expected.size())), nullptr);
  }
  EXPECT_EQ(GameMode_GetNthTeamOfConference(0, -1), nullptr);
}

TEST_F(LeagueQueries, SpecialTeamsScanWithWrapAndFallBackToTheFirst) {
  MakeSpecial({});
  EXPECT_EQ(GameMode_GetNthSpecialTeam(0), nullptr);
  EXPECT_EQ(GameMode_GetNextSpecialTeam(Slot(3)), nullptr);
  EXPECT_EQ(GameMode_GetPreviousSpecialTeam(nullptr), nullptr);

  // One special team: it follows and precedes itself.
  MakeSpecial({5});
  EXPECT_EQ(GameMode_GetNextSpecialTeam(Slot(5)), Slot(5));
  EXPECT_EQ(GameMode_GetPreviousSpecialTeam(Slot(5)), Slot(5));

  MakeSpecial({2, 9, 20});
  EXPECT_EQ(GameMode_GetNthSpecialTeam(1), Slot(9));
  EXPECT_EQ(GameMode_GetNthSpecialTeam(3), nullptr);
  EXPECT_EQ(GameMode_GetNextSpecialTeam(Slot(9)), Slot(20));
  EXPECT_EQ(GameMode_GetNextSpecialTeam(Slot(20)), Slot(2));  // past the last slot
  EXPECT_EQ(GameMode_GetNextSpecialTeam(Slot(0)), Slot(2));
  EXPECT_EQ(GameMode_GetPreviousSpecialTeam(Slot(2)), Slot(20));  // below slot 0
  EXPECT_EQ(GameMode_GetPreviousSpecialTeam(Slot(9)), Slot(2));
  // A team without a slot starts from the first special team.
  EXPECT_EQ(GameMode_GetNextSpecialTeam(nullptr), Slot(2));
  EXPECT_EQ(GameMode_IsLeagueGroupTeam(Slot(9)), 1);
  SetDivision(Slot(9), 8);
  EXPECT_EQ(GameMode_IsLeagueGroupTeam(Slot(9)), 0);
}

TEST_F(LeagueQueries, SpecialPairingNeedsGroups16And17InEitherOrder) {
  RosterRecord_StoreField(Slot(1), TEAMDATA_GROUP, 16);
  RosterRecord_StoreField(Slot(2), TEAMDATA_GROUP, 17);
  RosterRecord_StoreField(Slot(3), TEAMDATA_GROUP, 16);
  const struct {
    uint16_t a, b;
    int32_t special;
  } cases[] = {{1, 2, 1}, {2, 1, 1}, {1, 3, 0}, {2, 2, 0}, {1, 0xFFFF, 0}, {0xFFFF, 2, 0}};
  for (const auto& c : cases) {
    const uint16_t pairing[4] = {0, 0, c.a, c.b};
    EXPECT_EQ(GameMode_IsSpecialPairing(pairing), c.special) << c.a << " " << c.b;
  }
  EXPECT_EQ(GameMode_IsSpecialPairing(nullptr), 0);
  EXPECT_EQ(GameMode_IsSpecialPairingGame(nullptr), 0);
  EXPECT_EQ(GameMode_GetTeamSeedOrNone(nullptr), -1);
  GameMode_SetPlayoffSeed(Slot(1), 3);
  EXPECT_EQ(GameMode_GetTeamSeedOrNone(Slot(1)), 3);
}

TEST_F(LeagueQueries, SeasonLengthAndOffseasonFollowTheirSettings) {
  const int32_t lengths[][2] = {{0, 14}, {1, 29}, {2, 58}, {3, 82}, {4, 82}, {5, 82}, {7, 82}};
  for (const auto& c : lengths) {
    GameMode_SetSeasonLengthSetting(c[0]);
    EXPECT_EQ(GameMode_GetSeasonLength(), c[1]) << c[0];
  }
  for (int32_t phase = 0; phase <= 14; ++phase) {
    GameMode_SetSeasonPhase(phase);
    EXPECT_EQ(GameMode_IsOffseasonPhase(), phase >= 1 && phase <= 11 ? 1 : 0) << phase;
  }
  GameMode_SetSeasonPhase(0);
}

TEST_F(LeagueQueries, InjuryTypeReadsNoneOnceDaysRunOutInFranchiseAndCareer) {
  PLAYERDATA* p = Slot(0)->players[0].get();
  RosterRecord_StoreField(p, PLAYERDATA_INJURY_TYPE, 12);
  p->injury_days = 0;
  const int32_t expected[5] = {12, 0, 12, 0, 12};  // by league mode
  for (int32_t mode = 0; mode <= 4; ++mode) {
    GameMode_SetLeagueMode(mode);
    EXPECT_EQ(GameMode_GetInjuryType(p), expected[mode]) << mode;
  }
  p->injury_days = 300;
  GameMode_SetLeagueMode(1);
  EXPECT_EQ(GameMode_GetInjuryType(p), 12);
  EXPECT_EQ(GameMode_GetInjuryDays(p), 300);
  // Types outside the injury table read as none, negative ones included.
  for (int32_t bad : {80, 200, 0xFF}) {
    RosterRecord_StoreField(p, PLAYERDATA_INJURY_TYPE, bad);
    EXPECT_EQ(GameMode_GetInjuryType(p), 0) << bad;
  }
  EXPECT_EQ(GameMode_GetInjuryType(nullptr), 0);
}

TEST_F(LeagueQueries, PlayerSettersKeepTheirBitsAndRespectTheGuard) {
  PLAYERDATA* p = Slot(0)->players[1].get();
  const uint16_t half = p->half280;
  GameMode_SetPlayerDayStamp(p, 0x3FF);  // only the low 9 bits
  EXPECT_EQ(GameMode_GetPlayerDayStamp(p), 0x1FF);
  EXPECT_EQ(p->half280 & 0xFE00, half & 0xFE00);
  EXPECT_NE(p->word208 & 0x80000000u, 0u);
  const uint32_t word32 = p->word32;
  GameMode_SetPlayerFlag32Bit11(p, 3);
  EXPECT_EQ(p->word32, word32 | (1u << 11));
  GameMode_SetPlayerWord28(p, 0x12345);
  EXPECT_EQ(p->word28 & 0xFFFF, 0x2345u);

  RosterRecord_StoreField(p, PLAYERDATA_MODIFIED, 0);
  RosterData_PushWriteLock(1);
  GameMode_SetPlayerDayStamp(p, 7);
  GameMode_SetPlayerFlag32Bit11(p, 0);
  RosterData_PopWriteLock();
  EXPECT_EQ(GameMode_GetPlayerDayStamp(p), 0x1FF);
  EXPECT_NE(p->word32 & (1u << 11), 0u);
  EXPECT_EQ(p->word208 & 0x80000000u, 0u);

  p->word52 = (p->word52 & ~(0x7Fu << 17)) | (31u << 17);
  EXPECT_EQ(GameMode_GetMinutesAllotment(p), 31);
}

TEST_F(LeagueQueries, LeagueRecordsFallBackToEntryZeroAndHonourTheLock) {
  GameMode_SetLeagueRecord(5, 1234, 0x2A000000, 61);
  EXPECT_EQ(GameMode_GetLeagueRecordValue(5), 61);
  EXPECT_EQ(GameMode_GetLeagueRecord(5)->holder, 1234u);
  EXPECT_EQ(GameMode_GetLeagueRecord(5)->detail, 0x2A000000u);
  for (int32_t k : {-1, 14, 99}) {
    GameMode_SetLeagueRecord(k, 7, 8, 40 + k);
    EXPECT_EQ(GameMode_GetLeagueRecordValue(0), 40 + k);
    EXPECT_EQ(GameMode_GetLeagueRecordValue(k), 40 + k);
    EXPECT_EQ(GameMode_GetLeagueRecord(k), GameMode_GetLeagueRecord(0));
  }
  // Locked: no entry changes, whatever its number.
  RosterData_PushWriteLock(1);
  for (int32_t k : {0, 3, 4, 13}) GameMode_SetLeagueRecord(k, 1, 1, 1);
  RosterData_PopWriteLock();
  EXPECT_EQ(GameMode_GetLeagueRecordValue(5), 61);
  EXPECT_EQ(GameMode_GetLeagueRecordValue(0), 139);
  EXPECT_EQ(GameMode_GetLeagueRecordValue(13), 0);

  uint8_t block[GAMEMODE_LEAGUE_RECORD_BLOCK_SIZE];
  GameMode_CopyLeagueRecordsOut(block);
  GameMode_SetLeagueRecord(5, 0, 0, 0);
  RosterData_PushWriteLock(1);
  GameMode_CopyLeagueRecordsIn(block);
  RosterData_PopWriteLock();
  EXPECT_EQ(GameMode_GetLeagueRecordValue(5), 0);
  GameMode_CopyLeagueRecordsIn(block);
  EXPECT_EQ(GameMode_GetLeagueRecordValue(5), 61);
  EXPECT_EQ(std::memcmp(block, GameMode_GetLeagueRecords(), sizeof block), 0);
}

TEST_F(LeagueQueries, FranchiseCycleAndAdvanceMarks) {
  EXPECT_EQ(GameMode_GetFranchiseCycleLength(), 80);
  GameMode_SetFranchiseCycleState(1);
  EXPECT_EQ(GameMode_IsFranchiseCycleOn(), 1);
  EXPECT_EQ(GameMode_GetLeagueState()->franchise_cycle.word0 & 0xFF, 80u);
  GameMode_SetFranchiseCycleState(0);
  EXPECT_EQ(GameMode_IsFranchiseCycleOn(), 0);
  EXPECT_EQ(GameMode_GetLeagueState()->franchise_cycle.word0 & 0xFF, 79u);
  EXPECT_EQ(GameMode_RunFranchiseCycleStep(), 1);
  EXPECT_EQ(calls.cycle_steps, 1);

  GameMode_SetAllTeamAdvanceMarks();  // mode 0: nothing
  EXPECT_TRUE(calls.marked_slots.empty());
  for (int32_t mode : {1, 3}) {
    calls.marked_slots.clear();
    GameMode_SetLeagueMode(mode);
    GameMode_SetAllTeamAdvanceMarks();
    ASSERT_EQ(calls.marked_slots.size(), 30u) << mode;
    EXPECT_EQ(calls.marked_slots.front(), 0);
    EXPECT_EQ(calls.marked_slots.back(), 29);
  }
}

TEST_F(LeagueQueries, UserSlotTransferNeedsAPendingPhaseZero) {
  GameMode_SetLeagueMode(3);
  GameMode_GetUserSetup(2)->side = 1;
  GameMode_GetUserSetup(6)->side = 0;
  calls.slots[0] = 2;
  calls.slots[1] = 4;
  calls.slots[2] = 2;
  calls.list.active = 1;
  GameMode_TransferUserSlotSetup(2, 6, 1);  // nothing pending
  EXPECT_EQ(GameMode_GetUserSetup(6)->side, 0);
  EXPECT_EQ(calls.slots[0], 2);
  // Slots outside 0..9, equal slots and other phases do nothing.
  for (const auto& c : {std::array<int32_t, 3>{2, 2, 0}, {-1, 6, 0}, {2, 10, 0}, {2, 6, 2}})
    GameMode_TransferUserSlotSetup(c[0], c[1], c[2]);
  GameMode_TransferUserSlotSetup(2, 6, 1);
  EXPECT_EQ(GameMode_GetUserSetup(6)->side, 0);

  GameMode_TransferUserSlotSetup(2, 6, 0);
  GameMode_GetUserSetup(2)->side = 2;  // the word remembered is the earlier one
  GameMode_TransferUserSlotSetup(2, 6, 1);
  EXPECT_EQ(GameMode_GetUserSetup(6)->side, 1);
  EXPECT_EQ(calls.slots[0], 6);
  EXPECT_EQ(calls.slots[1], 4);
  EXPECT_EQ(calls.slots[2], 6);
  GameMode_GetUserSetup(6)->side = 0;
  GameMode_TransferUserSlotSetup(2, 6, 1);  // consumed
  EXPECT_EQ(GameMode_GetUserSetup(6)->side, 0);

  // An inactive list is left alone.
  calls.list.active = 0;
  calls.slots[0] = 2;
  GameMode_TransferUserSlotSetup(2, 6, 0);
  GameMode_TransferUserSlotSetup(2, 6, 1);
  EXPECT_EQ(calls.slots[0], 2);

  // Outside a career league only play type 3 with option 3 transfers.
  GameMode_SetLeagueMode(0);
  GameMode_GetUserSetup(6)->side = 0;
  GameMode_TransferUserSlotSetup(2, 6, 0);
  GameMode_TransferUserSlotSetup(2, 6, 1);
  EXPECT_EQ(GameMode_GetUserSetup(6)->side, 0);
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(3);
  GameMode_TransferUserSlotSetup(2, 6, 0);
  GameMode_TransferUserSlotSetup(2, 6, 1);
  EXPECT_EQ(GameMode_GetUserSetup(6)->side, 2);
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) GameMode_GetUserSetup(u)->side = 0;
}

TEST_F(LeagueQueries, UserTeamCursorWrapsOverTheCount) {
  GameMode_SetUserTeamFlag(Slot(4), 1);
  GameMode_SetUserTeamFlag(Slot(11), 1);
  GameMode_SetUserTeamCursorCount(2);
  EXPECT_EQ(GameMode_GetCursorUserTeam(), Slot(4));
  GameMode_NextUserTeamCursor();
  EXPECT_EQ(GameMode_GetCursorUserTeam(), Slot(11));
  GameMode_NextUserTeamCursor();
  EXPECT_EQ(GameMode_GetUserTeamCursor(), 0);
  GameMode_PreviousUserTeamCursor();
  EXPECT_EQ(GameMode_GetUserTeamCursor(), 1);
  // A count above the user teams leaves the cursor past them: no team.
  GameMode_SetUserTeamCursorCount(3);
  GameMode_NextUserTeamCursor();
  EXPECT_EQ(GameMode_GetCursorUserTeam(), nullptr);
  GameMode_NextUserTeamCursor();
  EXPECT_EQ(GameMode_GetUserTeamCursor(), 0);
  GameMode_SetUserTeamFlag(Slot(4), 0);
  GameMode_SetUserTeamFlag(Slot(11), 0);
  GameMode_SetUserTeamCursorCount(0);
}

TEST_F(LeagueQueries, PositionTablesAnswerOutsideTheirRangeWithNo) {
  EXPECT_EQ(GameMode_IsPositionInRow(0, 5), 1);
  EXPECT_EQ(GameMode_IsPositionInRow(1, 1), 0);
  EXPECT_EQ(GameMode_IsPositionInRow(7, 4), 1);
  for (int32_t p = 0; p < 6; ++p) EXPECT_EQ(GameMode_IsPositionInRow(8, p), 0);
  EXPECT_EQ(GameMode_IsPositionInRow(9, 0), 0);
  EXPECT_EQ(GameMode_IsPositionInRow(0, 6), 0);
  EXPECT_EQ(GameMode_IsPositionInRow(-1, 0), 0);
  int32_t by_position = 0, any = 0;
  for (int32_t g = 0; g < 4; ++g) {
    by_position += GameMode_GetLineupGroupCount(0, g);
    any += GameMode_GetLineupGroupCount(1, g);
  }
  EXPECT_EQ(by_position, 5);
  EXPECT_EQ(any, 5);
  EXPECT_EQ(GameMode_GetLineupGroupCount(2, 0), 0);
  EXPECT_EQ(GameMode_IsPositionInGroup(4, 3), 1);
  EXPECT_EQ(GameMode_IsPositionInGroup(4, 2), 0);
  EXPECT_EQ(GameMode_IsPositionInGroup(3, 0), 1);
  EXPECT_EQ(GameMode_GetTeamGridTeam(2, 0), nullptr);
  EXPECT_EQ(GameMode_GetTeamGridTeam(0, 8), nullptr);
  TEAMDATA* first = GameMode_GetTeamGridTeam(0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->team_id, 25);
  EXPECT_EQ(GameMode_GetTeamGridTeam(1, 6)->team_id, 0);
}

TEST_F(LeagueQueries, TrainingGainFallsWithTheRatingBetweenOneAndThreeAndAHalf) {
  const struct {
    int32_t rating;
    float gain;
  } cases[] = {{25, 3.5f}, {50, 3.5f}, {64, 2.5f}, {85, 1.0f}, {99, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(GameMode_GetTrainingGain(c.rating), c.gain) << c.rating;

  PLAYERDATA* p = Slot(0)->players[2].get();
  RosterRecord_SetFieldByIndex(p, 3, 50);
  RosterRecord_SetFieldByIndex(p, 7, 98);
  RosterRecord_SetFieldByIndex(p, 9, 60);
  calls.has_drill = 1;
  calls.drill = {3, 1, 7, 0, 9};  // the third rating is flagged off
  GameMode_ApplyTrainingDrill(1, p);
  EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(p, 3), 53);
  EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(p, 7), 99);  // capped
  EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(p, 9), 60);
  // No drill row: nothing changes.
  calls.has_drill = 0;
  GameMode_ApplyTrainingDrill(1, p);
  EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(p, 3), 53);
}

TEST_F(LeagueQueries, MarkLeagueInSeasonByModeAndPhase) {
  const struct {
    int32_t mode, phase, marked;
  } cases[] = {{1, 13, 1}, {3, 14, 1}, {1, 12, 0}, {3, 5, 0}, {2, 0, 1}, {0, 13, 0}, {4, 14, 0}};
  for (const auto& c : cases) {
    GameMode_SetLeagueMode(c.mode);
    GameMode_SetSeasonPhase(c.phase);
    RosterData_PushWriteLock(0);
    GameMode_SetLeagueOption(0);
    RosterData_PopWriteLock();
    GameMode_SetLocalOptionA(0);
    GameMode_MarkLeagueInSeason();
    EXPECT_EQ(GameMode_GetLeagueOption2(), 0);
    GameMode_SetLocalOptionA(1);
    GameMode_MarkLeagueInSeason();
    EXPECT_EQ(GameMode_GetLeagueOption2(), c.marked) << c.mode << " " << c.phase;
  }
  GameMode_SetSeasonPhase(0);
}

// The notice is for a user-controlled team; its league-group test asks
// about the injured player's own team.
TEST_F(LeagueQueries, InjuryNoticeTestsTheLeagueGroupOfThePlayersOwnTeam) {
  TEAMDATA* own = Slot(6);
  TEAMDATA* shown_for = Slot(8);
  PLAYERDATA* player = own->players[0].get();
  player->team = own;
  RosterRecord_StoreField(player, PLAYERDATA_INJURY_TYPE, 5);
  player->injury_days = 10;
  GameMode_SetUserTeamFlag(shown_for, 1);
  SetDivision(own, 6);
  SetDivision(shown_for, 1);  // not a league-group team itself
  calls.arena_word = 9;

  GameMode_NoticeInjuredPlayer(player, nullptr, shown_for, nullptr);
  ASSERT_EQ(calls.boxes.size(), 1u);
  EXPECT_EQ(calls.boxes[0], GAMEMODE_INJURY_NOTICE_OUT);
  EXPECT_EQ(calls.boxed_player, player);
  EXPECT_EQ(calls.arena_word, 0);
  calls.playable = 1;
  GameMode_NoticeInjuredPlayer(player, nullptr, shown_for, nullptr);
  ASSERT_EQ(calls.boxes.size(), 2u);
  EXPECT_EQ(calls.boxes[1], GAMEMODE_INJURY_NOTICE_PLAYABLE);

  // The player's team outside the league groups: no notice, even when the
  // team it is raised for is one.
  SetDivision(own, 2);
  SetDivision(shown_for, 7);
  GameMode_NoticeInjuredPlayer(player, nullptr, shown_for, nullptr);
  EXPECT_EQ(calls.boxes.size(), 2u);
  SetDivision(own, 7);

  int32_t connection = 0;
  const struct {
    const char* why;
    TEAMDATA* given;
    TEAMDATA* team;
    int32_t user_controlled;
    int32_t online;
  } silent[] = {{"given team", own, shown_for, 0, 0},
                {"null team", nullptr, nullptr, 0, 0},
                {"not a user team", nullptr, Slot(9), 0, 0},
                {"franchise user-control word", nullptr, shown_for, 1, 0},
                {"online franchise", nullptr, shown_for, 0, 1}};
  for (const auto& c : silent) {
    calls.user_controlled_slot = c.user_controlled ? GameMode_GetTeamSlot(shown_for) : -1;
    GameMode_SetOnlineFranchise(c.online ? &connection : nullptr);
    GameMode_NoticeInjuredPlayer(player, c.given, c.team, nullptr);
    EXPECT_EQ(calls.boxes.size(), 2u) << c.why;
  }
  GameMode_SetOnlineFranchise(nullptr);
  calls.user_controlled_slot = -1;
  GameMode_NoticeInjuredPlayer(player, nullptr, shown_for, nullptr);
  EXPECT_EQ(calls.boxes.size(), 3u);
  GameMode_SetUserTeamFlag(shown_for, 0);
}

// Capture and restore bring back every value; in a network game only the
// audio levels come back, the options' setters ignoring the writes.
TEST_F(LeagueQueries, SavedSettingValuesComeBackInOrder) {
  const auto snapshot = [] {
    std::vector<float> v;
    for (int32_t at : {196, 200, 204, 208, 212, 216, 220, 224, 228, 232}) v.push_back(GameMode_GetAudioLevel(at));
    for (int32_t x : {GameMode_GetAudioMode(), GameMode_GetMatchStartOption(), GameMode_GetThreeWayOption160(),
                      GameMode_GetFourWayOption12(), GameMode_GetMatchOption128(), GameMode_GetGeneralOption168(),
                      GameMode_GetGeneralOption172(), GameMode_GetThreeWayOption176(), GameMode_GetShellOption180(),
                      GameMode_GetFourWayOption300()})
      v.push_back(static_cast<float>(x));
    v.push_back(GameMode_GetDisplayValue304());
    v.push_back(GameMode_GetDisplayValue308());
    return v;
  };
  const auto scramble = [] {
    for (int32_t at : {196, 200, 204, 208, 212, 216, 220, 224, 228, 232}) GameMode_SetAudioLevel(at, 0.15f);
    GameMode_SetAudioMode(2);
    GameMode_SetMatchStartOption(2);
    GameMode_SetThreeWayOption160(0);
    GameMode_SetFourWayOption12(3);
    GameMode_SetMatchOption128(!GameMode_GetMatchOption128());
    GameMode_SetGeneralOption168(!GameMode_GetGeneralOption168());
    GameMode_SetGeneralOption172(!GameMode_GetGeneralOption172());
    GameMode_SetThreeWayOption176(2);
    GameMode_SetShellOption180(!GameMode_GetShellOption180());
    GameMode_SetFourWayOption300(3);
    GameMode_SetDisplayValue304(0.9f);
    GameMode_SetDisplayValue308(0.1f);
  };
  // The custom preset keeps the captured levels when it is applied again.
  GameMode_SetAudioMode(5);
  GameMode_SetAudioLevel(200, 0.35f);
  const std::vector<float> before = snapshot();
  GameMode_CaptureSettingValues();
  scramble();
  ASSERT_NE(snapshot(), before);
  GameMode_RestoreSettingValues();
  EXPECT_EQ(snapshot(), before);

  GameMode_CaptureSettingValues();
  scramble();
  const std::vector<float> scrambled = snapshot();
  GameMode_SetNetworkGame(1);
  GameMode_RestoreSettingValues();
  GameMode_SetNetworkGame(0);
  const std::vector<float> after = snapshot();
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], i < 10 ? before[i] : scrambled[i]) << i;
}

TEST_F(LeagueQueries, ServicesMissingAnswerAsAnEmptyWorld) {
  GameMode_SetLeagueQueryServices(nullptr);
  GameMode_SetLeagueMode(1);
  EXPECT_EQ(GameMode_HasModeSong(), 0);
  EXPECT_EQ(GameMode_PrepareGameLoader(), 0);
  EXPECT_EQ(GameMode_IsTeamInBrackets(Slot(0)), 0);
  EXPECT_EQ(GameMode_SettleCareerAfterMatch(), 1);
  GameMode_SetAllTeamAdvanceMarks();
  GameMode_PostPendingMenuEvent(nullptr);
  const LEAGUE_DATE date = RosterData_MakeDate(2012, 1, 10, 0, 0);
  EXPECT_EQ(GameMode_GetInjuryReturnDate(date, 5, Slot(0)), RosterData_AddDays(date, 5));
}

}  // namespace league_queries_test
