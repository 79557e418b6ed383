/*
 * Holds one static handler instance for each of the three resource types and passes its address to
 * the resource registry when the matching register function is called; static storage keeps those
 * addresses valid while the program runs.
 */
#include "modes/career/career_handlers.h"

#include "engine/resource/resource_registry.h"

namespace career_handlers_local {
PRESS_QUESTION_RESOURCE_HANDLER press_question_handler;
PREDRAFT_QUESTION_RESOURCE_HANDLER predraft_question_handler;
HOF_SPEECH_RESOURCE_HANDLER hof_speech_handler;
}  // namespace career_handlers_local

void Career_RegisterPressQuestionHandler() {
  Util_RegisterResourceHandler(&career_handlers_local::press_question_handler);
}
void Career_RegisterPredraftQuestionHandler() {
  Util_RegisterResourceHandler(&career_handlers_local::predraft_question_handler);
}
void Career_RegisterHofSpeechHandler() { Util_RegisterResourceHandler(&career_handlers_local::hof_speech_handler); }
