// A club's standings as the rules read them, over a double of the
// overlays' league standings: the club row's standings test, the seed and
// places, the sixteen place pairs and the games behind and ahead with
// their ranges and the standings' no-value answer.
#include <gtest/gtest.h>

#include "gameplay/gametype/core/game_type_current.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "script/bind/script_value.h"
#include "script/bind/team_standings.h"
#include "script/runtime/script_dispatch.h"
#include "script/runtime/script_registry.h"

namespace team_standings_test {

struct READ {
  int32_t ok = 0;
  SCRIPT_VALUE out{};
  float Number() const { return Script_GetValueNumber(&out); }
};
READ Read(const SCRIPT_VALUE& self, uint32_t field) {
  READ r;
  r.ok = Script_CallMemberField(nullptr, field, &self, 0, &r.out);
  return r;
}
SCRIPT_VALUE Club(uint32_t type, const TEAMDATA* club) {
  SCRIPT_VALUE v{};
  v.type = type;
  Script_PutValueObject(&v, 0, club);
  return v;
}

// The double: the club at conference place 3, division place 2, bracket
// line 4; 3 - k games behind the conference place or bracket line k, k / 2
// behind division place k, and nobody at division place 4.
int32_t g_blocked = 0;
float Behind(int32_t rank, const TEAMDATA*) { return static_cast<float>(3 - rank); }
float DivisionBehind(int32_t rank, const TEAMDATA*) { return rank == 4 ? SCRIPT_NO_REAL : 0.5f * rank; }

class Standings : public ::testing::Test {
 protected:
  void SetUp() override {
    SCRIPT_STANDINGS_SERVICES s;
    s.Overlay_GetConferenceRank = [](const TEAMDATA*) { return 3; };
    s.Overlay_GetDivisionRank = [](const TEAMDATA*) { return 2; };
    s.Overlay_GetBracketLine = [](const TEAMDATA*) { return 4; };
    s.Overlay_GetGamesBehindConferenceRank = &Behind;
    s.Overlay_GetGamesBehindDivisionRank = &DivisionBehind;
    s.Overlay_GetGamesBehindBracketTeam = &Behind;
    ScriptBind_SetStandingsServices(&s);
    SCRIPT_GAME_SERVICES g{};
    g.presentation_blocked = [] { return g_blocked; };
    Script_SetGameServices(&g);
  }
  void TearDown() override {
    RosterData_ClearSchedule(&schedule);
    ScriptBind_SetStandingsServices(nullptr);
    Script_SetGameServices(nullptr);
    g_blocked = 0;
  }
  SCHEDULE schedule{};
  TEAMDATA club{};
};

TEST_F(Standings, TheClubRowNeedsAScheduleAnUnblockedPresentationAndTheClubType) {
  const SCRIPT_VALUE self = Club(106, &club);
  EXPECT_EQ(Read(self, 11).ok, 0) << "no schedule";
  ASSERT_EQ(RosterData_SetSchedule(&schedule), nullptr);
  const READ standings = Read(self, 11);
  ASSERT_EQ(standings.ok, 1);
  EXPECT_EQ(standings.out.type, SCRIPT_TYPE_TEAM_STANDINGS);
  EXPECT_EQ(Script_GetValueObject(&standings.out), &club);
  g_blocked = 1;
  EXPECT_EQ(Read(self, 11).ok, 0) << "the presentation is blocked";
  g_blocked = 0;
  EXPECT_EQ(Read(Club(106, nullptr), 11).ok, 0);
  // The row itself refuses a self of another type word.
  const SCRIPT_FIELD_ROW* row = Script_GetFieldRow(Script_GetRegistry(SCRIPT_REGISTRY_V1), 106, 11);
  ASSERT_NE(row, nullptr);
  const SCRIPT_VALUE facet = Club(96, &club);
  SCRIPT_VALUE out{};
  EXPECT_EQ(row->accessor.object(&facet, &out), 0);
}

TEST_F(Standings, SeedPlacesAndTheGamesBehindTheHolderOfEachPlace) {
  const SCRIPT_VALUE self = Club(SCRIPT_TYPE_TEAM_STANDINGS, &club);
  EXPECT_EQ(Read(self, 0).Number(), 4.0f) << "seed";
  EXPECT_EQ(Read(self, 1).Number(), 2.0f) << "division place";
  EXPECT_EQ(Read(self, 2).Number(), 3.0f) << "conference place";
  EXPECT_EQ(Read(Club(106, &club), 0).out.type, 93u) << "the club's own row 0 is not the seed";
  const READ places = Read(self, 3);
  ASSERT_EQ(places.ok, 1);
  ASSERT_EQ(places.out.type, SCRIPT_TYPE_TEAM_STANDINGS_PLACES);

  // Each of the sixteen places pairs the club with its number.
  struct CASE {
    uint32_t place_row;  // 0..15: place row + 1
    uint32_t row;
    int32_t ok;
    float value;
  } cases[] = {
      {0, 0, 1, 2.0f},   {2, 0, 1, 0.0f},    {14, 0, 1, -12.0f},  // conference 1, 3, 15
      {15, 0, 0, 0.0f},                                           // no conference place 16
      {1, 1, 1, 1.0f},   {4, 1, 1, 2.5f},    {5, 1, 0, 0.0f},     // division 2, 5; none past 5
      {3, 1, 0, 0.0f},                                            // nobody holds division place 4
      {7, 2, 1, -5.0f},  {8, 2, 0, 0.0f},                         // bracket line 8; none past 8
      {0, 3, 1, -2.0f},  {1, 4, 1, -1.0f},   {7, 5, 1, 5.0f},     // rows 3-5: games ahead
  };
  for (const CASE& c : cases) {
    const READ place = Read(places.out, c.place_row);
    ASSERT_EQ(place.ok, 1) << c.place_row;
    ASSERT_EQ(place.out.type, SCRIPT_TYPE_TEAM_STANDINGS_PLACE);
    EXPECT_EQ(Script_GetValueObject(&place.out), &club);
    EXPECT_EQ(Script_GetValueWord(&place.out, 1), c.place_row + 1);
    const READ r = Read(place.out, c.row);
    EXPECT_EQ(r.ok, c.ok) << "place " << c.place_row + 1 << " row " << c.row;
    if (c.ok) EXPECT_EQ(r.Number(), c.value) << "place " << c.place_row + 1 << " row " << c.row;
  }
  EXPECT_EQ(Read(places.out, 16).ok, 0) << "sixteen places";

  // Without the overlays' standings every reading row fails.
  ScriptBind_SetStandingsServices(nullptr);
  EXPECT_EQ(Read(self, 1).ok, 0);
  EXPECT_EQ(Read(Read(places.out, 0).out, 0).ok, 0);
  EXPECT_EQ(Read(Club(SCRIPT_TYPE_TEAM_STANDINGS, nullptr), 3).ok, 0);
}

}  // namespace team_standings_test
