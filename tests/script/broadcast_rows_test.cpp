// The broadcast rows over a double of the leaderboards, indicator tables,
// commentary state, HUD records and featured game: each stat-leader row
// asks its mode, stat and scope (type 17's row 10 the sweep); the team
// conditions, the commentary state with and without commentary, a
// player's role code and indicators, an actor's animation ranges, the
// highlighted pair by global slot 43 and the HUD counters of subject 1140.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "script/bind/broadcast_rows.h"
#include "script/bind/script_globals.h"
#include "script/runtime/script_dispatch.h"

namespace broadcast_rows_test {

// Reads script member fields through both registries' dispatchers and compares the numbers with
// what the installed doubles answer. SetUp fills the service tables with lambdas that capture
// nothing, so they share data with the tests through the variables at namespace level: the query
// log, the commentary switch and the team storage. A test wraps an object in a script value with
// Of, reads a row with Field, and checks both the success flag and the number. TearDown takes both
// service tables out again.
struct READ {
  int32_t ok = 0;
  SCRIPT_VALUE out{};
  float Number() const { return Script_GetValueNumber(&out); }
};
// The success flag is kept beside the value because a row that fails and a row that answers 0 are
// different results; Number() alone does not look at ok.
READ Field(const SCRIPT_VALUE& self, uint32_t field, bool b = false) {
  READ r;
  r.ok = b ? Script_CallMemberFieldB(nullptr, field, &self, 0, &r.out)
           : Script_CallMemberField(nullptr, field, &self, 0, &r.out);
  return r;
}
// Nothing here checks that the object fits the type, so the caller must pair them. Several tests
// pass the address of asked merely as a non-null object.
SCRIPT_VALUE Of(uint32_t type, const void* object = nullptr) {
  SCRIPT_VALUE v{};
  v.type = type;
  Script_PutValueObject(&v, 0, object);
  return v;
}

struct ASKED {
  int32_t mode, stat, scope;
};
// Emptied before each row is read, so its size afterwards is the number of leader queries that one
// read made.
std::vector<ASKED> asked;
int32_t active = 0;
// Raw storage gives the subject lambda a fixed address to return without a capture; the TEAMDATA
// itself is built in it by placement new inside the test.
alignas(TEAMDATA) uint8_t team_bytes[sizeof(TEAMDATA)] = {};
alignas(PLAYERDATA) uint8_t player_bytes[sizeof(PLAYERDATA)] = {};

class BROADCAST : public ::testing::Test {
 protected:
  void SetUp() override {
    asked.clear();
    active = 0;
    SCRIPT_BROADCAST_SERVICES s;
    // Only stat 6 with flag 0 answers 1. The flag is not logged, so a row passing another flag
    // shows up as a 0 where stat 6 expects 1.
    s.Overlay_IsStatLeaderCondition = [](int32_t mode, int32_t stat, int32_t scope, int32_t flag) {
      asked.push_back({mode, stat, scope});
      return flag == 0 && stat == 6 ? 1 : 0;
    };
    s.Overlay_IsTeamStatLeaderSweep = [] { return 1; };
    s.Overlay_TestTeamInSeason = [](const TEAMDATA*) { return 1; };
    s.Overlay_GetDayRating = [](const TEAMDATA*, int32_t which) { return which == 0 ? 7 : 9; };
    s.Overlay_IsGroupLeader = [](const TEAMDATA*, int32_t list) { return list == 1 ? 1 : 0; };
    s.Audio_IsCommentaryActive = [] { return active; };
    s.Audio_GetCommentaryTime = [] { return 2.5f; };
    s.Audio_GetCommentaryWord = [] { return 12; };
    s.Overlay_HasIndicator = [](const PLAYERDATA*, int32_t id) { return id == 44229 ? 1 : 0; };
    s.Overlay_GetZoneIndicator = [](const PLAYERDATA*, int32_t* a, int32_t* b) { *a = 3, *b = 0; };
    s.Presentation_GetPairValue = [](int32_t k) { return 40 + k; };
    // The answer encodes its argument: HUD row 1 reads 10 and row 7 reads 16, so a row passes its
    // own number less one.
    s.Presentation_GetHudCounter = [](const TEAMDATA*, int32_t k) { return 10 + k; };
    s.Overlay_IsUpcomingScheduleFlagSet = [] { return 1; };
    ScriptBind_SetBroadcastServices(&s);
    SCRIPT_SUBJECT_SERVICES subjects;
    subjects.Overlay_GetSubjectValue = [](int32_t id) -> void* { return id == 1140 ? team_bytes : nullptr; };
    subjects.Overlay_GetRosterTeam = [](const TEAMDATA* t) { return const_cast<TEAMDATA*>(t); };
    Script_SetSubjectServices(&subjects);
    // The tests write global slots 43 and 213, so the globals are initialised here and again in
    // TearDown to keep one test's numbers out of the next.
    Script_InitGlobals();
  }
  void TearDown() override {
    ScriptBind_SetBroadcastServices(nullptr);
    Script_SetSubjectServices(nullptr);
    Script_InitGlobals();
  }
};

TEST_F(BROADCAST, EachStatLeaderRowAsksItsModeStatAndScope) {
  // Walking the table itself covers a type added to it without a change here. The same type number
  // is used for both registries.
  for (const SCRIPT_STAT_LEADER_TYPE& t : SCRIPT_STAT_LEADER_TYPES) {
    for (int32_t b = 0; b < 2; ++b) {
      const SCRIPT_VALUE self = Of(t.type, &asked);
      for (int32_t r = 0; r < t.count; ++r) {
        asked.clear();
        const READ read = Field(self, static_cast<uint32_t>(r), b != 0);
        ASSERT_EQ(read.ok, 1) << t.type << " " << r;
        // A negative stat marks a row that makes no leader query; its 1 comes from the sweep
        // double instead.
        if (t.stats[r] < 0) {
          EXPECT_TRUE(asked.empty()) << "type 17 row 10 is the sweep";
          EXPECT_EQ(read.Number(), 1.0f);
          continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].mode, t.mode);
        EXPECT_EQ(asked[0].stat, t.stats[r]);
        EXPECT_EQ(asked[0].scope, t.scope);
        EXPECT_EQ(read.Number(), t.stats[r] == 6 ? 1.0f : 0.0f);
      }
      EXPECT_EQ(Field(self, static_cast<uint32_t>(t.count), b != 0).ok, 0) << t.type << ": past its rows";
    }
    SCRIPT_VALUE out{};
    EXPECT_EQ(Script_CallMemberField(nullptr, 0, nullptr, 0, &out), 0) << "a null object fails";
  }
  EXPECT_EQ(SCRIPT_STAT_LEADER_TYPES[5].stats[11], 20) << "type 17 ends with stat 20 after the sweep";
}

TEST_F(BROADCAST, TeamConditionsCommentaryAndThePresentationRows) {
  auto* team = new (team_bytes) TEAMDATA{};
  // The group code starts at bit 6: code 4 makes row 0 read 1, and code 2 below makes it read 0.
  team->word496 = (4u << 6) | (9u << 26);
  const SCRIPT_VALUE t = Of(SCRIPT_TYPE_TEAM_CONDITIONS, team);
  const float rows[8] = {1, 0, 0, 1, 0, 7, 9, 1};
  for (uint32_t f = 0; f < 8; ++f) EXPECT_EQ(Field(t, f).Number(), rows[f]) << f;
  team->word496 = 2u << 6;
  EXPECT_EQ(Field(t, 0).Number(), 0.0f) << "group code 2";

  const SCRIPT_VALUE c = Of(SCRIPT_TYPE_COMMENTARY_STATE, &asked);
  // The time and word doubles would answer 2.5 and 12 even now, so the zeros show that the rows
  // check for active commentary first.
  EXPECT_EQ(Field(c, 2).Number(), 0.0f) << "no commentary active";
  EXPECT_EQ(Field(c, 4).Number(), 0.0f);
  active = 1;
  EXPECT_EQ(Field(c, 2).Number(), 2.5f);
  EXPECT_EQ(Field(c, 4).Number(), 12.0f);
  EXPECT_EQ(Field(c, 0).Number(), 0.0f);
  EXPECT_EQ(Field(c, 10).ok, 0) << "no commentary player";

  auto* player = new (player_bytes) PLAYERDATA{};
  const SCRIPT_VALUE p = Of(115, player);
  const struct {
    uint32_t position;
    float role;
  } roles[] = {{0, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 0}, {6, 1}};
  for (const auto& r : roles) {
    // The position starts at bit 8, so position 4 is stored as 0x400 and reads role 3. Positions 2
    // and 3 share a role, as do 0 and 6.
    player->word52 = r.position << 8;
    EXPECT_EQ(Field(p, 1).Number(), r.role) << r.position;
  }
  const SCRIPT_VALUE indicators = Of(136, player);
  for (uint32_t f = 0; f < 5; ++f) EXPECT_EQ(Field(indicators, f).Number(), f == 2 ? 1.0f : 0.0f) << f;
  const SCRIPT_VALUE zone = Of(135, player);
  EXPECT_EQ(Field(zone, 0).Number(), 1.0f);
  EXPECT_EQ(Field(zone, 1).Number(), 0.0f);
  EXPECT_EQ(Field(zone, 2).Number(), 1.0f) << "the first set, the second 0";

  ANIM_STATE_DESC desc{};
  ANIM_STATE state{};
  state.desc = &desc;
  GAME_ACTOR actor{};
  // The rows reach the id through actor, state and descriptor, so all three must be linked before
  // a read; the loop below then changes only the descriptor's id.
  actor.anim_state = &state;
  const SCRIPT_VALUE a = Of(SCRIPT_TYPE_ACTOR_ANIMATION, &actor);
  const struct {
    uint32_t id;
    float rows[3];
  } ids[] = {{181, {0, 0, 0}}, {182, {1, 0, 0}}, {262, {1, 0, 0}}, {95, {0, 1, 0}}, {96, {0, 0, 1}}};
  // Id 181 lies just below the first row's range and matches nothing, while 182 and 262 lie inside
  // it. The neighbours 95 and 96 belong to different rows.
  for (const auto& i : ids) {
    desc.id = i.id;
    for (uint32_t f = 0; f < 3; ++f) EXPECT_EQ(Field(a, f).Number(), i.rows[f]) << i.id << " " << f;
  }

  const SCRIPT_VALUE pair = Of(187, &asked);
  Script_SetGlobalNumber(43, 1);
  EXPECT_EQ(Field(pair, 1).Number(), 41.0f);
  Script_SetGlobalNumber(43, 2);
  EXPECT_EQ(Field(pair, 1).Number(), 0.0f) << "slot 43 at 2 reads 0";
  EXPECT_EQ(Field(pair, 0).ok, 0);

  const SCRIPT_VALUE hud = Of(SCRIPT_TYPE_HUD_COUNTERS, &asked);
  Script_SetGlobalNumber(213, 5);
  EXPECT_EQ(Field(hud, 0).Number(), 5.0f);
  EXPECT_EQ(Field(hud, 1).Number(), 10.0f);
  EXPECT_EQ(Field(hud, 7).Number(), 16.0f);
  EXPECT_EQ(Field(Of(751, &asked), 7, true).Number(), 16.0f) << "registry B's 751";
  const READ schedule = Field(Of(38, nullptr), 10);
  EXPECT_EQ(schedule.ok, 1) << "type 38 row 10 tests only the value, not its node";
  EXPECT_EQ(schedule.Number(), 1.0f);
}

}  // namespace broadcast_rows_test
