/*
 * Fits a multi-actor animation row to actors on the court and prices the result.
 * TeamAI_FindCheapestGroupFit drives the work: it steps through the casts that fill the row's
 * roles, and for the plain and the mirrored animation runs the participant check, then the reach
 * check, then the cost. The state travels in one GROUP_ANIM_FIT, which holds the cast, the
 * resource, the start time, the mirror choice, the lead slot and the alignment. TeamAI_AlignGroup
 * writes the alignment and the reach check calls it first, so start places and costs mean
 * something only after it has run. Headings are 16-bit, with 65536 units to a full turn.
 */
#include "gameplay/teamai/states/group_fitting.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/math/angle.h"
#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/court_path.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/clips/clip_points.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/small_accessors.h"

namespace group_fitting_local {

// A participant this close to his start place, or closer, is left out of the average distance in
// the cost.
constexpr float kIgnoredDistance = 24.384f;
// Largest height difference allowed between two participants of a height-matched row; a difference
// of exactly this much still passes.
constexpr float kHeightGap = 10.16f;
constexpr float kClearRadius = 30.48f;
// Turns heading units into degrees: 0x4000 gives 90 and 0x2000 gives 45.
constexpr float kDegreesPerUnit = 360.0f / 65536.0f;
constexpr float kPathHalfWidth = 30.48f;
// The event that marks a channel's contact (the hands meeting); a channel
// without one reaches its contact at its end.
constexpr int32_t kContactEvent = 35;
// The shoulders and the head: the line across the upper body whose turn
// a participant of bit 17 is aligned by.
constexpr int32_t kLineJoints[3] = {12, 15, 18};

// Channel entries keep floats and an integer heading in the same word array. Copying the bytes
// reads the float without breaking the aliasing rules, which a pointer cast would do.
float WordFloat(uint32_t w) {
  float f;
  std::memcpy(&f, &w, sizeof f);
  return f;
}
const float* Pos(const GAME_ACTOR* a) { return player_geometry_inline::Position(a); }
// An actor without physics counts as facing 0, so callers need no check of their own.
int32_t Facing(const GAME_ACTOR* a) { return a && a->physics ? a->physics->facing : 0; }
// Wraps a heading sum into -32768..32767. For example 0x8000 + 0x4000 = 49152 becomes -16384, the
// same direction with the sign that the difference tests need.
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
TEAM_GAME_RECORD* TeamOf(const GAME_ACTOR* a) { return a ? a->team : nullptr; }
TEAM_GAME_RECORD* OpponentOf(const GAME_ACTOR* a) { return a && a->team ? a->team->opponent : nullptr; }

// The entry of channel i; null without one.
const ANIM_MULTI_ACTOR_ENTRY* Channel(const GROUP_ANIM_FIT* fit, int32_t i) {
  if (!fit->list.resource || i < 0 || static_cast<uint32_t>(i) >= fit->list.resource->actor_count) return nullptr;
  return &Anim_MultiClipEntries(fit->list.resource)[i];
}
// The channel's start offset moved by its root motion to the start time.
void StartOffset(const GROUP_ANIM_FIT* fit, int32_t i, float out[2], int32_t* turn) {
  // The outputs are zeroed before the entry is tested, so a missing channel yields offset (0, 0)
  // and turn 0 instead of unset values.
  const ANIM_MULTI_ACTOR_ENTRY* c = Channel(fit, i);
  out[0] = out[1] = 0.0f;
  if (turn) *turn = 0;
  if (!c) return;
  const int32_t heading = static_cast<int32_t>(c->words[2]);
  const float start[4] = {WordFloat(c->words[0]), 0.0f, WordFloat(c->words[1]), 1.0f};
  const ANIM_CLIP* clip = c->clip.get();
  // With no clip, or a start at time 0, there is no root motion to add and the stored offset
  // stands as it is.
  if (!clip || fit->list.start_time <= 0.0f) {
    out[0] = start[0], out[1] = start[2];
    if (turn) *turn = heading;
    return;
  }
  float moved[4];
  int32_t end_heading = 0;
  // Runs the root motion at scale 1 on purpose: callers multiply the offsets by the group's scale
  // later, and scaling here as well would apply it twice.
  Anim_ApplyRootMotion(clip, start, 0.0f, fit->list.start_time, heading, 1.0f, moved, &end_heading, 1);
  out[0] = moved[0], out[1] = moved[2];
  if (turn) *turn = end_heading;
}
// (x, z) turned by the 16-bit heading.
void Rotate(float x, float z, int32_t heading, float* ox, float* oz) {
  float s, c;
  // Heading 0 leaves the pair as it is; heading 0x4000 has sine 1 and cosine 0 and turns (0, 100)
  // into (100, 0).
  Util_AngleSinCos(heading, &s, &c);
  *ox = x * c + z * s;
  *oz = z * c - x * s;
}

// The plan direction (16-bit) of the line fitted through the three upper
// body joints of the clip's pose at t, pointing from the second shoulder
// to the first; in the clip's root frame at t.
int32_t LineDirection(const ANIM_CLIP* clip, float t) {
  float x[3], z[3], mx = 0.0f, mz = 0.0f;
  for (int32_t k = 0; k < 3; ++k) {
    KZVECTOR4 p;
    Player_GetClipJointPoint(clip, kLineJoints[k], t, &p);
    x[k] = p.x, z[k] = p.z;
    mx += p.x / 3.0f, mz += p.z / 3.0f;
  }
  // The principal axis of the three points.
  float sxx = 0.0f, sxz = 0.0f, szz = 0.0f;
  // The sums are not divided by the point count, because the angle below depends only on their
  // ratio.
  for (int32_t k = 0; k < 3; ++k) {
    const float dx = x[k] - mx, dz = z[k] - mz;
    sxx += dx * dx, sxz += dx * dz, szz += dz * dz;
  }
  // Half the arctangent gives the direction of greatest spread. Points spread along x alone give
  // angle 0 and axis (1, 0); points along z alone give atan2(0, negative) = pi, halved to a
  // quarter turn, and axis (0, 1).
  const float angle = 0.5f * std::atan2(2.0f * sxz, sxx - szz);
  float ax = std::cos(angle), az = std::sin(angle);
  // A fitted axis has no front or back, so it is flipped when it points against the vector from
  // the third joint to the first. Without this the direction could jump by half a turn between two
  // similar poses.
  if (ax * (x[0] - x[2]) + az * (z[0] - z[2]) < 0.0f) ax = -ax, az = -az;
  return static_cast<int32_t>(Util_Atan2Angle16(ax, az));
}
// The channel's contact time: its first contact event after the start
// time, else its end.
float ContactTime(const ANIM_CLIP* clip, float start) {
  // The comparison is strict, so an event exactly at the start time does not count as a contact
  // still to come.
  for (const ANIM_EVENT* e = Anim_FindEvent(clip, kContactEvent); e; e = Anim_FindNextEvent(kContactEvent, e))
    if (e->time > start) return e->time;
  // The clip is read without a test here, so callers must pass a real one.
  return clip->duration;
}

}  // namespace group_fitting_local

namespace GFL = group_fitting_local;

// The checks and the alignment take participant flags from here rather than from the row, so that
// side-dependent bits match the mirror choice. A bad index or a null row gives 0, which asks for
// nothing.
uint32_t TeamAI_GroupParticipantFlags(const GROUP_ANIM_ROW* row, int32_t i, int32_t mirrored) {
  if (!row || i < 0 || i >= MULTI_ANIM_PARTICIPANTS) return 0;
  uint32_t f = row->participants[i].flags;
  if (!mirrored) return f;
  // A mirrored fit swaps the phase, handedness and side-clearance pairs;
  // the court-side bit reads the other half (see the check).
  auto swap = [&f](int a, int b) {
    // Both bits are read before either is written. With bit 19 set and bit 20 clear, the result
    // has bit 20 set and bit 19 clear; equal bits stay as they were.
    const uint32_t x = (f >> a) & 1u, y = (f >> b) & 1u;
    f = (f & ~((1u << a) | (1u << b))) | (x << b) | (y << a);
  };
  swap(14, 15);
  swap(19, 20);
  swap(21, 22);
  return f;
}
// Only the relative size of these weights matters, since the alignment divides by their sum.
float TeamAI_GroupPositionWeight(const GROUP_ANIM_ROW* row, int32_t i) {
  return row && i >= 0 && i < MULTI_ANIM_PARTICIPANTS ? row->participants[i].position_weight : 0.0f;
}
float TeamAI_GroupHeadingWeight(const GROUP_ANIM_ROW* row, int32_t i) {
  return row && i >= 0 && i < MULTI_ANIM_PARTICIPANTS ? row->participants[i].angle_weight : 0.0f;
}
// Counting stops at the first role of 0, so a row must fill its slots from the front; a role after
// a gap is not seen.
int32_t TeamAI_CountGroupParticipants(const GROUP_ANIM_ROW* row) {
  int32_t n = 0;
  while (row && n < MULTI_ANIM_PARTICIPANTS && row->participants[n].role != 0) ++n;
  return n;
}
const ANIM_MULTI_CLIP* TeamAI_GetGroupChannels(const GROUP_ANIM_ROW* row, int32_t mirrored) {
  if (!row) return nullptr;
  // Slot 0 holds the plain animation and slot 1 the mirrored one. A null result means the row
  // lacks that variant, and the search skips it.
  const ANIM_REF& ref = row->animations[mirrored ? 1 : 0];
  if (row->flags_a & MULTI_ANIM_BY_NAME) return ref.name_hash ? Anim_FindMultiClip(0, ref.name_hash) : nullptr;
  return reinterpret_cast<const ANIM_MULTI_CLIP*>(ref.animation.get());
}

// Players and bench players have a height of their own; the other kinds get one from their scale,
// so scale 1 gives 172.72. The row's height match compares these values.
float TeamAI_ActorHeight(const GAME_ACTOR* actor) {
  if (!actor) return 0.0f;
  if (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH) return Player_GetHeight(actor);
  return actor->scale * 172.72f;
}

float TeamAI_PlanarDistance(const GAME_ACTOR* a, const GAME_ACTOR* b) { return Player_GetDistanceTo(a, b); }

GAME_ACTOR* TeamAI_FindNearestPlayerToPoint(const float point[4]) {
  GAME_ACTOR* best = nullptr;
  float d = 0.0f;
  // A null point ends the loop before it starts and gives null. The strict comparison keeps the
  // first player met when two are equally near.
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p && point; p = Actor_GetNextOfKind(p)) {
    const float e = Player_GetDistanceSqToPoint(p, point);
    if (!best || e < d) best = p, d = e;
  }
  return best;
}

// Gives the first candidate for a role, before any test of whether he can be used.
// TeamAI_NextActorOfRole must walk the same list for the same role, so a change to one switch
// needs a matching change in the other. Roles 1, 11, 12, 16 and 17 name a single actor and have no
// next one.
GAME_ACTOR* TeamAI_FirstActorOfRole(int32_t role, GAME_ACTOR* reference) {
  using namespace group_fitting_local;
  const TEAM_GAME_RECORD* team = TeamOf(reference);
  const TEAM_GAME_RECORD* other = OpponentOf(reference);
  switch (role) {
    case 1: return reference;
    case 6: return Player_GetTeamGameRecord(0) ? Player_GetTeamGameRecord(0)->first_player : nullptr;
    case 7: return Player_GetTeamGameRecord(1) ? Player_GetTeamGameRecord(1)->first_player : nullptr;
    // Roles 8 and 10 start at the same player but part at the end of the on-court list: 10 goes on
    // to the bench and 8 stops. Roles 13 and 15 differ in the same way for the opponents.
    case 8:
    case 10: return team ? team->first_player : nullptr;
    case 9: return team ? team->first_bench : nullptr;
    case 11: return Actor_GetNextTeammate(reference);
    case 12:
      // Finds the teammate before the reference by walking from the head until someone's next is
      // the reference. When the reference is the head himself, the answer is null.
      if (team)
        for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
          if (Actor_GetNextTeammate(a) == reference) return a;
      return nullptr;
    case 13:
    case 15: return other ? other->first_player : nullptr;
    case 14: return other ? other->first_bench : nullptr;
    case 16: return Actor_GetSideHead(ACTOR_KIND_COACH, 0);
    case 17: return Actor_GetSideHead(ACTOR_KIND_COACH, 1);
    case 18: return Actor_GetKindHead(ACTOR_KIND_COACH);
    case 19: return Actor_GetKindHead(ACTOR_KIND_REFEREE);
    case 20: return Actor_GetKindHead(ACTOR_KIND_CHEERLEADER);
    case 21: return Actor_GetKindHead(ACTOR_KIND_CAMERA_OPERATOR);
    case 22: return Actor_GetKindHead(ACTOR_KIND_MOP_BOY);
    default: return nullptr;  // 0, 2..5 and the two further lists none fills
  }
}

GAME_ACTOR* TeamAI_NextActorOfRole(int32_t role, GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  switch (role) {
    case 6: case 7: case 8: case 9: case 13: case 14: return Actor_GetNextTeammate(actor);
    case 10:
    case 15: {
      // The on-court list, then the team's bench list.
      GAME_ACTOR* next = Actor_GetNextTeammate(actor);
      // Only an on-court player at the end of his list moves on to the bench. A bench player at
      // the end of his returns null; without the kind test the walk would start the bench again
      // and never finish.
      if (next || actor->kind != ACTOR_KIND_PLAYER || !actor->team) return next;
      return actor->team->first_bench;
    }
    case 18: case 19: case 20: case 21: case 22: return Actor_GetNextOfKind(actor);
    default: return nullptr;
  }
}

// Filters the candidates while casts are being built, so an actor refused here never fills a slot.
// The row's own demands come later, in TeamAI_CheckGroupParticipants.
int32_t TeamAI_IsGroupParticipantUsable(const GAME_ACTOR* actor) {
  using namespace group_fitting_local;
  if (!actor || (actor->flags & ACTOR_FLAG_SKIP)) return 0;
  const int32_t c = Anim_GetStateCategory(actor);
  if (c == 0x41 && actor->anim_state && (actor->anim_state->flag_word1 & 1u)) return 0;
  if (c == 0x2e || c == 0x50 || c == 0x11) return 0;
  // Multiplying z by the attack direction lets one limit serve both ends of the court. With
  // direction -1, a player at z = -1100 gives 1100 and is refused.
  if (GameType_GetCurrentStateId() == 8 && actor->kind == ACTOR_KIND_PLAYER && (Rules_GetState()->flags & (1u << 5)) &&
      static_cast<float>(Actor_GetAttackDirection(actor->team)) * Pos(actor)[2] > 1097.28f)
    return 0;
  return 1;
}

namespace group_fitting_local {

int32_t Role(const GROUP_ANIM_FIT* fit, int32_t i) { return fit->candidate->participants[i].role; }
// The given actor is tested before any step is taken, so a caller that wants the one after him
// must step first, as Advance does.
GAME_ACTOR* NextUsable(int32_t role, GAME_ACTOR* a) {
  while (a && !TeamAI_IsGroupParticipantUsable(a)) a = TeamAI_NextActorOfRole(role, a);
  return a;
}
GAME_ACTOR* FirstUsable(int32_t role, GAME_ACTOR* reference) {
  return NextUsable(role, TeamAI_FirstActorOfRole(role, reference));
}
// Two slots can draw on the same list, for example two slots of role 8 that both begin with the
// team's first player. No actor can play two parts, so such casts are passed over.
int32_t Repeats(const GROUP_ANIM_FIT* fit) {
  for (int32_t i = 0; i < fit->list.count; ++i)
    for (int32_t j = i + 1; j < fit->list.count; ++j)
      if (fit->list.actors[i] == fit->list.actors[j]) return 1;
  return 0;
}
// One odometer step: the last role advances, a role that runs out starts
// again and carries to the one before.
int32_t Advance(GAME_ACTOR* reference, GROUP_ANIM_FIT* fit) {
  // With slot 0 choosing from A, B and slot 1 from C, D, the order is AC, AD, BC, BD.
  for (int32_t i = fit->list.count - 1; i >= 0; --i) {
    const int32_t role = Role(fit, i);
    if (GAME_ACTOR* next = NextUsable(role, TeamAI_NextActorOfRole(role, fit->list.actors[i]))) {
      fit->list.actors[i] = next;
      return 1;
    }
    // When the first slot runs out, every combination has been tried. The test comes before the
    // reset below, which would otherwise begin the whole series again.
    if (i == 0) return 0;
    // The slot goes back to its first usable actor and the loop moves on to the slot before it,
    // which is the carry.
    fit->list.actors[i] = FirstUsable(role, reference);
    if (!fit->list.actors[i]) return 0;
  }
  return 0;
}

}  // namespace group_fitting_local

// Starts the series: sets the participant count from the row and gives each slot its first usable
// actor. TeamAI_NextGroupParticipants continues from the cast left here, so it must follow a
// successful call with the same reference.
int32_t TeamAI_FindGroupParticipants(GAME_ACTOR* reference, GROUP_ANIM_FIT* fit) {
  using namespace group_fitting_local;
  if (!fit || !fit->candidate) return 0;
  fit->list.count = TeamAI_CountGroupParticipants(fit->candidate);
  if (fit->list.count == 0) return 0;
  for (int32_t i = 0; i < fit->list.count; ++i) {
    fit->list.actors[i] = FirstUsable(Role(fit, i), reference);
    // A single role that nobody can fill rules out the row, since no later step could fill it.
    if (!fit->list.actors[i]) return 0;
  }
  return Repeats(fit) ? TeamAI_NextGroupParticipants(reference, fit) : 1;
}

int32_t TeamAI_NextGroupParticipants(GAME_ACTOR* reference, GROUP_ANIM_FIT* fit) {
  using namespace group_fitting_local;
  if (!fit || !fit->candidate || fit->list.count <= 0) return 0;
  // Steps at least once, so the cast the caller has already seen is not returned again.
  do {
    if (!Advance(reference, fit)) return 0;
  } while (Repeats(fit));
  return 1;
}

// Tests a full cast against the row's demands, and one failure refuses the cast. The actors, lead,
// mirror choice, resource and start time must be set beforehand; the alignment is not read, so
// this can run before the costlier reach check.
int32_t TeamAI_CheckGroupParticipants(const GROUP_ANIM_FIT* fit, const GAME_ACTOR* reference) {
  using namespace group_fitting_local;
  if (!fit || !fit->candidate) return 0;
  const GROUP_ANIM_ROW* row = fit->candidate;
  // Bits that no code gives yet: the focus player (0), the paired
  // actors (1, 2), the contact phase (11 to 15), kind-6 actors with a
  // player (23), the scripted walks, the substitution entry and the delayed
  // release (26 to 29). No actor meets them, so a participant that asks for
  // one is refused.
  constexpr uint32_t kUnmet = (1u << 0) | (1u << 1) | (1u << 2) | (0x1Fu << 11) | (1u << 23) | (0xFu << 26);
  const int32_t tiers = 0;  // no performance score is kept: every tier is 0
  for (int32_t i = 0; i < fit->list.count; ++i) {
    const GAME_ACTOR* a = fit->list.actors[i];
    if (!a) return 0;
    const uint32_t f = TeamAI_GroupParticipantFlags(row, i, fit->mirrored);
    const uint32_t name = row->participants[i].required_name;
    if (name != 0 && name != MULTI_ANIM_ANY_PLAYER &&
        (!reference || reference->kind != ACTOR_KIND_PLAYER || Player_GetNameHash(Actor_GetPlayerRow(a)) != name))
      return 0;
    if (f & GROUP_CARRIES_BALL) {
      // The ball carrier's channel must take the ball on a side: its side
      // event in force 0.3 s after the start is 23 to 26, 23 and 24 asking
      // for the hand bits 0 and 1 of his button word.
      if (!Rules_ActorHasBall(a)) return 0;
      const ANIM_MULTI_ACTOR_ENTRY* c = Channel(fit, i);
      const int32_t side = c ? Anim_GetSideEventBefore(c->clip.get(), 0, fit->list.start_time + 0.3f) : 0;
      if (side < 23 || side > 26) return 0;
      const uint32_t buttons = a->controller ? a->controller->buttons : 0u;
      // Sides 25 and 26 pass without a look at the buttons.
      if ((side == 23 && !(buttons & 1u)) || (side == 24 && !(buttons & 2u))) return 0;
    } else if (Rules_ActorHasBall(a)) {
      // The ball flag works both ways: a participant without it must not be holding the ball.
      return 0;
    }
    const int32_t c = Anim_GetStateCategory(a);
    if (c == 0x52) return 0;
    const int32_t busy = (a->anim_state && (a->anim_state->flag_word1 & (1u << 22))) || c == 0x2c;
    // The flag lifts only this refusal. Category 0x52 has already been turned away, and the row's
    // category test below can still refuse a busy actor.
    if (busy && !(f & GROUP_MAY_BE_BUSY)) return 0;
    if (!(row->flags_a & GROUP_ROW_NO_EVENT_TEST) && MultiAnim_TestActorStateCategory(c)) return 0;
    if (f & kUnmet) return 0;
    // 4 / 5: a player running the throw-in marker / the throw-in place.
    GAME_ACTOR* m = const_cast<GAME_ACTOR*>(a);
    if ((f & (1u << 4)) && (a->kind != ACTOR_KIND_PLAYER || !Behavior_FindEntry(m, &BEHAVIOR_THROW_IN_MARKER))) return 0;
    if ((f & (1u << 5)) && (a->kind != ACTOR_KIND_PLAYER || !Behavior_FindEntry(m, &BEHAVIOR_THROW_IN_PLACE))) return 0;
    if (f & GROUP_NEAREST_OF_ROLE) {
      // Distance is measured from the lead's actor. The rivals come from the unfiltered role list,
      // so a nearer actor refuses this one even if he could not be used himself. Equal distances
      // pass.
      const GAME_ACTOR* primary = fit->list.actors[fit->lead];
      const float d = Player_GetDistanceSqTo(a, primary);
      const int32_t role = Role(fit, i);
      for (GAME_ACTOR* o = TeamAI_FirstActorOfRole(role, const_cast<GAME_ACTOR*>(reference)); o;
           o = TeamAI_NextActorOfRole(role, o))
        if (o != a && Player_GetDistanceSqTo(o, primary) < d) return 0;
    }
    // Handedness (19 / 20, swapped when mirrored): a player or bench player
    // whose hand is 1, or 0.
    if (f & ((1u << 19) | (1u << 20))) {
      const PLAYERDATA* p = Player_GetMatchPlayerOf(a);
      if (!p) return 0;
      const int32_t hand = RosterRecord_GetHandedness(p);
      if ((f & (1u << 19)) && hand != 1) return 0;
      if ((f & (1u << 20)) && hand != 0) return 0;
    }
    // Nothing within 182.88 cm in the 90-degree sector to the side (21 left,
    // 22 right): facing +-45 degrees around the side direction.
    for (int32_t side = 0; side < 2; ++side) {
      if (!(f & (1u << (21 + side)))) continue;
      const int32_t dir = Facing(a) + (side == 0 ? -0x4000 : 0x4000);
      // Walks actors of every kind, and skips only the participant himself, so a partner standing
      // in the sector refuses the cast too.
      for (GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor) {
        if (o == a || !o->physics || Player_GetDistanceSqTo(a, o) >= 182.88f * 182.88f) continue;
        if (player_geometry_inline::AngleGap(Player_GetAngleTo(a, o), dir) <= 0x2000) return 0;
      }
    }
    if ((f & (1u << 24)) && a->kind == ACTOR_KIND_CHEERLEADER) return 0;
    if (f & GROUP_COURT_SIDE) {
      const float z = Pos(a)[2];
      // A plain fit needs z at or below 0 and a mirrored one z at or above 0; the line z = 0 suits
      // both.
      if (fit->mirrored ? z < 0.0f : z > 0.0f) return 0;
    }
    if (row->flags_a & GROUP_ROW_HEIGHT_MATCH) {
      // Exemption bits begin at bit 30 of a 64-bit mask and run on into the high word. For
      // participant 0, partner 1 is bit 30, partner 2 is bit 31, and partner 3 is bit 32, the
      // lowest bit of height_exempt_high.
      const uint64_t mask = (static_cast<uint64_t>(row->participants[i].height_exempt_high) << 32) | f;
      // Each pair is compared once, from its lower index, so an exemption has to be set on the
      // participant who comes first in the row.
      for (int32_t j = i + 1; j < fit->list.count; ++j) {
        if ((mask >> (30 + j - i - 1)) & 1u) continue;
        if (std::fabs(TeamAI_ActorHeight(a) - TeamAI_ActorHeight(fit->list.actors[j])) > kHeightGap) return 0;
      }
    }
  }
  // Builds a four-bit mask of accepted tiers: bit 31 of flags_a is tier 0 and the low three bits
  // of flags_b are tiers 1 to 3. An empty mask accepts any tier.
  const uint32_t tier_bits = ((row->flags_a >> 31) & 1u) | ((row->flags_b & 7u) << 1);
  if (tier_bits && fit->list.count > 0) {
    const int32_t tier = static_cast<int32_t>(std::lround(static_cast<double>(tiers) / fit->list.count));
    // With the tier at 0, a row that asks only for tier 2 has mask 4, whose bit 0 is clear, and is
    // refused.
    if (!((tier_bits >> tier) & 1u)) return 0;
  }
  return 1;
}

void TeamAI_PlayGroupMember(GAME_ACTOR* actor, const ANIM_CLIP* animation, float start_time, float blend, float rate,
                            int32_t turn) {
  if (!actor || !animation) return;
  // A rate of 0 or below is replaced by normal speed.
  Anim_PlayOnActorSimple(actor, animation, start_time, blend, rate > 0.0f ? rate : 1.0f, turn, 1, 0, nullptr);
}

// Turns a channel's stored offset into a place and heading on the court, using the anchor, scale
// and group heading that TeamAI_AlignGroup left in the fit. Returns 0, with the outputs untouched,
// when the channel or channel 0 is absent.
int32_t TeamAI_GetGroupStartPlace(const GROUP_ANIM_FIT* fit, int32_t i, float out[4], int32_t* heading) {
  using namespace group_fitting_local;
  // A clip may carry more channels than a match has participant slots; a
  // channel past the slots has no participant to place.
  if (!fit || !out || i >= MULTI_ANIM_PARTICIPANTS || !Channel(fit, i) || !Channel(fit, 0)) return 0;
  float o0[2], oi[2];
  int32_t turn = 0;
  StartOffset(fit, 0, o0, nullptr);
  StartOffset(fit, i, oi, &turn);
  float dx = 0.0f, dz = 0.0f;
  // Places are relative to channel 0, which stands on the anchor. An offset difference of (0, 100)
  // at scale 1 and heading 0x4000 puts the participant 100 along +x from it.
  if (i > 0) Rotate((oi[0] - o0[0]) * fit->alignment.scale, (oi[1] - o0[1]) * fit->alignment.scale, fit->alignment.targets[0].heading, &dx, &dz);
  out[0] = fit->alignment.anchor[0] + dx, out[1] = 0.0f, out[2] = fit->alignment.anchor[2] + dz, out[3] = 1.0f;
  int32_t h = i > 0 ? fit->alignment.targets[0].heading + turn : fit->alignment.targets[0].heading;
  const uint32_t f = TeamAI_GroupParticipantFlags(fit->candidate, i, fit->mirrored);
  const GAME_ACTOR* a = fit->list.actors[i];
  // A participant who keeps his position or heading has his own value returned, so that part adds
  // nothing to the fit's cost.
  if ((f & GROUP_KEEP_POSITION) && a) out[0] = Pos(a)[0], out[2] = Pos(a)[2];
  if ((f & GROUP_KEEP_HEADING) && a) h = Facing(a);
  if (heading) *heading = Signed16(h);
  return 1;
}

// Finds the one heading and anchor that lay the animation's layout over the actors where they
// stand, then tests orientation and clear path. The alignment is written before these tests, so
// after a return of 0 it holds a rejected placement.
int32_t TeamAI_AlignGroup(GROUP_ANIM_FIT* fit, const float point[4]) {
  using namespace group_fitting_local;
  if (!fit || !fit->candidate || fit->list.count <= 0) return 0;
  const GROUP_ANIM_ROW* row = fit->candidate;
  const int32_t n = fit->list.count;
  float cur[MULTI_ANIM_PARTICIPANTS][2], off[MULTI_ANIM_PARTICIPANTS][2];
  int32_t turn[MULTI_ANIM_PARTICIPANTS];
  float wsum = 0.0f, cx = 0.0f, cz = 0.0f, ox = 0.0f, oz = 0.0f, scale = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    const GAME_ACTOR* a = fit->list.actors[i];
    cur[i][0] = Pos(a)[0], cur[i][1] = Pos(a)[2];
    if (TeamAI_GroupParticipantFlags(row, i, fit->mirrored) & GROUP_PHASE_UNTESTED) cur[i][0] -= 60.96f;
    StartOffset(fit, i, off[i], &turn[i]);
    const float w = TeamAI_GroupPositionWeight(row, i);
    wsum += w;
    // The actors' centre and the layout's centre use the same weights, so the two points
    // correspond and one can be laid on the other.
    cx += w * cur[i][0], cz += w * cur[i][1];
    ox += w * off[i][0], oz += w * off[i][1];
    scale += a ? a->scale : 1.0f;
  }
  // The guard avoids dividing by zero when no participant has a position weight; both centres then
  // stay at (0, 0).
  if (wsum > 0.0f) cx /= wsum, cz /= wsum, ox /= wsum, oz /= wsum;
  // One mean scale serves the whole group, so the spacing between participants keeps its
  // proportions.
  fit->alignment.scale = scale / static_cast<float>(n);
  // The heading: each participant with a heading weight pulls the running
  // heading toward its wanted turn, lowest weight first.
  int32_t order[MULTI_ANIM_PARTICIPANTS];
  // Sorts indices rather than participants, because actors, offsets and weights share the same
  // index.
  for (int32_t i = 0; i < n; ++i) order[i] = i;
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = i; j > 0 && TeamAI_GroupHeadingWeight(row, order[j]) < TeamAI_GroupHeadingWeight(row, order[j - 1]);
         --j)
      std::swap(order[j], order[j - 1]);
  // Each step moves by the share of the new weight in the sum so far, which gives a weighted mean
  // that copes with wrap-around. Weights 1 and 3 wanting 0 and 90 degrees give 0 first, then 3/4
  // of 90, or 67.5.
  float running = 0.0f, hsum = 0.0f;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = order[k];
    const float h = TeamAI_GroupHeadingWeight(row, i);
    // Besides saving work, this keeps the running sum from being 0 when it is divided by.
    if (h == 0.0f) continue;
    int32_t wanted;
    // A participant exactly on the centre has no direction from it, as when he alone has a
    // position weight, of 1. His facing less the channel's turn is used instead.
    if (off[i][0] == ox && off[i][1] == oz) {
      wanted = Facing(fit->list.actors[i]) - turn[i];
      // Bit 17: by the upper body's line, the current pose's against the
      // channel's at the start time.
      const ANIM_MULTI_ACTOR_ENTRY* c = Channel(fit, i);
      const ANIM_LAYER* layer = fit->list.actors[i]->anim_player ? fit->list.actors[i]->anim_player->layer_a : nullptr;
      if ((TeamAI_GroupParticipantFlags(row, i, fit->mirrored) & GROUP_MAY_BE_BUSY) && c && c->clip.get() && layer &&
          layer->clip)
        wanted = Facing(fit->list.actors[i]) + LineDirection(layer->clip, layer->time) -
                 (turn[i] + LineDirection(c->clip.get(), fit->list.start_time));
    } else {
      // The bearing on the court less the bearing in the layout is the turn that carries one onto
      // the other: 90 degrees against 30 asks for 60.
      wanted = static_cast<int32_t>(Util_Atan2Angle16(cur[i][0] - cx, cur[i][1] - cz)) -
               static_cast<int32_t>(Util_Atan2Angle16(off[i][0] - ox, off[i][1] - oz));
    }
    hsum += h;
    // The difference is brought within half a turn so the heading goes the short way. From 170
    // degrees to -170 it is -340, which becomes +20.
    float diff = static_cast<float>(Signed16(wanted)) * kDegreesPerUnit - running;
    while (diff > 180.0f) diff -= 360.0f;
    while (diff < -180.0f) diff += 360.0f;
    running += h / hsum * diff;
  }
  fit->alignment.targets[0].heading = Signed16(static_cast<int32_t>(std::lround(running / kDegreesPerUnit)));
  // Derives channel 0's place from the weighted centre and the present heading. It must run again
  // whenever the heading changes, or the group would swing about channel 0 instead of its centre.
  auto place_origin = [&]() {
    float dx, dz;
    Rotate((off[0][0] - ox) * fit->alignment.scale, (off[0][1] - oz) * fit->alignment.scale, fit->alignment.targets[0].heading, &dx, &dz);
    fit->alignment.anchor[0] = cx + dx, fit->alignment.anchor[1] = 0.0f, fit->alignment.anchor[2] = cz + dz, fit->alignment.anchor[3] = 1.0f;
  };
  place_origin();
  // Orientation tests: the first that applies turns the group about its
  // weighted centre, each later one must agree within 5 degrees.
  if (!(row->flags_a & GROUP_ROW_NO_ORIENTATION)) {
    float offset_deg = row->facing_offset;
    // The mirrored animation faces the other way by the same amount, so the offset changes sign.
    if (fit->mirrored) offset_deg = -offset_deg;
    const int32_t offset = static_cast<int32_t>(offset_deg / kDegreesPerUnit);
    int32_t turned = 0;
    auto test = [&](const float to[4], int32_t away) -> int32_t {
      int32_t want = static_cast<int32_t>(Util_Atan2Angle16(to[0] - fit->alignment.anchor[0], to[2] - fit->alignment.anchor[2]));
      if (away) want += 0x8000;
      const int32_t diff = Signed16(want - (fit->alignment.targets[0].heading + offset));
      // The first test sets the heading and so cannot fail. A row that faces both the target and
      // the basket turns to the target, and the basket must then agree as seen from the moved
      // anchor.
      if (!turned) {
        fit->alignment.targets[0].heading = Signed16(fit->alignment.targets[0].heading + diff);
        place_origin();
        turned = 1;
        return 1;
      }
      // 910 units are just under 5 degrees.
      return diff <= 910 && diff >= -910;
    };
    // Without a point this test is passed over, and the next one that applies does the turning.
    if ((row->flags_a & GROUP_ROW_FACE_TARGET) && point && !test(point, 0)) return 0;
    if (row->flags_a & GROUP_ROW_FACE_BASKET) {
      const float basket[4] = {0.0f, 0.0f, static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * 1274.445f,
                               1.0f};
      if (!test(basket, 0)) return 0;
    }
    if (row->flags_a & GROUP_ROW_FACE_AWAY) {
      const GAME_ACTOR* nearest = TeamAI_FindNearestPlayerToPoint(fit->alignment.anchor);
      if (nearest && !test(Pos(nearest), 1)) return 0;
    }
  }
  // Clear path between two participants: no other player's circle meets
  // the segment between them.
  if (n == 2 && !(row->flags_a & GROUP_ROW_NO_CLEAR_PATH)) {
    const float* p = Pos(fit->list.actors[0]);
    const float* q = Pos(fit->list.actors[1]);
    const float vx = q[0] - p[0], vz = q[2] - p[2];
    const float len2 = vx * vx + vz * vz;
    // Two participants at the same spot have no segment between them; stopping at length 0 also
    // avoids the division below.
    for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o && len2 > 0.0f; o = Actor_GetNextOfKind(o)) {
      if (o == fit->list.actors[0] || o == fit->list.actors[1]) continue;
      const float* c = Pos(o);
      // The position along the segment runs from 0 at the first participant to 1 at the second,
      // and players beyond either end are ignored. From (0, 0) to (0, 200), a player at (20, 100)
      // gives 0.5 and a gap of 20, inside the 30.48 radius, so the cast is refused.
      const float t = ((c[0] - p[0]) * vx + (c[2] - p[2]) * vz) / len2;
      if (t <= 0.0f || t >= 1.0f) continue;
      const float ex = p[0] + t * vx - c[0], ez = p[2] + t * vz - c[2];
      if (ex * ex + ez * ez < kClearRadius * kClearRadius) return 0;
    }
    if (Actor_TestCourtPath(p, q, kPathHalfWidth, fit->list.actors[0], fit->list.actors[1])) return 0;
  }
  return 1;
}

// Aligns the group in every case, then tests whether the lead's motion up to the contact suits the
// point. With no point, as in the cheapest-fit search, only the alignment decides.
int32_t TeamAI_CheckGroupReach(GROUP_ANIM_FIT* fit, const float point[4]) {
  using namespace group_fitting_local;
  if (!TeamAI_AlignGroup(fit, point)) return 0;
  const GROUP_ANIM_ROW* row = fit->candidate;
  if (!point || !(row->flags_a & (GROUP_ROW_REACH_DIRECTION | GROUP_ROW_REACH_END))) return 1;
  const int32_t p = fit->lead;
  float start[4];
  int32_t heading = 0;
  const ANIM_MULTI_ACTOR_ENTRY* c = Channel(fit, p);
  if (!c || !TeamAI_GetGroupStartPlace(fit, p, start, &heading)) return 1;
  const ANIM_CLIP* clip = c->clip.get();
  // The end starts out equal to the start, so a channel without a clip counts as not moving.
  float end[4] = {start[0], 0.0f, start[2], 1.0f};
  // Unlike the start offsets, this motion is run at the group's scale, because it begins from a
  // place already on the court.
  if (clip)
    Anim_ApplyRootMotion(clip, start, fit->list.start_time, ContactTime(clip, fit->list.start_time), heading, fit->alignment.scale, end,
                         nullptr, 1);
  const float mx = end[0] - start[0], mz = end[2] - start[2];
  const float moved = std::sqrt(mx * mx + mz * mz);
  const float tx = point[0] - start[0], tz = point[2] - start[2];
  if (row->flags_a & GROUP_ROW_REACH_DIRECTION) {
    // The point must lie at least 121.92 farther from the start than the lead travels: a motion of
    // 100 needs a point 221.92 away or more.
    if (moved + 121.92f > std::sqrt(tx * tx + tz * tz)) return 0;
    // The limits are about 60 degrees for a pair and 30 for other group sizes.
    const int32_t limit = fit->list.count == 2 ? 10923 : 5461;
    if (moved > 0.0f && player_geometry_inline::AngleGap(static_cast<int32_t>(Util_Atan2Angle16(mx, mz)),
                                                         static_cast<int32_t>(Util_Atan2Angle16(tx, tz))) > limit)
      return 0;
  }
  if (row->flags_a & GROUP_ROW_REACH_END) {
    const float ex = point[0] - end[0], ez = point[2] - end[2];
    if (ex * ex + ez * ez > 91.44f * 91.44f) return 0;
  }
  return 1;
}

// Combines the average distance and turn the actors need to reach their start places; lower is
// better. The arguments d and h weight distance and heading, and a sum of 0 or less is refused
// because the result is divided by it.
float TeamAI_GetGroupFitCost(const GROUP_ANIM_FIT* fit, float d, float h) {
  using namespace group_fitting_local;
  if (!fit || !fit->candidate || fit->list.start_time < 0.0f || fit->list.count <= 0 || d + h <= 0.0f)
    return GROUP_NO_FIT;
  float far_sum = 0.0f, heading_sum = 0.0f;
  int32_t far = 0;
  for (int32_t i = 0; i < fit->list.count; ++i) {
    float start[4];
    int32_t heading = 0;
    if (!TeamAI_GetGroupStartPlace(fit, i, start, &heading)) return GROUP_NO_FIT;
    const float dist = Player_GetDistanceToPoint(fit->list.actors[i], start);
    // Participants already close enter neither the sum nor the count. Distances of 10 and 40
    // average to 40, not 25.
    if (dist > kIgnoredDistance) far_sum += dist, ++far;
    heading_sum += static_cast<float>(player_geometry_inline::AngleGap(Facing(fit->list.actors[i]), heading)) *
                   kDegreesPerUnit;
  }
  const float distance = far ? far_sum / static_cast<float>(far) : 0.0f;
  // Unlike the distance, the turn is averaged over the whole cast.
  const float turn = heading_sum / static_cast<float>(fit->list.count);
  // A turn of 45 degrees weighs as much as a distance of 30.48. With equal weights, 45 degrees and
  // 60.96 give (1 + 2) / 2 * 30.48 = 45.72.
  return ((turn / 45.0f) * h + (distance / 30.48f) * d) / (d + h) * 30.48f;
}

// Tries the reference in each slot of the row, with the casts and mirror variants that go with it.
// Returns the lowest cost, or GROUP_NO_FIT if nothing passes.
float TeamAI_FindCheapestGroupFit(GAME_ACTOR* reference, GROUP_ANIM_FIT* fit) {
  using namespace group_fitting_local;
  if (!fit || !fit->candidate) return GROUP_NO_FIT;
  const GROUP_ANIM_ROW* row = fit->candidate;
  const int32_t count = TeamAI_CountGroupParticipants(row);
  // A fit that arrives with a participant count already set is accepted only if it matches the
  // row's.
  if (count == 0 || (fit->list.count != 0 && fit->list.count != count)) return GROUP_NO_FIT;
  float best = GROUP_NO_FIT;
  // The search works on copies, so the caller's fit stays as it was unless a fit is found.
  GROUP_ANIM_FIT kept = *fit;
  GROUP_ANIM_FIT trial = *fit;
  for (int32_t primary = 0; primary < count; ++primary) {
    trial.lead = primary;
    for (int32_t ok = TeamAI_FindGroupParticipants(reference, &trial); ok;
         ok = TeamAI_NextGroupParticipants(reference, &trial)) {
      // The lead slot must hold the reference, so the nearest-of-role and reach tests measure from
      // him. Casts that place him elsewhere are left for the pass with that slot as lead.
      if (trial.list.actors[primary] != reference) continue;
      for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
        const ANIM_MULTI_CLIP* channels = TeamAI_GetGroupChannels(row, mirrored);
        if (!channels) continue;
        // The mirror choice, resource and start time have to be in place before the checks, which
        // read flags and channels through them.
        trial.mirrored = mirrored;
        trial.list.resource = channels;
        // A negative start time in the row begins at 0; left negative, it would make the cost
        // GROUP_NO_FIT.
        trial.list.start_time = row->start_time < 0.0f ? 0.0f : row->start_time;
        trial.list.rate = 1.0f;
        // The cheaper participant check runs first. The reach check must come before the cost,
        // because it fills in the alignment that the cost reads.
        if (!TeamAI_CheckGroupParticipants(&trial, reference) || !TeamAI_CheckGroupReach(&trial, nullptr)) continue;
        const float cost = TeamAI_GetGroupFitCost(&trial, row->distance_weight, row->angle_weight);
        // The whole trial is kept, alignment included, and on equal costs the earlier one stays.
        if (cost < best) best = cost, kept = trial;
      }
    }
  }
  if (best < GROUP_NO_FIT) *fit = kept;
  return best;
}
