// The layout resource handler: a package's layouts (types 0x86A1AC9E and
// 0x92A0F0D1, data kind 0xBB05A9C1) are checked whole and fixed up when it
// binds, and put back in their stored form when it unbinds. A layout any of
// whose pointers, item kinds, record sizes, counts or names fails the check
// is refused whole: the handler answers 0 and nothing of it is written.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

struct MENU_LAYOUT;

constexpr uint32_t LAYOUT_RESOURCE_TYPE = 0x86A1AC9Eu;
constexpr uint32_t LAYOUT_SECOND_RESOURCE_TYPE = 0x92A0F0D1u;

class LAYOUT_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  explicit LAYOUT_RESOURCE_HANDLER(uint32_t type) : KZRESOURCEHANDLER(type) {}
  // Answers 0: layouts bind only with their context.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, KZRESOURCECONTEXT* context,
                       KZRESOURCE_ADDRESS_TRANSLATOR translator, void* translator_table) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  void Notify(KZSTRINGBUFFER*, KZPACKAGE_BLOCK*, uint32_t, uint32_t, RESOURCE_ITEM*, KZPACKAGE_HEADER*) override {}
};

// Checks the stored layout at the start of [blob, blob + size) and fixes it
// up, giving it the package's word; 0, with nothing written, when it fails
// the check. The blob must lie in the address window.
int VelkoMenu_FixUpLayout(uint8_t* blob, uint64_t size, uint32_t package_word);
// Puts a fixed-up layout back in its stored form: its pointers self-relative
// again and every word fix-up or binding filled cleared.
void VelkoMenu_UndoLayout(MENU_LAYOUT* layout);

// 1 for a layout the handler fixed up and has not put back: only those are
// bound (a refused item's bytes are still its package's).
int VelkoMenu_IsLayoutFixedUp(const MENU_LAYOUT* layout);

// Links both layout handlers.
void VelkoMenu_RegisterLayoutHandlers();
