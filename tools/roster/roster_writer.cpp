#include "tools/roster/roster_writer.h"

#include <cstring>

#include "league/records/player_data.h"
#include "tools/package/package_writer.h"

ROSTER_WRITER::ROSTER_WRITER(uint32_t size, uint32_t pool_bytes)
    : blob_(size, 0),
      next_table_(ROSTERDATA_HEADER_SIZE),
      pool_start_(size - pool_bytes),
      pool_next_(pool_start_),
      pool_end_(size) {
  // Every table carries its layout signature, an empty one too.
  for (int32_t table = 0; table < ROSTERDATA_TABLE_COUNT; ++table)
    Store32(12 * table + 8, RosterData_GetTableInfo(table).signature);
}

ROSTER_WRITER_LEAGUE RosterWriter_SmallLeague() {
  ROSTER_WRITER_LEAGUE l;
  l.teams = 2;
  l.play_books = 0;  // the 64 KiB blob keeps its layout
  l.custom_teams = 1;
  l.per_team = 5;
  l.free_agents = 2;
  l.created_slots = 1;
  l.free_staff = 1;
  l.colleges = 4;
  l.college_groups = 2;
  l.rounds = 4;
  l.first_names = 12;
  l.last_names = 12;
  l.staff_stats = 4;
  l.player_stats = 8;
  l.team_stats = 4;
  l.history = 2;
  l.trades = 1;
  l.hall_of_fame = 1;
  l.archetypes = 0;
  l.featured_teams = 0;
  return l;
}

void RosterWriter_CopyMatchPlayer(ROSTER_WRITER* writer, int32_t index, PLAYERDATA* out) {
  std::memcpy(static_cast<void*>(out), writer->At(writer->Row(ROSTER_TABLE_PLAYERS, index)), sizeof(PLAYERDATA));
  out->first_name = out->last_name = nullptr;
  out->team = out->team2 = nullptr;
  out->college = nullptr;
  out->head = nullptr;
  out->reference48 = nullptr;
  out->text236 = nullptr;
  out->reference272 = out->reference276 = nullptr;
}

uint32_t ROSTER_WRITER::AddTable(int32_t table, int32_t count) {
  const uint32_t bytes = RosterData_GetTableInfo(table).record_bytes;
  const uint32_t start = (next_table_ + 15u) & ~15u;
  const uint64_t end = uint64_t{start} + uint64_t{bytes} * static_cast<uint32_t>(count);
  if (count < 0 || end > pool_start_) {
    failed_ = 1;
    return 0;
  }
  next_table_ = static_cast<uint32_t>(end);
  Store32(12 * table, static_cast<uint32_t>(count));
  SetReference(12 * table + 4, start);
  return start;
}

uint32_t ROSTER_WRITER::Row(int32_t table, int32_t index) const {
  uint32_t v;
  std::memcpy(&v, blob_.data() + 12 * table + 4, 4);
  return 12 * table + 4 + (v - 1u) + static_cast<uint32_t>(index) * RosterData_GetTableInfo(table).record_bytes;
}

int32_t ROSTER_WRITER::Count(int32_t table) const {
  int32_t v;
  std::memcpy(&v, blob_.data() + 12 * table, 4);
  return v;
}

uint32_t ROSTER_WRITER::AddTextStorage(uint32_t characters, const std::u16string& initial) {
  const uint32_t bytes = 2 * (characters + 1);
  if (pool_next_ + bytes > pool_end_ || initial.size() > characters) {
    failed_ = 1;
    return 0;
  }
  const uint32_t at = pool_next_;
  std::memcpy(blob_.data() + at, initial.data(), 2 * initial.size());
  pool_next_ += bytes;
  return at;
}

uint32_t ROSTER_WRITER::AddText(const std::u16string& text) {
  return AddTextStorage(static_cast<uint32_t>(text.size()), text);
}

void ROSTER_WRITER::SetReference(uint32_t field, uint32_t target) {
  Store32(field, target ? target - field + 1u : 0u);
}

void ROSTER_WRITER::Store32(uint32_t offset, uint32_t value) { std::memcpy(blob_.data() + offset, &value, 4); }

int ROSTER_WRITER::Finish() {
  SetReference(480, pool_next_);
  SetReference(484, pool_start_);
  SetReference(488, pool_end_);
  Store32(492, 0);
  return failed_ ? 0 : 1;
}

std::vector<uint8_t> RosterWriter_SavedForm(const std::vector<uint8_t>& blob) {
  std::vector<uint8_t> out(4 + blob.size());
  const uint32_t n = static_cast<uint32_t>(blob.size());
  std::memcpy(out.data(), &n, 4);
  std::memcpy(out.data() + 4, blob.data(), blob.size());
  return out;
}

std::vector<uint8_t> RosterWriter_BuildPackage(const std::vector<uint8_t>& blob) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.allocator_kind = ROSTERDATA_DATA_KIND;
  block.data_kind = ROSTERDATA_DATA_KIND;
  block.alignment = 16;
  block.data = blob;
  block.storage = PACKAGE_STORE_ZLIB_BLOCK;
  d.blocks.push_back(std::move(block));
  PACKAGE_WRITER_ITEM item;
  item.name_hash = ROSTER_WRITER_ITEM_NAME_HASH;
  item.type_hash = ROSTERDATA_TYPE_HASH;
  item.offsets = {0};
  d.items.push_back(item);
  std::vector<uint8_t> out;
  if (!PackageWriter_Build(d, &out)) out.clear();
  return out;
}
