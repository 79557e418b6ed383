// The full-screen movie player: one movie at a time, opened by file name,
// prepared, started, drawn into one draw slot of the frame and stopped.
// States: 0 nothing open, 1 preparing, 2 prepared (ready), 3 playing.
//
// A thin owner of one MOVIE_PLAYER (audio/movie/): open is
// MOVIE_PLAYER::OpenFile, prepared is its ready notice (code 2), start
// takes a buffer of MOVIE_PLAYER::BufferSize from the movie heap and calls
// MOVIE_PLAYER::Start, the draw is Movie_DrawPlayer, stop is
// MOVIE_PLAYER::Stop then Close and the buffer's release. A movie that
// cannot be opened fails the open; a damaged one (code 3) leaves the
// player in state 0; one that plays to its end is no longer playing. Main
// thread only.
#pragma once
#include <cstdint>

#include "presentation/overlay/overlay_frame.h"

class KZHEAPINTERFACE;

void Overlay_SetMovieHeap(KZHEAPINTERFACE* heap);
KZHEAPINTERFACE* Overlay_GetMovieHeap();
// 1 when the movie was opened (state 1); 0, with nothing kept, when the
// file cannot be opened. The file name is a path of the file system.
int Overlay_OpenMovie(const char* file_name, int32_t a, int32_t b, int32_t c, int32_t d);
void Overlay_SetMovieDrawSlot(int32_t slot);
int32_t Overlay_GetMovieDrawSlot();
// Once prepared the picture is fitted to the display's aspect ratio.
void Overlay_SetMovieFitToDisplay();
int Overlay_IsMovieOpen();      // state 1 to 3
int Overlay_IsMovieReady();     // state 2
int Overlay_StartMovie();       // 1 when started (state 3)
int Overlay_IsMoviePlaying();   // state 3 until the movie ends
// Stops, releases and resets the player (state 0).
void Overlay_StopMovie();
void Overlay_SetMovieVolume(float level);
float Overlay_GetMovieVolume();
