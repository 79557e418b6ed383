// The default clip set's package, written by the project's writer and
// loaded into the animation group as the match loader leaves it: served
// from memory, bound by the registry's clip handlers, on a private heap.
// Gameplay tests only (the header needs the tools writers). Leaving, it
// unloads the package, takes the clip handlers out of the registry and lets
// the choice rows forget the clips they resolved.
#pragma once
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/resource/static_context.h"
#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/anim/ball/pass_choice.h"
#include "gameplay/anim/choice/locomotion_rows.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/courteval/contests/animation_sets.h"
#include "gameplay/multianim/contacts/bumps.h"
#include "gameplay/multianim/contacts/double_team.h"
#include "gameplay/multianim/locomotion/locomotion_sets.h"
#include "gameplay/reactions/reaction_catalogue.h"
#include "gameplay/teamai/states/reach_in.h"
#include "gameplay/teamai/shots/tip_search.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/anim/default_clips.h"

namespace default_clips_fixture {

struct LOADED_CLIPS {
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  std::vector<uint8_t> file;
  KZSTATICCONTEXT context;

  LOADED_CLIPS() : LOADED_CLIPS(DefaultPackage()) {}
  // Another package of clips in the default set's place, or the set in
  // another package group.
  explicit LOADED_CLIPS(std::vector<uint8_t> package, uint32_t group = ANIM_PACKAGE_GROUP_HASH)
      : file(std::move(package)) {
    test_support::ResetResourceRegistry();
    Anim_RegisterClipHandlers();
    files.Add("kav_animations.iff", file);
    EXPECT_EQ(Util_LoadContext(&context, group, u"pkgmem:kav_animations.iff", 0, &heap.list,
                               nullptr, work.data(), static_cast<uint32_t>(work.size()), 0, package_test::kTag,
                               __LINE__),
              1);
  }
  ~LOADED_CLIPS() {
    context.Unload();
    Anim_ForgetLocomotionClips();
    CourtEval_ResetAnimationSetCache();
    MultiAnim_ForgetLocomotionSetClips();
    MultiAnim_ForgetDoubleTeamClips();
    GameType_ForgetReactionClips();
    Anim_ForgetBlockTableClips();
    Anim_ForgetPassTableClips();
    TeamAI_ForgetTipClips();
    TeamAI_ResolveReachInTables();  // with the package gone its rows find nothing
    MultiAnim_ForgetBumpClips();
    Anim_GetSingleActorHandler().Unlink();
    Anim_GetMultipleActorHandler().Unlink();
    Anim_GetPoseTableHandler().Unlink();
  }
  LOADED_CLIPS(const LOADED_CLIPS&) = delete;
  LOADED_CLIPS& operator=(const LOADED_CLIPS&) = delete;

  static const ANIM_CLIP* Clip(uint32_t name_hash) { return Anim_FindClip(ANIM_PACKAGE_GROUP_HASH, name_hash); }
  static std::vector<uint8_t> DefaultPackage() {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(DefaultClips_BuildPackage(&bytes), 1);
    return bytes;
  }
};

}  // namespace default_clips_fixture
