// The overlay packages and their directories: the two packages loaded once
// at module start-up, each into a static context of its own, and the
// directory item inside them that maps an element's name hash to the path
// of the element's own package. A directory is a 32-bit entry count and
// that many 260-byte entries {name hash, 128 wide characters of path, zero
// terminated}; its handler refuses one whose entries overrun the item or
// whose path lacks its terminator. Main thread only.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t OVERLAY_RESOURCE_TYPE = 0x7DE5F718u;
constexpr uint32_t OVERLAY_DIRECTORY_ITEM = 0x988E62C4u;
constexpr uint32_t OVERLAY_LOADED_CONTEXT = 0x994559BBu;   // "overlay_loaded.iff"
constexpr uint32_t OVERLAY_VELKO_CONTEXT = 0xDCE5273Bu;    // "overlay_velko.iff"
constexpr uint32_t OVERLAY_LEGENDS_CONTEXT = 0xD1220429u;  // "overlay_loaded_legends.iff"
constexpr int32_t OVERLAY_DIRECTORY_PATH = 128;

struct OVERLAY_DIRECTORY_ENTRY {
  uint32_t name_hash;
  char16_t path[OVERLAY_DIRECTORY_PATH];
};
static_assert(sizeof(OVERLAY_DIRECTORY_ENTRY) == 260, "stored directory entry");

// 1 when bytes hold a whole directory: its count, every entry inside the
// bytes and every path terminated within its 128 characters.
int32_t Overlay_CheckDirectory(const void* data, uint32_t bytes);

class OVERLAY_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  constexpr OVERLAY_RESOURCE_HANDLER() : KZRESOURCEHANDLER(OVERLAY_RESOURCE_TYPE) {}
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  // The directory holds no pointers: nothing to undo.
  int Unbind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
};
void Overlay_RegisterResourceHandler();

// Queues the loads of the two overlay packages and of the players'
// autographs "signatures.iff" (once; 1 when the two overlay packages were
// posted or are loaded: the autographs are optional).
int32_t Overlay_LoadPackages();
// Unloads them again (program end and tests).
void Overlay_UnloadPackages();
// The element's package path in the directories of the UI-scene, general
// and historic contexts in that order, lower-cased (A-Z) in a copy that
// holds until the next call; null when none lists it.
const char16_t* Overlay_FindDirectoryEntry(uint32_t name_hash);
// Whether the UI-scene package's directory lists the element.
int32_t Overlay_IsUiDirectoryEntry(uint32_t name_hash);
