/*
 * Fits the behaviour launchers to the signatures of the rules' starter table and hands out that
 * one constant table, which lives as long as the program.
 */
#include "gameplay/behavior/options/option_starters.h"

#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/rules/court/option_start.h"

namespace option_starters_local {

// The option number is dropped, so the pass options all start the same push.
void StartPass(int32_t, GAME_ACTOR* handler, GAME_ACTOR* receiver) {
  Behavior_PushPassToReceiver(handler, receiver, 0, 0);
}

void StartDrive(GAME_ACTOR* handler) { Behavior_StartDrive(handler, 0); }

const RULES_OPTION_STARTERS starters = {StartPass, StartDrive, nullptr, nullptr, nullptr, &BEHAVIOR_HANDLE_BALL};

}  // namespace option_starters_local

const RULES_OPTION_STARTERS* Behavior_GetOptionStarters() { return &option_starters_local::starters; }
