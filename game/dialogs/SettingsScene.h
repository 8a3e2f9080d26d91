#pragma once

#include "game/shell/BaseScene.h"

// The sound, music and full-screen switches. Its own behaviour comes with its scene; this is its
// object with its id and layout names.
class SettingsScene : public BaseScene
{
public:
    SettingsScene();
};

SettingsScene& TheSettingsScene();
