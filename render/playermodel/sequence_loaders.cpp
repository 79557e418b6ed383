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

int32_t PlayerLoader_RequestSequenceUniform(BOOTUPSEQUENCE_PLAYERLOADER* loader, const MATCH_PLAYER* player,
                                            int32_t low_detail) {
  if (!loader) return 0;
  const auto* uniform = player ? static_cast<const UNIFORMDATA*>(player->uniform) : nullptr;
  const char16_t* code = uniform ? uniform->text8.get() : nullptr;
  loader->team.path[0] = 0;
  if (!code || !code[0]) return 0;
  const int32_t length = Util_FormatBraces(loader->team.path, PLAYER_PACKAGE_PATH_CHARACTERS,
                                           low_detail ? u"{0}_lo.iff" : u"{0}.iff", code);
  // A code cut by the path's length would name another package.
  if (length <= 0 || length >= PLAYER_PACKAGE_PATH_CHARACTERS - 1) {
    loader->team.path[0] = 0;
    return 0;
  }
  if (!loader->RequestPackage(&loader->team, u"uni", nullptr, 0)) return 0;
  loader->derived_word = 1;
  return 1;
}

int32_t SHOECOMMERCIALSEQUENCE_PLAYERLOADER::RequestLoad(MATCH_PLAYER* player, int32_t argument) {
  const int32_t result = PLAYERLOADER_GAME::RequestLoad(player, argument);
  PlayerLoader_RequestSequenceUniform(this, player, PlayerModel_GetPlayerServices().detail_level() == 2 ? 1 : 0);
  return result;
}
