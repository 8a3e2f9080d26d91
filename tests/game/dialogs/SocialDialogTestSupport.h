#pragma once
// The dialogs test fixture with a social state: the user fbA and installed friends from a seeded
// "players.txt", the request store empty, a recording message box, a test font, the two
// characters in the animation cache, and a recording social platform object to attach.

#include "game/dialogs/DialogTestSupport.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Fonts/Font.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Services/FacebookImpl.h"
#include "game/profile/Analytics.h"
#include "game/profile/GameFacebook.h"
#include "game/profile/Players.h"
#include "game/profile/RequestStore.h"
#include "game/profile/Statistics.h"
#include "game/scenes/GameAnimations.h"
#include "game/values/LevelId.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SocialDialogTesting
{

// Records what reaches the platform's social object.
class RecordingSocial : public Engine::FacebookImpl
{
public:
    explicit RecordingSocial(std::vector<std::string>& calls) : calls_(calls) {}
    void SetListener(Engine::Facebook*) override {}
    void LogIn() override { calls_.push_back("login"); }
    bool IsLoggedIn() override { return false; }
    void RequestUserInfo() override {}
    void RequestFriends() override {}
    void RequestPicture(const std::string& id, int32_t size) override
    {
        calls_.push_back("picture " + id + " " + std::to_string(size));
    }
    void ShareLink(const std::string&, const std::string&) override {}
    void InviteFriends() override { calls_.push_back("invite"); }

private:
    std::vector<std::string>& calls_;
};

// Both characters: one transparent slot and the two animations the dialogs play.
inline const char* const kCharacterSkeleton = R"({
"skeleton": { "spine": "3.6.53" },
"bones": [ { "name": "root" } ],
"slots": [ { "name": "body", "bone": "root", "attachment": "rect" } ],
"skins": { "default": { "body": { "rect": { "width": 100, "height": 100 } } } },
"animations": { "invite_friends": {}, "fbconnect": {} }
})";

// Every character of the test font is 10 wide and 8 high: names run out of width first.
inline std::string FixedFont()
{
    std::string font = "common lineHeight=8 base=6 scaleW=64 scaleH=64 pages=0\n";
    for (int code = 32; code < 127; ++code)
    {
        font += "char id=" + std::to_string(code) +
                " x=0 y=0 width=10 height=8 xoffset=0 yoffset=0 xadvance=10 page=0\n";
    }
    return font;
}

class SocialDialogTest : public DialogTesting::DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ResetSocial();
        Engine::SetMessageBoxHook([this](const std::u16string& caption, const std::u16string& text)
                                  { boxes.emplace_back(caption, text); });
        Engine::FontManager::Fonts.push_back(std::make_unique<Engine::Font>());
        Engine::FontManager::Fonts[0]->Load(FixedFont());
        Engine::FontManager::SetColor(0, Engine::ColorWhite);
        Engine::TextureManager::StaticInit();
        Engine::TextureManager::GetOrCreate("fixture_page.png")->glId = 7;
        Put("data/fixture.atlas", DialogTesting::kFixtureAtlas);
        Put("data/character_water.json", kCharacterSkeleton);
        Put("data/character_air.json", kCharacterSkeleton);
        PutScrambledData("characters_fixture.ani", "Animations={ character_water, character_air }\n"
                                                   "Atlases={ fixture, fixture }\n");
        GameAnimations::LoadAni("characters_fixture.ani");
    }

    void TearDown() override
    {
        TheGameFacebook().Impl.reset();
        Reset(map);
        GameAnimations::Clear();
        Engine::AnimationCache::DeleteAll();
        Engine::AnimationCache::DeleteAtlases();
        Engine::FontManager::DeleteAll();
        Engine::TextureManager::StaticInit();
        Engine::SetMessageBoxHook({});
        ResetSocial();
        DialogTest::TearDown();
    }

    static void ResetSocial()
    {
        Players::Clear();
        RequestStore::Clear();
        TheStatistics() = Statistics();
    }

    // "players.txt" in the per-user folder as the game writes it, loaded in place of any
    // players and requests before.
    void SeedPlayers(const std::string& utf8Document)
    {
        ResetSocial();
        Put("user/players.txt", Engine::EncodeWideText(Engine::Utf8ToWide(utf8Document), true));
        Engine::FileSystem::Init();
        Players::Load();
    }

    // The user fbA and the friends, each given as id, first name and last name.
    void SeedFriends(const std::vector<std::vector<std::string>>& friends)
    {
        std::string document = "<UserPlayer>\n{\n   Id=fbA\n}\n";
        for (const auto& entry : friends)
        {
            document += "<Player>\n{\n   Id=" + entry[0] + "\n   FirstName=" + entry[1] +
                        "\n   LastName=" + entry[2] + "\n   CurrentLevel=" +
                        LevelId::ToFileName({entry.size() > 3 ? std::stoi(entry[3]) : 1, 0}) +
                        "\n}\n";
        }
        SeedPlayers(document);
        RequestStore::BuildFriendEntries();
    }

    // The map current with the dialog opened over it and shown.
    template <typename Scene> Scene& OpenOverMap(Scene& scene)
    {
        Use(scene);
        SceneManager::CurrentScene = SceneManager::PendingScene = nullptr;
        Reset(map);
        SceneManager::SwitchTo(&map);
        EXPECT_TRUE(SceneManager::OpenDialog(&scene, &map));
        EXPECT_EQ(Settle(), &scene);
        return scene;
    }

    void AttachSocial() { TheGameFacebook().Impl = std::make_unique<RecordingSocial>(social); }

    std::vector<std::string> log;
    DialogTesting::MapStandIn map{"map", log};
    std::vector<std::pair<std::u16string, std::u16string>> boxes;
    std::vector<std::string> social;
};

} // namespace SocialDialogTesting
