#include "gameplay/multianim/multi_anim_partners.h"

int32_t MultiAnim_PickPartnerByRatings(const TEAM_GAME_RECORD*, int32_t) { return 0; }
int32_t MultiAnim_PickPartnerByPosition(const TEAM_GAME_RECORD*, int32_t) { return 0; }
int32_t MultiAnim_IsKeyActor(const GAME_ACTOR*) { return 0; }
GAME_ACTOR* MultiAnim_GetAnimationPartner(const GAME_ACTOR*) { return nullptr; }
