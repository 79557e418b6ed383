// The announcers' lip-sync as gameplay starts it: the resource of a line
// is named "%05dlx-%05d" from its bank and line id. No lip-sync resource
// ships, so nothing plays; the last name asked for is kept. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

// Writes the line's resource name; 1 when it fits.
int32_t Arena_FormatLipSyncName(char* out, size_t size, int32_t bank, int32_t line);
void Arena_StartLipSync(void* actor, int32_t bank, int32_t line);
const char* Arena_GetLastLipSyncName();
