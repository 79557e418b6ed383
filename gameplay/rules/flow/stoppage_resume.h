// The rules' words that end a stoppage: the resume request, the time-out
// flag that sends the resume through the free-throw state with every player
// placed, and the resumed mark the resume sets. The rules' own part of a
// resume consumes the request and the time-out. Main thread only.
#pragma once
#include <cstdint>

struct RULES_RESUME_WORDS {
  int32_t resume_requested;
  int32_t timeout;
  int32_t resumed;
};

RULES_RESUME_WORDS* Rules_GetResumeWords();
// Asks for the resume; with the time-out flag through the placements.
void Rules_RequestResume(int32_t timeout);
// The rules' part of resuming play: the request and the time-out consumed.
void Rules_OnPlayResumed();
void Rules_ResetResumeWords();
