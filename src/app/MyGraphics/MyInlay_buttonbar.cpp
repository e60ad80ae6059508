#include "MyGraphics/MyInlay_buttonbar.hpp"

#include "MyGraphics/MySmallButton.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"

MyInlay_buttonbar::MyInlay_buttonbar() {
    struct Entry {
        const std::string& text;
        const char* event;
    } entries[] = {{Lang::share, Share_Click}, {Lang::map, Maps_Click}, {Lang::delete_it, delete_Click}};
    double x = 0;
    for (const auto& e : entries) {
        auto b = std::make_shared<MySmallButton>();
        b->set_text(e.text);
        b->setName(e.event);
        b->setX(x);
        x += MySmallButton::kWidth;
        addChild(b);
        subs_ += b->addEventListener(rt::ev::Click, [this, event = std::string(e.event)](rt::Event&) { dispatchEvent(event); });
    }
    std::static_pointer_cast<MySmallButton>(childAt(2))->set_text_color(AppVars::red);
}
