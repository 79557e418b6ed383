// Keyed parameter tables carried inside loaded data: a row count, 12 more
// header bytes, then 32-byte rows. A row of kind 3 holds a self-relative
// pointer in its first word. The table has no fixed-up flag: its owner fixes
// it up once after loading and undoes it once before writing it out.
#pragma once
#include <cstdint>

constexpr uint32_t KZPARAMETER_KIND_POINTER = 3;

struct KZPARAMETER_ROW {
  uint32_t value[4];
  uint32_t kind;
  uint32_t key;
  uint32_t unused[2];
};
static_assert(sizeof(KZPARAMETER_ROW) == 32, "parameter row is 32 bytes");

struct KZPARAMETER_TABLE {
  uint32_t count;
  uint32_t reserved[3];
  KZPARAMETER_ROW rows[1];
};
static_assert(sizeof(KZPARAMETER_TABLE) == 48, "parameter table with one row");

KZPARAMETER_ROW* Util_FindParameter(KZPARAMETER_TABLE* table, uint32_t key);
// 1; with a blob, every pointer must land inside [blob, blob + blob_size)
// and the table inside it too, else 0 and nothing is written.
int Util_FixUpParameterTable(KZPARAMETER_TABLE* table, const void* blob = nullptr, uint32_t blob_size = 0);
int Util_UnfixParameterTable(KZPARAMETER_TABLE* table);
