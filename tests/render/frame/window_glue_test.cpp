/*
 * Covers the window class name taken from a command line, the boot lookups, the tracing of a block
 * to its owner heap, the frame-start hook list and some module data. The module data is shared by
 * the whole program, so the hooks added here are removed again and the borrowed frame number is
 * put back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/window.h"
#include "render/command/module_data.h"
#include "render/frame/app_window.h"
#include "render/frame/window_glue.h"

namespace window_glue_test {

TEST(WindowClassName, TheProgramsBaseNameWithoutItsExtension) {
  struct CASE {
    std::string line, name;
  };
  const CASE cases[] = {
      {"\"C:\\Games\\app.exe\" -x", "app"},
      {"/usr/games/kzgame --home 0", "kzgame"},
      {"\"/opt/with space/kz.bin\"", "kz"},
      {"noext", "noext"},
      {"dir.d/name", "name"},
      {"", "test"},
      {"\"\" -x", "test"},
      {std::string(300, 'a') + ".exe", std::string(255, 'a')},
  };
  for (const CASE& c : cases) {
    // Room for 255 characters and the terminator, which is why the last case, 300 letters long,
    // comes back as 255.
    char out[256];
    Gfx_ClassNameFromCommandLine(c.line.c_str(), out);
    EXPECT_EQ(std::string(out), c.name) << c.line;
  }
  EXPECT_STRNE(Gfx_GetWindowClassName(), "");
}

TEST(Boot, TheSharedLookupIsNotUsedAndTheProgramHasOneInstance) {
  EXPECT_EQ(Util_UseSharedBootLookup(), 0);
  EXPECT_NE(Util_GetProgramInstance(), nullptr);
  EXPECT_EQ(Util_GetProgramInstance(), Util_GetProgramInstance());
}

namespace {

// An owner-tracing heap that only counts what it is given back.
class OWNER_HEAP final : public KZHEAPINTERFACE {
 public:
  // Never hands out memory: the test places its blocks by hand and needs this heap just as an
  // owner to be found.
  void* Alloc(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { return nullptr; }
  void Free(void*, uint32_t, uint32_t) override { ++freed; }
  int freed = 0;
};

}  // namespace

// A page of an owner-tracing heap laid out in the window: its record, a
// plain block and an aligned block whose header word leads to its start.
TEST(OwnerHeap, AnAlignedBlockTracesToTheSameOwnerAsAPlainOne) {
  KZHEAPINTERFACE* main = Main_GetMainHeap();
  uint8_t* page = static_cast<uint8_t*>(main->Alloc(512, 16, KZHEAP_PLACEMENT_DEFAULT, 0, __LINE__));
  ASSERT_NE(page, nullptr);
  std::memset(page, 0, 512);
  void* heap_memory = main->Alloc(sizeof(OWNER_HEAP), 16, KZHEAP_PLACEMENT_DEFAULT, 0, __LINE__);
  // Built in place in main heap memory, so the end of the test runs the destructor by hand before
  // it gives the memory back.
  OWNER_HEAP* owner = new (heap_memory) OWNER_HEAP();
  owner->type_id = UTIL_OWNER_HEAP_TYPE_ID;
  auto put = [](uint8_t* at, uint32_t value) { std::memcpy(at, &value, 4); };
  UTIL_OWNER_PAGE* record = reinterpret_cast<UTIL_OWNER_PAGE*>(page);
  // Links are stored as 32-bit window offsets, not pointers, so both the page and the owner must
  // lie in the window.
  record->owner = Window_ToOffset(owner);
  uint8_t* plain = page + 64;  // the word before it names the page record
  put(plain - 4, Window_ToOffset(record));
  uint8_t* start = page + 128;  // an aligned block: its real start is here
  put(start - 4, Window_ToOffset(record));
  uint8_t* aligned = page + 256;
  // The set low bit marks an offset that leads to the block's real start, not to the page record.
  // The lookup then takes a second step: aligned, start, the word before start, record, owner.
  put(aligned - 4, Window_ToOffset(start) | 1);
  EXPECT_EQ(Util_FindOwnerHeap(plain, 0), static_cast<KZHEAPINTERFACE*>(owner));
  EXPECT_EQ(Util_FindOwnerHeap(aligned, 0), static_cast<KZHEAPINTERFACE*>(owner));
  // The links stay intact and just the type changes, so the null result below comes from the check
  // of the owner's type.
  owner->type_id = KZHEAP2_TYPE_ID;
  EXPECT_EQ(Util_FindOwnerHeap(plain, 0), nullptr) << "an owner of another kind";
  put(plain - 4, 0);
  EXPECT_EQ(Util_FindOwnerHeap(plain, 0), nullptr);
  Util_DeleteToOwnerHeap(nullptr, 0, 0);  // nothing happens
  owner->~OWNER_HEAP();
  Util_DeleteToOwnerHeap(heap_memory, 0, 0);  // the program's delete finds the main heap
  main->Free(page, 0, __LINE__);
}

TEST(ModuleData, HookListsRefuseDuplicatesAndSkipARunningHook) {
  // These are static because the member functions of a local class cannot use the automatic
  // variables of the function around it.
  static int order = 0, first = 0, second = 0, reentered = 0;
  struct HOOKS {
    static void First() { first = ++order; }
    static void Second() {
      second = ++order;
      Gfx_RunFrameStartHooks();  // re-entry: this hook is skipped, the other runs
      ++reentered;
    }
  };
  EXPECT_EQ(Gfx_AddFrameStartHook(&HOOKS::Second, 1), 1);
  EXPECT_EQ(Gfx_AddFrameStartHook(&HOOKS::Second, 1), 0);
  // The refused position must leave nothing registered, or the next addition would fail as a
  // duplicate.
  EXPECT_EQ(Gfx_AddFrameStartHook(&HOOKS::First, 2), 0);
  EXPECT_EQ(Gfx_AddFrameStartHook(&HOOKS::First, 0), 1);  // at the front
  // The outer run calls First (1) and Second (2); Second's nested run calls First again (3) and
  // skips Second, which would otherwise recurse without end.
  Gfx_RunFrameStartHooks();
  EXPECT_EQ(second, 2);
  EXPECT_EQ(first, 3) << "the re-entered run called the first hook again, not the running one";
  EXPECT_EQ(reentered, 1);
  EXPECT_EQ(Gfx_RemoveFrameStartHook(&HOOKS::First), 1);
  EXPECT_EQ(Gfx_RemoveFrameStartHook(&HOOKS::First), 0);
  EXPECT_EQ(Gfx_RemoveFrameStartHook(&HOOKS::Second), 1);
}

TEST(ModuleData, FencesInFlight) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  Gfx_GetCurrentCommandBuffer();
  EXPECT_EQ(Gfx_IsFrameInFlight(0), 0);
  const uint32_t kept = m->buffers[1].frame_number;
  m->buffers[1].frame_number = 0x7777;  // a buffer being replayed carries it
  EXPECT_EQ(Gfx_IsFrameInFlight(0x7777), 1);
  m->buffers[1].frame_number = kept;
  EXPECT_EQ(Gfx_IsFrameInFlight(0x7777), 0);
  // Passes the size the main writer already has, so the table keeps its single entry.
  EXPECT_EQ(Gfx_SetWriterSize(GFX_MAIN_WRITER_ID, m->writer_table.sizes[0]), 1);
  EXPECT_EQ(m->writer_table.count, 1u);
  Gfx_SetMinimumDepthSurfaceSize(1024, 512);
  EXPECT_EQ(m->min_depth_width, 1024u);
  EXPECT_EQ(m->min_depth_height, 512u);
  EXPECT_EQ(Window_Contains(m), 1) << "the block lives in the address window";
}

}  // namespace window_glue_test
