// The crowd's mood for a side: seven moods (0..6) in bands of the crowd
// momentum (-100..100, the home crowd's; the away side reads it negated),
// with how far the momentum has moved within its band. A forced mood holds
// while set; once the game is over the side's crowd is happy (5) when it
// won, else disappointed (1). Main thread only.
#pragma once
#include <cstdint>

struct PRESENTATION_MOOD_BAND {
  float low, high;
  int32_t mood;
};
constexpr int32_t PRESENTATION_MOOD_BANDS = 7;
extern const PRESENTATION_MOOD_BAND Presentation_CrowdMoodBands[PRESENTATION_MOOD_BANDS];

// What the mood reads of the game; a null entry answers as a game still
// running, so the momentum decides.
struct PRESENTATION_MOOD_SERVICES {
  int32_t (*is_game_over)() = nullptr;
  int32_t (*side_won)(int32_t side) = nullptr;
};
void Presentation_SetCrowdMoodServices(const PRESENTATION_MOOD_SERVICES* services);
const PRESENTATION_MOOD_SERVICES& Presentation_GetCrowdMoodServices();

// -1 clears a forced mood.
void Presentation_ForceCrowdMood(int32_t mood);
int32_t Presentation_GetCrowdMood(int32_t side);
float Presentation_GetCrowdMoodProgress(int32_t side);
