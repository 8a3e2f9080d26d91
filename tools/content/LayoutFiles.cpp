/*
 * Looks up control rects by name in layout files and remembers what went wrong on the way. Control
 * asks Load for each file, and Load parses a file on its first use and keeps its controls in
 * files_ for later calls. Failures do not stop the caller: Miss stores the first one, and Found
 * reports it after all the lookups. ReadEveryDeclared and Read judge by files_, so they make sense
 * only once the lookups are done.
 */
#include "LayoutFiles.h"

#include "ContentBuilder.h"
#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "game/scenes/GUIControl.h"

#include <algorithm>
#include <utility>

namespace Content
{

namespace
{

std::string Shown(const std::string& file)
{
    return "layouts/" + file;
}

} // namespace

LayoutFiles::LayoutFiles(std::filesystem::path contentDir)
    : folder_(std::move(contentDir) / "layouts")
{
}

LayoutFiles::LayoutFiles(std::filesystem::path contentDir, std::set<std::string> declared)
    : folder_(std::move(contentDir) / "layouts"), declared_(std::move(declared))
{
}

LayoutRect LayoutFiles::Control(const LayoutList& files, const std::string& name)
{
    const LayoutRect* found = nullptr;
    for (const std::string& file : files)
    {
        const std::vector<LayoutRect>* controls = Load(file);
        // Load runs before this test, so the files after a match are still read and their misses
        // still kept.
        if (controls == nullptr || found != nullptr)
        {
            continue;
        }
        const auto it = std::find_if(controls->begin(), controls->end(),
                                     [&](const LayoutRect& rect) { return rect.name == name; });
        found = it != controls->end() ? &*it : nullptr;
    }
    if (found != nullptr)
    {
        return *found;
    }
    std::string where;
    for (const std::string& file : files)
    {
        where += (where.empty() ? "" : " or ") + Shown(file);
    }
    Miss("no control " + name + " in " + (where.empty() ? "no layout" : where));
    // Only the name is set and all four edges stay 0, so the caller can go on and ask Found once
    // at the end.
    return {name};
}

std::vector<LayoutRect> LayoutFiles::Controls(const LayoutList& files,
                                              std::span<const char* const> names)
{
    std::vector<LayoutRect> rects;
    for (const char* name : names)
    {
        rects.push_back(Control(files, name));
    }
    return rects;
}

bool LayoutFiles::Found(std::string& error) const
{
    if (error_.empty())
    {
        return true;
    }
    error = error_;
    return false;
}

bool LayoutFiles::ReadEveryDeclared(std::string& error) const
{
    // Without a declared set this walks an empty one and the answer is true.
    for (const std::string& file : declared_.value_or(std::set<std::string>{}))
    {
        if (files_.count(file) == 0)
        {
            error =
                Shown(file) + " is declared by its output's qs_content_output line but not read";
            return false;
        }
    }
    return true;
}

std::set<std::string> LayoutFiles::Read() const
{
    std::set<std::string> read;
    for (const auto& [file, controls] : files_)
    {
        read.insert(file);
    }
    return read;
}

const std::vector<LayoutRect>* LayoutFiles::Load(const std::string& file)
{
    const auto known = files_.find(file);
    if (known != files_.end())
    {
        return &known->second;
    }
    // A refused file gets no entry in files_, so Read does not list it.
    if (declared_ && declared_->count(file) == 0)
    {
        Miss(Shown(file) + " is read but not declared in its output's qs_content_output line");
        return nullptr;
    }
    std::string text;
    if (!ReadFileBytes(folder_ / file, text))
    {
        Miss((folder_ / file).string() + " cannot be read");
        return nullptr;
    }
    // The scene's own reading: every "<GUIControl>" block through GUIControl::Load, unscaled.
    std::vector<LayoutRect>& controls = files_[file];
    Engine::ForEachBlock(Engine::DescNode(text), "<GUIControl>",
                         [&](const Engine::DescNode& block)
                         {
                             GUIControl control;
                             control.Load(block, 1.0f);
                             const Engine::Rect& r = control.Rect;
                             controls.push_back({control.Name, r.x0, r.y0, r.x1, r.y1});
                         });
    // A std::map leaves its elements in place when it grows, so this pointer stays good while
    // further files are loaded.
    return &controls;
}

void LayoutFiles::Miss(const std::string& message)
{
    // A later miss must not replace the first.
    if (error_.empty())
    {
        error_ = message;
    }
}

} // namespace Content
