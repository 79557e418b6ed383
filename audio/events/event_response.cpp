/*
 * Passes reset and shutdown to the event music first and then to the crowd reactions, which are
 * passed over when their getter returns null.
 */
#include "audio/events/event_response.h"

#include "audio/crowd/crowd_reactions.h"
#include "audio/music/event_response_music.h"

void Audio_ResetEventResponses() {
  Audio_GetEventMusic().Reset();
  if (CEventResponseCrowdBase* crowd = Audio_GetCrowdReactions()) crowd->Reset();
}

void Audio_ShutdownEventResponses() {
  Audio_GetEventMusic().Shutdown();
  if (CEventResponseCrowdBase* crowd = Audio_GetCrowdReactions()) crowd->Shutdown();
}

void Audio_StopMatchSounds() { Audio_StopAllEventMusic(); }
