// The messages dialog, the social connect dialog and the notification prompt drawn through the
// real OpenGL renderer (Mesa under Xvfb) with the content the builder makes, over a plain
// backdrop scene, and driven by mouse messages through the window procedure: the messages list
// of friends from a seeded "players.txt" is dragged, a row toggled and every checked row sent;
// the other two are shown in portrait and landscape. The recording message box is installed for
// the whole suite, so nothing waits for a person. The frames are kept as pictures.

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderList.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/FacebookConnectScene.h"
#include "game/dialogs/GameRequestControl.h"
#include "game/dialogs/LocalNotificationScene.h"
#include "game/dialogs/MessagesScene.h"
#include "game/profile/GameRequest.h"
#include "game/profile/Players.h"
#include "game/profile/RequestStore.h"
#include "game/profile/Settings.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/scenes/StateButton.h"
#include "game/shell/MainLoop.h"
#include "game/values/CellSize.h"
#include "game/values/DescFile.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelId.h"

#include "e2e/gl/GLTestWindow.h"
#include "e2e/gl/GameSceneFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Engine::Graphics;

// The scene the dialogs open over: the first background picture over the whole screen.
class BackdropScene : public BaseScene
{
public:
    BackdropScene() : BaseScene(SceneId::Map) {}
    ~BackdropScene() = default;
    void Enter() override {}
    void Leave(bool) override {}
    void Show() override {}
    void Draw(const float*) override
    {
        Graphics::BindTexture(Engine::TextureManager::GetTexture("back0.jpg"));
        Graphics::DrawRect({Graphics::ScreenWidth * 0.5f, Graphics::ScreenHeight * 0.5f},
                           {Graphics::ScreenWidth, Graphics::ScreenHeight},
                           {0.0f, 0.0f, 1.0f, 1.0f}, Engine::ColorWhite);
    }
};

class SocialDialogsGLTest : public GLTesting::GameSceneFixture
{
protected:
    static void SetUpTestSuite()
    {
        GameSceneFixture::SetUpTestSuite();
        Engine::SetMessageBoxHook([](const std::u16string& caption, const std::u16string&)
                                  { Boxes().push_back(caption); });
        // Eight friends beside the user; the list shows four rows and scrolls.
        std::string players = "<UserPlayer>\n{\n   Id=fbA\n}\n";
        const char* const friends[][2] = {{"Bea", "Lind"},    {"Carl", "Moss"},  {"Dana", "Ray"},
                                          {"Emil", "Stone"},  {"Frida", "Hale"}, {"Gus", "Marlowe"},
                                          {"Hanna", "Quist"}, {"Ivo", "Brandt"}};
        char id = 'B';
        int level = 3;
        for (const auto& [first, last] : friends)
        {
            players += std::string("<Player>\n{\n   Id=fb") + id++ + "\n   FirstName=" + first +
                       "\n   LastName=" + last +
                       "\n   CurrentLevel=" + LevelId::ToFileName({level, 0}) + "\n}\n";
            level += 4;
        }
        const std::string bytes = Engine::EncodeWideText(Engine::Utf8ToWide(players), true);
        std::ofstream(UserFolder()->Path() / "players.txt", std::ios::binary) << bytes;
        Engine::FileSystem::Init();
        GameAnimations::LoadAni("characters.ani");
        Players::Load();
        RequestStore::BuildFriendEntries();
    }

    static void TearDownTestSuite()
    {
        Engine::SetMessageBoxHook({});
        Players::Clear();
        RequestStore::Clear();
        GameSceneFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        ASSERT_TRUE(Initialised());
        Boxes().clear();
    }

    static std::vector<BaseScene*> Dialogs()
    {
        return {&TheMessagesScene(), &TheFacebookConnectScene(), &TheLocalNotificationScene()};
    }

    void TearDown() override
    {
        for (BaseScene* scene : Dialogs())
        {
            if (SceneManager::CurrentScene == scene)
            {
                scene->Leave(true);
            }
        }
        SceneManager::CurrentScene = SceneManager::PendingScene = nullptr;
        GUIButtonManager::DestroyAll();
    }

    using GameSceneFixture::Click;
    static void Click(const Button* button) { Click(SceneRects::Centre(button->GetNormalRect())); }

    // The backdrop current with the dialog opened over it, its activation played out.
    template <typename Scene> Scene& Open(Scene& dialog)
    {
        SceneManager::CurrentScene = SceneManager::PendingScene = nullptr;
        SceneManager::SwitchTo(&Backdrop());
        EXPECT_TRUE(SceneManager::OpenDialog(&dialog, &Backdrop()));
        Frames(30);
        EXPECT_EQ(SceneManager::CurrentScene, &dialog);
        return dialog;
    }

    // The screen the scenes lay out for: the window, or a portrait part of it as tall, drawn at
    // the window's pixel scale on its left side, so that the mouse positions stay the screen's.
    static void UseScreen(bool portrait)
    {
        Graphics::UpdateScreenSize();
        if (portrait)
        {
            Graphics::ScreenWidth = std::floor(Graphics::ScreenHeight * 0.6f);
        }
        for (BaseScene* scene : Dialogs())
        {
            scene->Controls.clear();
        }
    }

    static BackdropScene& Backdrop()
    {
        static BackdropScene scene;
        return scene;
    }
    static std::vector<std::u16string>& Boxes()
    {
        static std::vector<std::u16string> boxes;
        return boxes;
    }
};

TEST_F(SocialDialogsGLTest, MessagesListIsDraggedToggledAndSent)
{
    UseScreen(false);
    MessagesScene& messages = TheMessagesScene();
    messages.Tab = MessagesScene::SendTab;
    Open(messages);
    ASSERT_NE(messages.RequestList, nullptr);
    GameRequestControl& list = *messages.RequestList;
    ASSERT_EQ(list.Rows.size(), 8u);
    ASSERT_NE(messages.LayoutAnimation, nullptr) << "laid out by its skeleton";
    std::cout << "messages: " << SaveFrame("qs-messages-open.png") << "\n";

    // A drag upwards inside the list scrolls it.
    const Engine::Rect clip = messages.GetControlRect("rect_clip");
    const Engine::Point from{(clip.x0 + clip.x1) * 0.5f + 150.0f, clip.y1 - 20.0f};
    Mouse(Engine::Msg::LeftButtonDown, from);
    Frame();
    for (int step = 1; step <= 4; ++step)
    {
        Mouse(Engine::Msg::MouseMove, {from.x, from.y - 40.0f * static_cast<float>(step)});
        Frame();
    }
    Mouse(Engine::Msg::LeftButtonUp, {from.x, from.y - 160.0f});
    Frames(20);
    EXPECT_LT(list.ScrollOffset, list.TopLimit) << "scrolled";
    EXPECT_GT(list.ScrollFraction, 0.0f);
    std::cout << "messages dragged: " << SaveFrame("qs-messages-dragged.png") << "\n";

    // The first row whose box lies wholly in view is toggled off by a click on it.
    size_t row = 0;
    Engine::Rect box;
    for (; row < list.Rows.size(); ++row)
    {
        box = SceneRects::Moved(messages.GetControlRect("rect_checkbox_tap"),
                                messages.GetRowOffset(row));
        if (box.y0 >= clip.y0 && box.y1 <= clip.y1)
        {
            break;
        }
    }
    ASSERT_LT(row, list.Rows.size());
    ASSERT_TRUE(list.Rows[row].Checked);
    const float offset = list.ScrollOffset;
    Click(SceneRects::Centre(box));
    EXPECT_FALSE(list.Rows[row].Checked);
    EXPECT_EQ(list.ScrollOffset, offset) << "a press on a box does not drag";

    // Send all: every checked row turns into a cool-down, the toggled one stays free.
    Click(messages.AllButton);
    Frames(3);
    for (size_t index = 0; index < list.Rows.size(); ++index)
    {
        EXPECT_EQ(list.IsRowEnabled(list.Rows[index]), index == row) << index;
    }
    EXPECT_TRUE(Boxes().empty());
    std::cout << "messages sent: " << SaveFrame("qs-messages-sent.png") << "\n";

    MainLoop::WindowProc(*Engine::TheWindow, Engine::Msg::KeyDown, Engine::VKey::Escape, 0);
    Frames(30);
    EXPECT_EQ(SceneManager::CurrentScene, &Backdrop());
    EXPECT_EQ(messages.RequestList, nullptr);
}

TEST_F(SocialDialogsGLTest, ConnectAndPromptInPortraitAndLandscape)
{
    for (const bool portrait : {false, true})
    {
        SCOPED_TRACE(portrait);
        UseScreen(portrait);
        ASSERT_EQ(Graphics::ScreenHeight > Graphics::ScreenWidth, portrait);
        const std::string shape = portrait ? "portrait" : "landscape";
        FacebookConnectScene& connect = Open(TheFacebookConnectScene());
        ASSERT_NE(connect.LayoutAnimation, nullptr);
        EXPECT_EQ(connect.LayoutAnimation->name.ends_with("_v"), portrait);
        const Engine::Rect frame = connect.GetControlRect("rect_scene_border");
        EXPECT_GE(frame.x0, -1.0f);
        EXPECT_LE(frame.x1, Graphics::ScreenWidth + 1.0f) << "the frame fits the screen";
        ASSERT_NE(connect.CloseButton, nullptr);
        const Engine::Rect field = connect.GetControlRect("cmn_character_field");
        EXPECT_GT(RegionSum(field), 0);
        std::cout << "connect " << shape << ": " << SaveFrame("qs-fbconnect-" + shape + ".png")
                  << "\n";
        Click(connect.CloseButton);
        Frames(30);
        EXPECT_EQ(SceneManager::CurrentScene, &Backdrop());

        Settings::PushNotifications = false;
        LocalNotificationScene& prompt = Open(TheLocalNotificationScene());
        ASSERT_NE(prompt.YesButton, nullptr);
        std::cout << "prompt " << shape << ": " << SaveFrame("qs-notification-" + shape + ".png")
                  << "\n";
        Click(prompt.YesButton);
        Frames(30);
        EXPECT_TRUE(Settings::PushNotifications);
        EXPECT_EQ(SceneManager::CurrentScene, &Backdrop());
    }
    EXPECT_TRUE(Boxes().empty());
    UseScreen(false);
}

} // namespace
