// Compiled rule databases: the data chunk of a director database item,
// used in place. In the file every pointer field is self-relative (distance
// from the field to its target plus one, 0 for none); the fix-up turns each
// into the target's window offset (a KZPTR32), once, when the item binds.
//
// The fix-up checks the whole chunk before it writes a byte: every pointer,
// string, tree node, pool value, condition entry, expression and action
// stream must stay inside the chunk and every count and index inside its
// table. A chunk that fails is refused whole and left byte for byte;
// Script_GetRuleDatabaseError says why. The readers below (condition
// entries, decision trees, pools) serve the check and the run time alike,
// and every one of them stops at the end it is given.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t RULE_POOL_COUNT = 10;
constexpr uint32_t RULE_V2_EVENT_COUNT = 349;
constexpr uint32_t RULE_MAX_RULES = 65535;

struct RULE_DATABASE {
  uint32_t identity;
  uint8_t spare;      // not read
  uint8_t max_stack;  // expression stack slots, 1..255
  uint16_t expression_count;
  uint16_t max_conditions;
  uint16_t max_slots;
  uint32_t string_count;
  uint32_t strings;  // -> string_count text pointers
  uint32_t events;   // -> one table pointer per event id (335 or 349)
  uint32_t pools;    // -> RULE_POOL_COUNT pool pointers
  // expression_count program pointers follow
};
static_assert(sizeof(RULE_DATABASE) == 28, "rule database header");

struct RULE_VALUE_POOL {
  uint32_t values;
  uint32_t tree;  // 16-bit nodes
};
static_assert(sizeof(RULE_VALUE_POOL) == 8, "value pool");

struct RULE_EVENT_TABLE {
  uint32_t rule_count;
  uint16_t condition_count;
  uint16_t slot_count;
  uint32_t initial_bits;  // (C + 7) / 8 bytes
  uint32_t stream;        // condition stream bytes
  uint32_t conditions;    // C x {u16 expression, u16 advance}
  uint32_t owners;        // K x u16 condition index
  uint32_t extra_rules;   // (K - R) x u16 rule index
  // rule_count RULE_RECORD pointers follow
};
static_assert(sizeof(RULE_EVENT_TABLE) == 28, "rule event table");

struct RULE_RECORD {
  uint32_t control;   // priority, start stamp, cooldown, repeat, unit
  uint32_t channels;  // bits 1..27
  // the action bit stream follows
};
static_assert(sizeof(RULE_RECORD) == 8, "rule record");

// Element width in bytes of each value pool's array (pool 8 is never read).
constexpr uint32_t RULE_POOL_WIDTH[RULE_POOL_COUNT] = {4, 1, 1, 2, 2, 4, 4, 4, 0, 2};

// Checks the stored chunk [database, database + size) and, when it passes,
// converts its pointers in place (the chunk must lie in the address
// window). v1 selects 335 event-index entries, else 349. 1 when fixed up;
// 0 with the chunk unchanged and the reason kept.
int32_t Script_FixUpRuleDatabase(void* database, uint32_t size, int32_t v1);
// The check alone, on a stored chunk; nothing is written.
int32_t Script_CheckRuleDatabase(const void* database, uint32_t size, int32_t v1);
const char* Script_GetRuleDatabaseError();

// A fixed-up database's parts (null for none or an index past the table).
uint32_t Script_GetRuleEventCount(int32_t v1);
const RULE_EVENT_TABLE* Script_GetRuleEventTable(const RULE_DATABASE* database, int32_t v1, uint32_t event_id);
const uint8_t* Script_GetRuleExpression(const RULE_DATABASE* database, uint32_t index);
const RULE_VALUE_POOL* Script_GetRulePool(const RULE_DATABASE* database, uint32_t pool);
const RULE_RECORD* Script_GetRuleRecord(const RULE_EVENT_TABLE* table, uint32_t rule);
const uint8_t* Script_GetRuleActions(const RULE_RECORD* record);
// Target of a fixed-up pointer field.
const void* Script_RulePointer(uint32_t field);

// The condition stream. An entry decoded at a byte position of the table's
// stream: where each outcome continues (-1: the condition ends there), the
// hand-over target and the range list of hand-over and fire entries.
enum RULE_ENTRY_KIND : uint32_t { RULE_ENTRY_END = 0, RULE_ENTRY_COMPARE, RULE_ENTRY_HANDOVER, RULE_ENTRY_FIRE };
enum RULE_OUTCOME : uint32_t { RULE_LESS = 0, RULE_EQUAL = 1, RULE_GREATER = 2 };

struct RULE_CONDITION_ENTRY {
  uint32_t kind;
  uint8_t flags;
  float threshold;    // comparisons
  int64_t next[3];    // comparisons: per outcome (less, equal, greater)
  uint32_t target;    // hand-over: condition index
  uint32_t chance;    // fire: 0..255 (255 when no chance byte)
  uint32_t range_count;
  uint32_t ranges;    // stream position of the first range
  int64_t following;  // hand-over and fire: the next entry, -1 when the condition ends
  uint32_t length;    // bytes of the whole entry
};

// Decodes the entry at pos of a stream that may be read up to size bytes.
// c and k are the table's condition and slot counts (they fix the widths
// and bound the target and the ranges). 0 when the entry leaves the stream
// or names a condition or slot out of bounds.
int32_t Script_ReadConditionEntry(const uint8_t* stream, uint64_t size, uint64_t pos, uint32_t c, uint32_t k,
                                  RULE_CONDITION_ENTRY* entry);
// Range r of a decoded entry: slots first .. first + length - 1.
int32_t Script_ReadConditionRange(const uint8_t* stream, uint64_t size, const RULE_CONDITION_ENTRY& entry,
                                  uint32_t r, uint32_t k, uint32_t* first, uint32_t* length);

// A read position in an action bit stream; the reads stop at end.
struct SCRIPT_BIT_CURSOR {
  const uint8_t* byte;
  uint32_t bit;  // 0..7, least significant first
  const RULE_DATABASE* database;
  const uint8_t* end;  // the chunk's end
};

// Walks a pool's decision tree (nodes may be read up to the cursor's end)
// and yields the leaf's value index. 0 when a node or bit lies past the end
// or a jump is 0.
int32_t Script_WalkDecisionTree(SCRIPT_BIT_CURSOR* cursor, const uint16_t* tree, uint32_t* index);
// Decodes one value of a pool at the cursor: 0 when the pool is missing or
// the tree or the value leaves the chunk.
int32_t Script_ReadNativeIndex(SCRIPT_BIT_CURSOR* cursor, uint32_t* out);
int32_t Script_ReadPoolU8(SCRIPT_BIT_CURSOR* cursor, uint32_t pool, uint8_t* out);
int32_t Script_ReadPoolU16(SCRIPT_BIT_CURSOR* cursor, uint32_t pool, uint16_t* out);
int32_t Script_ReadPoolU32(SCRIPT_BIT_CURSOR* cursor, uint32_t pool, uint32_t* out);
int32_t Script_ReadPoolFloat(SCRIPT_BIT_CURSOR* cursor, float* out);
// The pools by the kinds the natives take: 1 and 2 bytes, 3 and 4 16-bit,
// 5 and 6 32-bit values.
inline int32_t Script_ReadPoolByteA(SCRIPT_BIT_CURSOR* c, uint8_t* out) { return Script_ReadPoolU8(c, 1, out); }
inline int32_t Script_ReadPoolByteB(SCRIPT_BIT_CURSOR* c, uint8_t* out) { return Script_ReadPoolU8(c, 2, out); }
inline int32_t Script_ReadPoolShortA(SCRIPT_BIT_CURSOR* c, uint16_t* out) { return Script_ReadPoolU16(c, 3, out); }
inline int32_t Script_ReadPoolShortB(SCRIPT_BIT_CURSOR* c, uint16_t* out) { return Script_ReadPoolU16(c, 4, out); }
inline int32_t Script_ReadPoolIntA(SCRIPT_BIT_CURSOR* c, uint32_t* out) { return Script_ReadPoolU32(c, 5, out); }
inline int32_t Script_ReadPoolIntB(SCRIPT_BIT_CURSOR* c, uint32_t* out) { return Script_ReadPoolU32(c, 6, out); }
// The database's own string (no copy) named by a pool-9 index.
int32_t Script_ReadPoolText(SCRIPT_BIT_CURSOR* cursor, const char16_t** out);
