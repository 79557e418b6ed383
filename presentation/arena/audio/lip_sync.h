// The announcers' lip-sync as gameplay starts it: the speech-animation
// track of a line is named "%05dlx-%05d" from its bank and line id and
// plays on the speaking actor's talking head (one each for the two
// court-side announcers; a third speaker takes the older one's). A new
// line replaces the one playing; a line without its track leaves the head
// silent. The last name asked for is kept. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct ARENA_TALKING_HEAD;

constexpr int32_t ARENA_LIP_SYNC_SPEAKERS = 2;

// Writes the line's resource name; 1 when it fits.
int32_t Arena_FormatLipSyncName(char* out, size_t size, int32_t bank, int32_t line);
void Arena_StartLipSync(void* actor, int32_t bank, int32_t line);
const char* Arena_GetLastLipSyncName();
// The actor's talking head brought up to now, null for an actor that has
// not spoken.
ARENA_TALKING_HEAD* Arena_GetLipSyncHead(const void* actor);
