#pragma once

#include "game/scenes/BaseScene.h"

// The comics pages over the whole screen, one after another; a click goes on to the next page.
// After the last page (or on Escape) the first launch goes into level 1, any other time back to
// the map. It has no layout, controls or state animation: its Enter does not show it.
class ComicsScene : public BaseScene
{
public:
    ComicsScene();

    void Enter() override;
    void Leave(bool returningToParent) override;
    void Update() override;
    void Draw(const float* tint) override;
    void OnTouchUp(float x, float y) override;
    bool OnBack() override;
};

ComicsScene& TheComicsScene();
