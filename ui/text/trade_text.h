// The texts of a franchise trade proposal (its teams' players and picks by
// screen slot, the whole proposal, each team's payroll room and roster size
// after it) and of a franchise calendar event (its number, a countdown to
// its day, its trade, its type). The proposal is read through the
// franchise queries; without them nothing is found. Main thread only.
#pragma once
#include <cstdint>

class KZSTRINGBUFFER;
struct PLAYERDATA;
struct TEAMDATA;

// A calendar event: word 0 bits 18-23 the signed type, +6 its number (for
// dated events a count of league days).
struct GAMETEXT_CALENDAR_EVENT {
  uint32_t word0;
  uint16_t word4;
  int16_t number;
};

// A screen slot name: the player bound to its player slot (null none), and
// the team slot's team and the column; an unknown name returns null and
// leaves team and column as they are.
const PLAYERDATA* GameText_ResolveTradeSlot(uint32_t name, const TEAMDATA** team, int32_t* column);
// The team bound to team slot 0, 1 or 2 by its name; null for another.
const TEAMDATA* GameText_ResolveTradeTeam(uint32_t name);

// Value: cell of a trade proposal.
void GameText_ExpandTradeToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
// Value: cell of a GAMETEXT_CALENDAR_EVENT.
void GameText_WriteCalendarEvent(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
