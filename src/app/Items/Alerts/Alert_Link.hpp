#pragma once
// The address of a link the device could not open, shown as written (a browser's
// address is case-sensitive) so that the driver can take it elsewhere; "on_OK_Click".
#include <string>

#include "Items/Alerts/Alert_OK.hpp"

class Alert_Link : public Alert_OK {
public:
    explicit Alert_Link(const std::string& url);

protected:
    int messageSize() const override { return 25; }
    bool upperCaseMessage() const override { return false; }
};
