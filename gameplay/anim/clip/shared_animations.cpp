#include "gameplay/anim/clip/shared_animations.h"

#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/static_context.h"
#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/anim/ball/pass_choice.h"
#include "gameplay/anim/choice/locomotion_rows.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/multianim/contacts/bumps.h"
#include "gameplay/multianim/contacts/double_team.h"
#include "gameplay/reactions/reaction_catalogue.h"
#include "gameplay/teamai/shots/tip_search.h"

namespace shared_animations_local {

constexpr uint32_t kTag = "shared_animations"_kzhash;

KZSTATICCONTEXT context;
const char* error = "";

int OnLoaded(int success, uintptr_t) {
  if (success) {
    error = "";
    return 0;
  }
  // A bind that failed leaves the package loaded but not linked.
  context.Unload();
  error = "shared animations: kav_animations.iff is missing or damaged";
  return 0;
}

}  // namespace shared_animations_local

void Anim_LoadAnimationPackage() {
  namespace L = shared_animations_local;
  LOADING_THREAD& loading = Loading_GetService();
  if (L::context.IsLinked() || loading.manager.FindRequestForContext(&L::context)) return;
  if (!loading.LoadStaticContext(&L::context, ANIM_PACKAGE_GROUP_HASH, ANIM_SHARED_PACKAGE, nullptr, nullptr,
                                 nullptr, &L::OnLoaded, 0, 0, L::kTag, __LINE__))
    L::error = "shared animations: the loading service refused the load";
}

void Anim_UnloadAnimationPackage() {
  Loading_GetService().UnloadContext(&shared_animations_local::context, nullptr, 0);
  Anim_ForgetLocomotionClips();
  GameType_ForgetReactionClips();
  Anim_ForgetBlockTableClips();
  Anim_ForgetPassTableClips();
  TeamAI_ForgetTipClips();
  MultiAnim_ForgetBumpClips();
  MultiAnim_ForgetDoubleTeamClips();
}

int32_t Anim_AreSharedAnimationsLoaded() { return shared_animations_local::context.IsLinked() ? 1 : 0; }

const char* Anim_GetSharedAnimationError() { return shared_animations_local::error; }
