// The player vocabulary: (pipe, cell holding the player record's address,
// rest of the token). A null record or rest, or an unlisted name, writes
// nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct PLAYERDATA;

void GameText_ExpandPlayerToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player, const char16_t** cursor);
// A season-record player's tokens are the player vocabulary's.
void GameText_ExpandSeasonPlayerToken(KZSTRINGBUFFER* pipe, const PLAYERDATA* const* player, const char16_t** cursor);
// The same as an argument writer: value is the address of a player pointer,
// the field's format the player token.
void GameText_WritePlayerArgument(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
