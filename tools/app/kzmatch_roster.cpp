/*
 * Reads a roster save into memory, checks it and installs it. Reading and installing both go
 * through the same image check, so an image is checked again just before it is installed.
 */
#include "tools/app/kzmatch_roster.h"

#include <cstdio>

#include "league/roster/roster_data.h"
#include "shell/save/save_types.h"

// The size test comes first because the payload length is a subtraction; a file of header alone is
// refused too.
int32_t KzMatch_CheckRosterImage(const void* image, uint32_t size, std::string* error) {
  if (!image || size <= SAVE_HEADER_SIZE || !Main_CheckSaveHeader(image, size)) {
    *error = "the roster file is damaged: its header or checksum does not match";
    return 0;
  }
  const uint8_t* payload = static_cast<const uint8_t*>(image) + SAVE_HEADER_SIZE;
  if (!RosterData_CheckSaved(payload, size - SAVE_HEADER_SIZE)) {
    *error = "the roster file is damaged: it holds no roster the league can install";
    return 0;
  }
  return 1;
}

int32_t KzMatch_ReadRosterFile(const std::string& path, std::string* image, std::string* error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    *error = "cannot read the roster file " + path;
    return 0;
  }
  // Cleared only once the file is open, so a failed open leaves the caller's bytes alone; later
  // failures do not.
  image->clear();
  char buffer[1 << 16];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    // Tested before appending, so the image never exceeds the limit and its size fits the uint32_t
    // cast below.
    if (image->size() + got > KZMATCH_ROSTER_FILE_LIMIT) {
      std::fclose(file);
      *error = "the roster file " + path + " is too large";
      return 0;
    }
    image->append(buffer, got);
  }
  // A zero from fread means either end of file or an error, and the stream must be asked before it
  // is closed.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    *error = "cannot read the roster file " + path;
    return 0;
  }
  return KzMatch_CheckRosterImage(image->data(), static_cast<uint32_t>(image->size()), error);
}

int32_t KzMatch_InstallRosterImage(const std::string& image, std::string* error) {
  std::string why;
  // An empty reason afterwards means the check passed and the load itself failed.
  if (!KzMatch_CheckRosterImage(image.data(), static_cast<uint32_t>(image.size()), &why) ||
      !RosterData_LoadFrom(image.data() + SAVE_HEADER_SIZE, 1)) {
    *error = why.empty() ? "the roster could not be installed" : why;
    return 0;
  }
  return 1;
}
