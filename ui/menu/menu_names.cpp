/*
 * Keeps references to the registered menu tables, packed at the front of a fixed array, and
 * answers name lookups by scanning them in registration order. A push by name is such a lookup
 * followed by an ordinary menu push.
 */
#include "ui/menu/menu_names.h"

#include "ui/menu/menu_process.h"

namespace menu_names_local {

struct TABLE {
  const MENU_DEFINITION* const* menus;
  int32_t count;
};
TABLE tables[MENU_NAME_TABLES] = {};
int32_t table_count = 0;

}  // namespace menu_names_local

namespace MNL = menu_names_local;

int32_t VelkoMenu_RegisterMenus(const MENU_DEFINITION* const* menus, int32_t count) {
  if (!menus || count <= 0) return 0;
  for (int32_t i = 0; i < count; ++i)
    if (!menus[i] || !menus[i]->name_hash) return 0;
  // A table given again just takes its new count: 5 menus registered and then 8 leave one entry of
  // 8.
  for (int32_t t = 0; t < MNL::table_count; ++t)
    if (MNL::tables[t].menus == menus) {
      MNL::tables[t].count = count;
      return 1;
    }
  if (MNL::table_count >= MENU_NAME_TABLES) return 0;
  MNL::tables[MNL::table_count++] = {menus, count};
  return 1;
}

void VelkoMenu_UnregisterMenus(const MENU_DEFINITION* const* menus) {
  for (int32_t t = 0; t < MNL::table_count; ++t)
    if (MNL::tables[t].menus == menus) {
      // Closing the gap keeps the order, which decides the match when two tables share a name.
      for (int32_t u = t + 1; u < MNL::table_count; ++u) MNL::tables[u - 1] = MNL::tables[u];
      MNL::tables[--MNL::table_count] = {};
      return;
    }
}

const MENU_DEFINITION* VelkoMenu_FindRegisteredMenu(uint32_t name_hash) {
  for (int32_t t = 0; name_hash && t < MNL::table_count; ++t)
    for (int32_t i = 0; i < MNL::tables[t].count; ++i)
      if (MNL::tables[t].menus[i]->name_hash == name_hash) return MNL::tables[t].menus[i];
  return nullptr;
}

int32_t VelkoMenu_PushMenuByName(MENU_PROCESS* process, uint32_t name_hash) {
  const MENU_DEFINITION* menu = VelkoMenu_FindRegisteredMenu(name_hash);
  if (!process || !menu) return 0;
  VelkoMenu_PushMenu(process, menu);
  return 1;
}
