// The commentary funnel: how the commentary rules chain their remarks
// through director event 257. A rule notes the subject it spoke about (the
// running program then raises 257 again when it completes); rules may also
// queue a funnel event that fires as soon as the director's commentary
// channel 10 is free and is dropped when its delay runs out first. The
// funnel remembers which subjects were noted since the last queued event
// fired, how often the same one came twice in a row, and the team and
// player the commentary was about. One static block; main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/director_event_ids.h"

constexpr int32_t COMMENTARY_FUNNEL_RING = 16;
constexpr int32_t COMMENTARY_FUNNEL_SUBJECTS = 79;
constexpr int32_t COMMENTARY_FUNNEL_CHANNEL = 10;

struct COMMENTARY_FUNNEL_EVENT {
  int32_t active;
  int32_t subject;
  const void* object;  // the game object or event it is about, or null
  float delay;  // seconds left
};

struct COMMENTARY_FUNNEL {
  COMMENTARY_FUNNEL_EVENT ring[COMMENTARY_FUNNEL_RING];
  int32_t position;  // where searches for a free or active entry start
  int32_t fired_subject;
  int32_t last_subject;
  const void* team;
  const void* player;
  int32_t repeat_count;
  int32_t seen[COMMENTARY_FUNNEL_SUBJECTS];
  int32_t started;
};

void Audio_BeginCommentaryFunnel();
void Audio_EndCommentaryFunnel();
void Audio_UpdateCommentaryFunnel(float dt);
// Every ring entry inactive; the rest stays.
void Audio_ClearCommentaryFunnelEvents();
// Into the first free entry from the ring position; dropped when all 16 are active.
void Audio_AddCommentaryFunnelEvent(int32_t subject, const void* object, float delay);

// The rules' natives. The queued event is about the running program's
// context object, else the newest director event.
void Audio_QueueCommentaryFunnelEvent(uint8_t subject, float delay);
// An index above 78 counts as the last subject and for repeats but has no
// seen flag.
void Audio_NoteCommentaryFunnelSubject(uint8_t subject);
void Audio_ResetCommentaryFunnelSubjects();
// The script value getters: the fired subject, the last subject and the
// repeat count stored as integers in the script value (1 when stored).
int32_t Audio_ScriptGetFunnelFiredSubject(void* value);
int32_t Audio_ScriptGetFunnelLastSubject(void* value);
int32_t Audio_ScriptGetFunnelRepeatCount(void* value);

const void* Audio_GetFunnelTeam();
const void* Audio_GetFunnelPlayer();
// 1 once subject 0..78 was noted since the last queued event fired.
int32_t Audio_IsFunnelSubjectSeen(int32_t index);
const COMMENTARY_FUNNEL& Audio_GetCommentaryFunnel();
