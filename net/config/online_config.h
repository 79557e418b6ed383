// The online configuration: 64-bit values by key hash that the online
// service hands the game (key 0xfa004ac9 switches speech variation
// tracking). No configuration reaches this build, so every key reads 0.
#pragma once
#include <cstdint>

uint64_t Tangler_GetConfigValue(uint32_t key_hash);
