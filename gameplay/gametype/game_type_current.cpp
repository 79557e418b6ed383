#include "gameplay/gametype/game_type_current.h"

namespace game_type_current_local {
GAMETYPE_BASE* current = nullptr;
}  // namespace game_type_current_local

GAMETYPE_BASE* GameType_GetCurrent() { return game_type_current_local::current; }
void GameType_SetCurrent(GAMETYPE_BASE* type) { game_type_current_local::current = type; }

int32_t GameType_GetCurrentKind() {
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  return type ? type->GetKind() : 0;
}
