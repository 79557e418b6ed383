#include "render/model/head_morphs.h"

void PlayerModel_ApplyHeadMorphs(PLAYER_MODEL* model, const HEADDATA* head) {
  // No player model exists yet to carry morph targets.
  if (!model || !head) return;
}
