#pragma once

// Builds every global object of the program in one place and in a fixed order: the scenes in
// registration order, the loaders, the settings defaults, the engine's registries, the call
// queue, the analytics listener list and the HTTP session. Each global is reached through its
// accessor, so this first touch fixes the construction order, and the exit teardown runs in
// reverse; nothing depends on the order in which files are initialised. It is also where the
// program picks its platform back-ends: the audio device for the sound host.
void ConstructGlobalObjects();
// The game scene's links to the map (where the player's figure walks, the level passed and the
// level opened), connected once the scenes exist.
void ConnectGameSceneLinks();
