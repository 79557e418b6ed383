// The post-game box score taken at a match's end, and the texts that read
// it. Main thread only.
#pragma once

// Each side's players of game slots 0..4 (the starters, in lineup order)
// as its position lines, each with every stat of the match,
// and the side's match totals; run while the match is still the active one
// (its live stats read 0 once it is not).
void Main_RecordPostGameBoxScore();
// Hands the store's reads to the box-score texts.
void Main_InstallPostGameBoxScoreTexts();
