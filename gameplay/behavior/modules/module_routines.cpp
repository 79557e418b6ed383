/*
 * Saves and restores both teams' coach records through a byte stream, picks clips from
 * weighted-by-chance lists, pairs line-up entries with players, places actors for clip steps, and
 * answers readiness and ball tests. The picks share state in the local namespace: the clip switch,
 * the line-up tables with their leads, and the current animation set with its kept ids and cached
 * fallback clip. The line-up tables and the animation set point into the caller's data, so that
 * data must stay alive while they are in use. Animation sets must be handed over before one is
 * picked, and the loaded test then looks at the ids which that pick kept.
 */
#include "gameplay/behavior/modules/module_routines.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/clip_events.h"
#include "gameplay/behavior/modules/match_helpers.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_records.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/settings/game_settings.h"

namespace module_routines_local {

constexpr uint32_t kNoName = 0x135E11FBu;
constexpr int32_t kClipStepEvent = 163;

int32_t clip_switch = 1;
BEHAVIOR_LINEUP_ENTRY* lineup[2][5] = {};
GAME_ACTOR* lineup_lead[2] = {};
BEHAVIOR_ANIM_SETS* sets = nullptr;
int32_t set_index = -1;
// Just the first kept_count ids are valid; resets zero the count and leave old ids behind.
uint32_t kept_ids[2] = {};
int32_t kept_count = 0;
const ANIM_CLIP* fallback = nullptr;
uint32_t fallback_name = 0;

uint32_t RandomWord() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

// --------------------------------------------------------- snapshot

void PutWord(uint8_t* at, int32_t value) {
  // Writing byte by byte, lowest first, fixes the stream's byte order and lets the cursor stand at
  // an unaligned address.
  const uint32_t v = static_cast<uint32_t>(value);
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
  at[2] = static_cast<uint8_t>(v >> 16);
  at[3] = static_cast<uint8_t>(v >> 24);
}
int32_t GetWord(const uint8_t* at) {
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                              static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

int32_t ActorIndexOf(const GAME_ACTOR* a) {
  const PLAYER_ACTOR* p = a ? Actor_AsPlayer(a) : nullptr;
  return p ? p->pool_index : -1;
}
GAME_ACTOR* ActorOfIndex(int32_t index) {
  if (index < 0) return nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (ActorIndexOf(a) == index) return a;
  return nullptr;
}

// One match-player reference through the team AI's stream (it moves the
// cursor by 4 and answers 0 for a reference it cannot carry).
int32_t PlayerRef(TEAMAI_STREAM* s, PLAYERDATA** p) { return TeamAI_SerializePlayerRef(s, p); }

int32_t ActorRef(TEAMAI_STREAM* s, GAME_ACTOR** a) {
  // A null or non-player actor is written as -1 and reads back as null, which is a success. Any
  // other index without a matching player fails, yet the cursor still moves on by 4 so the
  // following fields stay in step.
  int32_t ok = 1;
  if (s->mode == TEAMAI_STREAM_WRITE) {
    PutWord(s->cursor, ActorIndexOf(*a));
  } else if (s->mode == TEAMAI_STREAM_READ) {
    const int32_t index = GetWord(s->cursor);
    *a = ActorOfIndex(index);
    if (index != -1 && !*a) ok = 0;
  }
  s->cursor += 4;
  return ok;
}

int32_t Word(TEAMAI_STREAM* s, int32_t* w) {
  if (s->mode == TEAMAI_STREAM_WRITE) PutWord(s->cursor, *w);
  else if (s->mode == TEAMAI_STREAM_READ) *w = GetWord(s->cursor);
  s->cursor += 4;
  return 1;
}

int32_t Float(TEAMAI_STREAM* s, float* f) {
  // The float travels as its raw bits. When writing, the bits copied back are the ones just taken,
  // so the value is unchanged.
  int32_t w = 0;
  std::memcpy(&w, f, sizeof w);
  Word(s, &w);
  std::memcpy(f, &w, sizeof w);
  return 1;
}

// The coach record's substitution words: the requests, their count, the
// pairs, their count, then the eight words from the trailing value to the
// coach value.
int32_t Record(TEAMAI_STREAM* s, TeamCoachRecord* r) {
  // The results are joined with &= rather than &&, so one failed reference does not skip later
  // calls and the cursor still passes every field. The order here is the stream layout; changing
  // it makes reading disagree with data already written.
  int32_t ok = 1;
  for (PLAYERDATA*& p : r->requested) ok &= PlayerRef(s, &p);
  Word(s, &r->request_count);
  for (TEAM_COACH_PAIR& pair : r->pairs) {
    ok &= ActorRef(s, &pair.leaving);
    ok &= PlayerRef(s, &pair.entering);
  }
  Word(s, &r->pair_count);
  Float(s, &r->trailing_value);
  Float(s, &r->last_substitution_time);
  Float(s, &r->interval_reference_time);
  Word(s, &r->interval_hold);
  for (int32_t& w : r->timeout_counters) Word(s, &w);
  Float(s, &r->coach_value);
  return ok;
}

// --------------------------------------------------------- clip pickers

const BEHAVIOR_CLIP_LIST* ListOf(const BEHAVIOR_CLIP_LISTS* lists, const BEHAVIOR_CLIP_RECORD* record) {
  // Callers may index and divide by the count without further tests, since a missing, out-of-range
  // or empty list comes back as null.
  if (!lists || !lists->lists || !record || record->table_index < 0 || record->table_index >= lists->count)
    return nullptr;
  const BEHAVIOR_CLIP_LIST* list = &lists->lists[record->table_index];
  return list->entries && list->count > 0 ? list : nullptr;
}

const ANIM_CLIP* ClipOf(const BEHAVIOR_CLIP_ENTRY& e) {
  return e.kind == 1 ? Anim_FindClip(BEHAVIOR_CLIP_GROUP, e.key) : e.clip;
}

float Z(const GAME_ACTOR* a) { return a && a->physics ? a->physics->position[2] : 0.0f; }

const ANIM_CLIP* Fallback() {
  if (!sets || sets->fallback_name == 0 || sets->fallback_name == kNoName) return nullptr;
  // The lookup is cached by name only once it succeeds, so a clip that is not found yet is
  // searched for again at the next call.
  if (fallback_name != sets->fallback_name) {
    fallback = Anim_FindClip(0, sets->fallback_name);
    if (fallback) fallback_name = sets->fallback_name;
  }
  return fallback;
}

}  // namespace module_routines_local

namespace mrl = module_routines_local;

int32_t Behavior_SerializeTeamAiRecords(TEAMAI_STREAM* s) {
  // The word helpers move the cursor without looking at the end, so room for the whole snapshot is
  // tested once, before anything is touched.
  if (!s || !s->cursor || !s->end || s->end - s->cursor < BEHAVIOR_TEAMAI_SNAPSHOT_BYTES) return 0;
  if (s->mode == TEAMAI_STREAM_CHECK) {
    // Read into copies: the live records do not change.
    TEAMAI_STREAM read{s->cursor, s->end, TEAMAI_STREAM_READ};
    // A separate read stream runs over the same bytes, and the caller's cursor then takes its end
    // position, just as after a real read.
    int32_t ok = 1;
    for (int32_t side = 0; side < 2; ++side) {
      TeamCoachRecord copy = *Player_GetTeamCoachRecord(side);
      ok &= mrl::Record(&read, &copy);
    }
    s->cursor = read.cursor;
    return ok;
  }
  if (s->mode != TEAMAI_STREAM_WRITE && s->mode != TEAMAI_STREAM_READ) {
    s->cursor += BEHAVIOR_TEAMAI_SNAPSHOT_BYTES;
    return 1;
  }
  // Reading writes straight into the live records, and a failed reference neither stops nor undoes
  // it. Check mode is how to test a snapshot before changing them.
  int32_t ok = 1;
  for (int32_t side = 0; side < 2; ++side) ok &= mrl::Record(s, Player_GetTeamCoachRecord(side));
  return ok;
}

void Behavior_SetClipSwitch(int32_t on) { mrl::clip_switch = on ? 1 : 0; }

const ANIM_CLIP* Behavior_PickClipForVariant(const BEHAVIOR_CLIP_LISTS* lists, BEHAVIOR_CLIP_RECORD* record) {
  // The switch gates this picker alone; Behavior_PickAnyClip ignores it.
  const BEHAVIOR_CLIP_LIST* list = mrl::clip_switch ? mrl::ListOf(lists, record) : nullptr;
  if (!list) return nullptr;
  // Variant 0 means not chosen yet. Codes 15 and 16 give 4, code 17 gives 5, and other codes draw
  // 1 to 3. The result is stored in the record, so later calls with it keep the same variant.
  if (record->variant == 0) {
    const int32_t code = Rules_GetSituationCode()->code;
    record->variant = code == 15 || code == 16 ? 4 : code == 17 ? 5 : 1 + static_cast<int32_t>(mrl::RandomWord() % 3u);
  }
  const int32_t c = record->variant;
  const BEHAVIOR_CLIP_ENTRY* choice = nullptr;
  uint32_t k = 0;
  for (int32_t i = 0; i < list->count; ++i) {
    const BEHAVIOR_CLIP_ENTRY& e = list->entries[i];
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined.
    if (c < 0 || c > 31 || !(e.variant_mask & (1u << c))) continue;
    ++k;
    // Picks evenly among the matches in one pass, without counting them beforehand: match k
    // replaces the choice with chance 1/k. With three matches, the first is always taken, then
    // survives with 1/2 and 2/3, which leaves it 1/3.
    if (mrl::RandomWord() % k == 0) choice = &e;
  }
  return choice ? mrl::ClipOf(*choice) : nullptr;
}

const ANIM_CLIP* Behavior_PickAnyClip(const BEHAVIOR_CLIP_LISTS* lists, const BEHAVIOR_CLIP_RECORD* record) {
  const BEHAVIOR_CLIP_LIST* list = mrl::ListOf(lists, record);
  if (!list) return nullptr;
  return mrl::ClipOf(list->entries[mrl::RandomWord() % static_cast<uint32_t>(list->count)]);
}

// ----------------------------------------------------- line-up entries

float Behavior_CompareByDepth(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  // The sign follows the attack direction of the first actor's team. With direction 1, z 100
  // against z 300 gives -1, so the smaller z sorts first; direction -1 turns the order round.
  // Equal depths give 0.
  const float d = static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr));
  const float za = mrl::Z(a), zb = mrl::Z(b);
  return za > zb ? d : (za < zb ? -d : 0.0f);
}

void Behavior_AssignLineupEntries(BEHAVIOR_LINEUP_ENTRY* entries, int32_t count) {
  Behavior_ResetLineupEntries();
  for (int32_t side = 0; side < 2; ++side) {
    // Entries keep their table order and are not sorted, so that order decides which depth rank
    // each one serves.
    BEHAVIOR_LINEUP_ENTRY* own[24];
    int32_t n = 0;
    for (int32_t i = 0; entries && i < count && n < 24; ++i)
      if (entries[i].words[6] == 1 && entries[i].words[5] == side) own[n++] = &entries[i];
    const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    GAME_ACTOR* players[ACTOR_PLAYER_POOL];
    int32_t m = 0;
    for (GAME_ACTOR* a = team ? team->first_player : nullptr; a && m < ACTOR_PLAYER_POOL; a = Actor_GetNextTeammate(a))
      players[m++] = a;
    // The stable sort leaves players of equal depth in team list order.
    std::stable_sort(players, players + m,
                     [](const GAME_ACTOR* a, const GAME_ACTOR* b) { return Behavior_CompareByDepth(a, b) < 0.0f; });
    mrl::lineup_lead[side] = m > 0 ? players[0] : nullptr;
    for (int32_t i = 0; i < n && i < m; ++i) {
      // Rank picks the entry, while court slot picks where it is stored: if the first sorted
      // player has slot 3, own[0] lands at index 2. A player with a slot outside 1 to 5 uses up
      // his entry without storing it.
      const int32_t slot = Actor_GetCourtSlot(players[i]);
      if (slot >= 1 && slot <= 5) mrl::lineup[side][slot - 1] = own[i];
    }
  }
}

BEHAVIOR_LINEUP_ENTRY* Behavior_GetLineupEntry(int32_t side, int32_t court_slot) {
  if (side < 0 || side > 1 || court_slot < 1 || court_slot > 5) return nullptr;
  return mrl::lineup[side][court_slot - 1];
}
GAME_ACTOR* Behavior_GetLineupLead(int32_t side) { return side == 0 || side == 1 ? mrl::lineup_lead[side] : nullptr; }
void Behavior_ResetLineupEntries() {
  for (int32_t s = 0; s < 2; ++s) {
    mrl::lineup_lead[s] = nullptr;
    for (BEHAVIOR_LINEUP_ENTRY*& e : mrl::lineup[s]) e = nullptr;
  }
}

// ------------------------------------------------------- clip steps

void Behavior_PlaceForClipStep(GAME_ACTOR* actor, BEHAVIOR_CLIP_STEP* step) {
  if (!actor || !step || !step->clip || !actor->physics) return;
  const ANIM_EVENT* e = Anim_FindEvent(step->clip, mrl::kClipStepEvent);
  if (!e) return;
  const float x = e->time;
  float place[4];
  int32_t heading = 0;
  // Root motion from time 0 to the event's time gives the place and heading the clip would have
  // reached by then. Playback below starts at that same time, so position and pose agree.
  Anim_ApplyRootMotion(step->clip, step->point, 0.0f, x, step->facing, actor->scale, place, &heading, 1);
  actor->physics->teleport = 1;
  // The move takes an offset, so the current position is subtracted; height is left alone.
  Actor_MoveBy(actor, place[0] - actor->physics->position[0], place[2] - actor->physics->position[2]);
  Anim_ResetMoveSpring(actor);
  Anim_SetPlacementMarks(actor);
  step->phase = 3;
  step->placed = 1;
  Anim_TurnActorTo(actor, heading);
  Anim_PlayOnActorSimple(actor, step->clip, x, 0.2f, 1.0f, 0, 0, 0, nullptr);
  Behavior_RaiseScriptEvent(BEHAVIOR_SCRIPT_EVENT_CLIP_STEP);
}

// ------------------------------------------------------ tracked readiness

int32_t Behavior_AreAllTrackedReady() {
  BEHAVIOR_SYNC_RECORD* tracked = Behavior_GetTrackedRecord();
  // The step runs before any early return, so polling this function also moves the tracked record
  // through its sync point while cheerleaders are still unready.
  Behavior_SyncPointStep(tracked);
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER); a; a = Actor_GetNextOfKind(a)) {
    // One cheerleader without a behaviour stack, or still busy, holds back the whole answer. Each
    // also needs a walk-and-sit entry whose words 24 and 25 are both set.
    if (!a->behavior_stack || (a->anim_state && a->anim_state->busy_time > 0.0f)) return 0;
    const BEHAVIOR_ENTRY* sit = Behavior_FindEntry(a, &Behavior_WalkAndSit);
    if (!sit || !Behavior_GetWord(sit->params, 24) || !Behavior_GetWord(sit->params, 25)) return 0;
    if (Anim_GetStateCategory(a) == 0x3E) return 0;
  }
  return tracked->ready;
}

// ------------------------------------------------------- ball tests

int32_t Behavior_IsBallLooseNearMid() {
  const int32_t option = GameMode_GetPlayTypeOption();
  if (GameMode_GetPlayType() != 3 || option == 1 || option == 2 || option == 4) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (std::fabs(ball->position[2]) < 1066.8f) return 1;
  for (const GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (!a->physics) continue;
    const float dx = a->physics->position[0] - ball->position[0];
    const float dz = a->physics->position[2] - ball->position[2];
    // Squared distances avoid a root, and height is ignored. Offsets of 100 and 60 give 13600,
    // below about 14864, so that player counts as near; 100 and 80 give 16400 and do not.
    if (dx * dx + dz * dz < 121.92f * 121.92f) return 1;
  }
  return 0;
}

void Behavior_GiveBallToFreeThrowShooter() {
  if (!Behavior_IsBallLooseNearMid()) return;
  GAME_ACTOR* shooter = Rules_GetState()->restart_actor;
  if (!shooter) return;
  const int32_t category = Anim_GetStateCategory(shooter);
  // The move lock is lifted only in categories 24 to 27, and before the ball is handed over.
  if (category >= 24 && category <= 27) shooter->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Rules_GiveBallToActor(Ball_GetCurrentBall(), shooter);
}

// ------------------------------------------------------ animation sets

void Behavior_SetAnimationSets(BEHAVIOR_ANIM_SETS* sets) {
  mrl::sets = sets;
  // The cached clip belongs to the previous sets, so it is dropped to force a new lookup.
  mrl::fallback = nullptr;
  mrl::fallback_name = 0;
}

void Behavior_PickAnimationSet() {
  // The mask yields 0 to 3, one of four sets. The index is drawn even when no sets are registered.
  mrl::set_index = static_cast<int32_t>(mrl::RandomWord() & 3u);
  mrl::kept_count = 0;
  if (!mrl::sets) return;
  BEHAVIOR_ANIM_SET_ROW* rows = mrl::sets->rows[mrl::set_index];
  for (int32_t i = 0; rows && i < mrl::sets->counts[mrl::set_index]; ++i) {
    BEHAVIOR_ANIM_SET_ROW& r = rows[i];
    if (r.flag != 1) continue;
    bool kept = false;
    // Repeated ids share one place. Flagged rows with ids 7, 7, 9, 4 keep 7 and 9, and only the
    // row with 4 is switched to the fallback.
    for (int32_t k = 0; k < mrl::kept_count; ++k) kept = kept || mrl::kept_ids[k] == r.id;
    if (kept) continue;
    if (mrl::kept_count < 2) {
      mrl::kept_ids[mrl::kept_count++] = r.id;
      continue;
    }
    // This edits the caller's table, so the row stays unflagged and later picks of the same set
    // pass over it. The fallback clip may be null.
    r.flag = 0;
    r.clip = mrl::Fallback();
  }
}

int32_t Behavior_GetAnimationSetIndex() { return mrl::set_index; }
int32_t Behavior_GetKeptSetIds(uint32_t out[2]) {
  // Writes only the valid ids; a null out still gets the count.
  for (int32_t k = 0; out && k < mrl::kept_count; ++k) out[k] = mrl::kept_ids[k];
  return mrl::kept_count;
}
void Behavior_ResetAnimationSet() {
  mrl::set_index = -1;
  mrl::kept_count = 0;
}

int32_t Behavior_AreSetClipsLoaded() {
  // With no set picked there is nothing to wait for, so the answer is 1; a picked set that kept no
  // ids gives 1 as well.
  if (mrl::set_index < 0) return 1;
  for (int32_t k = 0; k < mrl::kept_count; ++k)
    if (!Anim_FindClip(BEHAVIOR_CLIP_GROUP, mrl::kept_ids[k])) return 0;
  return 1;
}
