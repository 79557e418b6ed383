#include "render/playermodel/sequence_loaders.h"

#include "engine/text/format_braces.h"
#include "league/records/small_records.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_services.h"

int32_t BOOTUPSEQUENCE_PLAYERLOADER::Unload() {
  const int32_t was_loaded = PLAYERLOADER_GAME::Unload();
  // Only a package this loader asked for: until then the team slot's hash
  // is the side's, whose uniform context others show.
  if (derived_word && team.context_hash) Loading_GetService().UnloadContextByHash(team.context_hash, nullptr, 0);
  derived_word = 0;
  return was_loaded;
}

int32_t SHOECOMMERCIALSEQUENCE_PLAYERLOADER::RequestLoad(MATCH_PLAYER* player, int32_t argument) {
  const int32_t result = PLAYERLOADER_GAME::RequestLoad(player, argument);
  const auto* uniform = player ? static_cast<const UNIFORMDATA*>(player->uniform) : nullptr;
  const char16_t* code = uniform ? uniform->text8.get() : nullptr;
  team.path[0] = 0;
  if (!code || !code[0]) return result;
  const int32_t level = PlayerModel_GetPlayerServices().detail_level();
  const int32_t length = Util_FormatBraces(team.path, PLAYER_PACKAGE_PATH_CHARACTERS,
                                           level == 2 ? u"{0}_lo.iff" : u"{0}.iff", code);
  // A code cut by the path's length would name another package.
  if (length <= 0 || length >= PLAYER_PACKAGE_PATH_CHARACTERS - 1) {
    team.path[0] = 0;
    return result;
  }
  if (RequestPackage(&team, u"uni", nullptr, 0)) derived_word = 1;
  return result;
}
