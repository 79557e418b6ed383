/*
 * Resolves the names held in animation tables to clips and fills in the values that are measured
 * from those clips, such as travel, headings and event times. The row resolvers work on rows their
 * caller passes in, while the module resolvers walk the one installed ANIM_REF_TABLES, which is
 * the built-in set unless Anim_SetRefTables replaces it. A replacement must therefore be installed
 * before the module resolvers run. Results are written into the rows in place. Where a measured
 * row's clip is not found, the values taken from it generally keep what they held before.
 */
#include "gameplay/anim/state/anim_tables.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/choice/choice_records.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/players/clips/multi_anim_types.h"
#include "gameplay/teamai/states/midair_collision.h"

namespace anim_tables_local {

// These tables stand outside the installed set, so Anim_SetRefTables does not swap them.
// Anim_ResolveRegisteredRefs walks them and skips rows without a ref.
ANIM_REGISTRATION_ROW registration[ANIM_REGISTRATION_TABLES][ANIM_REGISTRATION_ROWS];
// The approach rows: their flag words are the program's, their animations the
// default clip set's (unnamed until it names them).
ANIM_TWO_REF_ROW approach_rows[11] = {
    {{}, {}, 2, 0.0f, 0}, {{}, {}, 6, 0.0f, 0}, {{}, {}, 2, 0.0f, 0}, {{}, {}, 2, 0.0f, 0},
    {{}, {}, 2, 0.0f, 0}, {{}, {}, 1, 0.0f, 0}, {{}, {}, 5, 0.0f, 0}, {{}, {}, 1, 0.0f, 0},
    {{}, {}, 2, 0.0f, 0}, {{}, {}, 5, 0.0f, 0}, {{}, {}, 1, 0.0f, 0},
};

// The event-mark rows, the default clip set's: the closing step and the
// moving loops (kind 0) carry a player toward a point; the turns on the spot
// (kind 1) and the shuffles (kind 2) end at their own headings; the stop
// (kind 3). Mark, travel and end heading are the resolver's; no spot is
// excluded.
ANIM_EVENT_ROW event_rows[] = {
    {{ANIM_CLIP_STEP_CLOSE, {}}, 0, 0, 0.0f, 0.0f, 0.0f, 0},
    {{ANIM_CLIP_WALK, {}}, 0, 0, 0.0f, 0.0f, 0.0f, 0},
    {{ANIM_CLIP_JOG, {}}, 0, 0, 0.0f, 0.0f, 0.0f, 0},
    {{ANIM_CLIP_TURN_L90, {}}, 1, 0, 0.0f, 0.0f, 0.0f, 0},
    {{ANIM_CLIP_TURN_R90, {}}, 1, 0, 0.0f, 0.0f, 0.0f, 0},
    {{ANIM_CLIP_TURN_L180, {}}, 1, 0, 0.0f, 0.0f, 0.0f, 0},
    {{ANIM_CLIP_TURN_R180, {}}, 1, 0, 0.0f, 0.0f, 0.0f, 0},
    {{ANIM_CLIP_SHUFFLE_L, {}}, 2, 0, 0.0f, 0.0f, 0.0f, 0},
    {{ANIM_CLIP_SHUFFLE_R, {}}, 2, 0, 0.0f, 0.0f, 0.0f, 0},
    {{ANIM_CLIP_SHUFFLE_BACK, {}}, 2, 0, 0.0f, 0.0f, 0.0f, 0},
    {{ANIM_CLIP_RUN_STOP, {}}, 3, 0, 0.0f, 0.0f, 0.0f, 0},
};

// The body-contact rows, one list per contact kind: the shooter (role 1)
// and the man he meets (role 2) in the default set's contact pairs, the
// mid-air pairs for kinds 0 and 1 and the air-to-ground pairs for kind 2,
// one row per placement of the second player. Each row takes either hand
// of the shooter and any size, standing or moving, anywhere on the court.
// Kinds 3 and 4 (the holder on the floor) name none: the pairs let the
// ball go as a shot. The lists are prepared from the clips at start-up.
MIDAIR_CANDIDATE ContactRow(uint32_t name) {
  // Everything starts at zero, so the second animation name stays empty and the distance window
  // begins at 0 and ends at 94.
  MIDAIR_CANDIDATE c{};
  c.animations[0] = {name, {}};
  for (int32_t k = 0; k < 2; ++k) {
    c.participants[k].role = k + 1;
    c.participants[k].position_weight = c.participants[k].angle_weight = 1.0f;
  }
  c.flags_a = MIDAIR_STANDING_ROW | MIDAIR_MOVING_ROW | 0x2000u | 0x4000u | 0x8000u;
  c.weight = c.distance_weight = c.angle_weight = 1.0f;
  c.blend_fraction = 0.5f;
  // Both angle windows span the full circle in degrees, so neither direction nor relative heading
  // rules a row out.
  c.angle_window[0] = c.relative_window[0] = -180;
  c.angle_window[1] = c.relative_window[1] = 180;
  c.distance_window[1] = 94.0f;
  return c;
}
constexpr int32_t kContactPlaces = ANIM_GROUP_CONTACT_PLACES;
struct CONTACT_LISTS {
  MIDAIR_CANDIDATE rows[3][kContactPlaces];
  CONTACT_LISTS() {
    for (int32_t i = 0; i < kContactPlaces; ++i) {
      // Kinds 0 and 1 share their names but get separate rows, because Anim_PrepareCollisionTables
      // prepares each kind's list on its own and in place.
      rows[0][i] = rows[1][i] = ContactRow(ANIM_GROUP_CONTACT_MIDAIR[i]);
      rows[2][i] = ContactRow(ANIM_GROUP_CONTACT_AIR_GROUND[i]);
    }
  }
};
CONTACT_LISTS contact_lists;

// The program's own record: of these resolvers' tables the approach rows
// hold words the program knows, the event-mark rows name clips and the
// body-contact lists name the contact pairs.
ANIM_REF_TABLES OwnTables() {
  // Tables not filled here stay empty, with null rows and a count of 0, which the table loops
  // below take as nothing to do. The filled ones point at the arrays above, so resolving writes
  // into those arrays.
  ANIM_REF_TABLES t{};
  for (int32_t k = 0; k < 3; ++k) t.collision_candidates[k] = {contact_lists.rows[k], kContactPlaces};
  t.two_ref_rows = {approach_rows, 11};
  t.event_rows = {event_rows, static_cast<int32_t>(sizeof event_rows / sizeof event_rows[0])};
  return t;
}
ANIM_REF_TABLES own_tables = OwnTables();
ANIM_REF_TABLES* installed = &own_tables;

int32_t Angle16(float a, float b) { return static_cast<int32_t>(Util_Atan2Angle16(a, b)); }
// Folds an angle into -32768 to 32767: 0xC000 becomes -16384, a quarter turn the other way.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
float Planar(float x, float z) { return std::sqrt(x * x + z * z); }

// The cells here are pointers to refs kept elsewhere; Run below takes an array of the refs
// themselves.
void Cells(const ANIM_ROWS<ANIM_REF*>& d) {
  for (int32_t i = 0; d.rows && i < d.count; ++i) Anim_ResolveNameHash(d.rows[i]);
}
void Run(const ANIM_ROWS<ANIM_REF>& d) {
  for (int32_t i = 0; d.rows && i < d.count; ++i) Anim_ResolveNameHash(&d.rows[i]);
}
template <typename ROW>
void TwoCells(const ANIM_ROWS<ROW>& d) {
  for (int32_t i = 0; d.rows && i < d.count; ++i) {
    Anim_ResolveNameHash(&d.rows[i].refs[0]);
    Anim_ResolveNameHash(&d.rows[i].refs[1]);
  }
}
void Records(const ANIM_ROWS<ANIM_REF_RECORD*>& d) {
  for (int32_t i = 0; d.rows && i < d.count; ++i) {
    if (!d.rows[i]) continue;
    Anim_ResolveNameHash(&d.rows[i]->refs[0]);
    Anim_ResolveNameHash(&d.rows[i]->refs[1]);
  }
}
void Candidates(const ANIM_ROWS<MULTI_ANIM_CANDIDATE>& d) {
  for (int32_t i = 0; d.rows && i < d.count; ++i) {
    Anim_ResolveNameHash(&d.rows[i].animations[0]);
    Anim_ResolveNameHash(&d.rows[i].animations[1]);
  }
}

ANIM_ROOT_DELTA Delta(const ANIM_CLIP* clip, float a, float b) {
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(clip, a, b, &d);
  return d;
}

// The first n events of the id, -1 for each one missing.
void EventTimes(const ANIM_CLIP* clip, int32_t id, float* out, int32_t n) {
  const ANIM_EVENT* e = Anim_FindEvent(clip, id);
  // With events at 0.3 and 0.9 and n of 4, out receives 0.3, 0.9, -1 and -1.
  for (int32_t i = 0; i < n; ++i) {
    out[i] = e ? e->time : -1.0f;
    if (e) e = Anim_FindNextEvent(id, e);
  }
}

ANIM_REF* Variant(CONTACT_EVENT_ROW* row, int32_t mirrored) { return mirrored ? &row->b : &row->a; }

// The hand channel at time t relative to the root: planar x and z in the
// root's frame, and height.
void HandPoint(const ANIM_CLIP* clip, int32_t channel, float t, float out[3]) {
  ANIM_NAMED_KEY k;
  Anim_SampleChannelTransform(clip, channel, t, &k);
  const ANIM_ROOT_SAMPLE root = Anim_SampleRoot(clip, t);
  const float dx = k.joint.translation.x - root.x, dz = k.joint.translation.z - root.z;
  float s = 0.0f, c = 1.0f;
  // Turning by the negative heading brings the offset into the root's frame. With a heading of
  // 0x4000 and the hand 10 units toward +x, s is -1 and c is 0, so out starts with 0 and 10:
  // straight ahead. The height in out[2] is not made relative to the root.
  Util_AngleSinCos(-root.heading, &s, &c);
  out[0] = dx * c + dz * s;
  out[1] = dz * c - dx * s;
  out[2] = k.joint.translation.y;
}

}  // namespace anim_tables_local
namespace ATL = anim_tables_local;

ANIM_REGISTRATION_ROW* Anim_GetRegistrationTable(int32_t k) {
  return k >= 0 && k < ANIM_REGISTRATION_TABLES ? ATL::registration[k] : nullptr;
}

ANIM_REF_TABLES* Anim_GetRefTables() { return ATL::installed; }
// Only the pointer is kept, so the caller's tables must outlive their use here. Null brings the
// built-in set back.
void Anim_SetRefTables(ANIM_REF_TABLES* tables) { ATL::installed = tables ? tables : &ATL::own_tables; }

// ------------------------------------------------------------ choice lists

int32_t Anim_IsChoiceEndRow(const CHOICE_ROW* row) {
  // The mask alone does not end a list: a row with the end mask and any other of these fields set
  // still counts as an ordinary row.
  return row && row->mask == CHOICE_LIST_END_MASK && row->ref.name_hash == 0 && row->selection == 0 &&
                 row->value == 0 && row->link.kind == CHOICE_LINK_NONE && row->percentage == 0 && row->angle == 0 &&
                 row->extra == 0
             ? 1
             : 0;
}

int32_t Anim_GetChoiceListLength(CHOICE_LIST list) {
  int32_t n = 0;
  // The end row is the only bound of this walk, so a list without one would be read past its end.
  // A null list has length 0.
  for (const CHOICE_ROW* r = list.first; r && !Anim_IsChoiceEndRow(r); ++r) ++n;
  return n;
}

const CHOICE_ROW* Anim_GetChoiceRowList(const CHOICE_ROW* row) {
  // link.kind says which link member holds a value, so it is tested before either is read; a row
  // of another kind yields null here and 0 in Anim_GetChoiceRowLinkHash.
  return row && row->link.kind == CHOICE_LINK_LIST ? row->link.list : nullptr;
}

uint32_t Anim_GetChoiceRowLinkHash(const CHOICE_ROW* row) {
  return row && row->link.kind == CHOICE_LINK_HASH ? row->link.hash : 0u;
}

// ----------------------------------------------------------- choice entries

ANIM_REF* Anim_ResolveChoiceEntries(const ANIM_CHOICE* first, int32_t count) {
  // Tracks the last non-null ref handed to the resolver, whether or not a clip was found for it.
  // The result is null if there was none.
  ANIM_REF* last = nullptr;
  for (int32_t i = 0; first && i < count; ++i) {
    if (!first[i].ref) continue;
    Anim_ResolveNameHash(first[i].ref);
    last = first[i].ref;
  }
  return last;
}

ANIM_REF* Anim_ResolveChoiceEntryAndPairs(ANIM_CHOICE_WITH_PAIRS* entry) {
  if (!entry) return nullptr;
  ANIM_REF* last = Anim_ResolveChoiceEntries(&entry->entry, 1);
  // The item list ends at its first null pointer. Within an item b is resolved before a, so when
  // both are present a is the one returned.
  for (ANIM_CHOICE_PAIR_ITEM* const* p = entry->items; p && *p; ++p) {
    if ((*p)->b) Anim_ResolveNameHash(last = (*p)->b);
    if ((*p)->a) Anim_ResolveNameHash(last = (*p)->a);
  }
  return last;
}

ANIM_REF* Anim_ResolveChoiceEntryAndRefs(ANIM_CHOICE_WITH_REFS* entry) {
  if (!entry) return nullptr;
  ANIM_REF* last = Anim_ResolveChoiceEntries(&entry->entry, 1);
  for (ANIM_CHOICE_REF_ITEM* const* p = entry->items; p && *p; ++p)
    if ((*p)->ref) Anim_ResolveNameHash(last = (*p)->ref);
  return last;
}

// ------------------------------------------------------ rows with values

void Anim_ResolveMotionRows(ANIM_MOTION_ROW* rows, int32_t count) {
  for (int32_t i = 0; rows && i < count; ++i) {
    ANIM_MOTION_ROW& r = rows[i];
    const ANIM_CLIP* clip = Anim_ResolveNameHash(&r.ref);
    // Without a clip there is nothing to measure, and the row keeps its earlier values.
    if (!clip) continue;
    const ANIM_ROOT_DELTA whole = ATL::Delta(clip, 0.0f, clip->duration);
    r.distance = ATL::Planar(whole.dx, whole.dz);
    r.direction = ATL::Angle16(whole.dx, whole.dz);
    r.turn = whole.heading;
    // The opening 0.05 s gives the direction and speed the clip sets off with, which can differ
    // from those of the whole clip. A planar move of 10 units in that time is a speed of 200.
    const ANIM_ROOT_DELTA early = ATL::Delta(clip, 0.0f, 0.05f);
    r.early_direction = ATL::Angle16(early.dx, early.dz);
    r.early_speed = ATL::Planar(early.dx, early.dz) / 0.05f;
  }
}

void Anim_ResolveEventRows(int32_t count, ANIM_EVENT_ROW* rows) {
  for (int32_t i = 0; rows && i < count; ++i) {
    ANIM_EVENT_ROW& r = rows[i];
    const ANIM_CLIP* clip = Anim_ResolveNameHash(&r.ref);
    if (!clip) continue;
    // The mark is read from the payload of event 161: word 0 is x and word 2 is z, both stored as
    // float bits and so copied rather than converted. Without the event or its payload the row's
    // mark is left alone.
    const ANIM_EVENT* mark = Anim_FindEvent(clip, 161);
    if (mark && mark->payload) {
      const uint32_t* w = mark->payload.get();
      float x, z;
      std::memcpy(&x, &w[0], 4);
      std::memcpy(&z, &w[2], 4);
      // The payload holds the unmirrored side, so a mirrored clip needs x negated; z is the same
      // for both.
      r.mark_x = (clip->word_b & ANIM_CLIP_MIRRORED) ? -x : x;
      r.mark_z = z;
    }
    const ANIM_ROOT_DELTA whole = ATL::Delta(clip, 0.0f, clip->duration);
    r.travel = ATL::Planar(whole.dx, whole.dz);
    r.end_heading = ATL::Short(Anim_SampleRootAngle(clip, clip->duration));
  }
}

void Anim_ResolveTwoRefRows(int32_t count, ANIM_TWO_REF_ROW* rows) {
  for (int32_t i = 0; rows && i < count; ++i) {
    ANIM_TWO_REF_ROW& r = rows[i];
    const ANIM_CLIP* a = Anim_ResolveNameHash(&r.a);
    Anim_ResolveNameHash(&r.b);
    if (!a) continue;
    r.forward_travel = ATL::Delta(a, 0.0f, a->duration).dz;
    // The end window is the last 0.1 s, or the whole clip when it is shorter: a 0.06 s clip is
    // sampled from 0.
    const float from = a->duration - 0.1f > 0.0f ? a->duration - 0.1f : 0.0f;
    const ANIM_ROOT_DELTA end = ATL::Delta(a, from, a->duration);
    r.end_direction = ATL::Angle16(-end.dx, r.forward_travel - end.dz);
  }
}

void Anim_ResolveDirectionRows(int32_t count, ANIM_DIRECTION_ROW* rows) {
  for (int32_t i = 0; rows && i < count; ++i) {
    ANIM_DIRECTION_ROW& r = rows[i];
    const ANIM_CLIP* clip = Anim_ResolveNameHash(&r.ref);
    if (!clip) continue;
    float h[2];
    // Reads two floats at byte 32 of the clip, so this depends on the layout of ANIM_CLIP. Moving
    // the members in front of that offset would change what is read without a compile error.
    std::memcpy(h, reinterpret_cast<const uint8_t*>(clip) + 32, sizeof h);
    r.direction = ATL::Angle16(h[0], h[1]);
    r.distance = ATL::Planar(h[0], h[1]);
  }
}

void Anim_ResolveRowTable(int32_t count, ANIM_SEQUENCE_ROW* rows) {
  for (int32_t i = 0; rows && i < count; ++i) {
    ANIM_SEQUENCE_ROW& r = rows[i];
    const ANIM_CLIP* a = Anim_ResolveNameHash(&r.a);
    Anim_ResolveNameHash(&r.b);
    // The copied values come from a alone; b is resolved but never measured.
    if (!a) continue;
    r.duration = a->duration;
    r.time_scale = a->time_scale;
    r.word_c = a->word_c;
  }
}

void Anim_ResolveContactEventRows(int32_t count, CONTACT_EVENT_ROW* rows) {
  for (int32_t i = 0; rows && i < count; ++i) {
    CONTACT_EVENT_ROW& r = rows[i];
    // Rows named at each use keep their cells empty.
    if (!(r.flags & CONTACT_ROW_BY_NAME)) {
      Anim_ResolveNameHash(&r.a);
      Anim_ResolveNameHash(&r.b);
    }
    // Must follow the resolving above, since for rows not named at each use this reads the cell
    // just filled. The measurements are taken from variant a only.
    const ANIM_CLIP* clip = Anim_GetRowAnimation(&r, 0);
    if (!clip) continue;
    r.contact_time = Anim_GetEventTime(clip, 95);
    if ((r.flags & CONTACT_ROW_MULTI) && (r.flags & CONTACT_ROW_PLACEMENT)) {
      const ANIM_MULTI_CLIP* multi = Anim_GetRowMultiAnimation(&r, 0);
      if (multi && multi->actor_count > 1) {
        // Entry 1 is the second actor's placement. Its first two words are float bits for x and z
        // and its third an integer angle, hence the copy for two and the cast for one.
        const ANIM_MULTI_ACTOR_ENTRY& slot = Anim_MultiClipEntries(multi)[1];
        float x, z;
        std::memcpy(&x, &slot.words[0], 4);
        std::memcpy(&z, &slot.words[1], 4);
        const int32_t angle = static_cast<int32_t>(slot.words[2]);
        // The direction from the second actor back to the origin, less his own angle, turned into
        // degrees: a difference of 16384 units becomes 90.
        r.angle = static_cast<float>(ATL::Angle16(-x, -z) - angle) * 360.0f / 65536.0f;
        r.distance = ATL::Planar(x, z);
      }
    }
    // The speed is averaged over the first 0.25 s, or over the whole clip when it is shorter. A
    // clip of zero length skips the division and keeps the old speed.
    const float span = clip->duration < 0.25f ? clip->duration : 0.25f;
    if (span > 0.0f) {
      const ANIM_ROOT_DELTA early = ATL::Delta(clip, 0.0f, span);
      r.early_speed = ATL::Planar(early.dx, early.dz) / span;
    }
    if (r.flags & CONTACT_ROW_HAND_PLANTS) {
      ATL::EventTimes(clip, 40, r.lift_times, 4);
      ATL::EventTimes(clip, 41, r.plant_times, 4);
      const ANIM_EVENT* peak = Anim_FindEvent(clip, 48);
      r.peak_time = peak ? peak->time : -1.0f;
      // The hand is sampled at the first plant, and a missing plant reads -1 and leaves the point
      // as it was. The channel is 8 for the second hand and 4 otherwise.
      if (r.plant_times[0] >= 0.0f)
        ATL::HandPoint(clip, (r.flags & CONTACT_ROW_SECOND_HAND) ? 8 : 4, r.plant_times[0], r.hand_point);
    } else {
      r.hand_point[2] = 0.0f;
    }
  }
}

void Anim_ResolveFiveRefPairs(ANIM_TRAVEL_ROW* rows, int32_t count) {
  for (int32_t i = 0; rows && i < count; ++i) {
    const ANIM_CLIP* a = Anim_ResolveNameHash(&rows[i].a);
    Anim_ResolveNameHash(&rows[i].b);
    if (!a) continue;
    // Travel is the straight line from start to end, so a clip that circles back to its start
    // measures about 0.
    const ANIM_ROOT_DELTA whole = ATL::Delta(a, 0.0f, a->duration);
    rows[i].travel = ATL::Planar(whole.dx, whole.dz);
  }
}

void Anim_ResolveHeadingRows(HEADING_ROW* rows, int32_t count) {
  for (int32_t i = 0; rows && i < count; ++i) {
    HEADING_ROW& r = rows[i];
    const ANIM_CLIP* clip = Anim_ResolveNameHash(&r.main);
    // For these rows the name stands for a multi-actor clip, although the resolver returns it
    // typed as a single one. The cast restores the type, and actor 0's clip is the one measured.
    if (clip && r.first_actor) clip = Anim_GetMultiClipActorClip(reinterpret_cast<const ANIM_MULTI_CLIP*>(clip), 0);
    if (clip) {
      const ANIM_ROOT_DELTA d = ATL::Delta(clip, r.sample_time, r.sample_time + 0.1f);
      r.heading = ATL::Angle16(d.dx, d.dz);
    }
    // Follow-ups are resolved even when the main clip was not found.
    for (HEADING_FOLLOW_UP& f : r.follow_ups) Anim_ResolveNameHash(&f.ref);
  }
}

void Anim_ResolveRootExtentRows(ANIM_EXTENT_LIST* table, int32_t index) {
  if (!table || index < 0) return;
  // Only a negative index is turned away; the caller must keep it below the number of lists in the
  // table.
  const ANIM_EXTENT_LIST& list = table[index];
  for (int32_t i = 0; list.rows && i < list.count; ++i) {
    ANIM_EXTENT_ROW& r = list.rows[i];
    // States 1 and 2 are both looked up, so a row already resolved gets its clip anew on each
    // call. A row in another state keeps the animation it has.
    if (r.state == 1 || r.state == 2) {
      r.animation = Anim_IsNamedHash(r.name_hash) ? Anim_RequireClip(ANIM_EXTENT_CONTEXT_HASH, r.name_hash) : nullptr;
      r.state = 2;
    }
    // Cleared before the test below, so a row without the flag or a clip ends with extents of 0
    // rather than old ones.
    r.extent_x = r.extent_z = 0.0f;
    const ANIM_CLIP* clip = r.animation.get();
    if (!r.flag || !clip) continue;
    // Samples every 0.25 s strictly before the end: a 1 s clip is read at 0, 0.25, 0.5 and 0.75.
    // Each extent is the largest distance from the start on its axis, so dx values of 3 and -8
    // give 8.
    for (int32_t k = 0;; ++k) {
      const float t = 0.25f * static_cast<float>(k);
      if (!(t < clip->duration)) break;
      const ANIM_ROOT_DELTA d = ATL::Delta(clip, 0.0f, t);
      r.extent_x = std::fmax(r.extent_x, std::fabs(d.dx));
      r.extent_z = std::fmax(r.extent_z, std::fabs(d.dz));
    }
  }
}

// ------------------------------------------------------------ accessors

ANIM_CLIP* Anim_GetRowAnimation(CONTACT_EVENT_ROW* row, int32_t mirrored) {
  if (!row) return nullptr;
  // The multi flag is tested first because it decides which kind of clip the name means; such a
  // row answers with actor 0's part.
  if (row->flags & CONTACT_ROW_MULTI) return Anim_GetMultiClipActorClip(Anim_GetRowMultiAnimation(row, mirrored), 0);
  ANIM_REF* ref = ATL::Variant(row, mirrored);
  // A row named at each use is looked up on every call, and its cell is not consulted.
  if (row->flags & CONTACT_ROW_BY_NAME) return Anim_FindSingleActorAnim(ref->name_hash, ANIM_PACKAGE_GROUP_HASH, 1);
  return Anim_GetRefAnimation(ref);
}

ANIM_MULTI_CLIP* Anim_GetRowMultiAnimation(CONTACT_EVENT_ROW* row, int32_t mirrored) {
  if (!row || !(row->flags & CONTACT_ROW_MULTI)) return nullptr;
  ANIM_REF* ref = ATL::Variant(row, mirrored);
  if (row->flags & CONTACT_ROW_BY_NAME) return Anim_FindMultiActorAnim(ref->name_hash, ANIM_PACKAGE_GROUP_HASH, 1);
  return Anim_GetRefMultiAnimation(ref);
}

// ------------------------------------------------------ module resolvers

void Anim_ResolveOffsetRows() {
  ANIM_REF_TABLES& t = *ATL::installed;
  ATL::Cells(t.offset_cells);
  for (int32_t i = 0; t.offset_rows.rows && i < t.offset_rows.count; ++i)
    Anim_ResolveNameHash(&t.offset_rows.rows[i].ref);
  for (const auto& run : t.offset_two_cell_rows) ATL::TwoCells(run);
}

void Anim_PrepareCollisionTables() {
  Anim_ResetContactCache();
  // Each list is prepared by the strategy that searches it (kinds 0 and 1
  // meet in the air, 2 to 4 land on a standing player): the names and the
  // values its tests read, which come from the clips.
  for (int32_t k = 0; k < 5; ++k) {
    const ANIM_ROWS<MIDAIR_CANDIDATE>& table = ATL::installed->collision_candidates[k];
    if (!table.rows || table.count <= 0) continue;
    // The strategies take pointers to the base candidate type, while the table holds the mid-air
    // type by value, so a list of row addresses is built. It lasts only for this pass; the results
    // land in the table's own rows.
    std::vector<MULTI_ANIM_CANDIDATE*> rows(static_cast<size_t>(table.count));
    for (int32_t i = 0; i < table.count; ++i) rows[static_cast<size_t>(i)] = &table.rows[i];
    const MIDAIR_COLLISION_UTIL* util = k < 2 ? TeamAI_GetMidairUtil() : TeamAI_GetAirToGroundUtil();
    util->ResolveAnims(rows.data(), table.count);
  }
}

void Anim_ResolveRecordRefs() {
  ANIM_REF_TABLES& t = *ATL::installed;
  ATL::Cells(t.record_cells);
  ATL::TwoCells(t.record_two_cell_rows);
  ATL::Records(t.record_pointers);
  ATL::Cells(t.record_late_cells);
}

void Anim_ResolveChoiceLists() {
  ANIM_REF_TABLES& t = *ATL::installed;
  for (int32_t i = 0; t.choice_rows.rows && i < t.choice_rows.count; ++i) {
    CHOICE_ROW& r = t.choice_rows.rows[i];
    // The table may hold several lists one after another, so an end row is stepped over and does
    // not stop the loop.
    if (!Anim_IsChoiceEndRow(&r)) Anim_ResolveNameHash(&r.ref);
  }
  ATL::Cells(t.choice_cells);
}

void Anim_ResolvePairRows() {
  ANIM_REF_TABLES& t = *ATL::installed;
  for (const auto& run : t.pair_runs) {
    for (int32_t i = 0; run.rows && i < run.count; ++i) {
      // Either half of a pair may be null, so each is tested by itself.
      if (run.rows[i].a) Anim_ResolveNameHash(run.rows[i].a);
      if (run.rows[i].b) Anim_ResolveNameHash(run.rows[i].b);
    }
  }
  for (const auto& table : t.pair_candidates) ATL::Candidates(table);
  ATL::Cells(t.pair_cells);
}

void Anim_ResolvePhaseRows() {
  for (const auto& run : ATL::installed->phase_rows)
    for (int32_t i = 0; run.rows && i < run.count; ++i) Anim_ResolveNameHash(&run.rows[i].ref);
}

void Anim_ResolveRefArrays() {
  ANIM_REF_TABLES& t = *ATL::installed;
  for (const auto& a : t.ref_arrays) ATL::Cells(a);
  ATL::Cells(t.registered_cells);
}

void Anim_ResolveLinkRows() {
  for (const auto& table : ATL::installed->link_rows) {
    for (int32_t i = 0; table.rows && i < table.count; ++i) {
      Anim_ResolveNameHash(table.rows[i].first);
      Anim_ResolveNameHash(table.rows[i].second);
    }
  }
}

ANIM_CHOICE_WITH_PAIRS* Anim_ResolveRecordLists() {
  ANIM_REF_TABLES& t = *ATL::installed;
  for (const auto& list : t.record_lists) ATL::Records(list);
  ATL::Run(t.record_list_cells);
  // Handed back without being resolved here; its type is the one Anim_ResolveChoiceEntryAndPairs
  // takes.
  return t.turn_pair_entry;
}

void Anim_ResolveSingleRef() { Anim_ResolveNameHash(ATL::installed->single_ref); }

void Anim_ResolveRecordTriples() {
  ANIM_REF_TABLES& t = *ATL::installed;
  ATL::Records(t.triple_records);
  ATL::TwoCells(t.triple_rows);
}

void Anim_ResolveRegisteredRefs() {
  ANIM_REF_TABLES& t = *ATL::installed;
  ATL::Cells(t.registered_pointer_cells);
  for (const auto& run : t.registered_runs) ATL::Run(run);
  ATL::Cells(t.registered_single_cells);
  ATL::Run(t.registered_constant_table);
  // Walks every row of the file's own registration tables, whichever set is installed, so rows
  // must have their ref before this runs to be resolved.
  for (auto& table : ATL::registration)
    for (ANIM_REGISTRATION_ROW& row : table)
      if (row.ref) Anim_ResolveNameHash(row.ref);
}

void Anim_ResolveEntryTables() {
  ANIM_REF_TABLES& t = *ATL::installed;
  ATL::Run(t.entry_table_cells);
  Anim_ResolveChoiceEntries(t.entry_table_entry, 1);
}

void Anim_ResolveRunAndPassTables() {
  // Each group is a run of choice entries; null refs in it are skipped and the returned last ref
  // is not needed.
  for (const auto& group : ATL::installed->run_entries) Anim_ResolveChoiceEntries(group.rows, group.count);
}
