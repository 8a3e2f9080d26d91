#pragma once

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "game/profile/GameSignal.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// An achievement counted from the game signals. Its listeners are disconnected when it is
// destroyed, so a discarded achievement is never called again.
class Achievement
{
public:
    Achievement() = default;
    Achievement(const Achievement&) = delete;
    Achievement& operator=(const Achievement&) = delete;
    virtual ~Achievement();

    // The class's keys of its "ad.desc" section.
    virtual void Load(const Engine::DescNode& node);
    // Derives the progress from the lifetime statistics.
    virtual void RecountFromStatistics() {}
    virtual void ReservedHook(int) {}
    virtual void LoadProgress(const Engine::DescNode& node) = 0;
    virtual void SaveProgress(Engine::DescWriter& writer) const = 0;

    std::string Id;

protected:
    template <typename... Args>
    void Listen(GameSignal<Args...>& signal, typename GameSignal<Args...>::Listener listener)
    {
        const auto connection = signal.Connect(std::move(listener));
        disconnects_.push_back([&signal, connection] { signal.Disconnect(connection); });
    }

private:
    std::vector<std::function<void()>> disconnects_;
};
