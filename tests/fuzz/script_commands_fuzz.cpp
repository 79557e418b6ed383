// The named-script interpreter over random command areas. Input: a status
// word, then the command area of a one-script blob (whole words; the rest
// of a word is dropped) that "debug_a_shot" starts at offset 0. The script
// is started on an on-court player of a small match with a one-second clip
// and stepped for a second of frames: every pass must end, the cursor must
// stay inside the command area (or at its end) or be gone, and the
// requested facing must be a 16-bit angle.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/scripts/script_operations.h"
#include "gameplay/players/scripts/script_records.h"
#include "tests/fuzz/fuzz_script_rig.h"

namespace {

constexpr int32_t kShot = 12;  // "debug_a_shot"
constexpr size_t kAreaLimit = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FUZZ_SCRIPT_CLIP* clip = [] {
    Fuzz_StartScriptActors();
    return new FUZZ_SCRIPT_CLIP({{97, 0.3f, {2u}}, {163, 0.6f, {}}}, 0.0f);
  }();
  if (size < 4 + 8) return 0;
  uint32_t status = 0;
  std::memcpy(&status, data, 4);
  const size_t area_words = std::min((size - 4) / 4, kAreaLimit / 4);
  std::vector<uint32_t> blob(3 + area_words);
  blob[0] = 1;
  blob[1] = Util_HashString("debug_a_shot", KZHASH_NO_LIMIT);
  blob[2] = 0;
  std::memcpy(blob.data() + 3, data + 4, area_words * 4);
  if (!Player_LoadNamedScriptBlob(reinterpret_cast<const uint8_t*>(blob.data()),
                                  static_cast<uint32_t>(blob.size() * 4)))
    abort();
  Player_ResolveNamedScripts();
  GAME_ACTOR* player = Actor_GetFirstPlayer();
  Player_InitScriptRecords();
  NAMED_SCRIPT_RECORD* record = Player_GetScriptRecord(player);
  for (int32_t i = 0; i < 3; ++i) player->physics->position[i] = player->physics->velocity[i] = 0.0f;
  player->scale = 1.0f;
  record->clip_slot = SCRIPT_OWN_CLIP_SLOT;
  record->status = status;
  if (!Player_StartNamedScriptWithTarget(player, clip->Clip(), 0.25f, 0.5f, 1.0f, 0, kShot)) abort();
  for (int32_t frame = 0; frame <= 30; ++frame) {
    if (record->next && !Fuzz_InScriptArea(record->next)) abort();
    if (record->facing_target < -32768 || record->facing_target > 32767) abort();
    Player_StepNamedScript(player, 1.0f / 30.0f);
  }
  if (record->next && !Fuzz_InScriptArea(record->next)) abort();
  Player_InitScriptRecords();
  const uint8_t empty[4] = {};
  Player_LoadNamedScriptBlob(empty, 4);
  Player_ResolveNamedScripts();
  return 0;
}
