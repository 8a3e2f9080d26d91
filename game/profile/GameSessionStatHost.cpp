/*
 * Keeps the session counter and the session's start time. An app start leaves a counter of 0
 * alone; OnNewSession or a positive saved value is what sets the counting going.
 */
#include "game/profile/GameSessionStatHost.h"

#include "Engine/Core/Saturating.h"
#include "Engine/Platform/Clock.h"
#include "Engine/Services/JsonToText.h"

#include <algorithm>

void GameSessionStatHost::OnAppStart()
{
    SessionStartTime = Engine::NowSeconds();
    if (CurrentGameSession > 0)
    {
        Engine::SaturatingIncrement(CurrentGameSession);
    }
}

void GameSessionStatHost::OnNewSession()
{
    Engine::SaturatingIncrement(CurrentGameSession);
}

void GameSessionStatHost::ReadSession(const Json::Value& root)
{
    const Json::Value& saved = Engine::JsonMember(root, SessionKey);
    if (saved.isInt())
    {
        // A held 7 outlasts a saved 5, so loading never lowers the counter.
        CurrentGameSession = std::max(CurrentGameSession, saved.asInt());
    }
}
