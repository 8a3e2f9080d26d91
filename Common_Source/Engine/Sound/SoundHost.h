#pragma once

#include "Engine/Sound/SoundHostImpl.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// All sound goes through here: named effects and music loaded on first use, delayed starts, a
// guard against the same effect starting twice within 75 ms, and the sound and music switches.
namespace SoundHost
{

struct DelayedName
{
    std::string name; // empty: nothing waiting
    float ms = 0.0f;
};

extern bool SoundEnabled;
extern bool MusicEnabled;
extern std::map<std::string, int32_t> Samples;
extern std::map<std::string, int32_t> Musics;
extern std::vector<int32_t> Channels;
extern std::map<std::string, float> LastStart;
extern int32_t RequestedMusic;
extern int32_t CurrentMusic;
extern std::vector<DelayedName> DelayedSounds;
extern DelayedName DelayedMusic;
extern float ElapsedMs;

// The bytes of a sound file read whole, nothing when it is missing. Without a reader of its
// own (tests install one) the host reads through the engine's file system.
using FileReader = std::function<std::optional<std::vector<uint8_t>>(const std::string& name)>;
void SetFileReader(FileReader reader);

// Starts the given back-end: the program's audio device, or a recording one in tests.
void Init(std::unique_ptr<SoundHostImpl> backend);
// The back-end, for the few callers that use it directly; null before Init.
SoundHostImpl* Backend();

void LoadSound(const std::string& name);
int32_t PlaySound(const std::string& name);
void PlaySoundDelayed(float delayMs, const std::string& name);
void StopAllSounds();
void UnloadSounds();

void LoadMusic(const std::string& name);
bool PlayMusic(int32_t music, bool force);
// Loads the music by name and plays it; one already playing is not restarted.
void LoadAndPlayMusic(const std::string& name);
void PlayMusicDelayed(float delayMs, const std::string& name);
void SetMusicEnabled(bool on);
void UnloadMusic();

// Once per frame with the frame's time.
void Update(float frameDeltaMs);
void Shutdown();

} // namespace SoundHost
