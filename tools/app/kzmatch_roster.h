// The roster kzmatch is given: a roster save file, as the program's save of
// the roster writes it (an 8-byte header with the image's CRC-32, then the
// roster's saved form). Outside bytes: the whole file is checked before
// anything is installed.
#pragma once
#include <cstdint>
#include <string>

constexpr uint32_t KZMATCH_ROSTER_FILE_LIMIT = 64u << 20;

// 1 when the bytes are a whole roster save the roster module would install.
int32_t KzMatch_CheckRosterImage(const void* image, uint32_t size, std::string* error);
// Reads and checks the file; 1 with its bytes in *image.
int32_t KzMatch_ReadRosterFile(const std::string& path, std::string* image, std::string* error);
// Installs a checked image as the roster (the saved form after the header).
int32_t KzMatch_InstallRosterImage(const std::string& image, std::string* error);
