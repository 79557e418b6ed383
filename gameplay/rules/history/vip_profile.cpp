/*
 * Copies a team history record into a flat profile, then answers queries about that copy. The
 * readers take the profile by pointer and turn its raw counters into shares, means and per-game
 * rates, guarding each divisor against zero. VipProfile_ReadHistory must fill the profile before
 * it is queried, and later changes to the history need another read to show up. The state shared
 * between calls is the service table, which supplies the play-record test.
 */
#include "gameplay/rules/history/vip_profile.h"

#include <cstring>

#include "league/roster/roster_lookup.h"

namespace vip_profile_local {

VIP_PROFILE_SERVICES services{};

// Goes through memcpy because the log bytes carry no alignment promise; the word comes out in the
// machine's own byte order.
uint32_t Word(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// Divisor of the per-game rates: 3 and 2 give 5, while 0 and 0 give 1, so a total passes through
// undivided. It reads p unchecked, so callers test for null first.
float Games(const VIP_PROFILE* p) {
  const int32_t g = p->games[0] + p->games[1];
  return g > 0 ? static_cast<float>(g) : 1.0f;
}

}  // namespace vip_profile_local

namespace VPL = vip_profile_local;

void VipProfile_ReadHistory(const TEAM_HISTORY_RECORD* h, VIP_PROFILE* out) {
  *out = VIP_PROFILE{};
  if (!h) return;
  // This pointer is borrowed, not copied: the history must outlive any use of it through the
  // profile.
  out->history = h;
  out->games[0] = static_cast<int32_t>(h->book.wins);
  out->games[1] = static_cast<int32_t>(h->book.losses);
  out->attempts = h->guard_time;
  out->successes = h->on_ball_time;
  for (int32_t k = 0; k < VIP_TRIPLES; ++k)
    for (int32_t j = 0; j < 3; ++j) out->triples[k][j] = static_cast<int32_t>(h->defence_triples[k][j]);
  // The size comes from the destination, so the tallies must hold at least nineteen floats in the
  // same order.
  std::memcpy(out->acc, h->team_tallies.tallies, sizeof out->acc);
  for (int32_t k = 0; k < VIP_FIRST_LIST; ++k) out->first_counts[k] = h->book.team_records[k].value;
  for (int32_t k = 0; k < VIP_SECOND_LIST; ++k) out->second_counts[k] = h->book.player_records[k].value;
  for (int32_t k = 0; k < VIP_TEAM_ENTRIES; ++k) out->team_ids[k] = h->book.head_to_head[k].opponent_id;
  for (int32_t k = 0; k < 5; ++k) out->five_counters[k] = h->off_ball_time[k];
  for (int32_t k = 0; k < VIP_PLAY_RECORDS; ++k) {
    const uint8_t* s = h->shot_spots[k];
    VIP_PLAY_RECORD& r = out->plays[k];
    // Bytes 0 and 1 of a spot are left out; bytes 2-3 and 4-5 are the two words, and 6 to 9 are
    // single fields.
    std::memcpy(&r.percent_word, s + 2, 2);
    std::memcpy(&r.value_word, s + 4, 2);
    r.byte = s[6];
    r.kind = s[7];
    r.zone = s[8];
    r.more = s[9];
  }
  // Flattens seven rows of three: row 2, column 0 lands at index 6.
  // VipProfile_GetSevenCountPerGame relies on this stride.
  for (int32_t k = 0; k < 7; ++k)
    for (int32_t j = 0; j < 3; ++j) out->seven_counts[k * 3 + j] = h->post_entries[k][j];
  std::memcpy(out->groups8, h->shot_categories, sizeof out->groups8);
  std::memcpy(out->groups12, h->finish_categories, sizeof out->groups12);
  out->miss_pair[0] = static_cast<int32_t>(h->unrecorded_shots[0]);
  out->miss_pair[1] = static_cast<int32_t>(h->unrecorded_shots[1]);
  for (int32_t b = 0; b < VIP_LOGS; ++b)
    for (int32_t e = 0; e < VIP_LOG_ENTRIES; ++e) {
      const uint8_t* entry = h->banks[b].entries[e];
      VIP_PROFILE::LOG_ENTRY& l = out->logs[b][e];
      for (int32_t w = 0; w < 4; ++w) l.words[w] = VPL::Word(entry + 4 * w);
      std::memcpy(l.actions, entry + RULES_ACTIONS_AT, sizeof l.actions);
      const uint8_t* first = entry + RULES_ACTIONS_AT;
      // The kind comes from the first action alone, whereas the loop below looks at all of them:
      // an entry whose first action is empty but whose second is filled has kind 0 and used 1.
      l.kind = first[0] & 0x3f;
      for (int32_t a = 0; a < RULES_ENTRY_ACTIONS; ++a)
        if (entry[RULES_ACTIONS_AT + a * RULES_ACTION_BYTES] & 0x3f) l.used = 1;
    }
}

// Gives the plain sum, which can be 0; divide by VPL::Games instead.
int32_t VipProfile_GetGames(const VIP_PROFILE* p) { return p ? p->games[0] + p->games[1] : 0; }

// 1024 is 1 << 10, so this asks whether the top six bits are non-zero: 1023 is unused, 1024 is
// used.
int32_t VipProfile_IsRecordUsed(const VIP_PLAY_RECORD& r) { return r.value_word >= 1024 ? 1 : 0; }

int32_t VipProfile_CountUsedRecords(const VIP_PROFILE* p) {
  if (!p) return 0;
  int32_t n = 0;
  for (const VIP_PLAY_RECORD& r : p->plays) n += VipProfile_IsRecordUsed(r);
  return n;
}

// The table is copied, so the caller's struct may go away, but the function it points to must stay
// valid.
void VipProfile_SetServices(const VIP_PROFILE_SERVICES* services) {
  VPL::services = services ? *services : VIP_PROFILE_SERVICES{};
}
const VIP_PROFILE_SERVICES& VipProfile_GetServices() { return VPL::services; }

// Squeezes the service's answer to 0 or 1 so that the share below can add it up. It does not check
// that the record is used; that is left to the caller.
int32_t VipProfile_TestPlayRecord(const VIP_PROFILE* p, const VIP_PLAY_RECORD* r, int32_t t) {
  const auto test = VPL::services.Rules_TestPlayRecord;
  return p && r && test ? (test(p, r, t) != 0 ? 1 : 0) : 0;
}

// With 8 used records of which 2 pass, the share is 0.25. Unused records are dropped before the
// test is asked.
float VipProfile_GetRecordTestShare(const VIP_PROFILE* p, int32_t t) {
  if (!p) return 0.0f;
  int32_t used = 0, marked = 0;
  for (const VIP_PLAY_RECORD& r : p->plays) {
    if (!VipProfile_IsRecordUsed(r)) continue;
    ++used;
    marked += VipProfile_TestPlayRecord(p, &r, t);
  }
  return static_cast<float>(marked) / static_cast<float>(used ? used : 1);
}

float VipProfile_GetLogColumnMean(const VIP_PROFILE* p) {
  if (!p) return 0.0f;
  int32_t counted = 0;
  float sum = 0.0f;
  for (const auto& log : p->logs)
    for (const VIP_PROFILE::LOG_ENTRY& e : log) {
      // Each low bit selects a byte column: 5 selects columns 0 and 2, so up to six bytes of words
      // 1 to 3 are summed.
      const uint32_t bits = e.words[0] & 7u;
      if (!bits) continue;
      ++counted;
      for (int32_t column = 0; column < 3; ++column) {
        if (!(bits & (1u << column))) continue;
        for (int32_t w = 1; w <= 3; ++w) {
          const uint32_t byte = (e.words[w] >> (8 * column)) & 0xffu;
          // 255 adds nothing, yet its entry still counts in the divisor. Column bytes 10, 20 and
          // 255 add 30 for one entry.
          if (byte != 255u) sum += static_cast<float>(byte);
        }
      }
    }
  return counted ? sum / static_cast<float>(counted) : 0.0f;
}

// Both outputs must be non-null, since they are zeroed before the profile is checked. Note that
// the second share comes first in the parameter list.
void VipProfile_GetTripleShares(const VIP_PROFILE* p, float* second_share, float* first_share) {
  *second_share = *first_share = 0.0f;
  if (!p) return;
  float total = 0.0f, first = 0.0f, second = 0.0f;
  for (const auto& t : p->triples) {
    total += static_cast<float>(t[0]);
    first += static_cast<float>(t[1]);
    second += static_cast<float>(t[2]);
  }
  // A floor of 1 keeps empty triples from dividing by zero.
  if (total < 1.0f) total = 1.0f;
  *second_share = second / total;
  *first_share = first / total;
}

float VipProfile_GetCounterPerGame(const VIP_PROFILE* p, int32_t k) {
  if (!p || k < 0 || k >= 4) return 0.0f;
  return static_cast<float>(p->counter_row[k]) / VPL::Games(p);
}

float VipProfile_GetValueAPerGame(const VIP_PROFILE* p) { return p ? p->value_pair[0] / VPL::Games(p) : 0.0f; }
float VipProfile_GetValueBPerGame(const VIP_PROFILE* p) { return p ? p->value_pair[1] / VPL::Games(p) : 0.0f; }

float VipProfile_GetSevenCountPerGame(const VIP_PROFILE* p) {
  if (!p) return 0.0f;
  int32_t sum = 0;
  // Steps by three to take the first column of each row: indices 0, 3 and so on up to 18.
  for (int32_t k = 0; k < 21; k += 3) sum += p->seven_counts[k];
  return static_cast<float>(sum) / VPL::Games(p);
}

float VipProfile_GetGroupSuccessShare(const VIP_PROFILE* p) {
  if (!p) return 0.0f;
  int32_t made = 0, tried = 0;
  // Bytes 0/1 and 2/3 are made/tried pairs; the other four are not read. Summing before dividing
  // weights groups by attempts: 3 of 5 and 1 of 5 give 0.4.
  for (const auto& g : p->groups8) {
    made += g[0] + g[2];
    tried += g[1] + g[3];
  }
  return tried ? static_cast<float>(made) / static_cast<float>(tried) : 0.0f;
}

void VipProfile_GetGroupKindShares(const VIP_PROFILE* p, float* first, float x, float* second) {
  *first = *second = 0.0f;
  if (!p) return;
  int32_t b0 = 0, b1 = 0, b3 = 0, b4 = 0;
  for (const auto& g : p->groups12) b0 += g[0], b1 += g[1], b3 += g[3], b4 += g[4];
  const float q = static_cast<float>(b0 + b3), r = static_cast<float>(b1 + b4);
  // Below the threshold both shares stay 0: q 6 and r 4 give 1.5, which fails an x of 2. With r at
  // 0 and a finite x the test becomes q < 0, which sums of bytes cannot meet.
  if (r == 0.0f ? q < x * r : q / r < x) return;  // with no R the ratio is unbounded: not below x
  // q is b0 + b3, so the two shares add up to 1 whenever q is at least 1.
  const float d = q > 1.0f ? q : 1.0f;
  *first = static_cast<float>(b3) / d;
  *second = static_cast<float>(b0) / d;
}

// A pair of 10 and 4 gives 0.6; a first count of 0 or less gives 0 instead of dividing.
float VipProfile_GetMissShare(const VIP_PROFILE* p) {
  if (!p || p->miss_pair[0] <= 0) return 0.0f;
  return 1.0f - static_cast<float>(p->miss_pair[1]) / static_cast<float>(p->miss_pair[0]);
}

// Kind 0 fills value; kinds 1 to 3 fill first and second from pair kind - 1. An output may be
// null, and one that is not written keeps what the caller put there.
void VipProfile_GetKindCountShares(const VIP_PROFILE* p, int32_t kind, float* value, float* second, float* first) {
  if (!p) return;
  const float n = static_cast<float>(p->kind_counts.total ? p->kind_counts.total : 1);
  if (kind == 0) {
    if (value) *value = static_cast<float>(p->kind_counts.fifth) / n;
  } else if (kind >= 1 && kind <= 3) {
    if (first) *first = static_cast<float>(p->kind_counts.pairs[kind - 1][0]) / n;
    if (second) *second = static_cast<float>(p->kind_counts.pairs[kind - 1][1]) / n;
  }
}

float VipProfile_GetLogFlagShare(int32_t filter, const VIP_PROFILE* p) {
  if (!p) return 0.0f;
  int32_t entries = 0, flagged = 0;
  for (const auto& log : p->logs)
    for (const VIP_PROFILE::LOG_ENTRY& e : log) {
      bool counted = false;
      for (const uint8_t* a : e.actions) {
        if ((a[0] & 0x3f) == 0) continue;
        // A negative filter accepts every kind; otherwise it must equal the low four bits of byte
        // 3, so a filter above 15 matches nothing.
        if (filter >= 0 && (a[3] & 0xf) != filter) continue;
        counted = true;
        if (a[6] & 0x0c) ++flagged;
      }
      // An entry counts once however many of its actions match, while flags are counted per
      // action. Two entries with three flagged actions give 1.5, which the cap below brings to 1.
      if (counted) ++entries;
    }
  const float share = static_cast<float>(flagged) / static_cast<float>(entries ? entries : 1);
  return share < 1.0f ? share : 1.0f;
}

float VipProfile_GetLogFlagShareAll(const VIP_PROFILE* p) { return VipProfile_GetLogFlagShare(-1, p); }

void VipProfile_GetMoveFlagRates(const VIP_PROFILE* p, int32_t (*flags)(uint32_t), float* flagged, float* other) {
  *flagged = *other = 0.0f;
  if (!p) return;
  for (const VIP_MOVE_ENTRY& e : p->moves_a) {
    // The callback is asked only about non-zero moves: 0x123 is looked up as index 0x12. Entries
    // it does not mark, and those seen with no callback, add their count to other.
    const bool apart = e.move && flags && (flags((e.move >> 4) & 0xffffu) & 4);
    (apart ? *flagged : *other) += static_cast<float>(e.count);
  }
  const float g = VPL::Games(p);
  *flagged /= g;
  *other /= g;
}

TEAMDATA* VipProfile_GetTeamEntry(const VIP_PROFILE* p, int32_t k) {
  // The range test has to come first, because it guards the array read at the end of the
  // condition.
  if (!p || k < 0 || k >= VIP_TEAM_ENTRIES || p->team_ids[k] == -1) return nullptr;
  return RosterData_FindTeamById(p->team_ids[k], nullptr);
}
