#include "game/profile/RfmData.h"

#include "Engine/Core/Saturating.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Clock.h"
#include "game/profile/SaveCheck.h"
#include "game/profile/SaveLimits.h"
#include "game/values/DescFile.h"

#include <algorithm>
#include <iterator>
#include <string>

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

int64_t HeldTime(const Engine::DescNode& document, const char* key, int64_t seconds)
{
    return SaveLimits::Held(document, key, seconds, 0, SaveLimits::MaxTime);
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
    if (document.GetInt("PlayingDay", PlayingDay))
    {
        PlayingDay = SaveLimits::Held(document, "PlayingDay", PlayingDay, 0, SaveLimits::MaxCount);
    }

    std::vector<int64_t> activations;
    document.GetInt64List("Activations", activations);
    std::transform(activations.begin(), activations.end(), std::back_inserter(Activations),
                   [&](int64_t seconds) { return HeldTime(document, "Activations", seconds); });

    std::vector<int64_t> times;
    document.GetInt64List("PaymentTimes", times);
    std::vector<float> values;
    document.GetFloatList("PaymentValues", values);
    // Written in pairs: a value more or less is a list that did not read as written.
    if (values.size() != times.size())
    {
        document.FellBack(std::to_string(times.size()) + " payment times and " +
                          std::to_string(values.size()) + " values");
    }
    // Not a number reads as 0; a payment is never negative.
    for (size_t i = 0; i < times.size(); ++i)
    {
        Payments.push_back(Payment{HeldTime(document, "PaymentTimes", times[i]),
                                   SaveLimits::Held(document, "PaymentValues",
                                                    i < values.size() ? values[i] : 0.0f, 0.0f,
                                                    SaveLimits::MaxPaymentValue),
                                   0});
    }
}

void RfmData::Save()
{
    Normalize();
    PruneOld();
    std::vector<int64_t> times;
    std::vector<float> values;
    for (const Payment& payment : Payments)
    {
        times.push_back(payment.Time);
        values.push_back(payment.Value);
    }
    Engine::DescWriter writer;
    writer.WriteInt("PlayingDay", PlayingDay);
    writer.WriteInt64List("Activations", Activations);
    writer.WriteInt64List("PaymentTimes", times);
    writer.WriteList("PaymentValues", Engine::DescWriter::FormatFloatList(values));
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
