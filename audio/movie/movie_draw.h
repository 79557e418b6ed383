// Drawing a movie player's texture: a screen rectangle through the movie
// material, whose pixel shader turns the texture's Y, U and V into colour
// and reads the bottom-first rows upright.
#pragma once

struct MOVIE_PLAYER;

// Rectangle in back-buffer pixels, y from the top. Nothing without a
// writer or a shown frame.
void Movie_DrawPlayer(MOVIE_PLAYER* player, float x, float y, float width, float height);
