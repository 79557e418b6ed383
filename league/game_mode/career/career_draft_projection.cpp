#include "league/game_mode/career/career_draft_projection.h"

#include <cmath>
#include <cstring>

#include "engine/file/file_system.h"

namespace career_draft_projection_local {

DRAFT_PROJECTION_FILE table;
int32_t filled = 0;
const char* error = "";

void EnsureFilled() {
  if (filled) return;
  GameMode_FillEmptyDraftProjection(&table);
  filled = 1;
}

const char* Check(const DRAFT_PROJECTION_FILE& t) {
  if (t.magic != DRAFT_PROJECTION_MAGIC) return "draft projection: not a draft projection file";
  if (t.version != DRAFT_PROJECTION_VERSION) return "draft projection: unknown version";
  if (t.archetypes != DRAFT_PROJECTION_ARCHETYPES || t.criteria != DRAFT_PROJECTION_CRITERIA)
    return "draft projection: table shape does not match";
  for (const auto& row : t.rows) {
    int32_t sum = 0;
    for (const DRAFT_CRITERION& c : row) {
      if (!std::isfinite(c.low) || !std::isfinite(c.high)) return "draft projection: bound is not a number";
      if (c.weight < 0 || c.weight > DRAFT_PROJECTION_WEIGHT_SUM) return "draft projection: weight out of range";
      // The term divides by high - low: a weighted criterion needs a range
      // that is a finite number other than 0 (two finite bounds far apart
      // give an infinite one, and the term would be no number).
      if (c.weight != 0 && c.low == c.high) return "draft projection: criterion without a range";
      if (c.weight != 0 && !std::isfinite(c.high - c.low)) return "draft projection: range is not a number";
      sum += c.weight;
    }
    if (sum != 0 && sum != DRAFT_PROJECTION_WEIGHT_SUM) return "draft projection: weights do not add up to 100";
  }
  return nullptr;
}

}  // namespace career_draft_projection_local

void GameMode_FillEmptyDraftProjection(DRAFT_PROJECTION_FILE* t) {
  std::memset(t, 0, sizeof *t);
  t->magic = DRAFT_PROJECTION_MAGIC;
  t->version = DRAFT_PROJECTION_VERSION;
  t->archetypes = DRAFT_PROJECTION_ARCHETYPES;
  t->criteria = DRAFT_PROJECTION_CRITERIA;
}

void GameMode_ResetDraftProjection() {
  GameMode_FillEmptyDraftProjection(&career_draft_projection_local::table);
  career_draft_projection_local::filled = 1;
}

int32_t GameMode_InstallDraftProjection(const void* bytes, uint32_t size) {
  namespace L = career_draft_projection_local;
  if (!bytes || size != sizeof(DRAFT_PROJECTION_FILE)) {
    L::error = "draft projection: wrong file size";
    return 0;
  }
  DRAFT_PROJECTION_FILE candidate;
  std::memcpy(&candidate, bytes, sizeof candidate);
  if (const char* why = L::Check(candidate)) {
    L::error = why;
    return 0;
  }
  L::table = candidate;
  L::filled = 1;
  L::error = "";
  return 1;
}

int32_t GameMode_LoadDraftProjection() {
  namespace L = career_draft_projection_local;
  GameMode_ResetDraftProjection();
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info;
  info.ClearHead();
  if (!files.GetFileInfo(&info, DRAFT_PROJECTION_FILE_PATH)) {
    L::error = "draft projection: draftprojection.dat not found";
    return 0;
  }
  if (info.size != sizeof(DRAFT_PROJECTION_FILE)) {
    L::error = "draft projection: wrong file size";
    return 0;
  }
  DRAFT_PROJECTION_FILE bytes;
  if (!files.LoadFile(DRAFT_PROJECTION_FILE_PATH, &bytes, 0, sizeof bytes)) {
    L::error = "draft projection: draftprojection.dat cannot be read";
    return 0;
  }
  return GameMode_InstallDraftProjection(&bytes, sizeof bytes);
}

const char* GameMode_GetDraftProjectionError() { return career_draft_projection_local::error; }

void GameMode_GetDraftCriterion(int32_t archetype, int32_t k, int32_t* stat_out, float* low_out, float* high_out,
                                int32_t* weight_out) {
  namespace L = career_draft_projection_local;
  L::EnsureFilled();
  DRAFT_CRITERION c = {0, 0.0f, 0.0f, 0};
  if (archetype >= 0 && archetype < DRAFT_PROJECTION_ARCHETYPES && k >= 0 && k < DRAFT_PROJECTION_CRITERIA)
    c = L::table.rows[archetype][k];
  if (stat_out) *stat_out = c.stat;
  if (low_out) *low_out = c.low;
  if (high_out) *high_out = c.high;
  if (weight_out) *weight_out = c.weight;
}
