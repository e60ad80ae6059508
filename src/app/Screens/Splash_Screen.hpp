#pragma once
// The start-up cover, over everything of the screen manager until it has faded.
#include <memory>

#include "runtime/DisplayObject.hpp"

class MySplash;

class Splash_Screen : public rt::Container {
public:
    static constexpr double kFadeSeconds = 3;

    // Opacity to 0 over 3 s, then hidden.
    void fadeOut();
    std::shared_ptr<MySplash> splash() const { return splash_; }

protected:
    void attachedToStage() override;

private:
    std::shared_ptr<MySplash> splash_;
};
