// The around-the-league list, its groups and live results, the awards and
// their candidates, the person value tables, and the dunk contest's types
// and time-out, over doubles of the presentation flow, the awards, the
// roster's value records and the contest.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/contest_types.h"
#include "script/bind/enum_constants.h"
#include "script/bind/league_show_types.h"
#include "script/bind/script_globals.h"
#include "script/runtime/script_dispatch.h"
#include "tests/league/roster_fixture.h"

namespace league_show_types_test {

// Holds what one field read gave back: the dispatcher's return code and the value it wrote. out
// starts zeroed, and the two getters decode it without looking at ok, so a test that cares about
// failure has to check ok itself.
struct READ {
  int32_t ok = 0;
  SCRIPT_VALUE out{};
  float Number() const { return Script_GetValueNumber(&out); }
  const void* Object() const { return Script_GetValueObject(&out); }
};
// Reads through the first registry with a null event context and no arguments. The result comes
// back by value, so out of one read can be the self of the next, which is how the tests walk from
// a list to a group to a game.
READ Field(const SCRIPT_VALUE& self, uint32_t field) {
  READ r;
  r.ok = Script_CallMemberField(nullptr, field, &self, 0, &r.out);
  return r;
}
SCRIPT_VALUE Of(uint32_t type, float number = 0.0f) {
  SCRIPT_VALUE v{};
  v.type = type;
  Script_PutValueNumber(&v, 0, number);
  return v;
}
SCRIPT_VALUE OfObject(uint32_t type, const void* object) {
  SCRIPT_VALUE v{};
  v.type = type;
  Script_PutValueObject(&v, 0, object);
  return v;
}

// Seven games: two finished (weights 1, 3), then five to be shown in
// groups of 2 and 3 (weights 2, 5, 4, 5, 1).
struct SHOW {
  // State behind the service doubles. Their lambdas capture nothing, so they reach it through the
  // global g, and a test changes an answer by assigning a field between two reads.
  int32_t shown = 1, scheduled = 1, flow7 = 0;
  float weights[7] = {1, 3, 2, 5, 4, 5, 1};
  // Only the addresses matter: the entry double hands out &games[i] as a schedule game, and the
  // tests compare pointers to learn which entry was chosen.
  int32_t games[7] = {};
  SCRIPT_LIVE_RESULT live{};
  int32_t prepared = 1, candidates = 1, mode = 0;
  uint32_t record[4] = {0, 0, 0, 0};
};
SHOW g;

class LEAGUE_SHOW : public roster_fixture::ROSTER_TEST {
 protected:
  // The default roster is loaded because the award doubles hand out real players, and g is reset
  // so that no switch set by one test reaches the next.
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    g = SHOW{};
    SCRIPT_LEAGUE_SHOW_SERVICES s;
    s.Presentation_IsLeagueListShown = [] { return g.shown; };
    s.Presentation_IsScheduledGame = [] { return g.scheduled; };
    s.Presentation_GetLeagueFinishedCount = [] { return 2; };
    s.Presentation_GetLeagueUnshownCount = [] { return 5; };
    // The two sizes add up to the five unshown games. With the two finished games ahead of them,
    // group 0 covers entries 2 and 3, and group 1 covers entries 4 to 6.
    s.Presentation_GetLeagueGroupSize = [](int32_t group) { return group == 0 ? 2 : group == 1 ? 3 : 0; };
    // The index is not checked here, so callers must stay within 0 to 6.
    s.Presentation_GetLeagueEntry = [](int32_t i, float* weight) {
      *weight = g.weights[i];
      return reinterpret_cast<const SCHEDULE_GAME*>(&g.games[i]);
    };
    // Games are told apart by address: only entry 3 has a live result, and the others give null.
    s.RosterData_GetLiveResult = [](const SCHEDULE_GAME* game) -> const SCRIPT_LIVE_RESULT* {
      return reinterpret_cast<const int32_t*>(game) == &g.games[3] ? &g.live : nullptr;
    };
    s.Award_IsPrepared = [] { return g.prepared; };
    s.Award_HasCandidates = [] { return g.candidates; };
    s.Award_GetMode = [] { return g.mode; };
    s.Award_IsSlotReady = [](int32_t) { return 1; };
    s.Award_GetCandidate = [](int32_t i) -> const void* { return i == 0 ? RosterData_GetPlayer(0) : nullptr; };
    s.Award_GetCandidateGame = [](int32_t) { return reinterpret_cast<const SCHEDULE_GAME*>(&g.games[0]); };
    // Half the stat number makes the requested stat visible in the result; an expected 60.5 means
    // stat 121 was asked for.
    s.Award_GetCandidateValue = [](int32_t, int32_t stat) { return static_cast<float>(stat) / 2.0f; };
    // Stat 55 gives a fixed 30 to compare with the 25 below; other stats echo their own number.
    s.RosterData_GetGameStat = [](const PLAYERDATA*, const SCHEDULE_GAME*, int32_t stat) {
      return stat == 55 ? 30.0f : static_cast<float>(stat);
    };
    s.RosterData_GetPlayerStat = [](const PLAYERDATA*, int32_t) { return 25.0f; };
    // The value encodes its own request: kind 5, index 41 gives 541. It is stored as float bits in
    // word 2 of one shared buffer, so each call overwrites the record returned before it.
    s.RosterData_GetRecordBookEntry = [](const TEAMDATA* team, int32_t kind, int32_t index) -> const uint32_t* {
      if (team || index > 50) return nullptr;
      const float v = static_cast<float>(kind * 100 + index);
      std::memcpy(&g.record[2], &v, sizeof v);
      return g.record;
    };
    ScriptBind_SetLeagueShowServices(&s);
    SCRIPT_SUBJECT_SERVICES subjects;
    subjects.Overlay_IsFlowStateRunning = [](int32_t id) { return id == 7 ? g.flow7 : 0; };
    Script_SetSubjectServices(&subjects);
  }
  // Services, play type and variant outlive the fixture object, so they are put back here; the
  // roster is initialised again because a test edits a player's record.
  void TearDown() override {
    ScriptBind_SetLeagueShowServices(nullptr);
    Script_SetSubjectServices(nullptr);
    ScriptBind_SetContestServices(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetPlayVariant(0);
    RosterData_Init();
  }
};

TEST_F(LEAGUE_SHOW, TheListItsGroupsAndTheirHeaviestGames) {
  const SCRIPT_VALUE list = Of(SCRIPT_TYPE_AROUND_LEAGUE);
  // The 7 is the two finished games plus the five still to be shown.
  const float counts[5] = {1, 7, 2, 5, 2};
  for (uint32_t f = 0; f < 5; ++f) EXPECT_EQ(Field(list, f).Number(), counts[f]) << f;
  EXPECT_EQ(Field(list, 5).Object(), &g.games[1]) << "outside flow state 7: the heaviest finished game";
  g.flow7 = 1;
  // The unshown weights are 2, 5, 4, 5, 1. Entries 3 and 5 tie at 5, and the earlier one wins.
  EXPECT_EQ(Field(list, 5).Object(), &g.games[3]) << "in flow state 7: the first of the heaviest to be shown";
  GameMode_SetPlayType(2);
  EXPECT_EQ(Field(list, 5).ok, 0) << "play type 2 shows no list";
  GameMode_SetPlayType(0);
  EXPECT_EQ(Field(list, 6).Object(), &g.games[0]);
  EXPECT_EQ(Field(list, 7).Object(), &g.games[1]);
  const READ third = Field(list, 8);
  EXPECT_EQ(third.ok, 1);
  EXPECT_EQ(third.Object(), nullptr) << "null past the finished games";
  EXPECT_EQ(Field(list, 9).Object(), &g.games[3]);
  const READ group = Field(list, 11);
  ASSERT_EQ(group.out.type, SCRIPT_TYPE_AROUND_LEAGUE_GROUP);
  // The second group starts at entry 2 + 2 = 4, so its rows 0 to 2 are entries 4 to 6.
  EXPECT_EQ(Field(group.out, 0).Object(), &g.games[4]);
  EXPECT_EQ(Field(group.out, 2).Object(), &g.games[6]);
  // Row 3 would be entry 7, beyond the arrays, so the group size has to be applied before an entry
  // is requested.
  EXPECT_EQ(Field(group.out, 3).Object(), nullptr) << "past the group";
  // The group's weights are 4, 5, 1, which makes entry 5 its heaviest.
  EXPECT_EQ(Field(group.out, 4).Object(), &g.games[5]);
  EXPECT_EQ(Field(list, 13).out.type, SCRIPT_TYPE_AWARDS);
}

TEST_F(LEAGUE_SHOW, ALiveResultsClockScoresAndPlayers) {
  const PLAYERDATA* a = RosterData_GetPlayer(0);
  const PLAYERDATA* b = RosterData_GetPlayer(20);
  // Packs four numbers into one word, at bits 0, 2, 6 and 10. The last two are minutes and
  // seconds: 5 * 60 + 17 gives the 317 expected below.
  g.live.state = 2u | (4u << 2) | (5u << 6) | (17u << 10);
  for (int32_t q = 0; q < 4; ++q) g.live.period_scores[0][q] = 20, g.live.period_scores[1][q] = 25;
  // The result names players by unique id, so both must be real roster players for the lookup to
  // return them.
  g.live.player_ids[0] = a->unique_id;
  g.live.player_ids[1] = b->unique_id;
  g.live.player_points[0] = 30;
  g.live.player_points[1] = 30;
  const SCRIPT_VALUE live = OfObject(SCRIPT_TYPE_LIVE_RESULT, &g.games[3]);
  const float numbers[6] = {2, 4, 317, 0, 80, 100};
  // Field 3 is left out because it holds an object; its 0 in the table is only a placeholder.
  for (uint32_t f : {0u, 1u, 2u, 4u, 5u}) EXPECT_EQ(Field(live, f).Number(), numbers[f]) << f;
  EXPECT_EQ(Field(live, 3).Object(), &g.games[3]);
  EXPECT_EQ(Field(live, 6).Object(), b) << "equal points: side 1's player";
  g.live.player_points[0] = 31;
  // Side 0 needs strictly more points to be chosen: 31 against 30.
  EXPECT_EQ(Field(live, 6).Object(), a);
  EXPECT_EQ(Field(live, 7).Object(), a);
  EXPECT_EQ(Field(live, 8).Object(), b);
  const SCRIPT_VALUE other = OfObject(SCRIPT_TYPE_LIVE_RESULT, &g.games[0]);
  EXPECT_EQ(Field(other, 0).ok, 0) << "no live result";
  EXPECT_EQ(Field(other, 3).ok, 1) << "the game itself needs none";
}

TEST_F(LEAGUE_SHOW, AwardCandidatesByModeAndThePersonTables) {
  const SCRIPT_VALUE awards = Of(SCRIPT_TYPE_AWARDS);
  EXPECT_EQ(Field(awards, 0).Number(), 1.0f);
  EXPECT_EQ(Field(awards, 1).Number(), 0.0f) << "the mode";
  g.candidates = 0;
  EXPECT_EQ(Field(awards, 1).Number(), 0.0f) << "1 - slot 1 ready";
  g.prepared = 0;
  EXPECT_EQ(Field(awards, 1).ok, 0);
  // The awards stay unprepared from here on, yet the candidate rows still resolve.
  const SCRIPT_VALUE first = Field(awards, 2).out;
  ASSERT_EQ(first.type, SCRIPT_TYPE_AWARD_CANDIDATE);
  EXPECT_EQ(Field(first, 0).Object(), RosterData_GetPlayer(0));
  EXPECT_EQ(Field(first, 1).ok, 0) << "no coach in player mode";
  EXPECT_EQ(Field(first, 4).Number(), 30.0f) << "his points in the game";
  EXPECT_EQ(Field(first, 5).Number(), 18.0f);
  EXPECT_EQ(Field(first, 9).ok, 0) << "a coach value in player mode";
  EXPECT_EQ(Field(first, 13).Number(), 60.5f);
  EXPECT_EQ(Field(first, 17).Number(), 57.0f);
  EXPECT_EQ(Field(first, 20).Number(), 1.0f) << "30 reaches his 25";
  // Replaces only the eight bits from bit 17 and keeps the rest of the word. With the mark at 31,
  // the game's 30 points fall short.
  RosterData_GetPlayer(0)->word192 = (RosterData_GetPlayer(0)->word192 & ~(0xFFu << 17)) | (31u << 17);
  EXPECT_EQ(Field(first, 19).Number(), 0.0f) << "his mark of 31 is not reached";
  EXPECT_EQ(Field(Field(awards, 3).out, 0).ok, 0) << "candidate 1 is none";
  // The candidate value was read in player mode, but its rows follow the current mode: player rows
  // now fail and coach rows answer.
  g.mode = SCRIPT_AWARD_MODE_COACHES;
  EXPECT_EQ(Field(first, 0).ok, 0);
  EXPECT_EQ(Field(first, 9).Number(), 37.0f);
  EXPECT_EQ(Field(first, 13).ok, 0);

  const SCRIPT_VALUE tables = Of(SCRIPT_TYPE_PERSON_TABLES);
  const uint32_t types[4] = {732, 733, 734, 735};
  // By the record double's encoding, these are kind 2 index 0, kind 3 index 10, kind 4 index 20
  // and kind 5 index 41.
  const float firsts[4] = {200, 310, 420, 541};  // kind k + 1, record b + r
  for (uint32_t k = 0; k < 4; ++k) {
    const READ t = Field(tables, k);
    ASSERT_EQ(t.out.type, types[k]);
    EXPECT_EQ(Field(t.out, 0).Number(), firsts[k]) << k;
  }
  // Row 20 of the last table is index 41 + 20 = 61, above the 50 at which the double stops.
  EXPECT_EQ(Field(Field(tables, 3).out, 20).ok, 0) << "record 61 is missing";
}

TEST_F(LEAGUE_SHOW, TheContestsStateDunkerPromptAndTimeOut) {
  // Static, so that the lambdas below can use them without a capture.
  static int32_t actor[4] = {-1, 0, 0, 0};
  static SCRIPT_CONTEST_PROMPT prompt = {7, 1};
  static int32_t advanced = 0, armed = 1;
  SCRIPT_CONTEST_SERVICES s;
  s.Contest_GetStateWordA = [] { return 4; };
  s.Contest_GetStateWordB = [] { return 2; };
  s.Contest_GetDunkerActor = []() -> const void* { return actor; };
  s.Contest_GetInputPrompt = []() -> const SCRIPT_CONTEST_PROMPT* { return &prompt; };
  s.Contest_IsTimerArmed = [](int32_t record) { return record == 2 ? armed : 0; };
  s.Contest_GetTimeLimit = [](int32_t) { return 10.0f; };
  // Half a second past the limit of 10, so the time has already run out at each check below.
  s.Contest_GetRunningTime = [] { return 10.5f; };
  s.Contest_Advance = [] { ++advanced; };
  s.Award_GetCountWord = [] { return 3; };
  ScriptBind_SetContestServices(&s);

  const SCRIPT_VALUE contest = Of(SCRIPT_TYPE_CONTEST);
  EXPECT_EQ(Field(Field(contest, 0).out, 0).Number(), 4.0f);
  const SCRIPT_VALUE b = Field(contest, 1).out;
  ASSERT_EQ(b.type, SCRIPT_TYPE_CONTEST_STATE_B);
  EXPECT_EQ(Field(b, 0).Number(), 2.0f);
  EXPECT_EQ(Field(b, 2).Number(), 1.0f);
  EXPECT_EQ(Field(contest, 5).Number(), 3.0f);
  SCRIPT_VALUE entry{};
  ASSERT_EQ(Script_CallGlobalFunction(nullptr, 62, 0, &entry), 1);
  ASSERT_EQ(entry.type, SCRIPT_TYPE_CONTEST_ENTRY);
  const SCRIPT_VALUE dunker = Field(Field(entry, 0).out, 0).out;
  ASSERT_EQ(dunker.type, SCRIPT_TYPE_CONTEST_ACTOR);
  EXPECT_EQ(Field(dunker, 0).Object(), actor);
  EXPECT_EQ(Field(dunker, 1).Number(), 1.0f) << "the record's first word is -1";
  const SCRIPT_VALUE p = Field(Field(entry, 1).out, 0).out;
  const float prompt_rows[3] = {3, 2, 1};  // step 7: 7 mod 5 + 1, 7 / 5 + 1, done
  for (uint32_t f = 0; f < 3; ++f) EXPECT_EQ(Field(p, f).Number(), prompt_rows[f]) << f;
  EXPECT_EQ(Field(OfObject(SCRIPT_TYPE_CONTEST_PROMPT, nullptr), 0).ok, 0);

  // The timer is armed and expired already, so only the play type and variant hold the advance
  // back.
  ScriptBind_CheckContestTimeout();
  EXPECT_EQ(advanced, 0) << "outside local variant 2";
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  ScriptBind_CheckContestTimeout();
  EXPECT_EQ(advanced, 1);
  // Mode and time still qualify, which leaves the armed flag as the one condition that stops a
  // second advance.
  armed = 0;
  ScriptBind_CheckContestTimeout();
  EXPECT_EQ(advanced, 1) << "a timer not armed";
}

}  // namespace league_show_types_test
