#pragma once

// The step-wise start-up loader. Declared for the entry; the start-up loader fills it in.
class GameLoader
{
public:
    void Step();
    bool IsDone() const { return m_Done; }

private:
    bool m_Done = false;
};

GameLoader& TheGameLoader();
