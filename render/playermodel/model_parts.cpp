#include "render/playermodel/model_parts.h"

#include "league/records/player_data.h"
#include "render/playermodel/manager/player_cloth.h"

float PlayerModel_GetHeightScale(const PLAYERDATA* player) {
  return player ? player->height_cm * 0.0053931614f * 0.95f : 1.0f;
}

void PlayerModel_ScaleByHeight(const PLAYERDATA* player, KZMATRIX* matrix) {
  if (!player || !matrix) return;
  const float k = PlayerModel_GetHeightScale(player);
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) matrix->m[r][c] *= k;
}
// The three per-player components are the player's cloth slots: jersey,
// shorts and the shared garment, each with room for its cloth instance.
uint32_t PlayerModel_GetPartSize(int32_t part) {
  switch (part) {
    case PLAYERMODEL_PART_JERSEY: return PlayerCloth_JerseySize();
    case PLAYERMODEL_PART_SHORTS: return PlayerCloth_ShortsSize();
    case PLAYERMODEL_PART_SHARED: return PlayerCloth_SharedSize();
    default: return 0;
  }
}

uint32_t PlayerModel_GetPartAlignment(int32_t part) {
  switch (part) {
    case PLAYERMODEL_PART_JERSEY: return PlayerCloth_JerseyAlignment();
    case PLAYERMODEL_PART_SHORTS: return PlayerCloth_ShortsAlignment();
    case PLAYERMODEL_PART_SHARED: return PlayerCloth_SharedAlignment();
    default: return 4;
  }
}

void* PlayerModel_CreatePart(int32_t part, void* place, const MATCH_PLAYER* player) {
  if (!place) return nullptr;
  switch (part) {
    case PLAYERMODEL_PART_JERSEY:
      PlayerCloth_CreateJersey(player, -1, static_cast<PLAYERCLOTH_JERSEY_SLOT*>(place));
      return place;
    case PLAYERMODEL_PART_SHORTS:
      PlayerCloth_CreateShorts(player, -1, static_cast<PLAYERCLOTH_SHORTS_SLOT*>(place));
      return place;
    case PLAYERMODEL_PART_SHARED:
      PlayerCloth_CreateShared(static_cast<PLAYERCLOTH_SHARED_SLOT*>(place));
      return place;
    default: return nullptr;
  }
}

void PlayerModel_ReleasePart(int32_t part, void* component) {
  if (!component) return;
  switch (part) {
    case PLAYERMODEL_PART_JERSEY: PlayerCloth_DestroyJersey(static_cast<PLAYERCLOTH_JERSEY_SLOT*>(component)); break;
    case PLAYERMODEL_PART_SHORTS: PlayerCloth_DestroyShorts(static_cast<PLAYERCLOTH_SHORTS_SLOT*>(component)); break;
    case PLAYERMODEL_PART_SHARED: PlayerCloth_DestroyShared(static_cast<PLAYERCLOTH_SHARED_SLOT*>(component)); break;
    default: break;
  }
}

void PlayerModel_InitModule() {}
