// Within a frame the renderer collects draws into runs and sends the state a run needs when it
// draws it; large pictures of opaque texels go out first and what they cover is left out, and
// clear texels of blended pictures are left out. Each case draws overlapping quads with a change
// of state between them, once inside a frame and once with every draw sent as it comes: the
// pixels are the same.

#include "Engine/Image/TextureImage.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/OpaqueInterior.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"

#include "e2e/gl/PictureTestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

constexpr Rect kWhole{0.0f, 0.0f, 1.0f, 1.0f};
// Half-clear on purpose: what lies beneath shows through at about half strength, so a quad sent
// too early or too late changes the pixels where two quads overlap.
constexpr Color kHalfBlue{0.0f, 0.0f, 1.0f, 0.5f};

// The paint function runs twice, once for each way of sending draws, so it must issue the same
// draws on both runs and keep nothing between them.
struct StateCase
{
    const char* what;
    std::function<void()> paint;
};

// gtest finds this through the namespace of StateCase. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const StateCase& c, std::ostream* out)
{
    *out << c.what;
}

class CollectedDrawsGLTest : public ::testing::TestWithParam<StateCase>
{
protected:
    static void SetUpTestSuite()
    {
        // The window is opened once for the suite. The result is stored because this function is
        // static and runs before the tests, which check it themselves.
        Initialised() = GLTesting::OpenWindowWithPrograms();
        // Opaque within a ring of half-clear texels: most of it covers what lies under it.
        constexpr int kSide = 32;
        std::vector<uint8_t> pixels(kSide * kSide * 4);
        for (int y = 0; y < kSide; ++y)
        {
            for (int x = 0; x < kSide; ++x)
            {
                uint8_t* p = &pixels[static_cast<size_t>(y * kSide + x) * 4];
                // The ring is two texels wide on each side, so x or y of 0, 1, 30 and 31 belong to
                // it and a middle of 28 by 28 texels stays opaque.
                const bool ring = x < 2 || y < 2 || x >= kSide - 2 || y >= kSide - 2;
                // The colour ramps across and down, up to 31 * 8 = 248, which still fits a byte. A
                // part taken from the wrong place in the picture therefore shows as a difference.
                p[0] = static_cast<uint8_t>(x * 8);
                p[1] = static_cast<uint8_t>(y * 8);
                p[2] = 200;
                p[3] = ring ? 128 : 255;
            }
        }
        // This texture is filled by hand, so its sizes, its opaque share and its opaque samples
        // have to be set here to agree with the uploaded pixels.
        Texture& framed = Framed();
        framed.glId = TheRenderer->CreateTexture(kSide, kSide, pixels.data(), PixelFormat::Rgba,
                                                 WrapMode::ClampToEdge, 0);
        framed.imageWidth = framed.allocatedWidth = kSide;
        framed.imageHeight = framed.allocatedHeight = kSide;
        // 784 opaque texels of 1024, or about 0.77. The 28 must follow the ring width and kSide if
        // either changes.
        framed.opaqueShare = 28.0f * 28.0f / (kSide * kSide);
        // Where its samples are opaque for certain, as the texture manager finds it.
        TextureImage image;
        image.width = image.height = image.allocatedWidth = image.allocatedHeight = kSide;
        image.pixels = pixels;
        framed.opaqueSamples = SamplesWithin(image, OpaqueTexels(image, 0, 0, kSide, kSide));
        // This creates a texture too, so it can run only once the window and its renderer exist.
        MakeMargined();
    }

    // Clear, but red, in its left 12 columns of 32, half-clear green elsewhere: a blend that
    // adds a clear texel's colour shows the band.
    static void MakeMargined()
    {
        constexpr int kSide = 32;
        TextureImage image;
        image.width = image.height = image.allocatedWidth = image.allocatedHeight = kSide;
        image.pixels.resize(kSide * kSide * 4);
        for (int y = 0; y < kSide; ++y)
        {
            for (int x = 0; x < kSide; ++x)
            {
                uint8_t* p = &image.pixels[static_cast<size_t>(y * kSide + x) * 4];
                // 12 of 32 columns: on a quad 400 wide the band covers the left 150 pixels.
                const bool band = x < 12;
                // Red with zero alpha: a blend that scales the colour by alpha adds 255 * 0 = 0,
                // while a premultiplied blend adds the red as it is. The band may be left out in
                // the first and must be drawn in the second.
                p[0] = band ? 255 : 0;
                // The green grows from 100 in the top row to 100 + 31 * 4 = 224 in the last,
                // within a byte, so a shift up or down shows as well.
                p[1] = band ? 0 : static_cast<uint8_t>(100 + y * 4);
                p[2] = 0;
                p[3] = band ? 0 : 160;
            }
        }
        Texture& margined = Margined();
        margined.glId = TheRenderer->CreateTexture(kSide, kSide, image.pixels.data(),
                                                   PixelFormat::Rgba, WrapMode::ClampToEdge, 0);
        margined.imageWidth = margined.allocatedWidth = kSide;
        margined.imageHeight = margined.allocatedHeight = kSide;
        // ClearMargins can give several rectangles. Each is turned into samples and stored by
        // itself, where the opaque middle of the other texture is a single region.
        for (const Rect& margin : ClearMargins(image, 0, 0, kSide, kSide))
        {
            margined.clearSamples.push_back(SamplesWithin(image, margin));
        }
    }

    static void TearDownTestSuite()
    {
        // Both textures are function statics that outlive the suite, so their OpenGL side has to
        // be released here, before the window closes.
        TheRenderer->DeleteTexture(&Framed());
        TheRenderer->DeleteTexture(&Margined());
        TextureManager::DeleteAll();
        GLTesting::CloseWindow();
    }

    // The case painted in a frame, draws collected or not, from a fresh state and unloaded
    // pictures, so that both paintings start alike.
    static std::vector<uint8_t> Paint(const StateCase& c, bool collect)
    {
        // Without this the second painting, the collected one, would find the pictures already
        // loaded by the first, and the case of a load in the middle of a frame would no longer
        // cover collected draws.
        TextureManager::UnloadAll();
        FrameSavings savings;
        // The other savings keep their defaults in both paintings, so collecting is the one
        // setting that differs.
        savings.collectDraws = collect;
        return GLTesting::PaintFrame(savings, c.paint);
    }

    static bool& Initialised()
    {
        static bool initialised = false;
        return initialised;
    }

public:
    // Public and static because the paint functions below are no members of the fixture. They are
    // created when the tests are registered, before the window opens, and ask for the texture only
    // when they run, by which time the suite has filled it.
    static Texture& Framed()
    {
        static Texture framed("framed");
        return framed;
    }

    static Texture& Margined()
    {
        static Texture margined("margined");
        return margined;
    }
};

// Looked up by name at each use: a pointer taken while the cases are being registered would come
// before the pictures and the renderer are set up.
Texture* Picture(const char* name)
{
    return TextureManager::GetTexture(name);
}

// The position is the centre of the quad: at (100, 100) it covers 60 to 140 both ways. Centres 40
// apart thus overlap by half a quad.
void Rect80(float x, float y, const Color& colour)
{
    Graphics::DrawRect({x, y}, {80, 80}, kWhole, colour);
}

TEST_P(CollectedDrawsGLTest, EveryPixelIsAsWhenEachDrawGoesOutAtOnce)
{
    ASSERT_TRUE(Initialised());
    const StateCase& c = GetParam();
    // The painting with draws sent at once is the reference that the collected one has to match.
    const std::vector<uint8_t> atOnce = Paint(c, false);
    const std::vector<uint8_t> collected = Paint(c, true);
    size_t lit = 0;
    for (size_t i = 0; i < atOnce.size(); ++i)
    {
        // Counts lit colour bytes and skips each fourth one, the alpha, which could be nonzero in
        // an empty frame. Two blank frames would match and prove nothing.
        lit += atOnce[i] != 0 && i % 4 != 3 ? 1 : 0;
    }
    EXPECT_GT(lit, 1000u) << c.what << ": something is drawn";
    EXPECT_EQ(GLTesting::DifferingBytes(atOnce, collected), 0u) << c.what;
}

// Tests are named by position, Case0 to Case14, because gtest allows no spaces in a name. A case
// put in the middle renumbers those after it; the description appears in the failure message.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectedDrawsGLTest,
    ::testing::Values(
        StateCase{"a texture, then none over it, then the texture again",
                  []
                  {
                      Graphics::BindTexture(Picture("rgba.png"));
                      Rect80(100, 100, ColorWhite);
                      Graphics::BindTexture(nullptr);
                      Rect80(140, 100, kHalfBlue);
                      Graphics::BindTexture(Picture("rgba.png"));
                      // It covers 140 to 220, over the blue quad's 100 to 180. Joined to the first
                      // run of the same texture, it would end up under the blue between 140 and
                      // 180.
                      Rect80(180, 100, ColorWhite);
                      // At 360 to 440 it touches none of the others, so its place in the order
                      // doesn't matter.
                      Rect80(400, 100, ColorWhite);
                  }},
        StateCase{"alpha, additive and multiplying blends over one another",
                  []
                  {
                      Graphics::BindTexture(Picture("rgb.png"));
                      Rect80(100, 100, ColorWhite);
                      // The four quads share the square from 120 to 140 both ways, where the order
                      // of blends counts: 0.2 plus 0.3, then times 0.5, gives 0.25, but
                      // multiplying first gives 0.4.
                      Graphics::SetBlendMode(Engine::BlendMode::Additive);
                      Rect80(140, 120, kHalfBlue);
                      Graphics::SetBlendMode(Engine::BlendMode::Multiply);
                      Rect80(120, 140, ColorWhite);
                      Graphics::SetBlendMode(Engine::BlendMode::Alpha);
                      Rect80(160, 160, kHalfBlue);
                  }},
        StateCase{"an opaque picture drawn unblended between blended ones",
                  []
                  {
                      Graphics::BindTexture(Picture("rgba.png"));
                      Rect80(100, 100, ColorWhite);
                      Graphics::BindTexture(Picture("rgb.png"));
                      Rect80(140, 100, ColorWhite);
                      Graphics::BindTexture(nullptr);
                      Rect80(180, 100, kHalfBlue);
                      // The same picture as two draws earlier, with the blue quad between: drawn
                      // together with that one, its part from 180 to 220 would come out under the
                      // blue.
                      Graphics::BindTexture(Picture("rgb.png"));
                      Rect80(220, 100, ColorWhite);
                  }},
        StateCase{"a scissor pushed and popped",
                  []
                  {
                      Rect80(100, 100, kHalfBlue);
                      Graphics::PushScissor({0, 0, 120, 120});
                      // Covers 70 to 150 and is cut at 120. If it were sent only after the pop
                      // without its own scissor, it would reach 150.
                      Rect80(110, 110, ColorWhite);
                      Graphics::PopScissor();
                      Rect80(120, 120, kHalfBlue);
                  }},
        StateCase{"a view matrix pushed and popped",
                  []
                  {
                      Rect80(100, 100, kHalfBlue);
                      Matrix4 moved = Matrix4::Identity();
                      // Element 12 holds the shift along x, so the next quad, given the same place
                      // as the first, lands on 90 to 170 instead of 60 to 140.
                      moved.M[12] = 30.0f;
                      Graphics::PushViewMatrix(moved);
                      Rect80(100, 100, kHalfBlue);
                      Graphics::PopViewMatrix();
                      Rect80(120, 120, kHalfBlue);
                  }},
        StateCase{"the wrap of the bound texture changed after its draw",
                  []
                  {
                      Graphics::BindTexture(Picture("rgb.png"));
                      Graphics::PushTextureWrap(WrapMode::Repeat);
                      // Coordinates from 0 to 3 repeat the picture three times each way. Wrap
                      // belongs to the texture in OpenGL, so a draw still waiting at the pop has
                      // to go out with the repeat in force, or the edge texels would be smeared
                      // instead.
                      Graphics::DrawRect({200, 200}, {300, 200}, {0, 0, 3, 3}, ColorWhite);
                      Graphics::PopTextureWrap();
                      Rect80(400, 200, kHalfBlue);
                  }},
        StateCase{"a texture loaded within the frame, between draws of another",
                  []
                  {
                      Graphics::BindTexture(Picture("rgb.png"));
                      Rect80(100, 100, ColorWhite);
                      // Loading a picture binds it in OpenGL while the quad before may still be
                      // waiting, and that quad must still be drawn with its own texture.
                      Graphics::BindTexture(Picture("rgba.png"));
                      Rect80(130, 100, ColorWhite);
                      Graphics::BindTexture(Picture("rgb.png"));
                      Rect80(160, 100, kHalfBlue);
                  }},
        StateCase{"a texture deleted right after its draw",
                  []
                  {
                      Texture* picture = Picture("rgba.png");
                      Graphics::BindTexture(picture);
                      Rect80(100, 100, ColorWhite);
                      Graphics::BindTexture(nullptr);
                      // The quad at 100 may still be waiting here, yet it must show the picture,
                      // so it has to be drawn before the texture goes.
                      TheRenderer->DeleteTexture(picture);
                      Rect80(130, 100, kHalfBlue);
                  }},
        StateCase{"quads of two pictures taking turns, apart and on one another",
                  []
                  {
                      for (int i = 0; i < 6; ++i)
                      {
                          // Steps of 60 with quads 80 wide give overlaps of 20 between neighbours
                          // of different pictures, where order counts. The rows at 100, 300 and
                          // 500 never touch, so draws can be regrouped between them.
                          const float x = 100.0f + static_cast<float>(i) * 60.0f;
                          Graphics::BindTexture(Picture(i % 2 == 0 ? "rgb.png" : "rgba.png"));
                          Rect80(x, 100, ColorWhite);
                          Rect80(x, 300, ColorWhite);
                          Graphics::BindTexture(Picture(i % 2 == 0 ? "rgba.png" : "rgb.png"));
                          Rect80(x + 200, 500, kHalfBlue);
                      }
                  }},
        StateCase{"a large opaque picture over what came before, blended quads over it",
                  []
                  {
                      Graphics::BindTexture(Picture("rgba.png"));
                      Rect80(100, 100, ColorWhite);
                      Rect80(300, 250, ColorWhite);
                      Graphics::BindTexture(Picture("rgb.png"));
                      // Covers x from 50 to 450 and y from 50 to 350, which hides both earlier
                      // quads entirely. Sent first, it must not let them show on top.
                      Graphics::DrawRect({250, 200}, {400, 300}, kWhole, ColorWhite);
                      Graphics::BindTexture(nullptr);
                      Rect80(260, 210, kHalfBlue);
                      Graphics::BindTexture(Picture("rgba.png"));
                      // Reaches to 460 and 370, past the large picture's edges at 450 and 350, so
                      // it blends partly over that picture and partly over the background.
                      Rect80(420, 330, ColorWhite);
                  }},
        StateCase{
            "pictures with opaque middles and half-clear rings over one another in one "
            "batch, over a picture drawn before",
            []
            {
                Graphics::BindTexture(Picture("rgb.png"));
                Graphics::DrawRect({300, 300}, {500, 400}, kWhole, ColorWhite);
                std::vector<GlyphQuad> quads;
                for (int i = 0; i < 3; ++i)
                {
                    const float at = 150.0f + 60.0f * static_cast<float>(i);
                    // A glyph quad takes its corners, not centre and size: the three cover 150 to
                    // 450, 210 to 510 and 270 to 570. Each later ring crosses the opaque middle of
                    // the one before, so that middle has to be there before the ring is blended.
                    quads.push_back({{at, at, at + 300.0f, at + 300.0f}, kWhole, 0.0f, ColorWhite});
                }
                Graphics::BindTexture(&CollectedDrawsGLTest::Framed());
                Graphics::DrawQuadBatch(quads, {1.0f, 1.0f});
                Graphics::BindTexture(nullptr);
                Rect80(500, 500, kHalfBlue);
            }},
        StateCase{"a picture whose opaque middle hides what came before, and a later quad of it "
                  "over that middle",
                  []
                  {
                      Graphics::BindTexture(Picture("rgb.png"));
                      Graphics::DrawRect({300, 300}, {500, 400}, kWhole, ColorWhite);
                      Graphics::BindTexture(&CollectedDrawsGLTest::Framed());
                      // Each texel is 12.5 pixels wide here, so the ring takes 25 pixels and the
                      // opaque middle runs from 125 to 475.
                      Graphics::DrawRect({300, 300}, {400, 400}, kWhole, ColorWhite);
                      // Covers 270 to 370, wholly inside that middle. Its own half-clear ring must
                      // blend with the larger quad and not with the backdrop.
                      Graphics::DrawRect({320, 320}, {100, 100}, kWhole, ColorWhite);
                      Graphics::BindTexture(nullptr);
                      // Lies across the upper right corner of the framed picture, over both its
                      // opaque middle and its ring.
                      Rect80(450, 150, kHalfBlue);
                  }},
        StateCase{
            "a picture's clear band over what came before, in an alpha blend, a premultiplied "
            "one and an additive one",
            []
            {
                Graphics::BindTexture(Picture("rgb.png"));
                Graphics::DrawRect({300, 300}, {560, 480}, kWhole, ColorWhite);
                Graphics::BindTexture(&CollectedDrawsGLTest::Margined());
                // The band covers x from 100 to 250, and the backdrop must show there unchanged.
                Graphics::DrawRect({300, 300}, {400, 400}, kWhole, ColorWhite);
                Graphics::SetBlendMode(Engine::BlendMode::Premultiplied);
                // Here the band, at 140 to 290, adds its red to what lies below, so leaving it out
                // as in the alpha blend would change the pixels.
                Graphics::DrawRect({340, 320}, {400, 400}, kWhole, ColorWhite);
                Graphics::SetBlendMode(Engine::BlendMode::Additive);
                Graphics::DrawRect({360, 340}, {400, 400}, kWhole, ColorWhite);
                Graphics::SetBlendMode(Engine::BlendMode::Alpha);
                Graphics::BindTexture(nullptr);
            }},
        StateCase{"two draws of a picture, the second's clear band over the first",
                  []
                  {
                      Graphics::BindTexture(&CollectedDrawsGLTest::Margined());
                      Graphics::DrawRect({300, 300}, {400, 400}, kWhole, ColorWhite);
                      // Its band covers 180 to 330 and the first quad's green begins at 250, so
                      // between 250 and 330 that green must stay as it was, although both draws
                      // use one texture and can share a run.
                      Graphics::DrawRect({380, 320}, {400, 400}, kWhole, ColorWhite);
                      Graphics::BindTexture(nullptr);
                  }},
        StateCase{"clear texels of blended pictures over others, additive and alpha",
                  []
                  {
                      Graphics::BindTexture(Picture("rgb.png"));
                      Graphics::DrawRect({200, 200}, {300, 200}, kWhole, ColorWhite);
                      // This picture comes from the texture manager, unlike the hand-filled one
                      // above. The quads move by 20 each time, so texels of each fall on different
                      // ones of those below.
                      Graphics::BindTexture(Picture("rgba.png"));
                      Graphics::DrawRect({220, 220}, {300, 200}, kWhole, ColorWhite);
                      Graphics::SetBlendMode(Engine::BlendMode::Additive);
                      Graphics::DrawRect({240, 240}, {300, 200}, kWhole, ColorWhite);
                      Graphics::SetBlendMode(Engine::BlendMode::Premultiplied);
                      Graphics::DrawRect({260, 260}, {300, 200}, kWhole, ColorWhite);
                      Graphics::SetBlendMode(Engine::BlendMode::Alpha);
                  }}),
    [](const ::testing::TestParamInfo<StateCase>& info)
    { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace Engine
