#pragma once

#include "game/shell/BaseScene.h"

// The comics pages. Its own behaviour comes with its scene; this is its object with its id and
// layout names.
class ComicsScene : public BaseScene
{
public:
    ComicsScene();
};

ComicsScene& TheComicsScene();
