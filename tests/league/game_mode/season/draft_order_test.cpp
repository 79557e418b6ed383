// The draft order over the default league in a franchise league whose slot s
// is roster team s.
#include <gtest/gtest.h>

#include <map>

#include "league/game_mode/season/draft_order.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_setters.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_operations.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/standalone_player.h"
#include "tests/league/roster_fixture.h"

namespace draft_order_test {

int32_t order_setting = 0;
int64_t online_now = 0;
int32_t wrap_ups = 0;
int32_t advances = 0;
std::map<const PLAYERDATA*, float> values;

GAMEMODE_DRAFT_SERVICES Services() {
  GAMEMODE_DRAFT_SERVICES s{};
  s.get_draft_order_setting = [] { return order_setting; };
  s.get_online_time = [] { return online_now; };
  s.draft_wrap_up = [] { ++wrap_ups; };
  s.advance_after_draft = [] { ++advances; };
  s.get_player_value = [](PLAYERDATA* p, TEAMDATA*) { return values.count(p) ? values[p] : 0.0f; };
  s.get_team_strength = [](TEAMDATA*, PLAYERDATA*) { return 1.0f; };
  return s;
}

class DraftOrder : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    GameMode_SetLeagueMode(1);
    for (int32_t s = 0; s < 30; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(s));
    GameMode_SetLeagueDate(RosterData_MakeDate(2011, 6, 1, 11, 59));
    order_setting = 0;
    online_now = 0;
    wrap_ups = advances = 0;
    values.clear();
    const GAMEMODE_DRAFT_SERVICES s = Services();
    GameMode_SetDraftServices(&s);
  }
  void TearDown() override {
    GameMode_SetDraftServices(nullptr);
    ROSTER_TEST::TearDown();
  }
  static LEAGUE_STATE* State() { return GameMode_GetLeagueState(); }
  // Round 0 in league slot order, 0..size-1.
  static void FillRoundZero(int32_t size) {
    for (int32_t j = 0; j < size; ++j) GameMode_SetPickTeam(0, j, GameMode_GetTeamBySlot(j));
  }
};

TEST_F(DraftOrder, MirroredRoundsFollowTheDraftOrderSetting) {
  struct CASE {
    int32_t setting;
    int32_t round, pick, expected_slot;
  };
  const CASE cases[] = {
      {1, 1, 0, 29}, {1, 1, 29, 0}, {1, 2, 0, 0}, {1, 3, 5, 24}, {1, 11, 0, 29},
      {0, 1, 0, 0},  {0, 1, 29, 29}, {0, 3, 5, 5},
  };
  for (const CASE& c : cases) {
    order_setting = c.setting;
    GameMode_StartDraft(1, 30);
    ASSERT_EQ(GameMode_GetDraftRoundCount(), 12);
    ASSERT_TRUE(GameMode_IsFantasyDraft());
    FillRoundZero(30);
    GameMode_MirrorFirstRound();
    EXPECT_EQ(GameMode_GetTeamSlot(GameMode_GetPickTeam(c.round, c.pick)), c.expected_slot)
        << "setting " << c.setting << " round " << c.round << " pick " << c.pick;
  }
}

TEST_F(DraftOrder, MirroringNeedsTheFantasyDraft) {
  order_setting = 1;
  GameMode_StartDraft(0, 30);
  FillRoundZero(30);
  GameMode_MirrorFirstRound();
  EXPECT_EQ(GameMode_GetPickTeam(1, 0), GameMode_GetPickTeam(1, 1));  // untouched: participant 0
  EXPECT_EQ(GameMode_GetTeamSlot(GameMode_GetPickTeam(1, 0)), 0);
}

TEST_F(DraftOrder, TheLastPickSetsTheFinishedBit) {
  GameMode_StartDraft(0, 3);
  ASSERT_EQ(GameMode_GetDraftRoundCount(), 2);
  int32_t finished = -1;
  for (int32_t n = 0; n < 5; ++n) {
    EXPECT_EQ(GameMode_GetCurrentAbsolutePick(), n);
    GameMode_AdvanceDraftPick(&finished);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(GameMode_IsDraftFinished());
  }
  EXPECT_EQ(GameMode_GetDraftRound(), 1);
  EXPECT_EQ(GameMode_GetDraftPickInRound(), 2);
  GameMode_AdvanceDraftPick(&finished);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(GameMode_IsDraftFinished());
  EXPECT_EQ(GameMode_GetTeamOnClock(), nullptr);
  EXPECT_EQ(GameMode_MakePick(RosterData_GetPlayer(0), nullptr), 0);
}

// A franchise player is edited through the editors only while a fantasy
// draft runs: the draft flags decide the editing check's last step.
TEST_F(DraftOrder, FranchiseEditingFollowsTheDraftFlags) {
  struct CASE {
    const char* stage;
    int32_t fantasy, finish, end;  // how the draft is started and taken on
    int32_t is_fantasy, is_finished, editable;
  };
  for (const CASE& c : {CASE{"no draft", -1, 0, 0, 0, 0, 0}, CASE{"franchise draft", 0, 0, 0, 0, 0, 0},
                        CASE{"franchise draft done", 0, 1, 0, 0, 1, 0}, CASE{"fantasy draft", 1, 0, 0, 1, 0, 1},
                        CASE{"fantasy draft done", 1, 1, 0, 1, 1, 0}, CASE{"fantasy draft ended", 1, 0, 1, 0, 0, 0}}) {
    GameMode_ResetDraft();
    if (c.fantasy >= 0) GameMode_StartDraft(c.fantasy, 2);
    while (c.finish && !GameMode_IsDraftFinished()) GameMode_AdvanceDraftPick();
    if (c.end) GameMode_EndFantasyDraft();
    PLAYERDATA* player = RosterData_GetPlayer(20);
    EXPECT_EQ(GameMode_IsFantasyDraft(), c.is_fantasy) << c.stage;
    EXPECT_EQ(GameMode_IsDraftFinished(), c.is_finished) << c.stage;
    EXPECT_EQ(RosterRecord_IsFranchiseEditable(player), c.editable) << c.stage;
    // Outside a franchise league the draft flags play no part.
    LEAGUE_HEADER* header = GameMode_GetLeagueHeader();
    header->flags = (header->flags & ~(7u << 14)) | (3u << 14);
    EXPECT_EQ(RosterRecord_IsFranchiseEditable(player), 1) << c.stage;
    header->flags = (header->flags & ~(7u << 14)) | (1u << 14);
  }
}

TEST_F(DraftOrder, PicksMapToRoundsAndTeams) {
  GameMode_StartDraft(0, 3);
  int32_t round = -1, pick = -1;
  EXPECT_EQ(GameMode_SplitAbsolutePick(4, &round, &pick), 1);
  EXPECT_EQ(round, 1);
  EXPECT_EQ(pick, 1);
  EXPECT_EQ(GameMode_SplitAbsolutePick(6, &round, &pick), 0);
  EXPECT_EQ(GameMode_GetAbsolutePick(1, 2), 5);

  // A participant place of 255 has no team; a new team takes the first
  // empty place and keeps it.
  GameMode_SetPickTeam(0, 0, GameMode_GetTeamBySlot(7));
  EXPECT_EQ(State()->draft_participants[0], 7);
  EXPECT_EQ(GameMode_GetDraftParticipant(GameMode_GetTeamBySlot(7)), 0);
  EXPECT_EQ(GameMode_GetDraftParticipant(GameMode_GetTeamBySlot(9)), 1);
  GameMode_SetStateValue(&State()->draft_picks[1].participant, 2);
  EXPECT_EQ(GameMode_GetPickTeam(0, 1), nullptr);
  EXPECT_EQ(GameMode_GetTeamSlot(GameMode_GetTeamOnClock()), 7);
  for (int32_t i = 0; i < 30; ++i) GameMode_SetStateValue(&State()->draft_participants[i], i);
  EXPECT_EQ(GameMode_GetDraftParticipant(GameMode_GetTeamBySlot(40)), 0);  // all taken

  // The pick stores the player, signs him through the engine and moves on.
  PLAYERDATA* signed_player = nullptr;
  GAMEMODE_DRAFT_SERVICES s = Services();
  static PLAYERDATA** seen = &signed_player;
  s.sign_draft_pick = [](PLAYERDATA* p, TEAMDATA*) { *seen = p; };
  GameMode_SetDraftServices(&s);
  ASSERT_EQ(GameMode_MakePick(RosterData_GetPlayer(12), nullptr), 1);
  EXPECT_EQ(signed_player, RosterData_GetPlayer(12));
  EXPECT_EQ(GameMode_GetPickPlayer(0, 0), RosterData_GetPlayer(12));
  EXPECT_EQ(GameMode_GetCurrentAbsolutePick(), 1);
}

TEST_F(DraftOrder, ExtendingARoundMovesLaterRoundsAndRefusesPastTheTables) {
  GameMode_StartDraft(0, 3);
  GameMode_SetPickTeam(0, 0, GameMode_GetTeamBySlot(2));  // participant 0
  GameMode_SetPickTeam(1, 0, GameMode_GetTeamBySlot(5));  // participant 1
  // A lookup past the end of round 0 makes room for it.
  GameMode_GetPickTeam(0, 4);
  EXPECT_EQ(State()->draft_picks[3].participant, 0);  // the new picks are cleared
  EXPECT_EQ(State()->draft_picks[4].participant, 0);
  EXPECT_EQ(State()->draft_picks[5].participant, 1);  // round 1's first pick, moved up
  EXPECT_EQ(GameMode_GetRoundPickCount(0), 5);
  EXPECT_EQ(State()->draft_round_starts[1], 5);
  EXPECT_EQ(State()->draft_round_starts[2], 8);
  EXPECT_EQ(GameMode_GetTeamSlot(GameMode_GetPickTeam(1, 0)), 5);

  // Twelve rounds of 30 fill the 360 picks: nothing more fits.
  GameMode_StartDraft(1, 30);
  EXPECT_EQ(GameMode_ExtendDraftRound(0, 1), 0);
  EXPECT_EQ(GameMode_ExtendDraftRound(11, 1), 0);
  EXPECT_EQ(GameMode_ExtendDraftRound(12, 1), 0);
  EXPECT_EQ(GameMode_ExtendDraftRound(0, -1), 0);
  EXPECT_EQ(GameMode_GetPickTeam(11, 30), nullptr);
  EXPECT_EQ(State()->draft_round_starts[12], 360);
  EXPECT_EQ(State()->draft_round_starts[1], 30);
  EXPECT_EQ(GameMode_GetRoundPickCount(12), 0);
}

TEST_F(DraftOrder, AgeCutsTheValueOfOlderPlayersInTheFirstFiveRounds) {
  EXPECT_FLOAT_EQ(GameMode_GetDraftAgeFactor(22), 1.0f);
  EXPECT_FLOAT_EQ(GameMode_GetDraftAgeFactor(28), 1.0f);
  EXPECT_FLOAT_EQ(GameMode_GetDraftAgeFactor(33), 0.97f);
  EXPECT_FLOAT_EQ(GameMode_GetDraftAgeFactor(38), 0.94f);
  EXPECT_FLOAT_EQ(GameMode_GetDraftAgeFactor(45), 0.94f);

  // Two unsigned players of one position: a 38-year-old worth 1.0 and a
  // 28-year-old worth 0.95.
  PLAYERDATA* old_player = RosterData_GetPlayer(0);
  PLAYERDATA* young = RosterData_GetPlayer(1);
  TEAMDATA* team = GameMode_GetTeamBySlot(3);
  for (PLAYERDATA* p : {old_player, young}) {
    if (TEAMDATA* t = p->team.get()) RosterRecord_RemovePlayerFromTeam(t, p);
    RosterRecord_SetPlayerPosition(p, 2);
    RosterData_AddFreeAgent(p);
  }
  FREEAGENTDATA* block = RosterData_GetFreeAgentBlock(0);
  ASSERT_NE(block, nullptr);
  for (int32_t i = 0; i < block->count; ++i) values[block->players[i].get()] = 0.1f;
  RosterRecord_SetPlayerBirthYear(old_player, 1973);
  RosterRecord_SetPlayerBirthYear(young, 1983);
  GameMode_SetLeagueMode(4);  // age = 2011 - birth year
  ASSERT_EQ(RosterRecord_GetAge(old_player), 38);
  ASSERT_EQ(RosterRecord_GetAge(young), 28);
  values[old_player] = 1.0f;
  values[young] = 0.95f;
  GameMode_StartDraft(0, 30);
  EXPECT_EQ(GameMode_PickBestAvailable(team), young);
  GameMode_SetStateValue(&State()->draft_round, 5);
  EXPECT_EQ(GameMode_PickBestAvailable(team), old_player);
}

TEST_F(DraftOrder, TimedPicksSetTheDeadlines) {
  GameMode_StartDraft(0, 1);
  FillRoundZero(1);
  GameMode_SetPickTeam(1, 0, GameMode_GetTeamBySlot(1));
  online_now = 1000;
  GameMode_SetSeasonPhase(8);
  int64_t deadline = 0;
  EXPECT_EQ(GameMode_MakeTimedPick(&deadline, RosterData_GetPlayer(2), nullptr), 1);
  EXPECT_EQ(State()->long_pick_deadline, 94000);
  EXPECT_EQ(State()->short_pick_deadline, 16000);
  EXPECT_EQ(deadline, 16000);  // the team on the clock has no member present

  // The last pick ends the timing and the engine advances.
  GameMode_SetLeagueFlag(GameMode_GetSeasonFlagWord(), GAMEMODE_SEASON_FLAG_DRAFT_TIMED, 1);
  GameMode_SetSeasonPhase(13);
  online_now = 5000;
  RosterData_PushWriteLock(1);  // the pick writes regardless
  EXPECT_EQ(GameMode_MakeTimedPick(&deadline, RosterData_GetPlayer(3), nullptr), 1);
  RosterData_PopWriteLock();
  EXPECT_EQ(State()->short_pick_deadline, 9000);
  EXPECT_TRUE(GameMode_IsDraftFinished());
  EXPECT_FALSE(GameMode_IsDraftTimed());
  EXPECT_EQ(advances, 1);
  EXPECT_EQ(deadline, 95000);
}

TEST_F(DraftOrder, AutoDraftFillsEveryPickOfAFantasyDraft) {
  // Four teams of two rounds pick from the free agents; every pick names a
  // different player and the draft ends with the wrap-up.
  GameMode_StartDraft(1, 4);
  for (int32_t j = 0; j < 4; ++j) GameMode_SetPickTeam(0, j, GameMode_GetTeamBySlot(j));
  GameMode_MirrorFirstRound();
  FREEAGENTDATA* block = RosterData_GetFreeAgentBlock(0);
  ASSERT_NE(block, nullptr);
  ASSERT_GE(block->count, 48);
  for (int32_t i = 0; i < block->count; ++i) values[block->players[i].get()] = 0.5f + 0.001f * static_cast<float>(i);
  GameMode_AutoDraftRemaining();
  EXPECT_TRUE(GameMode_IsDraftFinished());
  EXPECT_FALSE(GameMode_IsFantasyDraft());
  EXPECT_EQ(wrap_ups, 1);
  std::map<const PLAYERDATA*, int32_t> seen;
  for (int32_t r = 0; r < 12; ++r)
    for (int32_t p = 0; p < 4; ++p) {
      PLAYERDATA* player = GameMode_GetPickPlayer(r, p);
      ASSERT_NE(player, nullptr) << r << " " << p;
      EXPECT_EQ(player->team.get(), GameMode_GetPickTeam(r, p));
      EXPECT_EQ(seen[player]++, 0);
    }
}

}  // namespace draft_order_test
