// The expression interpreter: one condition expression of a rule database,
// a short stack program over script values that reads game state through
// the registry dispatch and combines numbers. It keeps its state in the
// call (so an accessor may evaluate again) and bounds every read: a push
// past the holder's capacity, a pop from an empty stack or a read past the
// holder's end fails the program, as the bind-time check already refuses
// such programs.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

// The stack a database's slot owns: capacity values from base on; end is
// the end of the database chunk the programs come from.
struct SCRIPT_STACK_HOLDER {
  SCRIPT_VALUE* base;
  uint32_t capacity;
  const uint8_t* end;
};

// Where global and member calls go; Script_Interpret picks the dispatchers
// of the registry its flag names.
struct SCRIPT_INTERPRET_HOST {
  int32_t (*global)(const SCRIPT_EVENT* context, uint32_t global, uint8_t argument, SCRIPT_VALUE* output);
  int32_t (*field)(const SCRIPT_EVENT* context, uint32_t field, const SCRIPT_VALUE* object, uint8_t argument,
                   SCRIPT_VALUE* output);
};

// 1 when the program reached its end opcode (slot 0's number written to
// *result); 0 when a call failed, a divisor was zero or the program broke
// a bound (*result untouched). v1 nonzero: SCRIPT_REGISTRY_V1's dispatch.
int32_t Script_Interpret(const SCRIPT_STACK_HOLDER* holder, const SCRIPT_EVENT* context, const uint8_t* program,
                         float* result, int32_t v1);
int32_t Script_InterpretWith(const SCRIPT_INTERPRET_HOST& host, const SCRIPT_STACK_HOLDER* holder,
                             const SCRIPT_EVENT* context, const uint8_t* program, float* result);
