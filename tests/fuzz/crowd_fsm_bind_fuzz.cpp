// A crowd machine from a damaged package: the input is the item's bytes.
// A refused machine must be left as it was; an accepted one drives the 60
// slots for a few seconds (clips of made-up lengths, a reaction chosen from
// the slot and the mood), and every state is searched from every other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "presentation/arena/crowd/crowd_fsm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 18)) return 0;
  const uint64_t pages = size + 64 * 1024;
  auto* blob = static_cast<uint8_t*>(Window_AllocPages(pages, 1));
  if (!blob) return 0;
  if (size) std::memcpy(blob, data, size);
  CROWDANIM_FSM* fsm = Arena_FixUpCrowdAnimFsm(blob, size);
  if (!fsm) {
    if (size && std::memcmp(blob, data, size) != 0) abort();
    Window_FreePages(blob, pages);
    return 0;
  }
  // One clip per duration class, after the machine.
  auto* clips = reinterpret_cast<ANIM_CLIP*>(blob + ((size + 63) & ~size_t{63}));
  for (int32_t k = 0; k < 3; ++k) {
    std::memset(&clips[k], 0, sizeof(ANIM_CLIP));
    clips[k].duration = 0.25f + 0.5f * static_cast<float>(k);
  }
  const int32_t n = fsm->state_count < 4096 ? fsm->state_count : 4096;
  for (int32_t i = 0; i < n; ++i) {
    fsm->states.get()[i].anim = &clips[i % 3];
    fsm->states.get()[i].mirror_anim = &clips[(i + 1) % 3];
  }
  if (n == fsm->state_count) {
    CROWD_ANIM_SERVICES s;
    s.Arena_ChooseCrowdReaction = [](int32_t, CROWD_ANIM_SLOT* slot, int32_t mood) {
      return (slot->index * 7 + mood) % 32;
    };
    Arena_SetCrowdAnimServices(&s);
    Arena_SetCrowdFsms(fsm, fsm);
    for (int32_t contest = 0; contest < 2; ++contest) {
      if (!Arena_StartCrowdSlots(contest, [](int32_t j) { return j & 1; }, nullptr)) abort();
      for (int32_t f = 0; f < 180; ++f) Arena_UpdateCrowdSlots(f / 30, 1.0f / 30.0f);
      Arena_ForceCrowdKind(n % 32);
      for (int32_t j = 0; j < CROWD_SLOT_COUNT; ++j)
        if (Arena_GetCrowdSlot(j)->state < 0 || Arena_GetCrowdSlot(j)->state >= n) abort();
      Arena_StopCrowdAnimation();
    }
    const int32_t limit = n < 64 ? n : 64;
    for (int32_t from = 0; from < limit; ++from)
      for (int32_t kind = 0; kind < 32; kind += 5) {
        int32_t goal = 0, depth = 0;
        const int32_t step = Arena_SearchCrowdPath(fsm, from, kind, &goal, &depth);
        if (step < 0 || step >= n) abort();
      }
    Arena_ClearForcedCrowdKind();
    Arena_SetCrowdFsms(nullptr, nullptr);
    Arena_SetCrowdAnimServices(nullptr);
  }
  Window_FreePages(blob, pages);
  return 0;
}
