#include "audio/announcer/speech_lines.h"

#include "audio/speech/commentary_requests.h"
#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_services.h"

#include "audio/announcer/announcer_sequencer.h"
#include "engine/math/random.h"

namespace speech_lines_local {

struct MARKER {
  int32_t key;
  int32_t reached;
};
// A 32-byte slot of the request table.
struct REQUEST {
  int32_t used;
  int32_t subject;
  int32_t line;
  int32_t kind;
  int32_t chance;
  int32_t options[3];
};
static_assert(sizeof(REQUEST) == 32, "a request slot is 32 bytes");

MARKER g_markers[AUDIO_LINE_MARKERS];
int32_t g_marker_count = 0;
REQUEST g_requests[AUDIO_LINE_REQUESTS];
int32_t g_line_subject = 0;

bool On() { return Audio_IsAnnouncerOn() != 0; }

// Adds a line of the category in the variant to the sequence being built.
int32_t AddLine(int32_t category, int32_t line, int32_t variant) {
  if (!On() || line < 0) return 0;
  AUDIO_ANNOUNCER_SEQUENCE* s = Audio_GetOpenAnnouncerSequence();
  if (!s || !Audio_HasAnnouncerLine(category, line, variant)) return 0;
  Audio_QueueAnnouncerEntry(s, line, 0, category, line, variant);
  return 1;
}

}  // namespace speech_lines_local
namespace SPL = speech_lines_local;

// No subject has a speech variant or id yet: the commentary and coach
// lines take their generic variants; the lines of a subject's own id find
// none.
int32_t Audio_PlayCoachLine(int32_t line, int32_t, int32_t) { return SPL::AddLine(99, line, 9999); }
int32_t Audio_PlayTeamVoiceLoadingLine(int32_t line, int32_t, int32_t) { return SPL::AddLine(115, line, 999); }
// By the subject's kind: a player's line (its speech id, its spoken name,
// else the generic recording) or a team's (its id, else the home, away or
// either recording); any other subject speaks nothing. The extra word
// chooses nothing here.
int32_t Audio_PlaySubjectLine(int32_t subject, int32_t line, int32_t) {
  const AUDIO_SERVICES& s = Audio_GetServices();
  const int32_t kind = s.Overlay_GetSubjectKind ? s.Overlay_GetSubjectKind(subject) : -1;
  if (kind == 2) return Audio_PlayTeamLine(line, subject, COMMENTARY_TEAM_OPTIONS{100, 0, -1, 0, 0});
  if (kind != 0 && kind != 1) return 0;
  COMMENTARY_PLAYER_OPTIONS player{};
  player.use_player_id = 1;
  player.use_name = 1;
  player.allow_generic = 1;
  player.fallback_line = -1;
  player.chance = 100;
  player.take = -1;
  player.variant = -1;
  player.minutes = -1;
  return Audio_PlayPlayerLine(line, subject, player);
}
int32_t Audio_PlayOpponentTeamLine(int32_t, int32_t) { return 0; }
int32_t Audio_PlaySourceSevenLine(int32_t line, int32_t) { return SPL::AddLine(7, line, 0); }

int32_t Audio_EndLineSequence(int32_t) {
  if (!SPL::On()) return 0;
  if (AUDIO_ANNOUNCER_SEQUENCE* s = Audio_GetOpenAnnouncerSequence()) Audio_PlayAnnouncerSequence(s);
  SPL::g_line_subject = 0;
  return 1;
}

int32_t Audio_QueueLineRequest(int32_t subject, int32_t line, int32_t kind, int32_t chance, int32_t a5, int32_t a6,
                               int32_t a7, int32_t, int32_t, int32_t) {
  if (!SPL::On()) return 0;
  for (SPL::REQUEST& r : SPL::g_requests) {
    if (r.used) continue;
    r = {1, subject, line, kind, chance, {a5, a6, a7}};
    return 1;
  }
  return 0;
}

int32_t Audio_PlayQueuedLineRequest(int32_t) {
  for (SPL::REQUEST& r : SPL::g_requests) {
    if (!r.used) continue;
    const SPL::REQUEST taken = r;
    r = SPL::REQUEST{};
    if (taken.chance < Audio_MatchSoundIntInRange(1, 100)) return 0;
    if (taken.kind == 2) return Audio_PlayTeamLine(taken.line, taken.subject, COMMENTARY_TEAM_OPTIONS{100, 0, -1, 0, 0});
    if (taken.kind == 3) return Audio_PlayCoachLine(taken.line, taken.subject, 0);
    COMMENTARY_PLAYER_OPTIONS player{};
    player.chance = 100;
    player.take = -1;
    return Audio_PlayPlayerLine(taken.line, taken.subject, player);
  }
  return 0;
}

int32_t Audio_ClearLineRequest(int32_t slot) {
  if (!SPL::On()) return 0;
  const int32_t i = slot < 0 ? 0 : slot;
  if (i >= AUDIO_LINE_REQUESTS) return 0;
  SPL::g_requests[i] = SPL::REQUEST{};
  return 1;
}

int32_t Audio_GetLineRequestCount() {
  int32_t n = 0;
  for (const SPL::REQUEST& r : SPL::g_requests) n += r.used != 0;
  return n;
}

// A player (kinds 0 and 1) or a team (kind 2) with a record behind it.
int32_t Audio_SetLineSubject(int32_t subject) {
  const AUDIO_SERVICES& s = Audio_GetServices();
  const int32_t kind = s.Overlay_GetSubjectKind ? s.Overlay_GetSubjectKind(subject) : -1;
  const bool resolves = (kind == 0 || kind == 1 || kind == 2) && s.Overlay_GetSubjectObject &&
                        s.Overlay_GetSubjectObject(subject);
  SPL::g_line_subject = resolves ? subject : 0;
  return SPL::g_line_subject;
}

int32_t Audio_AddLineMarker(int32_t key) {
  if (!SPL::On() || !Audio_GetOpenAnnouncerSequence() || SPL::g_marker_count >= AUDIO_LINE_MARKERS) return 0;
  SPL::g_markers[SPL::g_marker_count++] = {key & 0xff, 0};
  return 1;
}

int32_t Audio_TakeLineMarker(int32_t key) {
  for (int32_t i = 0; i < SPL::g_marker_count; ++i) {
    if (SPL::g_markers[i].key != key || SPL::g_markers[i].reached) continue;
    SPL::g_markers[i].reached = 1;
    return i;
  }
  return SPL::g_marker_count;
}

// Only a playing sequence has marker steps to reach or cut, and none plays
// without a bank.
int32_t Audio_SkipToLineMarker(int32_t) { return 0; }
