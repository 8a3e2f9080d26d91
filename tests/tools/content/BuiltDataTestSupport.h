#pragma once
// The data folder the build makes, the shared fixture of the tests that need built data (the
// build makes it once, target "data", which content_tests wait for; a suite may put a folder of
// its own in its place), with a fixture for scenes laid out on it; the four screen shapes the
// content is tested on; a damaged copy's helpers for the builder's checks; and a copy of the
// content whose layouts have controls moved or removed.

#include "ContentBuilder.h"
#include "Engine/Animation/AnimationCache.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/MainLoop.h"
#include "support/FileSystemTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Content::Testing
{

namespace fs = std::filesystem;

// The data folder the tests read: the build's own, unless a suite uses one of its own. Never
// written: a test that changes data changes a copy.
class BuiltData
{
public:
    static const fs::path& Path() { return Current(); }
    // From SetUpTestSuite: the suite's own folder instead of the build's, until Reset.
    static void Use(const fs::path& data) { Current() = data; }
    static void Reset() { Current() = QS_DATA_DIR; }

private:
    static fs::path& Current()
    {
        static fs::path data = QS_DATA_DIR;
        return data;
    }
};

// The file at `to` made the same as the one at `from`: linked where the file system allows (the
// copy's file is then the fixture's own until a test replaces it), copied where it does not.
inline void LinkOrCopy(const fs::path& from, const fs::path& to)
{
    std::error_code linked;
    fs::create_hard_link(from, to, linked);
    if (linked)
    {
        fs::copy_file(from, to);
    }
}

// A copy of the data folder at `to`, in place of what was there. A test never writes into a file
// of a copy in place: every write here replaces the file (WriteFileBytes and the atomic writer
// write a new file and rename it over the old one; fs::remove unlinks).
inline void CopyData(const fs::path& to, const fs::path& from = BuiltData::Path())
{
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from))
    {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory())
        {
            fs::create_directories(target);
        }
        else
        {
            LinkOrCopy(entry.path(), target);
        }
    }
}

// A copy of a data folder that a test changes and puts back: made once, and put back by making
// again only the files that were replaced, removed or added since, so that each of many damages
// costs a few files rather than a whole folder.
class DataCopy
{
public:
    DataCopy(fs::path to, fs::path from) : to_(std::move(to)), from_(std::move(from))
    {
        CopyData(to_, from_);
        for (const auto& entry : fs::recursive_directory_iterator(to_))
        {
            const fs::path relative = fs::relative(entry.path(), to_);
            if (entry.is_directory())
            {
                folders_.insert(relative);
            }
            else
            {
                files_[relative] = IdentityOf(entry.path());
            }
        }
    }

    const fs::path& Path() const { return to_; }

    void Restore()
    {
        std::vector<fs::path> gone;
        std::set<fs::path> kept;
        for (const auto& entry : fs::recursive_directory_iterator(to_))
        {
            const fs::path relative = fs::relative(entry.path(), to_);
            const auto file = files_.find(relative);
            if (entry.is_directory()
                    ? folders_.count(relative) == 0
                    : file == files_.end() || IdentityOf(entry.path()) != file->second)
            {
                gone.push_back(entry.path());
            }
            else if (!entry.is_directory())
            {
                kept.insert(relative);
            }
        }
        for (const fs::path& path : gone)
        {
            fs::remove_all(path);
        }
        for (auto& [relative, identity] : files_)
        {
            if (kept.count(relative) == 0)
            {
                fs::create_directories((to_ / relative).parent_path());
                LinkOrCopy(from_ / relative, to_ / relative);
                identity = IdentityOf(to_ / relative);
            }
        }
    }

private:
    // A file replaced by another, even one of the same size, has another inode and time.
    struct Identity
    {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        int64_t seconds = 0;
        int64_t nanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };

    static Identity IdentityOf(const fs::path& path)
    {
        struct stat status
        {
        };
        if (::stat(path.c_str(), &status) != 0)
        {
            return {};
        }
        return {status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
                status.st_mtim.tv_nsec};
    }

    fs::path to_;
    fs::path from_;
    std::map<fs::path, Identity> files_;
    std::set<fs::path> folders_;
};

// Each file of the data folder with its size and time: the same before and after a test that
// worked on copies.
inline std::map<fs::path, std::pair<uintmax_t, fs::file_time_type>> Stamps(const fs::path& data)
{
    std::map<fs::path, std::pair<uintmax_t, fs::file_time_type>> stamps;
    for (const auto& entry : fs::recursive_directory_iterator(data))
    {
        if (entry.is_regular_file())
        {
            stamps[entry.path()] = {entry.file_size(), entry.last_write_time()};
        }
    }
    return stamps;
}

// A test on its own copy of the built data, in the file-system fixture's data folder; the screen
// size is put back afterwards. The cache of skeletons and atlases is emptied afterwards too.
class BuiltDataTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        savedWidth_ = Engine::Graphics::ScreenWidth;
        savedHeight_ = Engine::Graphics::ScreenHeight;
        CopyData(Root / "data");
        stamps_ = Stamps(BuiltData::Path());
    }
    void TearDown() override
    {
        EXPECT_TRUE(Stamps(BuiltData::Path()) == stamps_)
            << "the test wrote into the data folder it was copied from";
        Engine::AnimationCache::DeleteAll();
        Engine::AnimationCache::DeleteAtlases();
        // The catalogue's records are the manager's: they go with it.
        GameTextures::Clear();
        Engine::TextureManager::StaticInit();
        Engine::Graphics::ScreenWidth = savedWidth_;
        Engine::Graphics::ScreenHeight = savedHeight_;
        FileSystemTest::TearDown();
    }

private:
    float savedWidth_ = 0.0f;
    float savedHeight_ = 0.0f;
    std::map<fs::path, std::pair<uintmax_t, fs::file_time_type>> stamps_;
};

// The built data ready for scenes to lay out and play their layout skeletons in: the file system
// and the textures set up; every scene lets its layout skeleton, controls and parent go afterwards.
class SceneDataTest : public BuiltDataTest
{
protected:
    void SetUp() override
    {
        BuiltDataTest::SetUp();
        Engine::FileSystem::Init();
        Engine::TextureManager::StaticInit();
        Engine::TextureManager::RegisterAllImages();
    }

    void TearDown() override
    {
        for (BaseScene* scene : BaseScene::Scenes())
        {
            scene->ReleaseLayoutAnimation();
            scene->Controls.clear();
            scene->Parent = nullptr;
        }
        SceneManager::CurrentScene = SceneManager::PendingScene = nullptr;
        GUIButtonManager::Shutdown();
        MainLoop::ReleaseCachedInstanceUsers();
        GameAnimations::Clear();
        BuiltDataTest::TearDown();
    }
};

// Square-ish and wide screens of both orientations.
struct Screen
{
    float width;
    float height;
};

inline constexpr Screen kScreens[] = {{768, 1024}, {1024, 768}, {1080, 1920}, {1920, 1080}};

inline std::string Where(const Screen& s)
{
    return std::to_string(static_cast<int>(s.width)) + "x" +
           std::to_string(static_cast<int>(s.height)) + " ";
}

// One thing the builder's check must catch: what is taken from a copy of the data, and the name
// its message gives.
struct Damage
{
    const char* name;
    std::function<void(const fs::path&)> apply;
    const char* missing;
};

// Each damage on a fresh copy of the data folder: the check fails and names what is missing. The
// damages replace or remove files of the copy, so the data folder stays as it was.
template <typename Check, typename Damages>
void ExpectEachDamageCaught(const fs::path& data, const fs::path& scratch, Check check,
                            const Damages& damages)
{
    const auto before = Stamps(data);
    DataCopy copy(scratch, data);
    for (const Damage& damage : damages)
    {
        copy.Restore();
        damage.apply(scratch);
        std::string error;
        EXPECT_FALSE(check(scratch, error)) << damage.name;
        EXPECT_NE(error.find(damage.missing), std::string::npos) << damage.name << ": " << error;
    }
    EXPECT_TRUE(Stamps(data) == before) << "a damage wrote into the data folder it was copied from";
}

// Removes the first occurrence of the line from a data file, scrambled or plain.
inline void RemoveLine(const fs::path& file, const std::string& line, bool scrambled)
{
    std::string text;
    ASSERT_TRUE(ReadFileBytes(file, text)) << file;
    if (scrambled)
    {
        text = ContentBuilder::ScrambleNarrow(text);
    }
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    text.erase(at, line.size());
    ASSERT_TRUE(WriteFileBytes(file, scrambled ? ContentBuilder::ScrambleNarrow(text) : text));
}

// The shipped content folder copied to the folder, for a test that changes its layouts.
inline void CopyContent(const fs::path& to)
{
    fs::remove_all(to);
    fs::create_directories(to.parent_path());
    fs::copy(QS_CONTENT_DIR, to, fs::copy_options::recursive);
}

// The span of the control's block in a plain layout file's text: from its "<GUIControl>" to the
// line after its closing brace; npos for both when the file has no control of the name.
inline std::pair<size_t, size_t> ControlBlock(const std::string& text, const std::string& name)
{
    const size_t at = text.find(" Name=" + name + "\n");
    if (at == std::string::npos)
    {
        return {std::string::npos, std::string::npos};
    }
    const size_t start = text.rfind("<GUIControl>", at);
    const size_t close = text.find("\n}", at);
    return {start, close == std::string::npos ? close : close + 3};
}

// Moves the rect of the control in a plain layout file by (dx, dy) layout units.
inline void MoveControl(const fs::path& layout, const std::string& name, float dx, float dy)
{
    std::string text;
    ASSERT_TRUE(ReadFileBytes(layout, text)) << layout;
    const auto [start, end] = ControlBlock(text, name);
    ASSERT_NE(end, std::string::npos) << name << " of " << layout;
    const size_t open = text.find("Rect={", start);
    const size_t close = text.find('}', open);
    ASSERT_LT(close, end) << name << " has no rect";
    float r[4];
    ASSERT_EQ(std::sscanf(text.c_str() + open + 6, "%f , %f , %f , %f", &r[0], &r[1], &r[2], &r[3]),
              4)
        << name;
    char moved[96];
    std::snprintf(moved, sizeof moved, "Rect={ %g, %g, %g, %g ", r[0] + dx, r[1] + dy, r[2] + dx,
                  r[3] + dy);
    text.replace(open, close - open, moved);
    ASSERT_TRUE(WriteFileBytes(layout, text));
}

// Removes the control's block from a plain layout file.
inline void RemoveControl(const fs::path& layout, const std::string& name)
{
    std::string text;
    ASSERT_TRUE(ReadFileBytes(layout, text)) << layout;
    const auto [start, end] = ControlBlock(text, name);
    ASSERT_NE(end, std::string::npos) << name << " of " << layout;
    text.erase(start, end - start);
    ASSERT_TRUE(WriteFileBytes(layout, text));
}

} // namespace Content::Testing
