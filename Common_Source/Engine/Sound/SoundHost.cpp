/*
 * Maps sound and music names to back-end handles and decides when they start and stop. The load
 * functions read a file, pass its bytes to the back-end and store the handle; the play functions
 * look handles up or take them. Update has to run each frame: it counts down delayed starts,
 * forgets finished channels and advances the clock behind the repeat guard. Shutdown frees the
 * handles while the back-end still exists, then the back-end, then the stream bytes.
 */
#include "Engine/Sound/SoundHost.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Log.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace SoundHost
{

bool SoundEnabled = true;
bool MusicEnabled = true;
std::map<std::string, int32_t> Samples;
std::map<std::string, int32_t> Musics;
std::vector<int32_t> Channels;
// The value of ElapsedMs at the last successful start of each effect.
std::map<std::string, float> LastStart;
// What was last asked for, kept even while music is off so that SetMusicEnabled can start it;
// CurrentMusic is what was actually started.
int32_t RequestedMusic = -1;
int32_t CurrentMusic = -1;
std::vector<DelayedName> DelayedSounds;
DelayedName DelayedMusic;
float ElapsedMs = 0.0f;

namespace
{

// A start exactly this long after the last one is allowed: after a start at 100, one at 174 is
// refused and one at 175 plays.
constexpr float kRepeatGuardMs = 75.0f;

std::unique_ptr<SoundHostImpl> backend;
FileReader readFile;
// Streams' file bytes, loaded for the whole run.
std::map<std::string, std::vector<uint8_t>> streamBytes;
// Files the back-end refused: logged once and not read again, so they play nothing, as a
// missing file does, without decoding anew at every start.
std::set<std::string> refused;

// Call it right after the failed load, since the back-end tells the reason of its last load alone.
// The name stays refused until Shutdown; unloading does not clear it.
void LogRefusal(const std::string& name)
{
    const std::string why = backend->LastLoadRefusal();
    Engine::Log("Sound: \"%s\" plays nothing: %s\n", name.c_str(),
                why.empty() ? "the sound device refused it" : why.c_str());
    refused.insert(name);
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& name)
{
    if (readFile)
    {
        return readFile(name);
    }
    size_t length = 0;
    const uint8_t* data = Engine::FileSystem::GetData(name, length);
    if (data == nullptr)
    {
        return std::nullopt;
    }
    // Copied before Release, after which the file system's data may no longer be used.
    std::vector<uint8_t> bytes(data, data + length);
    Engine::FileSystem::Release(name);
    return bytes;
}

bool IsModuleName(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
    {
        return false;
    }
    std::string extension = name.substr(dot + 1);
    // The extension is compared in lower case, so "theme.MO3" is a module too. The unsigned char
    // matters: std::tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "mo3";
}

// Needs a back-end. CurrentMusic may be -1 here, which the back-end's contract accepts as nothing
// to stop.
void StopCurrentMusic()
{
    backend->StopMusic(CurrentMusic);
    CurrentMusic = -1;
}

} // namespace

void SetFileReader(FileReader reader)
{
    readFile = std::move(reader);
}

void Init(std::unique_ptr<SoundHostImpl> impl)
{
    backend = std::move(impl);
    backend->Init();
    backend->SetVolumes(100, 100, 100);
    ElapsedMs = 0.0f;
}

SoundHostImpl* Backend()
{
    return backend.get();
}

void LoadSound(const std::string& name)
{
    if (!backend || Samples.contains(name) || refused.contains(name))
    {
        return;
    }
    const std::optional<std::vector<uint8_t>> bytes = ReadFile(name);
    if (!bytes)
    {
        return;
    }
    // The sample is decoded during the call, so the bytes may go when this function returns.
    const int32_t sample = backend->LoadSample(bytes->data(), static_cast<uint32_t>(bytes->size()));
    if (sample != 0)
    {
        Samples[name] = sample;
    }
    else
    {
        LogRefusal(name);
    }
}

// Does not load: a name without a sample gives -1, as do the switch being off, the repeat guard
// and a failed start.
int32_t PlaySound(const std::string& name)
{
    if (!SoundEnabled)
    {
        return -1;
    }
    const auto last = LastStart.find(name);
    // The clock moves only in Update, so a second start of the same effect between two updates
    // sees a difference of 0 and is refused.
    if (last != LastStart.end() && ElapsedMs - last->second < kRepeatGuardMs)
    {
        return -1;
    }
    const auto sample = Samples.find(name);
    if (!backend || sample == Samples.end())
    {
        return -1;
    }
    // The back-end reports a failed start as -1; a failed start must not arm the guard.
    const int32_t channel = backend->PlaySample(sample->second, false);
    if (channel == 0 || channel == -1)
    {
        return -1;
    }
    Channels.push_back(channel);
    LastStart[name] = ElapsedMs;
    return channel;
}

void PlaySoundDelayed(float delayMs, const std::string& name)
{
    if (delayMs > 0.0f)
    {
        DelayedSounds.push_back({name, delayMs});
        return;
    }
    LoadSound(name);
    PlaySound(name);
}

void StopAllSounds()
{
    if (backend)
    {
        for (int32_t channel : Channels)
        {
            backend->StopChannel(channel);
        }
    }
    Channels.clear();
}

void UnloadSounds()
{
    // Channels are stopped before the samples they play are freed.
    StopAllSounds();
    if (backend)
    {
        for (const auto& [name, sample] : Samples)
        {
            backend->FreeSample(sample);
        }
    }
    Samples.clear();
}

void LoadMusic(const std::string& name)
{
    if (!backend || Musics.contains(name) || refused.contains(name))
    {
        return;
    }
    std::optional<std::vector<uint8_t>> bytes = ReadFile(name);
    if (!bytes)
    {
        return;
    }
    // A stream reads its bytes as it plays, so they are kept; a module copies them.
    const bool module = IsModuleName(name);
    // Both branches are lvalues, so the reference binds without a copy. A map's elements stay in
    // place as others are added, so the pointer given to a stream remains good after later loads.
    const std::vector<uint8_t>& data = module ? *bytes : (streamBytes[name] = std::move(*bytes));
    const int32_t music =
        backend->LoadMusic(data.data(), static_cast<uint32_t>(data.size()), module);
    if (music != 0)
    {
        Musics[name] = music;
    }
    else
    {
        // Does nothing for a module, whose bytes were not stored.
        streamBytes.erase(name);
        LogRefusal(name);
    }
}

bool PlayMusic(int32_t music, bool force)
{
    // Recorded before the checks: a request made while music is off returns false but is what
    // SetMusicEnabled(true) will play.
    RequestedMusic = music;
    const bool change = force || music != CurrentMusic;
    if (!MusicEnabled || !backend || !change)
    {
        return false;
    }
    // CurrentMusic is -1 from here, so after a failed start the same handle still counts as a
    // change and can be tried again.
    StopCurrentMusic();
    if (!backend->PlayMusic(music))
    {
        return false;
    }
    CurrentMusic = RequestedMusic;
    // A successful start cancels music still waiting for its delay.
    DelayedMusic = DelayedName{};
    return true;
}

void LoadAndPlayMusic(const std::string& name)
{
    LoadMusic(name);
    const auto music = Musics.find(name);
    if (music != Musics.end())
    {
        PlayMusic(music->second, false);
    }
}

void PlayMusicDelayed(float delayMs, const std::string& name)
{
    if (delayMs > 0.0f)
    {
        // There is one slot, so a later delayed request replaces the earlier one.
        DelayedMusic = DelayedName{name, delayMs};
        return;
    }
    LoadAndPlayMusic(name);
}

void SetMusicEnabled(bool on)
{
    MusicEnabled = on;
    if (!backend)
    {
        return;
    }
    // Runs for both values, so switching on while music plays starts the requested music from its
    // beginning.
    StopCurrentMusic();
    if (on && backend->PlayMusic(RequestedMusic))
    {
        CurrentMusic = RequestedMusic;
        DelayedMusic = DelayedName{};
    }
}

void UnloadMusic()
{
    if (backend)
    {
        StopCurrentMusic();
        for (const auto& [name, music] : Musics)
        {
            backend->FreeMusic(music);
        }
    }
    CurrentMusic = -1;
    Musics.clear();
}

void Update(float frameDeltaMs)
{
    // Goes backwards so that erasing an entry shifts just those already counted down. A delay of
    // 30 with frames of 16 leaves 14, then -2, and starts in the second frame.
    for (size_t i = DelayedSounds.size(); i-- > 0;)
    {
        DelayedSounds[i].ms -= frameDeltaMs;
        if (DelayedSounds[i].ms <= 0.0f)
        {
            const std::string name = DelayedSounds[i].name;
            DelayedSounds.erase(DelayedSounds.begin() + static_cast<std::ptrdiff_t>(i));
            PlaySound(name);
        }
    }

    if (!DelayedMusic.name.empty())
    {
        DelayedMusic.ms -= frameDeltaMs;
        if (DelayedMusic.ms <= 0.0f)
        {
            // Copied and the slot emptied first, so the request is used up even if the music
            // cannot be loaded.
            const std::string name = DelayedMusic.name;
            DelayedMusic = DelayedName{};
            LoadAndPlayMusic(name);
        }
    }

    std::erase_if(Channels,
                  [](int32_t channel) { return !backend || !backend->IsChannelActive(channel); });
    // Added last, so effects started above are stamped with the time before this frame.
    ElapsedMs += frameDeltaMs;
}

// Runs again from the exit teardown after an explicit call, and then finds no back-end and empty
// containers. The back-end must go before streamBytes, which its streams read.
void Shutdown()
{
    UnloadSounds();
    UnloadMusic();
    backend.reset();
    DelayedSounds.clear();
    DelayedMusic = DelayedName{};
    LastStart.clear();
    Samples.clear();
    Musics.clear();
    streamBytes.clear();
    refused.clear();
}

namespace
{

// The exit teardown: defined after all the host's state, so it runs before any of it goes. The
// back-end must stop before the stream bytes its feeder reads are freed.
struct Teardown
{
    Teardown() = default;
    Teardown(const Teardown&) = delete;
    Teardown& operator=(const Teardown&) = delete;
    ~Teardown() { Shutdown(); }
} teardown;

} // namespace

} // namespace SoundHost
