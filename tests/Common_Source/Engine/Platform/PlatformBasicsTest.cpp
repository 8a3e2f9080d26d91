/*
 * Checks the platform layer's small helpers: log messages, path handling, .ini numbers and the
 * game's random generator. The log sink, the file reader and the generator's state are global to
 * the process. The tests that install a sink or a reader therefore clear it at the end, and each
 * generator test seeds before it draws.
 */
#include "Engine/Platform/IniFile.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/PlatformFileReader.h"
#include "Engine/Platform/Random.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(Log, CutsLongMessagesAt1023CharactersAndEndsEveryLine)
{
    std::string received;
    Engine::SetLogSink([&](const char* message) { received = message; });
    std::string longText(2000, 'x');
    Engine::Log("%s", longText.c_str());
    // An empty message still reaches the sink, replacing the long one, and gets no line break.
    Engine::Log("%s", "");
    EXPECT_EQ(received, "");
    Engine::Log("%s!", longText.c_str());
    // 1022 characters and the line break make 1023; the rest, with the exclamation mark, is cut.
    EXPECT_EQ(received, std::string(1022, 'x') + "\n");
    // A message that brings its own line break does not get a second one.
    Engine::Log("Window: %s %d\n", "code", 7);
    EXPECT_EQ(received, "Window: code 7\n");
    Engine::Log("no line break %d", 1);
    EXPECT_EQ(received, "no line break 1\n");
    // The longest text that loses nothing, as the added line break takes the last place.
    const std::string exact(1022, 'y');
    Engine::Log("%s", exact.c_str());
    EXPECT_EQ(received, exact + "\n");
    // The sink refers to a local string, so it must not outlive this test.
    Engine::SetLogSink({});
}

TEST(ExecutableBaseName, CutsFolderAndLastExtension)
{
    EXPECT_EQ(Engine::ExecutableBaseNameOf(u"/opt/games/my.game.exe"), u"my.game");
    EXPECT_EQ(Engine::ExecutableBaseNameOf(u"/usr/bin/Quillstream"), u"Quillstream");
    EXPECT_EQ(Engine::ExecutableBaseNameOf(u"C:\\Games\\Quillstream.exe"), u"Quillstream");
    // With no name to take, the result is a fixed fallback.
    EXPECT_EQ(Engine::ExecutableBaseNameOf(u""), u"default");
}

TEST(PathAppend, JoinsWithOneSlashAndTurnsBackslashes)
{
    EXPECT_EQ(Engine::PathAppend("/home/u", "Brimlow"), "/home/u/Brimlow");
    EXPECT_EQ(Engine::PathAppend("/home/u/", "\\Brimlow"), "/home/u/Brimlow");
    EXPECT_EQ(Engine::PathAppend("/data", "maps\\stage1.desc"), "/data/maps/stage1.desc");
}

TEST(IniFile, ReadsIntegersIgnoringCase)
{
    // The same key stands in an earlier section with another value, so a search that ignored
    // sections would return 5. The text also mixes both kinds of line break.
    const std::string text =
        "; comment\n[Other]\nWidth=5\n[window]\r\nwidth = 800px\r\nHeight=abc\n";
    // Digits are read up to the first other character; a value with none, like the height, gives
    // the default instead of 0.
    EXPECT_EQ(Engine::IniReadIntFromText(text, "Window", "Width", 0), 800);
    EXPECT_EQ(Engine::IniReadIntFromText(text, "Window", "Height", 7), 7);
    EXPECT_EQ(Engine::IniReadIntFromText(text, "Window", "Depth", -1), -1);
    EXPECT_EQ(Engine::IniReadIntFromText(text, "Missing", "Width", 3), 3);
    EXPECT_EQ(Engine::IniReadIntFromText("[W]\nX=-12\n", "w", "x", 0), -12);
    EXPECT_EQ(Engine::IniReadInt("/nonexistent/Quillstream.ini", "Window", "Width", 0), 0);
}

// The platform reads the .ini file only through the reader handed in from above.
TEST(IniFile, ReadsTheFileThroughThePlatformsReaderOnly)
{
    std::vector<std::string> asked;
    Engine::SetPlatformFileReader(
        [&](const std::string& path, std::vector<uint8_t>& bytes)
        {
            // Noting every path asked for lets the end of the test prove which reads came through
            // here.
            asked.push_back(path);
            const std::string text = "[Window]\nWidth=640\n";
            bytes.assign(text.begin(), text.end());
            return path == "/beside/Quillstream.ini";
        });
    EXPECT_EQ(Engine::IniReadInt("/beside/Quillstream.ini", "Window", "Width", 0), 640);
    // A read that failed gives nothing, whatever the reader left in the bytes.
    EXPECT_EQ(Engine::IniReadInt("/other.ini", "Window", "Width", 7), 7);
    Engine::SetPlatformFileReader({});
    // Without a reader the default comes back, and the list below still holds just two paths.
    EXPECT_EQ(Engine::IniReadInt("/beside/Quillstream.ini", "Window", "Width", 3), 3);
    EXPECT_EQ(asked, (std::vector<std::string>{"/beside/Quillstream.ini", "/other.ini"}));
}

TEST(GameRandom, FollowsTheLinearCongruentialStep)
{
    // Expected values worked out by hand from state = state * 214013 + 2531011, (state >> 16) &
    // 0x7FFF.
    uint32_t state = 12345;
    std::vector<int> expected;
    for (int i = 0; i < 5; ++i)
    {
        // Unsigned arithmetic wraps at 32 bits, which the sequence depends on. From seed 1 the
        // first state is 2745024, and shifted right by 16 that gives 41.
        state = state * 214013u + 2531011u;
        expected.push_back(static_cast<int>((state >> 16) & 0x7FFF));
    }
    Engine::GameSrand(12345);
    for (int value : expected)
    {
        EXPECT_EQ(Engine::GameRand(), value);
    }
    // Seed 1 gives the well-known first values of this generator.
    Engine::GameSrand(1);
    EXPECT_EQ(Engine::GameRand(), 41);
    EXPECT_EQ(Engine::GameRand(), 18467);
    EXPECT_EQ(Engine::GameRand(), 6334);
}

TEST(GameRandom, StaysInRange)
{
    Engine::GameSrand(987654321);
    // Each bound starts at the opposite end, so only drawn values can bring it to where it is
    // expected.
    int low = Engine::GameRandMax;
    int high = 0;
    // About six draws for each of the 32768 possible values; the fixed seed makes every run draw
    // the same ones, so reaching both ends is not left to luck.
    for (int i = 0; i < 200000; ++i)
    {
        int value = Engine::GameRand();
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, Engine::GameRandMax);
}
} // namespace
