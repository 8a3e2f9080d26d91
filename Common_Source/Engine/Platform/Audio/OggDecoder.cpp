/*
 * Turns an in-memory Ogg Vorbis stream into 16-bit stereo at the device rate. Open checks the page
 * structure and checksums first, then lets vorbisfile read the buffer through callbacks that move
 * cursor_. Read interpolates between frames in pending_ and calls Refill when the next frame is
 * missing; Refill decodes more and shifts position_ along with the buffer. Rewind and ReadAll
 * build on these steps, and reading needs a successful Open first.
 */
#include "Engine/Platform/Audio/OggDecoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace
{

// Refill is called with at most one frame still ahead of position_, so it has room to ask for at
// least 4095 frames of these 4096.
constexpr size_t kPendingFrames = 4096;

size_t ReadMemory(void* ptr, size_t size, size_t count, void* source)
{
    auto* cursor = static_cast<OggDecoder::Cursor*>(source);
    if (size == 0)
    {
        return 0;
    }
    // Only whole items are copied: with 3 bytes left and items of 2 bytes, one item is read and
    // the cursor moves by 2. The subtraction cannot wrap, because reading and seeking both keep
    // position at or below size.
    const size_t items = std::min(count, (cursor->size - cursor->position) / size);
    std::memcpy(ptr, cursor->data + cursor->position, items * size);
    cursor->position += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* cursor = static_cast<OggDecoder::Cursor*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
    {
        base = static_cast<ogg_int64_t>(cursor->position);
    }
    else if (whence == SEEK_END)
    {
        base = static_cast<ogg_int64_t>(cursor->size);
    }
    else if (whence != SEEK_SET)
    {
        return -1;
    }
    const ogg_int64_t target = base + offset;
    // The exact end is a valid target, since vorbisfile seeks there to learn the length. A refused
    // seek leaves the cursor where it was.
    if (target < 0 || target > static_cast<ogg_int64_t>(cursor->size))
    {
        return -1;
    }
    cursor->position = static_cast<size_t>(target);
    return 0;
}

long TellMemory(void* source)
{
    return static_cast<long>(static_cast<OggDecoder::Cursor*>(source)->position);
}

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, computed with the
// checksum field itself as zeros.
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        // Each entry is the remainder of one byte placed at the top of the register: for i = 1,
        // seven plain shifts reach 0x80000000 and the eighth leaves 0x04C11DB7.
        uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
        {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t PageChecksum(const unsigned char* page, size_t length)
{
    constexpr size_t kChecksumAt = 22;
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const unsigned char byte = (i >= kChecksumAt && i < kChecksumAt + 4) ? 0 : page[i];
        crc = (crc << 8) ^ kCrcTable[(crc >> 24) ^ byte];
    }
    return crc;
}

// A whole, undamaged Ogg file is a run of complete pages with good checksums, the last one
// closing its stream. vorbisfile alone would quietly play a cut or damaged file's first part.
bool IsWholeOgg(const unsigned char* data, size_t size)
{
    constexpr size_t kHeader = 27;
    constexpr unsigned char kEndOfStream = 0x04;
    bool closed = false;
    size_t page = 0;
    while (page < size)
    {
        if (size - page < kHeader || std::memcmp(data + page, "OggS", 4) != 0)
        {
            return false;
        }
        const size_t segments = data[page + 26];
        // Compared by subtraction so that nothing can overflow; the check above guarantees that at
        // least kHeader bytes remain.
        if (size - page - kHeader < segments)
        {
            return false;
        }
        // The page's length is its header, its segment table and the sum of the table's entries:
        // two segments of 255 and 10 bytes give 27 + 2 + 265 = 294.
        size_t length = kHeader + segments;
        for (size_t i = 0; i < segments; ++i)
        {
            length += data[page + kHeader + i];
        }
        if (size - page < length)
        {
            return false;
        }
        const uint32_t stored = static_cast<uint32_t>(data[page + 22]) |
                                static_cast<uint32_t>(data[page + 23]) << 8 |
                                static_cast<uint32_t>(data[page + 24]) << 16 |
                                static_cast<uint32_t>(data[page + 25]) << 24;
        if (PageChecksum(data + page, length) != stored)
        {
            return false;
        }
        // Overwritten on each page, so only the last page decides. Links that close in the middle
        // of a chained file are therefore accepted, and an empty buffer is not.
        closed = (data[page + 5] & kEndOfStream) != 0;
        page += length;
    }
    return closed;
}

int16_t ToSample(float value)
{
    // Decoded floats may exceed full scale, so the value is clamped before the cast: 1.0 gives
    // 32767, and 1.5 is held to 32767 too instead of wrapping.
    return static_cast<int16_t>(std::clamp(std::nearbyint(value * 32767.0f), -32768.0f, 32767.0f));
}

} // namespace

OggDecoder::~OggDecoder()
{
    if (open_)
    {
        ov_clear(&file_);
    }
}

bool OggDecoder::Open(const void* data, uint32_t length)
{
    // A decoder that is already open is left untouched: one object plays one buffer.
    if (open_ || data == nullptr || length == 0)
    {
        return false;
    }
    refusal_.clear();
    cursor_ = Cursor{static_cast<const unsigned char*>(data), length, 0};
    if (!IsWholeOgg(cursor_.data, cursor_.size) || !OpenDecoder())
    {
        refusal_ = "not a whole Ogg Vorbis stream";
        return false;
    }
    if (!RatesPlayable())
    {
        // The decoder is live at this point, so it must be cleared here, and open_ dropped so that
        // the destructor does not clear it again.
        ov_clear(&file_);
        open_ = false;
        return false;
    }
    pending_.assign((kPendingFrames + 1) * 2, 0.0f);
    ResetResampler();
    return true;
}

bool OggDecoder::OpenDecoder()
{
    // Rewind also comes through here with the cursor somewhere inside the data, and opening has to
    // start at the first byte.
    cursor_.position = 0;
    damaged_ = false;
    // There is no close callback: ov_clear frees vorbisfile's own state, while the buffer stays
    // the caller's.
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    // On failure vorbisfile clears the struct itself.
    open_ = ov_open_callbacks(&cursor_, &file_, nullptr, 0, callbacks) >= 0;
    // Having scanned a chained file, vorbisfile is left in its last link: back to the first.
    if (open_ && ov_streams(&file_) > 1 && ov_raw_seek(&file_, 0) != 0)
    {
        ov_clear(&file_);
        open_ = false;
    }
    return open_;
}

// A seekable stream has all its links scanned at open, so every rate is known before playing.
bool OggDecoder::RatesPlayable()
{
    for (long link = 0; link < ov_streams(&file_); ++link)
    {
        const vorbis_info* info = ov_info(&file_, static_cast<int>(link));
        // A link without info counts as rate 0 and so is refused.
        const long rate = info != nullptr ? info->rate : 0;
        if (rate < kMinRate || rate > kMaxRate)
        {
            refusal_ = "its rate of " + std::to_string(rate) + " Hz is outside " +
                       std::to_string(kMinRate) + " to " + std::to_string(kMaxRate) + " Hz";
            return false;
        }
    }
    return true;
}

// Puts the read position back to the start of an empty buffer. decodedFrames_ is left alone, so
// that count goes on across rewinds.
void OggDecoder::ResetResampler()
{
    pendingFrames_ = 0;
    position_ = 0.0;
    ended_ = false;
    const vorbis_info* info = ov_info(&file_, -1);
    // A source at half of kRate gives a step of 0.5, so each source frame spans two output frames.
    step_ = (info != nullptr && info->rate > 0) ? static_cast<double>(info->rate) / kRate : 1.0;
}

bool OggDecoder::Rewind()
{
    if (!open_)
    {
        return false;
    }
    if (damaged_)
    {
        // After damage the decoder's state is not to be trusted for a seek: start it over
        // from the first byte, as when the stream was opened.
        ov_clear(&file_);
        // On failure open_ is now false, so later calls to Read return 0.
        if (!OpenDecoder())
        {
            return false;
        }
    }
    else if (ov_pcm_seek(&file_, 0) != 0)
    {
        return false;
    }
    ResetResampler();
    return true;
}

// Keeps the frames still needed for interpolation and appends newly decoded ones.
bool OggDecoder::Refill()
{
    // This is the number of frames dropped from the front, not kept. With 100 pending and
    // position_ 99.5, 99 go, the last one moves to the front and position_ becomes 0.5. With
    // position_ 101.2, all 100 go and the remaining 1.2 skips into the frames decoded next.
    const size_t keep = std::min(pendingFrames_, static_cast<size_t>(position_));
    std::memmove(pending_.data(), pending_.data() + keep * 2,
                 (pendingFrames_ - keep) * 2 * sizeof(float));
    pendingFrames_ -= keep;
    position_ -= static_cast<double>(keep);

    while (!ended_)
    {
        float** planes = nullptr;
        int link = 0;
        const int room = static_cast<int>(kPendingFrames - pendingFrames_);
        const long got = ov_read_float(&file_, &planes, room, &link);
        // A hole is a gap that decoding can continue after, so it is only recorded; other negative
        // results end the stream as damaged.
        if (got == OV_HOLE)
        {
            damaged_ = true;
            continue;
        }
        if (got <= 0)
        {
            damaged_ = damaged_ || got < 0;
            ended_ = true;
            break;
        }
        const vorbis_info* info = ov_info(&file_, link);
        const int channels = info != nullptr ? info->channels : 1;
        if (info != nullptr && info->rate > 0)
        {
            // Links of a chained stream may differ in rate, so the step follows the link just
            // decoded.
            step_ = static_cast<double>(info->rate) / kRate;
        }
        float* dst = pending_.data() + pendingFrames_ * 2;
        for (long i = 0; i < got; ++i)
        {
            dst[i * 2] = planes[0][i];
            // Mono is copied to both sides; channels after the second are ignored.
            dst[i * 2 + 1] = planes[channels > 1 ? 1 : 0][i];
        }
        pendingFrames_ += static_cast<size_t>(got);
        decodedFrames_ += static_cast<uint64_t>(got);
        return true;
    }
    return false;
}

uint32_t OggDecoder::Read(int16_t* out, uint32_t frames)
{
    if (!open_)
    {
        return 0;
    }
    uint32_t done = 0;
    while (done < frames)
    {
        const size_t index = static_cast<size_t>(position_);
        // Interpolation needs the frame after index as well. Refill moves position_, so index must
        // be computed again after it, and a large step may take several refills.
        if (index + 1 >= pendingFrames_ && !ended_ && Refill())
        {
            continue;
        }
        if (index >= pendingFrames_)
        {
            break;
        }
        // At the end of the stream the last frame has no successor and is blended with itself.
        const size_t next = index + 1 < pendingFrames_ ? index + 1 : index;
        const float frac = static_cast<float>(position_ - static_cast<double>(index));
        for (size_t c = 0; c < 2; ++c)
        {
            const float a = pending_[index * 2 + c];
            const float b = pending_[next * 2 + c];
            // With a = 0.2, b = 0.6 and frac = 0.25 the value is 0.3, written as 9830.
            out[done * 2 + c] = ToSample(a + (b - a) * frac);
        }
        position_ += step_;
        ++done;
    }
    return done;
}

// The resampler steps through every link at most as fast as through the file's highest rate and
// stops one source frame short of each link's end, so the frames counted that way are never more
// than the output. A length past what 64 bits hold is given as the largest number: no cap lets
// it through.
std::optional<uint64_t> OggDecoder::DeclaredFrames()
{
    if (!open_)
    {
        return std::nullopt;
    }
    // The largest frame count that can be multiplied by kRate without passing 64 bits.
    constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max() / kRate;
    uint64_t sourceFrames = 0;
    long fastest = 0;
    for (long link = 0; link < ov_streams(&file_); ++link)
    {
        const ogg_int64_t frames = ov_pcm_total(&file_, static_cast<int>(link));
        const vorbis_info* info = ov_info(&file_, static_cast<int>(link));
        if (frames < 0 || info == nullptr)
        {
            return std::nullopt;
        }
        const uint64_t stepped = frames > 0 ? static_cast<uint64_t>(frames) - 1 : 0;
        // Both terms are capped before adding, so the sum cannot wrap, and once it reaches kMost
        // it stays there.
        sourceFrames = std::min(kMost, sourceFrames + std::min(kMost, stepped));
        fastest = std::max(fastest, info->rate);
    }
    if (fastest <= 0)
    {
        return std::nullopt;
    }
    if (sourceFrames == kMost)
    {
        return std::numeric_limits<uint64_t>::max();
    }
    return sourceFrames * kRate / static_cast<uint64_t>(fastest);
}

bool OggDecoder::ReadAll(std::vector<int16_t>& out, size_t maxFrames)
{
    constexpr size_t kChunkFrames = 4096;
    // Frames already in the vector count towards maxFrames.
    size_t frames = out.size() / 2;
    while (frames < maxFrames)
    {
        const size_t count = std::min(kChunkFrames, maxFrames - frames);
        if (out.capacity() < (frames + count) * 2)
        {
            // Doubling, but never past the cap.
            out.reserve(std::min(std::max(out.capacity(), kChunkFrames * 2) * 2, maxFrames * 2));
        }
        out.resize((frames + count) * 2);
        const uint32_t got = Read(out.data() + frames * 2, static_cast<uint32_t>(count));
        frames += got;
        out.resize(frames * 2);
        // Read falls short only when the stream has ended.
        if (got < count)
        {
            return true;
        }
    }
    // The cap is reached, so one more frame is tried to tell a stream that ends exactly here from
    // a longer one. That frame is consumed and not appended.
    int16_t probe[2];
    return Read(probe, 1) == 0;
}
