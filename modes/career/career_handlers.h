// The career scenes' question and speech tables before the scenes exist:
// the three handlers are registered under their types and bind nothing yet.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

constexpr uint32_t PRESS_QUESTION_RESOURCE_TYPE = 0x3831FB50u;
constexpr uint32_t PREDRAFT_QUESTION_RESOURCE_TYPE = 0xBBA03573u;
constexpr uint32_t HOF_SPEECH_RESOURCE_TYPE = 0x37A8FCD6u;

class PRESS_QUESTION_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  PRESS_QUESTION_RESOURCE_HANDLER() : KZRESOURCEHANDLER(PRESS_QUESTION_RESOURCE_TYPE) {}
};
class PREDRAFT_QUESTION_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  PREDRAFT_QUESTION_RESOURCE_HANDLER() : KZRESOURCEHANDLER(PREDRAFT_QUESTION_RESOURCE_TYPE) {}
};
class HOF_SPEECH_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  HOF_SPEECH_RESOURCE_HANDLER() : KZRESOURCEHANDLER(HOF_SPEECH_RESOURCE_TYPE) {}
};
void Career_RegisterPressQuestionHandler();
void Career_RegisterPredraftQuestionHandler();
void Career_RegisterHofSpeechHandler();
