#pragma once
// One row of the request list: its request and where the messages dialog draws it.

#include <string>

class GameRequest;

struct GameRequestRow
{
    // Owned by the request store.
    GameRequest* Request = nullptr;
    // The row's top-left corner on screen, set by the list each frame.
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    bool Checked = false;
    // The name lines the messages dialog fits into the row; empty until then.
    std::u16string FirstText;
    std::u16string SecondText;
};
