// The script value: the interpreter's stack slot, the object an accessor
// reads and the result it writes. Numbers are floats in value word 0 (the
// first payload member) whatever the type word says; objects are pointers
// in the payload, never owned. The statistics' native records (the stat
// selector, the stat line and the stat context) are carried in the payload
// itself, which is sized to hold the largest of them. Of the setters only
// those the statistics accessors need exist yet.
#pragma once
#include <cstdint>

#include "stats/context/stat_context.h"

struct PLAYERDATA;
struct TEAMDATA;

// A stat selector: a subject, a selector index (the window kind of the
// window stats) and the scope and extra word the other fields read.
struct STAT_SELECTOR {
  const PLAYERDATA* player;
  const TEAMDATA* team;
  int32_t index;
  int32_t scope;
  int32_t extra;
};

// A stat line, and the player- and team-statistics values it is made from:
// a team or a player (the player wins when both are set) and the scope;
// the extra word is the value's own (SCRIPT_VALUE::extra).
struct STAT_LINE_PAYLOAD {
  const TEAMDATA* team;
  const PLAYERDATA* player;
  uint32_t unused;
  int32_t scope;
};

union SCRIPT_PAYLOAD {
  float number;
  uint32_t words[4];
  const void* pointers[2];  // an object, or a pair
  float vector[4];
  STAT_SELECTOR selector;
  STAT_LINE_PAYLOAD line;
  StatContext context;
};

struct SCRIPT_VALUE {
  uint32_t type;  // 0 a plain number, 1 whole, 2 unsigned, 3 and above an object type
  uint32_t reserved[3];
  alignas(16) SCRIPT_PAYLOAD value;
  uint32_t extra;
  int32_t direction;
};
static_assert(sizeof(SCRIPT_PAYLOAD) >= sizeof(StatContext) && sizeof(SCRIPT_PAYLOAD) >= sizeof(STAT_SELECTOR),
              "the payload carries the stat records whole");

// Call kinds of a field row: 0 (object, result) accessor, 6 a cast.
constexpr int32_t SCRIPT_CALL_ACCESSOR = 0;
constexpr int32_t SCRIPT_CALL_CAST = 6;
using SCRIPT_ACCESSOR = int32_t (*)(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// A field of a script type; a type's rows end with an all-zero row.
struct SCRIPT_FIELD_ROW {
  uint32_t result_type;
  int32_t call_kind;
  SCRIPT_ACCESSOR accessor;
};

// 0, writing nothing, when either is null; else the whole source, then the type.
int32_t Script_CopyValueWithType(SCRIPT_VALUE* destination, const SCRIPT_VALUE* source, uint32_t type);
int32_t Script_SetValueType(SCRIPT_VALUE* value, uint32_t type);
// Value word 0 = the float, and the type; 1.
int32_t Script_SetFloatValue(SCRIPT_VALUE* value, uint32_t type, float number);
// The accessor of every cast row: the whole object, then type 0 (the row's
// result type is set by the caller).
int32_t Script_CastToBase(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
