#pragma once

// The saved log of alchemy discoveries. Declared for the start-up loader; the alchemy log fills
// it in.
class AlchemyLog
{
public:
    // Reads "alchemylog.txt" from the per-user folder; nothing yet.
    static void Load();
};
