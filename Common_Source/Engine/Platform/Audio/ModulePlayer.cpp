/*
 * Wraps a libopenmpt module as an audio source. Open must succeed once before Read or Rewind do
 * anything, and the destructor releases the module.
 */
#include "Engine/Platform/Audio/ModulePlayer.h"

#include <libopenmpt/libopenmpt.h>

ModulePlayer::~ModulePlayer()
{
    if (module_ != nullptr)
    {
        openmpt_module_destroy(module_);
    }
}

bool ModulePlayer::Open(const void* data, uint32_t length)
{
    // A second Open on a loaded player is refused, which keeps the first module from leaking.
    if (module_ != nullptr || data == nullptr || length == 0)
    {
        return false;
    }
    // The C interface reports errors by value; libopenmpt's own log stays quiet.
    int error = 0;
    module_ = openmpt_module_create_from_memory2(data, length, openmpt_log_func_silent, nullptr,
                                                 openmpt_error_func_ignore, nullptr, &error,
                                                 nullptr, nullptr);
    if (module_ == nullptr)
    {
        return false;
    }
    // A count of -1 repeats endlessly, so looping happens inside libopenmpt and not through
    // Rewind.
    openmpt_module_set_repeat_count(module_, -1);
    return true;
}

uint32_t ModulePlayer::Read(int16_t* out, uint32_t frames)
{
    if (module_ == nullptr)
    {
        return 0;
    }
    return static_cast<uint32_t>(
        openmpt_module_read_interleaved_stereo(module_, kRate, frames, out));
}

bool ModulePlayer::Rewind()
{
    if (module_ == nullptr)
    {
        return false;
    }
    openmpt_module_set_position_seconds(module_, 0.0);
    return true;
}
