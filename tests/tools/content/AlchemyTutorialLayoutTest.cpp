// The first alchemy level's tutorial laid out on the shipped content, on screens of both
// orientations: the character and its bubble stand where the level's "CenterOffset" puts them,
// and nothing of ours covers the step's text or is covered by the character: the new element's
// popup (its piece, its name and its caption, drawn above the text) keeps clear of the bubble;
// the pieces the tutorial's steps name, the pieces fed with them and the steam they make stand
// clear of the character and its bubble; the fire carried onto the water passes beside the
// character, which is drawn over the field; and the HUD's goals and buttons, the log's among
// them, stay free.

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Image/PngDecoder.h"
#include "Engine/Render/Graphics.h"
#include "game/board/LevelDesc.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyField.h"
#include "game/play/ElementAnimator.h"
#include "game/play/GameScene.h"
#include "game/play/GameSceneHud.h"
#include "game/play/Tutorials.h"
#include "game/scenes/GameAnimations.h"
#include "game/values/CellSize.h"
#include "game/values/DescFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Content
{
namespace
{

using Engine::Graphics;

// A named screen rect, for the messages.
struct Area
{
    std::string what;
    Engine::Rect rect;
};

bool Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::string Text(const Engine::Rect& r)
{
    return "(" + std::to_string(static_cast<int>(r.x0)) + ", " +
           std::to_string(static_cast<int>(r.y0)) + ")-(" + std::to_string(static_cast<int>(r.x1)) +
           ", " + std::to_string(static_cast<int>(r.y1)) + ")";
}

Engine::Point Centre(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

Engine::Rect Moved(const Engine::Rect& r, const Engine::Point& by)
{
    return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y};
}

Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The share of a region of an atlas page that its picture covers (alpha above a quarter): left,
// top, right, bottom, from 0 to 1.
Engine::Rect DrawnShare(const std::filesystem::path& animations, const std::string& atlasName,
                        const std::string& region)
{
    std::ifstream atlas(animations / (atlasName + ".atlas"));
    std::string line;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool found = false;
    while (std::getline(atlas, line))
    {
        if (line == region)
        {
            found = true;
        }
        else if (found && line.rfind("  xy:", 0) == 0)
        {
            std::sscanf(line.c_str(), "  xy: %d, %d", &x, &y);
        }
        else if (found && line.rfind("  size:", 0) == 0)
        {
            std::sscanf(line.c_str(), "  size: %d, %d", &w, &h);
            break;
        }
    }
    std::string bytes;
    Engine::Image page;
    EXPECT_TRUE(found && w > 0 && h > 0) << region;
    EXPECT_TRUE(ReadFileBytes(animations / (atlasName + ".png"), bytes));
    EXPECT_TRUE(
        Engine::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), page));
    int left = w;
    int top = h;
    int right = -1;
    int bottom = -1;
    for (int row = 0; row < h && y + row < page.height; ++row)
    {
        for (int col = 0; col < w && x + col < page.width; ++col)
        {
            const size_t at = (static_cast<size_t>(y + row) * page.width + x + col) * 4;
            if (page.rgba[at + 3] > 64)
            {
                left = std::min(left, col);
                top = std::min(top, row);
                right = std::max(right, col + 1);
                bottom = std::max(bottom, row + 1);
            }
        }
    }
    EXPECT_GE(right, 0) << region << " is not empty";
    return {static_cast<float>(left) / static_cast<float>(w),
            static_cast<float>(top) / static_cast<float>(h),
            static_cast<float>(right) / static_cast<float>(w),
            static_cast<float>(bottom) / static_cast<float>(h)};
}

Engine::Rect Part(const Engine::Rect& r, const Engine::Rect& share)
{
    const float w = r.x1 - r.x0;
    const float h = r.y1 - r.y0;
    return {r.x0 + share.x0 * w, r.y0 + share.y0 * h, r.x0 + share.x1 * w, r.y0 + share.y1 * h};
}

// Where a piece shows: its picture (the share of its region that it covers), drawn a little off
// its rect's centre, and its name under it, about as wide as the picture (the label's box is
// wider than the names in it).
Engine::Rect PieceArea(AlchemyElement& piece, const Engine::Rect& share)
{
    const Engine::Point c = Centre(piece.Rect);
    Engine::SpineAnimation* animation = piece.Animator->Animation;
    EXPECT_NE(animation, nullptr) << piece.Name();
    if (animation == nullptr)
    {
        return piece.Rect;
    }
    animation->position = {c.x + AlchemyElement::Geometry.DrawingOffset.x,
                           c.y + AlchemyElement::Geometry.DrawingOffset.y};
    animation->SetScale(1.0f, 1.0f);
    const Engine::Rect picture = Part(piece.Animator->GetSlotRect("ae_elements"), share);
    const Engine::Rect label = Moved(AlchemyElement::Geometry.LabelRect, c);
    return Union(picture, {picture.x0, label.y0, picture.x1, label.y1});
}

class AlchemyTutorialLayoutTest : public Testing::SceneDataTest
{
protected:
    void SetUp() override
    {
        SceneDataTest::SetUp();
        savedCell_ = CellSize;
        savedMargin_ = CellMargin;
        AlchemyData::Clear();
        AlchemyData::LoadElements("elements.desc");
        for (const char* file : {"reactions.desc", "alchemylevels.desc", "bezier.desc"})
        {
            AlchemyData::LoadFile(file);
        }
        AlchemyData::CurrentLevel = AlchemyData::FindLevel("alchemy004.lvl");
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = LevelMode::Alchemy;
    }

    void TearDown() override
    {
        TheField = nullptr;
        Tutorials::InitStatics();
        AlchemyData::CurrentLevel = nullptr;
        AlchemyData::Clear();
        TheLevelDesc = LevelDesc();
        CellSize = savedCell_;
        CellMargin = savedMargin_;
        SceneDataTest::TearDown();
    }

    // The level's tutorial begun, as the level's start begins it.
    static void StartTutorial()
    {
        const Engine::DescNode level(ReadScrambledText("alchemy004.lvl"));
        Engine::ForEachBlock(level, "<Tutorial>",
                             [](const Engine::DescNode& tutorial) { Tutorials::Parse(tutorial); });
        Tutorials::Start({4, 1});
    }

    // The character standing at the tutorial's centre with a step's text: its body and bubble,
    // as far as their pictures reach.
    std::vector<Area> Character()
    {
        const std::map<std::string, Engine::Rect> shares = {
            {"body", DrawnShare(Root / "data" / "animations", "characters", "character_air")},
            {"bubble", DrawnShare(Root / "data" / "animations", "characters", "tutorial_bubble")}};
        Engine::SpineAnimation* character = Engine::AnimationCache::Acquire("character_air");
        EXPECT_NE(character, nullptr);
        if (character == nullptr)
        {
            return {};
        }
        character->Play("", "active_tutorial", true);
        character->Advance(0.1f);
        const Engine::Point at = Tutorials::GetCenter();
        std::vector<Area> parts;
        for (const char* slot : {"body", "bubble"})
        {
            Engine::Rect rect;
            character->GetSlotRect(rect, slot, at);
            EXPECT_GT(rect.x1 - rect.x0, 0.0f) << slot;
            parts.push_back({std::string("the character's ") + slot, Part(rect, shares.at(slot))});
        }
        character->Stop();
        return parts;
    }

    // The steam's popup over the centre area: its piece, its name and its caption.
    static std::vector<Area> Popup(AlchemyField& field)
    {
        AlchemyElement steam(AlchemyData::FindElementByName("steam"));
        steam.Rect = field.CentreArea;
        steam.Count = 1;
        steam.Animator->SetState(ElementAnimator::CongratulationActive, true);
        Engine::SpineAnimation* animation = steam.Animator->Animation;
        EXPECT_NE(animation, nullptr);
        if (animation == nullptr)
        {
            return {};
        }
        const Engine::Point c = Centre(steam.Rect);
        animation->position = {c.x + AlchemyElement::Geometry.DrawingOffset.x,
                               c.y + AlchemyElement::Geometry.DrawingOffset.y};
        // Where the piece swells most.
        animation->Advance(0.6f);
        std::vector<Area> parts;
        for (const char* slot : {"ae_elements", "rect_fullscreen_name", "rect_cover_text"})
        {
            parts.push_back(
                {std::string("the popup's ") + slot, steam.Animator->GetSlotRect(slot)});
            EXPECT_GT(parts.back().rect.x1 - parts.back().rect.x0, 0.0f) << slot;
        }
        return parts;
    }

    Engine::Rect PictureShare(const std::string& element)
    {
        return DrawnShare(Root / "data" / "animations", "alchemy_elements",
                          "Alchemy_Field/elements/ae_" + element);
    }

    float savedCell_ = 0.0f;
    float savedMargin_ = 0.0f;
};

TEST_F(AlchemyTutorialLayoutTest, NothingOfOursCoversTheTextOrLiesUnderTheCharacter)
{
    for (const Testing::Screen& screen : Testing::kScreens)
    {
        SCOPED_TRACE(Testing::Where(screen));
        Graphics::ScreenWidth = screen.width;
        Graphics::ScreenHeight = screen.height;
        ComputeCellSize(screen.width, screen.height);
        Engine::AnimationCache::DeleteAll();
        Tutorials::InitStatics();

        // The level as its loader and the scene's start lay it out.
        AlchemyField field;
        TheField = &field;
        GameScene& scene = TheGameScene();
        scene.Layout(true);
        scene.CenterField();
        for (const char* list : {"characters.ani", "game.ani"})
        {
            GameAnimations::LoadAni(list);
        }
        StartTutorial();
        ASSERT_TRUE(Tutorials::HasCurrentStep());
        Tutorials::SetCenter(Centre(field.FieldRect));
        field.LoadLevel();
        while (field.FeedBaseElements())
        {
        }
        field.StopPieceFlights(true);

        const std::vector<Area> character = Character();
        ASSERT_EQ(character.size(), 2u);
        for (const Area& part : character)
        {
            EXPECT_TRUE(part.rect.x0 >= 0.0f && part.rect.y0 >= 0.0f &&
                        part.rect.x1 <= screen.width && part.rect.y1 <= screen.height)
                << part.what << " " << Text(part.rect) << " leaves the screen";
        }

        // What must not lie under the character: every piece of the tutorial's moments, the
        // HUD's goals and buttons.
        std::vector<Area> kept;
        auto& pieces = *field.CurrentPieces();
        ASSERT_EQ(pieces.size(), 4u) << "fire, water, earth and air";
        ASSERT_EQ(pieces[0]->Name(), "fire");
        ASSERT_EQ(pieces[1]->Name(), "water");
        for (const auto& piece : pieces)
        {
            kept.push_back({piece->Name(), PieceArea(*piece, PictureShare(piece->Name()))});
        }
        // Fire and water make steam, which is placed among the others once its popup closed.
        const Engine::Point fire = Centre(pieces[0]->Rect);
        const Engine::Point water = Centre(pieces[1]->Rect);
        const Engine::Point size{pieces[0]->Rect.x1 - pieces[0]->Rect.x0,
                                 pieces[0]->Rect.y1 - pieces[0]->Rect.y0};
        pieces.erase(pieces.begin(), pieces.begin() + 2);
        auto steam = std::make_unique<AlchemyElement>(AlchemyData::FindElementByName("steam"));
        steam->Rect = field.CentreArea;
        steam->Count = 1;
        pieces.push_back(std::move(steam));
        field.PlaceLastPiece();
        field.StopPieceFlights(true);
        kept.push_back({"the steam", PieceArea(*pieces.back(), PictureShare("steam"))});
        scene.LayoutGoals();
        for (int32_t task = 0; task < 2; ++task)
        {
            kept.push_back({"goal " + std::to_string(task + 1), scene.FindGoalMount(task, true)});
        }
        scene.LayoutOffset = GameSceneHud::BottomAnchor();
        for (const char* button : {"alchemy_log_button", "rect_ingame6", "rect_ingame7", "pause"})
        {
            kept.push_back({button, scene.HudRect(button)});
        }
        for (const Area& part : character)
        {
            for (const Area& other : kept)
            {
                EXPECT_FALSE(Overlap(part.rect, other.rect))
                    << part.what << " " << Text(part.rect) << " covers " << other.what << " "
                    << Text(other.rect);
            }
        }

        // The popup is drawn over the text: it keeps clear of the bubble, and of the character.
        for (const Area& popup : Popup(field))
        {
            for (const Area& part : character)
            {
                EXPECT_FALSE(Overlap(part.rect, popup.rect))
                    << popup.what << " " << Text(popup.rect) << " covers " << part.what << " "
                    << Text(part.rect);
            }
        }

        // The fire carried straight onto the water never passes under the character.
        for (int step = 0; step <= 20; ++step)
        {
            const float t = static_cast<float>(step) / 20.0f;
            const Engine::Point at{fire.x + (water.x - fire.x) * t,
                                   fire.y + (water.y - fire.y) * t};
            const Engine::Rect carried{at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2,
                                       at.y + size.y / 2};
            for (const Area& part : character)
            {
                EXPECT_FALSE(Overlap(part.rect, carried))
                    << "the carried fire at " << Text(carried) << " passes under " << part.what;
            }
        }
        field.ClearPieces();
        TheField = nullptr;
    }
}

} // namespace
} // namespace Content
