#include "league/records/small_accessors.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/font/text.h"
#include "engine/hash/name_hash.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/season/draft_order.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"

namespace small_accessors_local {

const char* const kInjuryNames[PLAYER_INJURY_COUNT] = {
    "no injuries", "Sore Knee", "Strained MCL", "Torn ACL", "Twisted Ankle", "Severe Ankle Sprain", "Broken Ankle",
    "Sprained Toe", "Strained Achilles", "Torn Achilles", "Plantar Fasciitis", "Sore Hamstring", "Strained Quad",
    "Back Spasms", "Bruised Hip", "Broken Finger", "Sprained Wrist", "Inflamed Elbow", "Strained Abdomen",
    "Strained Hamstring", "Lower Back Strain", "Strained Calf", "Sore Wrist", "Knee Tendinitis", "Bone Spurs",
    "Broken Wrist", "Strained Groin", "Broken Toe", "Flu", "Broken Nose", "Bruised Tailbone", "Migraine Headache",
    "Bruised Heel", "Broken Patella", "Shin Splints", "Separated Shoulder", "Dislocated Finger", "Broken Hand",
    "Bruised Sternum", "Torn Patellar Tendon", "Torn Labrum", "Sprained Foot", "Sprained Finger", "Sprained Knee",
    "Sprained Shoulder", "Sprained Neck", "Arthroscopic Surgery", "Microfracture Surgery", "Sore Ankle", "Sore Foot",
    "Sore Back", "Torn MCL", "Torn Meniscus", "Torn Hand Ligament", "Torn Hamstring", "Broken Arm", "Broken Foot",
    "Broken Jaw", "Broken Back", "Fractured Eye Socket", "Hyperextended Knee", "Concussion", "Inner Ear Infection",
    "Hernia", "Fatigue", "Personal Reason", "Suspended", "Broken Rib", "Broken Hip", "Bruised Rib", "Bruised Knee",
    "Bruised Thigh", "Bruised Spinal Cord", "Strained Oblique", "Bone Bruise", "High Ankle Sprain",
    "Dislocated Patella", "Eye Surgery", "Stress Fracture", "Torn Ligament Foot"};
constexpr uint8_t kInjuryFlagTypes[] = {3, 6, 9, 24, 25, 27, 33, 37, 39, 40, 46, 47, 51, 52, 53, 76, 77};

const char* const kHairStyles[PLAYER_HAIR_STYLE_COUNT] = {
    "no_hair", "stubble_short", "stubble_medium", "stubble_dark", "stubble_dark_highhairline", "stubble_balding",
    "short_buzz", "buzz", "buzz_widowspeak", "buzz_balding", "natural_waves", "natural_patches", "natural_part",
    "natural_fauxhawk", "natural_balding", "cornrows_thick", "cornrows_thin", "afro", "messy", "twisties",
    "short_dreads", "medium_dreads", "tied_dreads", "dreads_tail", "mop", "mop_tail", "straight_short",
    "straight_long", "straight_flat", "straight_part", "straight_tail", "straight_balding", "spikey", "curly_short",
    "flat_balding", "short_flat", "medium_flat", "long_wavy", "shaggy_short", "mohawk", "the_patch"};
constexpr uint8_t kHairFlags[PLAYER_HAIR_STYLE_COUNT] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0,
                                                         1, 1, 1, 1, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0};
constexpr uint8_t kHairClasses[PLAYER_HAIR_STYLE_COUNT] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 3, 3, 3, 1, 3, 3,
                                                           3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0};

// Shoe classes by catalogue kind 0..5 and id.
constexpr uint8_t kShoeKind0[] = {0, 1, 0};
constexpr uint8_t kShoeKind1[] = {2, 2, 2, 0, 2, 0, 2, 0, 2, 0, 0, 0, 2, 0, 1, 2, 0, 0,
                                  0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 1, 2, 0, 2, 2, 2, 1, 0};
constexpr uint8_t kShoeKind2[] = {0, 0, 0, 0, 2, 0, 0, 0, 0};
constexpr uint8_t kShoeKind3[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1};
constexpr uint8_t kShoeKind4[] = {0, 0, 1, 2, 0, 2};
constexpr uint8_t kShoeKind5[] = {0, 0, 0, 0};
struct SHOE_CLASSES {
  const uint8_t* classes;
  int32_t count;
};
constexpr SHOE_CLASSES kShoeClasses[6] = {{kShoeKind0, 3}, {kShoeKind1, 36}, {kShoeKind2, 9},
                                          {kShoeKind3, 31}, {kShoeKind4, 6},  {kShoeKind5, 4}};

constexpr float kGrades[8][13] = {
    {24, 49, 52, 56, 59, 63, 66, 71, 76, 80, 83, 87, 92}, {24, 52, 55, 58, 61, 64, 67, 70, 73, 76, 80, 84, 90},
    {24, 47, 52, 56, 59, 62, 66, 70, 74, 77, 80, 85, 92}, {24, 39, 43, 47, 51, 57, 62, 68, 72, 76, 80, 85, 92},
    {24, 34, 39, 44, 49, 54, 58, 63, 68, 73, 79, 85, 93}, {24, 39, 45, 49, 55, 59, 63, 68, 73, 77, 81, 86, 92},
    {24, 35, 43, 48, 55, 61, 65, 70, 74, 78, 83, 88, 94}, {24, 48, 54, 60, 65, 69, 72, 75, 79, 83, 87, 91, 94}};

constexpr int32_t kSmallCodes[6] = {2, 4, 3, 1, 0, 5};
constexpr int32_t kPositionGroups[6] = {1, 1, 2, 2, 3, 0};
constexpr int32_t kFourToThree[4] = {0, 1, 1, 2};

uint32_t Hash(const char* text) { return Util_HashString(text, 64); }

// Text ids of the localisation package's texts, by the texts' keys.
uint32_t TextId(const char* table, int32_t n) {
  char key[48];
  std::snprintf(key, sizeof key, "%s_%d", table, n);
  return Hash(key);
}

struct COLLEGE_GROUPS {
  int16_t codes[25];
  int32_t count;
  int32_t built;
};
COLLEGE_GROUPS college_groups = {};

int32_t SignedByte(uint32_t word, int32_t bit) { return static_cast<int8_t>(static_cast<uint8_t>(word >> bit)); }

int32_t Listed(const TEAMDATA* team) { return team->player_count <= 20 ? team->player_count : 20; }

}  // namespace small_accessors_local

int32_t RosterRecord_GetAgeOnDate(const PLAYERDATA* player, LEAGUE_DATE date) {
  const int32_t birth_year = RosterRecord_ReadField(player, PLAYERDATA_BIRTH_YEAR);
  const int32_t month = RosterRecord_ReadField(player, PLAYERDATA_BIRTH_MONTH);
  const int32_t day = RosterRecord_ReadField(player, PLAYERDATA_BIRTH_DAY);
  int32_t age = RosterData_GetDateYear(date) - birth_year;
  const int32_t date_month = RosterData_GetDateMonth(date) + 1;  // dates count months from 0
  if (month > date_month || (month == date_month && day > RosterData_GetDateDay(date))) --age;
  return age;
}

int32_t RosterRecord_GetAge(const PLAYERDATA* player) {
  const int32_t mode = GameMode_GetLeagueMode();
  if (mode == 1 || mode == 3) return RosterRecord_GetAgeOnDate(player, GameMode_GetLeagueDate());
  return 2011 - RosterRecord_ReadField(player, PLAYERDATA_BIRTH_YEAR);
}

int32_t RosterRecord_GetContractSalary(const PLAYERDATA* player, int32_t year) {
  return year >= 0 && year < 7 ? player->contract[year] : 0;
}
int32_t RosterRecord_GetCurrentSalary(const PLAYERDATA* player) { return player->contract[0]; }
int32_t RosterRecord_GetHandedness(const PLAYERDATA* player) { return RosterRecord_ReadField(player, PLAYERDATA_HANDEDNESS); }

const char* RosterRecord_GetInjuryNameOfType(int32_t type) {
  return small_accessors_local::kInjuryNames[type >= 0 && type < PLAYER_INJURY_COUNT ? type : 0];
}
uint32_t RosterRecord_GetInjuryTextIdOfType(int32_t type) {
  return small_accessors_local::TextId("injury", type >= 0 && type < PLAYER_INJURY_COUNT ? type : 0);
}
uint32_t RosterRecord_GetInjuryTextId(const PLAYERDATA* player) {
  return RosterRecord_GetInjuryTextIdOfType(GameMode_GetInjuryType(player));
}
const char* RosterRecord_GetInjuryName(const PLAYERDATA* player) {
  return RosterRecord_GetInjuryNameOfType(GameMode_GetInjuryType(player));
}
int32_t RosterRecord_GetInjuryFlag(const PLAYERDATA* player) {
  // The stored byte read as signed: a negative or too-large type has no flag.
  const int32_t type = static_cast<int8_t>(player->word52 & 0xFFu);
  for (uint8_t t : small_accessors_local::kInjuryFlagTypes)
    if (t == type) return 1;
  return 0;
}

uint32_t RosterRecord_GetValueTierTextId(const PLAYERDATA* player) {
  auto* tier = RosterRecord_GetServices().get_player_value_tier;
  int32_t t = tier ? tier(player) : 1;
  if (t < 0 || t > 9) t = 0;
  return small_accessors_local::TextId("value_tier", t);
}
void RosterRecord_PrintValueTierText(KZTEXT* text, const PLAYERDATA* player) {
  text->PrintText(RosterRecord_GetValueTierTextId(player));
}

uint32_t RosterRecord_GetCode116TextIdOf(int32_t code) {
  return code >= 0 && code < 6 ? small_accessors_local::TextId("code116", code) : 0;
}
uint32_t RosterRecord_GetCode116DetailTextIdOf(int32_t code) {
  return code >= 0 && code < 6 ? small_accessors_local::TextId("code116_detail", code) : 0;
}
uint32_t RosterRecord_GetCode116TextId(const PLAYERDATA* player) {
  return RosterRecord_GetCode116TextIdOf(static_cast<int32_t>(player->word116 >> 7 & 7u));
}
uint32_t RosterRecord_GetCode116DetailTextId(const PLAYERDATA* player) {
  return RosterRecord_GetCode116DetailTextIdOf(static_cast<int32_t>(player->word116 >> 7 & 7u));
}
uint32_t RosterRecord_GetCodeTextId(int32_t code) {
  return small_accessors_local::TextId("code", code >= 0 && code < 6 ? code : 6);
}

int32_t RosterRecord_IsRookie(const PLAYERDATA* player) {
  if (!player) return 0;
  const uint32_t id = player->word28 & 0xffffu;
  return id >= 2122 && id <= 2210 ? 1 : 0;
}

const char* RosterRecord_GetHairStyleName(int32_t style) {
  return style >= 0 && style < PLAYER_HAIR_STYLE_COUNT ? small_accessors_local::kHairStyles[style] : nullptr;
}
int32_t RosterRecord_GetHairStyleFlag(int32_t style) {
  return style >= 0 && style < PLAYER_HAIR_STYLE_COUNT ? small_accessors_local::kHairFlags[style] : 0;
}
int32_t RosterRecord_GetHairClass(const PLAYERDATA* player) {
  const int32_t style = RosterRecord_ReadField(player, PLAYERDATA_HAIR_STYLE);
  return style < PLAYER_HAIR_STYLE_COUNT ? small_accessors_local::kHairClasses[style] : 0;
}

int32_t RosterRecord_GetShoeClass(const PLAYERDATA* player) {
  if (!player) return 0;
  const int32_t kind = static_cast<int32_t>(player->word152 >> 12 & 7u);
  const int32_t id = static_cast<int32_t>(player->word152 & 0xFFFu);
  if (kind >= 6) return static_cast<int32_t>(player->word152 >> 15 & 3u);
  const auto& table = small_accessors_local::kShoeClasses[kind];
  return id < table.count ? table.classes[id] : 0;
}

int32_t RosterRecord_GetHeightRating(float height_cm) {
  if (height_cm < 137.0f) return 25;
  if (height_cm > 229.0f) return 99;
  float f = (height_cm - 137.0f) * 0.010869565f;
  f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
  return static_cast<int32_t>(25.0f + 74.0f * f);
}

int32_t RosterRecord_IsYearsValueAtLeast(const PLAYERDATA* player, int32_t flag) {
  return RosterRecord_ReadField(player, PLAYERDATA_CONTRACT_YEARS) >= (flag ? 2 : 3) ? 1 : 0;
}
int32_t RosterRecord_GetFlag116Bit13(const PLAYERDATA* player) { return static_cast<int32_t>(player->word116 >> 13 & 1u); }
int32_t RosterRecord_TestBit300(const PLAYERDATA* player, int32_t bit) {
  if (!GameMode_GetFranchiseOption6()) return 1;
  return bit >= 0 && bit < 30 ? static_cast<int32_t>(player->word300 >> bit & 1u) : 0;
}
int32_t RosterRecord_CountBits284And288(const PLAYERDATA* player, int32_t bit) {
  if (bit < 0 || bit >= 30) return 0;
  return static_cast<int32_t>((player->word284 >> (bit + 2) & 1u) + (player->word288 >> bit & 1u));
}

int32_t RosterRecord_IsFranchiseEditable(const PLAYERDATA* player) {
  if (GameMode_GetLeagueMode() != 1 || GameMode_GetFranchiseOption0()) return 1;
  auto* user_team = RosterRecord_GetServices().get_user_team;
  const TEAMDATA* user = user_team ? user_team() : nullptr;
  if (user) {
    const int32_t s = GameMode_GetTeamSlot(user);
    if (!GameMode_GetFranchiseOption6() || (s >= 0 && s < 30 && (player->word300 >> s & 1u))) return 1;
  }
  const TEAMDATA* team = player->team.get();
  if (team) {
    const int32_t division = RosterRecord_ReadField(team, TEAMDATA_DIVISION);
    if (division == 6 || division == 7) return 1;
  }
  // Otherwise editable only while a fantasy draft is still running.
  if (GameMode_IsDraftFinished() || !GameMode_IsFantasyDraft()) return 0;
  return 1;
}

int32_t RosterRecord_IsMatchFlagSet(const PLAYERDATA* player) {
  if (!player) return 0;
  if (RosterRecord_IsMatchRunning() && GameMode_GetPlayType() == 8) return static_cast<int32_t>(player->word188 >> 17 & 1u);
  return 1;
}
int32_t RosterRecord_GetPlayerKey(const PLAYERDATA* player) { return static_cast<int32_t>(player->word28 & 0xFFFFu); }
int32_t RosterRecord_GetWord58(const PLAYERDATA* player) { return player->value58; }
int32_t RosterRecord_IsPlayerKeyInSpecialRange(const PLAYERDATA* player) {
  const int32_t key = RosterRecord_GetPlayerKey(player);
  return key >= 2122 && key <= 2210 ? 1 : 0;
}

int32_t RosterRecord_SumAttributeGroup(const PLAYERDATA* player, int32_t group) {
  static constexpr int32_t kBounds[6] = {0, 67, 73, 83, 88, 92};
  if (group < 0 || group > 4) return 0;
  int32_t sum = 0;
  for (int32_t n = kBounds[group]; n < kBounds[group + 1]; ++n) sum += player->attributes[n];
  return sum;
}

void* RosterRecord_GetFirstStatRowReference(const PLAYERDATA* player) {
  const int32_t slot = player->stat_slots[0];
  if (slot < 0 || slot >= RosterData_GetTableCount(ROSTER_TABLE_PLAYER_STATS)) return nullptr;
  const uint8_t* row = static_cast<const uint8_t*>(RosterData_GetTableRecord(ROSTER_TABLE_PLAYER_STATS, slot));
  if (!row) return nullptr;
  KZPTR32<uint8_t> first, second;
  std::memcpy(&first, row, 4);
  std::memcpy(&second, row + 4, 4);
  return second.get() ? second.get() : first.get();
}

int32_t RosterRecord_GetPositionGroupOf(int32_t position) {
  return position >= 0 && position < 6 ? small_accessors_local::kPositionGroups[position] : 0;
}
int32_t RosterRecord_GetPositionGroup(const PLAYERDATA* player) {
  return RosterRecord_GetPositionGroupOf(RosterRecord_ReadField(player, PLAYERDATA_POSITION));
}
int32_t RosterRecord_MapFourToThree(int32_t code) {
  return code >= 0 && code < 4 ? small_accessors_local::kFourToThree[code] : 0;
}
void* RosterRecord_GetPlayerRatingRecord(int32_t kind, int32_t index) {
  if (kind < 0 || kind > 4) return nullptr;
  return RosterData_GetTableRecord(ROSTER_TABLE_RATINGS + kind, index);
}
int32_t RosterRecord_GetSmallCode(int32_t code) {
  return code >= 0 && code < 6 ? small_accessors_local::kSmallCodes[code] : 0;
}
int32_t RosterRecord_GetCodeGroup(int32_t code) {
  if (code < 0 || code > 30) return 0;
  return code <= 5 ? 0 : code <= 11 ? 1 : code <= 18 ? 2 : code <= 24 ? 3 : 4;
}
int32_t RosterRecord_GetGrade(int32_t row, float value) {
  if (row < 0 || row > 7) return 0;
  for (int32_t n = 12; n >= 0; --n)
    if (small_accessors_local::kGrades[row][n] <= value) return n;
  return 0;
}

// ------------------------------------------------- team rows

PLAYERDATA* RosterRecord_GetFirstPlayer(const TEAMDATA* team) {
  return team->player_count ? team->players[0].get() : nullptr;
}
PLAYERDATA* RosterRecord_GetSixthPlayer(const TEAMDATA* team) {
  return small_accessors_local::Listed(team) > 5 ? team->players[5].get() : nullptr;
}

PLAYERDATA* RosterRecord_GetNextPlayer(const TEAMDATA* team, const PLAYERDATA* player) {
  const int32_t count = small_accessors_local::Listed(team);
  if (count <= 1) return nullptr;
  for (int32_t i = count - 2; i >= 0; --i)
    if (team->players[i].get() == player) return team->players[i + 1].get();
  return nullptr;
}

int32_t RosterRecord_CountPlayersAtPosition(const TEAMDATA* team, int32_t position) {
  const int32_t count = small_accessors_local::Listed(team);
  if (position == 5) return team->player_count;
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    const PLAYERDATA* p = team->players[i].get();
    if (p && RosterRecord_ReadField(p, PLAYERDATA_POSITION) == position) ++n;
  }
  return n;
}

PLAYERDATA* RosterRecord_GetPlayerAtPosition(const TEAMDATA* team, int32_t n, int32_t position) {
  const int32_t count = small_accessors_local::Listed(team);
  for (int32_t i = 0; i < count; ++i) {
    PLAYERDATA* p = team->players[i].get();
    if (!p || (position != 5 && RosterRecord_ReadField(p, PLAYERDATA_POSITION) != position)) continue;
    if (n-- == 0) return p;
  }
  return nullptr;
}

int32_t RosterRecord_GetActiveRosterCount(const TEAMDATA* team) { return team->player_count < 12 ? team->player_count : 12; }

int32_t RosterRecord_CountInjuredPlayers(const TEAMDATA* team) {
  int32_t n = 0;
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p))
    if (GameMode_GetInjuryType(p) != 0) ++n;
  return n;
}

int32_t RosterRecord_IsStarterAt(const TEAMDATA* team, const PLAYERDATA* player, int32_t slot) {
  return slot >= 0 && slot < 5 && team->starters[slot].get() == player ? 1 : 0;
}

int32_t RosterRecord_GetTeamValueAPositive(const TEAMDATA* team) {
  const int32_t v = small_accessors_local::SignedByte(team->word496, 10);
  return v > 0 ? v : 0;
}
int32_t RosterRecord_GetTeamValueANegative(const TEAMDATA* team) {
  const int32_t v = small_accessors_local::SignedByte(team->word496, 10);
  return v < 0 ? -v : 0;
}
int32_t RosterRecord_GetTeamValueBPositive(const TEAMDATA* team) {
  const int32_t v = small_accessors_local::SignedByte(team->word496, 18);
  return v > 0 ? v : 0;
}
int32_t RosterRecord_GetTeamValueBNegative(const TEAMDATA* team) {
  const int32_t v = small_accessors_local::SignedByte(team->word496, 18);
  return v < 0 ? -v : 0;
}
int32_t RosterRecord_GetTeamPairFirst(const TEAMDATA* team, int32_t i) { return i >= 0 && i < 3 ? team->pairs504[2 * i] : 0; }
int32_t RosterRecord_GetTeamPairSecond(const TEAMDATA* team, int32_t i) {
  return i >= 0 && i < 3 ? team->pairs504[2 * i + 1] : 0;
}

int32_t RosterRecord_GetCoachBonusA(const TEAMDATA* team, int32_t rating) {
  const COACHDATA* s0 = RosterData_GetTeamStaff(team, 0, 0);
  if (!s0) return 0;
  const COACHDATA* s1 = RosterData_GetTeamStaff(team, 1, 0);
  const int32_t a = static_cast<int32_t>(s0->word128 >> 27 & 7u), b = s1 ? static_cast<int32_t>(s1->word128 >> 27 & 7u) : 0;
  const float x = static_cast<float>(2 * a + b) * (static_cast<float>(99 - rating) * 0.02f) * 0.375f;
  return static_cast<int32_t>(std::round(x));
}
int32_t RosterRecord_GetCoachBonusB(const TEAMDATA* team, int32_t rating) {
  const COACHDATA* s0 = RosterData_GetTeamStaff(team, 0, 0);
  if (!s0) return 0;
  const COACHDATA* s1 = RosterData_GetTeamStaff(team, 1, 0);
  const int32_t a = static_cast<int32_t>(s0->word132 & 7u), b = s1 ? static_cast<int32_t>(s1->word132 & 7u) : 0;
  const float x = static_cast<float>(2 * a + b) * (static_cast<float>(99 - rating) * 0.02f) * 0.5f;
  return static_cast<int32_t>(std::round(x));
}

// ------------------------------------------------- college groups

void RosterRecord_BuildCollegeGroupList() {
  auto& g = small_accessors_local::college_groups;
  if (g.built) return;
  g = {};
  g.built = 1;
  const int32_t count = RosterData_GetTableCount(ROSTER_TABLE_COLLEGES);
  for (int32_t i = 0; i < count; ++i) {
    const auto* college = static_cast<const COLLEGEDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_COLLEGES, i));
    if (!college || !RosterRecord_ReadField(college, COLLEGEDATA_ELIGIBLE)) continue;
    const int32_t v = RosterRecord_ReadField(college, COLLEGEDATA_GROUP);
    if (v < 0) continue;
    bool present = false;
    for (int32_t k = 0; k < g.count; ++k) present = present || g.codes[k] == v;
    if (!present && g.count < 25) g.codes[g.count++] = static_cast<int16_t>(v);
  }
}
int32_t RosterRecord_GetCollegeGroupCount() { return small_accessors_local::college_groups.count; }
int32_t RosterRecord_GetCollegeGroup(int32_t n) {
  const auto& g = small_accessors_local::college_groups;
  return n >= 0 && n < g.count ? g.codes[n] : 0;
}
void RosterRecord_ResetCollegeGroupList() { small_accessors_local::college_groups = {}; }

int32_t RosterRecord_GetRoleCode(const PLAYERDATA* player) {
  return player ? RosterRecord_ReadField(player, PLAYERDATA_POSITION) : 0;
}
