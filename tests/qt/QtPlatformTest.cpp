// The backend as the executable sets it up: every service it offers is reachable through
// the runtime's platform, and the application object reports what the app decides on.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/qt/desktop/QtDeviceInfo.hpp"
#include "platform/qt/QtPlatform.hpp"
#include "platform/qt/window/QtTextEngine.hpp"
#include "runtime/Services.hpp"
#include "runtime/Text.hpp"

TEST(QtPlatform, InstallsItsServicesAndRemovesThemAgain) {
    QTemporaryDir data;
    {
        PlatformConfig config;
        config.dataDir = data.path();
        QtPlatform platform(config);
        platform.install();
        const rt::Platform& p = rt::platform();
        EXPECT_EQ(p.stage, &platform.stage());
        for (const void* service : {(const void*)p.web, (const void*)p.urls, (const void*)p.share, (const void*)p.media,
                                    (const void*)p.storage, (const void*)p.images, (const void*)p.notifications,
                                    (const void*)p.push, (const void*)p.analytics, (const void*)p.device})
            EXPECT_NE(service, nullptr);
        EXPECT_EQ(p.storage->directory(), data.path().toStdString());
        EXPECT_FALSE(p.push->supported()) << "no distributor here";
        // Analytics can be sent from a desktop; without an account the app makes no tracker.
        EXPECT_TRUE(p.analytics->supported());
        EXPECT_EQ(&rt::textEngine(), static_cast<rt::TextEngine*>(&platform.text()));
    }
    EXPECT_EQ(rt::platform().device, nullptr);
    EXPECT_EQ(rt::platform().stage, nullptr);
}

TEST(QtDeviceInfo, WhatTheAppReadsAtStart) {
    QtDeviceInfo device;
    // The app runs in its desktop mode only on a system named exactly so.
    EXPECT_NE(device.osName(), "Windows 10");
    EXPECT_FALSE(device.osName().empty());
    EXPECT_EQ(device.versionNumber(), QUENTARO_VERSION);
    EXPECT_FALSE(device.preferredLanguages().empty());
    // Without a screen saver service keep-awake is a quiet no-op that still remembers.
    device.setKeepAwake(true);
    EXPECT_TRUE(device.keepAwake());
    device.setKeepAwake(false);
    EXPECT_FALSE(device.keepAwake());
}

TEST(QtDeviceInfo, ActivationReachesEveryListenerOncePerChange) {
    QtDeviceInfo device;
    std::vector<bool> seen;
    device.onActivation([&](bool active) { seen.push_back(active); });
    device.setActive(true);
    device.setActive(true);
    device.setActive(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}
