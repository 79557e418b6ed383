// The online platform's session and its item uploads. No online platform
// exists in this build: the session reads 0 and an upload is refused.
#pragma once
#include <cstdint>

// Non-zero while an online platform session is available.
uint64_t Online_GetPlatformSession();
// Hands one named item (four key words, wide name and description, data)
// to the online service: 1 when accepted.
int32_t Online_UploadItem(const uint32_t key[4], const char16_t* name, const char16_t* description,
                          const void* data, int32_t size);
