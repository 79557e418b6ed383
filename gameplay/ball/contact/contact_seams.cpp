#include "gameplay/ball/contact/contact_seams.h"

namespace contact_seams_local {
BALL_CONTACT_SEAMS seams{};
}  // namespace contact_seams_local

void Ball_SetContactSeams(const BALL_CONTACT_SEAMS* seams) {
  contact_seams_local::seams = seams ? *seams : BALL_CONTACT_SEAMS{};
}
const BALL_CONTACT_SEAMS& Ball_GetContactSeams() { return contact_seams_local::seams; }
