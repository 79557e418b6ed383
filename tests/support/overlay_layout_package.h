// A package of timed scenes, menu layouts and raw items (a directory, a
// table) loaded under a context of the test's choosing, for the overlay
// tests: the layouts bind to the package's scenes and an overlay element
// of a layout's name finds it there. The registry starts empty with the
// scene and layout handlers (and the overlay directory's) linked.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "presentation/overlay/overlay_packages.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/package/package_writer.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_handler.h"
#include "ui/menu/draw/layer_clock.h"

namespace overlay_test {

struct RAW_ITEM {
  uint32_t name_hash;
  uint32_t type_hash;
  std::vector<uint8_t> bytes;
};

inline std::vector<uint8_t> Directory(const std::vector<std::pair<uint32_t, std::u16string>>& entries) {
  std::vector<uint8_t> out(4 + entries.size() * sizeof(OVERLAY_DIRECTORY_ENTRY), 0);
  const uint32_t count = static_cast<uint32_t>(entries.size());
  std::memcpy(out.data(), &count, 4);
  for (size_t i = 0; i < entries.size(); ++i) {
    OVERLAY_DIRECTORY_ENTRY e{};
    e.name_hash = entries[i].first;
    for (size_t c = 0; c < entries[i].second.size() && c + 1 < OVERLAY_DIRECTORY_PATH; ++c) e.path[c] = entries[i].second[c];
    std::memcpy(out.data() + 4 + i * sizeof e, &e, sizeof e);
  }
  return out;
}

struct PACKAGE {
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  std::vector<KZSTATICCONTEXT*> contexts;

  static void ResetRegistry() {
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    Overlay_RegisterResourceHandler();
  }
  // The bytes of a package of the layouts, scenes and raw items.
  static std::vector<uint8_t> Build(const std::vector<layout_writer::NAMED_LAYOUT>& layouts,
                                    const std::vector<std::pair<std::u16string, float>>& scenes,
                                    const std::vector<RAW_ITEM>& raw) {
    PACKAGE_DESCRIPTION d;
    if (!layouts.empty() || !scenes.empty()) EXPECT_EQ(layout_writer::LayoutWriter_AddLayouts(&d, layouts, scenes), 1);
    for (const RAW_ITEM& r : raw) {
      const uint32_t block = static_cast<uint32_t>(d.blocks.size());
      PACKAGE_WRITER_BLOCK b;
      b.data = r.bytes;
      PACKAGE_WRITER_ITEM item;
      item.name_hash = r.name_hash;
      item.type_hash = r.type_hash;
      item.offsets.assign(block + 1, KZPACKAGE_NO_OFFSET);
      item.offsets[block] = 0;
      d.items.push_back(item);
      d.blocks.push_back(b);
    }
    std::vector<uint8_t> bytes;
    EXPECT_EQ(PackageWriter_Build(d, &bytes), 1);
    return bytes;
  }
  // Loads the bytes as the file and the context; 1 when loaded.
  int Load(uint32_t context_hash, const std::string& file, const std::vector<uint8_t>& bytes) {
    files.Add(file, bytes);
    auto* context = new KZSTATICCONTEXT;
    contexts.push_back(context);
    return package_test::LoadPackage(context, context_hash, file, &heap, &work);
  }
  ~PACKAGE() {
    VelkoMenu_ClearAnimatedLayouts();
    for (KZSTATICCONTEXT* c : contexts) {
      c->Unload();
      delete c;
    }
    test_support::ResetResourceRegistry();
  }
};

}  // namespace overlay_test
