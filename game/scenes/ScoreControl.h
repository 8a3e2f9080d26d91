#pragma once

#include "Engine/Core/Geometry.h"
#include "game/scenes/GUIElement.h"

#include <cstdint>
#include <functional>
#include <vector>

// The level's score whose digits roll to each new value: every digit slot steps one queued digit
// per 150 ms, at most two digits wait, and the newest value wins.
class ScoreControl : public GUIElement
{
public:
    static constexpr float kRollMs = 150.0f;

    struct DigitSlot
    {
        Engine::Rect Rect;
        float ElapsedMs = 0.0f;
        int Current = 0;
        std::vector<int> Pending;
    };

    // The score it shows is read from `score` every update; without one it keeps its value.
    explicit ScoreControl(BaseScene* ownerScene, std::function<int32_t()> score = {});

    // Adds slots until there is one per rect, then sets their rects in order, leftmost first.
    void SetDigitRects(const std::vector<Engine::Rect>& rects);
    void Update() override;
    void Draw() override;

    // Takes the new value; Update calls it with the score it reads.
    void SetValue(int value);
    // Advances the rolls by one frame of ms.
    void Advance(float ms);
    void QueueDigit(DigitSlot& slot, int digit) const;
    // The digit the slot shows now, rolling upward through the digits between.
    static int ShownDigit(const DigitSlot& slot);
    void DrawDigit(const DigitSlot& slot) const;

    int Value = 0;
    std::function<int32_t()> Score;
    Engine::Color Color = Engine::ColorWhite;
    Engine::Color OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float OutlineOffset = 0.0f;
    std::vector<DigitSlot> Slots;
};
