// A pressbook page's data as a saved pressbook document carries it: four
// blocks holding copies of what the page record names (its two subjects'
// first 96 bytes each, its player's row in 480 and its animation-event
// record in 64; zeros where it names nothing), and the page's clip read
// back from the temporary store as a stream of its own. Main thread only.
#pragma once
#include <cstdint>

struct PHOTO_RECORD;

// Fills the 736 bytes of blocks and builds the page's stream at stream
// (room bytes at most); the stream's size, 0 when the page has no clip
// that reads back.
uint32_t Overlay_CopyPressbookPageData(const PHOTO_RECORD* page, uint8_t* blocks, uint8_t* stream, uint32_t room);
