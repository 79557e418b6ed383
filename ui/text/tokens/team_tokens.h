// The team vocabulary: (pipe, cell holding the team record's address, rest
// of the token). A null record or rest, or an unlisted name, writes
// nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct TEAMDATA;

void GameText_ExpandTeamToken(KZSTRINGBUFFER* pipe, const TEAMDATA* const* team, const char16_t** cursor);
// The same as an argument writer: value is the address of a team pointer,
// the field's format the team token.
void GameText_WriteTeamArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
