// A UI heap for tests that use value databases, element trees or the UI
// system without the shell's start-up: one KZHEAP2 over a block of the main
// heap (in the address window), made once per process and adopted as the UI
// heap, the value heap and the home of both pools.
#pragma once
#include <cstdint>
#include <new>

#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "ui/menu/ui_runtime.h"
#include "ui/scene/ui_database.h"

inline KZHEAPINTERFACE* UiTest_EnsureUiHeap(uint32_t bytes = 4u << 20) {
  static KZHEAPINTERFACE* heap = [bytes]() -> KZHEAPINTERFACE* {
    void* block = Main_GetMainHeap()->Alloc(bytes, 16, 4, 0x7E57, __LINE__);
    alignas(16) static uint8_t storage[sizeof(KZHEAP2)];
    auto* h = new (storage) KZHEAP2();
    h->Init(0, nullptr, 0, u"UI test");
    h->AddRegion(block, bytes, 0x7E57, __LINE__);
    return h;
  }();
  VelkoMenu_SetUiHeap(heap);
  return heap;
}

// A wide text copied into the UI heap so that a value may point at it.
inline const char16_t* UiTest_Text(const char16_t* text) {
  uint32_t n = 0;
  while (text[n]) ++n;
  auto* copy = static_cast<char16_t*>(UiTest_EnsureUiHeap()->Alloc((n + 1) * 2, 4, 4, 0x7E57, __LINE__));
  for (uint32_t i = 0; i <= n; ++i) copy[i] = text[i];
  return copy;
}
