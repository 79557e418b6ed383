/*
 * Keeps one posed player model for use outside a match, shared through a use count. Acquiring
 * posts the package loads and clears the slots; binding a player just records who is wanted.
 * StepModels, run from the update and the ready check, then takes the player group from empty to
 * loaded to shown as the loads finish. The group holds slot 0's player alone, and the draw call
 * hands out his model once it is shown. Until someone acquires it, the other calls do nothing or
 * return null or zero.
 */
#include "shell/menu_player/menu_player.h"

#include <cstring>
#include <new>

#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "league/records/player_data.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "presentation/overlay/posed/showcase_draw.h"
#include "presentation/overlay/posed/showcase_model.h"
#include "render/playermodel/player_group.h"
#include "render/resource/format_convert.h"
#include "render/resource/texture.h"

namespace menu_player_local {

// The menu player's own package contexts. No package of its own ships: its
// models' scenes are the game's shared player scenes and its poses the
// default clip set's, each loaded under its own context so that a match's
// loads of the same files stay the match's.
struct PACKAGE {
  uint32_t context;
  const char16_t* file;
};
constexpr PACKAGE kPackages[2] = {{0x8812A8A1u, u"gamedata.iff"},
                                  {Util_HashNameConst("menuplayer_animations"), u"kav_animations.iff"}};

struct SLOT {
  const PLAYERDATA* player = nullptr;
  OVERLAY_SHOWCASE_MODEL model;  // its main channel and pose
  int32_t animating = 0;
};

struct STATE {
  int32_t users = 0;
  int32_t slot_count = 0;
  const TEAMDATA* team = nullptr;
  KZSTATICCONTEXT packages[2];
  // Set where this code posted the load itself, so the last release unloads those contexts and
  // leaves one that was already present alone.
  int32_t posted[2] = {};
  const PLAYERDATA* loaded = nullptr;  // whose models the group holds
  int32_t shown = 0;                   // the group's models are begun
  SLOT slots[MENUPLAYER_MAX_SLOTS];
  OVERLAY_SHOWCASE_POSE* pose = nullptr;
  GFX_TEXTURE* second = nullptr;  // the second picture, with its pixels behind it
};
STATE state;

// One block holds the texture header followed by its pixels; allocating and freeing must use this
// same size.
constexpr uint64_t kSecondBytes = sizeof(GFX_TEXTURE) + OVERLAY_PORTRAIT_BYTES;

void FreeSecondPicture() {
  if (!state.second) return;
  // The texture is released before its pages go, because both the object and its pixels live in
  // them.
  Gfx_ReleaseTexture(state.second);
  Window_FreePages(state.second, kSecondBytes);
  state.second = nullptr;
}

bool In(const PACKAGE& p) { return Util_FindContext(&Util_GetResourceRegistry().contexts, p.context) != nullptr; }
bool PackageIn() { return In(kPackages[0]) && In(kPackages[1]); }

void DropModels() {
  // Undoes the steps in reverse order, each only if it was reached: a group still loading is
  // unloaded without being ended.
  if (state.shown) PlayerGroup_End();
  if (state.loaded) PlayerGroup_Unload();
  state.shown = 0;
  state.loaded = nullptr;
}

void ResetSlots() {
  for (SLOT& s : state.slots) s = SLOT{};
  DropModels();
}

// Slot 0's player loaded as the scene group once the scenes are in, and
// shown once its loads are done.
void StepModels() {
  const PLAYERDATA* wanted = state.slots[0].player;
  // Also taken when slot 0 was emptied, since null differs from the loaded player. The old group
  // must go before another player's can be loaded.
  if (state.loaded && state.loaded != wanted) DropModels();
  if (!wanted || !PackageIn()) return;
  if (!state.loaded) {
    const TEAMDATA* team = state.team ? state.team : wanted->team.get();
    const int32_t sides[1] = {PLAYERGROUP_SIDE_HOME};
    const PLAYERGROUP_SETTINGS settings{team, team, 0, 0, 0, nullptr, nullptr, sides};
    const PLAYERDATA* rows[1] = {wanted};
    // A refused load leaves state.loaded null, so the next step tries again.
    if (!PlayerGroup_Load(rows, 1, &settings)) return;
    state.loaded = wanted;
  }
  if (!state.shown && PlayerGroup_IsReady()) {
    PlayerGroup_Begin();
    state.shown = 1;
  }
}

// Null without a holder or outside the array. The bound is the array's size, not slot_count: after
// acquiring 2 slots, index 10 still yields a slot.
SLOT* Slot(int32_t index) {
  return state.users > 0 && index >= 0 && index < MENUPLAYER_MAX_SLOTS ? &state.slots[index] : nullptr;
}

}  // namespace menu_player_local

namespace MPL = menu_player_local;

void MenuPlayer_Acquire(int32_t slot_count, const TEAMDATA* team) {
  MPL::STATE& s = MPL::state;
  // Only the step from 0 to 1 users posts loads, and only for contexts not yet in the registry.
  if (s.users++ == 0)
    for (int32_t i = 0; i < 2; ++i)
      if (!MPL::In(MPL::kPackages[i]))
        s.posted[i] = Loading_GetService().LoadStaticContext(&s.packages[i], MPL::kPackages[i].context,
                                                             MPL::kPackages[i].file, nullptr, nullptr, nullptr,
                                                             nullptr, 0, 0, 0, 0);
  s.slot_count = slot_count < 0 ? 0 : slot_count > MENUPLAYER_MAX_SLOTS ? MENUPLAYER_MAX_SLOTS : slot_count;
  s.team = team;
  MPL::ResetSlots();
}

void MenuPlayer_Release() {
  MPL::STATE& s = MPL::state;
  if (s.users <= 0) return;
  // Runs on every release, so remaining users lose their bound players too. It comes before the
  // unloading below because the models are built on those packages.
  MPL::ResetSlots();
  if (--s.users > 0) return;
  for (int32_t i = 0; i < 2; ++i) {
    if (s.posted[i]) Loading_GetService().UnloadContext(&s.packages[i], nullptr, 0);
    s.posted[i] = 0;
  }
  Overlay_FreeShowcasePoses(s.pose, 1);
  s.pose = nullptr;
  MPL::FreeSecondPicture();
  s.slot_count = 0;
  s.team = nullptr;
}

int32_t MenuPlayer_IsAcquired() { return MPL::state.users > 0 ? 1 : 0; }
int32_t MenuPlayer_GetSlotCount() { return MPL::state.users > 0 ? MPL::state.slot_count : 0; }

int32_t MenuPlayer_IsReady() {
  if (MPL::state.users <= 0) return 0;
  MPL::StepModels();
  // Comparing with slot 0 keeps the answer at 0 while a newly bound player is still loading.
  return MPL::state.shown && MPL::state.loaded == MPL::state.slots[0].player ? 1 : 0;
}

void MenuPlayer_Update(float seconds) {
  if (MPL::state.users <= 0) return;
  MPL::StepModels();
  for (MPL::SLOT& slot : MPL::state.slots) {
    if (!slot.player || !slot.model.primary.animation) continue;
    // A stopped slot is still updated, but by 0 seconds, so its time does not advance.
    Overlay_UpdateShowcaseModel(&slot.model, 0, slot.animating ? seconds : 0.0f);
    // A channel that stops has played out at its end.
    if (slot.model.primary.mode != OVERLAY_SHOWCASE_LOOP && slot.model.primary.time >= slot.model.primary.end)
      slot.animating = 0;
  }
}

void MenuPlayer_SetSlot(int32_t index, const PLAYERDATA* player) {
  if (MPL::SLOT* s = MPL::Slot(index)) {
    // Binding the same player again keeps his model and running animation. A different player only
    // clears the model pointer here; the group is exchanged at the next step.
    if (s->player == player) return;
    s->player = player;
    s->model.player = player;
    s->model.model = nullptr;
  }
}

const PLAYERDATA* MenuPlayer_GetSlot(int32_t index) {
  const MPL::SLOT* s = MPL::Slot(index);
  return s ? s->player : nullptr;
}

void MenuPlayer_PlayAnimationRange(int32_t slot, const ANIM_CLIP* animation, int32_t loop_mode, float start, float end,
                                   float rate) {
  MPL::SLOT* s = MPL::Slot(slot);
  if (!s) return;
  // Starting the clip comes first, as the range and rate below overwrite fields of the channel it
  // sets up.
  Overlay_StartShowcaseAnimation(&s->model, animation, loop_mode == MENUPLAYER_LOOP ? OVERLAY_SHOWCASE_LOOP : 0, 0);
  s->model.primary.time = s->model.primary.loop_start = start;
  // An end before the start means no end of its own: with start 2 and end -1 the channel keeps the
  // end it already had.
  if (end >= start) s->model.primary.end = end;
  s->model.primary.rate = rate;
  s->animating = animation ? 1 : 0;
  // Posed at once, so a draw before the next update does not have to wait for it.
  Overlay_PoseShowcaseModel(&s->model);
}

int32_t MenuPlayer_IsAnimating(int32_t slot) {
  const MPL::SLOT* s = MPL::Slot(slot);
  return s ? s->animating : 0;
}

void MenuPlayer_StopAnimation(int32_t slot) {
  if (MPL::SLOT* s = MPL::Slot(slot)) s->animating = 0;
}

float MenuPlayer_GetTime(int32_t slot) {
  const MPL::SLOT* s = MPL::Slot(slot);
  return s ? s->model.primary.time : 0.0f;
}

int32_t MenuPlayer_GetDrawRecord(int32_t slot, MATCH_PLAYER** record, PLAYERMODEL_DRAWREQUEST* request) {
  MPL::SLOT* s = slot == 0 ? MPL::Slot(0) : nullptr;
  if (!s || !record || !request || !MenuPlayer_IsReady()) return 0;
  MATCH_PLAYER* shown = PlayerGroup_First();
  if (!shown || !shown->draw_node) return 0;
  // The model pointer is refreshed on every call, since the group may have been reloaded since the
  // last one, and it is set before any posing or request that uses the model.
  s->model.model = shown;
  if (!s->model.valid && !Overlay_PoseShowcaseModel(&s->model)) return 0;
  MPL::STATE& st = MPL::state;
  // One pose buffer is allocated at the first draw and reused by later requests until the last
  // release frees it.
  if (!st.pose && !(st.pose = Overlay_AllocShowcasePoses(1))) return 0;
  if (!Overlay_MakeShowcaseRequest(&s->model, st.pose, request)) return 0;
  *record = shown;
  return 1;
}

GFX_TEXTURE* MenuPlayer_GetSecondPicture() {
  MPL::STATE& s = MPL::state;
  if (s.users <= 0) return nullptr;
  if (s.second) return s.second;
  void* block = Window_AllocPages(MPL::kSecondBytes, 1);
  if (!block) return nullptr;
  auto* texture = new (block) GFX_TEXTURE{};
  uint8_t* pixels = static_cast<uint8_t*>(block) + sizeof(GFX_TEXTURE);
  // DXT1 blocks of zero bytes decode to black, which is what shows until a capture writes the
  // pixels.
  std::memset(pixels, 0, OVERLAY_PORTRAIT_BYTES);
  if (!Gfx_CreateTexture(texture, Gfx_FourCC("DXT1"), OVERLAY_PORTRAIT_SIZE, OVERLAY_PORTRAIT_SIZE, 1, 1, 1, pixels, 0,
                         0, nullptr, 0)) {
    // The block is given back and state.second stays null, so a later ask starts over.
    Window_FreePages(block, MPL::kSecondBytes);
    return nullptr;
  }
  s.second = texture;
  return texture;
}
