#include "league/game_mode/career/career_profiles.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/text/pipe.h"
#include "league/game_mode/career/career_accomplishments.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_goals.h"
#include "league/game_mode/career/career_state.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"

namespace career_profiles_local {

GAMEMODE_CAREER_PROFILE_SERVICES services = {};

CAREER_PROFILE_BLOCK MakeClear() {
  CAREER_PROFILE_BLOCK b = {};
  b.current = CAREER_PROFILE_NONE;
  for (CAREER_PROFILE_ENTRY& e : b.entries) e.player_id = CAREER_PROFILE_NONE;
  return b;
}
CAREER_PROFILE_BLOCK block = MakeClear();

int32_t Valid(const CAREER_PROFILE_BLOCK& b) {
  if (b.current < CAREER_PROFILE_NONE || b.current >= CAREER_PROFILE_ENTRIES) return 0;
  for (const CAREER_PROFILE_ENTRY& e : b.entries) {
    if (e.player_id < CAREER_PROFILE_NONE || e.player_id > 0xFFFF) return 0;
    if (e.text_count < 0 || e.text_count > CAREER_PROFILE_TEXTS) return 0;
    if (e.second_count < 0 || e.second_count > CAREER_PROFILE_TEXTS) return 0;
  }
  return 1;
}

enum OUTPUT : int32_t { SEASON_VALUE, TEXT_LIST, SECOND_TEXT_LIST };
struct TOKEN {
  const char16_t* name;
  OUTPUT output;
  int32_t stat;
  int32_t second_stat;  // added to stat; -1 none
  int32_t over_schedule;
};
constexpr TOKEN kTokens[] = {
    {CAREER_PROFILE_TOKEN_REBOUNDS, SEASON_VALUE, 13, 14, 0},
    {CAREER_PROFILE_TOKEN_ASSISTS, SEASON_VALUE, 18, -1, 0},
    {CAREER_PROFILE_TOKEN_BLOCKS, SEASON_VALUE, 16, -1, 1},
    {CAREER_PROFILE_TOKEN_STEALS, SEASON_VALUE, 15, -1, 0},
    {CAREER_PROFILE_TOKEN_POINTS, SEASON_VALUE, 55, -1, 0},
    {CAREER_PROFILE_TOKEN_NOTES, TEXT_LIST, -1, -1, 0},
    {CAREER_PROFILE_TOKEN_NOTES2, SECOND_TEXT_LIST, -1, -1, 0},
};

float Stat(const PLAYERDATA* player, int32_t stat, int32_t over_schedule) {
  return services.get_season_stat ? services.get_season_stat(player, stat, over_schedule) : 0.0f;
}

void WriteText(KZSTRINGBUFFER* pipe, uint32_t text) {
  if (const char16_t* s = Util_GetLocalize().FindString(text)) pipe->WriteWideText(s);
}

void WriteList(KZSTRINGBUFFER* pipe, const uint32_t* texts, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (i) pipe->WriteNarrowChar(' ');
    WriteText(pipe, texts[i]);
  }
}

void WriteSeasonValue(KZSTRINGBUFFER* pipe, const PLAYERDATA* player, const TOKEN& t) {
  const int32_t games = player && services.get_season_games ? services.get_season_games(player) : 0;
  if (games <= 0) {
    WriteText(pipe, CAREER_PROFILE_EMPTY_VALUE_TEXT);
    return;
  }
  float value = Stat(player, t.stat, t.over_schedule);
  if (t.second_stat >= 0) value += Stat(player, t.second_stat, t.over_schedule);
  const double rounded = std::isfinite(value) ? std::round(static_cast<double>(value)) : 0.0;
  char digits[24];
  std::snprintf(digits, sizeof digits, "%.0f", rounded);
  pipe->WriteNarrowText(digits);
}

int32_t CareerPosition() {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  return player ? RosterRecord_GetPrimaryPosition(player) : -1;
}

void WriteSection(void* buffer) { GameMode_SaveProfiles(buffer); }
int32_t ValidateSection(const void* buffer) { return GameMode_ValidateProfiles(buffer); }
void ReadSection(const void* buffer) { GameMode_LoadProfiles(buffer); }
int32_t SectionSize() { return GameMode_GetProfileBlockSize(); }
constexpr GAMEMODE_CAREER_SECTION kSection = {SectionSize, WriteSection, ValidateSection, ReadSection};

}  // namespace career_profiles_local

namespace CPL = career_profiles_local;

void GameMode_SetCareerProfileServices(const GAMEMODE_CAREER_PROFILE_SERVICES* services) {
  CPL::services = services ? *services : GAMEMODE_CAREER_PROFILE_SERVICES{};
}
const GAMEMODE_CAREER_PROFILE_SERVICES& GameMode_GetCareerProfileServices() { return CPL::services; }

// ------------------------------------------------------------ profile block

CAREER_PROFILE_BLOCK* GameMode_GetProfileBlock() { return &CPL::block; }
void GameMode_ClearProfiles() { CPL::block = CPL::MakeClear(); }
int32_t GameMode_GetCurrentProfileIndex() { return CPL::block.current; }
void GameMode_SetCurrentProfileIndex(int32_t index) {
  if (index >= CAREER_PROFILE_NONE && index < CAREER_PROFILE_ENTRIES) CPL::block.current = index;
}

PLAYERDATA* GameMode_GetProfilePlayer(int32_t index) {
  if (index < 0 || index >= CAREER_PROFILE_ENTRIES) return nullptr;
  const int32_t id = CPL::block.entries[index].player_id;
  if (id == CAREER_PROFILE_NONE) return nullptr;
  if (id == GameMode_GetCareerPlayerId()) return GameMode_GetCareerPlayer();
  return RosterData_FindPlayerById(id);
}

CAREER_PROFILE_ENTRY* GameMode_GetProfileRecord(int32_t id) {
  if (id == CAREER_PROFILE_NONE) return nullptr;
  for (CAREER_PROFILE_ENTRY& e : CPL::block.entries)
    if (e.player_id == id) return &e;
  return nullptr;
}

int32_t GameMode_GetProfileBlockSize() { return static_cast<int32_t>(sizeof(CAREER_PROFILE_BLOCK)); }

void GameMode_SaveProfiles(void* buffer) {
  if (buffer) std::memcpy(buffer, &CPL::block, sizeof CPL::block);
}

int32_t GameMode_ValidateProfiles(const void* buffer) {
  if (!buffer) return 0;
  CAREER_PROFILE_BLOCK candidate;
  std::memcpy(&candidate, buffer, sizeof candidate);
  return CPL::Valid(candidate);
}

int32_t GameMode_LoadProfiles(const void* buffer) {
  if (!GameMode_ValidateProfiles(buffer)) return 0;
  std::memcpy(&CPL::block, buffer, sizeof CPL::block);
  return 1;
}

const GAMEMODE_CAREER_SECTION* GameMode_GetProfileSection() { return &CPL::kSection; }

int32_t GameMode_ExpandProfileToken(KZSTRINGBUFFER* pipe, int32_t index, const char16_t* token) {
  if (!pipe || !token || index < 0 || index >= CAREER_PROFILE_ENTRIES) return 0;
  const char16_t* cursor = token;
  const uint32_t hash = Util_ReadTokenNameHash(&cursor);
  const CPL::TOKEN* entry = nullptr;
  for (const CPL::TOKEN& t : CPL::kTokens)
    if (Util_HashWideStringUpper(t.name, KZHASH_NO_LIMIT) == hash) entry = &t;
  if (!entry) return 0;
  const CAREER_PROFILE_ENTRY& profile = CPL::block.entries[index];
  switch (entry->output) {
    case CPL::SEASON_VALUE: CPL::WriteSeasonValue(pipe, GameMode_GetProfilePlayer(index), *entry); break;
    case CPL::TEXT_LIST: CPL::WriteList(pipe, profile.texts, profile.text_count); break;
    case CPL::SECOND_TEXT_LIST: CPL::WriteList(pipe, profile.second_texts, profile.second_count); break;
  }
  return 1;
}

// ------------------------------------------------------------ position set

int32_t GameMode_GetPositionGoalStat(int32_t n) {
  const int16_t* stats = GameMode_GetPositionStats(CPL::CareerPosition());
  return stats && n >= 0 && n < COACH_POSITION_STATS ? stats[n] : -1;
}

int32_t GameMode_CountPositionSetDone() {
  const COACH_POSITION_GROUP* groups = GameMode_GetPositionGroups(CPL::CareerPosition());
  if (!groups) return 0;
  int32_t done = 0;
  for (int32_t g = 0; g < COACH_POSITION_GROUPS; ++g) {
    for (int16_t flag : groups[g].flags) done += flag >= 0 && GameMode_GetCareerFlag(flag) ? 1 : 0;
    const int32_t row = groups[g].accomplishment_row;
    done += row > 0 && GameMode_IsAccomplishmentCompleted(row) ? 1 : 0;
  }
  return done;
}

int32_t GameMode_IsPositionSetComplete() { return GameMode_CountPositionSetDone() > 9 ? 1 : 0; }
