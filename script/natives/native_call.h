// The native call trampoline: an action of a rule is a native index and the
// values of that native's arguments, each coded as a path through the
// decision tree of one of the database's value pools. The row's signature
// class alone says how many values of which kinds are decoded, in which
// order, and whether the native reports a status. The two natives tables
// (one per script registry) are constant in shape; the natives of
// subsystems that own what an action drives are handed down row by row
// (Script_SetNativeRow), and until then a row holds the empty native of its
// class: nothing happens, and a status native reports
// SCRIPT_NATIVE_FAILED, never a success it did not earn.
#pragma once
#include <cstdint>

#include "script/runtime/rule_database.h"

constexpr uint32_t SCRIPT_NATIVE_DONE = 0;
constexpr uint32_t SCRIPT_NATIVE_RUNNING = 1;
constexpr uint32_t SCRIPT_NATIVE_FAILED = 2;

constexpr uint32_t SCRIPT_NATIVES_V1_ROWS = 1863;
constexpr uint32_t SCRIPT_NATIVES_V2_ROWS = 1867;
constexpr uint32_t SCRIPT_SIGNATURE_CLASSES = 100;
constexpr uint32_t SCRIPT_NATIVE_MAX_PARAMETERS = 13;

// A native as stored in a row; called through the function type of the
// row's class: parameters in the class's order (uint8_t, int8_t, uint16_t,
// int16_t, uint32_t, int32_t, float, const char16_t*), returning void, or
// uint32_t for the status classes.
using SCRIPT_NATIVE_FN = void (*)();

struct SCRIPT_NATIVE_ROW {
  uint32_t signature_class;
  SCRIPT_NATIVE_FN native;  // null only on the empty rows
  SCRIPT_NATIVE_FN resume;  // set on the status rows
};

// The two registries' natives tables, row 0 empty in both.
using SCRIPT_NATIVES_V1 = SCRIPT_NATIVE_ROW[SCRIPT_NATIVES_V1_ROWS];
using SCRIPT_NATIVES_V2 = SCRIPT_NATIVE_ROW[SCRIPT_NATIVES_V2_ROWS];

// The table of a registry (v1 nonzero: SCRIPT_NATIVES_V1, else
// SCRIPT_NATIVES_V2).
const SCRIPT_NATIVE_ROW* Script_GetNativesTable(int32_t v1, uint32_t* rows);
// Parameter kinds of a class in the numbering of a registry's table, one
// letter per parameter: B u8, b s8, H u16, h s16, W u32, w s32, f float,
// t text. Null past 99.
const char* Script_GetSignatureKinds(int32_t v1, uint32_t signature_class);
int32_t Script_SignatureHasStatus(int32_t v1, uint32_t signature_class);
// The V2 row of a V1 row, -1 for the two V1 rows V2 removed.
int32_t Script_GetV2NativeRow(uint32_t v1_row);
// An owner's native for a row (its resume function for the status rows).
// 0 when the row is past the table or is one of the empty rows.
int32_t Script_SetNativeRow(int32_t v1, uint32_t row, SCRIPT_NATIVE_FN native, SCRIPT_NATIVE_FN resume);
// Puts back the empty natives of every row (tests and module start).
void Script_ResetNativeRows();

// Decodes one call at the cursor and, when execute is set, calls the
// native (column nonzero) or the resume function (column 0). The status of
// a status class, else 0 (and 0 whenever execute is 0); a row past the
// table, an empty row, a class above 99 or a value that cannot be decoded
// give SCRIPT_NATIVE_FAILED.
uint32_t Script_CallNative(SCRIPT_BIT_CURSOR* cursor, int32_t execute, int32_t column);
uint32_t Script_CallNativeB(SCRIPT_BIT_CURSOR* cursor, int32_t execute, int32_t column);
// Decodes one call and calls nothing: 1 with the native index (0 is the
// end of an action list, its arguments not decoded); 0 when the index is
// past the table or a value cannot be decoded.
int32_t Script_SkipNativeCall(SCRIPT_BIT_CURSOR* cursor, int32_t v1, uint32_t* index);
