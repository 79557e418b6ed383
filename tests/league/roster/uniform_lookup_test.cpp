#include <gtest/gtest.h>

#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "tests/league/roster_fixture.h"

namespace uniform_lookup_test {

using roster_fixture::ROSTER_TEST;

class Uniforms : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    team = RosterData_GetTeam(0);
    home = RosterData_GetDefaultTeamUniform(0, team);
    away = RosterData_GetDefaultTeamUniform(1, team);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
  }
  void TearDown() override { RosterData_ClearWriteLocks(); }
  TEAMDATA* team = nullptr;
  UNIFORMDATA* home = nullptr;
  UNIFORMDATA* away = nullptr;
};

TEST_F(Uniforms, TeamLookupsWrapAndSkipNonDefaults) {
  EXPECT_EQ(RosterData_CountUniformsOfTeam(team), 2);
  EXPECT_EQ(RosterData_GetTeamUniformAt(team, 2), nullptr);
  RosterRecord_StoreField(away, UNIFORMDATA_SIDE, 0);
  RosterRecord_StoreField(away, UNIFORMDATA_NUMBER, 1);
  EXPECT_EQ(RosterData_CountTeamUniforms(0, team->team_id), 2);
  EXPECT_EQ(RosterData_GetTeamUniform(0, team->team_id, 1), away);
  EXPECT_EQ(RosterData_GetTeamUniform(0, team->team_id, 5), home) << "past the end wraps to the first";
  EXPECT_EQ(RosterData_GetTeamHomeUniform(team, 5), home);
  EXPECT_EQ(RosterData_GetTeamUniform(1, team->team_id, 0), nullptr);
  EXPECT_EQ(RosterData_GetTeamHomeUniform(nullptr, 0), nullptr);
  // The first home uniform is no longer number 0: the default is the second.
  RosterRecord_StoreField(home, UNIFORMDATA_NUMBER, 3);
  RosterRecord_StoreField(away, UNIFORMDATA_NUMBER, 0);
  EXPECT_EQ(RosterData_GetDefaultTeamUniform(0, team), away);
  EXPECT_EQ(RosterData_GetDefaultTeamUniform(1, team), nullptr);
  home->word48 = 0xABCD;
  EXPECT_EQ(RosterData_FindTeamUniformByKey(team, 0xABCD, 0), home);
  EXPECT_EQ(RosterData_FindTeamUniformByKey(team, 0xABCD, 1), nullptr);
}

TEST_F(Uniforms, KindsCompareSignedNumbersAndStepRound) {
  RosterRecord_StoreField(home, UNIFORMDATA_NUMBER, 0xFF);
  EXPECT_EQ(RosterData_GetUniformNumber(home), -1);
  EXPECT_EQ(RosterData_CountUniformsOfKind(0, -1), 1);
  EXPECT_EQ(RosterData_GetUniformOfKind(0, -1, 0), home);
  RosterRecord_StoreField(home, UNIFORMDATA_NUMBER, 0x80);
  EXPECT_EQ(RosterData_GetUniformNumber(home), -128);
  EXPECT_EQ(RosterData_CountUniformsOfKind(0, 128), 0);

  const int32_t k = RosterData_CountUniformsOfKind(1, 0);
  ASSERT_GE(k, 3);
  UNIFORMDATA* first = RosterData_GetUniformOfKind(1, 0, 0);
  UNIFORMDATA* last = RosterData_GetUniformOfKind(1, 0, k - 1);
  EXPECT_EQ(RosterData_GetUniformKindIndex(1, 0, home), 0) << "not of the kind";
  EXPECT_EQ(RosterData_GetNextUniformOfKind(1, 0, home), RosterData_GetUniformOfKind(1, 0, 1));
  EXPECT_EQ(RosterData_GetPreviousUniformOfKind(1, 0, home), last);
  EXPECT_EQ(RosterData_GetNextUniformOfKind(1, 0, last), first);
  EXPECT_EQ(RosterData_GetPreviousUniformOfKind(1, 0, RosterData_GetUniformOfKind(1, 0, 1)), first);
  EXPECT_EQ(RosterData_GetUniformKindIndex(1, 0, last), k - 1);
}

TEST_F(Uniforms, TextSearches) {
  EXPECT_EQ(RosterData_FindUniformOfKindByFirstText(1, 0, u"Away", 0), RosterData_GetUniformOfKind(1, 0, 0));
  EXPECT_EQ(RosterData_FindUniformOfKindByFirstText(1, 0, u"Away", 1), RosterData_GetUniformOfKind(1, 0, 1));
  EXPECT_EQ(RosterData_FindUniformOfKindByFirstText(1, 0, u"Awa", 0), nullptr) << "whole texts only";
  EXPECT_EQ(RosterData_FindUniformOfKindBySecondText(0, 0, home->text12.get(), 0), home);
  EXPECT_EQ(RosterData_FindUniformOfKindBySecondText(0, 0, nullptr, 0), nullptr);
}

TEST_F(Uniforms, CopyKeepsTheTeamAndTakesEachPartFromItsSource) {
  UNIFORMDATA* source = RosterData_GetDefaultTeamUniform(1, RosterData_GetTeam(5));
  UNIFORMDATA* texts = RosterData_GetDefaultTeamUniform(0, RosterData_GetTeam(6));
  UNIFORMDATA* colours = RosterData_GetDefaultTeamUniform(1, RosterData_GetTeam(7));
  RosterRecord_StoreField(source, UNIFORMDATA_NUMBER, 4);
  RosterRecord_StoreField(source, UNIFORMDATA_COLOURS_DEFINED, 0);
  texts->word48 = 5u << 8 | 6u << 11 | 7u << 14 | 1u << 20;
  source->word48 = 1u << 8 | 1u << 24;
  EXPECT_EQ(RosterData_CopyUniform(home, source, texts, nullptr), 0);
  ASSERT_EQ(RosterData_CopyUniform(home, source, texts, colours), 1);
  EXPECT_EQ(home->team_id, team->team_id);
  EXPECT_EQ(RosterData_GetUniformNumber(home), 0);
  EXPECT_EQ(RosterRecord_ReadField(home, UNIFORMDATA_COLOURS_DEFINED), 1);
  EXPECT_EQ(RosterRecord_ReadField(home, UNIFORMDATA_SIDE), 1) << "the side comes with the source";
  EXPECT_EQ(home->text8.get(), source->text8.get());
  EXPECT_EQ(home->text12.get(), texts->text12.get());
  EXPECT_EQ(home->word48, 5u << 8 | 6u << 11 | 7u << 14 | 1u << 24) << "three selectors of the text source";
  EXPECT_EQ(home->colours[0], colours->colours[0]);
  EXPECT_EQ(home->colours[2], colours->colours[2]);
  EXPECT_EQ(home->colours[3], source->colours[3]);
  EXPECT_EQ(RosterRecord_ReadField(home, UNIFORMDATA_MODIFIED), 1);
}

}  // namespace uniform_lookup_test
