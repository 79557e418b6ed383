// Event responses: audio objects that follow a value fed to them each
// update. None exists before the audio content does.
#pragma once

struct AUDIO_EVENT_RESPONSE;

void Audio_UpdateEventResponse(AUDIO_EVENT_RESPONSE* response, float value);
