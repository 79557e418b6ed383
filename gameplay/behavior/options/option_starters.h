// The actions a chosen ball-handler option starts, as the behaviours give
// them to the rules (Rules_SetOptionStarters): a pass of options 3, 4, 5,
// 7, 9 and 11 turns the handler to the option's receiver and throws him the
// ball (Behavior_PassToReceiver); option 2 drives (the drive behaviour,
// Behavior_StartDrive); the receiver of option 3 takes the ball as the
// live-play ball handler (BEHAVIOR_HANDLE_BALL). Option 6 keeps the rules'
// own post-up plan. Option 10 and the off-ball options name no action and
// start nothing. Main thread only.
#pragma once

struct RULES_OPTION_STARTERS;

const RULES_OPTION_STARTERS* Behavior_GetOptionStarters();
