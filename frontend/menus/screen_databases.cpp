/*
 * Builds the three databases in one block on first use and gives out pointers into it; a lookup in
 * any of them writes the empty value.
 */
#include "frontend/menus/screen_databases.h"

#include <new>

#include "engine/memory/window.h"

namespace screen_databases_local {

struct DATABASES {
  UIDB_GAMEINFO game_info;
  UIDB_PTSUBJECTS subjects;
  UIDB_SCORE score;
};
DATABASES* databases = nullptr;

DATABASES& Get() {
  // Null marks the block as not built yet; later calls reuse it, so the addresses given out stay
  // the same.
  if (!databases) databases = new (Window_AllocPages(sizeof(DATABASES), 1)) DATABASES();
  return *databases;
}

}  // namespace screen_databases_local

int32_t UIDB_SCREEN_DATABASE::Lookup(uint32_t, UI_VALUE* out) {
  if (out) *out = UI_VALUE::Empty();
  return 1;
}

KZUIDATABASE* FrontEnd_GetGameInfoDatabase() { return &screen_databases_local::Get().game_info; }
KZUIDATABASE* FrontEnd_GetSubjectDatabase() { return &screen_databases_local::Get().subjects; }
KZUIDATABASE* FrontEnd_GetScoreDatabase() { return &screen_databases_local::Get().score; }
