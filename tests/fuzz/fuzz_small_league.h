// A tiny installed league for the fuzz targets that move records into the
// roster (they link no writer): team 0 with two players, a staff member
// and its uniforms; team 1 an empty custom-team slot with text storage, an
// arena and default uniforms; three custom-team player slots, one
// created-player slot, two colleges, a free staff member and a name table.
// Save() keeps the stored form so that every run starts from it again.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"

namespace fuzz_small_league {

class BUILDER {
 public:
  explicit BUILDER(uint32_t size) : b_(size, 0), next_(ROSTERDATA_HEADER_SIZE), pool_(size / 2), pool_next_(size / 2) {}
  uint32_t Table(int32_t table, int32_t count) {
    const uint32_t start = (next_ + 15u) & ~15u;
    next_ = start + RosterData_GetTableInfo(table).record_bytes * static_cast<uint32_t>(count);
    if (next_ > pool_) abort();
    Put(12 * table, static_cast<uint32_t>(count));
    Ref(12 * table + 4, start);
    Put(12 * table + 8, RosterData_GetTableInfo(table).signature);
    return start;
  }
  uint32_t Row(int32_t table, int32_t i) {
    uint32_t v;
    std::memcpy(&v, b_.data() + 12 * table + 4, 4);
    return 12 * table + 4 + (v - 1u) + static_cast<uint32_t>(i) * RosterData_GetTableInfo(table).record_bytes;
  }
  uint32_t Text(const std::u16string& text, uint32_t room = 0) {
    const uint32_t at = pool_next_;
    std::memcpy(b_.data() + at, text.data(), 2 * text.size());
    pool_next_ += 2 * static_cast<uint32_t>((text.size() > room ? text.size() : room) + 1);
    return at;
  }
  void Ref(uint32_t field, uint32_t target) { Put(field, target ? target - field + 1u : 0u); }
  void Put(uint32_t at, uint32_t v) { std::memcpy(b_.data() + at, &v, 4); }
  void Field(uint32_t row, RECORD_FIELD f, int32_t v) { RosterRecord_StoreField(b_.data() + row, f, v); }
  uint8_t* At(uint32_t at) { return b_.data() + at; }
  std::vector<uint8_t> SavedForm() {
    Ref(480, pool_next_);
    Ref(484, pool_);
    Ref(488, static_cast<uint32_t>(b_.size()));
    std::vector<uint8_t> out(4 + b_.size());
    const uint32_t n = static_cast<uint32_t>(b_.size());
    std::memcpy(out.data(), &n, 4);
    std::memcpy(out.data() + 4, b_.data(), b_.size());
    return out;
  }

 private:
  std::vector<uint8_t> b_;
  uint32_t next_, pool_, pool_next_;
};

// The saved form of the league.
inline std::vector<uint8_t> Build() {
  BUILDER w(64 * 1024);
  w.Table(ROSTER_TABLE_CHECKSUM, 1);
  w.Table(ROSTER_TABLE_INFO, 1);
  w.Table(ROSTER_TABLE_DIRTY_STRINGS, 4);
  w.Table(ROSTER_TABLE_PLAYERS, 6);
  w.Table(ROSTER_TABLE_STADIUMS, 2);
  w.Table(ROSTER_TABLE_TEAMS, 2);
  w.Table(ROSTER_TABLE_COLLEGES, 2);
  w.Table(ROSTER_TABLE_STAFF, 2);
  w.Table(ROSTER_TABLE_FIRST_NAMES, 1);
  w.Table(ROSTER_TABLE_UNIFORMS, 4);
  w.Table(ROSTER_TABLE_HEADS, 6);
  w.Ref(w.Row(ROSTER_TABLE_FIRST_NAMES, 0), w.Text(u"Aaron"));
  for (int32_t c = 0; c < 2; ++c) {
    w.Ref(w.Row(ROSTER_TABLE_COLLEGES, c), w.Text(u"College"));
    w.Field(w.Row(ROSTER_TABLE_COLLEGES, c), RECORD_FIELD{12, 7, 11, 0}, c + 1);
  }
  // Players 0, 1 on team 0; 2..4 custom-team slots; 5 a created slot.
  for (int32_t i = 0; i < 6; ++i) {
    const uint32_t row = w.Row(ROSTER_TABLE_PLAYERS, i);
    const int32_t kind = i < 2 ? 0 : i < 5 ? 2 : 1;
    w.Ref(row + 0, w.Text(kind ? u"" : u"Given", 15));
    w.Ref(row + 4, w.Text(kind ? u"" : u"Family", 15));
    w.Ref(row + 236, w.Text(u"", 15));
    w.Ref(row + 44, w.Row(ROSTER_TABLE_HEADS, i));
    w.Field(row, PLAYERDATA_SLOT_KIND, kind);
    w.Field(row, PLAYERDATA_ACTIVE, kind ? 0 : 1);
    w.Put(row + 280, static_cast<uint32_t>(i + 1) << 16);
    if (!kind) {
      w.Ref(row + 20, w.Row(ROSTER_TABLE_TEAMS, 0));
      w.Ref(row + 36, w.Row(ROSTER_TABLE_COLLEGES, i));
    }
  }
  for (int32_t t = 0; t < 2; ++t) {
    const uint32_t row = w.Row(ROSTER_TABLE_TEAMS, t);
    auto* team = reinterpret_cast<TEAMDATA*>(w.At(row));
    team->team_id = static_cast<uint16_t>(t);
    for (int16_t& s : team->stat_slots) s = -1;
    w.Field(row, RECORD_FIELD{496, 26, 6, 0}, t ? 4 : 0);
    for (uint16_t offset : {80, 84, 88, 92, 380}) w.Ref(row + offset, w.Text(t ? u"" : u"Team", 15));
    const uint32_t arena = w.Row(ROSTER_TABLE_STADIUMS, t);
    for (int32_t k = 0; k < 9; ++k) w.Ref(arena + 8 + 4 * k, w.Text(u"Hall", 33));
    w.Ref(row + 112, arena);
    for (int32_t side = 0; side < 2; ++side) {
      const uint32_t u = w.Row(ROSTER_TABLE_UNIFORMS, 2 * t + side);
      reinterpret_cast<UNIFORMDATA*>(w.At(u))->team_id = static_cast<uint16_t>(t);
      w.Field(u, UNIFORMDATA_SIDE, side);
      w.Ref(u + 8, w.Text(side ? u"Away" : u"Home"));
      w.Ref(u + 12, w.Text(u"Kit"));
    }
  }
  const uint32_t team0 = w.Row(ROSTER_TABLE_TEAMS, 0);
  w.At(team0)[125] = 2;
  for (int32_t s = 0; s < 2; ++s) {
    w.Ref(team0 + 4 * s, w.Row(ROSTER_TABLE_PLAYERS, s));
    w.Ref(team0 + 208 + 4 * s, w.Row(ROSTER_TABLE_PLAYERS, s));
  }
  for (int32_t s = 0; s < 2; ++s) {
    const uint32_t staff = w.Row(ROSTER_TABLE_STAFF, s);
    w.Ref(staff, w.Text(u"Coach"));
    w.Ref(staff + 4, w.Text(u"Person"));
    w.Field(staff, RECORD_FIELD{128, 0, 13, 0}, s ? 0x1FFF : 0);
  }
  w.Ref(team0 + 164, w.Row(ROSTER_TABLE_STAFF, 0));
  return w.SavedForm();
}

// Starts the roster module once and installs the league; abort on failure.
inline const std::vector<uint8_t>& Install() {
  static const std::vector<uint8_t> saved = [] {
    RosterData_Init();
    std::vector<uint8_t> s = Build();
    if (!RosterData_LoadFrom(s.data(), 0)) abort();
    return s;
  }();
  return saved;
}

inline int Inside(const void* p) { return p == nullptr || RosterData_ContainsAddress(p); }

}  // namespace fuzz_small_league
