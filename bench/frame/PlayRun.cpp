/*
 * Plays a level by sending mouse messages to the game and, after each program frame, draws the
 * same moment in six ways and times each. AfterFrame notes the state of the board, runs Measure
 * once for each kind, and only then lets Play make the next touch, so the six drawings of a turn
 * are of one moment. Each turn adds one entry to every list, so index i means the same program
 * frame in all of them; Report and ReportFrames depend on that when they set one kind against
 * another.
 */
#include "PlayRun.h"

#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RendererOpenGL.h"
#include "game/board/BoardCell.h"
#include "game/board/MoveFinder.h"
#include "game/board/QSField.h"
#include "game/play/GameScene.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/MainLoop.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace
{
// Frames at rest at the board before the next chain: long enough for the kept picture to take
// the board at rest, as a player's pause does.
constexpr int kRestFrames = 45;
// Frames away from the board (the level's end, a dialog) before the level starts again.
constexpr int kAwayFrames = 150;

Engine::FrameSavings Savings(bool keepPicture, bool keepLastFrame)
{
    Engine::FrameSavings savings;
    savings.keepSteadyBackdrop = keepPicture;
    savings.keepLastFrame = keepLastFrame;
    return savings;
}

// Null in any other scene, while a change of scene is pending, or when the field is not a QSField.
// Callers take null as being away from the board.
QSField* Board()
{
    return SceneManager::CurrentScene == &TheGameScene() && SceneManager::PendingScene == nullptr
               ? dynamic_cast<QSField*>(TheField)
               : nullptr;
}

// Goes through the window procedure as a mouse message would, aimed at the cell's centre cut to
// whole pixels. Without a board or such a cell the touch is dropped silently.
void Touch(uint32_t message, BoardPoint cell)
{
    QSField* board = Board();
    if (board == nullptr || board->GetCell(cell) == nullptr)
    {
        return;
    }
    const Engine::Point at = board->GetCell(cell)->centre;
    MainLoop::WindowProc(*Engine::TheWindow, message, 0,
                         Engine::MakePointLParam(static_cast<int>(at.x), static_cast<int>(at.y)));
}

// The share must lie between 0 and 1, and the place is rounded down: of 100 values, 0.99 gives
// index 98, the second largest, and 1.0 the largest. An empty list gives 0.
double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
    {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

std::vector<double> CpuOf(const std::vector<Sample>& samples)
{
    std::vector<double> cpu;
    for (const Sample& s : samples)
    {
        cpu.push_back(s.cpuMs);
    }
    return cpu;
}
} // namespace

PlayRun::PlayRun(double seconds, std::function<void()> restart)
    : seconds_(seconds), restart_(std::move(restart))
{
}

PlayRun::~PlayRun()
{
    // DrawBare makes the framebuffer and the renderbuffer together, so one id tells for both. The
    // GL context must still be current here.
    if (pictureFramebuffer_ != 0)
    {
        glDeleteFramebuffers(1, &pictureFramebuffer_);
        glDeleteRenderbuffers(1, &pictureColor_);
    }
}

bool PlayRun::AfterFrame(Engine::Window& window)
{
    gameMs_ += Engine::FrameDeltaMs;
    const int frame = frames_++;
    const QSField* board = Board();
    atBoard_.push_back(board != nullptr);
    // False away from the board too, which is why atBoard_ is kept beside it.
    motion_.push_back(board != nullptr && (board->State != QSField::Input || !chain_.empty()));
    for (int place = 0; place < KindCount; ++place)
    {
        // The order turns by one each frame: frame 0 runs kinds 0 to 5, frame 1 runs 1 to 5 and
        // then 0. No kind gains or loses by a fixed place.
        const auto kind = static_cast<Kind>((place + frame) % KindCount);
        samples_[kind].push_back(Measure(kind, window));
    }
    // The program's own frames are drawn without the picture: it counts the frames drawn with
    // it alone, one for each of the program's.
    Engine::Graphics::UseSavings(Savings(false, false));
    Play();
    return gameMs_ >= seconds_ * 1000.0;
}

Sample PlayRun::Measure(Kind kind, Engine::Window& window)
{
    const uint64_t made = PicturesMade();
    // Set before Begin, so that the switch is not timed. The copy, bare and layer frames run with
    // both pictures off.
    Engine::Graphics::UseSavings(
        Savings(kind == WithPicture || kind == SteadyOnly, kind == WithPicture));
    meter_.Begin();
    if (kind == WithPicture || kind == SteadyOnly || kind == WithoutPicture)
    {
        const float delta = Engine::FrameDeltaMs;
        // With no time passed, drawing the scene again doesn't advance what moves by FrameDeltaMs.
        // The real value is put back for the code that runs after it.
        Engine::FrameDeltaMs = 0.0f;
        MainLoop::Render();
        Engine::FrameDeltaMs = delta;
    }
    else if (kind == Layer)
    {
        layerFrame_.Draw(true);
    }
    else
    {
        DrawBare(kind == Copy);
    }
    // The swap lies between Begin and End, so its cost is part of every kind's figures.
    window.SwapBuffers();
    const Sample sample = meter_.End();
    if (kind == WithPicture)
    {
        madePicture_.push_back(PicturesMade() > made);
    }
    return sample;
}

void PlayRun::DrawBare(bool copy)
{
    Engine::Renderer& renderer = *Engine::TheRenderer;
    const int width = renderer.GetWidth();
    const int height = renderer.GetHeight();
    layerFrame_.Draw(false);
    if (!copy)
    {
        return;
    }
    // Made on the first copy, at the size the window has then, so the first Copy sample also
    // carries the cost of making it.
    if (pictureFramebuffer_ == 0)
    {
        glGenRenderbuffers(1, &pictureColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, pictureColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &pictureFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  pictureColor_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Only the read binding changes, so the blit writes to the framebuffer bound for drawing.
    // Equal rectangles mean that nothing is scaled.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFramebuffer_);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Sends at most one touch a call. A chain of three cells takes four calls: the press on the first,
// a move onto the second, a move onto the third, and the release on the third.
void PlayRun::Play()
{
    QSField* board = Board();
    if (board == nullptr)
    {
        // A chain cut off by leaving the board is dropped without a release and isn't counted in
        // chains_.
        chain_.clear();
        // The level is restarted on the 151st frame away in a row. The count then starts over, so
        // a slow restart isn't asked for again on the next frame.
        if (++awayFrames_ > kAwayFrames)
        {
            awayFrames_ = 0;
            restart_();
        }
        return;
    }
    awayFrames_ = 0;
    if (!chain_.empty())
    {
        if (nextCell_ < chain_.size())
        {
            Touch(Engine::Msg::MouseMove, chain_[nextCell_++]);
        }
        else
        {
            Touch(Engine::Msg::LeftButtonUp, chain_.back());
            chain_.clear();
            ++chains_;
        }
        return;
    }
    if (board->State != QSField::Input)
    {
        restFrames_ = 0;
        return;
    }
    // The count comes first in the condition, so rest goes on being counted while there is no move
    // to make; once one turns up after 45 frames, the chain starts at once.
    if (++restFrames_ < kRestFrames || board->Finder == nullptr || board->Finder->moves.empty())
    {
        return;
    }
    restFrames_ = 0;
    // A copy, since the chain is played over several frames while the finder's list may change.
    // The move must have at least one cell, because front() is called on the chain below.
    chain_ = board->Finder->moves.front().cells;
    nextCell_ = 1;
    Touch(Engine::Msg::LeftButtonDown, chain_.front());
}

void PlayRun::Report() const
{
    const std::vector<Sample>& with = samples_[WithPicture];
    const std::vector<Sample>& without = samples_[WithoutPicture];
    int made = 0;
    std::vector<double> excess;
    double worstJumpWith = 0.0;
    double worstJumpWithout = 0.0;
    for (size_t i = 0; i < with.size() && i < without.size(); ++i)
    {
        if (i > 0)
        {
            // Only rises count: the worst starts at zero, and a frame cheaper than the one before
            // gives a negative difference.
            worstJumpWith = std::max(worstJumpWith, with[i].cpuMs - with[i - 1].cpuMs);
            worstJumpWithout = std::max(worstJumpWithout, without[i].cpuMs - without[i - 1].cpuMs);
        }
        if (i < madePicture_.size() && madePicture_[i])
        {
            ++made;
            // With a copy frame of 3 ms and a bare one of 2 ms, a copy costs 1 ms; a frame of 6 ms
            // against 4 ms without the picture is then 2 copies over. A copy that seems to cost
            // nothing gives 0 instead of a division by zero.
            const double copy = samples_[Copy][i].cpuMs - samples_[Bare][i].cpuMs;
            excess.push_back(copy > 0.0 ? (with[i].cpuMs - without[i].cpuMs) / copy : 0.0);
        }
    }
    std::printf("\nplay: %.1f s of game time, %d frames, %d chains, the picture made %d times\n",
                gameMs_ / 1000.0, frames_, chains_, made);
    std::printf("%-26s %9s %9s %9s %9s %12s\n", "cpu ms per frame", "median", "99 %", "worst",
                "worst wall", "worst jump");
    const auto row = [](const char* name, const std::vector<Sample>& samples, double jump)
    {
        double worstWall = 0.0;
        for (const Sample& s : samples)
        {
            worstWall = std::max(worstWall, s.wallMs);
        }
        const std::vector<double> cpu = CpuOf(samples);
        std::printf("%-26s %9.2f %9.2f %9.2f %9.2f %12.2f\n", name, Percentile(cpu, 0.5),
                    Percentile(cpu, 0.99), Percentile(cpu, 1.0), worstWall, jump);
    };
    row("with every saving", with, worstJumpWith);
    // Jumps are worked out for two kinds only, so the 0.0 in this row and the last three is a
    // filler, not a measurement.
    row("the steady runs' alone", samples_[SteadyOnly], 0.0);
    row("without either picture", without, worstJumpWithout);
    row("bare", samples_[Bare], 0.0);
    row("one copy", samples_[Copy], 0.0);
    row("one layer", samples_[Layer], 0.0);
    std::printf("worst jump: the most a frame costs over the frame before it\n");
    std::printf("frames that made the picture: their cost over the frame without it, in copies "
                "(one copy = the copy frame over the bare one): median %.2f, worst %.2f\n",
                Percentile(excess, 0.5), Percentile(excess, 1.0));
    std::printf("\n%-40s %6s %7s %7s %7s %8s %6s %9s\n", "cpu over the layer of its turn", "frames",
                "median", "90 %", "worst", "/median", "draws", "/without");
    ReportFrames("in motion", true);
    ReportFrames("at rest", false);
    std::printf("worst/median: the worst frame over the median layer frame of the run; "
                "/without: the median of each frame over the frame without either picture\n");
}

void PlayRun::ReportFrames(const char* name, bool motion) const
{
    // The run's median layer, used for the worst frame alone. The ratios below use the layer frame
    // of their own turn, so that a slow spell of the machine weighs on both sides.
    const double layer = Percentile(CpuOf(samples_[Layer]), 0.5);
    const struct
    {
        Kind kind;
        const char* what;
    } kinds[] = {{WithPicture, ", every saving"},
                 {SteadyOnly, ", the steady runs' picture"},
                 {WithoutPicture, ", neither picture"}};
    for (const auto& k : kinds)
    {
        std::vector<double> ratios;
        std::vector<double> overWithout;
        std::vector<double> draws;
        double worst = 0.0;
        for (size_t i = 0; i < motion_.size() && i < samples_[k.kind].size(); ++i)
        {
            // Frames away from the board have motion_ false and would otherwise be counted as at
            // rest.
            if (motion_[i] != motion || !atBoard_[i])
            {
                continue;
            }
            const double ms = samples_[k.kind][i].cpuMs;
            const double layerMs = samples_[Layer][i].cpuMs;
            const double withoutMs = samples_[WithoutPicture][i].cpuMs;
            ratios.push_back(layerMs > 0.0 ? ms / layerMs : 0.0);
            overWithout.push_back(withoutMs > 0.0 ? ms / withoutMs : 0.0);
            draws.push_back(samples_[k.kind][i].draws);
            worst = std::max(worst, ms);
        }
        const std::string what = std::string(name) + k.what;
        std::printf("%-40s %6zu %7.2f %7.2f %7.2f %8.2f %6.0f %9.2f\n", what.c_str(), ratios.size(),
                    Percentile(ratios, 0.5), Percentile(ratios, 0.9), Percentile(ratios, 1.0),
                    layer > 0.0 ? worst / layer : 0.0, Percentile(draws, 0.5),
                    Percentile(overWithout, 0.5));
    }
}
