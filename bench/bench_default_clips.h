// The default clip set's package in memory, loaded into the animation group
// through the clip handlers, for the benchmarks that play the set's clips.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "tools/anim/default_clips.h"

namespace bench_default_clips {

// Must stay at one address while its clips are in use: the constructor hands out pointers to its
// own table, device and context.
struct SHARED_CLIPS {
  alignas(4) uint8_t table[12 * 4];
  KZMEMORYFILEDEVICE device;
  KZSTATICCONTEXT context;
  void* pages = nullptr;

  SHARED_CLIPS() {
    // The registry is set up before the clip handlers register, and both come before the load
    // below that relies on them.
    Util_GetResourceRegistry().Init();
    Anim_RegisterClipHandlers();
    std::vector<uint8_t> bytes;
    if (!DefaultClips_BuildPackage(&bytes)) std::abort();
    pages = Window_AllocPages(bytes.size(), 1);
    // The vector dies with the constructor, so the device is given this copy in window pages
    // instead.
    std::memcpy(pages, bytes.data(), bytes.size());
    KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, "BENCHANIM:"_kzhash, nullptr, table, sizeof table};
    device.Mount(&record);
    File_GetFileSystem().RegisterDevice(&device);
    // Hashed without the "BENCHANIM:" prefix, which the mount record carries separately; the load
    // path joins the two.
    device.AddFile("kav_animations.iff"_kzhash, pages, static_cast<uint32_t>(bytes.size()));
    if (Util_LoadContext(&context, ANIM_PACKAGE_GROUP_HASH, u"BENCHANIM:kav_animations.iff", 0, nullptr, nullptr,
                         nullptr, 0, 0, "bench_default_clips"_kzhash, __LINE__) != 1)
      std::abort();
  }
  // Searches by group hash, not through an object, so a SHARED_CLIPS must have been constructed
  // first; an unknown name aborts instead of returning null.
  static const ANIM_CLIP* Clip(uint32_t name_hash) {
    const ANIM_CLIP* c = Anim_FindClip(ANIM_PACKAGE_GROUP_HASH, name_hash);
    if (!c) std::abort();
    return c;
  }
};

}  // namespace bench_default_clips
