/*
 * Finds rows in a parameter table by key and converts its pointer rows between the stored and the
 * fixed-up form. Conversion leaves kind alone, so undoing finds exactly the rows that fixing up
 * changed.
 */
#include "engine/resource/resource_parameters.h"

#include "engine/resource/resource_handler.h"

KZPARAMETER_ROW* Util_FindParameter(KZPARAMETER_TABLE* table, uint32_t key) {
  if (!table) return nullptr;
  for (uint32_t i = 0; i < table->count; ++i) {
    if (table->rows[i].key == key) return &table->rows[i];
  }
  return nullptr;
}

int Util_FixUpParameterTable(KZPARAMETER_TABLE* table, const void* blob, uint32_t blob_size) {
  if (!table) return 0;
  if (blob) {
    const uint8_t* b = static_cast<const uint8_t*>(blob);
    const uint8_t* t = reinterpret_cast<const uint8_t*>(table);
    if (t < b || static_cast<uint64_t>(t - b) + 16 > blob_size) return 0;
    // Dividing the remaining room avoids an overflow that count * 32 could cause. A table at the
    // start of a 112-byte blob has (112 - 16) / 32 = 3 rows at most.
    if ((blob_size - static_cast<uint64_t>(t - b) - 16) / 32 < table->count) return 0;
    for (uint32_t i = 0; i < table->count; ++i) {
      KZPARAMETER_ROW& row = table->rows[i];
      if (row.kind == KZPARAMETER_KIND_POINTER && !Util_CheckSelfRelative(&row.value[0], blob, blob_size, 1, 1))
        return 0;
    }
  }
  // Writing starts only after each row has passed, so a refused table is never left half
  // converted.
  for (uint32_t i = 0; i < table->count; ++i) {
    if (table->rows[i].kind == KZPARAMETER_KIND_POINTER) Util_FixUpSelfRelative(&table->rows[i].value[0]);
  }
  return 1;
}

int Util_UnfixParameterTable(KZPARAMETER_TABLE* table) {
  if (!table) return 0;
  for (uint32_t i = 0; i < table->count; ++i) {
    if (table->rows[i].kind == KZPARAMETER_KIND_POINTER) Util_UndoSelfRelative(&table->rows[i].value[0]);
  }
  return 1;
}
