#pragma once

#include "Engine/Sound/SoundHost.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A sound back-end that records what the host asks of it, and a file reader to go with it: every
// file exists except "missing.ogg", and its bytes are its name, so starts can be told by name.
class RecordingSoundImpl : public SoundHostImpl
{
public:
    struct Log
    {
        std::vector<int32_t> plays; // samples started
        std::vector<std::string> playedNames;
        std::vector<int32_t> musicPlays;
        std::vector<int32_t> musicStops;
        std::vector<std::pair<uint32_t, bool>> musicLoads; // length, is module
        std::vector<const void*> musicData;
        std::set<int32_t> active;
        std::optional<int32_t> failedStart; // what PlaySample gives instead of a channel
        int pauses = 0;                     // calls that paused all output
        bool deleted = false;
    };
    explicit RecordingSoundImpl(Log& log) : log_(log) {}
    ~RecordingSoundImpl() override { log_.deleted = true; }

    // Installs the reader and this back-end in the host.
    static void Install(Log& log)
    {
        SoundHost::SetFileReader(
            [](const std::string& name) -> std::optional<std::vector<uint8_t>>
            {
                if (name == "missing.ogg")
                {
                    return std::nullopt;
                }
                return std::vector<uint8_t>(name.begin(), name.end());
            });
        SoundHost::Init(std::make_unique<RecordingSoundImpl>(log));
    }
    // Shuts the host down and puts its switches and reader back.
    static void Remove()
    {
        SoundHost::Shutdown();
        SoundHost::SetFileReader(nullptr);
        SoundHost::SoundEnabled = true;
        SoundHost::MusicEnabled = true;
        SoundHost::RequestedMusic = -1;
        SoundHost::CurrentMusic = -1;
        SoundHost::ElapsedMs = 0.0f;
    }

    void Init() override {}
    void SetVolumes(int32_t, int32_t, int32_t) override {}
    void PauseAll() override { ++log_.pauses; }
    void ResumeAll() override {}
    int32_t LoadSample(const void* data, uint32_t length) override
    {
        names_[++next_] = std::string(static_cast<const char*>(data), length);
        return next_;
    }
    void FreeSample(int32_t) override {}
    int32_t PlaySample(int32_t sample, bool) override
    {
        log_.plays.push_back(sample);
        log_.playedNames.push_back(names_[sample]);
        if (log_.failedStart)
        {
            return *log_.failedStart;
        }
        log_.active.insert(++next_);
        return next_;
    }
    bool IsChannelActive(int32_t channel) override { return log_.active.contains(channel); }
    void PauseChannel(int32_t, bool) override {}
    void StopChannel(int32_t channel) override { log_.active.erase(channel); }
    int32_t LoadMusic(const void* data, uint32_t length, bool isModule) override
    {
        log_.musicLoads.push_back({length, isModule});
        log_.musicData.push_back(data);
        return ++next_;
    }
    void FreeMusic(int32_t) override {}
    bool PlayMusic(int32_t music) override
    {
        log_.musicPlays.push_back(music);
        return music > 0;
    }
    void StopMusic(int32_t music) override { log_.musicStops.push_back(music); }

private:
    Log& log_;
    std::map<int32_t, std::string> names_;
    int32_t next_ = 100;
};
