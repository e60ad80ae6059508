/*
 * Builds a 480 x 800 scene under one root container and moves it with the stage's tweens. The
 * constructor adds the children from back to front and attaches the finished root to the stage as
 * its last step. From then on pointer events drive it: a click counts up and moves the panel,
 * hovering tints the button, and a press on the rows starts a drag that a release ends. The
 * subscriptions gather in subs_, which the destructor clears before it takes the root off the
 * stage.
 */
#include "shell/DemoScene.hpp"

#include <algorithm>

#include "runtime/Services.hpp"
#include "runtime/Tween.hpp"

namespace {

constexpr rt::Color kYellow = 0xFFFF00, kWhite = 0xFFFFFF;

// The field is 1.3 times the font size high, so 30 gives 39. Mouse input is off so that the text
// on a button or a row is no pointer target of its own.
std::shared_ptr<rt::Label> label(const std::string& text, double size, rt::Color color, bool bold,
                                 rt::Align align = rt::Align::Left, double width = 480) {
    auto l = std::make_shared<rt::Label>();
    l->setText(text);
    l->setFieldWidth(width);
    l->setFieldHeight(size * 1.3);
    rt::TextFormat f;
    f.size = size;
    f.color = color;
    f.bold = bold;
    f.align = align;
    l->setTextFormat(f);
    l->setMouseEnabled(false);
    l->setSelectable(false);
    return l;
}

std::shared_ptr<rt::Shape> box(rt::Rect r, rt::Color c, double alpha) {
    auto s = std::make_shared<rt::Shape>();
    s->fillRect(r, c, alpha);
    return s;
}

}  // namespace

DemoScene::DemoScene(rt::Stage& stage) : stage_(stage), root_(std::make_shared<rt::Container>()) {
    root_->setName("demo");
    root_->addChild(box({0, 0, 480, 800}, 0x1E2A38, 1));

    auto bar = std::make_shared<rt::Shape>();
    bar->line({0, 50}, {480, 50}, 1, kWhite);
    bar->line({0, 730}, {480, 730}, 1, kWhite);
    root_->addChild(bar);
    auto title = label("Runtime demo", 30, kYellow, false, rt::Align::Center);
    title->setY(5);
    root_->addChild(title);

    // The faces of the interface font.
    auto regular = label("Verdana regular: Fahrpreis 12.50 €", 22, kWhite, false);
    regular->setPosition(20, 70);
    auto bold = label("Verdana bold: Страница · Ñandú", 22, kWhite, true);
    bold->setPosition(20, 100);
    root_->addChild(regular);
    root_->addChild(bold);

    // A button: tinted towards yellow while the pointer is over it.
    auto button = makeButton("Slide the panel", 240);
    button->setPosition(120, 150);
    button->setName("button");
    // counter_ is still null here; it is set below, before the root reaches the stage and a click
    // can arrive.
    subs_ += button->addEventListener(rt::ev::Click, [this](rt::Event&) {
        ++presses_;
        counter_->setText("Pressed " + std::to_string(presses_) + (presses_ == 1 ? " time" : " times"));
        slidePanel();
    });
    root_->addChild(button);
    counter_ = label("Not pressed yet", 20, kWhite, false, rt::Align::Center);
    counter_->setY(210);
    root_->addChild(counter_);

    // A panel that slides in from the right with pictures of the assets.
    panel_ = std::make_shared<rt::Container>();
    panel_->setName("panel");
    // 480 is the canvas's right edge, so the panel starts out of sight. The slidePanel() call
    // below turns panelIn_ true and brings it in, so the first click sends it out again.
    panel_->setPosition(480, 245);
    panel_->addChild(box({20, 0, 440, 120}, 0x000000, 0.3));
    auto caption = label("Slides in over 0.5 s", 20, kYellow, false, rt::Align::Left, 300);
    caption->setX(30);
    panel_->addChild(caption);
    if (rt::ImageLoader* images = rt::platform().images) {
        double x = 30;
        for (const char* name :
             {"assets/pictures/Taxipng.svg", "assets/pictures/Notipng.svg", "assets/pictures/Recpng.svg"}) {
            auto img = images->asset(name);
            if (!img) continue;
            auto pic = std::make_shared<rt::Picture>(img);
            // Fits the longer side to 80 and keeps the proportions: 160 x 80 gets 0.5 and becomes
            // 80 x 40.
            double s = 80 / std::max(img->width(), img->height());
            pic->setSize(img->width() * s, img->height() * s);
            pic->setPosition(x, 32);
            panel_->addChild(pic);
            // Reached only when the image was found, so a missing one leaves no gap. Three
            // pictures stand at 30, 130 and 230, left of the driver at 340.
            x += 100;
        }
        // The driver picture arrives later, as a load does.
        auto driver = std::make_shared<rt::Picture>();
        driver->setPosition(340, 10);
        panel_->addChild(driver);
        // The callback holds the picture weakly, as it may run after the scene is gone; without an
        // image the picture stays empty.
        images->load("assets/bild/Driver.png", "assets/bild/Driver.svg",
                     [weak = std::weak_ptr<rt::Picture>(driver)](std::shared_ptr<const rt::Image> img) {
                         auto d = weak.lock();
                         if (!d || !img) return;
                         d->setImage(img);
                         d->setSize(85, 105);
                     });
    }
    root_->addChild(panel_);
    slidePanel();

    list_ = makeList();
    root_->addChild(list_);
    auto foot = label("Esc: back key   F12: tree dump", 20, kYellow, false, rt::Align::Center);
    foot->setY(745);
    root_->addChild(foot);
    stage_.addChild(root_);
}

DemoScene::~DemoScene() {
    // One subscription sits on the stage, which outlives the scene, and other handlers capture
    // this.
    subs_.clear();
    stage_.removeChild(root_.get());
}

std::shared_ptr<rt::Container> DemoScene::makeButton(const std::string& text, double w) {
    auto b = std::make_shared<rt::Container>();
    auto bg = box({0, 0, w, 50}, 0x000000, 0.3);
    b->addChild(bg);
    auto t = label(text, 26, kWhite, false, rt::Align::Center, w);
    t->setY(8);
    b->addChild(t);
    auto tintTo = [this, weak = std::weak_ptr<rt::Shape>(bg)](double amount) {
        if (auto s = weak.lock()) {
            rt::TweenVars v;
            v.tint = rt::Tint{kYellow, amount};
            stage_.clock().tweens().to(s, 0.3, v);
        }
    };
    subs_ += b->addEventListener(rt::ev::PointerOver, [tintTo](rt::Event&) { tintTo(0.5); });
    subs_ += b->addEventListener(rt::ev::PointerOut, [tintTo](rt::Event&) { tintTo(0); });
    return b;
}

std::shared_ptr<rt::Container> DemoScene::makeList() {
    constexpr double kTop = 390, kHeight = 320, kRow = 60;
    constexpr int kRows = 15;
    auto frame = std::make_shared<rt::Container>();
    frame->setName("list");
    frame->setPosition(20, kTop);
    frame->setClip({0, 0, 440, kHeight});
    frame->addChild(box({0, 0, 440, kHeight}, 0x000000, 0.2));
    auto rows = std::make_shared<rt::Container>();
    for (int i = 0; i < kRows; ++i) {
        auto row = std::make_shared<rt::Container>();
        row->setY(i * kRow);
        row->addChild(box({0, 2, 440, kRow - 4}, 0x000000, 0.5));
        auto t = label("Route " + std::to_string(i + 1) + ": drag me up and down", 20, kWhite, i % 2 == 1,
                       rt::Align::Left, 420);
        t->setPosition(10, 16);
        row->addChild(t);
        rows->addChild(row);
    }
    frame->addChild(rows);
    // 15 rows of 60 are 900 high in a frame of 320, which leaves 580 to travel. At y = -580 the
    // last row's end meets the frame's bottom.
    const double travel = kRows * kRow - kHeight;
    subs_ +=
        rows->addEventListener(rt::ev::PointerDown, [weak = std::weak_ptr<rt::Container>(rows), travel](rt::Event&) {
            if (auto r = weak.lock()) r->startDrag({0, -travel, 0, travel});
        });
    // Listens on the stage, not on the rows, so that a release outside the list ends the drag too.
    subs_ += stage_.addEventListener(rt::ev::PointerUp, [weak = std::weak_ptr<rt::Container>(rows)](rt::Event&) {
        if (auto r = weak.lock()) r->stopDrag();
    });
    return frame;
}

// Flips the state before choosing the target, so each call heads for the opposite end: 0 is in
// view, 480 is out.
void DemoScene::slidePanel() {
    panelIn_ = !panelIn_;
    rt::TweenVars v;
    v.x = panelIn_ ? 0.0 : 480.0;
    v.ease = rt::Ease::QuadOut;
    stage_.clock().tweens().to(panel_, 0.5, v);
}
