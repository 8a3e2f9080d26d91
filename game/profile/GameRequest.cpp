/*
 * Carries out life and booster requests between the user and friends. Accept tells the direction
 * from From: the user's own request is dispatched as a new message, while a received one is acted
 * on only when it comes from an installed friend and RequestStore::Consume accepts its id.
 * Dispatch sends, records the sending and reports it; ReceiveLife credits one life and then
 * deletes the message.
 */
#include "game/profile/GameRequest.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Core/Saturating.h"
#include "Engine/Platform/Clock.h"
#include "game/profile/Analytics.h"
#include "game/profile/GameRequests.h"
#include "game/profile/Players.h"
#include "game/profile/RequestStore.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"

#include <utility>

std::string MakeRequestId(const std::string& from, const std::string& to)
{
    return from + "_" + to + "_" + Engine::FormatDecimal(Engine::NowSeconds());
}

GameRequest::GameRequest(std::string id, std::string from, std::string to, std::string type)
    : Id(std::move(id)), From(std::move(from)), To(std::move(to)), Type(std::move(type))
{
}

int32_t GameRequest::TypeIndex() const
{
    for (size_t index = 0; index < RequestTypeNames.size(); ++index)
    {
        if (Type == RequestTypeNames[index])
        {
            return static_cast<int32_t>(index);
        }
    }
    return UnknownType;
}

bool GameRequest::IsFromFriendToUser() const
{
    const std::string user = Players::UserId();
    // Excluding the user as sender keeps a message to oneself from granting a life.
    return To == user && From != user && Players::Find(From) != nullptr;
}

void GameRequest::Dispatch(int32_t type) const
{
    // UnknownType is one past the last name, so this test also keeps the index into
    // RequestTypeNames in range.
    if (type < 0 || type >= UnknownType)
    {
        return;
    }
    GameRequests::SendMessage(From, To, RequestTypeNames[static_cast<size_t>(type)]);
    Players::MarkRequestSent(From, To, type);
    // A sent life is dispatched and reported like the others but not added to SentRequests.
    if (type == AskLife || type == SendBooster)
    {
        Engine::SaturatingIncrement(TheStatistics().SentRequests[static_cast<size_t>(type)]);
    }
    Analytics::ForEachListener([type](AnalyticsListener& listener)
                               { listener.OnRequestSent(type); });
}

void GameRequest::ReceiveLife() const
{
    // The purse and the earned total both stop at their limit instead of wrapping. Neither is
    // saved here; that happens at the end of Accept.
    Engine::SaturatingIncrement(Settings::Money[Settings::LivesPurse]);
    Engine::SaturatingIncrement(TheStatistics().MoneyEarned[Settings::LivesPurse]);
    Analytics::OnResourceGained(Settings::LivesPurse, 1, static_cast<int>(GainReason::FromFriend),
                                GetCurrentLevelId());
    Analytics::ForEachListener([](AnalyticsListener& listener)
                               { listener.OnRequestAccepted(SendLife); });
    GameRequests::DeleteMessage(Id);
}

void GameRequest::Accept() const
{
    const int32_t type = TypeIndex();
    const bool fromUser = From == Players::UserId();
    if (type == SendLife)
    {
        if (fromUser)
        {
            Dispatch(SendLife);
        }
        else if (IsFromFriendToUser() && RequestStore::Consume(Id))
        {
            ReceiveLife();
        }
    }
    else if (type == AskLife)
    {
        if (fromUser)
        {
            Dispatch(AskLife);
        }
        else if (IsFromFriendToUser() && RequestStore::Consume(Id))
        {
            // The life goes from the user to the friend who asked.
            GameRequest(std::string(), To, From, RequestTypeNames[SendLife]).Dispatch(SendLife);
            // Id is that of the incoming message; the reply above was built with an empty id of
            // its own.
            GameRequests::DeleteMessage(Id);
        }
    }
    // A "sendbooster" or unknown type matches neither branch and still reaches these saves.
    Settings::Save();
    TheStatistics().Save();
}
