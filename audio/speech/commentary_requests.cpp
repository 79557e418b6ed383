/*
 * Turns requests for spoken lines into segments of the commentary player's pending sequence. A
 * request resolves its subject through the service table, settles a variant and a take against one
 * speech lookup, often falling back to a broader variant, and appends the line found. If a
 * sequence is already open the line joins it and the opener commits; otherwise the request
 * reserves and commits its own. One shared state holds the holds, remembered subjects, timers and
 * a single waiting request, and a second one holds each user's recently heard takes. That memory
 * has to be loaded before it filters takes and saved to reach the profiles.
 */
#include "audio/speech/commentary_requests.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "audio/speech/commentary_player.h"
#include "audio/speech/speech_lookup.h"
#include "audio/speech/take_selectors.h"
#include "audio/system/audio_core.h"
#include "audio/system/audio_services.h"
#include "engine/math/random.h"

namespace commentary_requests_local {

COMMENTARY_STATE state{};
COMMENTARY_MEMORY memory{};

// Entries of the service table may be null, so the helpers below test each pointer before calling
// it and answer a neutral value: null for an object, -1 for a kind or an id.
const AUDIO_SERVICES& S() { return Audio_GetServices(); }
const void* Object(int32_t subject) {
  return (subject >= 0 && S().Overlay_GetSubjectObject) ? S().Overlay_GetSubjectObject(subject) : nullptr;
}
int32_t Kind(int32_t subject) { return S().Overlay_GetSubjectKind ? S().Overlay_GetSubjectKind(subject) : -1; }
// The id is cut to 16 bits, which keeps -1 free to mean that there is no team.
int32_t TeamId(const void* team) { return (team && S().Team_GetId) ? (S().Team_GetId(team) & 0xFFFF) : -1; }
int32_t SpeechId(const void* player) {
  return (player && S().Player_GetSpeechId) ? S().Player_GetSpeechId(player) : -1;
}
const void* HomeTeam() { return S().Match_GetHomeTeam ? S().Match_GetHomeTeam() : nullptr; }
// The generator flag of the picks: the commentary stream's online flag.
int32_t Flag() {
  const COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
  return p ? p->stream.online : 1;
}

// A stream name narrowed for the trace.
void Narrow(const char16_t* text, char* out, int32_t capacity) {
  int32_t n = 0;
  for (; text && text[n] && n + 1 < capacity; ++n) out[n] = char(text[n] < 128 ? text[n] : '?');
  out[n] = 0;
}

// Append and commit: a request that found no pending slot reserves one and
// commits it after appending. 1 when appended.
int32_t AppendAndCommit(const SPEECH_LINE_REF& ref, int32_t line, int32_t variant, int32_t take) {
  COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
  if (!p) return 0;
  // Remembering who reserved decides who commits. With a sequence already open the line is only
  // added, so several requests can build one sequence and its opener ends it.
  const bool reserved = !p->pending;
  if (reserved) COMMENTARY_PLAYER::Reserve(p, 0);
  if (!p->pending) return 0;
  Audio_AppendCommentaryLine(ref, line, variant, take);
  if (reserved) COMMENTARY_PLAYER::Commit(p);
  return 1;
}

// The step behind a hold. It answers 0, leaving its record in place, only while that record is
// unreleased and flag is 0. Otherwise it removes the record and answers 1. A key with no record
// also answers 1, so a hold whose record was dropped cannot block.
int32_t HoldCallback(int32_t flag, uint32_t argument) {
  const int32_t key = int32_t(argument);
  COMMENTARY_STATE& st = state;
  int32_t at = -1;
  for (int32_t i = 0; i < st.hold_count; ++i)
    if (st.holds[i].key == key) {
      at = i;
      break;
    }
  if (at < 0) return 1;
  if (!flag && !st.holds[at].released) return 0;
  // Closing the gap keeps the records in the order they were appended, which matters when a key
  // occurs twice: the release and this callback both take the first match.
  for (int32_t i = at; i + 1 < st.hold_count; ++i) st.holds[i] = st.holds[i + 1];
  st.holds[--st.hold_count] = COMMENTARY_HOLD{};
  // The wait is measured per hold, so the next one starts again from zero.
  st.hold_timer = 0;
  return 1;
}

// Queued by Audio_UpdateCommentaryTimers behind the running commentary. Clearing catch_up before
// raising the event lets the timers queue another such step later. A nonzero flag skips both.
int32_t CatchUpStep(int32_t flag, uint32_t) {
  if (flag) return 1;
  state.catch_up = 0;
  if (S().Director_RaiseEvent) S().Director_RaiseEvent(DIRECTOR_EVENT_CATCHUP, 0);
  return 1;
}

// The argument is the number of the rule function to call; a nonzero flag skips the call.
// Audio_ServiceCommentaryRequest puts functions 4 and 5 around a requested line this way.
int32_t RuleStep(int32_t flag, uint32_t function) {
  if (!flag && S().Script_CallRuleFunction) S().Script_CallRuleFunction(int32_t(function));
  return 1;
}

// Pick (take <= 0) or check a category take, then fetch the line.
int32_t CategoryLine(SPEECH_LOOKUP* l, int32_t category, int32_t line, int32_t variant, int32_t* take,
                     SPEECH_LINE_REF* ref) {
  // Works on a copy, so the caller's take changes only when both the pick and the fetch succeed.
  int32_t t = *take;
  if (!l->PickCategoryTake(category, line, variant, &t, Flag())) return 0;
  if (!l->GetCategoryLine(category, line, variant, t, ref)) return 0;
  *take = t;
  return 1;
}

// Minutes until an entry expires: the lifetime in the upper half of its second word, plus its
// stamp, minus the present minute. An entry stamped at 100 for 30 minutes has 20 left at 110 and 0
// from 130 on. The sum is done in signed 64 bits because an unsigned one would wrap to a huge
// value after expiry.
uint32_t Remaining(const COMMENTARY_MEMORY_SLOT& s, int32_t i) {
  const int64_t r = int64_t(s.entries[i][1] >> 16) + s.stamps[i] - memory.now;
  return r > 0 ? uint32_t(r) : 0;
}

// Writes a slot to its profile and then empties the slot, which also drops the profile pointer.
// Nothing more is remembered for that user until Audio_LoadCommentaryMemory attaches the profile
// again.
void SaveSlot(COMMENTARY_MEMORY_SLOT& s) {
  if (!s.profile) return;
  int32_t kept = 0;
  // Packs the entries in place, dropping unused and expired ones. kept never passes i, so no entry
  // is overwritten before it has been read.
  for (int32_t i = 0; i < s.count; ++i) {
    if (!(s.entries[i][0] & 1) || Remaining(s, i) == 0) continue;
    s.entries[kept][0] = s.entries[i][0];
    s.entries[kept][1] = s.entries[i][1];
    s.stamps[kept] = s.stamps[i];
    ++kept;
  }
  // Each entry takes three consecutive words of the profile: the two packed words and the stamp.
  // The whole range is written, with zeros after the last kept entry, so old entries do not come
  // back and the loader can count by the low bit of the first word.
  for (int32_t i = 0; i < COMMENTARY_MEMORY_ENTRIES; ++i) {
    const bool live = i < kept;
    s.profile[i * 3] = live ? s.entries[i][0] : 0;
    s.profile[i * 3 + 1] = live ? s.entries[i][1] : 0;
    s.profile[i * 3 + 2] = live ? s.stamps[i] : 0;
  }
  s = COMMENTARY_MEMORY_SLOT{};
}

}  // namespace commentary_requests_local

namespace CRL = commentary_requests_local;

COMMENTARY_STATE& Audio_GetCommentaryState() { return CRL::state; }
COMMENTARY_MEMORY& Audio_GetCommentaryMemory() { return CRL::memory; }

// Zero is a usable subject, variant, take or entry index, so after the blanket reset these fields
// need -1 to mean none. The reset also forgets all hold records and the waiting request.
void Audio_ClearCommentaryState() {
  CRL::state = COMMENTARY_STATE{};
  CRL::state.director_subject = -1;
  CRL::state.request.director_subject = -1;
  CRL::state.request.variant = -1;
  CRL::state.request.take = -1;
  CRL::state.last_loading_line = -1;
}

// A selector registered for the line has the last word. Without one, take starts at 1 and the
// pick's result is not tested, so the take returned is not proof that the line exists;
// Audio_ResolveGenericLine checks it.
int32_t Audio_PickGenericTake(SPEECH_LOOKUP* lookup, int32_t line, int32_t variant) {
  if (COMMENTARY_TAKE_SELECTOR f = Audio_FindTakeSelector(line)) return f(line);
  int32_t take = 1;
  lookup->PickTake(line, variant, &take, CRL::Flag(), INT_MIN, INT_MAX);
  return take;
}

// Searches from the most specific match to the loosest, and the first hit wins. A negative variant
// or take on entry is free. On failure both outputs have still been filled with the first choice,
// so only the result tells whether they can be used.
int32_t Audio_ResolveGenericLine(SPEECH_LOOKUP* l, int32_t line, int32_t* variant, int32_t* take) {
  const bool variant_free = *variant < 0, take_free = *take < 0;
  if (variant_free) *variant = CRL::S().ScriptBind_GetGameIntensity ? CRL::S().ScriptBind_GetGameIntensity() : 0;
  if (take_free) *take = Audio_PickGenericTake(l, line, *variant);
  if (l->GetLine(line, *variant, *take, nullptr)) return 1;
  // Take 999 is tried as a stand-by for the same variant before any other variant is considered.
  if (l->GetLine(line, *variant, 999, nullptr)) {
    *take = 999;
    return 1;
  }
  // Only a fully free request may wander over the variants. With intensity 6 and a line that
  // exists only in variant 2, the search misses 5, 4 and 3 and stops at 2. If nothing lies below,
  // the second loop scans 0 to 15 upwards. The take is picked anew for each variant, since takes
  // differ between them.
  if (variant_free && take_free) {
    for (int32_t v = *variant - 1; v >= 0; --v) {
      const int32_t t = Audio_PickGenericTake(l, line, v);
      if (l->GetLine(line, v, t, nullptr)) {
        *variant = v;
        *take = t;
        return 1;
      }
    }
    for (int32_t v = 0; v <= 15; ++v) {
      const int32_t t = Audio_PickGenericTake(l, line, v);
      if (l->GetLine(line, v, t, nullptr)) {
        *variant = v;
        *take = t;
        return 1;
      }
    }
  }
  // The last resort, open to fixed requests too, is the other of variants 0 and 1: variant 0 tries
  // 1, and any other variant tries 0.
  const int32_t other = *variant == 0 ? 1 : 0;
  if (l->GetLine(line, other, *take, nullptr)) {
    *variant = other;
    return 1;
  }
  if (l->GetLine(line, other, 999, nullptr)) {
    *variant = other;
    *take = 999;
    return 1;
  }
  return 0;
}

// Plays exactly the line given, without a pick or a fallback, so callers settle variant and take
// first. A negative take becomes 0. resident changes only the trace text.
int32_t Audio_PlayLookupLine(int32_t resident, SPEECH_LOOKUP* l, int32_t line, int32_t variant, int32_t take) {
  if (!Audio_IsCommentaryEnabled() || !l) return 0;
  if (take < 0) take = 0;
  SPEECH_LINE_REF ref{};
  if (!l->GetLine(line, variant, take, &ref)) return 0;
  const int32_t appended = CRL::AppendAndCommit(ref, line, variant, take);
  if (resident) {
    Audio_Trace("Cached line %05d(%02d)-%05d", line, variant, take);
  } else {
    char name[64];
    const AUDIO_STREAM_SOURCE* s = l->GetStreamName();
    CRL::Narrow(s ? s->file : nullptr, name, sizeof name);
    Audio_Trace("%s %05d(%02d)-%05d", name, line, variant, take);
  }
  return appended;
}

namespace commentary_requests_local {
// variant and take are passed by value, so the search can rewrite them here without touching the
// caller's copies.
int32_t PlayFromLookup(SPEECH_LOOKUP* l, int32_t line, int32_t variant, int32_t take) {
  if (!Audio_IsCommentaryEnabled()) return 0;
  if (!Audio_ResolveGenericLine(l, line, &variant, &take)) return 0;
  return Audio_PlayLookupLine(0, l, line, variant, take);
}
}  // namespace commentary_requests_local

int32_t Audio_PlayGenericLine(int32_t line, int32_t take, int32_t alternative, int32_t variant, int32_t subject) {
  if (!Audio_IsCommentaryEnabled()) return 0;
  // The even chance between the two takes applies only when both are given; a lone alternative is
  // ignored.
  if (take >= 0 && alternative >= 0 && Audio_MatchSoundChance(0.5f)) take = alternative;
  if (take < 0) take = -1;
  if (variant < 0) variant = -1;
  bool reserved = false;
  // The sequence is opened before the shot is held, so the hold and the line end up in the same
  // one. As the slot is then already pending, appending the line does not commit it, and the
  // commit below has to, even when no line was found.
  if (subject >= 0) {
    if (!Audio_HasPendingCommentary()) {
      Audio_RestartCommentary(0);
      reserved = true;
    }
    Audio_HoldShotForCommentary(subject);
  }
  const int32_t played = CRL::PlayFromLookup(Audio_GetSpeechLookup(0), line, variant, take);
  if (reserved) Audio_CommitCommentary();
  return played;
}

int32_t Audio_PlaySetLine(int32_t set, int32_t line, int32_t take) {
  return CRL::PlayFromLookup(Audio_GetSpeechLookup(set), line, -1, take < 0 ? -1 : take);
}

int32_t Audio_PlayStatSetLine(int32_t line, int32_t take) {
  return CRL::PlayFromLookup(Audio_GetSpeechLookup(7), line, -1, take < 0 ? -1 : take);
}

// Plays variant 0 or 1, whichever has this take, and tosses a coin when both do. The chosen
// variant is passed on as fixed, so the wider search over variants does not run.
int32_t Audio_PlayEitherVariantLine(int32_t line, int32_t take) {
  if (!Audio_IsCommentaryEnabled()) return 0;
  SPEECH_LOOKUP* l = Audio_GetSpeechLookup(0);
  const bool v0 = l->GetLine(line, 0, take, nullptr), v1 = l->GetLine(line, 1, take, nullptr);
  if (!v0 && !v1) return 0;
  int32_t variant = v0 ? 0 : 1;
  if (v0 && v1) variant = Util_RandomBitsToFloat(uint32_t(Audio_GetMatchSoundRandom().Next())) < 0.5f ? 1 : 0;
  return Audio_PlayGenericLine(line, take, -1, variant, -1);
}

// The situation service names the line and variant, and the subject's kind chooses the lookup: 4
// for kinds 0 and 1, 5 for kind 2, and the colour lines for kind 3. The second parameter has no
// effect.
int32_t Audio_PlaySubjectStatLine(int32_t subject, int32_t) {
  if (!Audio_IsCommentaryEnabled() || !CRL::S().GameSituation_GetStatLine) return 0;
  int32_t line = -1, variant = -1;
  CRL::S().GameSituation_GetStatLine(subject, &line, &variant);
  if (line < 0) return 0;
  switch (CRL::Kind(subject)) {
    case 0:
    case 1:
      // The player is noted and the timer restarted before the line is looked up, so both hold
      // even if no line is found.
      Audio_SetCommentaryPlayer(CRL::Object(subject));
      CRL::state.player_timer = 0;
      return CRL::PlayFromLookup(Audio_GetSpeechLookup(4), line, variant, -1);
    case 2: return CRL::PlayFromLookup(Audio_GetSpeechLookup(5), line, variant, -1);
    case 3: return Audio_PlayColourLine(line, subject, -1);
    default: return 0;
  }
}

// The stat line is an extra ahead of the generic one. Its result is dropped, and the return value
// speaks for the generic line alone.
int32_t Audio_PlayLineOrStat(int32_t line, int32_t subject, int32_t stat) {
  if (!Audio_IsCommentaryEnabled()) return 0;
  if (stat && subject >= 0 && CRL::Object(subject)) Audio_PlaySubjectStatLine(subject, 0);
  return Audio_PlayGenericLine(line, -1, -1, -1, -1);
}

int32_t Audio_PlayCommentaryLine(int32_t line, int32_t team_subject, int32_t take) {
  if (!Audio_IsCommentaryEnabled() || line < 0) return 0;
  const void* team = nullptr;
  // Subject -1 means no particular team, and the venue service is then asked with null. Any other
  // subject has to resolve to an object or nothing is played.
  if (team_subject != -1) {
    team = CRL::Object(team_subject);
    if (!team) return 0;
  }
  int32_t variant = CRL::S().Venue_GetSpeechVariant ? CRL::S().Venue_GetSpeechVariant(team) : -1;
  SPEECH_LOOKUP* l = Audio_GetSpeechLookup(2);
  int32_t t = take;
  bool ok = variant >= 0 && l->PickCategoryTake(115, line, variant, &t, 1);
  if (!ok) {
    // Starts again from the requested take, because the failed pick was given t to write to.
    // Variant 999 is the fallback for a venue without its own line.
    t = take;
    if (!l->PickCategoryTake(115, line, 999, &t, 1)) return 0;
    variant = 999;
  }
  SPEECH_LINE_REF ref{};
  if (!l->GetCategoryLine(115, line, variant, t, &ref)) return 0;
  const int32_t appended = CRL::AppendAndCommit(ref, line, variant, t);
  Audio_Trace("lines_ts %05d-%c%04d-%02d", line, 'S', variant, t);
  return appended;
}

int32_t Audio_PlayColourLine(int32_t line, int32_t subject, int32_t take) {
  if (!Audio_IsCommentaryEnabled() || line < 0 || subject < 0) return 0;
  const void* colour = CRL::Object(subject);
  if (!colour) return 0;
  // Bit 18 set means there is no specific variant, and a missing service is treated the same way.
  // Otherwise the variant sits from bit 8 upwards: the word 0x2A00 has bit 18 clear and gives
  // 0x2A, which is 42.
  const uint32_t word = CRL::S().Overlay_GetColourWord ? CRL::S().Overlay_GetColourWord(colour) : (1u << 18);
  SPEECH_LOOKUP* l = Audio_GetSpeechLookup(3);
  SPEECH_LINE_REF ref{};
  int32_t variant = -1, t = take;
  if (!(word & (1u << 18))) {
    variant = int32_t((word >> 8) & 0x7FF);
    if (!CRL::CategoryLine(l, 99, line, variant, &t, &ref)) variant = -1;
  }
  // Reached both when the word names no variant and when the named one has no line, so 9999 serves
  // as the common fallback.
  if (variant < 0) {
    variant = 9999;
    t = take;
    if (!CRL::CategoryLine(l, 99, line, variant, &t, &ref)) return 0;
  }
  const int32_t appended = CRL::AppendAndCommit(ref, line, variant, t);
  Audio_Trace("lines_cs %05d-%c%04d-%02d", line, 'C', variant, t);
  return appended;
}

namespace commentary_requests_local {
// The loading voice-over: reserved first, committed whatever is found.
int32_t Loading(int32_t slot, int32_t category, int32_t line, int32_t variant, int32_t take, const char* trace,
                char letter) {
  COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
  if (!p || line < 0) return 0;
  const bool reserved = !p->pending;
  if (reserved) COMMENTARY_PLAYER::Reserve(p, 0);
  SPEECH_LINE_REF ref{};
  int32_t t = take, appended = 0;
  // Reset before the search, so that a miss reads as -1 from Audio_GetLastLoadingLine instead of
  // the entry of an earlier line.
  state.last_loading_line = -1;
  // A variant of -1, from a subject that did not resolve, skips the lookup but still reaches the
  // commit below, so a slot reserved here is never left open.
  if (variant >= 0 && CategoryLine(Audio_GetSpeechLookup(slot), category, line, variant, &t, &ref) && p->pending) {
    Audio_AppendCommentaryLine(ref, line, variant, t);
    state.last_loading_line = ref.EntryIndex();
    Audio_Trace(trace, line, letter, variant, t);
    appended = 1;
  }
  if (reserved) COMMENTARY_PLAYER::Commit(p);
  return appended;
}
}  // namespace commentary_requests_local

int32_t Audio_PlayLoadingPlayerLine(int32_t line, int32_t subject, int32_t take) {
  const void* player = CRL::Object(subject);
  const int32_t id = player ? (CRL::SpeechId(player) & 0xFFFF) : -1;
  return CRL::Loading(8, 112, line, id, take, "loadingvo_ps %05d-%c%04d-%02d", 'P');
}

int32_t Audio_PlayLoadingTeamLine(int32_t line, int32_t subject, int32_t take) {
  return CRL::Loading(9, 116, line, CRL::TeamId(CRL::Object(subject)), take, "loadingvo_ts %05d-%c%04d-%02d", 'T');
}

int32_t Audio_PlayLoadingVenueLine(int32_t line, int32_t subject, int32_t take) {
  const int32_t v = CRL::S().Venue_GetSpeechVariant ? CRL::S().Venue_GetSpeechVariant(CRL::Object(subject)) : -1;
  return CRL::Loading(9, 115, line, v, take, "loadingvo_ts %05d-%c%04d-%02d", 'S');
}

int32_t Audio_GetLastLoadingLine() { return CRL::state.last_loading_line; }

// Tries the team's own id, then a variant for the home or the other side, then 999 for any team.
// For a home team with id 12 the order is 12, 997, 999; for its opponent 998 takes the middle
// place.
int32_t Audio_PlayTeamLine(int32_t line, int32_t subject, const COMMENTARY_TEAM_OPTIONS& o) {
  if (!Audio_IsCommentaryEnabled() || line < 0 || subject < 0) return 0;
  const void* team = CRL::Object(subject);
  if (!team) return 0;
  const bool home = team == CRL::HomeTeam();
  int32_t variant = CRL::TeamId(team);
  int32_t take = o.take;
  // The memory check may turn the take into -1, which leaves the choice to the lookup's own pick
  // in CategoryLine.
  if (o.check) Audio_PickCommentaryTake(0, 116, line, variant, 0, &take);
  SPEECH_LOOKUP* l = Audio_GetSpeechLookup(2);
  SPEECH_LINE_REF ref{};
  bool found = false, specific = false;
  const int32_t r = Audio_MatchSoundIntInRange(0, 100);
  // A failed chance skips the id and side variants but not the line: the 999 variant below is
  // still tried. A chance of 100 always passes.
  if (o.chance >= r) {
    int32_t t = take;
    if (CRL::CategoryLine(l, 116, line, variant, &t, &ref)) {
      found = specific = true;
      take = t;
      // The team becomes the remembered subject only when its own line was found, not for a side
      // or common variant.
      if (o.set_subject) Audio_SetCommentarySubject(subject);
    } else {
      const int32_t v = home ? 997 : 998;
      t = take;
      if (CRL::CategoryLine(l, 116, line, v, &t, &ref)) {
        found = true;
        variant = v;
        take = t;
      }
    }
  }
  if (!found) {
    int32_t t = take;
    if (!CRL::CategoryLine(l, 116, line, 999, &t, &ref)) return 0;
    variant = 999;
    take = t;
  }
  const int32_t appended = CRL::AppendAndCommit(ref, line, variant, take);
  Audio_Trace("lines_ts %05d-%c%04d-%02d", line, 'T', variant, take);
  // Only the team's own lines go into the memory; the 997, 998 and 999 variants serve many teams
  // and are not recorded.
  if (o.minutes > 0 && specific) return Audio_RememberCommentaryLine(0, line, variant, take, o.minutes);
  return appended;
}

int32_t Audio_PlayTeamOwnLine(int32_t subject, int32_t base_line) {
  if (!Audio_IsCommentaryEnabled()) return 0;
  const void* team = CRL::Object(subject);
  const int32_t id = CRL::TeamId(team);
  if (!team || id < 0) return 0;
  if (id >= 100) return id;
  const int32_t side = team == CRL::Object(1261) ? 1261 : 1260;
  if (!Audio_HasTeamLine(2, base_line + id, team)) return 0;
  // The options ask for the team's own line without a chance roll against it, with a free take, no
  // change of subject and no use of the memory.
  return Audio_PlayTeamLine(base_line + id, side, COMMENTARY_TEAM_OPTIONS{100, 0, -1, -1, 0});
}

// Tries the speech id (category 112), then the spoken name (110), then the shared variant 9999 in
// both, as far as the options allow each. The fallback line is used when none is found, when the
// subject has no object and when the chance fails.
int32_t Audio_PlayPlayerLine(int32_t line, int32_t subject, const COMMENTARY_PLAYER_OPTIONS& o) {
  if (!Audio_IsCommentaryEnabled() || line < 0 || subject < 0) return 0;
  const void* player = CRL::Object(subject);
  SPEECH_LOOKUP* l = Audio_GetSpeechLookup(1);
  SPEECH_LINE_REF ref{};
  bool found = false, generic = false;
  char letter = 'P';
  int32_t variant = -1, take = o.take;
  if (player && o.chance >= Audio_MatchSoundIntInRange(0, 100)) {
    if (o.use_player_id) {
      const int32_t v = o.variant >= 0 ? o.variant : CRL::SpeechId(player);
      // With avoid_repeat, an id equal to the last one noted is passed over, and the search moves
      // on to the name so that the same player is called differently.
      if (v >= 0 && !(o.avoid_repeat && v == Audio_GetLastPlayerSpeechId(0))) {
        // Every stage starts from the requested take, so a take rejected in one category does not
        // leak into the next.
        int32_t t = o.take;
        if (o.check) Audio_PickCommentaryTake(1, 112, line, v, 0, &t);
        if (CRL::CategoryLine(l, 112, line, v, &t, &ref)) {
          found = true;
          variant = v;
          take = t;
          Audio_NotePlayerSpeechId(v);
        }
      }
    }
    // A variant forced by the caller is a speech id, so it rules out the name stage.
    if (!found && o.variant < 0 && o.use_name) {
      int32_t n = Audio_GetPlayerSpokenNameId(player, 0);
      const AUDIO_SERVICES& s = CRL::S();
      // The nickname is tried only for the player who is also the object of subject 1280, and only
      // when there is no ordinary spoken name. Values below 1 are not accepted and leave the name
      // missing.
      if (n == -1 && player == CRL::Object(1280) && s.Player_GetNicknameBits && s.Player_GetNicknameBits(player) == 1) {
        const int32_t nick = Audio_GetPlayerSpokenNameId(player, 1);
        if (nick >= 1) n = nick;
      }
      if (n != -1 && !(o.avoid_repeat && n == Audio_GetLastPlayerNameId(0))) {
        int32_t t = o.take;
        if (o.check) Audio_PickCommentaryTake(1, 110, line, n, 0, &t);
        if (CRL::CategoryLine(l, 110, line, n, &t, &ref)) {
          found = true;
          variant = n;
          take = t;
          letter = 'N';
          Audio_NotePlayerNameId(n);
        }
      }
    }
    if (!found && o.allow_generic) {
      for (int32_t category : {112, 110}) {
        // The requested take is not used here; the shared variant always gets a free pick.
        int32_t t = -1;
        if (CRL::CategoryLine(l, category, line, 9999, &t, &ref)) {
          found = generic = true;
          variant = 9999;
          take = t;
          letter = category == 112 ? 'P' : 'N';
          break;
        }
      }
    }
  }
  if (!found) return o.fallback_line >= 0 ? Audio_PlayLineOrStat(o.fallback_line, subject, o.fallback_stat) : 0;
  // The current player and the timer change only once a line is found, so a fallback line does not
  // count as speaking about this player.
  Audio_SetCommentaryPlayer(player);
  CRL::state.player_timer = 0;
  const int32_t appended = CRL::AppendAndCommit(ref, line, variant, take);
  Audio_Trace("lines_ps %05d-%c%04d-%02d", line, letter, variant, take);
  if (o.minutes >= 1 && !generic) Audio_RememberCommentaryLine(1, line, variant, take, o.minutes);
  return appended;
}

// Holds.
void Audio_AppendCommentaryHold(int32_t key) {
  if (!Audio_HasPendingCommentary() || CRL::state.hold_count >= COMMENTARY_HOLD_LIMIT) return;
  CRL::state.holds[CRL::state.hold_count++] = {key, 0};
  Audio_AppendCommentaryStep(&CRL::HoldCallback, uint32_t(key));
}

// Releases one hold per call. If key 7 was appended twice, the first call frees the earlier hold
// and the second call the later one.
void Audio_ReleaseCommentaryHold(int32_t key) {
  for (int32_t i = 0; i < CRL::state.hold_count; ++i)
    if (CRL::state.holds[i].key == key && !CRL::state.holds[i].released) {
      CRL::state.holds[i].released = 1;
      return;
    }
}

void Audio_ReleaseAllCommentaryHolds() {
  for (int32_t i = 0; i < CRL::state.hold_count; ++i) CRL::state.holds[i].released = 1;
}

int32_t Audio_IsCommentaryHoldStep(const AUDIOSTREAM_SEGMENT* s) {
  return s && s->kind == AUDIOSTREAM_SEGMENT_CALLBACK && s->callback == &CRL::HoldCallback;
}

int32_t Audio_GetCommentaryHoldKey(const AUDIOSTREAM_SEGMENT* s) {
  return Audio_IsCommentaryHoldStep(s) ? int32_t(s->callback_argument) : -1;
}

// Looks from the current segment onwards for the first hold. If that hold is playing now and has
// the key, releasing it is enough. Otherwise everything up to and including it is dropped: with
// index 2, a hold at 4 and 7 segments, segments 5 and 6 are carried over to a new sequence.
void Audio_SkipCommentaryToHold(int32_t key) {
  COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
  if (!p || !SEQUENCE_STREAM::IsBusy(&p->stream)) return;
  const AUDIOSTREAM_SEQUENCE& q = p->stream.sequence;
  for (int32_t i = p->stream.index < 0 ? 0 : p->stream.index; i < q.count; ++i) {
    if (!Audio_IsCommentaryHoldStep(&q.segments[i])) continue;
    if (i == p->stream.index && Audio_GetCommentaryHoldKey(&q.segments[i]) == key) {
      Audio_ReleaseCommentaryHold(key);
      return;
    }
    COMMENTARY_PLAYER::Reserve(p, 1);
    if (p->pending)
      for (int32_t k = i + 1; k < q.count; ++k) p->pending->sequence.AppendSegment(q.segments[k]);
    COMMENTARY_PLAYER::Commit(p);
    SEQUENCE_STREAM::Stop(&p->stream);
    return;
  }
}

// Subjects.
void Audio_SetCommentarySubject(int32_t subject) {
  const void* o = CRL::Object(subject);
  switch (CRL::Kind(subject)) {
    case 0:
    case 1:
      CRL::state.subject_player_id = o ? subject : 0;
      CRL::state.subject_player = o;
      break;
    case 2:
      CRL::state.subject_team_id = o ? subject : 0;
      CRL::state.subject_team = o;
      break;
    default: break;
  }
  CRL::state.subject_timer = 0;
}

// Leaves player_timer alone; the line requests that call this reset it themselves.
void Audio_SetCommentaryPlayer(const void* player) {
  CRL::state.current_player = player;
  CRL::state.player_value = 0;
}
const void* Audio_GetCommentaryCurrentPlayer() { return CRL::state.current_player; }
float Audio_GetCommentaryPlayerValue() { return CRL::state.player_value; }

namespace commentary_requests_local {
// How long a remembered subject stays valid.
constexpr float kSubjectSeconds = 5.0f;
}  // namespace commentary_requests_local

// Answers 0 when no team is remembered or it has expired, 1 for the home team and 2 for any other.
int32_t Audio_GetCommentarySubjectSide() {
  if (CRL::state.subject_timer >= CRL::kSubjectSeconds || !CRL::state.subject_team) return 0;
  return CRL::state.subject_team == CRL::HomeTeam() ? 1 : 2;
}
const void* Audio_GetCommentarySubjectPlayer() {
  return CRL::state.subject_timer < CRL::kSubjectSeconds ? CRL::state.subject_player : nullptr;
}
const void* Audio_GetCommentarySubjectTeam() {
  return CRL::state.subject_timer < CRL::kSubjectSeconds ? CRL::state.subject_team : nullptr;
}

// The player timer restarts with each player line, so an id older than 8 seconds is reported as
// -1.
int32_t Audio_GetRecentSpeakerId(int32_t name, int32_t previous) {
  if (!Audio_IsCommentaryEnabled() || CRL::state.player_timer > 8.0f) return -1;
  return name ? Audio_GetLastPlayerNameId(previous) : Audio_GetLastPlayerSpeechId(previous);
}

// Requests.
void Audio_SetCommentaryRequest(const COMMENTARY_REQUEST& r) {
  CRL::state.request = r;
  CRL::state.request.active = 1;
}
void Audio_ClearCommentaryRequest(int32_t) { CRL::state.request.active = 0; }
int32_t Audio_HasCommentaryRequest() { return CRL::state.request.active; }

int32_t Audio_QueueCommentaryLine(int32_t line, int32_t number, int32_t, int32_t variant, int32_t) {
  if (!Audio_IsCommentaryEnabled()) return 0;
  SPEECH_LOOKUP* l = Audio_GetSpeechLookup(0);
  int32_t take = number;
  if (take < 0) {
    take = 1;
    if (!l->PickTake(line, variant, &take, SPEECH_COMMENTARY_GENERATOR, INT_MIN, INT_MAX)) return 0;
  }
  return Audio_PlayLookupLine(0, l, line, variant, take);
}

int32_t Audio_IsCommentarySequenceOpen() { return Audio_HasPendingCommentary(); }

void Audio_OpenCommentarySequence() {
  if (COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer(); p && !p->pending) COMMENTARY_PLAYER::Reserve(p, 0);
}

void Audio_CloseCommentarySequence() { Audio_CommitCommentary(); }

// Take -1 asks whether the variant has any takes; any other value asks for exactly that take.
// Nothing is played.
int32_t Audio_HasCommentaryLine(int32_t slot, int32_t line, int32_t take, int32_t variant) {
  SPEECH_LOOKUP* l = Audio_GetSpeechLookup(slot);
  if (take == -1) {
    SPEECH_TAKE_RECORD r{};
    return l->GetTakes(line, variant, &r);
  }
  return l->GetLine(line, variant, take, nullptr);
}

// Memory.
int32_t Audio_RememberCommentaryLine(int32_t kind, int32_t line, int32_t variant, int32_t take, int32_t minutes) {
  COMMENTARY_MEMORY& m = CRL::memory;
  if (!m.active) return 0;
  // Packs a used bit, 2 bits of kind, 14 of variant and 14 of take. Kind 1, variant 9 and take 3
  // give 1 + 2 + 72 + 393216 = 393291, and shifting that right by 17 returns the take. The second
  // word holds the line in its lower half and the lifetime in minutes in its upper half.
  const uint32_t w0 = 1u | uint32_t(kind & 3) << 1 | (uint32_t(variant) % 16384u) << 3 |
                      (uint32_t(take) % 16384u) << 17;
  const uint32_t w1 = (uint32_t(line) & 0xFFFF) | uint32_t(minutes) << 16;
  int32_t remembered = 0;
  for (COMMENTARY_MEMORY_SLOT& s : m.slots) {
    if (!s.profile) continue;
    int32_t at = s.count;
    if (s.count < COMMENTARY_MEMORY_LIMIT) {
      ++s.count;
    } else {
      // A full list gives up the entry closest to expiry, so an expired one goes first. On a tie
      // the lowest index is replaced.
      at = 0;
      for (int32_t i = 1; i < s.count; ++i)
        if (CRL::Remaining(s, i) < CRL::Remaining(s, at)) at = i;
    }
    s.entries[at][0] = w0;
    s.entries[at][1] = w1;
    s.stamps[at] = m.now;
    remembered = 1;
  }
  return remembered;
}

int32_t Audio_PickCommentaryTake(int32_t kind, int32_t category, int32_t line, int32_t variant, int32_t odd_only,
                                 int32_t* take) {
  COMMENTARY_MEMORY& m = CRL::memory;
  // Without a loaded memory or a variant there is nothing to filter, and the caller's take is
  // handed back unchanged.
  if (!m.active || variant == -1) return take ? *take : -1;
  int32_t remembered[19];
  int32_t n = 0;
  for (const COMMENTARY_MEMORY_SLOT& s : m.slots) {
    if (!s.profile) continue;
    // Collects the distinct takes that any attached user still remembers for this kind and line,
    // up to the 19 the array holds.
    for (int32_t i = 0; i < s.count && n < 19; ++i) {
      const uint32_t w0 = s.entries[i][0];
      if (!(w0 & 1) || int32_t((w0 >> 1) & 3) != kind || int32_t(s.entries[i][1] & 0xFFFF) != (line & 0xFFFF))
        continue;
      if (CRL::Remaining(s, i) == 0) continue;
      const int32_t t = int32_t((w0 >> 17) & 0x3FFF);
      if (std::find(remembered, remembered + n, t) == remembered + n) remembered[n++] = t;
    }
  }
  // The binary search below depends on this order.
  std::sort(remembered, remembered + n);
  auto is_remembered = [&](int32_t t) { return std::binary_search(remembered, remembered + n, t); };
  SPEECH_LOOKUP* l = Audio_GetSpeechLookup(kind == 0 ? 2 : 1);
  // A requested take is only checked. If it is remembered or does not exist it becomes -1, and no
  // substitute is chosen here.
  if (take && *take >= 0) {
    if (is_remembered(*take) || !l->GetCategoryLine(category, line, variant, *take, nullptr)) *take = -1;
    return *take;
  }
  int32_t candidates[20];
  int32_t c = 0;
  // Takes are probed upwards from 1, and the first missing one ends the search, so they are
  // expected without gaps. Remembered takes are skipped before the probe and do not end it. With
  // takes 1 to 4 and 2 remembered, the candidates are 1, 3 and 4; odd_only leaves 1 and 3.
  for (int32_t k = 1; k <= 65535 && c < 20; ++k) {
    if (is_remembered(k) || (odd_only && k % 2 == 0)) continue;
    if (!l->GetCategoryLine(category, line, variant, k, nullptr)) break;
    candidates[c++] = k;
  }
  const int32_t chosen = c ? candidates[Audio_MatchSoundIntInRange(0, c - 1)] : -1;
  if (take) *take = chosen;
  return chosen;
}

// Starts from an empty, inactive memory, so an early return leaves takes unfiltered and nothing
// recorded. Entries that are already expired are read in as well; they are ignored by the pick and
// dropped on saving.
void Audio_LoadCommentaryMemory() {
  COMMENTARY_MEMORY& m = CRL::memory;
  m = COMMENTARY_MEMORY{};
  const AUDIO_SERVICES& s = CRL::S();
  if (!Audio_IsCommentaryEnabled() || (s.Presentation_IsSkipping && s.Presentation_IsSkipping())) return;
  if (!s.User_IsSignedIn || !s.Profile_GetCommentaryMemory) return;
  // The reset above set the clock to 0, so it is read again before the memory is put to use.
  Audio_UpdateCommentaryMemoryClock();
  for (int32_t u = 0; u < COMMENTARY_MEMORY_USERS; ++u) {
    if (!s.User_IsSignedIn(u)) continue;
    uint32_t* profile = s.Profile_GetCommentaryMemory(u);
    if (!profile) continue;
    COMMENTARY_MEMORY_SLOT& slot = m.slots[u];
    if (slot.profile && slot.profile != profile) CRL::SaveSlot(slot);
    slot.profile = profile;
    slot.count = 0;
    for (int32_t i = 0; i < COMMENTARY_MEMORY_ENTRIES; ++i) {
      slot.entries[i][0] = profile[i * 3];
      slot.entries[i][1] = profile[i * 3 + 1];
      slot.stamps[i] = profile[i * 3 + 2];
      if (slot.entries[i][0] & 1) ++slot.count;
    }
    // The stored list is kept packed; never past the entry limit.
    if (slot.count > COMMENTARY_MEMORY_LIMIT) slot.count = COMMENTARY_MEMORY_LIMIT;
  }
  m.active = 1;
}

void Audio_SaveCommentaryMemory() {
  for (COMMENTARY_MEMORY_SLOT& s : CRL::memory.slots) CRL::SaveSlot(s);
  CRL::memory = COMMENTARY_MEMORY{};
}

// The clock counts whole minutes and moves only when this is called: 150 seconds give 2. Stamps
// and lifetimes use the same unit.
void Audio_UpdateCommentaryMemoryClock() {
  const float seconds = CRL::S().Main_GetGameSeconds ? CRL::S().Main_GetGameSeconds() : 0.0f;
  CRL::memory.now = seconds > 0 ? uint32_t(seconds / 60.0f) : 0;
}

// Timers.
void Audio_UpdateCommentaryTimers(float dt) {
  COMMENTARY_PLAYER* p = Audio_GetCommentaryPlayer();
  if (!p) return;
  COMMENTARY_STATE& st = CRL::state;
  const AUDIO_SERVICES& s = CRL::S();
  st.player_timer += dt;
  st.subject_timer += dt;
  const bool busy = Audio_IsCommentaryBusy();
  // After 5 seconds of commentary with nothing pending, a step is queued that tells the director
  // when it is reached. catch_up stops further steps from being queued while that one is
  // outstanding.
  if (!st.catch_up && busy && !p->pending && Audio_GetCommentaryElapsed() > 5.0f) {
    st.catch_up = 1;
    const float remaining = Audio_GetCommentaryRemaining();
    if (s.Script_SetGlobalFloat) {
      // Global 126 receives the time left and 127 the whole length: 6 seconds played with 4 to go
      // give 4 and 10.
      s.Script_SetGlobalFloat(126, remaining);
      s.Script_SetGlobalFloat(127, Audio_GetCommentaryElapsed() + remaining);
    }
    Audio_RestartCommentary(0);
    Audio_AppendCommentaryStep(&CRL::CatchUpStep, 0);
    Audio_CommitCommentary();
  }
  // Asked again instead of reusing busy, because the block above may have just committed a
  // sequence.
  const bool idle = !Audio_IsCommentaryBusy();
  const bool play_state = (s.GameType_GetCurrentState && s.GameType_GetCurrentState() == 10) ||
                          (s.GameSituation_IsPlayByPlayOverride && s.GameSituation_IsPlayByPlayOverride());
  if (idle && play_state) {
    st.silence_timer += dt;
    // The timer restarts after the event, so continued silence raises it again about every 3.5
    // seconds.
    if (st.silence_timer > 3.5f) {
      if (s.Director_RaiseEvent) s.Director_RaiseEvent(DIRECTOR_EVENT_BORING_COMMENTARY, 1);
      st.silence_timer = 0;
    }
  } else {
    st.silence_timer = 0;
  }
  st.idle_timer = idle ? st.idle_timer + dt : 0;
  const SEQUENCE_STREAM& q = p->stream;
  if (SEQUENCE_STREAM::IsBusy(&q) && q.index >= 0 && q.index < q.sequence.count &&
      Audio_IsCommentaryHoldStep(&q.sequence.segments[q.index])) {
    st.hold_timer += dt;
    // A hold whose event does not come is given up after 15 seconds. All holds are released
    // together, so later ones in the sequence do not each wait as long.
    if (st.hold_timer >= 15.0f) Audio_ReleaseAllCommentaryHolds();
  }
  // After more than a second of idling no hold step is being played, so leftover records are
  // dropped; otherwise they would use up the limit for new holds.
  if (st.idle_timer > 1.0f) st.hold_count = 0;
}

void Audio_ServiceCommentaryRequest() {
  if (!Audio_IsCommentaryEnabled()) return;
  COMMENTARY_REQUEST r = CRL::state.request;
  if (!r.active) return;
  // The request is used up before the chance is rolled, so a failed roll drops it instead of
  // trying again on the next call. Chance 100 always passes and 0 never does.
  CRL::state.request.active = 0;
  if (r.chance < Audio_MatchSoundIntInRange(1, 100)) return;
  // Rule function 4 goes in ahead of the line and 5 after it, but only into a sequence that is
  // open; a line that commits a sequence of its own gets neither.
  if (Audio_HasPendingCommentary()) Audio_AppendCommentaryStep(&CRL::RuleStep, 4);
  if (r.director_subject >= 0) Audio_HoldShotForCommentary(r.director_subject);
  // Requests count takes from 0 and the lookups from 1: a stored 2 plays take 3, and a stored -1
  // becomes 0, which the category pick treats as free.
  const int32_t take = r.take + 1;
  switch (r.kind) {
    case 1: {
      // Fields not set below stay 0, so neither the spoken name nor the shared variant is tried,
      // and a player without a line for the speech id stays silent.
      COMMENTARY_PLAYER_OPTIONS o{};
      o.use_player_id = 1;
      o.fallback_line = -1;
      o.chance = 100;
      o.take = take;
      o.variant = -1;
      o.minutes = -1;
      Audio_PlayPlayerLine(r.line, r.speaker, o);
      break;
    }
    case 2: Audio_PlayTeamLine(r.line, r.speaker, COMMENTARY_TEAM_OPTIONS{100, 0, take, -1, 0}); break;
    case 3: Audio_PlayColourLine(r.line, r.speaker, take); break;
    default:
      // A free take (stored as -1) is free for the generic pick too.
      Audio_PlayGenericLine(r.line, take > 0 ? take : -1, -1, r.variant >= 0 ? r.variant : 6, -1);
      break;
  }
  if (Audio_HasPendingCommentary()) Audio_AppendCommentaryStep(&CRL::RuleStep, 5);
}
