/*
 * Keeps a rotated and zoomed copy of one linked object's picture, the output, and draws it in the
 * object's place. The setters change the transform or the blend list and call Rebuild, which
 * records in `mark` what the output was made from. GetOutputImage, ApplyBlends and Draw call Sync
 * first. Sync compares that record with the object as it is now and either only re-places the
 * output or rebuilds it. Draw then applies the blend list into the kept `work` picture, fades it
 * by opacity, clips it to the object's clip image and blits it; in draw mode 1 it instead adds it
 * onto a copy of what lies under it. Unlink and ForgetLinkedObject drop every picture when the
 * link ends.
 */
#include "graphics/filter.h"

#include <SDL/SDL_rotozoom.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "foundation/saturating.h"
#include "graphics/display_format.h"
#include "graphics/graph_api.h"
#include "graphics/rect_clip.h"
#include "graphics/stage.h"
#include "graphics/surface_lock.h"

using GraphAPI::SurfaceLock;

namespace {

// Writes the line as it is and flushes it at once, so a refusal message is out as soon as it is
// said.
void Say(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

ddFilter::ddFilter(asmClass* cls, const char* name) : asmClassObj(cls) {
    if (name) SetName(name);
    // A new filter starts untransformed: angle 0, both zooms 1 and smooth 1.
    Normal();
}

// Unlinking gives the object back its own drawing and frees every picture the filter holds.
ddFilter::~ddFilter() { Unlink(); }

void ddFilter::ObjectGone(asmClassObj& object, GoneReason reason) {
    // Only destruction counts. Every entry holding the gone object goes, not just the first, and a
    // redraw is asked only when something was removed.
    if (reason != GoneReason::Destroyed || blends.empty()) return;
    auto gone = std::remove_if(blends.begin(), blends.end(),
                               [&object](const BlendEntry& e) { return e.object == &object; });
    if (gone != blends.end()) {
        blends.erase(gone, blends.end());
        SetRedraw();
    }
}

// ------------------------------------------------------------ link

void ddFilter::Link(Obraz* object) {
    // Linking the object that is already linked does nothing, so its output is not rebuilt.
    if (!object || object == linked) return;
    // The previous object is released first. Through ClearOutput this also resets angle and zoom,
    // so a transform set before Link does not carry over to the new object.
    if (linked) Unlink();
    // An object draws through one filter: another one linked to it lets go.
    if (ObrazFilter* other = object->GetLinkedFilter(); other && other != this)
        other->ForgetLinkedObject(object);
    linked = object;
    // From here on the object draws through this filter; Refresh and Rebuild make the first output
    // from its current picture.
    object->SetLinkedFilter(this);
    object->Refresh();
    Rebuild();
}

void ddFilter::Unlink() {
    if (linked) {
        Obraz* object = linked;
        // The link is cleared before Refresh, so a call back into this filter during Refresh finds
        // nothing linked.
        linked = nullptr;
        // The object's side is cleared only while it still points here, since another filter may
        // have taken the object.
        if (object->GetLinkedFilter() == this) object->SetLinkedFilter(nullptr);
        object->Refresh();
    }
    ClearOutput();
}

void ddFilter::ForgetLinkedObject(Obraz* object) {
    if (!object || object != linked) return;
    // The object is going away or taken by another filter: it is not touched.
    linked = nullptr;
    ClearOutput();
    SetRedraw();
}

void ddFilter::ClearOutput() {
    // Nothing linked reports an empty picture, not the last one's place.
    output.Free();
    output.x = output.y = output.w = output.h = 0;
    output.srx = output.sry = output.srw = output.srh = 0;
    work.Free();
    composite.Free();
    visiblePart.ViewSurface(nullptr);
    mark = SourceMark{};
    // The transform resets, so a filter that is unlinked and linked again starts untransformed.
    Normal();
}

// ------------------------------------------------------------ transform

void ddFilter::Normal() {
    angle = 0.0;
    zoomX = zoomY = 1.0;
    smooth = 1;
}

// Only angle and zoom count here; opacity, blends and placement do not make the picture
// transformed.
bool ddFilter::IsTransformed() { return angle != 0.0 || zoomX != 1.0 || zoomY != 1.0; }

// Each setter rebuilds at once, so SetAngleZoom and SetAngleZoomXY cost one transform where two
// separate calls would cost two.
void ddFilter::SetAngle(double a) {
    angle = a;
    Rebuild();
}

void ddFilter::SetZoom(double z) {
    zoomX = zoomY = z;
    Rebuild();
}

void ddFilter::SetZoomXY(double zx, double zy) {
    zoomX = zx;
    zoomY = zy;
    Rebuild();
}

void ddFilter::SetAngleZoom(double a, double z) {
    angle = a;
    zoomX = zoomY = z;
    Rebuild();
}

void ddFilter::SetAngleZoomXY(double a, double zx, double zy) {
    angle = a;
    zoomX = zx;
    zoomY = zy;
    Rebuild();
}

void ddFilter::SetRotPoint(int x, int y) {
    pivotX = x;
    pivotY = y;
    // Choosing the rotated placement here makes the next Place, run by Rebuild, position the
    // output by the turned centre.
    placement = PLACE_ROTATED;
    Rebuild();
}

void ddFilter::SetOpacity(int o) {
    // Opacity needs no rebuild because it is applied only when drawing.
    opacity = o;
    SetRedraw();
}

// ------------------------------------------------------------ blend list

void ddFilter::AddBlend(Obraz* object, int mode) {
    if (!object) return;
    // No duplicate check is made: an object added twice blends twice.
    blends.push_back({object, mode});
    Rebuild();
}

void ddFilter::RemoveBlend(Obraz* object) {
    // Only the first entry for the object is removed, and the output is rebuilt even when the
    // object was not listed.
    auto at = std::find_if(blends.begin(), blends.end(),
                           [object](const BlendEntry& e) { return e.object == object; });
    if (at != blends.end()) blends.erase(at);
    Rebuild();
}

void ddFilter::RemoveAllBlends() {
    blends.clear();
    Rebuild();
}

// ------------------------------------------------------------ effects

void ddFilter::SetLevel(int newLevel) {
    level = newLevel;
    // The level is kept while nothing is linked but has no effect then. With a link, the output
    // becomes a black-and-white copy of the untransformed shown picture. Recording the mark keeps
    // Sync from rebuilding over it until the object's picture or position changes.
    if (!linked) return;
    GraphAPI::DuplicateImage(linked->GetScreenImage(), &output);
    GraphAPI::BlackWhite(&output, level);
    mark = MarkOf(linked);
    SetRedraw();
}

void ddFilter::ReverseXY(int horizontal, int vertical) {
    if (!linked) return;
    // Like SetLevel, this replaces any transformed output with a mirrored copy of the plain shown
    // picture.
    GraphAPI::DuplicateImage(linked->GetScreenImage(), &output);
    GraphAPI::MirrorImage(&output, horizontal, vertical);
    mark = MarkOf(linked);
    SetRedraw();
}

// ------------------------------------------------------------ rebuild

ddFilter::SourceMark ddFilter::MarkOf(Obraz* object) {
    // Nine values: the surface, the picture's rectangle and source corner, and the object's
    // position. A difference in any of them makes Sync act.
    const Image* s = object->GetScreenImage();
    SourceMark m;
    m.surface = s->surface;
    m.x = s->x;
    m.y = s->y;
    m.w = s->w;
    m.h = s->h;
    m.srx = s->srx;
    m.sry = s->sry;
    m.posX = object->GetPosX();
    m.posY = object->GetPosY();
    return m;
}

void ddFilter::Sync() {
    // The syncing flag blocks a nested Sync while one is running.
    if (!linked || syncing) return;
    syncing = true;
    SourceMark now = MarkOf(linked);
    if (!(now == mark)) {
        // The check leaves out x, y and the object's position, so a change in those alone counts
        // as a move.
        const bool samePicture = now.surface == mark.surface && now.w == mark.w && now.h == mark.h &&
                                 now.srx == mark.srx && now.sry == mark.sry;
        // An untransformed output is rebuilt even when the object only moved, because its numbers
        // are copied from the object rather than placed.
        if (samePicture && IsTransformed()) {
            // Only moved: the transformed picture stays, its place follows.
            mark = now;
            Place();
            SetRedraw();
        } else {
            Rebuild();
        }
    }
    syncing = false;
}

SDL_Surface* ddFilter::Transform(const Image& source, bool& refused) {
    // `refused` stays false when nothing could be made for plain reasons (no surface, a bad view).
    // It becomes true when the limits or the transform itself fail.
    refused = false;
    SDL_Surface* from = source.surface;
    if (!from) return nullptr;
    const int w = source.w, h = source.h;
    // An empty picture shows as an empty one, never as the last output.
    if (w <= 0 || h <= 0) return GraphAPI::CreateSurface32(std::max(0, w), std::max(0, h), true);
    const double biggest = std::max(std::fabs(zoomX), std::fabs(zoomY));
    if (!std::isfinite(angle) || !std::isfinite(zoomX) || !std::isfinite(zoomY) ||
        (static_cast<double>(w) + h) * biggest > kFilterMaxSide) {
        refused = true;
        return nullptr;
    }
    int outW = 0, outH = 0;
    if (angle == 0.0)
        zoomSurfaceSize(w, h, std::fabs(zoomX), std::fabs(zoomY), &outW, &outH);
    else
        rotozoomSurfaceSizeXY(w, h, angle, zoomX, zoomY, &outW, &outH);
    // For the area limit of 1 << 26: 8192 x 8192 = 67108864 passes exactly, while 8193 x 8192 is
    // refused.
    if (outW <= 0 || outH <= 0 || outW > kFilterMaxSide || outH > kFilterMaxSide ||
        static_cast<int64_t>(outW) * outH > kFilterMaxArea) {
        refused = true;
        return nullptr;
    }

    // The shown part of the surface, viewed in place when it is not all of it.
    SDL_Surface* part = from;
    SurfaceLock lock(from);
    // The picture covers the entire surface, so the surface is transformed directly with no view.
    const bool whole = source.srx == 0 && source.sry == 0 && w == from->w && h == from->h;
    if (!whole) {
        // The view must lie wholly inside the surface. Otherwise null comes back with refused
        // false, and Rebuild keeps the old output without a message.
        if (!lock.Ok() || !from->pixels || source.srx < 0 || source.sry < 0 || source.srx + w > from->w ||
            source.sry + h > from->h)
            return nullptr;
        Uint8* first = static_cast<Uint8*>(from->pixels) + static_cast<ptrdiff_t>(source.sry) * from->pitch +
                       static_cast<ptrdiff_t>(source.srx) * from->format->BytesPerPixel;
        // The view shares the locked surface's pixels and pitch, so no pixels are copied. It is
        // freed below while the lock is still held.
        part = GraphAPI::SurfaceLike(from, w, h, first, from->pitch);
        if (!part) return nullptr;
    }
    // An output of the new size is drawn again in place of being made anew;
    // one of another size goes first, so that the new one can take its memory.
    SDL_Surface* reuse = nullptr;
    // Only an output that owns its surface (FIRST) may be reused or freed here.
    if (output.imgtype == FIRST && output.surface) {
        if (output.surface->w == outW && output.surface->h == outH)
            reuse = output.surface;
        else
            output.Free();
    }
    SDL_Surface* made = angle == 0.0 ? GraphAPI::ZoomSurface(part, zoomX, zoomY, smooth, reuse)
                                     : GraphAPI::RotozoomSurface(part, angle, zoomX, zoomY, smooth, reuse);
    if (part != from) SDL_FreeSurface(part);
    if (!made) refused = true;
    return made;
}

void ddFilter::Rebuild() {
    if (!linked) {
        output.Free();
        output.x = output.y = output.w = output.h = 0;
        return;
    }
    Image* shown = linked->GetScreenImage();
    mark = MarkOf(linked);
    if (!IsTransformed()) {
        Normal();
        output.Free();
        GraphAPI::CopyImageParams(shown, &output);
    } else if (!shown->surface) {
        output.Free();
        GraphAPI::CopyImageParams(shown, &output);
    } else {
        bool refused = false;
        SDL_Surface* made = Transform(*shown, refused);
        if (made) {
            // When Transform drew into the output's own surface, that surface is kept rather than
            // freed.
            if (made != output.surface) {
                output.Free();
                output.AdoptSurface(made);
            }
            GraphAPI::ResetFromSurface(made, &output);
        } else if (refused) {
            // An output let go for one that could not be made leaves nothing.
            if (!output.surface) GraphAPI::ResetFromSurface(nullptr, &output);
            std::string line = "\nfilter ";
            line += GetName() ? GetName() : "";
            // The message says whether a previous output survived, since Transform frees an output
            // of another size before trying.
            line += output.surface
                        ? ": the picture cannot be rotated or zoomed that far, the last one is kept\n"
                        : ": the picture cannot be rotated or zoomed\n";
            Say(line);
        }
    }
    // Placement runs after every rebuild, including a refused one, so a kept output still follows
    // the object.
    Place();
    SetRedraw();
}

void ddFilter::Place() {
    if (!linked) return;
    // The object's own drawn rectangle, not the output it draws through.
    const Image* s = linked->GetScreenImage();
    const int posX = linked->GetPosX(), posY = linked->GetPosY();
    const double gx = s->x, gy = s->y, gw = s->w, gh = s->h;
    const double w = output.w, h = output.h;
    switch (placement) {
    case PLACE_CENTRED:
        // Example: a 40-wide picture at gx 100 zoomed to 80 wide gives x = 100 + (40 - 80) / 2 +
        // 0.5 = 80.5, truncated to 80.
        output.x = SatTrunc(gx + (gw - w) / 2 + 0.5);
        output.y = SatTrunc(gy + (gh - h) / 2 + 0.5);
        break;
    case PLACE_SCALED:
        // The offset of the picture from the object's position grows with the zoom. For example,
        // gx 110, posX 100 and zoomX 2 give 100 + 20 = 120.
        output.x = SatTrunc(posX + static_cast<double>(SatTrunc((gx - posX) * zoomX + 0.5)));
        output.y = SatTrunc(posY + static_cast<double>(SatTrunc((gy - posY) * zoomY + 0.5)));
        break;
    case PLACE_ROTATED: {
        // The angle is negated and converted to radians in single precision. Example: at angle 90,
        // sn is -1 and cs is about 0, so a centre 10 to the right of the position (cx 10, cy 0)
        // turns to rx 0, ry -10, which is 10 above it.
        const float r = static_cast<float>(angle * (-std::numbers::pi) / 180.0);
        const float sn = std::sin(r), cs = std::cos(r);
        // The halving of s->w is integer division, so an odd width of 21 adds 10.
        const float cx = static_cast<float>((gx - posX) + s->w / 2);
        const float cy = static_cast<float>((gy - posY) + s->h / 2);
        const float rx = cx * cs - cy * sn;
        const float ry = cy * cs + cx * sn;
        output.x = SatTrunc(posX + static_cast<double>(rx) - output.w / 2 + 0.5);
        output.y = SatTrunc(posY + static_cast<double>(ry) - output.h / 2 + 0.5);
        break;
    }
    default:
        break;  // no rule: the output stays where it is
    }
}

Image* ddFilter::GetOutputImage() {
    // Sync runs first, so callers get an output rebuilt or re-placed for the object's current
    // picture.
    Sync();
    return &output;
}

// ------------------------------------------------------------ render

void ddFilter::CopyOutputInto(Image& into) {
    SDL_Surface* from = output.surface;
    if (!from) {
        into.Free();
        return;
    }
    // `into`'s surface is reused only when it owns a surface distinct from the output's, of the
    // same size and format, with an alpha channel. Any other case makes a fresh copy with alpha.
    if (into.surface && into.imgtype == FIRST && into.surface != from && into.surface->w == from->w &&
        into.surface->h == from->h && GraphAPI::SameFormat(into.surface, from) &&
        into.surface->format->Amask) {
        GraphAPI::CopyRows(from, into.surface);
        GraphAPI::CopyImageRect(&output, &into);
    } else {
        // A copy with an alpha channel, so that fading works on opaque pictures too.
        GraphAPI::DuplicateImageAlpha(&output, &into);
        // Drawn through its alpha, whatever the output's flags were.
        if (into.surface && into.surface->format->Amask) SDL_SetAlpha(into.surface, SDL_SRCALPHA, 255);
    }
}

bool ddFilter::ApplyBlendsInto(Image& into) {
    if (!output.surface) return false;
    bool prepared = false;
    for (size_t i = 0; i < blends.size(); ++i) {
        const BlendEntry& entry = blends[i];
        const int mode = entry.mode;
        // Entries whose mode lies outside the five blend modes are skipped.
        if (mode < BLEND_OVER || mode > BLEND_UMASK) continue;
        Obraz* object = entry.object;
        Image source;
        // Each source shows the blended object's frame surface at that object's place and size,
        // starting from the frame's top-left corner.
        source.ViewSurface(object->GetFrameImage()->surface);
        source.x = object->GetX();
        source.y = object->GetY();
        source.w = object->GetWidth();
        source.h = object->GetHeight();
        source.srx = source.sry = 0;
        source.srw = source.w;
        source.srh = source.h;
        // `into` is prepared once, by the first valid entry. A loupe first starts from a cleared,
        // transparent picture of the output's size at the output's place; any other mode starts
        // from a copy of the output.
        if (!prepared) {
            if (mode == BLEND_LOUPE) {
                if (into.surface && into.imgtype == FIRST && into.surface->w == output.w &&
                    into.surface->h == output.h && into.surface->format->Amask) {
                    SDL_FillRect(into.surface, nullptr, 0);
                    GraphAPI::ResetFromSurface(into.surface, &into);
                } else {
                    GraphAPI::CreateImage(&into, output.w, output.h, 1);
                }
                into.x = output.x;
                into.y = output.y;
            } else {
                CopyOutputInto(into);
            }
            prepared = true;
        }
        switch (mode) {
        case BLEND_OVER:
            GraphAPI::BlendOver(&into, &source);
            break;
        case BLEND_MASK:
            GraphAPI::MaskAlpha(&into, &source, maskAlpha);
            break;
        case BLEND_LINEARDODGE:
            GraphAPI::BlendAdd(&into, &source);
            break;
        case BLEND_LOUPE: {
            ObrazFilter* own = object->GetLinkedFilter();
            // A loupe's strength is the blended object's own filter opacity, or 255 when it has no
            // filter; its index in the list is passed along too.
            const int alpha = own ? own->GetOpacity() : 255;
            GraphAPI::BlendMasked(&into, &source, &output, alpha, static_cast<int>(i));
            break;
        }
        case BLEND_UMASK:
            GraphAPI::ClearWhereOpaque(&into, &source);
            break;
        default:
            break;
        }
    }
    // With no valid entry, `into` still ends up as a plain copy of the output.
    if (!prepared) CopyOutputInto(into);
    return true;
}

Image* ddFilter::ApplyBlends() {
    Sync();
    if (!output.surface) return nullptr;
    // Each call returns a new Image that this filter does not keep.
    Image* made = new Image;
    ApplyBlendsInto(*made);
    return made;
}

void ddFilter::DrawToScreen() { Draw(GraphAPI::CurrentDrawPlace().surface); }

void ddFilter::Draw(SDL_Surface* target) {
    Sync();
    // Place runs on every draw, whatever Sync did.
    Place();
    // Nothing is drawn at an opacity of 0 or below.
    if (!linked || !target || !output.surface || opacity <= 0) return;
    Image* shown = &output;
    if (!blends.empty()) {
        if (!ApplyBlendsInto(work)) return;
        shown = &work;
    }
    const int drawMode = linked->GetDrawMode();
    // Fading through alpha applies only to draw mode 0; the additive mode uses opacity as its own
    // strength.
    if (opacity < 255 && drawMode == 0) {
        // The output is copied first so that it is never faded itself; with blends, `work` already
        // is that copy.
        if (shown != &work) {
            CopyOutputInto(work);
            shown = &work;
        }
        GraphAPI::ScaleAlpha(&work, opacity);
    }
    if (!shown->surface) return;
    // The picture is clipped to the object's clip rectangle; when it lies wholly outside, nothing
    // is drawn.
    if (!ClipRect(*shown, *linked->GetClipImage(), visiblePart)) return;
    visiblePart.ViewSurface(shown->surface);
    visiblePart.srw = visiblePart.w;
    visiblePart.srh = visiblePart.h;

    if (drawMode == 1) {
        // What lies under the output, with the output added on top.
        const int w = visiblePart.w, h = visiblePart.h;
        if (!composite.surface || composite.surface->w != w || composite.surface->h != h)
            GraphAPI::CreateImage(&composite, w, h);
        if (!composite.surface) return;
        const GraphAPI::VideoState& video = GraphAPI::CurrentVideo();
        // Only the screen carries the application offset, so the rectangle read back from it is
        // shifted by that offset.
        const bool screen = target == video.Screen;
        SDL_Rect from{static_cast<Sint16>(visiblePart.x - (screen ? video.AppOffsetX : 0)),
                      static_cast<Sint16>(visiblePart.y - (screen ? video.AppOffsetY : 0)),
                      static_cast<Uint16>(w), static_cast<Uint16>(h)};
        SDL_Rect to{0, 0, 0, 0};
        // The composite is cleared first, so any part of the rectangle lying outside the target
        // stays zero.
        SDL_FillRect(composite.surface, nullptr, 0);
        SDL_BlitSurface(target, &from, composite.surface, &to);
        GraphAPI::ResetFromSurface(composite.surface, &composite);
        composite.x = visiblePart.x;
        composite.y = visiblePart.y;
        // An opacity above 255 counts as 255.
        GraphAPI::BlendAdd256(&composite, &visiblePart, opacity > 255 ? 255 : opacity);
        GraphAPI::BlitToSurface(&composite, target);
        return;
    }
    GraphAPI::BlitToSurface(&visiblePart, target);
}
