#pragma once

#include "game/values/LevelId.h"

#include <cstdint>
#include <string>

namespace Engine
{
class DescNode;
} // namespace Engine

// How a map decoration behaves when its level is passed, from "mapdecals.desc". A name may
// have two descriptions: one for the decoration and one for its icon variant.
class DescMapDrawable
{
public:
    // Every "<DescMapDrawable>" block of the file, in file order; a missing file adds nothing.
    static void LoadAll(const std::string& fileName);
    // Of two blocks with the same name and icon flag the first stays.
    static DescMapDrawable* Add(const Engine::DescNode& block);
    static DescMapDrawable* Find(const std::string& name, bool icon);
    static void Clear();
    static size_t Count();

    void Read(const Engine::DescNode& block);

    std::string Name;
    bool Icon = false;
    bool CompleteFXDeactivate = true;
    float IntersceneFXDelay = 0.0f;
    float IntersceneFXFlyTime = 1.0f;
    float AnimationDelay = 0.0f;
    bool InterfaceControl = false;
    int32_t StageForAnimations = -1;
    LevelId MapCenterYLevel;
    float ZoomDelay = 0.0f;
    float ZoomScale = 1.0f;
    float ZoomInTime = 1000.0f;
    float ZoomStayTime = 1000.0f;
    float ZoomOutTime = 1000.0f;
};
