/*
 * Checks a rule database, turns its self-relative pointer fields into window offsets, and offers
 * the lookups and bit-stream readers that work on the result. A layout pass over the stored form
 * collects the fields. They are then converted in place, and a content pass walks programs, trees,
 * condition streams and actions, undoing the conversion if it fails. The lookups resolve window
 * offsets, so they are meaningless before fix-up. A failing check leaves its reason in one shared
 * text, which the next successful check clears.
 */
#include "script/runtime/rule_database.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "script/natives/native_call.h"
#include "script/runtime/script_dispatch.h"

namespace {

// Points at string literals, so there is nothing to free. The condition readers set it too, so a
// failed read at run time replaces the reason left by an earlier check.
const char* g_error = "";

// Goes through memcpy because arrays such as the owners and the conditions may start at odd
// offsets. Bytes are taken in the platform's order, unlike ReadBig.
uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// The check sizes the event index with this count and Script_GetRuleEventTable bounds event ids
// with it, so both must see the same value.
uint32_t EventCount(int32_t v1) {
  return v1 ? static_cast<uint32_t>(Script_GetV1RuleTypeCount()) : RULE_V2_EVENT_COUNT;
}

// Returns 0 so that a check can record its reason and fail in a single return statement.
int32_t Fail(const char* why) {
  g_error = why;
  return 0;
}

// Phase one, on the stored chunk: every pointer field and what it needs
// behind its target, in fix-up order. Nothing is written.
class RULE_LAYOUT_CHECK {
 public:
  RULE_LAYOUT_CHECK(const uint8_t* base, uint32_t size, int32_t v1) : base_(base), size_(size), v1_(v1) {}
  int32_t Run();
  // Offsets of the non-null pointer fields in the order found. Null fields are left out, so
  // Convert keeps them at 0.
  std::vector<uint32_t> fields;

 private:
  // The pointer at field (need bytes behind its target); *target 0 for a
  // null field.
  int32_t Pointer(uint32_t field, uint64_t need, uint32_t* target, uint32_t alignment = 1);
  int32_t Field(uint32_t field);

  const uint8_t* base_;
  uint32_t size_;
  int32_t v1_;
  // One flag per database byte, set where a collected pointer field lies.
  std::vector<uint8_t> marks_;
  // Counts the run time reads, and the record words it writes (stamps).
  std::vector<uint8_t> counts_;
  std::vector<uint32_t> records_;
};

// Claims the four bytes of a field so that Convert rewrites each of them once. It follows that two
// events cannot share a table holding a non-null pointer: the second visit would claim its fields
// again.
int32_t RULE_LAYOUT_CHECK::Field(uint32_t field) {
  for (uint32_t b = 0; b < 4; ++b) {
    if (marks_[field + b]) return Fail("two pointer fields of the rule database overlap");
  }
  for (uint32_t b = 0; b < 4; ++b) marks_[field + b] = 1;
  fields.push_back(field);
  return 1;
}

// A stored field is 0 for null, else one more than the signed distance from the field itself: 13
// at offset 20 names offset 32, and 0xFFFFFFFD there names 16. The caller must already know that
// the field's own four bytes lie inside the database.
int32_t RULE_LAYOUT_CHECK::Pointer(uint32_t field, uint64_t need, uint32_t* target, uint32_t alignment) {
  *target = 0;
  const uint32_t v = Load32(base_ + field);
  if (v == 0) return 1;
  const int64_t at = static_cast<int64_t>(field) + static_cast<int32_t>(v - 1u);
  if (at < 0 || static_cast<uint64_t>(at) + need > size_) return Fail("a pointer leaves the rule database");
  // Callers take a target of 0 as null, so a real target may not sit at offset 0.
  if (at == 0) return Fail("a pointer names the rule database's header");
  if (at % alignment) return Fail("a record of the rule database is not aligned");
  *target = static_cast<uint32_t>(at);
  return Field(field);
}

int32_t RULE_LAYOUT_CHECK::Run() {
  if (size_ < sizeof(RULE_DATABASE)) return Fail("the rule database is shorter than its header");
  // Pointer tests alignment on offsets, which carries over to addresses only because the base is
  // aligned.
  if (reinterpret_cast<uintptr_t>(base_) % 4) return Fail("the rule database is not aligned");
  RULE_DATABASE h;
  std::memcpy(&h, base_, sizeof h);
  // Computed in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32 bits and pass.
  if (sizeof(RULE_DATABASE) + 4ull * h.expression_count > size_)
    return Fail("the expression pointers leave the rule database");
  // The content pass refuses a program deeper than max_stack, and each valid program leaves at
  // least one value.
  if (h.expression_count && h.max_stack == 0) return Fail("the rule database gives no expression stack");
  marks_.assign(size_, 0);
  counts_.assign(size_, 0);
  std::fill(counts_.begin(), counts_.begin() + 16, 1);
  records_.clear();
  uint32_t events = 0;
  const uint32_t n = EventCount(v1_);
  if (!Pointer(20, 4ull * n, &events, 4)) return 0;
  for (uint32_t e = 0; events && e < n; ++e) {
    uint32_t table = 0;
    const uint32_t entry = events + 4 * e;
    if (!Pointer(entry, sizeof(RULE_EVENT_TABLE), &table, 4)) return 0;
    if (!table) continue;
    RULE_EVENT_TABLE t;
    std::memcpy(&t, base_ + table, sizeof t);
    std::fill(counts_.begin() + table, counts_.begin() + table + 8, 1);
    if (t.rule_count > RULE_MAX_RULES) return Fail("an event table has more than 65535 rules");
    if (t.condition_count > h.max_conditions) return Fail("an event table has more conditions than the header's maximum");
    if (t.slot_count > h.max_slots) return Fail("an event table has more slots than the header's maximum");
    // Must precede the size table below, which subtracts the rule count from the slot count.
    if (t.slot_count < t.rule_count) return Fail("an event table has fewer slots than rules");
    if (static_cast<uint64_t>(table) + sizeof t + 4ull * t.rule_count > size_)
      return Fail("an event table's rules leave the rule database");
    // Bytes behind the five pointers at table + 8. With 10 conditions, 6 slots and 4 rules they
    // are 2, 1, 40, 12 and 4. The stream has no stored length, so one byte is asked for here and
    // the content pass bounds the rest.
    const uint64_t needs[5] = {(t.condition_count + 7u) / 8u, 1, 4ull * t.condition_count, 2ull * t.slot_count,
                               2ull * (t.slot_count - t.rule_count)};
    for (uint32_t f = 0; f < 5; ++f) {
      uint32_t target = 0;
      if (!Pointer(table + 8 + 4 * f, needs[f], &target)) return 0;
      // Conditions and slots need their arrays; the stream is needed
      // whenever there is a condition.
      const bool needed = f == 1 ? t.condition_count > 0 : needs[f] > 0;
      if (needed && !target) return Fail("an event table lacks an array its counts need");
    }
    for (uint32_t r = 0; r < t.rule_count; ++r) {
      uint32_t record = 0;
      // Rule pointers follow the table directly, where Script_GetRuleRecord reads them. The extra
      // byte is for the action stream, which begins right behind the record.
      if (!Pointer(table + 28 + 4 * r, sizeof(RULE_RECORD) + 1, &record, 4)) return 0;
      if (!record) return Fail("an event table names a missing rule");
      records_.push_back(record);
    }
  }
  for (uint32_t x = 0; x < h.expression_count; ++x) {
    uint32_t program = 0;
    // The fields start at 28, which must stay equal to the header size that
    // Script_GetRuleExpression adds.
    if (!Pointer(28 + 4 * x, 1, &program)) return 0;
    if (!program) return Fail("an expression pointer is null");
  }
  uint32_t strings = 0;
  if (!Pointer(16, 4ull * h.string_count, &strings, 4)) return 0;
  if (h.string_count && !strings) return Fail("the string table is missing");
  for (uint32_t s = 0; s < h.string_count; ++s) {
    uint32_t text = 0;
    // Two bytes leave room for a terminator only; the content pass looks for the real end of the
    // text.
    if (!Pointer(strings + 4 * s, 2, &text)) return 0;
    if (!text) return Fail("a string pointer is null");
  }
  uint32_t pools = 0;
  if (!Pointer(24, 4ull * RULE_POOL_COUNT, &pools, 4)) return 0;
  for (uint32_t p = 0; pools && p < RULE_POOL_COUNT; ++p) {
    uint32_t pool = 0;
    if (!Pointer(pools + 4 * p, sizeof(RULE_VALUE_POOL), &pool, 4)) return 0;
    if (!pool) continue;
    uint32_t tree = 0, values = 0;
    // The extent of a tree and its values is known only by walking it, so this asks for no more
    // than one node and one byte.
    if (!Pointer(pool + 4, 2, &tree)) return 0;
    if (!Pointer(pool, 1, &values)) return 0;
  }
  // Evaluation writes start stamps into each record's first word: that word
  // must not be a pointer or a count the run time reads.
  for (uint32_t record : records_) {
    for (uint32_t b = 0; b < 4; ++b) {
      if (marks_[record + b] || counts_[record + b]) return Fail("a rule record overlaps a pointer or a count");
    }
  }
  return 1;
}

// Phase two, on a fixed-up copy: what the run time reads, through the
// run-time readers, bounded by the copy's end.
class RULE_CONTENT_CHECK {
 public:
  RULE_CONTENT_CHECK(const uint8_t* base, uint32_t size, int32_t v1)
      : base_(base), end_(base + size), db_(reinterpret_cast<const RULE_DATABASE*>(base)), v1_(v1) {}
  int32_t Run();

 private:
  int32_t Expression(const uint8_t* program);
  int32_t Table(const RULE_EVENT_TABLE* t);
  int32_t Tree(uint32_t pool);
  int32_t Actions(const RULE_RECORD* record);

  const uint8_t* base_;
  const uint8_t* end_;
  const RULE_DATABASE* db_;
  int32_t v1_;
  // Holds, per stream position, the stamp of the last table that visited it. Taking a new stamp
  // forgets all earlier visits without clearing the vector.
  std::vector<uint32_t> seen_;
  uint32_t stamp_ = 0;
};

// Runs the program without computing values, tracking only stack depth. Opcodes 1 (two operand
// bytes), 1 (two more), 5, 0 give depths 1, 2, 1 and then a valid end. Reaching the end with an
// empty stack is an underflow, as there would be no result.
int32_t RULE_CONTENT_CHECK::Expression(const uint8_t* pc) {
  uint32_t depth = 0;
  for (;;) {
    if (pc >= end_) return Fail("an expression has no end");
    const uint8_t op = *pc++;
    uint32_t operands = 0, pops = 0, pushes = 0;
    switch (op) {
      case 0:
        if (depth == 0) return Fail("an expression underflows its stack");
        return 1;
      case 1: operands = 2; pushes = 1; break;
      case 2: operands = 2; pops = 1; pushes = 1; break;
      case 3: operands = 1; pushes = 1; break;
      case 4: operands = 4; pushes = 1; break;
      case 5: case 6: case 7: case 8: case 9: case 12: pops = 2; pushes = 1; break;
      case 10: pops = 1; pushes = 1; break;
      case 11: operands = 1; break;
      // Other opcodes pass as having no operands and no effect on the stack.
      default: break;
    }
    if (operands > static_cast<uint64_t>(end_ - pc)) return Fail("an expression leaves the rule database");
    pc += operands;
    if (depth < pops) return Fail("an expression underflows its stack");
    depth = depth - pops + pushes;
    if (depth > db_->max_stack) return Fail("an expression needs more stack slots than the header gives");
  }
}

// Checks the indices stored in a table and follows its condition stream from every condition's
// start. The arrays may be null only when their counts are 0, in which case their loops do not
// run.
int32_t RULE_CONTENT_CHECK::Table(const RULE_EVENT_TABLE* t) {
  const uint32_t c = t->condition_count, k = t->slot_count, r = t->rule_count;
  const uint8_t* owners = static_cast<const uint8_t*>(Script_RulePointer(t->owners));
  for (uint32_t s = 0; s < k; ++s) {
    if (Load16(owners + 2 * s) >= c) return Fail("a slot's owner is not a condition of its table");
  }
  const uint8_t* extra = static_cast<const uint8_t*>(Script_RulePointer(t->extra_rules));
  // The extra array covers the slots beyond the rule count: with 4 rules and 6 slots, its two
  // entries belong to slots 4 and 5.
  for (uint32_t s = 0; s + r < k; ++s) {
    if (Load16(extra + 2 * s) >= r) return Fail("an extra slot names a rule past its table");
  }
  const uint8_t* conds = static_cast<const uint8_t*>(Script_RulePointer(t->conditions));
  const uint8_t* stream = static_cast<const uint8_t*>(Script_RulePointer(t->stream));
  const uint64_t avail = stream ? static_cast<uint64_t>(end_ - stream) : 0;
  // New elements of seen_ are 0, so 0 must not serve as a stamp. When the counter wraps, the old
  // stamps are wiped and counting restarts at 1.
  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0u);
    stamp_ = 1;
  }
  seen_.resize(std::max<size_t>(seen_.size(), avail + 1));
  uint64_t start = 0;
  std::vector<uint64_t> todo;
  for (uint32_t i = 0; i < c; ++i) {
    if (i > 0 && Load16(conds + 4 * i) >= db_->expression_count)
      return Fail("a condition names an expression past the header's count");
    // The second half-word is the distance from the previous condition's start, not an offset: 0,
    // 5, 3 place the entries at 0, 5 and 8. Changing one moves all later conditions.
    start += Load16(conds + 4 * i + 2);
    todo.push_back(start);
    while (!todo.empty()) {
      const uint64_t pos = todo.back();
      todo.pop_back();
      if (pos >= avail) return Fail("a condition entry leaves the rule database");
      // Branches may meet again and conditions may share entries; each position is decoded once
      // per table, which bounds the work.
      if (seen_[pos] == stamp_) continue;
      seen_[pos] = stamp_;
      RULE_CONDITION_ENTRY entry;
      if (!Script_ReadConditionEntry(stream, avail, pos, c, k, &entry)) return 0;
      if (entry.kind == RULE_ENTRY_COMPARE) {
        for (int64_t next : entry.next) {
          if (next >= 0) todo.push_back(static_cast<uint64_t>(next));
        }
      } else if (entry.kind != RULE_ENTRY_END) {
        for (uint32_t g = 0; g < entry.range_count; ++g) {
          uint32_t first = 0, length = 0;
          if (!Script_ReadConditionRange(stream, avail, entry, g, k, &first, &length)) return 0;
        }
        if (entry.following >= 0) todo.push_back(static_cast<uint64_t>(entry.following));
      }
    }
  }
  for (uint32_t i = 0; i < r; ++i) {
    if (!Actions(Script_GetRuleRecord(t, i))) return 0;
  }
  return 1;
}

// Visits every node reachable from the root, whatever bits an action might supply, and bounds each
// leaf's value by the width of its pool. Pool 8 is passed over here; PoolValue applies its own
// bounds on each read.
int32_t RULE_CONTENT_CHECK::Tree(uint32_t p) {
  const RULE_VALUE_POOL* pool = Script_GetRulePool(db_, p);
  if (!pool || p == 8) return 1;
  const uint8_t* tree = static_cast<const uint8_t*>(Script_RulePointer(pool->tree));
  const uint8_t* values = static_cast<const uint8_t*>(Script_RulePointer(pool->values));
  // Both arrays must start inside the chunk before any length is taken from
  // where they start.
  if (!tree || tree < base_ || tree >= end_ || !values || values < base_ || values > end_)
    return Fail("a value pool lies outside the rule database");
  const uint64_t nodes = static_cast<uint64_t>(end_ - tree) / 2;
  std::vector<uint8_t> done(nodes, 0);
  std::vector<uint64_t> todo{0};
  while (!todo.empty()) {
    const uint64_t n = todo.back();
    todo.pop_back();
    if (n >= nodes) return Fail("a decision tree leaves the rule database");
    // Several branches may lead to the same node; one visit is enough.
    if (done[n]) continue;
    done[n] = 1;
    const uint16_t node = Load16(tree + 2 * n);
    if (node & 0x8000u) {
      const uint64_t index = node & 0x7FFFu;
      const uint32_t width = RULE_POOL_WIDTH[p];
      if ((index + 1) * width > static_cast<uint64_t>(end_ - values))
        return Fail("a pool value leaves the rule database");
      // Pool 9 holds string indices rather than text, so its leaves need a second bound.
      if (p == 9 && Load16(values + 2 * index) >= db_->string_count)
        return Fail("a text value names a string past the string table");
      continue;
    }
    const uint32_t jump = node & 0x7FFFu;
    if (jump == 0) return Fail("a decision tree node jumps by 0");
    // The two children match Script_WalkDecisionTree: the adjacent node for bit 1, the jump for
    // bit 0.
    todo.push_back(n + 1);
    todo.push_back(n + jump);
  }
  return 1;
}

// Decodes calls until index 0, calling nothing. The arguments are checked for being decodable,
// which also moves the cursor on to the next call.
int32_t RULE_CONTENT_CHECK::Actions(const RULE_RECORD* record) {
  SCRIPT_BIT_CURSOR cursor = {Script_GetRuleActions(record), 0, db_, end_};
  uint32_t rows = 0;
  Script_GetNativesTable(v1_, &rows);
  for (;;) {
    const SCRIPT_BIT_CURSOR before = cursor;
    uint32_t index = 0;
    // Reads the index on a copy so that the end marker and a bad row are told apart before
    // Script_SkipNativeCall decodes from the untouched cursor.
    SCRIPT_BIT_CURSOR probe = cursor;
    if (!Script_ReadNativeIndex(&probe, &index)) return Fail("an action stream leaves the rule database");
    if (index == 0) return 1;
    if (index >= rows) return Fail("an action names a row past the natives table");
    if (!Script_SkipNativeCall(&cursor, v1_, &index)) return Fail("an action stream leaves the rule database");
    // A call that reads no bit would repeat forever.
    if (cursor.byte == before.byte && cursor.bit == before.bit) return Fail("an action stream has no end marker");
  }
}

// Visits strings as well as programs, pools and tables. Each string must start at an even offset
// and reach a zero unit before the end of the database.
int32_t RULE_CONTENT_CHECK::Run() {
  for (uint32_t x = 0; x < db_->expression_count; ++x) {
    if (!Expression(Script_GetRuleExpression(db_, x))) return 0;
  }
  for (uint32_t s = 0; s < db_->string_count; ++s) {
    const uint32_t* table = static_cast<const uint32_t*>(Script_RulePointer(db_->strings));
    uint32_t field;
    std::memcpy(&field, table + s, 4);
    const uint8_t* text = static_cast<const uint8_t*>(Script_RulePointer(field));
    if ((text - base_) % 2) return Fail("a string of the rule database is not aligned");
    const uint8_t* p = text;
    while (p + 2 <= end_ && Load16(p) != 0) p += 2;
    if (p + 2 > end_) return Fail("a string leaves the rule database");
  }
  for (uint32_t p = 0; p < RULE_POOL_COUNT; ++p) {
    if (!Tree(p)) return 0;
  }
  for (uint32_t e = 0; e < EventCount(v1_); ++e) {
    const RULE_EVENT_TABLE* t = Script_GetRuleEventTable(db_, v1_, e);
    if (t && !Table(t)) return 0;
  }
  return 1;
}

// Works on fields in their stored form, so it must run once per database: a second pass would take
// the window offsets for relative distances.
void Convert(uint8_t* base, const std::vector<uint32_t>& fields) {
  for (uint32_t f : fields) {
    uint32_t v;
    std::memcpy(&v, base + f, 4);
    const uint32_t target = Window_ToOffset(base + f + static_cast<int32_t>(v - 1u));
    std::memcpy(base + f, &target, 4);
  }
}

// Undoes Convert: fields that overlap one another come back in reverse order.
void Unconvert(uint8_t* base, const std::vector<uint32_t>& fields) {
  for (auto f = fields.rbegin(); f != fields.rend(); ++f) {
    uint32_t target;
    std::memcpy(&target, base + *f, 4);
    // Inverse of the step in Convert. With the base at window offset 0x1000, a 13 at field 20
    // becomes 0x1020, and 0x1020 - 0x1014 + 1 gives 13 again.
    const uint32_t v = target - Window_ToOffset(base + *f) + 1u;
    std::memcpy(base + *f, &v, 4);
  }
}

int32_t CheckLayout(const uint8_t* chunk, uint32_t size, int32_t v1, std::vector<uint32_t>* fields) {
  if (!chunk) return Fail("no rule database");
  // Converted fields are window offsets, so a database outside the window could not be expressed
  // by them.
  if (!Window_Contains(chunk, size ? size : 1)) return Fail("the rule database lies outside the address window");
  RULE_LAYOUT_CHECK layout(chunk, size, v1);
  if (!layout.Run()) return 0;
  *fields = std::move(layout.fields);
  return 1;
}

// The content is checked as the run time will see it, fixed up where it
// lies: a pointer field may overlap bytes the content reads, and those bytes
// depend on the address the field is fixed up at.
int32_t CheckFixedUp(uint8_t* chunk, uint32_t size, int32_t v1, const std::vector<uint32_t>& fields) {
  Convert(chunk, fields);
  RULE_CONTENT_CHECK content(chunk, size, v1);
  if (content.Run()) return 1;
  Unconvert(chunk, fields);
  return 0;
}

}  // namespace

// On success the caller's memory stays converted; on failure it holds its stored form again.
int32_t Script_FixUpRuleDatabase(void* database, uint32_t size, int32_t v1) {
  std::vector<uint32_t> fields;
  uint8_t* chunk = static_cast<uint8_t*>(database);
  if (!CheckLayout(chunk, size, v1, &fields) || !CheckFixedUp(chunk, size, v1, fields)) return 0;
  g_error = "";
  return 1;
}

// Leaves the caller's database untouched by converting a copy. The copy must come from the window
// too, and the collected fields fit it because they are offsets from the start.
int32_t Script_CheckRuleDatabase(const void* database, uint32_t size, int32_t v1) {
  std::vector<uint32_t> fields;
  const uint8_t* chunk = static_cast<const uint8_t*>(database);
  if (!CheckLayout(chunk, size, v1, &fields)) return 0;
  uint8_t* copy = static_cast<uint8_t*>(Window_AllocPages(size ? size : 1, 1));
  if (!copy) return Fail("no memory to check the rule database");
  if (size) std::memcpy(copy, chunk, size);
  const int32_t ok = CheckFixedUp(copy, size, v1, fields);
  Window_FreePages(copy, size ? size : 1);
  if (!ok) return 0;
  g_error = "";
  return 1;
}

const char* Script_GetRuleDatabaseError() { return g_error; }

uint32_t Script_GetRuleEventCount(int32_t v1) { return EventCount(v1); }

const void* Script_RulePointer(uint32_t field) { return Window_FromOffset(field); }

// Expects a converted database, as do the lookups below. An event without a table has a 0 field,
// and callers test the result for null.
const RULE_EVENT_TABLE* Script_GetRuleEventTable(const RULE_DATABASE* database, int32_t v1, uint32_t event_id) {
  if (!database || event_id >= EventCount(v1) || !database->events) return nullptr;
  const uint8_t* index = static_cast<const uint8_t*>(Script_RulePointer(database->events));
  return static_cast<const RULE_EVENT_TABLE*>(Script_RulePointer(Load32(index + 4 * event_id)));
}

const uint8_t* Script_GetRuleExpression(const RULE_DATABASE* database, uint32_t index) {
  if (!database || index >= database->expression_count) return nullptr;
  const uint8_t* fields = reinterpret_cast<const uint8_t*>(database) + sizeof(RULE_DATABASE);
  return static_cast<const uint8_t*>(Script_RulePointer(Load32(fields + 4 * index)));
}

const RULE_VALUE_POOL* Script_GetRulePool(const RULE_DATABASE* database, uint32_t pool) {
  if (!database || pool >= RULE_POOL_COUNT || !database->pools) return nullptr;
  const uint8_t* index = static_cast<const uint8_t*>(Script_RulePointer(database->pools));
  return static_cast<const RULE_VALUE_POOL*>(Script_RulePointer(Load32(index + 4 * pool)));
}

const RULE_RECORD* Script_GetRuleRecord(const RULE_EVENT_TABLE* table, uint32_t rule) {
  if (!table || rule >= table->rule_count) return nullptr;
  const uint8_t* fields = reinterpret_cast<const uint8_t*>(table) + sizeof(RULE_EVENT_TABLE);
  return static_cast<const RULE_RECORD*>(Script_RulePointer(Load32(fields + 4 * rule)));
}

const uint8_t* Script_GetRuleActions(const RULE_RECORD* record) {
  return record ? reinterpret_cast<const uint8_t*>(record) + sizeof(RULE_RECORD) : nullptr;
}

namespace {

// Reads an n-byte most-significant-first value at *pos, advancing.
int32_t ReadBig(const uint8_t* s, uint64_t size, uint64_t* pos, uint32_t n, uint32_t* out) {
  // Fails before touching pos or out, so a short stream leaves both as they were.
  if (*pos + n > size) return 0;
  uint32_t v = 0;
  // The bytes 0x01 0x2C give 300.
  for (uint32_t i = 0; i < n; ++i) v = (v << 8) | s[*pos + i];
  *pos += n;
  *out = v;
  return 1;
}

// Decodes a forward distance of 1, 2 or 4 bytes, chosen by the top two bits of the first, with the
// low part first. 0x85 0x02 is 5 + 2 * 64 = 133. The target counts from the distance's own first
// byte, not from the end of the entry.
int32_t ReadDistance(const uint8_t* s, uint64_t size, uint64_t* pos, int64_t* target) {
  if (*pos >= size) return 0;
  const uint64_t at = *pos;
  const uint8_t b = s[at];
  uint64_t d;
  if (b < 0x80) {
    d = b;
    *pos += 1;
  } else if ((b & 0xC0) == 0x80) {
    if (at + 2 > size) return 0;
    d = (b & 0x3Fu) + s[at + 1] * 64ull;
    *pos += 2;
  } else {
    if (at + 4 > size) return 0;
    d = (b & 0x3Fu) + s[at + 1] * 64ull + s[at + 2] * 16384ull + s[at + 3] * 4194304ull;
    *pos += 4;
  }
  *target = static_cast<int64_t>(at + d);
  return 1;
}

}  // namespace

// Decodes and bounds one entry. Every successor lies beyond the entry's first byte, since
// distances cannot be negative, so following entries always moves forward and must end. A
// successor of -1 means that the path stops there.
int32_t Script_ReadConditionEntry(const uint8_t* s, uint64_t size, uint64_t pos, uint32_t c, uint32_t k,
                                  RULE_CONDITION_ENTRY* e) {
  *e = RULE_CONDITION_ENTRY{};
  e->next[0] = e->next[1] = e->next[2] = -1;
  e->following = -1;
  e->chance = 255;
  const uint64_t start = pos;
  if (!s || pos >= size) return Fail("a condition entry leaves the rule database");
  const uint8_t f = s[pos++];
  e->flags = f;
  // Tested first, because 0xFF also has the bits of a hand-over set.
  if (f == 0xFF) {
    e->kind = RULE_ENTRY_END;
    e->length = 1;
    return 1;
  }
  if (!(f & 0x80)) {
    e->kind = RULE_ENTRY_COMPARE;
    if (f & 0x20) {
      if (pos >= size) return Fail("a comparison leaves the rule database");
      e->threshold = static_cast<float>(static_cast<int8_t>(s[pos++]));
    } else {
      uint32_t bits = 0;
      if (!ReadBig(s, size, &pos, 4, &bits)) return Fail("a comparison leaves the rule database");
      std::memcpy(&e->threshold, &bits, 4);
    }
    // Outcomes in order less, equal, greater; a two-way test folds equal
    // into the lower (bit 3) or the upper (bit 4) outcome.
    const bool two_way = f & 0x18;
    // Bit 1 counts only in a three-way test; in a two-way test equal has no distance of its own
    // and must not consume one.
    const bool continues[3] = {(f & 1) != 0, !two_way && (f & 2), (f & 4) != 0};
    int64_t at[3] = {-1, -1, -1};
    bool first = true;
    for (uint32_t o = 0; o < 3; ++o) {
      if (!continues[o]) continue;
      if (first) {
        // The first continuing outcome stores no distance, as its entry follows this one directly.
        // 0 can stand for it because a decoded target lies behind the flag byte and is at least 1.
        at[o] = 0;  // inline, set below
        first = false;
      } else if (!ReadDistance(s, size, &pos, &at[o])) {
        return Fail("a branch distance leaves the rule database");
      }
    }
    for (uint32_t o = 0; o < 3; ++o) {
      // Known only now, after the remaining distances have moved pos. Bytes 0x25 0x0A 0x04 at
      // position 10 compare with 10: less continues at 13, greater at 12 + 4 = 16, and equal
      // stops.
      if (at[o] == 0) at[o] = static_cast<int64_t>(pos);
      if (at[o] >= static_cast<int64_t>(size)) return Fail("a branch distance leaves the rule database");
    }
    e->next[RULE_LESS] = at[0];
    e->next[RULE_GREATER] = at[2];
    if (f & 0x08)
      e->next[RULE_EQUAL] = at[0];
    else if (f & 0x10)
      e->next[RULE_EQUAL] = at[2];
    else
      e->next[RULE_EQUAL] = at[1];
    e->length = static_cast<uint32_t>(pos - start);
    return 1;
  }
  if (f & 0x02) {
    e->kind = RULE_ENTRY_HANDOVER;
    // The width depends on the table's condition count, so c must be the count of the table that
    // owns the stream.
    if (!ReadBig(s, size, &pos, c >= 256 ? 2 : 1, &e->target)) return Fail("a hand-over leaves the rule database");
    if (e->target >= c) return Fail("a hand-over names a condition past its table");
  } else {
    e->kind = RULE_ENTRY_FIRE;
    if (f & 0x04) {
      if (pos >= size) return Fail("a fire entry leaves the rule database");
      e->chance = s[pos++];
    }
  }
  // One bit of each value marks a run, leaving 7 bits in a byte; from 128 slots on, values take
  // two bytes.
  const uint32_t width = k >= 128 ? 2 : 1;
  e->range_count = 1;
  // Without bit 3 there is exactly one range and no count is stored. In a comparison the same bit
  // folds equal into less.
  if ((f & 0x08) && !ReadBig(s, size, &pos, width, &e->range_count)) return Fail("a range list leaves the rule database");
  e->ranges = static_cast<uint32_t>(pos);
  const uint32_t run_bit = width == 2 ? 0x8000u : 0x80u;
  for (uint32_t r = 0; r < e->range_count; ++r) {
    uint32_t v = 0;
    if (!ReadBig(s, size, &pos, width, &v)) return Fail("a range list leaves the rule database");
    // A marked value is a run length followed by its first slot: 0x83 0x05 covers slots 5, 6 and
    // 7. An unmarked value is a single slot.
    if (v & run_bit) {
      uint32_t first = 0;
      if (!ReadBig(s, size, &pos, width, &first)) return Fail("a range list leaves the rule database");
      if (static_cast<uint64_t>(first) + (v & (run_bit - 1)) > k) return Fail("a range names slots past its table");
    } else if (v >= k) {
      return Fail("a range names a slot past its table");
    }
  }
  // The next entry begins right behind the range list, so its position is known only after the
  // ranges have been skipped.
  if (f & 0x01) e->following = static_cast<int64_t>(pos);
  e->length = static_cast<uint32_t>(pos - start);
  return 1;
}

// Takes an entry from Script_ReadConditionEntry with the same stream and slot count. Ranges take
// one or two values each, so range r is found by stepping over those before it. A range number
// past the count gives 0 without setting the error text.
int32_t Script_ReadConditionRange(const uint8_t* s, uint64_t size, const RULE_CONDITION_ENTRY& e, uint32_t r,
                                  uint32_t k, uint32_t* first, uint32_t* length) {
  if (r >= e.range_count) return 0;
  const uint32_t width = k >= 128 ? 2 : 1;
  const uint32_t run_bit = width == 2 ? 0x8000u : 0x80u;
  uint64_t pos = e.ranges;
  for (uint32_t i = 0;; ++i) {
    uint32_t v = 0, start = 0;
    if (!ReadBig(s, size, &pos, width, &v)) return Fail("a range list leaves the rule database");
    const bool run = v & run_bit;
    if (run && !ReadBig(s, size, &pos, width, &start)) return Fail("a range list leaves the rule database");
    if (i == r) {
      *first = run ? start : v;
      *length = run ? (v & (run_bit - 1)) : 1;
      if (static_cast<uint64_t>(*first) + *length > k) return Fail("a range names slots past its table");
      return 1;
    }
  }
}

// Follows one bit per inner node to a leaf, whose low 15 bits are the value index. In the tree
// 0x0002, 0x8005, 0x8007, bit 1 gives index 5 and bit 0 gives index 7. A tree that is a single
// leaf consumes no bits. The caller's cursor moves only on success.
int32_t Script_WalkDecisionTree(SCRIPT_BIT_CURSOR* cursor, const uint16_t* tree, uint32_t* index) {
  if (!tree) return 0;
  const uint8_t* node_at = reinterpret_cast<const uint8_t*>(tree);
  SCRIPT_BIT_CURSOR c = *cursor;
  for (;;) {
    if (node_at + 2 > c.end || node_at < reinterpret_cast<const uint8_t*>(tree)) return 0;
    const uint16_t node = Load16(node_at);
    if (node & 0x8000u) {
      *index = node & 0x7FFFu;
      *cursor = c;
      return 1;
    }
    if (c.byte >= c.end) return 0;
    // Bits are taken from the least significant end of each byte.
    const uint32_t bit = (*c.byte >> c.bit) & 1u;
    if (++c.bit == 8) {
      c.bit = 0;
      ++c.byte;
    }
    const uint32_t jump = node & 0x7FFFu;
    // A jump of 0 would stay on this node and use up bits without getting anywhere.
    if (jump == 0) return 0;
    node_at += bit ? 2 : 2ull * jump;
  }
}

namespace {

// Walks the pool's tree and returns the address of the chosen value, which may be unaligned. The
// bounds are tested before the cursor is moved, so a failed read can be reported with the cursor
// still at the value's first bit.
const uint8_t* PoolValue(SCRIPT_BIT_CURSOR* cursor, uint32_t pool, uint32_t width) {
  const RULE_VALUE_POOL* p = Script_GetRulePool(cursor->database, pool);
  if (!p) return nullptr;
  uint32_t index = 0;
  SCRIPT_BIT_CURSOR c = *cursor;
  if (!Script_WalkDecisionTree(&c, static_cast<const uint16_t*>(Script_RulePointer(p->tree)), &index)) return nullptr;
  const uint8_t* values = static_cast<const uint8_t*>(Script_RulePointer(p->values));
  if (!values || values > cursor->end || static_cast<uint64_t>(index + 1) * width > static_cast<uint64_t>(cursor->end - values))
    return nullptr;
  *cursor = c;
  return values + static_cast<uint64_t>(index) * width;
}

}  // namespace

// Native indices are coded like any other value, as 32-bit numbers in pool 0.
int32_t Script_ReadNativeIndex(SCRIPT_BIT_CURSOR* cursor, uint32_t* out) {
  return Script_ReadPoolU32(cursor, 0, out);
}

int32_t Script_ReadPoolU8(SCRIPT_BIT_CURSOR* cursor, uint32_t pool, uint8_t* out) {
  const uint8_t* v = PoolValue(cursor, pool, 1);
  if (!v) return 0;
  *out = *v;
  return 1;
}

int32_t Script_ReadPoolU16(SCRIPT_BIT_CURSOR* cursor, uint32_t pool, uint16_t* out) {
  const uint8_t* v = PoolValue(cursor, pool, 2);
  if (!v) return 0;
  *out = Load16(v);
  return 1;
}

int32_t Script_ReadPoolU32(SCRIPT_BIT_CURSOR* cursor, uint32_t pool, uint32_t* out) {
  const uint8_t* v = PoolValue(cursor, pool, 4);
  if (!v) return 0;
  *out = Load32(v);
  return 1;
}

// Floats come from pool 7, copied bit for bit.
int32_t Script_ReadPoolFloat(SCRIPT_BIT_CURSOR* cursor, float* out) {
  const uint8_t* v = PoolValue(cursor, 7, 4);
  if (!v) return 0;
  std::memcpy(out, v, 4);
  return 1;
}

// Resolves in two steps: pool 9 gives a string index, and the string table gives the text. The
// text is returned in place, so it lives as long as the database. The cursor moves only after both
// steps succeed.
int32_t Script_ReadPoolText(SCRIPT_BIT_CURSOR* cursor, const char16_t** out) {
  SCRIPT_BIT_CURSOR c = *cursor;
  uint16_t index = 0;
  if (!Script_ReadPoolU16(&c, 9, &index)) return 0;
  const RULE_DATABASE* db = cursor->database;
  if (index >= db->string_count || !db->strings) return 0;
  const uint8_t* table = static_cast<const uint8_t*>(Script_RulePointer(db->strings));
  if (table + 4ull * (index + 1) > cursor->end) return 0;
  *out = static_cast<const char16_t*>(Script_RulePointer(Load32(table + 4ull * index)));
  *cursor = c;
  return 1;
}
