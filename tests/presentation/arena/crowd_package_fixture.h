// The default crowd package ("crowd.iff" as kzcrowd writes it) loaded for
// a test with its handlers: the crowd data, the machines, the clips and the
// crowd model scene.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "presentation/arena/arena_init.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/crowd/crowd_writer.h"

namespace crowd_package_fixture {

// Builds the crowd package in memory and loads it through the resource registry under a "pkgmem:"
// name. Load and Unload bracket a test, and the members hold the storage handed to the load, so
// the object has to outlive the loaded context.
struct CROWD_PACKAGE {
  void Load() {
    test_support::ResetResourceRegistry();
    Arena_RegisterCrowdDataHandler();
    Arena_RegisterCrowdAnimHandler();
    Anim_RegisterClipHandlers();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_RegisterTextureResourceHandler();
    std::vector<uint8_t> package;
    // A failed fatal assertion returns from Load only; a caller that must stop too has to check
    // HasFatalFailure.
    ASSERT_TRUE(CrowdWriter_BuildPackage(&package));
    files.Add("crowd.iff", package);
    ASSERT_EQ(Util_LoadContext(&context, CROWDANIM_CONTEXT, u"pkgmem:crowd.iff", 0, &heap.list, nullptr, work.data(),
                               static_cast<uint32_t>(work.size()), 0, 1, 1),
              1);
    loaded = 1;
  }
  void Unload() {
    // The flag is 0 before a completed Load and again after an unload, so a repeated call does
    // nothing.
    if (!loaded) return;
    // The context goes first, while the scene and texture handlers are still linked.
    Util_UnloadContextByHash(CROWDANIM_CONTEXT);
    Gfx_GetSceneResourceHandler()->Unlink();
    Gfx_GetTextureResourceHandler()->Unlink();
    test_support::ResetResourceRegistry();
    loaded = 0;
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  // 256 * 1024 gives 262,144 bytes, passed to the load as its work size.
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  int32_t loaded = 0;
};

}  // namespace crowd_package_fixture
