#include "game/profile/RfmData.h"

#include "Engine/Core/Saturating.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Clock.h"
#include "game/profile/SaveCheck.h"
#include "game/profile/SaveKeys.h"
#include "game/profile/SaveLimits.h"
#include "game/values/DescFile.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

int32_t RfmData::PlayingDay = 0;
std::vector<int64_t> RfmData::Activations;
std::vector<Payment> RfmData::Payments;

namespace
{
const char* const kFileName = "rfm.txt";
constexpr int64_t kSameStartSeconds = 60;

bool SamePayment(const Payment& a, const Payment& b)
{
    return a.Time == b.Time && a.Value == b.Value;
}

// What the file holds, as written: the payments as two lists of the same length.
struct RfmFile
{
    int32_t PlayingDay = 0;
    std::vector<int64_t> Activations;
    std::vector<int64_t> PaymentTimes;
    std::vector<float> PaymentValues;
};

// The file's keys, in the order they are written.
const SaveKeys::MemberRow<RfmFile, int32_t, std::vector<int64_t>, std::vector<float>> kKeys[] = {
    {"PlayingDay", &RfmFile::PlayingDay},
    {"Activations", &RfmFile::Activations},
    {"PaymentTimes", &RfmFile::PaymentTimes},
    {"PaymentValues", &RfmFile::PaymentValues},
};

// What is held, as the file holds it.
RfmFile HeldData()
{
    RfmFile file{RfmData::PlayingDay, RfmData::Activations, {}, {}};
    for (const Payment& payment : RfmData::Payments)
    {
        file.PaymentTimes.push_back(payment.Time);
        file.PaymentValues.push_back(payment.Value);
    }
    return file;
}

template <typename Field> const char* KeyOf(Field field)
{
    return SaveKeys::KeyOf(kKeys, field);
}

int64_t HeldTime(const Engine::DescNode& document, const char* key, int64_t seconds)
{
    return SaveLimits::Held(document, key, seconds, 0, SaveLimits::MaxTime);
}

// The file's payments after the held ones; a value short of the times reads as 0. Not a number
// reads as 0; a payment is never negative.
void AppendPayments(const Engine::DescNode& document, const RfmFile& file)
{
    const std::vector<int64_t>& times = file.PaymentTimes;
    const std::vector<float>& values = file.PaymentValues;
    // Written in pairs: a value more or less is a list that did not read as written.
    if (values.size() != times.size())
    {
        document.FellBack(std::to_string(times.size()) + " payment times and " +
                          std::to_string(values.size()) + " values");
    }
    for (size_t i = 0; i < times.size(); ++i)
    {
        RfmData::Payments.push_back(
            Payment{HeldTime(document, KeyOf(&RfmFile::PaymentTimes), times[i]),
                    SaveLimits::Held(document, KeyOf(&RfmFile::PaymentValues),
                                     i < values.size() ? values[i] : 0.0f, 0.0f,
                                     SaveLimits::MaxPaymentValue),
                    0});
    }
}

// Local days are compared by their day of the month only, as the counter always did.
int DayOfMonth(int64_t seconds)
{
    return Engine::LocalTime(seconds).tm_mday;
}
} // namespace

void RfmData::AddActivation(int64_t seconds)
{
    Activations.push_back(seconds);
}

void RfmData::Load()
{
    Read();
    Normalize();
    CountPlayingDay();
    Save();
}

void RfmData::Read()
{
    SaveCheck check(kFileName);
    const Engine::DescNode document = check.Document();
    // Without its key the playing days stay as they are.
    RfmFile file{PlayingDay, {}, {}, {}};
    SaveKeys::Read(document, file, kKeys);
    PlayingDay = SaveLimits::Held(document, KeyOf(&RfmFile::PlayingDay), file.PlayingDay, 0,
                                  SaveLimits::MaxCount);
    std::transform(
        file.Activations.begin(), file.Activations.end(), std::back_inserter(Activations),
        [&](int64_t seconds) { return HeldTime(document, KeyOf(&RfmFile::Activations), seconds); });
    AppendPayments(document, file);
}

void RfmData::Save()
{
    Normalize();
    PruneOld();
    Engine::DescWriter writer;
    SaveKeys::Write(writer, HeldData(), kKeys);
    // A failed save keeps the old file.
    static_cast<void>(
        Engine::FileSystem::UserRoot.CreateAndWriteString(kFileName, writer.Text(), true));
}

void RfmData::CountPlayingDay()
{
    if (Activations.size() < 2)
    {
        return;
    }
    const int64_t previous = Activations[Activations.size() - 2];
    if (DayOfMonth(previous) != DayOfMonth(Activations.back()))
    {
        Engine::SaturatingIncrement(PlayingDay);
    }
}

void RfmData::Normalize()
{
    std::sort(Activations.begin(), Activations.end());
    std::vector<int64_t> kept;
    for (int64_t time : Activations)
    {
        if (kept.empty() || time - kept.back() >= kSameStartSeconds)
        {
            kept.push_back(time);
        }
    }
    Activations = std::move(kept);

    std::sort(Payments.begin(), Payments.end(),
              [](const Payment& a, const Payment& b)
              { return a.Time != b.Time ? a.Time < b.Time : a.Value < b.Value; });
    Payments.erase(std::unique(Payments.begin(), Payments.end(), SamePayment), Payments.end());
}

void RfmData::PruneOld()
{
    const int64_t now = Engine::NowSeconds();
    // Sorted, so the old starts lead the list; the first newer one ends the drop.
    auto firstNew = std::find_if(Activations.begin(), Activations.end(),
                                 [now](int64_t time) { return now - time < KeepSeconds; });
    Activations.erase(Activations.begin(), firstNew);
    std::erase_if(Payments,
                  [now](const Payment& payment) { return now - payment.Time > KeepSeconds; });
}

void RfmData::Clear()
{
    Activations.clear();
    Activations.shrink_to_fit();
    Payments.clear();
    Payments.shrink_to_fit();
}

size_t RfmData::PaymentCount()
{
    return Payments.size();
}

bool RfmData::HasPaid()
{
    return !Payments.empty();
}
