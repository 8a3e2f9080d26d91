#pragma once
// One line of the credits list: a picture or a text, with the place the list gives it.

#include "Engine/Core/Geometry.h"

#include <string>

namespace Engine
{
class Texture;
}

struct CreditsLine
{
    // Set for a picture line.
    Engine::Texture* Texture = nullptr;
    std::u16string Text;
    // The text's size factor.
    float Scale = 1.0f;
    // Top-left corner, set by the list's update.
    Engine::Point Position;
    float Width = 0.0f;
    float Height = 0.0f;
};
