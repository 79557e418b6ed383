// The exit routines of the behaviour rows and the control routines that
// updates share. When a pop removes an entry its row's exit runs with the
// actor and the entry's block before the entry is zeroed; it undoes what the
// behaviour set while it ran: button and assist bits, the behaviour hint,
// animation-state flag bits, stack flag bits, body marks, the mark records
// of the defence, team AI's slot records and the help record, the group
// moment.
//
// The words touched: the animation state's flag word (bits 3, 10, 11, 12,
// 21, 30), its lock and hint; the collision body's flag word (bits 0 and 6,
// the AI record's) and its 16-bit word (bits 2 and 7); the actor's move mask;
// the controller's last word (its move locks). A slot release acts only for
// an on-court player of the offence whose slot holds the named state.
//
// Steps that belong to other modules stand as named entries of
// BEHAVIOR_EXIT_SEAM_TABLE: the situation role clear of the behaviour
// modules (match_helpers.h, on the court evaluation's situation record),
// and, not written yet, the match flow's flag, the end of a special
// game-type state and the drill's option test; a null entry is skipped.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct BEHAVIOR_EXIT_SEAMS {
  void (*Behavior_ClearSituationRole1)(GAME_ACTOR* actor);
  void (*Match_ClearFlowFlag)();
  void (*GameType_EndSpecialAnim)(GAME_ACTOR* actor);
  int32_t (*GameType_TestDrillOption)(GAME_ACTOR* actor);  // null: the test fails
};
extern const BEHAVIOR_EXIT_SEAMS BEHAVIOR_EXIT_SEAM_TABLE;

// Bits the exits name.
constexpr uint32_t BEHAVIOR_BODY_AI_BIT0 = 1u << 0;
constexpr uint32_t BEHAVIOR_BODY_AI_BIT6 = 1u << 6;
constexpr uint16_t BEHAVIOR_BODY_HALF_BIT2 = 1u << 2;
constexpr uint16_t BEHAVIOR_BODY_HALF_BIT7 = 1u << 7;

// The group moment that the staged trio starts: running while set, and the
// circle obstacle it registered (0 or 1, -1 none).
struct BEHAVIOR_GROUP_MOMENT {
  int32_t running;
  int32_t obstacle;
};
BEHAVIOR_GROUP_MOMENT* Behavior_GetGroupMoment();
// The moment's end: not running, its obstacle removed, none kept.
void Behavior_EndGroupMoment();
// Word 8 of every on-court player's topmost step-out entry becomes 1, then
// player hook 15 of the multi-actor code runs for every on-court player.
void Behavior_EndAllHelpNearBallHandler();

// ------------------------------------------------- shared control routines

// Computer-controlled or assisted: buttons 0x37 and the stick magnitude
// cleared.
void Behavior_ReleaseControls(GAME_ACTOR* actor);
// Stack flag bits 0 and 5 cleared, the saved buttons and move 0.
void Behavior_ClearStackBits05(GAME_ACTOR* actor);

// ------------------------------------------------- exits

// Also called directly (params unused): computer-controlled only, buttons
// 0x17 cleared, the stick back to the saved state's, the control words
// saved; for every actor the hint and its argument 0.
void Behavior_ExitRestoreControl(GAME_ACTOR* actor, void* params);
void Behavior_ExitRestoreControlAssist100(GAME_ACTOR* actor, void* params);
void Behavior_ExitRestoreControlButton20(GAME_ACTOR* actor, void* params);
void Behavior_ExitMarkSlotKind1(GAME_ACTOR* actor, void* params);
void Behavior_ExitMarkSlotKind2(GAME_ACTOR* actor, void* params);
void Behavior_ExitMarkSlotKind3(GAME_ACTOR* actor, void* params);
void Behavior_ExitSaveControlClear10(GAME_ACTOR* actor, void* params);
void Behavior_ExitSaveControlRelease5(GAME_ACTOR* actor, void* params);
void Behavior_ExitSaveControlClear8(GAME_ACTOR* actor, void* params);
void Behavior_ExitAssist2Release5(GAME_ACTOR* actor, void* params);
void Behavior_ExitUnlockAndFlagAi(GAME_ACTOR* actor, void* params);
void Behavior_ExitFlagAi(GAME_ACTOR* actor, void* params);
void Behavior_ExitUnfreeze(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearHintOnly(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearButton20(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearStateBit30(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearStateBitsStop(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearStateBitsIdle(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearStateBits(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearButton20Stop(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearAssist2000(GAME_ACTOR* actor, void* params);
void Behavior_ExitPredictCleanup(GAME_ACTOR* actor, void* params);
void Behavior_ExitAssist40000Mask(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearAssist18(GAME_ACTOR* actor, void* params);
void Behavior_ExitLineCleanup(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearAssist2(GAME_ACTOR* actor, void* params);
void Behavior_ExitSetStackBit0(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearAiBit40(GAME_ACTOR* actor, void* params);
void Behavior_ExitHintFive(GAME_ACTOR* actor, void* params);
void Behavior_ExitReactionCleanup(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearRaceGlobal(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearStackBit6Group(GAME_ACTOR* actor, void* params);
void Behavior_ExitDeadBall(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearAllStateBit5(GAME_ACTOR* actor, void* params);
void Behavior_ExitMaskClearAssist800(GAME_ACTOR* actor, void* params);
void Behavior_ExitMaskAssist40000Hint(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearButton1(GAME_ACTOR* actor, void* params);
void Behavior_ExitAiHalfBit4(GAME_ACTOR* actor, void* params);
void Behavior_ExitAiHalfBit4Hint(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearHint(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearStateBit12(GAME_ACTOR* actor, void* params);
void Behavior_ExitRestoreMask(GAME_ACTOR* actor, void* params);
void Behavior_ExitDrillStateBit21(GAME_ACTOR* actor, void* params);
void Behavior_ExitSettle(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearSlotRecord(GAME_ACTOR* actor, void* params);
void Behavior_ExitReactionAssist(GAME_ACTOR* actor, void* params);
void Behavior_ExitReleaseUnlessNow(GAME_ACTOR* actor, void* params);
void Behavior_ExitUnlockIfActionState(GAME_ACTOR* actor, void* params);
void Behavior_ExitClearStackBit0(GAME_ACTOR* actor, void* params);
void Behavior_ExitSlotState1(GAME_ACTOR* actor, void* params);
void Behavior_ExitPinnedEntry(GAME_ACTOR* actor, void* params);
void Behavior_ExitSlotState3(GAME_ACTOR* actor, void* params);
void Behavior_ExitSlotState4(GAME_ACTOR* actor, void* params);
void Behavior_ExitSlotStep(GAME_ACTOR* actor, void* params);
void Behavior_ExitMultiStepPinnedPush(GAME_ACTOR* actor, void* params);
void Behavior_ExitHelpNearBallHandler(GAME_ACTOR* actor, void* params);
void Behavior_ExitCourtEvalDecision(GAME_ACTOR* actor, void* params);
void Behavior_ExitPlayOption(GAME_ACTOR* actor, void* params);
