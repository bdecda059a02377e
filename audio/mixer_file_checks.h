// What SDL_mixer trusts in a music or sound file, checked before it reads
// one. Its WAV and AIFF readers walk the file's chunks to the sound data by
// their lengths and never look for the end: a chunk that runs past it sends
// the walk on through stale lengths for ever. Its FLAC music decodes only
// 16-bit stereo of a known length: from any other FLAC it gives no sound,
// and a piece that repeats spins on the audio thread with the audio lock
// held, so stopping or replacing it never returns. Such a file is refused
// as an unreadable one is. The kinds are recognised by content.
#pragma once

#include <SDL/SDL.h>

// Whether SDL_mixer can play the music file that `source` holds and stop
// it: a FLAC of 16-bit stereo with its length, or a WAV or AIFF whose
// chunks lie within the file as far as the sound data, or any other kind.
// The stream is left where it was.
bool MixerCanPlayMusic(SDL_RWops* source);

// Whether SDL_mixer can read the sound file that `source` holds: an AIFF
// whose chunks lie within the file as far as the sound data, or any other
// kind (WAV sounds go through a reader that checks its own chunks). The
// stream is left where it was.
bool MixerCanReadSound(SDL_RWops* source);
