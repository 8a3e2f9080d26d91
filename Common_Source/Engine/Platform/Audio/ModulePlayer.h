#pragma once

#include "Engine/Platform/Audio/AudioSource.h"

struct openmpt_module;

// A tracker module (mo3, xm, it, mod, ...) through libopenmpt, repeating forever.
class ModulePlayer : public AudioSource
{
public:
    ModulePlayer() = default;
    ModulePlayer(const ModulePlayer&) = delete;
    ModulePlayer& operator=(const ModulePlayer&) = delete;
    ~ModulePlayer() override;

    // libopenmpt copies the data; false when it is not a module it can read.
    [[nodiscard]] bool Open(const void* data, uint32_t length);
    uint32_t Read(int16_t* out, uint32_t frames) override;
    bool Rewind() override;

private:
    openmpt_module* module_ = nullptr;
};
