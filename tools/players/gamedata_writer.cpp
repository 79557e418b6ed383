/*
 * Runs each registered item writer in turn over one shared list, checks the new items for clashes
 * and packs the whole list at the end. The writers only need to append and report success, since
 * the checks on names and types are made here. A set that fails stops the build before any package
 * is made.
 */
#include "tools/players/gamedata_writer.h"

#include <algorithm>
#include <utility>

#include "tools/arena/arena_writer.h"
#include "tools/arena/hoop_writer.h"
#include "tools/arena/stadium_writer.h"
#include "tools/hud/hud_writer.h"
#include "tools/model/operator_writer.h"
#include "tools/overlay/clipboard_writer.h"
#include "tools/players/expression_items.h"
#include "tools/players/player_scene_writer.h"
#include "tools/players/uniform_content_writer.h"
#include "tools/players/uniform_scenes.h"

namespace gamedata_writer_local {

// An empty scene list counts as failure, so the package is never built without the player scenes.
int PlayerScenes(std::vector<PLAYER_CONTENT_ITEM>* items) {
  std::vector<PLAYER_CONTENT_ITEM> scenes = PlayerSceneWriter_GlobalScenes();
  if (scenes.empty()) return 0;
  for (PLAYER_CONTENT_ITEM& s : scenes) items->push_back(std::move(s));
  return 1;
}

}  // namespace gamedata_writer_local

// The order here is the order of the items in the package. It also decides which set is named when
// two clash: the later one.
const std::vector<GAMEDATA_ITEM_SET>& GameDataWriter_ItemSets() {
  static const std::vector<GAMEDATA_ITEM_SET> sets = {
      {"player scenes", &gamedata_writer_local::PlayerScenes},
      {"uniform slot textures", &UniformContentWriter_SlotTextures},
      {"jersey scenes", &UniformScenes_WriteJerseys},
      {"shared low-detail body", &UniformScenes_WriteSharedBody},
      {"sweat droplet and spray", &UniformScenes_WriteSweat},
      {"camera operators", &model_writer::ModelWriter_OperatorItems},
      {"referees", &arena_writer::ArenaWriter_RefereeItems},
      {"ball and mop boys", &arena_writer::ArenaWriter_CourtBoyItems},
      {"arena tweakables", &arena_writer::ArenaWriter_TweakablesItems},
      {"presenters", &arena_writer::ArenaWriter_AnnouncerItems},
      {"cheerleaders", &arena_writer::ArenaWriter_CheerleaderItems},
      {"spectators", &arena_writer::ArenaWriter_SpectatorItems},
      {"face expressions", &ExpressionItems_Write},
      {"HUD markers", &HudWriter_Items},
      {"baskets and nets", &HoopWriter_HoopItems},
      {"clipboard pictures", &clipboard_writer::ClipboardWriter_PictureItems},
      {"crowd camera flashes", &StadiumWriter_FlashItems},
  };
  return sets;
}

int GameDataWriter_Build(std::vector<uint8_t>* out, const char** failed) {
  // Cleared first, so a 0 returned with *failed still null means that no set was at fault: either
  // out was null or the final packing failed.
  if (failed) *failed = nullptr;
  if (!out) return 0;
  std::vector<PLAYER_CONTENT_ITEM> items;
  std::vector<std::pair<uint32_t, uint32_t>> keys;
  for (const GAMEDATA_ITEM_SET& set : GameDataWriter_ItemSets()) {
    // Items from this index on belong to the current set. Each is compared with the keys of all
    // items before it, those of its own set included.
    const size_t before = items.size();
    int ok = set.write(&items);
    for (size_t i = before; ok && i < items.size(); ++i) {
      const std::pair<uint32_t, uint32_t> key{items[i].name_hash, items[i].type_hash};
      // Name and type are compared together, so a texture and a scene may share a name hash.
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) ok = 0;
      keys.push_back(key);
    }
    if (!ok) {
      if (failed) *failed = set.name;
      return 0;
    }
  }
  return PlayerContentWriter_BuildPackage(items, out);
}
