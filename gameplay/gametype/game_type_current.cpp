#include "gameplay/gametype/game_type_current.h"

GAMETYPE_BASE* GameType_GetCurrent() { return nullptr; }

int32_t GameType_GetCurrentKind() {
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  return type ? type->GetKind() : 0;
}
