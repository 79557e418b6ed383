// The draft class: up to 80 prospective players kept outside the roster
// tables, each a self-contained 952-byte record (the exported player row,
// a private copy of its head and its own texts). While a prospect sits in
// the class its id key (+28 low half) and unique id (+282) hold 49150 +
// its position. The save manager stores the class ("FDC") and loads it.
//
// In stored form a record's texts and head are self-relative inside the
// record, its college and team are ids (-1 none), its other references
// are cleared and its birth-year field holds the age. A stored class is
// outside input: a load refuses a block below 80 records or a buffer below
// 80 records, checks every used record inside its own 952 bytes (texts
// terminated in the text area, the head exactly at +464) before any byte
// of the class changes, and ends the used part at the first record whose
// id is not 49150 + its position, so blank records are never applied.
// Main thread only.
#pragma once
#include <cstdint>

#include "league/records/player_data.h"
#include "league/roster/head_data.h"

constexpr int32_t DRAFT_CLASS_SIZE = 80;
constexpr int32_t DRAFT_PROSPECT_ID_BASE = 49150;
constexpr int32_t DRAFT_PROSPECT_TEXT_CHARACTERS = 192;

struct DRAFT_PROSPECT {
  PLAYERDATA row;  // +0: head reference at +464 while in memory
  HEADDATA head;   // +464
  char16_t texts[DRAFT_PROSPECT_TEXT_CHARACTERS];  // +568: first, last, +236
};
static_assert(sizeof(DRAFT_PROSPECT) == 952, "draft prospect record");

int32_t RosterData_AllocDraftClass(int32_t count);
void RosterData_FreeDraftClass();
DRAFT_PROSPECT* RosterData_GetDraftClass();
int32_t RosterData_GetDraftClassCount();
DRAFT_PROSPECT* RosterData_GetDraftProspect(int32_t index);
uint32_t RosterData_GetDraftClassByteSize();
int32_t RosterData_GetDraftProspectSize();

// The row with its texts (cut to the text area) and head into the record.
// The record's references become window offsets, so it must lie in the
// address window (the class's block). RosterData_StoreCreatedPlayer
// stores a created player's row into any buffer.
void RosterData_ExportDraftProspect(const PLAYERDATA* player, DRAFT_PROSPECT* record);
// Stored form of one record into out, and back in place.
void RosterData_StoreDraftProspect(DRAFT_PROSPECT* out, const DRAFT_PROSPECT* record);
void RosterData_LoadDraftProspect(DRAFT_PROSPECT* record);
// 1 when a stored record's references all stay inside its 952 bytes.
int32_t RosterData_IsDraftProspectSound(const DRAFT_PROSPECT* stored);

// 1 when added (or without a block), 0 for a full class or a null player.
int32_t RosterData_AddToDraftClass(PLAYERDATA* player);
void RosterData_MoveProspectsToDraftClass();
// buffer: 80 records; the used ones stored, the rest cleared. Result: used.
int32_t RosterData_StoreDraftClass(void* buffer);
// size: the bytes available at buffer. Result: the records used; 0 when
// refused (the class unchanged) or for a class without prospects.
int32_t RosterData_LoadDraftClass(const void* buffer, uint32_t size);
// Over the stored records of the class's capacity (at most 80); the texts
// of a record whose reference leaves it are not counted as names.
int32_t RosterData_CountDraftClassTexts(const DRAFT_PROSPECT* records);
int32_t RosterData_CollectDraftClassNewNames(const char16_t** out, int32_t capacity, const DRAFT_PROSPECT* records);

void RosterData_SetDraftClassLoaded(int32_t flag);
int32_t RosterData_IsDraftClassLoaded();
void RosterData_SetDraftClassUnsaved(int32_t flag);
int32_t RosterData_ConfirmDraftClassLeave();

void RosterData_ApplyDraftClass();
int32_t RosterData_GenerateDraftClass();
