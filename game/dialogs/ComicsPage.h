#pragma once

#include <string>

namespace Engine
{
class DescNode;
class Texture;
} // namespace Engine

// One full-screen comics page: a background picture with one skeletal animation over it.
struct ComicsPage
{
    std::string Animation;
    std::string Sequence;
    // A record of the texture manager, not owned; none when "Back" names no picture.
    Engine::Texture* Back = nullptr;
    // Milliseconds; 0 means the length of the page's animation.
    float Time = 0.0f;
    bool Looped = false;

    // The keys of a "<Page>" block; a missing key keeps its default.
    void Read(const Engine::DescNode& block);
};
