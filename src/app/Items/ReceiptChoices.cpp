/*
 * Builds the two rows of buttons and keeps the route they act on. The PDF buttons pass that route
 * to ReceiptPdf; the payment buttons replace it through Payment::choose(), after which mark()
 * recolours both labels from the new route.
 */
#include "Items/ReceiptChoices.hpp"

#include "MyGraphics/MyNarrowButton.hpp"
#include "MyGraphics/PlacedButton.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Payment.hpp"
#include "eigeneKlasse/ReceiptPdf.hpp"

// `route` must not be null, since mark() dereferences it before construction ends.
ReceiptChoices::ReceiptChoices(std::shared_ptr<RouteVO> route) : route_(std::move(route)) {
    // "PDF" is short in every language; "save as" takes the rest of the row.
    pdf = std::make_shared<MyNarrowButton>(kPdfWidth);
    pdf->set_text("PDF");  // the format's name, in every language
    pdf->set_text_color(AppVars::green);
    addChild(pdf);
    // Reads route_ at the time of the press, so a receipt shared after a payment choice uses the
    // replaced route.
    subs_ += pdf->addEventListener(rt::ev::Click, [this](rt::Event&) { ReceiptPdf::share(*route_); });
    // Where saving is not supported, saveAs stays null, so users of this public member have to
    // check it.
    if (ReceiptPdf::saveAsSupported()) {
        // Starts at 88 + 8 = 96 and ends at kRowWidth, flush with the payment row below.
        saveAs = std::make_shared<MyNarrowButton>(kRowWidth - kPdfWidth - kGap);
        saveAs->setX(kPdfWidth + kGap);
        saveAs->set_text(Lang::save_as);
        addChild(saveAs);
        subs_ += saveAs->addEventListener(rt::ev::Click, [this](rt::Event&) { ReceiptPdf::saveAs(*route_); });
    }
    const double second = MyNarrowButton::kWidth + kGap;
    cash = placedButton<MyNarrowButton>(Lang::cash, 0, kPaymentY);
    card = placedButton<MyNarrowButton>(Lang::card, second, kPaymentY);
    addChild(cash);
    addChild(card);
    subs_ += cash->addEventListener(rt::ev::Click, [this](rt::Event&) { choose(Payment::kCash); });
    subs_ += card->addEventListener(rt::ev::Click, [this](rt::Event&) { choose(Payment::kCard); });
    mark();
}

void ReceiptChoices::choose(const char* payment) {
    // The result has to be stored before mark(), which takes the colours from route_.
    route_ = Payment::choose(route_, payment);
    mark();
}

void ReceiptChoices::mark() {
    cash->set_text_color(route_->payment() == Payment::kCash ? AppVars::green : AppVars::white);
    card->set_text_color(route_->payment() == Payment::kCard ? AppVars::green : AppVars::white);
}
