#include "league/game_mode/career/career_tables.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/file/file_system.h"

namespace career_tables_local {

CAREER_TABLE_FILE tables;
int32_t filled = 0;
const char* error = "";

void EnsureFilled() {
  if (filled) return;
  GameMode_FillDefaultCareerTables(&tables);
  filled = 1;
}

int Finite(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }

const char* Check(const CAREER_TABLE_FILE& t) {
  if (t.magic != CAREER_TABLE_MAGIC) return "career tables: not a career table file";
  if (t.version != CAREER_TABLE_VERSION) return "career tables: unknown version";
  if (t.fields != CAREER_TABLE_FIELDS || t.archetypes != CAREER_TABLE_ARCHETYPES ||
      t.positions != CAREER_TABLE_POSITIONS || t.height_entries != CAREER_TABLE_HEIGHTS ||
      t.star_capacity != CAREER_TABLE_STARS)
    return "career tables: table shape does not match";
  if (t.star_count > CAREER_TABLE_STARS) return "career tables: too many star players";
  for (int32_t f = 0; f < CAREER_TABLE_FIELDS; ++f) {
    for (int32_t a = 0; a < CAREER_TABLE_ARCHETYPES; ++a) {
      // A cap below the lowest rating would invert every clamp against it.
      if (t.caps[f][a] < 25 || t.caps[f][a] > CAREER_TABLE_TOP_CAP) return "career tables: cap out of range";
      if (!Finite(t.multipliers[f][a], 0.0f, CAREER_TABLE_TOP_MULTIPLIER))
        return "career tables: cost multiplier out of range";
    }
  }
  for (const auto& row : t.heights) {
    for (const CAREER_HEIGHT_ENTRY& e : row) {
      if (!Finite(e.height_cm, 0.0f, 300.0f)) return "career tables: height out of range";
      if (!Finite(e.factor, 0.0f, 10.0f)) return "career tables: height factor out of range";
    }
  }
  return nullptr;
}

}  // namespace career_tables_local

void GameMode_FillDefaultCareerTables(CAREER_TABLE_FILE* t) {
  std::memset(t, 0, sizeof *t);
  t->magic = CAREER_TABLE_MAGIC;
  t->version = CAREER_TABLE_VERSION;
  t->fields = CAREER_TABLE_FIELDS;
  t->archetypes = CAREER_TABLE_ARCHETYPES;
  t->positions = CAREER_TABLE_POSITIONS;
  t->height_entries = CAREER_TABLE_HEIGHTS;
  t->star_capacity = CAREER_TABLE_STARS;
  std::memset(t->caps, CAREER_TABLE_TOP_CAP, sizeof t->caps);
  for (auto& row : t->multipliers)
    for (float& m : row) m = 1.0f;
  for (auto& row : t->heights)
    for (CAREER_HEIGHT_ENTRY& e : row) e = {0.0f, 1.0f};
}

void GameMode_ResetCareerTables() {
  GameMode_FillDefaultCareerTables(&career_tables_local::tables);
  career_tables_local::filled = 1;
}

int32_t GameMode_InstallCareerTables(const void* bytes, uint32_t size) {
  namespace L = career_tables_local;
  if (!bytes || size != sizeof(CAREER_TABLE_FILE)) {
    L::error = "career tables: wrong file size";
    return 0;
  }
  CAREER_TABLE_FILE candidate;
  std::memcpy(&candidate, bytes, sizeof candidate);
  if (const char* why = L::Check(candidate)) {
    L::error = why;
    return 0;
  }
  // Unused star slots read as no star, whatever the file left there.
  for (uint32_t i = candidate.star_count; i < CAREER_TABLE_STARS; ++i) candidate.star_ids[i] = 0;
  L::tables = candidate;
  L::filled = 1;
  L::error = "";
  return 1;
}

int32_t GameMode_LoadCareerTables() {
  namespace L = career_tables_local;
  GameMode_ResetCareerTables();
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info;
  info.ClearHead();
  if (!files.GetFileInfo(&info, CAREER_TABLE_FILE_PATH)) {
    L::error = "career tables: careertables.dat not found";
    return 0;
  }
  if (info.size != sizeof(CAREER_TABLE_FILE)) {
    L::error = "career tables: wrong file size";
    return 0;
  }
  auto bytes = std::make_unique<uint8_t[]>(sizeof(CAREER_TABLE_FILE));
  if (!files.LoadFile(CAREER_TABLE_FILE_PATH, bytes.get(), 0, sizeof(CAREER_TABLE_FILE))) {
    L::error = "career tables: careertables.dat cannot be read";
    return 0;
  }
  return GameMode_InstallCareerTables(bytes.get(), sizeof(CAREER_TABLE_FILE));
}

const char* GameMode_GetCareerTablesError() { return career_tables_local::error; }

int32_t GameMode_GetCapTableValue(int32_t field, int32_t archetype) {
  namespace L = career_tables_local;
  L::EnsureFilled();
  if (field < 0 || field >= CAREER_TABLE_FIELDS || archetype < 0 || archetype >= CAREER_TABLE_ARCHETYPES)
    return CAREER_TABLE_TOP_CAP;
  return L::tables.caps[field][archetype];
}

float GameMode_GetCostMultiplier(int32_t field, int32_t archetype) {
  namespace L = career_tables_local;
  L::EnsureFilled();
  if (field < 0 || field >= CAREER_TABLE_FIELDS || archetype < 0 || archetype >= CAREER_TABLE_ARCHETYPES)
    return 1.0f;
  return L::tables.multipliers[field][archetype];
}

const CAREER_HEIGHT_ENTRY* GameMode_GetHeightRow(int32_t position) {
  namespace L = career_tables_local;
  L::EnsureFilled();
  if (position < 0 || position >= CAREER_TABLE_POSITIONS) return nullptr;
  return L::tables.heights[position];
}

int32_t GameMode_IsListedStarPlayer(uint32_t unique_id) {
  namespace L = career_tables_local;
  L::EnsureFilled();
  for (uint32_t i = 0; i < L::tables.star_count; ++i)
    if (L::tables.star_ids[i] == unique_id) return 1;
  return 0;
}
