#pragma once

#include "game/dialogs/DialogScene.h"

// A special offer. Its own behaviour comes with its scene; this is its object with its id, its
// layout names and the dialogs' shared back.
class SpecialOfferScene : public DialogScene
{
public:
    SpecialOfferScene();
};

SpecialOfferScene& TheSpecialOfferScene();
