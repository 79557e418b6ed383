// Volume serial numbers, in place of the Win32 volume information.
#pragma once
#include <cstdint>

// The 32-bit file-system id of the volume holding path; 0 when unknown.
uint32_t PlatformVolume_GetSerial(const char* path);
