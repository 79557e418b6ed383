// The rule compiler's model of a rule database and its two directions:
// RuleWriter_Build lays a model out as the stored chunk (self-relative
// pointers, value pools with their decision trees built from the values
// the actions use), RuleWriter_Read turns a stored chunk back into the
// model. Building what was read gives the same bytes for every chunk this
// writer made.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One argument: its kind letter (the natives table's kinds: B b H h W w f t)
// and its bits (a float's bits for 'f', a string-table index for 't').
struct RULE_WRITER_VALUE {
  char kind = 'B';
  uint32_t bits = 0;
};

struct RULE_WRITER_ACTION {
  uint32_t native = 0;
  std::vector<RULE_WRITER_VALUE> values;
};

struct RULE_WRITER_RULE {
  uint32_t control = 0;
  uint32_t channels = 0;
  std::vector<RULE_WRITER_ACTION> actions;  // the end marker is added
};

struct RULE_WRITER_RANGE {
  uint32_t first = 0;
  uint32_t length = 1;
  bool run = false;  // a single slot when clear (length 1)
};

// One condition-stream entry. A comparison's first continuing outcome goes
// on with the next entry; every later continuing outcome names its target
// entry (an index in the table's entry list) in branches, in the order less,
// equal, greater.
struct RULE_WRITER_ENTRY {
  uint8_t flags = 0xFF;
  float threshold = 0.0f;  // a signed byte when flags bit 5 is set (comparisons)
  std::vector<uint32_t> branches;
  uint32_t target = 0;   // hand-over
  uint32_t chance = 0;   // fire with bit 2
  std::vector<RULE_WRITER_RANGE> ranges;
};

struct RULE_WRITER_TABLE {
  uint32_t event_id = 0;
  uint32_t slot_count = 0;
  std::vector<uint8_t> initial_bits;      // (conditions + 7) / 8 bytes
  std::vector<uint16_t> expressions;      // per condition (condition 0's is stored as given)
  std::vector<uint32_t> starts;           // per condition: its first entry
  std::vector<RULE_WRITER_ENTRY> entries;  // the stream, in order
  std::vector<uint16_t> owners;           // slot_count
  std::vector<uint16_t> extra_rules;      // slot_count - rules
  std::vector<RULE_WRITER_RULE> rules;
};

struct RULE_WRITER_DATABASE {
  uint32_t identity = 0;
  uint8_t spare = 0;
  uint8_t max_stack = 8;
  int32_t v1 = 0;  // 335 event-index entries, else 349
  std::vector<std::vector<uint8_t>> expressions;  // bytecode, end opcode included
  std::vector<std::u16string> strings;
  std::vector<RULE_WRITER_TABLE> tables;  // ascending event ids
};

// 1 with the chunk in out; 0 with a reason in error when the model does
// not fit the format (an index or count out of bounds, a tree too large).
int32_t RuleWriter_Build(const RULE_WRITER_DATABASE& model, std::vector<uint8_t>* out, std::string* error);
// The model of a stored chunk (not fixed up): 0 with a reason when the
// chunk cannot be read or was not laid out by RuleWriter_Build's rules
// (argument kinds come from the natives table of the registry v1 names).
int32_t RuleWriter_Read(const uint8_t* data, size_t size, int32_t v1, RULE_WRITER_DATABASE* model,
                        std::string* error);

// A package holding the chunk as the data of one director database item
// (type DIRECTOR_RESOURCE_TYPE) named by name_hash.
int32_t RuleWriter_BuildPackage(const std::vector<uint8_t>& chunk, uint32_t name_hash, std::vector<uint8_t>* out);
