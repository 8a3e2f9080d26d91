// The real program started without what it cannot draw without: no data folder, an empty one, no
// shader list or a garbled one, a shader source missing or one that does not compile. Each time
// it says why in one line on standard error and in its message box, ends with status 1 once the
// box is answered or a SIGTERM or SIGINT arrives while it waits, and writes no save.

#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/Screen.h"
#include "e2e/support/ShotFolder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct StartFailure
{
    const char* name;
    bool withData;
    std::function<void(const fs::path& data)> damage;
    // The reason after "Quillstream cannot start: ", "<data>" standing for the data folder.
    std::string reason;
};

void PrintTo(const StartFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

std::string WithData(std::string reason, const std::string& data)
{
    const size_t at = reason.find("<data>");
    return at == std::string::npos ? reason : reason.replace(at, 6, data);
}

class StartFailureTest : public testing::TestWithParam<StartFailure>
{
};

// Logging a failed compilation alone left a black window. Without a data folder, with an empty one,
// without a usable shader list, or with one of the game's shader programs missing or failing to
// compile or link (GameLoaderTest.AnyProgramThatFailsEndsTheStartInStepZero), step 0 says why in a
// log line and the message box, and the program ends with status 1.
TEST_P(StartFailureTest, SaysWhyAndEndsWithStatusOne)
{
    const StartFailure& c = GetParam();
    e2e::RunFolders folders(std::string("start-failure-") + c.name);
    if (c.withData)
    {
        fs::copy(fs::path(QS_BUILD_DIR) / "data", folders.data, fs::copy_options::recursive);
    }
    c.damage(folders.data);

    e2e::GameProcess game(folders);
    game.ExpectMessageBoxes();
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::GameProcess::ShowsMessageBox(); }, 60s))
        << game.Output();
    EXPECT_EQ(e2e::GameProcess::MessageBoxTitle(), "Quillstream cannot start");
    // The box waits for its answer.
    EXPECT_FALSE(e2e::WaitFor([&] { return !game.Running(); }, 1s));
    ASSERT_TRUE(e2e::GameProcess::AnswerMessageBox());
    ASSERT_TRUE(e2e::WaitFor([&] { return !game.Running(); }, 30s)) << game.Output();
    EXPECT_EQ(game.Stop(SIGTERM, 5s), 1) << game.Output();
    EXPECT_FALSE(e2e::GameProcess::ShowsMessageBox());

    const std::string output = game.Output();
    const std::string line =
        "Quillstream cannot start: " + WithData(c.reason, (folders.run / "data").string());
    EXPECT_EQ(Count(output, "Quillstream cannot start: "), 1u) << output;
    ASSERT_EQ(Count(output, line), 1u) << output;
    const size_t after = output.find(line) + line.size();
    EXPECT_GT(output.find('\n', after - 1), after - 2) << "the line ends after the driver's words";
    // Nothing was read, so nothing is written over.
    EXPECT_FALSE(fs::exists(folders.UserFolder()) && !fs::is_empty(folders.UserFolder())) << output;
}

void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

const StartFailure kFailures[] = {
    {"NoDataFolder", false, [](const fs::path& data) { fs::remove_all(data); },
     "no data folder at <data>\n"},
    {"EmptyDataFolder", false, [](const fs::path&) {}, "the data folder at <data> is empty\n"},
    {"NoShaderList", true, [](const fs::path& data) { fs::remove(data / "shaders.desc"); },
     "no shader list \"shaders.desc\" in the data folder at <data>\n"},
    {"GarbledShaderList", true,
     [](const fs::path& data) { Write(data / "shaders.desc", "\x13\x37 not a list \xff"); },
     "the shader list \"shaders.desc\" names no shaders\n"},
    {"MissingShader", true,
     [](const fs::path& data) { fs::remove(data / "shaders" / "water_low_vs.glsl"); },
     "shader \"water_low_vs.glsl\" is missing or empty\n"},
    {"BrokenShader", true,
     [](const fs::path& data)
     { Write(data / "shaders" / "default_fs.glsl", "void main() { this is not GLSL }\n"); },
     "shader \"default_fs.glsl\" failed to compile: "},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartFailureTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<StartFailure>& info)
                         { return std::string(info.param.name); });

void RemoveShaderList(const fs::path& data)
{
    fs::remove(data / "shaders.desc");
}

// A start that failed on a broken install, its box on the screen.
struct BrokenStart
{
    explicit BrokenStart(const std::string& name,
                         const std::function<void(const fs::path&)>& damage = RemoveShaderList)
        : folders("start-failure-" + name)
    {
        fs::copy(fs::path(QS_BUILD_DIR) / "data", folders.data, fs::copy_options::recursive);
        damage(folders.data);
        game.emplace(folders);
    }
    bool BoxShown()
    {
        return e2e::WaitFor([] { return e2e::GameProcess::ShowsMessageBox(); }, 60s);
    }

    e2e::RunFolders folders;
    std::optional<e2e::GameProcess> game;
};

// A box that only its answer ends held the program past SIGTERM, and a 20,000-error shader log took
// minutes to show and hid the button. A termination ends the box and none shows after one: our own
// X box (Platform/X11MessageBox.h) can; SDL's, kept without X, cannot. The box fits the screen and
// shows at most 3,000 characters in 30 lines, the last saying how many more the log holds
// (MessageBoxLayout.FitsTheScreenShowsTheButtonAndCapsTheText).
//
// The box does not hold the program past a SIGTERM or SIGINT: it closes, and the start still
// ends as failed.
TEST(StartFailureBoxTest, ASignalEndsTheBoxAndTheStatusStaysOne)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(signal);
        BrokenStart start(signal == SIGTERM ? "sigterm" : "sigint");
        start.game->ExpectMessageBoxes();
        ASSERT_TRUE(start.BoxShown()) << start.game->Output();
        e2e::Screenshot screen;
        if (e2e::CaptureScreen(screen))
        {
            screen.WritePng(e2e::ShotPath("start-failure-box.png"));
        }
        EXPECT_EQ(start.game->Stop(signal, 10s), 1) << start.game->Output();
        EXPECT_FALSE(e2e::GameProcess::ShowsMessageBox());
    }
}

// A click on the box's button answers it as Return does.
TEST(StartFailureBoxTest, ItsButtonAnswersTheBox)
{
    BrokenStart start("button");
    start.game->ExpectMessageBoxes();
    ASSERT_TRUE(start.BoxShown()) << start.game->Output();
    ASSERT_TRUE(e2e::GameProcess::ClickMessageBoxButton());
    ASSERT_TRUE(e2e::WaitFor([&] { return !start.game->Running(); }, 30s)) << start.game->Output();
    EXPECT_EQ(start.game->Stop(SIGTERM, 5s), 1);
}

// Return and Escape answer the box as its button does; the start still ends as failed.
TEST(StartFailureBoxTest, ReturnAndEscapeAnswerTheBox)
{
    for (const unsigned long key : {XK_Return, XK_Escape})
    {
        SCOPED_TRACE(key == XK_Return ? "Return" : "Escape");
        BrokenStart start(key == XK_Return ? "return" : "escape");
        start.game->ExpectMessageBoxes();
        ASSERT_TRUE(start.BoxShown()) << start.game->Output();
        ASSERT_TRUE(e2e::GameProcess::AnswerMessageBox(key));
        ASSERT_TRUE(e2e::WaitFor([&] { return !start.game->Running(); }, 30s))
            << start.game->Output();
        EXPECT_EQ(start.game->Stop(SIGTERM, 5s), 1);
    }
}

// A shader that makes the driver report 40,000 errors: the reason is a line of 2.4 MB. Laying it
// out once took minutes before the box showed (a SIGTERM unheard meanwhile), and a box taller than
// the screen hid its button. The box shows soon, inside the screen with its button, the click on
// the button answers it, and the log holds the reason to its last error.
TEST(StartFailureBoxTest, AHugeDriverLogShowsABoxInsideTheScreenWithItsButton)
{
    constexpr int kStatements = 20000;
    BrokenStart start("huge-log",
                      [](const fs::path& data)
                      {
                          std::string source = "void main() {\n";
                          for (int i = 0; i < kStatements; ++i)
                          {
                              source += "  u" + std::to_string(i) + " = 1.0;\n";
                          }
                          Write(data / "shaders" / "default_fs.glsl", source + "}\n");
                      });
    start.game->ExpectMessageBoxes();
    ASSERT_TRUE(start.BoxShown()) << start.game->Output().substr(0, 2000);
    e2e::Screenshot screen;
    ASSERT_TRUE(e2e::CaptureScreen(screen));
    screen.WritePng(e2e::ShotPath("start-failure-huge-log.png"));
    {
        e2e::InputDriver box("QuillstreamMessage");
        ASSERT_TRUE(box.Ready());
        EXPECT_GE(box.Left(), 0);
        EXPECT_GE(box.Top(), 0);
        EXPECT_LE(box.Left() + box.Width(), screen.width);
        EXPECT_LE(box.Top() + box.Height(), screen.height);
    }
    ASSERT_TRUE(e2e::GameProcess::ClickMessageBoxButton());
    ASSERT_TRUE(e2e::WaitFor([&] { return !start.game->Running(); }, 30s));
    EXPECT_EQ(start.game->Stop(SIGTERM, 5s), 1);
    const std::string output = start.game->Output();
    EXPECT_EQ(Count(output, "Quillstream cannot start: shader \"default_fs.glsl\" failed"), 1u);
    EXPECT_NE(output.find("`u" + std::to_string(kStatements - 1) + "' undeclared"),
              std::string::npos);
}

// A box the test did not expect fails it instead of waiting for a person: the test's own stop
// reports it.
TEST(StartFailureBoxTest, ABoxNoTestExpectsFailsTheTest)
{
    BrokenStart start("unexpected");
    ASSERT_TRUE(start.BoxShown()) << start.game->Output();
    testing::TestPartResultArray failures;
    int status = 0;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        status = start.game->Stop(SIGTERM, 10s);
    }
    EXPECT_EQ(status, 1);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message())
                  .find("a message box no one answers: \"Quillstream cannot start\""),
              std::string::npos)
        << failures.GetTestPartResult(0).message();
}

} // namespace
