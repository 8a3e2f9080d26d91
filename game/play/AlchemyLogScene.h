#pragma once
// The dialog that lists the alchemy reactions found so far, element + element = result, in the
// order of discovery, in a list that scrolls by dragging. It opens over the game scene and goes
// back to it by the close button, a release outside its frame or Escape.

#include "game/scenes/DialogScene.h"

#include <cstddef>

class AlchemyLogControl;

class AlchemyLogScene : public DialogScene
{
public:
    AlchemyLogScene();

    void Draw(const float* tint) override;
    // The layout's row template moved to the row's place, drawn while it shows in the list.
    void DrawRow(size_t index);

    // Owned by the GUI registry.
    AlchemyLogControl* List = nullptr;

protected:
    // The close button made once and placed on every call; the list made and filled once, and
    // only given the new rects afterwards.
    void LayOutButtons(bool create) override;
    void ForgetButtons() override;

private:
    void DrawScrollBar();
};

AlchemyLogScene& TheAlchemyLogScene();
