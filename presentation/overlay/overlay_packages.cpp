/*
 * Queues the overlay packages into static contexts, checks the directory item found in a context
 * and turns an element's name hash into a package path. The directory check runs when the handler
 * binds the item and again on each lookup, so a lookup doesn't depend on how the bind went. The
 * posted flags and the path buffer are plain globals without a lock, which is why the calls belong
 * on one thread.
 */
#include "presentation/overlay/overlay_packages.h"

#include <cstring>

#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "presentation/flow/flow_handlers.h"
#include "presentation/hud/signature_slots.h"

namespace overlay_packages_local {

OVERLAY_RESOURCE_HANDLER handler;
KZSTATICCONTEXT loaded_context;
KZSTATICCONTEXT velko_context;
KZSTATICCONTEXT signature_context;
// Kept apart from posted so that a failed autograph load doesn't make the overlay packages count
// as failed; unloading tests it before releasing that context.
int32_t signatures_posted = 0;
int32_t posted = 0;
// Shared by all lookups: a caller that needs two paths at once must copy the first.
char16_t found_path[OVERLAY_DIRECTORY_PATH];

// The first context that lists a hash wins, so a velko entry hides one with the same hash in the
// other two.
const uint32_t kSearchOrder[] = {OVERLAY_VELKO_CONTEXT, OVERLAY_LOADED_CONTEXT, OVERLAY_LEGENDS_CONTEXT};

// The directory item's entries in a context, checked again here: a refused
// bind may still leave the item's bytes findable.
const OVERLAY_DIRECTORY_ENTRY* Entries(uint32_t context, uint32_t* count) {
  *count = 0;
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(context, OVERLAY_DIRECTORY_ITEM, OVERLAY_RESOURCE_TYPE, &holder);
  if (!item || !holder || !holder->header) return nullptr;
  const void* data = nullptr;
  const uint32_t bytes = Presentation_GetResourceItemBytes(item, holder->header, KZRESOURCE_DATA_KIND, &data);
  // The count is still 0 on this return, so the loop in Find never touches the null pointer.
  if (!Overlay_CheckDirectory(data, bytes)) return nullptr;
  std::memcpy(count, data, sizeof *count);
  return reinterpret_cast<const OVERLAY_DIRECTORY_ENTRY*>(static_cast<const uint8_t*>(data) + 4);
}

const OVERLAY_DIRECTORY_ENTRY* Find(uint32_t context, uint32_t name_hash) {
  uint32_t count = 0;
  const OVERLAY_DIRECTORY_ENTRY* entries = Entries(context, &count);
  for (uint32_t i = 0; i < count; ++i)
    if (entries[i].name_hash == name_hash) return &entries[i];
  return nullptr;
}

}  // namespace overlay_packages_local

namespace OPL = overlay_packages_local;

int32_t Overlay_CheckDirectory(const void* data, uint32_t bytes) {
  if (!data || bytes < 4) return 0;
  uint32_t count = 0;
  std::memcpy(&count, data, sizeof count);
  // The product is taken in 64 bits: a count of 0x40000000 times 260 would wrap to 0 in 32 bits
  // and pass. Two entries need 4 + 520 = 524 bytes; surplus bytes at the end are accepted, and so
  // is a count of 0.
  if (static_cast<uint64_t>(count) * sizeof(OVERLAY_DIRECTORY_ENTRY) > bytes - 4u) return 0;
  const uint8_t* at = static_cast<const uint8_t*>(data) + 4;
  for (uint32_t i = 0; i < count; ++i, at += sizeof(OVERLAY_DIRECTORY_ENTRY)) {
    const uint8_t* path = at + 4;
    int32_t ended = 0;
    // The terminator is a 16-bit zero, so both bytes must be 0; one zero byte alone is just half
    // of a character such as 'A'.
    for (int32_t c = 0; c < OVERLAY_DIRECTORY_PATH && !ended; ++c) ended = path[2 * c] == 0 && path[2 * c + 1] == 0;
    if (!ended) return 0;
  }
  return 1;
}

int OVERLAY_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  const void* data = nullptr;
  const uint32_t bytes = Presentation_GetResourceItemBytes(item, header, KZRESOURCE_DATA_KIND, &data);
  return Overlay_CheckDirectory(data, bytes);
}

void Overlay_RegisterResourceHandler() { Util_RegisterResourceHandler(&OPL::handler); }

int32_t Overlay_LoadPackages() {
  if (OPL::posted) return 1;
  LOADING_THREAD& loader = Loading_GetService();
  const int a = loader.LoadStaticContext(&OPL::loaded_context, OVERLAY_LOADED_CONTEXT, u"overlay_loaded.iff", nullptr,
                                         nullptr, nullptr, nullptr, 0, 0, Util_HashNameConst("overlay_packages"), 1);
  const int b = loader.LoadStaticContext(&OPL::velko_context, OVERLAY_VELKO_CONTEXT, u"overlay_velko.iff", nullptr,
                                         nullptr, nullptr, nullptr, 0, 0, Util_HashNameConst("overlay_packages"), 2);
  // The players' autographs come with the resident packages, under the
  // context the signature cards look in; a game without them only shows
  // no autograph.
  OPL::signatures_posted = loader.LoadStaticContext(&OPL::signature_context, PRESENTATION_SIGNATURE_CONTEXT,
                                                    u"signatures.iff", nullptr, nullptr, nullptr, nullptr, 0, 0,
                                                    Util_HashNameConst("overlay_packages"), 3);
  OPL::posted = a && b ? 1 : 0;
  return OPL::posted;
}

void Overlay_UnloadPackages() {
  if (!OPL::posted) return;
  LOADING_THREAD& loader = Loading_GetService();
  loader.UnloadContextByHash(OVERLAY_LOADED_CONTEXT, nullptr, 0);
  loader.UnloadContextByHash(OVERLAY_VELKO_CONTEXT, nullptr, 0);
  if (OPL::signatures_posted) loader.UnloadContextByHash(PRESENTATION_SIGNATURE_CONTEXT, nullptr, 0);
  // Clearing both flags lets a later Overlay_LoadPackages queue the packages again instead of
  // returning early.
  OPL::signatures_posted = 0;
  OPL::posted = 0;
}

const char16_t* Overlay_FindDirectoryEntry(uint32_t name_hash) {
  for (uint32_t context : OPL::kSearchOrder) {
    const OVERLAY_DIRECTORY_ENTRY* e = OPL::Find(context, name_hash);
    if (!e) continue;
    // The package's bytes stay as loaded: the lower-case form is a copy.
    for (int32_t c = 0; c < OVERLAY_DIRECTORY_PATH; ++c) {
      char16_t ch = e->path[c];
      // The terminator passes through unchanged and is stored before the break; the directory
      // check has already proved there is one within the 128 characters.
      if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
      OPL::found_path[c] = ch;
      if (!ch) break;
    }
    return OPL::found_path;
  }
  return nullptr;
}

// Asks the velko context alone, so an element listed only in one of the other directories gives 0
// although Overlay_FindDirectoryEntry finds its path.
int32_t Overlay_IsUiDirectoryEntry(uint32_t name_hash) {
  return OPL::Find(OVERLAY_VELKO_CONTEXT, name_hash) ? 1 : 0;
}
