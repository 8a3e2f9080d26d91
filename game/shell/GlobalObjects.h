#pragma once

// Builds every global object of the program in one place and in a fixed order: the scenes in
// registration order, the loaders, the settings defaults, the engine's registries, the call
// queue, the analytics listener list and the HTTP session. Each global is reached through its
// accessor, so this first touch fixes the construction order, and the exit teardown runs in
// reverse; nothing depends on the order in which files are initialised. It is also where the
// program picks its platform back-ends: the audio device for the sound host.
void ConstructGlobalObjects();
// Every block of the settings file added by its owner, in the order the file holds them; then the
// level packs' progress.
void RegisterSettingsBlocks();
// What the floors below read of the floors above them: the assembly's side of the scenes'
// requests, the level packs' progress, the level record's listener, the stars of a finished level
// for the achievements and whether a tutorial step is current.
void ConnectFloors();
// The game scene's links to the map (where the player's figure walks, the level passed and the
// level opened), connected once the scenes exist.
void ConnectGameSceneLinks();
