// The texts of an online league listing as the online service sends it:
// its name and id, its date, the time left, its open slots and their teams
// and its five settings. The listing's bytes are outside data: the name is
// read within its 32 bytes, and a setting outside its list writes nothing.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

class KZSTRINGBUFFER;

struct ONLINE_LEAGUE_LISTING {
  char name[32];
  int32_t id;          // +32
  uint32_t date;       // +36: LEAGUE_DATE
  uint32_t taken;      // +40: a bit per league slot 0..29
  uint32_t word44;
  uint32_t settings[5];  // +48, big-endian: A 0..8, B 0..3, C 0..4, D 0..12, E
  uint32_t word68;
  uint64_t time;  // +72
};
static_assert(offsetof(ONLINE_LEAGUE_LISTING, settings) == 48 && offsetof(ONLINE_LEAGUE_LISTING, time) == 72,
              "online league listing");

// Value: cell of an ONLINE_LEAGUE_LISTING.
void GameText_ExpandOnlineLeagueToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);
