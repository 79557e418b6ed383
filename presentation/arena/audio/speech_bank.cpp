/*
 * Loading does nothing here; unloading drops the context hash that patchable audio also uses.
 */
#include "presentation/arena/audio/speech_bank.h"

#include "engine/loading/loading_thread.h"

void Arena_LoadFrontEndSpeechBank() {}

void Arena_UnloadFrontEndSpeechBank() {
  Loading_GetService().UnloadContextByHash(ARENA_FRONT_END_SPEECH_CONTEXT, nullptr, 0);
}
