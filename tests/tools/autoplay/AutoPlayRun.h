#pragma once
// The tool run as its own process on a user folder, and the result files it leaves there.

#include "support/AutoTestResults.h"
#include "support/Fixtures.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace AutoPlayTesting
{

// Starts the tool on a user folder, its output going to the log file; -1 when it cannot.
inline pid_t Start(const std::filesystem::path& user, const std::string& seed,
                   const std::filesystem::path& logFile)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        const std::string log = logFile.string();
        if (freopen(log.c_str(), "w", stdout) == nullptr ||
            freopen(log.c_str(), "a", stderr) == nullptr)
        {
            _exit(126);
        }
        execl(QS_AUTOPLAY_BINARY, QS_AUTOPLAY_BINARY, QS_DATA_DIR, user.c_str(), seed.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Exit status of a started tool; -1 when it did not exit normally.
inline int Wait(pid_t pid)
{
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
    {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Exit status of the tool on a user folder, its output in the log file; -1 when it did not
// exit normally.
inline int Play(const std::filesystem::path& user, const std::string& seed,
                const std::filesystem::path& logFile)
{
    return Wait(Start(user, seed, logFile));
}

// The result files' lines in file-name order.
inline std::vector<std::vector<std::string>> Results(const std::filesystem::path& user)
{
    std::vector<std::vector<std::string>> results;
    for (const std::filesystem::path& file : Engine::Testing::AutoTestResultFiles(user))
    {
        results.push_back(Engine::Testing::SplitCrLf(Engine::Testing::ReadWholeFile(file)));
    }
    return results;
}

} // namespace AutoPlayTesting
