// Display texts of roster records as text values: team names, a player's
// number and full names. They live with the text values because the
// records' own layer sits below the user interface.
#pragma once
#include <cstdint>

#include "ui/menu/text_value.h"

struct TEAMDATA;
struct PLAYERDATA;

// The localized text id +96 (resp. +100) with bit 0 set when it is
// non-zero, else the stored text +80 (resp. +84) to its terminator; a team
// without that text gives the empty value.
TEXT_VALUE RosterRecord_GetTeamNameText(const TEAMDATA* team);
TEXT_VALUE RosterRecord_GetTeamSecondNameText(const TEAMDATA* team);
// Replaces the value with the number held in +52 bits 17-23.
void RosterRecord_MakeNumberText(TEXT_VALUE* value, const PLAYERDATA* player);
// "{0} {1}" of the names at +0 and +4, formatted into one process-wide
// buffer of 64 characters that the value refers to; the next call
// overwrites it.
TEXT_VALUE RosterRecord_FormatFullName(const void* record);
