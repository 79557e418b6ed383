#include "league/records/field_descriptors.h"

#include "engine/hash/name_hash.h"
#include "league/records/ratings/rating_scheme.h"

namespace field_descriptors_local {

struct NAME {
  char text[16];
};

// Each block numbers its fields by their rating index, two digits, three
// for none of them.
constexpr NAME TokenName(int32_t index) {
  NAME n{};
  const char* stem = index < RATING_INDEX_FIRST_LEVEL       ? "RATING"
                     : index < RATING_INDEX_FIRST_ATTRIBUTE ? "LEVEL"
                     : index < RATING_INDEX_OVERALL         ? "ATTRIBUTE"
                     : index == RATING_INDEX_OVERALL        ? "OVERALL"
                                                            : "HEIGHT";
  int32_t k = 0;
  for (; stem[k]; ++k) n.text[k] = stem[k];
  if (index < RATING_INDEX_OVERALL) {
    if (index >= 100) n.text[k++] = static_cast<char>('0' + index / 100);
    n.text[k++] = static_cast<char>('0' + index / 10 % 10);
    n.text[k++] = static_cast<char>('0' + index % 10);
  }
  return n;
}

constexpr uint32_t PrefixedHash(const char* prefix, const NAME& name) {
  char text[32] = {};
  int32_t k = 0;
  for (const char* c = prefix; *c; ++c) text[k++] = *c;
  for (const char* c = name.text; *c; ++c) text[k++] = *c;
  return Util_HashNameConst(text);
}

struct TABLE {
  NAME names[FIELD_DESCRIPTOR_COUNT];
  FIELD_DESCRIPTOR_ROW rows[FIELD_DESCRIPTOR_COUNT];
};

constexpr TABLE MakeTable() {
  TABLE t{};
  for (int32_t i = 0; i < FIELD_DESCRIPTOR_COUNT; ++i) {
    t.names[i] = TokenName(i);
    t.rows[i].words[0] = Util_HashNameConst(t.names[i].text);
    t.rows[i].words[9] = PrefixedHash("FIELDNAME_", t.names[i]);
    t.rows[i].words[10] = PrefixedHash("FIELDSHORT_", t.names[i]);
  }
  return t;
}

constexpr TABLE kTable = MakeTable();
static_assert(kTable.rows[0].words[0] == "RATING00"_kzhash && kTable.rows[150].words[0] == "HEIGHT"_kzhash,
              "descriptor names");

}  // namespace field_descriptors_local
namespace FDL = field_descriptors_local;

const FIELD_DESCRIPTOR_ROW* RosterRecord_GetFieldDescriptor(int32_t index) {
  return index >= 0 && index < FIELD_DESCRIPTOR_COUNT ? &FDL::kTable.rows[index] : nullptr;
}

uint32_t RosterRecord_GetFieldNameText(int32_t index) {
  const FIELD_DESCRIPTOR_ROW* row = RosterRecord_GetFieldDescriptor(index);
  return row ? row->words[9] : 0u;
}

uint32_t RosterRecord_GetEntryText(int32_t index) {
  const FIELD_DESCRIPTOR_ROW* row = RosterRecord_GetFieldDescriptor(index);
  return row ? row->words[10] : 0u;
}

const char* RosterRecord_GetFieldTokenName(int32_t index) {
  return index >= 0 && index < FIELD_DESCRIPTOR_COUNT ? FDL::kTable.names[index].text : nullptr;
}
