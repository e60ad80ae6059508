// The warning sound: its notice comes later and once, with or without an audio device.
#include <gtest/gtest.h>

#include <QFile>

#include "QtTestApp.hpp"
#include "platform/qt/media/QtSound.hpp"

namespace {

const QString kAssets = QUENTARO_ASSET_DIR_FOR_TESTS;

TEST(QtSound, TheWarningSoundIsOurOwnAssetAndFinishes) {
    // Without the asset this would only repeat the missing-sound case below.
    ASSERT_TRUE(QFile::exists(kAssets + "/sound/warning.wav"));
    QtSound sound(kAssets);
    int finished = 0;
    sound.play("assets/sound/warning.wav", [&] { ++finished; });
    EXPECT_EQ(finished, 0);  // never inside play()
    ASSERT_TRUE(spinUntil([&] { return finished > 0; }, QtSound::kLongestSoundMs + 2000));
    // Gives a second notice the chance to arrive before the count is checked.
    spinPosted();
    EXPECT_EQ(finished, 1);
}

TEST(QtSound, AMissingSoundStillFinishes) {
    QtSound sound(kAssets);
    int finished = 0;
    // Two plays must give two notices: the second may not swallow the first.
    for (int i = 0; i < 2; ++i) sound.play("assets/sound/missing.wav", [&] { ++finished; });
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(spinUntil([&] { return finished == 2; }, QtSound::kLongestSoundMs + 2000));
}

TEST(QtSound, NoNoticeAfterTheServiceIsGone) {
    int finished = 0;
    {
        // The service is destroyed right after play(), while its notice is still outstanding; a
        // late one would raise the count during spinPosted().
        QtSound sound(kAssets);
        sound.play("assets/sound/warning.wav", [&] { ++finished; });
    }
    spinPosted();
    EXPECT_EQ(finished, 0);
}

}  // namespace
