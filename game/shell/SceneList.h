#pragma once

// Fills the scene framework's registry: every scene id with its scene, in registration order, and
// the scenes whose layouts are preloaded at start-up (the composition root, at start).
void RegisterScenes();
