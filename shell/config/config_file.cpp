// "Config.cfg" through the file system: the reader's character source is an
// open file handle, and the writer's text goes out through a staged handle.
#include <cerrno>
#include <cstring>

#include "audio/autosave/save_registry.h"
#include "engine/file/file_system.h"
#include "league/game_mode/settings/config_checksum.h"
#include "platform/file_paths.h"
#include "shell/config/config.h"
#include "shell/main/run/main_run.h"

namespace config_file_local {

constexpr char16_t kDefaultPath[] = u"Config.cfg";

const char16_t* PathOrDefault(const char16_t* path) { return path ? path : kDefaultPath; }

struct SOURCE {
  KZFILEHANDLE* handle;
  int32_t failed;
};

int32_t ReadHandle(void* context, uint64_t offset, uint8_t* buffer, int32_t capacity) {
  SOURCE* source = static_cast<SOURCE*>(context);
  KZFILEHANDLE* handle = source->handle;
  const int32_t n = Main_ConfigReadFileSource(handle, offset, buffer, capacity);
  if (n < 0) source->failed = handle->GetDeviceDataExtendedErrorCode() ? handle->GetDeviceDataExtendedErrorCode() : EIO;
  return n;
}

MAIN_CONFIG_READER reader;

// The path of a file that is there but could not be read: the user's
// settings in it are not written over.
char16_t kept[MAIN_CONFIG_PATH_CAPACITY] = u"";

int IsKept(const char16_t* path) {
  int32_t i = 0;
  for (; kept[i] && kept[i] == path[i]; ++i) {
  }
  return kept[0] && kept[i] == path[i];
}

void Keep(const char16_t* path) {
  int32_t n = 0;
  while (path[n] && n < MAIN_CONFIG_PATH_CAPACITY - 1) ++n;
  if (path[n]) n = 0;  // longer than any path of the file: nothing is kept
  for (int32_t i = 0; i < n; ++i) kept[i] = path[i];
  kept[n] = 0;
}

// What failed, for one line: the system's words for its code, else the
// device's (or the file system's) text. A device without the operation
// (one that is read only) fails it without a word.
const char* Describe(const KZFILEHANDLE& handle, int32_t code) {
  if (code) return std::strerror(code);
  if (handle.GetErrorCode() != KZFILE_SUCCESS_HASH) return handle.GetErrorText();
  const KZFILE& files = File_GetFileSystem();
  if (files.GetErrorText() && files.GetErrorCode() != KZFILE_SUCCESS_HASH) return files.GetErrorText();
  return "the device does not allow it";
}

const char* Narrow(const char16_t* path, char (&out)[MAIN_CONFIG_PATH_CAPACITY * 3]) {
  if (PlatformFile_WideToUtf8(path, out, sizeof(out)) < 0) std::strcpy(out, "Config.cfg");
  return out;
}

}  // namespace config_file_local

int Main_DeleteConfigFile(const char16_t* path) {
  return File_GetFileSystem().DeleteFile(config_file_local::PathOrDefault(path));
}

int Main_ReadConfigFile(const char16_t* path) {
  namespace L = config_file_local;
  path = L::PathOrDefault(path);
  MAIN_CONFIG_READER& reader = L::reader;
  std::memset(&reader, 0, sizeof(reader));
  L::Keep(u"");
  Main_ResetConfigToDefaults();
  KZFILEHANDLE handle;
  L::SOURCE source{&handle, 0};
  int result = 0;
  if (File_GetFileSystem().OpenForRead(&handle, path)) {
    reader.source = L::ReadHandle;
    reader.context = &source;
    result = Main_ParseConfig(&reader);
    handle.Close();
    reader.context = nullptr;
    reader.result = result;
  } else {
    // Only a file that is not there is the first start's: any other failure
    // leaves the file (and the user's settings in it) as it is.
    source.failed = handle.GetDeviceDataExtendedErrorCode();
    if (source.failed == ENOENT) return 0;
    if (!source.failed) source.failed = -1;
  }
  if (source.failed) {
    char name[MAIN_CONFIG_PATH_CAPACITY * 3];
    Main_Report("cannot read %s: %s; running on the defaults, the file is kept", L::Narrow(path, name),
                L::Describe(handle, source.failed > 0 ? source.failed : 0));
    L::Keep(path);
    Main_ResetConfigToDefaults();
    result = 0;
  }
  Main_ValidateConfig();
  return result;
}

int Main_WriteConfigFile(const char16_t* path) {
  namespace L = config_file_local;
  path = L::PathOrDefault(path);
  if (L::IsKept(path)) return 0;
  char text[MAIN_CONFIG_TEXT_CAPACITY];
  int32_t length = Main_FormatConfigText(text, sizeof(text));
  if (length < 0) return 0;
  // Staged: the text goes to a temporary file beside the target, which
  // replaces it only once it is complete. The old settings survive a
  // failed write, unlike a delete followed by the write.
  KZFILEHANDLE handle;
  handle.flags = KZFILEHANDLE_FLAG_STAGED;
  int ok = File_GetFileSystem().CreateForWrite(&handle, path);
  const char* failure = ok ? nullptr : L::Describe(handle, handle.GetDeviceDataExtendedErrorCode());
  if (ok) {
    ok = length == 0 || handle.Write(text, 0, static_cast<uint32_t>(length));
    if (!ok) {
      failure = L::Describe(handle, handle.GetDeviceDataExtendedErrorCode());
      handle.flags |= KZFILEHANDLE_FLAG_WRITE_FAILED;
    }
    if (!handle.Close() && ok) {
      ok = 0;
      failure = L::Describe(handle, handle.GetDeviceDataExtendedErrorCode());
    }
  }
  if (!ok) {
    char name[MAIN_CONFIG_PATH_CAPACITY * 3];
    Main_Report("cannot save %s: %s; the old file stays", L::Narrow(path, name), failure);
    return 0;
  }
  GameMode_SetConfigChecksum(Main_ComputeConfigChecksum());
  Main_MarkSaveDirty(0, 1);
  return 1;
}
