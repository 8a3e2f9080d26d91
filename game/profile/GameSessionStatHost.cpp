#include "game/profile/GameSessionStatHost.h"

#include "Engine/Platform/Clock.h"
#include "Engine/Services/JsonToText.h"

#include <algorithm>

void GameSessionStatHost::OnAppStart()
{
    SessionStartTime = Engine::NowSeconds();
    if (CurrentGameSession > 0)
    {
        ++CurrentGameSession;
    }
}

void GameSessionStatHost::OnNewSession()
{
    ++CurrentGameSession;
}

void GameSessionStatHost::ReadSession(const Json::Value& root)
{
    const Json::Value& saved = Engine::JsonMember(root, "CurrentGameSession");
    if (saved.isInt())
    {
        CurrentGameSession = std::max(CurrentGameSession, saved.asInt());
    }
}
