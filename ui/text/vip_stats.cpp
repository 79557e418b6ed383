/*
 * Computes numbered statistics on demand from the current profile's accumulators, counters and
 * play records, keeping no computed result between calls. A query first obtains the profile
 * through Profile, then Stat maps the index to a stored value, a per-game average, a share or a
 * score scaled to 0..1. The normalising functions put an expected value at 0.5, and the grade
 * functions turn a value into a text through descending threshold tables. The loading value takes
 * a separate path: it reads a stored summary through loading_slot, which has to be set beforehand
 * and does not depend on the profile.
 */
#include "ui/text/vip_stats.h"

#include <algorithm>
#include <cmath>

#include "gameplay/rules/history/vip_profile.h"
#include "ui/text/user_tokens.h"
#include "ui/text/vip_context.h"

namespace vip_stats_local {

// Held as a bare pointer and not owned, so the slot has to outlive its use here or be replaced
// through GameText_SetLoadingVipSlot.
USER_SLOT* loading_slot = nullptr;

// Expected per-game amounts at 1, 5 and 12 minutes. Stat uses kM1 for 85, kM2 for 88, kM3 for 84
// and kM4 for 78.
constexpr VIP_MINUTES_CURVE kM1{12.0f, 60.0f, 144.0f};
constexpr VIP_MINUTES_CURVE kM2{12.0f, 60.0f, 130.0f};
constexpr VIP_MINUTES_CURVE kM3{6.0f, 25.0f, 60.0f};
constexpr VIP_MINUTES_CURVE kM4{10.0f, 50.0f, 100.0f};

// The summary's eight values by the statistics they hold, in stored order.
constexpr int32_t kSummaryStats[8] = {91, 92, 93, 51, 48, 49, 50, 73};

struct GRADE {
  float at_least;
  uint32_t text;
};
// Rows must run from the highest threshold down, because Grade takes the first one that the value
// reaches.
constexpr GRADE kGradeA[] = {{0.9f, 0xB460FF4Eu}, {0.8f, 0xA8E29ACDu}, {0.7f, 0xA363464Cu}, {0.6f, 0x91E651CBu},
                             {0.0f, 0x86E5E8C9u}};
constexpr GRADE kGradeB[] = {{0.9f, 0x8EBDE1C6u}, {0.7f, 0x851D0B98u}, {0.5f, 0xCE997F42u}, {0.0f, 0xB2FBF5A4u}};
constexpr GRADE kGradeC[] = {{0.6f, 0x8F88C84Bu}, {0.35f, 0x282E16D0u}, {0.1f, 0xFCF0DF5Du}, {0.0f, 0x6F05C308u}};

// The last row takes every value below the one before it.
template <size_t N>
uint32_t Grade(const GRADE (&table)[N], float value) {
  // The last row's threshold is never compared. With kGradeA, 0.65 fails 0.9, 0.8 and 0.7 and
  // takes the 0.6 row; a negative value ends in the last row.
  for (size_t i = 0; i + 1 < N; ++i)
    if (value >= table[i].at_least) return table[i].text;
  return table[N - 1].text;
}

const VIP_PROFILE* Profile() { return GameText_GetVipUserSlot() ? GameText_GetVipProfile() : nullptr; }

float Ratio(float a, float b) { return b != 0.0f ? a / b : 0.0f; }
float PerGame(const VIP_PROFILE* p, float v) {
  const int32_t g = VipProfile_GetGames(p);
  return g != 0 ? v / static_cast<float>(g) : 0.0f;
}
float Minutes(const VIP_PROFILE* p) { return p->acc[0] / 60.0f; }

// Count of entry k over the counts of the whole list, 0 for an empty list. k is not checked, so
// callers subtract the first index of their range.
float MoveShare(const VIP_MOVE_ENTRY (&list)[VIP_MOVE_ENTRIES], int32_t k) {
  int32_t sum = 0;
  for (const VIP_MOVE_ENTRY& e : list) sum += e.count;
  return sum ? static_cast<float>(list[k].count) / static_cast<float>(sum) : 0.0f;
}

// Each mask holds one class's kinds as bits. Kinds 0..26 belong to exactly one class and 27..31 to
// none; callers mask kind with 0x1f, which keeps the shift below 32.
bool InClass(int32_t kind, int32_t c) {
  static constexpr uint32_t kClasses[5] = {
      (1u << 0) | (1u << 3) | (1u << 26),
      (1u << 1) | (1u << 2) | (1u << 4) | (1u << 5) | (1u << 23) | (1u << 24) | (1u << 25),
      (1u << 6) | (1u << 18),
      (1u << 7) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 12) | (1u << 19) | (1u << 20),
      (1u << 8) | (1u << 13) | (1u << 14) | (1u << 15) | (1u << 16) | (1u << 17) | (1u << 21) | (1u << 22)};
  return (kClasses[c] >> kind) & 1u;
}

float ClassShare(const VIP_PROFILE* p, int32_t c) {
  int32_t used = 0, in = 0;
  for (const VIP_PLAY_RECORD& r : p->plays) {
    if (!VipProfile_IsRecordUsed(r)) continue;
    ++used;
    if (InClass(r.kind & 0x1f, c)) ++in;
  }
  // Used records of a kind outside the five classes still count in the divisor, so the class
  // shares can add up to less than 1.
  return static_cast<float>(in) / static_cast<float>(used ? used : 1);
}

// Shares of the zoned shot records (kinds 0, 1, 2 and 5) by zone 1..5.
void ZoneShares(const VIP_PROFILE* p, float out[6]) {
  int32_t counts[6] = {}, total = 0;
  for (const VIP_PLAY_RECORD& r : p->plays) {
    const int32_t kind = r.kind & 0x1f, zone = r.zone & 7;
    // Zones 0, 6 and 7 are left out of the total as well, so out[0] stays 0 and the other five add
    // up to 1 whenever a record qualifies.
    if (!VipProfile_IsRecordUsed(r) || zone == 0 || zone > 5) continue;
    if (kind != 0 && kind != 1 && kind != 2 && kind != 5) continue;
    ++counts[zone];
    ++total;
  }
  for (int32_t z = 0; z < 6; ++z) out[z] = static_cast<float>(counts[z]) / static_cast<float>(total ? total : 1);
}

// Tests run from the highest score down and the first match wins. Shares s0 0.4, s1 0.25 and s2
// 0.35 miss the first two tests and give 0.7. The scores equal kGradeA's thresholds, so each lands
// on its own row of that table.
float ShotStyle(const VIP_PROFILE* p) {
  float z[6];
  ZoneShares(p, z);
  const float s0 = z[1] + z[5], s1 = z[2] + z[4], s2 = z[3];
  if (s2 >= 0.5f) return 0.9f;
  if (s1 >= 0.5f || s2 >= 0.4f) return 0.8f;
  if (s1 >= 0.4f || s2 >= 0.3f) return 0.7f;
  if (s0 >= 0.7f || s1 >= 0.3f || s2 >= 0.2f) return 0.6f;
  return 0.0f;
}

float SteppedKindZero(const VIP_PROFILE* p) {
  int32_t c = 0, f = 0, n = 0;
  float pct = 0.0f;
  for (const VIP_PLAY_RECORD& r : p->plays) {
    if (!VipProfile_IsRecordUsed(r)) continue;
    ++c;
    if ((r.kind & 0x1f) != 0) continue;
    if (r.value_word & 0x80u) {
      ++f;
    } else {
      ++n;
      pct += static_cast<float>(r.percent_word & 0xffu) / 100.0f;
    }
  }
  const float m = n ? pct / static_cast<float>(n) : pct;
  const float rate = static_cast<float>(f) / static_cast<float>(c ? c : 1);
  if (m >= 0.6f) return 1.0f;
  if (rate >= 0.4f) return 0.7f;
  if (m >= 0.4f) return 0.5f;
  if (rate >= 0.2f) return 0.4f;
  if (m >= 0.3f) return 0.35f;
  if (rate >= 0.1f) return 0.3f;
  if (m >= 0.2f) return 0.2f;
  return 0.0f;
}

// Averages the bits of value_word from bit 10 up, then scales in two straight pieces that meet at
// 15: 8 or less gives 0, 11.5 gives 0.25, 15 gives 0.5, and 20 or more gives 1. Without used
// records the mean is 0 and so is the result.
float NormalisedMean(const VIP_PROFILE* p) {
  int32_t used = 0;
  float sum = 0.0f;
  for (const VIP_PLAY_RECORD& r : p->plays) {
    if (!VipProfile_IsRecordUsed(r)) continue;
    ++used;
    sum += static_cast<float>(r.value_word >> 10);
  }
  const float v = sum / static_cast<float>(used ? used : 1);
  if (v >= 15.0f) return std::clamp((v - 15.0f) * 0.5f * 0.2f + 0.5f, 0.5f, 1.0f);
  return std::clamp((v - 8.0f) * 0.5f / 7.0f, 0.0f, 0.5f);
}

float LogKindShare(const VIP_PROFILE* p) {
  int32_t used = 0, hits = 0;
  for (const auto& log : p->logs)
    for (const VIP_PROFILE::LOG_ENTRY& e : log) {
      if (!e.used) continue;
      ++used;
      if (e.kind == 1 || e.kind == 4) ++hits;
    }
  return used ? static_cast<float>(hits) / static_cast<float>(used) : 0.0f;
}

// Scales entry k against the group's largest, which itself gets 1. For {2, 8, 4, 0}, entry 0 gives
// 0.25; a group of zeros gives 0.
template <typename T, size_t N>
float OverLargest(const T (&group)[N], int32_t k) {
  float largest = 0.0f;
  for (const T& v : group) largest = std::max(largest, static_cast<float>(v));
  return largest > 0.0f ? static_cast<float>(group[k]) / largest : 0.0f;
}

template <typename T, size_t N>
float Sum(const T (&group)[N]) {
  float s = 0.0f;
  for (const T& v : group) s += static_cast<float>(v);
  return s;
}

// Expects a non-null profile and an index already checked by GameText_GetVipStat.
float Stat(const VIP_PROFILE* p, int32_t i) {
  const float* a = p->acc;
  if (i == 0) return std::min(Minutes(p), 12.0f);
  if (i == 1) return std::min(std::nearbyint(a[1]), 4.0f);
  // Statistics 4, 7 and 10 are quotients without an accumulator of their own, so each one moves
  // the later indices back by one: 5 reads a[4], 8 reads a[6] and 11 reads a[8].
  if (i == 4) return Ratio(a[3], a[2]);
  if (i == 7) return Ratio(a[5], a[4]);
  if (i == 10) return Ratio(a[7], a[6]);
  if (i == 2 || i == 3) return PerGame(p, a[i]);
  if (i == 5 || i == 6) return PerGame(p, a[i - 1]);
  if (i == 8 || i == 9) return PerGame(p, a[i - 2]);
  if (i >= 11 && i <= 21) return PerGame(p, a[i - 3]);
  if (i >= 22 && i <= 33) return p->first_counts[i - 22];
  if (i >= 34 && i <= 42) return p->second_counts[i - 34];
  if (i >= 43 && i <= 47) return MoveShare(p->moves_b, i - 43);
  if (i >= 51 && i <= 55) return MoveShare(p->moves_a, i - 51);
  if (i >= 56 && i <= 60) return ClassShare(p, i - 56);
  if (i >= 67 && i <= 71) {
    float z[6];
    ZoneShares(p, z);
    return z[i - 66];
  }
  if (i >= 79 && i <= 83) return OverLargest(p->five_counters, i - 79);
  const float t = p->attempts;
  switch (i) {
    case 48:
    case 63:
      return VipProfile_GetRecordTestShare(p, 6);
    case 49:
    case 62:
      return VipProfile_GetRecordTestShare(p, 5);
    case 64:
      return VipProfile_GetRecordTestShare(p, 7);
    case 65:
      return VipProfile_GetRecordTestShare(p, 8);
    case 50:
      return LogKindShare(p);
    case 61:
      return SteppedKindZero(p);
    case 66:
      return ShotStyle(p);
    case 72:
      return NormalisedMean(p);
    // The counters are not in index order here: 74, 75, 76 and 77 read entries 0, 3, 2 and 1.
    case 74:
      return OverLargest(p->four_counters, 0);
    case 75:
      return OverLargest(p->four_counters, 3);
    case 76:
      return OverLargest(p->four_counters, 2);
    case 77:
      return OverLargest(p->four_counters, 1);
    // With 75 per game at 5 minutes, kM4 expects 50, the quotient is 1.5 and the result 0.75.
    case 78:
      return GameText_NormaliseVipValue(PerGame(p, Sum(p->four_counters)), kM4, Minutes(p));
    case 84:
      return GameText_NormaliseVipValue(PerGame(p, Sum(p->five_counters)), kM3, Minutes(p));
    case 85:
      return GameText_NormaliseVipValue(PerGame(p, p->p), kM1, Minutes(p));
    // 86 is the scaled form of the quotient that 87 returns raw; 89 and 90 pair up the same way.
    case 86:
      return p->p > 0.0f ? GameText_SplitNormaliseVipValue(p->q / p->p, 0.05f, 0.20f) : 0.0f;
    case 87:
      return p->p > 0.0f ? p->q / p->p : 0.0f;
    case 88:
      return GameText_NormaliseVipValue(PerGame(p, p->r), kM2, Minutes(p));
    case 89:
      return p->r > 0.0f ? GameText_SplitNormaliseVipValue(p->s / p->r, 0.07f, 0.23f) : 0.0f;
    case 90:
      return p->r > 0.0f ? p->s / p->r : 0.0f;
    case 91:
      return t > 1.0f ? p->successes / t : 0.0f;
    // As the complement of 91, this is 1 when there is at most one attempt, where 91 and 93 answer
    // 0.
    case 92:
      return 1.0f - Stat(p, 91);
    case 93: {
      if (t <= 1.0f) return 0.0f;
      float totals = 0.0f;
      for (const auto& triple : p->triples) totals += static_cast<float>(triple[0]);
      // A rate per 60 of attempts, capped at 5: totals of 6 over 120 attempts give 3.
      return std::min(totals / (t / 60.0f), 5.0f);
    }
    default:
      return 0.0f;  // 73 and the indices the table does not list
  }
}

}  // namespace vip_stats_local

namespace VSL = vip_stats_local;

// Linear between the points at 1, 5 and 12 minutes and flat outside them. kM1 at 3 minutes gives
// 12 + 48 * 2 / 4 = 36. The min and max keep the clamp bounds ordered for a falling curve too.
float GameText_EvaluateVipCurve(const VIP_MINUTES_CURVE& c, float m) {
  if (m < 5.0f)
    return std::clamp(c.at1 + (c.at5 - c.at1) * (m - 1.0f) / 4.0f, std::min(c.at1, c.at5), std::max(c.at1, c.at5));
  return std::clamp(c.at5 + (c.at12 - c.at5) * (m - 5.0f) / 7.0f, std::min(c.at5, c.at12), std::max(c.at5, c.at12));
}

// Half the expected value gives 0.25, the expected value 0.5, and twice as much or more 1. An
// expected value of 0 gives 0.
float GameText_NormaliseVipValue(float v, const VIP_MINUTES_CURVE& curve, float minutes) {
  const float expected = GameText_EvaluateVipCurve(curve, minutes);
  const float r = expected != 0.0f ? v / expected : 0.0f;
  if (r <= 1.0f) return std::clamp(r / 2.0f, 0.0f, 0.5f);
  return std::clamp((r - 1.0f) / 2.0f + 0.5f, 0.5f, 1.0f);
}

float GameText_SplitNormaliseVipValue(float v, float lo, float hi) {
  if (v <= lo) return std::clamp(v / (2.0f * lo), 0.0f, 0.5f);
  return std::clamp((v - lo) / (2.0f * (hi - lo)) + 0.5f, 0.5f, 1.0f);
}

float GameText_GetVipStat(int32_t i) {
  const VIP_PROFILE* p = VSL::Profile();
  if (!p || i < 0 || i >= VIP_STAT_COUNT) return 0.0f;
  return VSL::Stat(p, i);
}

uint32_t GameText_GetVipStatName(int32_t i) {
  const VIP_PROFILE* p = VSL::Profile();
  if (!p) return 0;
  const VIP_MOVE_ENTRY* e = nullptr;
  if (i >= 43 && i <= 47) e = &p->moves_b[i - 43];
  if (i >= 51 && i <= 55) e = &p->moves_a[i - 51];
  // 0 means the statistic has no move name at all, while VIP_TEXT_NONE below means it has an entry
  // but no text to show for it.
  if (!e) return 0;
  const auto name = GameText_GetVipServices().Moves_GetMoveNameText;
  if (e->move == 0 || !name) return VIP_TEXT_NONE;
  const uint32_t text = name(e->move);
  return text ? text : VIP_TEXT_NONE;
}

int32_t GameText_IsVipFirstListStat(int32_t i) { return i >= 22 && i <= 33 ? 1 : 0; }
int32_t GameText_IsVipSecondListStat(int32_t i) { return i >= 34 && i <= 42 ? 1 : 0; }
float GameText_GetVipShotStyle() { return GameText_GetVipStat(66); }

TEAMDATA* GameText_GetVipTeam(int32_t k) {
  return VSL::Profile() ? VelkoMenu_GetSlotVipTeam(GameText_GetVipUserSlot(), k) : nullptr;
}

uint32_t GameText_GradeVipStatA(float v) { return VSL::Profile() ? VSL::Grade(VSL::kGradeA, v) : VIP_TEXT_NONE; }
uint32_t GameText_GradeVipStatB(float v) { return VSL::Profile() ? VSL::Grade(VSL::kGradeB, v) : VIP_TEXT_NONE; }
uint32_t GameText_GradeVipStatC(float v) { return VSL::Profile() ? VSL::Grade(VSL::kGradeC, v) : VIP_TEXT_NONE; }

void GameText_SetLoadingVipSlot(USER_SLOT* slot) { VSL::loading_slot = slot; }

float GameText_GetLoadingVipValue(int32_t i) {
  const USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(VSL::loading_slot);
  if (!m) return 0.0f;
  // The position in kSummaryStats is also the position in summary_values, so statistic 51 reads
  // value 3. The two orders must stay the same.
  for (int32_t k = 0; k < 8; ++k)
    if (VSL::kSummaryStats[k] == i) return m->summary_values[k];
  return 0.0f;
}
