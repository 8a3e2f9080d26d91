/*
 * Checks the order in which GameFX::DrawLayers draws the effects in TheFXHost, and when batched
 * vertices reach the renderer. Probe effects log the state of the shared skeleton batch and the
 * number of draws so far, so the log shows between which layers the batch was sent. Further tests
 * read the recorded vertices of field texts and their outlines, and the scales and path a new
 * field text is given. The fixture fills the global font list by hand and empties it again after
 * each test.
 */
#include "game/play/EffectsTestSupport.h"

#include "Engine/Animation/SpineBatch.h"
#include "Engine/Fonts/FontManager.h"
#include "game/play/FieldTextFX.h"
#include "support/Fixtures.h"

#include <memory>

namespace
{

using EffectsTesting::EffectsTest;

// Tells what the shared skeleton batch held when it was drawn, then adds one vertex to it as a
// batched skeleton would.
struct Seen
{
    int layer;
    // Vertices already waiting in the batch on entry, before the probe adds its own.
    size_t batched;
    // Draw calls the renderer had recorded by then; a rise between two probes means something was
    // sent in between.
    size_t draws;
};

// Holds references to the log and the renderer, so both must outlive it. The fixture's TearDown
// deletes the host's effects while its own members still exist.
class Probe : public Engine::FXBase
{
public:
    Probe(int layer, std::vector<Seen>& log, const Engine::Testing::RecordingRenderer& renderer)
        : log_(log), renderer_(renderer)
    {
        Layer = layer;
        RemainingTime = TotalDuration = 1000.0f;
    }
    void Draw() override
    {
        // Logged before the vertex is added, so a probe never counts itself.
        log_.push_back({Layer, Engine::SpineBatch::Vertices.size(), renderer_.draws.size()});
        Engine::SpineBatch::Vertices.emplace_back();
    }

private:
    std::vector<Seen>& log_;
    const Engine::Testing::RecordingRenderer& renderer_;
};

class DrawLayersTest : public EffectsTest
{
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        field = Engine::TextureManager::GetOrCreate("match3_field.png");
        field->glId = 9;
        fontPage = Engine::TextureManager::GetOrCreate("fixture_0.png");
        fontPage->glId = 5;
        const std::string text = Engine::Testing::ReadFixture("fonts/fixture.fnt");
        // A face and its outline, as the game's font list pairs them.
        for (int i = 0; i < 2; ++i)
        {
            Engine::FontManager::Fonts.push_back(std::make_unique<Engine::Font>());
            Engine::FontManager::Fonts.back()->Load(text);
        }
        // The fonts are pushed straight into the list, so the flag has to be set here as well.
        Engine::FontManager::Loaded = true;
        Engine::FontManager::CurrentFont = 0;
    }
    void TearDown() override
    {
        // The font list is global; fonts left in it would shift the indices of the next test's
        // fonts.
        Engine::FontManager::DeleteAll();
        EffectsTest::TearDown();
    }

    void AddProbe(int layer) { TheFXHost.Add(std::make_unique<Probe>(layer, seen, R())); }

    // A field text 85 % through its life: half faded.
    FieldTextFX& AddText()
    {
        auto text = std::make_unique<FieldTextFX>(5.0f, Engine::Color{0.0f, 0.0f, 1.0f, 1.0f});
        text->Text = u"Aa";
        text->FontIndex = 0;
        text->StartColor = Engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        text->EndColor = Engine::Color{1.0f, 0.0f, 0.0f, 0.0f};
        text->SetPath(6, Engine::Point{200.0f, 100.0f}, 1000.0f);
        // Set after SetPath so that 150 of 1000 ms remain. The text is opaque up to 70 % of its
        // life, so at 85 % its alpha is 1 - 0.15 / 0.3 = 0.5, stored as 127 of 255.
        text->RemainingTime = 150.0f;
        text->Deferred = true;
        // Taken before the move: the host takes over the pointer, the effect keeps its address,
        // and the reference holds as long as the host keeps the effect.
        FieldTextFX& made = *text;
        TheFXHost.Add(std::move(text));
        return made;
    }

    Engine::Testing::RecordingRenderer& R() { return scope.renderer; }

    std::vector<Seen> seen;
    Engine::Texture* field = nullptr;
    Engine::Texture* fontPage = nullptr;
};

TEST_F(DrawLayersTest, TheSkeletonBatchIsDrawnAfterLayersTwoToFourOnly)
{
    // Added from the highest layer down, so an ascending log proves that the layer decides the
    // order and not the time of adding.
    for (int layer = 7; layer >= 0; --layer)
    {
        AddProbe(layer);
    }
    GameFX::DrawLayers();
    ASSERT_EQ(seen.size(), 6u) << "layers 0, 7 and 8 belong to the board and the main loop";
    // Layer 2 finds layer 1's vertex still waiting; the batch goes out after layers 2, 3 and 4, so
    // layers 3, 4 and 5 each start with none and see 1, 2 and 3 draws. Layer 6 then finds layer
    // 5's vertex and no further draw.
    const Seen expected[] = {{1, 0, 0}, {2, 1, 0}, {3, 0, 1}, {4, 0, 2}, {5, 0, 3}, {6, 1, 3}};
    for (size_t i = 0; i < seen.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].layer, expected[i].layer);
        EXPECT_EQ(seen[i].batched, expected[i].batched);
        EXPECT_EQ(seen[i].draws, expected[i].draws);
    }
    ASSERT_EQ(R().draws.size(), 3u);
    EXPECT_EQ(R().draws[0].vertices.size(), 2u) << "layers 1 and 2 together";
    EXPECT_NE(std::find(R().textures.begin(), R().textures.end(), field), R().textures.end());
    EXPECT_EQ(Engine::SpineBatch::Vertices.size(), 2u) << "layers 5 and 6 wait for their owner";
}

TEST_F(DrawLayersTest, FieldTextsAreDrawnOverTheirOutlineAfterLayerSix)
{
    AddText();
    AddProbe(6);
    GameFX::DrawLayers();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(R().draws.size(), 2u);
    // The text was added before the probe on the same layer, so its outline is already drawn when
    // the probe looks, while its fill is still waiting.
    EXPECT_EQ(seen[0].draws, 1u) << "the outline at once, the text with the layer's batch";
    const Engine::Vertex& outline = R().draws[0].vertices.front();
    const Engine::Vertex& fill = R().draws[1].vertices.front();
    EXPECT_EQ(outline.color[2], 255);
    EXPECT_EQ(outline.color[3], 127) << "the outline fades with the text";
    EXPECT_EQ(fill.color[0], 255);
    EXPECT_EQ(fill.color[2], 0);
    EXPECT_EQ(fill.color[3], 127);
    // Six vertices, two triangles, for each glyph.
    EXPECT_EQ(R().draws[1].vertices.size(), 12u) << "two glyphs";

    // The next frame starts the layer's text batch afresh.
    Engine::SpineBatch::Vertices.clear();
    GameFX::DrawLayers();
    ASSERT_EQ(R().draws.size(), 4u);
    // 12 again and not 24: the first frame's glyphs were not kept. Draw 2 is this frame's outline.
    EXPECT_EQ(R().draws[3].vertices.size(), 12u);
}

TEST_F(DrawLayersTest, TextsOfAFontOutsideTheListDrawNothing)
{
    FieldTextFX& text = AddText();
    text.Deferred = false;
    // FontIndex keeps its default here, unlike in AddText, and this is the text that must add no
    // draw.
    auto plain = std::make_unique<Engine::TextFX>();
    plain->Text = u"Va";
    plain->SetPath(6, Engine::Point{10.0f, 10.0f}, 100.0f);
    TheFXHost.Add(std::move(plain));
    GameFX::DrawLayers();
    EXPECT_EQ(R().draws.size(), 2u) << "only the field text and its outline";
    EXPECT_EQ(Engine::FontManager::CurrentFont, 0);
}

TEST_F(DrawLayersTest, AFieldTextStartsAtHalfACellAndRisesInTheChipsColours)
{
    GameFX::StartFieldText(u"30", Engine::Point{200.0f, 300.0f}, 0);
    ASSERT_EQ(TheFXHost.Delayed.size(), 1u);
    auto* text = dynamic_cast<FieldTextFX*>(TheFXHost.Delayed[0].effect.get());
    ASSERT_NE(text, nullptr);
    // Line height 20 and cells of 100 pixels.
    EXPECT_FLOAT_EQ(text->StartTextScale, 0.5f * 5.0f);
    // The factor 5 is the cell of 100 over the line height of 20, so the text grows from 50 to 70
    // pixels a line.
    EXPECT_FLOAT_EQ(text->EndTextScale, 0.7f * 5.0f);
    EXPECT_FLOAT_EQ(text->OutlineSize, 5.0f);
    Engine::Point top;
    text->GetPoint(1.0f, top);
    // From 300 up to 240 with y pointing down: a rise of 60 pixels, 0.6 of a cell.
    EXPECT_NEAR(top.y, 240.0f, 0.1f);
}

} // namespace
