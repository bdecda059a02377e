// Conversion of surfaces to the format pictures are kept in.
#pragma once

#include <SDL/SDL.h>

namespace GraphAPI {

// A new surface holding `source` converted to the display format (with an
// alpha channel when withAlpha). Without a video mode the display format is
// taken as 32-bit ARGB (XRGB without alpha). Null on failure; the source
// stays the caller's.
SDL_Surface* ToDisplayFormat(SDL_Surface* source, bool withAlpha);

// A new zeroed 32-bit surface: ARGB 8888 with alpha, XRGB 8888 without.
SDL_Surface* CreateSurface32(int w, int h, bool withAlpha);

// A surface like `model`: w x h in its pixel format, with its palette, its
// colour key and its per-surface alpha setting. New and zeroed, or, given
// pixels and their pitch, over those pixels (which stay the caller's and
// must outlive it). Null when SDL cannot make it.
SDL_Surface* SurfaceLike(const SDL_Surface* model, int w, int h, void* pixels = nullptr, int pitch = 0);

// Whether two surfaces hold their pixels in the same format.
bool SameFormat(const SDL_Surface* a, const SDL_Surface* b);

// A w x h surface like `model`, as SurfaceLike makes it, for a picture that
// is made anew again and again: `reuse` itself, taking the model's palette,
// colour key and alpha setting, when it is of that size and format, is not
// the model and nothing else holds it; else a new one. Its pixels are left
// as they were: the caller draws every one.
SDL_Surface* SurfaceLikeReused(const SDL_Surface* model, int w, int h, SDL_Surface* reuse);

// Copies every pixel row of `from` into `to`, which is at least as large and
// of the same format. False, having said why, when either cannot be locked.
bool CopyRows(SDL_Surface* from, SDL_Surface* to);

}  // namespace GraphAPI
