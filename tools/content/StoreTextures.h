#pragma once
// Draws the pictures of the shop, the lives refill, the booster information and the special
// offer: the diamond piles, the badges, the heart, the offers' pictures, and the rays and rings
// that turn and pulse behind the heart and the offer.

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

class StoreTextures
{
public:
    // The PNG file names it writes, in order.
    static std::vector<std::string> FileNames();
    // Writes them under dataDir/textures; unchanged files stay untouched.
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
