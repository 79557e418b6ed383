// The team AI's quick decision: a computer ball handler's chance to act on
// a better option (shot, drive, pass) before a scripted behaviour goes on.
// The decision is the team AI's frame hooks', not written yet; it is a named
// entry that forwards to the installed routine, and unset no decision acts
// (0). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

using TEAMAI_QUICK_DECISION = int32_t (*)(GAME_ACTOR* actor, int32_t mode, int32_t flag);
// Null restores the world without the decision.
void TeamAI_SetQuickDecision(TEAMAI_QUICK_DECISION decision);
// 1 when the decision acted for the actor.
int32_t TeamAI_TryQuickDecision(GAME_ACTOR* actor, int32_t mode, int32_t flag);
