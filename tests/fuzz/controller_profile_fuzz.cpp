// The two outside inputs of the controller configuration and the credits
// roll on hostile bytes. The first byte chooses: even, the rest is a
// settings save's profile section; odd, a package's credits line list.
// A section that is accepted writes back byte for byte and builds maps
// from its profiles; a list that is accepted plays and draws to its end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/input/controller_config.h"
#include "frontend/credits/credits_roll.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/text/game_text_draw.h"

namespace {

void Section(const uint8_t* data, size_t size) {
  // Short inputs are padded so that the checks past the header are reached.
  std::vector<uint8_t> bytes(data, data + size);
  if (bytes.size() < Controller_GetProfileSectionSize() && bytes.size() > 8)
    bytes.resize(Controller_GetProfileSectionSize(), 0);
  if (!Controller_ReadProfileSection(bytes.data(), static_cast<uint32_t>(bytes.size()))) return;
  std::vector<uint8_t> back(Controller_GetProfileSectionSize());
  Controller_WriteProfileSection(back.data());
  if (back != bytes) __builtin_trap();
  for (int32_t i = 0; i < Controller_GetUserProfileCount(); ++i) {
    static CONTROLLER_MAP map;
    Controller_MakeBlankMap(&map);
    Controller_MapFromProfile(&map, Controller_GetUserProfile(i)->entries);
    Controller_ApplyKeyboardProfile(Controller_GetUserProfile(i)->entries);
  }
  (void)Controller_GetMouseStep();
}

void Lines(const uint8_t* data, size_t size) {
  VelkoMenu_SetFontLineHeight(0x023b3de1u, 20.0f);
  VelkoMenu_SetFontLineHeight(0x6cef106du, 18.0f);
  VelkoMenu_SetFontLineHeight(0x3dd873f2u, 16.0f);
  FrontEnd_StartCreditsRollWithList(data, static_cast<uint32_t>(size));
  FrontEnd_SetCreditsSpeed(2.0f);
  for (int32_t frame = 0; frame < 4000 && !FrontEnd_IsCreditsRollDone(); ++frame) {
    FrontEnd_UpdateCreditsRoll(0.25f);
    GameText_ClearDrawnTexts();
    FrontEnd_DrawCreditsRoll();
  }
  FrontEnd_StopCreditsRoll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] & 1)
    Lines(data + 1, size - 1);
  else
    Section(data + 1, size - 1);
  return 0;
}
