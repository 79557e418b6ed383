// Single players moving into the installed roster: a standalone player
// (created or downloaded, a PLAYERDATA with self-relative references, ids in
// +36 and +40 and its own head record) installed into a free created-player
// slot; a generated player record with its head values (568 bytes, absolute
// references) applied onto a row; the list of typed texts (DIRTYSTRINGDATA,
// table 1); the first free-agent list (block 0 of table 8).
//
// A standalone record is outside input: it is checked inside the size it
// comes with (every reference inside it, texts terminated inside it, the
// head record whole) before any byte of the roster changes, and is only
// read, never converted in place. Its references to foreign records (+20,
// +48, +272, +276) end null in the slot. Texts go into the slot's own
// storage; a slot whose text is shared (a name-table text, the pool's empty
// text) gets storage of its own from the pool instead. Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

struct PLAYERDATA;
struct HEADDATA;

constexpr uint32_t STANDALONE_PLAYER_MIN_SIZE = 464;
constexpr uint32_t PLAYER_RECORD_WITH_HEAD_SIZE = 568;
constexpr int32_t PLAYER_TEXT_CAPACITY = 16;  // characters with the terminator

// 1 when the record of size bytes may be installed (status code 1 included).
int32_t RosterData_CheckStandalonePlayer(const void* record, uint32_t size);
// The filled created-player slot, or null (nothing changed) when the record
// fails the check, its status code is not 1, no created-player slot is free
// or the slot is write-locked.
PLAYERDATA* RosterData_InstallStandalonePlayer(const void* record, uint32_t size);

// record: 464 bytes of PLAYERDATA, then the 104 head bytes. 1, or 0 when
// either is null. A name the pool cannot take becomes a random name of the
// record's name group (the operation services' franchise names), or the
// pool's empty text without a franchise engine.
int32_t RosterData_ApplyPlayerRecord(const void* record, PLAYERDATA* destination);

// Lists a text in the first free row; 0 (nothing written) when every row
// is taken or the text is null.
int32_t RosterData_RecordDirtyText(char16_t* text);
void RosterData_ClearDirtyTexts();

// The list operations on block 0 of table 8; 0 without a block.
int32_t RosterData_AddFreeAgent(PLAYERDATA* player);
int32_t RosterData_RemoveFreeAgent(PLAYERDATA* player);
int32_t RosterData_RemoveFreeAgentAt(int32_t position);
int32_t RosterData_SwapFreeAgents(int32_t a, int32_t b);

// Writes text (cut to capacity - 1 characters) into the storage that
// *field designates on record by the in-place text rule; shared storage is
// never written through. The record's guard and mark are the caller's.
void RosterData_StoreSlotText(KZPTR32<char16_t>* field, const void* record, const char16_t* text,
                              int32_t capacity);
// 1 when text is storage other records share (a name-table text or the
// pool's empty text).
int32_t RosterData_IsSharedText(const char16_t* text);
