#include "tools/anim/obstacle_row_writer.h"

#include <cstring>

void ObstacleRowWriter_FillFile(OBSTACLE_ROW_FILE* file) {
  std::memset(file, 0, sizeof *file);
  file->magic = OBSTACLE_ROW_FILE_MAGIC;
  file->version = OBSTACLE_ROW_FILE_VERSION;
  file->row_count = ANIM_OBSTACLE_ROWS;
}

std::vector<uint8_t> ObstacleRowWriter_Build() {
  OBSTACLE_ROW_FILE file;
  ObstacleRowWriter_FillFile(&file);
  std::vector<uint8_t> bytes(sizeof file);
  std::memcpy(bytes.data(), &file, sizeof file);
  return bytes;
}
