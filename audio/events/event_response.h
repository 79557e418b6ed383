// The front end's entry and exit steps of the program's event responses
// (the arena music object and the crowd reaction object, when the arena has
// built one), and the audio clean-up when it is left (the arena music
// stops). Each step runs that operation of every event response; an object
// that is not started ignores them.
#pragma once

void Audio_ResetEventResponses();
void Audio_ShutdownEventResponses();
void Audio_StopMatchSounds();
