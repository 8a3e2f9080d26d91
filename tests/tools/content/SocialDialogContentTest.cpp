// The builder's check against the data of the messages, social connect and notification prompt
// dialogs: a damaged copy for each kind of name they look up, from their layouts, the shared
// scroll layout, their pictures and skeleton to the characters' animations they play.

#include "BuiltDataTestSupport.h"
#include "DataCheck.h"

#include "support/FileSystemTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Content
{
namespace
{

namespace fs = std::filesystem;
using Testing::Damage;
using Testing::RemoveLine;

// The animation's name in the skeleton file changed, so the skeleton no longer has it.
void RenameAnimation(const fs::path& skeleton, const std::string& name)
{
    std::string json;
    ASSERT_TRUE(ReadFileBytes(skeleton, json));
    const size_t at = json.find("\"" + name + "\"");
    ASSERT_NE(at, std::string::npos) << name;
    json.replace(at, name.size() + 2, "\"other_name\"");
    ASSERT_TRUE(WriteFileBytes(skeleton, json));
}

class SocialDialogContentTest : public Testing::BuiltDataTest
{
};

TEST_F(SocialDialogContentTest, TheBuilderCatchesEveryKindOfMissingName)
{
    std::string error;
    ASSERT_TRUE(DataCheck::Run(Root / "data", error)) << error;

    const Damage damages[] = {
        {"a part of a request row",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/messages.desc", "Name=rect_checkbox_tap\n", true); },
         "rect_checkbox_tap of messages.desc"},
        {"the scroll bar's lower end",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/scroll.desc", "Name=rect_scroll_bottom\n", true); },
         "rect_scroll_bottom of scroll.desc"},
        {"the prompt's request line",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/fbconnect.desc", "Name=rect_notifications_desc_line\n", true); },
         "rect_notifications_desc_line of fbconnect.desc"},
        {"the disabled check box",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/common2.desc", "Name=cmn_checkbox_disabled\n", true); },
         "cmn_checkbox_disabled"},
        {"the lit picture of a tab",
         [](const fs::path& d) { fs::remove(d / "textures/tab_hl.png"); }, "tab_hl.png"},
        {"the characters' ball",
         [](const fs::path& d) { fs::remove(d / "textures/mini_ball.png"); }, "mini_ball.png"},
        {"the messages' skeleton in the start-up list",
         [](const fs::path& d) { RemoveLine(d / "common.ani", "scene_messages, ", true); },
         "scene_messages"},
        {"the colours of the messages",
         [](const fs::path& d) { fs::remove(d / "layouts/messages.colors"); }, "messages.colors"},
        {"the water character's invitation",
         [](const fs::path& d)
         { RenameAnimation(d / "animations/character_water.json", "invite_friends"); },
         "invite_friends of character_water"},
        {"the air character's connect animation",
         [](const fs::path& d)
         { RenameAnimation(d / "animations/character_air.json", "fbconnect"); },
         "fbconnect of character_air"},
    };
    Testing::ExpectEachDamageCaught(Root / "data", Root / "damaged", DataCheck::Run, damages);
}

} // namespace
} // namespace Content
