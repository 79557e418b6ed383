/*
 * Turns a drill value into a grade by switching on the challenge mode: record tiers use the drill
 * state and kind, single challenges the kind alone, otherwise 0.
 */
#include "presentation/overlay/drill_panel.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/gametype/drills/drill_state.h"

int32_t Overlay_GetDrillGrade(float value) {
  const int32_t kind = GameType_GetDrillKind();
  switch (GameType_GetChallengeMode()) {
    case CHALLENGE_MODE_RECORDS: return GameType_CountChallengeRecordTiers(GameType_GetDrillState(), kind, value);
    case CHALLENGE_MODE_SINGLE: return GameType_GetChallengeGrade(kind, value);
    default: return 0;
  }
}

