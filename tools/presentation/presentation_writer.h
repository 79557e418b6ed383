// Writer of the halftime show's content: re-tease template items (32 slots
// of 176 bytes, the slot count, 128 unread bytes, the UTF-16 music name)
// and their package "retease.iff"; the studio set's package
// "StudioShow.iff" (a made-up studio set tree of a desk and a screen); the
// match's lighting content (a global-lighting item, a floor-colour map and
// a prop model).
// The default set has two templates over moment kinds and clip kinds the
// replay store keeps; both are made up.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/players/player_content_writer.h"

namespace presentation_writer {

struct EVENT {
  int32_t type = 0;
  int32_t a = 0;
  uint32_t b = 0;  // int or float bits
  float c = 0.0f;
};
struct SLOT {
  float music_start = 0.0f;
  float music_end = 0.0f;
  int32_t kind = 0;
  std::vector<EVENT> events;  // written as given (the count as well)
  int32_t event_count = -1;   // -1: the events' number
};
struct TEMPLATE {
  uint32_t name = 0;
  std::u16string music;
  std::vector<SLOT> slots;
  int32_t slot_count = -1;  // -1: the slots' number
  bool terminate_music = true;
};

uint32_t FloatBits(float f);
// The item's bytes: the fixed 5764 bytes, the music name and (when asked)
// its terminator.
std::vector<uint8_t> PresentationWriter_BuildTemplate(const TEMPLATE& t);
std::vector<TEMPLATE> PresentationWriter_DefaultTemplates();
// "retease.iff": one item of the template type per template.
int PresentationWriter_BuildReteasePackage(const std::vector<TEMPLATE>& templates, std::vector<uint8_t>* out);
// "StudioShow.iff".
int PresentationWriter_BuildStudioShowPackage(std::vector<uint8_t>* out);

// The match's lighting content: the global-lighting item (its nine values
// as they are stored), the floor-colour map (size x size texels,
// 0x00RRGGBB, row 0 at the court's -z end) and generic prop slot 0's
// model, a flat plate of the colour drawn with the graded prop shader.
struct LIGHTING {
  float values[9];
  uint32_t floor_size = 0;
  std::vector<uint32_t> floor;
  float prop_colour[4] = {1, 1, 1, 1};
};
// Made up: a slightly raised contrast and saturation over a maple floor
// with darker boards beyond the court's lines.
LIGHTING PresentationWriter_DefaultLighting();
// Those three items (they go into the stadium package); 1 on success.
int PresentationWriter_LightingItems(const LIGHTING& lighting, std::vector<PLAYER_CONTENT_ITEM>* out);
// A package of those three items; 1 with its bytes.
int PresentationWriter_BuildLightingPackage(const LIGHTING& lighting, std::vector<uint8_t>* out);

}  // namespace presentation_writer
