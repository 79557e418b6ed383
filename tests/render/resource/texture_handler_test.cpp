/*
 * Builds small packages in memory, loads them and checks what the texture handler does with their
 * items: binding a record to its pixels, unbinding it to its stored bytes, listing it and printing
 * it as a row of text. The fixture registers the handler before a load and unloads the package
 * before unlinking the handler, so unbinding can still go through it. Tests that need the shared
 * texture list create it before loading and release it after unloading. The remaining tests call
 * the dump and the address callback directly, with no package.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/resource/texture_handler.h"
#include "engine/resource/resource_lookup.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/resource/texture_dump.h"
#include "render/resource/format_convert.h"
#include "engine/text/pipe.h"
#include "tests/support/package_test_fixture.h"
#include "tools/package/texture_record.h"
#include "tools/players/player_content_writer.h"

namespace texture_handler_test {

using namespace package_test;

// A texture item as a package stores it: the record in a block of record
// kind, its pixels in a block of pixel kind, data references as offsets in
// the pixel block plus 1.
class TEXTURE_HANDLER : public ::testing::Test {
 protected:
  void SetUp() override { Gfx_RegisterTextureResourceHandler(); }
  // This also runs after a refused load and after tests that have already unloaded the package, so
  // the unload has to accept a hash with nothing loaded under it.
  void TearDown() override {
    Util_UnloadContextByHash(Hash("textures.iff"));
    Gfx_GetTextureResourceHandler()->Unlink();
  }
  // One texture item (and one without a record when asked); 1 when loaded.
  int Load(const std::vector<uint8_t>& record, const std::vector<uint8_t>& pixels, bool recordless = false) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK records, data;
    // This block keeps its default kind, and the tests find it again as GFX_TEXTURE_RECORD_KIND.
    records.data = record;
    data.data_kind = GFX_TEXTURE_PIXELS_KIND;
    data.data = pixels;
    d.blocks = {records, data};
    // One offset per block, in the order of d.blocks: the record at 0 of the first, the pixels at
    // 0 of the second.
    d.items = {Item(Hash("court"), GFX_TEXTURE_RESOURCE_TYPE, {0, 0})};
    // The offset 0xFFFFFFFF stands for no part in that block, so this item has pixels only.
    if (recordless) d.items.push_back(Item(Hash("bare"), GFX_TEXTURE_RESOURCE_TYPE, {0xFFFFFFFFu, 0}));
    std::vector<uint8_t> file;
    // A package that cannot be built gives 0 as well, the same answer as a refused load.
    if (!PackageWriter_Build(d, &file)) return 0;
    files.Add("textures.iff", file);
    return LoadPackage(&context, Hash("textures.iff"), "textures.iff", &heap, &work);
  }
  static std::vector<uint8_t> Stored(uint32_t format, uint32_t w, uint32_t h, uint32_t levels) {
    return TextureRecord_StoredBytes(format, w, h, levels, Hash("court"));
  }
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
};

TEST_F(TEXTURE_HANDLER, ATextureItemIsBoundOverItsPixelBlockAndUnboundToItsStoredForm) {
  const std::vector<uint8_t> stored = Stored(21, 4, 4, 3);
  // Three levels of 4-byte texels: 4 x 4, 2 x 2 and 1 x 1 take 64 + 16 + 4 = 84 bytes, which is
  // also the size in the row below.
  const std::vector<uint8_t> pixels = Bytes(64 + 16 + 4, 7);
  ASSERT_EQ(Load(stored, pixels), 1);
  RESOURCE_ITEM* item = Util_FindResourceItem(Hash("textures.iff"), Hash("court"), GFX_TEXTURE_RESOURCE_TYPE, nullptr);
  ASSERT_NE(item, nullptr);
  KZPACKAGE_HEADER* header = context.header;
  auto* t = static_cast<GFX_TEXTURE*>(Util_FindResourceChunk(item, header, GFX_TEXTURE_RECORD_KIND, nullptr));
  auto* block = static_cast<uint8_t*>(Util_FindResourceChunk(item, header, GFX_TEXTURE_PIXELS_KIND, nullptr));
  ASSERT_TRUE(t && block);
  EXPECT_FALSE(t->flags & GFX_TEXTURE_UNBOUND);
  // The pixels start at offset 0 of their block, stored as 1, so the bound address is the block's
  // first byte.
  EXPECT_EQ(Gfx_GetTextureData(t), block);
  EXPECT_EQ(std::memcmp(Gfx_GetTextureData(t), pixels.data(), pixels.size()), 0);
  EXPECT_EQ(t->device.type, 1);
  KZTEXTURE_RESOURCEHANDLER* handler = Gfx_GetTextureResourceHandler();
  char row[128];
  KZSTRINGBUFFER pipe(row, sizeof row);
  handler->Notify(&pipe, nullptr, 0, 0, item, header);
  EXPECT_STREQ(row, "\n,,84,(null),A8R8G8B8,4,4,1,1,3,UNBOUND") << "bound, but no texture list lives";
  ASSERT_EQ(handler->Unbind(item, header), 1);
  // Comparing the whole record shows that binding leaves no trace: each field it changed is put
  // back.
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(t), reinterpret_cast<uint8_t*>(t) + sizeof(GFX_TEXTURE)),
            stored);

  // Its pixels no longer fit the block: refused, the stored bytes kept.
  t->width = t->height = 64;
  // Taken after the size was spoiled, so the comparison shows whether the refused bind wrote
  // anything. The top level alone would need 64 * 64 * 4 = 16384 bytes, and the block holds 84.
  const std::vector<uint8_t> spoiled(reinterpret_cast<uint8_t*>(t), reinterpret_cast<uint8_t*>(t) + sizeof(GFX_TEXTURE));
  EXPECT_EQ(handler->BindWithCallback(item, header, &context, nullptr, nullptr), 0);
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(t), reinterpret_cast<uint8_t*>(t) + sizeof(GFX_TEXTURE)),
            spoiled);
  EXPECT_EQ(handler->Unbind(item, header), 1) << "still stored: nothing to undo";
  t->width = t->height = 4;
  ASSERT_EQ(handler->BindWithCallback(item, header, &context, nullptr, nullptr), 1) << "bound again for the unload";
}

TEST_F(TEXTURE_HANDLER, APackageWhoseTextureDoesNotFitFailsToLoad) {
  // The handler refuses the item while the package is loading, and that refusal becomes the result
  // of the whole load.
  EXPECT_EQ(Load(Stored(21, 64, 64, 1), Bytes(100, 3)), 0) << "16 KB of pixels in a 100-byte block";
}

TEST(TEXTURE_DUMP, RowsByteForByte) {
  struct CASE {
    uint32_t format, w, h, faces, levels, usage;
    const char* row;
  };
  // The third column is the byte size: 8 * 8 * 4 * 6 faces = 1536, (8 + 2) texels * 2 = 20 and
  // four 16-byte blocks = 64. An unknown format and a surface count 0. The numbers after the
  // format name are width, height, depth, faces and levels.
  const CASE cases[] = {
      {21, 8, 8, 6, 1, 0, "\n,,1536,(null),A8R8G8B8,8,8,1,6,1,UNBOUND"},
      {25, 4, 2, 1, 2, 0, "\n,,20,(null),A1R5G5B5,4,2,1,1,2,UNBOUND"},
      {Gfx_FourCC("DXT5"), 8, 8, 1, 1, 0, "\n,,64,(null),DXT5,8,8,1,1,1,UNBOUND"},
      {0x12345, 4, 4, 1, 1, 0, "\n,,0,(null),UNKNOWN,4,4,1,1,1,UNBOUND"},
      {21, 16, 16, 1, 1, 1, "\n,,0,(null),A8R8G8B8,16,16,1,1,1,UNBOUND"},  // a render-target surface
  };
  for (const CASE& c : cases) {
    GFX_TEXTURE t;
    Gfx_CreateTexture(&t, c.format, c.w, c.h, 1, c.faces, c.levels, nullptr, 1, c.usage, nullptr, 0);
    char row[128];
    KZSTRINGBUFFER pipe(row, sizeof row);
    Gfx_DumpTexture(&t, &pipe);
    EXPECT_STREQ(row, c.row);
  }
}

// A package texture bound while the texture list lives is in it.
TEST_F(TEXTURE_HANDLER, APackageTextureBoundWhileTheListLivesDumpsAsBound) {
  // The list has to exist before the load, because a texture joins it at the moment it is bound.
  Gfx_InitDeviceState(nullptr, nullptr);
  ASSERT_EQ(Load(Stored(21, 4, 4, 1), Bytes(64, 5)), 1);
  RESOURCE_ITEM* item = Util_FindResourceItem(Hash("textures.iff"), Hash("court"), GFX_TEXTURE_RESOURCE_TYPE, nullptr);
  ASSERT_NE(item, nullptr);
  char row[128];
  KZSTRINGBUFFER pipe(row, sizeof row);
  Gfx_GetTextureResourceHandler()->Notify(&pipe, nullptr, 0, 0, item, context.header);
  EXPECT_STREQ(row, "\n,,64,(null),A8R8G8B8,4,4,1,1,1,BOUND");
  // Taken while the package is loaded. After the unload the record must not be read any more, but
  // its offset can still be compared with the links in the list.
  const uint32_t bound = Window_ToOffset(
      &static_cast<GFX_TEXTURE*>(Util_FindResourceChunk(item, context.header, GFX_TEXTURE_RECORD_KIND, nullptr))->all_links);
  auto listed = [&] {
    // The list is a ring of window offsets closed by its head, so the walk ends on coming back to
    // the head, and an empty list ends it at once.
    for (uint32_t at = Gfx_GetTextureList()->next; at != Window_ToOffset(Gfx_GetTextureList());
         at = static_cast<GFX_TEXTURE_LINKS*>(Window_FromOffset(at))->next)
      if (at == bound) return true;
    return false;
  };
  EXPECT_TRUE(listed());
  Util_UnloadContextByHash(Hash("textures.iff"));
  EXPECT_FALSE(listed()) << "unloading left the list";
  Gfx_ReleaseDeviceState();
}


// Writers make their stored records while the list lives (a test's running
// pipeline): none joins it, so a record freed with the writer's buffer is
// not reached when the next bound texture is linked in.
TEST_F(TEXTURE_HANDLER, StoredRecordsMadeWhileTheListLivesStayOutOfIt) {
  Gfx_InitDeviceState(nullptr, nullptr);
  // The head's next link names the first entry. It serves as the mark that must not move while
  // records are only being stored.
  const uint32_t newest = Gfx_GetTextureList()->next;
  const struct {
    const char* what;
    std::vector<uint8_t> record;
  } made[] = {
      {"the shared record", TextureRecord_StoredBytes(21, 4, 4, 1, Hash("court"))},
      {"a player content item", PlayerContentWriter_PixelTextureItem(Hash("court"), 4, 4, std::vector<uint32_t>(16, 5)).record},
  };
  for (const auto& m : made) {
    SCOPED_TRACE(m.what);
    ASSERT_EQ(m.record.size(), sizeof(GFX_TEXTURE));
    GFX_TEXTURE t;
    // The bytes are copied into a real GFX_TEXTURE so that the links can be read by name. Zero in
    // both means the record was never linked.
    std::memcpy(static_cast<void*>(&t), m.record.data(), sizeof t);
    EXPECT_EQ(t.all_links.next, 0u);
    EXPECT_EQ(t.all_links.previous, 0u);
    EXPECT_EQ(Gfx_GetTextureList()->next, newest);
  }
  ASSERT_EQ(Load(Stored(21, 4, 4, 1), Bytes(64, 5)), 1) << "the next bind links over the live list";
  Util_UnloadContextByHash(Hash("textures.iff"));
  // Unlinking the bound texture has to join its neighbours again, which makes the earlier first
  // entry first once more.
  EXPECT_EQ(Gfx_GetTextureList()->next, newest);
  Gfx_ReleaseDeviceState();
}

}  // namespace texture_handler_test

namespace texture_handler_forward_test {

// The per-entry callback: the offset plus the pixel block's base, passed
// through the caller's translator only when it gave one with its table.
TEST(TEXTURE_FORWARD, TheBaseIsAddedAndTheCallersTranslatorAnswersWhenGiven) {
  uint8_t pixels[64] = {};
  uint8_t elsewhere[8] = {};
  GFX_TEXTURE_FORWARD plain{nullptr, nullptr, pixels, sizeof pixels};
  uint32_t bytes = 0;
  // The byte count is what remains of the block after the offset: 64 - 10 = 54.
  EXPECT_EQ(Gfx_AddBaseAndForward(10, &plain, &bytes), pixels + 10);
  EXPECT_EQ(bytes, 54u);
  EXPECT_EQ(Gfx_AddBaseAndForward(64, &plain, &bytes), nullptr) << "past the block";
  // Static, because the lambda below must capture nothing to convert to a plain function pointer.
  static void* seen = nullptr;
  const KZRESOURCE_ADDRESS_TRANSLATOR translate = [](void* address, void* table, uint32_t* run) -> void* {
    seen = address;
    *run = 8;
    // Returning the table as the address shows that the caller's table was passed along. The 8 it
    // reports must replace the 60 bytes left in the block.
    return table;
  };
  GFX_TEXTURE_FORWARD forwarded{translate, elsewhere, pixels, sizeof pixels};
  EXPECT_EQ(Gfx_AddBaseAndForward(4, &forwarded, &bytes), elsewhere);
  EXPECT_EQ(seen, pixels + 4) << "the translator gets the sum";
  EXPECT_EQ(bytes, 8u);
  GFX_TEXTURE_FORWARD no_table{translate, nullptr, pixels, sizeof pixels};
  EXPECT_EQ(Gfx_AddBaseAndForward(4, &no_table, &bytes), pixels + 4) << "a translator without its table";
}

}  // namespace texture_handler_forward_test
