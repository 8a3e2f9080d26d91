#pragma once

#include "game/shell/BaseScene.h"

// The request to allow local notifications. Its own behaviour comes with its scene; this is its
// object with its id and layout names.
class LocalNotificationScene : public BaseScene
{
public:
    LocalNotificationScene();
};

LocalNotificationScene& TheLocalNotificationScene();
