#include "gameplay/rules/history/vip_profile.h"

#include <cstring>

namespace vip_profile_local {

VIP_RECORD_TEST record_test = nullptr;

uint32_t Word(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

}  // namespace vip_profile_local

namespace VPL = vip_profile_local;

void VipProfile_ReadHistory(const TEAM_HISTORY_RECORD* h, VIP_PROFILE* out) {
  *out = VIP_PROFILE{};
  if (!h) return;
  out->history = h;
  out->games[0] = static_cast<int32_t>(h->book.wins);
  out->games[1] = static_cast<int32_t>(h->book.losses);
  out->attempts = h->guard_time;
  out->successes = h->on_ball_time;
  for (int32_t k = 0; k < VIP_TRIPLES; ++k)
    for (int32_t j = 0; j < 3; ++j) out->triples[k][j] = static_cast<int32_t>(h->defence_triples[k][j]);
  std::memcpy(out->acc, h->team_tallies.tallies, sizeof out->acc);
  for (int32_t k = 0; k < VIP_FIRST_LIST; ++k) out->first_counts[k] = h->book.team_records[k].value;
  for (int32_t k = 0; k < VIP_SECOND_LIST; ++k) out->second_counts[k] = h->book.player_records[k].value;
  for (int32_t k = 0; k < VIP_TEAM_ENTRIES; ++k) out->team_ids[k] = h->book.head_to_head[k].opponent_id;
  for (int32_t k = 0; k < 5; ++k) out->five_counters[k] = h->off_ball_time[k];
  for (int32_t k = 0; k < VIP_PLAY_RECORDS; ++k) {
    const uint8_t* s = h->shot_spots[k];
    VIP_PLAY_RECORD& r = out->plays[k];
    std::memcpy(&r.percent_word, s + 2, 2);
    std::memcpy(&r.value_word, s + 4, 2);
    r.byte = s[6];
    r.kind = s[7];
    r.zone = s[8];
    r.more = s[9];
  }
  for (int32_t b = 0; b < VIP_LOGS; ++b)
    for (int32_t e = 0; e < VIP_LOG_ENTRIES; ++e) {
      const uint8_t* entry = h->banks[b].entries[e];
      VIP_PROFILE::LOG_ENTRY& l = out->logs[b][e];
      for (int32_t w = 0; w < 4; ++w) l.words[w] = VPL::Word(entry + 4 * w);
      const uint8_t* first = entry + RULES_ACTIONS_AT;
      l.kind = first[0] & 0x3f;
      for (int32_t a = 0; a < RULES_ENTRY_ACTIONS; ++a)
        if (entry[RULES_ACTIONS_AT + a * RULES_ACTION_BYTES] & 0x3f) l.used = 1;
    }
}

int32_t VipProfile_GetGames(const VIP_PROFILE* p) { return p ? p->games[0] + p->games[1] : 0; }

int32_t VipProfile_IsRecordUsed(const VIP_PLAY_RECORD& r) { return r.value_word >= 1024 ? 1 : 0; }

int32_t VipProfile_CountUsedRecords(const VIP_PROFILE* p) {
  if (!p) return 0;
  int32_t n = 0;
  for (const VIP_PLAY_RECORD& r : p->plays) n += VipProfile_IsRecordUsed(r);
  return n;
}

void VipProfile_SetRecordTest(VIP_RECORD_TEST test) { VPL::record_test = test; }

int32_t VipProfile_TestPlayRecord(const VIP_PROFILE* p, const VIP_PLAY_RECORD* r, int32_t t) {
  return p && r && VPL::record_test ? (VPL::record_test(p, r, t) != 0 ? 1 : 0) : 0;
}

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
      const uint32_t bits = e.words[0] & 7u;
      if (!bits) continue;
      ++counted;
      for (int32_t column = 0; column < 3; ++column) {
        if (!(bits & (1u << column))) continue;
        for (int32_t w = 1; w <= 3; ++w) {
          const uint32_t byte = (e.words[w] >> (8 * column)) & 0xffu;
          if (byte != 255u) sum += static_cast<float>(byte);
        }
      }
    }
  return counted ? sum / static_cast<float>(counted) : 0.0f;
}
