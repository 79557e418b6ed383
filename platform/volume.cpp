#include "platform/volume.h"

#include <sys/statvfs.h>

uint32_t PlatformVolume_GetSerial(const char* path) {
  struct statvfs info;
  if (!path || !*path || statvfs(path, &info) != 0) return 0;
  return static_cast<uint32_t>(info.f_fsid);
}
