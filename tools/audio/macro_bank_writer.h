// Writer of stored macro banks: the head, the entries sorted by name hash,
// each macro's 188-byte layers and the variation records the layers point
// at (one per distinct sound; layers of one sound share it).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct MACRO_WRITER_LAYER {
  std::string sound;  // base name; variations are sound + "_%02d"
  float delay_low = 0.0f, delay_high = 0.0f;
  float volume = 1.0f;
  float pitch = 0.0f;
  int32_t three_d = 0;
  int32_t split_stereo = 0;
  float left = 1.0f, right = 1.0f;
  float speakers[6] = {0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f};  // centred pan
  int32_t category = 4;
  int32_t recordable = 1;
};

struct MACRO_WRITER_MACRO {
  uint32_t name_hash = 0;
  std::vector<MACRO_WRITER_LAYER> layers;
};

std::vector<uint8_t> MacroBankWriter_Build(const std::vector<MACRO_WRITER_MACRO>& macros);
