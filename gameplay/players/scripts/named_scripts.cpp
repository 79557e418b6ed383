/*
 * Runs named scripts on players: a table of names maps to offsets into one loaded blob, and an
 * interpreter executes the two-word commands found there. The blob holds a count word, that many
 * two-word entries, then the commands up to its end. A start points the actor's script record at
 * its first command and runs it at once; after that, Player_AdvancePlayerAnimations steps players
 * with a running script and advances plain playback for the others. Script offsets begin at -1, so
 * a script can start only after a blob is loaded and its row has been given an offset.
 */
#include "gameplay/players/scripts/named_scripts.h"

#include <cstring>

#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/pose_eval.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/modules/script_commands.h"
#include "gameplay/players/scripts/script_operations.h"
#include "gameplay/players/scripts/script_records.h"

namespace named_scripts_local {

// The empty u literal before the text makes the joined literal char16_t, while the hash takes the
// plain one. The -1 marks the row as unresolved.
#define NAMED_SCRIPT_ROW_OF(text) {u"" text, -1, Util_HashNameConst(text)}
// A row's position is the index callers pass, so reordering rows changes which script they start.
NAMED_SCRIPT_ROW rows[NAMED_SCRIPT_COUNT] = {
    NAMED_SCRIPT_ROW_OF("emulateOneShot_1"),
    NAMED_SCRIPT_ROW_OF("passOutOfShot"),
    NAMED_SCRIPT_ROW_OF("passOutOfPostShot"),
    NAMED_SCRIPT_ROW_OF("defense_handsup"),
    NAMED_SCRIPT_ROW_OF("defense_handsup_shade"),
    NAMED_SCRIPT_ROW_OF("defense_handsup_disengage"),
    NAMED_SCRIPT_ROW_OF("defense_shade_l"),
    NAMED_SCRIPT_ROW_OF("defense_shade_r"),
    NAMED_SCRIPT_ROW_OF("defense_shade_l_disengage"),
    NAMED_SCRIPT_ROW_OF("defense_shade_r_disengage"),
    NAMED_SCRIPT_ROW_OF("tipoff_jump_zq11"),
    NAMED_SCRIPT_ROW_OF("debug_a_layup"),
    NAMED_SCRIPT_ROW_OF("debug_a_shot"),
    NAMED_SCRIPT_ROW_OF("jumpshot_drift_1"),
    NAMED_SCRIPT_ROW_OF("jumpshot_hop_back"),
    NAMED_SCRIPT_ROW_OF("jumpshot_hop_back_fail"),
    NAMED_SCRIPT_ROW_OF("jumpshot_hop_side"),
    NAMED_SCRIPT_ROW_OF("jumpshot_hop_side_fail"),
    NAMED_SCRIPT_ROW_OF("jumpshot_hop_fwd"),
    NAMED_SCRIPT_ROW_OF("jumpshot_hop_fwd_fail"),
    NAMED_SCRIPT_ROW_OF("jumpshot_over"),
    NAMED_SCRIPT_ROW_OF("jumpshot_fadeaway_cookie_script"),
    NAMED_SCRIPT_ROW_OF("jumpshot_heavefull_1"),
    NAMED_SCRIPT_ROW_OF("jumpshot_heavefull_2"),
    NAMED_SCRIPT_ROW_OF("jumpshot_heavehalf_1"),
    NAMED_SCRIPT_ROW_OF("jumpshot_heavehalf_2"),
    NAMED_SCRIPT_ROW_OF("jumpshot_zq7_cookie_script_1"),
    NAMED_SCRIPT_ROW_OF("postshot_cookie_script_1"),
    NAMED_SCRIPT_ROW_OF("postshot_fade_script_1"),
    NAMED_SCRIPT_ROW_OF("postshot_hook_script_1"),
    NAMED_SCRIPT_ROW_OF("change_shot"),
    NAMED_SCRIPT_ROW_OF("contact_shot_zq9"),
    NAMED_SCRIPT_ROW_OF("dunk_zq10"),
    NAMED_SCRIPT_ROW_OF("ao_dunk_zq12"),
    NAMED_SCRIPT_ROW_OF("layup_zq10"),
    NAMED_SCRIPT_ROW_OF("ao_layup_zq12"),
    NAMED_SCRIPT_ROW_OF("ub_shot_zq9"),
    NAMED_SCRIPT_ROW_OF("switch_to_composite_shot"),
    NAMED_SCRIPT_ROW_OF("dunkcon_zq8_playGather"),
    NAMED_SCRIPT_ROW_OF("dunkcon_zq8_playGatherFail"),
    NAMED_SCRIPT_ROW_OF("dunkcon_zq8_playFail"),
    NAMED_SCRIPT_ROW_OF("dunkcon_zq8_playCollision"),
    NAMED_SCRIPT_ROW_OF("dunkcon_zq8_playBackboardCollision"),
    NAMED_SCRIPT_ROW_OF("dunkcon_zq8_playInAir"),
};
#undef NAMED_SCRIPT_ROW_OF

// The loaded blob in words; word 0 is the count (0 without a blob).
uint32_t blob[NAMED_SCRIPT_BLOB_LIMIT / 4] = {};
// One word even without a blob: the command area then begins and ends at word 1, so no offset
// yields a command.
uint32_t blob_words = 1;
const char* error = "";

// Returns 0 so that a failed check can record its reason and return in one statement. Only the
// pointer is kept, so the text must outlive the call.
int32_t Refuse(const char* reason) {
  error = reason;
  return 0;
}

// The layered pose evaluation's per-layer step of a scripted player.
int32_t FlightStep(int32_t result, const ANIM_ROOT_DELTA*, GAME_ACTOR* actor) {
  Player_StepScriptFlight(actor, Player_GetScriptRecord(actor));
  return result;
}

}  // namespace named_scripts_local

namespace nsl = named_scripts_local;

NAMED_SCRIPT_ROW* Player_GetNamedScriptRow(int32_t index) {
  return index >= 0 && index < NAMED_SCRIPT_COUNT ? &nsl::rows[index] : nullptr;
}

// The checks come before the copy, so a refused blob leaves the previous one in use.
int32_t Player_LoadNamedScriptBlob(const uint8_t* bytes, uint32_t size) {
  if (!bytes || size < 4) return nsl::Refuse("named scripts: short blob");
  if (size > NAMED_SCRIPT_BLOB_LIMIT) return nsl::Refuse("named scripts: blob too large");
  if (size % 4) return nsl::Refuse("named scripts: blob of partial words");
  uint32_t count = 0;
  std::memcpy(&count, bytes, 4);
  // Dividing the size instead of multiplying the count by 8 avoids overflow. A 20-byte blob allows
  // (20 - 4) / 8 = 2 entries, which leaves no room for commands.
  if (count > (size - 4) / 8) return nsl::Refuse("named scripts: entries beyond the blob");
  std::memcpy(nsl::blob, bytes, size);
  nsl::blob_words = size / 4;
  nsl::error = "";
  return 1;
}

int32_t Player_LoadNamedScriptFile(const char16_t* path) {
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info = {};
  if (!path || !files.GetFileInfo(&info, path)) return nsl::Refuse("named scripts: no blob file");
  if (info.size > NAMED_SCRIPT_BLOB_LIMIT) return nsl::Refuse("named scripts: blob too large");
  static uint8_t buffer[NAMED_SCRIPT_BLOB_LIMIT];
  const uint32_t size = static_cast<uint32_t>(info.size);
  // An empty file skips the read and is refused below as a short blob.
  if (size && !files.LoadFile(path, buffer, 0, size)) return nsl::Refuse("named scripts: read failed");
  return Player_LoadNamedScriptBlob(buffer, size);
}

const char* Player_GetNamedScriptError() { return nsl::error; }

const uint32_t* Player_GetScriptBlobCountWord() { return &nsl::blob[0]; }
const NAMED_SCRIPT_ENTRY* Player_GetScriptBlobEntries() {
  return reinterpret_cast<const NAMED_SCRIPT_ENTRY*>(&nsl::blob[1]);
}
// An entry takes two words: with 3 entries the commands begin at word 7.
const uint32_t* Player_GetScriptCommandArea() { return &nsl::blob[1 + 2 * nsl::blob[0]]; }
const uint32_t* Player_GetScriptCommandEnd() { return &nsl::blob[nsl::blob_words]; }

// Offsets are bytes from the start of the command area, and a whole command of two words must fit.
// With 4 words, offset 8 is the last accepted, as 8 / 4 = 2 = 4 - 2. The test for fewer than 2
// words keeps the unsigned subtraction from wrapping.
const uint32_t* Player_GetScriptCommandAt(uint32_t offset) {
  if (offset % 4) return nullptr;
  const uint32_t* area = Player_GetScriptCommandArea();
  const uint32_t words = static_cast<uint32_t>(Player_GetScriptCommandEnd() - area);
  if (words < 2 || offset / 4 > words - 2) return nullptr;
  return area + offset / 4;
}

// Returns 1 once the first run has been made, even if the script ended within it. The proxy
// actor's flag is cleared before the row is checked, so a failed start clears it too.
int32_t Player_StartNamedScript(GAME_ACTOR* actor, int32_t index) {
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  if (!r) return 0;
  if (actor == Player_GetProxyActor()) r->flags &= ~SCRIPT_FLAG_PROXY_START;
  const NAMED_SCRIPT_ROW* row = Player_GetNamedScriptRow(index);
  if (!row || row->script_offset < 0) return 0;
  const uint32_t* start = Player_GetScriptCommandAt(static_cast<uint32_t>(row->script_offset));
  if (!start) return 0;  // a blob loaded after the rows were resolved
  // Keeps the top byte and bits 23 and 18 of modes; the next line clears bits 0, 1, 2 and 5 of
  // flags.
  r->modes &= 0xFF840000u;
  r->flags &= ~0x27u;
  r->next = start;
  r->name_hash = row->name_hash;
  r->name = row->name;
  r->variables = Player_GetScriptBlobCountWord();
  r->wait = 0;
  // Keeps the run from advancing the flight time until Player_StepNamedScript lowers the flag
  // after a step.
  r->no_advance = 1;
  r->state_word = actor->anim_state ? actor->anim_state->desc : nullptr;
  r->gravity = SCRIPT_DEFAULT_GRAVITY;
  // A start from within a step gets the frame's time, other starts a slice of 0. That still
  // executes commands, since the loop tests the budget only at its end.
  Player_RunNamedScript(actor, r, r->start_with_frame_time ? GameTimer_GetLastStep() : 0.0f);
  return 1;
}

int32_t Player_StartNamedScriptWithTarget(GAME_ACTOR* actor, const ANIM_CLIP* clip, float a, float b, float rate,
                                          int32_t mode, int32_t index) {
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  const NAMED_SCRIPT_ROW* row = Player_GetNamedScriptRow(index);
  // An unresolved index changes nothing, the running script's values included.
  if (!r || !row || row->script_offset < 0) return 0;
  r->start_value_a = a;
  r->start_value_b = b;
  r->own_clip = clip;
  r->start_words[0] = r->start_words[1] = r->start_words[2] = 0;
  // A rate of 0 becomes 0.001 and one of 500 becomes 100.
  r->rate = rate < 0.001f ? 0.001f : (rate > 100.0f ? 100.0f : rate);
  r->start_mode = mode;
  return Player_StartNamedScript(actor, index);
}

void Player_RunNamedScript(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, float slice) {
  if (!r) return;
  r->budget = r->step_time = slice;
  int32_t count = 0;
  int32_t passes = 0;
  // The operations consume the budget; the command limit bounds the whole
  // call, so a loop of jumps that consumes nothing still ends, and so does a
  // timed play whose rate leaves the budget as it was: the passes are
  // bounded by the same limit.
  do {
    if ((r->flags & SCRIPT_FLAG_FINISHED) || !r->next) return;
    // A wait of 3 ends this call at 2 and the next at 1; the third call reaches 0 and goes on to
    // the commands.
    r->wait = r->wait > 1 ? r->wait - 1 : 0;
    if (r->wait > 0) return;
    if (r->flags & SCRIPT_FLAG_TIMED_PLAY) {
      Player_UpdateTimedPlay(actor, r);
    } else if (!r->no_advance) {
      r->flight_time = r->flight_time + r->step_time < r->flight_duration ? r->flight_time + r->step_time
                                                                         : r->flight_duration;
      Player_ApplyScriptMotion(actor, r, nullptr, r->step_time);
    }
    while (r->wait == 0 && !(r->flags & SCRIPT_FLAG_FINISHED) && r->next) {
      if (count >= NAMED_SCRIPT_COMMAND_LIMIT) return;
      const uint32_t* command = r->next;
      // A command that would reach past the blob ends the script instead of being read.
      if (command + 2 > Player_GetScriptCommandEnd()) {
        r->next = nullptr;
      } else {
        const uint32_t word = command[0];
        const uint32_t argument = command[1];
        // Moved on before the operation runs, so an operation that sets next itself, as a jump
        // must, has the last word.
        r->next = command + 2;
        // The top byte picks the operation: 0x05000010 gives 5. The handler gets the whole word,
        // so the other 24 bits remain available to it.
        const uint32_t op = word >> 24;
        if (op < static_cast<uint32_t>(SCRIPT_OPERATION_COUNT)) {
          SCRIPT_OPERATION_TABLE[op](actor, r, argument, word);
        } else {
          r->next = nullptr;  // not a command of this interpreter
        }
      }
      ++count;
      if (!r->next) {
        r->flags |= SCRIPT_FLAG_FINISHED;
        Player_OnScriptEnd(actor, &r->scratch);
        return;
      }
    }
  } while (r->budget > 0.0f && count < NAMED_SCRIPT_COMMAND_LIMIT && ++passes < NAMED_SCRIPT_COMMAND_LIMIT);
}

void Player_StepNamedScript(GAME_ACTOR* actor, float time) {
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  if (!r) return;
  // Without a running script the pose is still evaluated below.
  if (r->next) {
    r->start_with_frame_time = 1;
    Player_RunNamedScript(actor, r, time);
    r->no_advance = 0;
    r->start_with_frame_time = 0;
  }
  // The pose from the animation player. In the layered mode the flight step
  // is the evaluation's per-layer step; the plain evaluation takes none, so
  // there it follows the evaluation.
  ANIM_PLAYER* p = actor->anim_player;
  if (p && p->layered && (p->layered->mode_flags & ANIM_LAYERED_ON)) {
    Anim_EvaluatePlayerPose(p, actor, nsl::FlightStep);
  } else {
    if (p) Anim_EvaluatePlayerPose(p, actor, nullptr);
    Player_StepScriptFlight(actor, r);
  }
  Player_AlignScriptActor(actor, r);
}

void Player_AdvancePlayerAnimations() {
  const float dt = GameTimer_GetLastStep();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    NAMED_SCRIPT_RECORD* r = a->kind == ACTOR_KIND_PLAYER ? Player_GetScriptRecord(a) : nullptr;
    if (r && r->next) {
      // A running script takes the place of the playback advance for this player.
      Player_StepNamedScript(a, dt);
    } else if (a->anim_player) {
      // A script that an event or an end started takes the time left.
      const float left = Anim_AdvancePlayback(a->anim_player, a, dt, Anim_ApplyRootDelta, Anim_OnAnimationEnd, 0);
      if (left > 0.0f && r && r->next) Player_StepNamedScript(a, left);
    }
    if (a->anim_player) a->anim_player->advanced_this_frame = 1;
  }
}
