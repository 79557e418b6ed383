// The presentation director's rule databases: the handler of the director
// database type fixes each item's chunk up in place and binds it into a
// database slot (V1 for the six V1 keys, else V2); the delta type's handler
// only accepts its items. The four director packages load by group: group
// 0 ("directoraudio.iff") once at module start, group 1 (the other three)
// for every match and the scenes that run their own rules.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t DIRECTOR_RESOURCE_TYPE = 0xED586383u;
constexpr uint32_t DIRECTOR_DELTA_RESOURCE_TYPE = 0xA62A9F51u;

class DIRECTOR_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  DIRECTOR_RESOURCE_HANDLER() : KZRESOURCEHANDLER(DIRECTOR_RESOURCE_TYPE) {}
  // 0 without a data chunk or for a chunk the fix-up refuses (nothing bound).
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
class DIRECTOR_DELTA_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  DIRECTOR_DELTA_RESOURCE_HANDLER() : KZRESOURCEHANDLER(DIRECTOR_DELTA_RESOURCE_TYPE) {}
  // Whether the item has a data chunk; nothing else is done with it.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

// Links the director handler and then the delta handler at the front of the
// registry's list (the delta handler ends up first).
void Script_RegisterDirectorHandlers();
DIRECTOR_RESOURCE_HANDLER* Script_GetDirectorHandler();
DIRECTOR_DELTA_RESOURCE_HANDLER* Script_GetDirectorDeltaHandler();

struct DIRECTOR_PACKAGE {
  const char16_t* path;
  uint32_t context_hash;
  int32_t group;
};
constexpr int32_t DIRECTOR_PACKAGE_COUNT = 4;
const DIRECTOR_PACKAGE* Script_GetDirectorPackages();

// Requests the loading thread to load (or unload) each package of a group.
void Script_LoadDirectorDatabase(int32_t group);
void Script_UnloadDirectorDatabase(int32_t group);
// Where the requests go: the loading thread by default (tests set their own).
struct DIRECTOR_PACKAGE_LOADER {
  int (*load)(KZRESOURCECONTEXT* context, uint32_t name_hash, const char16_t* path);
  int (*unload)(uint32_t name_hash);
};
void Script_SetDirectorPackageLoader(const DIRECTOR_PACKAGE_LOADER* loader);
const DIRECTOR_PACKAGE_LOADER& Script_GetDirectorPackageLoader();

