#include "gameplay/players/events/team_situation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/behavior/courtside/group_rows.h"
#include "gameplay/gametype/core/game_type_queries.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/players/sideline/side_records.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/players/order/user_game_summary.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace team_situation_test {

using match_fixture::MATCH_TEST;
using match_fixture::SetClock;
using match_fixture::SetMargin;

class TEAM_SITUATION_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    // The in-match rows carry their side: bit 0x400 on the away rows.
    for (int32_t side = 0; side < 2; ++side)
      for (PLAYERDATA& r : match_fixture::Rows().rows[side]) {
        saved_flags_.push_back(r.word116);
        r.word116 = (r.word116 & ~0xC00u) | (side ? 0x400u : 0u);
      }
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    SetClock(1, 400.0f);
    SetMargin(0);
  }
  void TearDown() override {
    Player_SetSituationServices(nullptr);
    *Player_GetRecentPlayerMark() = RECENT_PLAYER_MARK{};
    *Player_GetUserGameSummary() = USER_GAME_SUMMARY{};
    MultiAnim_ClearPairingReference();
    size_t n = 0;
    for (int32_t side = 0; side < 2; ++side)
      for (PLAYERDATA& r : match_fixture::Rows().rows[side]) r.word116 = saved_flags_[n++];
    MATCH_TEST::TearDown();
  }
  std::vector<uint32_t> saved_flags_;
  static BoxScoreBlock& Box(GAME_ACTOR* a) {
    return Player_GetGameState(Actor_GetPlayerRow(a))->rules_record.box_score;
  }
  // Everybody at centre court except the actor, who stands at (x, z).
  static void Spread(GAME_ACTOR* actor, float x, float z) {
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Place(a, 0.0f, 0.0f);
    Place(actor, x, z);
  }
};

// ------------------------------------------------------------ bench level

TEST_F(TEAM_SITUATION_TEST, BenchLevelFollowsPeriodClockMarginAndThePreviousLevel) {
  struct CASE {
    int32_t period;
    float clock;
    int32_t margin, previous, level;
  };
  const CASE cases[] = {
      {3, 30.0f, 1, 3, 1},   {3, 30.0f, 30, 0, 1},   // third period: 1 whatever the score
      {4, 90.0f, 4, 0, 1},   {4, 90.0f, 4, 1, 1},   {4, 90.0f, 4, 3, 3},
      {4, 50.0f, 4, 2, 2},   {4, 50.0f, 4, 1, 2},   {4, 50.0f, 6, 1, 1},
      {4, 50.0f, -4, 2, 2},  // the margin counts either way
      {4, 90.0f, 18, 1, 0},  {4, 90.0f, 18, 0, 1},  {4, 90.0f, 21, 0, 0},
      {5, 100.0f, 3, 0, 3},  {4, 121.0f, 0, 0, 1},
  };
  for (const CASE& c : cases) {
    SetClock(c.period, c.clock);
    SetMargin(c.margin);
    Home()->bench_column = c.previous;
    EXPECT_EQ(Player_GetTeamBenchLevel(Home()), c.level)
        << c.period << " " << c.clock << " " << c.margin << " " << c.previous;
  }
}

TEST_F(TEAM_SITUATION_TEST, BreakawayAndThreePointAttemptRaiseTheThirdPeriodToThree) {
  SetClock(3, 300.0f);
  GAME_ACTOR* runner = Slot(Home(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  // Home attacks +z; the runner is ahead of every defender.
  Spread(runner, 0.0f, 900.0f);
  Ball_SetHolder(ball, runner);
  Home()->control->phase = 2;
  EXPECT_EQ(Player_GetTeamBenchLevel(Home()), 3);
  EXPECT_EQ(Player_GetTeamBenchLevel(Away()), 1);
  // A defender nearer the basket: no breakaway.
  Place(Slot(Away(), 3), 0.0f, 1100.0f);
  EXPECT_EQ(Player_GetTeamBenchLevel(Home()), 1);
  // Outside the early-offence phase: none either.
  Place(Slot(Away(), 3), 0.0f, 0.0f);
  Home()->control->phase = 3;
  EXPECT_EQ(Player_GetTeamBenchLevel(Home()), 1);

  // A three in the air by the team's shooter.
  Ball_ReleaseFromHolder(ball, 3);
  ball->flags |= 0x400u;
  ball->shooter = runner;
  EXPECT_EQ(Player_GetTeamBenchLevel(Home()), 3);
  EXPECT_EQ(Player_GetTeamBenchLevel(Away()), 1);
  ball->flags &= ~0x400u;
  EXPECT_EQ(Player_GetTeamBenchLevel(Home()), 1);
}

TEST_F(TEAM_SITUATION_TEST, ShotFollowFlagCountsTheThreeUntilTenSecondsAfterItsStamp) {
  SetClock(3, 700.0f);  // elapsed 20 s into the third period
  GAME_ACTOR* shooter = Slot(Home(), 2);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, shooter);
  Ball_ReleaseFromHolder(ball, 7);  // loose, the shooter its last holder
  ball->flags |= 0x400u;
  ball->shooter = shooter;
  shooter->anim_state->desc = &Player_ShotFollowState;
  const float now = Rules_GetElapsedGameTime();
  Player_SetShotFollowWords(shooter->anim_state, {1, now - 5.0f});
  EXPECT_EQ(Player_GetTeamBenchLevel(Home()), 3);
  Player_SetShotFollowWords(shooter->anim_state, {1, now - 10.5f});
  EXPECT_EQ(Player_GetTeamBenchLevel(Home()), 1);
  const PLAYER_SHOT_FOLLOW_WORDS after = Player_GetShotFollowWords(shooter->anim_state);
  EXPECT_EQ(after.flag, 0);
  EXPECT_EQ(after.stamp, 3.4028235e38f);
  shooter->anim_state->desc = nullptr;
}

TEST_F(TEAM_SITUATION_TEST, DunkContestKeepsLevelOne) {
  const int32_t saved_type = GameMode_GetPlayType();
  const int32_t saved_variant = GameMode_GetPlayVariant();
  SetClock(4, 10.0f);
  SetMargin(1);
  Home()->bench_column = 3;
  ASSERT_EQ(Player_GetTeamBenchLevel(Home()), 3);
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  ASSERT_EQ(GameMode_IsLocalVariant2(), 1);
  EXPECT_EQ(Player_GetTeamBenchLevel(Home()), 1);
  GameMode_SetPlayVariant(saved_variant);
  GameMode_SetPlayType(saved_type);
}

// ------------------------------------------------------------ fouls, timeouts

TEST_F(TEAM_SITUATION_TEST, FoulsToGiveByPeriodClockAndLateFouls) {
  struct CASE {
    int32_t period;
    float clock;
    int32_t fouls, late, give;
  };
  const CASE cases[] = {
      {2, 300.0f, 2, 0, 3}, {2, 100.0f, 2, 0, 1}, {2, 100.0f, 2, 1, 0}, {2, 120.0f, 2, 0, 3},
      {2, 300.0f, 7, 0, 0},  // never below 0
      {5, 200.0f, 1, 0, 3},  // overtime limit 4
      {0, 300.0f, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    SetClock(c.period, c.clock);
    Away()->court_side->period_fouls = c.fouls;
    Away()->court_side->late_fouls = c.late;
    EXPECT_EQ(Player_GetTeamFoulsToGive(1), c.give) << c.period << " " << c.clock << " " << c.fouls;
  }
  EXPECT_EQ(GameType_TeamFoulLimit(), 5);
}

TEST_F(TEAM_SITUATION_TEST, TimeoutsAreTheSumOfBothCounters) {
  Home()->court_side->timeouts[0] = 4;
  Home()->court_side->timeouts[1] = 1;
  Away()->court_side->timeouts[0] = 0;
  Away()->court_side->timeouts[1] = 2;
  EXPECT_EQ(Player_GetTeamTimeoutsLeft(0), 5);
  EXPECT_EQ(Player_GetTeamTimeoutsLeft(1), 2);
}

// ------------------------------------------------------------ double figures, fouls

TEST_F(TEAM_SITUATION_TEST, DoubleFiguresCountTheFiveCategoriesOfTheRow) {
  GAME_ACTOR* a = Slot(Home(), 1);
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  BoxScoreBlock& box = Box(a);
  box = BoxScoreBlock{};
  box.period_rows[2][0] = 12;
  box.period_pairs[2][0] = 4;
  box.period_pairs[2][1] = 6;
  box.period_groups[2][4] = 9;
  box.period_groups[2][1] = 9;
  box.period_groups[2][0] = 9;
  EXPECT_EQ(Player_CountDoubleFigureStats(p, 2), 2);
  box.period_groups[2][0] = 10;
  EXPECT_EQ(Player_CountDoubleFigureStats(p, 2), 3);
  EXPECT_EQ(Player_CountDoubleFigureStats(p, 1), 0);
  // The row value is one little-endian 32-bit value over counters 0 and 1.
  box.period_rows[2][0] = 0;
  box.period_rows[2][1] = 1;
  EXPECT_EQ(Player_CountDoubleFigureStats(p, 2), 3);
  box.period_rows[2][1] = 0x8000;  // a negative value
  EXPECT_EQ(Player_CountDoubleFigureStats(p, 2), 2);
  // Periods past 5 read the overtime row.
  box.period_rows[5][0] = 10;
  EXPECT_EQ(Player_CountDoubleFigureStats(p, 7), 1);
  EXPECT_EQ(Player_CountDoubleFigureStats(nullptr, 2), 0);
  EXPECT_EQ(Player_CountDoubleFigureStats(p, -1), 0);
}

TEST_F(TEAM_SITUATION_TEST, TeamDoubleFiguresWalkTheSideRoster) {
  for (int32_t side = 0; side < 2; ++side)
    for (PLAYERDATA* p = side ? Player_GetAwayFirstPlayer() : Player_GetHomeFirstPlayer(); p;
         p = side ? Player_GetAwayNextPlayer(p) : Player_GetHomeNextPlayer(p))
      Player_GetGameState(p)->rules_record.box_score = BoxScoreBlock{};
  // A bench player counts as much as one on the court.
  BoxScoreBlock& two = Box(Slot(Away(), 1));
  two.period_rows[0][0] = 20;
  two.period_groups[0][1] = 10;
  BoxScoreBlock& four = Box(Away()->first_bench);
  four.period_rows[0][0] = 30;
  four.period_pairs[0][0] = 12;
  four.period_groups[0][4] = 10;
  four.period_groups[0][0] = 11;
  EXPECT_EQ(Player_CountTeamDoubleFigures2(1, 0), 2);
  EXPECT_EQ(Player_CountTeamDoubleFigures3(1, 0), 1);
  EXPECT_EQ(Player_CountTeamDoubleFigures4(1, 0), 1);
  EXPECT_EQ(Player_CountTeamDoubleFigures2(0, 0), 0);
}

TEST_F(TEAM_SITUATION_TEST, FoulCountAndFoulingOutFollowTheRulesLimit) {
  GAME_ACTOR* a = Slot(Home(), 3);
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  Box(a).period_groups[0][2] = 6;
  Box(a).period_groups[1][2] = 2;  // a period row is not the total
  s->fouled_out = 0;
  GameType_SetRuleWord(1, 0);
  Player_UpdateFoulCount(s);
  EXPECT_EQ(s->fouls, 6);
  EXPECT_EQ(s->fouled_out, 0);  // limit 0: unchanged
  GameType_SetRuleWord(1, 6);
  Player_UpdateFoulCount(s);
  EXPECT_EQ(s->fouled_out, 1);
  Box(a).period_groups[0][2] = 5;
  Player_UpdateFoulCount(s);
  EXPECT_EQ(s->fouled_out, 0);
  const int32_t saved = GameMode_GetPlayType();
  GameMode_SetPlayType(4);
  s->fouled_out = 1;
  Player_UpdateFoulCount(s);
  EXPECT_EQ(s->fouled_out, 1);  // play type 4 keeps it
  GameMode_SetPlayType(saved);
}

// ------------------------------------------------------------ actors and users

TEST_F(TEAM_SITUATION_TEST, ActorOfAPlayerSearchesCourtBenchThenUnderOneOnOneTheOtherTeam) {
  GAME_ACTOR* court = Slot(Away(), 4);
  GAME_ACTOR* bench = Actor_GetNextTeammate(Away()->first_bench);
  EXPECT_EQ(Player_FindActorOfPlayer(Actor_GetPlayerRow(court)), court);
  EXPECT_EQ(Player_FindActorOfPlayer(Actor_GetPlayerRow(bench)), bench);
  EXPECT_EQ(Player_FindActorOfPlayer(nullptr), nullptr);
  // An away player playing for the home team is found only under rule bit 10.
  GAME_ACTOR* home = Slot(Home(), 2);
  PLAYER_ACTOR* hp = Actor_AsPlayer(home);
  PLAYERDATA* own = hp->player;
  hp->player = Actor_GetPlayerRow(court);
  Actor_AsPlayer(court)->player = nullptr;
  EXPECT_EQ(Player_FindActorOfPlayer(hp->player), nullptr);
  GameType_SetRuleWord(2, 1u << 10);
  EXPECT_EQ(Player_FindActorOfPlayer(hp->player), home);
  Actor_AsPlayer(court)->player = hp->player;
  hp->player = own;
}

TEST_F(TEAM_SITUATION_TEST, ControllingUserSlotIsTheControllersWithoutAKeyActor) {
  GAME_ACTOR* a = Slot(Home(), 1);
  a->controller->user_slot = 3;
  EXPECT_EQ(Player_GetControllingUserSlot(a), 3);
  a->controller->user_slot = -1;
  EXPECT_EQ(Player_GetControllingUserSlot(a), -1);
  EXPECT_EQ(Player_GetControllingUserSlot(nullptr), -1);
}

// ------------------------------------------------------------ recent mark

TEST_F(TEAM_SITUATION_TEST, MarkedPlayerIsCurrentOnlyWhileEveryConditionHolds) {
  GameType_SetState(GAME_STATE_LIVE);
  SetClock(1, 700.0f);  // 20 s elapsed
  GAME_ACTOR* marked = Slot(Home(), 2);
  GAME_ACTOR* holder = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Ball_GetCurrentBall()->state = 1;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->user_slot = -1;
  ASSERT_NE(Behavior_Push(marked, &Behavior_MarkCut), nullptr);
  RECENT_PLAYER_MARK* mark = Player_GetRecentPlayerMark();
  *mark = RECENT_PLAYER_MARK{marked, 15.0f, 1, 0};
  EXPECT_EQ(Player_IsMarkedPlayerCurrent(), 1);

  mark->mark_time = 9.0f;  // 11 s ago
  EXPECT_EQ(Player_IsMarkedPlayerCurrent(), 0);
  mark->mark_time = 15.0f;
  // Another computer player earlier in the list takes the cut: not him.
  ASSERT_NE(Behavior_Push(holder, &Behavior_MarkCut), nullptr);
  const bool holder_first = Behavior_FindMarkCandidate() == holder;
  EXPECT_EQ(Player_IsMarkedPlayerCurrent(), holder_first ? 0 : 1);
  Behavior_PopOne(holder);
  // A user takes him over.
  marked->controller->user_slot = 0;
  EXPECT_EQ(Player_IsMarkedPlayerCurrent(), 0);
  marked->controller->user_slot = -1;
  // He holds the ball himself.
  Ball_SetHolder(Ball_GetCurrentBall(), marked);
  EXPECT_EQ(Player_IsMarkedPlayerCurrent(), 0);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Player_IsMarkedPlayerCurrent(), 0);
  GameType_SetState(GAME_STATE_LIVE);
  mark->is_set = 0;
  EXPECT_EQ(Player_IsMarkedPlayerCurrent(), 0);
  Behavior_PopOne(marked);
}

TEST_F(TEAM_SITUATION_TEST, MarkedPlayerScreensInCategory23) {
  GAME_ACTOR* marked = Slot(Away(), 3);
  Player_GetRecentPlayerMark()->actor = marked;
  const ANIM_STATE_DESC screen = {0x23000005u};
  EXPECT_EQ(Player_IsMarkedPlayerScreening(), 0);
  marked->anim_state->desc = &screen;
  EXPECT_EQ(Player_IsMarkedPlayerScreening(), 1);
  EXPECT_EQ(Player_IsMarkedPlayerScreenSet(), 0);  // no screen state sets its word yet
  marked->anim_state->desc = nullptr;
  Player_GetRecentPlayerMark()->actor = nullptr;
  EXPECT_EQ(Player_IsMarkedPlayerScreening(), 0);
}

// ------------------------------------------------------------ behaviour groups

class GROUP_TEST : public TEAM_SITUATION_TEST {
 protected:
  void SetUp() override {
    TEAM_SITUATION_TEST::SetUp();
    group_ = BEHAVIOR_GROUP{};
    def_ = BEHAVIOR_GROUP_DEF{};
    group_.active = 1;
    group_.definition = &def_;
    for (int32_t i = 0; i < 3; ++i) {
      members_[i] = Slot(Home(), i + 1);
      group_.members[i] = members_[i];
      Behavior_GetParams<BEHAVIOR_GROUP_PARAMS>(Behavior_Push(members_[i], &Behavior_Group))->group = &group_;
    }
    group_.member_count = 3;
  }
  void TearDown() override {
    for (GAME_ACTOR* m : members_) Behavior_ClearStack(m);
    TEAM_SITUATION_TEST::TearDown();
  }
  BEHAVIOR_GROUP group_;
  BEHAVIOR_GROUP_DEF def_;
  GAME_ACTOR* members_[3];
};

TEST_F(GROUP_TEST, MemberAfterWrapsAndStopsAtTheCount) {
  EXPECT_EQ(Player_GetGroupMemberCount(members_[0]), 3);
  EXPECT_EQ(Player_GetGroupMemberAfter(members_[0], 1), members_[1]);
  EXPECT_EQ(Player_GetGroupMemberAfter(members_[2], 1), members_[0]);
  EXPECT_EQ(Player_GetGroupMemberAfter(members_[1], 2), members_[0]);
  EXPECT_EQ(Player_GetGroupMemberAfter(members_[1], 0), members_[1]);
  EXPECT_EQ(Player_GetGroupMemberAfter(members_[1], 3), nullptr);
  // Not a member, though its stack names the group.
  GAME_ACTOR* outsider = Slot(Home(), 5);
  Behavior_GetParams<BEHAVIOR_GROUP_PARAMS>(Behavior_Push(outsider, &Behavior_Group))->group = &group_;
  EXPECT_EQ(Player_GetGroupMemberAfter(outsider, 1), nullptr);
  Behavior_ClearStack(outsider);
  group_.active = 0;
  EXPECT_EQ(Player_GetGroupMemberCount(members_[0]), 0);
  EXPECT_EQ(Player_GetGroupMemberAfter(members_[0], 1), nullptr);
  EXPECT_EQ(Player_HasGroupBehavior(members_[0]), 1);
  EXPECT_EQ(Player_HasGroupBehavior(Slot(Away(), 1)), 0);
}

TEST_F(GROUP_TEST, NearestMemberIsStrictlyNearestAndHonoursBothFlags) {
  Place(members_[0], 0.0f, 0.0f);
  Place(members_[1], 300.0f, 0.0f);
  Place(members_[2], 0.0f, -300.0f);  // equal: the first wins
  EXPECT_EQ(Player_FindNearestGroupMember(members_[0]), members_[1]);
  Place(members_[2], 0.0f, -299.0f);
  EXPECT_EQ(Player_FindNearestGroupMember(members_[0]), members_[2]);
  // The actor's own record stops the search only when reached.
  def_.members[1].flags = BEHAVIOR_MEMBER_SELF_STOP;
  EXPECT_EQ(Player_FindNearestGroupMember(members_[0]), members_[2]);
  EXPECT_EQ(Player_FindNearestGroupMember(members_[1]), nullptr);
  def_.members[1].flags = 0;
  uint32_t off = BEHAVIOR_GROUP_NO_NEAREST;
  std::memcpy(reinterpret_cast<unsigned char*>(&def_) + 144, &off, sizeof(off));
  EXPECT_EQ(Player_FindNearestGroupMember(members_[0]), nullptr);
}

TEST_F(GROUP_TEST, HeadingFromTheGroupEntryThenTheSecondRowThenTheFacing) {
  GAME_ACTOR* a = members_[0];
  Behavior_GetParams<BEHAVIOR_GROUP_PARAMS>(Behavior_FindEntry(a, &Behavior_Group))->heading = 0x1234;
  Behavior_GetParams<BEHAVIOR_GROUP_PARAMS>(Behavior_Push(a, &Behavior_GroupHeading))->heading = 0x4321;
  EXPECT_EQ(Player_GetBehaviorHeading(a), 0x1234);
  Behavior_ClearStack(a);
  Behavior_GetParams<BEHAVIOR_GROUP_PARAMS>(Behavior_Push(a, &Behavior_GroupHeading))->heading = 0x4321;
  EXPECT_EQ(Player_GetBehaviorHeading(a), 0x4321);
  Behavior_ClearStack(a);
  a->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
  EXPECT_EQ(Player_GetBehaviorHeading(a), Anim_GetActorFacing(a));
  EXPECT_EQ(a->anim_state->state_flags & ANIM_STATE_OWN_FACING, 0u);
}

// ------------------------------------------------------------ export

TEST_F(TEAM_SITUATION_TEST, ExportWritesEveryValueAtItsOffset) {
  USER_GAME_SUMMARY* s = Player_GetUserGameSummary();
  *s = USER_GAME_SUMMARY{};
  s->settings_word = 0x1203;
  s->layout = 2;
  s->teams[0].count = 2;
  s->teams[0].values[0] = 7;
  s->teams[0].values[1] = -1;  // 32-bit values are zero-extended
  s->teams[0].values[2] = 99;  // beyond the count
  USER_GAME_RECORD& r = s->records[3];
  r.in_use = 1;
  r.is_home = 1;
  r.setup_byte = 0xFE;
  r.move_count = 0xFFFF;
  r.shot_count = 5;
  r.zone_counts[14] = 6;
  r.extra_counts[1] = 8;
  r.event_counts[16] = 9;
  s->records[4].move_count = 3;  // not in use: exported cleared
  PLAYER_SITUATION_SERVICES sv{};
  sv.team_stat = [](int32_t side, int32_t stat, int32_t, int32_t) { return stat == 55 ? (side ? 88.0f : 91.0f) : -5.0f; };
  sv.camera_setting = [] { return 4; };
  Player_SetSituationServices(&sv);

  GAME_SUMMARY_EXPORT out;
  std::memset(&out, 0xAB, sizeof(out));
  Player_ExportGameSummary(&out);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(&out);
  auto at = [b](size_t offset) {
    int64_t v;
    std::memcpy(&v, b + offset, sizeof(v));
    return v;
  };
  auto at32 = [b](size_t offset) {
    int32_t v;
    std::memcpy(&v, b + offset, sizeof(v));
    return v;
  };
  EXPECT_EQ(at(24), 3);
  EXPECT_EQ(at(32), 2);
  EXPECT_EQ(at(40), 4);
  EXPECT_EQ(at(48), 91);
  EXPECT_EQ(at(56), 88);
  uint16_t count;
  std::memcpy(&count, b + 72, sizeof(count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(at(72 + 8), 7);
  EXPECT_EQ(at(72 + 16), 0xFFFFFFFFll);
  std::memcpy(&count, b + 72 + 328, sizeof(count));
  EXPECT_EQ(count, 0);
  const size_t u = 728 + 304 * 3;
  EXPECT_EQ(at32(u), 1);
  EXPECT_EQ(at32(u + 4), 1);
  EXPECT_EQ(at(u + 8), 0xFFFF);
  EXPECT_EQ(at(u + 16), 5);
  EXPECT_EQ(at(u + 24), 0xFE);
  EXPECT_EQ(at(u + 32 + 14 * 8), 6);
  EXPECT_EQ(at(u + 160), 8);
  EXPECT_EQ(at(u + 168 + 16 * 8), 9);
  const size_t v = 728 + 304 * 4;
  for (size_t k = 0; k < 304; ++k) EXPECT_EQ(b[v + k], 0) << k;

  // Without the services the scores and the camera read 0.
  Player_SetSituationServices(nullptr);
  Player_ExportGameSummary(&out);
  EXPECT_EQ(at(40), 0);
  EXPECT_EQ(at(48), 0);
}

TEST_F(TEAM_SITUATION_TEST, SummaryTeamBlocksStartEmpty) {
  Player_GetUserGameSummary()->teams[1].count = 5;
  Player_InitUserGameSummary();
  EXPECT_EQ(Player_GetUserGameSummary()->teams[0].count, 0);
  EXPECT_EQ(Player_GetUserGameSummary()->teams[1].count, 0);
}

// ------------------------------------------------------------ possession swap

TEST_F(TEAM_SITUATION_TEST, SwapPutsTheBallCarrierIntoTheHomeActor) {
  GAME_ACTOR* h = Home()->first_player;
  GAME_ACTOR* g = Away()->first_player;
  PLAYERDATA* home_player = Actor_GetPlayerRow(h);
  PLAYERDATA* away_player = Actor_GetPlayerRow(g);
  GAME_ACTOR* h_next = Actor_GetNextTeammate(h);
  GAME_ACTOR* g_next = Actor_GetNextTeammate(g);
  GAME_ACTOR* h_next_actor = h->next_actor;
  const int32_t h_slot = Actor_GetCourtSlot(h);
  const int32_t g_slot = Actor_GetCourtSlot(g);
  ACTOR_CONTROLLER* away_controller = g->controller;
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, g);
  ball->shooter = h;
  Rules_GetState()->offence = Away();
  Rules_GetState()->defence = Home();
  MultiAnim_SetPairingReference(h);
  Rules_GetState()->restart_actor = g;
  // The record's last words lie past the 224 bytes of the 32-bit layout.
  Actor_AsPlayer(h)->moved_words[1] = 11;
  Actor_AsPlayer(g)->moved_words[1] = 22;
  Actor_AttachCollisionBodies(0);
  GAME_ACTOR* other = Slot(Away(), 3);
  ASSERT_NE(other->body, nullptr);
  other->body->linked_actor = h;
  Player_SwapOneOnOnePossession(g);

  EXPECT_EQ(ball->holder, h);
  EXPECT_TRUE(Actor_IsHoldingBall(h));
  EXPECT_FALSE(Actor_IsHoldingBall(g));
  EXPECT_EQ(Actor_GetPlayerRow(h), away_player);
  EXPECT_EQ(Actor_GetPlayerRow(g), home_player);
  EXPECT_EQ(h->controller, away_controller);
  EXPECT_EQ(Actor_AsPlayer(h)->moved_words[1], 22);
  EXPECT_EQ(Actor_AsPlayer(g)->moved_words[1], 11);
  EXPECT_EQ(Player_GetGameState(away_player)->actor, h);
  EXPECT_EQ(Player_GetGameState(home_player)->actor, g);
  // Links, teams and court slots stay with the addresses.
  EXPECT_EQ(Home()->first_player, h);
  EXPECT_EQ(Actor_GetNextTeammate(h), h_next);
  EXPECT_EQ(Actor_GetNextTeammate(g), g_next);
  EXPECT_EQ(h->next_actor, h_next_actor);
  EXPECT_EQ(h->team, Home());
  EXPECT_EQ(g->team, Away());
  EXPECT_EQ(Actor_GetCourtSlot(h), h_slot);
  EXPECT_EQ(Actor_GetCourtSlot(g), g_slot);
  // References follow the players.
  EXPECT_EQ(ball->last_holder, nullptr);
  EXPECT_EQ(ball->shooter, g);
  EXPECT_EQ(MultiAnim_GetPairingReference(), g);
  EXPECT_EQ(Rules_GetState()->restart_actor, h);
  EXPECT_EQ(other->body->linked_actor, g);
  EXPECT_EQ(Rules_GetState()->offence, Home());
  EXPECT_EQ(Rules_GetState()->defence, Away());
  EXPECT_EQ(CourtEval_GetTeamControl(Away())->current_scheme, 22);

  // Swapping back gives each player his first actor again.
  Player_SwapOneOnOnePossession(g);
  EXPECT_EQ(Actor_GetPlayerRow(h), home_player);
  EXPECT_EQ(ball->holder, g);
  EXPECT_TRUE(Actor_IsHoldingBall(g));
  EXPECT_EQ(Player_GetGameState(home_player)->actor, h);
  other->body->linked_actor = nullptr;
  Rules_GetState()->restart_actor = nullptr;
  // The all-actor list still runs through every actor.
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && n < 1000; a = a->next_actor) ++n;
  EXPECT_GT(n, 20);
  EXPECT_LT(n, 1000);
}

}  // namespace team_situation_test
