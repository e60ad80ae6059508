#include "MyGraphics/MyInlayRoute_buttonbar.hpp"

#include "MyGraphics/MyMediumButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

MyInlayRoute_buttonbar::MyInlayRoute_buttonbar() {
    struct Entry {
        const std::string& text;
        const char* event;
    } entries[] = {{Lang::delete_it, delete_Click}, {Lang::details, Details_Click}};
    double x = 0;
    for (const auto& e : entries) {
        auto b = std::make_shared<MyMediumButton>();
        b->set_text(e.text);
        b->setName(e.event);
        b->setX(x);
        x += MyMediumButton::kWidth;
        addChild(b);
        subs_ += b->addEventListener(rt::ev::Click, [this, event = std::string(e.event)](rt::Event&) { dispatchEvent(event); });
    }
    std::static_pointer_cast<MyMediumButton>(childAt(0))->set_text_color(AppVars::red);
}
