#include "online/upload/online_upload.h"

uint64_t Online_GetPlatformSession() { return 0; }

// Without a platform session nothing can take the item.
int32_t Online_UploadItem(const uint32_t*, const char16_t*, const char16_t*, const void*, int32_t) { return 0; }
