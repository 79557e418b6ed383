/*
 * Holds one shared record for ending a stoppage; resuming clears the request and the time-out but
 * leaves the resumed mark, which among these functions only the full reset clears.
 */
#include "gameplay/rules/flow/stoppage_resume.h"

namespace stoppage_resume_local {
RULES_RESUME_WORDS words = {};
}  // namespace stoppage_resume_local

RULES_RESUME_WORDS* Rules_GetResumeWords() { return &stoppage_resume_local::words; }

void Rules_RequestResume(int32_t timeout) {
  stoppage_resume_local::words.resume_requested = 1;
  stoppage_resume_local::words.timeout = timeout ? 1 : 0;
}

void Rules_OnPlayResumed() {
  stoppage_resume_local::words.resume_requested = 0;
  stoppage_resume_local::words.timeout = 0;
}

void Rules_ResetResumeWords() { stoppage_resume_local::words = RULES_RESUME_WORDS{}; }
