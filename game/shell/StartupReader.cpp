#include "game/shell/StartupReader.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Termination.h"
#include "game/shell/TitleScreen.h"

#include <utility>

StartupReader::~StartupReader()
{
    Finish();
}

void StartupReader::Start(const std::string& dataPath, const std::string& userPath)
{
    Finish();
    worker_ = std::thread(&StartupReader::Read, this, dataPath, userPath);
}

bool StartupReader::Finish()
{
    if (!worker_.joinable())
    {
        return false;
    }
    worker_.join();
    if (picture_.file != nullptr)
    {
        Engine::TextureManager::HoldDecoded(std::move(picture_));
        picture_ = {};
    }
    const bool scanned = scanned_;
    scanned_ = false;
    return scanned;
}

void StartupReader::Read(std::string dataPath, std::string userPath)
{
    Engine::FileSystem::DataPath = std::move(dataPath);
    Engine::FileSystem::UserPath = std::move(userPath);
    Engine::FileSystem::Init();
    scanned_ = true;
    // A scan cut short says nothing of the data; the start ends without decoding.
    if (Engine::Termination::Requested())
    {
        return;
    }
    // Decoded for a renderer with NPOT textures, as desktop GL has them; the load decodes
    // again for one without.
    picture_ = Engine::TextureManager::DecodeAhead(TitleScreen::SplashName(1), true);
}
