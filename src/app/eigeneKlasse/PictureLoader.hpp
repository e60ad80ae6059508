#pragma once
// Loads the driver picture (AppVars::backgroundurl, else the packaged default) into
// the holder that Main::ms->background_holder names at the call, stretched to
// 480 x 800, above whatever the holder already shows.
class PictureLoader {
public:
    PictureLoader() = delete;

    static void loadIMG();

    // A load has completed in this run.
    static bool geladen;
    // A load ended with neither address loadable (or no image service at all).
    static bool failed;

    static void resetForTest();
};
