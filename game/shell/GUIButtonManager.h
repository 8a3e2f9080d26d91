#pragma once

// The registry of GUI elements. Declared for the frame loop; the GUI module fills it in.
class GUIButtonManager
{
public:
    // Updates every visible element, then deletes the elements queued for deletion.
    static void Update();
};
