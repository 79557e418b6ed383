// The draft-pick vocabulary: (pipe, address of the one-byte pick record,
// rest of the token): its round, number, year, the teams that hold and
// held it and its value grade. A null rest or an unlisted name writes
// nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

void GameText_ExpandPickToken(KZSTRINGBUFFER* pipe, const uint8_t* pick, const char16_t** cursor);
