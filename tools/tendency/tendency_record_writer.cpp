/*
 * Lays a described team tendency record out as bytes in a zero-filled buffer of the record
 * struct's size, so whatever is not written stays zero. The struct gives the place of each
 * top-level field, while positions inside a log entry or a shot are literal byte offsets that have
 * to follow the record's layout. Possessions and shots that do not fit are dropped without an
 * error.
 */
#include "tools/tendency/tendency_record_writer.h"

#include <cstddef>
#include <cstring>

#include "gameplay/multianim/tendencies/tendency_record.h"

namespace tendency_record_writer_local {

// The low byte goes first whatever the host's byte order; the caller keeps at + 3 inside the
// buffer.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int32_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace tendency_record_writer_local
namespace TRW = tendency_record_writer_local;

std::vector<uint8_t> TendencyRecordWriter_Build(const TENDENCY_RECORD_DESC& d) {
  std::vector<uint8_t> out(sizeof(TEAM_TENDENCY_RECORD), 0);
  TRW::Put32(out, offsetof(TEAM_TENDENCY_RECORD, kind), static_cast<uint32_t>(d.kind));
  uint32_t bits;
  // Copies the float's bits unchanged; a cast to an integer would turn 1.5 into 1.
  std::memcpy(&bits, &d.total_seconds, 4);
  TRW::Put32(out, offsetof(TEAM_TENDENCY_RECORD, total_seconds), bits);
  for (int32_t c = 0; c < 7; ++c)
    TRW::Put32(out, offsetof(TEAM_TENDENCY_RECORD, category_counts) + 4 * c, d.category_counts[c]);
  for (int32_t i = 0; i < 12; ++i)
    for (int32_t k = 0; k < 3; ++k)
      TRW::Put32(out, offsetof(TEAM_TENDENCY_RECORD, triples) + 12 * i + 4 * k, d.triples[i][k]);
  uint32_t counts[3] = {};
  for (const TENDENCY_POSSESSION_DESC& p : d.possessions) {
    // The range test comes first because p.log indexes counts.
    if (p.log < 0 || p.log > 2 || counts[p.log] >= TENDENCY_LOG_ENTRIES) continue;
    const size_t log = offsetof(TEAM_TENDENCY_RECORD, logs) + sizeof(TENDENCY_POSSESSION_LOG) * p.log;
    // The old count picks the slot and the new one is stored below: a log's third possession goes
    // to entry 2 and the count becomes 3.
    const size_t e = log + 4 + TENDENCY_LOG_ENTRY_SIZE * counts[p.log]++;
    TRW::Put32(out, e, 1);
    out[e + 16] = static_cast<uint8_t>(p.result);
    for (size_t k = 0; k < p.spots.size() && k < 4; ++k) {
      const TENDENCY_SPOT_DESC& s = p.spots[k];
      const size_t at = e + 20 + 10 * k;
      out[at] = 1;
      out[at + 3] = static_cast<uint8_t>(s.category & 0xf);
      // Both flags set give 0x20c, stored as 0x0c, then 0x02.
      TRW::Put16(out, at + 6, (s.flag_a ? 0x0cu : 0u) | (s.flag_b ? 0x200u : 0u));
      out[at + 8] = static_cast<uint8_t>(s.x);
      out[at + 9] = static_cast<uint8_t>(s.z);
    }
    TRW::Put32(out, log, counts[p.log]);
  }
  for (size_t i = 0; i < d.shots.size() && i < TENDENCY_SHOT_LOG_ENTRIES; ++i) {
    const TENDENCY_SHOT_DESC& s = d.shots[i];
    const size_t at = offsetof(TEAM_TENDENCY_RECORD, shot_log) + TENDENCY_SHOT_ENTRY_SIZE * i;
    out[at] = static_cast<uint8_t>(s.percent);
    // Range 5 with the flag gives 0x1400 | 0x80 = 0x1480.
    TRW::Put16(out, at + 2, (static_cast<uint32_t>(s.range & 0x3f) << 10) | (s.flagged ? 0x80u : 0u));
    out[at + 5] = static_cast<uint8_t>(s.type & 0x1f);
    out[at + 6] = static_cast<uint8_t>(s.category & 7);
  }
  std::memcpy(&out[offsetof(TEAM_TENDENCY_RECORD, five_bytes)], d.five_bytes, 5);
  std::memcpy(&out[offsetof(TEAM_TENDENCY_RECORD, four_bytes)], d.four_bytes, 4);
  for (int32_t i = 0; i < 2; ++i)
    TRW::Put32(out, offsetof(TEAM_TENDENCY_RECORD, possessions) + 4 * i, static_cast<uint32_t>(d.possession_counts[i]));
  for (int32_t l = 0; l < 2; ++l)
    for (int32_t k = 0; k < 10; ++k) {
      // Row 3 of the second list (l = 1) is row 13 of the flat array.
      const size_t at = offsetof(TEAM_TENDENCY_RECORD, plays) + sizeof(TENDENCY_PLAY_ROW) * (10 * l + k);
      TRW::Put32(out, at, d.plays[l][k][0]);
      out[at + 4] = static_cast<uint8_t>(d.plays[l][k][1]);
    }
  // The ids sit 8 bytes apart; the 4 bytes after each stay zero.
  for (int32_t k = 0; k < 10; ++k)
    TRW::Put32(out, offsetof(TEAM_TENDENCY_RECORD, team_ids) + 8 * k, static_cast<uint32_t>(d.team_ids[k]));
  return out;
}
