#include "render/playermodel/model_parts.h"

#include "league/records/player_data.h"

float PlayerModel_GetHeightScale(const PLAYERDATA* player) {
  return player ? player->height_cm * 0.0053931614f * 0.95f : 1.0f;
}

void PlayerModel_ScaleByHeight(const PLAYERDATA* player, KZMATRIX* matrix) {
  if (!player || !matrix) return;
  const float k = PlayerModel_GetHeightScale(player);
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) matrix->m[r][c] *= k;
}
uint32_t PlayerModel_GetPartSize(int32_t) { return 0; }
uint32_t PlayerModel_GetPartAlignment(int32_t) { return 4; }
void* PlayerModel_CreatePart(int32_t, void*, const void*) { return nullptr; }
void PlayerModel_ReleasePart(int32_t, void*) {}

void PlayerModel_InitModule() {}
