#include "script/runtime/script_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "script/bind/stat_line_fields.h"

namespace script_registry_test {

// Distinct accessors to tell rows apart: row k of a fixture type calls
// Marker<k % 8>.
template <int32_t K>
int32_t Marker(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, K, 0);
}
constexpr SCRIPT_ACCESSOR kMarkers[8] = {&Marker<0>, &Marker<1>, &Marker<2>, &Marker<3>,
                                         &Marker<4>, &Marker<5>, &Marker<6>, &Marker<7>};
int32_t InsertedRow(SCRIPT_VALUE* result, uint32_t) { return Script_SetZeroNumber(result); }

bool EveryTableEndsOnce(const SCRIPT_REGISTRY& r, std::string* why) {
  for (uint32_t t = 0; t < r.type_count; ++t) {
    const SCRIPT_TYPE_TABLE& table = r.types[t];
    if (!table.rows) {
      if (t > 2) *why = "type " + std::to_string(t) + " has no table";
      if (t > 2) return false;
      continue;
    }
    for (uint32_t k = 0; k < table.count; ++k)
      if (Script_IsEndRow(table.rows[k])) {
        *why = "type " + std::to_string(t) + " ends early at " + std::to_string(k);
        return false;
      }
    if (!Script_IsEndRow(table.rows[table.count])) {
      *why = "type " + std::to_string(t) + " has no end row";
      return false;
    }
  }
  for (uint32_t g = 0; g < r.global_count; ++g)
    if (Script_IsEndRow(r.globals[g])) return false;
  return Script_IsEndRow(r.globals[r.global_count]);
}

// A V1 declaration in which every type has rows: the registries' counts
// for the types V2 extends, random counts elsewhere; result types point at
// random V1 types so that the map shows in every row.
struct FIXTURE {
  std::vector<std::vector<SCRIPT_FIELD_ROW>> rows;
  std::vector<SCRIPT_TYPE_TABLE> types;
  std::vector<SCRIPT_FIELD_ROW> globals;
  SCRIPT_REGISTRY v1 = {};
  std::vector<std::vector<SCRIPT_FIELD_ROW>> insert_rows;
  std::vector<SCRIPT_ROW_INSERT> inserts;
  SCRIPT_REGISTRY_STORE v2;

  explicit FIXTURE(uint32_t seed) {
    std::mt19937 random(seed);
    const std::map<uint32_t, uint32_t> given = {
        {55, 32},   {86, 14},   {119, 1128}, {154, 1965}, {421, 1128}, {543, 111}, {544, 112}, {545, 111},
        {546, 111}, {547, 112}, {548, 111},  {549, 111},  {550, 112},  {562, 469}, {663, 34},  {665, 2030}};
    rows.resize(SCRIPT_TYPE_COUNT_V1);
    types.assign(SCRIPT_TYPE_COUNT_V1, SCRIPT_TYPE_TABLE{nullptr, 0});
    for (uint32_t t = 3; t < SCRIPT_TYPE_COUNT_V1; ++t) {
      const auto g = given.find(t);
      const uint32_t n = g != given.end() ? g->second : 1 + random() % 40;
      for (uint32_t k = 0; k < n; ++k) {
        SCRIPT_FIELD_ROW row = Script_ObjectRow(random() % SCRIPT_TYPE_COUNT_V1, kMarkers[(t + k) % 8]);
        if (k % 5 == 1) row = Script_CastRow(random() % SCRIPT_TYPE_COUNT_V1);
        rows[t].push_back(row);
      }
      rows[t].push_back(SCRIPT_FIELD_ROW{});
      types[t] = {rows[t].data(), n};
    }
    for (uint32_t g = 0; g < SCRIPT_GLOBAL_COUNT_V1; ++g)
      globals.push_back(
          Script_IndexedRow(random() % SCRIPT_TYPE_COUNT_V1, &ScriptBind_TypedZero, SCRIPT_GLOBAL_INDEXED));
    globals.push_back(SCRIPT_FIELD_ROW{});
    v1 = {types.data(), SCRIPT_TYPE_COUNT_V1, globals.data(), SCRIPT_GLOBAL_COUNT_V1};
    insert_rows.resize(Script_V2RowInsertCount);
    for (size_t i = 0; i < Script_V2RowInsertCount; ++i) {
      SCRIPT_ROW_INSERT in = Script_V2RowInserts[i];
      for (uint32_t k = 0; k < in.count; ++k) insert_rows[i].push_back(Script_IndexedRow(548, &InsertedRow));
      in.rows = insert_rows[i].data();
      inserts.push_back(in);
    }
    SCRIPT_V2_SOURCE source{inserts.data(), inserts.size(), {}, Script_ContextRow(188, nullptr, 1)};
    Script_DeriveRegistryV2(v1, source, &v2);
  }
};

const FIXTURE& Fixture() {
  static const FIXTURE f(0x5eed);
  return f;
}

TEST(ScriptRegistry, TheRealRegistriesHaveTheirSlotsAndEndRows) {
  const SCRIPT_REGISTRY& v1 = Script_GetRegistry(SCRIPT_REGISTRY_V1);
  const SCRIPT_REGISTRY& v2 = Script_GetRegistry(SCRIPT_REGISTRY_V2);
  EXPECT_EQ(v1.type_count, 748u);
  EXPECT_EQ(v2.type_count, 757u);
  EXPECT_EQ(v1.global_count, 73u);
  EXPECT_EQ(v2.global_count, 74u);
  std::string why;
  EXPECT_TRUE(EveryTableEndsOnce(v1, &why)) << why;
  EXPECT_TRUE(EveryTableEndsOnce(v2, &why)) << why;
  for (uint32_t t : {0u, 1u, 2u}) EXPECT_EQ(Script_GetTypeTable(v2, t), nullptr);
  // The V2-only types carry their own rows: the game type's six, and 548
  // the director event kind only V2 has.
  EXPECT_EQ(Script_GetTypeTable(v2, 188)->count, 6u);
  EXPECT_EQ(Script_GetTypeTable(v2, 191)->count, 18u);
  EXPECT_EQ(Script_GetTypeTable(v2, 548)->count, 6u);
  EXPECT_EQ(Script_GetTypeTable(v1, 663)->count, 34u);
  EXPECT_EQ(Script_GetTypeTable(v2, 672)->count, 48u) << "V2 names fourteen more camera presets";
  EXPECT_EQ(Script_GetTypeTable(v2, 757), nullptr);
  EXPECT_EQ(Script_GetFieldRow(v1, 133, 25), nullptr);
  EXPECT_EQ(Script_GetGlobalRow(v1, 73), nullptr);

  // The global tables: V2 inserts row 45; V1 45.. are V2 46..
  const SCRIPT_FIELD_ROW* g45 = Script_GetGlobalRow(v2, 45);
  EXPECT_EQ(g45->result_type, 188u);
  EXPECT_EQ(g45->call_kind, SCRIPT_GLOBAL_ARGUMENT);
  for (uint32_t g = 0; g < 73; ++g) {
    const SCRIPT_FIELD_ROW& a = *Script_GetGlobalRow(v1, g);
    const SCRIPT_FIELD_ROW& b = *Script_GetGlobalRow(v2, g < 45 ? g : g + 1);
    EXPECT_EQ(b.result_type, Script_MapTypeToV2(a.result_type)) << g;
    EXPECT_EQ(b.call_kind, a.call_kind) << g;
    EXPECT_EQ(b.accessor.indexed, a.accessor.indexed) << g;
  }
  struct GLOBAL {
    uint32_t v1, result_v1, result_v2, kind;
  };
  for (const GLOBAL& g :
       {GLOBAL{0, 154, 154, 0}, GLOBAL{37, 518, 526, 2}, GLOBAL{45, 419, 427, 0}, GLOBAL{48, 552, 561, 2},
        GLOBAL{49, 659, 668, 0}, GLOBAL{60, 747, 756, 0}, GLOBAL{72, 1, 1, 0}}) {
    EXPECT_EQ(Script_GetGlobalRow(v1, g.v1)->result_type, g.result_v1) << g.v1;
    EXPECT_EQ(Script_GetGlobalRow(v2, g.v1 < 45 ? g.v1 : g.v1 + 1)->result_type, g.result_v2) << g.v1;
    EXPECT_EQ(Script_GetGlobalRow(v1, g.v1)->call_kind, g.kind) << g.v1;
  }
  EXPECT_EQ(Script_GetGlobalRow(v1, 49)->accessor.indexed, &ScriptBind_TypedZeroReal);
  EXPECT_EQ(Script_GetGlobalRow(v1, 0)->accessor.indexed, &ScriptBind_TypedZero);

  // The statistics' tables are rows of both: the stat-line type 188 is V2's 196.
  int32_t count = 0;
  const SCRIPT_FIELD_ROW* line = Stats_FindTypeFields(SCRIPT_REGISTRY_V1, 188, &count);
  ASSERT_EQ(Script_GetTypeTable(v1, 188)->rows, line);
  ASSERT_EQ(Script_GetTypeTable(v2, 196)->count, static_cast<uint32_t>(count));
  EXPECT_EQ(Script_GetTypeTable(v2, 196)->rows, Stats_FindTypeFields(SCRIPT_REGISTRY_V2, 196, &count));
  EXPECT_EQ(Script_GetFieldRow(v2, 133, 6)->result_type, 214u) << "reference type 206 maps to 214";
}

TEST(ScriptRegistry, V2IsDerivedByTheMapAndTheInsertedRows) {
  const FIXTURE& f = Fixture();
  const SCRIPT_REGISTRY& v1 = f.v1;
  const SCRIPT_REGISTRY& v2 = f.v2.registry;
  std::string why;
  ASSERT_EQ(v2.type_count, 757u);
  EXPECT_TRUE(EveryTableEndsOnce(v2, &why)) << why;
  auto same = [](const SCRIPT_FIELD_ROW* a, const SCRIPT_FIELD_ROW* b) {
    return a && b && Script_GetRowFunction(*a) == Script_GetRowFunction(*b) && a->call_kind == b->call_kind &&
           b->result_type == Script_MapTypeToV2(a->result_type);
  };
  // 421's last field is V2 429's; 1128-1135 only V2 has.
  EXPECT_TRUE(same(Script_GetFieldRow(v1, 421, 1127), Script_GetFieldRow(v2, 429, 1127)));
  EXPECT_EQ(Script_GetFieldRow(v1, 421, 1128), nullptr);
  EXPECT_EQ(Script_GetTypeTable(v2, 429)->count, 1136u);
  EXPECT_EQ(Script_GetFieldRow(v2, 429, 1135)->accessor.indexed, &InsertedRow);
  // 663: 34 fields, V2 672: 48, the first 34 the same.
  EXPECT_EQ(Script_GetTypeTable(v1, 663)->count, 34u);
  EXPECT_EQ(Script_GetTypeTable(v2, 672)->count, 48u);
  for (uint32_t k = 0; k < 34; ++k) EXPECT_TRUE(same(Script_GetFieldRow(v1, 663, k), Script_GetFieldRow(v2, 672, k)));
  // 543 field 108 is V2 552 field 109; V2's 108 is the inserted one.
  EXPECT_TRUE(same(Script_GetFieldRow(v1, 543, 108), Script_GetFieldRow(v2, 552, 109)));
  EXPECT_EQ(Script_GetFieldRow(v2, 552, 108)->accessor.indexed, &InsertedRow);
  // 665: 8 at 1197 and 26 at the end.
  EXPECT_EQ(Script_GetTypeTable(v2, 674)->count, 2064u);
  EXPECT_TRUE(same(Script_GetFieldRow(v1, 665, 1197), Script_GetFieldRow(v2, 674, 1205)));
  EXPECT_TRUE(same(Script_GetFieldRow(v1, 665, 2029), Script_GetFieldRow(v2, 674, 2037)));
  EXPECT_EQ(Script_GetFieldRow(v2, 674, 2063)->accessor.indexed, &InsertedRow);
  // The last types face each other; the nine V2-only types are empty.
  EXPECT_TRUE(same(Script_GetFieldRow(v1, 747, 0), Script_GetFieldRow(v2, 756, 0)));
  for (uint32_t t : Script_V2OnlyTypes) EXPECT_EQ(Script_GetTypeTable(v2, t)->count, 0u) << t;
}

// 10,000 (type, field) pairs of either registry against a model from the
// V1 declaration and the map: the same accessor, the mapped result type.
void CheckRandomPairs(const SCRIPT_REGISTRY& v1, const SCRIPT_REGISTRY& v2,
                      const std::vector<SCRIPT_ROW_INSERT>& inserts, bool model_rows, int32_t* mapped_out) {
  std::vector<int32_t> v2_to_v1(SCRIPT_TYPE_COUNT_V2, -1);
  for (uint32_t t = 0; t < SCRIPT_TYPE_COUNT_V1; ++t) v2_to_v1[Script_MapTypeToV2(t)] = static_cast<int32_t>(t);
  // The model's V1 field for a V2 field: -1 for an inserted row.
  auto model_field = [&inserts](uint32_t v1_type, uint32_t v2_field) -> int64_t {
    std::vector<SCRIPT_ROW_INSERT> ins;
    for (const SCRIPT_ROW_INSERT& i : inserts)
      if (i.v1_type == v1_type) ins.push_back(i);
    std::sort(ins.begin(), ins.end(), [](auto& a, auto& b) { return a.at < b.at; });
    int64_t shift = 0;
    for (const SCRIPT_ROW_INSERT& i : ins) {
      if (v2_field < i.at + shift) break;
      if (v2_field < i.at + shift + i.count) return -1;
      shift += i.count;
    }
    return v2_field - shift;
  };
  std::mt19937 random(17);
  int32_t mapped = 0;
  for (int32_t n = 0; n < 10000; ++n) {
    if (n % 2 == 0) {  // a V1 pair: the declaration's row, none past it
      const uint32_t t = 3 + random() % (SCRIPT_TYPE_COUNT_V1 - 3);
      const uint32_t count = v1.types[t].count;
      const uint32_t k = random() % (count + 2);
      const SCRIPT_FIELD_ROW* row = Script_GetFieldRow(v1, t, k);
      EXPECT_EQ(row, k < count ? &v1.types[t].rows[k] : nullptr) << t << " " << k;
      continue;
    }
    const uint32_t t2 = 3 + random() % (SCRIPT_TYPE_COUNT_V2 - 3);
    const SCRIPT_TYPE_TABLE* table = Script_GetTypeTable(v2, t2);
    ASSERT_NE(table, nullptr) << t2;
    const uint32_t k = random() % (table->count + 2);
    const SCRIPT_FIELD_ROW* row = Script_GetFieldRow(v2, t2, k);
    if (k >= table->count) {
      EXPECT_EQ(row, nullptr) << t2 << " " << k;
      continue;
    }
    if (v2_to_v1[t2] < 0) {  // a V2-only type: the model's are empty
      EXPECT_FALSE(model_rows) << t2 << " " << k;
      EXPECT_NE(row, nullptr) << t2 << " " << k;
      continue;
    }
    const uint32_t t1 = static_cast<uint32_t>(v2_to_v1[t2]);
    const int64_t k1 = model_field(t1, k);
    if (k1 < 0) {
      if (model_rows) EXPECT_EQ(row->accessor.indexed, &InsertedRow);
      continue;
    }
    ASSERT_LT(k1, static_cast<int64_t>(v1.types[t1].count)) << t2 << " " << k;
    const SCRIPT_FIELD_ROW& declared = v1.types[t1].rows[k1];
    EXPECT_EQ(Script_GetRowFunction(*row), Script_GetRowFunction(declared)) << t2 << " " << k;
    EXPECT_EQ(row->call_kind, declared.call_kind) << t2 << " " << k;
    if (declared.call_kind != SCRIPT_CALL_UNFILLED)
      EXPECT_EQ(row->result_type, Script_MapTypeToV2(declared.result_type)) << t2 << " " << k;
    ++mapped;
  }
  *mapped_out = mapped;
}

TEST(ScriptRegistry, RandomPairsMatchTheModel) {
  const FIXTURE& f = Fixture();
  int32_t mapped = 0;
  CheckRandomPairs(f.v1, f.v2.registry, f.inserts, true, &mapped);
  EXPECT_GT(mapped, 3000);
  // The real registries: only the families built so far have rows; the
  // director-event finders take their inserted rows.
  const std::vector<SCRIPT_ROW_INSERT> real(Script_V2RowInserts, Script_V2RowInserts + Script_V2RowInsertCount);
  CheckRandomPairs(Script_GetRegistry(SCRIPT_REGISTRY_V1), Script_GetRegistry(SCRIPT_REGISTRY_V2), real, false,
                   &mapped);
  EXPECT_GT(mapped, 0);
}

TEST(ScriptRegistry, IndexMapEdges) {
  struct MAP {
    uint32_t v1, v2;
  };
  for (const MAP& m : {MAP{0, 0}, MAP{187, 187}, MAP{188, 196}, MAP{539, 547}, MAP{540, 549}, MAP{746, 755}, MAP{747, 756},
                       MAP{748, SCRIPT_TYPE_COUNT_V2}})
    EXPECT_EQ(Script_MapTypeToV2(m.v1), m.v2) << m.v1;
}

}  // namespace script_registry_test
