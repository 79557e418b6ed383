/*
 * Moves the director packages' rule databases in and out of the database slots. A load or unload
 * call picks the packages of one group and passes each to the package loader, by default the
 * loading service. The registered director handler then fixes up each database item and adds a
 * slot for it, and its Unbind removes the slot by the same chunk address. The requests carry no
 * handler list of their own, so the handlers must be registered before the first load.
 */
#include "script/director/director.h"

#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "script/runtime/rule_database.h"
#include "script/runtime/rule_slots.h"

namespace director_local {

constexpr uint32_t kFileHash = "director.cpp"_kzhash;

DIRECTOR_RESOURCE_HANDLER director_handler;
DIRECTOR_DELTA_RESOURCE_HANDLER delta_handler;

constexpr DIRECTOR_PACKAGE PACKAGES[DIRECTOR_PACKAGE_COUNT] = {
    {u"director.iff", 0xd8a34fbcu, 1},
    {u"directoraudio.iff", 0x6bb6f575u, 0},
    {u"directorcommentary.iff", 0x3e3c05d9u, 1},
    {u"directorlegends.iff", 0xd684b422u, 1},
};
// One context for each package, paired with PACKAGES by index, so a package loaded again uses the
// same context.
KZSTATICCONTEXT contexts[DIRECTOR_PACKAGE_COUNT];

// No completion callback is passed, so nothing here learns when a load has finished.
int LoadOnThread(KZRESOURCECONTEXT* context, uint32_t name_hash, const char16_t* path) {
  return Loading_GetService().LoadStaticContext(context, name_hash, path, nullptr, nullptr, nullptr, nullptr, 0, 0,
                                                kFileHash, __LINE__);
}
int UnloadOnThread(uint32_t name_hash) { return Loading_GetService().UnloadContextByHash(name_hash, nullptr, 0); }

const DIRECTOR_PACKAGE_LOADER THREAD_LOADER = {&LoadOnThread, &UnloadOnThread};
DIRECTOR_PACKAGE_LOADER loader = THREAD_LOADER;

}  // namespace director_local

int DIRECTOR_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  void* chunk = Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, &size);
  if (!chunk) return 0;
  // The version has to be known before the fix-up, which takes it as an argument.
  const int32_t v1 = Script_IsV1Database(item->name_hash);
  if (!Script_FixUpRuleDatabase(chunk, size, v1)) return 0;
  const RULE_DATABASE* db = static_cast<const RULE_DATABASE*>(chunk);
  // The limits are read from the database header only now, after the fix-up has accepted the
  // chunk.
  Script_AddDatabaseSlot(db, size, item->name_hash, db->max_stack, db->max_slots, db->max_conditions, 0);
  return 1;
}

// The fix-up works in place, so the chunk found here has the address that Bind registered.
int DIRECTOR_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  void* chunk = Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, &size);
  if (!chunk) return 0;
  Script_RemoveDatabaseSlot(static_cast<const RULE_DATABASE*>(chunk));
  return 1;
}

int DIRECTOR_DELTA_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  return Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, &size) ? 1 : 0;
}
// Bind kept nothing, so there is nothing to undo.
int DIRECTOR_DELTA_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) { return 1; }

void Script_RegisterDirectorHandlers() {
  Util_RegisterResourceHandler(&director_local::director_handler);
  Util_RegisterResourceHandler(&director_local::delta_handler);
}
DIRECTOR_RESOURCE_HANDLER* Script_GetDirectorHandler() { return &director_local::director_handler; }
DIRECTOR_DELTA_RESOURCE_HANDLER* Script_GetDirectorDeltaHandler() { return &director_local::delta_handler; }

const DIRECTOR_PACKAGE* Script_GetDirectorPackages() { return director_local::PACKAGES; }

// Requests go out in table order: group 1 asks for entries 0, 2 and 3, group 0 for entry 1 alone.
// A group that no package has requests nothing.
void Script_LoadDirectorDatabase(int32_t group) {
  namespace L = director_local;
  for (int32_t i = 0; i < DIRECTOR_PACKAGE_COUNT; ++i)
    if (L::PACKAGES[i].group == group && L::loader.load)
      L::loader.load(&L::contexts[i], L::PACKAGES[i].context_hash, L::PACKAGES[i].path);
}

void Script_UnloadDirectorDatabase(int32_t group) {
  namespace L = director_local;
  // Unloading goes by the context hash, so the hash in the table must be the one the package was
  // loaded under.
  for (int32_t i = 0; i < DIRECTOR_PACKAGE_COUNT; ++i)
    if (L::PACKAGES[i].group == group && L::loader.unload) L::loader.unload(L::PACKAGES[i].context_hash);
}

// Copies the struct, so the caller may drop its own. Null restores the loading thread.
void Script_SetDirectorPackageLoader(const DIRECTOR_PACKAGE_LOADER* loader) {
  director_local::loader = loader ? *loader : director_local::THREAD_LOADER;
}

const DIRECTOR_PACKAGE_LOADER& Script_GetDirectorPackageLoader() { return director_local::loader; }

