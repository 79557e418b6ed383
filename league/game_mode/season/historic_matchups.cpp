#include "league/game_mode/season/historic_matchups.h"

#include <cstring>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

namespace historic_matchups_local {

// home, away, featured, 5, home five, away five, year, three challenge flags
constexpr HISTORIC_MATCHUP kMatchups[HISTORIC_MATCHUP_COUNT] = {
    {{584, 586, 1736, 5, 2059, 2054, 2055, 2056, 2057, 2191, 2193, 2196, 2194, 2195, 1993, 0, 0, 0}},
    {{557, 582, 1755, 5, 1755, 1756, 1757, 1758, 1759, 1760, 1761, 1762, 1763, 2185, 1991, 0, 0, 0}},
    {{552, 577, 1732, 5, 1730, 1731, 1732, 1733, 1734, 1741, 2156, 1742, 1743, 2157, 1986, 0, 0, 0}},
    {{575, 576, 766, 5, 1098, 2136, 766, 2137, 763, 2143, 875, 2144, 2145, 2146, 1985, 0, 0, 0}},
    {{578, 552, 2166, 5, 2162, 2163, 2164, 2165, 2166, 1730, 1731, 1732, 1733, 1734, 1987, 0, 0, 0}},
    {{573, 574, 2124, 5, 2120, 2121, 2122, 2123, 2124, 745, 2130, 2131, 2132, 738, 1972, 0, 0, 0}},
    {{589, 588, 952, 5, 2210, 2211, 2212, 2213, 952, 2219, 2220, 2221, 2222, 2223, 1994, 0, 0, 0}},
    {{571, 572, 733, 5, 733, 2104, 2105, 2106, 1097, 2112, 757, 2113, 2114, 752, 1971, 0, 0, 0}},
    {{579, 580, 1750, 5, 1750, 1741, 2172, 2174, 1753, 1735, 1736, 1737, 1738, 1739, 1989, 0, 0, 0}},
    {{566, 592, 1803, 5, 1800, 1801, 1804, 1803, 2252, 2263, 2264, 2265, 2266, 959, 1997, 0, 0, 0}},
    {{569, 570, 730, 5, 2088, 735, 2089, 2090, 730, 756, 2096, 732, 2097, 2098, 1965, 0, 0, 0}},
    {{561, 562, 1777, 5, 1775, 1776, 1777, 1778, 1779, 1780, 1781, 1782, 1783, 2246, 1996, 0, 0, 0}},
    {{560, 590, 1774, 5, 1770, 1771, 2229, 1773, 1774, 2234, 2235, 2238, 2237, 948, 1995, 0, 0, 0}},
    {{572, 585, 2112, 5, 2112, 757, 2113, 2114, 752, 2309, 2310, 2311, 2312, 2313, 1971, 0, 0, 0}},
    {{566, 591, 1800, 5, 1800, 1801, 1804, 1803, 2252, 2254, 2255, 2256, 2258, 1183, 1998, 0, 0, 0}},
};

// Two unlock flags per matchup; 32, 38 and 54 serve two matchups each.
constexpr int32_t kRewards[HISTORIC_MATCHUP_COUNT][2] = {
    {46, 47}, {44, 45}, {38, 39}, {37, 36}, {40, 38}, {34, 35}, {48, 49}, {31, 32},
    {41, 42}, {54, 56}, {29, 30}, {52, 53}, {50, 51}, {32, 33}, {54, 55}};

constexpr int32_t kColHome = 0, kColAway = 1, kColFeatured = 2, kColYear = 14;

GAMEMODE_HISTORIC_SERVICES services = {};
HISTORIC_STORY_ROW stories[HISTORIC_MATCHUP_COUNT] = {};
char16_t texture_files[HISTORIC_MATCHUP_COUNT][HISTORIC_FILE_CHARS] = {};
char16_t movie_files[HISTORIC_MATCHUP_COUNT][HISTORIC_FILE_CHARS] = {};

int32_t chosen = 0;
int32_t started = 0;
int32_t controller = -1;
int32_t restore_pending = 0;

bool Valid(int32_t i) { return i >= 0 && i < HISTORIC_MATCHUP_COUNT; }

int32_t Column(int32_t i, int32_t column) { return Valid(i) ? kMatchups[i].columns[column] : 0; }

const PLAYER_STORY* Story(int32_t i) { return Valid(i) ? &stories[i].story : nullptr; }

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Compose(char16_t* out, const char* stem, const char* suffix) {
  static const char kPrefix[] = "greatest_players_";
  int32_t n = 0;
  for (const char* parts[3] = {kPrefix, stem, suffix}; const char* part : parts)
    for (const char* c = part; *c && n < HISTORIC_FILE_CHARS - 1; ++c) out[n++] = static_cast<char16_t>(*c);
  out[n] = 0;
}

bool StemValid(const char* stem) {
  size_t n = 0;
  while (n < HISTORIC_STORY_STEM_BYTES && stem[n]) {
    char c = stem[n];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    ++n;
  }
  if (n == 0 || n == HISTORIC_STORY_STEM_BYTES) return false;  // empty or unterminated
  for (size_t k = n; k < HISTORIC_STORY_STEM_BYTES; ++k)
    if (stem[k]) return false;
  return true;
}

int32_t YearTest(int32_t bound, bool from) {
  if (GameMode_GetPlayType() != HISTORIC_PLAY_TYPE) return 0;
  int32_t year = Column(chosen, kColYear);
  return (from ? year >= bound : year <= bound) ? 1 : 0;
}

int32_t TestBit(void* profile, int32_t i) {
  return profile && services.test_profile_bit ? (services.test_profile_bit(profile, i) ? 1 : 0) : 0;
}

}  // namespace historic_matchups_local

void GameMode_SetHistoricServices(const GAMEMODE_HISTORIC_SERVICES* s) {
  historic_matchups_local::services = s ? *s : GAMEMODE_HISTORIC_SERVICES{};
}
const GAMEMODE_HISTORIC_SERVICES& GameMode_GetHistoricServices() { return historic_matchups_local::services; }

int32_t GameMode_LoadHistoricStories(const uint8_t* bytes, uint32_t size) {
  namespace L = historic_matchups_local;
  if (!bytes || size != HISTORIC_STORY_FILE_BYTES) return 0;
  if (L::Le32(bytes) != HISTORIC_STORY_MAGIC || L::Le32(bytes + 4) != HISTORIC_STORY_VERSION) return 0;
  HISTORIC_STORY_ROW rows[HISTORIC_MATCHUP_COUNT];
  const uint8_t* p = bytes + 8;
  for (HISTORIC_STORY_ROW& row : rows) {
    uint32_t words[10];
    for (int k = 0; k < 10; ++k) words[k] = L::Le32(p + 4 * k);
    std::memcpy(&row.story, words, sizeof row.story);
    row.halftime_image = words[9];
    std::memcpy(row.stem, p + 40, HISTORIC_STORY_STEM_BYTES);
    if (!L::StemValid(row.stem)) return 0;
    if (row.story.number < 1 || row.story.number > 44) return 0;
    p += sizeof(HISTORIC_STORY_ROW);
  }
  for (int32_t i = 0; i < HISTORIC_MATCHUP_COUNT; ++i) {
    L::stories[i] = rows[i];
    L::Compose(L::texture_files[i], rows[i].stem, "_textures.iff");
    L::Compose(L::movie_files[i], rows[i].stem, "_movie.mov");
  }
  return 1;
}

void GameMode_ClearHistoricStories() {
  namespace L = historic_matchups_local;
  std::memset(L::stories, 0, sizeof L::stories);
  std::memset(L::texture_files, 0, sizeof L::texture_files);
  std::memset(L::movie_files, 0, sizeof L::movie_files);
}

// ------------------------------------------------------------ table access

const HISTORIC_MATCHUP* GameMode_GetHistoricMatchup(int32_t index) {
  return historic_matchups_local::Valid(index) ? &historic_matchups_local::kMatchups[index] : nullptr;
}
int32_t GameMode_GetHistoricGameIndex() { return historic_matchups_local::chosen; }
int32_t GameMode_SetHistoricGameIndex(int32_t index) {
  if (!historic_matchups_local::Valid(index)) return 0;
  historic_matchups_local::chosen = index;
  return 1;
}
int32_t GameMode_IsHistoricStarted() { return historic_matchups_local::started; }
void GameMode_SetHistoricStarted(int32_t started) { historic_matchups_local::started = started ? 1 : 0; }
int32_t GameMode_GetMatchupHomeTeamId(int32_t i) { return historic_matchups_local::Column(i, 0); }
int32_t GameMode_GetMatchupAwayTeamId(int32_t i) { return historic_matchups_local::Column(i, 1); }
int32_t GameMode_GetMatchupFeaturedPlayerId(int32_t i) { return historic_matchups_local::Column(i, 2); }
int32_t GameMode_GetMatchupYear(int32_t i) { return historic_matchups_local::Column(i, 14); }
int32_t GameMode_GetHistoricFeaturedPlayerId() {
  return historic_matchups_local::Column(historic_matchups_local::chosen, 2);
}

#define HISTORIC_STORY_FIELD(name, field)                                   \
  uint32_t name(int32_t index) {                                            \
    const PLAYER_STORY* story = historic_matchups_local::Story(index);      \
    return story ? story->field : 0;                                        \
  }
HISTORIC_STORY_FIELD(GameMode_GetStoryFirstName, first_name)
HISTORIC_STORY_FIELD(GameMode_GetStoryLastName, last_name)
HISTORIC_STORY_FIELD(GameMode_GetStoryNumber, number)
HISTORIC_STORY_FIELD(GameMode_GetStoryText1, text1)
HISTORIC_STORY_FIELD(GameMode_GetStoryText2, text2)
HISTORIC_STORY_FIELD(GameMode_GetStoryText3, text3)
HISTORIC_STORY_FIELD(GameMode_GetStoryGoalText, goal_text)
HISTORIC_STORY_FIELD(GameMode_GetStoryDoneText, done_text)
HISTORIC_STORY_FIELD(GameMode_GetStoryEventText, event_text)
#undef HISTORIC_STORY_FIELD

const char16_t* GameMode_GetHistoricTextureFile(int32_t index) {
  return historic_matchups_local::Valid(index) ? historic_matchups_local::texture_files[index] : nullptr;
}
const char16_t* GameMode_GetHistoricMovieFile(int32_t index) {
  return historic_matchups_local::Valid(index) ? historic_matchups_local::movie_files[index] : nullptr;
}
uint32_t GameMode_GetHistoricHalftimeImage(int32_t index) {
  return historic_matchups_local::Valid(index) ? historic_matchups_local::stories[index].halftime_image : 0;
}

int32_t GameMode_GetHistoricController() { return historic_matchups_local::controller; }
void GameMode_SetHistoricController(int32_t c) { historic_matchups_local::controller = c; }
int32_t GameMode_IsSettingsRestorePending() { return historic_matchups_local::restore_pending; }
void GameMode_SetSettingsRestorePending(int32_t value) { historic_matchups_local::restore_pending = value; }
int32_t GameMode_IsSpecialHistoricMatchup() {
  int32_t i = historic_matchups_local::chosen;
  return i == 5 || i == 7 || i == 10 ? 1 : 0;
}

// ------------------------------------------------------------ challenges

int32_t GameMode_IsChallengeDone(void* profile, int32_t index) {
  if (!historic_matchups_local::Valid(index)) return 0;
  return historic_matchups_local::TestBit(profile, index);
}

int32_t GameMode_AreAllChallengesDone(void* profile) {
  if (!profile) return 0;
  for (int32_t i = 0; i < HISTORIC_MATCHUP_COUNT; ++i)
    if (!historic_matchups_local::TestBit(profile, i)) return 0;
  return 1;
}

int32_t GameMode_GetChallengeRewardUnlock(int32_t index, int32_t which) {
  if (!historic_matchups_local::Valid(index) || which < 0 || which > 1) return -1;
  return historic_matchups_local::kRewards[index][which];
}

int32_t GameMode_AreChallengeRewardsUnlocked(int32_t index) {
  if (!historic_matchups_local::Valid(index)) return 0;
  const int32_t* r = historic_matchups_local::kRewards[index];
  return GameMode_GetUnlockFlag(r[0]) && GameMode_GetUnlockFlag(r[1]) ? 1 : 0;
}

void GameMode_UnlockChallengeRewards(int32_t index) {
  if (!historic_matchups_local::Valid(index)) return;
  const int32_t* r = historic_matchups_local::kRewards[index];
  GameMode_SetUnlockFlag(r[0], 1);
  GameMode_SetUnlockFlag(r[1], 1);
}

int32_t GameMode_GrantDoneChallengeRewards(void* profile) {
  if (!profile) return 0;
  int32_t granted = 0;
  for (int32_t i = 0; i < HISTORIC_MATCHUP_COUNT; ++i) {
    if (!historic_matchups_local::TestBit(profile, i) || GameMode_AreChallengeRewardsUnlocked(i)) continue;
    GameMode_UnlockChallengeRewards(i);
    granted = 1;
  }
  return granted;
}

// ------------------------------------------------------------ era and year

int32_t GameMode_GetHistoricEra(int32_t index) {
  if (!historic_matchups_local::Valid(index)) return HISTORIC_ERA_OTHER;
  int32_t y = historic_matchups_local::Column(index, historic_matchups_local::kColYear) - 1900;
  if (y < 60 || y > 99) return HISTORIC_ERA_OTHER;
  int32_t last = y % 10;
  int32_t part = last <= 2 ? 0 : (last <= 6 ? 1 : 2);
  return (y / 10 - 6) * 3 + part;
}

int32_t GameMode_GetHistoricEraYear() {
  if (GameMode_GetPlayType() != HISTORIC_PLAY_TYPE) return 0;
  return historic_matchups_local::Column(historic_matchups_local::chosen, historic_matchups_local::kColYear);
}
int32_t GameMode_IsHistoricYearFrom1979() { return historic_matchups_local::YearTest(1979, true); }
int32_t GameMode_IsHistoricYearUpTo1965() { return historic_matchups_local::YearTest(1965, false); }
int32_t GameMode_IsHistoricYearUpTo1972() { return historic_matchups_local::YearTest(1972, false); }
int32_t GameMode_IsHistoricYearUpTo1980() { return historic_matchups_local::YearTest(1980, false); }
int32_t GameMode_IsHistoricYearUpTo1983() { return historic_matchups_local::YearTest(1983, false); }
int32_t GameMode_IsHistoricYearUpTo1991() { return historic_matchups_local::YearTest(1991, false); }
int32_t GameMode_IsHistoricYearUpTo1993() { return historic_matchups_local::YearTest(1993, false); }
int32_t GameMode_IsHistoricYearUpTo1998() { return historic_matchups_local::YearTest(1998, false); }
int32_t GameMode_IsHistoricYearUpTo1999() { return historic_matchups_local::YearTest(1999, false); }
int32_t GameMode_IsHistoricYearUpTo2002() { return historic_matchups_local::YearTest(2002, false); }

// ------------------------------------------------------------ set-up and result

int32_t GameMode_SetUpHistoricMatchup(int32_t index) {
  namespace L = historic_matchups_local;
  if (!L::Valid(index)) return 0;
  L::chosen = index;
  L::started = 1;
  TEAMDATA* home = RosterData_FindTeamById(L::kMatchups[index].columns[L::kColHome], nullptr);
  TEAMDATA* away = RosterData_FindTeamById(L::kMatchups[index].columns[L::kColAway], nullptr);
  if (!home || !away) return 1;
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  GameMode_SelectHomeUniform(0);
  GameMode_SelectAwayUniform(0);
  if (L::services.load_matchup_textures) L::services.load_matchup_textures(index);
  if (L::services.collect_usage_stats) L::services.collect_usage_stats(HISTORIC_USAGE_KIND);
  return 1;
}

void GameMode_CheckHistoricGameResult(MENU_PROCESS*, void*) {
  namespace L = historic_matchups_local;
  void* profile = L::services.get_controller_profile ? L::services.get_controller_profile(L::controller) : nullptr;
  if (!profile) return;
  L::started = 0;
  int32_t i = L::chosen;
  if (!L::Valid(i)) return;
  const HISTORIC_MATCHUP& row = L::kMatchups[i];
  PLAYERDATA* featured = RosterData_FindPlayerById(row.columns[L::kColFeatured]);
  TEAMDATA* team = featured ? featured->team.get() : nullptr;
  int32_t side = team && team->team_id == row.columns[L::kColAway] ? 1 : 0;
  int32_t scores[2] = {0, 0};
  if (L::services.get_final_score)
    for (int32_t s = 0; s < 2; ++s) scores[s] = L::services.get_final_score(s);
  if (scores[side] <= scores[1 - side]) return;
  if (L::services.set_profile_bit) L::services.set_profile_bit(profile, i, 1);
  if (L::services.queue_profile_song) L::services.queue_profile_song(profile);
  int32_t done = L::services.count_challenge_bits ? L::services.count_challenge_bits(profile) : 0;
  if (done >= HISTORIC_MATCHUP_COUNT && L::services.post_challenge_feat) L::services.post_challenge_feat();
}
