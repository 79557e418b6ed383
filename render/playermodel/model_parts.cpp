#include "render/playermodel/model_parts.h"

#include "league/records/player_data.h"

float PlayerModel_GetHeightScale(float height_cm) { return height_cm * 0.0053931614f * 0.95f; }

void PlayerModel_ScaleByHeight(const PLAYERDATA* player, float axes[3][3]) {
  if (!player || !axes) return;
  const float k = PlayerModel_GetHeightScale(player->height_cm);
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) axes[r][c] *= k;
}
uint32_t PlayerModel_GetPartSize(int32_t) { return 0; }
uint32_t PlayerModel_GetPartAlignment(int32_t) { return 4; }
void* PlayerModel_CreatePart(int32_t, void*, const void*) { return nullptr; }
void PlayerModel_ReleasePart(int32_t, void*) {}

void PlayerModel_InitModule() {}
