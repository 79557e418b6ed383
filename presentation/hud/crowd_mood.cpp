/*
 * Turns the crowd momentum into a mood and a 0..1 progress inside that mood's band. A forced mood
 * is tested first, then the game-over result through the services, and last the band table.
 * Progress has no game-over step, so after the end it still follows the momentum.
 */
#include "presentation/hud/crowd_mood.h"

#include <cmath>

#include "audio/crowd/crowd_momentum.h"

// From the most disappointed crowd to the intro cheers.
const PRESENTATION_MOOD_BAND Presentation_CrowdMoodBands[PRESENTATION_MOOD_BANDS] = {
    {-100.0f, -60.0f, 1}, {-60.0f, -20.0f, 2}, {-20.0f, 20.0f, 0}, {20.0f, 45.0f, 4},
    {45.0f, 70.0f, 3},    {70.0f, 90.0f, 5},   {90.0f, 100.0f, 6},
};

namespace crowd_mood_local {
PRESENTATION_MOOD_SERVICES services;
int32_t forced = -1;

// NaN is caught before the clamp, since fmax would drop it and answer -100, the lowest band.
float SideMomentum(int32_t side) {
  const float m = Audio_GetMomentum();
  const float v = side == 0 ? m : -m;
  return std::isnan(v) ? 0.0f : std::fmin(std::fmax(v, -100.0f), 100.0f);
}

// The bands ascend and their upper ends are exclusive: 20 gives mood 4, and 100, below no upper
// end, takes the last band.
const PRESENTATION_MOOD_BAND& BandOf(float m) {
  for (const PRESENTATION_MOOD_BAND& b : Presentation_CrowdMoodBands)
    if (m < b.high) return b;
  return Presentation_CrowdMoodBands[PRESENTATION_MOOD_BANDS - 1];
}

bool Over() { return services.is_game_over && services.is_game_over(); }
}  // namespace crowd_mood_local
namespace CML = crowd_mood_local;

void Presentation_SetCrowdMoodServices(const PRESENTATION_MOOD_SERVICES* services) {
  CML::services = services ? *services : PRESENTATION_MOOD_SERVICES{};
}

void Presentation_ForceCrowdMood(int32_t mood) { CML::forced = mood >= 0 && mood < 7 ? mood : -1; }

int32_t Presentation_GetCrowdMood(int32_t side) {
  if (CML::forced >= 0) return CML::forced;
  if (CML::Over()) return CML::services.side_won && CML::services.side_won(side) ? 5 : 1;
  return CML::BandOf(CML::SideMomentum(side)).mood;
}

float Presentation_GetCrowdMoodProgress(int32_t side) {
  if (CML::forced >= 0) return 1.0f;
  const float m = CML::SideMomentum(side);
  const PRESENTATION_MOOD_BAND& b = CML::BandOf(m);
  // A momentum of 30 in the band 20..45 gives 10 / 25 = 0.4.
  const float t = (m - b.low) / (b.high - b.low);
  return std::fmin(std::fmax(t, 0.0f), 1.0f);
}

const PRESENTATION_MOOD_SERVICES& Presentation_GetCrowdMoodServices() { return CML::services; }
