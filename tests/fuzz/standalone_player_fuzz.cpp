// RosterData_InstallStandalonePlayer on hostile standalone players. Input: a
// whole record (when it is at least a row long), or else (offset, value)
// word pairs written over a good record. A refused record must leave the
// roster byte for byte and itself untouched; an installed one must leave a
// roster that saves and loads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/records/player_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/standalone_player.h"
#include "tests/fuzz/fuzz_small_league.h"

namespace {

std::vector<uint8_t> Saved() {
  std::vector<uint8_t> out(RosterData_GetSaveSize());
  RosterData_SaveTo(out.data());
  return out;
}

void Refer(std::vector<uint8_t>* r, uint32_t field, uint32_t target) {
  const uint32_t v = target - field + 1;
  std::memcpy(r->data() + field, &v, 4);
}

std::vector<uint8_t> GoodRecord() {
  std::vector<uint8_t> r(464 + 104 + 32, 0);
  RosterRecord_StoreField(r.data(), PLAYERDATA_SLOT_KIND, 1);
  const char16_t first[] = u"Given", last[] = u"Family";
  std::memcpy(r.data() + 568, first, sizeof first);
  std::memcpy(r.data() + 584, last, sizeof last);
  Refer(&r, 0, 568);
  Refer(&r, 4, 584);
  Refer(&r, 44, 464);
  const uint32_t college = 1, team = 0;
  std::memcpy(r.data() + 36, &college, 4);
  std::memcpy(r.data() + 40, &team, 4);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& league = fuzz_small_league::Install();
  if (!RosterData_LoadFrom(league.data(), 0)) abort();
  std::vector<uint8_t> record;
  if (size >= STANDALONE_PLAYER_MIN_SIZE) {
    record.assign(data, data + size);
  } else {
    record = GoodRecord();
    for (size_t i = 0; i + 8 <= size; i += 8) {
      uint32_t at, value;
      std::memcpy(&at, data + i, 4);
      std::memcpy(&value, data + i + 4, 4);
      at = (at % (static_cast<uint32_t>(record.size()) / 4)) * 4;
      std::memcpy(record.data() + at, &value, 4);
    }
  }
  const std::vector<uint8_t> before = Saved();
  const std::vector<uint8_t> kept = record;
  PLAYERDATA* slot = RosterData_InstallStandalonePlayer(record.data(), static_cast<uint32_t>(record.size()));
  if (record != kept) abort();
  if (!slot) {
    if (Saved() != before) abort();
    return 0;
  }
  std::memset(record.data(), 0xEE, record.size());
  const std::vector<uint8_t> after = Saved();
  if (!RosterData_LoadFrom(after.data(), 0)) abort();
  return 0;
}
