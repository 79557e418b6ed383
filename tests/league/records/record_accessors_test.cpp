// Field setters, the small player and team accessors and the record
// utilities: ages, grades, height rating, team list walks, name order and
// bisection, appearance draws, the checked tables, and the mended faults
// (body-size bounds, season value, text writes that would overrun, shoe
// rows past the catalogue).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "league/records/ratings/league_rating_stats.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_setters.h"
#include "league/records/record_utils.h"
#include "league/records/small_accessors.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace record_accessors_test {

// Holds one player record that SetUp zeroes, so a test fills in just the words it is about. The
// service table and the two mark suppressions live outside the fixture and are put back first; a
// suppression left on by another test would upset the check on the change mark in word208.
class ACCESSORS : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterRecord_SetServices(nullptr);
    RosterRecord_SetPlayerMarkSuppressed(0);
    RosterRecord_SetStaffMarkSuppressed(0);
    std::memset(&p, 0, sizeof p);
  }
  PLAYERDATA p;
};

TEST_F(ACCESSORS, FieldSettersWrapAndKeepNeighbours) {
  p.word52 = 0xFFFFF8FFu;  // every bit but the position's
  // The position sits in bits 8 to 10. 9 is binary 1001 and keeps its low three bits, 001, so just
  // bit 8 is added: 0xFFFFF8FF becomes 0xFFFFF9FF.
  RosterRecord_SetPlayerPosition(&p, 9);
  EXPECT_EQ(p.word52, 0xFFFFF9FFu);
  EXPECT_EQ(RosterRecord_GetPlayerPosition(&p), 1);
  // Setting a field also raises bit 31 of word208, the record's change mark.
  EXPECT_EQ(p.word208 >> 31, 1u);
  // Binary 11 in a signed 2-bit field reads back as -1, so the getter has to extend the sign.
  RosterRecord_SetPlayerEditorValue160(&p, 3);  // a signed 2-bit field
  EXPECT_EQ(RosterRecord_GetPlayerEditorValue160(&p), -1);
}

TEST_F(ACCESSORS, AgeOnDateAndOutsideTheLeague) {
  RosterRecord_SetPlayerBirthYear(&p, 1985);
  RosterRecord_SetPlayerBirthMonth(&p, 3);
  RosterRecord_SetPlayerBirthDay(&p, 15);
  // MakeDate counts months from 0, so its month 2 is the March of birth month 3. On 15 March 2011
  // the age is 2011 - 1985 = 26; one day earlier the birthday is still ahead and it is 25.
  EXPECT_EQ(RosterRecord_GetAgeOnDate(&p, RosterData_MakeDate(2011, 2, 15, 0, 0)), 26);
  EXPECT_EQ(RosterRecord_GetAgeOnDate(&p, RosterData_MakeDate(2011, 2, 14, 0, 0)), 25);
  // No date is passed and this fixture loads no roster, yet an age must still come out.
  EXPECT_EQ(RosterRecord_GetAge(&p), 26);
}

TEST_F(ACCESSORS, TheBirthFieldsAndTheOptionRowBitsKeepTheirNeighbours) {
  p.word28 = 0x0000BEEFu;  // the id key: no part of the birth fields
  RosterRecord_SetPlayerBirthYear(&p, 1985);
  RosterRecord_SetPlayerBirthMonth(&p, 6);
  // The day is in the low five bits, and 31 fills them. With every other bit of the word set too,
  // the day getter must mask, and the year and month must not depend on this word.
  p.word32 = 0xFFFFFFE0u | 31u;
  EXPECT_EQ(RosterRecord_GetBirthYear(&p), 1985u);
  EXPECT_EQ(RosterRecord_GetBirthMonth(&p), 6u);
  EXPECT_EQ(RosterRecord_GetBirthDay(&p), 31u);
  EXPECT_EQ(p.word28 & 0xFFFFu, 0xBEEFu);

  // The value lies in bits 13 to 15. All bits around it are set, so a getter that masks too widely
  // or shifts wrongly cannot return 5.
  p.appearance[0] = 0xFFFF1FFFu | (5u << 13);
  EXPECT_EQ(RosterRecord_GetPlayerBits156(&p), 5u);
  p.word288 = 0x3FFFFFFFu;
  // 6 is binary 110 and its low two bits are 10, so bit 31 is raised and bit 30 stays clear.
  RosterRecord_SetPlayerFlagBits30(&p, 6);  // only the two low bits are kept
  EXPECT_EQ(p.word288, 0xBFFFFFFFu);
}

TEST_F(ACCESSORS, TablesAnswerTheirRowsAndNeutralOutside) {
  EXPECT_EQ(RosterRecord_GetGrade(0, 80.0f), 9);
  EXPECT_EQ(RosterRecord_GetGrade(0, 23.9f), 0);
  EXPECT_EQ(RosterRecord_GetGrade(7, 94.0f), 12);
  // Table 7 grades a value of 94 as 12; table number 8 is outside and gives 0 for the same value.
  EXPECT_EQ(RosterRecord_GetGrade(8, 94.0f), 0);
  EXPECT_EQ(RosterRecord_GetHeightRating(137.0f), 25);
  // The rating rises evenly from 25 at 137 to 99 at about 229. 183 is halfway, so it gains half of
  // 74: 25 + 37 = 62.
  EXPECT_EQ(RosterRecord_GetHeightRating(183.0f), 62);
  EXPECT_EQ(RosterRecord_GetHeightRating(229.5f), 99);
  p.contract[0] = 5;
  EXPECT_EQ(RosterRecord_GetContractSalary(&p, 0), 5);
  // An index on either side of the contract row gives 0 instead of the word that happens to lie
  // there.
  EXPECT_EQ(RosterRecord_GetContractSalary(&p, 7), 0);
  EXPECT_EQ(RosterRecord_GetContractSalary(&p, -1), 0);
  EXPECT_STREQ(RosterRecord_GetHairStyleName(40), "the_patch");
  // Style 40 has a name and 41 does not, but the 6-bit field can hold up to 63, so lookups from a
  // record need the same bound.
  EXPECT_EQ(RosterRecord_GetHairStyleName(41), nullptr);
  EXPECT_EQ(RosterRecord_GetHairStyleFlag(39), 1);
  EXPECT_EQ(RosterRecord_GetHairStyleFlag(-1), 0);
  RosterRecord_SetPlayerHairStyle(&p, 63);  // a damaged 6-bit field
  EXPECT_EQ(RosterRecord_GetHairClass(&p), 0);
  RosterRecord_SetPlayerHairStyle(&p, 20);
  EXPECT_EQ(RosterRecord_GetHairClass(&p), 3);
  // Shoes: a known id, an id past its kind's catalogue, a custom shoe.
  p.word152 = (1u << 12) | 14u;
  EXPECT_EQ(RosterRecord_GetShoeClass(&p), 1);
  // The low twelve bits are the id and the three bits from 12 the kind. Id 36 is past the rows of
  // kind 1, so the class falls back to 0.
  p.word152 = (1u << 12) | 36u;
  EXPECT_EQ(RosterRecord_GetShoeClass(&p), 0);
  // Kind 6 is the custom shoe. Its class comes from the bits above the kind, here 2, so the id of
  // 4000 is not looked up.
  p.word152 = (6u << 12) | (2u << 15) | 4000u;
  EXPECT_EQ(RosterRecord_GetShoeClass(&p), 2);
  EXPECT_EQ(RosterRecord_GetShoeClass(nullptr), 0);
  EXPECT_EQ(RosterRecord_GetCodeGroup(30), 4);
  EXPECT_EQ(RosterRecord_GetCodeGroup(31), 0);
  EXPECT_EQ(RosterRecord_GetSmallCode(0), 2);
  EXPECT_EQ(RosterRecord_GetSmallCode(6), 0);
  // Codes from 6 up share one fallback text, while 5 still has a text of its own.
  EXPECT_EQ(RosterRecord_GetCodeTextId(6), RosterRecord_GetCodeTextId(200));
  EXPECT_NE(RosterRecord_GetCodeTextId(5), RosterRecord_GetCodeTextId(6));
  EXPECT_EQ(RosterRecord_GetCode116TextIdOf(6), 0u);
  EXPECT_EQ(RosterRecord_GetPositionGroupOf(4), 3);
  EXPECT_EQ(RosterRecord_GetPositionGroupOf(7), 0);
  EXPECT_EQ(RosterRecord_GetPlayerRatingRecord(5, 0), nullptr);
  EXPECT_EQ(RosterRecord_CountLowBits(0xFFu, 0), 0);
  EXPECT_EQ(RosterRecord_CountLowBits(0xFFu, 1), 1);
  // A mask made with 1u << 32 would be undefined in C++, so a count of 32 needs care to cover the
  // full word.
  EXPECT_EQ(RosterRecord_CountLowBits(0xFFFFFFFFu, 32), 32);
}

TEST_F(ACCESSORS, InjuryTextsAndFlagsStayInTheirTable) {
  p.word52 = 3;
  EXPECT_STREQ(RosterRecord_GetInjuryName(&p), "Torn ACL");
  EXPECT_EQ(RosterRecord_GetInjuryFlag(&p), 1);
  // The type byte can hold up to 255 but the table ends at 79. 80 is the first value past it, and
  // 200 and 255 would turn negative if the byte were read as signed. All of them must answer as
  // type 0 does.
  for (uint32_t type : {80u, 127u, 200u, 255u}) {
    p.word52 = type;
    EXPECT_STREQ(RosterRecord_GetInjuryName(&p), "no injuries");
    EXPECT_EQ(RosterRecord_GetInjuryTextId(&p), RosterRecord_GetInjuryTextIdOfType(0));
    EXPECT_EQ(RosterRecord_GetInjuryFlag(&p), 0);
  }
  EXPECT_STREQ(RosterRecord_GetInjuryNameOfType(79), "Torn Ligament Foot");
}

TEST_F(ACCESSORS, TeamValuesAndPairs) {
  TEAMDATA team = {};
  // Two signed 8-bit values share the word, A from bit 10 and B from bit 18. The cast through
  // uint8_t turns -3 into 0xFD; without it the sign bits would run over B.
  team.word496 = static_cast<uint32_t>(static_cast<uint8_t>(-3)) << 10 | (7u << 18);
  // Each value is read as two amounts that are never negative: -3 gives positive part 0 and
  // negative part 3, and 7 gives 7 and 0.
  EXPECT_EQ(RosterRecord_GetTeamValueAPositive(&team), 0);
  EXPECT_EQ(RosterRecord_GetTeamValueANegative(&team), 3);
  EXPECT_EQ(RosterRecord_GetTeamValueBPositive(&team), 7);
  EXPECT_EQ(RosterRecord_GetTeamValueBNegative(&team), 0);
  // Pairs are stored flat, so entry 2 is the first half of pair 1. Pair 3 is outside and reads 0.
  team.pairs504[2] = 11;
  EXPECT_EQ(RosterRecord_GetTeamPairFirst(&team, 1), 11);
  EXPECT_EQ(RosterRecord_GetTeamPairFirst(&team, 3), 0);
}

TEST_F(ACCESSORS, NameOrderSkipsOneApostropheOrHyphen) {
  // NameBefore also answers 1 for names that compare equal. Getting 1 in both directions therefore
  // proves that the mark, and in the hyphen case the letter case too, is ignored.
  EXPECT_EQ(RosterRecord_NameBefore(u"O'Neal", u"ONeal"), 1);
  EXPECT_EQ(RosterRecord_NameBefore(u"ONeal", u"O'Neal"), 1);
  EXPECT_EQ(RosterRecord_NameBefore(u"Smith-Jones", u"smithjones"), 1);
  EXPECT_EQ(RosterRecord_NameBefore(u"smithjones", u"Smith-Jones"), 1);
  EXPECT_EQ(RosterRecord_NameBefore(u"Adams", u"Adams"), 1);
  EXPECT_EQ(RosterRecord_NameBefore(u"Adams", u"Baker"), 1);
  EXPECT_EQ(RosterRecord_NameBefore(u"Baker", u"Adams"), 0);
  EXPECT_EQ(RosterRecord_FindSortedNameIn(nullptr, 0, u"Adams"), nullptr);
  NAMEDATA poison;  // a row that must not be read
  // Filling with 0xFF makes the row's name reference garbage. With a count of 0 the search must
  // return before it touches the row.
  std::memset(&poison, 0xFF, sizeof poison);
  EXPECT_EQ(RosterRecord_FindSortedNameIn(&poison, 0, u"Adams"), nullptr);
}

TEST_F(ACCESSORS, SpillOverAndSeasonValue) {
  int32_t slot = 50;
  // Mode 1 adds the slot to the value and caps the sum at 99: 60 + 50 = 110, so 99 is returned and
  // the 11 that did not fit stay in the slot.
  EXPECT_EQ(RosterRecord_SpillOver(60, &slot, 1), 99);
  EXPECT_EQ(slot, 11);
  slot = 70;
  // Mode 0 subtracts and stops at 0, and the slot then tells how much was taken. Of 70 just 60 can
  // go, so it drops to 60; the 20 below is taken in full and stays 20.
  EXPECT_EQ(RosterRecord_SpillOver(60, &slot, 0), 0);
  EXPECT_EQ(slot, 60);
  slot = 20;
  EXPECT_EQ(RosterRecord_SpillOver(60, &slot, 0), 40);
  EXPECT_EQ(slot, 20);
  // A zero seventh or eighth argument must give exactly 0. An infinity or a NaN from a division
  // would fail this comparison.
  EXPECT_EQ(RosterRecord_ComputeSeasonValue(1, 1, 1, 1, 1, 1, 0, 10, 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(RosterRecord_ComputeSeasonValue(1, 1, 1, 1, 1, 1, 82, 0, 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(RosterRecord_ComputeSeasonValue(1, 1, 1, 1, 1, 1, 10, 82, 20.0f, 1.0f), 0.0f);
  const float v = RosterRecord_ComputeSeasonValue(2000, 300, 200, 100, 50, 40, 82, 82, 0.0f, 1.0f);
  // Checked apart from the sign, because an infinity would pass the test for being greater than 0.
  EXPECT_TRUE(std::isfinite(v));
  EXPECT_GT(v, 0.0f);
}

// Serves a catalogue of two 48-byte rows. Only byte 36 of row 1 is set, so a reader with the wrong
// row size or byte offset gets 0 instead of 7.
struct CATALOGUE {
  static const uint8_t* Rows(int32_t* out) {
    static uint8_t rows[2 * 48] = {};
    rows[48 + 36] = 7;
    *out = 2;
    return rows;
  }
};

TEST_F(ACCESSORS, ShoeRowsPastTheCatalogueReadZero) {
  // With no service table there is no catalogue at all, and that reads 0 as well.
  EXPECT_EQ(RosterRecord_GetShoeEntryValue(0), 0);
  ROSTERRECORD_SERVICES s = {};
  s.get_shoe_catalogue = CATALOGUE::Rows;
  RosterRecord_SetServices(&s);
  EXPECT_EQ(RosterRecord_GetShoeEntryValue(1), 7);
  // Row 2 would begin right behind the array, so the bound has to be the count the service
  // reports.
  EXPECT_EQ(RosterRecord_GetShoeEntryValue(2), 0);
  EXPECT_EQ(RosterRecord_GetShoeEntryValue(-1), 0);
  EXPECT_EQ(RosterRecord_GetShoeEntryWord44(5000), 0);
  // Takes the two-row catalogue away again so that later tests do not find it.
  RosterRecord_SetServices(nullptr);
}

TEST_F(ACCESSORS, AppearanceDrawsNeverTakeAWeightZeroChoice) {
  // A fixed seed makes the draws repeatable. 3000 rounds over six groups give each group 500 tries
  // at hitting a forbidden choice.
  Util_SeedRandom(77);
  for (int round = 0; round < 3000; ++round) {
    const int g = round % 6;
    // Starting each round from zeros keeps a style of the previous round from showing where this
    // draw sets none.
    std::memset(&p, 0, sizeof p);
    RosterRecord_GenerateAppearance(&p, g);
    const int beard = RosterRecord_GetPlayerBeardStyle(&p), moustache = RosterRecord_GetPlayerMoustacheStyle(&p),
              goatee = RosterRecord_GetPlayerGoateeStyle(&p);
    // At most one of the three facial hair styles may be set on a face.
    EXPECT_LE((beard != 0) + (moustache != 0) + (goatee != 0), 1);
    EXPECT_NE(moustache, 5);  // weight 0
    EXPECT_NE(moustache, 6);
    EXPECT_LE(RosterRecord_GetPlayerEyebrowStyle(&p), 4);
    EXPECT_NE(RosterRecord_GetPlayerSockKind(&p), 8);
    const int tone = RosterRecord_GetPlayerBits156(&p);
    // Group 1 has a single tone, groups 2 and 5 draw from 4 up and group 3 draws up to 3. Groups 0
    // and 4 are not limited here.
    if (g == 1) {
      EXPECT_EQ(tone, 4);
    } else if (g == 5 || g == 2) {
      EXPECT_GE(tone, 4);
    } else if (g == 3) {
      EXPECT_LE(tone, 3);
    }
    EXPECT_EQ(RosterRecord_GetPlayerHairColour(&p), RosterRecord_GetPlayerFacialHairColour(&p));
    if (g == 5) {
      EXPECT_EQ(RosterRecord_GetPlayerHairColour(&p), 0);
      EXPECT_EQ(RosterRecord_GetPlayerAppearanceT(&p), 1);
    }
    EXPECT_EQ(RosterRecord_GetPlayerFlag164Bit8(&p), 1);
  }
}

TEST_F(ACCESSORS, EditorPreviewNeedsAModel) {
  EXPECT_EQ(RosterRecord_IsEditorPreviewReady(), 0);
  ROSTERRECORD_SERVICES s = {};
  // Static, so the lambda below can name it without a capture.
  static int model = 0;
  s.get_player_model_object = [] { return static_cast<void*>(&model); };
  RosterRecord_SetServices(&s);
  EXPECT_EQ(RosterRecord_IsEditorPreviewReady(), 0);  // slot empty, menu player not ready
  // Answering 0 means the slot is filled. With the model object already there, this is what turns
  // the answer to ready.
  s.is_player_model_slot_empty = [] { return 0; };
  RosterRecord_SetServices(&s);
  EXPECT_EQ(RosterRecord_IsEditorPreviewReady(), 1);
  RosterRecord_SetServices(nullptr);
}

// For tests that need an installed roster; each test calls LoadDefault itself before it touches a
// table.
class LEAGUE : public roster_fixture::ROSTER_TEST {};

TEST_F(LEAGUE, NextPlayerAndPositionWalks) {
  LoadDefault();
  TEAMDATA* team = RosterData_GetTeam(0);
  const int32_t count = team->player_count;
  ASSERT_GT(count, 2);
  EXPECT_EQ(RosterRecord_GetNextPlayer(team, team->players[0].get()), team->players[1].get());
  EXPECT_EQ(RosterRecord_GetNextPlayer(team, team->players[count - 1].get()), nullptr);
  // A player of another team is not in the list, so the walk ends instead of starting over at the
  // first entry.
  EXPECT_EQ(RosterRecord_GetNextPlayer(team, RosterData_GetTeam(1)->players[0].get()), nullptr);
  // Position 5 lies past the real ones, 0 to 4, and here it matches the first player whatever he
  // plays.
  EXPECT_EQ(RosterRecord_GetPlayerAtPosition(team, 0, 5), team->players[0].get());
  int32_t sum = 0;
  for (int pos = 0; pos < 5; ++pos) sum += RosterRecord_CountPlayersAtPosition(team, pos);
  // Holds only if each player is counted under exactly one position.
  EXPECT_EQ(sum, count);
  EXPECT_EQ(RosterRecord_CountInjuredPlayers(team), 0);
  EXPECT_EQ(RosterRecord_GetActiveRosterCount(team), std::min(count, 12));
  // A two-player list.
  TEAMDATA two = {};
  two.players[0] = team->players[0].get();
  two.players[1] = team->players[1].get();
  two.player_count = 2;
  EXPECT_EQ(RosterRecord_GetNextPlayer(&two, team->players[0].get()), team->players[1].get());
  // The second pointer is still in the array, so this shows that the count ends the walk and not a
  // null entry.
  two.player_count = 1;
  EXPECT_EQ(RosterRecord_GetNextPlayer(&two, team->players[0].get()), nullptr);
}

TEST_F(LEAGUE, SortedNamesAndCollegeGroups) {
  LoadDefault();
  const int32_t count = RosterData_GetTableCount(ROSTER_TABLE_LAST_NAMES);
  ASSERT_GT(count, 0);
  for (int32_t i = 0; i < count; ++i) {
    const auto* row = static_cast<const NAMEDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_LAST_NAMES, i));
    // Compares row addresses, so each name has to lead back to its own row. That needs a table
    // without equal names, sorted in the order NameBefore uses.
    EXPECT_EQ(RosterRecord_FindSortedName(row->name.get()), row) << i;
  }
  EXPECT_EQ(RosterRecord_FindSortedName(u"Zzzzzz-no-such"), nullptr);
  EXPECT_EQ(RosterRecord_GetNameFirstId(u"Zzzzzz-no-such"), -1);
  RosterRecord_ResetCollegeGroupList();
  RosterRecord_BuildCollegeGroupList();
  const int32_t groups = RosterRecord_GetCollegeGroupCount();
  EXPECT_GE(groups, 2);
  // Building again must not append the same groups a second time.
  RosterRecord_BuildCollegeGroupList();
  EXPECT_EQ(RosterRecord_GetCollegeGroupCount(), groups);
  Util_SeedRandom(5);
  for (int i = 0; i < 200; ++i) {
    // With argument 1 the pick has to be found among the entries from 1 on, which is why at least
    // two groups are required above.
    const int32_t g = RosterRecord_PickRandomCollegeGroup(1);
    bool listed = false;
    for (int k = 1; k < groups; ++k) listed = listed || RosterRecord_GetCollegeGroup(k) == g;
    EXPECT_TRUE(listed) << g;
  }
  RosterRecord_ResetCollegeGroupList();
}

// The league statistics of an installed roster also build the origin-group
// list, once: a second pass keeps the groups already listed.
TEST_F(LEAGUE, LeagueStatsBuildTheOriginGroupsOnce) {
  LoadDefault();
  // Starting from an empty list is what proves that the statistics call did the building.
  RosterRecord_ResetCollegeGroupList();
  ASSERT_EQ(RosterRecord_GetCollegeGroupCount(), 0);
  RosterRecord_InitLeagueStats();
  const int32_t groups = RosterRecord_GetCollegeGroupCount();
  EXPECT_GE(groups, 2);
  RosterRecord_BuildCollegeGroupList();
  RosterRecord_InitLeagueStats();
  EXPECT_EQ(RosterRecord_GetCollegeGroupCount(), groups);
  RosterRecord_ResetCollegeGroupList();
}

TEST_F(LEAGUE, StaffNamesNeverOverwriteANeighbour) {
  LoadDefault();
  COACHDATA* staff = RosterData_GetStaff(0);
  ASSERT_NE(staff, nullptr);
  char16_t* old_first = staff->first_name.get();
  ASSERT_NE(old_first, nullptr);
  const int32_t old_length = static_cast<int32_t>(std::u16string(old_first).size());
  // What lies right behind the old text must survive a longer name.
  const std::u16string neighbour(old_first + old_length + 1);
  // The first name has 17 characters and is cut to 15. It does not fit over the old one, so it has
  // to move to new space.
  RosterRecord_SetStaffNameTexts(staff, u"Bartholomewsonius", u"X");
  EXPECT_EQ(std::u16string(old_first + old_length + 1), neighbour);
  EXPECT_EQ(std::u16string(staff->first_name.get()), u"Bartholomewsoni");  // 15 characters
  EXPECT_EQ(std::u16string(staff->last_name.get()), u"X");
  // The roster still saves and loads whole, the new text with it.
  const std::vector<uint8_t> saved = Saved();
  ASSERT_EQ(RosterData_LoadFrom(saved.data(), 0), 1) << RosterData_GetLastError();
  // Fetched again so that the checks read the loaded roster.
  staff = RosterData_GetStaff(0);
  EXPECT_EQ(std::u16string(staff->first_name.get()), u"Bartholomewsoni");
  // A shorter one is written in place.
  char16_t* now = staff->first_name.get();
  RosterRecord_SetStaffNameTexts(staff, u"Al", u"Y");
  EXPECT_EQ(staff->first_name.get(), now);
  EXPECT_EQ(std::u16string(now), u"Al");
  // Refused under the write lock.
  RosterData_PushWriteLock(1);
  RosterRecord_SetStaffNameTexts(staff, u"Bo", u"Z");
  RosterData_PopWriteLock();
  EXPECT_EQ(std::u16string(now), u"Al");
}

TEST_F(LEAGUE, LockedRowsRefuseEveryFamilysSetters) {
  LoadDefault();
  PLAYERDATA* player = RosterData_GetPlayer(3);
  COACHDATA* staff = RosterData_GetStaff(1);
  TEAMDATA* team = RosterData_GetTeam(2);
  // Copies by value, taken before the lock, so that a refused setter is also caught if it only
  // raised the change mark.
  const PLAYERDATA p0 = *player;
  const COACHDATA s0 = *staff;
  const TEAMDATA t0 = *team;
  RosterData_PushWriteLock(1);
  RosterRecord_SetPlayerHairStyle(player, 9);
  RosterRecord_SetPlayerHeight(player, 250.0f);
  RosterRecord_SetPlayerContract(player, 2, 77);
  RosterRecord_SetStaffRole(staff, 3);
  RosterRecord_IncrementStaffTendency(staff, 0);
  RosterRecord_SetTeamDivision(team, 9);
  auto* college = static_cast<COLLEGEDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_COLLEGES, 0));
  const int32_t weight = RosterRecord_GetCollegeWeight(college);
  RosterRecord_SetCollegeWeight(college, weight + 1);
  EXPECT_EQ(RosterRecord_GetCollegeWeight(college), weight);
  RosterData_PopWriteLock();
  // 261 keeps its low eight bits, 5. The college row is not among the three snapshots, so this
  // write does not disturb the comparisons below.
  RosterRecord_SetCollegeWeight(college, 256 + 5);  // 8 bits
  EXPECT_EQ(RosterRecord_GetCollegeWeight(college), 5);
  EXPECT_EQ(std::memcmp(&p0, player, sizeof p0), 0);
  EXPECT_EQ(std::memcmp(&s0, staff, sizeof s0), 0);
  EXPECT_EQ(std::memcmp(&t0, team, sizeof t0), 0);
  RosterRecord_SetTeamDivision(team, 17);  // 4 bits: wraps to 1
  EXPECT_EQ(RosterRecord_GetTeamDivision(team), 1);
  // The division takes bits 23 to 26. Outside them only bit 22 may differ, which the setter raises
  // along with the field.
  EXPECT_EQ(team->word756 & ~(0xFu << 23), (t0.word756 & ~(0xFu << 23)) | (1u << 22));
}

TEST_F(LEAGUE, CoachBonusesAndFreeStaff) {
  LoadDefault();
  TEAMDATA* team = RosterData_GetTeam(0);
  COACHDATA* head = RosterData_GetTeamStaff(team, 0, 0);
  COACHDATA* second = RosterData_GetTeamStaff(team, 1, 0);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(second, nullptr);
  RosterRecord_SetStaffCoachLevelA(head, 3);
  RosterRecord_SetStaffCoachLevelA(second, 2);
  RosterRecord_SetStaffCoachLevelB(head, 1);
  RosterRecord_SetStaffCoachLevelB(second, 1);
  // (2 x 3 + 2) x (99 - 49) x 0.02 x 0.375 = 3; (2 + 1) x 1 x 0.5 = 1.5 -> 2.
  EXPECT_EQ(RosterRecord_GetCoachBonusA(team, 49), 3);
  EXPECT_EQ(RosterRecord_GetCoachBonusB(team, 49), 2);
  TEAMDATA empty = {};
  // A team without staff has no levels to add up and gets 0.
  EXPECT_EQ(RosterRecord_GetCoachBonusA(&empty, 49), 0);
  // The writer's free staff: no team, status 2 (never free) until changed.
  COACHDATA* free_staff = RosterRecord_FindFreeStaffAnyRole(0);
  for (int32_t i = 0; i < RosterData_GetStaffCount(); ++i) {
    COACHDATA* s = RosterData_GetStaff(i);
    // Turns the first teamless status 2 member into a free one, so the search below has a known
    // target.
    if (RosterRecord_GetStaffTeamId(s) == -1 && RosterRecord_IsStaffStatus2(s)) {
      RosterRecord_SetStaffStatus(s, 1);
      free_staff = s;
      break;
    }
  }
  ASSERT_NE(free_staff, nullptr);
  EXPECT_TRUE(RosterRecord_IsStaffAvailable(free_staff));
  bool found = false;
  // The walk asks for the n-th free member of the role and ends at the first null.
  for (int32_t n = 0; COACHDATA* s = RosterData_FindFreeStaff(n, RosterRecord_GetStaffRole(free_staff)); ++n)
    found = found || s == free_staff;
  EXPECT_TRUE(found);
}

TEST_F(ACCESSORS, AttributeGroupsSumStoredBytes) {
  // 200 does not fit a signed byte, where it would count as -56, so the sums also prove that the
  // attributes are added as unsigned.
  std::memset(p.attributes, 200, sizeof p.attributes);
  EXPECT_EQ(RosterRecord_SumAttributeGroup(&p, 0), 67 * 200);
  EXPECT_EQ(RosterRecord_SumAttributeGroup(&p, 4), 4 * 200);
  // Group 5 is past the last group and sums to 0.
  EXPECT_EQ(RosterRecord_SumAttributeGroup(&p, 5), 0);
  EXPECT_EQ(RosterRecord_IsFranchiseEditable(&p), 1);  // no franchise league
  EXPECT_EQ(RosterRecord_IsMatchFlagSet(&p), 1);
  EXPECT_EQ(RosterRecord_IsMatchFlagSet(nullptr), 0);
  EXPECT_EQ(RosterRecord_TestBit300(&p, 3), 1);  // option 6 off
}

TEST_F(LEAGUE, TendencyStepsStopAtTheirEnds) {
  LoadDefault();
  COACHDATA* staff = RosterData_GetStaff(0);
  // The change mark is cleared by hand so that the test can tell whether a step raised it.
  staff->word116 &= ~(1u << 7);
  staff->tendencies[3] = 100;
  RosterRecord_IncrementStaffTendency(staff, 3);
  EXPECT_EQ(staff->tendencies[3], 100);
  staff->tendencies[4] = 0;
  RosterRecord_DecrementStaffTendency(staff, 4);
  EXPECT_EQ(staff->tendencies[4], 0);
  // Steps refused at 100 and at 0 change nothing, so they must not mark the record either.
  EXPECT_EQ(staff->word116 >> 7 & 1, 0u);
  RosterRecord_DecrementStaffTendency(staff, 3);
  EXPECT_EQ(staff->tendencies[3], 99);
  EXPECT_EQ(staff->word116 >> 7 & 1, 1u);
}

}  // namespace record_accessors_test
