#include "game/dialogs/ComicsPage.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Render/TextureManager.h"

void ComicsPage::Read(const Engine::DescNode& block)
{
    block.GetString("Animation", Animation);
    block.GetString("Sequence", Sequence);
    std::string back;
    if (block.GetString("Back", back))
    {
        // The exact name, else the stem as .webp, else as .pvr; none when no picture has it.
        Back = Engine::TextureManager::GetTexture(back);
    }
    block.GetBool("Looped", Looped);
    block.GetFloat("Time", Time);
}
