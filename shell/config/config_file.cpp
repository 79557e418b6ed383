// "Config.cfg" through the file system: the reader's character source is an
// open file handle, and the writer's text goes out through a staged handle.
#include <cstring>

#include "audio/autosave/autosave_changes.h"
#include "engine/file/file_system.h"
#include "league/game_mode/config_checksum.h"
#include "shell/config/config.h"

namespace config_file_local {

constexpr char16_t kDefaultPath[] = u"Config.cfg";

const char16_t* PathOrDefault(const char16_t* path) { return path ? path : kDefaultPath; }

int32_t ReadHandle(void* context, uint64_t offset, uint8_t* buffer, int32_t capacity) {
  KZFILEHANDLE* handle = static_cast<KZFILEHANDLE*>(context);
  if (offset >= handle->size) return 0;
  uint64_t left = handle->size - offset;
  uint32_t count = left < static_cast<uint64_t>(capacity) ? static_cast<uint32_t>(left) : static_cast<uint32_t>(capacity);
  return handle->Read(buffer, offset, count) ? static_cast<int32_t>(count) : -1;
}

MAIN_CONFIG_READER reader;

}  // namespace config_file_local

int Main_DeleteConfigFile(const char16_t* path) {
  return File_GetFileSystem().DeleteFile(config_file_local::PathOrDefault(path));
}

int Main_ReadConfigFile(const char16_t* path) {
  MAIN_CONFIG_READER& reader = config_file_local::reader;
  std::memset(&reader, 0, sizeof(reader));
  Main_ResetConfigToDefaults();
  KZFILEHANDLE handle;
  if (!File_GetFileSystem().OpenForRead(&handle, config_file_local::PathOrDefault(path))) return 0;
  reader.source = config_file_local::ReadHandle;
  reader.context = &handle;
  int result = Main_ParseConfig(&reader);
  handle.Close();
  reader.context = nullptr;
  reader.result = result;
  Main_ValidateConfig();
  return result;
}

int Main_WriteConfigFile(const char16_t* path) {
  char text[MAIN_CONFIG_TEXT_CAPACITY];
  int32_t length = Main_FormatConfigText(text, sizeof(text));
  if (length < 0) return 0;
  // Staged: the text goes to a temporary file beside the target, which
  // replaces it only once it is complete. The old settings survive a
  // failed write, unlike a delete followed by the write.
  KZFILEHANDLE handle;
  handle.flags = KZFILEHANDLE_FLAG_STAGED;
  if (!File_GetFileSystem().CreateForWrite(&handle, config_file_local::PathOrDefault(path))) return 0;
  int ok = length == 0 || handle.Write(text, 0, static_cast<uint32_t>(length));
  if (!ok) handle.flags |= KZFILEHANDLE_FLAG_WRITE_FAILED;
  ok = handle.Close() && ok;
  if (!ok) return 0;
  GameMode_SetConfigChecksum(Main_ComputeConfigChecksum());
  Autosave_MarkChanged(0, 1);
  return 1;
}
