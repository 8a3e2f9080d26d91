#pragma once
// The layout files of the content folder read as the game reads them, for the outputs that box or
// paint something where a layout puts a control: each control's rect by its name.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Content
{

// A control's rect as its layout file gives it, in layout units (y down).
struct LayoutRect
{
    std::string name;
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    float CentreX() const { return (x0 + x1) * 0.5f; }
    float CentreY() const { return (y0 + y1) * 0.5f; }
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
};

// Layout files by their names ("pause.desc"), in the order a scene loads them: the first control of
// a name counts, as in the scene.
using LayoutList = std::vector<std::string>;

class LayoutFiles
{
public:
    // Any layout under contentDir/layouts may be read.
    explicit LayoutFiles(std::filesystem::path contentDir);
    // Only the declared layouts may be read: those the build step names as its output's sources.
    LayoutFiles(std::filesystem::path contentDir, std::set<std::string> declared);

    // The control's rect from the first of the files that has a control of the name. A miss (no
    // such control, a file that cannot be read or is not declared) gives an empty rect and is kept
    // for Found; every file of the list is read, as the scene loads them all.
    LayoutRect Control(const LayoutList& files, const std::string& name);
    // The rects of the named controls, in the order of the names.
    std::vector<LayoutRect> Controls(const LayoutList& files, std::span<const char* const> names);

    // False with the first miss, which names the control and the files.
    [[nodiscard]] bool Found(std::string& error) const;
    // False when a declared layout was never read: its output would be made again for nothing.
    [[nodiscard]] bool ReadEveryDeclared(std::string& error) const;
    // The names of the files read so far.
    std::set<std::string> Read() const;

private:
    // The file's controls in its order; null (and the miss kept) when it cannot be had.
    const std::vector<LayoutRect>* Load(const std::string& file);
    void Miss(const std::string& message);

    std::filesystem::path folder_;
    std::optional<std::set<std::string>> declared_;
    std::map<std::string, std::vector<LayoutRect>> files_;
    std::string error_;
};

} // namespace Content
