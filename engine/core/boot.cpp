#include "engine/core/boot.h"

#include <cstdlib>

#include "engine/diag/assert.h"
#include "engine/text/format.h"
#include "platform/process.h"

namespace boot_local {

// The allocation tag of keyed entries.
constexpr uint32_t ENTRY_FILE_HASH = 0xAA7C7E73u;
constexpr int ENTRY_LINE = 274;

// "0x" and the 16 digits of a 64-bit address, with room to spare; 16
// characters would only hold a 32-bit one.
constexpr uint32_t ADDRESS_TEXT_CAPACITY = 32;

KZBOOT_GLOBAL_MODULE_DATA block{};
KZBOOT_GLOBAL_MODULE_DATA* cached = nullptr;

// Keyed entries live for the whole process. They come from the system heap
// once that exists; until then from the C heap, under the same tag.
KZBOOT_ENTRY* AllocEntry(uint32_t file_hash, int line) {
  (void)file_hash;
  (void)line;
  return static_cast<KZBOOT_ENTRY*>(std::malloc(sizeof(KZBOOT_ENTRY)));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace boot_local

KZBOOT_GLOBAL_MODULE_DATA* Util_GetBootModuleData() {
  if (boot_local::cached) return boot_local::cached;
  KZBOOT_GLOBAL_MODULE_DATA* b = &boot_local::block;
  b->exit_code = 0;
  b->quit_flag.store(0);
  b->instance_handle = nullptr;
  b->game_window = nullptr;
  b->initialised = 0;
  b->console = 0;
  b->stay_alive = 0;
  b->entries = nullptr;
  boot_local::cached = b;
  Util_PublishBootBlockAddress(reinterpret_cast<uintptr_t>(b), KZBOOT_ENVIRONMENT_VARIABLE);
  Util_InitAssertHandlers();
  b->initialised = 1;
  // This module has no instance handle of its own on Linux; the window
  // entry routine stores the process's and clears the console flag.
  b->instance_handle = nullptr;
  b->console = 1;
  return b;
}

uintptr_t Util_ReadBootBlockAddress(const char* variable_name) {
  char text[boot_local::ADDRESS_TEXT_CAPACITY];
  uint32_t length = Platform_GetEnvironmentVariable(variable_name, text, sizeof text);
  if (length == 0 || length >= sizeof text) return 0;
  const char* p = text;
  while (boot_local::IsBlank(*p)) ++p;
  if (p[0] != '0' || (p[1] != 'x' && p[1] != 'X')) return 0;
  p += 2;
  if (boot_local::HexValue(*p) < 0) return 0;
  uintptr_t value = 0;
  for (int digit; (digit = boot_local::HexValue(*p)) >= 0; ++p) {
    if (value >> (sizeof(uintptr_t) * 8 - 4)) return 0;  // would not fit an address
    value = (value << 4) | static_cast<uintptr_t>(digit);
  }
  while (boot_local::IsBlank(*p)) ++p;
  return *p == 0 ? value : 0;
}

void Util_PublishBootBlockAddress(uintptr_t address, const char* variable_name) {
  char text[boot_local::ADDRESS_TEXT_CAPACITY] = "";
  if (address) Util_FormatNarrow(text, sizeof text, "%p", reinterpret_cast<const void*>(address));
  Platform_SetEnvironmentVariable(variable_name, text);
}

void* Util_FindBootEntry(KZBOOT_GLOBAL_MODULE_DATA* block, uint32_t key) {
  for (KZBOOT_ENTRY* e = block->entries; e; e = e->next) {
    if (e->key == key) return e->value;
  }
  return nullptr;
}

KZBOOT_ENTRY* Util_SetBootEntry(KZBOOT_GLOBAL_MODULE_DATA* block, uint32_t key, void* value) {
  for (KZBOOT_ENTRY* e = block->entries; e; e = e->next) {
    if (e->key == key) {
      e->value = value;
      return e;
    }
  }
  KZBOOT_ENTRY* e = boot_local::AllocEntry(boot_local::ENTRY_FILE_HASH, boot_local::ENTRY_LINE);
  if (!e) return nullptr;
  e->next = block->entries;
  e->key = key;
  e->value = value;
  block->entries = e;
  return e;
}
