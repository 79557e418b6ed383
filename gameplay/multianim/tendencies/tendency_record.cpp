/*
 * Loads a team's stored tendency record, attaches it to the team and turns its raw counts into the
 * shares and scores that other code asks for. MultiAnim_ReadTendencyRecord fills a record owned by
 * the caller, MultiAnim_SetTendencyRecord hangs it on a team, and the lookup by kind decides
 * whether that team records or applies. The remaining functions read the record afresh on each
 * call and cache nothing, so they follow counts that change during play. The small helpers in the
 * local namespace decode shot-log entries and keep divisions away from zero.
 */
#include "gameplay/multianim/tendencies/tendency_record.h"

#include <algorithm>
#include <cstring>

#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/roster/roster_lookup.h"

namespace tendency_record_local {

// Points at a string literal, so a caller may keep the pointer. It reflects the latest read only
// and is shared by all records.
const char* error = "";

// Low byte first, built from single bytes so that neither alignment nor the host's byte order
// matters.
uint16_t Word16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Shot-log entry: valid when its word at +2 is at least 1024.
bool ShotValid(const uint8_t* e) { return Word16(e + 2) >= 1024; }
int32_t ShotType(const uint8_t* e) { return e[5] & 0x1f; }
int32_t ShotCategory(const uint8_t* e) { return e[6] & 7; }
// The range is the top six bits of the word, so the validity test at 1024 amounts to a range of at
// least 1. A word of 0x3C80 has range 15, with bit 0x80 left for the flag that the quality score
// reads.
int32_t ShotRange(const uint8_t* e) { return Word16(e + 2) >> 10; }

// An empty total becomes 1, so callers can divide without a test and get the plain count.
float PossessionTotal(const TEAM_TENDENCY_RECORD* r) {
  const int32_t t = r->possessions[0] + r->possessions[1];
  return static_cast<float>(t <= 0 ? 1 : t);
}

float PlayShare(const TENDENCY_PLAY_ROW* rows, int32_t k) {
  if (k < 0 || k >= TENDENCY_PLAY_ROWS) return 0.0f;
  // The share is taken over all rows of the list, so the shares of a used list add up to 1.
  int32_t sum = 0;
  for (int32_t i = 0; i < TENDENCY_PLAY_ROWS; ++i) sum += rows[i].use_count;
  return sum == 0 ? 0.0f : static_cast<float>(rows[k].use_count) / static_cast<float>(sum);
}

const PLAY_DATA* PlayOf(const TENDENCY_PLAY_ROW* rows, int32_t k) {
  // A handle of 0 marks an unused row and is never passed on to the resolver.
  if (k < 0 || k >= TENDENCY_PLAY_ROWS || rows[k].play_handle == 0) return nullptr;
  return MultiAnim_ResolvePlayHandle(rows[k].play_handle);
}

}  // namespace tendency_record_local
namespace TRL = tendency_record_local;

int32_t MultiAnim_ReadTendencyRecord(const uint8_t* bytes, size_t size, TEAM_TENDENCY_RECORD* out) {
  if (!bytes || !out) {
    TRL::error = "tendency record: no bytes or no record";
    return 0;
  }
  // The bytes are a direct image of the struct, so any change to its size changes which data is
  // accepted. On failure out is left untouched.
  if (size != sizeof(TEAM_TENDENCY_RECORD)) {
    TRL::error = "tendency record: wrong size";
    return 0;
  }
  std::memcpy(out, bytes, sizeof *out);
  TRL::error = "";
  return 1;
}

const char* MultiAnim_GetTendencyRecordError() { return TRL::error; }

void MultiAnim_SetTendencyRecord(TEAM_GAME_RECORD* team, TEAM_TENDENCY_RECORD* record) {
  // Only the pointer is stored, so the record must outlive its use by the team. A null record
  // detaches the current one.
  if (team) team->tendency_record = record;
}

TEAM_TENDENCY_RECORD* MultiAnim_GetTendencyRecord(const TEAM_GAME_RECORD* team) {
  return team ? team->tendency_record : nullptr;
}

TEAM_TENDENCY_RECORD* MultiAnim_GetTendencyRecordOfKind(const TEAM_GAME_RECORD* team, int32_t kind) {
  TEAM_TENDENCY_RECORD* r = MultiAnim_GetTendencyRecord(team);
  // No record and a record of another kind look the same to the caller: both give null.
  return r && r->kind == kind ? r : nullptr;
}

int32_t MultiAnim_IsRecordingTeam(const TEAM_GAME_RECORD* team) {
  return MultiAnim_GetTendencyRecordOfKind(team, TENDENCY_KIND_RECORD) ? 1 : 0;
}

TENDENCY_POSSESSION_LOG* MultiAnim_GetPossessionLog(TEAM_TENDENCY_RECORD* record, int32_t k) {
  return record && k >= 0 && k < 3 ? &record->logs[k] : nullptr;
}

uint32_t MultiAnim_GetPossessionLogCount(const TEAM_TENDENCY_RECORD* record, int32_t k) {
  if (!record || k < 0 || k >= 3) return 0;
  // Clamped so that the result can serve as a loop bound over the entries, whatever the stored
  // count says.
  return std::min<uint32_t>(record->logs[k].count, TENDENCY_LOG_ENTRIES);
}

int32_t MultiAnim_CountShotsOfCategory(const TEAM_TENDENCY_RECORD* record, int32_t category) {
  if (!record) return 0;
  int32_t n = 0;
  for (const auto& e : record->shot_log) {
    if (!TRL::ShotValid(e)) continue;
    const int32_t type = TRL::ShotType(e), c = TRL::ShotCategory(e);
    // Only types 0, 1, 2 and 5 with a non-zero category count. A negative category means any, and
    // asking for category 0 yields 0.
    if ((type <= 2 || type == 5) && c != 0 && (category < 0 || c == category)) ++n;
  }
  return n;
}

int32_t MultiAnim_CountCategorisedShots(const TEAM_TENDENCY_RECORD* record) {
  return MultiAnim_CountShotsOfCategory(record, -1);
}

float MultiAnim_GetShotRangeScore(const TEAM_TENDENCY_RECORD* record) {
  if (!record) return 0.0f;
  int32_t n = 0, sum = 0;
  for (const auto& e : record->shot_log)
    if (TRL::ShotValid(e)) {
      ++n;
      sum += TRL::ShotRange(e);
    }
  if (n == 0) return 0.0f;
  const float m = static_cast<float>(sum) / static_cast<float>(n);
  // Two slopes meet at a mean range of 15, where both give 0.5. Above it each unit adds 0.1, so 17
  // gives 0.7 and 20 or more gives 1. Below it the score falls to 0 at 8, with 11.5 giving 0.25.
  if (m >= 15.0f) return std::min(1.0f, 0.5f + (m - 15.0f) * 0.1f);
  return std::clamp((m - 8.0f) / 14.0f, 0.0f, 0.5f);
}

float MultiAnim_GetShotQualityScore(const TEAM_TENDENCY_RECORD* record) {
  if (!record) return 0.0f;
  int32_t valid = 0, flagged = 0, plain = 0, percent = 0;
  for (const auto& e : record->shot_log) {
    if (!TRL::ShotValid(e) || TRL::ShotType(e) != 0) continue;
    ++valid;
    // Flagged shots count towards their own share only; their percentage byte is left out of the
    // average.
    if (TRL::Word16(e + 2) & 0x80) {
      ++flagged;
    } else {
      ++plain;
      percent += e[0];
    }
  }
  if (valid == 0) return 0.0f;
  // s is the mean percentage of the unflagged shots as a fraction, and b the flagged part of all
  // type 0 shots.
  const float s = plain ? static_cast<float>(percent) / (static_cast<float>(plain) * 100.0f) : 0.0f;
  const float b = static_cast<float>(flagged) / static_cast<float>(valid);
  // Pairs of (threshold on s or b, score) in the order they are tried.
  if (s >= 0.6f) return 1.0f;
  // The scores only fall from test to test, so the first match is also the highest one. With s
  // 0.35 and b 0.3 the tests at 0.6 and 0.4 fail, and b >= 0.2 gives 0.4 before s >= 0.3 could
  // give 0.35.
  if (b >= 0.4f) return 0.7f;
  if (s >= 0.4f) return 0.5f;
  if (b >= 0.2f) return 0.4f;
  if (s >= 0.3f) return 0.35f;
  if (b >= 0.1f) return 0.3f;
  if (s >= 0.2f) return 0.2f;
  return 0.0f;
}

namespace tendency_record_local {
// Relative to the largest byte rather than the sum: in {2, 4, 1, 0, 1} entry 0 gives 0.5 and entry
// 1 gives 1, so the shares do not add up to 1.
float ShareOfLargest(const uint8_t* bytes, int32_t n, int32_t k) {
  if (k < 0 || k >= n) return 0.0f;
  const int32_t largest = *std::max_element(bytes, bytes + n);
  return largest > 0 ? static_cast<float>(bytes[k]) / static_cast<float>(largest) : 0.0f;
}
float SumOver(const uint8_t* bytes, int32_t n, int32_t stride, const TEAM_TENDENCY_RECORD* r) {
  int32_t sum = 0;
  for (int32_t i = 0; i < n; ++i) sum += bytes[i * stride];
  return static_cast<float>(sum) / PossessionTotal(r);
}
}  // namespace tendency_record_local

float MultiAnim_GetFiveWayShare(const TEAM_TENDENCY_RECORD* record, int32_t k) {
  return record ? TRL::ShareOfLargest(record->five_bytes, 5, k) : 0.0f;
}
float MultiAnim_GetFiveWayRate(const TEAM_TENDENCY_RECORD* record) {
  return record ? TRL::SumOver(record->five_bytes, 5, 1, record) : 0.0f;
}
float MultiAnim_GetFourWayShare(const TEAM_TENDENCY_RECORD* record, int32_t k) {
  return record ? TRL::ShareOfLargest(record->four_bytes, 4, k) : 0.0f;
}
float MultiAnim_GetFourWayRate(const TEAM_TENDENCY_RECORD* record) {
  return record ? TRL::SumOver(record->four_bytes, 4, 1, record) : 0.0f;
}
float MultiAnim_GetSevenByteRate(const TEAM_TENDENCY_RECORD* record) {
  // A stride of 3 takes the first byte of each of seven groups, at offsets 0, 3 and so on up to
  // 18.
  return record ? TRL::SumOver(record->seven_bytes, 7, 3, record) : 0.0f;
}

const PLAY_DATA* MultiAnim_GetFavouritePlay(const TEAM_TENDENCY_RECORD* record, int32_t k) {
  return record ? TRL::PlayOf(record->plays[0], k) : nullptr;
}
const PLAY_DATA* MultiAnim_GetFavouritePlay2(const TEAM_TENDENCY_RECORD* record, int32_t k) {
  return record ? TRL::PlayOf(record->plays[1], k) : nullptr;
}
float MultiAnim_GetFavouritePlayShare(const TEAM_TENDENCY_RECORD* record, int32_t k) {
  return record ? TRL::PlayShare(record->plays[0], k) : 0.0f;
}
float MultiAnim_GetFavouritePlayShare2(const TEAM_TENDENCY_RECORD* record, int32_t k) {
  return record ? TRL::PlayShare(record->plays[1], k) : 0.0f;
}

float MultiAnim_GetCountPerSecond(const TEAM_TENDENCY_RECORD* record) {
  // Written as a negated comparison so that a NaN time is refused along with times up to one
  // second.
  if (!record || !(record->total_seconds > 1.0f)) return 0.0f;
  return static_cast<float>(record->category_counts[0]) / record->total_seconds;
}

float MultiAnim_GetRatePerMinute(const TEAM_TENDENCY_RECORD* record) {
  if (!record || !(record->total_seconds > 1.0f)) return 0.0f;
  float sum = 0.0f;
  for (const auto& t : record->triples) sum += static_cast<float>(t[0]);
  // Capped at 5 per minute: 30 counts in 300 seconds would be 6 and come back as 5.
  return std::min(5.0f, sum / (record->total_seconds / 60.0f));
}

void MultiAnim_GetTripleShares(const TEAM_TENDENCY_RECORD* record, float* out_a, float* out_b) {
  if (!record) return;
  // The sums are 64 bits wide so that adding up many counts does not wrap.
  uint64_t s = 0, a = 0, b = 0;
  for (const auto& t : record->triples) {
    s += t[0];
    a += t[1];
    b += t[2];
  }
  const float total = static_cast<float>(s == 0 ? 1 : s);
  // out_a takes the third count of the triples and out_b the second, both over the sum of the
  // first.
  if (out_a) *out_a = static_cast<float>(b) / total;
  if (out_b) *out_b = static_cast<float>(a) / total;
}

float MultiAnim_GetCountShare(const TEAM_TENDENCY_RECORD* record, int32_t k) {
  if (!record || k < 0 || k >= 5) return 0.0f;
  return static_cast<float>(record->short_counts[k]) / TRL::PossessionTotal(record);
}
float MultiAnim_GetCountShareA(const TEAM_TENDENCY_RECORD* record) {
  return record ? static_cast<float>(record->count_a) / TRL::PossessionTotal(record) : 0.0f;
}
float MultiAnim_GetCountShareB(const TEAM_TENDENCY_RECORD* record) {
  return record ? static_cast<float>(record->count_b) / TRL::PossessionTotal(record) : 0.0f;
}

float MultiAnim_GetResultShare(const TEAM_TENDENCY_RECORD* record) {
  if (!record) return 0.0f;
  int32_t used = 0, hits = 0;
  for (const TENDENCY_POSSESSION_LOG& log : record->logs)
    for (const auto& e : log.entries) {
      // Bit 0 of the first byte marks an entry in use. Every slot is tested, so the log's own
      // count plays no part here.
      if (!(e[0] & 1)) continue;
      ++used;
      // Byte 16 holds the result, and the values 1 and 4 count as hits.
      if (e[16] == 1 || e[16] == 4) ++hits;
    }
  return used ? static_cast<float>(hits) / static_cast<float>(used) : 0.0f;
}

float MultiAnim_GetMadeShare(const TEAM_TENDENCY_RECORD* record) {
  if (!record) return 0.0f;
  int32_t made = 0, attempts = 0;
  for (const auto& g : record->made_groups) {
    // Each group holds two {made, attempts} pairs, which are pooled before dividing, so larger
    // samples weigh more.
    made += g[0] + g[2];
    attempts += g[1] + g[3];
  }
  return attempts ? static_cast<float>(made) / static_cast<float>(attempts) : 0.0f;
}

void MultiAnim_GetShotMixShares(const TEAM_TENDENCY_RECORD* record, float* out_a, float x, float* out_b) {
  if (!record || !out_a || !out_b) return;
  // Each group pairs a first and a second count in its first two bytes and
  // a made count of each in the next two.
  int32_t first = 0, second = 0, first_made = 0, second_made = 0;
  for (const auto& g : record->mix_groups) {
    first += g[0];
    second += g[1];
    first_made += g[2];
    second_made += g[3];
  }
  const float ratio = static_cast<float>(first) / static_cast<float>(second ? second : 1);
  // x is the least ratio of first to second counts for which shares are given. With 6 and 4 the
  // ratio is 1.5, so an x of 2 zeroes both outputs. A second count of 0 is taken as 1.
  if (x > ratio) {
    *out_a = *out_b = 0.0f;
    return;
  }
  *out_a = first ? static_cast<float>(first_made) / static_cast<float>(first) : 0.0f;
  *out_b = second ? static_cast<float>(second_made) / static_cast<float>(second) : 0.0f;
}

float MultiAnim_GetMissShare(const TEAM_TENDENCY_RECORD* record) {
  if (!record || record->kind_attempts == 0) return 0.0f;
  return 1.0f - static_cast<float>(record->kind_misses) / static_cast<float>(record->kind_attempts);
}

void MultiAnim_GetPairShares(const int32_t rating_record[7], int32_t k, float* out_a, float* out_b) {
  if (!rating_record || !out_a) return;
  const float total = static_cast<float>(rating_record[0] == 0 ? 1 : rating_record[0]);
  // Element 0 is the total and k picks one of the pairs (1, 2), (3, 4) and (5, 6). Any other k
  // gives element 6 alone and leaves out_b unwritten.
  if (k >= 1 && k <= 3) {
    *out_a = static_cast<float>(rating_record[2 * k - 1]) / total;
    if (out_b) *out_b = static_cast<float>(rating_record[2 * k]) / total;
    return;
  }
  *out_a = static_cast<float>(rating_record[6]) / total;
}

TEAMDATA* MultiAnim_GetScoutedTeam(const TEAM_TENDENCY_RECORD* record, int32_t k) {
  // An id of -1 marks an empty row and is kept away from the roster search.
  if (!record || k < 0 || k >= TENDENCY_ID_ROWS || record->team_ids[k][0] == -1) return nullptr;
  return RosterData_FindTeamById(record->team_ids[k][0], nullptr);
}
