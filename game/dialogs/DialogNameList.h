#pragma once
// The records of the names a scene with a layout skeleton looks up: its controls with the layout
// files that hold them, its skeleton, the animation list that loads it, and its texts.

#include <span>

class BaseScene;

// A control a dialog looks up, with the layout file that holds it.
struct DialogControl
{
    const char* layout;
    const char* name;
    // Read through the layout skeleton (a picture, a button's geometry, a fitted text, the frame);
    // false for a control of which only the picture is taken.
    bool throughSkeleton;
};

// One dialog: its scene, its layout skeleton, the animation list that loads it, its controls and
// its texts.
struct DialogNameList
{
    BaseScene& (*scene)();
    const char* skeleton;
    const char* animationList;
    std::span<const DialogControl> controls;
    std::span<const char* const> texts;
};
