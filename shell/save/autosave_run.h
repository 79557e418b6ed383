// Automatic saves: the files that the automatic-save registry has queued
// are written through the save path with the silent flag, each under its
// entry's file name, while the menu framework shows the type's notice.
//
// The automatic-save table names the types that have an automatic save,
// the writer of each payload and whether a manual save of the type is
// recorded as the type's current file. A writer answers 1 when it filled
// the payload; an owner with no routine in the program fills nothing and
// the entry is skipped. A league type writes only when the league mode is the one
// its kind belongs to. Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;

constexpr uint32_t SAVE_TEXT_AUTOSAVING = 0x52518863;
constexpr uint32_t SAVE_TEXT_SAVE_IMPOSSIBLE = 0x6AA3B4FA;

// 1 when the type has a row in the automatic-save table that records a
// manual save ("USR" follows the user-profile rule instead: 0 here).
int32_t Main_IsAutosaveRecorded(int32_t type);
// 1 when the type has a row in the automatic-save table.
int32_t Main_HasAutosaveRow(int32_t type);

// The per-frame run of the queued automatic saves; a call from inside a
// run does nothing.
void Main_RunAutosaves(MENU_PROCESS* menu);
// Writes one registry entry's file now (silently).
void Main_AutosaveEntry(MENU_PROCESS* menu, int32_t entry);
// Starts a new default file of the type in its entry and queues it; 0 for
// a type without one.
int32_t Main_StartAutosaveOf(int32_t type, int32_t a, int32_t b);
// The same for "OFG": the default name followed by the number (0 adds
// nothing).
int32_t Main_StartAutosaveOfNumbered(int32_t number, int32_t a, int32_t b);
// Writes the "LRF", "LND" or "LSC" entry at once; 1 when it wrote.
int32_t Main_AutosaveNow(MENU_PROCESS* menu, int32_t type);
