/*
 * Gives tests a small set of alchemy elements that can be drawn without the shipped art. SetUp
 * registers the elements, writes a generated skeleton and atlas into the data folder, starts the
 * file system and then builds the animation cache from those files, so the order of these steps
 * matters. Fonts, strings, element geometry and the atlas list are global state: TearDown restores
 * what was saved and empties the rest. A fixture derived from this one calls the base SetUp first
 * and the base TearDown last.
 */
#pragma once
// The alchemy elements on screen: a small "alchemy_elements" skeleton with a skin per element,
// its atlas "alchemy_elements" with the element pictures, the fixture font as font 0 and its
// outline, and the element names in the string table.

#include "Common_Source/Engine/Animation/AnimationTestSupport.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Strings/StringTable.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyElement.h"
#include "game/play/GameFXHost.h"
#include "game/scenes/GameAnimations.h"
#include "support/Fixtures.h"

#include <memory>
#include <string>

namespace AlchemyTesting
{

// Two squares of 64 pixels side by side on a page of 256 x 128: fire covers u from 0 to 0.25,
// water from 0.25 to 0.5, both v from 0 to 0.5. The region names must match the paths that the
// skins in ElementsSkeleton use.
inline constexpr const char* kElementsAtlas = R"(
alchemy_elements.png
size: 256,128
format: RGBA8888
filter: Linear,Linear
repeat: none
Alchemy_Field/elements/ae_fire
  rotate: false
  xy: 0, 0
  size: 64, 64
  orig: 64, 64
  offset: 0, 0
  index: -1
Alchemy_Field/elements/ae_water
  rotate: false
  xy: 64, 0
  size: 64, 64
  orig: 64, 64
  offset: 0, 0
  index: -1
)";

// Seconds of each state's animation.
inline std::string ElementsSkeleton()
{
    const std::pair<const char*, float> animations[] = {
        {"idle", 1.0f},
        {"select", 0.5f},
        {"scale_up", 0.3f},
        {"scale_down", 0.3f},
        {"noreaction", 0.4f},
        {"congratulation_activate", 0.4f},
        {"congratulation_active", 1.0f},
        {"congratulation_deactivate", 0.3f},
        {"complete", 0.6f},
        {"interscene", 0.8f},
    };
    std::string list;
    for (const auto& [name, seconds] : animations)
    {
        // An animation lasts until its last key, so a rotation key at the wanted time sets the
        // length: "select" turns the picture from 0 to 10 degrees in 0.5 seconds. The comma goes
        // in front of each entry but the first, which keeps the JSON valid.
        list += std::string(list.empty() ? "" : ",\n") + "\"" + name +
                "\": { \"bones\": { \"picture\": { \"rotate\": [ { \"time\": 0, \"angle\": 0 }, "
                "{ \"time\": " +
                std::to_string(seconds) + ", \"angle\": 10 } ] } } }";
    }
    std::string skins;
    for (const char* element : {"fire", "water"})
    {
        const std::string region = std::string("Alchemy_Field/elements/ae_") + element;
        // Each skin fills both slots from the same region: a picture of 100 x 100 on the turning
        // bone, and a label of 200 x 100 on the root, 100 units lower, which stays still while the
        // picture turns.
        skins += std::string(skins.empty() ? "" : ",\n") + "\"ae_" + element +
                 "\": { \"ae_elements\": { \"picture\": { \"path\": \"" + region +
                 "\", \"width\": 100, \"height\": 100 } }, \"rect_element_static\": { "
                 "\"label\": { \"path\": \"" +
                 region + "\", \"width\": 200, \"height\": 100, \"y\": -100 } } }";
    }
    // The default skin is empty, so the slots' attachments are found once an element's skin is
    // set.
    return R"({
"skeleton": { "spine": "3.6.53" },
"bones": [ { "name": "root" }, { "name": "picture", "parent": "root" } ],
"slots": [
  { "name": "ae_elements", "bone": "picture", "attachment": "picture" },
  { "name": "rect_element_static", "bone": "root", "attachment": "label" }
],
"skins": { "default": {},
)" + skins +
           "},\n\"animations\": {\n" + list + "\n}\n}";
}

// Ids for this small set, separate from the Element ids of the alchemy fixtures. Here too fire is
// 1 and water 2, so key 1002 means the same pair in both.
enum PieceElement : int32_t
{
    PieceNone,
    PieceFire,
    PieceWater,
};

class AlchemyPieceTest : public Engine::Testing::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        AlchemyData::Clear();
        AlchemyData::AddElement(PieceNone, "none");
        AlchemyData::AddElement(PieceFire, "fire");
        AlchemyData::AddElement(PieceWater, "water");
        PutSkeleton("alchemy_elements", ElementsSkeleton());
        Put("data/alchemy_elements.atlas", kElementsAtlas);
        Engine::TextureManager::GetOrCreate("alchemy_elements.png")->glId = 7;
        fontPage = Engine::TextureManager::GetOrCreate("fixture_0.png");
        fontPage->glId = 5;
        Engine::FileSystem::Init();
        // Reads the skeleton and the atlas, so it has to come after both files are written and
        // Init has run.
        Engine::AnimationCache::CreateAll(1.0f, {"alchemy_elements"}, {"alchemy_elements"}, 1.0f,
                                          1.0f);
        const std::string font = Engine::Testing::ReadFixture("fonts/fixture.fnt");
        // The same fixture font twice, since an outline is expected beside font 0.
        for (int i = 0; i < 2; ++i)
        {
            Engine::FontManager::Fonts.push_back(std::make_unique<Engine::Font>());
            Engine::FontManager::Fonts.back()->Load(font);
        }
        // The fonts were put in by hand, so the manager has to be told that they are there.
        Engine::FontManager::Loaded = true;
        Engine::FontManager::CurrentFont = 0;
        // The keys are the skin names, "ae_" and the element's name.
        Engine::StringTable::Set("ae_fire", u"Va");
        Engine::StringTable::Set("ae_water", u"An");
        savedGeometry = AlchemyElement::Geometry;
        // Round numbers in place of the real layout, so that expected positions are easy to work
        // out.
        AlchemyElement::Geometry = {{0, 0, 100, 100}, {5, 7}, {-50, 10, 50, 30}};
        // Saved here although not changed here: a derived fixture may then set its own list and
        // leave the restoring to TearDown.
        savedAtlases = GameAnimations::AlchemyModeAtlases;
    }

    void TearDown() override
    {
        // A piece handed over to the flights leaves an effect holding its instance: it goes
        // before the cache frees the instance, so no later test meets it.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        GameAnimations::AlchemyModeAtlases = savedAtlases;
        AlchemyElement::Geometry = savedGeometry;
        Engine::StringTable::Clear();
        Engine::FontManager::DeleteAll();
        AlchemyData::Clear();
        AnimationTest::TearDown();
    }

    static const AlchemyElementInfo* Info(int32_t id) { return AlchemyData::FindElement(id); }

    // The glyphs font 0 holds back for its next flush, over all pages.
    static std::vector<Engine::GlyphQuad> DeferredGlyphs()
    {
        std::vector<Engine::GlyphQuad> glyphs;
        // Copies each page's list one after the other and leaves the batches in place, so looking
        // at them does not disturb a later flush.
        for (const auto& list : Engine::FontManager::Fonts[0]->DeferredBatches)
        {
            glyphs.insert(glyphs.end(), list.begin(), list.end());
        }
        return glyphs;
    }

    Engine::Texture* fontPage = nullptr;
    AlchemyPieceGeometry savedGeometry;
    std::vector<std::string> savedAtlases;
};

} // namespace AlchemyTesting
