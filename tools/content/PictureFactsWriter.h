#pragma once
// The facts of every picture of the data folder (the share and rectangle of its opaque texels and
// its clear bands, for the whole picture and for each sprite an atlas description places on it),
// found once here with the engine's own decoders and scan and written into the table the texture
// manager reads, so that the game need not scan the pictures it ships at every start.

#include "Engine/Render/PictureFacts.h"

#include <filesystem>
#include <string>

namespace Content
{

class DataFolder;

class PictureFactsWriter
{
public:
    // Where the table goes in the data folder.
    static std::filesystem::path TablePath(const std::filesystem::path& dataDir);
    // The table of the folder's pictures.
    static Engine::PictureFacts Find(const DataFolder& data);
    // Writes it (unchanged bytes are left untouched); false with a message.
    [[nodiscard]] static bool Write(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
