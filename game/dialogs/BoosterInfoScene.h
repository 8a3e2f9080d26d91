#pragma once

#include "game/scenes/DialogScene.h"

#include <string>
#include <vector>

namespace Engine
{
struct Color;
struct Rect;
} // namespace Engine
class ButtonWithNonUniformText;

// One way to buy the booster: how many for how many diamonds, and its buy button (owned by the
// GUI registry; none until made).
struct BoosterOption
{
    int Price = 0;
    int Number = 0;
    ButtonWithNonUniformText* BuyButton = nullptr;
};

// What a booster does, with up to two offers to buy it for diamonds, the time until it refills by
// itself or, while it is locked, the locked notice. An opener sets the booster and the parent.
class BoosterInfoScene : public DialogScene
{
public:
    static constexpr size_t kMaxOptions = 2;

    BoosterInfoScene();

    void Show() override;
    void Update() override;
    void Draw(const float* tint) override;

    void BuildOptions();
    // The name and the description; booster 1 on a timed level takes the keys' "_time" variant.
    // Both empty for a booster outside 0..12.
    void GetTexts(std::u16string& title, std::u16string& description) const;
    void DrawOption(size_t k);
    void DrawBoosterIcon(int type, const Engine::Rect& rect, const Engine::Color& tint,
                         bool withRefill) const;
    void CreateOptionButton(size_t k);
    // Whether the booster's refill timer runs (false outside 0..12).
    bool RefillRuns() const;

    int BoosterType = -1;
    bool RefillWasRunning = true;
    std::vector<BoosterOption> Options;

protected:
    void LayOutButtons(bool create) override;
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;

private:
    void Buy(const BoosterOption& option);
};

BoosterInfoScene& TheBoosterInfoScene();
