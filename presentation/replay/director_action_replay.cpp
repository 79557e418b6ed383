#include "presentation/replay/director_action_replay.h"

#include "camera/director/director.h"
#include "presentation/replay/director_events.h"

namespace director_action_replay_local {

REPLAY_ACTION_SERVICES services{};
VIRTUAL_DIRECTOR_ACTION_REPLAY instance{};
ACTION_REPLAY* current = nullptr;

constexpr float kShortestHistory = 3.0f;

int32_t MatchActive() { return services.Main_GetActiveMatch ? services.Main_GetActiveMatch() : 0; }
void Raise(int32_t event) {
  if (services.ScriptBind_RaiseGameEvent) services.ScriptBind_RaiseGameEvent(event);
}

float Begin(ACTION_REPLAY* r) {
  r->running = 1;
  Raise(258);
  return 0.0f;
}
float End(ACTION_REPLAY* r) {
  r->running = 0;
  if (MatchActive()) Raise(261);
  return 0.0f;
}
float Nothing(ACTION_REPLAY*) { return 0.0f; }
float One(ACTION_REPLAY*) { return 1.0f; }
float PlayStart(ACTION_REPLAY*) { return 0.0f; }
float PlayEnd(ACTION_REPLAY*) { return Replay_GetElapsedTime(); }
float LastClipTransition(ACTION_REPLAY*) {
  if (services.Replay_StartReplayTransition) services.Replay_StartReplayTransition(3);
  return 0.0f;
}
float OwnStart(ACTION_REPLAY*) {
  VIRTUAL_DIRECTOR_ACTION_REPLAY::Start();
  return 0.0f;
}
float OwnStop(ACTION_REPLAY*) {
  VIRTUAL_DIRECTOR_ACTION_REPLAY::Stop();
  return 0.0f;
}
float Finish(ACTION_REPLAY* r) {
  Replay_FinishReel(r);
  return 0.0f;
}
float EndHere(ACTION_REPLAY* r) {
  r->end_time = r->current_time;
  return 0.0f;
}

}  // namespace director_action_replay_local

namespace DARL = director_action_replay_local;

// The reel slots without a body are the highlight reel's clip, capture,
// view, drawing and phase operations, which the replay system brings.
const REPLAY_REEL_SLOT VIRTUAL_DIRECTOR_ACTION_REPLAY_SLOTS[REPLAY_REEL_SLOTS] = {
    {1, REPLAY_SLOT_REEL, &DARL::Begin},
    {2, REPLAY_SLOT_REEL, &DARL::End},
    {3, REPLAY_SLOT_REEL, &DARL::Nothing},
    {4, REPLAY_SLOT_ACTION, &DARL::Nothing},
    {5, REPLAY_SLOT_REEL, nullptr},
    {6, REPLAY_SLOT_ACTION, nullptr},
    {7, REPLAY_SLOT_REEL, nullptr},
    {8, REPLAY_SLOT_REEL, nullptr},
    {9, REPLAY_SLOT_REEL, nullptr},
    {10, REPLAY_SLOT_REEL, &DARL::One},
    {11, REPLAY_SLOT_REEL, nullptr},
    {12, REPLAY_SLOT_ACTION, &DARL::One},
    {13, REPLAY_SLOT_ACTION, &DARL::One},
    {14, REPLAY_SLOT_ACTION, nullptr},
    {15, REPLAY_SLOT_ACTION, nullptr},
    {16, REPLAY_SLOT_ACTION, &DARL::PlayStart},
    {17, REPLAY_SLOT_ACTION, &DARL::PlayEnd},
    {18, REPLAY_SLOT_REEL, nullptr},
    {19, REPLAY_SLOT_REEL, &DARL::Nothing},
    {20, REPLAY_SLOT_REEL, nullptr},
    {21, REPLAY_SLOT_REEL, nullptr},
    {22, REPLAY_SLOT_ACTION, &DARL::LastClipTransition},
    {23, REPLAY_SLOT_REEL, &DARL::Nothing},
    {24, REPLAY_SLOT_REEL, &DARL::Nothing},
    {25, REPLAY_SLOT_REEL, nullptr},
    {26, REPLAY_SLOT_OWN, &DARL::OwnStart},
    {27, REPLAY_SLOT_OWN, &DARL::OwnStop},
    {28, REPLAY_SLOT_REEL, nullptr},
    {29, REPLAY_SLOT_REEL, nullptr},
    {30, REPLAY_SLOT_REEL, nullptr},
    {31, REPLAY_SLOT_REEL, &DARL::Finish},
    {32, REPLAY_SLOT_REEL, nullptr},
    {33, REPLAY_SLOT_REEL, &DARL::EndHere},
    {34, REPLAY_SLOT_REEL, nullptr},
};

void Replay_SetActionServices(const REPLAY_ACTION_SERVICES* s) { DARL::services = s ? *s : REPLAY_ACTION_SERVICES{}; }
const REPLAY_ACTION_SERVICES& Replay_GetActionServices() { return DARL::services; }
VIRTUAL_DIRECTOR_ACTION_REPLAY* Replay_GetDirectorActionReplay() { return &DARL::instance; }
ACTION_REPLAY* Replay_GetCurrentReel() { return DARL::current; }

void Replay_FinishReel(ACTION_REPLAY* reel) {
  if (!reel) return;
  if (DARL::MatchActive()) DARL::Raise(263);
  reel->phase = 9;
}

void Replay_ResetReel(ACTION_REPLAY* reel) {
  if (!reel) return;
  reel->phase = 0;
  reel->running = 0;
  reel->current_time = reel->end_time = 0.0f;
  DARL::current = reel;
  if (Replay_GetElapsedTime() < DARL::kShortestHistory) {
    Replay_FinishReel(reel);
    return;
  }
  if (DARL::services.Replay_StartReplayTransition) DARL::services.Replay_StartReplayTransition(2);
  if (DARL::services.Audio_PlayReelStartSound) DARL::services.Audio_PlayReelStartSound();
}

void Replay_StopReel(ACTION_REPLAY* reel) {
  if (reel) {
    if (reel->running) DARL::End(reel);
    reel->phase = 0;
    reel->running = 0;
  }
  DARL::current = nullptr;
}

void VIRTUAL_DIRECTOR_ACTION_REPLAY::Start() {
  Replay_ResetReel(&DARL::instance);
  Camera_GetDirector().director_reel = &DARL::instance;
}

void VIRTUAL_DIRECTOR_ACTION_REPLAY::Stop() {
  Camera_GetDirector().director_reel = nullptr;
  Replay_StopReel(&DARL::instance);
}
