#pragma once
// A scene that shows what the runtime and this backend can do before the app's screens
// exist: a button that lights up under the pointer, labels in both faces, a panel that
// slides in, a list that can be dragged, and pictures from the assets.
#include <memory>

#include "runtime/Event.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Text.hpp"

class DemoScene {
public:
    explicit DemoScene(rt::Stage& stage);
    ~DemoScene();

private:
    std::shared_ptr<rt::Container> makeButton(const std::string& text, double w);
    std::shared_ptr<rt::Container> makeList();
    void slidePanel();

    rt::Stage& stage_;
    std::shared_ptr<rt::Container> root_, panel_, list_;
    std::shared_ptr<rt::Label> counter_;
    int presses_ = 0;
    bool panelIn_ = false;
    rt::Subscriptions subs_;
};
