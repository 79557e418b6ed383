// The full-screen movie player: one movie at a time, opened by file name,
// prepared, started, drawn into one draw slot of the frame and stopped.
// States: 0 nothing open, 1 preparing, 2 prepared (ready), 3 playing.
//
// The movie codec comes with the audio and movie subsystem; until then no
// movie can be opened: Overlay_OpenMovie fails and leaves the player in
// state 0, so callers see a movie that cannot open. What callers set (the
// heap, the draw slot, the fit, the volume) is kept. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/overlay/overlay_frame.h"

class KZHEAPINTERFACE;

void Overlay_SetMovieHeap(KZHEAPINTERFACE* heap);
KZHEAPINTERFACE* Overlay_GetMovieHeap();
// 1 when the movie was opened (state 1).
int Overlay_OpenMovie(const char* file_name, int32_t a, int32_t b, int32_t c, int32_t d);
void Overlay_SetMovieDrawSlot(int32_t slot);
int32_t Overlay_GetMovieDrawSlot();
// Once prepared the picture is fitted to the display's aspect ratio.
void Overlay_SetMovieFitToDisplay();
int Overlay_IsMovieOpen();      // state 1 to 3
int Overlay_IsMovieReady();     // state 2
int Overlay_StartMovie();       // 1 when started (state 3)
int Overlay_IsMoviePlaying();   // state 3
// Stops, releases and resets the player (state 0).
void Overlay_StopMovie();
void Overlay_SetMovieVolume(float level);
float Overlay_GetMovieVolume();
