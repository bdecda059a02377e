// Per-pixel effects on a whole picture: mirror, black and white, colourise,
// alpha scaling, comparison, and scaling a picture record (its pixels
// resampled in resample.cpp).
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/saturating.h"
#include "graphics/blend_rows.h"
#include "graphics/graph_api.h"
#include "graphics/pixel_io.h"
#include "graphics/surface_lock.h"

namespace GraphAPI {

namespace {

// The picture's w x h area from the surface's first pixel, cut to the
// surface.
struct Area {
    // Both stay 0 when the surface or its pixels are missing, so every walk over the area then
    // does nothing.
    int w = 0, h = 0;
};

Area AreaOf(const Image& image) {
    Area a;
    if (!image.surface || !image.surface->pixels) return a;
    // A negative size clamps to 0, and a picture wider than its surface is cut: w 120 on a
    // 100-wide surface walks only 100 columns.
    a.w = std::clamp(image.w, 0, image.surface->w);
    a.h = std::clamp(image.h, 0, image.surface->h);
    return a;
}

// Applies fn(Rgba) -> Rgba to every pixel whose alpha is not 0.
template <class Fn>
void MapVisiblePixels(Image* image, Fn&& fn) {
    if (!image || !image->surface) return;
    SurfaceLock lock(image->surface);
    // When the surface cannot be locked, nothing is touched; otherwise the lock is held for the
    // whole walk.
    if (!lock.Ok()) return;
    const Area area = AreaOf(*image);
    WithPixels(image->surface, [&](auto P) {
        for (int y = 0; y < area.h; ++y) {
            for (int x = 0; x < area.w; ++x) {
                const Rgba c = P.Get(x, y);
                // Fully transparent pixels keep their old colour, even under a colour-setting
                // effect.
                if (c.a != 0) P.Put(x, y, fn(c));
            }
        }
    });
}

// A record number scaled by a factor (in single precision), saturated.
int32_t TruncScaled(int32_t value, float factor) { return SatTrunc(static_cast<float>(value) * factor); }

}  // namespace

void MirrorImage(Image* image, int horizontal, int vertical) {
    if (!image || !image->surface) return;
    SurfaceLock lock(image->surface);
    if (!lock.Ok()) return;
    SDL_Surface* s = image->surface;
    const Area area = AreaOf(*image);
    if (horizontal) {
        for (int y = 0; y < area.h; ++y) {
            // Each pixel of a row's first half swaps with its mirror. With w 5, columns 0 and 4
            // swap, 1 and 3 swap, and the middle column 2 stays.
            for (int x = 0; x < area.w / 2; ++x) {
                const uint32_t left = GetPixel(s, x, y);
                PutPixel(s, x, y, GetPixel(s, area.w - 1 - x, y));
                PutPixel(s, area.w - 1 - x, y, left);
            }
        }
    }
    if (vertical && area.h > 1) {
        // Only the picture's area.w pixels of each row are swapped; any surface columns beyond it
        // stay where they are.
        const size_t bytes = static_cast<size_t>(area.w) * s->format->BytesPerPixel;
        std::vector<Uint8> row(bytes);
        Uint8* pixels = static_cast<Uint8*>(s->pixels);
        for (int y = 0; y < area.h / 2; ++y) {
            Uint8* top = pixels + static_cast<ptrdiff_t>(y) * s->pitch;
            Uint8* bottom = pixels + static_cast<ptrdiff_t>(area.h - 1 - y) * s->pitch;
            std::memcpy(row.data(), top, bytes);
            std::memcpy(top, bottom, bytes);
            std::memcpy(bottom, row.data(), bytes);
        }
    }
}

void BlackWhite(Image* image, int level) {
    MapVisiblePixels(image, [level](Rgba c) {
        // Example: r, g and b all 100 give lum 100, which turns black at level 127. Any level
        // below 0 turns every visible pixel white.
        const int lum = static_cast<int>(0.3 * c.r + 0.59 * c.g + 0.11 * c.b);
        const uint32_t v = lum > level ? 255u : 0u;
        return Rgba{v, v, v, c.a};
    });
}

void ColorizeImage(Image* image, int r, int g, int b, int a, int mode) {
    // Any other mode leaves the picture untouched.
    if (mode < 0 || mode > 2) return;
    auto u = [](int v) { return static_cast<uint32_t>(v); };
    MapVisiblePixels(image, [=](Rgba c) {
        switch (mode) {
        case 0:
            return Rgba{u(r), u(g), u(b), u(a)};
        // Each channel is scaled by its argument out of 255, for example c.r 200 with r 128 gives
        // 200 * 128 / 255 = 100.
        case 1:
            return Rgba{u(static_cast<int>(c.r) * r / 255), u(static_cast<int>(c.g) * g / 255),
                        u(static_cast<int>(c.b) * b / 255), u(static_cast<int>(c.a) * a / 255)};
        default:
            // Mode 2 sets the colour but keeps each pixel's own alpha.
            return Rgba{u(r), u(g), u(b), c.a};
        }
    });
}

void ScaleAlpha(Image* image, int factor) {
    // Pictures without an alpha channel are left as they are.
    if (!image || !image->surface || !image->surface->format->Amask) return;
    SurfaceLock lock(image->surface);
    if (!lock.Ok()) return;
    // Every possible alpha's result, kept within 0..255.
    uint32_t scaled[256];
    // With factor 128, alpha 255 maps to 128 and alpha 100 to 50. A negative factor gives 0, and a
    // factor over 255 raises alpha up to the 255 cap.
    for (int64_t a = 0; a < 256; ++a)
        scaled[a] = static_cast<uint32_t>(std::clamp<int64_t>(a * factor / 255, 0, 255));
    const Area area = AreaOf(*image);
    WithPixels(image->surface, [&](auto P) {
        // For 32-bit ARGB pixels, the row routine from ChosenBlendRows does the work when one is
        // available, with the factor floored at 0; other formats go through the table.
        if constexpr (std::is_same_v<decltype(P), ArgbPixels>) {
            if (const BlendRows* rows = ChosenBlendRows()) {
                const uint32_t k = static_cast<uint32_t>(std::max(factor, 0));
                for (int y = 0; y < area.h; ++y) rows->scaleAlpha(P.Row(0, y), area.w, k);
                return;
            }
        }
        for (int y = 0; y < area.h; ++y) {
            for (int x = 0; x < area.w; ++x) {
                Rgba c = P.Get(x, y);
                c.a = scaled[c.a];
                P.Put(x, y, c);
            }
        }
    });
}

bool CompareImages(Image* a, Image* b) {
    if (!a || !b || !a->surface || !b->surface) return false;
    // Pictures of different sizes never match.
    if (a->w != b->w || a->h != b->h) return false;
    SurfaceLock lockA(a->surface), lockB(b->surface);
    if (!lockA.Ok() || !lockB.Ok()) return false;
    // Outside both surfaces every pixel reads 0 on both sides.
    const int w = std::clamp(a->w, 0, std::max(a->surface->w, b->surface->w));
    const int h = std::clamp(a->h, 0, std::max(a->surface->h, b->surface->h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (GetPixel(a->surface, x, y) != GetPixel(b->surface, x, y)) return false;
    return true;
}

bool ScaleImage(Image* image, float fx, float fy) {
    // No image, or a scale of 1 on both axes, counts as success without any work.
    if (!image || (fx == 1.0f && fy == 1.0f)) return true;
    // A picture that owns its surface (FIRST) gets new resampled pixels and takes its numbers from
    // the zoomed surface; a failed zoom leaves it as it was and returns false.
    if (image->imgtype == FIRST && image->surface) {
        SDL_Surface* zoomed = ZoomSurface(image->surface, fx, fy, /*smooth=*/1);
        if (!zoomed) return false;
        image->AdoptSurface(zoomed);
        ResetFromSurface(zoomed, image);
        return true;
    }
    // A shared picture keeps its pixels; only its numbers follow the scale
    // (every pixel walk clips to the surface).
    image->w = TruncScaled(image->w, fx);
    image->x = TruncScaled(image->x, fx);
    image->srw = TruncScaled(image->srw, fx);
    image->h = TruncScaled(image->h, fy);
    image->y = TruncScaled(image->y, fy);
    image->srh = TruncScaled(image->srh, fy);
    return true;
}

}  // namespace GraphAPI
