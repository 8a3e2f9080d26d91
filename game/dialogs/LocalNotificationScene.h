#pragma once

#include "game/dialogs/DialogScene.h"

// The request to allow local notifications. Its own behaviour comes with its scene; this is its
// object with its id, its layout names and the dialogs' shared back.
class LocalNotificationScene : public DialogScene
{
public:
    LocalNotificationScene();
};

LocalNotificationScene& TheLocalNotificationScene();
