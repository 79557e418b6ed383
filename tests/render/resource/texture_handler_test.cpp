#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/resource/texture_handler.h"
#include "engine/resource/resource_lookup.h"
#include "render/resource/texture.h"
#include "tests/support/package_test_fixture.h"

namespace texture_handler_test {

using namespace package_test;

// A texture item as a package stores it: the record in a block of record
// kind, its pixels in a block of pixel kind, data references as offsets in
// the pixel block plus 1.
class TEXTURE_HANDLER : public ::testing::Test {
 protected:
  void SetUp() override { Gfx_RegisterTextureResourceHandler(); }
  void TearDown() override {
    Util_UnloadContextByHash(Hash("textures.iff"));
    Gfx_GetTextureResourceHandler()->Unlink();
  }
  // One texture item (and one without a record when asked); 1 when loaded.
  int Load(const std::vector<uint8_t>& record, const std::vector<uint8_t>& pixels, bool recordless = false) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK records, data;
    records.data = record;
    data.data_kind = GFX_TEXTURE_PIXELS_KIND;
    data.data = pixels;
    d.blocks = {records, data};
    d.items = {Item(Hash("court"), GFX_TEXTURE_RESOURCE_TYPE, {0, 0})};
    if (recordless) d.items.push_back(Item(Hash("bare"), GFX_TEXTURE_RESOURCE_TYPE, {0xFFFFFFFFu, 0}));
    std::vector<uint8_t> file;
    if (!PackageWriter_Build(d, &file)) return 0;
    files.Add("textures.iff", file);
    return LoadPackage(&context, Hash("textures.iff"), "textures.iff", &heap, &work);
  }
  static std::vector<uint8_t> Stored(uint32_t format, uint32_t w, uint32_t h, uint32_t levels) {
    std::vector<uint8_t> bytes(sizeof(GFX_TEXTURE));
    auto* t = reinterpret_cast<GFX_TEXTURE*>(bytes.data());
    GFX_TEXTURE_OPTIONS o{};
    o.words[7] = 1;
    Gfx_CreateTexture(t, format, w, h, 1, 1, levels, nullptr, 1, 0, &o, Hash("court"));
    std::memset(static_cast<void*>(&t->device), 0, sizeof(t->device));
    t->sampler.owner = nullptr;
    t->flags |= GFX_TEXTURE_UNBOUND;
    t->last_use = GFX_TEXTURE_UNBOUND_USE;
    t->data.offset = 1;  // the pixel block's first byte
    t->flags &= ~GFX_TEXTURE_NO_DATA;
    return bytes;
  }
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
};

TEST_F(TEXTURE_HANDLER, ATextureItemIsBoundOverItsPixelBlockAndUnboundToItsStoredForm) {
  const std::vector<uint8_t> stored = Stored(21, 4, 4, 3);
  const std::vector<uint8_t> pixels = Bytes(64 + 16 + 4, 7);
  ASSERT_EQ(Load(stored, pixels), 1);
  KZPACKAGE_ITEM* item = Util_FindResourceItem(Hash("textures.iff"), Hash("court"), GFX_TEXTURE_RESOURCE_TYPE, nullptr);
  ASSERT_NE(item, nullptr);
  KZPACKAGE_HEADER* header = context.header;
  auto* t = static_cast<GFX_TEXTURE*>(Util_FindResourceChunk(item, header, GFX_TEXTURE_RECORD_KIND, nullptr));
  auto* block = static_cast<uint8_t*>(Util_FindResourceChunk(item, header, GFX_TEXTURE_PIXELS_KIND, nullptr));
  ASSERT_TRUE(t && block);
  EXPECT_FALSE(t->flags & GFX_TEXTURE_UNBOUND);
  EXPECT_EQ(Gfx_GetTextureData(t), block);
  EXPECT_EQ(std::memcmp(Gfx_GetTextureData(t), pixels.data(), pixels.size()), 0);
  EXPECT_EQ(t->device.type, 1);
  KZTEXTURE_RESOURCEHANDLER* handler = Gfx_GetTextureResourceHandler();
  ASSERT_EQ(handler->Unbind(item, header), 1);
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(t), reinterpret_cast<uint8_t*>(t) + sizeof(GFX_TEXTURE)),
            stored);

  // Its pixels no longer fit the block: refused, the stored bytes kept.
  t->width = t->height = 64;
  const std::vector<uint8_t> spoiled(reinterpret_cast<uint8_t*>(t), reinterpret_cast<uint8_t*>(t) + sizeof(GFX_TEXTURE));
  EXPECT_EQ(handler->BindWithCallback(item, header, &context, nullptr, nullptr), 0);
  EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(t), reinterpret_cast<uint8_t*>(t) + sizeof(GFX_TEXTURE)),
            spoiled);
  EXPECT_EQ(handler->Unbind(item, header), 1) << "still stored: nothing to undo";
  t->width = t->height = 4;
  ASSERT_EQ(handler->BindWithCallback(item, header, &context, nullptr, nullptr), 1) << "bound again for the unload";
}

TEST_F(TEXTURE_HANDLER, APackageWhoseTextureDoesNotFitFailsToLoad) {
  EXPECT_EQ(Load(Stored(21, 64, 64, 1), Bytes(100, 3)), 0) << "16 KB of pixels in a 100-byte block";
}

}  // namespace texture_handler_test
