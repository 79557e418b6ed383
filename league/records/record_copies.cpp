#include "league/records/record_copies.h"

#include <cstring>

#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/record_guard.h"
#include "league/records/record_utils.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/coach_stats.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_text.h"
#include "league/roster/tracked_store.h"

namespace record_copies_local {

// One step of a field-by-field copy.
enum COPY_KIND : uint8_t {
  COPY_VALUE,      // the source's bits of the field
  COPY_TEXT,       // a text reference: appended to the destination pool
  COPY_REFERENCE,  // a record reference: translated through the map
};
struct COPY_STEP {
  uint8_t kind;
  RECORD_FIELD field;
};

constexpr COPY_STEP V(uint16_t offset, uint8_t bit, uint8_t width) { return {COPY_VALUE, {offset, bit, width, 0}}; }
constexpr COPY_STEP W(uint16_t offset) { return V(offset, 0, 32); }
constexpr COPY_STEP T(uint16_t offset) { return {COPY_TEXT, {offset, 0, 32, 0}}; }
constexpr COPY_STEP R(uint16_t offset) { return {COPY_REFERENCE, {offset, 0, 32, 0}}; }

// A byte or halfword addressed through the aligned word that holds it, so
// that no read passes the end of the record.
constexpr RECORD_FIELD Narrow(uint32_t offset, uint8_t width) {
  return {static_cast<uint16_t>(offset & ~3u), static_cast<uint8_t>(8 * (offset & 3u)), width, 0};
}

// Player copy, steps up to the season-stat slots.
constexpr COPY_STEP kPlayerHead[] = {
    T(0), T(4),
    W(8), W(12), W(16), R(20), W(24), V(28, 0, 16), V(28, 16, 12), V(28, 28, 4),
    V(32, 0, 5), V(32, 5, 2), V(32, 7, 1), V(32, 8, 1), V(32, 9, 1), V(32, 10, 1), V(32, 11, 1), V(32, 12, 1),
    V(32, 13, 7), V(32, 20, 6), V(32, 26, 6),
    R(36), R(40), R(44), R(48),
    V(52, 0, 8), V(52, 8, 3), V(52, 11, 3), V(52, 14, 1), V(52, 15, 2), V(52, 17, 7), V(52, 24, 7), V(52, 31, 1),
    V(56, 0, 16), V(56, 16, 16), W(60), W(64),
};

// After the slots: career words, appearance, derived values, styles,
// contract, references and the words up to +324.
constexpr COPY_STEP kPlayerTail[] = {
    V(116, 0, 7), V(116, 7, 3), V(116, 10, 2), V(116, 12, 1), V(116, 13, 1), V(116, 14, 5), V(116, 19, 3),
    V(116, 22, 5), V(116, 27, 5),
    W(120), W(124), W(128), W(132), W(136), W(140), W(144), W(148),
    V(152, 0, 12), V(152, 12, 3), V(152, 15, 2), V(152, 17, 3), V(152, 20, 3), V(152, 23, 3), V(152, 26, 3),
    V(152, 29, 1), V(152, 30, 1),
    V(156, 0, 7), V(156, 7, 1), V(156, 8, 1), V(156, 9, 3), V(156, 12, 1), V(156, 13, 3), V(156, 16, 6),
    V(156, 22, 4), V(156, 26, 3),
    V(160, 0, 4), V(160, 4, 4), V(160, 8, 2), V(160, 10, 3), V(160, 13, 4), V(160, 17, 4), V(160, 21, 5),
    V(160, 26, 2), V(160, 28, 4),
    V(164, 0, 4), V(164, 4, 4), V(164, 8, 1), V(164, 9, 1), V(164, 10, 3), V(164, 13, 3), V(164, 16, 4),
    V(164, 20, 3), V(164, 23, 3), V(164, 26, 4),
    V(168, 0, 4), V(168, 4, 3), V(168, 7, 3), V(168, 10, 2), V(168, 12, 4), V(168, 16, 2), V(168, 18, 2),
    V(168, 20, 2), V(168, 22, 2), V(168, 24, 2), V(168, 26, 2), V(168, 28, 2), V(168, 30, 2),
    V(172, 0, 2), V(172, 2, 2), V(172, 4, 2), V(172, 6, 2), V(172, 8, 2), V(172, 10, 2), V(172, 12, 2),
    V(172, 14, 8), V(172, 22, 3), V(172, 25, 4),
    V(176, 0, 4), V(176, 4, 4), V(176, 8, 4), V(176, 12, 1), V(176, 13, 1), V(176, 14, 1), V(176, 15, 2),
    V(176, 17, 2), V(176, 19, 2), V(176, 21, 2), V(176, 23, 5),
    V(180, 0, 5), V(180, 5, 7), V(180, 12, 7), V(180, 19, 7),
    V(184, 0, 7), V(184, 7, 6), V(184, 13, 4), V(184, 17, 7), V(184, 24, 1), V(184, 25, 2), V(184, 27, 3),
    V(188, 0, 5), V(188, 5, 3), V(188, 8, 1), V(188, 9, 8), V(188, 17, 1), V(188, 18, 9),
    V(192, 0, 8), V(192, 8, 8), V(192, 16, 1), V(192, 17, 8), V(192, 25, 7),
    V(196, 0, 7), V(196, 7, 5), V(196, 12, 5), V(196, 17, 5), V(196, 22, 5), V(196, 27, 5),
    V(200, 0, 5), V(200, 5, 6), V(200, 11, 6), V(200, 17, 5), V(200, 22, 5), V(200, 27, 5),
    V(204, 0, 8), V(204, 8, 7), V(204, 15, 7), V(204, 22, 5), V(204, 27, 5),
    V(208, 0, 5), V(208, 5, 6), V(208, 11, 6), V(208, 17, 6), V(208, 23, 6), V(208, 29, 1), V(208, 30, 1),
    V(208, 31, 1),
    V(212, 0, 2), V(212, 2, 2), V(212, 4, 8), V(212, 12, 5), V(212, 17, 5), V(212, 22, 5), V(212, 27, 5),
    V(216, 0, 5), V(216, 5, 5), V(216, 10, 5), V(216, 15, 5), V(216, 20, 5), V(216, 25, 5), V(216, 30, 2),
    V(220, 0, 8), V(220, 8, 8), V(220, 16, 6), V(220, 22, 5), V(220, 27, 5),
    V(224, 0, 4), V(224, 4, 3), V(224, 7, 3), V(224, 10, 3), V(224, 13, 4), V(224, 17, 5), V(224, 22, 5),
    V(224, 27, 5),
    V(228, 0, 1), V(228, 1, 6), V(228, 7, 6), V(228, 13, 4), V(228, 17, 5), V(228, 22, 5), V(228, 27, 5),
    V(232, 0, 4), V(232, 4, 5), V(232, 9, 4), V(232, 13, 3), V(232, 16, 6), V(232, 22, 6), V(232, 28, 2),
    V(232, 30, 2),
    T(236), W(240), W(244), W(248), W(252), W(256), W(260), W(264), V(268, 0, 16), V(268, 16, 16), R(272), R(276),
    V(280, 0, 9), V(280, 9, 7), V(280, 16, 16),
    V(284, 0, 2), V(284, 2, 30), V(288, 0, 30), V(288, 30, 2),
    V(292, 0, 5), V(292, 5, 7), V(292, 12, 7), V(292, 19, 7), V(292, 26, 6),
    V(296, 0, 6), V(296, 6, 6), V(296, 12, 7), V(296, 19, 7), V(296, 26, 3), V(296, 29, 3),
    V(300, 0, 30), W(304), V(308, 0, 16), V(308, 16, 16), V(312, 0, 16),
    V(316, 0, 6), V(316, 6, 6), V(316, 12, 4), V(316, 16, 8), V(316, 24, 8),
    V(320, 0, 8), V(320, 8, 8), V(320, 16, 6), V(320, 22, 2), V(320, 24, 2), V(320, 26, 2), V(320, 28, 2),
    V(320, 30, 2),
    V(324, 0, 2), V(324, 2, 2), V(324, 4, 2), V(324, 6, 2), V(324, 8, 2), V(324, 10, 2), V(324, 12, 2),
    V(324, 14, 2), V(324, 16, 1),
};

constexpr COPY_STEP kStaffTail[] = {
    V(116, 0, 7), V(116, 7, 1), V(116, 8, 24),
    V(120, 0, 8), V(120, 8, 11), V(120, 19, 13),
    V(124, 0, 4), V(124, 4, 3), V(124, 7, 1), V(124, 8, 13),
    V(128, 0, 13), V(128, 13, 3), V(128, 16, 3), V(128, 19, 6), V(128, 25, 2), V(128, 27, 3),
    V(132, 0, 3), V(132, 3, 3), V(132, 6, 3), V(132, 9, 3), V(132, 12, 4), V(132, 16, 3),
};

constexpr COPY_STEP kCollege[] = {T(0),         W(4),          V(8, 0, 16),   V(8, 16, 16), V(12, 0, 7),
                                  V(12, 7, 11), V(12, 18, 1),  V(12, 19, 1),  V(12, 20, 8), W(16)};
constexpr COPY_STEP kName[] = {T(0), V(4, 0, 16), V(4, 16, 16), V(8, 0, 15), V(12, 0, 1)};
constexpr COPY_STEP kPair[] = {R(0), R(4), V(8, 0, 1)};

// Runs one step: reads the source, translates, stores through store (the
// record kind's guarded store). Texts are appended only for a store that
// will take them, so a locked roster's pool does not grow.
template <typename RECORD>
void Run(const COPY_STEP& step, RECORD* destination, const RECORD* source, const ROSTER_INDEX_MAP* map,
         ROSTERDATA* blob, void (*store)(RECORD*, RECORD_FIELD, int32_t), int32_t writable) {
  const int32_t raw = RosterRecord_ReadField(source, step.field);
  int32_t value = raw;
  if (step.kind != COPY_VALUE) {
    const void* target = Window_FromOffset(static_cast<uint32_t>(raw));
    void* translated = nullptr;
    if (step.kind == COPY_TEXT) {
      if (writable) translated = RosterData_AddPoolText(blob, static_cast<const char16_t*>(target));
    } else {
      translated = RosterData_TranslateThroughMap(target, map, blob);
    }
    value = static_cast<int32_t>(Window_ToOffset(translated));
  }
  store(destination, step.field, value);
}

template <typename RECORD, size_t N>
void RunAll(const COPY_STEP (&steps)[N], RECORD* destination, const RECORD* source, const ROSTER_INDEX_MAP* map,
            ROSTERDATA* blob, void (*store)(RECORD*, RECORD_FIELD, int32_t), int32_t writable) {
  for (const COPY_STEP& step : steps) Run(step, destination, source, map, blob, store, writable);
}

// A stat slot of the source becomes the position of its row in the map.
int32_t TranslateSlot(int32_t slot, const void* row, const ROSTER_INDEX_MAP* map) {
  if (slot == -1) return -1;
  return row ? RosterData_IndexThroughMap(row, map, -1) : -1;
}

RECORD_FIELD SlotField(uint32_t first, int32_t i) { return Narrow(first + 2 * static_cast<uint32_t>(i), 16); }

// Points the row's text field at the text cursor and copies the text
// there, or sets it null; store is the row's guarded store.
template <typename RECORD>
void ExportText(RECORD* row, uint16_t offset, const KZPTR32<char16_t>& text, char16_t** text_cursor,
                void (*store)(RECORD*, RECORD_FIELD, int32_t)) {
  const char16_t* t = text.get();
  if (!t) {
    store(row, RECORD_FIELD{offset, 0, 32, 0}, 0);
    return;
  }
  size_t n = 0;
  while (t[n]) ++n;
  std::memmove(*text_cursor, t, (n + 1) * 2);
  store(row, RECORD_FIELD{offset, 0, 32, 0}, static_cast<int32_t>(Window_ToOffset(*text_cursor)));
  *text_cursor += n + 1;
}

void StoreOnlineUpdate(ONLINETEAMUPDATA* record, RECORD_FIELD field, int32_t value) {
  RosterRecord_StoreOnlineTeamUpdateField(record, field, value);
}

}  // namespace record_copies_local

namespace RCL = record_copies_local;

int32_t RosterRecord_CopyPlayerFromRoster(PLAYERDATA* destination, const PLAYERDATA* source,
                                          const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  const int32_t writable = RosterRecord_IsWritable(destination);
  auto* store = &RosterRecord_StorePlayerField;
  RCL::RunAll(RCL::kPlayerHead, destination, source, map, destination_blob, store, writable);
  for (int32_t i = 0; i < 24; ++i) {
    const int32_t slot = source->stat_slots[i];
    store(destination, RCL::SlotField(68, i),
          RCL::TranslateSlot(slot, RosterData_GetSeasonStatRecord(slot), map));
  }
  RCL::RunAll(RCL::kPlayerTail, destination, source, map, destination_blob, store, writable);
  // Ratings, levels and attributes as they stand (not through the rating
  // setters, which would mark the cached overall stale).
  for (uint32_t b = 328; b < 363; ++b) store(destination, RCL::Narrow(b, 8), RosterRecord_ReadField(source, RCL::Narrow(b, 8)));
  for (uint8_t bit = 0; bit < 32; bit += 2) store(destination, {364, bit, 2, 0}, RosterRecord_ReadField(source, {364, bit, 2, 0}));
  for (uint8_t bit = 0; bit < 12; bit += 2) store(destination, {368, bit, 2, 0}, RosterRecord_ReadField(source, {368, bit, 2, 0}));
  for (uint32_t b = 372; b < 464; ++b) store(destination, RCL::Narrow(b, 8), RosterRecord_ReadField(source, RCL::Narrow(b, 8)));
  return 1;
}

int32_t RosterRecord_CopyStaffFromRoster(COACHDATA* destination, const COACHDATA* source,
                                         const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  const int32_t writable = RosterRecord_IsStaffWritable(destination);
  auto* store = &RosterRecord_StoreStaffField;
  RCL::Run(RCL::T(0), destination, source, map, destination_blob, store, writable);
  RCL::Run(RCL::T(4), destination, source, map, destination_blob, store, writable);
  RCL::Run(RCL::W(8), destination, source, map, destination_blob, store, writable);
  for (int32_t i = 0; i < 40; ++i) {
    const int32_t slot = source->stat_slots[i];
    store(destination, RCL::SlotField(12, i), RCL::TranslateSlot(slot, RosterData_GetCoachStatRecord(slot), map));
  }
  for (uint32_t b = 92; b <= 114; ++b) store(destination, RCL::Narrow(b, 8), RosterRecord_ReadField(source, RCL::Narrow(b, 8)));
  RCL::RunAll(RCL::kStaffTail, destination, source, map, destination_blob, store, writable);
  return 1;
}

int32_t RosterRecord_CopyCollegeFromRoster(COLLEGEDATA* destination, const COLLEGEDATA* source,
                                           const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  RCL::RunAll(RCL::kCollege, destination, source, map, destination_blob, &RosterRecord_StoreCollegeField,
              RosterRecord_IsWritable(destination));
  return 1;
}

int32_t RosterRecord_CopyNameFromRoster(NAMEDATA* destination, const NAMEDATA* source, const ROSTER_INDEX_MAP* map,
                                        ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  RCL::RunAll(RCL::kName, destination, source, map, destination_blob, &RosterRecord_StoreNameField,
              RosterRecord_IsWritable(destination));
  return 1;
}

int32_t RosterRecord_CopyDraftFromRoster(DRAFTDATA* destination, const DRAFTDATA* source, const ROSTER_INDEX_MAP* map,
                                         ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  RCL::RunAll(RCL::kPair, destination, source, map, destination_blob, &RosterRecord_StoreDraftField, 1);
  return 1;
}

int32_t RosterRecord_CopyOnlineTeamUpdateFromRoster(ONLINETEAMUPDATA* destination, const ONLINETEAMUPDATA* source,
                                                    const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  RCL::RunAll(RCL::kPair, destination, source, map, destination_blob, &RCL::StoreOnlineUpdate, 1);
  return 1;
}

int32_t RosterRecord_CopyUniformRecord(UNIFORMDATA* destination, const UNIFORMDATA* source,
                                           const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  const int32_t writable = RosterRecord_IsWritable(destination);
  for (uint16_t offset = 0; offset < sizeof(UNIFORMDATA); offset += 4) {
    const bool text = offset == 8 || offset == 12;
    RCL::Run(text ? RCL::T(offset) : RCL::W(offset), destination, source, map, destination_blob,
             &RosterRecord_StoreUniformField, writable);
  }
  return 1;
}

int32_t RosterRecord_CopyLineupRow(SPECIALTEAMDATA* destination, const SPECIALTEAMDATA* source,
                                               const ROSTER_INDEX_MAP* map, ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  for (uint16_t offset = 0; offset < 52; offset += 4)
    RCL::Run(RCL::R(offset), destination, source, map, destination_blob, &RosterRecord_StoreSpecialTeamField, 1);
  RCL::Run(RCL::W(52), destination, source, map, destination_blob, &RosterRecord_StoreSpecialTeamField, 1);
  return 1;
}

void RosterRecord_ExportPlayer(const PLAYERDATA* source, uint8_t** record_cursor, char16_t** text_cursor) {
  if (!source || !record_cursor || !*record_cursor || !text_cursor || !*text_cursor) return;
  auto* row = reinterpret_cast<PLAYERDATA*>(*record_cursor);
  std::memmove(row, source, sizeof(PLAYERDATA));
  auto* store = &RosterRecord_StorePlayerField;
  RCL::ExportText(row, 0, source->first_name, text_cursor, store);
  RCL::ExportText(row, 4, source->last_name, text_cursor, store);
  RCL::ExportText(row, 236, source->text236, text_cursor, store);
  for (int32_t i = 0; i < 24; ++i) store(row, RCL::SlotField(68, i), -1);
  *record_cursor += sizeof(PLAYERDATA);
}

void RosterRecord_ExportStaff(const COACHDATA* source, uint8_t** record_cursor, char16_t** text_cursor) {
  if (!source || !record_cursor || !*record_cursor || !text_cursor || !*text_cursor) return;
  auto* row = reinterpret_cast<COACHDATA*>(*record_cursor);
  std::memmove(row, source, sizeof(COACHDATA));
  RCL::ExportText(row, 0, source->first_name, text_cursor, &RosterRecord_StoreStaffField);
  RCL::ExportText(row, 4, source->last_name, text_cursor, &RosterRecord_StoreStaffField);
  *record_cursor += sizeof(COACHDATA);
}

void RosterRecord_CopyUniformWithTexts(const UNIFORMDATA* source, uint8_t** record_cursor, char16_t** text_cursor) {
  if (!source || !record_cursor || !*record_cursor || !text_cursor || !*text_cursor) return;
  auto* row = reinterpret_cast<UNIFORMDATA*>(*record_cursor);
  std::memmove(row, source, sizeof(UNIFORMDATA));
  RCL::ExportText(row, 8, source->text8, text_cursor, &RosterRecord_StoreUniformField);
  RCL::ExportText(row, 12, source->text12, text_cursor, &RosterRecord_StoreUniformField);
  *record_cursor += sizeof(UNIFORMDATA);
}

void RosterRecord_ClearTeamPlayers(TEAMDATA* team) {
  if (!team) return;
  for (uint16_t i = 0; i < 20; ++i) {
    RosterRecord_StoreTeamField(team, RECORD_FIELD{static_cast<uint16_t>(4 * i), 0, 32, 0}, 0);
    if (i < 5) RosterRecord_StoreTeamField(team, RECORD_FIELD{static_cast<uint16_t>(208 + 4 * i), 0, 32, 0}, 0);
  }
  RosterRecord_StoreTeamField(team, RECORD_FIELD{124, 8, 8, 0}, 0);
}

void RosterRecord_SetTeamNameTexts(TEAMDATA* team, const char16_t* text1, const char16_t* text2,
                                   const char16_t* text3, const char16_t* text4, const char16_t* text5) {
  if (!team || !RosterRecord_IsWritable(team)) return;
  RosterRecord_StoreRecordText(&team->name, team, text1, 15);
  RosterRecord_StoreRecordText(&team->abbreviation, team, text2, 3);
  RosterRecord_StoreRecordText(&team->text88, team, text3, 15);
  RosterRecord_StoreRecordText(&team->text92, team, text4, 15);
  RosterRecord_StoreRecordText(&team->text380, team, text5, 15);
  RosterRecord_MarkTeamModified(team);
}
