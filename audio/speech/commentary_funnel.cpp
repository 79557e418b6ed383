#include "audio/speech/commentary_funnel.h"

#include "audio/speech/commentary_requests.h"
#include "audio/system/audio_services.h"

namespace commentary_funnel_local {

COMMENTARY_FUNNEL funnel = {};

// After an entry is retired: on to the next active entry, else 0.
void Advance() {
  COMMENTARY_FUNNEL& f = funnel;
  for (int32_t step = 1; step <= COMMENTARY_FUNNEL_RING; ++step) {
    const int32_t i = (f.position + step) % COMMENTARY_FUNNEL_RING;
    if (f.ring[i].active) {
      f.position = i;
      return;
    }
  }
  f.position = 0;
}

int32_t StoreInt(void* value, int32_t integer) {
  const AUDIO_SERVICES& s = Audio_GetServices();
  return s.Script_SetIntValue ? s.Script_SetIntValue(value, integer) : 0;
}

}  // namespace commentary_funnel_local

namespace CFNL = commentary_funnel_local;

void Audio_BeginCommentaryFunnel() {
  CFNL::funnel = {};
  CFNL::funnel.started = 1;
}

void Audio_EndCommentaryFunnel() { CFNL::funnel = {}; }

void Audio_ClearCommentaryFunnelEvents() {
  for (COMMENTARY_FUNNEL_EVENT& e : CFNL::funnel.ring) e.active = 0;
}

void Audio_AddCommentaryFunnelEvent(int32_t subject, const void* object, float delay) {
  COMMENTARY_FUNNEL& f = CFNL::funnel;
  for (int32_t k = 0; k < COMMENTARY_FUNNEL_RING; ++k) {
    COMMENTARY_FUNNEL_EVENT& e = f.ring[(f.position + k) % COMMENTARY_FUNNEL_RING];
    if (e.active) continue;
    e = {1, subject, object, delay};
    return;
  }
}

void Audio_UpdateCommentaryFunnel(float dt) {
  COMMENTARY_FUNNEL& f = CFNL::funnel;
  const AUDIO_SERVICES& s = Audio_GetServices();
  const int32_t start = f.position;
  for (int32_t k = 0; k < COMMENTARY_FUNNEL_RING; ++k) {
    COMMENTARY_FUNNEL_EVENT& e = f.ring[(start + k) % COMMENTARY_FUNNEL_RING];
    if (!e.active) continue;
    e.delay -= dt;
    const int32_t busy = s.Script_IsChannelBusy ? s.Script_IsChannelBusy(COMMENTARY_FUNNEL_CHANNEL) : 0;
    if (!busy) {
      f.fired_subject = e.subject;
      f.last_subject = 1;
      for (int32_t& seen : f.seen) seen = 0;
      f.repeat_count = 0;
      if (e.object) {
        if (s.ScriptBind_RaiseObjectEvent) s.ScriptBind_RaiseObjectEvent(DIRECTOR_EVENT_COMMENTARY_FUNNEL, e.object);
      } else if (s.ScriptBind_RaiseGameEvent) {
        s.ScriptBind_RaiseGameEvent(DIRECTOR_EVENT_COMMENTARY_FUNNEL);
      }
      e.active = 0;
      CFNL::Advance();
    }
    if (e.delay <= 0.0f && e.active) {
      e.active = 0;
      CFNL::Advance();
    }
  }
}

void Audio_QueueCommentaryFunnelEvent(uint8_t subject, float delay) {
  const AUDIO_SERVICES& s = Audio_GetServices();
  const void* object = s.Script_GetRunningContextObject ? s.Script_GetRunningContextObject() : nullptr;
  if (!object && s.Replay_GetNewestEvent) object = s.Replay_GetNewestEvent();
  Audio_AddCommentaryFunnelEvent(subject, object, delay);
}

void Audio_NoteCommentaryFunnelSubject(uint8_t subject) {
  COMMENTARY_FUNNEL& f = CFNL::funnel;
  const int32_t index = subject;
  f.repeat_count = index == f.last_subject ? f.repeat_count + 1 : 0;
  f.last_subject = index;
  if (index < COMMENTARY_FUNNEL_SUBJECTS) f.seen[index] = 1;
  if (f.repeat_count == 0) {
    f.team = Audio_GetCommentarySubjectTeam();
    f.player = Audio_GetCommentarySubjectPlayer();
  }
  const AUDIO_SERVICES& s = Audio_GetServices();
  if (s.Script_SetFollowUpEvent) s.Script_SetFollowUpEvent(DIRECTOR_EVENT_COMMENTARY_FUNNEL);
}

void Audio_ResetCommentaryFunnelSubjects() {
  COMMENTARY_FUNNEL& f = CFNL::funnel;
  f.fired_subject = 0;
  f.last_subject = 0;
  f.team = nullptr;
  f.player = nullptr;
}

int32_t Audio_ScriptGetFunnelFiredSubject(void* value) { return CFNL::StoreInt(value, CFNL::funnel.fired_subject); }
int32_t Audio_ScriptGetFunnelLastSubject(void* value) { return CFNL::StoreInt(value, CFNL::funnel.last_subject); }
int32_t Audio_ScriptGetFunnelRepeatCount(void* value) { return CFNL::StoreInt(value, CFNL::funnel.repeat_count); }

const void* Audio_GetFunnelTeam() { return CFNL::funnel.team; }
const void* Audio_GetFunnelPlayer() { return CFNL::funnel.player; }

int32_t Audio_IsFunnelSubjectSeen(int32_t index) {
  if (index < 0 || index >= COMMENTARY_FUNNEL_SUBJECTS) return 0;
  return CFNL::funnel.seen[index];
}

const COMMENTARY_FUNNEL& Audio_GetCommentaryFunnel() { return CFNL::funnel; }
