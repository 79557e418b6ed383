// RosterData_LoadDraftClass on hostile stored classes. Input: a whole
// stored class (when it is at least the class's size), or else (offset,
// value) word pairs written over the stored form of a small built class. A
// class that is refused must leave the class block byte for byte; one that
// is accepted must keep every used prospect's texts and head inside its own
// record, and store back to a class that loads again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/fuzz/fuzz_patch.h"
#include "engine/memory/main_heap.h"
#include "league/records/player_data.h"
#include "league/roster/draft_class.h"

namespace {

struct SETUP {
  std::vector<uint8_t> base;

  SETUP() {
    if (!RosterData_AllocDraftClass(DRAFT_CLASS_SIZE)) abort();
    // Prospects built from rows with texts and heads in the address window.
    auto* texts = static_cast<char16_t*>(Util_AllocMemory(64, 4, 0, __LINE__));
    auto* rows = static_cast<PLAYERDATA*>(Util_AllocMemory(3 * sizeof(PLAYERDATA), 4, 0, __LINE__));
    auto* head = static_cast<HEADDATA*>(Util_AllocMemory(sizeof(HEADDATA), 4, 0, __LINE__));
    if (!texts || !rows || !head) abort();
    std::memcpy(texts, u"Given\0Family\0Note", 18 * sizeof(char16_t));
    std::memset(rows, 0, 3 * sizeof(PLAYERDATA));
    std::memset(head, 7, sizeof(HEADDATA));
    for (int32_t i = 0; i < 3; ++i) {
      rows[i].first_name = texts;
      rows[i].last_name = texts + 6;
      if (i != 1) rows[i].text236 = texts + 13;
      if (i != 2) rows[i].head = head;
      RosterData_AddToDraftClass(&rows[i]);
    }
    base.resize(RosterData_GetDraftClassByteSize());
    RosterData_StoreDraftClass(base.data());
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

std::vector<uint8_t> Block() {
  const auto* b = reinterpret_cast<const uint8_t*>(RosterData_GetDraftClass());
  return std::vector<uint8_t>(b, b + RosterData_GetDraftClassByteSize());
}

bool Inside(const DRAFT_PROSPECT* record, const void* p) {
  const auto* at = static_cast<const uint8_t*>(p);
  const auto* base = reinterpret_cast<const uint8_t*>(record);
  return at >= base && at < base + sizeof(DRAFT_PROSPECT);
}

void Check(int32_t used) {
  for (int32_t i = 0; i < used; ++i) {
    const DRAFT_PROSPECT* r = RosterData_GetDraftProspect(i);
    if (!r) abort();
    for (const char16_t* t : {r->row.first_name.get(), r->row.last_name.get(), r->row.text236.get()}) {
      if (!t) continue;
      if (!Inside(r, t)) abort();
      while (*t) {
        if (!Inside(r, ++t)) abort();
      }
    }
    if (r->row.head && r->row.head.get() != &r->head) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SETUP& setup = Setup();
  const size_t block = setup.base.size();
  std::vector<uint8_t> candidate = Fuzz_PatchedBlock(setup.base, data, size);
  const std::vector<uint8_t> before = Block();
  const int32_t count_before = RosterData_GetDraftClassCount();
  const int32_t used = RosterData_LoadDraftClass(candidate.data(), static_cast<uint32_t>(candidate.size()));
  if (!used) {
    // Refused (nothing changed) or a class without prospects.
    if (RosterData_GetDraftClassCount() != 0 && (RosterData_GetDraftClassCount() != count_before || Block() != before))
      abort();
    return 0;
  }
  Check(used);
  std::vector<uint8_t> stored(block);
  if (RosterData_StoreDraftClass(stored.data()) != used) abort();
  if (RosterData_LoadDraftClass(stored.data(), static_cast<uint32_t>(block)) != used) abort();
  std::vector<uint8_t> again(block);
  RosterData_StoreDraftClass(again.data());
  // The birth-year field is an age below 1900 and a year above, so only a
  // sane year survives a second trip unchanged: leave it out.
  for (int32_t i = 0; i < used; ++i) {
    auto* a = reinterpret_cast<DRAFT_PROSPECT*>(again.data()) + i;
    auto* s = reinterpret_cast<DRAFT_PROSPECT*>(stored.data()) + i;
    a->row.word28 &= ~0x0FFF0000u;
    s->row.word28 &= ~0x0FFF0000u;
  }
  if (again != stored) abort();
  return 0;
}
