/*
 * Checks ddFilter, which links to one object and keeps an output picture made from it. Zoom,
 * angle, level and mirroring remake that output; moves and placement only re-place it. Opacity,
 * the object's draw mode, its clip rectangle and a list of blended objects take effect when Draw
 * renders it. The link is kept on both sides, so the tests destroy either side first and check
 * that the other forgets it. Each test links solid-colour pictures over a screen cleared to black
 * and reads pixels back from the screen or the output.
 */
#include "graphics/filter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/screen_fixture.h"

namespace {

class FilterTest : public ScreenTest {
protected:
    // Clearing the screen here means every pixel check starts from black.
    void SetUp() override {
        ScreenTest::SetUp();
        GraphAPI::FillScreen(0, 0, 0);
    }
    // A w x h picture of one colour at (x, y).
    static std::unique_ptr<Obraz> Picture(int x, int y, int w, int h, int r, int g, int b, int a) {
        auto o = std::make_unique<Obraz>();
        o->Create(w, h, r, g, b, a);
        o->SetPos(x, y);
        return o;
    }
    // Reads a picture's own surface rather than the screen, to inspect outputs and source pictures
    // directly.
    static void PictureRGBA(Image* image, int x, int y, Uint8* r, Uint8* g, Uint8* b, Uint8* a) {
        SurfaceRGBA(image->surface, x, y, r, g, b, a);
    }
};

TEST_F(FilterTest, LinkIsKeptInBothDirectionsAndClearedByWhicheverSideGoesFirst) {
    auto o = Picture(10, 20, 8, 6, 255, 0, 0, 255);
    {
        ddFilter f;
        f.Link(o.get());
        EXPECT_EQ(o->GetLinkedFilter(), &f);
        EXPECT_EQ(f.GetLinked(), o.get());
        f.SetAngle(30);
        // Linking the object already linked is a no-op, so the angle set at 894 stays.
        f.Link(o.get());  // the same object: nothing happens, the angle stays
        EXPECT_EQ(f.GetAngle(), 30.0);

        ddFilter other;
        // A second filter takes the object over. The first loses its link and frees its output
        // surface.
        other.Link(o.get());  // takes the object over
        EXPECT_EQ(o->GetLinkedFilter(), &other);
        EXPECT_EQ(f.GetLinked(), nullptr);
        EXPECT_EQ(f.GetOutputImage()->surface, nullptr);
        f.Unlink();  // must not clear the other filter's link
        EXPECT_EQ(o->GetLinkedFilter(), &other);
    }
    EXPECT_EQ(o->GetLinkedFilter(), nullptr) << "a destroyed filter unlinks";

    ddFilter f;
    f.Link(o.get());
    f.SetZoom(2.0);
    // The object goes first: the filter drops the link and its transformation, so the following
    // Draw has nothing to draw.
    o.reset();  // the object goes first
    EXPECT_EQ(f.GetLinked(), nullptr);
    EXPECT_FALSE(f.IsTransformed());
    f.Draw(video.Screen);  // draws nothing, touches nothing freed
}

TEST_F(FilterTest, UntransformedOutputSharesThePictureAndTransformsResample) {
    auto o = Picture(10, 20, 8, 6, 0, 255, 0, 255);
    ddFilter f;
    f.Link(o.get());
    f.SetZoom(1.0);
    Image* out = f.GetOutputImage();
    EXPECT_EQ(out->surface, o->GetImage()->surface) << "zoom 1 shares instead of resampling";
    EXPECT_EQ(out->x, 10);
    EXPECT_EQ(o->GetX(), 10);

    f.SetZoom(2.0);
    out = f.GetOutputImage();
    ASSERT_NE(out->surface, nullptr);
    EXPECT_NE(out->surface, o->GetImage()->surface);
    EXPECT_EQ(out->w, 16);
    EXPECT_EQ(out->h, 12);
    // Centred on the object's drawn rectangle.
    EXPECT_EQ(out->x, 10 - 4);
    EXPECT_EQ(out->y, 20 - 3);
    EXPECT_EQ(o->GetWidth(), 16) << "the object reports the output's size while linked";

    // Zoom 0.5 across and 1.0 down gives 4x6.
    f.SetZoomXY(0.5, 1.0);
    EXPECT_EQ(f.GetOutputImage()->w, 4);
    EXPECT_EQ(f.GetOutputImage()->h, 6);
    // Normal followed by Rebuild returns to sharing the object's surface.
    f.Normal();
    f.Rebuild();
    EXPECT_EQ(f.GetOutputImage()->surface, o->GetImage()->surface);

    // Zoomed x2, a red picture at alpha 0 and a keyed 8-bit one stay unseen.
    auto clear = Picture(5, 5, 4, 4, 255, 0, 0, 0);
    auto keyed = Picture(20, 20, 4, 4, 0, 0, 0, 255);
    // Every pixel of the new 8-bit surface is index 0, which is the colour key, so the whole
    // picture is keyed out.
    SDL_Surface* eight = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 8, 0, 0, 0, 0);
    SDL_SetColorKey(eight, SDL_SRCCOLORKEY, 0);
    keyed->GetImage()->AdoptSurface(eight);
    ddFilter zooms[2];
    zooms[0].Link(clear.get());
    zooms[1].Link(keyed.get());
    Image shot;
    GraphAPI::CreateImage(&shot, 40, 40);
    GraphAPI::FillImageRGBA(&shot, 0, 0, 255, 255);
    for (ddFilter& zoom : zooms) {
        zoom.SetZoom(2.0);
        zoom.Draw(shot.surface);
    }
    // Both points lie inside a zoomed output: 3..10 for the first and 18..25 for the second. Both
    // must still show the blue background seen at (0,0).
    for (const int at : {4, 21})
        EXPECT_EQ(GraphAPI::GetPixel(shot.surface, at, at), GraphAPI::GetPixel(shot.surface, 0, 0)) << at;
}

TEST_F(FilterTest, PlacementRules) {
    auto o = Picture(0, 0, 10, 10, 255, 255, 255, 255);
    o->SetLod(4, 6);
    o->SetPos(50, 40);  // drawn at (54, 46)
    ddFilter f;
    f.Link(o.get());
    f.SetPlacement(PLACE_SCALED);
    f.SetZoom(2.0);
    Image* out = f.GetOutputImage();
    // With PLACE_SCALED, the hot spot (4,6) is doubled and added to the position: 50+8 and 40+12.
    EXPECT_EQ(out->x, 50 + 8);  // the hot-spot offset grows with the zoom
    EXPECT_EQ(out->y, 40 + 12);

    f.SetPlacement(PLACE_CENTRED);
    f.Place();
    // Centred on the drawn 10x10 at (54,46): the 20x20 output starts 5 pixels up and left.
    EXPECT_EQ(out->x, 54 + (10 - 20) / 2);
    EXPECT_EQ(out->y, 46 + (10 - 20) / 2);

    // Rotated about the position by 90 degrees: the centre (9, 11) relative
    // to the position turns to (11, -9) in screen orientation.
    f.SetRotPoint(50, 40);
    // Setting a rotation point switches the placement to PLACE_ROTATED.
    EXPECT_EQ(f.GetPlacement(), PLACE_ROTATED);
    f.SetAngleZoom(90, 1.0);
    out = f.GetOutputImage();
    const int w = out->w, h = out->h;
    // Tolerance 1 allows for rounding when the turned output's size is halved.
    EXPECT_NEAR(out->x, 50 + 11 - w / 2, 1);
    EXPECT_NEAR(out->y, 40 - 9 - h / 2, 1);
}

TEST_F(FilterTest, OutputFollowsTheObjectWhenItMoves) {
    auto o = Picture(10, 10, 8, 8, 255, 0, 0, 255);
    ddFilter f;
    f.Link(o.get());
    o->SetPos(30, 35);
    EXPECT_EQ(o->GetX(), 30);
    EXPECT_EQ(o->GetY(), 35);
    f.SetZoom(2.0);
    SDL_Surface* made = f.GetOutputImage()->surface;
    o->Move(10, 0);
    EXPECT_EQ(f.GetOutputImage()->surface, made) << "a move only re-places";
    // Once zoomed, the 8-wide picture at x 40 is centred in a 16-wide output, so it is reported at
    // 40-4.
    EXPECT_EQ(o->GetX(), 40 - 4);
    o->Create(4, 4, 0, 0, 255, 255);  // a new picture is resampled
    // A new 4x4 picture is resampled into an 8-wide output.
    EXPECT_EQ(f.GetOutputImage()->w, 8);
}

TEST_F(FilterTest, ARefusedZoomKeepsTheLastOutputAndSaysSo) {
    auto o = Picture(0, 0, 20, 20, 255, 0, 0, 255);
    ddFilter f(nullptr, "lens");
    f.Link(o.get());
    f.SetZoom(2.0);
    SDL_Surface* kept = f.GetOutputImage()->surface;
    testing::internal::CaptureStdout();
    // A refused zoom prints a message naming the filter "lens" and keeps the last 40-wide output.
    // The NaN angle at 1022 does the same.
    f.SetZoom(1e6);
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("filter lens"), std::string::npos) << said;
    EXPECT_EQ(f.GetOutputImage()->surface, kept);
    EXPECT_EQ(f.GetOutputImage()->w, 40);
    testing::internal::CaptureStdout();
    f.SetAngle(std::numeric_limits<double>::quiet_NaN());
    said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("filter lens"), std::string::npos);
    EXPECT_EQ(f.GetOutputImage()->surface, kept);
}

TEST_F(FilterTest, ZoomTakesOnlyTheShownPartOfASharedSheet) {
    // A sheet whose left half is red and right half blue; the object shows
    // the blue half only.
    Image sheet;
    GraphAPI::CreateImage(&sheet, 8, 4, 1);
    GraphAPI::FillImageRGBA(&sheet, 255, 0, 0, 255);
    SDL_Rect right{4, 0, 4, 4};
    SDL_FillRect(sheet.surface, &right, SDL_MapRGBA(sheet.surface->format, 0, 0, 255, 255));
    // srx, w and srw restrict the picture to the sheet's right half. Both edges of the 8-wide zoom
    // must be blue.
    sheet.srx = 4;
    sheet.w = sheet.srw = 4;
    Obraz o(&sheet);
    ddFilter f;
    f.Link(&o);
    f.SetZoom(2.0);
    Image* out = f.GetOutputImage();
    ASSERT_NE(out->surface, nullptr);
    ASSERT_EQ(out->w, 8);
    Uint8 r, g, b, a;
    for (int x : {0, 7}) {
        PictureRGBA(out, x, 3, &r, &g, &b, &a);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(b, 255);
    }
}

TEST_F(FilterTest, OpacityFadesWhatIsDrawnAndLeavesTheOutputAlone) {
    auto o = Picture(10, 10, 4, 4, 200, 100, 0, 255);
    ddFilter f;
    f.Link(o.get());
    Uint8 r, g, b;
    f.Draw(video.Screen);
    ScreenRGB(11, 11, &r, &g, &b);
    EXPECT_EQ(r, 200) << "opacity 255 without blends draws the output unchanged";
    EXPECT_EQ(g, 100);

    GraphAPI::FillScreen(0, 0, 0);
    f.SetOpacity(128);
    EXPECT_TRUE(f.NeedsRender());
    // Drawing twice at 128 still gives about half of 200 and 100. A fade applied to the kept copy
    // would otherwise compound.
    for (int i = 0; i < 2; ++i) {  // the kept copy is refreshed every draw
        GraphAPI::FillScreen(0, 0, 0);
        f.Draw(video.Screen);
        ScreenRGB(11, 11, &r, &g, &b);
        EXPECT_NEAR(r, 100, 2);
        EXPECT_NEAR(g, 50, 2);
    }
    Uint8 a;
    PictureRGBA(o->GetImage(), 0, 0, &r, &g, &b, &a);
    EXPECT_EQ(a, 255) << "the object's own picture is never faded";

    GraphAPI::FillScreen(0, 0, 0);
    // At opacity 0 nothing reaches the screen.
    f.SetOpacity(0);
    f.Draw(video.Screen);
    ScreenRGB(11, 11, &r, &g, &b);
    EXPECT_EQ(r, 0);
}

TEST_F(FilterTest, OpacityFadesPicturesWithoutAnAlphaChannel) {
    Image opaque;
    GraphAPI::CreateImage(&opaque, 4, 4, 0);
    GraphAPI::FillImageRGB(&opaque, 200, 0, 0);
    opaque.x = 20;
    opaque.y = 20;
    Obraz o(&opaque);
    ddFilter f;
    f.Link(&o);
    f.SetOpacity(64);
    f.Draw(video.Screen);
    Uint8 r, g, b;
    ScreenRGB(21, 21, &r, &g, &b);
    // Opacity 64 scales red 200 to about 64/255 * 200 = 50.
    EXPECT_NEAR(r, 50, 2);
}

TEST_F(FilterTest, DrawIsClippedByTheObjectsClipRectangle) {
    auto o = Picture(10, 10, 10, 10, 255, 255, 255, 255);
    // The clip's right edge at 15 lets columns up to 14 through.
    o->Clip(0, 0, 15, 200);
    ddFilter f;
    f.Link(o.get());
    f.Draw(video.Screen);
    Uint8 r, g, b;
    ScreenRGB(14, 12, &r, &g, &b);
    EXPECT_EQ(r, 255);
    ScreenRGB(15, 12, &r, &g, &b);
    EXPECT_EQ(r, 0);
}

TEST_F(FilterTest, AdditiveDrawModeAddsOntoWhatIsUnder) {
    GraphAPI::FillScreen(100, 0, 0);
    auto o = Picture(10, 10, 4, 4, 100, 80, 0, 255);
    o->SetDrawMode(1, 0);
    ddFilter f;
    f.Link(o.get());
    f.Draw(video.Screen);
    Uint8 r, g, b;
    ScreenRGB(11, 11, &r, &g, &b);
    EXPECT_NEAR(r, 199, 2);  // (100 * 254 >> 8) + 100 * 255 >> 8
    // Green: 0 under it plus 80 * 255 >> 8 = 79.
    EXPECT_NEAR(g, 79, 2);
    ScreenRGB(20, 20, &r, &g, &b);
    EXPECT_EQ(r, 100) << "nothing outside the output changes";
}

TEST_F(FilterTest, BlendListModesAndObjectsLeavingIt) {
    auto base = Picture(0, 0, 10, 10, 0, 0, 200, 255);
    auto cover = Picture(5, 0, 10, 10, 200, 0, 0, 255);
    ddFilter f;
    f.Link(base.get());
    // The base is blue over x 0..9 and the cover red over x 5..14. A null object adds no entry.
    f.AddBlend(cover.get(), BLEND_OVER);
    f.AddBlend(nullptr, BLEND_OVER);  // ignored
    EXPECT_EQ(f.BlendCount(), 1);
    std::unique_ptr<Image> blended(f.ApplyBlends());
    ASSERT_NE(blended, nullptr);
    Uint8 r, g, b, a;
    // Over the overlap at x 7 the cover's red wins; at x 2 the base's blue stays.
    PictureRGBA(blended.get(), 7, 5, &r, &g, &b, &a);
    EXPECT_EQ(r, 200);
    EXPECT_EQ(b, 0);
    PictureRGBA(blended.get(), 2, 5, &r, &g, &b, &a);
    EXPECT_EQ(b, 200);
    PictureRGBA(base->GetImage(), 7, 5, &r, &g, &b, &a);
    EXPECT_EQ(b, 200) << "blending works on a copy";

    f.RemoveAllBlends();
    f.AddBlend(cover.get(), BLEND_UMASK);
    f.Draw(video.Screen);
    ScreenRGB(7, 5, &r, &g, &b);
    EXPECT_EQ(b, 0) << "umask clears where the listed object is opaque";
    ScreenRGB(2, 5, &r, &g, &b);
    EXPECT_EQ(b, 200);

    f.RemoveAllBlends();
    f.SetMaskAlpha(0);
    // With mask alpha 0, only what lies under the listed object survives: x 7 keeps blue and x 2
    // is cleared.
    f.AddBlend(cover.get(), BLEND_MASK);
    GraphAPI::FillScreen(0, 0, 0);
    f.Draw(video.Screen);
    ScreenRGB(2, 5, &r, &g, &b);
    EXPECT_EQ(b, 0) << "mask keeps only what lies under the listed object";
    ScreenRGB(7, 5, &r, &g, &b);
    EXPECT_EQ(b, 200);

    f.RemoveBlend(cover.get());
    EXPECT_EQ(f.BlendCount(), 0);
    f.AddBlend(cover.get(), BLEND_LINEARDODGE);
    f.AddBlend(cover.get(), BLEND_LOUPE);
    // Both entries for the destroyed cover go, and drawing afterwards has no blends to apply.
    cover.reset();  // a destroyed object leaves every blend list
    EXPECT_EQ(f.BlendCount(), 0);
    f.Draw(video.Screen);
}

TEST_F(FilterTest, LoupeDrawsTheListedObjectThroughTheOutputsShape) {
    auto lens = Picture(0, 0, 6, 6, 0, 0, 0, 255);
    auto scene = Picture(0, 0, 20, 20, 0, 250, 0, 255);
    ddFilter f;
    f.Link(lens.get());
    f.AddBlend(scene.get(), BLEND_LOUPE);
    std::unique_ptr<Image> made(f.ApplyBlends());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->w, 6);
    Uint8 r, g, b, a;
    // The output keeps the lens's 6x6 shape but shows the scene's opaque green.
    PictureRGBA(made.get(), 3, 3, &r, &g, &b, &a);
    EXPECT_EQ(g, 250);
    EXPECT_EQ(a, 255);
}

TEST_F(FilterTest, LevelAndMirrorReplaceTheOutput) {
    auto o = Picture(0, 0, 3, 1, 10, 10, 10, 255);
    o->PutRGBA(0, 0, 250, 250, 250, 255);
    ddFilter f;
    // -1 means no level is set. An unlinked filter only stores the value it is given.
    EXPECT_EQ(f.GetLevel(), -1);
    f.SetLevel(100);  // unlinked: stored only
    EXPECT_EQ(f.GetLevel(), 100);
    f.Link(o.get());
    f.SetLevel(100);
    Uint8 r, g, b, a;
    // Level 100 turns the 250 pixel to 255 and the 10 pixels to 0 in the output only.
    PictureRGBA(f.GetOutputImage(), 0, 0, &r, &g, &b, &a);
    EXPECT_EQ(r, 255);
    PictureRGBA(f.GetOutputImage(), 1, 0, &r, &g, &b, &a);
    EXPECT_EQ(r, 0);
    PictureRGBA(o->GetImage(), 1, 0, &r, &g, &b, &a);
    EXPECT_EQ(r, 10) << "the object's picture stays";

    // Mirroring rebuilds the output from the object's own picture. Its pixels read the original
    // 250 and 10, not the levelled 255 and 0.
    f.ReverseXY(1, 0);
    PictureRGBA(f.GetOutputImage(), 2, 0, &r, &g, &b, &a);
    EXPECT_EQ(r, 250);
    PictureRGBA(f.GetOutputImage(), 0, 0, &r, &g, &b, &a);
    EXPECT_EQ(r, 10);
}

TEST_F(FilterTest, HitTestsGoThroughTheOutput) {
    auto o = Picture(10, 10, 10, 10, 255, 0, 0, 255);
    ddFilter f;
    f.Link(o.get());
    f.SetZoom(2.0);  // covers 5..25
    EXPECT_TRUE(o->IsIn(6, 6, 1, 1));
    EXPECT_TRUE(o->IsIn(24, 24, 1, 1));
    // The zoomed output covers 5..24, so x 26 misses even without the mask.
    EXPECT_FALSE(o->IsIn(26, 6, 1, 0));
    f.SetAngle(45);  // the corners of the turned square are transparent
    Image* out = f.GetOutputImage();
    // The turned output's top-left corner is transparent: the mask test (last argument 1) misses
    // it, while the rectangle test (0) still hits.
    EXPECT_FALSE(o->IsIn(out->x, out->y, 1, 1));
    EXPECT_TRUE(o->IsIn(out->x, out->y, 1, 0));
    EXPECT_TRUE(o->IsIn(out->GetCenterX(), out->GetCenterY(), 1, 1));
}

}  // namespace
