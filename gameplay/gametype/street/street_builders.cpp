#include "gameplay/gametype/street/street_builders.h"

#include <new>

#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/street/ladder_battle.h"
#include "gameplay/gametype/street/street_games.h"
#include "gameplay/gametype/street/twenty_one.h"

static_assert(sizeof(GAMETYPE_HALFCOURT_LEGENDS) <= GAMETYPE_STORAGE_SIZE &&
                  sizeof(GAMETYPE_NORMAL_LEGENDS) <= GAMETYPE_STORAGE_SIZE,
              "the legends games fit the storage block");

namespace street_builders_local {
template <typename T, typename... A>
GAMETYPE_BASE* Build(A... args) {
  return new (GameType_GetObjectStorage(sizeof(T))) T(args...);
}
const GAMETYPE_STREET_BUILDERS builders = {
    [](const GameTypeRules& r, void* record, int32_t by_two) -> GAMETYPE_BASE* {
      const auto* ladder = static_cast<const GAMETYPE_LADDER_RECORD*>(record);
      if (!GameType_CheckLadderRecord(ladder)) return nullptr;
      return Build<GAMETYPE_LADDER_BATTLE>(r, *ladder, by_two);
    },
    &GameType_BuildHorse,
    [](const GameTypeRules& r, int32_t ft, int32_t bust) { return Build<GAMETYPE_21>(r, ft, bust); },
    [](const GameTypeRules& r, int32_t target, int32_t by_two) {
      return Build<GAMETYPE_HALFCOURT_LEGENDS>(r, target, by_two);
    },
    [](const GameTypeRules& r, int32_t target, int32_t by_two) {
      return Build<GAMETYPE_NORMAL_LEGENDS>(r, target, by_two);
    },
};
}  // namespace street_builders_local

const GAMETYPE_STREET_BUILDERS& GameType_GetStreetGameBuilders() { return street_builders_local::builders; }
