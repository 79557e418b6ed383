// A user slot's team history: the 33192-byte record the game links a team
// to at match start (gameplay reads and writes it through the shell). A
// profile keeps no history yet, so no slot has one. Main thread only.
#pragma once
#include <cstdint>

// The slot's history record while the slot is active; null while profiles
// keep none, and for a slot outside 0..9.
void* VelkoMenu_GetUserHistory(int32_t slot);
