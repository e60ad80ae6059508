/*
 * Asks the image service for the background picture, adds it to the main screen's holder when it
 * arrives, and keeps the outcome in two static flags.
 */
#include "eigeneKlasse/PictureLoader.hpp"

#include <memory>

#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "runtime/Graphics.hpp"

bool PictureLoader::geladen = false;
bool PictureLoader::failed = false;

void PictureLoader::loadIMG() {
    rt::ImageLoader* images = rt::platform().images;
    if (!images) {
        failed = true;
        return;
    }
    // Main::ms must be set by now. The weak pointer keeps a pending load from holding the
    // container alive; if it is gone on arrival, geladen still turns true but nothing is added.
    std::weak_ptr<rt::Container> holder = Main::ms->background_holder;
    images->load(AppVars::backgroundurl, AppVars::backgroundurl_alternativ,
                 [holder](std::shared_ptr<const rt::Image> img) {
                     if (!img) {
                         failed = true;
                         return;
                     }
                     geladen = true;
                     if (auto h = holder.lock()) {
                         auto pic = std::make_shared<rt::Picture>(std::move(img));
                         pic->setSize(480, 800);
                         h->addChild(pic);
                     }
                 });
}

void PictureLoader::resetForTest() {
    geladen = false;
    failed = false;
}
