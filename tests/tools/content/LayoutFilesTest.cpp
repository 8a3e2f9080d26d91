// The builder's reading of layout files against the scene's: the first control of a name in the
// files as listed counts, a missing control or file is kept as an error naming it, and a reader
// held to the files its build step declares refuses any other and reports one it never read.

#include "LayoutFiles.h"

#include "ContentBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Content
{
namespace
{

namespace fs = std::filesystem;

// gtest constructs a new fixture for each test, so every test starts from its own folder and
// freshly written layouts.
class LayoutFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.Made());
        fs::create_directories(Content() / "layouts");
        // rect_button stands twice, first at 10, 20, 110, 70 and later as a 1 by 1 rect, so a
        // reader that let the later block win would return the wrong numbers. picture has a
        // negative x0 and another key between its name and its rect.
        Write("own.desc", "<GUIControl>\n{\n Name=rect_button\n Rect={ 10, 20, 110, 70 }\n}\n"
                          "<GUIControl>\n{\n Name=picture\n Texture=picture.png\n"
                          " Rect={ -40, 5, 40, 85 }\n}\n"
                          "<GUIControl>\n{\n Name=rect_button\n Rect={ 0, 0, 1, 1 }\n}\n");
        // This picture differs from own.desc's in all four numbers, so the result shows which file
        // was searched first.
        Write("shared.desc", "<GUIControl>\n{\n Name=picture\n Rect={ 500, 600, 700, 800 }\n}\n");
    }

    fs::path Content() const { return folder_.Path() / "content"; }
    void Write(const std::string& name, const std::string& text)
    {
        // A failed write leaves only this helper, and SetUp still goes on to its next line. gtest
        // then skips the test body, because a fatal failure has been recorded.
        ASSERT_TRUE(WriteFileBytes(Content() / "layouts" / name, text));
    }

private:
    Engine::Testing::TempFolder folder_{"qs-layout-files"};
};

TEST_F(LayoutFilesTest, TheFirstControlOfANameInTheListedFilesCounts)
{
    const struct
    {
        LayoutList files;
        const char* control;
        LayoutRect want;
    } cases[] = {
        {{"own.desc"}, "rect_button", {"rect_button", 10, 20, 110, 70}},
        {{"own.desc"}, "picture", {"picture", -40, 5, 40, 85}},
        {{"own.desc", "shared.desc"}, "picture", {"picture", -40, 5, 40, 85}},
        {{"shared.desc", "own.desc"}, "picture", {"picture", 500, 600, 700, 800}},
        {{"shared.desc", "own.desc"}, "rect_button", {"rect_button", 10, 20, 110, 70}},
    };
    // One reader serves all the cases, so its error and its set of read files add up over the loop
    // and are checked once after it.
    LayoutFiles layouts(Content());
    for (const auto& c : cases)
    {
        const LayoutRect got = layouts.Control(c.files, c.control);
        EXPECT_EQ(got.name, c.want.name);
        EXPECT_EQ(got.x0, c.want.x0) << c.control;
        EXPECT_EQ(got.y0, c.want.y0) << c.control;
        EXPECT_EQ(got.x1, c.want.x1) << c.control;
        EXPECT_EQ(got.y1, c.want.y1) << c.control;
    }
    std::string error;
    EXPECT_TRUE(layouts.Found(error)) << error;
    EXPECT_EQ(layouts.Read(), (std::set<std::string>{"own.desc", "shared.desc"}));
}

TEST_F(LayoutFilesTest, AMissKeepsTheFirstErrorNamingTheControlAndTheFiles)
{
    const struct
    {
        LayoutList files;
        const char* control;
        const char* message;
    } cases[] = {
        {{"own.desc", "shared.desc"},
         "rect_header",
         "no control rect_header in layouts/own.desc or layouts/shared.desc"},
        {{"gone.desc"}, "rect_button", "layouts/gone.desc cannot be read"},
    };
    for (const auto& c : cases)
    {
        // A reader keeps its first error for good, so each case needs a new one.
        LayoutFiles layouts(Content());
        const LayoutRect got = layouts.Control(c.files, c.control);
        // A miss does not throw: the caller gets a rect of zero width and learns of the error from
        // Found.
        EXPECT_EQ(got.Width(), 0.0f);
        // A second miss on the same reader, whose message must not replace or join the first.
        layouts.Control({"own.desc"}, "nothing_either");
        std::string error;
        EXPECT_FALSE(layouts.Found(error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find("nothing_either"), std::string::npos) << "the first miss is kept";
    }
}

TEST_F(LayoutFilesTest, AReaderHeldToItsDeclaredFilesRefusesOthersAndReportsOnesNeverRead)
{
    std::string error;
    LayoutFiles undeclared(Content(), {"own.desc"});
    // shared.desc is on disk, so only the missing declaration can cause this error. The control
    // being in the declared own.desc does not excuse it.
    undeclared.Control({"shared.desc", "own.desc"}, "rect_button");
    EXPECT_FALSE(undeclared.Found(error));
    EXPECT_NE(error.find("layouts/shared.desc is read but not declared"), std::string::npos)
        << error;

    LayoutFiles unread(Content(), {"own.desc", "shared.desc"});
    unread.Control({"own.desc"}, "rect_button");
    // The lookup itself succeeded, so Found stays true. A declared file left unread shows only in
    // ReadEveryDeclared, and a caller that wants both guarantees has to ask both.
    EXPECT_TRUE(unread.Found(error)) << error;
    EXPECT_FALSE(unread.ReadEveryDeclared(error));
    EXPECT_NE(error.find("layouts/shared.desc is declared"), std::string::npos) << error;

    LayoutFiles exact(Content(), {"own.desc", "shared.desc"});
    // own.desc already holds picture, yet shared.desc must count as read too: a lookup that
    // stopped opening files at its first hit would fail here.
    exact.Control({"own.desc", "shared.desc"}, "picture");
    EXPECT_TRUE(exact.Found(error)) << error;
    EXPECT_TRUE(exact.ReadEveryDeclared(error)) << error;
}

} // namespace
} // namespace Content
