// The draft-projection table of the career's pre-draft games: for each of
// the 31 archetypes (bits 0-4 of PLAYERDATA word +188) five criteria {stat
// id, low, high, weight}; a game's value of the stat between low and high
// earns up to the weight, and a criterion with low above high rewards
// small values. The weights of a filled archetype add up to 100.
//
// The table is data: "draftprojection.dat" on "DVD:", written by the
// project's own writer. Until a file is installed, and after a damaged one
// is refused (the installed table kept, the reason in
// GameMode_GetDraftProjectionError), every criterion is empty (stat 0,
// weight 0) and earns nothing. A file is refused whole when its size or
// head is wrong, a bound is not a finite number, a weight lies outside
// 0..100, a weighted criterion has low equal to high or a range (high -
// low) that is not a finite number, or a filled archetype's weights do not
// add up to 100. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t DRAFT_PROJECTION_ARCHETYPES = 31;
constexpr int32_t DRAFT_PROJECTION_CRITERIA = 5;
constexpr int32_t DRAFT_PROJECTION_WEIGHT_SUM = 100;
constexpr uint32_t DRAFT_PROJECTION_MAGIC = 0x50445A4Bu;  // "KZDP"
constexpr uint32_t DRAFT_PROJECTION_VERSION = 1;

struct DRAFT_CRITERION {
  int32_t stat;
  float low;
  float high;
  int32_t weight;
};
static_assert(sizeof(DRAFT_CRITERION) == 16, "draft criterion");

struct DRAFT_PROJECTION_FILE {
  uint32_t magic;
  uint32_t version;
  uint32_t archetypes;  // DRAFT_PROJECTION_ARCHETYPES
  uint32_t criteria;    // DRAFT_PROJECTION_CRITERIA
  DRAFT_CRITERION rows[DRAFT_PROJECTION_ARCHETYPES][DRAFT_PROJECTION_CRITERIA];
};
static_assert(sizeof(DRAFT_PROJECTION_FILE) == 16 + 31 * 5 * 16, "draft projection file");

inline constexpr char16_t DRAFT_PROJECTION_FILE_PATH[] = u"DVD:draftprojection.dat";

// An empty table with the file's head filled in.
void GameMode_FillEmptyDraftProjection(DRAFT_PROJECTION_FILE* table);
void GameMode_ResetDraftProjection();
// 1 when the bytes form a valid table file and were installed; 0 (table
// unchanged) otherwise.
int32_t GameMode_InstallDraftProjection(const void* bytes, uint32_t size);
// Reads DRAFT_PROJECTION_FILE_PATH and installs it; 0 with the empty table
// when the file is missing or refused.
int32_t GameMode_LoadDraftProjection();
const char* GameMode_GetDraftProjectionError();

// Criterion k (0..4) of an archetype; outside the table every output
// reads an empty criterion. Null outputs are skipped.
void GameMode_GetDraftCriterion(int32_t archetype, int32_t k, int32_t* stat_out, float* low_out, float* high_out,
                                int32_t* weight_out);
