#include "league/game_mode/career/career_record_ops.h"

#include <cstring>

#include "engine/memory/main_heap.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"

namespace career_record_ops_local {

constexpr uint32_t kFileHash = 0x3C0A9E51u;  // the value table's allocation tag
constexpr int32_t kLeagueModeFranchise = 1;
constexpr int32_t kLeagueModeCareer = 3;
constexpr int32_t kStagePreDraft = 1;
constexpr int32_t kPrebuiltControlWord = 3;
constexpr int32_t kPeriodEntries = 6;  // entries 0..5

GAMEMODE_CAREER_RECORD_SERVICES services = {};

float* table = nullptr;
int32_t table_rows = 0;
int32_t table_enabled = 0;

// Stores the low `width` bits of value at `shift` of a word of the row.
void StoreBits(PLAYERDATA* player, uint32_t PLAYERDATA::*word, int32_t shift, int32_t width, int32_t value) {
  if (!player || !RosterRecord_IsWritable(player)) return;
  const uint32_t mask = ((1u << width) - 1u) << shift;
  uint32_t& w = player->*word;
  w = (w & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
  RosterRecord_MarkPlayerModified(player);
}

void StoreHalf(PLAYERDATA* player, uint16_t PLAYERDATA::*half, int32_t value) {
  if (!player || !RosterRecord_IsWritable(player)) return;
  player->*half = static_cast<uint16_t>(value);
  RosterRecord_MarkPlayerModified(player);
}

int32_t Bits(uint32_t word, int32_t shift, int32_t width) {
  return static_cast<int32_t>((word >> shift) & ((1u << width) - 1u));
}

float* Row(const PLAYERDATA* player) {
  if (!table || !player) return nullptr;
  const int32_t index = RosterData_GetPlayerIndex(player);
  if (index < 0 || index >= table_rows) return nullptr;
  return table + static_cast<size_t>(index) * GAMEMODE_VALUE_TABLE_ENTRIES;
}

int32_t IsOwner(void* process) {
  // Without the season engine no user holds an online id: everyone owns.
  return services.is_league_owner ? services.is_league_owner(process) : 1;
}

void* ProcessOrMain(void* process) {
  if (process) return process;
  return services.get_main_process ? services.get_main_process() : nullptr;
}

}  // namespace career_record_ops_local

namespace CROL = career_record_ops_local;

void GameMode_SetCareerRecordServices(const GAMEMODE_CAREER_RECORD_SERVICES* services) {
  CROL::services = services ? *services : GAMEMODE_CAREER_RECORD_SERVICES{};
}
const GAMEMODE_CAREER_RECORD_SERVICES& GameMode_GetCareerRecordServices() { return CROL::services; }

// ------------------------------------------------------------ guarded setters

void GameMode_SetInjuryDays(PLAYERDATA* player, int32_t value) {
  CROL::StoreHalf(player, &PLAYERDATA::injury_days, value);
}
void GameMode_SetWord58(PLAYERDATA* player, int32_t value) { CROL::StoreHalf(player, &PLAYERDATA::value58, value); }
void GameMode_SetFlag116Bit12(PLAYERDATA* player, int32_t value) {
  CROL::StoreBits(player, &PLAYERDATA::word116, 12, 1, value);
}
void GameMode_SetSetting212(PLAYERDATA* player, int32_t value) {
  if (!player) return;
  // Word +212 is the first signature-style word.
  if (!RosterRecord_IsWritable(player)) return;
  player->styles[0] = (player->styles[0] & ~(3u << 2)) | ((static_cast<uint32_t>(value) & 3u) << 2);
  RosterRecord_MarkPlayerModified(player);
}
void GameMode_SetSetting320A(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word320, 22, 2, v); }
void GameMode_SetSetting320B(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word320, 24, 2, v); }
void GameMode_SetSetting320C(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word320, 26, 2, v); }
void GameMode_SetSetting320D(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word320, 28, 2, v); }
void GameMode_SetSetting320E(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word320, 30, 2, v); }
void GameMode_SetSetting324A(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word324, 0, 2, v); }
void GameMode_SetSetting324B(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word324, 2, 2, v); }
void GameMode_SetSetting324C(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word324, 4, 2, v); }
void GameMode_SetSetting324D(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word324, 6, 2, v); }
void GameMode_SetSetting324E(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word324, 8, 2, v); }
void GameMode_SetSetting324F(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word324, 10, 2, v); }
void GameMode_SetSetting324G(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word324, 12, 2, v); }
void GameMode_SetSetting324H(PLAYERDATA* p, int32_t v) { CROL::StoreBits(p, &PLAYERDATA::word324, 14, 2, v); }

// ------------------------------------------------------------ getters

int32_t GameMode_GetSecondFeature(const PLAYERDATA* p) { return p ? CROL::Bits(p->word292, 26, 6) : 0; }
int32_t GameMode_GetFirstFeature(const PLAYERDATA* p) { return p ? CROL::Bits(p->word296, 0, 6) : 0; }

int32_t GameMode_GetCareerHighPoints(const PLAYERDATA* p) { return p ? CROL::Bits(p->word192, 17, 8) : 0; }
int32_t GameMode_GetCareerHighSteals(const PLAYERDATA* p) { return p ? CROL::Bits(p->counters196[0], 7, 5) : 0; }
int32_t GameMode_GetCareerHighBlocks(const PLAYERDATA* p) { return p ? CROL::Bits(p->counters196[0], 12, 5) : 0; }
int32_t GameMode_GetSeasonHighBlocks(const PLAYERDATA* p) { return p ? CROL::Bits(p->counters196[1], 17, 5) : 0; }
int32_t GameMode_GetSeasonHighSteals(const PLAYERDATA* p) { return p ? CROL::Bits(p->counters196[1], 22, 5) : 0; }
int32_t GameMode_GetSeasonHighPoints(const PLAYERDATA* p) { return p ? CROL::Bits(p->counters196[2], 0, 8) : 0; }
int32_t GameMode_GetSeasonHighAssists(const PLAYERDATA* p) { return p ? CROL::Bits(p->word208, 17, 6) : 0; }
int32_t GameMode_GetSeasonHighRebounds(const PLAYERDATA* p) { return p ? CROL::Bits(p->word208, 23, 6) : 0; }
int32_t GameMode_GetCareerHighAssists(const PLAYERDATA* p) { return p ? CROL::Bits(p->word316, 0, 6) : 0; }
int32_t GameMode_GetCareerHighRebounds(const PLAYERDATA* p) { return p ? CROL::Bits(p->word316, 6, 6) : 0; }
int32_t GameMode_GetPlayerWord52Bit31(const PLAYERDATA* p) { return p ? CROL::Bits(p->word52, 31, 1) : 0; }

PLAYERDATA* GameMode_GetStarter(const TEAMDATA* team, int32_t position) {
  if (!team || position < 0 || position >= 5) return nullptr;
  return team->starters[position].get();
}

int32_t GameMode_GetTeamGamesPlayed(const TEAMDATA* team) {
  return RosterData_GetTeamCurrentStat(team, 0) + RosterData_GetTeamCurrentStat(team, 1);
}

int32_t GameMode_GetPeriodValue(int32_t second, int32_t period) {
  if (!CROL::services.get_period_value) return 0;
  const int32_t entry = period < 0 ? 0 : period >= CROL::kPeriodEntries ? CROL::kPeriodEntries - 1 : period;
  return CROL::services.get_period_value(second ? 1 : 0, entry);
}

// ------------------------------------------------------------ value table

void GameMode_SetValueTableEnabled(int32_t value) { CROL::table_enabled = value; }

int32_t GameMode_IsValueTableActive() {
  if (!CROL::table || GameMode_GetLeagueMode() != CROL::kLeagueModeFranchise) return 0;
  if (GameMode_GetFranchiseOption0() || GameMode_GetOnlineFranchise()) return 0;
  if (!CROL::services.is_phase_marked || !CROL::services.is_phase_marked(GameMode_GetSeasonPhase())) return 0;
  return CROL::table_enabled ? 1 : 0;
}

void GameMode_AllocValueTable() {
  if (CROL::table) return;
  const int32_t rows = RosterData_GetPlayerCount();
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  if (rows <= 0 || !heap) return;
  const uint32_t bytes = static_cast<uint32_t>(rows) * GAMEMODE_VALUE_TABLE_ROW_BYTES;
  auto* block = static_cast<float*>(heap->Alloc(bytes, 4, KZHEAP_PLACEMENT_DEFAULT, CROL::kFileHash, __LINE__));
  if (!block) return;
  std::memset(block, 0, bytes);
  CROL::table = block;
  CROL::table_rows = rows;
}

void GameMode_FreeValueTable() {
  if (!CROL::table) return;
  if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(CROL::table, CROL::kFileHash, __LINE__);
  CROL::table = nullptr;
  CROL::table_rows = 0;
}

int32_t GameMode_HasValueTable() { return CROL::table ? 1 : 0; }

float GameMode_GetPlayerTableValue(const PLAYERDATA* player) {
  const float* row = CROL::Row(player);
  return row ? row[0] : 0.0f;
}

float GameMode_GetPlayerFieldValue(const PLAYERDATA* player, int32_t field) {
  const float* row = CROL::Row(player);
  if (!row || field < 0 || field + 1 >= GAMEMODE_VALUE_TABLE_ENTRIES) return 0.0f;
  return row[field + 1];
}

float* GameMode_GetValueTableRow(const PLAYERDATA* player) { return CROL::Row(player); }

// ------------------------------------------------------------ career words

int32_t GameMode_GetCareerControlWord(void* process) {
  if (GameMode_IsCareerFlagSet()) return CROL::kPrebuiltControlWord;
  void* p = CROL::ProcessOrMain(process);
  if (!p || !CROL::IsOwner(p) || !CROL::services.get_control_word) return 0;
  return CROL::services.get_control_word(p);
}

void GameMode_SetCareerControlWord(void* process, int32_t value) {
  if (!GameMode_IsCareerFlagSet()) return;
  void* p = CROL::ProcessOrMain(process);
  if (!p || !CROL::IsOwner(p) || !CROL::services.set_control_word) return;
  CROL::services.set_control_word(p, value);
}

int32_t GameMode_TakeActionInDrill(void* screen) {
  const auto& s = CROL::services;
  if (!s.is_drill_running || !s.is_drill_running()) return 0;
  if (!s.is_drill_second_flag_set || !s.is_drill_second_flag_set()) {
    GameMode_SetActionCount(GameMode_GetActionCount() + 1);
    GameMode_SetActionsLeft(GameMode_GetActionsLeft() - 1);
  }
  if (s.prepare_league_match_and_clear) s.prepare_league_match_and_clear(screen);
  return 1;
}

void GameMode_SelectStageStatSlot() {
  if (GameMode_GetLeagueMode() != CROL::kLeagueModeCareer) return;
  if (GameMode_GetCareerStage() == CROL::kStagePreDraft) RosterData_SetSeasonStatPart(1);
}

int32_t GameMode_GetPreDraftTeamIdA() { return 604; }
int32_t GameMode_GetPreDraftTeamIdB() { return 605; }
