/*
 * Plays a highlight teaser cut to music. Templates found in a resource context are checked once
 * and kept by pointer; a search then takes a template whose slots can all be filled from the
 * replay store, queueing one clip or moment per slot. When the reel runs, its callbacks start the
 * music stream and turn the current slot's events into cues, and the per-frame update fires those
 * against two clocks, the reel's and the music's. All of this shares one state record, so the
 * order is load, choose, acquire the music, play, release. The last part is separate: a replay
 * channel that packs the scoreboard into a few bytes per keyframe and blends the clocks on
 * playback.
 */
#include "presentation/flow/retease.h"

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/state/shared_cache.h"
#include "presentation/events/possession_events.h"
#include "presentation/flow/flow_handlers.h"
#include "presentation/flow/retease_services.h"
#include "presentation/packages/highlight_packages.h"
#include "presentation/packages/package_table.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "presentation/replay/highlight_packages.h"
#include "presentation/replay/highlight_reel.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"

// Templates store an index into this table, so the order of the rows is part of their data format.
// The best-moment search reads first and last as a range of moment kinds, the tagged search reads
// neither, and the others compare with first alone. Row 0 takes moment kinds 1 to 5, play type n
// sits at row 6 + n (21 at row 27), the tagged search at row 28 and clip kind n at row 28 + n (22
// at row 50).
const RETEASE_SLOT_KIND RETEASE_SLOT_KIND_TABLE[RETEASE_SLOT_KINDS] = {
    {RETEASE_SEARCH_BEST_MOMENT, 1, 5},  {RETEASE_SEARCH_BEST_MOMENT, 2, 5},  {RETEASE_SEARCH_BEST_MOMENT, 1, 1},
    {RETEASE_SEARCH_LAST_MOMENT, 2, 2},  {RETEASE_SEARCH_LAST_MOMENT, 3, 3},  {RETEASE_SEARCH_LAST_MOMENT, 4, 4},
    {RETEASE_SEARCH_LAST_MOMENT, 5, 5},  {RETEASE_SEARCH_PLAY_TYPE, 1, 1},    {RETEASE_SEARCH_PLAY_TYPE, 2, 2},
    {RETEASE_SEARCH_PLAY_TYPE, 3, 3},    {RETEASE_SEARCH_PLAY_TYPE, 4, 4},    {RETEASE_SEARCH_PLAY_TYPE, 5, 5},
    {RETEASE_SEARCH_PLAY_TYPE, 6, 6},    {RETEASE_SEARCH_PLAY_TYPE, 7, 7},    {RETEASE_SEARCH_PLAY_TYPE, 8, 8},
    {RETEASE_SEARCH_PLAY_TYPE, 9, 9},    {RETEASE_SEARCH_PLAY_TYPE, 10, 10},  {RETEASE_SEARCH_PLAY_TYPE, 11, 11},
    {RETEASE_SEARCH_PLAY_TYPE, 12, 12},  {RETEASE_SEARCH_PLAY_TYPE, 13, 13},  {RETEASE_SEARCH_PLAY_TYPE, 14, 14},
    {RETEASE_SEARCH_PLAY_TYPE, 15, 15},  {RETEASE_SEARCH_PLAY_TYPE, 16, 16},  {RETEASE_SEARCH_PLAY_TYPE, 17, 17},
    {RETEASE_SEARCH_PLAY_TYPE, 18, 18},  {RETEASE_SEARCH_PLAY_TYPE, 19, 19},  {RETEASE_SEARCH_PLAY_TYPE, 20, 20},
    {RETEASE_SEARCH_PLAY_TYPE, 21, 21},  {RETEASE_SEARCH_TAGGED_CLIP, 0, 0},  {RETEASE_SEARCH_CLIP_KIND, 1, 1},
    {RETEASE_SEARCH_CLIP_KIND, 2, 2},    {RETEASE_SEARCH_CLIP_KIND, 3, 3},    {RETEASE_SEARCH_CLIP_KIND, 4, 4},
    {RETEASE_SEARCH_CLIP_KIND, 5, 5},    {RETEASE_SEARCH_CLIP_KIND, 6, 6},    {RETEASE_SEARCH_CLIP_KIND, 7, 7},
    {RETEASE_SEARCH_CLIP_KIND, 8, 8},    {RETEASE_SEARCH_CLIP_KIND, 9, 9},    {RETEASE_SEARCH_CLIP_KIND, 10, 10},
    {RETEASE_SEARCH_CLIP_KIND, 11, 11},  {RETEASE_SEARCH_CLIP_KIND, 12, 12},  {RETEASE_SEARCH_CLIP_KIND, 13, 13},
    {RETEASE_SEARCH_CLIP_KIND, 14, 14},  {RETEASE_SEARCH_CLIP_KIND, 15, 15},  {RETEASE_SEARCH_CLIP_KIND, 16, 16},
    {RETEASE_SEARCH_CLIP_KIND, 17, 17},  {RETEASE_SEARCH_CLIP_KIND, 18, 18},  {RETEASE_SEARCH_CLIP_KIND, 19, 19},
    {RETEASE_SEARCH_CLIP_KIND, 20, 20},  {RETEASE_SEARCH_CLIP_KIND, 21, 21},  {RETEASE_SEARCH_CLIP_KIND, 22, 22},
};

namespace retease_local {

constexpr uint32_t kMusicKey = 0x7b197260u;
constexpr int32_t kMusicBeatEvent = 308;
constexpr float kMinimumLength = 3.0f;
constexpr float kStreamVolume = 0.6f;
constexpr float kMusicFade = 1.0f;
// One past the last clip kind in the slot table, so no clip-kind slot can ask for it; the in and
// out points treat such clips by their moment window instead of by markers.
constexpr int32_t kUnscoredClipKind = 23;
constexpr float kLowest = -3.4028235e38f;
// Length given to a speed interval until its closing event is met, long enough to stand for the
// rest of a clip.
constexpr float kOpenIntervalLength = 1000.0f;
constexpr uint32_t kFileHash = "retease.cpp"_kzhash;
constexpr char kTeaserMusicPrefix[] = "teasermusic_";
constexpr int32_t kReteasePackage = 4;

// Any entry may be null: each call in this code tests its pointer first and falls back to zero, to
// a refusal or to doing nothing. A new call needs the same test.
RETEASE_SERVICES services;

// One timed action of the clip now playing. Kinds: 0 does nothing, 1 pauses, 2 ends a pause, 3
// sets a rate, 4 seeks, 5 raises the beat event. For kinds 1, 3 and 4 the time is on the reel's
// clock, for the rest on the music's. The event field indexes the current slot's events, so a cue
// means nothing once the slot changes.
struct CUE {
  int32_t active, kind, event;
  float time;
};
// A playback rate over a half-open stretch of reel time: from belongs to it, to does not.
struct SPEED {
  float from, to, rate;
};

struct STATE {
  int32_t initialised;
  // Pointers into the resource's own bytes, not copies, so they hold only as long as that data
  // stays loaded.
  const RETEASE_TEMPLATE* templates[RETEASE_MAX_TEMPLATES];
  int32_t count;
  int32_t chosen;  // -1 none
  int32_t music_playing;
  int32_t playing;
  float music_time;
  CUE cues[RETEASE_MAX_CUES];
  int32_t cue_count;
  SPEED speeds[RETEASE_MAX_SPEEDS];
  int32_t speed_count;
  // Set while one acquire of the music resource is outstanding. It keeps acquire and release
  // paired, however often either is asked for.
  int32_t music_held;
  // Set when a release had to wait for a load; the per-frame update then tries again.
  int32_t release_pending;
  uint32_t stream;
  int32_t random_index;
  int32_t current_slot;  // the clip playing, -1 none
};
STATE state;

// Zero is a valid template and a valid slot, so clearing alone would read as "template 0 chosen,
// slot 0 playing"; the three indices need -1.
void Reset() {
  state = STATE{};
  state.chosen = -1;
  state.random_index = -1;
  state.current_slot = -1;
}

// Reads byte by byte, so the pointer needs no alignment and the result does not depend on the
// host's byte order.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Null when no template is chosen or the index lies outside its slots. The reel callbacks and the
// in and out points lean on this instead of testing the index themselves.
const RETEASE_SLOT* Slot(int32_t slot) {
  if (state.chosen < 0 || slot < 0) return nullptr;
  const RETEASE_TEMPLATE* t = state.templates[state.chosen];
  return slot < t->slot_count ? &t->slots[slot] : nullptr;
}

// Without the service every marker reads as 0, so cues placed on markers are due as soon as the
// clip runs.
float MarkerTime(const REPLAY_CAPTURE* clip, int32_t marker) {
  return services.Replay_GetClipMarkerTime ? services.Replay_GetClipMarkerTime(clip, marker) : 0.0f;
}
float ReelTime() { return services.Replay_GetReelTime ? services.Replay_GetReelTime() : 0.0f; }
void SetRate(float rate) {
  if (services.Replay_SetReelPlaybackRate) services.Replay_SetReelPlaybackRate(rate);
}

// The speed table of a slot from its type-4 events.
void BuildSpeeds(const RETEASE_SLOT& slot, const REPLAY_CAPTURE* clip) {
  // A type-4 event with a nonzero opens an interval at marker b with rate c, and one with a zero
  // closes it. Opening at 2.0 with rate 0.5 first gives {2, 1002, 0.5}; a close at 3.5 cuts it to
  // {2, 3.5, 0.5}.
  state.speed_count = 0;
  int32_t open = -1;
  for (int32_t i = 0; i < slot.event_count; ++i) {
    const RETEASE_EVENT& e = slot.events[i];
    if (e.type != 4) continue;
    const float t = MarkerTime(clip, e.b);
    if (e.a != 0) {
      if (state.speed_count >= RETEASE_MAX_SPEEDS - 1) continue;
      state.speeds[state.speed_count] = SPEED{t, t + kOpenIntervalLength, e.c};
      open = state.speed_count++;
    } else if (open >= 0) {
      state.speeds[open].to = t;
      open = -1;
    }
  }
  // A slot with no interval of its own gets one at normal speed, so the table is not empty while a
  // clip with a slot plays.
  if (state.speed_count == 0) state.speeds[state.speed_count++] = SPEED{0.0f, kOpenIntervalLength, 1.0f};
}

// A full table drops the cue without a word, so the events listed first in a slot have priority.
void AddCue(int32_t kind, int32_t event, float time) {
  if (state.cue_count >= RETEASE_MAX_CUES) return;
  state.cues[state.cue_count++] = CUE{1, kind, event, time};
}

// Handle 0 means no stream, and clearing it here makes a second stop harmless.
void StopStream() {
  if (state.stream && services.Audio_StopStream) services.Audio_StopStream(state.stream);
  state.stream = 0;
}

SHARED_RESOURCE_CACHE* Cache() { return GameMode_GetSharedCache(0); }

void AcquireMusic(SHARED_RESOURCE_CALLBACK callback) {
  // A second acquire while the music is held does nothing at all: its callback is not passed on
  // and will not run.
  if (state.music_held || state.chosen < 0) return;
  const char16_t* name = Presentation_GetReteaseMusicName(state.templates[state.chosen]);
  if (GameMode_AcquireSharedResource(Cache(), kMusicKey, name, nullptr, callback, 0, kFileHash, __LINE__))
    state.music_held = 1;
}

void TryRelease() {
  if (!state.music_held) {
    state.release_pending = 0;
    return;
  }
  // A release while the music still loads waits for the load.
  if (!GameMode_IsSharedResourceReady(Cache(), kMusicKey) && GameMode_IsResourceCacheBusy(Cache())) {
    // Reached only while the cache is busy. When the load has ended without the resource becoming
    // ready, the code goes on and releases, so a failed load does not stay pending for ever.
    state.release_pending = 1;
    return;
  }
  GameMode_ReleaseSharedResource(Cache(), kMusicKey, nullptr);
  state.music_held = 0;
  state.release_pending = 0;
}

void StartStreamOnLoad(int32_t result, SHARED_RESOURCE_ENTRY*) {
  if (result && services.Audio_PlayStreamFromResource)
    state.stream = services.Audio_PlayStreamFromResource(nullptr, kStreamVolume);
}

// Whether a UTF-16 name holds an 8-bit text.
int32_t NameContains(const char16_t* name, const char* text) {
  // A plain, case-sensitive substring search: "beat3" is found in u"loop_beat3_a" but not in
  // u"loop_Beat3_a". An empty text matches any name. The test of p[k] stops the inner loop at the
  // name's terminator, so a partial match at the end does not read past it.
  const size_t n = std::strlen(text);
  if (n == 0) return 1;
  for (const char16_t* p = name; *p; ++p) {
    size_t k = 0;
    while (k < n && p[k] && p[k] == static_cast<unsigned char>(text[k])) ++k;
    if (k == n) return 1;
  }
  return 0;
}


// Walks the moments of all usable possessions, keeps one candidate and queues it at the end.
// Best-moment and play-type rows keep the highest importance, the earlier moment winning a tie.
// Returns 0 and queues nothing when no moment fits.
int32_t FillMoment(const RETEASE_SLOT_KIND& row, int32_t scope) {
  if (!services.Replay_GetPossessionCount || !services.Replay_GetMomentCount || !services.Replay_GetMoment) return 0;
  int32_t best_possession = -1;
  const RETEASE_MOMENT* best = nullptr;
  const int32_t possessions = services.Replay_GetPossessionCount();
  for (int32_t p = 0; p < possessions; ++p) {
    if (services.Replay_IsPossessionUsable && !services.Replay_IsPossessionUsable(p, scope)) continue;
    const int32_t n = services.Replay_GetMomentCount(p);
    for (int32_t k = 0; k < n; ++k) {
      const RETEASE_MOMENT* m = services.Replay_GetMoment(p, k);
      // Moments shorter than three seconds are passed over whichever search is running.
      if (!m || m->end - m->start < kMinimumLength) continue;
      // The low 4 bits hold the moment's kind and the next 8 a signed play type. 0x151 gives kind
      // 1 and play type 0x15 = 21, which fits the row for play type 21; a stored 0xFF becomes -1
      // and matches no row.
      const int32_t kind = static_cast<int32_t>(m->packed & 0xFu);
      const int32_t play_type = static_cast<int8_t>((m->packed >> 4) & 0xFFu);
      switch (row.search) {
        case RETEASE_SEARCH_BEST_MOMENT:
          if (kind < row.first || kind > row.last || m->importance == 0) continue;
          if (best && m->importance <= best->importance) continue;
          break;
        case RETEASE_SEARCH_LAST_MOMENT:
          if (kind != row.first) continue;
          // There is no comparison with the candidate here, so each later match replaces the one
          // before and the last in walk order wins, even with importance 0.
          break;
        case RETEASE_SEARCH_PLAY_TYPE:
          if (kind != 1 || play_type != row.first || m->importance == 0) continue;
          if (best && m->importance <= best->importance) continue;
          break;
        default:
          return 0;
      }
      best = m;
      best_possession = p;
    }
  }
  if (!best) return 0;
  if (services.Replay_QueueMoment) services.Replay_QueueMoment(best_possession, best);
  return 1;
}

// Picks the usable clip with the highest score, the earlier one on a tie, and queues it. Returns 0
// when none fits.
int32_t FillClip(const RETEASE_SLOT_KIND& row, int32_t scope) {
  if (!services.Replay_GetClipCount || !services.Replay_GetClip) return 0;
  const REPLAY_CAPTURE* best = nullptr;
  float best_score = 0.0f;
  const int32_t n = services.Replay_GetClipCount();
  for (int32_t i = 0; i < n; ++i) {
    const REPLAY_CAPTURE* clip = services.Replay_GetClip(i);
    if (!clip || (services.Replay_IsClipUsable && !services.Replay_IsClipUsable(clip, scope))) continue;
    const int32_t kind = Replay_GetClipKind(clip);
    if (row.search == RETEASE_SEARCH_TAGGED_CLIP) {
      const auto tagged = [clip](int32_t tag) {
        return services.Replay_ClipHasTag && services.Replay_ClipHasTag(clip, tag);
      };
      if (!tagged(1) && !tagged(13) && !tagged(22) && kind != 18 && kind != 7 && kind != 8 && kind != 10) continue;
    } else if (kind != row.first) {
      continue;
    }
    const float score = Presentation_GetClipScore(clip);
    // Testing best first lets the first fitting clip in whatever its score, so a clip with the
    // lowest possible score can still fill a slot when nothing else does.
    if (best && score <= best_score) continue;
    best = clip;
    best_score = score;
  }
  if (!best) return 0;
  if (services.Replay_QueueHighlightClip) services.Replay_QueueHighlightClip(best);
  return 1;
}

// Fills slots in order, each adding to the highlight queue, so that queue item i belongs to slot i
// as the clip-start callback expects. A failure part way leaves the earlier slots' clips queued,
// and the caller has to clear them. A template with no slots counts as filled.
int32_t FillTemplate(const RETEASE_TEMPLATE* t, int32_t slot_limit, int32_t scope) {
  const int32_t n = slot_limit < t->slot_count ? slot_limit : t->slot_count;
  for (int32_t s = 0; s < n; ++s)
    if (!Presentation_FillReteaseSlot(t->slots[s].kind, scope)) return 0;
  return 1;
}

// The sums of pauses (type 3, rate-weighted) and seeks (type 5) over the
// events whose marker lies before (or, for `after`, at or after) t2.
void PausesAndSeeks(const RETEASE_SLOT& slot, const REPLAY_CAPTURE* clip, float t2, int32_t after, float* pauses,
                    float* seeks) {
  *pauses = 0.0f;
  *seeks = 0.0f;
  for (int32_t i = 0; i < slot.event_count; ++i) {
    const RETEASE_EVENT& e = slot.events[i];
    if (e.type != 3 && e.type != 5) continue;
    const float t = MarkerTime(clip, e.a);
    // With after at 0 this keeps markers before t2, with after at 1 those at or past it. A marker
    // exactly at t2 therefore counts on the later side and not on both.
    if ((t < t2) == (after != 0)) continue;
    // A pause is given in music seconds, and multiplying by the rate at its marker turns it into
    // the reel time not played meanwhile: 2 s at rate 0.5 is 1 s of reel. Seeks are already in
    // reel time.
    if (e.type == 3)
      *pauses += Presentation_GetReteaseRate(t) * e.c;
    else
      *seeks += e.c;
  }
}

const RETEASE_EVENT* FirstOfType(const RETEASE_SLOT& slot, int32_t type) {
  for (int32_t i = 0; i < slot.event_count; ++i)
    if (slot.events[i].type == type) return &slot.events[i];
  return nullptr;
}

}  // namespace retease_local

namespace RL = retease_local;

// The table is copied, so the caller's own may go away afterwards, but later changes to it have no
// effect until it is set again. Null empties all entries.
void Presentation_SetReteaseServices(const RETEASE_SERVICES* s) { RL::services = s ? *s : RETEASE_SERVICES{}; }
const RETEASE_SERVICES& Presentation_GetReteaseServices() { return RL::services; }

float Presentation_GetClipScore(const REPLAY_CAPTURE* clip) {
  if (!clip) return RL::kLowest;
  if (Replay_GetClipKind(clip) == RL::kUnscoredClipKind) return RL::kLowest;
  const RETEASE_SERVICES& s = RL::services;
  const float base = s.Replay_GetClipBaseValue ? s.Replay_GetClipBaseValue(clip) : 0.0f;
  const float segments = s.Replay_GetClipSegmentValues ? s.Replay_GetClipSegmentValues(clip) : 0.0f;
  return base + segments;
}

// ---- the template ----

int32_t Presentation_CheckReteaseTemplate(const void* data, uint32_t bytes) {
  // The handler's refusals, one code each.
  if (!data || bytes < RETEASE_MUSIC_OFFSET + 2) return 1;
  // The size test above covers only the fixed part of the template. The slot reads below have no
  // bounds test of their own, so they depend on RETEASE_MUSIC_OFFSET lying past the last of
  // RETEASE_MAX_SLOTS slots.
  const auto* p = static_cast<const uint8_t*>(data);
  const int32_t count = static_cast<int32_t>(RL::Le32(p + RETEASE_COUNT_OFFSET));
  // The count is read as signed, so a stored value of 0x80000000 or more turns negative and is
  // refused here too.
  if (count < 0 || count > RETEASE_MAX_SLOTS) return 2;
  for (int32_t s = 0; s < count; ++s) {
    const uint8_t* slot = p + RETEASE_SLOTS_OFFSET + static_cast<uint32_t>(s) * sizeof(RETEASE_SLOT);
    const int32_t kind = static_cast<int32_t>(RL::Le32(slot + offsetof(RETEASE_SLOT, kind)));
    const int32_t events = static_cast<int32_t>(RL::Le32(slot + offsetof(RETEASE_SLOT, event_count)));
    // A count read as stored would run past the slot's ten events.
    if (events < 0 || events > RETEASE_MAX_EVENTS) return 3;
    // The kind is used as an index into the slot table.
    if (kind < 0 || kind >= RETEASE_SLOT_KINDS) return 4;
  }
  // The music name must end inside the data, since it is later handed out as a bare pointer with
  // no length. Stepping by two looks for a whole 16-bit zero, not for two zero bytes that straddle
  // characters.
  for (uint32_t at = RETEASE_MUSIC_OFFSET; at + 2 <= bytes; at += 2)
    if (p[at] == 0 && p[at + 1] == 0) return 0;
  return 5;
}

const char16_t* Presentation_GetReteaseMusicName(const RETEASE_TEMPLATE* t) {
  if (!t) return u"";
  return reinterpret_cast<const char16_t*>(reinterpret_cast<const uint8_t*>(t) + RETEASE_MUSIC_OFFSET);
}

void Presentation_LoadReteaseTemplatesFrom(KZRESOURCECONTEXT* context) {
  // The reset forgets a held music without giving it back, so any hold has to be released before
  // templates are loaded again. It also runs when the context turns out to be missing, which
  // leaves an empty list.
  RL::Reset();
  RL::state.initialised = 1;
  if (!context || !context->header) return;
  KZPACKAGE_HEADER* h = context->header;
  for (uint32_t i = 0; i < h->item_count && RL::state.count < RETEASE_MAX_TEMPLATES; ++i) {
    RESOURCE_ITEM* item = h->Item(i);
    if (!item || item->type_hash != RETEASE_RESOURCE_TYPE || !Util_IsResourceItemBound(context, item)) continue;
    const void* data = nullptr;
    const uint32_t bytes = Presentation_GetResourceItemBytes(item, h, RETEASE_TEMPLATE_KIND, &data);
    // Templates that fail the check are left out here because later code uses their counts, kinds
    // and names without testing them again.
    if (Presentation_CheckReteaseTemplate(data, bytes) != 0) continue;
    RL::state.templates[RL::state.count++] = static_cast<const RETEASE_TEMPLATE*>(data);
  }
}

void Presentation_LoadReteaseTemplates() {
  Presentation_LoadReteaseTemplatesFrom(Util_FindContext(&Util_GetResourceRegistry().contexts, RETEASE_CONTEXT_HASH));
}

// The stream is stopped first because it plays from the resource that is released next. If that
// release has to wait, the hold and the pending mark are carried over the reset so that the
// per-frame update can still finish it.
void Presentation_ClearRetease() {
  RL::StopStream();
  RL::TryRelease();
  const int32_t pending = RL::state.release_pending;
  RL::Reset();
  RL::state.music_held = pending;
  RL::state.release_pending = pending;
}

int32_t Presentation_GetReteaseTemplateCount() { return RL::state.count; }
const RETEASE_TEMPLATE* Presentation_GetReteaseTemplate(int32_t i) {
  return i >= 0 && i < RL::state.count ? RL::state.templates[i] : nullptr;
}
int32_t Presentation_GetChosenReteaseIndex() { return RL::state.chosen; }

// ---- the search ----

int32_t Presentation_FillReteaseSlot(int32_t kind, int32_t period_scope) {
  if (kind < 0 || kind >= RETEASE_SLOT_KINDS) return 0;
  const RETEASE_SLOT_KIND& row = RETEASE_SLOT_KIND_TABLE[kind];
  if (row.search == RETEASE_SEARCH_TAGGED_CLIP || row.search == RETEASE_SEARCH_CLIP_KIND)
    return RL::FillClip(row, period_scope);
  return RL::FillMoment(row, period_scope);
}

// Returns 1 when a template is chosen and fillable. A template already chosen is the only one
// tried; if it no longer fills, the choice is dropped and the call returns 0, and the next call
// searches the whole list. With none chosen, the first that fills wins, in load order.
int32_t Presentation_FindReteaseTemplate(const RETEASE_REQUEST* request, int32_t slot_limit, int32_t keep_queue) {
  const int32_t scope = request ? request->period_scope : 0;
  if (RL::state.chosen >= 0) {
    Replay_ClearHighlightQueue();
    if (!RL::FillTemplate(RL::state.templates[RL::state.chosen], slot_limit, scope)) RL::state.chosen = -1;
  } else {
    const char* name = RL::services.Presentation_GetTeaserScriptName ? RL::services.Presentation_GetTeaserScriptName()
                                                                      : nullptr;
    // A teaser script name can narrow the search: from "intro_teasermusic_drums" the suffix is
    // "drums", and only templates whose music name contains it are tried. Without the prefix all
    // are tried.
    const char* suffix = name ? std::strstr(name, RL::kTeaserMusicPrefix) : nullptr;
    // sizeof counts the terminator, so the step is 13 - 1 = 12 characters.
    if (suffix) suffix += sizeof(RL::kTeaserMusicPrefix) - 1;
    for (int32_t i = 0; i < RL::state.count; ++i) {
      const RETEASE_TEMPLATE* t = RL::state.templates[i];
      if (suffix && !RL::NameContains(Presentation_GetReteaseMusicName(t), suffix)) continue;
      if (RL::FillTemplate(t, slot_limit, scope)) {
        RL::state.chosen = i;
        break;
      }
      // Removes what the failed template had already queued, or the next one's clips would no
      // longer line up with its slots.
      Replay_ClearHighlightQueue();
    }
  }
  // With keep_queue 0 the caller wants the choice alone, not the clips.
  if (!keep_queue) Replay_ClearHighlightQueue();
  return RL::state.chosen >= 0 ? 1 : 0;
}

// Serves two calls: with build set it leaves the queue filled for the reel and the template
// chosen, otherwise it answers whether that could be done and leaves no trace.
int32_t Presentation_ReteaseRecipe(const TEAMDATA*, const PLAYERDATA*, const PLAYERDATA*, int32_t row, int32_t build,
                                   int32_t) {
  const PACKAGE_ROW* r = Presentation_GetPackageRow(row);
  const RETEASE_REQUEST request{r ? r->scope : 0};
  // The reel asks with count 0: the template's slots set the clips, all of them.
  if (build) return Presentation_FindReteaseTemplate(&request, RETEASE_MAX_SLOTS, 1);
  // Availability: the search clears and fills the queue and may choose or
  // drop a template; both are put back as they were.
  REPLAY_QUEUE_COPY kept;
  Replay_CopyPackageQueue(&kept);
  const int32_t chosen = RL::state.chosen;
  const int32_t found = Presentation_FindReteaseTemplate(&request, RETEASE_MAX_SLOTS, 0);
  RL::state.chosen = chosen;
  Replay_RestorePackageQueue(&kept);
  return found;
}

namespace retease_store_local {

// The moments of the possessions as the search reads them, converted from
// the store's records; the search holds their addresses only within one
// slot's walk, so the walk's start clears them.
std::map<std::pair<int32_t, int32_t>, RETEASE_MOMENT> moments;

// Refusing clips already in the queue is what keeps two slots of one template from showing the
// same clip.
int32_t Usable(const REPLAY_CAPTURE* clip, int32_t scope) {
  return clip && Replay_IsClipShown(clip) && Presentation_IsClipInPeriodScope(clip, scope) && !Replay_IsClipQueued(clip)
             ? 1
             : 0;
}

}  // namespace retease_store_local

void Presentation_BindReteaseToHighlightStore(RETEASE_SERVICES* s) {
  namespace RSL = retease_store_local;
  // Sets the search and queue entries only; the reel, audio and overlay entries stay as the caller
  // had them. The table still has to be passed to Presentation_SetReteaseServices, as that takes a
  // copy.
  if (!s) return;
  s->Replay_GetPossessionCount = [] {
    RSL::moments.clear();
    return Replay_GetAmbientClipCount();
  };
  s->Replay_IsPossessionUsable = [](int32_t p, int32_t scope) { return RSL::Usable(Replay_GetAmbientClip(p), scope); };
  s->Replay_GetMomentCount = [](int32_t p) { return Replay_GetMomentCount(Replay_GetAmbientClip(p)); };
  s->Replay_GetMoment = [](int32_t p, int32_t k) -> const RETEASE_MOMENT* {
    REPLAY_MOMENT m;
    if (!Replay_GetMoment(Replay_GetAmbientClip(p), k, &m)) return nullptr;
    // A std::map does not move its nodes on insertion, so the address returned stays valid while
    // further moments are added. The search needs this, as it holds its best moment across the
    // walk.
    RETEASE_MOMENT& out = RSL::moments[{p, k}];
    out = RETEASE_MOMENT{m.word, m.rating, m.start, m.end, m.subject, m.subject, m.second_subject};
    return &out;
  };
  s->Replay_GetClipCount = [] { return Replay_GetPlayClipCount(); };
  s->Replay_GetClip = [](int32_t i) -> const REPLAY_CAPTURE* { return Replay_GetPlayClip(i); };
  s->Replay_IsClipUsable = [](const REPLAY_CAPTURE* c, int32_t scope) { return RSL::Usable(c, scope); };
  s->Replay_ClipHasTag = [](const REPLAY_CAPTURE* c, int32_t tag) { return Replay_ClipHasTag(c, tag); };
  s->Replay_GetClipBaseValue = [](const REPLAY_CAPTURE* c) { return Replay_GetCaptureScore(c); };
  // The search hands back only an address, so the entry with that address is looked up to recover
  // its possession and moment number. The store's record is then read again, because the team is
  // not among the values converted for the search.
  s->Replay_QueueMoment = [](int32_t p, const RETEASE_MOMENT* moment) {
    for (const auto& [key, m] : RSL::moments) {
      if (&m != moment) continue;
      REPLAY_MOMENT source;
      if (!Replay_GetMoment(Replay_GetAmbientClip(key.first), key.second, &source) ||
          !Replay_QueueHighlightClip(Replay_GetAmbientClip(p)))
        return;
      // The clip just queued is the last item, and the moment's window, players and team are
      // attached to it.
      const int32_t last = Replay_GetQueueCount() - 1;
      Replay_SetQueuePresentation(last, &source);
      Replay_SetQueuePlayer(last, source.subject);
      Replay_SetQueueSecondPlayer(last, source.second_subject);
      Replay_SetQueueTeam(last, source.team);
      return;
    }
  };
  s->Replay_QueueHighlightClip = [](const REPLAY_CAPTURE* c) { Replay_QueueHighlightClip(c); };
}

void Presentation_PrepareRetease() {
  if (RL::state.chosen < 0) {
    const RETEASE_REQUEST empty{0};
    Presentation_FindReteaseTemplate(&empty, RETEASE_MAX_SLOTS, 0);
  }
  // No callback is given, so loading does not start the music; the stream starts with the reel's
  // first clip. Without a chosen template this does nothing.
  RL::AcquireMusic(nullptr);
}

void Presentation_ChooseRandomRetease() {
  if (RL::services.Online_IsOnlineGame && RL::services.Online_IsOnlineGame()) return;
  // A held music belongs to the template already chosen, so the choice must not change under it.
  // The count test also guards the remainder below against division by zero.
  if (RL::state.music_held || RL::state.count == 0) return;
  RL::state.random_index =
      static_cast<int32_t>(static_cast<uint32_t>(Util_RandomIntInRange(0, 0x7fffffff)) %
                           static_cast<uint32_t>(RL::state.count));
  // Chosen without asking whether its slots can be filled; a later search tries it and drops it if
  // they cannot. Here the stream starts as soon as the music has loaded.
  RL::state.chosen = RL::state.random_index;
  RL::AcquireMusic(RL::StartStreamOnLoad);
}

void Presentation_PlayRetease() {
  Replay_PreparePackageReel(RL::kReteasePackage, 0, 0, 1);
  // The callbacks are set before Replay_GoReel so that they are in place for the first clip, which
  // starts the music and sets its clock to zero.
  Replay_PlayQueuedClips(0);
  if (RL::services.Replay_SetReelCallbacks)
    RL::services.Replay_SetReelCallbacks(Presentation_OnReteaseClipStart, Presentation_OnReteaseReelStart,
                                         Presentation_OnReteaseReelEnd);
  Replay_GoReel();
  RL::state.playing = 1;
  if (RL::services.Audio_FadeOutMusic) RL::services.Audio_FadeOutMusic(RL::kMusicFade);
  if (RL::services.Audio_StartPendingSequence) RL::services.Audio_StartPendingSequence();
}

void Presentation_ReleaseRetease() {
  // The stream goes first, as it plays from the resource released next.
  RL::StopStream();
  RL::TryRelease();
}

int32_t Presentation_IsReteasePlaying() { return RL::state.playing; }
int32_t Presentation_IsReteaseReady() {
  return RL::state.chosen >= 0 && RL::state.music_held && GameMode_IsSharedResourceReady(RL::Cache(), RL::kMusicKey)
             ? 1
             : 0;
}

// ---- the reel's callbacks and the cues ----

void Presentation_OnReteaseReelStart() { RL::state.music_playing = 1; }

void Presentation_OnReteaseClipStart(int32_t clip_index) {
  // The package reel plays the queue in order: its clip i is queue item i.
  const REPLAY_CAPTURE* clip = Replay_GetQueueClip(clip_index);
  // The music clock is zeroed with the stream's start and runs on through later clips, so the
  // slots' music times are all measured from the start of the first clip.
  if (clip_index == 0) {
    if (RL::services.Audio_PlayStreamFromResource)
      RL::state.stream = RL::services.Audio_PlayStreamFromResource(nullptr, RL::kStreamVolume);
    RL::state.music_time = 0.0f;
  }
  RL::state.current_slot = clip_index;
  // Cues of the previous clip that have not fired are dropped, as their event numbers refer to its
  // slot.
  RL::state.cue_count = 0;
  const RETEASE_SLOT* slot = RL::Slot(clip_index);
  if (!slot) return;
  RL::BuildSpeeds(*slot, clip);
  for (int32_t i = 0; i < slot->event_count; ++i) {
    const RETEASE_EVENT& e = slot->events[i];
    switch (e.type) {
      // Type 1 acts at once, with field a selecting the effect; the other types become cues or,
      // for type 2, are read elsewhere.
      case 1:
        if (e.a == 0 && RL::services.Replay_StartReelBloom) RL::services.Replay_StartReelBloom(e.c);
        if (e.a == 1) Replay_SetReelFade(nullptr, 0xff000000u, e.c, 0.0f);
        if (e.a == 2 && RL::services.Replay_SetReelStateWord) RL::services.Replay_SetReelStateWord(21, e.b);
        break;
      // Type 2 ties a marker to a moment in the music. The in and out points read it, so it needs
      // no cue.
      case 2:
        break;
      case 3:
        RL::AddCue(1, i, RL::MarkerTime(clip, e.a));
        break;
      // The marker is in b here, unlike types 3 and 5, because a says whether the interval opens
      // or closes.
      case 4:
        RL::AddCue(3, i, RL::MarkerTime(clip, e.b));
        break;
      case 5:
        RL::AddCue(4, i, RL::MarkerTime(clip, e.a));
        break;
      case 6:
        RL::AddCue(5, i, e.c);
        break;
      default:
        RL::AddCue(0, i, e.c);
        break;
    }
  }
}

// Ends playback but keeps the template and the hold on the music; giving the music back is left to
// Presentation_ReleaseRetease.
void Presentation_OnReteaseReelEnd() {
  RL::state.music_playing = 0;
  RL::state.playing = 0;
  RL::state.speed_count = 0;
  RL::state.cue_count = 0;
  RL::state.current_slot = -1;
  RL::StopStream();
  if (RL::services.Replay_ClearReelEndWords) RL::services.Replay_ClearReelEndWords();
}

int32_t Presentation_GetReteaseCueCount() { return RL::state.cue_count; }
float Presentation_GetReteaseMusicTime() { return RL::state.music_time; }

float Presentation_GetReteaseRate(float t) {
  for (int32_t i = 0; i < RL::state.speed_count; ++i)
    if (RL::state.speeds[i].from <= t && t < RL::state.speeds[i].to) return RL::state.speeds[i].rate;
  return 1.0f;
}

void Presentation_UpdateRetease(float dt) {
  // Comes before the test of initialised, since a clear resets that flag while a release may still
  // be waiting.
  if (RL::state.release_pending) RL::TryRelease();
  if (!RL::state.initialised || !RL::state.music_playing) return;
  // Music time runs with the presentation's frames, so a replayed re-tease
  // cues the same frames.
  RL::state.music_time += dt;
  const RETEASE_SLOT* slot = RL::Slot(RL::state.current_slot);
  const float reel = RL::ReelTime();
  // cue_count is read again on each pass, so an end of pause added below is seen in the same
  // frame; a pause of length 0 therefore ends at once.
  for (int32_t i = 0; i < RL::state.cue_count; ++i) {
    RL::CUE& cue = RL::state.cues[i];
    if (!cue.active) continue;
    // The end of a pause has to run on the music's clock, because the reel's clock stands still at
    // rate 0 and would not reach it.
    const int32_t on_reel = cue.kind == 1 || cue.kind == 3 || cue.kind == 4;
    if ((on_reel ? reel : RL::state.music_time) < cue.time) continue;
    cue.active = 0;
    const float c = slot && cue.event >= 0 ? slot->events[cue.event].c : 0.0f;
    switch (cue.kind) {
      case 1:
        RL::SetRate(0.0f);
        // A pause of 0.5 s that fires at music time 10.2 adds its end at 10.7.
        RL::AddCue(2, cue.event, RL::state.music_time + c);
        break;
      case 2:
        // Looks the rate up instead of going back to 1, so a pause inside a slow interval resumes
        // slowly.
        RL::SetRate(Presentation_GetReteaseRate(reel));
        break;
      case 3:
        // Opening and closing events both come here, each setting its own c as the new rate.
        RL::SetRate(c);
        break;
      case 4:
        if (RL::services.Replay_SeekReel) RL::services.Replay_SeekReel(c);
        break;
      case 5:
        if (RL::services.ScriptBind_RaiseGameEventEx) RL::services.ScriptBind_RaiseGameEventEx(RL::kMusicBeatEvent);
        break;
      default:
        break;
    }
  }
}

// ---- in and out points ----

int32_t Presentation_GetReteaseInPoint(const REPLAY_CAPTURE* clip, int32_t s, float* out) {
  const RETEASE_SLOT* slot = RL::Slot(s);
  if (!slot || slot->event_count == 0 || !out) return 0;
  // How far the music already is into the slot; it shortens the stretch still to be covered when
  // the question is asked late.
  const float e = RL::state.music_time - slot->music_start;
  // Such clips are centred on their moment. For a window of 10 to 16 and a slot with 4 s of music
  // left, the middle is 13, so the in point is 11 and the out point 15.
  if (clip && Replay_GetClipKind(clip) == RL::kUnscoredClipKind) {
    float from = 0.0f, to = 0.0f;
    if (!RL::services.Presentation_GetMomentWindow || !RL::services.Presentation_GetMomentWindow(clip, &from, &to))
      return 0;
    *out = (from + to) * 0.5f - (slot->music_end - slot->music_start - e) * 0.5f;
    return 1;
  }
  // Works back from the marker so that it lands on its music time b_float. With the marker at 12,
  // b_float 7, music_start 4, rate 1, the slot just begun and no pauses or seeks, the clip starts
  // at 12 - 3 = 9. Without a type-2 event there is no in point.
  const RETEASE_EVENT* first = RL::FirstOfType(*slot, 2);
  if (!first) return 0;
  const float t2 = RL::MarkerTime(clip, first->a);
  float pauses = 0.0f, seeks = 0.0f;
  RL::PausesAndSeeks(*slot, clip, t2, 0, &pauses, &seeks);
  *out = t2 - Presentation_GetReteaseRate(t2) * (first->b_float - slot->music_start - e) - pauses + seeks;
  return 1;
}

int32_t Presentation_GetReteaseOutPoint(const REPLAY_CAPTURE* clip, int32_t s, float* out) {
  const RETEASE_SLOT* slot = RL::Slot(s);
  if (!slot || !out) return 0;
  const float e = RL::state.music_time - slot->music_start;
  if (clip && Replay_GetClipKind(clip) == RL::kUnscoredClipKind) {
    float from = 0.0f, to = 0.0f;
    if (RL::services.Presentation_GetMomentWindow && RL::services.Presentation_GetMomentWindow(clip, &from, &to)) {
      *out = (from + to) * 0.5f + (slot->music_end - slot->music_start - e) * 0.5f;
      return 1;
    }
    *out = slot->music_end + RL::ReelTime() - slot->music_start;
    return 1;
  }
  // Counts forward from the marker: at 12 with b_float 7, music_end 8, rate 1 and a later pause of
  // 0.5 s, the clip ends at 12 + 1 - 0.5 = 12.5. Without a type-2 event the current reel position
  // stands in for the marker and music_start for its music time.
  const RETEASE_EVENT* first = RL::FirstOfType(*slot, 2);
  const float t2 = first ? RL::MarkerTime(clip, first->a) : RL::ReelTime();
  const float v2 = first ? first->b_float : slot->music_start;
  float pauses = 0.0f, seeks = 0.0f;
  RL::PausesAndSeeks(*slot, clip, t2, 1, &pauses, &seeks);
  *out = t2 + Presentation_GetReteaseRate(t2) * (slot->music_end - v2) - pauses + seeks;
  return 1;
}

// ---- the scoreboard channel ----

namespace retease_local {
REPLAY_SCOREBOARD decoded{};

uint32_t Whole(float seconds, uint32_t limit) {
  // Written as a negation so that NaN gives 0 as well as zero and negative times.
  if (!(seconds > 0.0f)) return 0;
  // Rounds up, so a running clock reads 0 only when it is spent: 0.2 becomes 1 and 11.3 becomes
  // 12. The limit is compared before the cast, so a huge value cannot overflow it.
  const float c = std::ceil(seconds);
  return c >= static_cast<float>(limit) ? limit : static_cast<uint32_t>(c);
}
// Works for falling values too, as clocks count down: from 24 to 23 at 0.5 gives 23.5. A fraction
// outside 0 to 1 is held at the nearer end.
float Between(float a, float b, float f) {
  const float v = a + (b - a) * f;
  const float lo = a < b ? a : b, hi = a < b ? b : a;
  return v < lo ? lo : v > hi ? hi : v;
}
}  // namespace retease_local

// The first word holds the scores in 8 bits each, the game clock in 10 and the shot clock in 5;
// the limits 1023 and 31 are the most those fields hold, so neither spills over. Scores 98 and
// 101, 11.3 s and 24 s give 0x600C6562, stored low byte first as the decoder reads it. Scores keep
// their low 8 bits only.
void Presentation_EncodeScoreboard(const REPLAY_SCOREBOARD& b, uint8_t out[RETEASE_SCOREBOARD_BYTES]) {
  const uint32_t w0 = (static_cast<uint32_t>(b.score_one) & 0xFFu) | (static_cast<uint32_t>(b.score_two) & 0xFFu) << 8 |
                      RL::Whole(b.game_clock, 1023) << 16 | RL::Whole(b.shot_clock, 31) << 26;
  const uint32_t w1 = (static_cast<uint32_t>(b.period) & 7u) | (b.scorebug_flag ? 8u : 0u);
  for (int32_t i = 0; i < 4; ++i) {
    out[i] = static_cast<uint8_t>(w0 >> (8 * i));
    out[4 + i] = static_cast<uint8_t>(w1 >> (8 * i));
  }
}

// Only the two clocks are blended towards the next entry; scores, period and flag come from the
// earlier one, so they change when playback reaches the entry that holds them.
void Presentation_DecodeScoreboard(const uint8_t* entry, const uint8_t* next, float fraction) {
  if (!entry) return;
  // Without a next entry both ends are equal, and the clocks hold still whatever the fraction.
  if (!next) next = entry;
  const uint32_t a0 = RL::Le32(entry), a1 = RL::Le32(entry + 4), b0 = RL::Le32(next);
  REPLAY_SCOREBOARD& d = RL::decoded;
  d.score_one = static_cast<int32_t>(a0 & 0xFFu);
  d.score_two = static_cast<int32_t>((a0 >> 8) & 0xFFu);
  d.game_clock = RL::Between(static_cast<float>((a0 >> 16) & 0x3FFu), static_cast<float>((b0 >> 16) & 0x3FFu),
                             fraction);
  d.shot_clock = RL::Between(static_cast<float>((a0 >> 26) & 0x1Fu), static_cast<float>((b0 >> 26) & 0x1Fu),
                             fraction);
  d.period = static_cast<int32_t>(a1 & 7u);
  d.scorebug_flag = static_cast<int32_t>((a1 >> 3) & 1u);
}

const REPLAY_SCOREBOARD& Presentation_GetReplayScoreboard() { return RL::decoded; }

namespace retease_local {
void PlayScoreboard(REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float fraction) {
  // An entry too short to decode leaves the last board standing, and a short second entry is
  // treated as missing.
  if (la < RETEASE_SCOREBOARD_BYTES) return;
  Presentation_DecodeScoreboard(static_cast<const uint8_t*>(a),
                                lb >= RETEASE_SCOREBOARD_BYTES ? static_cast<const uint8_t*>(b) : nullptr, fraction);
}
REPLAY_CHANNEL MakeChannel() {
  REPLAY_CHANNEL c{RETEASE_SCOREBOARD_CHANNEL};
  c.apply.pair = &PlayScoreboard;
  return c;
}
// Linked into the replay stream by address, so it has to be a lasting object.
REPLAY_CHANNEL channel = MakeChannel();
}  // namespace retease_local

REPLAY_CHANNEL* Presentation_GetScoreboardChannel() { return &RL::channel; }
void Presentation_LinkScoreboardChannel() { Replay_LinkChannel(&RL::channel, 0); }
void Presentation_UnlinkScoreboardChannel() { Replay_UnlinkChannel(&RL::channel); }

void Presentation_RecordScoreboard() {
  if (RL::services.Main_GetMatchHoldCount && RL::services.Main_GetMatchHoldCount() > 0) return;
  if (Replay_IsReelInPhase6()) return;
  // A null next is taken to mean that the channel is not linked, and nothing is recorded.
  if (!RL::channel.next) return;
  // The board is encoded straight into the reserved bytes, so the reasons not to record are all
  // tested before the reservation.
  uint8_t* entry = static_cast<uint8_t*>(Replay_ReserveKeyframe(&RL::channel, RETEASE_SCOREBOARD_BYTES));
  if (!entry) return;
  const RULES_STATE* rules = Rules_GetState();
  REPLAY_SCOREBOARD b{};
  // Team one is the away side, team two the home side.
  b.score_one = Presentation_GetSideScore(1);
  b.score_two = Presentation_GetSideScore(0);
  b.game_clock = Rules_GetGameClock();
  // While the shot clock's timer is stopped, its full length is recorded instead of its current
  // value.
  b.shot_clock = Rules_IsTimerRunning(Rules_GetShotClockTimer()) ? Rules_GetShotClock() : Rules_GetShotClockLength();
  b.period = rules ? rules->period : 0;
  b.scorebug_flag = RL::services.Overlay_GetScorebugFlag ? RL::services.Overlay_GetScorebugFlag() : 0;
  Presentation_EncodeScoreboard(b, entry);
}
