// The online configuration: 64-bit values by key hash that the online
// service hands the game (key 0xfa004ac9 switches speech variation
// tracking). They are the server settings the account service receives; a
// key that is absent, or held as a value of another kind, reads 0.
#pragma once
#include <cstdint>

uint64_t Tangler_GetConfigValue(uint32_t key_hash);
