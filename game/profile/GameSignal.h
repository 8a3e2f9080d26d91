#pragma once

#include <functional>
#include <utility>

// A list of listeners called when the signal fires. The listener connected last runs first.
// A listener may disconnect itself while it runs.
template <typename... Args> class GameSignal
{
public:
    using Listener = std::function<void(Args...)>;
    // Identifies one connected listener.
    using Connection = const void*;

    constexpr GameSignal() = default;
    GameSignal(const GameSignal&) = delete;
    GameSignal& operator=(const GameSignal&) = delete;
    ~GameSignal()
    {
        while (head_ != nullptr)
        {
            Node* next = head_->Next;
            delete head_;
            head_ = next;
        }
    }

    Connection Connect(Listener listener)
    {
        head_ = new Node{std::move(listener), head_};
        return head_;
    }

    void Disconnect(Connection connection)
    {
        for (Node** link = &head_; *link != nullptr; link = &(*link)->Next)
        {
            if (*link == connection)
            {
                Node* gone = *link;
                *link = gone->Next;
                delete gone;
                return;
            }
        }
    }

    void Fire(Args... args) const
    {
        for (Node* node = head_; node != nullptr;)
        {
            // Taken first, so the listener may remove its own node.
            Node* next = node->Next;
            node->Call(args...);
            node = next;
        }
    }

private:
    struct Node
    {
        Listener Call;
        Node* Next;
    };

    Node* head_ = nullptr;
};

// The game's signals. Constant-initialised, so they outlive every listener.
extern GameSignal<int> TurnScoredSignal;
extern GameSignal<int> TilesDestroyedSignal;
// Chain length, cells marked for removal, bonuses in the chain.
extern GameSignal<int, int, int> ChainMatchedSignal;
extern GameSignal<int> ChipsDestroyedSignal;
extern GameSignal<int> BonusesCreatedSignal;
extern GameSignal<> ObstacleDestroyedSignal;
extern GameSignal<int> BoosterUsedSignal;
extern GameSignal<> LevelStartedSignal;
// Every level finish, won or lost.
extern GameSignal<> LevelCompletedSignal;

void FireChipsDestroyed(int chips);
void FireBonusesCreated(int bonuses);
void FireBoosterUsed(int boosterId);
