#pragma once
// Reads what the first frame needs and GL has no part in on a worker thread, while the main
// thread makes the GL context: the file index and the first splash picture, decoded.

#include "Engine/Render/TextureManager.h"

#include <string>
#include <thread>

class StartupReader
{
public:
    StartupReader() = default;
    StartupReader(const StartupReader&) = delete;
    StartupReader& operator=(const StartupReader&) = delete;
    // Waits for the worker.
    ~StartupReader();

    // Scans the data and per-user folders into the file index and decodes the first splash
    // picture; until Finish nothing else may use the file system.
    void Start(const std::string& dataPath, const std::string& userPath);
    // Waits for the worker and hands the decoded picture to the texture manager. True when the
    // worker scanned the file index; false when none was started. Safe to call again.
    bool Finish();

private:
    void Read(std::string dataPath, std::string userPath);

    std::thread worker_;
    bool scanned_ = false;
    Engine::TextureManager::DecodedPicture picture_;
};
