#include "script/bind/script_value.h"

int32_t Script_CopyValueWithType(SCRIPT_VALUE* destination, const SCRIPT_VALUE* source, uint32_t type) {
  if (!destination || !source) return 0;
  *destination = *source;
  destination->type = type;
  return 1;
}

int32_t Script_SetValueType(SCRIPT_VALUE* value, uint32_t type) {
  if (value) value->type = type;
  return 1;
}

int32_t Script_SetFloatValue(SCRIPT_VALUE* value, uint32_t type, float number) {
  if (!value) return 0;
  value->value.number = number;
  value->type = type;
  return 1;
}

int32_t Script_CastToBase(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return Script_CopyValueWithType(result, object, 0);
}
