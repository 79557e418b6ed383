#include "gameplay/gametype/hooks/scripted_plays.h"

#include "gameplay/ball/plays/play_table.h"

namespace scripted_plays_local {
constexpr GAMETYPE_SCRIPTED_PLAY kPlays[] = {
    {1, GAMETYPE_SCRIPT_POST_KEY},
    {2, GAMETYPE_SCRIPT_ISOLATION_KEY},
    {4, GAMETYPE_SCRIPT_MOTION_KEY},
};
}  // namespace scripted_plays_local

const GAMETYPE_SCRIPTED_PLAY* GameType_GetScriptedPlay(int32_t index) {
  for (const GAMETYPE_SCRIPTED_PLAY& p : scripted_plays_local::kPlays)
    if (p.index == index) return Ball_FindPlayIndex(p.play_key) >= 0 ? &p : nullptr;
  return nullptr;
}
