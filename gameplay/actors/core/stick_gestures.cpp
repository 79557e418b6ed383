/*
 * Turns each user's stick motion into short sector histories and scores gesture patterns against
 * them. The stick is measured against five reference directions, and each such frame keeps
 * entries, newest first, that pack a sector, a valid bit and the time spent there. Sector 0 is
 * neutral; 1 to 8 are 45-degree slices around the reference. Sector changes are recorded only once
 * gestureLock is set by a quick turn or a move into or out of neutral. Matching needs that lock
 * too, so the per-frame update must run first.
 */
#include "gameplay/actors/core/stick_gestures.h"

#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"

namespace stick_gestures_local {

STICK_GESTURE_RECORD records[STICK_GESTURE_USERS];

constexpr float kUnitsPerSecond = 16777215.0f / 3.0f;
constexpr float kValidHistorySeconds = 1.0f;
constexpr int32_t kReferenceSlack = 1820;  // ten degrees
constexpr int32_t kSectorWidth = 8192;
// Half a sector is 4096, so the extra 545 units (about 3 degrees) keep a stick resting on a border
// from flickering between two sectors.
constexpr int32_t kSectorKeep = 4641;  // how far the stick may leave its sector's centre
constexpr float kLeaveSectorMagnitude = 0.7f;
constexpr float kEnterSectorMagnitude = 0.9f;
constexpr float kLockTurnPerSecond = 16384.0f;
constexpr uint32_t kNeutralEntry = STICK_ENTRY_VALID;  // neutral, valid, no time

constexpr uint32_t Sectors(int32_t a, int32_t b, int32_t c) { return (1u << a) | (1u << b) | (1u << c); }
// By old sector: the new sectors that count as a jump through the centre.
constexpr uint32_t OPPOSITE_SECTORS[9] = {
    0,
    Sectors(4, 5, 6), Sectors(5, 6, 7), Sectors(6, 7, 8), Sectors(7, 8, 1),
    Sectors(8, 1, 2), Sectors(1, 2, 3), Sectors(2, 3, 4), Sectors(3, 4, 5),
};

// The signed 16-bit cast wraps the difference at a full turn: 65000 against 100 gives -636, hence
// 636, not 64900.
int32_t AngleGap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint32_t>(a - b) & 0xffffu);
  return d < 0 ? -d : d;
}

// Adding half a sector centres sector 1 on the reference: a difference of 4095 is still sector 1,
// 4096 is sector 2 and -4097 wraps to sector 8.
uint32_t SectorOf(int32_t angle, int32_t reference) {
  return 1u + ((static_cast<uint32_t>(angle - reference + 4096) & 0xffffu) >> 13);
}

uint32_t SectorOfEntry(uint32_t entry) { return entry & STICK_ENTRY_SECTOR_MASK; }
uint32_t UnitsOfEntry(uint32_t entry) { return entry >> STICK_ENTRY_TIME_SHIFT; }
uint32_t SectorBit(uint32_t sector) { return sector <= 8 ? 1u << sector : 0u; }

// Adds dt to the entry's time, saturating at the 24-bit maximum, and marks
// it valid.
void AddTime(uint32_t* entry, float dt) {
  uint32_t add = 0;
  if (dt > 0.0f) {
    const float units = dt * 16777215.0f / 3.0f;
    add = units >= static_cast<float>(STICK_ENTRY_TIME_MAX) ? STICK_ENTRY_TIME_MAX : static_cast<uint32_t>(units);
  }
  uint32_t total = UnitsOfEntry(*entry) + add;  // both below 2^24: no overflow
  if (total > STICK_ENTRY_TIME_MAX) total = STICK_ENTRY_TIME_MAX;
  *entry = (total << STICK_ENTRY_TIME_SHIFT) | (*entry & 0xffu) | STICK_ENTRY_VALID;
}

// About one second of history stays valid.
void ExpireOldEntries(uint32_t* entries) {
  float sum = 0.0f;
  for (int32_t i = 0; i + 1 < STICK_GESTURE_ENTRIES; ++i) {
    sum += Actor_GetStickEntrySeconds(entries[i]);
    // With 0.7 s in the newest entry and 0.5 s in the next, the third goes invalid. Clearing one
    // is enough, since scoring stops at the first invalid entry.
    if (sum > kValidHistorySeconds) {
      entries[i + 1] &= ~STICK_ENTRY_VALID;
      return;
    }
  }
}

void ShiftIn(uint32_t* entries, uint32_t old_sector, uint32_t sector) {
  const uint32_t newest = entries[0];
  if (OPPOSITE_SECTORS[old_sector] & SectorBit(sector)) {
    // A jump through the centre leaves a neutral entry between the two.
    std::memmove(entries + 2, entries, (STICK_GESTURE_ENTRIES - 2) * sizeof(uint32_t));
    entries[1] = kNeutralEntry;
  } else {
    std::memmove(entries + 1, entries, (STICK_GESTURE_ENTRIES - 1) * sizeof(uint32_t));
  }
  entries[0] = (newest & STICK_ENTRY_VALID) | sector;
}

int32_t HeadingTo(const GAME_ACTOR* actor, float x, float z) {
  const float* p = actor->physics ? actor->physics->position : nullptr;
  if (!p) return 0;
  return static_cast<int32_t>(Util_Atan2Angle16(x - p[0], z - p[2]));
}

// The candidate references of the five frames.
void ReferenceCandidates(GAME_ACTOR* actor, const STICK_GESTURE_RECORD& r, int32_t* b) {
  const int32_t facing = Anim_GetActorFacing(actor);
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  b[0] = facing;
  b[1] = HeadingTo(actor, basket[0], basket[2]);
  if (Actor_IsHoldingBall(actor))
    b[2] = facing;
  else if (actor->assignment && actor->assignment->physics)
    b[2] = HeadingTo(actor, actor->assignment->physics->position[0], actor->assignment->physics->position[2]);
  else
    b[2] = r.frames[2].reference;  // no opponent to look at: the frame keeps its reference
  // A player's own team's direction; an actor without a team takes the
  // offence's.
  const TEAM_GAME_RECORD* team = actor->team ? actor->team : Rules_GetState()->offence;
  b[3] = Actor_GetAttackDirection(team) < 1 ? 0x8000 : 0;
  // The candidate equals the stored value, so this frame never turns and measures the stick from
  // the 0 the record reset left.
  b[4] = r.frames[4].reference;
}

void UpdateRecord(GAME_ACTOR* actor, STICK_GESTURE_RECORD* r, float dt, float magnitude, int32_t angle) {
  // A slot that passes to another actor starts from nothing, so one player's motion cannot
  // complete another's gesture.
  if (r->owner != actor) {
    std::memset(r, 0, sizeof(*r));
    r->owner = actor;
  }
  int32_t candidates[STICK_GESTURE_FRAMES];
  ReferenceCandidates(actor, *r, candidates);
  for (int32_t i = 0; i < STICK_GESTURE_FRAMES; ++i) {
    STICK_GESTURE_FRAME& f = r->frames[i];
    // The reference moves only once the candidate is over 1820 units away, then takes it whole, so
    // slight turns of the body do not change the sector of a still stick.
    if (AngleGap(candidates[i], f.reference) > kReferenceSlack)
      f.reference = static_cast<int32_t>(static_cast<uint32_t>(candidates[i]) & 0xffffu);
    const uint32_t z = SectorOfEntry(f.entries[0]);
    uint32_t t;
    // Two magnitude limits give hysteresis: a stick at 0.8 stays in its sector if it was in one,
    // but stays neutral if it was neutral.
    if ((z != 0 && magnitude < kLeaveSectorMagnitude) || (z == 0 && magnitude < kEnterSectorMagnitude))
      t = 0;
    else if (z == 0 || AngleGap(angle, f.reference + static_cast<int32_t>(z - 1) * kSectorWidth) > kSectorKeep)
      t = SectorOf(angle, f.reference);
    else
      t = z;
    if (i == 0) {
      if (t != 0) r->lastActiveAngle = angle;
      // Frame 0 is handled first, so a lock set here already applies to the other frames in the
      // same update. At 60 steps per second the turn limit is about 273 units, 1.5 degrees a step.
      if (r->gestureLock == 0 &&
          (static_cast<float>(AngleGap(angle, r->previousStickAngle)) > dt * kLockTurnPerSecond ||
           (t != z && (t == 0 || z == 0))))
        r->gestureLock = 1;
    }
    if (r->gestureLock == 0) t = z;  // only time is recorded while unlocked
    if (t != z) ShiftIn(f.entries, z, t);
    AddTime(&f.entries[0], dt);
    ExpireOldEntries(f.entries);
  }
  r->previousStickAngle = angle;
}

STICK_GESTURE_RECORD* RecordOf(const ACTOR_CONTROLLER* controller) {
  if (!controller) return nullptr;
  const int32_t user = controller->user_slot;
  if (user < 0 || user >= STICK_GESTURE_USERS) return nullptr;
  return &records[user];
}

// Walks the stages from the oldest entry to the newest and returns the share of hits, 0 to 1.
// Three matched stages with one foreign sector in between give 3 / 3.5, about 0.86.
float ScorePattern(const STICK_GESTURE_FRAME& f, const STICK_GESTURE_PATTERN& p) {
  const uint32_t* e = f.entries;
  if (!(e[0] & STICK_ENTRY_VALID)) return 0.0f;
  // The oldest valid entry that reaches into the window.
  int32_t start = -1;
  float window = p.window;
  for (int32_t i = 0; i < STICK_GESTURE_ENTRIES; ++i) {
    if (!(e[i] & STICK_ENTRY_VALID) || window <= 0.0f) break;
    start = i;
    window -= Actor_GetStickEntrySeconds(e[i]);
  }
  float hits = 0.0f, misses = 0.0f;
  int32_t position = start;  // entries from here towards the newest (0) are unread
  uint32_t previous_sectors = 0;
  for (int32_t s = 0; s < STICK_GESTURE_STAGES && p.stages[s] != 0; ++s) {
    // The low nine bits name the accepted sectors, bit 0 being neutral; bits 12 to 15 hold the
    // shortest stay, so a value of 6 asks for 559240 units, 0.1 s.
    const uint32_t sectors = p.stages[s] & 0x1ffu;
    const uint32_t minimum = ((p.stages[s] >> 12) & 0xfu) * 16777215u / 180u;  // sixtieths in units
    int32_t j = position;
    for (; j >= 0; --j) {
      const uint32_t bit = SectorBit(SectorOfEntry(e[j]));
      if (bit & sectors) {
        if (UnitsOfEntry(e[j]) >= minimum) break;
        continue;  // the right sector, but too short
      }
      // Neutral entries between the sectors of a gesture cost nothing.
      if (SectorOfEntry(e[j]) != 0 && !(bit & previous_sectors)) misses += 0.5f;
    }
    if (j >= 0) {
      hits += 1.0f;
      // The matched entry is used up, so two stages in a row need two separate entries.
      position = j - 1;
    } else {
      misses += 1.0f;  // the stage is skipped: the next one searches from the same place
    }
    previous_sectors = sectors;
  }
  return hits + misses > 0.0f ? hits / (hits + misses) : 0.0f;
}

}  // namespace stick_gestures_local

float Actor_GetStickEntrySeconds(uint32_t entry) {
  return static_cast<float>(entry >> STICK_ENTRY_TIME_SHIFT) / stick_gestures_local::kUnitsPerSecond;
}

const STICK_GESTURE_RECORD* Actor_GetStickGestureRecord(int32_t user) {
  if (user < 0 || user >= STICK_GESTURE_USERS) return nullptr;
  return &stick_gestures_local::records[user];
}

void Actor_UpdateStickGestures() {
  const float dt = GameTimer_GetRoot()->lastStep;
  for (GAME_ACTOR* actor = Actor_GetFirstPlayer(); actor; actor = Actor_GetNextOfKind(actor)) {
    const ACTOR_CONTROLLER* c = actor->controller;
    STICK_GESTURE_RECORD* r = stick_gestures_local::RecordOf(c);
    if (!r) continue;
    stick_gestures_local::UpdateRecord(actor, r, dt, c->stick_magnitude, c->stick_angle);
  }
}

int32_t Actor_MatchStickGestures(ACTOR_CONTROLLER* controller, int32_t frame, STICK_GESTURE_PATTERN* patterns,
                                 int32_t count, int32_t call) {
  namespace L = stick_gestures_local;
  if (!patterns || count <= 0) return -1;
  const STICK_GESTURE_RECORD* r = L::RecordOf(controller);
  if (!r) {
    for (int32_t k = 0; k < count; ++k) patterns[k].score = 0.0f;
    return -1;
  }
  // Scores keep their earlier values on this exit, unlike the one above that zeroes them, so only
  // the -1 says that nothing matched.
  if (r->gestureLock == 0 || frame < 0 || frame >= STICK_GESTURE_FRAMES) return -1;
  for (int32_t k = 0; k < count; ++k) patterns[k].score = L::ScorePattern(r->frames[frame], patterns[k]);
  // All scores are in place before the first callback runs, and each pattern that reaches its own
  // threshold fires, not just the best one.
  if (call)
    for (int32_t k = 0; k < count; ++k)
      if (patterns[k].callback && patterns[k].score >= patterns[k].threshold)
        patterns[k].callback(r->owner, &patterns[k]);
  int32_t best = -1;
  float best_score = 0.0f;
  for (int32_t k = 0; k < count; ++k) {
    // The strict comparison lets the earlier of two equal patterns win and leaves -1 when every
    // score is 0; the threshold plays no part here.
    if (patterns[k].score > best_score) {
      best = k;
      best_score = patterns[k].score;
    }
  }
  return best;
}

void Actor_ClearStickHistory(ACTOR_CONTROLLER* controller) {
  STICK_GESTURE_RECORD* r = stick_gestures_local::RecordOf(controller);
  if (!r) return;
  // Zeroed entries are invalid, so patterns score 0 until the next update; references, the lock
  // and the previous angle stay.
  for (STICK_GESTURE_FRAME& f : r->frames) std::memset(f.entries, 0, sizeof(f.entries));
}

void Actor_UnlockStickGesture(ACTOR_CONTROLLER* controller) {
  STICK_GESTURE_RECORD* r = stick_gestures_local::RecordOf(controller);
  // The entries stay, but matching returns -1 until a quick turn or a neutral crossing sets the
  // lock again.
  if (r) r->gestureLock = 0;
}

void Actor_ClearStickGestures() {
  // Owners become null too, so each record starts afresh at its actor's next update.
  std::memset(stick_gestures_local::records, 0, sizeof(stick_gestures_local::records));
}
