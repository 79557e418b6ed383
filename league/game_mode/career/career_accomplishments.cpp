#include "league/game_mode/career/career_accomplishments.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/file/file_system.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/roster/history/record_book.h"
#include "league/schedule/schedule.h"

namespace career_accomplishments_local {

ACCOMPLISHMENT_ROW rows[ACCOMPLISHMENT_ROWS] = {};
ACCOMPLISHMENT_CONDITIONS conditions[ACCOMPLISHMENT_ROWS] = {};
ACCOMPLISHMENT_CALLBACK callbacks[ACCOMPLISHMENT_ROWS] = {};  // the same bytes, read as kind 5
const char* error = "";

ACCOMPLISHMENT_STATE state = {};
GAMEMODE_ACCOMPLISHMENT_SERVICES services = {};

constexpr int32_t kScopeGame = 0;
constexpr int32_t kScopeSeason = 19;
constexpr int32_t kScopeCareer = 24;
constexpr int32_t kRecentMinimumReward = 50;
constexpr int32_t kOvertimePeriod = 6;
constexpr int32_t kLeagueRecordTable = 4;
// The less-than term's scale: 2^-128, so any ordinary excess leaves it 1.
constexpr float kLessThanScale = 0x1p-128f;
constexpr uint32_t kClassNames[4] = {0, 0xEC7A4F0Fu, 0x3081D82Bu, 0xAE554053u};

bool ValidRow(int32_t row) { return row >= 0 && row < ACCOMPLISHMENT_ROWS; }
bool CareerRulesActive() { return GameMode_GetLeagueMode() == 3 && GameMode_GetCareerStage() == 4; }

const ACCOMPLISHMENT_ROW& Row(int32_t row) { return rows[ValidRow(row) ? row : 0]; }

bool CounterMode(const ACCOMPLISHMENT_CONDITIONS& c) { return (c.flags & ACCOMPLISHMENT_COUNTER_MODE) != 0; }
uint32_t CountNeeded(const ACCOMPLISHMENT_CONDITIONS& c) {
  return c.flags >> ACCOMPLISHMENT_COUNT_SHIFT & ACCOMPLISHMENT_COUNT_MASK;
}
bool Used(const ACCOMPLISHMENT_CONDITION& c) { return c.stat != 0 && c.comparison != 0; }

int32_t Scope(int32_t row) {
  const ACCOMPLISHMENT_ROW& r = Row(row);
  if (r.time_class == 2) return CounterMode(conditions[row]) ? kScopeGame : kScopeSeason;
  if (r.time_class == 3) return kScopeCareer;
  return kScopeGame;
}

float Value(int32_t stat, int32_t scope) {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player || !services.get_career_stat) return 0.0f;
  return services.get_career_stat(stat, scope, player);
}

bool Holds(const ACCOMPLISHMENT_CONDITION& c, int32_t scope) {
  if (!Used(c)) return true;
  const float v = Value(c.stat, scope);
  if (c.comparison == ACCOMPLISHMENT_AT_LEAST) return v >= c.threshold;
  if (c.comparison == ACCOMPLISHMENT_LESS_THAN) return v < c.threshold;
  return true;
}

int32_t StatKind(int32_t stat) { return services.get_stat_kind ? services.get_stat_kind(stat) : 0; }

// The player's class: point guard 1, shooting guard 2, small forward 3,
// power forward and centre 4.
int32_t PositionClass(const PLAYERDATA* player) {
  const int32_t position = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  return position >= 3 ? 4 : position + 1;
}

void PushRecent(int32_t row) {
  for (int32_t i = ACCOMPLISHMENT_RECENT - 1; i > 0; --i) state.recent[i] = state.recent[i - 1];
  state.recent[0] = {row, GameMode_GetLeagueDate()};
}

// ---- the kind-5 checks

using CHECK = void (*)(int32_t row, const ACCOMPLISHMENT_CALLBACK& cb);

void Complete(int32_t row) { GameMode_SetAccomplishmentState(row, 1, 0); }
void MarkMet(int32_t row) { GameMode_SetAccomplishmentState(row, 1, 1); }

void CheckLeagueCount(int32_t row, const ACCOMPLISHMENT_CALLBACK& cb) {
  const int32_t count = services.get_league_count ? services.get_league_count() : 0;
  if (static_cast<float>(count) > cb.threshold) Complete(row);
}

void CheckRanks(int32_t row, const ACCOMPLISHMENT_CALLBACK& cb) {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player || !services.get_stat_rank || cb.arg_count <= 0) return;
  for (int32_t i = 0; i < cb.arg_count; ++i) {
    if (services.finish_ranking) services.finish_ranking(cb.args[i]);
    const int32_t rank = services.get_stat_rank(cb.args[i], player);
    if (rank == 0 || static_cast<float>(rank) > cb.threshold) return;
  }
  Complete(row);
}

uint32_t Word16() {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  return player && services.get_record_word16 ? services.get_record_word16(player) & 0xFFFFu : 0;
}
uint32_t Word32() {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  return player && services.get_record_word32 ? services.get_record_word32(player) : 0;
}
void CheckWord16Low(int32_t row, const ACCOMPLISHMENT_CALLBACK&) {
  if (Word16() & 0x01FFu) Complete(row);
}
void CheckWord16High(int32_t row, const ACCOMPLISHMENT_CALLBACK&) {
  if (Word16() & 0xFE00u) Complete(row);
}
void CheckWord32Top(int32_t row, const ACCOMPLISHMENT_CALLBACK&) {
  if (Word32() & 0xE0000000u) Complete(row);
}

void CheckOvertime(int32_t row, const ACCOMPLISHMENT_CALLBACK&) {
  if (GameMode_MatchGetCurrentPeriod() > kOvertimePeriod) MarkMet(row);
}

void CheckCounter(int32_t row, const ACCOMPLISHMENT_CALLBACK& cb) {
  if (cb.arg_count < 1) return;
  if (static_cast<float>(GameMode_GetAccomplishmentCounter(cb.args[0])) >= cb.threshold) Complete(row);
}

bool OrdinaryGame() {
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  return game && !RosterData_IsGameKind1(game) && !RosterData_IsGameKind3(game) && !RosterData_IsGamePhase1(game) &&
         !RosterData_IsGameEvent3(game);
}

void CheckSeasonRecord(int32_t row, const ACCOMPLISHMENT_CALLBACK& cb) {
  if (!GameMode_GetCareerPlayer() || !OrdinaryGame()) return;
  for (int32_t i = 0; i < cb.arg_count; ++i) {
    const RECORDDATA* record = RosterData_GetRecordEntry(nullptr, kLeagueRecordTable, cb.args[i]);
    if (!record) continue;
    const float season = Value(RosterData_GetRecordStatId(cb.args[i]), kScopeSeason);
    const float whole = std::isfinite(season) ? std::trunc(season) : 0.0f;
    if (whole > record->value) {
      MarkMet(row);
      return;
    }
  }
}

constexpr CHECK kChecks[ACCOMPLISHMENT_CHECK_COUNT] = {
    nullptr,         CheckLeagueCount, CheckRanks,   CheckWord16Low,   CheckWord16High,
    CheckWord32Top,  CheckOvertime,    CheckCounter, CheckSeasonRecord,
};

// ---- the table file

const char* CheckCondition(const ACCOMPLISHMENT_CONDITION& c) {
  if (c.comparison < 0 || c.comparison > ACCOMPLISHMENT_LESS_THAN) return "accomplishments: bad comparison";
  if (!std::isfinite(c.threshold)) return "accomplishments: threshold not a number";
  return nullptr;
}

const char* CheckRow(int32_t i, const ACCOMPLISHMENT_FILE_ROW& r) {
  if (r.kind < 0 || r.kind > ACCOMPLISHMENT_KIND_CALLBACK) return "accomplishments: bad kind";
  if (i == 0 && r.kind != ACCOMPLISHMENT_KIND_NONE) return "accomplishments: row 0 is not empty";
  if (r.availability != 0 && r.availability != 1) return "accomplishments: bad availability";
  if (r.position_class < 0 || r.position_class > 4) return "accomplishments: bad position class";
  if (r.time_class < 0 || r.time_class > 3) return "accomplishments: bad time class";
  if (r.reward < 0) return "accomplishments: negative reward";
  if (r.kind == ACCOMPLISHMENT_KIND_STATS) {
    ACCOMPLISHMENT_CONDITIONS c;
    std::memcpy(&c, r.condition, sizeof c);
    for (const ACCOMPLISHMENT_CONDITION& m : c.main)
      if (const char* why = CheckCondition(m)) return why;
    for (const ACCOMPLISHMENT_CONDITION& m : c.extra)
      if (const char* why = CheckCondition(m)) return why;
  } else if (r.kind == ACCOMPLISHMENT_KIND_CALLBACK) {
    ACCOMPLISHMENT_CALLBACK cb;
    std::memcpy(&cb, r.condition, sizeof cb);
    if (cb.check < 1 || cb.check >= ACCOMPLISHMENT_CHECK_COUNT) return "accomplishments: unknown check";
    if (cb.arg_count < 0 || cb.arg_count > ACCOMPLISHMENT_CHECK_ARGS) return "accomplishments: bad argument count";
    if (!std::isfinite(cb.threshold)) return "accomplishments: threshold not a number";
  }
  return nullptr;
}

}  // namespace career_accomplishments_local

namespace CACL = career_accomplishments_local;

int32_t GameMode_InstallAccomplishmentTable(const void* bytes, uint32_t size) {
  if (!bytes || size != sizeof(ACCOMPLISHMENT_FILE)) {
    CACL::error = "accomplishments: wrong file size";
    return 0;
  }
  auto file = std::make_unique<ACCOMPLISHMENT_FILE>();
  std::memcpy(file.get(), bytes, sizeof(ACCOMPLISHMENT_FILE));
  if (file->magic != ACCOMPLISHMENT_FILE_MAGIC || file->version != ACCOMPLISHMENT_FILE_VERSION ||
      file->rows != ACCOMPLISHMENT_ROWS) {
    CACL::error = "accomplishments: bad file head";
    return 0;
  }
  for (int32_t i = 0; i < ACCOMPLISHMENT_ROWS; ++i)
    if (const char* why = CACL::CheckRow(i, file->row[i])) {
      CACL::error = why;
      return 0;
    }
  for (int32_t i = 0; i < ACCOMPLISHMENT_ROWS; ++i) {
    const ACCOMPLISHMENT_FILE_ROW& r = file->row[i];
    const bool has_record = r.kind == ACCOMPLISHMENT_KIND_STATS || r.kind == ACCOMPLISHMENT_KIND_CALLBACK;
    CACL::rows[i] = {r.kind,      r.availability, r.position_class, r.time_class,
                    r.reward,    r.name_hash,    has_record ? static_cast<uint32_t>(i) : 0u};
    std::memcpy(&CACL::conditions[i], r.condition, sizeof(ACCOMPLISHMENT_CONDITIONS));
    std::memcpy(&CACL::callbacks[i], r.condition, sizeof(ACCOMPLISHMENT_CALLBACK));
  }
  CACL::error = "";
  return 1;
}

int32_t GameMode_LoadAccomplishmentTable() {
  GameMode_ResetAccomplishmentTable();
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info;
  info.ClearHead();
  if (!files.GetFileInfo(&info, ACCOMPLISHMENT_FILE_PATH)) {
    CACL::error = "accomplishments: accomplishments.dat not found";
    return 0;
  }
  if (info.size != sizeof(ACCOMPLISHMENT_FILE)) {
    CACL::error = "accomplishments: wrong file size";
    return 0;
  }
  auto bytes = std::make_unique<uint8_t[]>(sizeof(ACCOMPLISHMENT_FILE));
  if (!files.LoadFile(ACCOMPLISHMENT_FILE_PATH, bytes.get(), 0, sizeof(ACCOMPLISHMENT_FILE))) {
    CACL::error = "accomplishments: accomplishments.dat cannot be read";
    return 0;
  }
  return GameMode_InstallAccomplishmentTable(bytes.get(), sizeof(ACCOMPLISHMENT_FILE));
}

void GameMode_ResetAccomplishmentTable() {
  std::memset(CACL::rows, 0, sizeof CACL::rows);
  std::memset(CACL::conditions, 0, sizeof CACL::conditions);
  std::memset(CACL::callbacks, 0, sizeof CACL::callbacks);
}

const char* GameMode_GetAccomplishmentTableError() { return CACL::error; }

const ACCOMPLISHMENT_ROW* GameMode_GetAccomplishmentRow(int32_t row) { return &CACL::Row(row); }

const ACCOMPLISHMENT_CONDITIONS* GameMode_GetAccomplishmentConditions(int32_t row) {
  return CACL::Row(row).kind == ACCOMPLISHMENT_KIND_STATS ? &CACL::conditions[row] : nullptr;
}

const ACCOMPLISHMENT_CALLBACK* GameMode_GetAccomplishmentCallback(int32_t row) {
  if (CACL::Row(row).kind != ACCOMPLISHMENT_KIND_CALLBACK) return nullptr;
  return &CACL::callbacks[row];
}

// ------------------------------------------------------------ state

ACCOMPLISHMENT_STATE* GameMode_GetAccomplishmentState() { return &CACL::state; }
int32_t GameMode_GetAccomplishmentStateSize() { return static_cast<int32_t>(sizeof(ACCOMPLISHMENT_STATE)); }

void GameMode_SaveAccomplishments(void* buffer) { std::memcpy(buffer, &CACL::state, sizeof(ACCOMPLISHMENT_STATE)); }

int32_t GameMode_ValidateAccomplishments(const void* buffer) {
  if (!buffer) return 0;
  auto candidate = std::make_unique<ACCOMPLISHMENT_STATE>();
  std::memcpy(candidate.get(), buffer, sizeof(ACCOMPLISHMENT_STATE));
  for (const ACCOMPLISHMENT_PROGRESS& p : candidate->row) {
    for (float b : p.best)
      if (std::isnan(b)) return 0;
    if (std::isnan(p.ratio)) return 0;
  }
  for (const ACCOMPLISHMENT_RECENT_ENTRY& e : candidate->recent)
    if (!CACL::ValidRow(e.row)) return 0;
  return 1;
}

int32_t GameMode_LoadAccomplishments(const void* buffer) {
  if (!GameMode_ValidateAccomplishments(buffer)) return 0;
  std::memcpy(&CACL::state, buffer, sizeof(ACCOMPLISHMENT_STATE));
  return 1;
}

namespace career_accomplishments_local {
void ReadSection(const void* buffer) { GameMode_LoadAccomplishments(buffer); }
const GAMEMODE_CAREER_SECTION section = {nullptr, GameMode_SaveAccomplishments, GameMode_ValidateAccomplishments,
                                         ReadSection};
}  // namespace career_accomplishments_local

const GAMEMODE_CAREER_SECTION* GameMode_GetAccomplishmentSection() { return &CACL::section; }

int32_t GameMode_GetAccomplishmentCounter(int32_t index) {
  return index >= 0 && index < ACCOMPLISHMENT_COUNTERS ? CACL::state.counters[index] : 0;
}
void GameMode_SetAccomplishmentCounter(int32_t index, int32_t value) {
  if (index >= 0 && index < ACCOMPLISHMENT_COUNTERS) CACL::state.counters[index] = value;
}

void GameMode_SetAccomplishmentServices(const GAMEMODE_ACCOMPLISHMENT_SERVICES* services) {
  CACL::services = services ? *services : GAMEMODE_ACCOMPLISHMENT_SERVICES{};
}
const GAMEMODE_ACCOMPLISHMENT_SERVICES& GameMode_GetAccomplishmentServices() { return CACL::services; }

// ------------------------------------------------------------ rules

void GameMode_ResetAccomplishments() {
  for (int32_t& c : CACL::state.counters) c = 0;
  for (int32_t i = 0; i < ACCOMPLISHMENT_ROWS; ++i) {
    CACL::state.row[i].status = 0;
    if (CACL::rows[i].kind == ACCOMPLISHMENT_KIND_STATS) GameMode_InitAccomplishmentProgress(i);
  }
}

void GameMode_InitAccomplishmentProgress(int32_t row) {
  if (!CACL::ValidRow(row)) return;
  ACCOMPLISHMENT_PROGRESS& p = CACL::state.row[row];
  for (int32_t i = 0; i < ACCOMPLISHMENT_MAIN_CONDITIONS; ++i)
    p.best[i] =
        CACL::conditions[row].main[i].comparison == ACCOMPLISHMENT_LESS_THAN ? ACCOMPLISHMENT_NO_BEST : 0.0f;
  p.ratio = 0.0f;
}

int32_t GameMode_TestAccomplishmentExtras(int32_t row) {
  if (!CACL::CareerRulesActive() || CACL::Row(row).kind != ACCOMPLISHMENT_KIND_STATS) return 0;
  const int32_t scope = CACL::Scope(row);
  for (const ACCOMPLISHMENT_CONDITION& c : CACL::conditions[row].extra)
    if (!CACL::Holds(c, scope)) return 0;
  return 1;
}

int32_t GameMode_TestAccomplishment(int32_t row) {
  if (!GameMode_TestAccomplishmentExtras(row)) return 0;
  const int32_t scope = CACL::Scope(row);
  for (const ACCOMPLISHMENT_CONDITION& c : CACL::conditions[row].main)
    if (!CACL::Holds(c, scope)) return 0;
  return 1;
}

void GameMode_SetAccomplishmentState(int32_t row, int32_t met, int32_t pending) {
  if (!CACL::CareerRulesActive() || row <= 0 || row >= ACCOMPLISHMENT_ROWS) return;
  uint32_t& status = CACL::state.row[row].status;
  if (!met) {
    status &= ~(ACCOMPLISHMENT_COMPLETED | ACCOMPLISHMENT_MET);
    return;
  }
  if (pending) {
    status |= ACCOMPLISHMENT_MET;
    return;
  }
  status = (status | ACCOMPLISHMENT_COMPLETED) & ~ACCOMPLISHMENT_MET;
  const int32_t reward = CACL::rows[row].reward;
  GameMode_AddCareerPoints(0, reward);
  if (reward >= CACL::kRecentMinimumReward) CACL::PushRecent(row);
}

void GameMode_CheckAccomplishment(int32_t row, int32_t pending) {
  // A completed row has been paid; testing it again would pay it twice.
  if (GameMode_IsAccomplishmentCompleted(row) || !GameMode_TestAccomplishment(row)) return;
  const ACCOMPLISHMENT_CONDITIONS& c = CACL::conditions[row];
  if (CACL::CounterMode(c)) {
    // Each game in which the goal holds counts once, up to the number needed.
    uint32_t& status = CACL::state.row[row].status;
    uint32_t count = status >> ACCOMPLISHMENT_COUNTER_SHIFT;
    const uint32_t needed = CACL::CountNeeded(c);
    if (count < needed) ++count;
    status = (status & ((1u << ACCOMPLISHMENT_COUNTER_SHIFT) - 1)) | count << ACCOMPLISHMENT_COUNTER_SHIFT;
    if (count < needed) return;
  }
  GameMode_SetAccomplishmentState(row, 1, pending);
}

void GameMode_UpdateAccomplishmentProgress(int32_t row) {
  if (!CACL::CareerRulesActive() || CACL::Row(row).kind != ACCOMPLISHMENT_KIND_STATS) return;
  const ACCOMPLISHMENT_CONDITIONS& c = CACL::conditions[row];
  if (CACL::CounterMode(c)) return;
  ACCOMPLISHMENT_PROGRESS& p = CACL::state.row[row];
  const int32_t scope = CACL::Scope(row);
  int32_t n = 0;
  while (n < ACCOMPLISHMENT_MAIN_CONDITIONS && CACL::Used(c.main[n])) ++n;
  if (CACL::rows[row].time_class != 1) {
    for (int32_t i = 0; i < n; ++i) p.best[i] = CACL::Value(c.main[i].stat, scope);
    return;
  }
  if (n == 0 || !GameMode_TestAccomplishmentExtras(row)) return;
  float values[ACCOMPLISHMENT_MAIN_CONDITIONS];
  for (int32_t i = 0; i < n; ++i) values[i] = CACL::Value(c.main[i].stat, scope);
  if (n == 1) {
    const ACCOMPLISHMENT_CONDITION& m = c.main[0];
    p.best[0] = m.comparison == ACCOMPLISHMENT_LESS_THAN ? std::fmin(p.best[0], values[0])
                                                          : std::fmax(p.best[0], values[0]);
    // A zero threshold is met by any value.
    p.ratio = m.threshold != 0.0f ? p.best[0] / m.threshold : 1.0f;
    return;
  }
  float sum = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    const ACCOMPLISHMENT_CONDITION& m = c.main[i];
    if (m.comparison == ACCOMPLISHMENT_LESS_THAN) {
      const float excess = values[i] > m.threshold ? values[i] - m.threshold : 0.0f;
      sum += 1.0f - excess * CACL::kLessThanScale;
    } else {
      sum += m.threshold != 0.0f ? values[i] / m.threshold : 1.0f;
    }
  }
  const float mean = sum / static_cast<float>(n);
  if (mean > p.ratio) {
    p.ratio = mean;
    for (int32_t i = 0; i < n; ++i) p.best[i] = values[i];
  }
}

void GameMode_NotifyAccomplishmentCallback(int32_t row, int32_t event) {
  if (!CACL::CareerRulesActive() || CACL::Row(row).kind != ACCOMPLISHMENT_KIND_CALLBACK) return;
  if (CACL::state.row[row].status & (ACCOMPLISHMENT_COMPLETED | ACCOMPLISHMENT_MET)) return;
  const ACCOMPLISHMENT_CALLBACK* cb = GameMode_GetAccomplishmentCallback(row);
  if (cb->event != event) return;
  CACL::kChecks[cb->check](row, *cb);
}

int32_t GameMode_AccomplishmentUsesRankedStat(const ACCOMPLISHMENT_CONDITIONS* conditions) {
  if (!conditions) return 0;
  auto ranked = [](const ACCOMPLISHMENT_CONDITION& c) {
    if (c.comparison == ACCOMPLISHMENT_LESS_THAN) return true;
    const int32_t kind = CACL::StatKind(c.stat);
    return kind == 2 || kind == 3;
  };
  for (const ACCOMPLISHMENT_CONDITION& c : conditions->main)
    if (ranked(c)) return 1;
  for (const ACCOMPLISHMENT_CONDITION& c : conditions->extra)
    if (ranked(c)) return 1;
  return 0;
}

void GameMode_AnnounceAccomplishments(void* menu) {
  for (int32_t i = 0; i < ACCOMPLISHMENT_ROWS; ++i) {
    uint32_t& status = CACL::state.row[i].status;
    if (!(status & ACCOMPLISHMENT_COMPLETED) || (status & ACCOMPLISHMENT_ANNOUNCED)) continue;
    if (i != ACCOMPLISHMENT_SILENT_ROW && CACL::services.post_menu_event) {
      const uint32_t name = CACL::rows[i].name_hash;
      CACL::services.post_menu_event(menu, ACCOMPLISHMENT_ANNOUNCE_EVENT, &name, static_cast<int32_t>(sizeof name));
    }
    status |= ACCOMPLISHMENT_ANNOUNCED;
  }
}

// ------------------------------------------------------------ queries

int32_t GameMode_IsAccomplishmentCompleted(int32_t row) {
  return CACL::ValidRow(row) && (CACL::state.row[row].status & ACCOMPLISHMENT_COMPLETED) ? 1 : 0;
}
int32_t GameMode_IsAccomplishmentAnnounced(int32_t row) {
  return CACL::ValidRow(row) && (CACL::state.row[row].status & ACCOMPLISHMENT_ANNOUNCED) ? 1 : 0;
}
void GameMode_SetAccomplishmentAnnounced(int32_t row, int32_t value) {
  if (!CACL::ValidRow(row)) return;
  uint32_t& status = CACL::state.row[row].status;
  status = value ? status | ACCOMPLISHMENT_ANNOUNCED : status & ~ACCOMPLISHMENT_ANNOUNCED;
}
void GameMode_MarkAccomplishmentsAnnounced() {
  for (ACCOMPLISHMENT_PROGRESS& p : CACL::state.row)
    if (p.status & (ACCOMPLISHMENT_COMPLETED | ACCOMPLISHMENT_MET)) p.status |= ACCOMPLISHMENT_ANNOUNCED;
}
int32_t GameMode_CountUnannouncedAccomplishments() {
  int32_t n = 0;
  for (const ACCOMPLISHMENT_PROGRESS& p : CACL::state.row)
    if ((p.status & (ACCOMPLISHMENT_COMPLETED | ACCOMPLISHMENT_MET)) && !(p.status & ACCOMPLISHMENT_ANNOUNCED)) ++n;
  return n;
}
uint32_t GameMode_GetAccomplishmentNameHash(int32_t row) { return CACL::Row(row).name_hash; }
int32_t GameMode_GetAccomplishmentTimeClass(int32_t row) { return CACL::Row(row).time_class; }
int32_t GameMode_GetAccomplishmentReward(int32_t row) { return CACL::Row(row).reward; }

int32_t GameMode_GetRecentAccomplishments(ACCOMPLISHMENT_RECENT_ENTRY* out, int32_t count) {
  if (!out) return 0;
  int32_t n = 0;
  while (n < count && n < ACCOMPLISHMENT_RECENT && CACL::state.recent[n].row != 0) {
    out[n] = CACL::state.recent[n];
    ++n;
  }
  return n;
}

int32_t GameMode_IsCareerAccomplishmentRow(int32_t row) {
  return CACL::Row(row).kind == ACCOMPLISHMENT_KIND_STATS && CACL::StatKind(CACL::conditions[row].main[0].stat) == 3
             ? 1
             : 0;
}

int32_t GameMode_IsAccomplishmentTrackable(int32_t row) {
  const ACCOMPLISHMENT_ROW& r = CACL::Row(row);
  if (r.kind == 2) return 1;
  if (r.kind == ACCOMPLISHMENT_KIND_CALLBACK) return row == 35 || row == 36 ? 1 : 0;
  if (r.kind != ACCOMPLISHMENT_KIND_STATS) return 0;
  const ACCOMPLISHMENT_CONDITIONS& c = CACL::conditions[row];
  if (!(CACL::state.row[row].ratio < ACCOMPLISHMENT_NO_BEST)) return 0;
  const bool single = CACL::Used(c.main[0]) && !CACL::Used(c.main[1]);
  return single || CACL::CounterMode(c) ? 1 : 0;
}

uint32_t GameMode_GetAccomplishmentClassName(int32_t time_class) {
  return time_class >= 0 && time_class <= 3 ? CACL::kClassNames[time_class] : 0;
}

namespace career_accomplishments_local {
// Rows 1..381 after the cursor; kind-0 rows hold nothing to show.
int32_t NextFor(int32_t cursor, bool pending_only) {
  const PLAYERDATA* player = GameMode_GetCareerPlayer();
  if (!player) return 0;
  const int32_t cls = PositionClass(player);
  const bool flag = GameMode_IsCareerFlagSet() != 0;
  for (int32_t i = cursor < 0 ? 1 : cursor + 1; i < ACCOMPLISHMENT_ROWS; ++i) {
    const ACCOMPLISHMENT_ROW& r = rows[i];
    if (r.kind == ACCOMPLISHMENT_KIND_NONE) continue;
    if (r.position_class != 0 && r.position_class != cls) continue;
    if (r.availability != 1 && flag) continue;
    if (pending_only && !(state.row[i].status & ACCOMPLISHMENT_MET)) continue;
    return i;
  }
  return 0;
}
}  // namespace career_accomplishments_local

int32_t GameMode_FirstAccomplishmentForPosition() { return CACL::NextFor(0, false); }
int32_t GameMode_NextAccomplishmentForPosition(int32_t cursor) { return CACL::NextFor(cursor, false); }
int32_t GameMode_FirstPendingAccomplishment() { return CACL::NextFor(0, true); }
int32_t GameMode_NextPendingAccomplishment(int32_t cursor) { return CACL::NextFor(cursor, true); }
