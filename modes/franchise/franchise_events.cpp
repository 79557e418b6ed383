/*
 * Keeps a cancel flag and three mark bytes per league slot, and supplies handlers for the
 * franchise event types of the league calendar. The flag holds its value until it is set again;
 * reading it does not clear it. Marks are set three at a time for one slot, read singly and
 * cleared for all slots together. The handlers ignore their arguments and return 1, and the table
 * after them has null entries that code indexing it must expect.
 */
#include "modes/franchise/franchise_events.h"

namespace franchise_events_local {
int32_t cancel = 0;
uint8_t marks[FRANCHISE_ADVANCE_SLOTS][3] = {};
}  // namespace franchise_events_local

namespace FEV = franchise_events_local;

void Franchise_SetCancelFlag(int32_t value) { FEV::cancel = value; }
int32_t Franchise_IsCancelRequested() { return FEV::cancel; }

void Franchise_SetAdvanceMarks(int32_t slot) {
  if (slot < 0 || slot >= FRANCHISE_ADVANCE_SLOTS) return;
  for (uint8_t& mark : FEV::marks[slot]) mark = 1;
}
int32_t Franchise_GetAdvanceMark(int32_t slot, int32_t mark) {
  // The mark index is checked as well as the slot because it selects one of only three bytes. An
  // index out of range reads 0, which looks the same as a mark that was never set.
  if (slot < 0 || slot >= FRANCHISE_ADVANCE_SLOTS || mark < 0 || mark > 2) return 0;
  return FEV::marks[slot][mark];
}
void Franchise_ClearAdvanceMarks() {
  // The reference keeps slot an array of three bytes; a plain auto would decay to a pointer and
  // the inner loop would not compile.
  for (auto& slot : FEV::marks)
    for (uint8_t& mark : slot) mark = 0;
}

// The franchise engine has no season step yet: every event is done at once.
#define FRANCHISE_LEAGUE_EVENT(n) \
  int32_t Franchise_OnLeagueEvent##n(LEAGUE_DATE, int32_t, void*) { return 1; }
// Expands to one definition per number in the header's list, the same list that makes the
// declarations, so the two stay in step. The table below is written by hand: a number added to the
// list also needs its entry at that index, as 12 would replace the null after
// Franchise_OnLeagueEvent11.
FRANCHISE_LEAGUE_EVENT_NUMBERS(FRANCHISE_LEAGUE_EVENT)
#undef FRANCHISE_LEAGUE_EVENT

// Indexed by handler number; the gaps are types whose handlers lie elsewhere.
const LEAGUE_EVENT_HANDLER FRANCHISE_LEAGUE_EVENT_HANDLERS[GAMEMODE_FRANCHISE_EVENT_HANDLERS] = {
    nullptr,                    // 0
    Franchise_OnLeagueEvent1,  Franchise_OnLeagueEvent2,  Franchise_OnLeagueEvent3,  Franchise_OnLeagueEvent4,
    Franchise_OnLeagueEvent5,  Franchise_OnLeagueEvent6,  Franchise_OnLeagueEvent7,  Franchise_OnLeagueEvent8,
    Franchise_OnLeagueEvent9,  Franchise_OnLeagueEvent10, Franchise_OnLeagueEvent11, nullptr,  // 9-12
    Franchise_OnLeagueEvent13, Franchise_OnLeagueEvent14, Franchise_OnLeagueEvent15, Franchise_OnLeagueEvent16,
    Franchise_OnLeagueEvent17, nullptr, Franchise_OnLeagueEvent19, nullptr,  // 17-20
    Franchise_OnLeagueEvent21, Franchise_OnLeagueEvent22, Franchise_OnLeagueEvent23, Franchise_OnLeagueEvent24,
    Franchise_OnLeagueEvent25, nullptr, Franchise_OnLeagueEvent27, Franchise_OnLeagueEvent28,  // 25-28
    Franchise_OnLeagueEvent29, Franchise_OnLeagueEvent30, Franchise_OnLeagueEvent31, nullptr,  // 29-32
    Franchise_OnLeagueEvent33, Franchise_OnLeagueEvent34, Franchise_OnLeagueEvent35, Franchise_OnLeagueEvent36,
    Franchise_OnLeagueEvent37, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 37-44
    nullptr, nullptr, nullptr, nullptr,                                                          // 45-48
    Franchise_OnLeagueEvent49, Franchise_OnLeagueEvent50, nullptr, nullptr, nullptr, nullptr,   // 49-54
    nullptr, nullptr, nullptr,                                                                   // 55-57
    Franchise_OnLeagueEvent58, Franchise_OnLeagueEvent59, Franchise_OnLeagueEvent60, Franchise_OnLeagueEvent61,
    Franchise_OnLeagueEvent62, Franchise_OnLeagueEvent63,  // 62-63
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 64-73
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 74-83
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,           // 84-92
    Franchise_OnLeagueEvent93,
};
