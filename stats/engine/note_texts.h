// The texts of a stat note: each of the 84 note rows has up to three
// builders, each a localized text (by hash) and the argument producers
// whose texts fill its arguments in order (the note's team and player
// names, the stat kind's and the scope's texts, formatted stat values, the
// ordinal of a count, a player's list of double figures). The texts are
// the text layer's values, built through STATS_NOTE_TEXT_SERVICES
// (stats/engine/timed_notices.h); here each is an opaque one-word handle.
// Main thread only.
#pragma once
#include <cstdint>

struct STAT_NOTE;

constexpr int32_t STATS_NOTE_BUILDERS = 3;
constexpr int32_t STATS_NOTE_PRODUCERS = 23;  // positions 0..22

// A handle of the text layer's value (empty when 0).
using STAT_NOTE_TEXT = uintptr_t;

// Builder b (0..2) of a row: its text hash (0 when the row has none) and
// its producers.
struct STAT_NOTE_BUILDER {
  uint32_t text_hash;
  int8_t producers[4];
  int8_t count;
};
const STAT_NOTE_BUILDER* Stats_GetNoteBuilder(int32_t row, int32_t builder);

// Builds text b of the note into out (released first by the caller); 0 and
// out empty when the row has no such builder or the note is null.
int32_t Stats_BuildNoteText(const STAT_NOTE* note, int32_t builder, STAT_NOTE_TEXT* out);
// One argument: producer position 0..22 for the note into out (the empty
// text for a position outside 0..22, or when the note lacks the team or
// player the producer needs).
void Stats_ProduceNoteArgument(const STAT_NOTE* note, int32_t position, STAT_NOTE_TEXT* out);

// The text ids of a stat kind's texts A (form 0) and B (form 1), for
// scopes below 24 or from 24 ("NOTEKIND<kind>_<1..4>"), and of the scope
// texts A and B of entry i of the scope list 0, 1, 2, 3, 4, 5, 7, 8, 24,
// 19, 21 ("NOTESCOPE<i>_<1|2>"); 0 outside.
uint32_t Stats_GetNoteKindText(int32_t stat_kind, int32_t scope, int32_t form);
uint32_t Stats_GetNoteScopeText(int32_t scope, int32_t form);
