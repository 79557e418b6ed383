// A league save kind's image as the program writes and reads it, with the
// living-season block as one kind more, after the last save kind.
#pragma once
#include <cstdint>
#include <vector>

#include "league/game_mode/season/living_season.h"
#include "league/game_mode/state/league_save.h"

namespace league_save_images {

constexpr int32_t kLivingBlock = SAVE_KIND_COUNT;

inline std::vector<uint8_t> Write(int32_t kind) {
  if (kind == kLivingBlock) {
    std::vector<uint8_t> block(GameMode_GetLivingSaveSize());
    GameMode_WriteLivingSave(block.data());
    return block;
  }
  std::vector<uint8_t> image(GameMode_GetSaveSize(kind));
  GameMode_WriteSave(kind, image.data());
  return image;
}

inline int32_t Read(int32_t kind, const std::vector<uint8_t>& image) {
  if (kind == kLivingBlock) return GameMode_ReadLivingSave(image.data(), static_cast<uint32_t>(image.size()));
  return GameMode_ReadSave(kind, image.data());
}

}  // namespace league_save_images
