// The named-script blob ("namedscripts.dat") on hostile bytes, run by the
// interpreter. Input: a mode byte, then (odd mode) a whole blob, or (even)
// (offset, value) word pairs written over a blob that the project's
// assembler builds from scripts using every kind of command. A refused
// blob must leave the loaded one and say why. An accepted one is resolved,
// and every row it resolves is started on a player with a one-second clip
// and stepped for a second of frames: the script's cursor must stay inside
// the command area (or at its end) or be gone, and no frame's pass may
// hang (a loop of jumps ends at the command limit).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/scripts/script_operations.h"
#include "gameplay/players/scripts/script_records.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tests/fuzz/fuzz_script_rig.h"
#include "tools/anim/script_assembler.h"

namespace {

// Rows 11, 12, 13 and 0 of the named-script table.
constexpr const char* kSource =
    "script debug_a_layup\n"
    "  clear_velocity 0\n"
    "  launch 0 f:4 f:0 f:4\n"
    "  scale_velocity 0 f:0.5\n"
    "  compare 0x20000 @done 3\n"
    "  launch_up 0 f:10\n"
    "done:\n"
    "  play_to_time 0 f:0.5 f:0.5\n"
    "  end 1\n"
    "script debug_a_shot\n"
    "  call 0 @sub\n"
    "  jump_if 0 8 0 0 0 @tail\n"
    "  jump_if_not 0 2 0 0 0 @tail\n"
    "tail:\n"
    "  velocity_by_angle 0 f:10 90\n"
    "  play 0x4 f:0.5 f:0.25\n"
    "  jump 0 @tail\n"
    "sub:\n"
    "  play_to_time_scaled 0 f:0.2 f:0.4\n"
    "  return 0\n"
    "script jumpshot_drift_1\n"
    "  jump_at_basket 0\n"
    "  launch_to_target 0\n"
    "  align_height 0 1 2\n"
    "  align 0 1 2\n"
    "  stop_aligning 0\n"
    "  play_to_time 0 f:0.9 f:0.9\n"
    "script emulateOneShot_1\n"
    "loop:\n"
    "  clear_velocity 0\n"
    "  jump 0 @loop\n";

const std::vector<uint8_t>& Base() {
  static const std::vector<uint8_t> blob = [] {
    std::vector<uint8_t> out;
    std::string error;
    if (!ScriptAssembler_Build(kSource, &out, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      abort();
    }
    return out;
  }();
  return blob;
}

std::vector<uint32_t> Loaded() {
  return std::vector<uint32_t>(Player_GetScriptBlobCountWord(), Player_GetScriptCommandEnd());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FUZZ_SCRIPT_CLIP* clip = [] {
    Fuzz_StartScriptActors();
    return new FUZZ_SCRIPT_CLIP({{33, 0.3f, {}}, {34, 0.6f, {}}}, 3.0f);
  }();
  const std::vector<uint8_t>& base = Base();
  if (!Player_LoadNamedScriptBlob(base.data(), static_cast<uint32_t>(base.size()))) abort();
  const std::vector<uint32_t> before = Loaded();
  if (size < 1) return 0;
  std::vector<uint8_t> candidate =
      data[0] & 1 ? std::vector<uint8_t>(data + 1, data + size) : Fuzz_PatchedBlock(base, data + 1, size - 1);
  if (candidate.size() > NAMED_SCRIPT_BLOB_LIMIT + 64) candidate.resize(NAMED_SCRIPT_BLOB_LIMIT + 64);
  if (!Player_LoadNamedScriptBlob(candidate.data(), static_cast<uint32_t>(candidate.size()))) {
    if (Loaded() != before || !*Player_GetNamedScriptError()) abort();
    return 0;
  }
  if (Loaded().size() * 4 != candidate.size() || std::memcmp(Loaded().data(), candidate.data(), candidate.size()))
    abort();
  Player_ResolveNamedScripts();
  GAME_ACTOR* player = Actor_GetFirstPlayer();
  Player_InitScriptRecords();
  NAMED_SCRIPT_RECORD* record = Player_GetScriptRecord(player);
  for (int32_t index = 0; index < NAMED_SCRIPT_COUNT; ++index) {
    const int32_t offset = Player_GetNamedScriptRow(index)->script_offset;
    if (offset < 0) continue;
    if (!Player_GetScriptCommandAt(static_cast<uint32_t>(offset))) abort();
    for (int32_t i = 0; i < 3; ++i) player->physics->position[i] = player->physics->velocity[i] = 0.0f;
    player->scale = 1.0f;
    record->clip_slot = SCRIPT_OWN_CLIP_SLOT;
    if (!Player_StartNamedScriptWithTarget(player, clip->Clip(), 0.25f, 0.5f, 1.0f, 0, index)) abort();
    for (int32_t frame = 0; frame < 30; ++frame) {
      if (record->next && !Fuzz_InScriptArea(record->next)) abort();
      Player_StepNamedScript(player, 1.0f / 30.0f);
    }
    if (record->next && !Fuzz_InScriptArea(record->next)) abort();
    Player_InitScriptRecords();
  }
  return 0;
}
