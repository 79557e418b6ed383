// The error codes of the file calls (errno values) that callers above test
// for: a name that does not exist, a path through something that is not a
// folder, and the errors that the same call may not meet again (interrupted,
// briefly unavailable, busy).
#pragma once
#include <cerrno>
#include <cstdint>

constexpr int32_t PLATFORM_FILE_ERROR_NOT_FOUND = ENOENT;
constexpr int32_t PLATFORM_FILE_ERROR_NOT_A_FOLDER = ENOTDIR;

inline int PlatformFile_IsTransientError(int32_t error) {
  return error == EINTR || error == EAGAIN || error == EBUSY;
}
