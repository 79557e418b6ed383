/*
 * Chooses replay clips for highlight packages and holds the queue they play from. A package row
 * lists criteria; Replay_EvaluateMoment counts the stored clips that meet them for given subjects,
 * and Replay_FindMomentSubjects runs it over the players and teams of both sides and caches the
 * best subjects per row. Replay_StartReel empties the queue, collects clips for the subjects and
 * records the package as current, while many small accessors read or edit queue items by index.
 * The queue, the current package, the subject cache and the clip digests are file-wide state
 * shared by all these calls. Replay_InvalidateMomentSubjects drops both caches, so that the next
 * question is answered from the clip store again.
 */
#include "presentation/replay/highlight_queue.h"

#include <algorithm>
#include <cstring>

#include "presentation/packages/highlight_packages.h"
#include "presentation/packages/package_table.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/highlight_reel.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/teams/team_data.h"

namespace highlight_queue_local {

// Entries 0 to count - 1 are live. Slots past them may still hold old data, because ReplaceItem
// shortens the queue without wiping the slot it frees.
REPLAY_QUEUE_ITEM items[REPLAY_QUEUE_MAX] = {};
int32_t count = 0;

// The row and subjects of the package last started or prepared. Replay_PreparePackageReel fills in
// the row and leaves the subjects null.
struct CURRENT_PACKAGE {
  int32_t row;
  const TEAMDATA* team;
  const PLAYERDATA* player;
  const PLAYERDATA* second;
};
CURRENT_PACKAGE current = {};
// Set by Replay_StartReel to the team it was given, or else to the side of its player.
// Replay_PreparePackageReel leaves it as it was.
const TEAMDATA* focus_team = nullptr;

// The home or away team the player plays for; none for another side.
const TEAMDATA* SideOfPlayer(const PLAYERDATA* player) {
  if (!player) return nullptr;
  for (const TEAMDATA* t : {Player_GetHomeGameTeam(), Player_GetAwayGameTeam()}) {
    // Reads at most 20 roster entries, whatever player_count says; a missing team counts as an
    // empty roster.
    const int32_t n = t ? (t->player_count < 20 ? t->player_count : 20) : 0;
    for (int32_t i = 0; i < n; ++i)
      if (t->players[i].get() == player) return t;
  }
  return nullptr;
}

// Here valid means the search for the row has run and found means it gave a result. A search
// without a result is therefore remembered too and not run again until the cache is cleared.
struct SUBJECT_ENTRY {
  int32_t valid, found;
  const TEAMDATA* team;
  const PLAYERDATA* player;
  const PLAYERDATA* second;
};
// Indexed by package row. Entry hands out rows from 1 up, so element 0 stays unused.
SUBJECT_ENTRY subjects[PACKAGE_ROW_COUNT] = {};

bool InQueue(int32_t i) { return i >= 0 && i < count; }

// A clip's place in the game: its period first, then its stamp.
bool Earlier(const REPLAY_CAPTURE* a, const REPLAY_CAPTURE* b) {
  if (!a || !b) return false;
  const int32_t pa = Replay_GetCapturePeriod(a), pb = Replay_GetCapturePeriod(b);
  // The stamp decides only within one period: a clip of period 1 stamped 600 comes before a clip
  // of period 2 stamped 10.
  return pa != pb ? pa < pb : Replay_GetClipTime(a) < Replay_GetClipTime(b);
}

// Returns 0 and changes nothing when the queue is full. The slot is reset first, so no subjects,
// roles or moment of an earlier occupant carry over.
int32_t Append(const REPLAY_CAPTURE* clip) {
  if (count >= REPLAY_QUEUE_MAX) return 0;
  REPLAY_QUEUE_ITEM& item = items[count++];
  item = {};
  item.clip = clip;
  item.kind = Replay_GetClipKind(clip);
  return 1;
}

// What the conditions read of a clip: its validity, category, player and
// team and its participants' keys, players and teams. The play slots'
// digests are kept and read again only when a slot's capture changes (its
// state word, its clock stamp or its participant count), so that asking
// every moment of a full store reads each capture once.
struct CLIP_DIGEST {
  const REPLAY_CAPTURE* clip = nullptr;
  // Null for ambient and photo clips as well as for captures that are not plays. Such a digest has
  // no keys, so a criterion with a tag cannot match it.
  const REPLAY_CAPTURE_PLAY* play = nullptr;  // with participants
  uint32_t state = 0;
  float clock = 0.0f;
  int32_t participants = 0;
  bool valid = false;
  int32_t category = 0;
  const PLAYERDATA* player = nullptr;
  const TEAMDATA* team = nullptr;
  // These three arrays run in parallel and are not initialised; entries below participants are the
  // ones that hold data.
  int32_t keys[REPLAY_CAPTURE_PARTICIPANTS];
  const PLAYERDATA* key_players[REPLAY_CAPTURE_PARTICIPANTS];
  const TEAMDATA* key_teams[REPLAY_CAPTURE_PARTICIPANTS];
  uint32_t key_bits = 0;  // bit k for a participant key k below 32; bit 0 any other key
  // The period scopes 0-2, as read at a period and game state.
  mutable int32_t scope_period = -1, scope_state = -1;
  // Mutable because CLIP_VIEW holds the digest as const and still fills in this answer when it is
  // first asked for.
  mutable bool in_scope[3] = {};
};

void Digest(const REPLAY_CAPTURE* clip, CLIP_DIGEST* d) {
  d->clip = clip;
  // Forgets the scope answers of the clip digested before, so InScope asks again even if period
  // and state have not moved.
  d->scope_period = d->scope_state = -1;
  d->state = clip ? clip->state : 0;
  d->valid = Replay_IsClipValid(clip) != 0;
  d->category = d->valid ? Replay_GetClipKind(clip) : 0;
  d->player = Replay_GetClipPlayer(clip);
  d->team = Replay_GetCaptureTeam(clip);
  d->clock = Replay_GetClipTime(clip);
  const REPLAY_CAPTURE_PLAY* play = clip ? clip->AsPlay() : nullptr;
  d->play = play && d->category != REPLAY_CATEGORY_AMBIENT && d->category != REPLAY_CATEGORY_PHOTO ? play : nullptr;
  d->participants = 0;
  d->key_bits = 0;
  if (!d->play) return;
  d->participants = std::min<int32_t>(d->play->participant_count, REPLAY_CAPTURE_PARTICIPANTS);
  for (int32_t i = 0; i < d->participants; ++i) {
    const REPLAY_CAPTURE_PARTICIPANT& p = d->play->participants[i];
    const auto* actor = static_cast<const GAME_ACTOR*>(p.object);
    d->keys[i] = p.key;
    // Keys 3 and 40 give bits 3 and 0, so key_bits is 9. Bit 0 stands for a mixture of keys and
    // proves none of them, so KeyIndex still compares the exact key.
    d->key_bits |= p.key > 0 && p.key < 32 ? 1u << p.key : 1u;
    d->key_players[i] = actor ? Actor_GetPlayerRow(actor) : nullptr;
    d->key_teams[i] = p.team;
  }
}

CLIP_DIGEST slot_digests[REPLAY_PLAY_SLOTS];

// Sets of play slots over the kept digests: the valid ones, those of each
// category (64 for any category above 63) and those with each participant
// key bit. A row's conditions pick their candidate slots from them, so a
// clip that cannot match is never looked at; the sets may hold more than
// match, never less.
constexpr int32_t kSlotWords = (REPLAY_PLAY_SLOTS + 63) / 64;
// Categories 0 to 63 have a set each, and index 64 is shared by all others, negative ones
// included.
constexpr int32_t kCategorySets = 65;
using SLOT_SET = uint64_t[kSlotWords];
struct SLOT_SETS {
  SLOT_SET valid;
  SLOT_SET by_category[kCategorySets];
  SLOT_SET by_key[32];
};
SLOT_SETS slot_sets{};
// What each slot's digest put into the sets.
struct SLOT_ENTRY {
  // PlaceSlot runs after the digest has been overwritten, so the sets a slot was in before can be
  // known only from this record. Here category is already a set index, at most 64, which fits the
  // eight bits.
  bool in = false;
  int8_t category = 0;
  uint32_t keys = 0;
};
SLOT_ENTRY slot_entries[REPLAY_PLAY_SLOTS];

// Category 12 uses set 12, while 64, 200 and -1 all use set 64. The shared set can offer clips of
// the wrong category, which MatchesCriterion then rejects.
int32_t CategorySet(int32_t category) { return category >= 0 && category < kCategorySets - 1 ? category : kCategorySets - 1; }
// Must sort keys the same way Digest sets key_bits. If the two differed, the sets would miss clips
// that match.
int32_t KeySet(int32_t key) { return key > 0 && key < 32 ? key : 0; }

// Takes the slot out of its old sets, then enters it under its present digest. Skipping the
// removal would leave the slot listed under the category and keys of an earlier capture.
void PlaceSlot(int32_t i, bool in) {
  SLOT_ENTRY& e = slot_entries[i];
  // Slot 70 is bit 6 of word 1, as 70 = 64 + 6.
  const uint64_t bit = 1ull << (i & 63);
  const int32_t w = i >> 6;
  if (e.in) {
    slot_sets.valid[w] &= ~bit;
    slot_sets.by_category[e.category][w] &= ~bit;
    // Clearing the lowest set bit each round visits just the keys present: 9 (binary 1001) visits
    // bit 0, then bit 3.
    for (uint32_t k = e.keys; k; k &= k - 1) slot_sets.by_key[__builtin_ctz(k)][w] &= ~bit;
  }
  const CLIP_DIGEST& d = slot_digests[i];
  // An invalid clip is left out of every set, even when the caller asks for it to be in. The
  // category and keys in the record are not read while in is false.
  e.in = in && d.valid;
  if (!e.in) return;
  e.category = static_cast<int8_t>(CategorySet(d.category));
  e.keys = d.key_bits;
  slot_sets.valid[w] |= bit;
  slot_sets.by_category[e.category][w] |= bit;
  for (uint32_t k = e.keys; k; k &= k - 1) slot_sets.by_key[__builtin_ctz(k)][w] |= bit;
}

// Returns the kept digest of play slot i, reading the capture again if it has changed. Digest and
// sets are updated together here, so code that reads the sets relies on this call having been made
// for the slot.
const CLIP_DIGEST& SlotDigest(int32_t i) {
  const REPLAY_CAPTURE* clip = Replay_GetPlayClip(i);
  CLIP_DIGEST& d = slot_digests[i];
  // A null clip never counts as unchanged, so nulling d.clip is enough to force a new reading. The
  // stamp and participant count are compared just for digests with a play.
  const bool same = d.clip == clip && clip && d.state == clip->state &&
                    (!d.play || (d.play->participant_count == d.participants && d.play->event_clock == d.clock));
  if (!same) {
    Digest(clip, &d);
    PlaceSlot(i, true);
  }
  return d;
}

// Brings every digest below the count up to date (and takes the slots
// above it out of the sets), so that the sets are the store's.
void RefreshSlots(int32_t count) {
  // The parameter hides the queue's own count inside this function; here it is the number of play
  // clips in the store.
  for (int32_t i = 0; i < count; ++i) SlotDigest(i);
  // Nulling the clip makes SlotDigest read the slot anew and put it back into the sets once it is
  // in use again, even with the same capture.
  for (int32_t i = count; i < REPLAY_PLAY_SLOTS; ++i)
    if (slot_entries[i].in) PlaceSlot(i, false), slot_digests[i].clip = nullptr;
}

// The slots that may match a condition: valid, of its kind, with its keys.
void ConditionCandidates(const PACKAGE_CRITERION& c, uint64_t* out) {
  // A kind or tag of 0 sets no limit, and the set of all valid slots then stands in for it. With
  // kind 5 and tag_a 3, the result is the slots in valid, category set 5 and key set 3 together.
  const uint64_t* kind = c.clip_kind ? slot_sets.by_category[CategorySet(c.clip_kind)] : slot_sets.valid;
  const uint64_t* a = c.tag_a ? slot_sets.by_key[KeySet(c.tag_a)] : slot_sets.valid;
  const uint64_t* b = c.tag_b ? slot_sets.by_key[KeySet(c.tag_b)] : slot_sets.valid;
  // Adds to out instead of replacing it, so that several criteria can build one union. The caller
  // has to zero out before the first call.
  for (int32_t w = 0; w < kSlotWords; ++w) out[w] |= slot_sets.valid[w] & kind[w] & a[w] & b[w];
}

// The period and game state the scopes are read at.
struct SCOPE_TIME {
  int32_t period, state;
};
// Without a rules state the period reads as 0.
SCOPE_TIME ScopeNow() { return {Rules_GetState() ? Rules_GetState()->period : 0, GameType_GetCurrentStateId()}; }

// A digest read for one row: its scope read once when first needed.
struct CLIP_VIEW {
  // Borrowed pointers: a view must not outlive its digest or row, and the digest must not be read
  // anew while the view is in use.
  const CLIP_DIGEST* d;
  const PACKAGE_ROW* row;
  SCOPE_TIME now;
  int8_t scope = -1;  // -1 not read yet

  CLIP_VIEW(const CLIP_DIGEST& digest, const PACKAGE_ROW& r, SCOPE_TIME t) : d(&digest), row(&r), now(t) {}
  // Answers are kept at two levels. The digest keeps all three scopes for a period and state, so
  // that other rows can share them, and the view keeps the one its row needs.
  bool InScope() {
    if (scope >= 0) return scope != 0;
    const int32_t period = now.period, state = now.state;
    // A change of either value makes the stored answers stale, since a clip's scope depends on
    // when it is asked.
    if (d->scope_period != period || d->scope_state != state) {
      for (int32_t k = 0; k < 3; ++k) d->in_scope[k] = d->valid && Presentation_IsClipInPeriodScope(d->clip, k);
      d->scope_period = period, d->scope_state = state;
    }
    // A row whose scope lies outside 0 to 2 has no clip in scope.
    scope = row->scope >= 0 && row->scope < 3 && d->in_scope[row->scope] ? 1 : 0;
    return scope != 0;
  }
  // The bit test turns most misses away without a loop. When two participants share a key, the
  // first one's index is returned.
  int32_t KeyIndex(int32_t key) const {
    if (!(d->key_bits & (key > 0 && key < 32 ? 1u << key : 1u))) return -1;
    for (int32_t i = 0; i < d->participants; ++i)
      if (d->keys[i] == key) return i;
    return -1;
  }
  const PLAYERDATA* KeyPlayer(int32_t key) const {
    const int32_t i = KeyIndex(key);
    return i >= 0 ? d->key_players[i] : nullptr;
  }
  const TEAMDATA* KeyTeam(int32_t key) const {
    const int32_t i = KeyIndex(key);
    return i >= 0 ? d->key_teams[i] : nullptr;
  }
};

// The clip's subjects for a criterion by the row's mode: its own player or
// team when the criterion names a kind, each named participant's player or
// team.
bool InvolvesSubjects(CLIP_VIEW& v, const PACKAGE_CRITERION& c, int32_t mode, const TEAMDATA* team,
                      const PLAYERDATA* player, const PLAYERDATA* second) {
  // In pair mode either subject will do and a missing player never fits. Passing null as second
  // therefore narrows the test to the first player, which Replay_EvaluateMoment uses to try each
  // of the two alone.
  const auto player_fits = [&](const PLAYERDATA* p) {
    return mode == PACKAGE_MODE_PAIR ? (p && (p == player || p == second)) : p == player;
  };
  switch (mode) {
    case PACKAGE_MODE_GAME: return true;
    case PACKAGE_MODE_PLAYER:
    case PACKAGE_MODE_PAIR:
      if (c.clip_kind && !player_fits(v.d->player)) return false;
      if (c.tag_a && !player_fits(v.KeyPlayer(c.tag_a))) return false;
      if (c.tag_b && !player_fits(v.KeyPlayer(c.tag_b))) return false;
      // A criterion that names neither kind nor tags has nothing to test above, so it falls back
      // on the clip's own player. The team case below ends the same way with the clip's own team.
      return c.clip_kind || c.tag_a || c.tag_b ? true : player_fits(v.d->player);
    case PACKAGE_MODE_TEAM:
      if (c.clip_kind && v.d->team != team) return false;
      // A key the clip lacks gives a null team, which differs from the team asked for, as
      // SubjectsFit demands one in this mode.
      if (c.tag_a && v.KeyTeam(c.tag_a) != team) return false;
      if (c.tag_b && v.KeyTeam(c.tag_b) != team) return false;
      return c.clip_kind || c.tag_a || c.tag_b ? true : v.d->team == team;
    default: return false;
  }
}

// The cheap tests first: the kind and the keys, then the scope and the
// subjects.
bool MatchesCriterion(CLIP_VIEW& v, const PACKAGE_CRITERION& c, const TEAMDATA* team, const PLAYERDATA* player,
                      const PLAYERDATA* second) {
  if (!c.enabled) return false;
  // A recipe is a whole-row test that its callers run themselves, so at this point it lets every
  // clip through, before even the validity check.
  if (c.recipe) return true;
  // Criteria with an opening or closing chance reserve a slot in CollectDeclarative and do not
  // describe clips, so none matches them.
  if (c.opening_chance > 0.0f || c.closing_chance > 0.0f) return false;
  if (!v.d->valid) return false;
  if (c.clip_kind && v.d->category != c.clip_kind) return false;
  if (c.tag_a && v.KeyIndex(c.tag_a) < 0) return false;
  if (c.tag_b && v.KeyIndex(c.tag_b) < 0) return false;
  if (!v.InScope()) return false;
  return InvolvesSubjects(v, c, v.row->mode, team, player, second);
}
// Reads the clip afresh instead of using the slot digests, so it works for any clip, such as one
// already in the queue, without a call to RefreshSlots.
bool MatchesCriterion(const REPLAY_CAPTURE* clip, const PACKAGE_ROW& row, const PACKAGE_CRITERION& c,
                      const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second) {
  CLIP_DIGEST d;
  Digest(clip, &d);
  CLIP_VIEW v(d, row, ScopeNow());
  return MatchesCriterion(v, c, team, player, second);
}

// One matching criterion is enough; the criteria of a row are alternatives, not joint demands.
bool MatchesRow(CLIP_VIEW& v, const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second) {
  for (const PACKAGE_CRITERION& c : v.row->criteria)
    if (MatchesCriterion(v, c, team, player, second)) return true;
  return false;
}
bool MatchesRow(const REPLAY_CAPTURE* clip, const PACKAGE_ROW& row, const TEAMDATA* team, const PLAYERDATA* player,
                const PLAYERDATA* second) {
  CLIP_DIGEST d;
  Digest(clip, &d);
  CLIP_VIEW v(d, row, ScopeNow());
  return MatchesRow(v, team, player, second);
}

// Decides which subjects a row's mode accepts. A game row wants none at all, a player row must not
// have a second player, and the player and pair modes accept a team beside the players without
// needing it.
bool SubjectsFit(int32_t mode, const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second) {
  switch (mode) {
    case PACKAGE_MODE_GAME: return !team && !player && !second;
    case PACKAGE_MODE_PLAYER: return player && !second;
    case PACKAGE_MODE_PAIR: return player && second;
    case PACKAGE_MODE_TEAM: return team != nullptr;
    default: return false;
  }
}

// The engine's pick of a clip: its worth is its importance less a tenth of
// a point for every second since its play; a candidate takes the best's
// place unless the best is worth more, or as much and later in the game.
struct BEST_CLIP {
  const REPLAY_CAPTURE* clip = nullptr;
  float value = 0.0f, time = 0.0f;
  // Read once when the search starts, so that all candidates age against the same clock.
  const float now = Replay_GetEventClock();
  void Offer(const REPLAY_CAPTURE* c) {
    const float t = Replay_GetClipTime(c);
    // At clock 100, a clip stamped 60 with score 50 is worth 50 - 4 = 46. One stamped 90 with
    // score 46 is worth 45, so the older clip wins.
    const float v = Replay_GetCaptureScore(c) - (now - t) * 0.1f;
    // On equal worth and equal stamp the newcomer takes over. The callers here offer clips from
    // last to first, so the lowest index wins a full tie.
    if (clip && (value > v || (value == v && time > t))) return;
    clip = c, value = v, time = t;
  }
};

// The best unqueued valid clip that matches criterion c (c < 0: any of the
// row's), visited from the last clip to the first.
const REPLAY_CAPTURE* BestUnqueued(const PACKAGE_ROW& row, int32_t c, const TEAMDATA* team, const PLAYERDATA* player,
                                const PLAYERDATA* second) {
  BEST_CLIP best;
  for (int32_t i = Replay_GetPlayClipCount() - 1; i >= 0; --i) {
    const REPLAY_CAPTURE* clip = Replay_GetPlayClip(i);
    // Leaving out queued clips also lets the callers' loops end: a clip that has been queued
    // cannot be returned a second time.
    if (!Replay_IsClipValid(clip) || Replay_IsClipQueued(clip)) continue;
    if (c >= 0 ? !MatchesCriterion(clip, row, row.criteria[c], team, player, second)
               : !MatchesRow(clip, row, team, player, second))
      continue;
    best.Offer(clip);
  }
  return best.clip;
}

const PLAYERDATA* ItemPlayer(int32_t i) { return Replay_GetClipPlayer(items[i].clip); }

// Item i's clip replaced by another, with the item's subjects and the
// roles the row gives it.
void ReplaceItem(int32_t i, const REPLAY_CAPTURE* clip, int32_t r) {
  // Frees the slot before appending, so there is room even in a full queue. With A, B, C and i =
  // 0, the steps give C, B, then C, B, X, then X, B, C: the other items end where they were and
  // the count is unchanged.
  const REPLAY_QUEUE_ITEM kept = items[i];
  items[i] = items[--count];
  Replay_QueueHighlightClipFor(clip, kept.player, kept.second_subject, kept.team, r);
  const REPLAY_QUEUE_ITEM added = items[count - 1];
  items[count - 1] = items[i];
  items[i] = added;
}

// Whether every condition with a minimum still has it among the queue.
bool MinimumsHold(const PACKAGE_ROW& row, const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second) {
  // Counts every queued clip again for each minimum, so it gives the right answer straight after a
  // replacement. One clip may count towards several criteria.
  for (const PACKAGE_CRITERION& c : row.criteria) {
    if (!c.enabled || c.recipe || c.minimum_count <= 0) continue;
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) n += MatchesCriterion(items[i].clip, row, c, team, player, second) ? 1 : 0;
    if (n < c.minimum_count) return false;
  }
  return true;
}

// The best unqueued clip matching the row whose own player is (want) or is
// not (!want) the given one.
const REPLAY_CAPTURE* BestOfPlayer(const PACKAGE_ROW& row, const TEAMDATA* team, const PLAYERDATA* player,
                                   const PLAYERDATA* second, const PLAYERDATA* of, bool want,
                                   const PLAYERDATA* const* shown = nullptr, int32_t shown_count = 0) {
  BEST_CLIP best;
  for (int32_t i = Replay_GetPlayClipCount() - 1; i >= 0; --i) {
    const REPLAY_CAPTURE* clip = Replay_GetPlayClip(i);
    if (!Replay_IsClipValid(clip) || Replay_IsClipQueued(clip) || !MatchesRow(clip, row, team, player, second)) continue;
    const PLAYERDATA* p = Replay_GetClipPlayer(clip);
    // With want false and a null player this drops clips that have no player, which is how
    // SpreadTeamPlayers uses it.
    if (want ? p != of : p == of) continue;
    bool seen = false;
    // Clips of players in the shown list are passed over; by default the list is empty and bars
    // nobody.
    for (int32_t k = 0; k < shown_count; ++k) seen |= shown[k] == p;
    if (!seen) best.Offer(clip);
  }
  return best.clip;
}

// Two team-mates: the queue alternates between them, a later clip of the
// expected player swapped forward, else the best unqueued one of his that
// keeps every minimum put in place.
void AlternatePair(const PACKAGE_ROW& row, int32_t r, const TEAMDATA* team, const PLAYERDATA* player,
                   const PLAYERDATA* second) {
  for (int32_t i = 1; i < count; ++i) {
    // Anyone other than the first subject in the place before makes the first subject the one
    // expected here. Places are settled from left to right, so the item before i is final by now.
    const PLAYERDATA* expected = ItemPlayer(i - 1) == player ? second : player;
    if (ItemPlayer(i) == expected) continue;
    // Looks only to the right of i, so a swap cannot disturb places that are already settled.
    int32_t j = i + 1;
    while (j < count && ItemPlayer(j) != expected) ++j;
    if (j < count) {
      Replay_SwapQueueItems(i, j);
      continue;
    }
    const REPLAY_CAPTURE* clip = BestOfPlayer(row, team, player, second, expected, true);
    // With no other clip of the expected player to be had, the place keeps its clip and the run of
    // one player stays.
    if (!clip) continue;
    const REPLAY_QUEUE_ITEM before = items[i];
    ReplaceItem(i, clip, r);
    // The clip pushed out may have been needed for a criterion's minimum. ReplaceItem changes
    // nothing but place i, so putting the saved item back undoes it fully.
    if (!MinimumsHold(row, team, player, second)) items[i] = before;
  }
}

// A team: consecutive clips of different players where possible, then up
// to three different players shown, a player's second clip giving way to
// the best unqueued one of a player not yet shown.
void SpreadTeamPlayers(const PACKAGE_ROW& row, int32_t r, const TEAMDATA* team) {
  for (int32_t i = 1; i < count; ++i) {
    if (ItemPlayer(i) != ItemPlayer(i - 1)) continue;
    // Looks for a later clip of another player to break up the run; for players A, A, A, B the B
    // is swapped into the second place.
    int32_t j = i + 1;
    while (j < count && ItemPlayer(j) == ItemPlayer(i - 1)) ++j;
    if (j < count) Replay_SwapQueueItems(i, j);
  }
  // Each pass that replaces a clip adds one player not yet shown, so the loop ends at three
  // players, when all clips differ, or when no clip is left to bring in. With A, A, B queued, the
  // second A gives way to a clip of C.
  for (;;) {
    const PLAYERDATA* shown[3] = {};
    int32_t n = 0;
    for (int32_t i = 0; i < count && n < 3; ++i) {
      bool seen = false;
      for (int32_t k = 0; k < n; ++k) seen |= shown[k] == ItemPlayer(i);
      if (!seen) shown[n++] = ItemPlayer(i);
    }
    if (n >= 3 || n >= count) return;
    // The second queued clip of a player with two or more.
    int32_t second_clip = -1;
    for (int32_t i = 1; i < count && second_clip < 0; ++i)
      for (int32_t k = 0; k < i; ++k)
        if (ItemPlayer(k) == ItemPlayer(i)) {
          second_clip = i;
          break;
        }
    const REPLAY_CAPTURE* clip =
        second_clip < 0 ? nullptr : BestOfPlayer(row, team, nullptr, nullptr, nullptr, false, shown, n);
    if (!clip) return;
    ReplaceItem(second_clip, clip, r);
  }
}

// The declarative rows' collection: reservations, every criterion's
// minimum, then the best matching clips, in time order, with the opening
// and closing moments in their reserved slots.
int32_t CollectDeclarative(const PACKAGE_ROW& row, int32_t r, const TEAMDATA* team, const PLAYERDATA* player,
                           const PLAYERDATA* second, int32_t want, int32_t repeat) {
  // One place below the queue's size is the most that can be asked for here.
  int32_t n = want < REPLAY_QUEUE_MAX - 1 ? want : REPLAY_QUEUE_MAX - 1;
  // A player row has an opening moment without a draw; in other rows it depends on the criteria's
  // chances.
  bool opening = row.mode == PACKAGE_MODE_PLAYER, closing = false;
  for (const PACKAGE_CRITERION& c : row.criteria) {
    if (!c.enabled) continue;
    // A chance of 0.25 succeeds when the draw is below 0.25. Once a moment is reserved, no more
    // numbers are drawn for it.
    if (!opening && c.opening_chance > 0.0f && c.opening_chance > Presentation_PackageRandom()) opening = true;
    if (!closing && c.closing_chance > 0.0f && c.closing_chance > Presentation_PackageRandom()) closing = true;
  }
  // The reserved moments come out of the requested number: 5 wanted with both reserved leaves 3
  // clips to collect.
  n -= (opening ? 1 : 0) + (closing ? 1 : 0);
  for (int32_t c = 0; c < PACKAGE_CRITERIA; ++c) {
    const PACKAGE_CRITERION& crit = row.criteria[c];
    if (!crit.enabled || crit.recipe) continue;
    // Counts the whole queue again each round, so clips queued for an earlier criterion, or before
    // this call, also count here. The loop ends once the minimum is met, the matching clips run
    // out or the queue is full.
    for (;;) {
      int32_t matched = 0;
      for (int32_t i = 0; i < count; ++i)
        if (MatchesCriterion(items[i].clip, row, crit, team, player, second)) ++matched;
      if (matched >= crit.minimum_count) break;
      const REPLAY_CAPTURE* clip = BestUnqueued(row, c, team, player, second);
      // The roles come straight from the criterion being filled, whereas the filling loop further
      // down looks them up in the row.
      if (!clip || !Replay_QueueHighlightClipWithRoles(clip, crit.tag_a, crit.tag_b, player, second, team)) break;
    }
  }
  // The row's own minimum can raise the figure again: with 3 left after the reservations and a
  // minimum of 4, the target is 4. It is compared with the whole queue, so clips from the minimums
  // pass are included.
  const int32_t target = row.minimum_clips > n ? row.minimum_clips : n;
  for (int32_t again = 0, queued = -1; count < target && count < REPLAY_QUEUE_MAX;) {
    const REPLAY_CAPTURE* clip = BestUnqueued(row, -1, team, player, second);
    if (clip) {
      if (!Replay_QueueHighlightClipFor(clip, player, second, team, r)) break;
      continue;
    }
    // Nothing left: a repeating package shows its clips again in order.
    if (!repeat) break;
    // Fixes the number of distinct items when the clips first run out, so that copies are not
    // copied in turn. With 3 clips and a target of 8, items 0 to 2 are added once more and the
    // queue ends at 6.
    if (queued < 0) queued = count;
    if (again >= queued || !Replay_QueueHighlightItem(&items[again++])) break;
  }
  if (row.mode == PACKAGE_MODE_PAIR) AlternatePair(row, r, team, player, second);
  if (row.mode == PACKAGE_MODE_TEAM) SpreadTeamPlayers(row, r, team);
  // The moments are queued after the sort so that it cannot move them.
  Replay_SortQueueByTime();
  if (opening) Presentation_QueueOpeningMoment(player);
  if (closing) Presentation_QueueClosingMoment(player);
  return count;
}

}  // namespace highlight_queue_local
namespace HQL = highlight_queue_local;

// The word's lowest four bits are the class and the next eight the kind: 0x123 has class 3 and
// kind 0x12, or 18.
int32_t Replay_GetMomentClass(const REPLAY_MOMENT* moment) {
  return moment ? static_cast<int32_t>(moment->word & 0xfu) : 0;
}
int32_t Replay_GetMomentKindOf(const REPLAY_MOMENT* moment) {
  return moment ? static_cast<int32_t>((moment->word >> 4) & 0xffu) : 0;
}

int32_t Replay_GetPlayClipCount() { return Replay_CountCaptures(REPLAY_CAPTURE_KIND_PLAY); }
const REPLAY_CAPTURE* Replay_GetPlayClip(int32_t i) { return Replay_FindCapture(REPLAY_CAPTURE_KIND_PLAY, i); }
int32_t Replay_GetAmbientClipCount() { return Replay_CountAmbientCaptures(); }
const REPLAY_CAPTURE* Replay_GetAmbientClip(int32_t i) { return Replay_FindAmbientCapture(i); }
int32_t Replay_GetPhotoCount() { return REPLAY_PHOTO_SLOTS; }
// Null for an index out of range and also for a slot without a valid photo, so callers that walk
// all slots must expect gaps.
const REPLAY_CAPTURE* Replay_GetPhotoClip(int32_t i) {
  if (i < 0 || i >= REPLAY_PHOTO_SLOTS) return nullptr;
  const REPLAY_CAPTURE* photo = &Replay_GetCaptureBlock().photos[i];
  return Replay_IsCaptureValid(photo) ? photo : nullptr;
}
const REPLAY_CAPTURE* Replay_GetNewestPlayClip() {
  const REPLAY_CAPTURE* c = Replay_GetBestCapture();
  return Replay_IsCaptureValid(c) ? c : nullptr;
}
float Replay_GetDefaultClipEnd() {
  // On the reel's clock while a reel plays a stream: its whole window.
  const HIGHLIGHT_REEL* reel = Replay_GetCurrentReel();
  // Without a reel, or with one that has no stream, the end is the normal replay window length.
  return reel && reel->stream ? reel->stream_length : Replay_GetReplayWindowLength();
}

const PLAYERDATA* Replay_GetClipPlayer(const REPLAY_CAPTURE* clip) {
  // Goes from the capture to its actor to that actor's player row; a capture without an actor
  // gives null.
  const GAME_ACTOR* actor = Replay_GetCapturePlayer(clip);
  return actor ? Actor_GetPlayerRow(actor) : nullptr;
}
float Replay_GetClipTime(const REPLAY_CAPTURE* clip) { return Replay_GetCaptureEventClock(clip); }
const DIRECTOR_EVENT* Replay_GetClipEvent(const REPLAY_CAPTURE* clip) {
  // Both sources of a play capture's trigger are director-event nodes.
  return static_cast<const DIRECTOR_EVENT*>(Replay_GetCaptureEvent(clip));
}
int32_t Replay_IsClipShown(const REPLAY_CAPTURE* clip) { return Replay_IsCaptureValid(clip); }
int32_t Replay_FindClipTag(const REPLAY_CAPTURE* clip, int32_t key) { return Replay_FindCaptureParticipant(clip, key); }
int32_t Replay_ClipHasTag(const REPLAY_CAPTURE* clip, int32_t key) { return Replay_HasCaptureParticipant(clip, key); }
const PLAYERDATA* Replay_GetClipTagPlayer(const REPLAY_CAPTURE* clip, int32_t i) {
  const auto* actor = static_cast<const GAME_ACTOR*>(Replay_GetCaptureParticipantObject(clip, i));
  return actor ? Actor_GetPlayerRow(actor) : nullptr;
}
const TEAMDATA* Replay_GetClipTagTeam(const REPLAY_CAPTURE* clip, int32_t i) {
  return Replay_GetCaptureParticipantTeam(clip, i);
}

int32_t Replay_GetMomentCount(const REPLAY_CAPTURE* clip) { return Replay_GetCaptureActionRecordCount(clip); }
// Returns 0 and leaves out untouched when there is no record i, which the two finders below use as
// the end of their loops.
int32_t Replay_GetMoment(const REPLAY_CAPTURE* clip, int32_t i, REPLAY_MOMENT* out) {
  const REPLAY_CAPTURE_RECORD* r = Replay_GetCaptureActionRecord(clip, i);
  if (!r || !out) return 0;
  const auto* actor = static_cast<const GAME_ACTOR*>(r->object);
  *out = REPLAY_MOMENT{};
  // Keeps the twelve bits that hold class and kind and drops the other flags.
  out->word = r->flags & 0xFFFu;
  out->rating = r->value;
  out->start = r->start_time;
  out->end = r->end_time;
  out->actor = actor;
  out->team = r->team;
  out->subject = actor ? Actor_GetPlayerRow(actor) : nullptr;
  out->details = r->parameters;
  return 1;
}
// Gives the first moment that fits. A null out is allowed when the caller just wants to know
// whether there is one.
int32_t Replay_FindMomentOfPlayer(const REPLAY_CAPTURE* clip, int32_t cls, const PLAYERDATA* subject,
                                  REPLAY_MOMENT* out) {
  REPLAY_MOMENT m;
  for (int32_t i = 0; Replay_GetMoment(clip, i, &m); ++i)
    if (Replay_GetMomentClass(&m) == cls && m.subject == subject) return out ? (*out = m, 1) : 1;
  return 0;
}
// A null team accepts a moment of either side, unlike the player version above, where a null
// subject matches only moments without one.
int32_t Replay_FindMomentOfTeam(const REPLAY_CAPTURE* clip, int32_t cls, const TEAMDATA* team, REPLAY_MOMENT* out) {
  REPLAY_MOMENT m;
  for (int32_t i = 0; Replay_GetMoment(clip, i, &m); ++i)
    if (Replay_GetMomentClass(&m) == cls && (!team || m.team == team)) return out ? (*out = m, 1) : 1;
  return 0;
}

// ---- the queue ----

void Replay_ClearHighlightQueue() {
  // Clears the slots beyond the count as well, so that no old clip or subject pointers remain
  // anywhere in the array.
  std::memset(static_cast<void*>(HQL::items), 0, sizeof(HQL::items));
  HQL::count = 0;
}
int32_t Replay_GetQueueCount() { return HQL::count; }
// Takes the whole array with its count. Replay_GetMomentScore uses this copy to borrow the queue
// and then put it back.
void Replay_CopyPackageQueue(REPLAY_QUEUE_COPY* copy) {
  if (!copy) return;
  std::memcpy(static_cast<void*>(copy->items), HQL::items, sizeof(HQL::items));
  copy->count = HQL::count;
}
void Replay_RestorePackageQueue(const REPLAY_QUEUE_COPY* copy) {
  if (!copy) return;
  std::memcpy(static_cast<void*>(HQL::items), copy->items, sizeof(HQL::items));
  // Forces the count into the array's range: -1 becomes 0, and a count above the maximum becomes
  // the maximum.
  HQL::count = copy->count < 0 ? 0 : copy->count > REPLAY_QUEUE_MAX ? REPLAY_QUEUE_MAX : copy->count;
}
// Points into the live queue, so a later swap, clear or restore changes what the caller sees
// through it. Replay_CopyQueueItem gives a copy that stays as it was.
const REPLAY_QUEUE_ITEM* Replay_GetQueueItem(int32_t i) { return HQL::InQueue(i) ? &HQL::items[i] : nullptr; }

int32_t Replay_QueueHighlightClip(const REPLAY_CAPTURE* clip) { return HQL::Append(clip); }

// Adds the item as it stands, with its subjects, roles and moment, while Replay_QueueHighlightClip
// starts from a blank item.
int32_t Replay_QueueHighlightItem(const REPLAY_QUEUE_ITEM* item) {
  if (!item || HQL::count >= REPLAY_QUEUE_MAX) return 0;
  HQL::items[HQL::count++] = *item;
  return 1;
}

int32_t Replay_QueueHighlightClipWithRoles(const REPLAY_CAPTURE* clip, int32_t role_a, int32_t role_b,
                                           const PLAYERDATA* player, const PLAYERDATA* second, const TEAMDATA* team) {
  if (!HQL::Append(clip)) return 0;
  REPLAY_QUEUE_ITEM& item = HQL::items[HQL::count - 1];
  item.player = player, item.second_subject = second, item.team = team;
  item.role_a = role_a, item.role_b = role_b;
  return 1;
}

// The roles come from the first enabled criterion whose tag_a the clip has; tag_b goes with it
// whether or not the clip has that key. With an unknown row or no such criterion both roles are 0.
int32_t Replay_QueueHighlightClipFor(const REPLAY_CAPTURE* clip, const PLAYERDATA* player, const PLAYERDATA* second,
                                     const TEAMDATA* team, int32_t r) {
  int32_t role_a = 0, role_b = 0;
  if (const PACKAGE_ROW* row = Presentation_GetPackageRow(r)) {
    for (const PACKAGE_CRITERION& c : row->criteria) {
      if (c.enabled && c.tag_a && Replay_ClipHasTag(clip, c.tag_a)) {
        role_a = c.tag_a, role_b = c.tag_b;
        break;
      }
    }
  }
  return Replay_QueueHighlightClipWithRoles(clip, role_a, role_b, player, second, team);
}

void Replay_SetQueuePresentation(int32_t index, const REPLAY_MOMENT* moment) {
  if (!moment || !HQL::InQueue(index)) return;
  // Attaching a moment resets the kind that Append took from the clip, so a caller that wants a
  // kind must set it after this call.
  HQL::items[index].kind = 0;
  HQL::items[index].moment = *moment;
}
void Replay_SetQueuePlayer(int32_t i, const PLAYERDATA* p) {
  if (HQL::InQueue(i)) HQL::items[i].player = p;
}
void Replay_SetQueueSecondPlayer(int32_t i, const PLAYERDATA* p) {
  if (HQL::InQueue(i)) HQL::items[i].second_subject = p;
}
void Replay_SetQueueTeam(int32_t i, const TEAMDATA* t) {
  if (HQL::InQueue(i)) HQL::items[i].team = t;
}
void Replay_SetQueueKind(int32_t i, int32_t kind) {
  if (HQL::InQueue(i)) HQL::items[i].kind = kind;
}
void Replay_SwapQueueItems(int32_t a, int32_t b) {
  if (!HQL::InQueue(a) || !HQL::InQueue(b) || a == b) return;
  const REPLAY_QUEUE_ITEM t = HQL::items[a];
  HQL::items[a] = HQL::items[b];
  HQL::items[b] = t;
}
// Shifts the items in between by one and keeps their order: moving 3 to 1 turns A, B, C, D into A,
// D, B, C. At most one of the two loops runs.
void Replay_MoveQueueItem(int32_t from, int32_t to) {
  if (!HQL::InQueue(to) || !HQL::InQueue(from)) return;
  for (; from > to; --from) Replay_SwapQueueItems(from, from - 1);
  for (; from < to; ++from) Replay_SwapQueueItems(from, from + 1);
}
// Compares capture pointers, so it tells whether this capture is queued, not whether another one
// shows the same play.
int32_t Replay_IsClipQueued(const REPLAY_CAPTURE* clip) {
  for (int32_t i = 0; i < HQL::count; ++i)
    if (HQL::items[i].clip == clip) return 1;
  return 0;
}
const REPLAY_CAPTURE* Replay_GetQueueClip(int32_t i) { return HQL::InQueue(i) ? HQL::items[i].clip : nullptr; }
int32_t Replay_GetQueueKind(int32_t i) { return HQL::InQueue(i) ? HQL::items[i].kind : 0; }
int32_t Replay_GetQueueRoleA(int32_t i) { return HQL::InQueue(i) ? HQL::items[i].role_a : 0; }
int32_t Replay_GetQueueRoleB(int32_t i) { return HQL::InQueue(i) ? HQL::items[i].role_b : 0; }
// An index out of range gives -1 here, whereas the neighbouring getters give 0.
int32_t Replay_GetQueueValue16(int32_t i) { return HQL::InQueue(i) ? HQL::items[i].moment.rating : -1; }
namespace highlight_queue_local {
// A signed field of the details word: `bits` wide from bit `low`.
int32_t DetailField(int32_t i, int32_t low, int32_t bits) {
  if (!InQueue(i)) return 0;
  const uint32_t word = items[i].moment.details;
  // Moves the field to the top of the word, then shifts it down with its sign. For low 1 and bits
  // 4, a word of 0x1E has all four bits set and gives -1, while 0x0E gives 7.
  return static_cast<int32_t>(word << (32 - low - bits)) >> (32 - bits);
}
}  // namespace highlight_queue_local
// The details word holds this flag in bit 0, followed by signed fields in bits 1-4, 5-10 and
// 11-16. Their ranges are -8 to 7 for the first and -32 to 31 for the other two.
int32_t Replay_GetQueueFlag(int32_t i) { return HQL::InQueue(i) ? static_cast<int32_t>(HQL::items[i].moment.details & 1u) : 0; }
int32_t Replay_GetQueueField1(int32_t i) { return HQL::DetailField(i, 1, 4); }
int32_t Replay_GetQueueField2(int32_t i) { return HQL::DetailField(i, 5, 6); }
int32_t Replay_GetQueueField3(int32_t i) { return HQL::DetailField(i, 11, 6); }
const PLAYERDATA* Replay_GetQueuePlayer(int32_t i) {
  if (!HQL::InQueue(i)) return nullptr;
  const REPLAY_QUEUE_ITEM& item = HQL::items[i];
  // A player set on the item takes precedence over the clip's own. The team getter falls back in
  // the same way, but the second player has no fallback.
  return item.player ? item.player : Replay_GetClipPlayer(item.clip);
}
const PLAYERDATA* Replay_GetQueueSecondPlayer(int32_t i) { return HQL::InQueue(i) ? HQL::items[i].second_subject : nullptr; }
const TEAMDATA* Replay_GetQueueTeam(int32_t i) {
  if (!HQL::InQueue(i)) return nullptr;
  const REPLAY_QUEUE_ITEM& item = HQL::items[i];
  return item.team ? item.team : Replay_GetCaptureTeam(item.clip);
}
int32_t Replay_CopyQueueItem(int32_t i, REPLAY_QUEUE_ITEM* out) {
  if (!out || !HQL::InQueue(i)) return 0;
  *out = HQL::items[i];
  return 1;
}
const REPLAY_MOMENT* Replay_GetQueuePresentation(int32_t i) { return HQL::InQueue(i) ? &HQL::items[i].moment : nullptr; }
int32_t Replay_GetQueueEndRule(int32_t i) {
  const REPLAY_MOMENT* m = Replay_GetQueuePresentation(i);
  // Reads the same four bits as Replay_GetMomentClass but with a sign: 0xF is -1 here and 15
  // there.
  return m ? static_cast<int32_t>(m->word << 28) >> 28 : 0;
}
int32_t Replay_GetQueueEndValue(int32_t i) {
  const REPLAY_MOMENT* m = Replay_GetQueuePresentation(i);
  // The eight bits above the end rule, again signed: a word of 0xFF0 gives -1, where
  // Replay_GetMomentKindOf gives 255.
  return m ? static_cast<int32_t>(m->word << 20) >> 24 : 0;
}

// Whole items are swapped, so the subjects, roles and moments stay with their clips.
void Replay_SortQueueByTime() {
  for (int32_t i = 0; i < HQL::count; ++i)
    for (int32_t j = i + 1; j < HQL::count; ++j)
      if (HQL::Earlier(HQL::items[j].clip, HQL::items[i].clip)) Replay_SwapQueueItems(i, j);
}

// ---- the current package and the engine ----

int32_t Replay_GetHighlightMoment() { return HQL::current.row; }
// Returns the mode of the current row, or 0 when the row is unknown.
int32_t Replay_GetMomentKind() {
  const PACKAGE_ROW* row = Presentation_GetPackageRow(HQL::current.row);
  return row ? row->mode : 0;
}
const TEAMDATA* Replay_GetMomentTeam() { return HQL::current.team; }
const PLAYERDATA* Replay_GetMomentPlayer() { return HQL::current.player; }
const PLAYERDATA* Replay_GetMomentSecondPlayer() { return HQL::current.second; }

// Returns how many clips match, or 0 as soon as one demand of the row fails. The number doubles as
// a rank, since SEARCH compares it between subjects.
int32_t Replay_EvaluateMoment(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second, int32_t r) {
  const PACKAGE_ROW* row = Presentation_GetPackageRow(r);
  if (!row || !HQL::SubjectsFit(row->mode, team, player, second)) return 0;
  // Only the first condition names a custom test; it decides first.
  for (const PACKAGE_CRITERION& c : row->criteria)
    if (c.enabled && c.recipe && !c.recipe(team, player, second, r, 0, 0)) return 0;
  // One pass over the clips. Conditions with a minimum count every clip they
  // match; the others only tell whether the clip matches the row, so the
  // first that does ends its test. A custom test's condition matches every
  // valid clip; one with a reservation chance none.
  int32_t counted[PACKAGE_CRITERIA], n_counted = 0, rest[PACKAGE_CRITERIA], n_rest = 0;
  bool matches_all = false;
  for (int32_t k = 0; k < PACKAGE_CRITERIA; ++k) {
    const PACKAGE_CRITERION& c = row->criteria[k];
    // Reservation criteria are dropped here, so that a minimum on one of them cannot make the
    // moment fail.
    if (!c.enabled || (!c.recipe && (c.opening_chance > 0.0f || c.closing_chance > 0.0f))) continue;
    if (c.recipe) matches_all = true;
    else if (c.minimum_count > 0) counted[n_counted++] = k;
    else rest[n_rest++] = k;
  }
  // Indexed by position in counted, not by criterion: if criteria 0 and 2 have minimums,
  // per_condition[1] belongs to criterion 2.
  int32_t per_condition[PACKAGE_CRITERIA] = {};
  int32_t matched = 0;
  // Must come before the candidates are picked and the digests read, as both are taken from the
  // kept data without another look at the store.
  HQL::RefreshSlots(Replay_GetPlayClipCount());
  uint64_t candidates[HQL::kSlotWords] = {};
  if (matches_all) {
    std::memcpy(candidates, HQL::slot_sets.valid, sizeof candidates);
  } else {
    for (int32_t j = 0; j < n_counted; ++j) HQL::ConditionCandidates(row->criteria[counted[j]], candidates);
    for (int32_t j = 0; j < n_rest; ++j) HQL::ConditionCandidates(row->criteria[rest[j]], candidates);
  }
  const HQL::SCOPE_TIME now = HQL::ScopeNow();
  for (int32_t w = 0; w < HQL::kSlotWords; ++w) {
    for (uint64_t bits = candidates[w]; bits; bits &= bits - 1) {
      // Turns word and bit back into a slot number: bit 6 of word 1 is slot 70.
      const int32_t i = w * 64 + __builtin_ctzll(bits);
      HQL::CLIP_VIEW v(HQL::slot_digests[i], *row, now);
      bool any = matches_all;
      // Runs through all the counted criteria with no early exit, as one clip may count towards
      // several minimums.
      for (int32_t j = 0; j < n_counted; ++j)
        if (HQL::MatchesCriterion(v, row->criteria[counted[j]], team, player, second)) ++per_condition[j], any = true;
      for (int32_t j = 0; j < n_rest && !any; ++j)
        any = HQL::MatchesCriterion(v, row->criteria[rest[j]], team, player, second);
      if (!any) continue;
      if (row->mode == PACKAGE_MODE_PAIR) {
        // A pair's clips must feature both: one showing only one of them
        // spoils the moment.
        const bool a = HQL::MatchesRow(v, team, player, nullptr);
        const bool b = HQL::MatchesRow(v, team, second, nullptr);
        // A single clip that fits one of the two alone but not the other ends the whole
        // evaluation. Both tests can also fail together, as when the clip is one player's and the
        // tagged participant is the other; that clip is kept.
        if (a != b) return 0;
      }
      if (row->no_repeat == 1 && !Replay_WasClipShown(r, v.d->clip)) continue;
      ++matched;
    }
  }
  for (int32_t j = 0; j < n_counted; ++j)
    if (per_condition[j] < row->criteria[counted[j]].minimum_count) return 0;
  // Too few clips for the row count as none, so callers can treat any positive result as
  // available.
  return matched >= row->minimum_clips ? matched : 0;
}

int32_t Replay_IsMomentAvailable(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second,
                                 int32_t row) {
  const REPLAY_CAPTURE_SERVICES& cs = Replay_GetCaptureServices();
  // Nothing is available without play clips or during an online game. The service pointer is
  // optional, and when it is absent the game counts as not online.
  if (!Replay_GetPlayClipCount() || (cs.Online_IsGameInProgress && cs.Online_IsGameInProgress())) return 0;
  return Replay_EvaluateMoment(team, player, second, row) > 0 ? 1 : 0;
}

// Adds to whatever is already queued and returns the length of the queue afterwards, not the
// number added. When it refuses, it returns the length unchanged.
int32_t Replay_CollectMomentClips(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second,
                                  int32_t r, int32_t count, int32_t repeat) {
  const REPLAY_CAPTURE_SERVICES& cs = Replay_GetCaptureServices();
  if (cs.Online_IsGameInProgress && cs.Online_IsGameInProgress()) return HQL::count;
  const PACKAGE_ROW* row = Presentation_GetPackageRow(r);
  if (!row) return HQL::count;
  if (row->criteria[0].recipe) {
    // The arguments 1 and count ask the recipe to collect; Replay_EvaluateMoment passes 0 and 0
    // for the test alone. A recipe in the first criterion replaces the declarative collection
    // entirely.
    row->criteria[0].recipe(team, player, second, r, 1, count);
    return HQL::count;
  }
  if (!HQL::SubjectsFit(row->mode, team, player, second)) return HQL::count;
  return HQL::CollectDeclarative(*row, r, team, player, second, count, repeat);
}

int32_t Replay_StartReel(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second, int32_t row,
                         int32_t count, int32_t repeat) {
  const REPLAY_CAPTURE_SERVICES& cs = Replay_GetCaptureServices();
  if (cs.Online_IsGameInProgress && cs.Online_IsGameInProgress()) return 0;
  // The running reel is aborted and stopped before the queue is emptied and filled again.
  if (HIGHLIGHT_REEL* running = Replay_GetCurrentReel()) {
    running->Abort(0);
    running->Stop();
  }
  Replay_ClearHighlightQueue();
  Replay_CollectMomentClips(team, player, second, row, count > REPLAY_QUEUE_MAX ? REPLAY_QUEUE_MAX : count, repeat);
  // Set after the collection, so a recipe that asks for the current package while collecting still
  // gets the previous one. It is set even when no clip was found and the function returns 0.
  HQL::current = {row, team, player, second};
  Replay_SetPackageHooks(nullptr, nullptr, nullptr);
  HQL::focus_team = team ? team : HQL::SideOfPlayer(player);
  return HQL::count > 0 ? 1 : 0;
}
const TEAMDATA* Replay_GetMomentFocusTeam() { return HQL::focus_team; }

// Leaves a queue that already has items alone and changes just the current package. As it passes
// no subjects, only rows in game mode can pass the evaluation; flag is handed on as the repeat
// setting.
void Replay_PreparePackageReel(int32_t row, int32_t, int32_t count, int32_t flag) {
  HQL::current = {row, nullptr, nullptr, nullptr};
  if (HQL::count > 0 || !Replay_IsMomentAvailable(nullptr, nullptr, nullptr, row)) return;
  Replay_CollectMomentClips(nullptr, nullptr, nullptr, row, count, flag);
}

// ---- the subject cache ----

namespace highlight_queue_local {
struct SEARCH {
  int32_t row = 0;
  int32_t best = 0;
  SUBJECT_ENTRY winner{};
  void Try(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second) {
    const int32_t n = Replay_EvaluateMoment(team, player, second, row);
    // More clips win and a tie is decided by a random toss. If the toss is even, the first two of
    // three tied candidates end up with a quarter each and the last with a half.
    if (n > best || (n > 0 && n == best && Util_RandomBool())) {
      best = n;
      winner.team = team, winner.player = player, winner.second = second;
    }
  }
};
int32_t PlayerCount(const TEAMDATA* t) { return t ? (t->player_count < 20 ? t->player_count : 20) : 0; }
// Null for row 0 and for rows past the table, which the callers take to mean that there is nothing
// to look up.
SUBJECT_ENTRY* Entry(int32_t row) { return row >= 1 && row < PACKAGE_ROW_COUNT ? &subjects[row] : nullptr; }
// Searches on first use and afterwards answers from the cache. It returns null both for a bad row
// and for a search that found nobody.
SUBJECT_ENTRY* Filled(int32_t row) {
  SUBJECT_ENTRY* e = Entry(row);
  if (e && !e->valid) Replay_FindMomentSubjects(row);
  return e && e->found ? e : nullptr;
}
}  // namespace highlight_queue_local

// Searches anew every time, even if the entry is filled; the cached way in is Filled. An unknown
// row leaves the cache untouched.
int32_t Replay_FindMomentSubjects(int32_t r) {
  HQL::SUBJECT_ENTRY* e = HQL::Entry(r);
  const PACKAGE_ROW* row = Presentation_GetPackageRow(r);
  if (!e || !row) return 0;
  HQL::SEARCH search;
  search.row = r;
  const TEAMDATA* sides[2] = {Player_GetHomeGameTeam(), Player_GetAwayGameTeam()};
  switch (row->mode) {
    case PACKAGE_MODE_GAME: search.Try(nullptr, nullptr, nullptr); break;
    case PACKAGE_MODE_PLAYER:
      for (const TEAMDATA* t : sides)
        for (int32_t i = 0; i < HQL::PlayerCount(t); ++i)
          if (const PLAYERDATA* p = t->players[i].get()) search.Try(nullptr, p, nullptr);
      break;
    // Both orders of two team-mates are tried, since first and second subject are separate roles.
    // A full roster of 20 means 20 x 19 = 380 evaluations a side, each of them a pass over the
    // candidate clips.
    case PACKAGE_MODE_PAIR:
      for (const TEAMDATA* t : sides)
        for (int32_t i = 0; i < HQL::PlayerCount(t); ++i)
          for (int32_t j = 0; j < HQL::PlayerCount(t); ++j) {
            const PLAYERDATA* a = t->players[i].get();
            const PLAYERDATA* b = t->players[j].get();
            if (a && b && a != b) search.Try(nullptr, a, b);
          }
      break;
    case PACKAGE_MODE_TEAM:
      for (const TEAMDATA* t : sides)
        if (t) search.Try(t, nullptr, nullptr);
      break;
    default: break;
  }
  *e = search.winner;
  // The copy above overwrites both flags with zeros, so they have to be set after it.
  e->valid = 1;
  e->found = search.best > 0 ? 1 : 0;
  return e->found;
}

// This getter and the two below read one cached entry, so as long as the cache is not cleared
// between calls, the team and players belong together.
const TEAMDATA* Replay_GetMomentBestTeam(int32_t row) {
  const HQL::SUBJECT_ENTRY* e = HQL::Filled(row);
  return e ? e->team : nullptr;
}
const PLAYERDATA* Replay_GetMomentBestPlayer(int32_t row) {
  const HQL::SUBJECT_ENTRY* e = HQL::Filled(row);
  return e ? e->player : nullptr;
}
const PLAYERDATA* Replay_GetMomentBestSecondPlayer(int32_t row) {
  const HQL::SUBJECT_ENTRY* e = HQL::Filled(row);
  return e ? e->second : nullptr;
}
int32_t Replay_IsHighlightPackageAvailable(int32_t row) { return HQL::Filled(row) ? 1 : 0; }
// Resets the current package, the focus team and the caches; the queue itself keeps its items.
void Replay_ClearMomentState() {
  HQL::current = {};
  HQL::focus_team = nullptr;
  Replay_InvalidateMomentSubjects();
}
// A reused slot may hold a capture that reads like the one before it (the
// same state word, clock stamp and participant count): its digest is read
// again too.
void Replay_InvalidateMomentSubjects() {
  std::memset(static_cast<void*>(HQL::subjects), 0, sizeof HQL::subjects);
  // Nulling the clip makes SlotDigest read the slot again. The sets still list the old captures
  // until the next RefreshSlots, which finds their old places through slot_entries.
  for (HQL::CLIP_DIGEST& d : HQL::slot_digests) d.clip = nullptr;
}

// Collects the row's clips into the queue as a trial, averages their scores and puts the old queue
// back. The result is -1 when no subjects or clips are found, which keeps it apart from a true
// average of 0.
float Replay_GetMomentScore(int32_t row, int32_t count) {
  const HQL::SUBJECT_ENTRY* e = HQL::Filled(row);
  if (!e) return -1.0f;
  REPLAY_QUEUE_COPY before;
  Replay_CopyPackageQueue(&before);
  Replay_ClearHighlightQueue();
  Replay_CollectMomentClips(e->team, e->player, e->second, row, count < REPLAY_QUEUE_MAX ? count : REPLAY_QUEUE_MAX,
                            0);
  float sum = 0.0f;
  int32_t n = 0;
  for (int32_t i = 0; i < HQL::count; ++i)
    if (const REPLAY_CAPTURE* c = HQL::items[i].clip) sum += Replay_GetCaptureScore(c), ++n;
  Replay_RestorePackageQueue(&before);
  return n > 0 ? sum / static_cast<float>(n) : -1.0f;
}

// Takes the clip of highest worth, with age as a deduction, whether or not it is already queued.
// If add is set, that one clip is queued up to count times while there is room; the result is 1
// whenever a clip was found.
int32_t Replay_PickRecentClip(int32_t, int32_t add, int32_t count) {
  HQL::BEST_CLIP pick;
  for (int32_t i = Replay_GetPlayClipCount() - 1; i >= 0; --i) {
    const REPLAY_CAPTURE* clip = Replay_GetPlayClip(i);
    if (Replay_IsClipValid(clip)) pick.Offer(clip);
  }
  const REPLAY_CAPTURE* best = pick.clip;
  if (!best) return 0;
  for (int32_t n = 0; add && n < count && Replay_GetQueueCount() < REPLAY_QUEUE_MAX; ++n) Replay_QueueHighlightClip(best);
  return 1;
}

int32_t Replay_StartReelForMoment(int32_t row, int32_t count, int32_t repeat) {
  // The first of the three getters to run may start the search, and the others then read its
  // entry, so the order in which the arguments are evaluated does not matter. Without a result all
  // three are null, and Replay_StartReel still clears the old queue.
  return Replay_StartReel(Replay_GetMomentBestTeam(row), Replay_GetMomentBestPlayer(row),
                          Replay_GetMomentBestSecondPlayer(row), row, count, repeat);
}
