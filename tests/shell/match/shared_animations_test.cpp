#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/anim/clip/shared_animations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/file/file_system.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/choice/locomotion_rows.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "shell/match/game_loader.h"
#include "shell/match/loader_services.h"
#include "shell/match/match_services.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/anim/default_clips.h"

namespace shared_animations_test {
namespace {

// The match load as the program runs it: the loader's own services (the
// empty world's), the loading service, the registry's clip handlers and the
// default file device, here a memory device.
struct SharedAnimations : ::testing::Test {
  package_test::PACKAGE_FILES files;
  KZFILEDEVICE* previous = nullptr;
  LOADING_THREAD& loading = Loading_GetService();

  void SetUp() override {
    test_support::ResetResourceRegistry();
    loading.Init();
    Anim_RegisterClipHandlers();
    GameLoader_SetServices(nullptr);
    previous = File_GetFileSystem().GetDefaultDevice();
    File_GetFileSystem().SetDefaultDevice(&files.device);
  }
  void TearDown() override {
    GameLoader_Get()->Unload();
    Anim_UnloadAnimationPackage();
    Settle();
    File_GetFileSystem().SetDefaultDevice(previous);
    Anim_GetSingleActorHandler().Unlink();
    Anim_GetMultipleActorHandler().Unlink();
    Anim_GetPoseTableHandler().Unlink();
  }
  void Settle() {
    for (int i = 0; i < 1000000 && !loading.IsIdle(); ++i) {
      KZLIBRARY::RunUpdateFunctions();
      KZTHREAD_PLATFORM::Yield();
    }
    ASSERT_TRUE(loading.IsIdle());
  }
  // The match load's first step, then the update passes until it is done.
  void BeginMatchLoad() {
    Main_BeginMatchLoad();
    Settle();
  }
  static std::vector<uint8_t> Package() {
    std::vector<uint8_t> file;
    EXPECT_EQ(DefaultClips_BuildPackage(&file), 1);
    return file;
  }
  static int32_t AnyClipFound() {
    for (const DEFAULT_CLIP& c : DefaultClips_Describe())
      if (Anim_FindClip(0, c.name_hash)) return 1;
    return 0;
  }
};

TEST_F(SharedAnimations, TheMatchLoadQueuesThePackageAndTheMatchEndUnloadsIt) {
  files.Add("kav_animations.iff", Package());
  BeginMatchLoad();
  ASSERT_EQ(Anim_AreSharedAnimationsLoaded(), 1);
  EXPECT_STREQ(Anim_GetSharedAnimationError(), "");
  EXPECT_EQ(Util_FindContext(&Util_GetResourceRegistry().contexts, ANIM_PACKAGE_GROUP_HASH) != nullptr, true);
  for (const DEFAULT_CLIP& c : DefaultClips_Describe())
    EXPECT_NE(Anim_FindClip(ANIM_PACKAGE_GROUP_HASH, c.name_hash), nullptr) << c.name;
  // The rows find their clips in it.
  EXPECT_EQ(Anim_GetChoiceClip(&Anim_KindChoiceTableA.rows[3].entries[0]),
            Anim_FindClip(ANIM_PACKAGE_GROUP_HASH, ANIM_CLIP_RUN));
  // So do the shipped block rows, resolved as the game start does.
  Anim_ResolveBlockTable();
  EXPECT_NE(Anim_GetBlockTable()->rows[0].plain.animation.get(), nullptr);
  // A second begin leaves the linked package alone.
  BeginMatchLoad();
  EXPECT_EQ(Anim_AreSharedAnimationsLoaded(), 1);

  // The match end's call by name.
  Match_Call("Anim_UnloadAnimationPackage");
  EXPECT_EQ(Anim_AreSharedAnimationsLoaded(), 0);
  EXPECT_EQ(AnyClipFound(), 0);
  ANIM_REF run = *Anim_KindChoiceTableA.rows[3].entries[0].ref;
  EXPECT_EQ(run.animation.get(), nullptr) << "the rows forgot the unloaded clip";
  EXPECT_EQ(Anim_GetBlockTable()->rows[0].plain.animation.get(), nullptr) << "so did the block rows";
}

TEST_F(SharedAnimations, AMissingOrDamagedPackageIsRefusedWholeAndTheMatchHasNoClips) {
  // Missing.
  BeginMatchLoad();
  EXPECT_EQ(Anim_AreSharedAnimationsLoaded(), 0);
  EXPECT_STRNE(Anim_GetSharedAnimationError(), "");
  EXPECT_EQ(AnyClipFound(), 0);
  EXPECT_EQ(Anim_GetChoiceClip(&Anim_KindChoiceTableA.rows[3].entries[0]), nullptr);

  // Damaged: one clip's duration is no longer a number, so its handler
  // refuses it, and with it the whole package.
  std::vector<uint8_t> file = Package();
  std::vector<uint8_t> first;
  ASSERT_EQ(ClipWriter_Build(DefaultClips_Describe()[0].description, &first), 1);
  const auto at = std::search(file.begin(), file.end(), first.begin(), first.end());
  ASSERT_NE(at, file.end());
  const float nan = std::nanf("");
  std::memcpy(&*at + offsetof(ANIM_CLIP, duration), &nan, 4);
  files.Add("kav_animations.iff", file);
  BeginMatchLoad();
  EXPECT_EQ(Anim_AreSharedAnimationsLoaded(), 0);
  EXPECT_STRNE(Anim_GetSharedAnimationError(), "");
  EXPECT_EQ(AnyClipFound(), 0) << "not one clip of it is found";
  EXPECT_EQ(Util_FindContext(&Util_GetResourceRegistry().contexts, ANIM_PACKAGE_GROUP_HASH), nullptr);

  // Mended, the next match load takes it.
  files.Add("kav_animations.iff", Package());
  BeginMatchLoad();
  EXPECT_EQ(Anim_AreSharedAnimationsLoaded(), 1);
  EXPECT_STREQ(Anim_GetSharedAnimationError(), "");
}

}  // namespace
}  // namespace shared_animations_test
