#include "gameplay/behavior/holder_decisions.h"

#include "gameplay/actors/game_actor.h"

namespace holder_decisions_local {

int32_t Stay(GAME_ACTOR*, void*) { return 0; }

}  // namespace holder_decisions_local

namespace HDL = holder_decisions_local;

const BEHAVIOR_DESC Behavior_Shot = {HDL::Stay, nullptr, 0, &Behavior_Shot};
const BEHAVIOR_DESC Behavior_Drive = {HDL::Stay, nullptr, 0, &Behavior_Drive};
const BEHAVIOR_DESC Behavior_HoldingBall = {HDL::Stay, nullptr, 0, &Behavior_HoldingBall};

void Behavior_RequestPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag) {
  if (!passer || !passer->controller) return;
  passer->controller->requested_move = flag == 1 ? 5 : flag == 2 ? 7 : flag == 4 ? 2 : 1;
  passer->controller->move_arg = Actor_GetCourtSlot(receiver);
}

void Behavior_StartShot(GAME_ACTOR* actor, int32_t a, int32_t b) {
  if (BEHAVIOR_SHOT_PARAMS* p = Behavior_GetParams<BEHAVIOR_SHOT_PARAMS>(Behavior_Push(actor, &Behavior_Shot))) {
    p->flags[0] = a;
    p->flags[1] = b;
  }
}

void Behavior_StartDrive(GAME_ACTOR* actor, int32_t argument) {
  if (BEHAVIOR_DRIVE_PARAMS* p = Behavior_GetParams<BEHAVIOR_DRIVE_PARAMS>(Behavior_Push(actor, &Behavior_Drive)))
    p->argument = argument;
}

void Behavior_HoldBall(GAME_ACTOR* actor) { Behavior_Push(actor, &Behavior_HoldingBall); }
