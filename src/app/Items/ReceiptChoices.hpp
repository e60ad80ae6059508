#pragma once
// The receipt's choices beside a route's addresses: the PDF receipt to share and, where
// the device can ask where to save, to save as; below them how the passenger paid, cash
// or card, the chosen one marked in green. A choice of payment is saved at once.
#include <memory>

#include "MyGraphics/MyNarrowButton.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/Event.hpp"

class RouteVO;

class ReceiptChoices : public rt::Container {
public:
    static constexpr double kGap = 8;  // between two buttons of a row
    static constexpr double kRowWidth = 2 * MyNarrowButton::kWidth + kGap;
    static constexpr double kPdfWidth = 88;
    static constexpr double kPaymentY = 215;  // the payment row, below the PDF row

    explicit ReceiptChoices(std::shared_ptr<RouteVO> route);

    // The route as it is now: a payment choice replaces it with a changed copy.
    const std::shared_ptr<RouteVO>& route() const { return route_; }

    std::shared_ptr<MyNarrowButton> pdf, saveAs, cash, card;

private:
    void choose(const char* payment);
    void mark();

    std::shared_ptr<RouteVO> route_;
    rt::Subscriptions subs_;
};
