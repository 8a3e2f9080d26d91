// The alchemy log's dialog over a parent scene, laid out from the shipped layout files without a
// layout skeleton: its controls, the ways back, and what a frame draws.

#include "game/play/AlchemyPieceTestSupport.h"

#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "game/dialogs/DialogNames.h"
#include "game/play/AlchemyLog.h"
#include "game/play/AlchemyLogControl.h"
#include "game/play/AlchemyLogScene.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/values/ControlId.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using namespace AlchemyTesting;
namespace Names = AlchemyLogNames;

// The names resolve to the ids AlchemyPieceTest registers, fire 1 and water 2, so the first chain
// is the one that key 1002 stands for: fire and water giving fire.
constexpr const char* kReactions = R"(
<Reaction>
{
   Element=fire
   Chain={ fire, water }
}
<Reaction>
{
   Element=water
   Chain={ water, water }
}
)";

// A bare scene to go back to. The tests compare its address with the pending scene and need
// nothing else from it.
class ParentScene : public BaseScene
{
public:
    ParentScene() : BaseScene(SceneId::Game) {}
};

// The scene under test is one shared object that outlives each test, so whatever a test leaves in
// it has to be undone in TearDown.
class AlchemyLogSceneTest : public AlchemyPieceTest
{
protected:
    void SetUp() override
    {
        // Goes first: it clears the alchemy data and registers the elements that kReactions names.
        AlchemyPieceTest::SetUp();
        for (const char* name :
             {"common2.desc", "alchemylog.desc", "alchemylog.colors", "scroll.desc"})
        {
            // The source tree holds the layouts as plain text, while the data folder gets them
            // scrambled, as the game reads them.
            std::string text =
                ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) + "/content/layouts/" + name);
            Engine::ScrambleBytes(text);
            Put(std::string("data/") + name, text);
        }
        Engine::FileSystem::Init();
        // Ids 20 to 26, one for each picture and apart from the 5 and 7 that the base fixture
        // gives to the font page and the atlas.
        int id = 20;
        for (const char* picture :
             {"cmn_button_close.png", "cmn_button_close_hl.png", "plus.png", "equal.png",
              "sc_lower_clip_border.png", "sc_scroll_line.png", "sc_scroll.png"})
        {
            Engine::TextureManager::GetOrCreate(picture)->glId = id++;
        }
        AlchemyData::LoadText(kReactions);
        AlchemyLog::Reset();
        // The base fixture has already saved the old list and puts it back in its TearDown.
        GameAnimations::AlchemyModeAtlases = {"alchemy_elements"};
        savedWidth = Engine::Graphics::ScreenWidth;
        savedHeight = Engine::Graphics::ScreenHeight;
        savedDelta = Engine::FrameDeltaMs;
        // Layout units are pixels on this screen.
        Engine::Graphics::ScreenWidth = 1536.0f;
        Engine::Graphics::ScreenHeight = 1536.0f;
        Engine::FrameDeltaMs = 16.0f;
        // The scene has to be the current one with nothing pending, so that a pending scene seen
        // later can come from nothing but the test's own input.
        SceneManager::CurrentScene = &scene;
        SceneManager::PendingScene = nullptr;
        scene.Parent = &parent;
    }

    void TearDown() override
    {
        // The scene is left while its parent, a member of this fixture, still exists; the button
        // manager is emptied after that.
        scene.Leave(false);
        GUIButtonManager::Shutdown();
        scene.Controls.clear();
        // No screen is -1 wide or high, so the remembered size cannot match the one the next test
        // sets.
        scene.LastScreenWidth = scene.LastScreenHeight = -1.0f;
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        Engine::Graphics::ScreenWidth = savedWidth;
        Engine::Graphics::ScreenHeight = savedHeight;
        Engine::FrameDeltaMs = savedDelta;
        AlchemyLog::Reset();
        AlchemyPieceTest::TearDown();
    }

    // Fills the log with the same key for every row, then shows the scene, which builds its list
    // from the log. A failed ASSERT in here returns from this helper and does not stop the calling
    // test.
    void Open(size_t rows)
    {
        // Written straight into the log, past LogReaction, which would refuse the repeats and save
        // a file.
        AlchemyLog::LoggedKeys.assign(rows, 1002);
        scene.Show();
        ASSERT_NE(scene.List, nullptr);
        ASSERT_EQ(scene.List->Rows.size(), rows);
    }

    // Going back merely books the parent as pending; no frame runs here to carry out the switch.
    bool WentBack() const { return SceneManager::PendingScene == &parent; }

    // A name missing from the layout gives a default rect, so a wrong name shows up as a failed
    // comparison and not as a crash.
    Engine::Rect Control(const char* name) const
    {
        const GUIControl* control = scene.FindControl(name);
        return control != nullptr ? control->Rect : Engine::Rect{};
    }

    // The quads drawn since the last call.
    size_t Strips()
    {
        size_t strips = 0;
        for (const auto& draw : scope.renderer.draws)
        {
            strips += draw.kind == "strip";
        }
        scope.renderer.draws.clear();
        return strips;
    }

    bool Bound(const char* picture) const
    {
        const auto& bound = scope.renderer.textures;
        return std::find(bound.begin(), bound.end(),
                         Engine::TextureManager::FindTexture(picture)) != bound.end();
    }

    AlchemyLogScene& scene = TheAlchemyLogScene();
    ParentScene parent;
    float savedWidth = 0.0f;
    float savedHeight = 0.0f;
    float savedDelta = 0.0f;
};

TEST_F(AlchemyLogSceneTest, MakesItsControlsOnceAndOnlyPlacesThemAfterwards)
{
    Open(3);
    Button* close = scene.CloseButton;
    AlchemyLogControl* list = scene.List;
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->ControlId, ControlId::Close);
    // The list takes its visible area and its first row's place from two layout controls.
    EXPECT_EQ(list->ListRect.y0, Control(Names::Clip).y0);
    EXPECT_EQ(list->RowRect.y0, Control(Names::Row).y0);

    // Every frame creates the controls again in form only: the list keeps its rows.
    AlchemyLog::LoggedKeys.assign(5, 1002);
    scene.Update();
    scene.Update();
    EXPECT_EQ(scene.CloseButton, close);
    EXPECT_EQ(scene.List, list);
    // The log holds five keys by now, but rows are made together with the list, so the open list
    // still shows three.
    EXPECT_EQ(list->Rows.size(), 3u);
    // The close button and the list.
    EXPECT_EQ(GUIButtonManager::Elements().size(), 2u);

    // A smaller screen: the same list with the new rects, the same button placed anew.
    Engine::Graphics::ScreenWidth = 768.0f;
    Engine::Graphics::ScreenHeight = 768.0f;
    // Layout recomputes the controls for the new screen size, and the Update after it hands their
    // rects on to the list and the button.
    scene.Layout(true);
    scene.Update();
    EXPECT_EQ(scene.List, list);
    EXPECT_FLOAT_EQ(list->ListRect.y0, Control(Names::Clip).y0);
    // At 768 of 1536 pixels the scale is 0.5: the list's top at 305 pixels is 610 layout units,
    // and a row 56 pixels high is 112.
    EXPECT_FLOAT_EQ(list->ListRect.y0 * 2.0f, 610.0f);
    EXPECT_FLOAT_EQ(list->Rows[0].Size.y * 2.0f, 112.0f);
    const Engine::Rect closeRect = Control(DialogNames::Close);
    EXPECT_FLOAT_EQ(close->NormalCentre.x, (closeRect.x0 + closeRect.x1) / 2.0f);

    // Opened again, the list is made and filled anew.
    scene.Leave(true);
    EXPECT_EQ(scene.List, nullptr);
    EXPECT_EQ(scene.CloseButton, nullptr);
    // The scene drops its pointers as soon as it is left, but the manager's own elements are
    // checked after its next Update.
    GUIButtonManager::Update();
    EXPECT_TRUE(GUIButtonManager::Elements().empty());
    scene.Parent = &parent;
    scene.Show();
    ASSERT_NE(scene.List, nullptr);
    // Now the five keys assigned while the first list was open take effect.
    EXPECT_EQ(scene.List->Rows.size(), 5u);
}

TEST_F(AlchemyLogSceneTest, GoesBackByTheCloseButtonOrAReleaseOutsideItsFrame)
{
    Open(10);
    const Engine::Point close = SceneRects::Centre(Control(DialogNames::Close));
    const Engine::Rect border = Control(DialogNames::SceneBorder);
    const Engine::Point list = SceneRects::Centre(Control(Names::Clip));
    struct Case
    {
        const char* what;
        Engine::Point press;
        Engine::Point release;
        bool back;
    };
    // Outside the button the release point decides: a drag begun in the list goes back if it ends
    // beyond the frame. The close button needs both press and release on it. The frame's edge
    // itself, x equal to border.x1, still counts as inside.
    const Case cases[] = {
        {"a click on the close button", close, close, true},
        {"a click outside the frame", {border.x0 - 5, list.y}, {border.x0 - 5, list.y}, true},
        {"a drag that ends below the frame", list, {list.x, border.y1 + 5}, true},
        {"a click on the list", list, list, false},
        {"a click on the frame's edge", {border.x1, list.y}, {border.x1, list.y}, false},
        {"a press on the close button let go on the list", close, list, false},
        {"a drag in the list", list, {list.x, list.y - 150}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A case that went back leaves the parent pending, which would make the next case look as
        // if it had gone back too.
        SceneManager::PendingScene = nullptr;
        scene.OnTouchDown(c.press.x, c.press.y);
        scene.OnTouchMove(c.release.x, c.release.y);
        scene.OnTouchUp(c.release.x, c.release.y);
        EXPECT_EQ(WentBack(), c.back);
        EXPECT_EQ(SceneManager::CurrentScene, &scene) << "the switch waits for the frame";
    }
}

TEST_F(AlchemyLogSceneTest, EscapeGoesBack)
{
    Open(1);
    // The handler is called directly, with no key message sent.
    EXPECT_TRUE(scene.OnBack());
    EXPECT_TRUE(WentBack());
}

TEST_F(AlchemyLogSceneTest, ADragInTheListScrollsIt)
{
    Open(10);
    const Engine::Point list = SceneRects::Centre(Control(Names::Clip));
    const float top = scene.List->ScrollOffset;
    scene.OnTouchDown(list.x, list.y);
    scene.OnTouchMove(list.x, list.y - 100);
    // Moving the finger up by 100 pixels lowers the offset by 100 at once; the rows' positions are
    // checked after the manager's Update below.
    EXPECT_FLOAT_EQ(scene.List->ScrollOffset, top - 100);
    scene.OnTouchUp(list.x, list.y - 100);
    GUIButtonManager::Update();
    EXPECT_FLOAT_EQ(scene.List->Rows[0].Position.y, Control(Names::Row).y0 - 100);
}

TEST_F(AlchemyLogSceneTest, DrawsTheRowsInsideTheListAndRestoresTheScissor)
{
    Open(10);
    GUIButtonManager::Update();
    const Engine::Rect before = Engine::Graphics::ScissorRect();
    // Cleared so that the first "scissor" found below belongs to this Draw.
    scope.renderer.calls.clear();
    scene.Draw(nullptr);
    EXPECT_EQ(Engine::Graphics::ScissorRect().x0, before.x0);
    EXPECT_EQ(Engine::Graphics::ScissorRect().x1, before.x1);
    const auto& calls = scope.renderer.calls;
    const auto set = std::find(calls.begin(), calls.end(), "scissor");
    ASSERT_NE(set, calls.end());
    // The search starts at the call that set the scissor, so this also checks the order: set
    // first, taken off later.
    EXPECT_NE(std::find(set, calls.end(), "no scissor"), calls.end()) << "restored to none";
    EXPECT_TRUE(Bound("alchemy_elements.png"));
    EXPECT_TRUE(Bound("plus.png"));
}

TEST_F(AlchemyLogSceneTest, ARowIsDrawnWhileItsEdgeLiesInTheList)
{
    Open(1);
    const Engine::Rect clip = Control(Names::Clip);
    const Engine::Rect row = Control(Names::Row);
    const float height = row.y1 - row.y0;
    struct Case
    {
        const char* what;
        Engine::Point at;
        bool drawn;
    };
    // Touching counts vertically: a row starting exactly at clip.y1 is drawn, one pixel lower it
    // is not. Sideways it does not count, so a row starting at clip.x1 is left out.
    const Case cases[] = {
        {"in its place", {row.x0, row.y0}, true},
        {"its top on the list's bottom edge", {row.x0, clip.y1}, true},
        {"its bottom on the list's top edge", {row.x0, clip.y0 - height}, true},
        {"just above the list", {row.x0, clip.y0 - height - 1}, false},
        {"just below the list", {row.x0, clip.y1 + 1}, false},
        {"moved off sideways", {clip.x1, row.y0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The position is set by hand and DrawRow called directly, with no Update in between that
        // could move the row.
        scene.List->Rows[0].Position = c.at;
        Strips();
        scene.DrawRow(0);
        // Three pictures and the two signs.
        EXPECT_EQ(Strips(), c.drawn ? 5u : 0u);
    }
}

TEST_F(AlchemyLogSceneTest, TheScrollLineShowsOnlyWhenTheRowsOverflow)
{
    // The controls need their rects before the number of fitting rows can be worked out.
    scene.Layout(true);
    // The cast cuts off the fraction, leaving whole rows: a list 7.6 rows high would give 7. One
    // row more must then overflow.
    const size_t fit = static_cast<size_t>((Control(Names::Clip).y1 - Control(Names::Clip).y0) /
                                           (Control(Names::Row).y1 - Control(Names::Row).y0));
    struct Case
    {
        size_t rows;
        bool line;
    };
    for (const Case& c : {Case{0, false}, Case{fit, false}, Case{fit + 1, true}})
    {
        SCOPED_TRACE(c.rows);
        Open(c.rows);
        // Forgets the textures of the previous case, whose scroll line would otherwise still be
        // found.
        scope.renderer.textures.clear();
        scene.Draw(nullptr);
        EXPECT_EQ(Bound("sc_scroll_line.png"), c.line);
        EXPECT_EQ(Bound("sc_scroll.png"), c.line);
        scene.Leave(false);
        // Lets the manager drop the old list before the next case opens a new one.
        GUIButtonManager::Update();
        scene.Parent = &parent;
    }
}

} // namespace
