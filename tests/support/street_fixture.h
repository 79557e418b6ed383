// A street or legends event started the way a front end starts one: the
// street game builders and the front end's options set for the call, then
// both back to the empty world and the play type restored.
#pragma once
#include "gameplay/gametype/core/game_type_starts.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "gameplay/gametype/street/street_builders.h"
#include "league/game_mode/settings/game_settings.h"

namespace street_fixture {

// The front end's defaults (target 21, no switches).
inline GAMETYPE_STREET_OPTIONS Options() {
  GameType_SetStreetOptions(nullptr);
  return *GameType_GetStreetOptions();
}
inline int32_t Start(int32_t kind, const GAMETYPE_STREET_OPTIONS& options) {
  const int32_t play_type = GameMode_GetPlayType();
  GameType_SetStreetBuilders(&GameType_GetStreetGameBuilders());
  GameType_SetStreetOptions(&options);
  const int32_t ok = GameType_StartStreetEvent(kind);
  GameType_SetStreetBuilders(nullptr);
  GameType_SetStreetOptions(nullptr);
  GameMode_SetPlayType(play_type);
  return ok;
}

}  // namespace street_fixture
