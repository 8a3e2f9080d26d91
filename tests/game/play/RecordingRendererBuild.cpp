// The engine tests' recording renderer, built into the game tests as well.
#include "Common_Source/Engine/Render/RecordingRenderer.cpp"
