// The fixed-seed frames of the play-frame benchmark's scenes against the pictures kept in
// tests/render/fixtures/frames (no channel may differ by more than 2 levels), and the level 2
// fight's collision pairs, in their order, against the recorded list in
// tests/level/fixtures/level2_pairs.txt: speed work must leave the picture and the game's
// results as they were. scripts/reference-frames.sh remakes both from a given commit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/GlTestContext.h"
#include "support/PlayFrames.h"
#include "support/PlaySession.h"
#include "support/PngFile.h"
#include "support/ReferenceScene.h"

namespace {

const std::string kFrames = std::string(STARWAKE_SOURCE_DIR) + "/tests/render/fixtures/frames/";
constexpr int kTolerance = 2;

// The frame against the kept picture; on a difference the frame is written beside the game
// for a look.
void ExpectSamePicture(const std::vector<uint8_t>& frame, const std::string& name)
{
    int width = 0, height = 0;
    std::vector<uint8_t> kept;
    ASSERT_TRUE(pngfile::Read(kFrames + name, width, height, kept)) << kFrames + name;
    ASSERT_EQ(width, PlaySession::kWidth);
    ASSERT_EQ(height, PlaySession::kHeight);
    ASSERT_EQ(frame.size(), kept.size());
    int worst = 0;
    size_t worstAt = 0, over = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
        const int d = std::abs(int(frame[i]) - int(kept[i]));
        if (d > kTolerance) ++over;
        if (d > worst) {
            worst = d;
            worstAt = i;
        }
    }
    const size_t pixel = worstAt / 4;
    EXPECT_EQ(over, 0u) << name << ": " << over << " channels differ by more than " << kTolerance
                        << "; the worst by " << worst << " at x " << pixel % size_t(width) << ", y "
                        << pixel / size_t(width);
    if (over > 0)
        pngfile::Write(std::string(STARWAKE_BIN_DIR) + "/Screenshots-" + name, width, height, frame);
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(PlayFrames, LevelsOneAndTwoDrawTheirKeptPicturesAndTheFightItsKeptPairs)
{
    for (PlaySession::SceneKind kind : {PlaySession::kLevel1, PlaySession::kLevel2Fight}) {
        SCOPED_TRACE(PlayFrames::PictureName(kind));
        // The engine is made once a process; each scene gets its own process the way the
        // benchmark and the remaking script run them.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlaySession session;
            std::string why;
            if (!session.Start(why) || !session.Enter(kind, why)) {
                std::fprintf(stderr, "%s\n", why.c_str());
                _exit(3);
            }
            PlayFrames::PairRecorder recorder;
            const bool fight = kind == PlaySession::kLevel2Fight;
            if (fight) recorder.Watch(session.CurrentLevel()->collisionTree);
            const int last = PlayFrames::PictureFrame(kind);
            for (int i = 0; i <= last || (fight && i < PlayFrames::kPairFrames); ++i, recorder.NextFrame()) {
                if (!session.PilotFrame()) _exit(4);
                if (i == last) {
                    ExpectSamePicture(session.ReadFrame(), PlayFrames::PictureName(kind));
                }
            }
            if (fight) {
                recorder.Stop(session.CurrentLevel()->collisionTree);
                const std::vector<std::string> kept =
                    ReadLines(std::string(STARWAKE_SOURCE_DIR) + "/tests/level/fixtures/level2_pairs.txt");
                EXPECT_GT(kept.size(), 50u) << "the recorded fight has hardly any collisions";
                EXPECT_EQ(recorder.lines.size(), kept.size());
                for (size_t i = 0; i < std::min(kept.size(), recorder.lines.size()); ++i)
                    if (recorder.lines[i] != kept[i]) {
                        ADD_FAILURE() << "pair " << i << " differs:\n  now  " << recorder.lines[i]
                                      << "\n  kept " << kept[i];
                        break;
                    }
            }
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the scene's frame or pairs differ (see above)";
    }
}

TEST(PlayFrames, TheReferenceSceneDrawsItsKeptPicture)
{
    GlTestContext context(PlaySession::kWidth, PlaySession::kHeight);
    ASSERT_NE(context.Device(), nullptr) << "no GL 4.5 context";
    gpu::SetDevice(context.Device());
    ManualClock clock;
    CreateTimers(&clock);
    {
        PlayFrames::ReferenceFrames run(clock, *context.Device());
        ExpectSamePicture(run.Picture(), "reference.png");
    }
    DestroyTimers();
    gpu::SetDevice(nullptr);
}
